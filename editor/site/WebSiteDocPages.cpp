// The project's pages: finding, opening, adding, releasing, deleting, renaming and moving them, and the
// operations that push site settings into every page.
#include "WebSiteDoc.h"

#include "ProjectHost.h"
#include "SoundsOff.h"

#include "editor/model/page/PageView.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/model/paths/Paths.h"
#include "editor/shell/UserPreferences.h"

#include "platform/core/UserPrompts.h"
#include "platform/store/CompoundFile.h"

namespace {

// A document without a view gives null. AddPage stores that null in the entry, and IsPageLoaded
// then depends on whether the document has a window.
CView* FirstView(const CTolvekDoc* page) {
    POSITION pos = page->GetFirstViewPosition();
    return pos ? page->GetNextView(pos) : nullptr;
}

// Copies the user's link colours and underlines into the page but neither marks it as changed nor
// writes it. That is left to the caller: CreateNewPage runs this before AddPage writes the page,
// and ApplyLinkStyleToAllPages sets the modified flag itself.
void GiveLinkStyleOfPreferences(CTolvekDoc* page) {
    CUserPreferences* prefs = GetUserPreferences();
    page->SetLinkColor(prefs->m_crLink);
    page->SetVisitedLinkColor(prefs->m_crVisitedLink);
    page->SetHoverLinkColor(prefs->m_crHoverLink);
    page->SetVisitedLinkUnderline(prefs->m_bVisitedLinkUnderline);
    page->SetLinkUnderline(prefs->m_bUnvisitedLinkUnderline);
    page->SetHoverLinkUnderline(prefs->m_bHoverLinkUnderline);
}

} // namespace

// Lookups.

CDocListEntry* CWebSiteDoc::GetPageEntry(int index) const {
    // The range check also takes the -1 that the Find methods return for "not found", so their
    // results can be passed in unchecked. An unknown id in GetPageNameByID, for example, becomes
    // -1, then a null entry, then an empty name.
    if (index < 0 || index >= m_pageList.GetSize())
        return nullptr;
    return static_cast<CDocListEntry*>(m_pageList[index]);
}

CString CWebSiteDoc::GetPageName(int index) const {
    const CDocListEntry* entry = GetPageEntry(index);
    return entry ? entry->m_strPageName : CString();
}

CString CWebSiteDoc::GetPageIdAt(int index) const {
    const CDocListEntry* entry = GetPageEntry(index);
    return entry ? entry->m_strPageId : CString();
}

// Names must match in case too. RenamePage relies on this, while FindPage falls back to a looser
// comparison.
int CWebSiteDoc::FindPageExact(const char* name) const {
    for (int i = 0; i < m_pageList.GetSize(); ++i)
        if (GetPageEntry(i)->m_strPageName == name)
            return i;
    return -1;
}

// An exact match wins over one that differs only in case, wherever it stands in the list. With the
// pages "Home" and "home", asking for "home" gives 1, while "HOME" matches neither exactly and
// gives 0, the first that fits without regard to case.
int CWebSiteDoc::FindPage(const char* name) const {
    int index = FindPageExact(name);
    for (int i = 0; i < m_pageList.GetSize() && index < 0; ++i)
        if (GetPageEntry(i)->m_strPageName.CompareNoCase(name ? name : "") == 0)
            index = i;
    return index;
}

int CWebSiteDoc::FindPageByID(const char* pageId) const {
    for (int i = 0; i < m_pageList.GetSize(); ++i)
        if (GetPageEntry(i)->m_strPageId == pageId)
            return i;
    return -1;
}

int CWebSiteDoc::FindPageByDoc(const CTolvekDoc* page) const {
    // A closed page has a null document in its entry, so without this test a null argument would
    // match the first closed page.
    if (!page)
        return -1;
    for (int i = 0; i < m_pageList.GetSize(); ++i)
        if (GetPageEntry(i)->m_pDocument == page)
            return i;
    return -1;
}

CString CWebSiteDoc::GetPageNameByID(const char* pageId) const {
    return GetPageName(FindPageByID(pageId));
}

CString CWebSiteDoc::GetPageIDByName(const char* name) const {
    return GetPageIdAt(FindPage(name));
}

// A page is open while it is shown: its entry has its view, or its document has a window.
BOOL CWebSiteDoc::IsPageLoaded(int index) const {
    const CDocListEntry* entry = GetPageEntry(index);
    // A document alone does not make a page open. An entry with a document but neither a view nor
    // a window counts as closed, and the methods that open pages on demand will try to load it.
    return entry &&
           (entry->m_pView || (entry->m_pDocument && GetProjectHost().HasPageWindow(entry->m_pDocument)));
}

