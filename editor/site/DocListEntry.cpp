/*
 * Stores and loads one record of the project's page list, and turns the entry's two file type
 * numbers into extensions through CTolvekDoc. The record carries no version of its own, so loading
 * depends on the project attached to the archive.
 */
#include "DocListEntry.h"

#include "WebSiteDoc.h"

#include "editor/model/page/TolvekDoc.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CDocListEntry, CObject, 0)

CDocListEntry::CDocListEntry(BOOL wasOpen, const char* pageName, const char* pageId, CTolvekDoc* document,
                             CView* view, int webFileType, int previewFileType, BOOL includedInLinks)
    : m_bWasOpen(wasOpen), m_strPageName(pageName), m_strPageId(pageId), m_pDocument(document), m_pView(view),
      m_nWebFileType(webFileType), m_nPreviewFileType(previewFileType), m_bIncludedInLinks(includedInLinks) {}

void CDocListEntry::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Was open tells the next reader which pages to show again.
        const LONG open = m_pDocument || m_pView ? 1 : 0;
        ar << open << m_strPageName << m_strPageId << static_cast<LONG>(m_nWebFileType)
           << static_cast<LONG>(m_nPreviewFileType) << static_cast<LONG>(m_bIncludedInLinks);
        return;
    }
    LONG wasOpen = 0;
    ar >> wasOpen >> m_strPageName >> m_strPageId;
    m_bWasOpen = wasOpen;
    // The cast gives null for an archive without a project, and the current record version is then
    // assumed. At version 20 or below the record ends after the page id; reading on would eat the
    // next record's data, so the three members keep the values they had.
    const auto* project = dynamic_cast<const CWebSiteDoc*>(ar.m_pDocument);
    DWORD version = project ? project->GetVersion() : kSiteInfoVersion;
    if (version > 20) {
        LONG web = 0, preview = 0, links = 0;
        ar >> web >> preview >> links;
        m_nWebFileType = web;
        m_nPreviewFileType = preview;
        m_bIncludedInLinks = links;
    }
}

CString CDocListEntry::GetWebExtension() const {
    return CTolvekDoc::GetPageFileExtension(m_nWebFileType);
}

CString CDocListEntry::GetPreviewExtension() const {
    return CTolvekDoc::GetPageFileExtension(m_nPreviewFileType);
}
