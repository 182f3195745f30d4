// The project file: New, Open, Save, Save As and Close, the backup copy, and writing and reading the site
// information and the pages in the compound file.
#include "WebSiteDoc.h"

#include "ProjectHost.h"
#include "SoundsOff.h"

#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinksGallery.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/FileHelpers.h"
#include "editor/model/paths/Paths.h"
#include "editor/res/StringIds.h"
#include "editor/shell/RecentFileList.h"
#include "editor/shell/UserPreferences.h"

#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/store/CompoundFile.h"

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps the main window locked for as long as the object lives. The destructor unlocks on every
// way out, including an exception, and copying is deleted so that one lock is never undone twice.
class CMainWindowLock {
public:
    CMainWindowLock() { GetProjectHost().LockMainWindow(TRUE); }
    ~CMainWindowLock() { GetProjectHost().LockMainWindow(FALSE); }
    CMainWindowLock(const CMainWindowLock&) = delete;
    CMainWindowLock& operator=(const CMainWindowLock&) = delete;
};

// Ties the progress display to a scope in the same way: when ThrowDamaged leaves ReadStorage in
// the middle of the page loop, the display is still ended.
class CProjectProgress {
public:
    CProjectProgress(int steps, const char* text, BOOL saving) {
        GetProjectHost().BeginProjectProgress(steps, text, saving);
    }
    ~CProjectProgress() { GetProjectHost().EndProjectProgress(); }
    CProjectProgress(const CProjectProgress&) = delete;
    CProjectProgress& operator=(const CProjectProgress&) = delete;
    void Step(const char* text) { GetProjectHost().StepProjectProgress(text); }
};

// While a project is read its pages announce their anchors to the links gallery; they are held back
// here and handed on only when the whole project could be read, so a refused file adds nothing. What is
// not an announcement goes straight to the gallery.
class CAnchorRecorder : public ILinksGallery {
public:
    // The current gallery is remembered in the initialiser before the recorder takes its place;
    // the other way round, m_pGallery would point at the recorder itself. The destructor puts the
    // old gallery back, which simply repeats the step when HandOn has already done it.
    CAnchorRecorder() : m_pGallery(GetLinksGallery()) { SetLinksGallery(this); }
    ~CAnchorRecorder() override { SetLinksGallery(m_pGallery); }
    CAnchorRecorder(const CAnchorRecorder&) = delete;
    CAnchorRecorder& operator=(const CAnchorRecorder&) = delete;

    // The link is cloned because the reference may not outlive the call, while the replay comes
    // much later. The clone sits in a shared_ptr because std::function needs a callable that can
    // be copied.
    void AddLink(const CHyperLink& link) override {
        std::shared_ptr<CHyperLink> copy(link.Clone());
        m_events.push_back([copy](ILinksGallery& g) { g.AddLink(*copy); });
    }
    // The three texts are captured as CString copies, since the caller's pointers need not be
    // valid any more when HandOn replays the event.
    void AddAnchor(const char* name, const char* address, const char* title, int linkKind) override {
        m_events.push_back([name = CString(name), address = CString(address), title = CString(title),
                            linkKind](ILinksGallery& g) { g.AddAnchor(name, address, title, linkKind); });
    }
    void AddLinkDialog(int index) override {
        if (m_pGallery)
            m_pGallery->AddLinkDialog(index);
    }
    void AddDownloadLinkDialog(int index) override {
        if (m_pGallery)
            m_pGallery->AddDownloadLinkDialog(index);
    }
    void AddSitePage(const char* pageName, const char* pageId) override {
        if (m_pGallery)
            m_pGallery->AddSitePage(pageName, pageId);
    }
    void RemoveSitePage(const char* pageName) override {
        if (m_pGallery)
            m_pGallery->RemoveSitePage(pageName);
    }
    void RenameSitePage(const char* oldName, const char* newName, const char* pageId) override {
        if (m_pGallery)
            m_pGallery->RenameSitePage(oldName, newName, pageId);
    }
    void ClearSitePages() override {
        if (m_pGallery)
            m_pGallery->ClearSitePages();
    }
    void GetLinkNames(CStringArray& names) override {
        if (m_pGallery)
            m_pGallery->GetLinkNames(names);
    }
    CHyperLink* FindLink(const char* name) override {
        return m_pGallery ? m_pGallery->FindLink(name) : nullptr;
    }

