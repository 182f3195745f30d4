#pragma once
// One page of the project's page list: the page's name and id, the file types it is written with, and,
// while the page is open, its document and first view (never owned).

#include "platform/core/CString.h"
#include "platform/core/Object.h"

class CTolvekDoc;
class CView;

class CDocListEntry : public CObject {
    DECLARE_SERIAL(CDocListEntry)
public:
    CDocListEntry() = default;
    CDocListEntry(BOOL wasOpen, const char* pageName, const char* pageId, CTolvekDoc* document, CView* view,
                  int webFileType, int previewFileType, BOOL includedInLinks);

    // Reads the three file-type members only when the project the archive carries has a record version
    // above 20 (24 when it carries none).
    void Serialize(CArchive& ar) override;

    CString GetWebExtension() const;
    CString GetPreviewExtension() const;

    BOOL m_bWasOpen = FALSE;
    CString m_strPageName;
    CString m_strPageId;
    CTolvekDoc* m_pDocument = nullptr;
    CView* m_pView = nullptr;
    BOOL m_bModified = FALSE;
    int m_nWebFileType = 0;
    int m_nPreviewFileType = 1;
    BOOL m_bIncludedInLinks = TRUE;
};
