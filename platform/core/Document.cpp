/*
 * Links documents with their views and runs the new, open, save and close steps of a document.
 * Opening and saving wrap a file in an archive and call the document's Serialize, and exceptions
 * derived from CException become a message and a FALSE result. Neither step records the path,
 * which is set through SetPathName.
 */
#include "Document.h"

#include "Exceptions.h"
#include "File.h"
#include "SafeSaveFile.h"
#include "UserPrompts.h"

IMPLEMENT_DYNAMIC(CView, CObject)
IMPLEMENT_DYNAMIC(CDocument, CObject)

CView::~CView() {
    // Leaving the list keeps the document from calling a destroyed view.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {}

CDocument::~CDocument() {
    // Views are detached, not deleted; clearing their pointer stops their destructors from calling
    // back into this document.
    while (!m_viewList.IsEmpty())
        static_cast<CView*>(m_viewList.RemoveHead())->m_pDocument = nullptr;
}

void CDocument::SetPathName(const char* path, BOOL) {
    m_strPathName = path;
    CString title = m_strPathName;
    int slash = title.ReverseFind('/');
    // The title is the part after the last slash: /a/b.txt gives b.txt, and a path without a slash
    // is used whole.
    if (slash >= 0)
        title = title.Mid(slash + 1);
    SetTitle(title);
}

void CDocument::AddView(CView* view) {
    if (view->m_pDocument == this)
        return;
    // A view belongs to one document at a time, so it leaves the old one's list first.
    if (view->m_pDocument)
        view->m_pDocument->RemoveView(view);
    m_viewList.AddTail(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    if (POSITION pos = m_viewList.Find(view)) {
        m_viewList.RemoveAt(pos);
        view->m_pDocument = nullptr;
    }
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        // The position has already moved on when OnUpdate runs, so a view may remove itself there,
        // but not the view after it.
        CView* view = GetNextView(pos);
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
    }
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* path) {
    CFile file;
    CFileException fe;
    // The file is opened before the old contents go, so a failed open leaves the document as it
    // was.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(path, &fe, FALSE);
        return FALSE;
    }
    DeleteContents();
    // Stays set until loading has finished, so a load that fails leaves the document marked as
    // modified.
    SetModifiedFlag(TRUE);
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        // Abort closes the file without throwing, so no second exception escapes from this
        // handler.
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(path, &e, FALSE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* path) {
    try {
        SaveFileSafely(path, [this](CFile& file) {
            CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
            ar.m_pDocument = this;
            Serialize(ar);
            ar.Close();
        });
    } catch (const CException& e) {
        ReportSaveLoadException(path, &e, TRUE);
        return FALSE;
    }
    // Reached just when the save went through; after a failure the changes still count as unsaved.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    DeleteContents();
    // The document must have been created with new, and the caller must not touch it after this
    // call.
    delete this;
}

void CDocument::ReportSaveLoadException(const char* path, const std::exception* e, BOOL saving) {
    // The user cancelled: nothing went wrong to tell about.
    if (dynamic_cast<const CUserException*>(e))
        return;
    CString text;
    text.Format(saving ? "Failed to save document %s." : "Failed to open document %s.", path ? path : "");
    if (e && *e->what()) {
        text += " ";
        text += e->what();
    }
    GetUserPrompts().ShowError(text);
}
