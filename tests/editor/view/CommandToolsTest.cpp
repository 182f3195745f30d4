// The one-handed tools: each selects as the select tool does and then replays its command on the
// resulting selection; the duplicate tool copies linked pictures only; the resize tool resamples the
// picture to its new frame in the same undo step.
#include "ViewTestSupport.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/res/CommandIds.h"
#include "editor/view/CommandTools.h"
#include "editor/view/StatusProgress.h"
#include "tests/editor/model/PictureTestSupport.h"

#include "platform/gfx/Imaging.h"

#include <filesystem>
#include <memory>

using namespace viewtest;

namespace {
// A page view that keeps the commands handed to it instead of running them.
class CommandView : public TestPageView {
public:
    using TestPageView::TestPageView;
    std::vector<UINT> commands;
    // Returning TRUE reports the command as done while the page stays as it was, so a test sees
    // the ids sent and none of their effects.
    BOOL RunViewCommand(UINT id) override {
        commands.push_back(id);
        return TRUE;
    }
};

// A picture shown from a file.
class LinkedPicture : public CGraphicObject, public ILinkedPicture {
public:
    LinkedPicture(const CRect& rect, CString file) : CGraphicObject(rect), m_file(std::move(file)) {}
    CString GetLinkedFile() const override { return m_file; }

private:
    CString m_file;
};

// Builds a picture whose DIB has as many pixels as its frame has units: a 20 x 10 frame gets a 20
// x 10 DIB of one colour. Tests can then tell a copy's origin by its colour. Index -1 appends, so
// list order is the order of the calls.
CGraphicObject* WithPicture(CTolvekDoc& page, CGraphicObject* picture, COLORREF color) {
    const CRect r = picture->GetRect();
    picture->SetImageFromDIB(picturetest::SolidDib(r.Width(), r.Height(), color));
    // The frame was read before the image was set and is put back here, so the test's rectangle
    // holds even if setting an image changes it.
    picture->SetRect(r);
    page.InsertObject(picture, -1);
    return picture;
}

COLORREF PixelOf(CGraphicObject* picture, int x, int y) {
    return picturetest::DibPixel(picture->GetDIB(), x, y);
}

using CommandToolsTest = ViewFixture;
} // namespace

// Uses CommandView so that the object is not reordered: what is checked is the id the tool sends,
// after the click has gone through the select tool.
TEST_F(CommandToolsTest, EachHeldKeyReplaysItsCommandAfterTheSelectToolsGesture) {
    struct Case {
        int key;
        UINT command;
    } cases[] = {{'F', ID_BRING_TO_FRONT}, {'B', ID_SEND_TO_BACK}};
    for (const Case& c : cases) {
        // A new page and view for each key start with no selection and an empty command list, so
        // the exact comparison below holds for both cases.
        CTolvekDoc page;
        CommandView view(&page);
        auto* object = AddObject(page, CRect(100, 100, 150, 150));
        CHeldKeys::SetHeld(c.key, TRUE);
        // The point lies inside the object's 100..150 square, and press and release are at the
        // same place, so this is a click and not a move.
        view.Down(120, 120);
        view.Up(120, 120);
        EXPECT_TRUE(view.IsSelected(object)) << "the click selects first";
        // The whole list is compared, so the press and the release together must send the command
        // exactly once.
        EXPECT_EQ(view.commands, std::vector<UINT>{c.command});
        // On empty space the selection is cleared and the command finds nothing to act on.
        view.Down(300, 20);
        view.Up(300, 20);
        EXPECT_TRUE(view.GetSelection().IsEmpty());
        // The held keys are shared state outside the view. Without this release, F would still be
        // down while B is tested.
        CHeldKeys::SetHeld(c.key, FALSE);
    }
}

