// The page view's Edit commands without a window: the paste placement and cascade, the undo steps they
// record, the enable rules as a table, damaged clipboard data, and picture insertion from files.
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/CompoundObject.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/TransferData.h"
#include "editor/model/paths/FileHelpers.h"
#include "editor/res/CommandIds.h"
#include "editor/view/EditCommandRules.h"
#include "editor/view/PictureInsertion.h"
#include "tests/editor/view/ViewTestSupport.h"

#include "platform/gfx/Imaging.h"
#include "platform/ui/StandardIds.h"

#include <filesystem>
#include <fstream>
#include <set>

using namespace viewtest;

namespace {
// The clipboard of a test: what was put there last, read back as a data object.
class MemoryClipboard : public IClipboard {
public:
    // Keeps a copy in place of the previous content and counts the call, so a test can tell
    // whether a command wrote to the clipboard at all.
    BOOL SetData(const COleDataSource& source) override {
        content = source;
        ++sets;
        return TRUE;
    }
    std::unique_ptr<COleDataObject> GetDataObject() override {
        return std::make_unique<CSourceDataObject>(content);
    }
    // Tests also assign this directly to plant data, which leaves the count of writes as it was.
    COleDataSource content;
    int sets = 0;
};

// Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function that
// returns one. A failure is reported and the function still goes on.
CPackedDIB MakeDib(int width, int height, COLORREF color) {
    imaging::ImageRecord record;
    EXPECT_EQ(imaging::Create(record, width, height, 24), imaging::kSuccess);
    imaging::Fill(record, color);
    std::vector<BYTE> dib;
    EXPECT_EQ(imaging::ToDib(record, dib), imaging::kSuccess);
    return dib;
}

CGraphicObject* AddPicture(CTolvekDoc& page, const CRect& rect) {
    auto* picture = new CGraphicObject(rect);
    EXPECT_EQ(picture->SetImageFromDIB(MakeDib(rect.Width(), rect.Height(), RGB(0, 0, 200))), 0);
    // Puts the frame back after the image is set, so the test's rectangle holds even if setting
    // the image changes it.
    picture->SetRect(rect);
    page.InsertObject(picture, -1);
    return picture;
}

// The tail is both the object added last and the one on top. The page must not be empty.
CTolvekObj* Last(CTolvekDoc& page) {
    return static_cast<CTolvekObj*>(page.GetObjectList().GetTail());
}
} // namespace

class EditCommandsTest : public ViewFixture {
protected:
    // The clipboard goes in after the base fixture is ready. The page is 2000 x 2000 so that
    // objects far below the 400 x 300 view still lie on it. The paste cascade is static, so it is
    // set to 1 here, or a test would begin with the count left by the one before.
    void SetUp() override {
        ViewFixture::SetUp();
        SetClipboardService(&clipboard);
        page.SetPageSize(2000, 2000);
        CTolvekViewBase::SetPasteCascade(1);
    }
    // Runs even when an ASSERT ends the test early, so no service is left pointing to a member or
    // local object that is gone.
    void TearDown() override {
        SetClipboardService(nullptr);
        SetResizeGraphicsQuestion(nullptr);
        ViewFixture::TearDown();
    }
    MemoryClipboard clipboard;
    CTolvekDoc page;
};

