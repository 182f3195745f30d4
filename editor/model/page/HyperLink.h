#pragma once
// The one link record of the editor: a link to an anchor, to a page of the site, to an outside address
// or to a file offered for download. Page objects carry one as their link and one as their anchor; text
// objects build them from the A tags of their HTML.

#include "platform/core/CString.h"
#include "platform/core/Object.h"

class CTolvekDoc;
class CTolvekObj;

class CHyperLink : public CObject {
    DECLARE_SERIAL(CHyperLink)
public:
    enum Kind { ANCHOR = 0, SITE = 1, NORMAL = 2, DOWNLOAD = 3 };

    CHyperLink() = default;
    // Copies everything but the document and the edit-cancelled flag.
    CHyperLink(const CHyperLink& other);
    CHyperLink& operator=(const CHyperLink&) = delete;
    // Builds the link from a complete A start tag as the browser control reports it.
    CHyperLink(const char* anchorTag, CTolvekDoc* document);

    // A copy made through an archive whose document is this link's. Exceptions pass on.
    virtual CHyperLink* Clone() const;
    void Serialize(CArchive& ar) override;

    // Equal texts, kind, new-window and removed flags; the check-syntax flag is not compared.
    BOOL IsEqual(const CHyperLink* other) const;

    const CString& GetName() const { return m_strName; }
    void SetName(const char* name) { m_strName = name; }
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const char* title) { m_strTitle = title; }
    const CString& GetURL() const { return m_strURL; }
    const CString& GetPageId() const { return m_strPageId; }
    const CString& GetAnchor() const { return m_strAnchor; }
    int GetKind() const { return m_nKind; }
    void SetKind(int kind) { m_nKind = kind; }
    CString GetFilePath() const { return m_strFilePath; }
    void SetFilePath(const char* path) { m_strFilePath = path; }
    CTolvekDoc* GetDocument() const { return m_pDocument; }
    void SetDocument(CTolvekDoc* document) { m_pDocument = document; }
    BOOL GetNewWindow() const { return m_bNewWindow; }
    // From a text: set exactly when it is "true".
    void SetNewWindow(const char* text);
    void SetNewWindow(BOOL newWindow) { m_bNewWindow = newWindow != FALSE; }
    BOOL GetCheckSyntax() const { return m_bCheckSyntax; }
    void SetCheckSyntax(BOOL check) { m_bCheckSyntax = check != FALSE; }
    DWORD GetEditCancelled() const { return m_dwEditCancelled; }
    // A removed link stays alive for undo and redo; objects treat it as no link. Never saved.
    BOOL IsRemoved() const { return m_bRemoved; }
    void SetRemoved(BOOL removed) { m_bRemoved = removed; }

    // Target setters; a null or empty text is ignored.
    void SetURL(const char* url);
    void SetPageId(const char* pageId);
    void SetAnchor(const char* anchor);

    // The part of the URL after its first "/" (an anchor link made from the gallery), or empty.
    CString GetAnchorNameFromURL() const;
    // The href for output (modes 0 and 1, file names URL-encoded) and display (2 "[ page ]", 3 the bare
    // page name).
    CString GetHref(int mode) const;
    // Rewrites the project's page ids inside the URL into their output file names.
    void ReplacePageNamesWithFileNames();
    // Opens the link dialog that fits the kind and stores the edited fields back. The edit-cancelled flag
    // then tells whether anything changed; it is set as well when no link dialogs are installed, and
    // the link stays as it was.
    void EditLink();

    static CString GetLinkKindName(int kind);
    // None or "NORMAL" 2, "SITE" 1, "DOWNLOAD" 3, anything else 0; compared without case.
    static int GetLinkKindFromName(const char* name);

    // A link from a links-gallery item dropped on a page object; null when the anchor dialog is
    // cancelled, the URL check fails or nothing applies. A link made for a target object is kept alive
    // by that object as well.
    static CHyperLink* CreateHyperLinkFromItem(CTolvekDoc* document, CTolvekObj* target, const char* url,
                                               const char* title, const char* checkSyntax,
                                               const char* filePath, const char* newWindow,
                                               const char* kindName, const char* description,
                                               BOOL anchorFromText);

private:
    CString m_strName;
    CString m_strTitle;
    CString m_strURL;
    CString m_strPageId;
    CString m_strAnchor;
    CTolvekDoc* m_pDocument = nullptr;
    bool m_bCheckSyntax = false;
    bool m_bNewWindow = false;
    int m_nKind = NORMAL;
    CString m_strFilePath;
    DWORD m_dwEditCancelled = 0;
    BOOL m_bRemoved = FALSE;
};

// Whether a URL is absolute in the form the link library accepts: a scheme followed by "//" and a host,
// or a mail, news or nntp address.
BOOL IsAbsoluteUrl(const char* url);
