#pragma once
// The base of every object that can stand on a page: position, name, link, anchor, sound, colours, own
// HTML, locks, page-wizard data and the marks of the overlap merge, and the operations through which the
// page, its views, the undo actions, the property sheet and the HTML export treat every kind alike.

#include "editor/model/page/ContentType.h"
#include "editor/res/StringIds.h"

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

class CBrush;
class CDC;
class CPen;
class CView;
class CDIBObject;
class CHTMLColor;
class CHyperLink;
class CLinkMap;
class CSoundObject;
class CTolvekDoc;
class COleDataSource;
class COleDataObject;
class CPropertyPage;
class CTextOutStream;

// Standard cursor ids, as the sizing handles name them.
enum : UINT {
    IDC_ARROW = 32512,
    IDC_SIZENWSE = 32642,
    IDC_SIZENESW = 32643,
    IDC_SIZEWE = 32644,
    IDC_SIZENS = 32645,
    IDC_SIZEALL = 32646,
};

// The plain values an object record stores, in the order of the record, with the defaults of a new
// object. The name (unique to each object) and the records the object owns (link, anchor, sound, image
// map, colours, thumbnail) are kept beside them.
struct ObjectRecordValues {
    CRect m_rect;
    BOOL m_bPositionLock = FALSE;
    BOOL m_bSizeLock = FALSE;
    CContentType m_contentType;
    int m_nStateValue = 1;
    CString m_strRemoteFileName;
    CRect m_rectRemoteFile;
    int m_nPlaySoundOnHover = 0;
    CString m_strWizardType;
    CString m_strGroupName;
    CString m_strWizardPrompt;
    CString m_strAltText;
    int m_nTransparency = 1;
    COLORREF m_crTransparent = RGB(255, 255, 255);
    CSize m_sizeLineWidth{1, 1};
    CString m_strHtmlBefore;
    CString m_strHtmlInsideTag;
    CString m_strHtmlAfter;
    CString m_strHtmlInsideDiv;
    CString m_strHeadHtml;
    CString m_strBeforeTagsHtml;
    BOOL m_bSpacerLink = FALSE;
};

// The stored values are a base of the object, so every kind names them as members.
class CTolvekObj : public CObject, protected ObjectRecordValues {
    DECLARE_SERIAL(CTolvekObj)
public:
    CTolvekObj();
    explicit CTolvekObj(const CRect& position);
    CTolvekObj(const CTolvekObj&) = delete;
    CTolvekObj& operator=(const CTolvekObj&) = delete;

    // The stored values' defaults; no sound, image map, colours, links, document, move or merge marks.
    // The name, the thumbnail and the links the object keeps alive stay.
    void SetDefaults();

