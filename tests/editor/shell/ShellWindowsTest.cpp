// The editor starting up for real (in this process): checks, first start, the main window with its
// title, menus, status bar and bar slots, page windows as tabs, the preview frame, and the exit through
// File > Exit that saves the preferences. The last test runs the program itself.
#include "FakeSiteProject.h"
#include "QuietStart.h"
#include "ShellFixture.h"
#include "WxTestSupport.h"
#include "tests/editor/shell/FakeEnvironment.h"

#include "editor/model/bitmaps/PaletteHelpers.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkServices.h"
#include "editor/model/page/LinksGallery.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/SoundPlayer.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/model/paths/Paths.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/res/CommandIds.h"
#include "editor/res/MenuIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/AppSwitches.h"
#include "editor/shell/StartupChecks.h"
#include "editor/shell/ui/Browser.h"
#include "editor/shell/ui/ChildFrame.h"
#include "editor/shell/ui/FrameStatusBar.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/ShellHooks.h"
#include "editor/shell/ui/StartupEnvironment.h"
#include "editor/shell/ui/TiledBackgroundWnd.h"
#include "editor/shell/ui/VantrelApp.h"
#include "editor/shell/ui/WebChildFrame.h"
#include "editor/shell/ui/dialogs/AddAnchorDialog.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/gfx/DC.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/Resources.h"
#include "platform/ui/StandardIds.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/ViewWnd.h"

#include <wx/aui/auibook.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/platinfo.h>
#include <wx/weakref.h>

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {
// A project with pages, for the title and the close sequence.
struct FakeProjectState {
    int pages = 0;
    int titleReads = 0;
    bool cancelClose = false;
    int closes = 0;
};
// The application makes the project object itself, so tests steer and watch it through this
// global. SetUp of the fixture gives it fresh values.
FakeProjectState g_project;

class CFakeProject : public CFakeSiteProject {
public:
    // Counting reads lets a test tell how many title refreshes really ran, whatever number was
    // asked for.
    CString GetSiteTitle() const override {
        ++g_project.titleReads;
        return "Family Site";
    }
    int GetPageCount() const override { return g_project.pages; }
    // A request is counted even when it is refused. With 2 pages and cancelClose set, closes goes
    // to 1, pages stays 2 and IsClosed is FALSE; without cancelClose, pages drops to 0, which
    // IsClosed takes as closed.
    void OnCloseDocument() override {
        ++g_project.closes;
        if (!g_project.cancelClose)
            g_project.pages = 0;
    }
    BOOL IsClosed() const override { return g_project.pages == 0; }
};

// Runs the real application object inside the test process, with scripted answers for its prompts
// and a fake environment for its start-up checks. A test calls Start, works on the main frame, and
// normally ends with ExitThroughTheMenu; TearDown closes whatever a test left open.
class ShellWindowsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Written straight to the file, because the base SetUp has marked the machine settings
        // read-only in the store.
        WriteFile(MachineReg(), kMachineSettings);
        // A sample for the first start to copy: tests look for its text under Runtime().
        WriteFile(m_program / "linkfldr" / "links.lnk", "links");
        g_project = FakeProjectState{};
        SetUserPrompts(&m_prompts);
    }
    void TearDown() override {
        if (m_app) {
            // A test that stopped at a failed ASSERT can leave its main window open. It has to go
            // before the application object that made it.
            if (CFrameWnd* frame = m_app->m_pMainWnd) {
                // The weak reference turns null when the window is really deleted, which can be
                // later than DestroyWindow, so events are pumped until then.
                wxWeakRef<wxWindow> alive(frame);
                m_app->CloseAllDocuments(TRUE);
                frame->DestroyWindow();
                PumpEventsUntil([&] { return !alive; });
            }
            m_app.reset();
        }
        // The prompts are a member of this fixture, so the global pointer to them must not outlive
        // it. It is cleared after the application is gone, so a question asked while closing still
        // meets the script.
        SetUserPrompts(nullptr);
        MakeProjectsWith(nullptr);
        // A hook that one test installed would otherwise act in the next one too.
        GetShellHooks() = CShellHooks{};
        ShellFixture::TearDown();
    }
    // No splash, tips or opening dialog: these tests start the main window alone.
    BOOL Start() {
        // The new object is built before the one held in m_app is destroyed. A test that starts
        // twice therefore resets m_app first, so that two applications never exist together.
        m_app = std::make_unique<CVantrelApp>();
        m_app->SetStartupEnvironment(&m_env);
        return StartQuietly(*m_app);
    }
    // File > Exit as the menu sends it, then the loop runs until the window is gone and the program
    // ends.
    void ExitThroughTheMenu() {
        // A failed ASSERT in this helper leaves the helper alone; the calling test carries on with
        // its next line.
        CMainFrame* frame = GetMainFrame();
        ASSERT_NE(frame, nullptr);
        wxMenuBar* bar = frame->GetMenuBar();
        // Looking the item up by its label checks that the menu really offers it, and gives the
        // toolkit's id for the event.
        int exitId = bar->FindMenuItem("File", "Exit");
        ASSERT_NE(exitId, wxNOT_FOUND);
        wxCommandEvent exit(wxEVT_MENU, exitId);
        exit.SetEventObject(bar->GetMenu(0));
        // Taken before the event is sent, since the frame may be deleted while events are handled
        // and must not be touched afterwards.
        wxWeakRef<wxWindow> alive(frame);
        frame->HandleWindowEvent(exit);
        ASSERT_TRUE(PumpEventsUntil([&] { return !alive; }));
        // Called by hand once the window is gone. Tests that check what was saved read the
        // settings after this.
        m_app->ExitInstance();
    }
    // The labels come without their mnemonic marks, so "&File" is compared as "File".
    std::vector<std::string> MenuTitles(wxMenuBar* bar) {
        std::vector<std::string> titles;
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            titles.push_back(std::string(bar->GetMenuLabelText(i).utf8_str()));
        return titles;
    }
    // The user's own copy of the program's runtime files, below the XDG_DATA_HOME that the base
    // fixture set.
    fs::path Runtime() const { return m_home / ".local/share/Orlinsk/program/runtime"; }

    // The application is given pointers to m_env and, through the global, to m_prompts. Members
    // are destroyed in reverse order, so m_app, declared last, goes before both.
    CScriptedPrompts m_prompts;
    CFakeEnvironment m_env;
    std::unique_ptr<CVantrelApp> m_app;
};
} // namespace

