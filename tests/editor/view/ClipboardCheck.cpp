// The clipboard between page windows and other programs, in the running editor under a window manager:
// Ctrl+C in one page window and Ctrl+V in another gives equal object records; after Copy the system
// clipboard offers the private formats and a picture type, as xclip lists them; a PNG that xclip puts on
// the clipboard pastes as a picture; damaged data in the private formats pastes nothing.
#include "tests/editor/shell/FakeSiteProject.h"
#include "tests/editor/shell/QuietStart.h"
#include "tests/editor/shell/ShellFixture.h"

#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TransferData.h"
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/ui/FileChooser.h"
#include "editor/shell/ui/FrameStatusBar.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/PageListBar.h"
#include "editor/shell/ui/StartupEnvironment.h"
#include "editor/shell/ui/VantrelApp.h"
#include "editor/view/TextClipboard.h"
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
#include <fstream>
#include <functional>
#include <iterator>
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

// Answers the picture insertion's multiple choice with the files given.
class CFilesChooser : public IFileChooser {
public:
    std::vector<CString> paths;
    BOOL ChooseFileToOpen(wxWindow*, const char*, const char*, const char*, const char*, CString&) override {
        return FALSE;
    }
    BOOL ChooseFilesToOpen(wxWindow*, const char*, const char*, std::vector<CString>& chosen) override {
        chosen = paths;
        return TRUE;
    }
};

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

class ClipboardWindowTest : public ShellFixture {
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

