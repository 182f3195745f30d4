/*
 * Holds a page as an ordered list of objects over one background, and loads, saves, copies,
 * resizes and searches it and merges its overlapping objects. The list order is the drawing order:
 * hit tests walk it from the tail, and a cached index map is dropped when objects are inserted or
 * removed. Serialize leads to one writer and one reader that must agree field by field, and
 * AfterReading then derives the page size from the objects. Project settings, the modified state
 * and build progress go to the site document when there is one; without it the page uses its own
 * flag and defaults. The page owns its objects, undo history, background and record tables.
 */
#include "editor/model/page/TolvekDoc.h"

#include "editor/model/html/AudioClipTable.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/ObjectListRecord.h"
#include "editor/model/page/PageView.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/model/page/UndoHistoryBase.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/model/paths/UniqueId.h"
#include "editor/model/paths/UnsafeChars.h"
#include "editor/res/StringIds.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"

#include <algorithm>
#include <memory>
#include <utility>

IMPLEMENT_DYNCREATE(CTolvekDoc, CDocument)

namespace {

// The cast is unchecked, so the list may hold nothing but CTolvekObj objects; a null entry stays
// null and is left to the caller.
CTolvekObj* AsObject(CObject* ob) {
    return static_cast<CTolvekObj*>(ob);
}

// Deletes the records but keeps the array itself, which the page goes on using until its
// destructor.
void DeleteRecords(CObArray& table) {
    for (CObject* record : table)
        delete record;
    table.RemoveAll();
}

// Deletes a picture that GetMergePicture made for the merge; the object itself is never deleted here.
struct TemporaryPicture {
    CTolvekObj* picture = nullptr;
    ~TemporaryPicture() { delete picture; }
};
} // namespace

// The tables and the background must exist before SetDefaults, which clears and resizes them, and
// the id must be set by then because SetDefaults carries it over.
CTolvekDoc::CTolvekDoc() {
    m_pSharedPictures = new CObArray;
    m_pAnchorRows = new CObArray;
    m_pAudioClips = new AudioClipTable;
    m_strPageId = MakeUniqueId("LVXDOC");
    m_pBackground = new CBackgroundObject(m_rectPage);
    SetBackgroundColor(RGB(255, 255, 255));
    SetDefaults();
}

CTolvekDoc::~CTolvekDoc() {
    // The history goes first: what its actions let go of is deleted only when the page no longer holds it.
    delete m_pUndoHistory;
    m_pUndoHistory = nullptr;
    DeleteAllObjects();
    DeleteRecords(*m_pSharedPictures);
    delete m_pSharedPictures;
    DeleteRecords(*m_pAnchorRows);
    delete m_pAnchorRows;
    delete m_pAudioClips;
    delete m_pBackground;
}

// Brings the page to the state of a new, empty one, detached from its site. It runs from the
// constructor as well as on a page already in use, so whatever the page held is deleted here too.
void CTolvekDoc::SetDefaults() {
    // The page keeps its identity.
    PageRecordValues defaults;
    defaults.m_strPageId = m_strPageId;
    // Assigning only the base part resets every saved value at once, and leaves the pointers and
    // tables of the page untouched.
    static_cast<PageRecordValues&>(*this) = std::move(defaults);
    m_pSiteDoc = nullptr;
    SetTitle(LoadStringById(IDS_UNTITLED));
    m_strPageFolder.Empty();
    m_strBuildError.Empty();
    m_pBackground->SetRect(CRect(CPoint(0, 0), m_sizePage));
    UpdatePageExtent();
    delete m_pUndoHistory;
    m_pUndoHistory = nullptr;
    m_dwLastAction = 0x8000;
    // UpdatePageExtent has just added the page rectangle to the extent; emptying it lets the next
    // ExtendExtent start afresh.
    m_rectExtent.SetRectEmpty();
    ClearCssClasses();
    ResetUndoHistory();
    ClearSharedPictures();
    ClearAnchorRows();
    DeleteAllObjects();
    m_pAudioClips->Clear();
    m_strPageExtension = ".html";
}

BOOL CTolvekDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    SetDefaults();
    return TRUE;
}

// The history is replaced before the objects are deleted, in the same order as in the destructor,
// because its actions may still refer to them.
void CTolvekDoc::DeleteContents() {
    ClearSharedPictures();
    ResetUndoHistory();
    m_pBackground->FreeImage();
    DeleteAllObjects();
    ClearAnchorRows();
    m_pAudioClips->Clear();
}