BOOL CWebSiteDoc::IsPageLoadedById(const char* pageId) const {
    return IsPageLoaded(FindPageByID(pageId));
}

CView* CWebSiteDoc::GetPageView(int index, BOOL open) {
    CDocListEntry* entry = GetPageEntry(index);
    if (!entry)
        return nullptr;
    if (open && !IsPageLoaded(index))
        LoadPageById(entry->m_strPageId);
    return entry->m_pView;
}

CTolvekDoc* CWebSiteDoc::GetPageDocument(int index, BOOL open) {
    CDocListEntry* entry = GetPageEntry(index);
    if (!entry)
        return nullptr;
    if (open && !IsPageLoaded(index)) {
        // The id is copied because it must outlive the entry it comes from. After loading, the
        // page is found again by this id, not by the old index, which may by then belong to
        // another page.
        CString id = entry->m_strPageId;
        LoadPageById(id);
        // Loading may have changed the list.
        entry = GetPageEntry(FindPageByID(id));
    }
    return entry ? entry->m_pDocument : nullptr;
}

CTolvekDoc* CWebSiteDoc::GetPageDocument(int index) const {
    const CDocListEntry* entry = GetPageEntry(index);
    return entry ? entry->m_pDocument : nullptr;
}

CTolvekDoc* CWebSiteDoc::GetPageDocByName(const char* name, BOOL open) {
    return GetPageDocument(FindPage(name), open);
}

CTolvekDoc* CWebSiteDoc::GetPageDocById(const char* pageId, BOOL open) {
    if (!pageId || !*pageId)
        return nullptr;
    return GetPageDocument(FindPageByID(pageId), open);
}

// Kind 3 gives the bare page name and kind 2 a bracketed one: a page "News" becomes "News" for 3
// and "[ News ]" followed by the extension for 2. Other kinds give a web-safe file name, except
// that the home page may take the site's home page base name instead. An empty or unknown id gives
// an empty string.
CString CWebSiteDoc::GetPageFileName(const CString& pageId, int kind) const {
    if (pageId.IsEmpty())
        return CString();
    const CDocListEntry* entry = GetPageEntry(FindPageByID(pageId));
    if (!entry)
        return CString();
    if (kind == 3)
        return entry->m_strPageName;
    CString extension = m_bBuildingForWeb ? entry->GetWebExtension() : entry->GetPreviewExtension();
    if (kind == 2)
        return "[ " + entry->m_strPageName + " ]" + extension;
    CString base;
    // In a site with frames the home page is named like the other pages.
    bool isHome = !m_frameSet.UsesFrames() && pageId == m_strHomePageId;
    // For kind 1 a site laid out both ways or neither way keeps the home page's own name.
    if (isHome && kind == 1 && m_bUseHTML40 == m_bUseTables)
        isHome = false;
    if (isHome) {
        base = GetHomePageBaseName();
    } else {
        base = entry->m_strPageName;
        MakeWebSafeName(base, m_nFileNamingRules);
    }
    return base + extension;
}

void CWebSiteDoc::SetPageModified(CTolvekDoc* page, BOOL modified) {
    if (CDocListEntry* entry = GetPageEntry(FindPageByDoc(page)))
        entry->m_bModified = modified;
}

// A page that is not in the list counts as modified.
BOOL CWebSiteDoc::IsPageModified(const CTolvekDoc* page) const {
    const CDocListEntry* entry = GetPageEntry(FindPageByDoc(page));
    return entry ? entry->m_bModified : TRUE;
}

BOOL CWebSiteDoc::IsIncludedInLinks(int index) const {
    const CDocListEntry* entry = GetPageEntry(index);
    return entry ? entry->m_bIncludedInLinks : FALSE;
}

void CWebSiteDoc::SetIncludedInLinks(int index, BOOL included) {
    if (CDocListEntry* entry = GetPageEntry(index)) {
        entry->m_bIncludedInLinks = included;
        // An open page keeps the switch too, so that writing it keeps the choice.
        if (entry->m_pDocument)
            entry->m_pDocument->SetInVuraVeredLinks(included);
    }
}

void CWebSiteDoc::SetEntryModified(int index, BOOL modified) {
    if (CDocListEntry* entry = GetPageEntry(index))
        entry->m_bModified = modified;
}

// Changes.

BOOL CWebSiteDoc::OpenPage(int index) {
    if (index < 0)
        return FALSE;
    return LoadPage(index, GetPageIdAt(index));
}

BOOL CWebSiteDoc::LoadPageById(const char* pageId) {
    if (!pageId || !*pageId)
        return FALSE;
    return LoadPage(FindPageByID(pageId), pageId);
}

