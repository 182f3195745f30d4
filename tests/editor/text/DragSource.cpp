// Another program to drag from: a small window that starts a drag of one file (as a file list, the way
// file managers offer files) when the mouse is pressed in it. Arguments: the file, the window's x and y.
#include <wx/app.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace {

class DragSourceApp : public wxApp {
public:
    bool OnInit() override {
        if (argc < 4)
            return false;
        const wxString file = argv[1];
        long x = 0, y = 0;
        argv[2].ToLong(&x);
        argv[3].ToLong(&y);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "vantrel drag source", wxPoint(x, y), wxSize(160, 100));
        auto* panel = new wxPanel(frame);
        panel->SetBackgroundColour(*wxBLUE);
        // A drag starts when the pressed mouse moves, as in a file manager.
        panel->Bind(wxEVT_MOTION, [panel, file](wxMouseEvent& event) {
            if (!event.LeftIsDown())
                return;
            wxFileDataObject data;
            data.AddFile(file);
            wxDropSource source(data, panel);
            source.DoDragDrop(wxDrag_CopyOnly);
        });
        frame->Show();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(DragSourceApp);
