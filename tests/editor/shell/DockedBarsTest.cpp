// The docked bars in the running main window: where they stand, docking by dragging the gripper with the
// real pointer, sizing by the splitter, hiding and showing, what survives a restart, the page list's rows
// and messages, and the gallery tabs built from prepared content packs.
// With VANTREL_SCREENSHOT_DIR set, the docking test leaves screenshots of the bars on each side there.
#include "FakeSiteProject.h"
#include "QuietStart.h"
#include "ShellFixture.h"
#include "WxTestSupport.h"
#include "tests/editor/shell/FakeEnvironment.h"

#include "editor/model/paths/Paths.h"
#include "editor/res/BarIds.h"
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/ContentPackInfo.h"
#include "editor/shell/DockedBarGeometry.h"
#include "editor/shell/ProgramIni.h"
#include "editor/shell/StartupChecks.h"
#include "editor/shell/ui/Browser.h"
#include "editor/shell/ui/FrameStatusBar.h"
#include "editor/shell/ui/FrameToolBar.h"
#include "editor/shell/ui/GalleryBar.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/MyTabCtrl.h"
#include "editor/shell/ui/PageListBar.h"
#include "editor/shell/ui/ShellHooks.h"
#include "editor/shell/ui/VantrelApp.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/DockContext.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MiniDockFrameWnd.h"
#include "platform/ui/ToolBar.h"

#include <wx/button.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <map>

namespace {
// A project with pages, a home page and a frame set, for the rows and the in-place rename.
struct FakePages {
    std::vector<std::pair<std::string, std::string>> pages; // name, id
    std::string home;
    std::map<int, std::string> framePages;
    std::vector<std::string> renames;
    int newProjects = 0;
};
FakePages g_pages;

class CFakeProject : public CFakeSiteProject {
public:
    BOOL OnOpenDocument(const char*) override { return TRUE; }
    BOOL OnNewDocument() override {
        ++g_pages.newProjects;
        return TRUE;
    }
    int GetPageCount() const override { return static_cast<int>(g_pages.pages.size()); }
    CString GetPageName(int i) const override { return InRange(i) ? g_pages.pages[i].first.c_str() : ""; }
    CString GetPageId(int i) const override { return InRange(i) ? g_pages.pages[i].second.c_str() : ""; }
    int FindPage(const char* name) const override {
        for (int i = 0; i < GetPageCount(); ++i) {
            if (GetPageName(i).CompareNoCase(name) == 0)
                return i;
        }
        return -1;
    }
    int FindPageByID(const char* id) const override {
        for (int i = 0; i < GetPageCount(); ++i) {
            if (GetPageId(i) == id)
                return i;
        }
        return -1;
    }
    CString GetHomePage() const override { return g_pages.home.c_str(); }
    BOOL RenamePage(const char* oldName, const char* newName) override {
        int i = FindPage(oldName);
        if (i < 0)
            return FALSE;
        g_pages.pages[i].first = newName;
        g_pages.renames.push_back(std::string(oldName) + " > " + newName);
        return TRUE;
    }
    BOOL GetFramePage(int frame, CString& name) const override {
        auto it = g_pages.framePages.find(frame);
        if (it == g_pages.framePages.end())
            return FALSE;
        name = it->second.c_str();
        return TRUE;
    }
    BOOL IsClosed() const override { return TRUE; }

private:
    bool InRange(int i) const { return i >= 0 && i < GetPageCount(); }
};

// A gallery page that records how the tab control drives it and reports the sizes it is given.
std::vector<std::string> g_calls;
CSize g_minimum(150, 90), g_default(210, 140);

class CRecordingPage : public CBrowser {
public:
    CRecordingPage(const CBrowserTabInfo& info, wxWindow* parent) : CBrowser(info, parent) {}
    BOOL SetOrientation(DWORD side) override {
        Record("orient " + std::to_string(side));
        return CBrowser::SetOrientation(side);
    }
    BOOL ShowTabContents() override {
        Record("show");
        CreatePageWindow();
        Show();
        return TRUE;
    }
    BOOL HideTabContents() override {
        Record("hide");
        if (GetHandle())
            Hide();
        return TRUE;
    }
    BOOL InitializeContents() override {
        Record("init");
        return TRUE;
    }
    BOOL TerminateContents() override {
        Record("end");
        return TRUE;
    }
    void GetTabSizes(DWORD side, CSize& minSize, CSize& defaultSize) override {
        minSize = IsVerticalDockSide(side) ? g_minimum : CSize(g_minimum.cy * 3, g_minimum.cy);
        defaultSize = IsVerticalDockSide(side) ? g_default : CSize(g_default.cy * 3, g_default.cy);
    }
    BOOL GetStatusTextAt(wxWindow*, int, int, CString&) override { return FALSE; }

private:
    void Record(const std::string& what) { g_calls.push_back(GetTitle().str() + ": " + what); }
};

CBrowser* MakeRecordingPage(const CBrowserTabInfo& info, wxWindow* parent) {
    return new CRecordingPage(info, parent);
}

// A text with every run of spaces and line breaks made one space.
std::string Words(const std::string& text) {
    std::string words;
    for (char ch : text) {
        bool space = ch == ' ' || ch == '\n';
        if (space && (words.empty() || words.back() == ' '))
            continue;
        words += space ? ' ' : ch;
    }
    return words;
}

CRect WindowRect(wxWindow* w) {
    wxRect r = w->GetRect();
    return CRect(r.x, r.y, r.x + r.width, r.y + r.height);
}

class DockedBarsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        WriteFile(MachineReg(),
                  "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orlinsk\\RAW\\Vantrel 4.0]\r\n\r\n");
        // The galleries' page maker is the test's.
        m_savedHooks = GetShellHooks();
        SetUserPrompts(&m_prompts);
        g_pages = FakePages{};
        g_calls.clear();
        g_minimum = CSize(150, 90);
        g_default = CSize(210, 140);
        // The main window opens at its normal size, not maximised.
        GetAppProfile().WriteProfileBinary("UserPreferences", "MainFrame", Placement().data(), 24);
    }
    void TearDown() override {
        Stop();
        SetUserPrompts(nullptr);
        GetShellHooks() = m_savedHooks;
        MakeProjectsWith(nullptr);
        ShellFixture::TearDown();
    }
    static std::vector<BYTE> Placement() {
        return CUserPreferences::MakePlacementRecord(FALSE, CRect(40, 30, 1040, 830));
    }
    // No splash, tips or opening dialog in the way.
    void Start() {
        m_app = std::make_unique<CVantrelApp>();
        m_app->SetStartupEnvironment(&m_env);
        ASSERT_TRUE(StartQuietly(*m_app));
        m_frame = GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        m_gallery = dynamic_cast<CGalleryBar*>(m_frame->GetControlBar(IDW_GALLERY_BAR));
        m_pageList = dynamic_cast<CPageListBar*>(m_frame->GetControlBar(IDW_PAGE_LIST_BAR));
        ASSERT_NE(m_gallery, nullptr);
        ASSERT_NE(m_pageList, nullptr);
        m_frame->Raise();
        PumpEventsUntil([&] { return m_frame->IsShownOnScreen(); });
        PumpEvents(20);
    }
    // File > Exit: the bar state is saved, the window goes, the preferences are saved.
    void ExitThroughTheMenu() {
        wxMenuBar* bar = m_frame->GetMenuBar();
        int exitId = bar->FindMenuItem("File", "Exit");
        ASSERT_NE(exitId, wxNOT_FOUND);
        wxCommandEvent exit(wxEVT_MENU, exitId);
        exit.SetEventObject(bar->GetMenu(0));
        wxWeakRef<wxWindow> alive(m_frame);
        m_frame->HandleWindowEvent(exit);
        ASSERT_TRUE(PumpEventsUntil([&] { return !alive; }));
        m_app->ExitInstance();
        m_app.reset();
        m_frame = nullptr;
        ResetUserPreferences();
    }
    void Stop() {
        if (!m_app)
            return;
        if (CFrameWnd* frame = m_app->m_pMainWnd) {
            wxWeakRef<wxWindow> alive(frame);
            m_app->CloseAllDocuments(TRUE);
            frame->DestroyWindow();
            PumpEventsUntil([&] { return !alive; });
        }
        m_app.reset();
        m_frame = nullptr;
    }

    // Drags with the real pointer, in screen coordinates, through a point on the way.
    void Drag(wxPoint from, wxPoint to) {
        wxUIActionSimulator sim;
        sim.MouseMove(from);
        PumpEvents(10);
        sim.MouseDown();
        PumpEvents(10);
        sim.MouseMove((from + to) / 2);
        PumpEvents(10);
        sim.MouseMove(to);
        PumpEvents(10);
        sim.MouseUp();
        PumpEvents(20);
    }
    void Click(wxPoint at) {
        wxUIActionSimulator sim;
        sim.MouseMove(at);
        PumpEvents(10);
        sim.MouseClick();
        PumpEvents(20);
    }
    wxPoint Screen(CTKDockedBar* bar, CPoint clientPoint) {
        return bar->ClientToScreen(wxPoint(clientPoint.x, clientPoint.y));
    }
    wxPoint GripperCentre(CTKDockedBar* bar) {
        wxSize s = bar->GetClientSize();
        return Screen(bar, GetGripperRect(bar->GetDockSide(), CSize(s.x, s.y)).CenterPoint());
    }
    wxPoint SplitterCentre(CTKDockedBar* bar) {
        wxSize s = bar->GetClientSize();
        return Screen(bar, GetSplitterHitStrip(bar->GetDockSide(), CSize(s.x, s.y)).CenterPoint());
    }
    // A point of the frame's client area, on the screen.
    wxPoint FramePoint(int x, int y) { return m_frame->ClientToScreen(wxPoint(x, y)); }
    CSize FrameClient() {
        wxSize s = m_frame->GetClientSize();
        return CSize(s.x, s.y);
    }
    CRect Document() { return WindowRect(m_frame->GetMDIClient()); }
    void Screenshot(const char* name) {
        const char* dir = std::getenv("VANTREL_SCREENSHOT_DIR");
        if (!dir || !*dir)
            return;
        PumpEvents(30);
        std::string command = std::string("/usr/bin/import -window root '") + dir + "/" + name + ".png'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    // What the screen shows in a rectangle.
    static wxImage ScreenImage(const wxRect& r) {
        fs::path file = fs::temp_directory_path() / ("vantrel-bars-" + std::to_string(::getpid()) + ".png");
        std::string command = "/usr/bin/import -window root -crop " + std::to_string(r.width) + "x" +
                              std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
                              std::to_string(r.y) + " '" + file.string() + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            return wxImage();
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxImage image(file.string(), wxBITMAP_TYPE_PNG);
        fs::remove(file);
        return image;
    }

    CShellHooks m_savedHooks;
    CScriptedPrompts m_prompts;
    CFakeEnvironment m_env;
    std::unique_ptr<CVantrelApp> m_app;
    CMainFrame* m_frame = nullptr;
    CGalleryBar* m_gallery = nullptr;
    CPageListBar* m_pageList = nullptr;
};