    // The operations every kind answers, in slot order. Bodies that draw, track handles, write HTML or
    // open the property sheet come with the drawing surface, the HTML writer and the property sheet; until
    // then they raise CNotSupportedException.
    ~CTolvekObj() override;                                                             // 1
    void Serialize(CArchive& ar) override;                                              // 2
    virtual const CString& GetName() const { return m_strName; }                        // 3
    virtual void SetName(const char* name) { m_strName = name; }                        // 4
    virtual void GetBounds(CRect& bounds, BOOL useMerged) const;                        // 5
    virtual int GetHandleCount() const { return 8; }                                    // 6
    virtual CPoint GetHandle(int handle) const;                                         // 7
    virtual UINT GetHandleCursor(int handle) const;                                     // 8
    virtual BOOL ReservedQuery() const { return FALSE; }                                // 9
    virtual CString GetStatusText() const;                                              // 10
    virtual CString GetSelectedStatusText() const;                                      // 11
    virtual CSize GetSize() const;                                                      // 12
    virtual CSize GetNativeSize() const { return GetSize(); }                           // 13
    virtual void OnDoubleClick();                                                       // 14
    virtual BOOL BeginMove();                                                           // 15
    virtual void EndMove() { m_bMoving = FALSE; }                                       // 16
    virtual BOOL BeginResize();                                                         // 17
    virtual BOOL IsSmallerThanNative() const;                                           // 18
    virtual BOOL CanMergeOverlaps() const { return TRUE; }                              // 19
    virtual BOOL AcceptsThumbnail() const { return FALSE; }                             // 20
    virtual BOOL CanResample() const { return FALSE; }                                  // 21
    virtual BOOL HasCornerHandlesOnly() const { return FALSE; }                         // 22
    virtual BOOL IsPictureKind() const { return FALSE; }                                // 23
    virtual BOOL SupportsTransparency() const { return FALSE; }                         // 24
    virtual BOOL AcceptsFillColor() const { return FALSE; }                             // 25
    virtual BOOL AcceptsMediaFile() const { return TRUE; }                              // 26
    virtual CRect GetRect() const { return m_rect; }                                    // 27
    virtual void Deactivate() {}                                                        // 28
    virtual BOOL HasLiveControl() const { return FALSE; }                               // 29
    virtual void WriteMapArea(CTextOutStream& out, const CString& folderUrl, int mode); // 30
    virtual BOOL IsSameImage(CTolvekObj* other);                                        // 31
    virtual BOOL CanShareImage() const { return FALSE; }                                // 32
    virtual BOOL IsButtonKind() const { return FALSE; }                                 // 33
    virtual BOOL IsRolloverKind() const { return FALSE; }                               // 34
    virtual void RemoveSoundIfOwned();                                                  // 35
    virtual int GetTransparency() const { return m_nTransparency; }                     // 36
    virtual void SetTransparency(int mode);                                             // 37
    virtual void SetTransparentColor(COLORREF color);                                   // 38
    virtual BOOL LinksToFullImage() const { return FALSE; }                             // 39
    virtual void SetBackgroundColor(COLORREF color);                                    // 40
    virtual void ClearBackgroundColor();                                                // 41
    // A picture of the object for the overlap merge; the object itself, a new picture the caller
    // deletes, or null.
    virtual CTolvekObj* GetMergePicture() { return nullptr; }                    // 42
    virtual void Draw(CDC* dc, const CRect* clip, BOOL keepCache);               // 43
    virtual void DrawHueShifted(CDC*, const CRect&, BOOL, int) {}                // 44
    virtual void DrawContent(CDC*, const CRect&) {}                              // 45
    virtual void DrawThumbnail(CDC*, const CRect&, int, UINT) {}                 // 46
    virtual int StartDrag(CObject* context, int value);                          // 47
    virtual COleDataSource* GetDataSource(CObject*, int) { return nullptr; }     // 48
    virtual void DrawTracker(CDC* dc, int state);                                // 49
    virtual void MoveTo(CPoint point);                                           // 50
    virtual void MoveBy(int dx, int dy);                                         // 51
    virtual void SetRect(const CRect& rect);                                     // 52
    virtual int HitTestHandle(int x, int y, CView* view, BOOL selected);         // 53
    virtual BOOL Intersects(const CRect& rect, BOOL useMerged) const;            // 54
    virtual int MoveHandleTo(int handle, int x, int y, CView* view, UINT flags); // 55
    virtual void Delete() { delete this; }                                       // 56
    // A copy of the object through its record; without keepName the copy's name (and its image map's)
    // keeps the six-letter tag with a new unique id. The caller owns the copy.
    virtual CTolvekObj* Clone(BOOL keepName);                                             // 57
    virtual DWORD GetMemorySize() const;                                                  // 58
    virtual BOOL LoadFile(const char*, int) { return FALSE; }                             // 59
    virtual BOOL AcceptsDropData(COleDataObject*) { return FALSE; }                       // 60
    virtual BOOL AcceptsDropKind(int) const { return FALSE; }                             // 61
    virtual void ChangeHue(int) {}                                                        // 62
    virtual void WriteDHTMLObjectContents(CTextOutStream& out, const CString& pageFolder, // 63
                                          const CString& folderUrl, int number, const CString& siteAddress);
    virtual void WritePositionedWrapper(CTextOutStream& out, const CString& pageFolder, // 64
                                        const CString& folderUrl, int number, const CString& siteAddress,
                                        int verticalOffset);
    virtual void WriteTableCellWrapper(CTextOutStream& out, const CString& pageFolder, // 65
                                       const CString& folderUrl, int number, const CString& siteAddress);
    virtual void WriteTableCellContents(CTextOutStream& out, const CString& pageFolder, // 66
                                        const CString& folderUrl, int number, const CString& siteAddress);
    virtual void ExportImage(CString&, CString&, BOOL) {}                      // 67
    virtual void WriteHeadHtml(CTextOutStream& out, const CString& pageFolder, // 68
                               const CString& folderUrl);
    virtual void WriteBeforeDocTypeHtml(CTextOutStream& out, const CString& pageFolder, // 69
                                        const CString& folderUrl);
    virtual void WriteBeforeAllTagsHtml(CTextOutStream&, const CString&, const CString&) {} // 70
    virtual void TakeApart(CObArray&) {}                                                    // 71
    virtual BOOL CanTakeApart() const { return FALSE; }                                     // 72
    virtual BOOL UsesSpacerLink() const { return FALSE; }                                   // 73
    virtual BOOL UsesHtmlWrapper() const { return TRUE; }                                   // 74
    virtual UINT GetPropertiesTitleId() const { return IDS_OBJECT_PROPERTIES_TITLE; }       // 75
    virtual void AddPropertyPage(CPtrList& pages, CPropertyPage* page, BOOL withHelp);      // 76
    virtual void AddPropertyPages(CPtrList&) {}                                             // 77
    virtual BOOL UpdateDisplayCopy() { return FALSE; }                                      // 78

