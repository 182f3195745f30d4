// The preview window in the running editor: it opens local pages as file:// addresses, one preview at a
// time, follows a clicked link (the status bar names the link first), and goes Back and Forward.
#include "FakeSiteProject.h"
#include "QuietStart.h"
#include "ShellFixture.h"
#include "WxTestSupport.h"

#include "editor/res/CommandIds.h"
#include "editor/res/MenuIds.h"
#include "editor/shell/PreviewUrl.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/WebChildFrame.h"
#include "editor/site/ui/WebDoc.h"
#include "editor/site/ui/WebView.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/StatusBar.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include <cstdlib>

// Runs a real application object against a scratch site of two HTML pages and checks the preview
// through its document template, its web control and the prompts it raises. SetUp installs the
// scripted prompts and the project factory before the application starts, and TearDown takes them
// away only after the windows and the application are gone. Tests send menu commands with Send and
// then wait with WaitForPage, because pages load while events are pumped. The address conversion
// at the end is tested without the application.
class PreviewWindowTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        WriteFile(MachineReg(), "REGEDIT4\r\n\r\n");
        // GTEST_SKIP returns from SetUp here, so the test body does not run and m_app stays null;
        // TearDown still runs and allows for that.
        if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
            GTEST_SKIP() << "no web engine here";
        // The prompts object belongs to this fixture, so TearDown has to unset the pointer before
        // the fixture is destroyed.
        SetUserPrompts(&m_prompts);
        MakeProjectsOf<CFakeSiteProject>();
        m_app = std::make_unique<CVantrelApp>();
        ASSERT_TRUE(StartQuietly(*m_app));
        m_frame = GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        m_frame->SetSize(1000, 760);
        m_frame->Show();
        PumpEventsUntil([&] { return m_frame->IsShownOnScreen(); });
        // Page one links to page two with a link that covers the page; both name their pictures.
        WriteFile(m_root / "site/index.htm",
                  "<html><head><title>One</title></head><body style='margin:0'>"
                  "<a id='next' href='page two.htm' style='display:block;width:100%;height:600px;"
                  "background:#3a6'>Page two</a></body></html>");
        // The space in the name is deliberate: the file and the link hold a plain space, while the
        // addresses waited for later hold %20.
        WriteFile(m_root / "site/page two.htm",
                  "<html><head><title>Two</title></head><body><h1>Page two</h1></body></html>");
    }
    void TearDown() override {
        if (m_app) {
            if (CFrameWnd* frame = m_app->m_pMainWnd) {
                // The weak reference turns null when the window object is deleted, which may need
                // pending events to run. The application is kept until then.
                wxWeakRef<wxWindow> alive(frame);
                m_app->CloseAllDocuments(TRUE);
                frame->DestroyWindow();
                PumpEventsUntil([&] { return !alive; });
            }
            m_app.reset();
        }
        MakeProjectsWith(nullptr);
        SetUserPrompts(nullptr);
        // The preview address outlives the application object, so it is cleared to keep one test's
        // page out of the next.
        SetPreviewUrl(nullptr);
        ShellFixture::TearDown();
    }

    CWebDoc* Preview() {
        CMultiDocTemplate* preview = m_app->m_pPreviewTemplate;
        // Null stands for no preview, for more than one, and for a document of another type, so a
        // non-null answer also proves there is exactly one.
        return preview->GetDocuments().size() == 1 ? dynamic_cast<CWebDoc*>(preview->GetDocuments()[0])
                                                   : nullptr;
    }
    // The control shows the page whose address ends so, and has finished loading it.
    bool WaitForPage(const char* ending) {
        return PumpEventsUntil(
            [&] {
                CWebDoc* doc = Preview();
                wxWebView* control = doc ? doc->GetBrowser().GetControl() : nullptr;
                // Not being busy is not enough, since the control is also idle on the previous
                // page before a new load begins; the address must match too.
                return control && !control->IsBusy() && control->GetCurrentURL().EndsWith(ending);
            },
            3000);
    }
    // Pumps a few events but does not wait for a page to load, so a navigation command needs
    // WaitForPage after it.
    void Send(UINT id) {
        wxCommandEvent event(wxEVT_MENU, CommandToWxId(id));
        m_frame->ProcessWindowEvent(event);
        PumpEvents(5);
    }
    void Screenshot(const char* name) {
        // Without the environment variable no picture is taken; with it, a failing command fails
        // the test.
        if (const char* folder = std::getenv("VANTREL_SCREENSHOTS")) {
            std::string command = std::string("/usr/bin/import -window root '") + folder + "/" + name + "'";
            EXPECT_EQ(std::system(command.c_str()), 0);
        }
    }

    CScriptedPrompts m_prompts;
    std::unique_ptr<CVantrelApp> m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(PreviewWindowTest, OpensLocalPagesFollowsALinkAndGoesBackAndForward) {
    const std::string home = (m_root / "site/index.htm").string();
    CDocument* first = m_app->OpenUrl(home.c_str(), FALSE, FALSE);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_NE(dynamic_cast<CWebChildFrame*>(m_frame->MDIGetActive()), nullptr);
    ASSERT_TRUE(WaitForPage("/site/index.htm"));
    EXPECT_TRUE(Preview()->GetBrowser().GetLocationURL().Left(8) == "file:///");

    // A second preview replaces the first.
    const std::string other = (m_root / "site/page two.htm").string();
    ASSERT_NE(m_app->OpenUrl(other.c_str(), FALSE, FALSE), nullptr);
    EXPECT_EQ(m_app->m_pPreviewTemplate->GetDocuments().size(), 1u);
    ASSERT_TRUE(WaitForPage("/site/page%20two.htm"));
    ASSERT_NE(m_app->OpenUrl(home.c_str(), FALSE, FALSE), nullptr);
    ASSERT_TRUE(WaitForPage("/site/index.htm"));
    PumpEvents(20);
    Screenshot("preview-home.png");

    // Pointing at the link names it in the status bar; a click follows it.
    wxWebView* control = Preview()->GetBrowser().GetControl();
    // The link fills the page's width and 600 pixels of its height with no margin, so 80,80 lies
    // inside it.
    wxPoint inside = control->GetScreenRect().GetPosition() + wxPoint(80, 80);
    wxUIActionSimulator pointer;
    pointer.MouseMove(inside);
    PumpEvents(10);
    // A second move gives the page a motion event even if the pointer already stood at the first
    // point.
    pointer.MouseMove(inside + wxPoint(5, 5));
    CStatusBar* bar = m_frame->GetMessageBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(PumpEventsUntil([&] { return bar->GetPaneText(0).Find("page%20two.htm") >= 0; }, 1000))
        << bar->GetPaneText(0).c_str();
    // Clicks where the last move left the pointer, still on the link.
    pointer.MouseClick();
    ASSERT_TRUE(WaitForPage("/site/page%20two.htm"));
    EXPECT_NE(Preview()->GetCurrentUrl().Find("page%20two.htm"), -1);
    Screenshot("preview-two.png");

    Send(ID_BACK);
    ASSERT_TRUE(WaitForPage("/site/index.htm"));
    Send(ID_FORWARD);
    ASSERT_TRUE(WaitForPage("/site/page%20two.htm"));
    // Back to Preview returns to the page the preview was opened with.
    Send(ID_BACK_TO_PREVIEW);
    ASSERT_TRUE(WaitForPage("/site/index.htm"));
    // No prompt so far, so the single one counted below must come from Forward.
    EXPECT_TRUE(m_prompts.Asked().empty());

    // Nothing ahead: Forward says so and changes nothing.
    Send(ID_FORWARD);
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_EQ(m_prompts.Asked()[0].text, "Can't go forward");
    EXPECT_TRUE(Preview()->GetBrowser().GetControl()->GetCurrentURL().EndsWith("/site/index.htm"));

    // Closing the preview leaves no preview document.
    Send(ID_CLOSE_PREVIEW_WINDOW);
    PumpEventsUntil([&] { return m_app->m_pPreviewTemplate->GetDocuments().empty(); });
    EXPECT_TRUE(m_app->m_pPreviewTemplate->GetDocuments().empty());
}

