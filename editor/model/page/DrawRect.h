#pragma once
// A rectangle, rounded rectangle, ellipse or line area of an image map.

#include "editor/model/page/TolvekObj.h"

class CDrawRect : public CTolvekObj {
    DECLARE_SERIAL(CDrawRect)
public:
    enum Shape { rectangle = 0, roundRectangle = 1, ellipse = 2, line = 3 };

    CDrawRect();
    explicit CDrawRect(const CRect& position);

    void Serialize(CArchive& ar) override;
    CTolvekObj* Clone(BOOL keepName) override;
    // A line has its two ends; a rounded rectangle one more handle that sets the corner roundness.
    int GetHandleCount() const override;
    CPoint GetHandle(int handle) const override;
    UINT GetHandleCursor(int handle) const override;
    int MoveHandleTo(int handle, int x, int y, CView* view, UINT flags) override;
    // Filled with the background colour and outlined with the line colour, when the area has them.
    void Draw(CDC* dc, const CRect* clip, BOOL flag) override;
    // Meets the shape itself, not only its bounds; a line is met within a band of its pen width.
    BOOL Intersects(const CRect& rect, BOOL useMerged) const override;

    int GetShape() const { return m_nShape; }
    void SetShape(int shape) { m_nShape = shape; }
    CPoint GetRoundness() const { return m_roundness; }
    void SetRoundness(CPoint roundness) { m_roundness = roundness; }

private:
    int m_nShape = rectangle;
    CPoint m_roundness{16, 16};
};
