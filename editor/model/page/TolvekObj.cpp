/*
 * Gives page objects their shared behaviour: a rectangle, a link and an anchor, optional sound,
 * link map, colours and thumbnail, and the record that stores them. Serialize writes one layout
 * but reads many, choosing fields by the file version the archive's page reports. Copies travel
 * through that same record, so what it leaves out does not reach a clone. Setters that change the
 * look end in Invalidate, which reports the rectangle to the document and its views. Replaced
 * links are parked in m_keptLinks and deleted only by the destructor.
 */
#include "editor/model/page/TolvekObj.h"

#include "editor/model/bitmaps/DIBObject.h"
#include "editor/model/page/DrawPoly.h"
#include "editor/model/page/DrawRect.h"
#include "editor/model/page/HTMLColor.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/LinkMap.h"
#include "editor/model/page/LinksGallery.h"
#include "editor/model/page/ObjectListRecord.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/UniqueId.h"
#include "editor/res/StringIds.h"
#include "platform/core/ArchiveCopy.h"

#include "platform/core/Archive.h"
#include "platform/core/StringTable.h"

#include <memory>
#include <unordered_set>

IMPLEMENT_SERIAL(CTolvekObj, CObject, 0)

namespace {
// Returned by the colour getters when no colour is set. A colour really set to this grey reads the
// same, so the value alone cannot tell the two cases apart.
constexpr COLORREF kNoColorGrey = RGB(128, 128, 128);

// Takes the pointer by reference so the member itself becomes null. Deleting null does nothing, so
// a second call on the same member is harmless.
template <class T> void DeleteAndClear(T*& p) {
    delete p;
    p = nullptr;
}

// Reads an optional colour: created when absent, read, or dropped when the file has none.
void ReadOptionalColor(CArchive& ar, CHTMLColor*& color) {
    DWORD present;
    ar >> present;
    if (!present) {
        DeleteAndClear(color);
        return;
    }
    // A colour object the member already has is reused and overwritten, so reading over a filled
    // object leaks nothing.
    if (!color)
        color = new CHTMLColor;
    color->Serialize(ar);
}

// Counterpart of ReadOptionalColor: a DWORD flag, 0 or 1, then the colour only when the flag is 1.
// Both must change together or later fields are read from the wrong place.
void WriteOptionalColor(CArchive& ar, CHTMLColor* color) {
    ar << static_cast<DWORD>(color ? 1 : 0);
    if (color)
        color->Serialize(ar);
}
} // namespace

// Translates the single kind code of records below version 36 into the content type used since.
// Codes 6 and 14 and every unlisted code give {0x0D00, 2}, so an unknown code never fails the
// load; code 15 differs from them only in the second number.
CContentType ContentTypeFromOldKindCode(DWORD code) {
    switch (code) {
    case 1:
        return {0x0D02, 2};
    case 2:
        return {0x0D03, 3};
    case 3:
        return {0x0D01, 3};
    case 5:
        return {0x0A09, 2};
    case 6:
    case 14:
        return {0x0D00, 2};
    case 7: // the text gallery tab
        return {0x050A, 0};
    case 8:
        return {0x050C, 0};
    case 9: // the sounds gallery tab
        return {0x0304, 0};
    case 10: // the user's own gallery tab
        return {0x0D06, 0};
    case 11: // the links gallery tab
        return {0x0305, 0};
    case 12:
        return {0x0108, 2};
    case 13:
        return {0x0507, 2};
    case 15:
        return {0x0D00, 3};
    default:
        return {0x0D00, 2};
    }
}

CTolvekObj::CTolvekObj() {
    m_strName = MakeUniqueId("LVXOBJ");
    SetDefaults();
}

CTolvekObj::CTolvekObj(const CRect& position) : CTolvekObj() {
    m_rect = position;
}