    // The real gallery is put back before the replay, so whatever the events set off reaches it
    // and not this recorder, whose list is being walked. Without a gallery the recorded events are
    // simply dropped.
    void HandOn() {
        SetLinksGallery(m_pGallery);
        if (m_pGallery)
            for (auto& event : m_events)
                event(*m_pGallery);
        m_events.clear();
    }

private:
    ILinksGallery* m_pGallery;
    std::vector<std::function<void(ILinksGallery&)>> m_events;
};

// A null path gives an empty title instead of a crash; FileNameOf treats null the same way.
CString FileTitleOf(const char* path) {
    CString title = path ? path : "";
    StripToFileTitle(title);
    return title;
}

CString FileNameOf(const char* path) {
    CString name = path ? path : "";
    StripToFileName(name);
    return name;
}

// Exceptions from the archive or the page pass through to the caller, and the page then keeps the
// objects read so far. LoadPageFromStorage relies on that to rescue part of a page.
CTolvekDoc* ReadPage(const std::vector<BYTE>& stream, CTolvekDoc* page) {
    CMemFile file(stream.data(), stream.size());
    CArchive ar(&file, CArchive::load, 4096);
    ar.m_pDocument = page;
    page->Serialize(ar);
    ar.Close();
    return page;
}

// An element is a storage holding one stream of the same name, so the one id is looked up twice.
// Null means that either level is absent. The site information is laid out the same way and is
// found through this function too.
const std::vector<BYTE>* PageStream(const CStorage& storage, const char* pageId) {
    const CStorage* sub = storage.OpenStorage(pageId);
    return sub ? sub->OpenStream(pageId) : nullptr;
}

// The message names the file without its folders; the detail completes the sentence about what is
// wrong.
[[noreturn]] void ThrowDamaged(const char* path, const CString& detail) {
    throw CStorageException(CStorageException::damaged, FileNameOf(path), detail);
}

} // namespace

// Writing and reading the parts of the file.

BOOL CWebSiteDoc::WriteSiteInfo(CStorage& storage) {
    CMemFile memory;
    CArchive ar(&memory, CArchive::store, 4096);
    ar.m_pDocument = this;
    Serialize(ar);
    // Closing flushes the archive's buffer into the memory file, so it has to come before Detach
    // takes the bytes.
    ar.Close();
    storage.CreateStorage(kSiteInfoName).WriteStream(kSiteInfoName, memory.Detach());
    // The root now holds something that is not committed yet. WriteStorage clears the flag again
    // once its Commit has gone through.
    SetModifiedFlag(TRUE);
    return TRUE;
}

// FALSE means only that the stream is absent; content that cannot be read comes out as an
// exception. ReadStorage turns the FALSE into a damaged-file error.
BOOL CWebSiteDoc::ReadSiteInfo(CStorage& storage) {
    const std::vector<BYTE>* stream = PageStream(storage, kSiteInfoName);
    if (!stream)
        return FALSE;
    CMemFile memory(stream->data(), stream->size());
    CArchive ar(&memory, CArchive::load, 4096);
    ar.m_pDocument = this;
    Serialize(ar);
    // Bytes left over mean that the record was not read in the layout it was written in, so its
    // values cannot be relied on. A cancelled conversion is exempt, because ReadStorage gives up
    // on that project right afterwards.
    if (!m_bConversionCancelled && ar.BytesRemaining() != 0)
        AfxThrowArchiveException(CArchiveException::generic);
    ar.Close();
    return TRUE;
}

