// Another program to drag from: a small window that starts a drag when the mouse is pressed in it and
// moved. Arguments: what to offer, the window's x and y. A file is offered as a file list, the way file
// managers offer files; a folder offers each file in it as a format named by the file's name (the
// editor's own record formats, for instance).
#include <wx/app.h>
#include <wx/dataobj.h>
#include <wx/dir.h>
#include <wx/dnd.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cstring>
#include <vector>

namespace {

// Named formats with their bytes, offered as they are.
class NamedFormats : public wxDataObject {
public:
    explicit NamedFormats(const wxString& folder) {
        wxDir dir(folder);
        wxString name;
        for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name)) {
            wxFFile file(wxFileName(folder, name).GetFullPath(), "rb");
            std::vector<char> bytes(static_cast<size_t>(file.Length()));
            if (!bytes.empty())
                file.Read(bytes.data(), bytes.size());
            m_formats.emplace_back(name);
            m_bytes.push_back(std::move(bytes));
        }
    }
    wxDataFormat GetPreferredFormat(Direction) const override { return m_formats.front(); }
    size_t GetFormatCount(Direction dir) const override { return dir == Get ? m_formats.size() : 0; }
    void GetAllFormats(wxDataFormat* formats, Direction dir) const override {
        if (dir == Get)
            for (size_t i = 0; i < m_formats.size(); ++i)
                formats[i] = m_formats[i];
    }
    size_t GetDataSize(const wxDataFormat& format) const override {
        const std::vector<char>* bytes = Find(format);
        return bytes ? bytes->size() : 0;
    }
    bool GetDataHere(const wxDataFormat& format, void* buffer) const override {
        const std::vector<char>* bytes = Find(format);
        if (!bytes)
            return false;
        std::memcpy(buffer, bytes->data(), bytes->size());
        return true;
    }
    bool SetData(const wxDataFormat&, size_t, const void*) override { return false; }

private:
    const std::vector<char>* Find(const wxDataFormat& format) const {
        for (size_t i = 0; i < m_formats.size(); ++i)
            if (m_formats[i] == format)
                return &m_bytes[i];
        return nullptr;
    }
    std::vector<wxDataFormat> m_formats;
    std::vector<std::vector<char>> m_bytes;
};

class DragSourceApp : public wxApp {
public:
    bool OnInit() override {
        if (argc < 4)
            return false;
        const wxString offered = argv[1];
        long x = 0, y = 0;
        argv[2].ToLong(&x);
        argv[3].ToLong(&y);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "vantrel drag source", wxPoint(x, y), wxSize(160, 100));
        auto* panel = new wxPanel(frame);
        panel->SetBackgroundColour(*wxBLUE);
        // A drag starts when the pressed mouse moves, as in a file manager.
        panel->Bind(wxEVT_MOTION, [panel, offered](wxMouseEvent& event) {
            if (!event.LeftIsDown())
                return;
            if (wxDirExists(offered)) {
                NamedFormats data(offered);
                wxDropSource source(data, panel);
                source.DoDragDrop(wxDrag_CopyOnly);
                return;
            }
            wxFileDataObject data;
            data.AddFile(offered);
            wxDropSource source(data, panel);
            source.DoDragDrop(wxDrag_CopyOnly);
        });
        frame->Show();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(DragSourceApp);