TEST_F(EditCommandsTest, PastesCascadeFromTheCopiedObjectsAndStartAgainAfterTwenty) {
    TestPageView view(&page);
    CGraphicObject* original = AddPicture(page, CRect(50, 60, 70, 90));
    view.Select(original, FALSE);
    RunEditCommand(view, ID_EDIT_COPY);
    EXPECT_EQ(clipboard.sets, 1);
    // The offset of paste n fits x = 20 * (n % 5) and y = x + 20 * (n / 5) in whole numbers. Paste
    // 4 gives (80, 80), paste 5 gives (0, 20), paste 6 gives (20, 40), so a second diagonal starts
    // one step lower and does not cover the first.
    const CPoint expected[] = {{20, 20}, {40, 40}, {60, 60}, {80, 80}, {0, 20}, {20, 40}};
    for (const CPoint& step : expected) {
        RunEditCommand(view, ID_EDIT_PASTE);
        // Offsets are measured from the copied object at (50, 60), not from the previous paste:
        // the fifth lands at (50, 80).
        EXPECT_EQ(Last(page)->GetRect().TopLeft(), CPoint(50 + step.x, 60 + step.y));
        EXPECT_EQ(view.GetSingleSelection(), Last(page)) << "the pasted object is selected";
    }
    // The loop above made six pastes and this one makes fourteen more. The next paste is therefore
    // the twenty-first.
    for (int n = 7; n <= 20; ++n)
        RunEditCommand(view, ID_EDIT_PASTE);
    RunEditCommand(view, ID_EDIT_PASTE);
    // 50 + 20 and 60 + 20: the offset of the first paste again.
    EXPECT_EQ(Last(page)->GetRect().TopLeft(), CPoint(70, 80)) << "after twenty pastes the cascade restarts";
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("&Paste"));
    // Pasted copies never share a name with an object of the page.
    std::set<std::string> names;
    for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos;)
        names.insert(static_cast<CTolvekObj*>(page.GetObjectList().GetNext(pos))->GetName().c_str());
    // A set drops repeated names, so the sizes agree only if the original and its 21 copies all
    // have different names.
    EXPECT_EQ(names.size(), static_cast<size_t>(page.GetObjectList().GetCount()));
}

TEST_F(EditCommandsTest, PastePlacesCopiesOutOfSightInViewAndPasteInPlaceExactly) {
    TestPageView view(&page);
    // At y 1500 the picture is on the page but far below the part shown, while its x range
    // 100..140 is within it.
    CGraphicObject* far = AddPicture(page, CRect(100, 1500, 140, 1540));
    view.Select(far, FALSE);
    RunEditCommand(view, ID_EDIT_COPY);
    // The view shows 0..400 x 0..300: the copy is brought up into it, half a view above its bottom.
    RunEditCommand(view, ID_EDIT_PASTE);
    // The top comes to 130. The rule first puts the bottom edge at 300 - 150 = 150, then the
    // cascade adds 20 both ways, giving (120, 130, 160, 170). Sideways the picture was already in
    // view, so only the cascade moves it there.
    EXPECT_EQ(Last(page)->GetRect(), CRect(120, 300 - 40 - 150 + 20, 160, 300 - 150 + 20));

    RunEditCommand(view, ID_PASTE_IN_PLACE);
    // Neither the move into view nor the cascade offset applies: the copy lies exactly on the
    // original.
    EXPECT_EQ(Last(page)->GetRect(), CRect(100, 1500, 140, 1540));
    // The count began at 1; the ordinary paste made it 2 and this one 3.
    EXPECT_EQ(CTolvekViewBase::GetPasteCascade(), 3) << "pasting in place still counts";

    // Partly visible objects are not moved by the rule, only cascaded.
    CGraphicObject* edge = AddPicture(page, CRect(380, 10, 420, 30));
    view.Select(edge, FALSE);
    RunEditCommand(view, ID_EDIT_COPY);
    RunEditCommand(view, ID_EDIT_PASTE);
    // Moved by 20 both ways, the first step of a cascade, although the count stood at 3: copying
    // starts the cascade again.
    EXPECT_EQ(Last(page)->GetRect(), CRect(400, 30, 440, 50));
}

