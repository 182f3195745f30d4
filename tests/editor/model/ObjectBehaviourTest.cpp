/*
 * Checks how a page object answers the mouse and the screen: where its handles lie, what a click
 * hits, how a drag reshapes it, when a lock asks the user and which pixels drawing changes.
 * Objects are built straight from a rectangle, and most tests need no page. Where preferences,
 * merging or prompts matter, the test installs scoped replacements first and then sets their
 * fields or queues an answer before the call that uses it. Drawing is checked by reading single
 * pixels just inside and just outside the expected edges.
 */
#include "ExportTestSupport.h"

#include "editor/model/page/HyperLink.h"

#include "platform/core/UserPrompts.h"
#include "platform/gfx/DC.h"

#include <gtest/gtest.h>

#include <memory>

using namespace exporttest;
using namespace modeltest;

namespace {

// The sides are odd, 101 by 51, so the middles show the rounding: (10 + 111) / 2 gives 60 and (20
// + 71) / 2 gives 45. Numbers outside 1 to 8, here 0 and 9, behave as handle 1.
TEST(ObjectHandles, PointsAndCursorsGoClockwiseFromTheTopLeft) {
    CTolvekObj object(CRect(10, 20, 111, 71));
    const struct {
        int handle;
        CPoint point;
        UINT cursor;
    } cases[] = {
        {1, {10, 20}, IDC_SIZENWSE}, {2, {60, 20}, IDC_SIZENS},    {3, {111, 20}, IDC_SIZENESW},
        {4, {111, 45}, IDC_SIZEWE},  {5, {111, 71}, IDC_SIZENWSE}, {6, {60, 71}, IDC_SIZENS},
        {7, {10, 71}, IDC_SIZENESW}, {8, {10, 45}, IDC_SIZEWE},    {0, {10, 20}, IDC_SIZENWSE},
        {9, {10, 20}, IDC_SIZENWSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(object.GetHandle(c.handle), c.point) << c.handle;
        EXPECT_EQ(object.GetHandleCursor(c.handle), c.cursor) << c.handle;
    }
    // Three units each way from (111, 71), which makes a rectangle 6 wide; the squares DrawTracker
    // inverts are 7 wide.
    EXPECT_EQ(object.GetHandleRect(5, nullptr), CRect(108, 68, 114, 74));
}

TEST(ObjectHandles, HitTestingTheObjectAndItsHandles) {
    CTolvekObj object(CRect(10, 10, 50, 30));
    SelectingView view;
    // Unselected: inside the position, right and bottom edges outside.
    EXPECT_EQ(object.HitTestHandle(10, 10, &view, FALSE), 1);
    // Without a view the handles are not considered, even for a selected object, so a point inside
    // the position answers 1.
    EXPECT_EQ(object.HitTestHandle(49, 29, nullptr, TRUE), 1);
    EXPECT_EQ(object.HitTestHandle(50, 20, &view, FALSE), 0);
    EXPECT_EQ(object.HitTestHandle(20, 30, &view, FALSE), 0);
    // Selected in a view: the handle squares, left and top inclusive.
    EXPECT_EQ(object.HitTestHandle(7, 7, &view, TRUE), 1);
    // The answer is the handle's number. Handle 5 sits at (50, 30) and its square covers 47 to 52
    // and 27 to 32, so (52, 32) is its last point and (53, 33) misses. The inside of a selected
    // object answers 0.
    EXPECT_EQ(object.HitTestHandle(52, 32, &view, TRUE), 5);
    EXPECT_EQ(object.HitTestHandle(53, 33, &view, TRUE), 0);
    EXPECT_EQ(object.HitTestHandle(30, 20, &view, TRUE), 0);
}

// One drag step: the rectangle before it, the handle pulled and where to, then the rectangle and
// the handle expected afterwards.
struct ResizeCase {
    const char* what;
    CRect start;
    int handle;
    CPoint to;
    UINT flags;
    bool text;
    CRect result;
    // What MoveHandleTo returns. It differs from handle once the drag has crossed the opposite
    // edge, so a caller must go on with the returned number.
    int heldHandle;
};

TEST(ObjectResize, HandlesKeepProportionsAtCornersAndFlipAcrossEdges) {
    // At a corner the new width decides the height, and the opposite corner stays put. Handle 7
    // pulled to (80, 200) leaves a width of 20, so at 2:1 the height is 10 and the top right stays
    // at (100, 0). Handle 5 pulled past (10, 10) to (0, 0) gives 10 by 5 on the other side of that
    // corner, and handle 1 is then held.
    const ResizeCase cases[] = {
        {"corner keeps the proportions", {0, 0, 100, 50}, 5, {300, 300}, 0, false, {0, 0, 300, 150}, 5},
        {"side handle distorts", {0, 0, 100, 50}, 4, {300, 300}, 0, false, {0, 0, 300, 50}, 4},
        {"flag 4 distorts at corners", {0, 0, 100, 50}, 5, {300, 300}, 4, false, {0, 0, 300, 300}, 5},
        {"a text resizes freely", {0, 0, 100, 50}, 5, {300, 300}, 0, true, {0, 0, 300, 300}, 5},
        {"below the bottom flips to 6", {0, 0, 100, 50}, 2, {50, 80}, 0, false, {0, 50, 100, 80}, 6},
        {"left of the left flips 4 to 8", {10, 0, 100, 50}, 4, {0, 20}, 0, false, {0, 0, 10, 50}, 8},
        {"both ways takes the opposite", {10, 10, 110, 60}, 5, {0, 0}, 0, false, {0, 5, 10, 10}, 1},
        {"handle 1 keeps the bottom-right", {0, 0, 100, 50}, 1, {60, 0}, 0, false, {60, 30, 100, 50}, 1},
        {"handle 7 keeps the top-right", {0, 0, 100, 50}, 7, {80, 200}, 0, false, {80, 0, 100, 10}, 7},
        {"handle 3 keeps the bottom-left", {0, 0, 100, 50}, 3, {40, 0}, 0, false, {0, 30, 40, 50}, 3},
    };
    for (const ResizeCase& c : cases) {
        std::unique_ptr<CTolvekObj> object;
        if (c.text)
            object = std::make_unique<TestText>(c.start);
        else
            object = std::make_unique<CTolvekObj>(c.start);
        // No BeginMove comes first, so the proportions here are those of the rectangle the object
        // was built with.
        EXPECT_EQ(object->MoveHandleTo(c.handle, c.to.x, c.to.y, nullptr, c.flags), c.heldHandle) << c.what;
        EXPECT_EQ(object->GetRect(), c.result) << c.what;
    }
}

TEST(ObjectResize, ProportionsComeFromTheRectangleAtTheStartOfTheDrag) {
    CTolvekObj object(CRect(0, 0, 100, 50));
    // FALSE means that no lock holds the move back.
    EXPECT_FALSE(object.BeginMove());
    object.MoveHandleTo(5, 200, 200, nullptr, 0);
    EXPECT_EQ(object.GetRect(), CRect(0, 0, 200, 100));
    // The next step of the same drag still follows 2:1, not the shape just made.
    object.MoveHandleTo(5, 60, 300, nullptr, 0);
    EXPECT_EQ(object.GetRect(), CRect(0, 0, 60, 30));
}

TEST(ObjectLocks, LockedObjectsAskOncePerMouseAction) {
    CScriptedPrompts prompts;
    CScopedPrompts scoped(&prompts);
    TestServices services;
    ScopedServices scopedServices(&services);

    CTolvekObj object(CRect(0, 0, 10, 10));
    object.SetPositionLock(TRUE);
    // A single answer is queued for the two calls that follow.
    prompts.Answer(IDNO);
    EXPECT_TRUE(object.BeginMove());
    EXPECT_TRUE(object.BeginMove()); // asked already: no second question
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].caption, "Object Is Locked");
    EXPECT_EQ(prompts.Asked()[0].text,
              "This object has been locked to prevent moving.\nWould you like to remove the lock?");
    EXPECT_EQ(prompts.Asked()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
    // The refusal ends the mouse action once, although BeginMove was called twice.
    EXPECT_EQ(services.endedActions, 1);
    EXPECT_FALSE(object.IsMoving());

    // A new lock asks again; Yes unlocks and the move starts.
    object.SetPositionLock(TRUE);
    prompts.Answer(IDYES);
    EXPECT_FALSE(object.BeginMove());
    EXPECT_TRUE(object.IsMoving());
    EXPECT_FALSE(object.GetPositionLock());

    object.SetSizeLock(TRUE);
    // The size lock has a question of its own, apart from the position lock's. Two calls add one
    // prompt, which brings the total to 3.
    prompts.Answer(IDNO);
    EXPECT_TRUE(object.BeginResize());
    EXPECT_TRUE(object.BeginResize());
    // The caption is spelled with a small "is" here and a capital "Is" for moving; the comparison
    // depends on it.
    EXPECT_EQ(prompts.Asked().back().caption, "Object is Locked");
    EXPECT_EQ(prompts.Asked().size(), 3u);

    // While a page file's objects are merged into the project, locked objects move without a question.
    CTolvekObj merged(CRect(0, 0, 10, 10));
    merged.SetPositionLock(TRUE);
    services.merging = TRUE;
    EXPECT_TRUE(merged.BeginMove());
    EXPECT_EQ(prompts.Asked().size(), 3u);
}

// A screen-sized picture of the page to draw into.
class ObjectDrawing : public ::testing::Test {
protected:
    void SetUp() override { m_services = std::make_unique<ScopedServices>(&m_testServices); }
    // The switch is global and one test turns it off, so it is turned on again for whichever test
    // comes next.
    void TearDown() override { SetHighlightDrawing(TRUE); }
    bool FramePixel(CBitmapDC& dc, int x, int y) { return dc.GetPixel(x, y) == m_testServices.highlight; }