    // The index of the page's shared-picture record that stands for this object's picture while a page
    // is exported, -1 otherwise. Picture kinds keep it; other objects have none.
    virtual int GetSharedIndex() const { return -1; }
    virtual void SetSharedIndex(int) {}
    // The file a thumbnail's link tag points at: its full picture. Empty for other kinds.
    virtual CString GetFullImageFile() const { return {}; }

    // The A tag around an object: its link, its anchor, its sound or its full picture. WriteLinkTagEnd
    // closes exactly the tag WriteLinkTag opened; WritesLinkTag tells whether there is one.
    BOOL WritesLinkTag() const;
    void WriteLinkTag(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl, BOOL ownLine);
    void WriteLinkTagEnd(CTextOutStream& out, BOOL ownLine);
    // Copies the file of a download link into the page folder; path ("$" form allowed) comes back
    // expanded, or as the user found it when the file was missing. CFileException when the user aborts.
    void CopyDownloadFile(const CString& pageFolder, CString& path);

    // Whether the user's highlight preference marks the object (its link, sound, overlap or text
    // published as a picture).
    bool IsHighlighted() const;
    // The object's property sheet, as one undo step; parent is the window it belongs to.
    void EditProperties(void* parent);
    // The square of a sizing handle, in page coordinates.
    CRect GetHandleRect(int handle, CView* view) const;

    // The picture that shows this merge picture with the other drawn over it, or null. Picture kinds
    // answer it; the overlap merge calls it on what GetMergePicture gave.
    virtual CTolvekObj* MergeWith(CTolvekObj* other);

    // Page and kind.
    CTolvekDoc* GetDocument() const { return m_pDocument; }
    void SetDocument(CTolvekDoc* document) { m_pDocument = document; }
    const CContentType& GetContentType() const { return m_contentType; }
    void SetContentType(DWORD code, DWORD flags) { m_contentType.Set(code, flags); }
    int GetStateValue() const { return m_nStateValue; }
    void SetStateValue(int value) { m_nStateValue = value; }

    // Page-wizard data, alternate text and group.
    const CString& GetWizardType() const { return m_strWizardType; }
    void SetWizardType(const char* text) { m_strWizardType = text; }
    const CString& GetWizardPrompt() const { return m_strWizardPrompt; }
    void SetWizardPrompt(const char* text) { m_strWizardPrompt = text; }
    const CString& GetRemoteFileName() const { return m_strRemoteFileName; }
    void SetRemoteFileName(const char* text) { m_strRemoteFileName = text; }
    const CRect& GetRemoteFileRect() const { return m_rectRemoteFile; }
    void SetRemoteFileRect(const CRect& rect) { m_rectRemoteFile = rect; }
    const CString& GetAltText() const { return m_strAltText; }
    void SetAltText(const char* text) { m_strAltText = text; }
    const CString& GetGroupName() const { return m_strGroupName; }
    void SetGroupName(const char* text) { m_strGroupName = text; }