TEST_F(EditCommandsTest, OnePasteIsOneUndoStepAndCutClearAndOrderAreToo) {
    TestPageView view(&page);
    CGraphicObject* a = AddPicture(page, CRect(10, 10, 20, 20));
    CGraphicObject* b = AddPicture(page, CRect(30, 10, 40, 20));
    view.Select(a, FALSE);
    view.Select(b, TRUE);
    RunEditCommand(view, ID_EDIT_CUT);
    EXPECT_EQ(page.GetObjectList().GetCount(), 0);
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Cu&t"));
    RunEditCommand(view, ID_EDIT_PASTE);
    EXPECT_EQ(page.GetObjectList().GetCount(), 2);
    EXPECT_EQ(view.GetSelection().GetCount(), 2);
    // The paste is undone first, leaving the page empty as it was after the cut. The second undo
    // takes back the cut.
    view.OnEditUndo();
    EXPECT_EQ(page.GetObjectList().GetCount(), 0) << "two pasted objects are one step";
    view.OnEditUndo();
    // Stops the test if the objects are not back, because a and b are used again below. Undoing
    // the cut restores the same objects, not new ones.
    ASSERT_EQ(page.GetObjectList().GetCount(), 2);

    // Bring to Front in selection order: the object selected last ends on top.
    view.Select(b, FALSE);
    // The picture selected first, b, goes to the front first, and a is then placed above it.
    view.Select(a, TRUE);
    RunEditCommand(view, ID_BRING_TO_FRONT);
    EXPECT_EQ(Last(page), a);
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Send To &Front"));
    view.Select(a, FALSE);
    RunEditCommand(view, ID_EDIT_CLEAR);
    // Only a was selected, so b remains.
    EXPECT_EQ(page.GetObjectList().GetCount(), 1);
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Cle&ar"));
    // The one write is the Cut at the start: pasting, undoing, reordering and clearing added none.
    EXPECT_EQ(clipboard.sets, 1) << "only Copy and Cut change the clipboard";
}

TEST_F(EditCommandsTest, EnableRulesAndMenuTexts) {
    TestPageView view(&page);
    // Each row gives the expected enabled state twice, for an empty page and for a page with one
    // selected picture. A null text means that the menu text is not checked.
    struct Row {
        UINT id;
        bool emptyPage;
        bool withSelection;
        const char* textWithSelection;
    };
    // Paste is enabled in both states although nothing has been put on the clipboard yet, while
    // Paste in Place and Paste as Background need fitting content. The order commands are enabled
    // even when the selected object is the only one.
    const Row rows[] = {
        {ID_EDIT_CUT, false, true, "Cu&t\tCtrl+X"},      {ID_EDIT_COPY, false, true, "&Copy\tCtrl+C"},
        {ID_EDIT_PASTE, true, true, "&Paste\tCtrl+V"},   {ID_EDIT_CLEAR, false, true, "Cle&ar"},
        {ID_EDIT_SELECT_ALL, false, true, nullptr},      {ID_BRING_TO_FRONT, false, true, nullptr},
        {ID_SEND_TO_BACK, false, true, nullptr},         {ID_MOVE_FORWARD, false, true, nullptr},
        {ID_MOVE_BACKWARD, false, true, nullptr},        {ID_PASTE_IN_PLACE, false, false, nullptr},
        {ID_PASTE_AS_BACKGROUND, false, false, nullptr}, {ID_COPY_BACKGROUND, false, false, nullptr},
    };
    // Must run before the picture is added, since this column describes the empty page.
    for (const Row& row : rows)
        EXPECT_EQ(GetEditCommandState(view, row.id).enabled != 0, row.emptyPage)
            << "empty page, id " << row.id;
    CGraphicObject* picture = AddPicture(page, CRect(0, 0, 10, 10));
    view.Select(picture, FALSE);
    for (const Row& row : rows) {
        const EditCommandState state = GetEditCommandState(view, row.id);
        EXPECT_EQ(state.enabled != 0, row.withSelection) << "selection, id " << row.id;
        if (row.textWithSelection) {
            EXPECT_EQ(state.text, CString(row.textWithSelection));
        }
    }
    // Objects on the clipboard enable Paste in Place; a picture also Paste as Background.
    RunEditCommand(view, ID_EDIT_COPY);
    EXPECT_TRUE(GetEditCommandState(view, ID_PASTE_IN_PLACE).enabled);
    EXPECT_TRUE(GetEditCommandState(view, ID_PASTE_AS_BACKGROUND).enabled);
    // Undo shows what it takes back.
    RunEditCommand(view, ID_EDIT_PASTE);
    // The undo step's description is put between the command's own word and its shortcut, and both
    // ampersands stay in the text.
    EXPECT_EQ(GetEditCommandState(view, ID_EDIT_UNDO).text, CString("&Undo &Paste\tCtrl+Z"));
    // A background picture can be copied, and arrives as a picture object.
    CBackgroundObject* background = page.GetBackground();
    ASSERT_TRUE(background);
    EXPECT_EQ(background->SetImageFromDIB(MakeDib(30, 20, RGB(9, 9, 9))), 0);
    EXPECT_TRUE(GetEditCommandState(view, ID_COPY_BACKGROUND).enabled);
    RunEditCommand(view, ID_COPY_BACKGROUND);
    CSourceDataObject data(clipboard.content);
    // The same class that a group and a dragged selection get below; the data source of a single
    // picture gets 1.
    EXPECT_EQ(ClassifyTransferData(&data), 2);
    RunEditCommand(view, ID_EDIT_PASTE);
    // The pasted object takes the size of the background's 30 x 20 picture.
    EXPECT_EQ(Last(page)->GetSize(), CSize(30, 20));
}

