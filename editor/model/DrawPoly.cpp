/*
 * Keeps the corners of a polygon in the same coordinates as the object's rectangle. Adding a
 * corner grows the rectangle to the bounding box, and moving the rectangle shifts the corners
 * along. Loading takes the rectangle from the base record and doesn't compute it again.
 */
#include "DrawPoly.h"

#include "ObjectListRecord.h"
#include "UniqueId.h"

#include "platform/core/Archive.h"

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
        // Both numbers are stored in 16 bits; AddPoint's limit keeps the count within them.
        ar << static_cast<WORD>(m_points.size())
           << static_cast<WORD>(std::max<size_t>(m_nAllocPoints, m_points.size()));
        for (const CPoint& point : m_points)
            ar << point;
        return;
    }
    WORD count, capacity;
    ar >> count >> capacity;
    // A corner takes 8 bytes, so 10 corners need 80 left in the archive.
    ar.CheckAvailable(count, 8);
    // Filled apart from m_points, so a read that throws leaves the old corners.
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

// Corners are shifted, not scaled: a top-left going from (10, 10) to (15, 7) moves each by (5,
// -3).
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
    // Starts from a real corner so that (0, 0) isn't drawn into the box: (30, 40) and (50, 20)
    // give (30, 20, 50, 40).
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