// The constructor runs this too, so the pointers deleted or kept here must already be null or
// valid when it starts.
void CTolvekObj::SetDefaults() {
    static_cast<ObjectRecordValues&>(*this) = ObjectRecordValues();
    DeleteAndClear(m_pSound);
    DeleteAndClear(m_pLinkMap);
    DeleteAndClear(m_pBackgroundColor);
    DeleteAndClear(m_pLineColor);
    // The links are parked before the pointers are cleared; in the other order nothing would hold
    // them and they would leak.
    KeepLink(m_pAnchor);
    KeepLink(m_pLink);
    m_pAnchor = nullptr;
    m_pLink = nullptr;
    m_pDocument = nullptr;
    m_bMoving = FALSE;
    m_rectMoveStart.SetRectEmpty();
    DeleteAndClear(m_pMergedPicture);
    m_bMergedAway = FALSE;
    m_bInOverlapGroup = FALSE;
    m_bPositionLockAsked = FALSE;
    m_bSizeLockAsked = FALSE;
}

// The links are left out on purpose: one link can be both current and in the kept list, so the
// destructor has to sort out duplicates before deleting.
void CTolvekObj::DeleteOwnedMembers() {
    DeleteAndClear(m_pSound);
    DeleteAndClear(m_pMergedPicture);
    DeleteAndClear(m_pLinkMap);
    DeleteAndClear(m_pBackgroundColor);
    DeleteAndClear(m_pLineColor);
    DeleteAndClear(m_pThumbnail);
}

CTolvekObj::~CTolvekObj() {
    DeleteOwnedMembers();
    // The link, the anchor and every kept link, each once.
    std::unordered_set<CObject*> links;
    // KeepLink does not compare with the current members, so a link that was parked and later set
    // again is found in both places. The set prevents a double delete.
    links.insert(m_pLink);
    links.insert(m_pAnchor);
    for (CObject* link : m_keptLinks)
        links.insert(link);
    links.erase(nullptr);
    for (CObject* link : links)
        delete link;
}

// An archive not bound to a page gets 53, which is above the highest version tested in Serialize
// (40), so every newer field is read and no older layout is used.
DWORD CTolvekObj::GetArchiveVersion(const CArchive& ar) {
    if (auto* page = DYNAMIC_DOWNCAST(CTolvekDoc, ar.m_pDocument))
        return page->GetFileVersion();
    return 53;
}