// Stores the page under its own id, not its title, so renaming a page does not move its storage.
// FALSE comes back for a null page or for an id that CheckElementName objects to.
BOOL CWebSiteDoc::WritePage(CStorage& storage, CTolvekDoc* page) {
    if (!page)
        return FALSE;
    CString name = page->GetPageId();
    if (CheckElementName(name))
        return FALSE;
    // The page is stored in memory first, so a page that cannot be written leaves its storage as it was.
    CMemFile memory;
    CArchive ar(&memory, CArchive::store, 4096);
    page->Serialize(ar);
    ar.Close();
    storage.CreateStorage(name).WriteStream(name, memory.Detach());
    return TRUE;
}

// Writes an open page and then treats it as saved: its modified flag is cleared and its undo
// history reset. The project itself is marked as changed, because the root still needs a Commit.
BOOL CWebSiteDoc::WritePageToStorage(CStorage& storage, const char* pageId) {
    CTolvekDoc* page = GetPageDocById(pageId, TRUE);
    if (!page || !WritePage(storage, page))
        return FALSE;
    page->SetModifiedFlag(FALSE);
    page->ResetUndoHistory();
    SetModifiedFlag(TRUE);
    return TRUE;
}

// Opens a window for a stored page and reads the page into it. The result is FALSE when there is
// no stream, no window, or nothing readable. The page joins the project's list only after the
// read, so a page given up on is never added.
BOOL CWebSiteDoc::LoadPageFromStorage(CStorage& storage, const char* pageId) {
    const std::vector<BYTE>* stream = PageStream(storage, pageId);
    if (!stream)
        return FALSE;
    CTolvekDoc* page = GetProjectHost().CreatePageWindow();
    if (!page)
        return FALSE;
    page->DeleteAllObjects();
    // The page list names the page: a page renamed while it was closed still holds its old name.
    CString listedName = GetPageNameByID(pageId);
    try {
        ReadPage(*stream, page);
    } catch (const CException&) {
        // The read failed before the first object arrived, so there is nothing to rescue and the
        // window is closed again. With at least one object the page is kept and shown as far as it
        // was read.
        if (page->GetObjectList().IsEmpty()) {
            GetProjectHost().ClosePage(page);
            return FALSE;
        }
        if (!listedName.IsEmpty())
            page->SetTitle(listedName);
        AddPage(page, FALSE);
        page->RecalcPageSize();
        // The rescued page differs from what the storage holds, so it counts as changed.
        page->SetModifiedFlag(TRUE);
        GetProjectHost().ShowPage(page);
        return TRUE;
    }
    if (!listedName.IsEmpty())
        page->SetTitle(listedName);
    AddPage(page, FALSE);
    page->RecalcPageSize();
    GetProjectHost().ShowPage(page);
    return TRUE;
}

// Reads a page into a document without a window, which the caller then owns. Until the release the
// unique_ptr holds it, so an exception from ReadPage does not leak it. Null means the page has no
// stream; a page that is there but unreadable throws.
CTolvekDoc* CWebSiteDoc::ReadPageDocument(const CStorage& storage, const char* pageId) {
    const std::vector<BYTE>* stream = PageStream(storage, pageId);
    if (!stream)
        return nullptr;
    auto page = std::make_unique<CTolvekDoc>();
    ReadPage(*stream, page.get());
    return page.release();
}

BOOL CWebSiteDoc::MovePageStorage(const char* pageName) {
    return m_pRoot ? MovePageStorage(m_pRoot->Root(), pageName) : FALSE;
}