// The index and the id must belong to the same page: the id chooses what is read from the
// project's storage, and the index chooses the entry checked afterwards. A page that is already
// open succeeds at once without being read again.
BOOL CWebSiteDoc::LoadPage(int index, const char* pageId) {
    if (IsPageLoadedById(pageId))
        return TRUE;
    if (!m_pRoot || !LoadPageFromStorage(m_pRoot->Root(), pageId))
        return FALSE;
    CDocListEntry* entry = GetPageEntry(index);
    // Reading the page is not enough for success; its entry must now count as open as well.
    if (!entry || !IsPageLoaded(index))
        return FALSE;
    // The cast gives null when the entry has no view or its view is not an IPageView, and the step
    // is then skipped.
    if (auto* view = dynamic_cast<IPageView*>(entry->m_pView))
        view->Select(nullptr, FALSE);
    return TRUE;
}

// An unknown id gets a new entry. A known id whose entry lacks this document or a view is taken
// over by the page, and an entry that already has both is left as it is. The result says only
// whether the page was written, so it is FALSE whenever writeNow is FALSE, even though the page
// was added.
BOOL CWebSiteDoc::AddPage(CTolvekDoc* page, BOOL writeNow) {
    if (!page)
        return FALSE;
    CView* view = FirstView(page);
    CString id = page->GetPageId();
    int index = FindPageByID(id);
    if (index < 0) {
        m_pageList.Add(new CDocListEntry(FALSE, page->GetPageName(), id, page, view, page->GetWebFileType(),
                                         page->GetPreviewFileType(), page->IsInVuraVeredLinks()));
        page->SetSiteDoc(this);
    } else if (CDocListEntry* entry = GetPageEntry(index); !(entry->m_pDocument == page && entry->m_pView)) {
        if (entry->m_pDocument && entry->m_pDocument != page) {
            CTolvekDoc* other = entry->m_pDocument;
            // ReleasePage writes a page whose entry is marked modified. Clearing the mark before
            // closing keeps the old document from being written under the id that the new one is
            // taking over.
            entry->m_bModified = FALSE;
            GetProjectHost().ClosePage(other);
            // Closing goes through the host and may change the list, so the entry is looked up
            // again before it is filled in.
            entry = GetPageEntry(FindPageByID(id));
        }
        entry->m_strPageName = page->GetPageName();
        entry->m_pDocument = page;
        entry->m_pView = view;
        page->SetSiteDoc(this);
        // The site's target size only rises here. With 2 stored, a page with 3 makes it 3, while a
        // page with 1 leaves it at 2.
        if (page->GetTargetScreen() > m_nTargetSizeIndex)
            m_nTargetSizeIndex = page->GetTargetScreen();
        m_sizePage = GetTargetPageSize();
        entry->m_nWebFileType = page->GetWebFileType();
        entry->m_nPreviewFileType = page->GetPreviewFileType();
        entry->m_bIncludedInLinks = page->IsInVuraVeredLinks();
    }
    if (!writeNow)
        return FALSE;
    // Without an open storage nothing can be written and the result is FALSE, but the site is
    // still marked modified.
    BOOL written = m_pRoot ? WritePageToStorage(m_pRoot->Root(), id) : FALSE;
    SetModifiedFlag(TRUE);
    return written;
}

BOOL CWebSiteDoc::CreateNewPage(const char* name) {
    CTolvekDoc* page = GetProjectHost().CreatePageWindow();
    if (!page)
        return FALSE;
    // The site, name, sizes and link style are all set before AddPage, which copies the name into
    // the entry and writes the page at once.
    page->SetSiteDoc(this);
    page->SetPageName(name);
    m_sizePage = GetTargetPageSize();
    page->SetLayoutSize(m_sizePage);
    page->SetPageSize(m_sizePage.cx, m_sizePage.cy);
    page->SetGridSpacing(m_sizeMargins.cx, m_sizeMargins.cy);
    GiveLinkStyleOfPreferences(page);
    AddPage(page, TRUE);
    GetProjectHost().ShowPage(page);
    return TRUE;
}