TEST_F(ShellWindowsTest, StartsWithItsMainWindowAndExitsSavingThePreferences) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(m_prompts.Asked().empty());
    CMainFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Vantrel");
    // There is no "Debug" here because no Vantrel.ini asks for it; the next test covers the other
    // case.
    EXPECT_EQ(MenuTitles(frame->GetMenuBar()),
              (std::vector<std::string>{"File", "View", "Insert", "WebSite", "Window", "Help"}));
    // Only what has a handler is enabled: Exit does, and the status bar's toggle.
    frame->UpdateMenuItems();
    EXPECT_TRUE(frame->IsCommandEnabled(ID_APP_EXIT));
    EXPECT_TRUE(frame->IsCommandEnabled(ID_VIEW_STATUS_BAR));
    EXPECT_TRUE(frame->IsCommandEnabled(ID_VIEW_TOOLBAR));

    CFrameStatusBar* status = frame->GetStatusBarWnd();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(frame->GetStatusBar(), status);
    // Pane 0 is the message pane, with no id of its own; the other three carry ids.
    ASSERT_EQ(status->GetCount(), 4);
    EXPECT_EQ(status->GetItemID(0), 0u);
    EXPECT_EQ(status->GetItemID(1), 59137u);
    EXPECT_EQ(status->GetItemID(2), 59138u);
    EXPECT_EQ(status->GetItemID(3), 59139u);

    // The MDI client takes all the space the bars leave.
    EXPECT_FALSE(frame->GetControlBars().empty());
    EXPECT_EQ(frame->GetMDIClient()->GetSize(),
              wxSize(frame->GetClientRect().Width(), frame->GetClientRect().Height()));
    EXPECT_EQ(GetInterfaceSoundSwitch(), 1);
    EXPECT_EQ(m_app->m_pszHelpFilePath, "");

    // First start: the user was set up.
    EXPECT_EQ(ReadFile(Runtime() / "linkfldr" / "links.lnk"), "links");
    CString name;
    EXPECT_TRUE(CSettingsStore::Get().GetString(HKEY_CURRENT_USER, "SOFTWARE\\Orlinsk\\Setup\\KV40",
                                                "Full Name", name));
    EXPECT_EQ(name, "Pat Example");

    ExitThroughTheMenu();
    std::vector<BYTE> placement;
    // Read back through the profile, so this checks what the exit stored and not what the window
    // remembers.
    EXPECT_TRUE(GetAppProfile().GetProfileBinary("UserPreferences", "MainFrame", placement));
    EXPECT_EQ(placement.size(), 24u);
    // The fallbacks here, 0 and 9, differ from the expected values, so a missing entry cannot pass
    // for a saved one.
    EXPECT_EQ(GetAppProfile().GetProfileInt("UserPreferences", "MRUMax", 0), 8u);
    // Three toolbars, the two docked bars and the status bar.
    EXPECT_EQ(GetAppProfile().GetProfileInt("ToolBarState-Summary", "Bars", 0), 6u);
    EXPECT_EQ(GetAppProfile().GetProfileInt("UserPreferences", "Yurtle", 9), 1u);

    // Second start: the user is not set up again.
    m_app.reset();
    // Drops the preferences held in memory, so that the second start takes them from the settings
    // again.
    ResetUserPreferences();
    // With the user's copy deleted, its absence after the next start shows that the set-up did not
    // run twice.
    fs::remove(Runtime() / "linkfldr" / "links.lnk");
    ASSERT_TRUE(Start());
    EXPECT_FALSE(fs::exists(Runtime() / "linkfldr" / "links.lnk"));
    ExitThroughTheMenu();
}