// The storing branch has no version tests, while the loading branch must consume the same fields
// in the same order. A new field needs a place in both and a version test on loading, or older
// files go out of step from that point on.
void CTolvekObj::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // This changes the object itself, not just the record, so saving or cloning an object with
        // swapped corners also straightens its own rectangle.
        m_rect.NormalizeRect();
        ar << m_strName << m_rect << static_cast<DWORD>(m_bPositionLock) << static_cast<DWORD>(m_bSizeLock);
        m_contentType.Serialize(ar);
        // A link the user removed is kept only for undo; it is not saved with the page.
        BOOL hasLink = IsLinkValid(m_pLink) && !m_pLink->IsRemoved();
        ar << static_cast<DWORD>(hasLink);
        if (hasLink)
            m_pLink->Serialize(ar);
        ar << static_cast<LONG>(m_nStateValue);
        BOOL hasAnchor = IsLinkValid(m_pAnchor) && !m_pAnchor->IsRemoved();
        ar << static_cast<DWORD>(hasAnchor);
        if (hasAnchor)
            m_pAnchor->Serialize(ar);
        ar << m_strRemoteFileName << m_rectRemoteFile;
        // The hover setting is stored only together with a sound. Loading a record without one
        // leaves m_nPlaySoundOnHover as it was.
        ar << static_cast<DWORD>(m_pSound ? 1 : 0);
        if (m_pSound) {
            ar << static_cast<LONG>(m_nPlaySoundOnHover);
            m_pSound->Serialize(ar);
        }
        ar << m_strWizardType << m_strGroupName << m_strWizardPrompt << m_strAltText;
        ar << static_cast<LONG>(m_nTransparency) << static_cast<DWORD>(m_crTransparent);
        ar << static_cast<DWORD>(m_pLinkMap ? 1 : 0);
        if (m_pLinkMap)
            m_pLinkMap->Serialize(ar);
        WriteOptionalColor(ar, m_pLineColor);
        WriteOptionalColor(ar, m_pBackgroundColor);
        ar << m_sizeLineWidth;
        ar << m_strHtmlBefore << m_strHtmlInsideTag << m_strHtmlAfter << m_strHtmlInsideDiv;
        ar << m_strHeadHtml;
        BOOL hasThumbnail = m_pThumbnail && m_pThumbnail->HasDIB();
        ar << static_cast<DWORD>(hasThumbnail);
        if (hasThumbnail)
            m_pThumbnail->Serialize(ar);
        ar << m_strBeforeTagsHtml << static_cast<DWORD>(m_bSpacerLink);
        return;
    }

    NoteObjectRecordStarted(this);
    const DWORD version = GetArchiveVersion(ar);
    // With no page behind the archive, m_pDocument keeps its earlier value.
    if (auto* page = DYNAMIC_DOWNCAST(CTolvekDoc, ar.m_pDocument))
        m_pDocument = page;
    m_bMoving = FALSE;
    m_rectMoveStart.SetRectEmpty();

    ar >> m_strName >> m_rect;
    CheckPageRect(m_rect);
    m_rect.NormalizeRect();
    // Records below 26 have no locks. They are cleared explicitly so an object read over does not
    // keep its former ones.
    if (version >= 26) {
        DWORD positionLock, sizeLock;
        ar >> positionLock >> sizeLock;
        m_bPositionLock = positionLock;
        m_bSizeLock = sizeLock;
    } else {
        m_bPositionLock = FALSE;
        m_bSizeLock = FALSE;
    }
    // Skips 2 + 16 + 2 + 12 = 32 bytes that records below 22 carry here. Without this the content
    // type would be read from the middle of that block.
    if (version < 22) {
        BYTE obsolete[16];
        WORD word;
        ar >> word;
        ar.ReadExact(obsolete, 16);
        ar >> word;
        ar.ReadExact(obsolete, 12);
    }
    if (version >= 36) {
        m_contentType.Serialize(ar);
    } else {
        DWORD oldCode;
        ar >> oldCode;
        m_contentType = ContentTypeFromOldKindCode(oldCode);
    }
    ReadLink(ar, m_pLink, false);
    LONG stateValue;
    ar >> stateValue;
    m_nStateValue = stateValue;
    ReadLink(ar, m_pAnchor, true);
    ar >> m_strRemoteFileName >> m_rectRemoteFile;

    DeleteAndClear(m_pSound);
    DWORD hasSound;
    ar >> hasSound;
    if (hasSound) {
        LONG onHover;
        ar >> onHover;
        m_nPlaySoundOnHover = onHover;
        // The sound is held locally until it is fully read, so an exception frees it and m_pSound
        // stays null.
        auto sound = std::make_unique<CSoundObject>();
        sound->Serialize(ar);
        m_pSound = sound.release();
        // Dropped only after it was read whole, because its bytes must be consumed for the next
        // field to start at the right place.
        RemoveSoundIfOwned();
    }

    ar >> m_strWizardType >> m_strGroupName >> m_strWizardPrompt;
    if (version >= 18)
        ar >> m_strAltText;
    else
        m_strAltText.Empty();
    LONG transparency;
    ar >> transparency;
    m_nTransparency = transparency;
    // Below 29 the transparent colour was a full colour record instead of a plain DWORD. It is
    // read into a temporary and only its value is kept.
    if (version >= 29) {
        DWORD color;
        ar >> color;
        m_crTransparent = color;
    } else {
        CHTMLColor color;
        color.Serialize(ar);
        m_crTransparent = color.GetColor();
    }

    // Cleared before the version test, so records below 21, which have no map flag, end up without
    // a map.
    DeleteAndClear(m_pLinkMap);
    if (version >= 21) {
        DWORD hasMap;
        ar >> hasMap;
        if (hasMap) {
            auto map = std::make_unique<CLinkMap>();
            map->Serialize(ar);
            m_pLinkMap = map.release();
        }
    }
    if (version >= 22) {
        ReadOptionalColor(ar, m_pLineColor);
        ReadOptionalColor(ar, m_pBackgroundColor);
        ar >> m_sizeLineWidth;
    }
    if (version >= 23)
        ar >> m_strHtmlBefore >> m_strHtmlInsideTag >> m_strHtmlAfter >> m_strHtmlInsideDiv;
    if (version >= 39)
        ar >> m_strHeadHtml;
    // Records below 28 stop here. Those from 28 to 39 stop after the thumbnail, and only 40 and up
    // carry the last two fields.
    if (version < 28)
        return;
    DWORD hasThumbnail;
    ar >> hasThumbnail;
    if (hasThumbnail) {
        if (!m_pThumbnail)
            m_pThumbnail = new CDIBObject;
        m_pThumbnail->Serialize(ar);
    } else {
        DeleteAndClear(m_pThumbnail);
    }
    if (version >= 40) {
        DWORD spacerLink;
        ar >> m_strBeforeTagsHtml >> spacerLink;
        m_bSpacerLink = spacerLink;
    }
}