    // Declared before m_services because members are destroyed in reverse order: the scoped
    // installation ends while the services it points to still exist.
    TestServices m_testServices;
    std::unique_ptr<ScopedServices> m_services;
    CTolvekDoc m_page;
};

TEST_F(ObjectDrawing, HighlightFrameFollowsThePreference) {
    auto* linked = new CTolvekObj(CRect(10, 10, 40, 30));
    auto* link = new CHyperLink;
    link->SetKind(CHyperLink::NORMAL);
    link->SetURL("a.html");
    linked->SetLink(link);
    m_page.InsertObject(linked, -1);
    auto* overlapping = new CTolvekObj(CRect(35, 25, 60, 50));
    m_page.InsertObject(overlapping, -1);

    // Values 0 and 1 frame neither object, 2 frames the one with a link and 3 frames both.
    const struct {
        int what;
        bool linkedFramed, overlappingFramed;
    } cases[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, true, true}};
    for (const auto& c : cases) {
        m_testServices.whatToHighlight = c.what;
        CBitmapDC dc(80, 80);
        CRect clip(0, 0, 80, 80);
        linked->Draw(&dc, &clip, TRUE);
        overlapping->Draw(&dc, &clip, TRUE);
        // The frame lies inside the position, two pixels wide.
        EXPECT_EQ(FramePixel(dc, 10, 10), c.linkedFramed) << c.what;
        EXPECT_EQ(FramePixel(dc, 11, 20), c.linkedFramed) << c.what;
        EXPECT_FALSE(FramePixel(dc, 12, 20)) << c.what;
        EXPECT_FALSE(FramePixel(dc, 40, 20)) << c.what;
        // (59, 49) is the last pixel inside the second object, whose right and bottom edges at 60
        // and 50 are exclusive.
        EXPECT_EQ(FramePixel(dc, 59, 49), c.overlappingFramed) << c.what;
    }