// The site can refuse to let the page go, and the document then stays open. CloseDocument goes
// straight to the base class and does not ask.
void CTolvekDoc::OnCloseDocument() {
    if (m_pSiteDoc && !m_pSiteDoc->ReleasePage(this))
        return;
    CDocument::OnCloseDocument();
}

void CTolvekDoc::CloseDocument() {
    SetModifiedFlag(FALSE);
    // Selections must not outlive the objects they hold.
    for (POSITION pos = GetFirstViewPosition(); pos;)
        if (auto* view = dynamic_cast<IPageView*>(GetNextView(pos)))
            view->Select(nullptr, FALSE);
    CDocument::OnCloseDocument();
}

// A page in a site always answers FALSE here, since the site keeps the state; GetModifiedState
// gives the real answer in both cases.
BOOL CTolvekDoc::IsModified() {
    return m_pSiteDoc ? FALSE : m_bModified;
}

void CTolvekDoc::SetModifiedFlag(BOOL modified) {
    if (m_pSiteDoc)
        m_pSiteDoc->SetPageModified(this, modified);
    else
        m_bModified = modified;
}

BOOL CTolvekDoc::GetModifiedState() {
    return m_pSiteDoc ? m_pSiteDoc->IsPageModified(this) : m_bModified;
}

void CTolvekDoc::NewPageId() {
    m_strPageId = MakeUniqueId("LVXDOC");
}

// Characters are removed only under a site's naming rules; a page on its own takes the name as
// given. The page counts as modified even when the name is the same as before.
void CTolvekDoc::SetPageName(const char* name) {
    CString title = name;
    if (m_pSiteDoc)
        RemoveUnsafeChars(title, m_pSiteDoc->GetFileNamingRules());
    SetTitle(title);
    SetModifiedFlag(TRUE);
}

// Three paths meet here: saving, loading the page the archive belongs to, and loading a page
// nested in another page's archive, where m_pDocument is a different document. An exception is
// always passed on after the report, so callers such as LoadFromFile must catch it.
void CTolvekDoc::Serialize(CArchive& ar) {
    CPageRecordLevel level(ar);
    try {
        if (ar.IsStoring())
            WritePageRecord(ar);
        else if (ar.m_pDocument == this)
            ReadPageRecordAtomically(ar);
        else
            ReadPageRecord(ar);
    } catch (const CException& e) {
        // The page being read or written reports; the area page of an image map leaves it to its page. A
        // cancel by the user is no error.
        if (ar.m_pDocument == this) {
            if (!dynamic_cast<const CUserException*>(&e)) {
                char text[256] = "";
                e.GetErrorMessage(text, sizeof text);
                AfxMessageBox(LoadStringById(ar.IsStoring() ? IDS_SAVE_ERROR : IDS_READ_ERROR) + text, MB_OK);
            }
            // Abort closes the archive without flushing it, so that no second exception comes from
            // an archive that has already failed.
            ar.Abort();
        }
        throw;
    }
}

// The order and width of these fields are the file format. A new field goes at the end together
// with a higher kPageFileVersion, and ReadPageRecord needs a matching version test, or older files
// would be misread. Flags are widened to DWORD to fix their size in the file.
void CTolvekDoc::WritePageRecord(CArchive& ar) {
    m_dwFileVersion = kPageFileVersion;
    ar << m_dwFileVersion << m_strPageId << m_dwPageKind << GetPageName() << m_sizePage
       << GetProjectPageSize() << GetGrid() << static_cast<DWORD>(m_bAutoSize);
    m_linkColor.Serialize(ar);
    m_visitedLinkColor.Serialize(ar);
    ar << static_cast<DWORD>(m_bBorderLinkedImages) << static_cast<LONG>(m_nPageValue);
    ar << m_strHeadHtml << m_strBodyStartHtml << m_strBodyTagHtml << m_strHeadBodyHtml;
    m_pBackground->Serialize(ar);
    WriteObjectList(ar, m_objects);
    ar << m_strPageTitle << m_strKeywords << m_strDescription;
    m_hoverLinkColor.Serialize(ar);
    ar << m_strBeforeTagsHtml << static_cast<DWORD>(m_bBuildWithTags) << static_cast<LONG>(m_nWebFileType)
       << static_cast<LONG>(m_nPreviewFileType) << m_strPassword << static_cast<DWORD>(m_bBuildWithTags);
    ar << static_cast<DWORD>(m_bVisitedLinkUnderline) << static_cast<DWORD>(m_bHoverLinkUnderline)
       << static_cast<DWORD>(m_bLinkUnderline);
    ar << static_cast<DWORD>(m_bInVuraVeredLinks);
    ar << m_strMetaTags;
    ar << static_cast<DWORD>(m_bShowPageGuides);
}

