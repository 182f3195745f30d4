/*
 * Draws, hit-tests and edits one area whose look depends on m_nShape, while m_rect gives its
 * place. The handle methods share one numbering: a line maps its second handle to the base class's
 * handle 5, and a rounded rectangle answers for one extra handle itself. Those mappings have to
 * agree across position, cursor and dragging. An unknown shape value is treated as a plain
 * rectangle.
 */
#include "editor/model/page/DrawRect.h"

#include "editor/model/paths/UniqueId.h"

#include "platform/core/Archive.h"
#include "platform/gfx/DC.h"

#include <algorithm>
#include <memory>

IMPLEMENT_SERIAL(CDrawRect, CTolvekObj, 0)

namespace {
constexpr int kRoundnessHandle = 9;
} // namespace

CDrawRect::CDrawRect() {
    m_strName = MakeUniqueId("RECOBJ");
}

CDrawRect::CDrawRect(const CRect& position) : CDrawRect() {
    m_rect = position;
}

void CDrawRect::Serialize(CArchive& ar) {
    CTolvekObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_nShape) << m_roundness;
    } else {
        WORD shape;
        ar >> shape >> m_roundness;
        m_nShape = shape;
    }
}

CTolvekObj* CDrawRect::Clone(BOOL keepName) {
    auto copy = std::make_unique<CDrawRect>(m_rect);
    CopyInto(*copy, keepName);
    return copy.release();
}

int CDrawRect::GetHandleCount() const {
    if (m_nShape == line)
        return 2;
    return CTolvekObj::GetHandleCount() + (m_nShape == roundRectangle ? 1 : 0);
}

CPoint CDrawRect::GetHandle(int handle) const {
    if (m_nShape == line && handle == 2)
        return CTolvekObj::GetHandle(5);
    if (m_nShape == roundRectangle && handle == kRoundnessHandle) {
        CRect r = m_rect;
        // Normalized so that right and bottom are the larger edges even when the area was dragged
        // out backwards. With right at 100 and a roundness of 16 the handle sits at 92.
        r.NormalizeRect();
        return {r.right - m_roundness.x / 2, r.bottom - m_roundness.y / 2};
    }
    return CTolvekObj::GetHandle(handle);
}

UINT CDrawRect::GetHandleCursor(int handle) const {
    if (m_nShape == line && handle == 2)
        return CTolvekObj::GetHandleCursor(5);
    if (m_nShape == roundRectangle && handle == kRoundnessHandle)
        return IDC_SIZEALL;
    return CTolvekObj::GetHandleCursor(handle);
}

int CDrawRect::MoveHandleTo(int handle, int x, int y, CView* view, UINT flags) {
    if (m_nShape == line && handle == 2) {
        const int held = CTolvekObj::MoveHandleTo(5, x, y, view, flags);
        // The base class may hand back another handle number; 5 is turned back into the line's own
        // 2, so the drag goes on with a valid handle.
        return held == 5 ? 2 : held;
    }
    if (m_nShape == roundRectangle && handle == kRoundnessHandle) {
        CRect r = m_rect;
        r.NormalizeRect();
        // From 0 to 100 the handle stays between 50 and 99, giving a roundness of 100 down to 2.
        // The inner max keeps the clamp range valid when the rectangle has no width.
        const CPoint centre = r.CenterPoint();
        // The corner ellipse never grows beyond the rectangle.
        x = std::clamp<int>(x, centre.x, std::max<int>(centre.x, r.right - 1));
        y = std::clamp<int>(y, centre.y, std::max<int>(centre.y, r.bottom - 1));
        // The inverse of GetHandle: twice the distance from the corner.
        m_roundness = CPoint(2 * (r.right - x), 2 * (r.bottom - y));
        Invalidate();
        return handle;
    }
    return CTolvekObj::MoveHandleTo(handle, x, y, view, flags);
}

void CDrawRect::Draw(CDC* dc, const CRect* clip, BOOL flag) {
    if (!dc || (clip && !Intersects(*clip, FALSE)))
        return;
    CBrush fill;
    CPen outline;
    CBrush* oldBrush;
    CPen* oldPen;
    if (!SelectAreaTools(dc, 1, fill, outline, oldBrush, oldPen))
        return;
    const int width = HasLineColor() ? 1 : 0;
    const CRect r = m_rect;
    switch (m_nShape) {
    case roundRectangle:
        dc->RoundRect(&r, m_roundness);
        break;
    case ellipse:
        dc->Ellipse(&r);
        break;
    case line: {
        // Each end is pulled in by half the pen's width, so the stroke stays inside the rectangle.
        auto towards = [](LONG from, LONG to, LONG by) {
            // An end moves towards the other one, and a coordinate equal at both ends stays put.
            // With width 1, in is 1 and out is 0, so a line from 0 to 10 runs from 1 to 10.
            return from + (to > from ? by : to < from ? -by : 0);
        };
        const LONG in = (width + 1) / 2, out = width / 2;
        dc->MoveTo(towards(r.left, r.right, in), towards(r.top, r.bottom, in));
        dc->LineTo(towards(r.right, r.left, out), towards(r.bottom, r.top, out));
        break;
    }
    default:
        dc->Rectangle(&r);
        break;
    }
    // Deselected before the local brush and pen are destroyed.
    if (oldBrush)
        dc->SelectObject(oldBrush);
    if (oldPen)
        dc->SelectObject(oldPen);
    CTolvekObj::Draw(dc, clip, flag);
}

BOOL CDrawRect::Intersects(const CRect& rect, BOOL useMerged) const {
    CRect r = rect;
    r.NormalizeRect();
    CRect bounds;
    GetBounds(bounds, useMerged);
    CRect common;
    // Cheap rejection by bounds; for a plain rectangle this is already the whole answer.
    if (!common.IntersectRect(r, bounds))
        return FALSE;
    CRgn region;
    switch (m_nShape) {
    case roundRectangle:
        region.CreateRoundRectRgn(bounds.left, bounds.top, bounds.right, bounds.bottom, m_roundness.x,
                                  m_roundness.y);
        break;
    case ellipse:
        region.CreateEllipticRgnIndirect(&bounds);
        break;
    case line: {
        const CSize pen = GetLineWidth();
        const LONG hx = (pen.cx + 5) / 2, hy = (pen.cy + 5) / 2;
        const CPoint a = m_rect.TopLeft(), b = m_rect.BottomRight();
        // A slanted band around the line. For pen width 1 the half width is 3, so a line from
        // (0,0) to (100,100) gives (3,-3), (103,97), (97,103) and (-3,3).
        const CPoint band[4] = {
            {a.x + hx, a.y - hy}, {b.x + hx, b.y - hy}, {b.x - hx, b.y + hy}, {a.x - hx, a.y + hy}};
        region.CreatePolygonRgn(band, 4, ALTERNATE);
        break;
    }
    default:
        return TRUE;
    }
    return region.RectInRegion(&r);
}
