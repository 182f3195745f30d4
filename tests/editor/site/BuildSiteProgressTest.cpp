// The "Building Site" window during a real build: it shows the page at hand, Cancel asks first, No lets
// the build go on, Yes stops it with the build's own message, and the window goes when the build ends.
#include "DialogTestSupport.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/res/DialogIds.h"
#include "editor/site/WebSiteDoc.h"
#include "editor/site/ui/BuildSiteProgressDialog.h"
#include "editor/site/ui/ProjectWindows.h"

#include <wx/utils.h>

namespace {

// The program's project windows, with bare pages instead of page windows (no page template here).
class BarePagesWindows : public CProjectWindows {
public:
    std::function<void(int)> onStep;
    int steps = 0;
    std::vector<std::string> firstLines;

    CTolvekDoc* CreatePageWindow() override {
        auto* page = new CTolvekDoc;
        page->OnNewDocument();
        return page;
    }
    BOOL ClosePage(CTolvekDoc* page) override {
        if (ISiteProject* project = page->GetSiteDoc()) {
            if (!project->ReleasePage(page))
                return FALSE;
            page->SetSiteDoc(nullptr);
        }
        page->CloseDocument();
        return TRUE;
    }
    void ShowPage(CTolvekDoc*) override {}
    BOOL HasPageWindow(const CTolvekDoc*) override { return TRUE; }
    void SetBuildProgressText(const char* line1, const char* line2, const char* line3) override {
        CProjectWindows::SetBuildProgressText(line1, line2, line3);
        if (auto* dialog = dynamic_cast<CBuildSiteProgressDialog*>(FindShownDialog(IDD_BUILD_SITE_PROGRESS)))
            firstLines.push_back(dialog->GetDlgItemText(IDC_BUILD_SITE_STATUS1).c_str());
    }
    void StepBuildProgress() override {
        CProjectWindows::StepBuildProgress();
        ++steps;
        if (onStep)
            onStep(steps);
    }
};

class BuildSiteProgressTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        SetUserPrompts(&m_prompts);
        SetProjectHost(&m_host);
        ASSERT_TRUE(m_project.OnNewDocument());
        for (const char* name : {"Home", "News", "Menu", "Shop"})
            ASSERT_TRUE(m_project.CreateNewPage(name));
        m_output = m_root / "site";
    }
    void TearDown() override {
        SetProjectHost(nullptr);
        SetUserPrompts(nullptr);
        ShellFixture::TearDown();
    }
    CScriptedPrompts m_prompts;
    BarePagesWindows m_host;
    CWebSiteDoc m_project;
    fs::path m_output;
};

} // namespace

TEST_F(BuildSiteProgressTest, CancelAsksNoGoesOnAndYesStopsTheBuildWithItsOwnMessage) {
    // A whole build shows each page, and the window goes with the build.
    ASSERT_EQ(m_project.BuildSite(FALSE, m_output.c_str(), nullptr, FALSE), 0) << m_project.GetErrorText();
    EXPECT_NE(std::find(m_host.firstLines.begin(), m_host.firstLines.end(), "Building web page: Shop"),
              m_host.firstLines.end());
    EXPECT_EQ(FindShownDialog(IDD_BUILD_SITE_PROGRESS), nullptr);
    const int stepsOfAWholeBuild = m_host.steps;

    // Cancel clicked twice: No the first time, Yes the second.
    m_prompts.Answer(IDNO);
    m_prompts.Answer(IDYES);
    m_host.steps = 0;
    int clicks = 0;
    m_host.onStep = [&](int step) {
        if (step != 2 && step != 5)
            return;
        CDialog* dialog = FindShownDialog(IDD_BUILD_SITE_PROGRESS);
        ASSERT_NE(dialog, nullptr);
        ++clicks;
        ClickOn(dialog->GetDlgItem(IDCANCEL));
        // Let the click arrive; the build then sees it at its next poll.
        for (int i = 0; i < 20 && m_prompts.Asked().size() < static_cast<size_t>(clicks); ++i) {
            wxSafeYield(dialog, true);
            wxMilliSleep(20);
        }
    };
    EXPECT_NE(m_project.BuildSite(FALSE, m_output.c_str(), nullptr, FALSE), 0);
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(m_prompts.Asked().size(), 2u);
    EXPECT_EQ(m_prompts.Asked()[0].text, "Do you really want to cancel building your web site?");
    EXPECT_EQ(m_prompts.Asked()[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(std::string(m_project.GetErrorText().c_str()),
              "Building of the web site has been canceled by the user.");
    EXPECT_EQ(m_host.firstLines.back(), "Canceling web site build...");
    EXPECT_GE(m_host.steps, 5); // No at the second step let it go on
    EXPECT_LT(m_host.steps, stepsOfAWholeBuild);
    EXPECT_EQ(FindShownDialog(IDD_BUILD_SITE_PROGRESS), nullptr);
}