// Values are collected in a separate record and moved into the page at the end. The background and
// the object list are read straight into the page, so an exception halfway through can leave those
// already changed.
void CTolvekDoc::ReadPageRecord(CArchive& ar) {
    // Fields a version does not have keep the defaults.
    PageRecordValues read;
    ar >> read.m_dwFileVersion;
    const DWORD version = read.m_dwFileVersion;
    // A later version's layout is not known here: reading it would misread every field after the change.
    if (version > kPageFileVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    CString name;
    ar >> read.m_strPageId >> read.m_dwPageKind >> name;
    // The records inside the page take their layout from its version and know the page by its id, kind
    // and name while they are read.
    m_dwFileVersion = version;
    m_strPageId = read.m_strPageId;
    m_dwPageKind = read.m_dwPageKind;
    SetTitle(name);
    DWORD storedAutoSize; // a page read from a file always sizes itself
    ar >> read.m_sizePage >> read.m_sizeLayout >> read.m_sizeGridSpacing >> storedAutoSize;
    read.m_linkColor.Serialize(ar);
    read.m_visitedLinkColor.Serialize(ar);
    ar >> read.m_bBorderLinkedImages >> read.m_nPageValue;
    // Version 23 has three of the HTML strings and version 24 adds the fourth, hence the two
    // different tests. A version 41 file, for example, gets the title and build fields below but
    // keeps the default underline flags.
    if (version >= 23)
        ar >> read.m_strHeadHtml >> read.m_strBodyStartHtml >> read.m_strBodyTagHtml;
    if (version > 23)
        ar >> read.m_strHeadBodyHtml;
    m_pBackground->Serialize(ar);
    ReadObjectList(ar, m_objects);
    if (version >= 40) {
        ar >> read.m_strPageTitle >> read.m_strKeywords >> read.m_strDescription;
        read.m_hoverLinkColor.Serialize(ar);
        // The build switch is stored twice; the second one counts.
        ar >> read.m_strBeforeTagsHtml >> read.m_bBuildWithTags >> read.m_nWebFileType >>
            read.m_nPreviewFileType >> read.m_strPassword >> read.m_bBuildWithTags;
    }
    if (version >= 42)
        ar >> read.m_bVisitedLinkUnderline >> read.m_bHoverLinkUnderline >> read.m_bLinkUnderline;
    if (version >= 43)
        ar >> read.m_bInVuraVeredLinks;
    if (version >= 45)
        ar >> read.m_strMetaTags;
    if (version >= 53)
        ar >> read.m_bShowPageGuides;
    // The size is copied first because the move below empties the record, and AfterReading needs
    // the size as it was stored.
    const CSize storedPageSize = read.m_sizePage;
    static_cast<PageRecordValues&>(*this) = std::move(read);
    AfterReading(version, storedPageSize);
}

// Turns freshly read values into a usable page: the size follows from the objects, the layout
// values come from the project rather than the file, and the version becomes the current one. The
// page is marked modified when its file was older or when empty objects were dropped.
void CTolvekDoc::AfterReading(DWORD version, CSize storedPageSize) {
    // ScreenFit also sets m_nTargetScreen. That choice stays, while the size it returns gives way
    // to the objects' extent below.
    if (version < 40)
        m_sizePage = ScreenFit(storedPageSize.cx, storedPageSize.cy);
    // The page is as large as its objects reach until the loader recalculates it.
    CRect extent = GetObjectsBounds();
    // The page starts at the origin whatever the objects leave free. Objects spanning (50,40) to
    // (300,200) give a page of 300 by 200, not 250 by 160.
    extent.left = 0;
    extent.top = 0;
    m_rectPage = extent;
    m_sizePage = CSize(extent.Width(), extent.Height());
    m_pBackground->SetRect(m_rectPage);
    UpdatePageExtent();
    if (version < kPageFileVersion)
        SetModifiedFlag(TRUE);
    m_sizeLayout = GetProjectPageSize();
    m_sizeGridSpacing = GetGrid();
    m_dwFileVersion = kPageFileVersion;
    if (PurgeEmptyObjects())
        SetModifiedFlag(TRUE);
}

// Copies the page by saving it to memory and loading it into a new page, so only what the file
// format holds is copied. The caller owns the result; an exception passes on and frees the
// half-read copy.
CTolvekDoc* CTolvekDoc::Clone(BOOL keepId) {
    auto copy = std::make_unique<CTolvekDoc>();
    CMemFile file(4096);
    {
        CArchive ar(&file, CArchive::store, 4096);
        ar.m_pDocument = this;
        Serialize(ar);
        // Closing flushes the archive's buffer into the memory file; without it the end of the
        // record would be missing when the file is read back.
        ar.Close();
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load, 4096);
        ar.m_pDocument = copy.get();
        copy->Serialize(ar);
        ar.Close();
    }
    // The new id keeps the first six characters of the old one as its stem, the length of
    // "LVXDOC".
    if (!keepId)
        copy->m_strPageId = MakeUniqueId(m_strPageId.Left(6));
    return copy.release();
}

