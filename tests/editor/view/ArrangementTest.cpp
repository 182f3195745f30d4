// The arrangement commands: nudge, push and pull, align, centre, make equal, space evenly and arrange in
// rows, each one undo step that Undo takes back whole, and nothing at all (no step) where the selection
// does not suit the command.
#include "ViewTestSupport.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/res/CommandIds.h"
#include "editor/view/Arrangement.h"
#include "editor/view/PageViewInput.h"
#include "tests/editor/model/PictureTestSupport.h"

#include <functional>
#include <memory>

#include <vector>

using namespace viewtest;

namespace {
// Checks the arrangement commands by their results: rectangles, picture sizes and entries in the
// undo history. Objects are added to a document and selected through a test view; a CArrangement
// built on that view then runs the command, either by its method or by command id through Run. The
// order of selection matters, because the first selected object is the model for centring and for
// making equal. Tests that loop over layouts mostly build a new document and view per case, so
// positions and step counts start afresh; the others use the fixture's page and count steps across
// the whole test.
class ArrangementTest : public ViewFixture {
protected:
    // Objects at the rectangles, selected in that order.
    std::vector<CTolvekObj*> Place(TestPageView& view, std::initializer_list<CRect> rects) {
        // The objects go into the fixture's page, so the view passed in must show that page.
        // Index, insertion order and selection order are the same in the result, which lets a test
        // speak of objects[0] as the first selected one.
        std::vector<CTolvekObj*> objects;
        for (const CRect& r : rects) {
            objects.push_back(AddObject(page, r));
            // TRUE adds to the selection, whereas FALSE, used further down, replaces it.
            view.Select(objects.back(), TRUE);
        }
        return objects;
    }
    // Copies the rectangles out, so a snapshot keeps its values when the objects move later.
    static std::vector<CRect> Rects(const std::vector<CTolvekObj*>& objects) {
        std::vector<CRect> rects;
        for (CTolvekObj* o : objects)
            rects.push_back(o->GetRect());
        return rects;
    }
    // Runs the command and checks it left exactly one step, whose Undo gives back the rectangles before.
    void ExpectOneUndoableStep(const std::vector<CTolvekObj*>& objects, const std::function<void()>& run,
                               const char* description) {
        // Both the rectangles and the step count have to be read before the command runs. The
        // count is compared as a difference, so the helper also works on a page that already has
        // history.
        const std::vector<CRect> before = Rects(objects);
        const int steps = HistoryOf(page).GetCount();
        run();
        // A failed ASSERT leaves only this helper, not the calling test. It keeps Undo from taking
        // back some earlier step when the command recorded none.
        ASSERT_EQ(HistoryOf(page).GetCount(), steps + 1) << description;
        EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString(description));
        const std::vector<CRect> after = Rects(objects);
        HistoryOf(page).Undo();
        EXPECT_EQ(Rects(objects), before) << description;
        // Redo also leaves the page as the command left it, so callers can check the new
        // rectangles afterwards and run a further command from there.
        HistoryOf(page).Redo();
        EXPECT_EQ(Rects(objects), after) << description;
    }

    CTolvekDoc page;
};

// Takes width and height where CRect takes right and bottom: At(5, 60, 20, 20) is CRect(5, 60, 25,
// 80).
CRect At(int left, int top, int width, int height) {
    return CRect(left, top, left + width, top + height);
}
} // namespace

TEST_F(ArrangementTest, ANudgeStopsEachObjectAtTheLeftAndTopEdgeOnItsOwn) {
    TestPageView view(&page);
    auto objects = Place(view, {At(0, 50, 20, 20), At(5, 60, 20, 20), At(30, 70, 20, 20)});
    // Moving by -3 takes the lefts 0, 5 and 30 to 0, 2 and 27. The limit works per object: the one
    // at the edge neither holds back the others nor prevents the step from being recorded.
    ExpectOneUndoableStep(
        objects, [&] { CArrangement(view).NudgeSelection(-3, 0); }, "Move");
    EXPECT_EQ(objects[0]->GetRect(), At(0, 50, 20, 20)) << "the one at the edge stays";
    EXPECT_EQ(objects[1]->GetRect(), At(2, 60, 20, 20));
    EXPECT_EQ(objects[2]->GetRect(), At(27, 70, 20, 20));
}