// Leaves the member null when the record has no link, when the link is not valid, or when reading
// throws. The previous link is parked first, so other holders of its pointer are not left
// dangling.
void CTolvekObj::ReadLink(CArchive& ar, CHyperLink*& member, bool isAnchor) {
    KeepLink(member);
    member = nullptr;
    DWORD present;
    ar >> present;
    if (!present)
        return;
    auto link = std::make_unique<CHyperLink>();
    link->Serialize(ar);
    if (!IsLinkValid(link.get())) {
        KeepLink(link.release());
        return;
    }
    // The link slot does not hold the ANCHOR kind; SetLink applies the same rule. An anchor keeps
    // the kind it was stored with.
    if (!isAnchor && link->GetKind() == CHyperLink::ANCHOR)
        link->SetKind(CHyperLink::NORMAL);
    member = link.release();
    // Only anchors are reported to the gallery, and only after the member owns them, so a failed
    // or invalid read adds nothing there.
    if (isAnchor)
        if (ILinksGallery* gallery = GetLinksGallery())
            gallery->AddLink(*member);
}

// With useMerged, the merged picture's bounds stand in for the object's own. FALSE is passed on,
// so the lookup goes one level deep and does not follow a chain of merged pictures.
void CTolvekObj::GetBounds(CRect& bounds, BOOL useMerged) const {
    if (useMerged && m_pMergedPicture) {
        m_pMergedPicture->GetBounds(bounds, FALSE);
        return;
    }
    bounds = m_rect;
    bounds.NormalizeRect();
}

CString CTolvekObj::GetStatusText() const {
    return LoadStringById(IDS_OBJECT_STATUS);
}

CString CTolvekObj::GetSelectedStatusText() const {
    return LoadStringById(IDS_SELECTED_OBJECT_STATUS);
}

// Works on a copy, so m_rect may keep swapped corners: left 50 and right 20 still give a width of
// 30.
CSize CTolvekObj::GetSize() const {
    CRect r = m_rect;
    r.NormalizeRect();
    return r.Size();
}

// Compares areas, not sides: 200 x 50 = 10000 counts as smaller than a native 120 x 100 = 12000
// although it is wider. Equal areas give FALSE. The cast comes before the multiplication because
// 70000 x 70000 does not fit in 32 bits.
BOOL CTolvekObj::IsSmallerThanNative() const {
    CSize size = GetSize();
    CSize native = GetNativeSize();
    return static_cast<long long>(size.cx) * size.cy < static_cast<long long>(native.cx) * native.cy;
}

BOOL CTolvekObj::IsSameImage(CTolvekObj*) {
    return FALSE;
}

void CTolvekObj::RemoveSoundIfOwned() {
    // Runs right after a sound was read. Every kind that can carry one (pictures, image-map areas) keeps
    // it; only the kinds that take no media file never play a sound.
    if (!AcceptsMediaFile())
        DeleteAndClear(m_pSound);
}

void CTolvekObj::SetTransparency(int mode) {
    m_nTransparency = mode;
    Invalidate();
}

void CTolvekObj::SetTransparentColor(COLORREF color) {
    m_crTransparent = color;
    Invalidate();
}

// Having a colour object is what marks the colour as set, so black is a real colour here.
// ClearBackgroundColor removes the object, and the record then stores a 0 flag.
void CTolvekObj::SetBackgroundColor(COLORREF color) {
    if (!m_pBackgroundColor)
        m_pBackgroundColor = new CHTMLColor;
    m_pBackgroundColor->SetColor(color);
    Invalidate();
}

