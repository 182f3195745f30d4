/*
 * Checks the rectangle operations at their edges: empty and inverted rectangles, ones that just
 * touch, and the result left behind when an operation returns false.
 */
#include "platform/core/Geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, EmptinessFollowsWin32) {
    struct Case {
        CRect r;
        bool empty;
    };
    // The last rectangle runs from 10 to 0; a negative width counts as empty, just like zero
    // width.
    const Case cases[] = {
        {{0, 0, 0, 0}, true}, {{0, 0, 1, 1}, false}, {{5, 5, 5, 10}, true}, {{10, 0, 0, 10}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.r.IsRectEmpty(), c.empty);
}

TEST(Geometry, UnionIgnoresEmptyRectangles) {
    CRect u;
    EXPECT_TRUE(u.UnionRect(CRect(0, 0, 0, 0), CRect(10, 10, 20, 20)));
    EXPECT_EQ(u, CRect(10, 10, 20, 20));
    EXPECT_TRUE(u.UnionRect(CRect(0, 0, 5, 5), CRect(10, 10, 20, 20)));
    EXPECT_EQ(u, CRect(0, 0, 20, 20));
    // With both inputs empty the earlier result is cleared, not kept.
    EXPECT_FALSE(u.UnionRect(CRect(3, 3, 3, 9), CRect()));
    EXPECT_EQ(u, CRect());
}

TEST(Geometry, IntersectionOfDisjointRectanglesIsZero) {
    CRect r;
    // Right edges are exclusive, so rectangles meeting at x = 10 share nothing.
    EXPECT_FALSE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
    EXPECT_EQ(r, CRect());
    EXPECT_TRUE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
    EXPECT_EQ(r, CRect(5, 5, 10, 10));
}

TEST(Geometry, NormalizeAndPointTest) {
    CRect r(10, 20, 0, 5);
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(0, 5, 10, 20));
    EXPECT_TRUE(r.PtInRect(CPoint(0, 5)));
    EXPECT_FALSE(r.PtInRect(CPoint(10, 5)));
    r.OffsetRect(1, 1);
    EXPECT_EQ(r.TopLeft(), CPoint(1, 6));
    EXPECT_EQ(r.Size(), CSize(10, 15));
}