// Answers 1 when loaded and 0 otherwise. A file that cannot be opened gives 0 without a message,
// while Serialize has already reported its own read errors by the time the exception gets here.
int CTolvekDoc::LoadFromFile(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return 0;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
    } catch (const std::exception&) {
        return 0;
    }
    return 1;
}

// Puts the object before the one at the position and answers with its index. In a list of three,
// position 1 lands between the first and second and answers 1; position 7 or -1 appends and
// answers 3. The page owns the object from then on. The page size is not recalculated here, unlike
// in RemoveObject.
int CTolvekDoc::InsertObject(CTolvekObj* object, int position) {
    // The index follows from where the object went, so building a page object by object stays linear.
    int index;
    if (position == 0) {
        m_objects.AddHead(object);
        index = 0;
    } else if (POSITION at = position > 0 ? m_objects.FindIndex(position) : nullptr) {
        m_objects.InsertBefore(at, object);
        index = position;
    } else {
        m_objects.AddTail(object);
        index = m_objects.GetCount() - 1;
    }
    m_drawingIndexes.clear();
    object->SetDocument(this);
    object->Invalidate();
    return index;
}

// Takes the object off the page without deleting it, so the caller becomes its owner. The answer
// is its former index, or -1 when it is not on the page. InsertObject puts it back in the same
// place from that index: the last of three answers 2, and position 2 in the remaining two appends.
int CTolvekDoc::RemoveObject(CTolvekObj* object) {
    int index = 0;
    POSITION found = nullptr;
    for (POSITION pos = m_objects.GetHeadPosition(); pos; ++index) {
        POSITION here = pos;
        if (m_objects.GetNext(pos) == object) {
            found = here;
            break;
        }
    }
    if (!found)
        return -1;
    // Repainting, ending the edit and deselecting all happen while the object is still in the
    // list, so that no view or editor is left holding an object the page has given up.
    object->Invalidate();
    if (auto* text = dynamic_cast<IInPlaceText*>(object))
        text->StopEditing();
    for (POSITION pos = GetFirstViewPosition(); pos;)
        if (auto* view = dynamic_cast<IPageView*>(GetNextView(pos)))
            view->Deselect(object);
    m_objects.RemoveAt(found);
    m_drawingIndexes.clear();
    RecalcPageSize();
    return index;
}

// Views are not told, so selections must be cleared before this, as CloseDocument does.
void CTolvekDoc::DeleteAllObjects() {
    m_drawingIndexes.clear();
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        delete m_objects.GetNext(pos);
    m_objects.RemoveAll();
}

// The point becomes a one by one rectangle, so that it has an area to intersect with.
CTolvekObj* CTolvekDoc::ObjectAtPoint(CPoint point, BOOL skipMerged) const {
    return ObjectAtRect(CRect(point, CSize(1, 1)), skipMerged);
}

// Walking from the tail finds the object drawn last, which is the one on top, when several
// overlap.
CTolvekObj* CTolvekDoc::ObjectAtRect(const CRect& rect, BOOL skipMerged) const {
    for (POSITION pos = m_objects.GetTailPosition(); pos;) {
        CTolvekObj* object = AsObject(m_objects.GetPrev(pos));
        if (!object)
            break;
        if (skipMerged && object->IsMergedAway())
            continue;
        if (object->Intersects(rect, skipMerged))
            return object;
    }
    return nullptr;
}

