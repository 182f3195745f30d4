// The page window in the running editor (in this process), driven by real input from xdotool under a
// window manager: a page with objects opens from Open Page and from the page list into the page view; a
// drag moves an object and the status bar follows the pointer; Ctrl+Z and Ctrl+Y take the move back and
// repeat it; a rubber band selects two objects; Shift+click adds and Shift+double-click removes; a
// handle drag resizes. The screen is read back with ImageMagick's import, and a screenshot of a
// selection with its handles is kept when VANTREL_VIEW_SHOTS names a folder.
#include "tests/editor/shell/FakeSiteProject.h"
#include "tests/editor/shell/QuietStart.h"
#include "tests/editor/shell/ShellFixture.h"

#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/ui/FileChooser.h"
#include "editor/shell/ui/FrameStatusBar.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/PageListBar.h"
#include "editor/shell/ui/StartupEnvironment.h"
#include "editor/shell/ui/VantrelApp.h"
#include "editor/view/ui/TolvekView.h"
#include "tests/editor/model/PictureTestSupport.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/DocTemplate.h"

#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>

namespace {
class CFakeEnvironment : public IStartupEnvironment {
public:
    BOOL IsToolkitVersionOK() override { return TRUE; }
    BOOL IsWebEngineOK() override { return TRUE; }
    BOOL IsPlatformVersionOK() override { return TRUE; }
    BOOL IsPaletteDisplay() override { return FALSE; }
    CSize GetScreenSize() override { return CSize(1280, 1024); }
};

const char* const kMachineSettings = "REGEDIT4\r\n\r\n"
                                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orlinsk\\RAW\\Setup\\KV40]\r\n"
                                     "\"Full Name\"=\"Pat Example\"\r\n\r\n"
                                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orlinsk\\RAW\\Vantrel 4.0]\r\n\r\n";

constexpr COLORREF kRed = RGB(220, 30, 30);
constexpr COLORREF kBlue = RGB(30, 60, 220);
constexpr COLORREF kGreen = RGB(30, 170, 60);
const CRect kRedPlace(40, 40, 140, 110);
const CRect kBluePlace(220, 60, 300, 140);
const CRect kGreenPlace(60, 200, 160, 260);

// The page file the tests open: three pictures of plain colours.
void WritePage(const std::string& path) {
    CTolvekDoc page;
    page.SetPageName("Garden");
    struct {
        CRect place;
        COLORREF color;
    } pictures[] = {{kRedPlace, kRed}, {kBluePlace, kBlue}, {kGreenPlace, kGreen}};
    for (const auto& p : pictures) {
        auto* picture = new CGraphicObject(p.place);
        picture->SetImageFromDIB(picturetest::SolidDib(p.place.Width(), p.place.Height(), p.color));
        page.InsertObject(picture, -1);
    }
    ASSERT_TRUE(page.OnSaveDocument(path.c_str()));
}

class CScriptedChooser : public IFileChooser {
public:
    std::string path;
    BOOL ChooseFileToOpen(wxWindow*, const char*, const char*, const char*, const char*,
                          CString& chosen) override {
        chosen = path.c_str();
        return TRUE;
    }
};

// A project of one page, which it opens into a page window as the site's project does.
std::string g_pagePath;
CTolvekDoc* g_listPage = nullptr;
class COnePageProject : public CFakeSiteProject {
public:
    BOOL OnOpenDocument(const char*) override { return TRUE; }
    BOOL IsClosed() const override { return FALSE; }
    int GetPageCount() const override { return 1; }
    CString GetPageName(int i) const override { return i == 0 ? "Garden" : ""; }
    CString GetPageId(int i) const override { return i == 0 ? "LVXDOCGARDEN" : ""; }
    int FindPage(const char* name) const override {
        return CString(name).CompareNoCase("Garden") == 0 ? 0 : -1;
    }
    BOOL OpenPage(int index) override {
        if (index != 0)
            return FALSE;
        if (!g_listPage) {
            auto* app = dynamic_cast<CVantrelApp*>(AfxGetApp());
            g_listPage =
                dynamic_cast<CTolvekDoc*>(app->m_pPageTemplate->OpenDocumentFile(g_pagePath.c_str()));
        }
        return g_listPage != nullptr;
    }
    CTolvekDoc* GetPageDocument(int index) const override { return index == 0 ? g_listPage : nullptr; }
};

class PageWindowTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        if (RunCommand("command -v xdotool").empty() || RunCommand("command -v openbox").empty())
            GTEST_SKIP() << "xdotool and openbox are needed";
        WriteFile(MachineReg(), kMachineSettings);
        m_pagePath = (m_root / "garden.lvx").string();
        WritePage(m_pagePath);
        g_pagePath = m_pagePath;
        g_listPage = nullptr;
        SetUserPrompts(&m_prompts);
        // Open Page asks for an open project: the main frame's project is one page.
        MakeProjectsOf<COnePageProject>();
        StartWindowManager();
        m_app = std::make_unique<CVantrelApp>();
        m_app->SetStartupEnvironment(&m_env);
        ASSERT_TRUE(StartQuietly(*m_app));
        CMainFrame* frame = GetMainFrame();
        frame->SetSize(40, 40, 1000, 760);
        frame->Raise();
        PumpEvents(20);
    }
    void TearDown() override {
        SetFileChooser(nullptr);
        if (m_app) {
            if (CFrameWnd* frame = m_app->m_pMainWnd) {
                wxWeakRef<wxWindow> alive(frame);
                m_app->CloseAllDocuments(TRUE);
                frame->DestroyWindow();
                PumpEventsUntil([&] { return !alive; });
            }
            m_app.reset();
        }
        MakeProjectsWith(nullptr);
        SetUserPrompts(nullptr);
        if (m_wm > 0) {
            ::kill(m_wm, SIGTERM);
            ::waitpid(m_wm, nullptr, 0);
        }
        ShellFixture::TearDown();
    }
    // Openbox on this display, unless a window manager runs already (it then leaves at once).
    void StartWindowManager() {
        m_wm = ::fork();
        if (m_wm == 0) {
            ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        wxMilliSleep(400);
        if (::waitpid(m_wm, nullptr, WNOHANG) == m_wm)
            m_wm = -1;
    }

    CTolvekView* OpenThroughOpenPage() {
        CScriptedChooser chooser;
        chooser.path = m_pagePath;
        SetFileChooser(&chooser);
        wxCommandEvent command(wxEVT_MENU, CommandToWxId(ID_OPEN_PAGE_NO_ADD));
        CMainFrame* frame = GetMainFrame();
        command.SetEventObject(frame->GetMenuBar());
        frame->HandleWindowEvent(command);
        SetFileChooser(nullptr);
        PumpEvents(30);
        return ActiveView();
    }
    CTolvekView* ActiveView() {
        CMDIChildWnd* child = GetMainFrame()->MDIGetActive();
        return child ? dynamic_cast<CTolvekView*>(child->GetActiveView()) : nullptr;
    }
    CTolvekObj* Object(CTolvekView* view, int index) {
        POSITION pos = view->GetPageDocument()->GetObjectList().FindIndex(index);
        return pos ? static_cast<CTolvekObj*>(view->GetPageDocument()->GetObjectList().GetAt(pos)) : nullptr;
    }
    // A page point on the screen.
    wxPoint Screen(CTolvekView* view, CPoint page) {
        view->DocToClient(page);
        return view->ClientToScreen(wxPoint(page.x, page.y));
    }
    static std::string At(wxPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    void Drag(CTolvekView* view, CPoint from, CPoint to, const char* keys = nullptr) {
        if (keys)
            Xdo(std::string("keydown ") + keys);
        Xdo("mousemove " + At(Screen(view, from)) + " mousedown 1");
        for (int step = 1; step <= 6; ++step) {
            CPoint p(from.x + (to.x - from.x) * step / 6, from.y + (to.y - from.y) * step / 6);
            Xdo("mousemove " + At(Screen(view, p)));
        }
        Xdo("mouseup 1");
        if (keys)
            Xdo(std::string("keyup ") + keys);
        PumpEvents(20);
    }
    std::string Status() { return GetMainFrame()->GetStatusBarWnd()->GetPaneText(0).c_str(); }
    // The screen's pixel at a page point of the view.
    wxColour ScreenPixel(CTolvekView* view, CPoint page) {
        view->Update();
        PumpEvents(10);
        const wxPoint p = Screen(view, page);
        const std::string file = (m_root / "pixel.png").string();
        RunCommand("/usr/bin/import -window root -crop 1x1+" + std::to_string(p.x) + "+" +
                   std::to_string(p.y) + " '" + file + "' 2>/dev/null");
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxImage image;
        if (!image.LoadFile(file, wxBITMAP_TYPE_PNG))
            return wxColour();
        return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
    }
    // How many pixels of a page rectangle of the view are dark on the screen.
    int DarkPixels(CTolvekView* view, CRect page) {
        view->Update();
        PumpEvents(10);
        const wxPoint p = Screen(view, page.TopLeft());
        const std::string file = (m_root / "strip.png").string();
        RunCommand("/usr/bin/import -window root -crop " + std::to_string(page.Width()) + "x" +
                   std::to_string(page.Height()) + "+" + std::to_string(p.x) + "+" + std::to_string(p.y) +
                   " '" + file + "' 2>/dev/null");
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxImage image;
        if (!image.LoadFile(file, wxBITMAP_TYPE_PNG))
            return -1;
        int dark = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                dark += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 200;
        return dark;
    }
    static wxColour Colour(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }
    void Shot(wxWindow* window, const std::string& name) {
        const char* folder = std::getenv("VANTREL_VIEW_SHOTS");
        if (!folder || !*folder)
            return;
        window->Update();
        PumpEvents(10);
        const wxRect r(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
        fs::create_directories(folder);
        RunCommand("/usr/bin/import -window root -crop " + std::to_string(r.width) + "x" +
                   std::to_string(r.height) + "+" + std::to_string(r.x) + "+" + std::to_string(r.y) + " '" +
                   folder + "/" + name + ".png' 2>/dev/null");
    }

    std::string m_pagePath;
    pid_t m_wm = -1;
    CScriptedPrompts m_prompts;
    CFakeEnvironment m_env;
    std::unique_ptr<CVantrelApp> m_app;
};
} // namespace

TEST_F(PageWindowTest, OpenPageShowsThePageInThePageView) {
    CTolvekView* view = OpenThroughOpenPage();
    ASSERT_NE(view, nullptr) << "Open Page opened no page view";
    EXPECT_EQ(view->GetPageDocument()->GetObjectList().GetCount(), 3);
    EXPECT_TRUE(view->IsActive());
    EXPECT_EQ(CTolvekViewBase::GetActivePageView(), view);
    EXPECT_EQ(ScreenPixel(view, CPoint(90, 75)), Colour(kRed));
    EXPECT_EQ(ScreenPixel(view, CPoint(260, 100)), Colour(kBlue));
    EXPECT_EQ(ScreenPixel(view, CPoint(320, 280)), *wxWHITE);
    Shot(GetMainFrame(), "page-window");
}

TEST_F(PageWindowTest, TheMouseMovesSelectsAndResizesAndUndoRedoFollow) {
    CTolvekView* view = OpenThroughOpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekObj* red = Object(view, 0);
    CTolvekObj* blue = Object(view, 1);
    CTolvekObj* green = Object(view, 2);
    const std::string background = LoadStringById(IDS_PAGE_BACKGROUND_STATUS).c_str();
    // Empty page near the view's bottom-right corner.
    const CPoint empty(view->GetClientSize().x - 30, view->GetClientSize().y - 30);
    ASSERT_GT(empty.x, 320);
    ASSERT_GT(empty.y, 300);

    // The status bar follows the pointer.
    Xdo("mousemove " + At(Screen(view, empty)));
    EXPECT_TRUE(WaitForDisplay([&] { return Status() == background; })) << Status();
    Xdo("mousemove " + At(Screen(view, CPoint(90, 75))));
    EXPECT_TRUE(WaitForDisplay([&] { return Status() == red->GetStatusText().c_str(); })) << Status();

    // A drag moves the object; over it, now selected, the status bar says so.
    Drag(view, CPoint(90, 75), CPoint(150, 105));
    EXPECT_TRUE(WaitForDisplay([&] { return red->GetRect() == CRect(100, 70, 200, 140); }));
    EXPECT_TRUE(WaitForDisplay([&] { return Status() == red->GetSelectedStatusText().c_str(); })) << Status();
    EXPECT_EQ(ScreenPixel(view, CPoint(180, 130)), Colour(kRed));
    EXPECT_EQ(ScreenPixel(view, CPoint(50, 50)), *wxWHITE);

    // Ctrl+Z puts it back, Ctrl+Y moves it again.
    Xdo("key ctrl+z");
    EXPECT_TRUE(WaitForDisplay([&] { return red->GetRect() == kRedPlace; }));
    EXPECT_EQ(ScreenPixel(view, CPoint(50, 50)), Colour(kRed));
    Xdo("key ctrl+y");
    EXPECT_TRUE(WaitForDisplay([&] { return red->GetRect() == CRect(100, 70, 200, 140); }));

    // A rubber band over the red and blue pictures shows while it is dragged and selects the two.
    Xdo("mousemove " + At(Screen(view, CPoint(330, 50))) + " mousedown 1");
    for (CPoint p : {CPoint(300, 60), CPoint(240, 80), CPoint(150, 100)})
        Xdo("mousemove " + At(Screen(view, p)));
    ASSERT_TRUE(WaitForDisplay(
        [&] { return view->HasFeedback() && view->GetFeedback() == CRect(150, 50, 330, 100); }));
    EXPECT_GT(DarkPixels(view, CRect(160, 50, 320, 51)), 40) << "the band's dotted top edge";
    Shot(view, "rubber-band-dragged");
    Xdo("mouseup 1");
    EXPECT_TRUE(WaitForDisplay([&] { return !view->HasFeedback(); }));
    EXPECT_EQ(DarkPixels(view, CRect(160, 50, 220, 51)), 0) << "the band's place is painted again";
    std::vector<CTolvekObj*> selected;
    for (POSITION pos = view->GetSelection().GetHeadPosition(); pos;)
        selected.push_back(static_cast<CTolvekObj*>(view->GetSelection().GetNext(pos)));
    EXPECT_EQ(selected, (std::vector<CTolvekObj*>{red, blue}));
    Shot(view, "rubber-band-selection");

    // Shift+click adds; Shift+double-click removes.
    Xdo("keydown shift");
    Xdo("mousemove " + At(Screen(view, CPoint(110, 230))) + " click 1");
    Xdo("keyup shift");
    EXPECT_TRUE(WaitForDisplay([&] { return view->GetSelection().GetCount() == 3; }));
    Xdo("keydown shift");
    Xdo("mousemove " + At(Screen(view, CPoint(260, 100))) + " click --repeat 2 --delay 80 1");
    Xdo("keyup shift");
    EXPECT_TRUE(WaitForDisplay([&] { return !view->IsSelected(blue); }));
    EXPECT_TRUE(view->IsSelected(red));
    EXPECT_TRUE(view->IsSelected(green));

    // A click on the page and one on the green picture select it alone; its bottom-right handle resizes
    // it, keeping its shape.
    Drag(view, empty, empty);
    Drag(view, CPoint(110, 230), CPoint(110, 230));
    EXPECT_EQ(view->GetSingleSelection(), green);
    Shot(view, "selection-with-handles");
    Drag(view, CPoint(160, 260), CPoint(210, 290));
    EXPECT_TRUE(WaitForDisplay([&] { return green->GetRect() == CRect(60, 200, 210, 290); }));
    EXPECT_EQ(ScreenPixel(view, CPoint(200, 280)), Colour(kGreen));
    Xdo("key ctrl+z");
    EXPECT_TRUE(WaitForDisplay([&] { return green->GetRect() == kGreenPlace; }));
}

TEST_F(PageWindowTest, ThePageListOpensItsPageIntoThePageView) {
    GetMainFrame()->OpenProject((m_root / "garden.rnx").c_str());
    PumpEvents(20);
    auto* bar = dynamic_cast<CPageListBar*>(GetMainFrame()->GetPageListBar());
    ASSERT_NE(bar, nullptr);
    wxListCtrl* list = bar->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 1);
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(0, row));
    const wxPoint on = list->ClientToScreen(row.GetPosition() + wxPoint(row.width / 3, row.height / 2));
    Xdo("mousemove " + At(on) + " click 1");
    ASSERT_TRUE(PumpEventsUntil([&] { return ActiveView() != nullptr; }));
    CTolvekView* view = ActiveView();
    EXPECT_EQ(view->GetPageDocument(), g_listPage);
    EXPECT_EQ(ScreenPixel(view, CPoint(110, 230)), Colour(kGreen));
}
