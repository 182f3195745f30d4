// The smallest program of the editor's kind, the baseline of the start-up benchmark: a toolkit frame
// holding a web view, shown at once.

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/webview.h>

class CBareWebFrameApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Bare frame", wxDefaultPosition, wxSize(960, 768));
        wxWebView::New(frame, wxID_ANY, "about:blank");
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(CBareWebFrameApp);