CTolvekObj* CTolvekDoc::FindObjectByName(const char* name) const {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CTolvekObj* object = AsObject(m_objects.GetNext(pos));
        if (object && object->GetName() == name)
            return object;
    }
    return nullptr;
}

// Uses the map from NumberDrawingOrder while it is filled and counts through the list otherwise. 0
// means the first object but also one that is not on the page, so it cannot serve as a membership
// test.
int CTolvekDoc::GetDrawingIndex(const CTolvekObj* object) const {
    if (!m_drawingIndexes.empty()) {
        auto it = m_drawingIndexes.find(object);
        return it == m_drawingIndexes.end() ? 0 : it->second;
    }
    int index = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos; ++index)
        if (m_objects.GetNext(pos) == object)
            return index;
    return 0;
}

// Saves a list walk for each later GetDrawingIndex call. Inserting, removing or purging objects
// empties the map again, after which lookups fall back to counting until this is called once more.
void CTolvekDoc::NumberDrawingOrder() {
    m_drawingIndexes.clear();
    m_drawingIndexes.reserve(static_cast<size_t>(m_objects.GetCount()));
    int index = 0;
    // An object listed twice keeps its first place, as the walk finds it.
    for (POSITION pos = m_objects.GetHeadPosition(); pos; ++index)
        m_drawingIndexes.emplace(m_objects.GetNext(pos), index);
}

ITextObjectEditor* CTolvekDoc::GetActiveTextControl() const {
    auto* text = dynamic_cast<IInPlaceText*>(GetActiveTextObject());
    return text ? text->GetTextControl() : nullptr;
}

CTolvekObj* CTolvekDoc::GetActiveTextObject() const {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CTolvekObj* object = AsObject(m_objects.GetNext(pos));
        if (auto* text = dynamic_cast<IInPlaceText*>(object); text && text->IsActiveText())
            return object;
    }
    return nullptr;
}

// Links are compared by address, so an equal link stored as a separate object does not count; the
// same goes for anchors and sounds below.
BOOL CTolvekDoc::IsLinkInUse(const CHyperLink* link) const {
    if (!link)
        return FALSE;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CTolvekObj* object = AsObject(m_objects.GetNext(pos));
        if (object && object->GetLink() == link)
            return TRUE;
    }
    return FALSE;
}

BOOL CTolvekDoc::IsAnchorInUse(const CHyperLink* anchor) const {
    if (!anchor)
        return FALSE;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CTolvekObj* object = AsObject(m_objects.GetNext(pos));
        if (object && object->GetAnchor() == anchor)
            return TRUE;
    }
    return FALSE;
}

// The background can hold a sound too, so it is asked before the objects.
BOOL CTolvekDoc::IsSoundInUse(const CSoundObject* sound) const {
    if (!sound)
        return FALSE;
    if (m_pBackground->GetSound() == sound)
        return TRUE;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CTolvekObj* object = AsObject(m_objects.GetNext(pos));
        if (object && object->GetSound() == sound)
            return TRUE;
    }
    return FALSE;
}

void CTolvekDoc::RegisterAnchors() {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CTolvekObj* object = AsObject(m_objects.GetNext(pos));
        if (!object)
            break;
        object->RegisterAnchor();
    }
}

void CTolvekDoc::RefreshObjectsOnActivate() {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CTolvekObj* object = AsObject(m_objects.GetNext(pos));
        if (object && object->GetTransparency() != 0)
            object->Invalidate();
    }
}

// Deletes objects whose width or height is exactly 0, such as one of 100 by 0. A rectangle with
// swapped edges has a negative width and stays. The answer tells AfterReading whether the page
// changed.
BOOL CTolvekDoc::PurgeEmptyObjects() {
    BOOL removed = FALSE;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        POSITION here = pos;
        CTolvekObj* object = AsObject(m_objects.GetNext(pos));
        if (!object)
            continue;
        CRect rect = object->GetRect();
        if (rect.Width() == 0 || rect.Height() == 0) {
            m_drawingIndexes.clear();
            // GetNext has already moved pos on, so removing the entry at here does not disturb the
            // walk.
            m_objects.RemoveAt(here);
            delete object;
            removed = TRUE;
        }
    }
    return removed;
}

CSize CTolvekDoc::GetProjectPageSize() const {
    return m_pSiteDoc ? m_pSiteDoc->GetPageSize() : kDefaultPageSize;
}