// Both objects start the same in each case, at (10, 10, 50, 30) and (40, 100, 60, 160). L takes
// the left side 10, so the second moves 30 left. R takes the right side 60, so the first moves 10
// right. E gives the second the first one's 40 x 20 and keeps its corner at (40, 100).
TEST_F(CommandToolsTest, AlignAndEqualSizeToolsArrangeTheSelectionAfterAMove) {
    struct Case {
        int key;
        CRect first, second;
        const char* description;
    } cases[] = {
        {'L', CRect(10, 10, 50, 30), CRect(10, 100, 30, 160), "Align left sides"},
        {'R', CRect(20, 10, 60, 30), CRect(40, 100, 60, 160), "Align right sides"},
        {'E', CRect(10, 10, 50, 30), CRect(40, 100, 80, 120), "Resize Objects"},
    };
    for (const Case& c : cases) {
        CTolvekDoc page;
        TestPageView view(&page);
        auto* first = AddObject(page, CRect(10, 10, 50, 30));
        auto* second = AddObject(page, CRect(40, 100, 60, 160));
        view.Select(first, TRUE);
        view.Select(second, TRUE);
        CHeldKeys::SetHeld(c.key, TRUE);
        // The click hits the second object alone, but both are already selected and must stay so
        // for the command to have two objects to arrange. Nothing is dragged, so a changed
        // rectangle comes from the command.
        view.Down(45, 110);
        view.Up(45, 110);
        CHeldKeys::SetHeld(c.key, FALSE);
        EXPECT_EQ(first->GetRect(), c.first) << char(c.key);
        EXPECT_EQ(second->GetRect(), c.second) << char(c.key);
        // The newest step must be the command's own: a step recorded later for the click would
        // show up here instead.
        EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString(c.description));
    }
}

TEST_F(CommandToolsTest, TheDuplicateToolCopiesLinkedPicturesFromTheirFileOrTheirPixels) {
    // The process id in the name keeps test programs running at the same time from overwriting
    // each other's picture.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vantrel-dup-" + std::to_string(::getpid()) + ".png");
    {
        CImageBitmap red;
        ASSERT_EQ(red.Create(1, 8, 6, 24, 1, nullptr, 0), 1);
        // Red in the file against blue on the page: the colour of a copied pixel shows which of
        // the two it was taken from. The file's 8 x 6 pixels also differ from the 20 x 10 frame.
        ASSERT_EQ(red.Fill(RGB(255, 0, 0)), 1);
        ASSERT_EQ(red.SaveFile(file.c_str(), imaging::kFormatPng, 0, 0), 1);
    }
    CTolvekDoc page;
    TestPageView view(&page);
    auto* fromFile =
        WithPicture(page, new LinkedPicture(CRect(10, 10, 30, 20), file.c_str()), RGB(0, 0, 255));
    auto* missing = WithPicture(page, new LinkedPicture(CRect(100, 10, 120, 30), "/nonexistent/gone.png"),
                                RGB(0, 255, 0));
    auto* plain = WithPicture(page, new CGraphicObject(CRect(200, 10, 220, 30)), RGB(0, 0, 0));
    auto* object = AddObject(page, CRect(300, 10, 320, 30));

    // One linked picture: one copy, 15 pixels right and down, as "Insert graphic object".
    view.Select(missing, FALSE);
    // Called directly, without a held key or a mouse event, so this tests the copying alone. The
    // result is the number of copies placed.
    EXPECT_EQ(CDuplicateTool::DuplicateLinkedPictures(&view), 1);
    // A new copy is appended, so it is the tail of the list. The dynamic cast checks that it is a
    // picture object as well.
    auto* copy = dynamic_cast<CGraphicObject*>(static_cast<CTolvekObj*>(page.GetObjectList().GetTail()));
    ASSERT_NE(copy, nullptr);
    // The original at (100, 10, 120, 30) moves by 15 both ways and keeps its 20 x 20 size.
    EXPECT_EQ(copy->GetRect(), CRect(115, 25, 135, 45));
    EXPECT_EQ(PixelOf(copy, 3, 3), RGB(0, 255, 0)) << "the file is gone: the page's own pixels";
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Insert graphic object"));

    // Several: one step; unlinked pictures and other objects are not copied.
    const int before = page.GetObjectList().GetCount();
    // Empties the selection first, so the loop's adding calls leave exactly the four originals
    // selected, without the earlier copy.
    view.Select(nullptr, FALSE);
    for (CTolvekObj* o : std::vector<CTolvekObj*>{fromFile, missing, plain, object})
        view.Select(o, TRUE);
    EXPECT_EQ(CDuplicateTool::DuplicateLinkedPictures(&view), 2);
    EXPECT_EQ(page.GetObjectList().GetCount(), before + 2);
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Insert graphic objects"));
    // Indexes start at 0, so index 5, the old count, is the first object that this call added. It
    // belongs to fromFile, which comes first both on the page and in the selection.
    auto* fileCopy = dynamic_cast<CGraphicObject*>(
        static_cast<CTolvekObj*>(page.GetObjectList().GetAt(page.GetObjectList().FindIndex(before))));
    ASSERT_NE(fileCopy, nullptr);
    // (10, 10, 30, 20) moved by 15. The copy takes the frame of the original, not the 8 x 6 size
    // of the file.
    EXPECT_EQ(fileCopy->GetRect(), CRect(25, 25, 45, 35));
    EXPECT_EQ(PixelOf(fileCopy, 2, 2), RGB(255, 0, 0)) << "from the linked file";
    // A single undo has to remove both copies.
    HistoryOf(page).Undo();
    EXPECT_EQ(page.GetObjectList().GetCount(), before);

    // Nothing linked: nothing placed, no step.
    const int steps = HistoryOf(page).GetCount();
    view.Select(plain, FALSE);
    EXPECT_EQ(CDuplicateTool::DuplicateLinkedPictures(&view), 0);
    EXPECT_EQ(HistoryOf(page).GetCount(), steps);
    std::filesystem::remove(file);
}

