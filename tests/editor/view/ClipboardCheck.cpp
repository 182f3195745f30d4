// The clipboard between page windows and other programs, in the running editor under a window manager:
// Ctrl+C in one page window and Ctrl+V in another gives equal object records; after Copy the system
// clipboard offers the private formats and a picture type, as xclip lists them; a PNG that xclip puts on
// the clipboard pastes as a picture; damaged data in the private formats pastes nothing.
#include "tests/editor/view/PageWindowFixture.h"

#include "editor/model/page/TransferData.h"
#include "editor/res/StringIds.h"
#include "editor/shell/ui/PageListBar.h"
#include "editor/view/TextClipboard.h"

#include "platform/core/StringTable.h"

#include <wx/aui/auibook.h>
#include <wx/menu.h>

#include <fstream>
#include <iterator>

using namespace pagewindow;

namespace {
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

class ClipboardWindowTest : public PageWindowFixture {
protected:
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

TEST_F(ClipboardWindowTest, TheSelectionDraggedOutWithShiftAndCtrlIsCopiedIntoAnotherWindow) {
    CTolvekView* first = OpenThroughOpenPage();
    ASSERT_NE(first, nullptr);
    CTolvekObj* red = Object(first, 0);
    const std::vector<BYTE> expected = RecordOf(red);
    CTolvekView* second = OpenSecondPage();
    ASSERT_NE(second, nullptr);
    // The second window beside the first, as when its tab is dragged to the strip's right edge.
    wxAuiNotebook* tabs = GetMainFrame()->GetMDIClient()->GetTabs();
    tabs->Split(tabs->GetPageIndex(GetMainFrame()->MDIGetActive()), wxRIGHT);
    PumpEvents(30);
    ASSERT_TRUE(first->IsShownOnScreen() && second->IsShownOnScreen());
    // Something else on the clipboard, which a drag leaves alone.
    RunCommand("printf 'kept' | xclip -selection clipboard -i >/dev/null 2>&1 &");
    ASSERT_TRUE(
        PumpEventsUntil([&] { return RunCommand("xclip -selection clipboard -o 2>/dev/null") == "kept"; }));

    // Shift and Ctrl stay held until the drop, as the user holds them.
    Xdo("keydown shift+ctrl");
    XdoWhilePumping(XdoDragPath(Screen(first, CPoint(90, 75)), Screen(second, CPoint(200, 150))));
    Xdo("keyup shift+ctrl");
    ASSERT_TRUE(WaitForDisplay([&] { return second->GetPageDocument()->GetObjectList().GetCount() == 1; }))
        << (m_prompts.Asked().empty() ? "" : m_prompts.Asked()[0].text.c_str());
    EXPECT_EQ(first->GetPageDocument()->GetObjectList().GetCount(), 3) << "a copy: the original stays";
    EXPECT_EQ(Object(first, 0)->GetRect(), kRedPlace);
    CTolvekObj* dropped = Object(second, 0);
    EXPECT_EQ(dropped->GetRect().TopLeft(), CPoint(200, 150)) << "the objects land where they were dropped";
    Shot(GetMainFrame(), "dragged-into-second-window");
    dropped->MoveTo(kRedPlace.TopLeft());
    EXPECT_EQ(RecordOf(dropped), expected);
    EXPECT_EQ(RunCommand("xclip -selection clipboard -o 2>/dev/null"), "kept");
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
