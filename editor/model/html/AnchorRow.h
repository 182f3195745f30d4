#pragma once
// One row of the small table that carries a picture's anchors beside it: a link to an anchor of an
// object written as part of a single picture (an image-map area) jumps to a named anchor at the height of
// that object. The page document keeps the rows sorted by their top.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

class CAnchorRow : public CObject {
public:
    CAnchorRow() = default;
    CAnchorRow(const CString& name, const CRect& rect) : m_strName(name), m_rect(rect) {}

    // Empty for the row that fills the space above the first anchor.
    const CString& GetName() const { return m_strName; }
    void SetName(const char* name) { m_strName = name; }
    // First the object's layout rectangle; once built (0, top, 1, bottom) up to the next row's top.
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }

private:
    CString m_strName;
    CRect m_rect;
};