TEST_F(ArrangementTest, AnObjectBeyondTheLeftOrTopEdgeCanBeNudgedBackButNotFurtherOut) {
    TestPageView view(&page);
    auto objects = Place(view, {At(-20, -5, 20, 20)});
    struct Case {
        int dx, dy;
        CRect after;
    } cases[] = {{-1, 0, At(-20, -5, 20, 20)},
                 {0, -1, At(-20, -5, 20, 20)},
                 {1, 0, At(-19, -5, 20, 20)},
                 {0, 1, At(-19, -4, 20, 20)},
                 {10, 0, At(-9, -4, 20, 20)}};
    // The cases build on one another, as they move the same object: left goes from -20 to -19 and
    // then to -9, top from -5 to -4. Changing their order changes the expected rectangles.
    for (const Case& c : cases) {
        CArrangement(view).NudgeSelection(c.dx, c.dy);
        EXPECT_EQ(objects[0]->GetRect(), c.after) << c.dx << "," << c.dy;
    }
    // Of the five nudges, the first two would go further out and are refused, which leaves three
    // steps.
    EXPECT_EQ(HistoryOf(page).GetCount(), 3) << "the refused steps record nothing";
}

TEST_F(ArrangementTest, ArrowKeysMoveByOneOrTenTimesTheRepeatCountAsOneStep) {
    TestPageView view(&page);
    auto objects = Place(view, {At(100, 100, 20, 20)});
    struct Case {
        int key;
        bool shift;
        int repeat;
        CPoint moved;
    } cases[] = {{kKeyLeft, false, 1, {-1, 0}}, {kKeyRight, false, 1, {1, 0}}, {kKeyUp, false, 1, {0, -1}},
                 {kKeyDown, false, 1, {0, 1}},  {kKeyDown, true, 3, {0, 30}},  {kKeyLeft, true, 1, {-10, 0}}};
    for (const Case& c : cases) {
        // OnKeyDown is given only the key and the repeat count, so the Shift state must be set
        // before the call.
        CHeldKeys::SetHeld(VK_SHIFT, c.shift);
        const CRect before = objects[0]->GetRect();
        const int steps = HistoryOf(page).GetCount();
        // A repeat count of 3 with Shift moves by 3 * 10 = 30 in one go, and the history still
        // grows by a single step.
        EXPECT_TRUE(CPageViewInput::OnKeyDown(view, c.key, c.repeat));
        CRect expected = before;
        expected.OffsetRect(c.moved);
        EXPECT_EQ(objects[0]->GetRect(), expected) << c.key << (c.shift ? " with Shift" : "");
        EXPECT_EQ(HistoryOf(page).GetCount(), steps + 1);
    }
}

TEST_F(ArrangementTest, AlignmentMovesEveryObjectToTheOutermostEdgeAndRecordsOnlyChanges) {
    struct Case {
        UINT command;
        const char* description;
        std::vector<CRect> after;
    } cases[] = {
        {ID_ALIGN_LEFT, "Align left sides", {At(10, 0, 30, 10), At(10, 50, 20, 20)}},
        {ID_ALIGN_RIGHT, "Align right sides", {At(40, 0, 30, 10), At(50, 50, 20, 20)}},
        {ID_ALIGN_TOPS, "Align tops", {At(40, 0, 30, 10), At(10, 0, 20, 20)}},
        {ID_ALIGN_BOTTOMS, "Align bottoms", {At(40, 60, 30, 10), At(10, 50, 20, 20)}},
    };
    for (const Case& c : cases) {
        CTolvekDoc local;
        TestPageView view(&local);
        // The first object spans 40 to 70 across and 0 to 10 down, the second 10 to 30 and 50 to
        // 70. The outermost edges are therefore left 10, right 70, top 0 and bottom 70, and in
        // each case one object already sits on the edge and only the other moves.
        auto* a = AddObject(local, At(40, 0, 30, 10));
        auto* b = AddObject(local, At(10, 50, 20, 20));
        view.Select(a, TRUE);
        view.Select(b, TRUE);
        ASSERT_TRUE(CArrangement(view).CanRun(c.command));
        CArrangement(view).Run(c.command);
        EXPECT_EQ(a->GetRect(), c.after[0]) << c.description;
        EXPECT_EQ(b->GetRect(), c.after[1]) << c.description;
        EXPECT_EQ(HistoryOf(local).GetUndoDescription(), CString(c.description));
        // One Undo must restore both objects, including the one that the command had no need to
        // move.
        HistoryOf(local).Undo();
        EXPECT_EQ(a->GetRect(), At(40, 0, 30, 10));
        EXPECT_EQ(b->GetRect(), At(10, 50, 20, 20));
    }
}

