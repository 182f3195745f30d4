// Preview Site in the running editor with the real project, page windows and a window manager: the
// command builds the site into the user's Preview folder and shows the home page in the preview window;
// a real click on the home page's linked picture goes to the second page, and Back and Forward move
// between the two. Screenshots are kept when VANTREL_SCREENSHOTS names a folder.
#include "tests/editor/model/PictureTestSupport.h"
#include "tests/editor/shell/FakeEnvironment.h"
#include "tests/editor/shell/QuietStart.h"
#include "tests/editor/shell/ShellFixture.h"

#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/Paths.h"
#include "editor/res/CommandIds.h"
#include "editor/shell/PreviewUrl.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/StartupEnvironment.h"
#include "editor/shell/ui/VantrelApp.h"
#include "editor/shell/ui/WebChildFrame.h"
#include "editor/site/WebSiteDoc.h"
#include "editor/site/ui/WebDoc.h"

#include "platform/core/UserPrompts.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

#include <wx/image.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include <csignal>
#include <memory>
#include <sys/wait.h>

namespace {

// The home page's picture, a link to the second page.
const CRect kLinkPlace(40, 40, 240, 190);

// Only the prompts and the startup environment are faked. The window manager has to be up before
// the main frame appears and is stopped after the frame has gone.
class PreviewSiteTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Checked before anything is started. A skipped SetUp is still followed by TearDown, which
        // therefore has to cope with a program that was never made.
        if (RunCommand("command -v xdotool").empty() || RunCommand("command -v openbox").empty())
            GTEST_SKIP() << "xdotool and openbox are needed";
        if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
            GTEST_SKIP() << "no web engine here";
        WriteFile(MachineReg(), kMachineSettings);
        SetUserPrompts(&m_prompts);
        StartWindowManager();
        m_app = std::make_unique<CVantrelApp>();
        // Must be set before StartQuietly, where the program starts up.
        m_app->SetStartupEnvironment(&m_env);
        ASSERT_TRUE(StartQuietly(*m_app));
        m_frame = GetMainFrame();
        // A fixed place and a generous size, so that the picture to be clicked lies within the
        // visible part of the preview.
        m_frame->SetSize(40, 40, 1000, 760);
        m_frame->Raise();
        PumpEvents(20);
    }
    void TearDown() override {
        if (m_app) {
            if (CFrameWnd* frame = m_app->m_pMainWnd) {
                wxWeakRef<wxWindow> alive(frame);
                // The site is never saved, so its modified mark is dropped before the documents
                // are closed. GetMainFrame is asked because m_frame is still null when startup
                // failed.
                if (auto* project = dynamic_cast<CWebSiteDoc*>(&GetMainFrame()->GetWebSiteDoc()))
                    project->SetModifiedFlag(FALSE);
                m_app->CloseAllDocuments(TRUE);
                frame->DestroyWindow();
                PumpEventsUntil([&] { return !alive; });
            }
            m_app.reset();
        }
        SetUserPrompts(nullptr);
        SetPreviewUrl(nullptr);
        m_wm.reset();
        ShellFixture::TearDown();
    }
    void StartWindowManager() { m_wm = std::make_unique<CWindowManager>(); }

    // The main frame's own project, with a home page whose picture links to a second page.
    CWebSiteDoc* MakeTwoPageSite() {
        auto* project = dynamic_cast<CWebSiteDoc*>(&m_frame->GetWebSiteDoc());
        if (!project || !project->OnNewDocument())
            return nullptr;
        project->SetSiteTitle("Two Pages");
        if (!project->CreateNewPage("Home") || !project->CreateNewPage("Second"))
            return nullptr;
        project->SetHomePage(project->GetPageIdAt(0));
        CTolvekDoc* home = project->GetPageDocument(0, TRUE);
        // The picture belongs to this function until InsertObject, so the failure path below has
        // to delete it.
        auto* picture = new CGraphicObject(kLinkPlace);
        if (!home || picture->SetImageFromDIB(picturetest::SolidDib(kLinkPlace.Width(), kLinkPlace.Height(),
                                                                    RGB(40, 160, 70))) != 0) {
            delete picture;
            return nullptr;
        }
        // Set once more after the image went in, so the picture ends up exactly where the test
        // will look and click.
        picture->SetRect(kLinkPlace);
        auto* link = new CHyperLink;
        link->SetKind(CHyperLink::SITE);
        link->SetDocument(home);
        // The link names its target by page id, so the second page has to exist before the link is
        // made.
        link->SetPageId(project->GetPageIdAt(1));
        picture->SetLink(link);
        home->InsertObject(picture, -1);
        home->SetModifiedFlag(TRUE);
        // The pages were made directly on the project, so the frame's list has to be told.
        m_frame->RefreshPageList();
        return project;
    }
    CWebDoc* Preview() {
        CMultiDocTemplate* preview = m_app->m_pPreviewTemplate;
        // Expects exactly one preview document. With none or several the answer is null, so a
        // second preview window would fail the test too.
        return preview->GetDocuments().size() == 1 ? dynamic_cast<CWebDoc*>(preview->GetDocuments()[0])
                                                   : nullptr;
    }
    wxWebView* Control() {
        CWebDoc* doc = Preview();
        return doc ? doc->GetBrowser().GetControl() : nullptr;
    }
    bool WaitForPage(const std::string& ending) {
        return PumpEventsUntil(
            [&] {
                // Looked up afresh on each pass, since the control may not exist yet. The address
                // alone is not enough: the page must also have finished loading.
                wxWebView* control = Control();
                return control && !control->IsBusy() && control->GetCurrentURL().EndsWith(ending);
            },
            4000);
    }
    void Send(UINT id) {
        // Sent as a menu choice, so the command takes the frame's normal routing instead of a
        // direct call to a handler.
        wxCommandEvent event(wxEVT_MENU, CommandToWxId(id));
        m_frame->ProcessWindowEvent(event);
        PumpEvents(5);
    }
    // The colour on the screen at a point.
    wxColour ScreenPixel(wxPoint p) {
        // Reads the real screen through a one-pixel capture, so it shows what the user would see
        // and not what the control believes it has drawn. If the capture fails, the colour is
        // invalid and callers must test IsOk.
        const std::string file = (m_root / "pixel.png").string();
        RunCommand("/usr/bin/import -window root -crop 1x1+" + std::to_string(p.x) + "+" +
                   std::to_string(p.y) + " '" + file + "' 2>/dev/null");
        // wxImage takes ownership of the handler, and the test for an existing one keeps repeated
        // calls from adding it again.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxImage image;
        if (!image.LoadFile(file, wxBITMAP_TYPE_PNG))
            return wxColour();
        return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
    }
    void Screenshot(const char* name) {
        const char* folder = std::getenv("VANTREL_SCREENSHOTS");
        if (!folder || !*folder)
            return;
        // Lets pending painting reach the screen before the picture is taken.
        PumpEvents(20);
        fs::create_directories(folder);
        RunCommand(std::string("/usr/bin/import -window root '") + folder + "/" + name + "' 2>/dev/null");
    }

    CScriptedPrompts m_prompts;
    CFakeEnvironment m_env;
    std::unique_ptr<CVantrelApp> m_app;
    CMainFrame* m_frame = nullptr;
    std::unique_ptr<CWindowManager> m_wm;
};

} // namespace