TEST_F(DockedBarsTest, TheBarsStandBesideThePageWindows) {
    Start();
    EXPECT_EQ(CTKDockedBar::GetRegistry(), (std::vector<DWORD>{IDW_PAGE_LIST_BAR, IDW_GALLERY_BAR}));
    EXPECT_EQ(m_gallery->GetDockSide(), kDockLeft);
    EXPECT_EQ(m_pageList->GetDockSide(), kDockRight);
    ASSERT_TRUE(m_gallery->IsShown());
    ASSERT_TRUE(m_pageList->IsShown());
    // No update rule switches the bars or their pages off.
    EXPECT_TRUE(m_gallery->IsEnabled());
    EXPECT_TRUE(m_pageList->IsEnabled());
    EXPECT_TRUE(m_gallery->GetCurrentBrowser()->IsEnabled());
    EXPECT_TRUE(m_frame->GetMDIClient()->IsEnabled());
    CSize client = FrameClient();
    CRect gallery = WindowRect(m_gallery);
    CRect pageList = WindowRect(m_pageList);
    // Both run the whole height; the page windows take what lies between them.
    EXPECT_EQ(gallery.left, 0);
    EXPECT_EQ(pageList.right, client.cx);
    EXPECT_EQ(gallery.Height(), client.cy);
    EXPECT_EQ(pageList.Height(), client.cy);
    EXPECT_LE(gallery.right, Document().left);
    EXPECT_GE(pageList.left, Document().right);
    // The page list takes its buttons' width; the gallery its pages' default width.
    EXPECT_EQ(pageList.Width(), m_pageList->GetButtonSize().cx + 8);
    CMyTabCtrl* tabs = m_gallery->GetTabCtrl();
    CBrowser* text = m_gallery->GetCurrentBrowser();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetTitle(), "Text");
    EXPECT_TRUE(text->IsShown());
    EXPECT_EQ(text->GetSize().x, m_gallery->GetDefaultSize(kDockLeft).cx);
    // The page fills the tab control's display area.
    wxSize tabSize = tabs->GetClientSize();
    CRect display(0, 0, tabSize.x, tabSize.y);
    tabs->AdjustRect(FALSE, display);
    EXPECT_EQ(WindowRect(text), display);
    // The close buttons sit in the corners the sides give them.
    EXPECT_EQ(WindowRect(m_gallery->GetCloseButton()),
              GetCloseButtonRect(kDockLeft, CSize(gallery.Width(), gallery.Height())));
    EXPECT_EQ(WindowRect(m_pageList->GetCloseButton()),
              GetCloseButtonRect(kDockRight, CSize(pageList.Width(), pageList.Height())));
}