// The same copying reached through the mouse: the click selects the picture under it, then the
// tool copies that selection. The copy again lies 15 right and down, from (50, 50) to (65, 65).
TEST_F(CommandToolsTest, HoldingGAndClickingALinkedPicturePlacesACopy) {
    CTolvekDoc page;
    TestPageView view(&page);
    WithPicture(page, new LinkedPicture(CRect(50, 50, 90, 80), ""), RGB(9, 9, 9));
    CHeldKeys::SetHeld('G', TRUE);
    view.Down(60, 60);
    view.Up(60, 60);
    CHeldKeys::SetHeld('G', FALSE);
    // Must stop the test on failure: with one object the tail would be the original, not a copy.
    ASSERT_EQ(page.GetObjectList().GetCount(), 2);
    EXPECT_EQ(static_cast<CTolvekObj*>(page.GetObjectList().GetTail())->GetRect(), CRect(65, 65, 105, 95));
}

TEST_F(CommandToolsTest, TheResizeToolResamplesThePictureToItsNewFrameInOneStep) {
    struct Case {
        int shape; // the select tool with Ctrl hands over to the resize tool; the resize tool itself
        UINT flags;
    } cases[] = {{0, MK_CONTROL}, {13, 0}};
    for (const Case& c : cases) {
        CTolvekDoc page;
        TestPageView view(&page);
        auto* picture = WithPicture(page, new CGraphicObject(CRect(100, 100, 140, 120)), RGB(0, 128, 255));
        view.Select(picture, FALSE);
        // The current shape is static and shared by all views, so it is set for each case before
        // the drag begins.
        CPageTool::s_currentShape = c.shape;
        // The drag starts in the middle of the right side, x 140 and y 110, and goes 40 to the
        // right: the width grows from 40 to 80, the height stays 20.
        view.Drag(CPoint(140, 110), CPoint(180, 110), c.flags); // the right side: twice as wide
        EXPECT_EQ(picture->GetRect(), CRect(100, 100, 180, 120)) << c.shape;
        // CopyImage hands over a bitmap that the caller must delete.
        std::unique_ptr<CImageBitmap> now(picture->CopyImage());
        ASSERT_TRUE(now);
        // The bitmap itself must have 80 x 20 pixels. A picture merely stretched into the wider
        // frame would still have 40 x 20.
        EXPECT_EQ(CSize(now->GetWidth(), now->GetHeight()), CSize(80, 20)) << c.shape;
        // Inserting the picture directly records no step, so the one step here is the resize,
        // frame and pixels together. The single undo below must bring back both.
        EXPECT_EQ(HistoryOf(page).GetCount(), 1);
        EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Resize"));
        HistoryOf(page).Undo();
        std::unique_ptr<CImageBitmap> back(picture->CopyImage());
        EXPECT_EQ(CSize(back->GetWidth(), back->GetHeight()), CSize(40, 20));
        EXPECT_EQ(picture->GetRect(), CRect(100, 100, 140, 120));
    }
}