    // Outside the clip, or while objects are drawn into a picture, nothing is drawn.
    m_testServices.whatToHighlight = 2;
    CBitmapDC dc(80, 80);
    CRect away(60, 60, 80, 80);
    linked->Draw(&dc, &away, TRUE);
    SetHighlightDrawing(FALSE);
    // The clip is null this time, so clipping cannot be what keeps the frame away; the switch has
    // to do it.
    linked->Draw(&dc, nullptr, TRUE);
    EXPECT_FALSE(FramePixel(dc, 10, 10));
}

TEST_F(ObjectDrawing, TrackerInvertsTheHandleSquares) {
    CTolvekObj object(CRect(10, 10, 50, 30));
    CBitmapDC dc(80, 80, RGB(255, 255, 255));
    // State 0 leaves the bitmap untouched, while 1 and 2 both invert the squares.
    object.DrawTracker(&dc, 0);
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(255, 255, 255));
    object.DrawTracker(&dc, 1);
    // 7 x 7 squares from (x - 3, y - 3) around each handle.
    for (CPoint p : {CPoint(7, 7), CPoint(13, 13), CPoint(27, 7), CPoint(53, 33), CPoint(7, 20)})
        EXPECT_EQ(dc.GetPixel(p), RGB(0, 0, 0)) << p.x << "," << p.y;
    // The first two points lie one pixel outside the top left square, which covers 7 to 13; the
    // third is the middle of the object.
    for (CPoint p : {CPoint(6, 6), CPoint(14, 14), CPoint(30, 20)})
        EXPECT_EQ(dc.GetPixel(p), RGB(255, 255, 255)) << p.x << "," << p.y;
    // Drawn again, the squares invert back.
    object.DrawTracker(&dc, 2);
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(255, 255, 255));
}

// No services are installed here, so the double click passes just by returning.
TEST(ObjectProperties, WithoutTheEditorNothingIsEditedOrDragged) {
    CTolvekObj object(CRect(0, 0, 10, 10));
    object.OnDoubleClick();
    EXPECT_EQ(object.StartDrag(nullptr, 0), 0);
}

} // namespace