TEST_F(EditCommandsTest, DamagedClipboardDataPastesNothingAndSaysSo) {
    TestPageView view(&page);
    AddPicture(page, CRect(0, 0, 10, 10));
    const int before = page.GetObjectList().GetCount();
    // Remembered rather than assumed, because adding the picture may already have marked the page
    // as modified.
    const BOOL modified = page.IsModified();
    COleDataSource damaged;
    // The header and record formats are both present, so the data counts as the editor's own, and
    // it is the content that cannot be read. That makes this a case for a message and not just a
    // clipboard with nothing to paste.
    damaged.CacheGlobalData(GetTransferFormats().header, std::vector<BYTE>(20, 0));
    damaged.CacheGlobalData(GetTransferFormats().record, {2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0});
    // Even the picture offered beside it is not taken from damaged data.
    damaged.CacheGlobalData(CF_DIB, MakeDib(5, 5, RGB(1, 1, 1)));
    clipboard.content = damaged;
    // Forgets earlier prompts, so that exactly one message can be required below.
    prompts.Clear();
    EXPECT_FALSE(view.PasteFromClipboard(FALSE));
    EXPECT_EQ(page.GetObjectList().GetCount(), before);
    EXPECT_EQ(page.IsModified(), modified);
    ASSERT_EQ(prompts.Asked().size(), 1u);
    // Find returns -1 when the word is not in the text.
    EXPECT_NE(prompts.Asked()[0].text.Find("damaged"), -1);
}

TEST_F(EditCommandsTest, PicturesFromOtherProgramsPasteAsPictures) {
    TestPageView view(&page);
    view.origin = CPoint(0, 0);
    COleDataSource picture;
    picture.CacheGlobalData(CF_DIB, MakeDib(64, 48, RGB(0, 255, 0)));
    clipboard.content = picture;
    EXPECT_TRUE(view.PasteFromClipboard(FALSE));
    ASSERT_EQ(page.GetObjectList().GetCount(), 1);
    auto* pasted = dynamic_cast<CGraphicObject*>(Last(page));
    ASSERT_TRUE(pasted);
    // The frame has one unit per pixel, 64 x 48, and begins at the view's origin without a cascade
    // offset.
    EXPECT_EQ(pasted->GetRect(), CRect(0, 0, 64, 48));
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Paste graphic object"));
    // A palette beside the DIB is a picture this editor does not take.
    picture.CacheGlobalData(CF_PALETTE, {0});
    clipboard.content = picture;
    EXPECT_FALSE(view.PasteFromClipboard(FALSE));
    // Nothing to paste: nothing happens.
    clipboard.content = COleDataSource();
    EXPECT_FALSE(view.PasteFromClipboard(FALSE));
    // Still the one picture from the first paste: neither refused paste has added anything.
    EXPECT_EQ(page.GetObjectList().GetCount(), 1);
}

