/*
 * Checks the rectangle and byte helpers against fixed results, mostly from tables, so a new case
 * is one more row.
 */
#include "editor/model/bitmaps/RectHelpers.h"

#include <gtest/gtest.h>

namespace {
struct FitCase {
    CRect a, b;
    BOOL centre;
    CRect expected;
};

TEST(FitRectKeepAspect, FitsTheLargestRectangleOfTheSameProportions) {
    // Into a 40 x 40 box, 100 x 50 has the factors 0.4 and 0.8; the smaller one gives 40 x 20.
    // Centring halves the 20 spare rows, so top is 10 and bottom 30.
    const FitCase cases[] = {
        {{0, 0, 100, 50}, {0, 0, 40, 40}, FALSE, {0, 0, 40, 20}},
        {{0, 0, 100, 50}, {0, 0, 40, 40}, TRUE, {0, 10, 40, 30}},
        {{0, 0, 50, 100}, {0, 0, 40, 40}, FALSE, {0, 0, 20, 40}},
        {{0, 0, 50, 100}, {0, 0, 40, 40}, TRUE, {10, 0, 30, 40}},
        // Grows as well as shrinks, and normalises both rectangles.
        {{0, 0, 10, 5}, {100, 200, 300, 300}, FALSE, {100, 200, 300, 300}},
        {{10, 5, 0, 0}, {300, 300, 100, 200}, TRUE, {100, 200, 300, 300}},
        // Equal factors take the full width; half-way results round up.
        {{0, 0, 3, 3}, {0, 0, 9, 9}, FALSE, {0, 0, 9, 9}},
        {{0, 0, 2, 3}, {0, 0, 5, 5}, FALSE, {0, 0, 3, 5}},
        // A rectangle without width or height gives a line rather than a fault.
        {{0, 0, 0, 10}, {0, 0, 40, 40}, FALSE, {0, 0, 0, 40}},
        {{0, 0, 0, 0}, {5, 5, 45, 45}, TRUE, {5, 25, 45, 25}},
    };
    for (const FitCase& c : cases) {
        // The result is written into the first rectangle, so a copy keeps the case intact for the
        // message.
        CRect a = c.a;
        FitRectKeepAspect(a, c.b, c.centre);
        EXPECT_EQ(a, c.expected) << c.a.Width() << "x" << c.a.Height() << " into " << c.b.Width() << "x"
                                 << c.b.Height() << " centre " << c.centre;
    }
}

TEST(GetCascadeOffset, FansOutInDiagonalRunsOfFive) {
    // In steps of 20, x moves n % 5 steps and y moves n % 5 + n / 5 steps: n = 6 gives 20 and 40.
    const struct {
        int n;
        CPoint offset;
    } cases[] = {{0, {0, 0}}, {1, {20, 20}}, {4, {80, 80}}, {5, {0, 20}}, {6, {20, 40}}, {10, {0, 40}}};
    for (auto [n, offset] : cases)
        EXPECT_EQ(GetCascadeOffset(CPoint(100, 50), n), CPoint(100 + offset.x, 50 + offset.y)) << n;
}

TEST(BytesEqual, ComparesTheFirstBytes) {
    const BYTE a[] = {1, 2, 3, 4};
    const BYTE b[] = {1, 2, 3, 5};
    EXPECT_EQ(BytesEqual(a, b, 3), 1);
    EXPECT_EQ(BytesEqual(a, b, 4), 0);
    // A length of 0 compares nothing and counts as equal.
    EXPECT_EQ(BytesEqual(a, b, 0), 1);
}
} // namespace