// Converts one page from the old layout, where the storage carries the page's name, to the present
// one, where it carries the page's id. The page must be in the page list already, so the site
// information has to be read first.
BOOL CWebSiteDoc::MovePageStorage(CStorage& root, const char* pageName) {
    if (FindPage(pageName) < 0)
        return FALSE;
    std::unique_ptr<CTolvekDoc> page(ReadPageDocument(root, pageName));
    if (!page)
        return FALSE;
    // The old element goes only after the page is completely in memory, and before the new one is
    // written. If the name and the id were the same text, destroying it afterwards would remove
    // the page just written.
    root.DestroyElement(pageName);
    BOOL written = WritePage(root, page.get());
    SetModifiedFlag(TRUE);
    return written;
}

void CWebSiteDoc::ReleaseStorage() {
    m_pRoot.reset();
}

// Fills a new file, which starts with no pages, so every page has to get there. Open pages are
// written from their documents and closed ones are copied from the present root. The first page
// that fails ends the loop.
BOOL CWebSiteDoc::WriteAllPages(CCompoundFile& root) {
    CProjectProgress progress(GetPageCount(), GetPageName(0), TRUE);
    for (int i = 0; i < GetPageCount(); ++i) {
        CDocListEntry* entry = GetPageEntry(i);
        BOOL written;
        if (entry->m_pDocument) {
            written = WritePageToStorage(root.Root(), entry->m_strPageId);
        } else if (m_pRoot && PageStream(m_pRoot->Root(), entry->m_strPageId)) {
            // A closed page is in the open root as it was last written: copied, not read and written again.
            written = m_pRoot->Root().CopyElementTo(entry->m_strPageId, root.Root());
        } else {
            // The page is neither open nor in the present root, so there is nothing to write.
            // Failing here keeps a file with a listed but absent page from being committed.
            written = FALSE;
        }
        progress.Step(entry->m_strPageName);
        if (!written)
            return FALSE;
    }
    return TRUE;
}

// Returns 0 for success and 1 for failure, unlike the BOOL methods around it. With allPages the
// root is a new file; without it the root is the project's own, where closed pages already lie, so
// only the open ones are written.
int CWebSiteDoc::WriteStorage(CCompoundFile& root, BOOL allPages) {
    BOOL ok = TRUE;
    {
        CSoundsOff sounds;
        if (allPages) {
            ok = WriteAllPages(root);
        } else {
            CProjectProgress progress(GetPageCount(), GetPageName(0), TRUE);
            for (int i = 0; i < GetPageCount() && ok; ++i) {
                CDocListEntry* entry = GetPageEntry(i);
                if (entry->m_pDocument)
                    ok = WritePageToStorage(root.Root(), entry->m_strPageId);
                progress.Step(entry->m_strPageName);
            }
        }
        DestroyStatusProgress();
    }
    // A page that failed ends the save before the site information and the Commit, so a
    // half-written set of pages is not committed.
    if (!ok)
        return 1;
    // The flag is cleared last because WriteSiteInfo and WritePageToStorage both set it; cleared
    // any earlier, a saved project would still count as changed.
    WriteSiteInfo(root.Root());
    root.Commit();
    SetModifiedFlag(FALSE);
    return 0;
}