class PictureInsertionTest : public EditCommandsTest {
protected:
    // The base fixture comes first. The folder name holds the process id, so test programs running
    // at the same time do not delete each other's files.
    void SetUp() override {
        EditCommandsTest::SetUp();
        m_folder = std::filesystem::temp_directory_path() / ("vantrel-insert-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(m_folder);
        EditCommandsTest::TearDown();
    }
    // Writes a picture of one colour into the test's folder and returns its full path. The
    // returned CString has its own copy of the characters, so it outlives the local string.
    CString WritePng(const char* name, int width, int height) {
        imaging::ImageRecord record;
        EXPECT_EQ(imaging::Create(record, width, height, 24), imaging::kSuccess);
        imaging::Fill(record, RGB(100, 150, 200));
        const std::string path = (m_folder / name).string();
        EXPECT_EQ(imaging::SaveFile(record, path.c_str(), imaging::kFormatPng, 24, 0), imaging::kSuccess);
        return path.c_str();
    }
    std::filesystem::path m_folder;
};

TEST_F(PictureInsertionTest, SevenFilesCascadeAsOneUndoStep) {
    TestPageView view(&page);
    std::vector<CString> paths;
    for (int i = 0; i < 7; ++i)
        paths.push_back(WritePng(("p" + std::to_string(i) + ".png").c_str(), 30, 30));
    ASSERT_TRUE(
        InsertGraphicsFromPaths(&view, CContentType(), CPoint(0, 0), paths, graphicLinkedAnimation, TRUE));
    ASSERT_EQ(page.GetObjectList().GetCount(), 7);
    // The same pattern as for pasting, but counted from 0, so the first picture has no offset. The
    // sixth starts the second diagonal at (0, 20).
    const CPoint offsets[] = {{0, 0}, {20, 20}, {40, 40}, {60, 60}, {80, 80}, {0, 20}, {20, 40}};
    const CPoint first = static_cast<CTolvekObj*>(page.GetObjectList().GetHead())->GetRect().TopLeft();
    // Whole-number division: 400 / 3 is 133 and 300 / 3 is 100.
    EXPECT_EQ(first, CPoint(400 / 3, 300 / 3)) << "a third of the client area in";
    int i = 0;
    // List order must be the order of the paths for each picture to meet its own offset.
    for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos; ++i)
        EXPECT_EQ(static_cast<CTolvekObj*>(page.GetObjectList().GetNext(pos))->GetRect().TopLeft(),
                  CPoint(first.x + offsets[i].x, first.y + offsets[i].y));
    EXPECT_EQ(view.GetSelection().GetCount(), 7);
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Insert graphic objects"));
    // One undo must remove all seven.
    view.OnEditUndo();
    EXPECT_EQ(page.GetObjectList().GetCount(), 0);
}

TEST_F(PictureInsertionTest, LargePicturesOfferToShrinkKeepingTheirCorner) {
    TestPageView view(&page);
    // Stands in for the dialog: it counts how often it is asked and gives the answer the test has
    // chosen.
    struct Question : IResizeGraphicsQuestion {
        int asked = 0;
        int answer = 4; // "Resize to 300 pixels"
        int AskResizeGraphics() override {
            ++asked;
            return answer;
        }
    } question;
    // Holds a pointer to the local question. TearDown removes it, also when an ASSERT ends the
    // test early.
    SetResizeGraphicsQuestion(&question);
    int& asked = question.asked;
    int& answer = question.answer;
    const CString wide = WritePng("wide.png", 900, 300);
    const CString small = WritePng("small.png", 250, 250);
    const CString square = WritePng("square.png", 800, 800);
    // Of the two files only the 900 x 300 one is large, so one question is expected.
    ASSERT_TRUE(InsertGraphicsFromPaths(&view, CContentType(), CPoint(0, 0), {wide, small}, 0, TRUE));
    EXPECT_EQ(asked, 1);
    auto* shrunk = static_cast<CGraphicObject*>(page.GetObjectList().GetHead());
    // 900 x 300 brought down to 300 wide is 300 x 100. The corner stays at (133, 100), where the
    // first inserted picture is placed, which gives a right side of 433 and a bottom of 200.
    EXPECT_EQ(shrunk->GetRect(), CRect(133, 100, 433, 200));
    EXPECT_EQ(shrunk->GetNativeSize(), CSize(300, 100)) << "the picture itself is resampled";
    // The answer of 300 pixels does not touch the smaller picture: it is not enlarged from 250 x
    // 250.
    EXPECT_EQ(Last(page)->GetSize(), CSize(250, 250));
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Insert graphic objects"));

    ASSERT_TRUE(InsertGraphicsFromPaths(&view, CContentType(), CPoint(0, 0), {square}, 0, TRUE));
    EXPECT_EQ(asked, 1) << "800 x 800 is not large";
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Insert graphic object"));

    // From here on the question is answered with Cancel.
    answer = -1;
    const int before = page.GetObjectList().GetCount();
    EXPECT_FALSE(InsertGraphicsFromPaths(&view, CContentType(), CPoint(0, 0), {wide}, 0, TRUE));
    EXPECT_EQ(page.GetObjectList().GetCount(), before) << "Cancel cancels the insertion";
}