    // The object's own HTML.
    CString GetHtmlInsideTag() const { return m_strHtmlInsideTag; }
    void SetHtmlInsideTag(const char* html) { m_strHtmlInsideTag = html; }
    CString GetHtmlBeforeObject() const { return m_strHtmlBefore; }
    void SetHtmlBeforeObject(const char* html) { m_strHtmlBefore = html; }
    CString GetHtmlAfterObject() const { return m_strHtmlAfter; }
    void SetHtmlAfterObject(const char* html) { m_strHtmlAfter = html; }
    CString GetHtmlInsideDiv() const { return m_strHtmlInsideDiv; }
    void SetHtmlInsideDiv(const char* html) { m_strHtmlInsideDiv = html; }
    CString GetHeadHTML() const { return m_strHeadHtml; }
    void SetHeadHTML(const char* html) { m_strHeadHtml = html; }
    CString GetBeforeTagsHTML() const { return m_strBeforeTagsHtml; }
    void SetBeforeTagsHTML(const char* html) { m_strBeforeTagsHtml = html; }

    // Sound; the object owns it.
    CSoundObject* GetSound() const { return m_pSound; }
    BOOL HasSound() const { return m_pSound != nullptr; }
    // Takes the new sound (or none) and repaints; the previous sound passes to the caller, since an undo
    // action may hold on to it.
    CSoundObject* SetSound(CSoundObject* sound);
    void SetSoundOwner(CTolvekObj* owner);
    CTolvekObj* GetSoundOwner() const;
    int GetPlaySoundOnHover() const { return m_nPlaySoundOnHover; }
    void SetPlaySoundOnHover(int onHover) { m_nPlaySoundOnHover = onHover; }

    // Image map; the object owns it.
    BOOL HasLinkMap() const { return m_pLinkMap != nullptr; }
    CLinkMap* GetLinkMap() const { return m_pLinkMap; }
    // Deletes the old map and takes the new one, which moves to the object's page.
    void SetLinkMap(CLinkMap* map);
    // Adds a rectangle or polygon area that carries a link, an anchor or a sound (or the areas of another
    // map) to the object's image map, creating the map at the object's size when there is none. TRUE when
    // the given area now belongs to the map; otherwise it stays the caller's.
    BOOL AttachArea(CTolvekObj* area);

    // Colours: grey RGB(128, 128, 128) is answered when there is none.
    BOOL HasBackgroundColor() const { return m_pBackgroundColor != nullptr; }
    COLORREF GetBackgroundColor() const;
    BOOL HasLineColor() const { return m_pLineColor != nullptr; }
    COLORREF GetLineColor() const;
    void SetLineColor(COLORREF color);
    void ClearLineColor();
    CSize GetLineWidth() const { return m_sizeLineWidth; }
    void SetLineWidth(CSize width) { m_sizeLineWidth = width; }
    COLORREF GetTransparentColor() const { return m_crTransparent; }

    // Locks; setting one forgets that its question was asked.
    BOOL GetPositionLock() const { return m_bPositionLock; }
    void SetPositionLock(BOOL lock);
    BOOL GetSizeLock() const { return m_bSizeLock; }
    void SetSizeLock(BOOL lock);
    BOOL IsMoving() const { return m_bMoving; }
    const CRect& GetMoveStartRect() const { return m_rectMoveStart; }

    // The picture shown for the object in galleries; the object keeps a copy of what it is given.
    CDIBObject* GetThumbnail() const { return m_pThumbnail; }
    void SetThumbnail(const CDIBObject* thumbnail);
    void FreeThumbnail();

    BOOL GetSpacerLink() const { return m_bSpacerLink; }
    void SetSpacerLink(BOOL on) { m_bSpacerLink = on; }

