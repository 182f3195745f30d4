/*
 * Creates, stores and copies a shape area; the shape is saved as a 16-bit number followed by the
 * roundness, and loading reads them in the same order.
 */
#include "DrawRect.h"

#include "UniqueId.h"

#include "platform/core/Archive.h"

#include <memory>

IMPLEMENT_SERIAL(CDrawRect, CTolvekObj, 0)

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
        // Read through a WORD because m_nShape is a wider int than the stored field.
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