    // Runs a command in the background while this process keeps answering the clipboard; its output.
    std::string RunWhilePumping(const std::string& command) {
        static int counter = 0;
        const fs::path out = m_root / ("out" + std::to_string(counter++));
        const fs::path done = out.string() + ".done";
        RunCommand("(" + command + " > '" + out.string() + "' 2>/dev/null; touch '" + done.string() +
                   "') >/dev/null 2>&1 &");
        EXPECT_TRUE(PumpEventsUntil([&] { return fs::exists(done); }, 2000)) << command;
        std::ifstream in(out, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    CTolvekView* OpenSecondPage() {
        const std::string path = (m_root / "second.lvx").string();
        {
            CTolvekDoc page;
            page.SetPageName("Second");
            EXPECT_TRUE(page.OnSaveDocument(path.c_str()));
        }
        auto* app = dynamic_cast<CVantrelApp*>(AfxGetApp());
        EXPECT_TRUE(app->m_pPageTemplate->OpenDocumentFile(path.c_str()));
        PumpEvents(30);
        return ActiveView();
    }
    void Click(CTolvekView* view, CPoint page) {
        Xdo("mousemove " + At(Screen(view, page)) + " click 1");
        PumpEvents(10);
    }
    static std::vector<BYTE> RecordOf(CTolvekObj* object) {
        CObList one(10);
        one.AddTail(object);
        std::vector<BYTE> bytes;
        EXPECT_TRUE(WriteTransferObjects(one, bytes));
        return bytes;
    }

    std::string m_pagePath;
    pid_t m_wm = -1;
    CScriptedPrompts m_prompts;
    CFakeEnvironment m_env;
    std::unique_ptr<CVantrelApp> m_app;
};
} // namespace

TEST_F(ClipboardWindowTest, CopyInOnePageWindowPastesEqualObjectsInAnother) {
    CTolvekView* first = OpenThroughOpenPage();
    ASSERT_NE(first, nullptr);
    CTolvekObj* red = Object(first, 0);
    Click(first, CPoint(90, 75));
    ASSERT_TRUE(WaitForDisplay([&] { return first->GetSingleSelection() == red; }));
    // Text editing adds the text of copied text objects; a stand-in service adds some here.
    struct TextStandIn : ITextTransferService {
        BOOL PasteTextData(CTolvekViewBase&, CPoint, COleDataObject*) override { return FALSE; }
        void AddSelectionText(const CObList&, COleDataSource& source) override {
            source.CacheGlobalData(CF_TEXT, {'R', 'e', 'd'});
            const std::string html = "<B>Red</B>";
            source.CacheGlobalData(RegisterClipboardFormat("text/html"),
                                   std::vector<BYTE>(html.begin(), html.end()));
        }
    } text;
    SetTextTransferService(&text);
    Xdo("key ctrl+c");
    PumpEvents(20);
    SetTextTransferService(nullptr);

    // Other programs see our formats beside a picture type.
    const std::string targets = RunWhilePumping("xclip -selection clipboard -t TARGETS -o");
    for (const char* name :
         {"TolvekTypeV2", "TolvekVersion2", "TolvekObjListVersion2", "image/png", "text/plain", "text/html"})
        EXPECT_NE(targets.find(name), std::string::npos) << name << " not in:\n" << targets;
    EXPECT_EQ(RunWhilePumping("xclip -selection clipboard -t text/html -o"), "<B>Red</B>");
    EXPECT_EQ(RunWhilePumping("xclip -selection clipboard -o"), "Red");
    // The object list on the clipboard is the object's own record.
    const std::string list = RunWhilePumping("xclip -selection clipboard -t TolvekObjListVersion2 -o");
    const std::vector<BYTE> expected = RecordOf(red);
    EXPECT_EQ(std::vector<BYTE>(list.begin(), list.end()), expected);
    // The picture is a PNG of the red object that another reader decodes.
    const fs::path png = m_root / "copied.png";
    WriteFile(png, RunWhilePumping("xclip -selection clipboard -t image/png -o"));
    EXPECT_EQ(RunCommand("identify -format '%wx%h' '" + png.string() + "'"), "100x70");

    CTolvekView* second = OpenSecondPage();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    ASSERT_EQ(second->GetPageDocument()->GetObjectList().GetCount(), 0);
    Click(second, CPoint(400, 400));
    Xdo("key ctrl+v");
    ASSERT_TRUE(WaitForDisplay([&] { return second->GetPageDocument()->GetObjectList().GetCount() == 1; }));
    CTolvekObj* pasted = Object(second, 0);
    EXPECT_EQ(pasted->GetRect(), CRect(60, 60, 160, 130)) << "the first paste is 20 pixels down and right";
    EXPECT_EQ(second->GetSingleSelection(), pasted);
    EXPECT_EQ(ScreenPixel(second, CPoint(150, 120)), Colour(kRed));
    // Moved back to where the original stands, the copy's record is the original's.
    pasted->MoveTo(kRedPlace.TopLeft());
    EXPECT_EQ(RecordOf(pasted), expected);
    Shot(GetMainFrame(), "pasted-in-second-window");
}

TEST_F(ClipboardWindowTest, APictureFromAnotherProgramPastesAsAPicture) {
    CTolvekView* view = OpenThroughOpenPage();
    ASSERT_NE(view, nullptr);
    const fs::path png = m_root / "outside.png";
    RunCommand("convert -size 64x48 xc:'rgb(30,170,60)' '" + png.string() + "'");
    ASSERT_TRUE(fs::exists(png));
    // xclip stays to serve the clipboard until it is taken over.
    RunCommand("xclip -selection clipboard -t image/png -i '" + png.string() + "' >/dev/null 2>&1 &");
    ASSERT_TRUE(PumpEventsUntil([&] {
        return RunCommand("xclip -selection clipboard -t TARGETS -o 2>/dev/null").find("image/png") !=
               std::string::npos;
    }));
    Click(view, CPoint(500, 500));
    Xdo("key ctrl+v");
    ASSERT_TRUE(WaitForDisplay([&] { return view->GetPageDocument()->GetObjectList().GetCount() == 4; }));
    auto* picture = dynamic_cast<CGraphicObject*>(Object(view, 3));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetSize(), CSize(64, 48));
    EXPECT_EQ(picture->GetRect().TopLeft(), CPoint(0, 0)) << "at the visible area's top-left corner";
    EXPECT_EQ(ScreenPixel(view, CPoint(10, 10)), Colour(kGreen));
}