// The value is the site's margin guides, not m_sizeGridSpacing; RecalcPageSize uses it as the
// space to leave beyond the objects.
CSize CTolvekDoc::GetGrid() const {
    return m_pSiteDoc ? m_pSiteDoc->GetMarginGuides() : kDefaultMargins;
}

// The project's page size is the lower limit for each side separately. With a limit of 780 by 600,
// a request for 900 by 300 gives 900 by 600, and 0 by 0 gives exactly the limit. An unchanged size
// returns early and spares the views an update.
void CTolvekDoc::SetPageSize(int cx, int cy) {
    CSize minimum = GetProjectPageSize();
    CSize size(std::max<LONG>(cx, minimum.cx), std::max<LONG>(cy, minimum.cy));
    if (size == m_sizePage)
        return;
    m_sizePage = size;
    m_rectPage.SetRect(0, 0, size.cx, size.cy);
    m_pBackground->SetRect(m_rectPage);
    UpdatePageExtent();
}

void CTolvekDoc::SetLayoutSize(int cx, int cy) {
    if (CSize(cx, cy) == m_sizeLayout)
        return;
    m_sizeLayout = CSize(cx, cy);
    if (m_bAutoSize)
        SetPageSize(0, 0);
}

void CTolvekDoc::SetGridSpacing(int cx, int cy) {
    if (CSize(cx, cy) == m_sizeGridSpacing)
        return;
    m_sizeGridSpacing = CSize(cx, cy);
    RecalcPageSize();
}

// The extent only grows here, so after the page shrinks it still covers the area the page had
// before.
void CTolvekDoc::ExtendExtent(const CRect& rect) {
    CRect r = rect;
    r.NormalizeRect();
    if (m_rectExtent.IsRectEmpty())
        m_rectExtent = r;
    else
        m_rectExtent.UnionRect(m_rectExtent, r);
}

void CTolvekDoc::UpdatePageExtent() {
    m_rectPage.SetRect(0, 0, m_sizePage.cx, m_sizePage.cy);
    ExtendExtent(m_rectPage);
    UpdateAllViews(nullptr, 1);
}

CRect CTolvekDoc::GetObjectsBounds() const {
    CRect bounds;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CTolvekObj* object = AsObject(m_objects.GetNext(pos));
        if (!object)
            continue;
        CRect rect = object->GetRect();
        rect.NormalizeRect();
        bounds.UnionRect(bounds, rect);
    }
    return bounds;
}

// Fits the page to its objects, and does nothing when automatic sizing is off. Objects reaching to
// 700 by 500 with margins of 10 by 20 ask for 720 by 540, which SetPageSize then raises to the
// project's minimum if needed.
void CTolvekDoc::RecalcPageSize() {
    if (!m_bAutoSize)
        return;
    // The flag is off while the size is worked out, so a call that comes back here from an object
    // or a view returns at once instead of recursing.
    m_bAutoSize = FALSE;
    CRect all;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CTolvekObj* object = AsObject(m_objects.GetNext(pos));
        if (!object)
            continue;
        CRect bounds;
        object->GetBounds(bounds, FALSE);
        if (all.IsRectEmpty())
            all = bounds;
        else
            all.UnionRect(all, bounds);
    }
    if (all.IsRectEmpty()) {
        SetPageSize(0, 0);
    } else {
        CSize grid = GetGrid();
        SetPageSize(all.right + 2 * grid.cx, all.bottom + 2 * grid.cy);
    }
    m_bAutoSize = TRUE;
}

// Picks a screen class by width, records it in m_nTargetScreen and answers with a page size for
// it. A width of 700 gives class 1 and 780 wide, at least 600 high; exactly 800 already falls into
// the next class, 1004 wide. From 1600 up the size comes back unchanged and the recorded class is
// left alone.
CSize CTolvekDoc::ScreenFit(int cx, int cy) {
    if (cx < 640) {
        m_nTargetScreen = 0;
        return CSize(640, std::max(cy, 480));
    }
    if (cx < 800) {
        m_nTargetScreen = 1;
        return CSize(780, std::max(cy, 600));
    }
    if (cx < 1024) {
        m_nTargetScreen = 2;
        return CSize(1004, std::max(cy, 768));
    }
    if (cx < 1152) {
        m_nTargetScreen = 3;
        return CSize(1132, std::max(cy, 864));
    }
    if (cx < 1280) {
        m_nTargetScreen = 4;
        return CSize(1260, cy < 768 ? 768 : cy < 1200 ? 1200 : cy);
    }
    if (cx < 1600) {
        m_nTargetScreen = 6;
        return CSize(1580, std::max(cy, 1200));
    }
    return CSize(cx, cy);
}