void CTolvekObj::ClearBackgroundColor() {
    DeleteAndClear(m_pBackgroundColor);
    Invalidate();
}

void CTolvekObj::MoveTo(CPoint point) {
    if (point == m_rect.TopLeft())
        return;
    MoveBy(point.x - m_rect.left, point.y - m_rect.top);
}

// Moves a copy and hands it to SetRect. Shifting m_rect directly would make SetRect see no change
// and return without repainting.
void CTolvekObj::MoveBy(int dx, int dy) {
    CRect r = m_rect;
    r.OffsetRect(dx, dy);
    SetRect(r);
}

void CTolvekObj::SetRect(const CRect& rect) {
    if (rect == m_rect)
        return;
    // An empty old place still gets repainted.
    if (m_rect.Width() == 0)
        ++m_rect.right;
    if (m_rect.Height() == 0)
        ++m_rect.bottom;
    // Only the first change after m_bMoving is set records the start. Clearing the flag at once
    // keeps later steps of the same move from overwriting it.
    if (m_bMoving) {
        m_bMoving = FALSE;
        m_rectMoveStart = m_rect;
    }
    // Invalidate reports the current m_rect, so it runs once for the old place and once for the
    // new. Dropping the first call would leave the old image on screen.
    Invalidate();
    m_rect = rect;
    Invalidate();
}

// Rectangles that merely touch do not count: 0 to 10 and 10 to 20 share no area. An empty
// rectangle intersects nothing.
BOOL CTolvekObj::Intersects(const CRect& rect, BOOL useMerged) const {
    CRect r = rect;
    r.NormalizeRect();
    CRect bounds;
    GetBounds(bounds, useMerged);
    CRect common;
    return common.IntersectRect(r, bounds);
}

CTolvekObj* CTolvekObj::Clone(BOOL keepName) {
    auto copy = std::make_unique<CTolvekObj>(m_rect);
    CopyInto(*copy, keepName);
    return copy.release();
}

// Stores this object and reads the record into the copy, so a link or anchor marked as removed is
// not copied. The name comes across as well, which is why a new one is made unless keepName is
// set.
void CTolvekObj::CopyInto(CTolvekObj& copy, BOOL keepName) {
    CopyThroughArchive(*this, copy, m_pDocument);
    if (!keepName) {
        // Passes on the first six characters of the old name, which is exactly the length of
        // LVXOBJ, the prefix the constructor uses. The link map is renamed too, so the original
        // and its copy do not share a map name.
        copy.m_strName = MakeUniqueId(m_strName.Left(6));
        if (copy.m_pLinkMap)
            copy.m_pLinkMap->SetName(MakeUniqueId(copy.m_pLinkMap->GetName().Left(6)));
    }
}

// Counts the sound data and the lengths of four HTML strings; the thumbnail, link map and colours
// are not included.
DWORD CTolvekObj::GetMemorySize() const {
    DWORD size = m_pSound ? m_pSound->GetDataSize() : 0;
    return size + m_strHtmlInsideTag.GetLength() + m_strHtmlBefore.GetLength() + m_strHtmlAfter.GetLength() +
           m_strHtmlInsideDiv.GetLength();
}

CTolvekObj* CTolvekObj::MergeWith(CTolvekObj*) {
    return nullptr;
}

// The previous sound is handed back, not deleted, so the caller has to deal with it. Passing the
// current sound returns that same pointer while the object still holds it, and it must not be
// deleted then.
CSoundObject* CTolvekObj::SetSound(CSoundObject* sound) {
    CSoundObject* previous = m_pSound;
    m_pSound = sound;
    Invalidate();
    return previous;
}

void CTolvekObj::SetSoundOwner(CTolvekObj* owner) {
    if (m_pSound)
        m_pSound->SetOwner(owner);
}

CTolvekObj* CTolvekObj::GetSoundOwner() const {
    return m_pSound ? m_pSound->GetOwner() : nullptr;
}

// Takes ownership of the map and deletes the one it replaces; setting the same map again must not
// delete it. The map receives the document the object has at this moment.
void CTolvekObj::SetLinkMap(CLinkMap* map) {
    if (map != m_pLinkMap)
        delete m_pLinkMap;
    m_pLinkMap = map;
    if (m_pLinkMap)
        m_pLinkMap->SetDocument(m_pDocument);
}

