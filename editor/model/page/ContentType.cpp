/*
 * Stores and loads a content type as three DWORDs, in the same order both ways.
 */
#include "editor/model/page/ContentType.h"

#include "platform/core/Archive.h"

void CContentType::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(1) << m_dwCode << m_dwFlags;
    } else {
        DWORD version;
        ar >> version >> m_dwCode >> m_dwFlags;
    }
}