TEST_F(PictureInsertionTest, UnreadableFilesAreToldAndSkipped) {
    TestPageView view(&page);
    const CString good = WritePng("good.png", 10, 10);
    const std::string bad = (m_folder / "bad.png").string();
    // This file exists but holds no picture, while gone.png is never written. The two failures
    // must lead to different messages.
    std::ofstream(bad) << "not a picture";
    prompts.Clear();
    // Still succeeds, because one of the three files could be inserted: a bad file does not stop
    // those after it.
    ASSERT_TRUE(InsertGraphicsFromPaths(&view, CContentType(), CPoint(0, 0),
                                        {CString(bad.c_str()), (m_folder / "gone.png").c_str(), good}, 0,
                                        TRUE));
    EXPECT_EQ(page.GetObjectList().GetCount(), 1);
    // One message for each failed file, in the order of the paths, and none for the good one. The
    // test must stop here on a wrong count, since both entries are read next.
    ASSERT_EQ(prompts.Asked().size(), 2u);
    EXPECT_NE(prompts.Asked()[0].text.Find("couldn't read"), -1);
    EXPECT_NE(prompts.Asked()[1].text.Find("couldn't find"), -1);
    // A background from a file replaces the page's picture as one step.
    ASSERT_TRUE(InsertGraphicsFromPaths(&view, CContentType(2, 0), CPoint(0, 0), {good}, 0, FALSE));
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Set Background"));
    // The background is not part of the object list, so the count stays at 1.
    EXPECT_EQ(page.GetObjectList().GetCount(), 1);
}

TEST_F(EditCommandsTest, DragDataOfPicturesAndGroupsLeavesTheClipboardAlone) {
    CGraphicObject* picture = AddPicture(page, CRect(5, 5, 25, 15));
    // GetDataSource returns a new source that the caller must delete. The clipboard is not
    // involved, as the check at the end confirms.
    std::unique_ptr<COleDataSource> single(picture->GetDataSource(nullptr, 30));
    ASSERT_TRUE(single);
    CSourceDataObject singleData(*single);
    EXPECT_EQ(ClassifyTransferData(&singleData), 1);
    // The header carries the picture's frame on the page, so the position travels with the data.
    EXPECT_EQ(CTransferHeader(&singleData).GetRect(), CRect(5, 5, 25, 15));
    // A picture that names its file travels as that file.
    picture->SetRemoteFileName("art/photo.jpg");
    std::unique_ptr<COleDataSource> file(picture->GetDataSource(nullptr, 0));
    CSourceDataObject fileData(*file);
    std::unique_ptr<CTransferData> record = ReadTransferRecord(&fileData);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetDataKind(), transferDataGraphicFile);
    EXPECT_EQ(record->GetFirstString(), CString("art/photo.jpg"));

    // The 10 is the list's block size, not a number of members: the list starts empty.
    CObList members(10);
    members.AddTail(new CTolvekObj(CRect(0, 0, 10, 10)));
    members.AddTail(new CTolvekObj(CRect(20, 0, 30, 10)));
    CCompoundObject group(members);
    std::unique_ptr<COleDataSource> groupSource(group.GetDataSource(nullptr, 0));
    ASSERT_TRUE(groupSource);
    CSourceDataObject groupData(*groupSource);
    EXPECT_EQ(ClassifyTransferData(&groupData), 2);
    // The smallest rectangle around both members, from the left of the first at 0 to the right of
    // the second at 30.
    EXPECT_EQ(CTransferHeader(&groupData).GetRect(), CRect(0, 0, 30, 10));
    EXPECT_EQ(clipboard.sets, 0) << "building drag data never changes the clipboard";
}