TEST_F(ShellWindowsTest, TheDebugMenuStaysWhenTheSettingsFileAsksForIt) {
    WriteFile(m_program / "Vantrel.ini", "[Debug]\r\nmenu=1\r\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(MenuTitles(GetMainFrame()->GetMenuBar()).back(), "Debug");
    // The menu bar shared by page windows is a separate one and must keep the menu as well.
    EXPECT_EQ(MenuTitles(m_app->m_pPageTemplate->GetSharedMenu()).back(), "Debug");
    ExitThroughTheMenu();
}

TEST_F(ShellWindowsTest, AFailedCheckEndsStartUpBeforeAnythingIsWritten) {
    // One failing check is enough: exactly one message is expected, so start-up stops there and
    // does not go on to ask about anything else.
    m_env.web = FALSE;
    EXPECT_FALSE(Start());
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_TRUE(m_prompts.Asked()[0].isError);
    EXPECT_EQ(m_prompts.Asked()[0].text, LoadStringById(IDS_NEEDS_BROWSER));
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(m_app->GetStartupFailureCode(), 1);
    // Start-up never reached the settings root: nothing is saved at exit.
    EXPECT_FALSE(m_app->HasSettingsRoot());
    // The exit runs even after a failed start. It must cope without a main window, and must not
    // create the user's settings file.
    m_app->ExitInstance();
    EXPECT_FALSE(fs::exists(UserReg()));
}

TEST_F(ShellWindowsTest, TheSmallScreenWarningLetsTheUserChoose) {
    m_env.screen = CSize(640, 480);
    // The answer is queued before Start, because the question comes while Start is running.
    m_prompts.Answer(IDCANCEL);
    EXPECT_FALSE(Start());
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_EQ(m_prompts.Asked()[0].text, LoadStringById(IDS_SMALL_SCREEN_WARNING));
    EXPECT_EQ(m_prompts.Asked()[0].caption, "Vantrel 4.0");
    // The failed application goes first; the fake environment stays, so the second start sees the
    // same 640 by 480 screen and is answered with OK.
    m_app.reset();
    m_prompts.Clear();
    m_prompts.Answer(IDOK);
    EXPECT_TRUE(Start());
    ExitThroughTheMenu();
}

TEST_F(ShellWindowsTest, DamagedSettingsGiveDefaultsAndANote) {
    WriteFile(
        UserReg(),
        std::string("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Orlinsk\\Vantrel 4.0\\UserPreferences]\r\n"
                    "\"PlaySounds\"=dword:zz\r\n\x01\x02 garbage\r\n\"ShowOpeningDlg\"=dword:00000000\r\n"));
    WriteFile(m_program / "Vantrel.ini", "[Debug]\r\nmenu=maybe\r\n%%%\r\n");
    // The notes go to stderr during start-up, so the capture has to surround Start.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Start());
    std::string notes = testing::internal::GetCapturedStderr();
    EXPECT_NE(notes.find("Vantrel.ini: line 2: [Debug] menu is not a number"), std::string::npos) << notes;
    EXPECT_NE(notes.find("Vantrel.ini: line 3 is neither a section nor a setting"), std::string::npos)
        << notes;
    EXPECT_NE(notes.find("user.reg"), std::string::npos) << notes;
    // "zz" is not a hexadecimal number, so the stored value is dropped and the default of 1 holds.
    EXPECT_EQ(GetUserPreferences()->m_nPlaySounds, 1);
    // "Help" as the last menu shows that menu=maybe counted as not asking for "Debug".
    EXPECT_EQ(MenuTitles(GetMainFrame()->GetMenuBar()).back(), "Help");
    ExitThroughTheMenu();
    // The next save wrote a clean file and kept the damaged one beside it.
    CRegKeyNode hive;
    std::vector<CString> errors;
    EXPECT_TRUE(CRegFile::Parse(ReadFile(UserReg()), HKEY_CURRENT_USER, hive, errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(fs::exists(UserReg().string() + ".damaged"));
}

TEST_F(ShellWindowsTest, TheTitleNamesTheOpenProjectAndABurstOfRefreshesGivesOne) {
    // Set before Start, because the main frame gets its project while the application starts.
    MakeProjectsOf<CFakeProject>();
    ASSERT_TRUE(Start());
    CMainFrame* frame = GetMainFrame();
    // The project has no pages yet, so it counts as closed and the title leaves its name out.
    EXPECT_EQ(frame->GetTitle(), "Vantrel");
    g_project.pages = 2;
    // Start-up may have read the title already; counting begins from zero for the burst.
    g_project.titleReads = 0;
    for (int i = 0; i < 10; ++i)
        frame->PostUpdateTitle(0);
    // The ten requests are only posted, and wait until events are pumped here. The first refresh
    // serves them all, so the title is read once and not ten times.
    PumpEvents();
    EXPECT_EQ(g_project.titleReads, 1);
    EXPECT_EQ(frame->GetTitle(), "Vantrel - Family Site");

    // Closing with an open project asks the project; Cancel keeps everything, the bar state is written.
    g_project.cancelClose = true;
    // The project refuses this close: closes becomes 1 while the frame and both pages stay. The
    // later exit asks again, which makes 2.
    frame->Close();
    PumpEvents();
    EXPECT_EQ(GetMainFrame(), frame);
    EXPECT_EQ(g_project.closes, 1);
    EXPECT_EQ(GetAppProfile().GetProfileInt("ToolBarState-Summary", "Bars", 0), 6u);
    g_project.cancelClose = false;
    ExitThroughTheMenu();
    EXPECT_EQ(g_project.closes, 2);
}

TEST_F(ShellWindowsTest, PageWindowsOpenAsTabsAndCloseWithCtrlW) {
    MakeProjectsOf<CFakeProject>();
    ASSERT_TRUE(Start());
    CMainFrame* frame = GetMainFrame();
    // Kept for comparison: the frame shows the page template's shared menu bar while a page is
    // active, and must return to this same object afterwards.
    wxMenuBar* own = frame->GetMenuBar();
    g_project.titleReads = 0;
    // A null path asks for a new, untitled document.
    CDocument* page = m_app->m_pPageTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(page, nullptr);
    wxAuiNotebook* tabs = frame->GetMDIClient()->GetTabs();
    ASSERT_EQ(tabs->GetPageCount(), 1u);
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->IsKindOf(RUNTIME_CLASS(CChildFrame)));
    EXPECT_EQ(frame->GetMenuBar(), m_app->m_pPageTemplate->GetSharedMenu());
    EXPECT_EQ(MenuTitles(frame->GetMenuBar())[1], "Edit");
    EXPECT_EQ(tabs->GetPageText(0), wxString::FromUTF8(page->GetTitle().c_str()));
    PumpEvents();
    EXPECT_EQ(g_project.titleReads, 1); // the activation asked for one title refresh
    // An ordinary page view does not announce itself in the preview slot.
    EXPECT_EQ(frame->GetPreviewView(), nullptr);

    // This sends the close command directly and no key press, so it covers the command's handler
    // and not the key table.
    wxCommandEvent closePage(wxEVT_MENU, CommandToWxId(ID_CLOSE_WINDOW));
    frame->HandleWindowEvent(closePage);
    PumpEvents();
    EXPECT_EQ(tabs->GetPageCount(), 0u);
    EXPECT_EQ(frame->GetMenuBar(), own);
    EXPECT_TRUE(m_app->m_pPageTemplate->GetDocuments().empty());
    ExitThroughTheMenu();
}

namespace {
// An empty document type: the template makes documents by runtime class and needs one to pair with
// the test view.
class CPreviewTestDoc : public CDocument {
    DECLARE_DYNCREATE(CPreviewTestDoc)
};
IMPLEMENT_DYNCREATE(CPreviewTestDoc, CDocument)

// A view that announces itself in the main frame's hand-off slot, as the preview view does.
class CPreviewTestView : public CViewWnd {
    DECLARE_DYNCREATE(CPreviewTestView)
public:
    BOOL Create(wxWindow* parent, CCreateContext* context) override {
        if (!CViewWnd::Create(parent, context))
            return FALSE;
        // Leaves the view where the preview frame will look for it. The frame empties the slot
        // once it has been made, which the test below uses to tell success from refusal.
        GetMainFrame()->SetPreviewView(this);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CPreviewTestView, CViewWnd)

const char* const kIcon = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
                          "<rect x='2' y='2' width='16' height='16' fill='#3060c0'/></svg>";
} // namespace

TEST_F(ShellWindowsTest, ThePreviewFrameIsMadeOnlyWithItsToolbar) {
    ASSERT_TRUE(Start());
    CMainFrame* frame = GetMainFrame();
    // This template is local to the test and not the application's, so its documents must be
    // closed before the function ends. The test checks that its list is empty.
    CMultiDocTemplate preview(IDR_PREVIEW_TYPE, RUNTIME_CLASS(CPreviewTestDoc), RUNTIME_CLASS(CWebChildFrame),
                              RUNTIME_CLASS(CPreviewTestView));
    // Without the toolbar's pictures the frame is refused and the slot keeps its view.
    for (UINT command :
         {ID_PREVIEW_SITE, ID_GO_TO, ID_BACK, ID_FORWARD, ID_REFRESH, ID_STOP, ID_CLOSE_PREVIEW_WINDOW})
        Resources::RegisterToolIcon(command, "");
    // A refused frame takes the whole opening with it: no document is returned and no tab remains.
    EXPECT_EQ(preview.OpenDocumentFile(nullptr), nullptr);
    EXPECT_NE(frame->GetPreviewView(), nullptr);
    EXPECT_EQ(frame->GetMDIClient()->GetTabs()->GetPageCount(), 0u);
    m_prompts.Clear();

    for (UINT command :
         {ID_PREVIEW_SITE, ID_GO_TO, ID_BACK, ID_FORWARD, ID_REFRESH, ID_STOP, ID_CLOSE_PREVIEW_WINDOW})
        Resources::RegisterToolIcon(command, kIcon);
    CDocument* doc = preview.OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    auto* child = dynamic_cast<CWebChildFrame*>(frame->MDIGetActive());
    ASSERT_NE(child, nullptr);
    ASSERT_NE(child->GetToolBar(), nullptr);
    EXPECT_EQ(child->GetToolBar()->GetToolsCount(), 8u);
    // The empty slot shows that the frame took over its view.
    EXPECT_EQ(frame->GetPreviewView(), nullptr);
    EXPECT_EQ(frame->GetMenuBar(), preview.GetSharedMenu());

    // "Close Preview Window" closes it.
    wxCommandEvent close(wxEVT_MENU, CommandToWxId(ID_CLOSE_PREVIEW_WINDOW));
    frame->HandleWindowEvent(close);
    PumpEvents();
    EXPECT_EQ(frame->GetMDIClient()->GetTabs()->GetPageCount(), 0u);
    EXPECT_TRUE(preview.GetDocuments().empty());
    ExitThroughTheMenu();
}

TEST_F(ShellWindowsTest, TheStoredPlacementIsUsedWhenItFitsTheScreen) {
    // The expected sizes depend on the display the test runs on, so they are worked out from it.
    wxSize display = wxGetDisplaySize();
    struct {
        CRect stored;
        // The first rectangle is 840 - 40 = 800 wide and 630 - 30 = 600 high and is used as it is.
        // The second ends 100 pixels beyond the right edge, so the window gets three quarters of
        // the display instead: 960 by 768 on a 1280 by 1024 one.
        bool used;
    } cases[] = {{CRect(40, 30, 840, 630), true}, {CRect(40, 30, display.x + 100, 630), false}};
    for (const auto& c : cases) {
        std::vector<BYTE> record = CUserPreferences::MakePlacementRecord(FALSE, c.stored);
        GetAppProfile().SetRegistryKey("Orlinsk");
        GetAppProfile().WriteProfileBinary("UserPreferences", "MainFrame", record.data(),
                                           static_cast<UINT>(record.size()));
        // Without this the next start could go on with the preferences left from the previous
        // round instead of the record just written.
        ResetUserPreferences();
        ASSERT_TRUE(Start());
        CMainFrame* frame = GetMainFrame();
        PumpEvents();
        wxSize size = frame->GetSize();
        if (c.used)
            EXPECT_EQ(size, wxSize(c.stored.Width(), c.stored.Height()));
        else
            EXPECT_EQ(size, wxSize(display.x * 3 / 4, display.y * 3 / 4));
        ExitThroughTheMenu();
        // Ends this round's application before the next one is made.
        m_app.reset();
    }
}

namespace {
// The links gallery of the galleries' links tab, writing down what it is told.
class CRecordingLinks : public ILinksGallery {
public:
    // One line of text per call, its parts separated by spaces, so that a test compares both the
    // order and the arguments.
    std::vector<std::string> calls;
    void AddLink(const CHyperLink& link) override { calls.push_back("link " + link.GetName().str()); }
    void AddLinkDialog(int) override {}
    void AddDownloadLinkDialog(int) override {}
    void AddSitePage(const char*, const char*) override {}
    void RemoveSitePage(const char*) override {}
    void RenameSitePage(const char*, const char*, const char*) override {}
    void ClearSitePages() override {}
    void AddAnchor(const char* name, const char* address, const char* title, int kind) override {
        calls.push_back(std::string("anchor ") + name + " " + address + " " + title + " " +
                        std::to_string(kind));
    }
    void GetLinkNames(CStringArray&) override {}
    CHyperLink* FindLink(const char*) override { return nullptr; }
};
// The pages hand out a pointer to this one object, so it outlives them, and its record has to be
// cleared before use.
CRecordingLinks g_links;

// A plain gallery page; the links tab's (content kind 5) has that links gallery.
class CLinksPage : public CBrowser {
public:
    using CBrowser::CBrowser;
    ILinksGallery* GetLinkList() override { return GetContentType().IsKind(5) ? &g_links : nullptr; }
    void GetTabSizes(DWORD, CSize& minSize, CSize& defaultSize) override {
        minSize = CSize(120, 100);
        defaultSize = CSize(180, 300);
    }
    BOOL ShowTabContents() override {
        // The page's window is made when the page is shown, so HideTabContents may be called
        // before there is one and then has nothing to hide.
        if (!CreatePageWindow())
            return FALSE;
        Show();
        return TRUE;
    }
    BOOL HideTabContents() override {
        if (GetHandle())
            Hide();
        return TRUE;
    }
};
} // namespace

TEST_F(ShellWindowsTest, TheProgramInstallsWhatThePageModelAsksOfIt) {
    // Nothing is installed before the start; the same question at the end shows that it was taken
    // away again.
    EXPECT_EQ(GetShellPreferences(), nullptr);
    g_links.calls.clear();
    // Set before Start, so that gallery pages made during start-up are already of the test's kind.
    GetShellHooks().createBrowserPage = [](const CBrowserTabInfo& info, wxWindow* parent) -> CBrowser* {
        return new CLinksPage(info, parent);
    };
    ASSERT_TRUE(Start());
    CMainFrame* frame = GetMainFrame();

    // The project that the path helpers and the links ask is the main frame's.
    EXPECT_EQ(GetOpenProject(), &frame->GetWebSiteDoc());
    // The application palette is the web palette of 216 colours.
    ASSERT_EQ(GetAppPalette(), &m_app->GetWebPalette());
    // Six levels each of red, green and blue: 6 * 6 * 6 = 216.
    EXPECT_EQ(GetAppPalette()->GetEntryCount(), 216u);

    // A sound plays only while the "PlaySounds" preference is on.
    struct Player : ISoundPlayer {
        int played = 0;
        // Plays nothing. The new count is the result, so it is nonzero and reads as success.
        BOOL PlayMemory(const BYTE*, size_t) override { return ++played; }
        void Stop() override {}
    } player;
    // Not a real wave file, but the fake player does not decode it; loading has to accept it all
    // the same.
    WriteFile(m_root / "bells.wav", "RIFFbells");
    CSoundObject sound;
    ASSERT_TRUE(sound.LoadFile((m_root / "bells.wav").c_str()));
    SetSoundPlayer(&player);
    // The preference is asked at each Play: the same loaded sound is held back at 0 and reaches
    // the player at 1.
    GetUserPreferences()->m_nPlaySounds = 0;
    sound.Play();
    EXPECT_EQ(player.played, 0);
    GetUserPreferences()->m_nPlaySounds = 1;
    sound.Play();
    EXPECT_EQ(player.played, 1);
    // The player is a local variable, so it must be uninstalled before the function ends.
    SetSoundPlayer(nullptr);

    // The highlight preferences and the page-merge switch.
    IShellPreferences* shell = GetShellPreferences();
    ASSERT_NE(shell, nullptr);
    // Changed after the interface was fetched, so the checks show that it reads the current
    // preferences and not a copy made at start-up.
    GetUserPreferences()->m_nWhatToHighlight = 2;
    GetUserPreferences()->m_crHighlight = RGB(0, 128, 0);
    EXPECT_EQ(shell->GetWhatToHighlight(), 2);
    EXPECT_EQ(shell->GetHighlightColor(), RGB(0, 128, 0));
    SetPageMergeSwitch(TRUE);
    EXPECT_TRUE(shell->IsMergingPage());
    SetPageMergeSwitch(FALSE);

    // A page's anchors reach the galleries' links gallery through the main frame's link services.
    EXPECT_EQ(GetLinksGallery(), &frame->GetLinkServices());
    {
        // The block ends the page's life before the main window is closed, while the link services
        // it talks to still exist.
        CTolvekDoc page;
        auto* target = new CTolvekObj(CRect(0, 0, 10, 10));
        target->SetName("SGROBJ7");
        page.InsertObject(target);
        auto* anchor = new CHyperLink;
        anchor->SetKind(CHyperLink::ANCHOR);
        anchor->SetName("latest");
        anchor->SetURL(page.GetPageId() + "/latest");
        anchor->SetTitle("Latest news");
        target->SetAnchor(anchor);
        page.RegisterAnchors();
        // Exactly one call is expected, with name, address, title and kind. The link calls of
        // other kinds would show up here as extra lines.
        EXPECT_EQ(g_links.calls,
                  std::vector<std::string>{"anchor latest " + (page.GetPageId() + "/latest").str() +
                                           " Latest news 0"});

        // A new anchor asks with the "Add Anchor" dialog over the main window.
        CDialogAnswerer answers(IDOK);
        wxWindow* parent = nullptr;
        // Runs while the dialog is open and fills in its fields as a user would, before OK is
        // given. It also notes the parent, to be checked once the dialog is gone.
        answers.m_inspect = [&](wxDialog* dialog) {
            auto* ask = dynamic_cast<CAddAnchorDialog*>(dialog);
            ASSERT_NE(ask, nullptr);
            parent = dialog->GetParent();
            ask->m_strTitle = "Prices";
            ask->m_strDescription = "What it costs";
        };
        // "#Anchor" asks for a new anchor, which belongs to the caller here.
        std::unique_ptr<CHyperLink> made(
            CHyperLink::CreateHyperLinkFromItem(&page, target, "#Anchor", "", "", "", "", "", "", FALSE));
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(answers.m_seen.size(), 1u);
        EXPECT_EQ(answers.m_seen[0].title, "Add Anchor");
        EXPECT_EQ(parent, frame);
        EXPECT_EQ(made->GetName(), "Prices");
        EXPECT_EQ(made->GetTitle(), "What it costs");
        // The new anchor's address ends in the object's name, SGROBJ7, and not in the typed title
        // "Prices". The first anchor ended in "latest" because its URL was set by hand.
        EXPECT_EQ(g_links.calls.back(),
                  "anchor Prices " + (page.GetPageId() + "/SGROBJ7").str() + " What it costs 0");
        // Cancel must give no link at all, not an empty one.
        answers.Queue(IDCANCEL);
        EXPECT_EQ(
            CHyperLink::CreateHyperLinkFromItem(&page, target, "#Anchor", "", "", "", "", "", "", FALSE),
            nullptr);
    }

    // Each goes with what installed it.
    ExitThroughTheMenu();
    // The project and the links gallery belong to the main frame, so they are gone once its window
    // is.
    EXPECT_EQ(GetOpenProject(), nullptr);
    EXPECT_EQ(GetLinksGallery(), nullptr);
    // The rest is checked after the application object itself is destroyed.
    m_app.reset();
    EXPECT_EQ(GetShellPreferences(), nullptr);
    EXPECT_EQ(GetAddAnchorDialog(), nullptr);
    EXPECT_EQ(GetAppPalette(), nullptr);
}

TEST_F(ShellWindowsTest, ANewUsersMainWindowOpensMaximised) {
    // No placement stored: the sizes the window goes through while it is made must not count as the
    // user's choice.
    ASSERT_TRUE(Start());
    CMainFrame* frame = GetMainFrame();
    // Maximising may take effect some time after the window is shown, so the test waits for it
    // while events run.
    EXPECT_TRUE(PumpEventsUntil([&] { return frame->IsMaximized(); }));
    EXPECT_EQ(GetUserPreferences()->m_bMainFrameMaximized, TRUE);
    ExitThroughTheMenu();
    // The stored record: a first word of 0, then the maximised flag.
    std::vector<BYTE> placement;
    ASSERT_TRUE(GetAppProfile().GetProfileBinary("UserPreferences", "MainFrame", placement));
    ASSERT_EQ(placement.size(), 24u);
    // Two words of four bytes, lowest byte first: 0, then 1 for maximised.
    EXPECT_EQ(std::vector<BYTE>(placement.begin(), placement.begin() + 8),
              (std::vector<BYTE>{0, 0, 0, 0, 1, 0, 0, 0}));
}

TEST_F(ShellWindowsTest, TheStatusProgressCoversTheMessagePane) {
    ASSERT_TRUE(Start());
    CMainFrame* frame = GetMainFrame();
    // The range is 0 to 10 with a step of 2. StepIt returns the position before the step, so it
    // gives 0 while the position becomes 2.
    std::unique_ptr<CProgressCtrl> progress(frame->CreateStatusProgress(0, 10, 2));
    ASSERT_NE(progress, nullptr);
    wxRect pane;
    frame->GetStatusBarWnd()->GetFieldRect(0, pane);
    EXPECT_EQ(progress->GetRect(), pane);
    EXPECT_EQ(progress->StepIt(), 0);
    EXPECT_EQ(progress->GetPos(), 2);
    // Deleted before the frame closes, because a window deletes its child windows and this pointer
    // would then delete the bar a second time.
    progress.reset();
    ExitThroughTheMenu();
}

TEST(TiledBackground, TilesCoverTheClientFromItsTopLeftCorner) {
    // Columns start at 0, 40 and 80 and rows at 0 and 30, giving 3 * 2 = 6 tiles, listed column by
    // column. The last ones reach 120 and 60, beyond the 100 by 50 client, so that no strip is
    // left bare.
    std::vector<CRect> tiles = CTiledBackgroundWnd::TileRects(CRect(0, 0, 100, 50), CSize(40, 30));
    EXPECT_EQ(tiles,
              (std::vector<CRect>{CRect(0, 0, 40, 30), CRect(0, 30, 40, 60), CRect(40, 0, 80, 30),
                                  CRect(40, 30, 80, 60), CRect(80, 0, 120, 30), CRect(80, 30, 120, 60)}));
    EXPECT_EQ(CTiledBackgroundWnd::TileRects(CRect(0, 0, 10, 10), CSize(40, 30)),
              (std::vector<CRect>{CRect(0, 0, 40, 30)})); // one clipped tile
    // A tile without width could not advance across the client, so there are no tiles.
    EXPECT_TRUE(CTiledBackgroundWnd::TileRects(CRect(0, 0, 100, 100), CSize(0, 30)).empty());
}

using TiledBackgroundFile = ShellFixture;

TEST_F(TiledBackgroundFile, ThePictureIsLoadedUnlessThereIsNoneOrThePaletteIsShort) {
    // The program folder is still empty, so there is no picture to load.
    EXPECT_FALSE(CTiledBackgroundWnd().HasPicture());
    wxImage tile(16, 16);
    tile.SetRGB(wxRect(0, 0, 16, 16), 10, 120, 200);
    ASSERT_TRUE(tile.SaveFile(wxString::FromUTF8((m_program / "BackTile.BMP").c_str()), wxBITMAP_TYPE_BMP));
    EXPECT_TRUE(CTiledBackgroundWnd().HasPicture());
    // The depth is shared by the process, so the old value is kept and put back after the 8-bit
    // check. The good picture is still on disk then, so the depth alone makes the difference.
    int bits = CDisplaySettings::GetBitsPerPixel();
    CDisplaySettings::SetBitsPerPixel(8);
    EXPECT_FALSE(CTiledBackgroundWnd().HasPicture());
    CDisplaySettings::SetBitsPerPixel(bits);
    // The file exists and begins like a bitmap, but its contents cannot be loaded; that must end
    // the same way as no file.
    WriteFile(m_program / "BackTile.BMP", "BM not really");
    EXPECT_FALSE(CTiledBackgroundWnd().HasPicture());
}

namespace {
// The exit code is -1 when the program could not be run or did not end by itself, for example
// through a signal. The output holds stdout and stderr together.
struct ProgramRun {
    int exitCode;
    std::string output;
};

// Starts the built program through the shell with a home of its own, has the given commands posted
// to it, and waits until it ends.
ProgramRun RunEditor(const fs::path& home, const char* commands) {
    // A first start shows the tip of the day, which nobody here closes: the user has switched it off.
    fs::path settings = home / ".config/orlinsk/user.reg";
    // A second run in the same home finds the file that the first one saved and must not overwrite
    // it.
    if (!fs::exists(settings)) {
        fs::create_directories(settings.parent_path());
        std::ofstream(settings)
            << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Orlinsk\\Vantrel 4.0\\Tip]\r\n"
               "\"StartUp\"=dword:00000001\r\n";
    }
    // The paths stand in single quotes for the shell, so spaces are fine, but a path must not
    // contain a single quote itself.
    std::string command = "HOME='" + home.string() + "' XDG_CONFIG_HOME='" + (home / ".config").string() +
                          "' XDG_DATA_HOME='" + (home / ".local/share").string() +
                          "' VANTREL_POST_COMMANDS=" + commands + " '" + VANTREL_EXE + "' 2>&1";
    ProgramRun run{-1, ""};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[512];
    // Reading to the end before pclose matters: a program blocked on a full pipe would not finish.
    // Lines longer than the buffer arrive in pieces and are joined again.
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
} // namespace

TEST(EditorProgram, StartsAndEndsThroughFileExitTwice) {
    CTempFolder home("program-home");
    // 57665: File > Exit.
    ProgramRun first = RunEditor(home.Path(), "57665");
    EXPECT_EQ(first.exitCode, 0) << first.output;
    // Even a warning from the toolkit would show here, since stderr is part of the output.
    EXPECT_EQ(first.output, "");
    std::ifstream in(home.Path() / ".config/orlinsk/user.reg");
    std::string settings((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(settings.find("\"MainFrame\"=hex:"), std::string::npos);
    // The user's set-up ran although a settings file with the tip switch was already there.
    EXPECT_NE(settings.find("\"Full Name\"="), std::string::npos);
    EXPECT_TRUE(fs::is_directory(home.Path() / ".local/share/Orlinsk"));
    // The same home again, so this run starts from the settings that the first one saved.
    ProgramRun second = RunEditor(home.Path(), "57665");
    EXPECT_EQ(second.exitCode, 0) << second.output;
}

namespace {
// Collects what the toolkit would log.
class CLogCollector : public wxLog {
public:
    std::vector<std::string> m_messages;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override {
        m_messages.push_back(std::string(text.utf8_str()));
    }
};
} // namespace

TEST(ShellResources, EveryMenuAndKeyTableBuildsWithoutComplaint) {
    CLogCollector log;
    // The collector lives on the stack, so the old target has to be put back before the test
    // returns.
    wxLog* old = wxLog::SetActiveTarget(&log);
    for (UINT id : {IDR_MAINFRAME, IDR_PAGE_TYPE, IDR_PREVIEW_TYPE}) {
        std::unique_ptr<wxMenuBar> bar(CreateMenuBar(id));
        ASSERT_NE(bar, nullptr) << id;
        // As built from the resources, each bar ends in "Debug"; the running program leaves it out
        // unless its settings file asks for it.
        EXPECT_EQ(bar->GetMenuLabelText(bar->GetMenuCount() - 1), "Debug") << id;
        wxAcceleratorTable keys;
        EXPECT_TRUE(CreateAcceleratorTable(id, keys)) << id;
        // A result of 0 would mean a key the toolkit has no code for, so its shortcut could not
        // work.
        for (const CAccelDef& a : *Resources::FindAccelerators(id))
            EXPECT_NE(KeyCodeFromVirtualKey(a.m_key), 0) << id << " key " << a.m_key;
    }
    std::unique_ptr<wxMenu> pageList(CreatePopupMenu(IDR_PAGE_LIST_MENU, 0));
    ASSERT_NE(pageList, nullptr);
    EXPECT_NE(pageList->FindItem(CommandToWxId(ID_INCLUDE_IN_LINKS)), nullptr);
    EXPECT_TRUE(Resources::FindDialog(IDD_ERROR) != nullptr);
    wxLog::SetActiveTarget(old);
    // The text after the check is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.m_messages.empty()) << log.m_messages.front();
}

namespace {
// Page faults of the child processes this process has started and waited for: any program run adds some.
long ChildPageFaults() {
    rusage usage{};
    // The system adds a child's figures after it has been waited for. Minor and major faults are
    // summed, so it does not matter whether the program's pages were already in memory.
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}
} // namespace

TEST(StartupEnvironment, TheVersionChecksAskTheLibrariesAndStartNoProgram) {
    // The real environment, not the fake one the other tests use.
    CStartupEnvironment environment;
    const long before = ChildPageFaults();
    EXPECT_TRUE(environment.IsToolkitVersionOK());
    EXPECT_TRUE(environment.IsPlatformVersionOK());
    EXPECT_EQ(ChildPageFaults(), before) << "a version check started a program";
    // The toolkit's platform record, which the checks avoid, does start programs: the probe sees them.
    EXPECT_GE(wxPlatformInfo::Get().GetToolkitMajorVersion(), 3);
    // Comes last because it raises the count. Without it, an unchanged count above could also mean
    // that the probe sees nothing.
    EXPECT_GT(ChildPageFaults(), before);
}
