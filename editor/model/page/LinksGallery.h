#pragma once
// The links gallery: the site's pages, the anchors of its pages and the user's links. The galleries
// implement it; the main frame installs its link services here, which pass every call on to the gallery
// bar's links gallery (and do nothing while there is none). Every operation refreshes the gallery's
// display.

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Types.h"

class CHyperLink;

class ILinksGallery {
public:
    virtual ~ILinksGallery() = default;
    // Ignored for a link without a name or that is no anchor link; the gallery copies what it keeps.
    virtual void AddLink(const CHyperLink& link) = 0;
    // The gallery's add-link and add-downloadable-link dialogs.
    virtual void AddLinkDialog(int index) = 0;
    virtual void AddDownloadLinkDialog(int index) = 0;
    virtual void AddSitePage(const char* pageName, const char* pageId) = 0;
    virtual void RemoveSitePage(const char* pageName) = 0;
    virtual void RenameSitePage(const char* oldName, const char* newName, const char* pageId) = 0;
    virtual void ClearSitePages() = 0;
    // Ignored for an empty name; replaces an entry of the same name.
    virtual void AddAnchor(const char* name, const char* address, const char* title, int linkKind) = 0;
    virtual void GetLinkNames(CStringArray& names) = 0;
    // A new record the caller deletes, or null.
    virtual CHyperLink* FindLink(const char* name) = 0;
};

// The caller keeps ownership; nullptr removes the gallery.
void SetLinksGallery(ILinksGallery* gallery);
ILinksGallery* GetLinksGallery();