TEST_F(DockedBarsTest, AnEmptyGalleryPageShowsItsDescriptionOnTheBarsFace) {
    Start();
    CBrowser* page = m_gallery->GetCurrentBrowser();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsShown());
    page->Refresh();
    PumpEvents(30);
    wxImage shot = ScreenImage(page->GetScreenRect());
    ASSERT_TRUE(shot.IsOk());
    // Nearly every pixel is the face the bar itself is painted with; the rest is the description's text.
    wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    int onFace = 0, text = 0;
    for (int y = 0; y < shot.GetHeight(); ++y) {
        for (int x = 0; x < shot.GetWidth(); ++x) {
            int distance = std::abs(shot.GetRed(x, y) - face.Red()) +
                           std::abs(shot.GetGreen(x, y) - face.Green()) +
                           std::abs(shot.GetBlue(x, y) - face.Blue());
            if (distance <= 6)
                ++onFace;
            else
                ++text;
        }
    }
    int all = shot.GetWidth() * shot.GetHeight();
    EXPECT_GT(onFace, all * 9 / 10)
        << "face " << face.GetAsString().utf8_str() << ", corner pixel "
        << wxColour(shot.GetRed(3, 3), shot.GetGreen(3, 3), shot.GetBlue(3, 3)).GetAsString().utf8_str();
    EXPECT_GT(text, 0) << "no description drawn";
}

TEST_F(DockedBarsTest, DraggingTheGripperDocksTheBarToEachSide) {
    Start();
    CSize client = FrameClient();
    Screenshot("bars-start");

    // Near the middle of the top half: the top.
    Drag(GripperCentre(m_pageList), FramePoint(client.cx / 2, client.cy / 8));
    ASSERT_EQ(m_pageList->GetTrackState(), 0);
    EXPECT_EQ(m_pageList->GetDockSide(), kDockTop);
    CRect top = WindowRect(m_pageList);
    EXPECT_EQ(top.TopLeft(), CPoint(0, 0)); // the outermost bar spans the whole width
    EXPECT_EQ(top.Width(), client.cx);
    EXPECT_EQ(top.Height(), m_pageList->GetDefaultSize(kDockTop).cy + 3 + 7);
    EXPECT_EQ(WindowRect(m_gallery).top, top.bottom);

    Drag(GripperCentre(m_pageList), FramePoint(client.cx / 2, client.cy - 20));
    EXPECT_EQ(m_pageList->GetDockSide(), kDockBottom);
    EXPECT_EQ(WindowRect(m_pageList).bottom, client.cy);
    EXPECT_EQ(WindowRect(m_pageList).Width(), client.cx);
    Screenshot("bars-page-list-bottom");

    // To the left: the bar moved last lies against the window's edge, the gallery inside it.
    Drag(GripperCentre(m_pageList), FramePoint(20, client.cy / 2));
    EXPECT_EQ(m_pageList->GetDockSide(), kDockLeft);
    EXPECT_EQ(WindowRect(m_pageList).left, 0);
    EXPECT_EQ(WindowRect(m_gallery).left, WindowRect(m_pageList).right);
    Screenshot("bars-both-left");

    // Dropped over itself or outside the frame, the bar stays where it is.
    Drag(GripperCentre(m_pageList), GripperCentre(m_pageList) + wxPoint(5, 3));
    EXPECT_EQ(m_pageList->GetDockSide(), kDockLeft);
    Drag(GripperCentre(m_pageList), FramePoint(client.cx + 120, client.cy / 2));
    EXPECT_EQ(m_pageList->GetDockSide(), kDockLeft);

    // The gallery to the right, then to the bottom.
    Drag(GripperCentre(m_gallery), FramePoint(client.cx - 20, client.cy / 2));
    EXPECT_EQ(m_gallery->GetDockSide(), kDockRight);
    EXPECT_EQ(WindowRect(m_gallery).right, client.cx);
    EXPECT_EQ(m_gallery->GetTabCtrl()->GetOrientation(), kDockRight);
    Screenshot("bars-gallery-right");
    Drag(GripperCentre(m_gallery), FramePoint(client.cx / 2, client.cy - 10));
    EXPECT_EQ(m_gallery->GetDockSide(), kDockBottom);
    EXPECT_EQ(m_gallery->GetTabCtrl()->GetOrientation(), kDockBottom);
    CRect bottom = WindowRect(m_gallery);
    EXPECT_EQ(bottom.bottom, client.cy);
    EXPECT_EQ(bottom.left, 0);
    // A bottom bar: its pages' default height and the tab rows above them.
    CBrowser* page = m_gallery->GetCurrentBrowser();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSize().y, m_gallery->GetDefaultSize(kDockBottom).cy);
    Screenshot("bars-gallery-bottom");
    // Back to the right for the last picture: both bars' right-hand forms.
    Drag(GripperCentre(m_pageList), FramePoint(client.cx - 10, client.cy / 3));
    EXPECT_EQ(m_pageList->GetDockSide(), kDockRight);
    Screenshot("bars-page-list-right");
}

TEST_F(DockedBarsTest, TheSplitterKeepsTheMinimumAndTheDocumentAreasLimit) {
    Start();
    int before = WindowRect(m_gallery).Width();
    // A click without moving changes nothing.
    Click(SplitterCentre(m_gallery));
    EXPECT_EQ(WindowRect(m_gallery).Width(), before);

    // Widen by 60 pixels.
    wxPoint from = SplitterCentre(m_gallery);
    Drag(from, from + wxPoint(60, 0));
    EXPECT_EQ(WindowRect(m_gallery).Width(), before + 60);
    EXPECT_EQ(Document().left, WindowRect(m_gallery).right);

    // Far to the left: the gallery keeps its pages' smallest width.
    from = SplitterCentre(m_gallery);
    Drag(from, wxPoint(from.x - 600, from.y));
    EXPECT_EQ(m_gallery->GetCurrentBrowser()->GetSize().x, m_gallery->GetMinimumSize(kDockLeft).cx);

    // Far to the right: the document area is used up and the page list keeps its place.
    CRect pageList = WindowRect(m_pageList);
    from = SplitterCentre(m_gallery);
    Drag(from, wxPoint(from.x + 2000, from.y));
    EXPECT_EQ(WindowRect(m_gallery).right, pageList.left);
    EXPECT_EQ(Document().Width(), 0);
    EXPECT_EQ(WindowRect(m_pageList), pageList);

    // The page list on the right: dragging its splitter to the right makes it smaller, down to its minimum.
    from = SplitterCentre(m_pageList);
    Drag(from, wxPoint(from.x + 500, from.y));
    EXPECT_EQ(WindowRect(m_pageList).Width(), m_pageList->GetMinimumSize(kDockRight).cx + 8);
}