// Reads the site information and then each page once, so damage anywhere shows before the project
// is accepted. Zero means it was read, nonzero that the user cancelled the conversion; damage is
// thrown. The pages are not shown here: those to reopen are collected in m_reopenIds for
// OnOpenDocument.
BYTE CWebSiteDoc::ReadStorage(CCompoundFile& root, const char* title) {
    CUserPreferences* prefs = GetUserPreferences();
    // Holding Shift overrides the preference for this one opening. The first page is still
    // reopened if it was open, by the test on i further down.
    const bool reopenAll = prefs->m_bReopenPages && !GetProjectHost().IsShiftDown();
    CSoundsOff sounds;
    DeleteContents();
    m_bLoadModified = FALSE;
    m_reopenIds.clear();
    const CString path = root.GetPath().IsEmpty() ? CString(title) : root.GetPath();
    // A compound file without the site information is some other program's file, not an empty project.
    if (!ReadSiteInfo(root.Root()))
        ThrowDamaged(path, "it holds no site information");
    if (m_bConversionCancelled) {
        m_bLoadModified = FALSE;
        SetModifiedFlag(FALSE);
        return m_bConversionCancelled;
    }
    // Each pair is compared once, the later page against those before it: with three pages that is
    // 1 with 0, 2 with 0 and 2 with 1. Ids must be unique because they name the storages, and
    // names because FindPage and MovePageStorage look pages up by name.
    for (int i = 0; i < GetPageCount(); ++i)
        for (int j = 0; j < i; ++j)
            if (GetPageIdAt(i) == GetPageIdAt(j) || GetPageName(i) == GetPageName(j))
                ThrowDamaged(path, "its page list names the page \"" + GetPageName(i) + "\" twice");
    {
        CProjectProgress progress(GetPageCount(), title, FALSE);
        for (int i = 0; i < GetPageCount(); ++i) {
            CDocListEntry* entry = GetPageEntry(i);
            // The move has to come before the read below, which looks for the page under its id.
            // It also marks the project as changed, so that the new layout gets saved.
            if (m_bOldPageStorage) {
                if (!MovePageStorage(root.Root(), entry->m_strPageName))
                    ThrowDamaged(path, "the page \"" + entry->m_strPageName + "\" is missing");
                m_bLoadModified = TRUE;
            }
            // This copy serves for checking the page and announcing its anchors, and is freed at
            // the end of the pass. A page that is reopened later is read again from the root.
            std::unique_ptr<CTolvekDoc> page(ReadPageDocument(root.Root(), entry->m_strPageId));
            if (!page)
                ThrowDamaged(path, "the page \"" + entry->m_strPageName + "\" is missing");
            // The id inside the page must match the one in the list, otherwise a later save would
            // write the page under a different element than the one it came from.
            if (page->GetPageId() != entry->m_strPageId)
                ThrowDamaged(path,
                             "the storage of the page \"" + entry->m_strPageName + "\" holds another page");
            // During OnOpenDocument the current gallery is the CAnchorRecorder, so these
            // announcements wait there until the project is accepted.
            page->RegisterAnchors();
            // With reopenAll off and pages 0 and 2 open at the last save, only page 0 is noted;
            // with it on, both are. The flag is cleared below once it has been used.
            if (entry->m_bWasOpen && (reopenAll || i == 0))
                m_reopenIds.push_back(entry->m_strPageId);
            // Reading can itself change a page. Such a page is written back to the root under the
            // title from the page list, and the project counts as changed once that has worked.
            if (page->GetModifiedState()) {
                page->SetTitle(entry->m_strPageName);
                if (WritePage(root.Root(), page.get()))
                    m_bLoadModified = TRUE;
            }
            entry->m_bWasOpen = FALSE;
            progress.Step(entry->m_strPageName);
        }
    }
    SetModifiedFlag(m_bLoadModified);
    return m_bConversionCancelled;
}

// The document's file operations.

void CWebSiteDoc::DeleteContents() {
    for (int i = 0; i < GetPageCount(); ++i) {
        CDocListEntry* entry = GetPageEntry(i);
        if (CTolvekDoc* page = entry->m_pDocument) {
            // Cleared before the close, because the page is being thrown away and its changes must
            // not be written back.
            entry->m_bModified = FALSE;
            GetProjectHost().ClosePage(page);
            // The entry is fetched again because closing a page runs code outside this loop; the
            // pointer from before the call is not relied on.
            entry = GetPageEntry(i);
            entry->m_pDocument = nullptr;
            entry->m_pView = nullptr;
        }
    }
    ClearPageList();
}

// The old root is released only after the base class agrees, so a refusal leaves it in place. The
// new project gets an empty compound file at once, though it has no path yet.
BOOL CWebSiteDoc::OnNewDocument() {
    m_bClosed = FALSE;
    if (!CDocument::OnNewDocument())
        return FALSE;
    ReleaseStorage();
    ResetToDefaults();
    m_pRoot = std::make_unique<CCompoundFile>();
    return TRUE;
}