TEST_F(ClipboardWindowTest, DamagedPrivateDataPastesNothing) {
    CTolvekView* view = OpenThroughOpenPage();
    ASSERT_NE(view, nullptr);
    const fs::path junk = m_root / "junk.bin";
    WriteFile(junk, std::string("\x02\0\0\0\x01\0\0\0", 8));
    RunCommand("xclip -selection clipboard -t TolvekVersion2 -i '" + junk.string() + "' >/dev/null 2>&1 &");
    ASSERT_TRUE(PumpEventsUntil([&] {
        return RunCommand("xclip -selection clipboard -t TARGETS -o 2>/dev/null").find("TolvekVersion2") !=
               std::string::npos;
    }));
    m_prompts.Clear();
    Click(view, CPoint(500, 500));
    Xdo("key ctrl+v");
    ASSERT_TRUE(WaitForDisplay([&] { return !m_prompts.Asked().empty(); }));
    EXPECT_NE(m_prompts.Asked()[0].text.Find("damaged"), -1);
    EXPECT_EQ(view->GetPageDocument()->GetObjectList().GetCount(), 3);
}

TEST_F(ClipboardWindowTest, PictureFromFileOffersToShrinkAndInsertsSevenFilesAsOneStep) {
    CTolvekView* view = OpenThroughOpenPage();
    ASSERT_NE(view, nullptr);
    CFilesChooser chooser;
    for (int i = 0; i < 7; ++i) {
        const fs::path file = m_root / ("p" + std::to_string(i) + ".png");
        const char* size = i == 0 ? "900x300" : "40x30";
        RunCommand(std::string("convert -size ") + size + " xc:'rgb(200,120,0)' '" + file.string() + "'");
        chooser.paths.push_back(file.c_str());
    }
    SetFileChooser(&chooser);
    CDialogAnswerer answers(IDOK);
    wxCommandEvent command(wxEVT_MENU, CommandToWxId(ID_PICTURE_FROM_FILE));
    command.SetEventObject(GetMainFrame()->GetMenuBar());
    GetMainFrame()->HandleWindowEvent(command);
    SetFileChooser(nullptr);
    PumpEvents(20);

    ASSERT_EQ(answers.m_seen.size(), 1u) << "the large picture brings up the question";
    EXPECT_EQ(answers.m_seen[0].title, "Resize Graphics");
    CTolvekDoc* page = view->GetPageDocument();
    ASSERT_EQ(page->GetObjectList().GetCount(), 10);
    const CRect first = Object(view, 3)->GetRect();
    EXPECT_EQ(first.Size(), CSize(600, 200)) << "shrunk to 600 pixels, the choice the dialog starts with";
    const CPoint offsets[] = {{0, 0}, {20, 20}, {40, 40}, {60, 60}, {80, 80}, {0, 20}, {20, 40}};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Object(view, 3 + i)->GetRect().TopLeft(),
                  first.TopLeft() + CSize(offsets[i].x, offsets[i].y));
    EXPECT_EQ(view->GetSelection().GetCount(), 7);
    EXPECT_EQ(ScreenPixel(view, first.TopLeft() + CSize(300, 100)), wxColour(200, 120, 0));
    EXPECT_EQ(ScreenPixel(view, Object(view, 9)->GetRect().TopLeft() + CSize(5, 5)), wxColour(200, 120, 0));
    Shot(GetMainFrame(), "seven-pictures-inserted");

    // One Ctrl+Z takes all seven away.
    Click(view, CPoint(900, 700));
    Xdo("key ctrl+z");
    EXPECT_TRUE(WaitForDisplay([&] { return page->GetObjectList().GetCount() == 3; }));
}