TEST_F(DockedBarsTest, HidingAndShowingRestoresTheSize) {
    Start();
    wxPoint from = SplitterCentre(m_gallery);
    Drag(from, from + wxPoint(45, 0));
    int width = WindowRect(m_gallery).Width();
    CSize content = m_gallery->GetContentSize();

    // The close button hides the bar; the page windows take its place.
    wxRect close = m_gallery->GetCloseButton()->GetScreenRect();
    Click(wxPoint(close.x + 6, close.y + 6));
    EXPECT_FALSE(m_gallery->IsShown());
    EXPECT_EQ(Document().left, 0);
    EXPECT_EQ(m_gallery->GetSavedSize(), content);

    // The frame changes meanwhile; shown again, the bar has the size it had.
    m_frame->SetSize(m_frame->GetSize() + wxSize(-60, -40));
    PumpEvents(20);
    m_gallery->ToggleBar();
    PumpEvents(10);
    EXPECT_TRUE(m_gallery->IsShown());
    EXPECT_EQ(WindowRect(m_gallery).Width(), width);
    EXPECT_EQ(m_gallery->GetContentSize().cx, content.cx);

    // The page list toggles the same way.
    int listWidth = WindowRect(m_pageList).Width();
    m_pageList->ToggleBar();
    EXPECT_FALSE(m_pageList->IsBarVisible());
    EXPECT_EQ(Document().right, FrameClient().cx);
    m_pageList->ToggleBar();
    EXPECT_EQ(WindowRect(m_pageList).Width(), listWidth);
}

TEST_F(DockedBarsTest, DockSidesOrderAndVisibilitySurviveARestart) {
    Start();
    m_gallery->SetDockSide(kDockBottom, FALSE);
    m_pageList->SetDockSide(kDockLeft, FALSE);
    m_gallery->SetDockSide(kDockTop, FALSE); // moved last: the outermost
    m_pageList->HideBar();
    ExitThroughTheMenu();

    std::vector<BYTE> data;
    ASSERT_TRUE(GetAppProfile().GetProfileBinary("UserPreferences", "Gallery", data));
    EXPECT_EQ(data, (std::vector<BYTE>{0, 0x00, 0x20, 0, 0}));
    ASSERT_TRUE(GetAppProfile().GetProfileBinary("UserPreferences", "PageList", data));
    EXPECT_EQ(data, (std::vector<BYTE>{0, 0x00, 0x10, 0, 0}));
    EXPECT_EQ(GetAppProfile().GetProfileInt("UserPreferences", "Yurtle", 9), 1u);

    Start();
    EXPECT_EQ(m_gallery->GetDockSide(), kDockTop);
    EXPECT_EQ(m_pageList->GetDockSide(), kDockLeft);
    EXPECT_FALSE(m_pageList->IsShown());
    m_pageList->ShowBar();
    PumpEvents(10);
    // The gallery stays the outer bar: it spans the width above the page list.
    EXPECT_EQ(WindowRect(m_gallery).TopLeft(), CPoint(0, 0));
    EXPECT_EQ(WindowRect(m_gallery).Width(), FrameClient().cx);
    EXPECT_EQ(WindowRect(m_pageList).top, WindowRect(m_gallery).bottom);
    EXPECT_EQ(WindowRect(m_pageList).left, 0);

    // The other order: the page list outermost.
    m_pageList->SetDockSide(kDockTop, FALSE);
    ExitThroughTheMenu();
    EXPECT_EQ(GetAppProfile().GetProfileInt("UserPreferences", "Yurtle", 9), 0u);
    Start();
    EXPECT_EQ(WindowRect(m_pageList).TopLeft(), CPoint(0, 0));
    EXPECT_EQ(WindowRect(m_gallery).top, WindowRect(m_pageList).bottom);
}

namespace {
// Where a toolbar stands: its side (0 while it floats), its rectangle in the frame and its orientation.
struct ToolBarPlace {
    DWORD side;
    CRect rect;
    bool downwards;
};
} // namespace

class ToolBarDockingTest : public DockedBarsTest {
protected:
    std::vector<CControlBar*> ToolBars() {
        return {m_frame->GetMainToolBar(), m_frame->GetFormatToolBar(), m_frame->GetLayoutToolBar()};
    }
    ToolBarPlace Place(CControlBar* bar) {
        auto* toolbar = dynamic_cast<CFrameToolBar*>(bar);
        bool downwards = toolbar && toolbar->GetToolBarCtrl()->HasFlag(wxTB_VERTICAL);
        return {bar->GetAlignment(), WindowRect(bar), downwards};
    }
    wxPoint Gripper(CControlBar* bar) {
        return bar->ClientToScreen(wxPoint(bar->GetDockContext()->GetGripperRect().CenterPoint().x,
                                           bar->GetDockContext()->GetGripperRect().CenterPoint().y));
    }
    // A point of the room the docked bars share, on the screen: its edge on a side, or its middle.
    wxPoint RoomPoint(DWORD side) {
        const CRect& room = m_frame->GetDockRoom();
        CPoint centre = room.CenterPoint();
        switch (side) {
        case CBRS_ALIGN_TOP:
            return FramePoint(centre.x, room.top + 4);
        case CBRS_ALIGN_BOTTOM:
            return FramePoint(centre.x, room.bottom - 4);
        case CBRS_ALIGN_LEFT:
            return FramePoint(room.left + 4, centre.y);
        case CBRS_ALIGN_RIGHT:
            return FramePoint(room.right - 4, centre.y);
        default:
            return FramePoint(centre.x, centre.y);
        }
    }
    void DoubleClick(wxPoint at) {
        wxUIActionSimulator sim;
        sim.MouseMove(at);
        PumpEvents(10);
        sim.MouseDblClick();
        PumpEvents(30);
    }
};

