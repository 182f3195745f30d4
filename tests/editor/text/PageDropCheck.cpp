// Files dragged from another program onto a page window in the running editor, with real input from
// xdotool under a window manager: a small program of the test's own offers one file as a drag (a file
// list, as file managers do); a picture file becomes a picture object and a text file a text object,
// each where it was dropped, as one undo step each.
#include "tests/editor/model/PictureTestSupport.h"
#include "tests/editor/shell/FakeEnvironment.h"
#include "tests/editor/shell/FakeSiteProject.h"
#include "tests/editor/shell/QuietStart.h"
#include "tests/editor/shell/ShellFixture.h"

#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TransferData.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/StartupEnvironment.h"
#include "editor/shell/ui/VantrelApp.h"
#include "editor/text/TextObject.h"
#include "editor/text/converters/TextConverters.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"
#include "editor/view/ui/TolvekView.h"

#include "platform/core/UserPrompts.h"
#include "platform/ui/DocTemplate.h"

#include <wx/utils.h>
#include <wx/weakref.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/wait.h>

namespace {

// Stands in for a project whose opening succeeds without reading a file and which counts as open
// from then on.
class COpenProject : public CFakeSiteProject {
public:
    BOOL OnOpenDocument(const char*) override { return TRUE; }
    BOOL IsClosed() const override { return FALSE; }
};

// Starts the real editor under a window manager with one empty page on disk. A test opens that
// page, starts the drag source, drags with real input and then pumps events until the page shows
// the result.
class PageDropTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Skipping leaves SetUp before the application is made. TearDown still runs, which is why
        // it checks m_app and why m_source starts at -1.
        if (RunCommand("command -v xdotool").empty() || RunCommand("command -v openbox").empty())
            GTEST_SKIP() << "xdotool and openbox are needed";
        WriteFile(MachineReg(), kMachineSettings);
        // The plain-text converter of the program, so that ".text" files are text.
        fs::create_directories(m_program / "converters");
        fs::copy_file(fs::path(VANTREL_STAGE_DIR) / "converters" / "txt32.cnv",
                      m_program / "converters" / "txt32.cnv", fs::copy_options::overwrite_existing);
        // The page is written by a document in a block of its own, so that document is gone before
        // the editor opens the file.
        m_pagePath = (m_root / "empty.lvx").string();
        {
            CTolvekDoc page;
            page.SetPageName("Empty");
            ASSERT_TRUE(page.OnSaveDocument(m_pagePath.c_str()));
        }
        // Installed before the application starts, so that a message is recorded and does not wait
        // for an answer nobody gives.
        SetUserPrompts(&m_prompts);
        MakeProjectsOf<COpenProject>();
        StartWindowManager();
        m_app = std::make_unique<CVantrelApp>();
        m_app->SetStartupEnvironment(&m_env);
        ASSERT_TRUE(StartQuietly(*m_app));
        LoadTextConverters();
        CMainFrame* frame = GetMainFrame();
        // Starting the frame at x = 300 leaves the left of the screen to the source window, which
        // must not be covered when the drag begins.
        frame->SetSize(300, 40, 900, 700);
        frame->Raise();
        PumpEvents(20);
    }
    // Takes things down in the reverse order of their use: the drag source, the frame, the
    // application, the shared hooks and then the window manager.
    void TearDown() override {
        StopSource();
        if (m_app) {
            if (CFrameWnd* frame = m_app->m_pMainWnd) {
                // Destroying a top-level window in wxWidgets is finished by the event loop. The
                // weak reference turns null when the window is really gone, and the application is
                // kept until then.
                wxWeakRef<wxWindow> alive(frame);
                m_app->CloseAllDocuments(TRUE);
                frame->DestroyWindow();
                PumpEventsUntil([&] { return !alive; });
            }
            m_app.reset();
        }
        MakeProjectsWith(nullptr);
        // The prompts are a member of this fixture, so the shared pointer to them is cleared
        // before they are destroyed.
        SetUserPrompts(nullptr);
        m_wm.reset();
        ShellFixture::TearDown();
    }
    void StartWindowManager() { m_wm = std::make_unique<CWindowManager>(); }
    // The other program, offering the file from a window at the screen's left.
    bool StartSource(const std::string& file) {
        // An earlier source is stopped first, because the window is found by its name and a second
        // one would make the search ambiguous.
        StopSource();
        m_source = ::fork();
        // The child becomes the drag source. If that fails it leaves through _exit, which skips
        // the exit handlers copied from the test; the window then never appears and the wait below
        // returns false.
        if (m_source == 0) {
            ::execl(VANTREL_DRAG_SOURCE, VANTREL_DRAG_SOURCE, file.c_str(), "20", "300",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return PumpEventsUntil(
            [] { return !RunCommand("xdotool search --name 'vantrel drag source'").empty(); }, 300);
    }
    void StopSource() {
        // Passing -1 to kill would signal every process it may reach, so the call depends on a
        // real child's id. Waiting for the child leaves no zombie, and setting -1 afterwards lets
        // TearDown call this again.
        if (m_source > 0) {
            ::kill(m_source, SIGTERM);
            ::waitpid(m_source, nullptr, 0);
            m_source = -1;
        }
    }
    CTolvekView* OpenPage() {
        if (!m_app->m_pPageTemplate || !m_app->m_pPageTemplate->OpenDocumentFile(m_pagePath.c_str()))
            return nullptr;
        // Gives the new child window time to be laid out and become the active one before it is
        // asked for.
        PumpEvents(30);
        CMDIChildWnd* child = GetMainFrame()->MDIGetActive();
        return child ? dynamic_cast<CTolvekView*>(child->GetActiveView()) : nullptr;
    }
    wxPoint Screen(CTolvekView* view, CPoint page) {
        // DocToClient changes the point it is given, which is why the page point is taken by
        // value.
        view->DocToClient(page);
        return view->ClientToScreen(wxPoint(page.x, page.y));
    }
    // Presses in the source window and moves, in steps, to the page point, then lets go.
    void DragTo(CTolvekView* view, CPoint page) {
        // Where the window manager put the source window: its middle.
        const std::string shell = RunCommand(
            "xdotool search --name 'vantrel drag source' getwindowgeometry --shell | tr '\\n' ' '");
        // A key that is not found leaves its value at 0. With X=20 and WIDTH=200 the drag starts
        // at x = 120.
        int x = 0, y = 0, w = 0, h = 0;
        for (const auto& [key, value] :
             {std::pair<const char*, int*>{"X=", &x}, {"Y=", &y}, {"WIDTH=", &w}, {"HEIGHT=", &h}}) {
            // The key is looked for after a blank first, so that it can't match the end of a
            // longer name; the plain search covers a key at the very start of the text.
            const size_t at = shell.find(std::string(" ") + key) != std::string::npos
                                  ? shell.find(std::string(" ") + key) + 1
                                  : shell.find(key);
            if (at != std::string::npos)
                *value = std::atoi(shell.c_str() + at + std::strlen(key));
        }
        // This program keeps answering the drag as it goes.
        XdoWhilePumping(XdoDragPath(wxPoint(x + w / 2, y + h / 2), Screen(view, page)));
    }
    // The tail of the list is the object added last, which is how a test gets hold of what was
    // just dropped.
    CTolvekObj* LastObject(CTolvekView* view) {
        const CObList& objects = view->GetPageDocument()->GetObjectList();
        return objects.IsEmpty() ? nullptr : static_cast<CTolvekObj*>(objects.GetTail());
    }

    std::string m_pagePath;
    std::unique_ptr<CWindowManager> m_wm;
    pid_t m_source = -1;
    CScriptedPrompts m_prompts;
    CFakeEnvironment m_env;
    // Declared last and so destroyed first, since the application refers to the environment above
    // it.
    std::unique_ptr<CVantrelApp> m_app;
};

} // namespace

