// The property commands in the running editor's page window: Ctrl+T from the keyboard switches the
// selected picture's transparency and Ctrl+Z takes it back; the menu shows the state; Choose Color
// opens the transparency dialog where a click on the picture picks the colour and OK records one step;
// Merge asks first when a link would be lost and Cancel leaves the page alone.
#include "tests/editor/shell/FakeSiteProject.h"
#include "tests/editor/shell/QuietStart.h"
#include "tests/editor/shell/ShellFixture.h"

#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/ui/FileChooser.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/StartupEnvironment.h"
#include "editor/shell/ui/VantrelApp.h"
#include "editor/view/UndoHistory.h"
#include "editor/view/ui/TolvekView.h"
#include "editor/view/ui/TransparencyColorDialog.h"
#include "tests/editor/model/PictureTestSupport.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/DocTemplate.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <csignal>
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
const CRect kRedPlace(40, 40, 140, 110);
const CRect kBluePlace(220, 60, 300, 140);

// Two pictures; the blue one links somewhere.
void WritePage(const std::string& path) {
    CTolvekDoc page;
    page.SetPageName("Garden");
    auto* red = new CGraphicObject(kRedPlace);
    red->SetImageFromDIB(picturetest::SolidDib(kRedPlace.Width(), kRedPlace.Height(), kRed));
    red->SetTransparency(0);
    page.InsertObject(red, -1);
    auto* blue = new CGraphicObject(kBluePlace);
    blue->SetImageFromDIB(picturetest::SolidDib(kBluePlace.Width(), kBluePlace.Height(), kBlue));
    blue->SetTransparency(0);
    auto* link = new CHyperLink;
    link->SetURL("http://example.com/");
    blue->SetLink(link);
    page.InsertObject(blue, -1);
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

class PropertyCommandsTest : public ShellFixture {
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
        MakeProjectsOf<COnePageProject>();
        m_wm = ::fork();
        if (m_wm == 0) {
            ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        wxMilliSleep(400);
        if (::waitpid(m_wm, nullptr, WNOHANG) == m_wm)
            m_wm = -1;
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
    CTolvekView* OpenPage() {
        CScriptedChooser chooser;
        chooser.path = m_pagePath;
        SetFileChooser(&chooser);
        Command(ID_OPEN_PAGE_NO_ADD);
        SetFileChooser(nullptr);
        PumpEvents(30);
        CMDIChildWnd* child = GetMainFrame()->MDIGetActive();
        return child ? dynamic_cast<CTolvekView*>(child->GetActiveView()) : nullptr;
    }
    // A menu command as the menu bar sends it.
    void Command(UINT id) {
        wxCommandEvent command(wxEVT_MENU, CommandToWxId(id));
        CMainFrame* frame = GetMainFrame();
        command.SetEventObject(frame->GetMenuBar());
        frame->HandleWindowEvent(command);
    }
    // What the menu shows for the command after the window updated it.
    wxMenuItem* MenuItem(UINT id) {
        CMainFrame* frame = GetMainFrame();
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxMenuBar* bar = frame->GetMenuBar();
        for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
            bar->GetMenu(i)->UpdateUI(frame);
        return bar ? bar->FindItem(CommandToWxId(id)) : nullptr;
    }
    CTolvekObj* Object(CTolvekView* view, int index) {
        POSITION pos = view->GetPageDocument()->GetObjectList().FindIndex(index);
        return pos ? static_cast<CTolvekObj*>(view->GetPageDocument()->GetObjectList().GetAt(pos)) : nullptr;
    }
    wxPoint Screen(CTolvekView* view, CPoint page) {
        view->DocToClient(page);
        return view->ClientToScreen(wxPoint(page.x, page.y));
    }
    static std::string At(wxPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    void ClickOn(CTolvekView* view, CPoint page, const char* keys = nullptr) {
        if (keys)
            Xdo(std::string("keydown ") + keys);
        Xdo("mousemove " + At(Screen(view, page)) + " click 1");
        if (keys)
            Xdo(std::string("keyup ") + keys);
        PumpEvents(20);
    }

    std::string m_pagePath;
    pid_t m_wm = -1;
    CScriptedPrompts m_prompts;
    CFakeEnvironment m_env;
    std::unique_ptr<CVantrelApp> m_app;
};
} // namespace

TEST_F(PropertyCommandsTest, CtrlTSwitchesTransparencyAndCtrlZTakesItBack) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekObj* red = Object(view, 0);
    ClickOn(view, CPoint(90, 75));
    ASSERT_TRUE(WaitForDisplay([&] { return view->IsSelected(red); }));
    wxMenuItem* item = MenuItem(ID_TRANSPARENT);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsEnabled());
    EXPECT_FALSE(item->IsChecked());

    Xdo("key ctrl+t");
    EXPECT_TRUE(WaitForDisplay([&] { return red->GetTransparency() == 1; }));
    EXPECT_TRUE(MenuItem(ID_TRANSPARENT)->IsChecked());
    auto* history = static_cast<CUndoHistory*>(view->GetPageDocument()->GetUndoHistory());
    EXPECT_EQ(std::string(history->GetUndoDescription().c_str()), "Change transparency");
    Xdo("key ctrl+z");
    EXPECT_TRUE(WaitForDisplay([&] { return red->GetTransparency() == 0; }));
}