// A link map is accepted as it is, but a rectangle or polygon needs a link, an anchor or a sound.
// Null and the object itself are refused.
BOOL CTolvekObj::AttachArea(CTolvekObj* area) {
    if (!area || area == this)
        return FALSE;
    const bool isMap = DYNAMIC_DOWNCAST(CLinkMap, area) != nullptr;
    const bool isArea = DYNAMIC_DOWNCAST(CDrawRect, area) || DYNAMIC_DOWNCAST(CDrawPoly, area);
    if (!isMap && !(isArea && (area->HasLink() || area->HasAnchor() || area->HasSound())))
        return FALSE;
    // The map is created with the first accepted area, in the size of the object itself and not of
    // a merged picture.
    if (!m_pLinkMap) {
        CRect bounds;
        GetBounds(bounds, FALSE);
        SetLinkMap(new CLinkMap(bounds.Size()));
    }
    return m_pLinkMap->AddArea(area);
}

COLORREF CTolvekObj::GetBackgroundColor() const {
    return m_pBackgroundColor ? m_pBackgroundColor->GetColor() : kNoColorGrey;
}

COLORREF CTolvekObj::GetLineColor() const {
    return m_pLineColor ? m_pLineColor->GetColor() : kNoColorGrey;
}

void CTolvekObj::SetLineColor(COLORREF color) {
    if (!m_pLineColor)
        m_pLineColor = new CHTMLColor;
    m_pLineColor->SetColor(color);
    Invalidate();
}

void CTolvekObj::ClearLineColor() {
    DeleteAndClear(m_pLineColor);
    Invalidate();
}

// Setting the lock, even to the value it already has, also resets the asked flag. SetSizeLock
// works the same way.
void CTolvekObj::SetPositionLock(BOOL lock) {
    m_bPositionLock = lock;
    m_bPositionLockAsked = FALSE;
}

void CTolvekObj::SetSizeLock(BOOL lock) {
    m_bSizeLock = lock;
    m_bSizeLockAsked = FALSE;
}

void CTolvekObj::SetThumbnail(const CDIBObject* thumbnail) {
    if (!thumbnail) {
        FreeThumbnail();
        return;
    }
    // Cloned before the old one is deleted, so passing the object's own thumbnail works. The
    // caller keeps what it passed in.
    CDIBObject* copy = thumbnail->Clone();
    delete m_pThumbnail;
    m_pThumbnail = copy;
}

void CTolvekObj::FreeThumbnail() {
    DeleteAndClear(m_pThumbnail);
}

// Owns the picture from here on; the comparison keeps a repeated call with the same picture from
// deleting it.
void CTolvekObj::SetMergedPicture(CTolvekObj* picture) {
    if (picture != m_pMergedPicture)
        delete m_pMergedPicture;
    m_pMergedPicture = picture;
}

// The extent is reported before the views are told, because the page draws only inside its extent
// and empties it after drawing. An object without a document has nothing to repaint.
void CTolvekObj::Invalidate() {
    if (!m_pDocument)
        return;
    m_pDocument->ExtendExtent(m_rect);
    m_pDocument->UpdateAllViews(nullptr, 2, this);
}

// For a text object the answer follows the current selection and m_pLink is not consulted, so it
// can change between two calls. The cast is needed because the text interface is asked for from a
// const method.
CHyperLink* CTolvekObj::GetLink() const {
    if (auto* text = dynamic_cast<IInPlaceText*>(const_cast<CTolvekObj*>(this)))
        return text->GetSelectedLink();
    return m_pLink;
}

CHyperLink* CTolvekObj::GetAnchor() const {
    if (auto* text = dynamic_cast<IInPlaceText*>(const_cast<CTolvekObj*>(this)))
        return text->GetSelectedAnchor();
    return m_pAnchor;
}

// A link marked as removed counts as absent although its pointer is still there. A TRUE result
// also means GetLink is not null, which GetLinkHref relies on.
BOOL CTolvekObj::HasLink() const {
    CHyperLink* link = GetLink();
    return IsLinkValid(link) && !link->IsRemoved();
}

