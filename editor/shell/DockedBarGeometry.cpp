/*
 * Computes where a docked bar's borders, splitter, gripper and close button lie, and how layout,
 * sizing and moving change its rectangle. The functions share no state, but they depend on the
 * same border thicknesses. Sizing goes from CalcTrackLimits through ClampToTrackLimits and
 * SizingAxisTravel to ApplySizingTravel; moving goes from CalcDropSide to CalcDockingFrame. In the
 * switches the default branch stands for the top side, so a value that is no side at all is also
 * treated as top.
 */
#include "DockedBarGeometry.h"

#include <algorithm>
#include <cstdlib>

BOOL IsDockSide(DWORD side) {
    return side == kDockLeft || side == kDockTop || side == kDockRight || side == kDockBottom;
}

BOOL IsVerticalDockSide(DWORD side) {
    return side == kDockLeft || side == kDockRight;
}

// The 14 pixels hold the gripper and close button, the 7 or 8 pixels the splitter.
// GetSplitterStrip, GetGripperRect and GetCloseButtonRect repeat these widths as literals, so a
// change here has to be made there too.
CRect GetDockBorders(DWORD side) {
    switch (side) {
    case kDockLeft:
        return CRect(0, 14, 7, 0);
    case kDockRight:
        return CRect(8, 14, 0, 0);
    case kDockBottom:
        return CRect(14, 8, 0, 0);
    default:
        return CRect(14, 3, 0, 7);
    }
}

void ShrinkByDockBorders(DWORD side, CRect& rect) {
    CRect b = GetDockBorders(side);
    rect.left += b.left;
    rect.top += b.top;
    rect.right -= b.right;
    rect.bottom -= b.bottom;
}

void GrowByDockBorders(DWORD side, CRect& rect) {
    CRect b = GetDockBorders(side);
    rect.left -= b.left;
    rect.top -= b.top;
    rect.right += b.right;
    rect.bottom += b.bottom;
}

// Only the size of the grown rectangle matters, since it reaches past the origin: for a left bar,
// 100 x 200 becomes (0, -14, 107, 200), that is 107 x 214.
CSize GrowByDockBorders(DWORD side, CSize size) {
    CRect r(0, 0, size.cx, size.cy);
    GrowByDockBorders(side, r);
    return r.Size();
}

CRect GetSplitterStrip(DWORD side, CSize c) {
    switch (side) {
    case kDockLeft:
        return CRect(c.cx - 7, 0, c.cx, c.cy);
    case kDockRight:
        return CRect(0, 0, 8, c.cy);
    case kDockBottom:
        return CRect(0, 0, c.cx, 8);
    default:
        return CRect(0, c.cy - 7, c.cx, c.cy);
    }
}

// Takes the outermost 4 of 7 or 5 of 8 splitter pixels, so the three pixels next to the content do
// not react.
CRect GetSplitterHitStrip(DWORD side, CSize c) {
    switch (side) {
    case kDockLeft:
        return CRect(c.cx - 4, 0, c.cx, c.cy);
    case kDockRight:
        return CRect(0, 0, 5, c.cy);
    case kDockBottom:
        return CRect(0, 0, c.cx, 5);
    default:
        return CRect(0, c.cy - 4, c.cx, c.cy);
    }
}

CRect GetGripperRect(DWORD side, CSize c) {
    switch (side) {
    case kDockLeft:
        // Stops 4 pixels short of the close button. Below a width of 26 the right edge falls left
        // of the left edge, and the rectangle is not normalized.
        return CRect(2, 1, c.cx - 24, 12);
    case kDockRight:
        return CRect(10, 1, c.cx - 17, 12);
    case kDockBottom:
        return CRect(1, 25, 12, c.cy - 2);
    default:
        return CRect(1, 20, 12, c.cy - 9);
    }
}

CRect GetCloseButtonRect(DWORD side, CSize c) {
    CPoint at;
    switch (side) {
    case kDockLeft:
        // The button ends at c.cx - 8, one pixel before the 7-pixel splitter strip.
        at = CPoint(c.cx - 20, 1);
        break;
    case kDockRight:
        at = CPoint(c.cx - 13, 1);
        break;
    case kDockBottom:
        at = CPoint(1, 9);
        break;
    default:
        at = CPoint(1, 4);
        break;
    }
    return CRect(at, CSize(12, 12));
}

CRect CutDockedBarRect(DWORD side, CRect& offered, const CRect& inner, CSize requested) {
    CRect bar = offered;
    switch (side) {
    case kDockLeft:
        // Removing the surplus content width leaves the request plus the borders. With 800
        // offered, 793 inside and 100 requested, the right edge becomes 800 - 693 = 107, and the
        // offered rectangle then starts at 107.
        bar.right -= inner.Width() - requested.cx;
        offered.left += bar.Width();
        break;
    case kDockRight:
        bar.left += inner.Width() - requested.cx;
        offered.right -= bar.Width();
        break;
    case kDockBottom:
        bar.top += inner.Height() - requested.cy;
        offered.bottom -= bar.Height();
        break;
    default:
        bar.bottom -= inner.Height() - requested.cy;
        offered.top += bar.Height();
        break;
    }
    return bar;
}