TEST_F(PageDropTest, APictureFileAndATextFileFromAnotherProgramLandWhereTheyAreDropped) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetDropTarget(), nullptr);
    const std::string picture = (m_root / "sunset.png").string();
    {
        // The picture is made and saved here, then let go before the drag. Its size of 64 x 48,
        // dropped at (120, 90), gives the expected rectangle (120, 90, 184, 138).
        CGraphicObject made(CRect(0, 0, 64, 48));
        ASSERT_EQ(made.SetImageFromDIB(picturetest::SolidDib(64, 48, RGB(230, 120, 20))), 0);
        std::unique_ptr<CImageBitmap> image(made.CopyImage());
        ASSERT_EQ(image->SaveFile(picture.c_str(), imaging::kFormatPng, 24, 0), imaging::kSuccess);
    }
    const std::string notes = (m_root / "notes.text").string();
    WriteFile(notes, "First line\nSecond line & more\n");

    ASSERT_TRUE(StartSource(picture)) << "the drag source did not start";
    DragTo(view, CPoint(120, 90));
    ASSERT_TRUE(
        PumpEventsUntil([&] { return view->GetPageDocument()->GetObjectList().GetCount() == 1; }, 300))
        << (m_prompts.Asked().empty() ? "" : m_prompts.Asked()[0].text.c_str());
    auto* dropped = dynamic_cast<CGraphicObject*>(LastObject(view));
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->GetRect(), CRect(120, 90, 184, 138));

    ASSERT_TRUE(StartSource(notes));
    DragTo(view, CPoint(60, 240));
    // The drop arrives through events after the button is released, so the page is polled until
    // the second object appears. On a timeout the first recorded prompt is shown as the likely
    // reason.
    ASSERT_TRUE(
        PumpEventsUntil([&] { return view->GetPageDocument()->GetObjectList().GetCount() == 2; }, 300))
        << (m_prompts.Asked().empty() ? "" : m_prompts.Asked()[0].text.c_str());
    auto* text = dynamic_cast<CTextObject*>(LastObject(view));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetRect().TopLeft(), CPoint(60, 240));
    EXPECT_NE(text->GetHTML().Find("Second line &amp; more"), -1) << text->GetHTML();
    EXPECT_TRUE(m_prompts.Asked().empty());
}