// Cuts the tie between a document and its entry, writing the page first if the entry is marked
// modified. The entry stays in the list, so the page can be opened again later. On FALSE the entry
// still holds its document, and the host's ClosePage relies on that answer to keep a windowless
// page open.
BOOL CWebSiteDoc::ReleasePage(CTolvekDoc* page) {
    CDocListEntry* entry = GetPageEntry(FindPageByDoc(page));
    if (!entry)
        return FALSE;
    if (entry->m_bModified) {
        BOOL written = FALSE;
        try {
            // A project without a storage counts as a failed write, so a modified page is not let
            // go.
            written = m_pRoot && WritePageToStorage(m_pRoot->Root(), entry->m_strPageId);
        } catch (const CException& e) {
            // The page stays open with its changes; the message says why.
            GetUserPrompts().ShowError(e.GetErrorText());
        }
        if (!written)
            return FALSE;
        entry = GetPageEntry(FindPageByDoc(page));
        if (!entry)
            return FALSE;
    }
    entry->m_pDocument = nullptr;
    entry->m_pView = nullptr;
    SetModifiedFlag(TRUE);
    return TRUE;
}

// With leaveClosed a closed page is removed without being opened first. The name is looked up with
// FindPage, so a name that differs only in case can match as well.
BOOL CWebSiteDoc::DeletePage(const char* name, BOOL leaveClosed) {
    int index = FindPage(name);
    if (index < 0)
        return FALSE;
    CString id = GetPageIdAt(index);
    CTolvekDoc* held = GetPageEntry(index)->m_pDocument;
    // A page that is open, or whose document is still held, has to be closed whatever the caller
    // asked, because its entry is about to be deleted.
    if (IsPageLoaded(index) || held)
        leaveClosed = FALSE;
    if (!leaveClosed) {
        if (CTolvekDoc* page = held ? held : GetPageDocument(index, TRUE)) {
            CDocListEntry* entry = GetPageEntry(FindPageByID(id));
            // The changes are dropped on purpose: a modified entry would make ReleasePage write
            // the page that is being deleted.
            entry->m_bModified = FALSE;
            GetProjectHost().ClosePage(page);
            entry->m_pDocument = nullptr;
            entry->m_pView = nullptr;
        }
    }
    // Opening or closing the page may have shifted the list, so the index is worked out again from
    // the id.
    RemovePageEntry(FindPageByID(id));
    if (m_pRoot)
        m_pRoot->Root().DestroyElement(id);
    SetModifiedFlag(TRUE);
    // The home page id would otherwise go on naming a page that is no longer in the list.
    if (id == m_strHomePageId)
        SetHomePage(nullptr);
    return TRUE;
}

// Both names are compared with case, so "news" can be renamed to "News". A new name that already
// exists exactly is refused, and that includes the page's present name.
BOOL CWebSiteDoc::RenamePage(const char* oldName, const char* newName) {
    int index = FindPageExact(oldName);
    if (FindPageExact(newName) >= 0 || index < 0)
        return FALSE;
    CDocListEntry* entry = GetPageEntry(index);
    entry->m_strPageName = newName;
    if (entry->m_pDocument) {
        entry->m_pDocument->SetPageName(newName);
        // The page may have dropped characters a page name cannot hold; the list shows what it kept.
        entry->m_strPageName = entry->m_pDocument->GetPageName();
        // Makes the page's windows show the new name in their titles.
        GetProjectHost().ShowPage(entry->m_pDocument);
    }
    SetModifiedFlag(TRUE);
    return TRUE;
}

// The first page and indexes outside the list are ignored. Only the pointer moves, so the entry
// keeps its document and view.
void CWebSiteDoc::MovePageUp(int index) {
    if (index < 1 || index >= m_pageList.GetSize())
        return;
    CObject* entry = m_pageList[index];
    m_pageList.RemoveAt(index);
    m_pageList.InsertAt(index - 1, entry);
}

void CWebSiteDoc::MovePageDown(int index) {
    // The last page cannot move down: with three pages the highest index accepted is 1.
    if (index < 0 || index > m_pageList.GetSize() - 2)
        return;
    CObject* entry = m_pageList[index];
    m_pageList.RemoveAt(index);
    // The index counts positions after the removal. Moving A down in A, B, C leaves B, C, and
    // inserting at 1 gives B, A, C.
    m_pageList.InsertAt(index + 1, entry);
}

// The list owns its entries, so pointers to this one are invalid afterwards. The page's document
// is not closed here; DeletePage does that beforehand.
void CWebSiteDoc::RemovePageEntry(int index) {
    CDocListEntry* entry = GetPageEntry(index);
    if (!entry)
        return;
    m_pageList.RemoveAt(index);
    delete entry;
}

// Unlike ReleasePage, this forgets the document without writing it, whatever the modified mark
// says.
void CWebSiteDoc::DetachPageEntry(int index) {
    if (CDocListEntry* entry = GetPageEntry(index)) {
        entry->m_pDocument = nullptr;
        entry->m_pView = nullptr;
    }
}