TEST_F(ArrangementTest, FarEdgesNeverBecomeTheReference) {
    TestPageView view(&page);
    // The lefts are 32750, 40 and 60, so the first object comes back from beyond the limit and the
    // third moves by 20, both to 40.
    auto objects = Place(view, {At(32750, 0, 10, 10), At(40, 20, 10, 10), At(60, 40, 10, 10)});
    CArrangement(view).AlignLeft();
    EXPECT_EQ(objects[0]->GetRect().left, 40) << "a left beyond 32700 is moved, never the reference";
    EXPECT_EQ(objects[2]->GetRect().left, 40);
}

TEST_F(ArrangementTest, CentringUsesTheFirstObjectOrThePage) {
    page.SetPageSize(600, 400);
    // The width is read back from the page instead of being taken as 600; the fixed value 280
    // below is checked only if the page reports that width.
    const LONG pageCentre = page.GetPageSize().cx / 2;
    TestPageView view(&page);
    auto objects = Place(view, {At(100, 100, 41, 41), At(0, 0, 10, 10)});
    ExpectOneUndoableStep(
        objects, [&] { CArrangement(view).CenterHorizontally(); }, "Centering Objects");
    // The second object is 10 wide, so its left becomes 120 - 10 / 2 = 115. The first object is
    // the reference and does not move.
    EXPECT_EQ(objects[1]->GetRect(), At(115, 0, 10, 10)) << "centre 120: 100 + 41 / 2";
    ExpectOneUndoableStep(
        objects, [&] { CArrangement(view).CenterVertically(); }, "Centering Objects");
    EXPECT_EQ(objects[1]->GetRect(), At(115, 115, 10, 10));

    // Replaces the selection, leaving the first object alone for centring on the page.
    view.Select(objects[0], FALSE);
    ExpectOneUndoableStep(
        {objects[0]}, [&] { CArrangement(view).CenterOnPage(); }, "Centering to Page");
    // Half of 41 is 20 in whole numbers, so on a page 600 wide the left is 300 - 20 = 280. The top
    // stays at 100.
    EXPECT_EQ(objects[0]->GetRect(), At(pageCentre - 20, 100, 41, 41)) << "only the horizontal position";
    if (page.GetPageSize().cx == 600) {
        EXPECT_EQ(objects[0]->GetRect().left, 280);
    }
}

TEST_F(ArrangementTest, MakeEqualGivesTheFirstObjectsSizeToTheOthersButNotToSizeLockedOnes) {
    struct Case {
        UINT command;
        CSize third;
    } cases[] = {{ID_EQUAL_SIZE, {40, 30}}, {ID_EQUAL_WIDTH, {40, 5}}, {ID_EQUAL_HEIGHT, {7, 30}}};
    for (const Case& c : cases) {
        CTolvekDoc local;
        TestPageView view(&local);
        auto* reference = AddObject(local, At(0, 0, 40, 30));
        auto* locked = AddObject(local, At(100, 0, 10, 10));
        auto* third = AddObject(local, At(200, 50, 7, 5));
        // The locked object stays in the selection, between the reference and the third one, to
        // show that it is passed over without stopping the command for those after it.
        locked->SetSizeLock(TRUE);
        for (CTolvekObj* o : {reference, locked, third})
            view.Select(o, TRUE);
        CArrangement(view).Run(c.command);
        EXPECT_EQ(reference->GetRect(), At(0, 0, 40, 30));
        EXPECT_EQ(locked->GetRect(), At(100, 0, 10, 10));
        // The top left corner stays at (200, 50) and only the size changes. Equal width gives 40
        // by 5 and equal height 7 by 30, so the other dimension is kept.
        EXPECT_EQ(third->GetRect(), At(200, 50, c.third.cx, c.third.cy)) << c.command;
        EXPECT_EQ(HistoryOf(local).GetUndoDescription(), CString("Resize Objects"));
        HistoryOf(local).Undo();
        EXPECT_EQ(third->GetRect(), At(200, 50, 7, 5));
    }
}