// Only the thickness of barRect is used, not its position, so the bar has to lie along the
// matching edge of the offered rectangle already.
void TakeKeptBarStrip(DWORD side, CRect& offered, const CRect& barRect) {
    switch (side) {
    case kDockLeft:
        offered.left += barRect.Width();
        break;
    case kDockRight:
        offered.right -= barRect.Width();
        break;
    case kDockBottom:
        offered.bottom -= barRect.Height();
        break;
    default:
        offered.top += barRect.Height();
        break;
    }
}

CRect CalcSizingGhost(DWORD side, const CRect& hit) {
    CRect ghost = hit;
    if (IsVerticalDockSide(side)) {
        ghost.left += 1;
        ghost.right -= 1;
    } else {
        ghost.top += 1;
        ghost.bottom -= 1;
    }
    return ghost;
}

CRect CalcTrackLimits(DWORD side, CPoint p, CSize bar, CSize minOuter, CSize mdi, const CRect& hit) {
    switch (side) {
    case kDockLeft:
        // A press at x = 105 on a bar 107 wide with a minimum of 57 and a document area 400 wide
        // gives the range 55 to 505: 50 pixels of shrinking, 400 of growing.
        return CRect(p.x + minOuter.cx - bar.cx, hit.top, p.x + mdi.cx, hit.bottom);
    case kDockRight:
        // The bar grows as the pointer moves left, so here the document area sets the lower limit
        // and the minimum size the upper one.
        return CRect(p.x - mdi.cx, hit.top, p.x + bar.cx - minOuter.cx, hit.bottom);
    case kDockBottom:
        return CRect(hit.left, p.y - mdi.cy, hit.right, p.y + bar.cy - minOuter.cy);
    default:
        return CRect(hit.left, p.y + minOuter.cy - bar.cy, hit.right, p.y + mdi.cy);
    }
}

CPoint ClampToTrackLimits(CPoint p, const CRect& limits) {
    // The lower limit wins when the range is empty: the bar never drops below its minimum.
    p.x = std::max<LONG>(std::min<LONG>(p.x, limits.right), limits.left);
    p.y = std::max<LONG>(std::min<LONG>(p.y, limits.bottom), limits.top);
    return p;
}

int SizingAxisTravel(DWORD side, CPoint from, CPoint to) {
    return IsVerticalDockSide(side) ? to.x - from.x : to.y - from.y;
}

// The borders keep their thickness, so the content takes the whole travel. Right and bottom bars
// subtract it because they grow towards smaller coordinates.
CSize ApplySizingTravel(DWORD side, CSize content, int travel) {
    switch (side) {
    case kDockLeft:
        content.cx += travel;
        break;
    case kDockRight:
        content.cx -= travel;
        break;
    case kDockBottom:
        content.cy -= travel;
        break;
    default:
        content.cy += travel;
        break;
    }
    return content;
}

DWORD CalcDropSide(CPoint p, CSize client, const CRect& barRect, DWORD currentSide) {
    CRect clientRect(0, 0, client.cx, client.cy);
    if (!clientRect.PtInRect(p) || barRect.PtInRect(p))
        return currentSide;
    int dx = p.x - client.cx / 2;
    int dy = client.cy / 2 - p.y;
    // Distances are compared in pixels, not in proportion to the client size. In a 1000 x 600
    // client area the point (900, 20) has dx = 400 and dy = 280 and so docks right, although it
    // lies near the top edge. The exact centre gives left.
    if (std::abs(dy) > std::abs(dx))
        return dy > 0 ? kDockTop : kDockBottom;
    return dx > 0 ? kDockRight : kDockLeft;
}

CRect CalcDockingFrame(DWORD side, DWORD currentSide, const CRect& barRect, CSize client, CSize minSize) {
    CRect clientRect(0, 0, client.cx, client.cy);
    CRect frame = clientRect;
    if (side == currentSide) {
        frame = barRect;
    } else {
        switch (side) {
        case kDockLeft:
            frame.right = frame.left + minSize.cx;
            break;
        case kDockRight:
            frame.left = frame.right - minSize.cx;
            break;
        case kDockBottom:
            frame.top = frame.bottom - minSize.cy;
            break;
        default:
            frame.bottom = frame.top + minSize.cy;
            break;
        }
    }
    CRect clipped;
    // A minimum size larger than the client area would otherwise push the strip past the opposite
    // edge: 900 in a client 800 wide puts a right frame's left edge at -100.
    clipped.IntersectRect(frame, clientRect);
    return clipped;
}
