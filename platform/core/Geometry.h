/*
 * Integer geometry as small value types: adding a size to a point moves it, subtracting two points
 * gives a size, and a rectangle is built from four edges, a corner and a size, or two corners.
 * Edges are stored as given and may be inverted until NormalizeRect orders them; intersection and
 * union treat an inverted rectangle as empty. The rectangle operators go through IntersectRect and
 * UnionRect, so both forms follow the same rule for empty results. Coordinates and their sums must
 * fit a LONG.
 */
#pragma once
// Points, sizes and rectangles with the Win32 rules: a rectangle holds left/top, excludes right/bottom,
// and is empty when it has no area.

#include "Types.h"

#include <algorithm>

struct CSize {
    LONG cx = 0;
    LONG cy = 0;
    constexpr CSize() = default;
    constexpr CSize(LONG x, LONG y) : cx(x), cy(y) {}
    friend constexpr bool operator==(const CSize&, const CSize&) = default;
    constexpr CSize operator+(CSize o) const { return {cx + o.cx, cy + o.cy}; }
    constexpr CSize operator-(CSize o) const { return {cx - o.cx, cy - o.cy}; }
};

struct CPoint {
    LONG x = 0;
    LONG y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(LONG px, LONG py) : x(px), y(py) {}
    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
    constexpr void Offset(LONG dx, LONG dy) {
        x += dx;
        y += dy;
    }
    constexpr CPoint operator+(CSize s) const { return {x + s.cx, y + s.cy}; }
    constexpr CPoint operator-(CSize s) const { return {x - s.cx, y - s.cy}; }
    // The step from p to this point, negative when this point lies left of or above p: (7, 9) -
    // (2, 3) gives (5, 6).
    constexpr CSize operator-(CPoint p) const { return {x - p.x, y - p.y}; }
    constexpr CPoint& operator+=(CSize s) {
        x += s.cx;
        y += s.cy;
        return *this;
    }
};

struct CRect {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(LONG l, LONG t, LONG r, LONG b) : left(l), top(t), right(r), bottom(b) {}
    // Right and bottom end one past the last point held: corner (10, 20) with size (30, 40) gives
    // 10, 20, 40, 60, which holds x from 10 to 39.
    constexpr CRect(CPoint topLeft, CSize size)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy) {}
    constexpr CRect(CPoint topLeft, CPoint bottomRight)
        : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}
    friend constexpr bool operator==(const CRect&, const CRect&) = default;

    // Negative while the edges are inverted, so normalise first where a true extent is needed.
    constexpr LONG Width() const { return right - left; }
    constexpr LONG Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // The division drops the fraction towards zero: edges 1 and 4 give 2, edges -4 and -1 give -2.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

    // Win32 IsRectEmpty: no area (right <= left or bottom <= top).
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than empty: 5, 5, 5, 5 has no area but is not null.
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Of two rectangles sharing an edge, only one holds a point on it. An empty or inverted
    // rectangle holds no point.
    constexpr bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    constexpr void SetRect(LONG l, LONG t, LONG r, LONG b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // Each axis is ordered by itself: 8, 2, 3, 6 becomes 3, 2, 8, 6.
    constexpr void NormalizeRect() {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    constexpr void OffsetRect(LONG dx, LONG dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    constexpr void OffsetRect(CSize s) { OffsetRect(s.cx, s.cy); }
    constexpr void OffsetRect(CPoint p) { OffsetRect(p.x, p.y); }
    // Both sides move, so the width grows by twice dx: 10, 10, 20, 20 inflated by (2, 3) becomes
    // 8, 7, 22, 23.
    constexpr void InflateRect(LONG dx, LONG dy) {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    // Edges may cross: 0 to 4 deflated by 3 becomes 3 to 1, which counts as empty. Normalising it
    // afterwards would turn it into 1 to 3, with an area again.
    constexpr void DeflateRect(LONG dx, LONG dy) { InflateRect(-dx, -dy); }

    // Win32 IntersectRect: an empty result is set to all zeros and reported FALSE.
    constexpr BOOL IntersectRect(const CRect& a, const CRect& b) {
        // Built apart from this object, because the operators pass *this as an input. Rectangles
        // that only touch, 0 to 10 and 10 to 20, give left 10 and right 10, which is empty.
        CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        *this = r;
        return TRUE;
    }
    // Win32 UnionRect: empty inputs are ignored; both empty gives all zeros and FALSE.
    constexpr BOOL UnionRect(const CRect& a, const CRect& b) {
        if (a.IsRectEmpty() && b.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        // Without this case an empty rectangle would still pull the result to its position: all
        // zeros joined with 50, 50, 60, 60 would give 0, 0, 60, 60.
        if (a.IsRectEmpty()) {
            *this = b;
            return TRUE;
        }
        if (b.IsRectEmpty()) {
            *this = a;
            return TRUE;
        }
        *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom));
        return TRUE;
    }
    constexpr CRect operator&(const CRect& o) const {
        CRect r;
        r.IntersectRect(*this, o);
        return r;
    }
    constexpr CRect operator|(const CRect& o) const {
        CRect r;
        r.UnionRect(*this, o);
        return r;
    }
    // Starting from a default rectangle, repeated use gathers a bounding box: the first rectangle
    // with an area is taken whole.
    constexpr CRect& operator|=(const CRect& o) {
        UnionRect(*this, o);
        return *this;
    }
    constexpr CRect& operator&=(const CRect& o) {
        IntersectRect(*this, o);
        return *this;
    }
};