TEST_F(PreviewWindowTest, WithoutAPreviewAddressNoWindowIsMade) {
    // With no address set, opening a document through the template has to fail with a message and
    // leave neither document nor view.
    SetPreviewUrl(nullptr);
    CDocument* doc = m_app->m_pPreviewTemplate->OpenDocumentFile(nullptr, TRUE);
    EXPECT_EQ(doc, nullptr);
    EXPECT_TRUE(m_app->m_pPreviewTemplate->GetDocuments().empty());
    ASSERT_FALSE(m_prompts.Asked().empty());
    EXPECT_EQ(m_prompts.Asked()[0].text, "Unable to read web page file!\n");
    EXPECT_EQ(m_frame->GetPreviewView(), nullptr);
}

TEST(PreviewAddress, FilesBecomeFileAddressesAndAddressesStay) {
    // A space becomes %20, and # becomes %23 because it would otherwise begin a fragment. Targets
    // that already have a scheme stay untouched, query included.
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/site/index.htm", "file:///tmp/site/index.htm"},
        {"/tmp/my site/a#b.htm", "file:///tmp/my%20site/a%23b.htm"},
        {"https://example.org/a?b=c", "https://example.org/a?b=c"},
        {"file:///tmp/x.htm", "file:///tmp/x.htm"},
    };
    for (const auto& [target, address] : cases)
        EXPECT_EQ(MakePreviewAddress(target), address) << target;
}