TEST_F(ArrangementTest, SpacingLeavesEqualGapsWithTheRemainderInTheLastOnes) {
    struct Case {
        std::vector<CRect> before;
        bool shift, ctrl;
        std::vector<LONG> lefts;
    } cases[] = {
        // span 50, widths 30: gap 10.
        {{At(0, 0, 10, 10), At(15, 0, 10, 10), At(40, 0, 10, 10)}, false, false, {0, 20, 40}},
        // four objects with 11 pixels to share: gaps 3, 4, 4; the last ends where it was.
        {{At(0, 0, 10, 5), At(12, 0, 10, 5), At(30, 0, 10, 5), At(41, 0, 10, 5)},
         false,
         false,
         {0, 13, 27, 41}},
        // selected out of order: sorted by left.
        {{At(40, 0, 10, 10), At(0, 0, 10, 10), At(15, 0, 10, 10)}, false, false, {40, 0, 20}},
        // overlapping: edge to edge, one pixel apart with Shift.
        {{At(0, 0, 20, 10), At(10, 0, 20, 10)}, false, false, {0, 20}},
        {{At(0, 0, 20, 10), At(10, 0, 20, 10)}, true, false, {0, 21}},
        // Ctrl closes the gaps of objects that do not overlap.
        {{At(0, 0, 10, 10), At(50, 0, 10, 10)}, false, true, {0, 10}},
    };
    for (const Case& c : cases) {
        CTolvekDoc local;
        TestPageView view(&local);
        std::vector<CTolvekObj*> objects;
        for (const CRect& r : c.before) {
            objects.push_back(AddObject(local, r));
            view.Select(objects.back(), TRUE);
        }
        // The command takes its variant from the held keys, not from an argument, so they are set
        // just before it and released right after, or the next case would inherit them.
        CHeldKeys::SetModifiers(c.shift, c.ctrl, FALSE);
        CArrangement(view).SpaceEvenlyAcross();
        CHeldKeys::SetModifiers(FALSE, FALSE, FALSE);
        for (size_t i = 0; i < objects.size(); ++i) {
            // The expected lefts are in order of selection, not of position. In the case selected
            // as 40, 0, 15 the middle object is the third, and it is the one that goes to 20.
            EXPECT_EQ(objects[i]->GetRect().left, c.lefts[i]) << "object " << i;
            EXPECT_EQ(objects[i]->GetRect().Width(), c.before[i].Width());
        }
        EXPECT_EQ(HistoryOf(local).GetCount(), 1) << "recorded even where nothing moved";
        EXPECT_EQ(HistoryOf(local).GetUndoDescription(), CString("Space Across"));
    }
}

TEST_F(ArrangementTest, SpacingDownWorksOnTheVerticalAxis) {
    TestPageView view(&page);
    // From top 0 to bottom 50 there are 50 pixels, of which the heights take 30. The two gaps get
    // 10 each, so the middle object goes to top 20, while the different lefts 5, 9 and 3 stay.
    auto objects = Place(view, {At(5, 0, 10, 10), At(9, 15, 10, 10), At(3, 40, 10, 10)});
    ExpectOneUndoableStep(
        objects, [&] { CArrangement(view).SpaceEvenlyDown(); }, "Space Down");
    EXPECT_EQ(objects[1]->GetRect(), At(9, 20, 10, 10));
    EXPECT_EQ(objects[2]->GetRect(), At(3, 40, 10, 10));
}

TEST_F(ArrangementTest, ArrangingInRowsFitsLargeObjectsIntoTheirCellsAndLeavesSmallOnesTheirSize) {
    page.SetGridSpacing(15, 15);
    TestPageView view(&page);
    auto objects = Place(view, {At(300, 300, 200, 100), At(400, 10, 50, 20), At(0, 0, 30, 30)});
    ExpectOneUndoableStep(
        objects, [&] { CArrangement(view).ArrangeObjects(100, 50, 10, 10); }, "Move");
    EXPECT_EQ(objects[0]->GetRect(), At(15, 15, 100, 50));
    EXPECT_EQ(objects[1]->GetRect(), At(125, 15, 50, 20));
    EXPECT_EQ(objects[2]->GetRect(), At(235, 15, 30, 30));
}