TEST_F(PreviewSiteTest, PreviewSiteShowsTheHomePageAndALinkBackAndForwardMoveBetweenTwoPages) {
    CWebSiteDoc* project = MakeTwoPageSite();
    ASSERT_NE(project, nullptr);
    // Worked out before the build. The addresses shown later must end with these names, and the
    // slash put before them in WaitForPage rules out a longer name with the same ending.
    const std::string homeFile = project->GetPageFileName(project->GetPageIdAt(0), 1).c_str();
    const std::string secondFile = project->GetPageFileName(project->GetPageIdAt(1), 1).c_str();

    Send(ID_PREVIEW_SITE);
    ASSERT_NE(Preview(), nullptr) << (m_prompts.Asked().empty() ? "" : m_prompts.Asked()[0].text);
    EXPECT_NE(dynamic_cast<CWebChildFrame*>(m_frame->MDIGetActive()), nullptr);
    ASSERT_TRUE(WaitForPage("/" + homeFile)) << Control()->GetCurrentURL();
    // The build went into the user's own Preview folder, named after the site.
    const CString folder = GetSiteOutputFolder(FALSE, "Two Pages", project->GetFileNamingRules());
    // The expected folder is worked out from the site title and the naming rules, apart from the
    // build, and then compared with the one the project reports.
    EXPECT_EQ(project->GetBuildFolder(), folder);
    EXPECT_EQ(CWebSiteDoc::GetHomePagePath(), JoinPath(folder, homeFile.c_str()));
    EXPECT_TRUE(Control()->GetCurrentURL().StartsWith("file:///"));
    EXPECT_EQ(Preview()->GetTitle(), "Preview Site: Two Pages");

    // The picture stands where it stands on the page: the built page places it absolutely.
    const wxPoint onPicture =
        Control()->GetScreenPosition() + wxPoint(kLinkPlace.CenterPoint().x, kLinkPlace.CenterPoint().y);
    // The home page's green picture is on the screen.
    auto green = [&] {
        // The picture was filled with 40, 160, 70. The limits leave room for small drawing
        // differences, yet a white background fails them with its red of 255.
        const wxColour c = ScreenPixel(onPicture);
        return c.IsOk() && c.Red() < 80 && c.Green() > 120 && c.Blue() < 110;
    };
    // Tried repeatedly, because a page that has finished loading may not have been painted yet.
    EXPECT_TRUE(PumpEventsUntil(green, 100)) << ScreenPixel(onPicture).GetAsString().utf8_str().data();
    Screenshot("preview-site-home.png");

    // A real click on the picture follows its link to the second page.
    Xdo("mousemove " + std::to_string(onPicture.x) + " " + std::to_string(onPicture.y));
    // The click lands wherever the pointer is, so the move has to come first. The point is the
    // picture's centre, 140 by 115 within the control.
    Xdo("click 1");
    ASSERT_TRUE(WaitForPage("/" + secondFile)) << Control()->GetCurrentURL();
    EXPECT_TRUE(ToWx(Preview()->GetCurrentUrl()).EndsWith(secondFile)) << Preview()->GetCurrentUrl();
    Screenshot("preview-site-second.png");

    // Each step waits for its page before the next command goes out, because Back and Forward
    // depend on where the browser stands in its history.
    Send(ID_BACK);
    ASSERT_TRUE(WaitForPage("/" + homeFile));
    Send(ID_FORWARD);
    ASSERT_TRUE(WaitForPage("/" + secondFile));
    Send(ID_BACK);
    ASSERT_TRUE(WaitForPage("/" + homeFile));
    // Neither the build nor the browsing may have asked the user anything. The first prompt's text
    // is read only when the check fails, and then there is one.
    EXPECT_TRUE(m_prompts.Asked().empty()) << m_prompts.Asked()[0].text;
}
