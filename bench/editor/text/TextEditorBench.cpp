// Opening the in-place editor on a text object until it takes typing, against loading the same HTML
// into a bare web view and waiting until it answers a script, in the same run. Goal: a ratio of at most
// 1.5. Run under a display (xvfb-run) after building the program, whose folder holds the editing script.

#include "editor/text/TextObject.h"
#include "editor/text/ui/TextControl.h"

#include "platform/store/Folders.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>
#include <wx/webview.h>

#include <memory>
#include <string>

namespace {

const char kText[] =
    "<DIV style=\"FONT-SIZE: 12pt; FONT-FAMILY: Liberation Serif\"><P>A text of a few lines with "
    "<B>bold</B>, <I>italic</I> and a <A href=\"http://example.com/\">link</A>.</P><P>Second "
    "paragraph.<BR>And a line after a break.</P></DIV>";

wxFrame* s_frame = nullptr;
wxPanel* s_page = nullptr;

template <class Done> void PumpUntil(Done done) {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (!done()) {
        while (loop->Pending())
            loop->Dispatch();
        wxTheApp->ProcessPendingEvents();
        loop->ProcessIdle();
    }
}

// The baseline: a bare web view, reused, loads the text's HTML and answers its first script.
void BM_BareWebViewLoad(benchmark::State& state) {
    wxWebView* view =
        wxWebView::New(s_page, wxID_ANY, wxWebViewDefaultURLStr, wxPoint(40, 30), wxSize(300, 80));
    bool loaded = false;
    view->Bind(wxEVT_WEBVIEW_LOADED, [&](wxWebViewEvent& event) {
        if (event.GetURL() != "about:blank")
            loaded = true;
    });
    const wxString page =
        wxString::FromUTF8(std::string("<html><body contenteditable>") + kText + "</body></html>");
    for (auto _ : state) {
        loaded = false;
        view->SetPage(page, "file:///");
        PumpUntil([&] { return loaded; });
        wxString out;
        view->RunScript("document.body.focus(); 1", &out);
    }
    view->Destroy();
}

// The editor: the shared live view, already made, takes the text and the keyboard.
void BM_OpenEditor(benchmark::State& state) {
    CTextObject text(CRect(40, 30, 340, 110));
    text.LoadHTML(kText);
    CTextControl editor(&text);
    editor.Activate(s_page);
    editor.Deactivate();
    for (auto _ : state) {
        editor.Activate(s_page);
        state.PauseTiming();
        editor.Deactivate();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_BareWebViewLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Reports each run and, for the editor, its ratio to the bare view measured before it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown = runs;
        for (Run& run : shown) {
            const double seconds = run.GetAdjustedRealTime();
            if (run.benchmark_name().find("BM_BareWebViewLoad") == 0)
                m_baseline = seconds;
            else if (m_baseline > 0)
                run.counters["ratio"] = benchmark::Counter(seconds / m_baseline);
        }
        ConsoleReporter::ReportRuns(shown);
    }

private:
    double m_baseline = 0;
};

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SetProgramFolder(VANTREL_STAGE_DIR);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit())
        return 1;
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    s_frame = new wxFrame(nullptr, wxID_ANY, "Bench", wxPoint(0, 0), wxSize(600, 400));
    s_page = new wxPanel(s_frame);
    s_frame->Show();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    CTextControl::CloseViews();
    s_frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxEntryCleanup();
    return 0;
}
