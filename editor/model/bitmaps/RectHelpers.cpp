/*
 * Fits rectangles, places cascaded objects and compares bytes, in functions that share no state.
 */
#include "editor/model/bitmaps/RectHelpers.h"

#include <cmath>
#include <cstring>

namespace {
// Scales a length, rounding half up; a zero length stays zero whatever the factor.
LONG ScaleLength(LONG length, double factor) {
    // A zero length may meet an infinite factor, and that product is not a number.
    if (length == 0)
        return 0;
    double scaled = std::floor(length * factor + 0.5);
    if (!std::isfinite(scaled))
        return 0;
    return static_cast<LONG>(scaled);
}
} // namespace

void FitRectKeepAspect(CRect& a, const CRect& b, BOOL centre) {
    CRect ra = a;
    CRect rb = b;
    ra.NormalizeRect();
    rb.NormalizeRect();
    const double aw = ra.Width(), ah = ra.Height();
    const LONG bw = rb.Width(), bh = rb.Height();
    const double sx = aw != 0 ? bw / aw : HUGE_VAL;
    const double sy = ah != 0 ? bh / ah : HUGE_VAL;
    CRect result;
    // The smaller scale decides. A 100 x 50 rectangle in 200 x 200 has sx 2 and sy 4, so it
    // becomes 200 x 100, and centring moves it down by 50.
    if (sx > sy) {
        LONG width = ScaleLength(ra.Width(), sy);
        LONG left = rb.left + (centre ? (bw - width) / 2 : 0);
        result.SetRect(left, rb.top, left + width, rb.bottom);
    } else {
        LONG height = ScaleLength(ra.Height(), sx);
        LONG top = rb.top + (centre ? (bh - height) / 2 : 0);
        result.SetRect(rb.left, top, rb.right, top + height);
    }
    a = result;
}

CPoint GetCascadeOffset(CPoint base, int n) {
    if (n < 0)
        n = 0;
    // For n = 7 the offset is 2 * 20 = 40 across and (1 + 2) * 20 = 60 down.
    return CPoint(base.x + (n % 5) * 20, base.y + (n / 5 + n % 5) * 20);
}

int BytesEqual(const BYTE* a, const BYTE* b, DWORD count) {
    if (count == 0)
        return 1;
    if (!a || !b)
        return a == b ? 1 : 0;
    return std::memcmp(a, b, count) == 0 ? 1 : 0;
}