TEST_F(ToolBarDockingTest, AToolBarDocksOnEverySideAndFloatsUnderItsTitle) {
    Start();
    CControlBar* main = m_frame->GetMainToolBar();
    CControlBar* format = m_frame->GetFormatToolBar();
    // At first the three lie at the top, one below the other, between the docked bars.
    CRect room = m_frame->GetDockRoom();
    int top = room.top;
    for (CControlBar* bar : ToolBars()) {
        ToolBarPlace place = Place(bar);
        EXPECT_EQ(place.side, static_cast<DWORD>(CBRS_ALIGN_TOP)) << bar->GetName();
        EXPECT_FALSE(place.downwards);
        EXPECT_EQ(place.rect.top, top) << bar->GetName();
        EXPECT_EQ(place.rect.left, room.left);
        EXPECT_EQ(place.rect.Width(), room.Width());
        top = place.rect.bottom;
    }
    EXPECT_EQ(Document().top, top);

    // Dragged by its gripper to each edge of the room, the main toolbar docks there.
    struct Case {
        DWORD side;
        const char* shot;
    } cases[] = {{CBRS_ALIGN_LEFT, "toolbar-main-left"},
                 {CBRS_ALIGN_RIGHT, "toolbar-main-right"},
                 {CBRS_ALIGN_BOTTOM, "toolbar-main-bottom"},
                 {CBRS_ALIGN_TOP, "toolbar-main-top"}};
    for (const Case& c : cases) {
        Drag(Gripper(main), RoomPoint(c.side));
        ToolBarPlace place = Place(main);
        EXPECT_EQ(place.side, c.side) << c.shot;
        EXPECT_FALSE(main->IsFloating()) << c.shot;
        bool across = c.side == CBRS_ALIGN_LEFT || c.side == CBRS_ALIGN_RIGHT;
        EXPECT_EQ(place.downwards, across) << c.shot;
        EXPECT_EQ(place.rect.Height() > place.rect.Width(), across) << c.shot;
        // It lies against the room's edge on its side, and the page windows take what is left.
        const CRect& now = m_frame->GetDockRoom();
        CRect doc = Document();
        switch (c.side) {
        case CBRS_ALIGN_LEFT:
            EXPECT_EQ(place.rect.left, now.left);
            EXPECT_EQ(doc.left, place.rect.right);
            break;
        case CBRS_ALIGN_RIGHT:
            EXPECT_EQ(place.rect.right, now.right);
            EXPECT_EQ(doc.right, place.rect.left);
            break;
        case CBRS_ALIGN_BOTTOM:
            EXPECT_EQ(place.rect.bottom, now.bottom);
            EXPECT_EQ(doc.bottom, place.rect.top);
            break;
        default:
            // Dropped at the room's top edge: in front of the other two.
            EXPECT_EQ(place.rect.top, now.top);
            EXPECT_EQ(Place(format).rect.top, place.rect.bottom);
            break;
        }
        Screenshot(c.shot);
    }

    // Dropped in the middle of the page windows it floats in a small frame of its own, with its title.
    wxPoint middle = RoomPoint(0);
    Drag(Gripper(main), middle);
    ASSERT_TRUE(main->IsFloating());
    CMiniDockFrameWnd* floating = main->GetFloatingFrame();
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(PumpEventsUntil([&] { return floating->IsShownOnScreen(); }));
    EXPECT_EQ(floating->GetTitle(), "Main Toolbar");
    EXPECT_EQ(main->GetParent(), floating);
    EXPECT_FALSE(Place(main).downwards);
    EXPECT_EQ(floating->GetClientSize(), main->GetSize());
    EXPECT_LT(std::abs(floating->GetScreenPosition().x - middle.x), main->GetSize().x);
    EXPECT_EQ(Place(format).rect.top, m_frame->GetDockRoom().top);
    Screenshot("toolbar-main-floating");
    // Its buttons still follow the main window's rules: without a page nothing can be cut.
    auto* strip = dynamic_cast<CFrameToolBar*>(main)->GetToolBarCtrl();
    const int cut = CommandToWxId(ID_EDIT_CUT);
    strip->EnableTool(cut, true);
    strip->UpdateWindowUI(wxUPDATE_UI_NONE);
    EXPECT_EQ(strip->GetToolEnabled(cut), m_frame->IsWxCommandEnabled(cut));
    EXPECT_FALSE(strip->GetToolEnabled(cut));

    // Its close box hides it; the View menu's toolbar command shows it again where it floated.
    floating->Close();
    PumpEvents(20);
    EXPECT_FALSE(floating->IsShown());
    EXPECT_FALSE(main->IsShown());
    wxCommandEvent show(wxEVT_MENU, CommandToWxId(ID_VIEW_TOOLBAR));
    m_frame->HandleWindowEvent(show);
    EXPECT_TRUE(PumpEventsUntil([&] { return floating->IsShown() && main->IsShown(); }));
    EXPECT_EQ(main->GetFloatingFrame(), floating);

    // A double click on the gripper docks it where it last stood (the top), and floats it again.
    DoubleClick(Gripper(main));
    EXPECT_FALSE(main->IsFloating());
    EXPECT_EQ(Place(main).side, static_cast<DWORD>(CBRS_ALIGN_TOP));
    DoubleClick(Gripper(main));
    ASSERT_TRUE(main->IsFloating());
    EXPECT_TRUE(PumpEventsUntil([&] { return main->GetFloatingFrame()->IsShownOnScreen(); }));
    EXPECT_LT(std::abs(main->GetFloatingFrame()->GetScreenPosition().x - middle.x), main->GetSize().x);
}