TEST_F(ArrangementTest, ArrangingStartsANewRowOnceTheNextCellStartsBeyondThePage) {
    page.SetGridSpacing(15, 15);
    TestPageView view(&page);
    const LONG width = page.GetPageSize().cx;
    // Half the page width puts the second cell's start inside the page although its end lies
    // outside. With a width of 600 the cells would start at 15, 316 and 617, so the third one
    // opens a new row at top 15 + 40 + 5 = 60.
    const int cell = static_cast<int>(width / 2);
    auto objects = Place(view, {At(0, 0, 10, 10), At(0, 0, 10, 10), At(0, 0, 10, 10)});
    CArrangement(view).ArrangeObjects(cell, 40, 1, 5);
    EXPECT_EQ(objects[1]->GetRect().left, 15 + cell + 1) << "its cell starts inside the page";
    EXPECT_EQ(objects[2]->GetRect().TopLeft(), CPoint(15, 15 + 40 + 5));
}

TEST_F(ArrangementTest, PushAndPullMoveWhatLiesBelowTheSelectedObjectsTop) {
    struct Case {
        int step;
        std::vector<LONG> tops; // of the objects at 95, 100, 101, 102, 103
    } cases[] = {
        {1, {95, 100, 102, 103, 104}},
        {10, {105, 110, 111, 112, 113}},
        {-1, {95, 100, 101, 102, 102}},
    };
    for (const Case& c : cases) {
        CTolvekDoc local;
        TestPageView view(&local);
        auto* reference = AddObject(local, At(0, 100, 10, 10));
        std::vector<CTolvekObj*> others;
        for (int top : {95, 100, 101, 102, 103})
            others.push_back(AddObject(local, At(50, top, 10, 10)));
        auto* locked = AddObject(local, At(80, 200, 10, 10));
        locked->SetPositionLock(TRUE);
        view.Select(reference, FALSE);
        // The expected tops fit a test on where an object would land: it moves if its top plus the
        // step is more than 101, one below the reference's top. With -1, the object at 102 would
        // land on 101 and stays, while 103 goes to 102; with 10, even the one at 95 moves, to 105.
        CArrangement(view).PushPullObjects(c.step);
        for (size_t i = 0; i < others.size(); ++i)
            EXPECT_EQ(others[i]->GetRect().top, c.tops[i]) << "step " << c.step << ", object " << i;
        EXPECT_EQ(reference->GetRect().top, 100);
        // At 200 this object lies well below the reference, so only its position lock keeps it in
        // place.
        EXPECT_EQ(locked->GetRect().top, 200);
        EXPECT_EQ(HistoryOf(local).GetCount(), 1);
    }
}

TEST_F(ArrangementTest, ASelectionThatDoesNotSuitTheCommandChangesNothingAndRecordsNothing) {
    TestPageView view(&page);
    auto* one = AddObject(page, At(40, 40, 10, 10));
    auto* other = AddObject(page, At(80, 80, 10, 10));
    const UINT needTwo[] = {ID_ALIGN_LEFT,          ID_ALIGN_RIGHT,       ID_ALIGN_TOPS, ID_ALIGN_BOTTOMS,
                            ID_CENTER_HORIZONTALLY, ID_CENTER_VERTICALLY, ID_EQUAL_SIZE, ID_EQUAL_WIDTH,
                            ID_EQUAL_HEIGHT,        ID_SPACE_ACROSS,      ID_SPACE_DOWN, ID_ARRANGE_ON_PAGE};
    view.Select(one, FALSE);
    for (UINT id : needTwo) {
        EXPECT_FALSE(CArrangement(view).CanRun(id)) << id;
        // Run is called although CanRun has just refused, because Run itself must leave the
        // objects and the history alone.
        CArrangement(view).Run(id);
    }
    // Called directly with its sizes, so the method has to turn down a single selected object by
    // itself.
    CArrangement(view).ArrangeObjects(100, 100, 10, 10);
    // Nothing selected: nothing to nudge, centre or push.
    view.Select(nullptr, FALSE);
    for (UINT id : {ID_CENTER_ON_PAGE, ID_PUSH_OBJECTS_DOWN, ID_PULL_OBJECTS_UP}) {
        EXPECT_FALSE(CArrangement(view).CanRun(id)) << id;
        CArrangement(view).Run(id);
    }
    CArrangement(view).NudgeSelection(5, 5);
    // Two selected: push and pull need exactly one.
    view.Select(one, TRUE);
    view.Select(other, TRUE);
    EXPECT_FALSE(CArrangement(view).CanRun(ID_PUSH_OBJECTS_DOWN));
    CArrangement(view).PushPullObjects(5);
    // Already aligned: no change, no step.
    other->SetRect(At(40, 80, 10, 10));
    // Both objects now have left 40 and width 10, hence the same centre of 45, so neither command
    // finds anything to move.
    CArrangement(view).AlignLeft();
    CArrangement(view).CenterHorizontally();
    // One count at the end covers every call above; a single recorded step anywhere in the test
    // would show here.
    EXPECT_EQ(HistoryOf(page).GetCount(), 0);
    EXPECT_EQ(one->GetRect(), At(40, 40, 10, 10));
    EXPECT_EQ(other->GetRect(), At(40, 80, 10, 10));
}