TEST_F(CommandToolsTest, TheResizeToolLeavesObjectsWithoutAPictureToTheSelectTool) {
    CTolvekDoc page;
    TestPageView view(&page);
    auto* object = AddObject(page, CRect(100, 100, 140, 120));
    view.Select(object, FALSE);
    // The same gesture as the Ctrl case of the test above, on an object that has no pixels to
    // resample.
    view.Drag(CPoint(140, 110), CPoint(180, 110), MK_CONTROL);
    EXPECT_EQ(object->GetRect(), CRect(100, 100, 180, 120));
    EXPECT_EQ(HistoryOf(page).GetCount(), 1) << "recorded once, as the select tool's resize";
    HistoryOf(page).Undo();
    EXPECT_EQ(object->GetRect(), CRect(100, 100, 140, 120));
}

namespace {
// Writes begin, steps and end into one list, so a test can compare their order as well as their
// number.
class CountingProgress : public IStatusProgress {
public:
    std::vector<std::string> log;
    void BeginProgress(int count) override { log.push_back("begin " + std::to_string(count)); }
    void StepProgress() override { log.push_back("step"); }
    void EndProgress() override { log.push_back("end"); }
};
} // namespace

TEST_F(CommandToolsTest, ResamplingALargePictureShowsItsProgressAndASmallOneDoesNot) {
    struct Case {
        CSize size;
        std::vector<std::string> log;
    } cases[] = {
        {{1100, 1000}, {"begin 3", "step", "step", "step", "end"}},
        {{40, 20}, {}},
    };
    CountingProgress progress;
    // The service keeps a pointer to a local object, so it is taken out again at the end of the
    // test.
    SetStatusProgress(&progress);
    for (const Case& c : cases) {
        progress.log.clear();
        CTolvekDoc page;
        TestPageView view(&page);
        // The window is larger than the picture, so the right side at x 1100 and the end of the
        // drag at 1130 are both within the client area.
        view.clientSize = CSize(1400, 1200);
        auto* picture = WithPicture(page, new CGraphicObject(CRect(CPoint(0, 0), c.size)), RGB(200, 100, 0));
        // The picture was inserted directly, so page size and scroll range are brought up to date
        // before the mouse is used on it.
        page.RecalcPageSize();
        view.SetScrollSizesFromPage();
        view.Select(picture, FALSE);
        const int middle = c.size.cy / 2;
        view.Drag(CPoint(c.size.cx, middle), CPoint(c.size.cx + 30, middle), MK_CONTROL);
        std::unique_ptr<CImageBitmap> now(picture->CopyImage());
        ASSERT_TRUE(now);
        // 1130 and 70 pixels: both pictures are resampled, so the empty log of the small one does
        // not come from a resize that never happened.
        EXPECT_EQ(now->GetWidth(), c.size.cx + 30);
        EXPECT_EQ(progress.log, c.log) << c.size.cx;
    }
    SetStatusProgress(nullptr);
}
