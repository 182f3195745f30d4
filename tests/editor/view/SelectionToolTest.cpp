// The select tool: grid snapping, the drag threshold, the Shift axis lock, the page's left and top
// edges, handle resizing, crop offsets, the selection rules of clicks, Shift-clicks, double-clicks and
// the rubber band, and each gesture recorded as one undo step.
#include "ViewTestSupport.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/view/SelectionTool.h"
#include "editor/view/UndoGroup.h"
#include "tests/editor/model/PictureTestSupport.h"

#include <memory>

using namespace viewtest;

namespace {
// A picture whose kind is a rollover: its picture is resampled whenever it is resized.
class RolloverStandIn : public CGraphicObject {
public:
    explicit RolloverStandIn(const CRect& rect) : CGraphicObject(rect) {}
    BOOL IsRolloverKind() const override { return TRUE; }
};

// Paints a picture exactly as large as the object's rectangle, so one bitmap pixel stands for one
// page pixel and bitmap sizes can be compared with rectangles directly. The page is given the
// object, and the same pointer is returned for use in the test.
CGraphicObject* AddPicture(CTolvekDoc& page, CGraphicObject* picture, const picturetest::PixelFn& pixel) {
    CRect r = picture->GetRect();
    picture->SetImageFromDIB(picturetest::MakeDib24(r.Width(), r.Height(), pixel));
    page.InsertObject(picture, -1);
    return picture;
}

// The tool is looked up without a view, so its mode and handle belong to the tool and not to the
// page under test. Each gesture should therefore end with the button going up. The cast is not
// checked and relies on tool 0 being the select tool.
CSelectionTool& SelectTool() {
    return *static_cast<CSelectionTool*>(CPageTool::FindTool(0));
}

// Copies the selection in its own order. The comparisons below depend on that order, so {c, a} and
// {a, c} are different results.
std::vector<CTolvekObj*> Selection(TestPageView& view) {
    std::vector<CTolvekObj*> objects;
    for (POSITION pos = view.GetSelection().GetHeadPosition(); pos;)
        objects.push_back(static_cast<CTolvekObj*>(view.GetSelection().GetNext(pos)));
    return objects;
}
} // namespace

using SelectionToolTest = ViewFixture;

