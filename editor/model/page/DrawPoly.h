#pragma once
// A polygon area of an image map; its position is the bounding box of its corners.

#include "editor/model/page/TolvekObj.h"

#include <vector>

class CDrawPoly : public CTolvekObj {
    DECLARE_SERIAL(CDrawPoly)
public:
    CDrawPoly();
    explicit CDrawPoly(const CRect& position);

    void Serialize(CArchive& ar) override;
    CTolvekObj* Clone(BOOL keepName) override;
    // Moves every corner by the move of the top-left corner; the new size is not applied to the corners.
    void SetRect(const CRect& rect) override;
    // Handle n (from 1) is corner n.
    int GetHandleCount() const override { return GetPointCount(); }
    CPoint GetHandle(int handle) const override;
    UINT GetHandleCursor(int) const override { return IDC_ARROW; }
    int MoveHandleTo(int handle, int x, int y, CView* view, UINT flags) override;
    void Draw(CDC* dc, const CRect* clip, BOOL flag) override;
    // Meets the polygon itself (alternate filling).
    BOOL Intersects(const CRect& rect, BOOL useMerged) const override;
    // A POLYGON area through the corners, when the area has a link or a sound.
    void WriteMapArea(CTextOutStream& out, const CString& folderUrl, int mode) override;

    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    const std::vector<CPoint>& GetPoints() const { return m_points; }
    // Appends a corner and takes the new bounding box.
    void AddPoint(CPoint point);
    // Sets the position to the corners' bounding box; TRUE when it changed.
    BOOL RecalcBounds();

private:
    std::vector<CPoint> m_points;
    // The stored room for corners; never less than the count.
    int m_nAllocPoints = 0;
};