TEST_F(ToolBarDockingTest, SidesOrderAndFloatingPlacesSurviveARestart) {
    Start();
    CControlBar* main = m_frame->GetMainToolBar();
    CControlBar* format = m_frame->GetFormatToolBar();
    CControlBar* layout = m_frame->GetLayoutToolBar();
    Drag(Gripper(format), RoomPoint(CBRS_ALIGN_RIGHT));
    Drag(Gripper(main), RoomPoint(CBRS_ALIGN_BOTTOM));
    Drag(Gripper(layout), RoomPoint(0));
    ASSERT_EQ(Place(format).side, static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    ASSERT_EQ(Place(main).side, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    ASSERT_TRUE(layout->IsFloating());
    PumpEventsUntil([&] { return layout->GetFloatingFrame()->IsShownOnScreen(); });
    wxPoint floatingAt = layout->GetFloatingFrame()->GetPosition();
    // The layout toolbar back at the bottom, under the main toolbar, then out again: the bottom's order
    // and its last side are kept with it.
    DoubleClick(Gripper(layout));
    ASSERT_EQ(Place(layout).side, static_cast<DWORD>(CBRS_ALIGN_TOP));
    Drag(Gripper(layout), RoomPoint(CBRS_ALIGN_BOTTOM));
    ASSERT_EQ(Place(layout).side, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    // Dropped at the room's bottom edge it lies outside the main toolbar.
    EXPECT_EQ(Place(layout).rect.bottom, m_frame->GetDockRoom().bottom);
    EXPECT_EQ(Place(main).rect.bottom, Place(layout).rect.top);
    CRect mainBefore = Place(main).rect;
    CRect layoutBefore = Place(layout).rect;
    ExitThroughTheMenu();

    Start();
    main = m_frame->GetMainToolBar();
    format = m_frame->GetFormatToolBar();
    layout = m_frame->GetLayoutToolBar();
    EXPECT_EQ(Place(format).side, static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    EXPECT_TRUE(Place(format).downwards);
    EXPECT_EQ(Place(main).side, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    EXPECT_EQ(Place(layout).side, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    EXPECT_EQ(Place(main).rect, mainBefore);
    EXPECT_EQ(Place(layout).rect, layoutBefore);
    Screenshot("toolbars-after-restart");

    // Floating at the end: it comes back floating at its place, under its title.
    DoubleClick(Gripper(layout));
    ASSERT_TRUE(layout->IsFloating());
    PumpEventsUntil([&] { return layout->GetFloatingFrame()->IsShownOnScreen(); });
    EXPECT_EQ(layout->GetFloatingFrame()->GetPosition(), floatingAt);
    ExitThroughTheMenu();
    Start();
    layout = m_frame->GetLayoutToolBar();
    ASSERT_TRUE(layout->IsFloating());
    EXPECT_TRUE(PumpEventsUntil([&] { return layout->GetFloatingFrame()->IsShownOnScreen(); }));
    EXPECT_EQ(layout->GetFloatingFrame()->GetTitle(), "Page Layout Toolbar");
    EXPECT_EQ(layout->GetFloatingFrame()->GetPosition(), floatingAt);
    // Docked again it returns to its last side.
    // The fixture raised the main window; without a window manager nothing keeps the small frame above.
    layout->GetFloatingFrame()->Raise();
    PumpEvents(10);
    DoubleClick(Gripper(layout));
    EXPECT_EQ(Place(layout).side, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
}

TEST_F(DockedBarsTest, ThePageListNamesItsRowsAndSaysWhyANameIsRefused) {
    Start();
    for (const char* name : {"Home", "About Us", "Contact"})
        EXPECT_TRUE(m_pageList->AppendRow(name, 1));
    EXPECT_EQ(m_pageList->GetRowCount(), 3);
    EXPECT_EQ(m_pageList->MakeUniqueName(nullptr, 0), "Untitled");
    m_pageList->AppendRow("Untitled", 1);
    m_pageList->AppendRow("untitled 1", 1);
    EXPECT_EQ(m_pageList->MakeUniqueName(nullptr, 0), "Untitled 2");
    EXPECT_EQ(m_pageList->MakeUniqueName("News", 3), "News 3");
    EXPECT_FALSE(m_pageList->IsNameUnique("CONTACT", -1));
    EXPECT_TRUE(m_pageList->IsNameUnique("CONTACT", 2));

    struct Case {
        const char* newName;
        BOOL allowed;
        UINT message; // 0: none
    } cases[] = {
        {"Index.HTM", FALSE, IDS_PAGE_NAME_INDEX},
        {"about.us", FALSE, IDS_PAGE_NAME_RESERVED_CHARS},
        {"contact", FALSE, IDS_PAGE_NAME_IN_USE},
        {"home", TRUE, 0},
        {"Home", FALSE, 0},
        {"", FALSE, 0},
        {"2024/news", FALSE, IDS_PAGE_NAME_NOT_A_FILE_NAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newName);
        CDialogAnswerer answerer(wxID_OK);
        EXPECT_EQ(m_pageList->ValidatePageName(0, c.newName, "Home"), c.allowed);
        if (c.message == 0) {
            EXPECT_TRUE(answerer.m_seen.empty());
        } else {
            ASSERT_EQ(answerer.m_seen.size(), 1u);
            EXPECT_EQ(answerer.m_seen[0].title, "Error");
            // The dialog wraps the text to its width.
            ASSERT_FALSE(answerer.m_seen[0].texts.empty());
            EXPECT_EQ(Words(answerer.m_seen[0].texts[0]), Words(LoadStringById(c.message).str()));
        }
    }
    EXPECT_EQ(m_pageList->GetRowText(0), "Home");

    m_pageList->DeleteRowByName("ABOUT us");
    EXPECT_EQ(m_pageList->GetRowCount(), 4);
    EXPECT_EQ(m_pageList->GetRowText(1), "Contact");
    m_pageList->InsertRow(1, "Services", 1);
    EXPECT_EQ(m_pageList->GetRowText(1), "Services");
    m_pageList->DeleteAllRows();
    EXPECT_EQ(m_pageList->GetRowCount(), 0);
}

TEST_F(DockedBarsTest, RowsShowTheHomeAndFramePagesAndRenameInPlace) {
    g_pages.pages = {{"Home", "P1"}, {"Header", "P2"}, {"Menu", "P3"}, {"Footer", "P4"}, {"News", "P5"}};
    g_pages.home = "P1";
    MakeProjectsOf<CFakeProject>();
    Start();
    m_frame->OpenProject("/tmp/site.rnx");
    ASSERT_EQ(m_pageList->GetRowCount(), 5);
    EXPECT_EQ(m_pageList->GetRowText(4), "News");
    // Without a frame set only the home page stands out.
    m_pageList->UpdatePageIcons(m_frame->GetWebSiteDoc());
    std::vector<int> images;
    for (int row = 0; row < 5; ++row)
        images.push_back(m_pageList->GetRowImage(row));
    EXPECT_EQ(images, (std::vector<int>{0, 1, 1, 1, 1}));
    g_pages.framePages = {{0, "header"}, {1, "Menu"}, {2, "Footer"}};
    g_pages.home = "P3"; // the home page wins over its frame
    m_pageList->UpdatePageIcons(m_frame->GetWebSiteDoc());
    images.clear();
    for (int row = 0; row < 5; ++row)
        images.push_back(m_pageList->GetRowImage(row));
    EXPECT_EQ(images, (std::vector<int>{1, 2, 0, 4, 1}));
    Screenshot("bars-page-list-rows");

    // With pages the list is enabled at the next idle time; with no page view active no row is selected.
    PumpEvents(10);
    EXPECT_TRUE(m_pageList->GetList()->IsEnabled());
    EXPECT_EQ(m_pageList->GetSelectedRow(), -1);
    EXPECT_TRUE(m_pageList->GetButton(ID_PAGELIST_ADD)->IsEnabled());
    EXPECT_FALSE(m_pageList->GetButton(ID_PAGELIST_DELETE_ACTIVE)->IsEnabled());
    EXPECT_FALSE(m_pageList->GetButton(ID_DUPLICATE_PAGE)->IsEnabled());
    EXPECT_TRUE(m_pageList->GetButton(ID_PAGELIST_PROPERTIES)->IsEnabled());

    // An in-place edit that ends with a refused name leaves the row and the project alone.
    auto endEdit = [&](int row, const char* label, bool cancelled) {
        wxListEvent edit(wxEVT_LIST_END_LABEL_EDIT, m_pageList->GetList()->GetId());
        edit.SetEventObject(m_pageList->GetList());
        edit.m_itemIndex = row;
        edit.m_item.SetId(row);
        edit.m_item.SetText(label);
        edit.SetEditCanceled(cancelled);
        m_pageList->GetList()->GetEventHandler()->ProcessEvent(edit);
        PumpEvents(10);
    };
    {
        CDialogAnswerer answerer(wxID_OK);
        endEdit(4, "index", false);
        ASSERT_EQ(answerer.m_seen.size(), 1u);
        EXPECT_EQ(m_pageList->GetRowText(4), "News");
        endEdit(4, "Latest", true); // cancelled: refused without a word
        EXPECT_EQ(answerer.m_seen.size(), 1u);
        EXPECT_EQ(m_pageList->GetRowText(4), "News");
    }
    EXPECT_TRUE(g_pages.renames.empty());
    // An accepted one renames the page, then the row.
    endEdit(4, "Latest News", false);
    EXPECT_EQ(g_pages.renames, (std::vector<std::string>{"News > Latest News"}));
    EXPECT_EQ(m_pageList->GetRowText(4), "Latest News");
}

TEST_F(DockedBarsTest, ThePageListButtonsSendTheMainWindowsPageCommands) {
    MakeProjectsOf<CFakeProject>();
    Start();
    // Without a project, Add Page starts a new one, as the menu's command does.
    wxButton* add = m_pageList->GetButton(ID_PAGELIST_ADD);
    wxCommandEvent click(wxEVT_BUTTON, add->GetId());
    click.SetEventObject(add);
    add->GetEventHandler()->ProcessEvent(click);
    PumpEvents(5);
    EXPECT_EQ(g_pages.newProjects, 1);
}

TEST_F(DockedBarsTest, ThePageListTellsWhatItsControlsDo) {
    Start();
    auto hover = [&](wxWindow* window) {
        wxMouseEvent move(wxEVT_MOTION);
        move.SetEventObject(window);
        move.SetPosition(wxPoint(3, 3));
        window->GetEventHandler()->ProcessEvent(move);
        return m_frame->GetStatusBarWnd()->GetPaneText(0).str();
    };
    EXPECT_EQ(hover(m_pageList->GetButton(ID_PAGELIST_ADD)),
              "Press this to add a page to the current web site");
    EXPECT_EQ(hover(m_pageList->GetButton(ID_PAGELIST_DELETE_ACTIVE)),
              "Press this to delete the active page from the web site");
    EXPECT_EQ(hover(m_pageList->GetButton(ID_PAGELIST_PROPERTIES)),
              "Press this to edit the web site's properties");
    // The Duplicate Page button has no text of its own: the last one stays.
    EXPECT_EQ(hover(m_pageList->GetButton(ID_DUPLICATE_PAGE)),
              "Press this to edit the web site's properties");
    EXPECT_EQ(hover(m_pageList->GetCloseButton()), "Press this to hide the Page List.");
    EXPECT_EQ(hover(m_gallery->GetCloseButton()), "Press this to hide the Galleries.");
    // Over the bars themselves: the gripper, the splitter, elsewhere nothing.
    auto hoverBar = [&](CTKDockedBar* bar, CPoint p) {
        wxMouseEvent move(wxEVT_MOTION);
        move.SetEventObject(bar);
        move.SetPosition(wxPoint(p.x, p.y));
        bar->GetEventHandler()->ProcessEvent(move);
        return m_frame->GetStatusBarWnd()->GetPaneText(0).str();
    };
    wxSize s = m_gallery->GetClientSize();
    CSize size(s.x, s.y);
    EXPECT_EQ(hoverBar(m_gallery, GetGripperRect(kDockLeft, size).CenterPoint()),
              "Click and drag the bar to move the the gallery to the top, left, right or bottom edge.");
    EXPECT_EQ(hoverBar(m_gallery, GetSplitterHitStrip(kDockLeft, size).CenterPoint()),
              "Click and drag the bar to resize the gallery.");
    EXPECT_EQ(hoverBar(m_gallery, CPoint(3, s.y - 1)), "");
    s = m_pageList->GetClientSize();
    size = CSize(s.x, s.y);
    EXPECT_EQ(hoverBar(m_pageList, GetGripperRect(kDockRight, size).CenterPoint()),
              "Click and drag the bar to move the the page list to the top, left, right or bottom edge.");
    EXPECT_EQ(hoverBar(m_pageList, GetSplitterHitStrip(kDockRight, size).CenterPoint()),
              "Click and drag the bar to resize the page list.");
}

class GalleryPacksTest : public DockedBarsTest {
protected:
    void AddPackItem(const std::string& pack, const std::string& key, const std::string& title, DWORD kind,
                     DWORD tabs) {
        CSettingsStore& store = CSettingsStore::Get();
        std::string packKey = std::string(kContentPacksKey) + "\\" + pack;
        store.SetString(HKEY_CURRENT_USER, packKey.c_str(), "Description", "A pack");
        store.SetString(HKEY_CURRENT_USER, packKey.c_str(), "DisplayName", pack.c_str());
        // The home pack: without tab preferences its items are switched on.
        store.SetString(HKEY_CURRENT_USER, packKey.c_str(), "InstallDir", GetUserRuntimePath().c_str());
        store.SetDWord(HKEY_CURRENT_USER, packKey.c_str(), "Version", 1);
        std::string k = packKey + "\\Content\\" + key;
        store.SetString(HKEY_CURRENT_USER, k.c_str(), "DisplayName", title.c_str());
        store.SetDWord(HKEY_CURRENT_USER, k.c_str(), "ContentCategory", kind);
        store.SetDWord(HKEY_CURRENT_USER, k.c_str(), "ContentTabProperties", tabs);
        store.SetDWord(HKEY_CURRENT_USER, k.c_str(), "ContentBehaviors", 0);
        store.SetString(HKEY_CURRENT_USER, k.c_str(), "Description", ("The " + title + " gallery.").c_str());
        store.SetString(HKEY_CURRENT_USER, k.c_str(), "TabPicName", "tab.bmp");
        store.SetString(HKEY_CURRENT_USER, k.c_str(), "Path", "Art");
        store.SetString(HKEY_CURRENT_USER, k.c_str(), "LvxName", (key + ".lvx").c_str());
        store.SetDWord(HKEY_CURRENT_USER, k.c_str(), "IsInstalled", 1);
    }
    std::vector<std::string> TabTexts() {
        std::vector<std::string> texts;
        CMyTabCtrl* tabs = m_gallery->GetTabCtrl();
        for (int i = 0; i < tabs->GetItemCount(); ++i)
            texts.push_back(tabs->GetItemText(i).str());
        return texts;
    }
};

TEST_F(GalleryPacksTest, WithoutPacksTheFiveStandardTabs) {
    Start();
    EXPECT_EQ(TabTexts(),
              (std::vector<std::string>{" Text ", " Special FX ", " MultiMedia ", " Links ", " My Stuff "}));
    EXPECT_EQ(m_gallery->GetCurrentFirstTabKind(), 10);
    EXPECT_EQ(m_gallery->GetLinksGallery(), nullptr);
    EXPECT_EQ(m_gallery->MarkCurrentTab(), 5);
    // The pages' background: the program's dialog colours.
    EXPECT_EQ(m_gallery->GetTabCtrl()->GetTabColor(-1, TRUE), GetDialogColor(TRUE));
    EXPECT_EQ(m_gallery->GetTabCtrl()->GetTabColor(4, FALSE), GetDialogColor(FALSE));
    EXPECT_EQ(m_gallery->GetTabCtrl()->GetTabColor(9, FALSE), GetDialogColor(FALSE));
}

TEST_F(GalleryPacksTest, PackTabsComeInTheirKindsOrderBeforeTheStandardTabs) {
    AddPackItem("Art", "1 Clip", "Clip Art", 3, 1);
    AddPackItem("Art", "2 Photos", "Photos", 2, 1);
    AddPackItem("Art", "3 Scenes", "Scenes", 7, 2);
    AddPackItem("Art", "4 Old Photos", "More Photos", 2, 1); // a second kind 2: the later one counts
    AddPackItem("Art", "5 Sounds", "Sound Bits", 4, 0);      // no tab of its own
    AddPackItem("Art", "6 Fonts", "Fancy Fonts", 9, 4);
    Start();
    EXPECT_EQ(TabTexts(),
              (std::vector<std::string>{" More Photos ", " Fancy Fonts ", " Clip Art ", " Scenes ", " Text ",
                                        " Special FX ", " MultiMedia ", " Links ", " My Stuff "}));
    EXPECT_EQ(m_gallery->GetTabCtrl()->CountTabsOfKind(2), 1);
    EXPECT_EQ(m_gallery->GetTabOfKind(2, 0)->GetTitle(), "More Photos");
    EXPECT_EQ(m_gallery->GetTabOfKind(2, 1), nullptr);
}

TEST_F(GalleryPacksTest, SwitchingTabsShowsTheNewPageFittedToTheTabArea) {
    GetShellHooks().createBrowserPage = MakeRecordingPage;
    Start();
    // Every page was made and initialised in tab order; the first one shown for the bar's side.
    EXPECT_EQ(std::vector<std::string>(g_calls.begin(), g_calls.begin() + 5),
              (std::vector<std::string>{"Text: init", "Special FX: init", "MultiMedia: init", "Links: init",
                                        "My Stuff: init"}));
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "Text: orient 4096"), g_calls.end());
    // The sizes come from the pages.
    EXPECT_EQ(m_gallery->GetMinimumSize(kDockLeft), g_minimum);
    EXPECT_EQ(m_gallery->GetDefaultSize(kDockLeft), g_default);
    EXPECT_EQ(m_gallery->GetDefaultSize(kDockTop), CSize(420, 140));

    g_calls.clear();
    CMyTabCtrl* tabs = m_gallery->GetTabCtrl();
    CRect links = tabs->GetItemRect(3);
    wxPoint at = tabs->ClientToScreen(wxPoint(links.CenterPoint().x, links.CenterPoint().y));
    Click(at);
    EXPECT_EQ(tabs->GetCurSel(), 3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Text: hide", "Links: orient 4096", "Links: show"}));
    CBrowser* page = m_gallery->GetCurrentBrowser();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTitle(), "Links");
    wxSize tabSize = tabs->GetClientSize();
    CRect display(0, 0, tabSize.x, tabSize.y);
    tabs->AdjustRect(FALSE, display);
    EXPECT_EQ(WindowRect(page), display);
    EXPECT_FALSE(tabs->GetBrowser(0)->IsShown());
    EXPECT_EQ(m_gallery->GetCurrentFirstTabKind(), 5);
    // The status text over a tab header is that tab's description.
    CRect fx = tabs->GetItemRect(1);
    wxMouseEvent move(wxEVT_MOTION);
    move.SetEventObject(tabs);
    move.SetPosition(wxPoint(fx.CenterPoint().x, fx.CenterPoint().y));
    tabs->GetEventHandler()->ProcessEvent(move);
    EXPECT_EQ(m_frame->GetStatusBarWnd()->GetPaneText(0),
              "This gallery contains special effects you can apply to objects on your page.");
    // Docking to the top: the page is told first, then hidden and shown again.
    g_calls.clear();
    m_gallery->SetDockSide(kDockTop, FALSE);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Links: hide", "Links: orient 8192", "Links: show"}));
}

TEST_F(GalleryPacksTest, ABarNarrowerThanThePagesStillGivesThemTheirWidth) {
    GetShellHooks().createBrowserPage = MakeRecordingPage;
    g_minimum = CSize(150, 600); // top and bottom: at least 1800 pixels wide
    Start();
    m_gallery->SetDockSide(kDockBottom, FALSE);
    PumpEvents(10);
    CMyTabCtrl* tabs = m_gallery->GetTabCtrl();
    EXPECT_EQ(tabs->GetRect().width, 1800);
    EXPECT_LT(m_gallery->GetClientSize().x, 1800);
}
} // namespace

namespace {
TEST_F(GalleryPacksTest, TheSameRoomKeepsTheBarUntilItIsDockedAgain) {
    GetShellHooks().createBrowserPage = MakeRecordingPage;
    Start();
    int width = WindowRect(m_gallery).Width();
    // The pages ask for more room, but the frame offers the bars the same room as before.
    g_default = CSize(300, 140);
    m_gallery->RecalcTabSizes();
    m_frame->RecalcLayout();
    EXPECT_EQ(WindowRect(m_gallery).Width(), width);
    // Docking (even to the same side, forced) takes the new default.
    m_gallery->SetDockSide(kDockLeft, TRUE);
    EXPECT_EQ(m_gallery->GetCurrentBrowser()->GetSize().x, 300);
    EXPECT_EQ(WindowRect(m_gallery).Width(), width + 90);
}
} // namespace
