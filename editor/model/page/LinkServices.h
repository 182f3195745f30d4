#pragma once
// What links and anchors ask of the application shell: the links gallery and the "Add Anchor" dialog.
// The shell installs them; without them anchors are announced to nobody and no anchor can be added.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CHyperLink;

class ILinksGallery {
public:
    virtual ~ILinksGallery() = default;
    // Adds (or replaces by name) an entry of the page's anchors to the links gallery.
    virtual void AddLinkToGallery(const CString& pageName, const CString& name, const CString& url,
                                  const CString& title, int kind) = 0;
    // An anchor read from a page announces itself; the gallery copies what it keeps.
    virtual void AnnounceAnchor(const CHyperLink& anchor) = 0;
};

class IAddAnchorDialog {
public:
    virtual ~IAddAnchorDialog() = default;
    // Asks for a new anchor's title and description; FALSE when the user cancelled.
    virtual BOOL AskNewAnchor(CString& title, CString& description) = 0;
};

// The caller keeps ownership; nullptr removes the service.
void SetLinksGallery(ILinksGallery* gallery);
ILinksGallery* GetLinksGallery();
void SetAddAnchorDialog(IAddAnchorDialog* dialog);
IAddAnchorDialog* GetAddAnchorDialog();