// Deletes the entries but not the documents they point to.
void CWebSiteDoc::ClearPageList() {
    for (CObject* ob : m_pageList)
        delete ob;
    m_pageList.RemoveAll();
}

void CWebSiteDoc::CreateStatusProgress(int count) {
    GetProjectHost().CreateStatusProgress(count);
}

void CWebSiteDoc::StepStatusProgress() {
    GetProjectHost().StepStatusProgress();
}

void CWebSiteDoc::DestroyStatusProgress() {
    GetProjectHost().DestroyStatusProgress();
}

// Closed pages are not opened for this; they are only marked. ApplyLinkStyleToAllPages, in
// contrast, opens each closed page, because the link style is kept in the page itself.
void CWebSiteDoc::ApplySettingsToAllPages() {
    CSoundsOff sounds;
    IProjectHost& host = GetProjectHost();
    host.LockMainWindow(TRUE);
    CreateStatusProgress(GetPageCount());
    m_sizePage = GetTargetPageSize();
    for (int i = 0; i < GetPageCount(); ++i) {
        CDocListEntry* entry = GetPageEntry(i);
        if (IsPageLoaded(i) && entry->m_pDocument) {
            entry->m_pDocument->RecalcPageSize();
            entry->m_pDocument->SetModifiedFlag(TRUE);
        } else {
            // A closed page takes the site's sizes when it is next opened.
            entry->m_bModified = TRUE;
        }
        StepStatusProgress();
    }
    RefreshOpenPages();
    DestroyStatusProgress();
    // The host counts its locks, so this must pair with the call at the start, or the window stays
    // frozen under a busy cursor.
    host.LockMainWindow(FALSE);
}

void CWebSiteDoc::ApplyLinkStyleToAllPages() {
    CSoundsOff sounds;
    CreateStatusProgress(GetPageCount());
    for (int i = 0; i < GetPageCount(); ++i) {
        // This has to be read before GetPageDocument opens the page. Afterwards a page opened only
        // for this change would look as if the user had it open, and it would not be closed again.
        BOOL wasOpen = IsPageLoaded(i);
        if (CTolvekDoc* page = GetPageDocument(i, TRUE)) {
            GiveLinkStyleOfPreferences(page);
            page->SetModifiedFlag(TRUE);
            if (!wasOpen)
                GetProjectHost().ClosePage(page);
        }
        // Pages that could not be opened are counted too, so that the bar gets to its end.
        StepStatusProgress();
    }
    DestroyStatusProgress();
}

void CWebSiteDoc::SetAllPageFileTypes(int webType, int previewType) {
    GetProjectHost().LockMainWindow(TRUE);
    for (int i = 0; i < GetPageCount(); ++i) {
        BOOL wasOpen = IsPageLoaded(i);
        CTolvekDoc* page = GetPageDocument(i, TRUE);
        if (!page)
            continue;
        page->SetWebFileType(webType);
        page->SetPreviewFileType(previewType);
        page->SetModifiedFlag(TRUE);
        // The file types are kept both in the document and in the entry, and the two must agree.
        // The entry is fetched only now, because opening the page may have changed the list.
        CDocListEntry* entry = GetPageEntry(i);
        entry->m_nWebFileType = webType;
        entry->m_nPreviewFileType = previewType;
        // ReleasePage goes by this mark when it decides whether to write the page, so it must be
        // set before the page is closed.
        entry->m_bModified = TRUE;
        if (!wasOpen)
            GetProjectHost().ClosePage(page);
    }
    GetProjectHost().LockMainWindow(FALSE);
}

void CWebSiteDoc::RefreshOpenPages() {
    for (int i = 0; i < GetPageCount(); ++i) {
        CDocListEntry* entry = GetPageEntry(i);
        if (IsPageLoaded(i) && entry->m_pDocument) {
            entry->m_pDocument->UpdatePageExtent();
            entry->m_pDocument->UpdateAllViews(nullptr);
        }
    }
}

// Searches the pages in list order, opening closed ones as it goes, and stops at the first match.
// Pages it opened in vain are closed again.
CObject* CWebSiteDoc::FindObjectInPages(const char* name) {
    for (int i = 0; i < GetPageCount(); ++i) {
        BOOL wasOpen = IsPageLoaded(i);
        CTolvekDoc* page = GetPageDocument(i, TRUE);
        if (!page)
            continue;
        // The page with the match stays open even if it was opened for the search, because the
        // caller gets a pointer to an object found in it.
        if (CObject* found = page->FindObjectByName(name))
            return found;
        if (!wasOpen)
            GetProjectHost().ClosePage(page);
    }
    return nullptr;
}