TEST(GridSnap, RoundToGridRoundsHalvesDownAndNegativesTowardZero) {
    // 35 by 10 lies exactly halfway and goes down to 30, while 36 goes up to 40. With a step of 11
    // the remainder of 36 is 3, which gives 33, and that of 39 is 6, which gives 44. Negative
    // numbers drop their remainder, so -37 becomes -30 although -40 is nearer. A step of 0 returns
    // the number as it is, without dividing.
    struct Case {
        int a, step, expected;
    } cases[] = {{37, 10, 40},   {35, 10, 30},   {36, 10, 40}, {36, 11, 33}, {39, 11, 44},
                 {-36, 10, -30}, {-37, 10, -30}, {0, 10, 0},   {20, 10, 20}, {7, 0, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundToGrid(c.a, c.step), c.expected) << c.a << " by " << c.step;
}

TEST_F(SelectionToolTest, AMovedRectangleLandsWithItsNearerEdgeOnTheGrid) {
    SnappingSite site;
    CTolvekDoc page;
    // The view reaches the snap switch and the grid through the page's site, so the site has to be
    // set before an offset is asked for.
    page.SetSiteDoc(&site);
    TestPageView view(&page);
    // Each axis is decided by itself. In the third row the left edge is 2 from the grid and the
    // right edge 3, so the offset across is -2; the top and bottom are both 4 away, the tie goes
    // to the bottom, and the offset down is 4.
    struct Case {
        CRect moved;
        BOOL snap;
        CSize grid;
        CPoint offset;
    } cases[] = {
        {CRect(102, 102, 157, 157), TRUE, {10, 10}, {-2, -2}}, // the left edge is nearer: 100 to 155
        {CRect(104, 104, 156, 156), TRUE, {10, 10}, {4, 4}},   // 4 against 4: bottom-right wins, 108 to 160
        {CRect(102, 104, 157, 156), TRUE, {10, 10}, {-2, 4}},
        {CRect(102, 102, 157, 157), FALSE, {10, 10}, {0, 0}}, // no snapping
        {CRect(102, 102, 157, 157), TRUE, {0, 10}, {0, 0}},   // a grid side of 0 snaps nothing
    };
    for (const Case& c : cases) {
        site.snap = c.snap;
        site.grid = c.grid;
        EXPECT_EQ(CSelectionTool::SnapRectOffset(&view, c.moved), c.offset)
            << c.moved.left << "," << c.moved.top;
    }
}

TEST_F(SelectionToolTest, AMoveStartsBeyondFourPixelsWithTheWholeTravel) {
    // The distance is measured for each axis alone: (124, 124) is more than 5 pixels away along
    // the diagonal but 4 on each axis, and nothing moves. In the third case 6 pixels down pass the
    // limit, and the 1 pixel across is then applied as well.
    struct Case {
        std::vector<CPoint> moves; // from the button-down at (120, 120)
        CRect expected;
    } cases[] = {
        {{{124, 120}, {120, 124}, {124, 124}}, CRect(100, 100, 150, 150)}, // never beyond 4
        {{{124, 120}, {125, 120}}, CRect(105, 100, 155, 150)},             // the fifth pixel: all 5
        {{{121, 123}, {121, 126}}, CRect(101, 106, 151, 156)},
        {{{125, 120}, {123, 121}}, CRect(103, 101, 153, 151)}, // once passed, every move follows
    };
    for (const Case& c : cases) {
        CTolvekDoc page;
        CTolvekObj* object = AddObject(page, CRect(100, 100, 150, 150));
        TestPageView view(&page);
        view.Down(120, 120);
        // Sent one at a time, because the result depends on the path: whether the limit was passed
        // earlier decides if a short move counts.
        for (CPoint p : c.moves)
            view.Move(p.x, p.y);
        EXPECT_EQ(object->GetRect(), c.expected) << c.moves.size();
        // The rectangle was checked with the button still down. Letting it go ends the gesture, so
        // the next case starts with the tool at rest.
        view.Up(c.moves.back().x, c.moves.back().y);
    }
}

TEST_F(SelectionToolTest, ShiftFirstFreezesThenLocksTheAxisOfTheLongerTravel) {
    // The travel of the frozen first step is lost. In the second case the mouse goes from 120 to
    // 130 without effect and then to 140, so the object moves 10 and not 20. In the last case the
    // mouse goes 35 further down, yet the lock chosen before keeps the object at its height.
    struct Case {
        std::vector<CPoint> moves;
        CRect expected;
    } cases[] = {
        {{{130, 122}}, CRect(100, 100, 150, 150)},                         // the first step freezes
        {{{130, 122}, {140, 125}}, CRect(110, 100, 160, 150)},             // then only across
        {{{122, 130}, {125, 140}}, CRect(100, 110, 150, 160)},             // or only down
        {{{130, 130}, {140, 140}}, CRect(100, 100, 150, 150)},             // equal travel keeps still
        {{{130, 122}, {140, 125}, {140, 160}}, CRect(110, 100, 160, 150)}, // the lock holds
    };
    for (const Case& c : cases) {
        CTolvekDoc page;
        CTolvekObj* object = AddObject(page, CRect(100, 100, 150, 150));
        TestPageView view(&page);
        view.Down(120, 120);
        for (CPoint p : c.moves)
            view.Move(p.x, p.y, MK_LBUTTON | MK_SHIFT);
        EXPECT_EQ(object->GetRect(), c.expected) << c.moves.size();
        view.Up(c.moves.back().x, c.moves.back().y, MK_SHIFT);
    }
}

TEST_F(SelectionToolTest, NoObjectIsMovedPastTheLeftOrTopEdge) {
    // The part of a step that would take any selected object past the edge is dropped for all of them.
    struct Case {
        // To (10, 70) is 10 left and 10 down. The left edge of a is at 5 and would land at -5, so
        // the whole movement across is dropped for both objects, not shortened to 5, while the 10
        // down still applies. The second case does the same for the other axis, where b already
        // touches the top.
        CPoint to; // from (20, 60)
        CRect a, b;
    } cases[] = {
        {{10, 70}, CRect(5, 50, 45, 90), CRect(60, 10, 80, 30)}, // a would pass the left edge
        {{30, 30}, CRect(15, 40, 55, 80), CRect(70, 0, 90, 20)}, // b would pass the top
        {{30, 70}, CRect(15, 50, 55, 90), CRect(70, 10, 90, 30)},
    };
    for (const Case& c : cases) {
        CTolvekDoc page;
        CTolvekObj* a = AddObject(page, CRect(5, 40, 45, 80));
        CTolvekObj* b = AddObject(page, CRect(60, 0, 80, 20));
        TestPageView view(&page);
        // Both are selected beforehand, and pressing on one of them keeps the pair, so the drag
        // carries them together.
        view.Select(a, TRUE);
        view.Select(b, TRUE);
        view.Down(20, 60);
        view.Move(c.to.x, c.to.y);
        view.Up(c.to.x, c.to.y);
        EXPECT_EQ(a->GetRect(), c.a) << c.to.x << "," << c.to.y;
        EXPECT_EQ(b->GetRect(), c.b) << c.to.x << "," << c.to.y;
    }
}

TEST_F(SelectionToolTest, AnObjectAlreadyBeyondTheEdgeCanBeBroughtBack) {
    CTolvekDoc page;
    CTolvekObj* object = AddObject(page, CRect(-30, -20, 20, 30));
    TestPageView view(&page);
    // Moving by (30, 25) takes the left edge from -30 to 0 and the top from -20 to 5. An object
    // that starts outside the page must not be held there by the edge rule.
    view.Drag(CPoint(10, 10), CPoint(40, 35));
    EXPECT_EQ(object->GetRect(), CRect(0, 5, 50, 55));
    view.Down(10, 10);
    // Six pixels back pass the drag limit. The left edge would go from 0 to -6 and the top from 5
    // to -1, so both directions are refused and the object stays.
    view.Move(4, 4); // and does not go back past the edge it reached
    view.Up(4, 4);
    EXPECT_EQ(object->GetRect(), CRect(0, 5, 50, 55));
}

TEST_F(SelectionToolTest, HandlesResizeTheOnlySelectedObject) {
    // The object is 100 x 50. Dragging the corner by (60, 30) keeps the ratio and gives 160 x 80,
    // but (60, 0) adds no height and so, without Shift, changes nothing. Dragging the right side
    // to 60 crosses the left edge at 100, and the result is stored the right way round, as 60 to
    // 100. Unlike a move, a resize past the page's edge is cut off at 0 instead of being dropped.
    struct Case {
        const char* name;
        CPoint handle; // where the drag starts
        CPoint to;
        UINT flags;
        CRect expected;
        // Handles are numbered clockwise from the top left corner, 1, to the left side, 8; the
        // corners are odd and the sides even. After crossing the opposite edge the right side's
        // handle 4 becomes 8, as it is now the left side.
        int handleAfter;
    } cases[] = {
        {"bottom side", {150, 150}, {150, 190}, 0, CRect(100, 100, 200, 190), 6},
        {"right side", {200, 125}, {240, 125}, 0, CRect(100, 100, 240, 150), 4},
        {"corner keeps proportions", {200, 150}, {260, 180}, 0, CRect(100, 100, 260, 180), 5},
        {"corner along one axis only", {200, 150}, {260, 150}, 0, CRect(100, 100, 200, 150), 5},
        {"corner with Shift distorts", {200, 150}, {260, 150}, MK_SHIFT, CRect(100, 100, 260, 150), 5},
        {"top-left corner keeps the bottom-right", {100, 100}, {50, 75}, 0, CRect(50, 75, 200, 150), 1},
        {"across the opposite edge", {200, 125}, {60, 125}, 0, CRect(60, 100, 100, 150), 8},
        {"never past the page's edge", {100, 125}, {-40, 125}, 0, CRect(0, 100, 200, 150), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTolvekDoc page;
        CTolvekObj* object = AddObject(page, CRect(100, 100, 200, 150));
        TestPageView view(&page);
        // The handles work for a single selected object, so it has to be selected before the
        // button goes down on one of them.
        view.Select(object, FALSE);
        view.Down(c.handle.x, c.handle.y, c.flags);
        EXPECT_EQ(SelectTool().GetMode(), CSelectionTool::modeResize);
        view.Move(c.to.x, c.to.y, MK_LBUTTON | c.flags);
        // Read while the button is still down, since the handle can change during the drag.
        EXPECT_EQ(SelectTool().GetHandle(), c.handleAfter);
        view.Up(c.to.x, c.to.y, c.flags);
        EXPECT_EQ(object->GetRect(), c.expected);
        CUndoHistory& history = HistoryOf(page);
        // The rectangle ended where it began, so the history must stay empty and there is nothing
        // to undo.
        if (c.expected == CRect(100, 100, 200, 150)) {
            EXPECT_EQ(history.GetCount(), 0);
            continue;
        }
        EXPECT_EQ(history.GetUndoDescription(), "Resize");
        history.Undo();
        EXPECT_EQ(object->GetRect(), CRect(100, 100, 200, 150));
    }
}

TEST_F(SelectionToolTest, ClicksShiftClicksDoubleClicksAndTheRubberBandSelect) {
    CTolvekDoc page;
    CTolvekObj* a = AddObject(page, CRect(10, 10, 60, 60));
    CTolvekObj* b = AddObject(page, CRect(100, 10, 150, 60));
    CTolvekObj* c = AddObject(page, CRect(100, 10, 150, 60)); // exactly over b
    CTolvekObj* d = AddObject(page, CRect(200, 200, 250, 250));
    TestPageView view(&page);
    using Objects = std::vector<CTolvekObj*>;
    // The steps share one view, and each starts from the selection the step before it left. Moving
    // or removing one changes what the later ones should expect.
    struct Step {
        const char* name;
        std::function<void()> act;
        Objects selected;
    } steps[] = {
        {"click",
         [&] {
             // A drag that ends where it began is a click, as it stays below the drag limit.
             view.Drag({20, 20}, {20, 20});
         },
         {a}},
        {"click another replaces",
         [&] {
             view.Drag({120, 20}, {120, 20});
         },
         {c}},
        {"the one on top wins",
         [&] {
             view.Drag({120, 20}, {120, 20});
         },
         {c}},
        {"Shift-click adds",
         [&] {
             view.Drag({20, 20}, {20, 20}, MK_SHIFT);
         },
         {c, a}},
        {"Shift-click on a selected one keeps it",
         [&] {
             view.Drag({20, 20}, {20, 20}, MK_SHIFT);
         },
         {c, a}},
        {"Shift-double-click removes", [&] { view.DoubleClick(20, 20, MK_SHIFT); }, {c}},
        {"Shift on empty space keeps",
         [&] {
             view.Drag({300, 100}, {300, 100}, MK_SHIFT);
         },
         {c}},
        {"empty space clears",
         [&] {
             view.Drag({300, 100}, {300, 100});
         },
         {}},
        {"a rubber band selects what it meets",
         [&] {
             // The band from (5, 5) to (110, 30) covers none of the three objects completely.
             // Touching them is enough, and it finds b as well as c, although c hides b from a
             // click.
             view.Drag({5, 5}, {110, 30});
         },
         {a, b, c}},
        {"Shift and a band add",
         [&] {
             // This band is drawn from right to left and meets d alone. Shift appends it to the
             // three already selected.
             view.Drag({300, 190}, {240, 240}, MK_SHIFT);
         },
         {a, b, c, d}},
        {"a band over nothing clears",
         [&] {
             view.Drag({300, 100}, {380, 150});
         },
         {}},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(Selection(view), s.selected) << s.name;
        EXPECT_FALSE(view.HasFeedback()) << s.name;
    }
    EXPECT_EQ(HistoryOf(page).GetCount(), 0) << "clicks record nothing";
}

TEST_F(SelectionToolTest, TheRubberBandShowsWhileItIsDragged) {
    CTolvekDoc page;
    TestPageView view(&page);
    view.Down(50, 40);
    view.Move(20, 90);
    ASSERT_TRUE(view.HasFeedback());
    // The drag went left and down, and the frame is put in order: left 20, top 40, right 50,
    // bottom 90.
    EXPECT_EQ(view.GetFeedback(), CRect(20, 40, 50, 90));
    view.Up(20, 90);
    EXPECT_FALSE(view.HasFeedback());
}

TEST_F(SelectionToolTest, AMoveIsOneUndoStepForTheWholeSelection) {
    CTolvekDoc page;
    CTolvekObj* a = AddObject(page, CRect(10, 10, 60, 60));
    CTolvekObj* b = AddObject(page, CRect(100, 10, 150, 60));
    TestPageView view(&page);
    view.Select(a, TRUE);
    view.Select(b, TRUE);
    // The mouse goes 30 across and 60 down, and both objects follow by the same amount although
    // only the first was grabbed.
    view.Drag(CPoint(20, 20), CPoint(50, 80));
    EXPECT_EQ(a->GetRect(), CRect(40, 70, 90, 120));
    EXPECT_EQ(b->GetRect(), CRect(130, 70, 180, 120));
    CUndoHistory& history = HistoryOf(page);
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_EQ(history.GetUndoDescription(), "Move");
    EXPECT_EQ(view.GetUndoMenuText(), "&Undo Move\tCtrl+Z");
    // Undone through the view and not through the history, because the view also empties the
    // selection, which is checked below.
    view.OnEditUndo();
    EXPECT_EQ(a->GetRect(), CRect(10, 10, 60, 60));
    EXPECT_EQ(b->GetRect(), CRect(100, 10, 150, 60));
    EXPECT_TRUE(view.GetSelection().IsEmpty());
    view.OnEditRedo();
    EXPECT_EQ(a->GetRect(), CRect(40, 70, 90, 120));
}

TEST_F(SelectionToolTest, CtrlLeavesACopyBehind) {
    CTolvekDoc page;
    CTolvekObj* a = AddObject(page, CRect(10, 10, 60, 60));
    TestPageView view(&page);
    view.Drag(CPoint(20, 20), CPoint(120, 20), MK_CONTROL);
    ASSERT_EQ(page.GetObjectList().GetCount(), 2);
    // The copy is put at the end of the list and stays in the old place, while the object that was
    // grabbed is the one that moves. Pointers to the original therefore follow the drag.
    auto* copy = static_cast<CTolvekObj*>(page.GetObjectList().GetTail());
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->GetRect(), CRect(10, 10, 60, 60));
    EXPECT_EQ(a->GetRect(), CRect(110, 10, 160, 60));
    EXPECT_NE(copy->GetName(), a->GetName());
    CUndoHistory& history = HistoryOf(page);
    // The copy and the move are separate steps, recorded in that order. The first Undo returns the
    // object to its place with the copy still on the page, and the second takes the copy away.
    EXPECT_EQ(history.GetCount(), 2);
    EXPECT_EQ(history.GetUndoDescription(), "Move");
    history.Undo();
    EXPECT_EQ(history.GetUndoDescription(), "&Copy Object");
    history.Undo();
    EXPECT_EQ(page.GetObjectList().GetCount(), 1);
}

TEST_F(SelectionToolTest, ALockedObjectAsksOnceAndIsNeitherMovedNorRecorded) {
    CTolvekDoc page;
    CTolvekObj* free = AddObject(page, CRect(10, 10, 60, 60));
    CTolvekObj* locked = AddObject(page, CRect(100, 10, 150, 60));
    locked->SetPositionLock(TRUE);
    TestPageView view(&page);
    view.Select(free, TRUE);
    view.Select(locked, TRUE);
    // The answer has to be waiting before the drag, because the question comes up in the middle of
    // it.
    prompts.Answer(IDNO);
    view.Drag(CPoint(20, 20), CPoint(40, 40));
    EXPECT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(view.postedUps, 1) << "the question ends the gesture with a released button";
    EXPECT_EQ(free->GetRect(), CRect(30, 30, 80, 80));
    EXPECT_EQ(locked->GetRect(), CRect(100, 10, 150, 60));
    // Starts at (40, 40) because the free object now covers (30, 30) to (80, 80). The second
    // gesture must move it again without repeating the question.
    view.Drag(CPoint(40, 40), CPoint(50, 50));
    EXPECT_EQ(prompts.Asked().size(), 1u) << "asked once";
    CUndoHistory& history = HistoryOf(page);
    // One step for each drag, so two Undos bring the free object back from (40, 40) to (10, 10).
    EXPECT_EQ(history.GetCount(), 2);
    history.Undo();
    history.Undo();
    EXPECT_EQ(free->GetRect(), CRect(10, 10, 60, 60));
    EXPECT_EQ(locked->GetRect(), CRect(100, 10, 150, 60));
}

TEST(CropOffsets, TheEdgesTheHandleMovedAreCutOff) {
    const CRect saved(100, 100, 200, 180);
    // The offset says where the kept part begins inside the old picture, so only a moved left or
    // top edge counts. For handle 7 the left edge goes from 100 to 120, which gives 20 across; the
    // bottom going from 180 to 170 changes the size but not the offset.
    struct Case {
        int handle;
        CRect crop;
        CPoint offset;
    } cases[] = {
        {5, CRect(100, 100, 160, 140), {0, 0}},   // bottom-right inward keeps the top-left
        {1, CRect(140, 140, 200, 180), {40, 40}}, // top-left inward keeps the bottom-right
        {2, CRect(100, 130, 200, 180), {0, 30}},  {6, CRect(100, 100, 200, 150), {0, 0}},
        {3, CRect(100, 110, 170, 180), {0, 10}},  {7, CRect(120, 100, 200, 170), {20, 0}},
        {4, CRect(100, 100, 150, 180), {0, 0}},   {8, CRect(130, 100, 200, 180), {30, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CropSourceOffset(c.handle, saved, c.crop), c.offset) << c.handle;
}

TEST_F(SelectionToolTest, CroppingWithCKeepsThePartInsideTheFrameAsOneStep) {
    // Four quadrants: red, green / blue, yellow.
    auto quadrants = [](int x, int y) {
        // The picture is 100 x 80, so the four colours meet at its middle, x = 50 and y = 40. The
        // colour of a pixel then tells which part of the picture was kept.
        if (y < 40)
            return x < 50 ? RGB(255, 0, 0) : RGB(0, 255, 0);
        return x < 50 ? RGB(0, 0, 255) : RGB(255, 255, 0);
    };
    // In the second case the frame begins 60 across and 50 down in the old picture, which is
    // wholly yellow. In the third the kept part is 60 wide, so its top left is still red and its
    // bottom right, just past x = 50, is yellow. Keeping the wrong part with the right size would
    // show in these colours.
    struct Case {
        CPoint handle, to;
        CRect expected;
        COLORREF topLeft, bottomRight;
    } cases[] = {
        {{200, 180}, {140, 130}, CRect(100, 100, 140, 130), RGB(255, 0, 0), RGB(255, 0, 0)},
        {{100, 100}, {160, 150}, CRect(160, 150, 200, 180), RGB(255, 255, 0), RGB(255, 255, 0)},
        {{200, 140}, {160, 140}, CRect(100, 100, 160, 180), RGB(255, 0, 0), RGB(255, 255, 0)},
        {{200, 180}, {200, 180}, CRect(100, 100, 200, 180), RGB(255, 0, 0), RGB(255, 255, 0)}, // no crop
    };
    for (const Case& c : cases) {
        CTolvekDoc page;
        CGraphicObject* picture = AddPicture(page, new CGraphicObject(CRect(100, 100, 200, 180)), quadrants);
        TestPageView view(&page);
        view.Select(picture, FALSE);
        // The key must be held before the button goes down, because that is when the tool chooses
        // between cropping and resizing.
        CHeldKeys::SetHeld('C', TRUE);
        view.Down(c.handle.x, c.handle.y);
        EXPECT_EQ(SelectTool().GetMode(), CSelectionTool::modeCrop);
        EXPECT_FALSE(view.capture) << "the crop takes no capture";
        // Sent without the button flag: the crop frame follows the mouse even so. The frame is
        // only feedback until the button goes up.
        view.Move(c.to.x, c.to.y, 0);
        EXPECT_EQ(view.GetFeedback(), c.expected);
        view.Up(c.to.x, c.to.y);
        // The held key is shared state and would turn the next handle drag into a crop. It is
        // released before the ASSERT below, which can leave the function early.
        CHeldKeys::SetHeld('C', FALSE);
        EXPECT_FALSE(view.HasFeedback());
        EXPECT_EQ(picture->GetRect(), c.expected);
        std::unique_ptr<CImageBitmap> image(picture->CopyImage());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetWidth(), c.expected.Width());
        EXPECT_EQ(image->GetHeight(), c.expected.Height());
        EXPECT_EQ(image->GetPixelColor(1, 1), c.topLeft);
        // Row first, then column. Both probes lie one pixel inside the corner, away from the
        // outermost row and column.
        EXPECT_EQ(image->GetPixelColor(image->GetHeight() - 2, image->GetWidth() - 2), c.bottomRight);
        CUndoHistory& history = HistoryOf(page);
        if (c.expected == CRect(100, 100, 200, 180)) {
            EXPECT_EQ(history.GetCount(), 0);
            continue;
        }
        EXPECT_EQ(history.GetCount(), 1);
        EXPECT_EQ(history.GetUndoDescription(), "Resize");
        history.Undo();
        EXPECT_EQ(picture->GetRect(), CRect(100, 100, 200, 180));
        // The image is a copy and does not follow the object, so a new one is taken after Undo.
        // Full width and a yellow pixel at row 75, column 95 show that the cut-off pixels are
        // back, not just the rectangle.
        image.reset(picture->CopyImage());
        EXPECT_EQ(image->GetWidth(), 100);
        EXPECT_EQ(image->GetPixelColor(75, 95), RGB(255, 255, 0));
    }
}

TEST_F(SelectionToolTest, AResizedRolloverHasItsPictureResampledInTheSameStep) {
    CTolvekDoc page;
    auto* rollover = static_cast<CGraphicObject*>(AddPicture(
        page, new RolloverStandIn(CRect(100, 100, 140, 120)), [](int, int) { return RGB(0, 128, 255); }));
    TestPageView view(&page);
    view.Select(rollover, FALSE);
    // The shown width goes from 40 to 80 and the bitmap must follow, without Ctrl or the
    // preference being set here.
    view.Drag(CPoint(140, 110), CPoint(180, 110)); // the right side: twice as wide
    EXPECT_EQ(rollover->GetRect(), CRect(100, 100, 180, 120));
    std::unique_ptr<CImageBitmap> image(rollover->CopyImage());
    EXPECT_EQ(image->GetWidth(), 80);
    CUndoHistory& history = HistoryOf(page);
    // If the resampling had a step of its own, the single Undo below would bring back the bitmap
    // or the rectangle but not both.
    EXPECT_EQ(history.GetCount(), 1);
    history.Undo();
    image.reset(rollover->CopyImage());
    EXPECT_EQ(image->GetWidth(), 40);
    EXPECT_EQ(rollover->GetRect(), CRect(100, 100, 140, 120));
}

TEST_F(SelectionToolTest, CtrlOrTheResamplePreferenceResamplesAResizedPicture) {
    // Width is that of the bitmap, not of the rectangle, which the drag doubles in every case.
    // Without Ctrl and without the preference the bitmap keeps its 40 pixels and is merely shown
    // wider. Either one alone brings it to 80. On a handle Ctrl asks for resampling, while on the
    // object itself it leaves a copy.
    struct Case {
        UINT flags;
        BOOL resample;
        int width;
    } cases[] = {{0, FALSE, 40}, {MK_CONTROL, FALSE, 80}, {0, TRUE, 80}};
    for (const Case& c : cases) {
        // The preferences outlive the page and the view, so each case writes its own value before
        // the drag, also when it is FALSE.
        GetUserPreferences()->m_bResample = c.resample;
        CTolvekDoc page;
        CGraphicObject* picture = AddPicture(page, new CGraphicObject(CRect(100, 100, 140, 120)),
                                             [](int, int) { return RGB(1, 2, 3); });
        TestPageView view(&page);
        view.Select(picture, FALSE);
        view.Drag(CPoint(140, 110), CPoint(180, 110), c.flags);
        std::unique_ptr<CImageBitmap> image(picture->CopyImage());
        EXPECT_EQ(image->GetWidth(), c.width) << c.flags << c.resample;
        EXPECT_EQ(HistoryOf(page).GetCount(), 1);
    }
}
