/*
 * Declares an area whose rectangle comes from the base class and which adds just a shape and a
 * corner roundness.
 */
#pragma once
// A rectangle, rounded rectangle, ellipse or line area of an image map.

#include "TolvekObj.h"

class CDrawRect : public CTolvekObj {
    DECLARE_SERIAL(CDrawRect)
public:
    // These numbers go into saved pages, so existing values must not change.
    enum Shape { rectangle = 0, roundRectangle = 1, ellipse = 2, line = 3 };

    CDrawRect();
    explicit CDrawRect(const CRect& position);

    void Serialize(CArchive& ar) override;
    CTolvekObj* Clone(BOOL keepName) override;

    int GetShape() const { return m_nShape; }
    void SetShape(int shape) { m_nShape = shape; }
    CPoint GetRoundness() const { return m_roundness; }
    void SetRoundness(CPoint roundness) { m_roundness = roundness; }

private:
    int m_nShape = rectangle;
    CPoint m_roundness{16, 16};
};
