// Where a docked bar's parts lie for each side, how it takes its strip of the frame, how far its
// splitter may travel and which side a dragged gripper docks it to.
#include "editor/shell/DockedBarGeometry.h"

#include <gtest/gtest.h>

namespace {
struct SideLayout {
    DWORD side;
    CRect borders, splitter, hit, gripper, close;
};

// A bar of 200 x 300 pixels on each side.
const SideLayout kLayouts[] = {
    {kDockLeft, {0, 14, 7, 0}, {193, 0, 200, 300}, {196, 0, 200, 300}, {2, 1, 176, 12}, {180, 1, 192, 13}},
    {kDockTop, {14, 3, 0, 7}, {0, 293, 200, 300}, {0, 296, 200, 300}, {1, 20, 12, 291}, {1, 4, 13, 16}},
    {kDockRight, {8, 14, 0, 0}, {0, 0, 8, 300}, {0, 0, 5, 300}, {10, 1, 183, 12}, {187, 1, 199, 13}},
    {kDockBottom, {14, 8, 0, 0}, {0, 0, 200, 8}, {0, 0, 200, 5}, {1, 25, 12, 298}, {1, 9, 13, 21}},
};

TEST(DockedBarGeometryTest, EachSideKeepsItsGripperSplitterAndCloseButton) {
    for (const SideLayout& p : kLayouts) {
        SCOPED_TRACE(p.side);
        CSize client(200, 300);
        EXPECT_EQ(GetDockBorders(p.side), p.borders);
        EXPECT_EQ(GetSplitterStrip(p.side, client), p.splitter);
        EXPECT_EQ(GetSplitterHitStrip(p.side, client), p.hit);
        EXPECT_EQ(GetGripperRect(p.side, client), p.gripper);
        EXPECT_EQ(GetCloseButtonRect(p.side, client), p.close);
        // The hit strip lies inside the splitter, and neither the gripper nor the close button reaches it.
        CRect both;
        EXPECT_TRUE(both.IntersectRect(p.hit, p.splitter) && both == p.hit);
        EXPECT_FALSE(both.IntersectRect(p.gripper, p.splitter));
        EXPECT_FALSE(both.IntersectRect(p.close, p.splitter));
        EXPECT_FALSE(both.IntersectRect(p.close, p.gripper));
        // The borders go and come back.
        CRect r(0, 0, 200, 300);
        ShrinkByDockBorders(p.side, r);
        EXPECT_EQ(r, CRect(p.borders.left, p.borders.top, 200 - p.borders.right, 300 - p.borders.bottom));
        GrowByDockBorders(p.side, r);
        EXPECT_EQ(r, CRect(0, 0, 200, 300));
    }
}

TEST(DockedBarGeometryTest, ALayoutCutsTheBarFromTheSideAndLeavesTheRest) {
    struct Case {
        DWORD side;
        CRect bar, rest;
    } cases[] = {
        // 180 x 120 of content, plus the borders across the bar.
        {kDockLeft, {0, 0, 187, 700}, {187, 0, 1000, 700}},
        {kDockRight, {812, 0, 1000, 700}, {0, 0, 812, 700}},
        {kDockTop, {0, 0, 1000, 130}, {0, 130, 1000, 700}},
        {kDockBottom, {0, 572, 1000, 700}, {0, 0, 1000, 572}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        CRect offered(0, 0, 1000, 700);
        CRect inner = offered;
        ShrinkByDockBorders(c.side, inner);
        EXPECT_EQ(CutDockedBarRect(c.side, offered, inner, CSize(180, 120)), c.bar);
        EXPECT_EQ(offered, c.rest);
        // The same free rectangle again: the kept bar takes the same strip.
        CRect again(0, 0, 1000, 700);
        TakeKeptBarStrip(c.side, again, c.bar);
        EXPECT_EQ(again, c.rest);
    }
    // Content windows narrower than the inner rectangle (a tab control's frame, say): the bar keeps the
    // room between them and takes the requested content width on top.
    CRect offered(50, 10, 950, 690);
    CRect inner(60, 30, 600, 690);
    EXPECT_EQ(CutDockedBarRect(kDockLeft, offered, inner, CSize(100, 0)), CRect(50, 10, 510, 690));
    EXPECT_EQ(offered, CRect(510, 10, 950, 690));
}

TEST(DockedBarGeometryTest, TheSplitterStopsAtTheMinimumAndWhereTheDocumentAreaEnds) {
    struct Case {
        DWORD side;
        CPoint press;
        CSize bar, minOuter;
        CRect hit, limits, ghost;
    } cases[] = {
        {kDockLeft,
         {185, 300},
         {187, 700},
         {127, 0},
         {183, 0, 187, 700},
         {125, 0, 785, 700},
         {184, 0, 186, 700}},
        {kDockRight, {2, 300}, {188, 700}, {128, 0}, {0, 0, 5, 700}, {-598, 0, 62, 700}, {1, 0, 4, 700}},
        {kDockTop,
         {500, 128},
         {1000, 130},
         {0, 80},
         {0, 126, 1000, 130},
         {0, 78, 1000, 528},
         {0, 127, 1000, 129}},
        {kDockBottom, {500, 2}, {1000, 128}, {0, 78}, {0, 0, 1000, 5}, {0, -398, 1000, 52}, {0, 1, 1000, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        CRect limits = CalcTrackLimits(c.side, c.press, c.bar, c.minOuter, CSize(600, 400), c.hit);
        EXPECT_EQ(limits, c.limits);
        EXPECT_EQ(CalcSizingGhost(c.side, c.hit), c.ghost);
        // Far beyond either end the pointer stops at the limits; the bar then has its minimum outer size,
        // or the document area has nothing left.
        CPoint low = ClampToTrackLimits(CPoint(-5000, -5000), limits);
        CPoint high = ClampToTrackLimits(CPoint(5000, 5000), limits);
        EXPECT_EQ(low, CPoint(limits.left, limits.top));
        EXPECT_EQ(high, CPoint(limits.right, limits.bottom));
        int shrink = IsVerticalDockSide(c.side) ? c.bar.cx - c.minOuter.cx : c.bar.cy - c.minOuter.cy;
        CPoint toMinimum = (c.side == kDockLeft || c.side == kDockTop) ? low : high;
        CPoint toMaximum = (c.side == kDockLeft || c.side == kDockTop) ? high : low;
        CSize content(500, 500);
        CSize smallest = ApplySizingTravel(c.side, content, SizingAxisTravel(c.side, c.press, toMinimum));
        CSize largest = ApplySizingTravel(c.side, content, SizingAxisTravel(c.side, c.press, toMaximum));
        if (IsVerticalDockSide(c.side)) {
            EXPECT_EQ(smallest, CSize(500 - shrink, 500));
            EXPECT_EQ(largest, CSize(500 + 600, 500));
        } else {
            EXPECT_EQ(smallest, CSize(500, 500 - shrink));
            EXPECT_EQ(largest, CSize(500, 500 + 400));
        }
        // A click without moving changes nothing.
        EXPECT_EQ(SizingAxisTravel(c.side, c.press, ClampToTrackLimits(c.press, limits)), 0);
    }
    // A bar already smaller than its minimum cannot be made smaller still.
    CRect limits = CalcTrackLimits(kDockLeft, CPoint(95, 10), CSize(100, 500), CSize(150, 0), CSize(600, 400),
                                   CRect(96, 0, 100, 500));
    EXPECT_EQ(ClampToTrackLimits(CPoint(0, 10), limits).x, 145);
}

TEST(DockedBarGeometryTest, TheGripperDocksTowardsTheSideThePointerLeansTo) {
    CSize client(1000, 800);
    CRect bar(0, 0, 187, 800);
    struct Case {
        CPoint point;
        DWORD side;
    } cases[] = {
        {{500, 100}, kDockTop},
        {{500, 700}, kDockBottom},
        {{900, 400}, kDockRight},
        {{300, 400}, kDockLeft},
        {{700, 200}, kDockRight}, // a tie goes to left or right
        {{300, 600}, kDockLeft},
        {{500, 400}, kDockLeft}, // the centre itself
        {{100, 400}, kDockLeft},
        {{100, 50}, kDockLeft}, // over the bar itself
        {{-5, 400}, kDockLeft},
        {{1000, 400}, kDockLeft}, // outside the client area
        {{600, 800}, kDockLeft},
        {{600, 799}, kDockBottom}, // the bottom edge is outside, the last row
                                   // inside
        {{520, 401}, kDockRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(CalcDropSide(c.point, client, bar, kDockLeft), c.side);
    }
}

TEST(DockedBarGeometryTest, TheDockingFrameIsTheBarOrAStripAlongTheNewEdge) {
    CSize client(1000, 800);
    CRect bar(0, 0, 187, 800);
    CSize minimum(134, 96);
    EXPECT_EQ(CalcDockingFrame(kDockLeft, kDockLeft, bar, client, minimum), bar);
    EXPECT_EQ(CalcDockingFrame(kDockTop, kDockLeft, bar, client, minimum), CRect(0, 0, 1000, 96));
    EXPECT_EQ(CalcDockingFrame(kDockRight, kDockLeft, bar, client, minimum), CRect(866, 0, 1000, 800));
    EXPECT_EQ(CalcDockingFrame(kDockBottom, kDockLeft, bar, client, minimum), CRect(0, 704, 1000, 800));
    // Clipped to the client area.
    EXPECT_EQ(CalcDockingFrame(kDockLeft, kDockLeft, CRect(-20, -10, 187, 900), client, minimum),
              CRect(0, 0, 187, 800));
    EXPECT_EQ(CalcDockingFrame(kDockTop, kDockLeft, bar, client, CSize(0, 2000)), CRect(0, 0, 1000, 800));
}
} // namespace
