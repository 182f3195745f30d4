/*
 * Keeps the corners of a polygon in page coordinates, with m_rect as their bounding box. Adding or
 * dragging a corner changes the list first and then lets RecalcBounds derive the rectangle;
 * SetRect works the other way and carries a move of the rectangle over to the corners. Drawing,
 * hit testing and the map area output read the same list, so a change to one side has to reach the
 * other.
 */
#include "editor/model/page/DrawPoly.h"

#include "editor/model/html/HtmlWriter.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/ObjectListRecord.h"
#include "editor/model/paths/UniqueId.h"

#include "platform/core/Archive.h"
#include "platform/core/TextOutStream.h"
#include "platform/gfx/DC.h"

#include <algorithm>
#include <memory>

IMPLEMENT_SERIAL(CDrawPoly, CTolvekObj, 0)

CDrawPoly::CDrawPoly() {
    m_strName = MakeUniqueId("PLYOBJ");
}

CDrawPoly::CDrawPoly(const CRect& position) : CDrawPoly() {
    m_rect = position;
}

void CDrawPoly::Serialize(CArchive& ar) {
    CTolvekObj::Serialize(ar);
    if (ar.IsStoring()) {
        // The WORD count is why AddPoint stops at 0xFFFF corners.
        ar << static_cast<WORD>(m_points.size())
           << static_cast<WORD>(std::max<size_t>(m_nAllocPoints, m_points.size()));
        for (const CPoint& point : m_points)
            ar << point;
        return;
    }
    WORD count, capacity;
    ar >> count >> capacity;
    // Eight bytes a corner, checked before the vector is sized from a count that a damaged file
    // may have made up.
    ar.CheckAvailable(count, 8);
    // Filled as a local, so an exception halfway leaves the present corners untouched.
    std::vector<CPoint> points(count);
    for (CPoint& point : points) {
        ar >> point;
        CheckPageCoordinate(point.x);
        CheckPageCoordinate(point.y);
    }
    m_points = std::move(points);
    // A record whose count exceeds its capacity still keeps all its corners.
    m_nAllocPoints = std::max<int>(count, capacity);
}

CTolvekObj* CDrawPoly::Clone(BOOL keepName) {
    auto copy = std::make_unique<CDrawPoly>(m_rect);
    CopyInto(*copy, keepName);
    return copy.release();
}

void CDrawPoly::SetRect(const CRect& rect) {
    if (rect == m_rect)
        return;
    Invalidate();
    const LONG dx = rect.left - m_rect.left;
    const LONG dy = rect.top - m_rect.top;
    for (CPoint& point : m_points)
        point.Offset(dx, dy);
    m_rect = rect;
    Invalidate();
}

void CDrawPoly::AddPoint(CPoint point) {
    if (m_points.size() >= 0xFFFF)
        return;
    m_points.push_back(point);
    m_nAllocPoints = std::max<int>(m_nAllocPoints, static_cast<int>(m_points.size()));
    RecalcBounds();
}

BOOL CDrawPoly::RecalcBounds() {
    if (m_points.empty())
        return FALSE;
    // Starts at a corner; an empty box at 0,0 would pull the origin into the bounds.
    CRect box(m_points[0], m_points[0]);
    for (const CPoint& point : m_points) {
        box.left = std::min(box.left, point.x);
        box.top = std::min(box.top, point.y);
        box.right = std::max(box.right, point.x);
        box.bottom = std::max(box.bottom, point.y);
    }
    if (box == m_rect)
        return FALSE;
    Invalidate();
    m_rect = box;
    Invalidate();
    return TRUE;
}

CPoint CDrawPoly::GetHandle(int handle) const {
    if (m_points.empty())
        return m_rect.TopLeft();
    // Handle 0 gives the first corner and a number past the end the last. The empty list is dealt
    // with above because clamp needs its upper bound to be at least 1.
    const size_t index = static_cast<size_t>(std::clamp(handle, 1, GetPointCount()) - 1);
    return m_points[index];
}

int CDrawPoly::MoveHandleTo(int handle, int x, int y, CView*, UINT) {
    if (handle < 1 || handle > GetPointCount())
        return handle;
    CPoint& point = m_points[static_cast<size_t>(handle - 1)];
    if (point == CPoint(x, y))
        return handle;
    point = CPoint(x, y);
    RecalcBounds();
    // RecalcBounds repaints when the box changes; a corner dragged within the same box needs this
    // call.
    Invalidate();
    return handle;
}

void CDrawPoly::Draw(CDC* dc, const CRect* clip, BOOL flag) {
    if (!dc || (clip && !Intersects(*clip, FALSE)))
        return;
    CBrush fill;
    CPen outline;
    CBrush* oldBrush;
    CPen* oldPen;
    if (!SelectAreaTools(dc, static_cast<int>(GetLineWidth().cx), fill, outline, oldBrush, oldPen))
        return;
    if (!m_points.empty())
        dc->Polygon(m_points.data(), GetPointCount());
    // The tools are locals, so they must leave the device context before they are destroyed.
    if (oldBrush)
        dc->SelectObject(oldBrush);
    if (oldPen)
        dc->SelectObject(oldPen);
    CTolvekObj::Draw(dc, clip, flag);
}

BOOL CDrawPoly::Intersects(const CRect& rect, BOOL) const {
    // Two corners enclose no area, so such a polygon is not hit, and Draw with a clip skips it.
    if (m_points.size() < 3)
        return FALSE;
    CRect r = rect;
    r.NormalizeRect();
    CRgn region;
    if (!region.CreatePolygonRgn(m_points.data(), GetPointCount(), ALTERNATE))
        return FALSE;
    return region.RectInRegion(&r);
}

void CDrawPoly::WriteMapArea(CTextOutStream& out, const CString& folderUrl, int mode) {
    CString coords;
    for (size_t i = 0; i < m_points.size(); ++i) {
        CString pair;
        // Corners (1,2) and (3,4) give "1,2,3,4", with no comma at the end.
        pair.Format(i + 1 < m_points.size() ? "%i,%i," : "%i,%i", static_cast<int>(m_points[i].x),
                    static_cast<int>(m_points[i].y));
        coords += pair;
    }
    WriteMapAreaShape(out, "POLYGON", coords, folderUrl, mode);
}