COLORREF CTolvekDoc::GetBackgroundColor() const {
    return m_pBackground->GetBackgroundColor();
}

// This also ties the background to the page and its rectangle, which the constructor relies on
// after creating it.
void CTolvekDoc::SetBackgroundColor(COLORREF color) {
    m_pBackground->SetColor(color);
    m_pBackground->SetDocument(this);
    m_pBackground->SetRect(m_rectPage);
    m_pBackground->Invalidate();
}

void CTolvekDoc::ResetUndoHistory() {
    delete m_pUndoHistory;
    m_pUndoHistory = CreateUndoHistory();
    m_pUndoHistory->SetDocument(this);
}

// The type is an index into the table, so changing the order changes what existing numbers mean: 0
// is ".html" and 13 is ".php". Numbers outside the table give ".html".
CString CTolvekDoc::GetPageFileExtension(int type) {
    static const char* const kExtensions[] = {".html", ".htm",  ".shtm", ".shtml", ".xhtml", ".htt",
                                              ".js",   ".scpt", ".css",  ".ssi",   ".htx",   ".asp",
                                              ".asa",  ".php",  ".php3", ".cgi",   ".perl",  ".pl",
                                              ".pm",   ".xml",  ".dtd",  ".wml",   ".smil",  ".cfm"};
    constexpr int count = static_cast<int>(sizeof kExtensions / sizeof kExtensions[0]);
    return type >= 0 && type < count ? kExtensions[type] : ".html";
}

BOOL CTolvekDoc::UsesHtml40() const {
    return m_pSiteDoc ? m_pSiteDoc->GetUseHTML40() : FALSE;
}

BOOL CTolvekDoc::UsesTableLayout() const {
    return m_pSiteDoc ? m_pSiteDoc->GetUseTableLayout() : FALSE;
}

BOOL CTolvekDoc::UsesPNG() const {
    return m_pSiteDoc ? m_pSiteDoc->GetUsePNG() : FALSE;
}

BOOL CTolvekDoc::GetSuppressScriptErrors() const {
    return m_pSiteDoc ? m_pSiteDoc->GetSuppressScriptErrors() : FALSE;
}

BOOL CTolvekDoc::IsSnapToGrid() const {
    return m_pSiteDoc ? m_pSiteDoc->GetSnapToGrid() : FALSE;
}

// A cancel leaves the build as a user exception, so callers must hold their resources in objects
// that clean up when it passes through.
void CTolvekDoc::CheckBuildCancel() {
    if (!m_pSiteDoc)
        return;
    m_pSiteDoc->ClearBuildProgress();
    if (m_pSiteDoc->PollBuildCancel())
        AfxThrowUserException();
}

void CTolvekDoc::SetBuildProgress(const char* line1, const char* line2, const char* line3) {
    if (!m_pSiteDoc)
        return;
    m_pSiteDoc->SetBuildProgressText(line1, line2, line3);
    if (m_pSiteDoc->PollBuildCancel())
        AfxThrowUserException();
}

void CTolvekDoc::ClearSharedPictures() {
    DeleteRecords(*m_pSharedPictures);
}

void CTolvekDoc::ClearAnchorRows() {
    DeleteRecords(*m_pAnchorRows);
}

// The counter restarts with the table, so names begin at 0 again; resetting only the counter could
// give a name that is still in use.
void CTolvekDoc::ClearCssClasses() {
    m_cssClasses.RemoveAll();
    m_nCssClassCounter = 0;
}

// The map is keyed by name while the search is by style text, so it goes through the entries;
// empty when the style has no class yet.
CString CTolvekDoc::LookupCssClass(const char* style) const {
    for (const auto& [name, text] : m_cssClasses)
        if (text == style)
            return name;
    return {};
}

// The same style text always gets the same name, whatever kind is passed the second time. The
// counter is shared by all kinds: a first style of kind 0 becomes "parastyle0" and a different one
// of kind 2 then becomes "posstyle1". Any other kind gives the bare number.
CString CTolvekDoc::RegisterCssClass(const char* style, int kind) {
    CString name = LookupCssClass(style);
    if (!name.IsEmpty())
        return name;
    static const char* const kStems[] = {"parastyle", "iltextstyle", "posstyle"};
    name.Format("%s%u", kind >= 0 && kind < 3 ? kStems[kind] : "", static_cast<unsigned>(m_nCssClassCounter));
    ++m_nCssClassCounter;
    m_cssClasses.SetAt(name, style);
    return name;
}