    // Marks of the overlap merge of a table-layout export.
    CTolvekObj* GetMergedPicture() const { return m_pMergedPicture; }
    BOOL HasMergedPicture() const { return m_pMergedPicture != nullptr; }
    void SetMergedPicture(CTolvekObj* picture);
    void FreeMergedPicture() { SetMergedPicture(nullptr); }
    BOOL IsMergedAway() const { return m_bMergedAway; }
    void SetMergedAway() { m_bMergedAway = TRUE; }
    void ClearMergedAway() { m_bMergedAway = FALSE; }
    BOOL IsInOverlapGroup() const { return m_bInOverlapGroup; }
    void SetInOverlapGroup() { m_bInOverlapGroup = TRUE; }
    void ClearInOverlapGroup() { m_bInOverlapGroup = FALSE; }

    // Repaints the object's place on its page's views; nothing without a page.
    void Invalidate();

    // Links and anchors. A link counts when it is valid and not marked removed.
    CHyperLink* GetLink() const;
    CHyperLink* GetAnchor() const;
    CHyperLink* GetAnchorMember() const { return m_pAnchor; }
    BOOL HasLink() const;
    BOOL HasAnchor() const;
    BOOL HasLinkOverlay(int) const { return HasLink(); }
    CString GetLinkHref(int mode) const;
    CString GetAnchorName() const;
    // Takes the link (a text object hands it to its text). An invalid link is kept alive with the
    // current one and the object is left without link.
    void SetLink(CHyperLink* link);
    void SetAnchor(CHyperLink* anchor);
    // Announces the anchor to the links gallery.
    void RegisterAnchor();
    // Links the object keeps alive until it is destroyed: replaced, removed or invalid ones, which undo
    // actions may still refer to, and those made for it from gallery items.
    void KeepLink(CHyperLink* link);
    const CObArray& GetKeptLinks() const { return m_keptLinks; }

    // A link is usable on a page: a valid kind with its target filled in. An empty name becomes
    // "Untitled".
    static BOOL IsLinkValid(CHyperLink* link);

protected:
    // Selects the fill colour's brush (or none) and an inside-frame pen of the line colour (or none);
    // FALSE, with nothing left selected, when a tool cannot be made.
    BOOL SelectAreaTools(CDC* dc, int penWidth, CBrush& fill, CPen& outline, CBrush*& oldBrush,
                         CPen*& oldPen);
    // The AREA tag of a map shape with the object's link and sound; nothing without either.
    void WriteMapAreaShape(CTextOutStream& out, const char* shape, const CString& coords,
                           const CString& folderUrl, int mode);
    // Copies this object's record into the other object through an archive whose document is this
    // object's page, then renames the copy unless keepName is set.
    void CopyInto(CTolvekObj& copy, BOOL keepName);
    // The page-file version of the page being read or written: that of the archive's page, else 53.
    static DWORD GetArchiveVersion(const CArchive& ar);
    // Takes the anchor off the object; it stays alive with the kept links.
    void RetireAnchor();
    // Makes the anchor the object's own, the previous one kept alive (a text keeps one when its text
    // holds none).
    void SetAnchorMember(CHyperLink* anchor) {
        if (anchor != m_pAnchor)
            KeepLink(m_pAnchor);
        m_pAnchor = anchor;
    }

    CTolvekDoc* m_pDocument = nullptr;
    CString m_strName;
    CSoundObject* m_pSound = nullptr;

private:
    void ReadLink(CArchive& ar, CHyperLink*& member, bool isAnchor);
    void DeleteOwnedMembers();

    CObArray m_keptLinks;
    BOOL m_bPositionLockAsked = FALSE;
    BOOL m_bSizeLockAsked = FALSE;
    CLinkMap* m_pLinkMap = nullptr;
    BOOL m_bMoving = FALSE;
    CRect m_rectMoveStart;
    CHTMLColor* m_pBackgroundColor = nullptr;
    CHTMLColor* m_pLineColor = nullptr;
    CDIBObject* m_pThumbnail = nullptr;
    CTolvekObj* m_pMergedPicture = nullptr;
    BOOL m_bMergedAway = FALSE;
    BOOL m_bInOverlapGroup = FALSE;
    CHyperLink* m_pAnchor = nullptr;
    CHyperLink* m_pLink = nullptr;
};

// The content type an object record older than version 36 stands for, by its old kind code.
CContentType ContentTypeFromOldKindCode(DWORD code);
