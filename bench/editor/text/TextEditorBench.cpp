// Opening the in-place editor on a text object until it takes typing, against loading the same HTML
// into a bare web view and waiting until it answers a script, in the same run. Goal: a ratio of at most
// 1.5. And a page of 50 text objects read from its file and painted until every text shows, against a
// page of 50 pictures of the same size read and painted. Run under a display (xvfb-run) after building
// the program, whose folder holds the editing script.

#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/text/TextObject.h"
#include "editor/text/ui/TextControl.h"
#include "tests/editor/model/PictureTestSupport.h"
#include "tests/editor/view/TestPageView.h"

#include "platform/store/Folders.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>
#include <wx/webview.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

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

constexpr int kObjects = 50;
std::string s_textPage, s_picturePage;

CRect PlaceOf(int i) {
    const int x = 20 + (i % 5) * 160, y = 20 + (i / 5) * 70;
    return CRect(x, y, x + 150, y + 60);
}

// The two pages, saved once: 50 short texts, and 50 pictures of the texts' size.
void SavePages() {
    const std::string folder =
        std::filesystem::temp_directory_path() / ("vantrel-textbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    s_textPage = folder + "/texts.lvx";
    s_picturePage = folder + "/pictures.lvx";
    CTolvekDoc texts, pictures;
    for (int i = 0; i < kObjects; ++i) {
        auto* text = new CTextObject(PlaceOf(i));
        text->LoadHTML("<DIV style=\"FONT-SIZE: 10pt; FONT-FAMILY: Liberation Sans\">Text number " +
                       std::to_string(i) + " with <B>bold</B> words<BR>on two lines</DIV>");
        texts.InsertObject(text, -1);
        auto* picture = new CGraphicObject(PlaceOf(i));
        picture->SetImageFromDIB(picturetest::MakeDib24(
            150, 60, [i](int x, int y) { return RGB((x + i) % 256, (y * 3) % 256, (x * y) % 256); }));
        pictures.InsertObject(picture, -1);
    }
    texts.OnSaveDocument(s_textPage.c_str());
    pictures.OnSaveDocument(s_picturePage.c_str());
}

bool AllTextsShown(CTolvekDoc& page) {
    const CObList& objects = page.GetObjectList();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (auto* text = dynamic_cast<CTextObject*>(objects.GetNext(pos)))
            if (auto* editor = dynamic_cast<CTextControl*>(text->GetEditor());
                !editor || !editor->HasPicture())
                return false;
    return true;
}

// Reads the page and paints it into the view's picture until every object shows; texts draw once the
// renderer gave their pictures.
void OpenAndPaint(const std::string& path) {
    CTolvekDoc page;
    page.OnOpenDocument(path.c_str());
    viewtest::TestPageView view(&page);
    view.UpdateBackgroundBitmap();
    PumpUntil([&] { return AllTextsShown(page); });
    page.UpdateAllViews(nullptr, 0, nullptr);
    view.UpdateBackgroundBitmap();
    benchmark::DoNotOptimize(view.GetPageBitmap());
}

void BM_PageOfPictures(benchmark::State& state) {
    for (auto _ : state)
        OpenAndPaint(s_picturePage);
}

void BM_PageOfTexts(benchmark::State& state) {
    for (auto _ : state)
        OpenAndPaint(s_textPage);
}

} // namespace

BENCHMARK(BM_PageOfPictures)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PageOfTexts)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareWebViewLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Reports each run and, for the editor, its ratio to the bare view measured before it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown = runs;
        for (Run& run : shown) {
            const double seconds = run.GetAdjustedRealTime();
            const std::string name = run.benchmark_name();
            if (name.find("BM_BareWebViewLoad") == 0 || name.find("BM_PageOfPictures") == 0)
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
    SavePages();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    CTextControl::CloseViews();
    std::filesystem::remove_all(std::filesystem::path(s_textPage).parent_path());
    s_frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxEntryCleanup();
    return 0;
}