TEST_F(PageDropTest, ALinkRecordDraggedFromAnotherWindowOntoAPictureGivesItTheLinkAsOneStep) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    auto* picture = new CGraphicObject(CRect(100, 80, 220, 170));
    ASSERT_EQ(picture->SetImageFromDIB(picturetest::SolidDib(120, 90, RGB(20, 120, 230))), 0);
    picture->SetRect(CRect(100, 80, 220, 170));
    // The page takes the picture over; the test keeps the pointer to watch it for the link.
    view->GetPageDocument()->InsertObject(picture, -1);
    view->Refresh();
    PumpEvents(10);
    // The editor's own link record, as a links gallery of another window offers it.
    const fs::path offered = m_root / "link-drag";
    fs::create_directories(offered);
    CLinkTransferData link("Example", "http://example.org/", "false", "", "false", "NORMAL", "");
    const std::vector<BYTE> record = link.GetRecordBytes(FALSE, FALSE);
    // The record is binary, so it is copied by its length and may contain zero bytes. The source
    // program is started with the path of the folder that holds it.
    WriteFile((offered / "TolvekVersion2").string(), std::string(record.begin(), record.end()));

    ASSERT_TRUE(StartSource(offered.string())) << "the drag source did not start";
    // The point (150, 120) lies inside the picture's rectangle (100, 80, 220, 170).
    DragTo(view, CPoint(150, 120));
    ASSERT_TRUE(PumpEventsUntil([&] { return picture->HasLink(); }, 300))
        << (m_prompts.Asked().empty() ? "" : m_prompts.Asked()[0].text.c_str());
    EXPECT_EQ(picture->GetLink()->GetURL(), CString("http://example.org/"));
    CUndoHistory* history = GetPageHistory(view->GetPageDocument());
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->GetUndoDescription(), CString("Set Link"));
    // The count stays at one: the link went to the picture and did not become a text of its own,
    // as it would on an empty spot.
    EXPECT_EQ(view->GetPageDocument()->GetObjectList().GetCount(), 1);
    EXPECT_TRUE(m_prompts.Asked().empty());
    // A screenshot of the page after the drop, for looking at.
    RunCommand("import -window root " + (fs::temp_directory_path() / "vantrel-link-drop.png").string());
}
