/*
 * Clears the stored address when a new preview document starts.
 */
#include "WebDoc.h"

IMPLEMENT_DYNCREATE(CWebDoc, CDocument)

BOOL CWebDoc::OnNewDocument() {
    m_strCurrentUrl.Empty();
    return TRUE;
}
