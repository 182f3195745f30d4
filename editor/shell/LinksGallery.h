#pragma once
// The links gallery as the main window reaches it: site pages, anchors and the add-link dialogs. The
// galleries implement it; every operation refreshes the gallery's display.

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Types.h"

class CHyperLink;

class ILinksGallery {
public:
    virtual ~ILinksGallery() = default;
    // Ignored for a link without a name or that is no anchor link.
    virtual void AddLink(const CHyperLink& link) = 0;
    virtual void AddLinkDialog(int index) = 0;
    virtual void AddDownloadLinkDialog(int index) = 0;
    virtual void AddSitePage(const char* pageName, const char* pageId) = 0;
    virtual void RemoveSitePage(const char* pageName) = 0;
    virtual void RenameSitePage(const char* oldName, const char* newName, const char* pageId) = 0;
    virtual void ClearSitePages() = 0;
    virtual void AddAnchor(const char* name, const char* address, const char* title, int linkKind) = 0;
    virtual void GetLinkNames(CStringArray& names) = 0;
    // A new record the caller deletes, or null.
    virtual CHyperLink* FindLink(const char* name) = 0;
};