// Undoes an earlier merge: its pictures are freed and the objects it hid count again.
void CTolvekDoc::ClearLayoutMarks() {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CTolvekObj* object = AsObject(m_objects.GetNext(pos));
        if (!object)
            continue;
        object->FreeMergedPicture();
        object->ClearMergedAway();
        object->ClearInOverlapGroup();
    }
}

// Combines objects that overlap into one picture, group by group. One object of each group
// receives the merged picture and the others are marked as merged away, which keeps them out of
// later groups. A cancel during the progress report ends the merge with an exception.
void CTolvekDoc::MergeOverlappingObjects() {
    ClearLayoutMarks();
    for (POSITION outer = m_objects.GetHeadPosition(); outer;) {
        CTolvekObj* first = AsObject(m_objects.GetNext(outer));
        if (!first || first->IsMergedAway() || !first->CanMergeOverlaps())
            continue;

        // Collect every object that overlaps the growing group around the first.
        for (POSITION pos = m_objects.GetHeadPosition(); pos;)
            if (CTolvekObj* object = AsObject(m_objects.GetNext(pos)))
                object->ClearInOverlapGroup();
        CRect group;
        first->GetBounds(group, FALSE);
        int joined = 0;
        // Each object that joins enlarges the rectangle, so the list is walked again until a pass
        // adds nothing. With spans 0-100, 90-200 and 180-300, the third does not touch the first
        // but joins once the second has.
        for (bool added = true; added;) {
            added = false;
            for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
                CTolvekObj* other = AsObject(m_objects.GetNext(pos));
                if (!other || other == first || !other->CanMergeOverlaps() || other->IsMergedAway() ||
                    other->IsInOverlapGroup())
                    continue;
                CRect bounds, common;
                other->GetBounds(bounds, FALSE);
                if (!common.IntersectRect(group, bounds))
                    continue;
                group.UnionRect(group, bounds);
                other->SetInOverlapGroup();
                ++joined;
                added = true;
            }
        }
        if (joined == 0)
            continue;
        first->SetInOverlapGroup();

        // The first marked object receives the pictures of the others, one after the other.
        CTolvekObj* receiver = nullptr;
        // The receiver is the first marked object in list order, which need not be the one the
        // group started from: an earlier object may overlap only the grown rectangle.
        for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
            CTolvekObj* object = AsObject(m_objects.GetNext(pos));
            if (!object || !object->IsInOverlapGroup())
                continue;
            if (!receiver) {
                receiver = object;
                receiver->ClearInOverlapGroup();
                continue;
            }
            // Both are declared inside the loop, so temporary pictures are deleted at the end of
            // each round, also after a continue or a cancel.
            TemporaryPicture madeA, madeB;
            // From the second merge on, the receiver already holds the result so far, and the next
            // picture is added to that.
            CTolvekObj* a = receiver->GetMergedPicture();
            if (!a) {
                a = receiver->GetMergePicture();
                if (a != receiver)
                    madeA.picture = a;
            }
            if (!a)
                continue;
            // An object that received an earlier group brings its merged picture along, so what it
            // had absorbed is not lost. That picture belongs to the object and must not be treated
            // as temporary.
            const bool bIsOwnMerged = object->HasMergedPicture();
            CTolvekObj* b = bIsOwnMerged ? object->GetMergedPicture() : object->GetMergePicture();
            if (!bIsOwnMerged && b != object)
                madeB.picture = b;
            if (!b)
                continue;
            CString line = LoadStringById(IDS_MERGING) + a->GetName() + " / " + b->GetName();
            SetBuildProgress(nullptr, nullptr, line);
            CTolvekObj* merged = a->MergeWith(b);
            // Without a result the object is not marked as merged away and goes on counting as an
            // object of its own.
            if (!merged)
                continue;
            object->SetMergedAway();
            object->ClearInOverlapGroup();
            // From here on a must not be used, since it may be the earlier merged picture that
            // this one replaces.
            receiver->SetMergedPicture(merged);
            if (bIsOwnMerged)
                object->FreeMergedPicture();
        }
    }
}