TEST_F(ArrangementTest, PositionLockedObjectsStayWhereTheyStand) {
    TestPageView view(&page);
    auto objects = Place(view, {At(40, 40, 10, 10), At(10, 80, 10, 10), At(70, 120, 10, 10)});
    objects[0]->SetPositionLock(TRUE);
    // The smallest left is 10, so the locked object at 40 would have to move if its lock were
    // ignored.
    CArrangement(view).AlignLeft();
    CArrangement(view).NudgeSelection(0, 5);
    CArrangement(view).ArrangeObjects(20, 20, 5, 5);
    EXPECT_EQ(objects[0]->GetRect(), At(40, 40, 10, 10));
    // A width of 10 fits the cell of 20, so arranging does not enlarge the object.
    EXPECT_EQ(objects[2]->GetRect().Width(), 10);
    // Every object locked: no step at all.
    const int steps = HistoryOf(page).GetCount();
    for (CTolvekObj* o : objects)
        o->SetPositionLock(TRUE);
    // The three commands run with a selection that is large enough; it is the locks alone that
    // leave them without a change to record.
    CArrangement(view).AlignRight();
    CArrangement(view).NudgeSelection(3, 3);
    CArrangement(view).CenterOnPage();
    EXPECT_EQ(HistoryOf(page).GetCount(), steps);
}

TEST_F(ArrangementTest, WithTheResamplePreferenceMakeEqualResamplesThePicturesInTheSameStep) {
    GetUserPreferences()->m_bResample = TRUE;
    TestPageView view(&page);
    auto* reference = AddObject(page, At(0, 0, 60, 30));
    auto* picture = new CGraphicObject(At(100, 0, 20, 10));
    // The picture has as many pixels as its rectangle, 20 by 10, so a later difference in pixel
    // size comes from resampling.
    picture->SetImageFromDIB(picturetest::SolidDib(20, 10, RGB(10, 20, 30)));
    page.InsertObject(picture, -1);
    view.Select(reference, TRUE);
    view.Select(picture, TRUE);
    CArrangement(view).MakeEqualSize();
    // CopyImage hands over a bitmap that the caller must delete, which the unique_ptr does.
    std::unique_ptr<CImageBitmap> now(picture->CopyImage());
    ASSERT_TRUE(now);
    EXPECT_EQ(CSize(now->GetWidth(), now->GetHeight()), CSize(60, 30));
    EXPECT_EQ(picture->GetRect(), At(100, 0, 60, 30));
    EXPECT_EQ(HistoryOf(page).GetCount(), 1);
    // A single Undo must bring back both the pixels and the rectangle, as they were changed in one
    // step.
    HistoryOf(page).Undo();
    // The earlier copy does not follow the Undo, so the image is fetched again; reset frees the
    // old copy.
    now.reset(picture->CopyImage());
    EXPECT_EQ(CSize(now->GetWidth(), now->GetHeight()), CSize(20, 10));
    EXPECT_EQ(picture->GetRect(), At(100, 0, 20, 10));
}