BOOL CTolvekObj::HasAnchor() const {
    CHyperLink* anchor = GetAnchor();
    return IsLinkValid(anchor) && !anchor->IsRemoved();
}

CString CTolvekObj::GetLinkHref(int mode) const {
    return HasLink() ? GetLink()->GetHref(mode) : CString();
}

CString CTolvekObj::GetAnchorName() const {
    return HasAnchor() ? GetAnchor()->GetName() : CString();
}

// More than a test: a link with an empty name is renamed "Untitled", even when the result is
// FALSE. What is required depends on the kind: SITE needs a page id or a URL, NORMAL a URL,
// DOWNLOAD both a URL and a file path.
BOOL CTolvekObj::IsLinkValid(CHyperLink* link) {
    if (!link || !link->IsKindOf(RUNTIME_CLASS(CHyperLink)))
        return FALSE;
    if (link->GetName().IsEmpty())
        link->SetName("Untitled");
    switch (link->GetKind()) {
    case CHyperLink::ANCHOR:
        return TRUE;
    case CHyperLink::SITE:
        return !link->GetPageId().IsEmpty() || !link->GetURL().IsEmpty();
    case CHyperLink::NORMAL:
        return !link->GetURL().IsEmpty();
    case CHyperLink::DOWNLOAD:
        return !link->GetURL().IsEmpty() && !link->GetFilePath().IsEmpty();
    default:
        return FALSE;
    }
}

void CTolvekObj::RetireAnchor() {
    KeepLink(m_pAnchor);
    m_pAnchor = nullptr;
}

// Hands the link to the object until its destructor runs. Null and links already in the list are
// ignored, so callers need not check.
void CTolvekObj::KeepLink(CHyperLink* link) {
    if (!link)
        return;
    for (CObject* kept : m_keptLinks)
        if (kept == link)
            return;
    m_keptLinks.Add(link);
}

// Null is ignored and does not clear the link. To take a link away, pass one that is invalid or
// marked as removed: it is parked and m_pLink becomes null.
void CTolvekObj::SetLink(CHyperLink* link) {
    if (!link)
        return;
    if (!IsLinkValid(link)) {
        KeepLink(link);
        KeepLink(m_pLink);
        m_pLink = nullptr;
        return;
    }
    if (!link->GetDocument())
        link->SetDocument(m_pDocument);
    if (link->GetKind() == CHyperLink::ANCHOR)
        link->SetKind(CHyperLink::NORMAL);
    // A text object places the link in its text, and m_pLink stays untouched.
    if (auto* text = dynamic_cast<IInPlaceText*>(this)) {
        text->InsertHyperLink(link);
    } else {
        if (m_pLink != link)
            KeepLink(m_pLink);
        m_pLink = link;
        if (m_pLink->IsRemoved()) {
            KeepLink(m_pLink);
            m_pLink = nullptr;
        }
    }
    Invalidate();
}

// Follows the same path as SetLink, except that the kind is left as given.
void CTolvekObj::SetAnchor(CHyperLink* anchor) {
    if (!anchor)
        return;
    if (!IsLinkValid(anchor)) {
        KeepLink(anchor);
        KeepLink(m_pAnchor);
        m_pAnchor = nullptr;
        return;
    }
    if (!anchor->GetDocument())
        anchor->SetDocument(m_pDocument);
    if (auto* text = dynamic_cast<IInPlaceText*>(this)) {
        text->InsertAnchor(anchor);
    } else {
        if (m_pAnchor != anchor)
            KeepLink(m_pAnchor);
        m_pAnchor = anchor;
        if (m_pAnchor->IsRemoved()) {
            KeepLink(m_pAnchor);
            m_pAnchor = nullptr;
        }
    }
    Invalidate();
}

// HasAnchor comes first, so the anchor used below is neither null nor removed. Without a gallery
// nothing is registered.
void CTolvekObj::RegisterAnchor() {
    if (!HasAnchor())
        return;
    ILinksGallery* gallery = GetLinksGallery();
    if (!gallery)
        return;
    CHyperLink* anchor = GetAnchor();
    gallery->AddAnchor(anchor->GetName(), anchor->GetHref(2), anchor->GetTitle(), anchor->GetKind());
}