TEST_F(PropertyCommandsTest, ChooseColorPicksTheColourClickedInTheDialog) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekObj* red = Object(view, 0);
    ClickOn(view, CPoint(90, 75));
    ASSERT_TRUE(WaitForDisplay([&] { return view->IsSelected(red); }));
    ASSERT_TRUE(MenuItem(ID_CHOOSE_TRANSPARENT_COLOR)->IsEnabled());
    auto* history = static_cast<CUndoHistory*>(view->GetPageDocument()->GetUndoHistory());
    const int steps = history->GetCount();

    bool sawDialog = false;
    wxTheApp->CallAfter([&] {
        CTransparencyColorDialog* dialog = nullptr;
        WaitForDisplay([&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* d = dynamic_cast<CTransparencyColorDialog*>(window); d && d->IsShownOnScreen())
                    dialog = d;
            return dialog != nullptr;
        });
        if (!dialog)
            return;
        sawDialog = true;
        PumpEvents(30);
        const CRect preview = dialog->GetPreviewRect();
        Xdo("mousemove " +
            At(dialog->ClientToScreen(wxPoint(preview.CenterPoint().x, preview.CenterPoint().y))) +
            " click 1");
        WaitForDisplay([&] { return dialog->GetCurrentColor() == kRed; });
        wxWindow* ok = dialog->GetDlgItem(IDOK);
        Xdo("mousemove " +
            At(ok->ClientToScreen(wxPoint(ok->GetClientSize().x / 2, ok->GetClientSize().y / 2))) +
            " click 1");
    });
    Command(ID_CHOOSE_TRANSPARENT_COLOR);
    PumpEvents(20);
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(red->GetTransparentColor(), kRed);
    EXPECT_EQ(red->GetTransparency(), 1);
    ASSERT_EQ(history->GetCount(), steps + 1) << "one step";
    EXPECT_EQ(std::string(history->GetUndoDescription().c_str()), "Transparent Color");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(red->GetTransparency(), 0);
    EXPECT_EQ(red->GetTransparentColor(), RGB(255, 255, 255));
}

TEST_F(PropertyCommandsTest, MergeAsksBeforeALinkIsLost) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekDoc* page = view->GetPageDocument();
    ClickOn(view, CPoint(90, 75));
    ClickOn(view, CPoint(260, 100), "shift");
    ASSERT_TRUE(WaitForDisplay([&] { return view->GetSelection().GetCount() == 2; }));
    EXPECT_TRUE(MenuItem(ID_MERGE_OBJECTS)->IsEnabled());

    m_prompts.Answer(IDCANCEL);
    Command(ID_MERGE_OBJECTS);
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_EQ(m_prompts.Asked()[0].text, LoadStringById(IDS_MERGE_WARNING));
    EXPECT_EQ(page->GetObjectList().GetCount(), 2) << "Cancel leaves everything";

    m_prompts.Answer(IDOK);
    Command(ID_MERGE_OBJECTS);
    EXPECT_EQ(m_prompts.Asked().size(), 2u) << "asked once more, not twice";
    EXPECT_EQ(page->GetObjectList().GetCount(), 1);
    EXPECT_FALSE(Object(view, 0)->HasLink()) << "the merged picture carries no link";
    EXPECT_EQ(view->GetSelection().GetCount(), 0);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(page->GetObjectList().GetCount(), 2);
}