TEST_F(EditCommandsTest, CutAndPasteAllPutsEveryObjectBackInItsPlace) {
    TestPageView view(&page);
    AddPicture(page, CRect(10, 10, 30, 30));
    AddPicture(page, CRect(300, 200, 350, 260));
    view.CutAndPasteAll();
    ASSERT_EQ(page.GetObjectList().GetCount(), 2);
    // Both objects keep their order and their exact positions. An ordinary paste would have moved
    // them by the cascade.
    EXPECT_EQ(static_cast<CTolvekObj*>(page.GetObjectList().GetHead())->GetRect(), CRect(10, 10, 30, 30));
    EXPECT_EQ(Last(page)->GetRect(), CRect(300, 200, 350, 260));
    // Unlike the Paste command, this leaves nothing selected.
    EXPECT_TRUE(view.GetSelection().IsEmpty());
    view.OnEditUndo();
    EXPECT_EQ(page.GetObjectList().GetCount(), 0) << "the paste is one step";
    view.OnEditUndo();
    EXPECT_EQ(page.GetObjectList().GetCount(), 2) << "the cut is another";
}

TEST_F(EditCommandsTest, DraggingTheSelectionOutHandsOneObjectListRecordToTheDrag) {
    TestPageView view(&page);
    struct Drag : IDragSource {
        // Copies the source, so that it can be examined after the view's call has returned, and
        // reports the chosen effect at once instead of following the mouse.
        DWORD DoDragDrop(const COleDataSource& source, BOOL allowMove) override {
            taken = std::make_unique<COleDataSource>(source);
            moveAllowed = allowMove;
            return effect;
        }
        std::unique_ptr<COleDataSource> taken;
        // Starts as TRUE, so the check for FALSE below passes only if the view really handed over
        // FALSE.
        BOOL moveAllowed = TRUE;
        // In OLE's drop effects 1 is a copy and 0 is no drop.
        DWORD effect = 1;
    } drag;
    // The previous service is kept and put back at the end, because the replacement lives only as
    // long as this test.
    IDragSource* before = GetDragSourceService();
    SetDragSourceService(&drag);
    EXPECT_FALSE(view.StartSelectionDrag()) << "nothing selected, nothing dragged";
    view.Select(AddPicture(page, CRect(10, 10, 20, 20)), FALSE);
    view.Select(AddPicture(page, CRect(40, 30, 60, 50)), TRUE);
    EXPECT_TRUE(view.StartSelectionDrag());
    ASSERT_TRUE(drag.taken);
    CSourceDataObject data(*drag.taken);
    EXPECT_EQ(ClassifyTransferData(&data), 2);
    // The rectangle around both selected pictures: left and top from the first, right and bottom
    // from the second.
    EXPECT_EQ(CTransferHeader(&data).GetRect(), CRect(10, 10, 60, 50));
    EXPECT_FALSE(drag.moveAllowed) << "the selection is copied, never moved away";
    EXPECT_EQ(clipboard.sets, 0);
    // The view returns success only if the drag reports an effect, so the same selection now gives
    // FALSE.
    drag.effect = 0;
    EXPECT_FALSE(view.StartSelectionDrag()) << "a drag that dropped nowhere";
    SetDragSourceService(before);
}

TEST_F(PictureInsertionTest, AnAnimationIsRefusedAsABackground) {
    TestPageView view(&page);
    const std::string gif = (m_folder / "moving.gif").string();
    // Builds a GIF of two frames with an outside program and hides its error output. Whether it
    // worked is judged by the file alone, and without the file the test is skipped, not failed.
    std::system(("convert -size 8x8 xc:red xc:blue -loop 0 '" + gif + "' 2>/dev/null").c_str());
    if (!std::filesystem::exists(gif))
        GTEST_SKIP() << "ImageMagick's convert is needed";
    // Makes sure that the file is readable and recognised as an animation, so the refusal below
    // cannot be due to a broken file.
    ASSERT_TRUE(IsAnimatedImageFile(gif.c_str()));
    const int historyBefore = HistoryOf(page).GetCount();
    prompts.Clear();
    EXPECT_FALSE(InsertGraphicsFromPaths(&view, CContentType(2, 0), CPoint(0, 0), {gif.c_str()}, 0, FALSE));
    // The refusal is told in exactly one message, and no undo step is recorded for a background
    // that was not set.
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_NE(prompts.Asked()[0].text.Find("animation, which cannot be used for backgrounds"), -1);
    EXPECT_EQ(HistoryOf(page).GetCount(), historyBefore) << "the background is left as it was";
}