// Takes over a project that has been read completely. Settings are copied, while the page entries
// and the root change owner, so the other document is only fit to be destroyed afterwards.
void CWebSiteDoc::TakeProjectFrom(CWebSiteDoc& other) {
    static_cast<SiteRecordValues&>(*this) = static_cast<SiteRecordValues&>(other);
    m_frameSet.CopySettingsFrom(other.m_frameSet);
    ClearPageList();
    for (CObject* entry : other.m_pageList)
        m_pageList.Add(entry);
    // The list holds pointers, so the other list is emptied without touching the entries.
    // Otherwise both documents would hold the same ones when the other is destroyed.
    other.m_pageList.RemoveAll();
    // The frames find their pages again, now in this project's list.
    m_frameSet.RefreshPageNames();
    m_pRoot = std::move(other.m_pRoot);
    m_bOldPageStorage = other.m_bOldPageStorage;
    m_bConversionCancelled = other.m_bConversionCancelled;
    m_bLoadModified = other.m_bLoadModified;
    m_reopenIds = other.m_reopenIds;
}

// TRUE means the open may go on. Answering Yes passes on the result of DoFileSave, so cancelling
// the Save As dialog also keeps the present project. A project without pages is replaced without a
// question.
BOOL CWebSiteDoc::SaveModifiedForOpen() {
    if (GetPageCount() == 0 || !IsModified())
        return TRUE;
    CString question;
    question.Format(LoadStringById(IDS_SAVE_PROJECT_QUESTION), m_strSiteTitle.c_str());
    switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CWebSiteDoc::OnOpenDocument(const char* path) {
    if (!path || !FileExists(path) || !*path) {
        GetProjectHost().ShowProjectNotFound(FileNameOf(path), path ? path : "");
        return FALSE;
    }
    // The project already open in this window is not read a second time.
    if (m_pRoot && GetPageCount() > 0 && m_pRoot->IsSameFile(path))
        return TRUE;
    BOOL opened = FALSE;
    {
        CMainWindowLock lock;
        try {
            // The file is read whole into a project of its own first: a file that cannot be read leaves
            // the open project as it was.
            CAnchorRecorder anchors;
            // Declared after the recorder and so destroyed before it: anything the discarded
            // project announces while it goes still meets a live gallery.
            CWebSiteDoc incoming;
            std::unique_ptr<CCompoundFile> root = CCompoundFile::Open(path);
            // The reference is taken before the move. Moving the unique_ptr changes only the
            // owner, so the reference stays good for the ReadStorage call.
            CCompoundFile& file = *root;
            incoming.m_pRoot = std::move(root);
            // The order matters: the user is asked about saving the present project only once the
            // new one has been read. A damaged file or a cancelled conversion therefore never
            // raises the question.
            if (!incoming.ReadStorage(file, FileTitleOf(path)) && SaveModifiedForOpen()) {
                DeleteContents();
                ReleaseStorage();
                ResetToDefaults();
                TakeProjectFrom(incoming);
                SetPathName(path);
                SetTitle(m_strSiteTitle);
                SetModifiedFlag(m_bLoadModified);
                // Comes before the pages are reopened, so that from here on they speak to the real
                // gallery.
                anchors.HandOn();
                // Walks a copy of the list, so nothing that happens while a page opens can disturb
                // the loop. The pages load from the root that TakeProjectFrom has just handed
                // over.
                for (const CString& id : std::vector<CString>(m_reopenIds))
                    GetPageDocById(id, TRUE);
                m_reopenIds.clear();
                opened = TRUE;
            }
        } catch (const std::exception& e) {
            ReportOpenFailure(path, e);
        }
    }
    if (opened)
        GetUserPreferences()->GetRecentFileList()->Add(path);
    GetProjectHost().UpdateTitle(3);
    return opened;
}

void CWebSiteDoc::ReportOpenFailure(const char* path, const std::exception& e) {
    // The user cancelled a long page: nothing went wrong to tell about.
    if (dynamic_cast<const CUserException*>(&e))
        return;
    CString text;
    text.Format("Vantrel could not open the project \"%s\".", path);
    CString detail = e.what();
    if (!detail.IsEmpty())
        text += "\n\n" + detail;
    text += "\n\nThe file has not been changed.";
    GetUserPrompts().ShowError(text);
}

void CWebSiteDoc::ReportSaveFailure(const char* path, const std::exception& e) {
    // The user cancelled a long page: nothing went wrong to tell about.
    if (dynamic_cast<const CUserException*>(&e))
        return;
    CString text;
    text.Format("Vantrel could not save the project \"%s\".", path);
    CString detail = e.what();
    if (!detail.IsEmpty())
        text += "\n\n" + detail;
    text += "\n\nThe file on disk has not been changed.";
    GetUserPrompts().ShowError(text);
}

// Saves in place when the path is the open file, and otherwise into a new file that becomes the
// project's root only when complete. Exceptions from both ways end in the one handler below, which
// reports them, so callers only see FALSE.
BOOL CWebSiteDoc::OnSaveDocument(const char* path) {
    CMainWindowLock lock;
    // The text comparison is backed by IsSameFile, which also catches the open file under a
    // differently written path. Taking it for a new file would have it created anew while closed
    // pages are still to be copied out of it.
    m_bSameAsLoad = GetPathName() == path || (m_pRoot && m_pRoot->IsSameFile(path));
    std::unique_ptr<CCompoundFile> newRoot;
    // A failed save into a new file leaves the pages as they were: changed pages stay changed.
    std::vector<BOOL> pageFlags;
    for (int i = 0; i < GetPageCount(); ++i)
        pageFlags.push_back(GetPageEntry(i)->m_bModified);
    const BOOL wasModified = m_bModified;
    BOOL saved = FALSE;
    try {
        if (!m_bSameAsLoad) {
            newRoot = CCompoundFile::Create(path);
            if (WriteStorage(*newRoot, TRUE) != 0)
                throw CFileException(CFileException::generic, -1, path);
        } else {
            if (!m_pRoot || WriteStorage(*m_pRoot, FALSE) != 0)
                throw CFileException(CFileException::generic, -1, path);
            if (m_bBackupOnSave)
                MakeBackup();
        }
        // Until this point m_pRoot is still the old file, because WriteAllPages copies the closed
        // pages from it.
        if (newRoot)
            m_pRoot = std::move(newRoot);
        saved = TRUE;
    } catch (const std::exception& e) {
        // WritePageToStorage clears the flags page by page as it goes, so those cleared before the
        // failure are put back by position. The new root is then dropped and the old one stays in
        // use.
        if (newRoot) {
            for (int i = 0; i < GetPageCount() && i < static_cast<int>(pageFlags.size()); ++i)
                GetPageEntry(i)->m_bModified = pageFlags[i];
            m_bModified = wasModified;
        }
        m_bModified = TRUE;
        ReportSaveFailure(path, e);
    }
    m_bSameAsLoad = TRUE;
    return saved;
}

// Runs after the commit, so the copy holds what was just saved. Problems with the folder or the
// copy are shown to the user but do not turn the save into a failure.
void CWebSiteDoc::MakeBackup() {
    if (m_strBackupFolder.IsEmpty()) {
        AfxMessageBox(LoadStringById(IDS_BACKUP_NO_LOCATION), MB_OK);
        return;
    }
    CString folder = m_strBackupFolder;
    folder.Replace('\\', '/');
    CString title = FileTitleOf(GetPathName());
    CString backup = JoinPath(folder, title + ".rnx");
    // Compared without regard to case, so the backup never lands on the project itself. With the
    // project /work/Site.rnx and the backup folder /work both paths agree, and the copy becomes
    // /work/SiteBU.rnx.
    CString upper = backup, project = GetPathName();
    upper.MakeUpper();
    project.MakeUpper();
    if (upper == project)
        backup = JoinPath(folder, title + "BU.rnx");
    // mkdir makes only the last folder of the path, so its parent must exist already. The new
    // folder is open to its owner alone.
    if (!FolderExists(folder) && ::mkdir(folder, 0700) != 0) {
        GetUserPrompts().ShowError(LoadStringById(IDS_BACKUP_NO_FOLDER) + folder +
                                   LoadStringById(IDS_BACKUP_CREATE_FOLDER));
        return;
    }
    try {
        m_pRoot->SaveCopyAs(backup);
    } catch (const CException& e) {
        GetUserPrompts().ShowError(
            "Could not backup your Project.\n\nAccess denied to the exsiting backup file.\n\n  " +
            e.GetErrorText());
    }
}

// An empty or null path asks the user for one, and cancelling returns FALSE with nothing changed.
// With replace the document also takes the name as its own path.
BOOL CWebSiteDoc::DoSave(const char* path, BOOL replace) {
    CString name = path ? path : "";
    const bool asked = name.IsEmpty();
    if (asked) {
        name = GetPathName();
        if (name.IsEmpty() && replace) {
            // Keeps the title only up to the first character of the set, it does not strip them:
            // "My Site" suggests My.rnx.
            name = m_strSiteTitle.SpanExcluding(" !@#$%^*()-=+{}[];/\\") + ".rnx";
            if (name.Find('/') < 0) {
                CString folder;
                GetUserPreferences()->GetLastDir(folder);
                name = JoinPath(folder, name);
            }
        }
        CString chosen;
        if (!GetProjectHost().AskSaveAsPath(name, chosen))
            return FALSE;
        name = chosen;
        GetUserPreferences()->SetLastDir(name, TRUE);
    }
    // Done before the save, so the document already carries the new title while it is being
    // written.
    SetSiteTitle(FileTitleOf(name));
    // A failed save never removes a file: the new file is only renamed into place once it is complete.
    if (!OnSaveDocument(name))
        return FALSE;
    if (replace)
        SetPathName(name);
    SetTitle(m_strSiteTitle);
    GetUserPreferences()->GetRecentFileList()->Add(name);
    GetProjectHost().UpdateTitle(4);
    return TRUE;
}

BOOL CWebSiteDoc::DoFileSave() {
    const CString& path = GetPathName();
    // A file that is read-only, or that has gone, is saved under a name the user chooses.
    if (path.IsEmpty() || ::access(path, W_OK) != 0 || !m_pRoot || m_pRoot->IsReadOnly())
        return DoSave(nullptr, TRUE);
    return DoSave(path, TRUE);
}

// Answering Yes closes only if the save worked, so a failed or cancelled save keeps the project
// open. Any answer other than Yes or No counts as Cancel.
void CWebSiteDoc::OnCloseDocument() {
    BOOL close = TRUE;
    if (IsModified()) {
        CString question;
        question.Format(LoadStringById(IDS_SAVE_PROJECT_QUESTION), m_strSiteTitle.c_str());
        switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            close = DoFileSave();
            break;
        case IDNO:
            break;
        default:
            close = FALSE;
            break;
        }
    }
    if (close) {
        // Pages close without being written back, and the root goes unwritten: the file stays as it was
        // at the last save.
        DeleteContents();
        ReleaseStorage();
        ResetToDefaults();
        m_strPathName.Empty();
        SetModifiedFlag(FALSE);
    }
    // The method returns nothing, so this flag is how a caller learns whether the project really
    // closed. OnNewDocument resets it.
    m_bClosed = close;
    GetProjectHost().UpdateTitle(7);
}
