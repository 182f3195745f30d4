#pragma once
// The running editor in this process with one page window, driven by real input from xdotool under a
// window manager (openbox): the fixture starts the application quietly on a fresh user, writes a page
// file (three pictures of plain colours unless a test writes its own), makes the main frame's project a
// project of that one page, and gives the helpers that turn page points into screen points, drag, read
// the status bar and read the screen back with ImageMagick's import. Screenshots are kept when
// VANTREL_VIEW_SHOTS names a folder.

#include "tests/editor/model/PictureTestSupport.h"
#include "tests/editor/shell/FakeEnvironment.h"
#include "tests/editor/shell/FakeSiteProject.h"
#include "tests/editor/shell/QuietStart.h"
#include "tests/editor/shell/ShellFixture.h"

#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/res/CommandIds.h"
#include "editor/shell/ui/FileChooser.h"
#include "editor/shell/ui/FrameStatusBar.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/StartupEnvironment.h"
#include "editor/shell/ui/VantrelApp.h"
#include "editor/view/ui/TolvekView.h"

#include "platform/core/UserPrompts.h"
#include "platform/ui/DocTemplate.h"

#include <wx/image.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <csignal>
#include <memory>
#include <string>
#include <sys/wait.h>

namespace pagewindow {

constexpr COLORREF kRed = RGB(220, 30, 30);
constexpr COLORREF kBlue = RGB(30, 60, 220);
constexpr COLORREF kGreen = RGB(30, 170, 60);
inline const CRect kRedPlace(40, 40, 140, 110);
inline const CRect kBluePlace(220, 60, 300, 140);
inline const CRect kGreenPlace(60, 200, 160, 260);

// Answers Open Page with the path.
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
inline std::string g_pagePath;
inline CTolvekDoc* g_listPage = nullptr;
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

class PageWindowFixture : public ShellFixture {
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
            BeforeAppGoes();
            m_app.reset();
        }
        MakeProjectsWith(nullptr);
        SetUserPrompts(nullptr);
        m_wm.reset();
        ShellFixture::TearDown();
    }

    // The page file the tests open: three pictures of plain colours.
    virtual void WritePage(const std::string& path) {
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

    // Called once the main window is gone, before the application goes.
    virtual void BeforeAppGoes() {}

    // Openbox on this display, unless a window manager runs already (it then leaves at once).
    void StartWindowManager() { m_wm = std::make_unique<CWindowManager>(); }

    // A menu command as the menu bar sends it.
    void Command(UINT id) {
        wxCommandEvent command(wxEVT_MENU, CommandToWxId(id));
        CMainFrame* frame = GetMainFrame();
        command.SetEventObject(frame->GetMenuBar());
        frame->HandleWindowEvent(command);
    }
    // Open Page with the page file chosen; the page window it opened.
    CTolvekView* OpenThroughOpenPage() {
        CScriptedChooser chooser;
        chooser.path = m_pagePath;
        SetFileChooser(&chooser);
        Command(ID_OPEN_PAGE_NO_ADD);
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
    // The screen's pixels of a page rectangle of the view, as import reads them.
    wxImage ScreenArea(CTolvekView* view, CRect page) {
        view->Update();
        PumpEvents(10);
        const wxPoint p = Screen(view, page.TopLeft());
        const std::string file = (m_root / "screen.png").string();
        RunCommand("/usr/bin/import -window root -crop " + std::to_string(page.Width()) + "x" +
                   std::to_string(page.Height()) + "+" + std::to_string(p.x) + "+" + std::to_string(p.y) +
                   " '" + file + "' 2>/dev/null");
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxImage image;
        image.LoadFile(file, wxBITMAP_TYPE_PNG);
        return image;
    }
    // The screen's pixel at a page point of the view.
    wxColour ScreenPixel(CTolvekView* view, CPoint page) {
        const wxImage image = ScreenArea(view, CRect(page, CSize(1, 1)));
        return image.IsOk() ? wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0))
                            : wxColour();
    }
    // How many pixels of a page rectangle of the view are dark on the screen; -1 when none could be read.
    int DarkPixels(CTolvekView* view, CRect page) {
        const wxImage image = ScreenArea(view, page);
        if (!image.IsOk())
            return -1;
        int dark = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                dark += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 200;
        return dark;
    }
    static wxColour Colour(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }
    // The whole screen.
    void Shot(const std::string& name) {
        const char* folder = std::getenv("VANTREL_VIEW_SHOTS");
        if (!folder || !*folder)
            return;
        PumpEvents(10);
        fs::create_directories(folder);
        RunCommand("/usr/bin/import -window root '" + std::string(folder) + "/" + name + ".png' 2>/dev/null");
    }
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
    std::unique_ptr<CWindowManager> m_wm;
    CScriptedPrompts m_prompts;
    CFakeEnvironment m_env;
    std::unique_ptr<CVantrelApp> m_app;
};

} // namespace pagewindow
