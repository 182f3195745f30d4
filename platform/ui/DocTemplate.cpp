/*
 * Creates, names, saves and closes the documents of one kind together with their frames. Opening
 * makes the document first, then a frame whose creation context carries the document and view
 * class, and loads the data last, so the view is initialised from a loaded document; a failure at
 * any step undoes the earlier ones. The list of open documents is shared by opening, saving and
 * closing, and holds a document from its creation until it is removed. Frames are not stored but
 * looked up in the main window.
 */
#include "DocTemplate.h"

#include "MDIFrameWnd.h"
#include "Menu.h"
#include "ViewWnd.h"
#include "WinApp.h"

#include "platform/core/Document.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {
    m_hasAccel = CreateAcceleratorTable(resourceId, m_accel);
}

CDocTemplate::~CDocTemplate() {
    // A menu still shown by a frame belongs to that frame until it lets go of it.
    if (m_pMenuShared && !m_pMenuShared->GetFrame())
        delete m_pMenuShared;
}

// Walks over one newline per index step, then takes the text up to the next newline or the end.
// With "A\nB\nC", index 1 starts at 2, ends at 3 and gives "B"; index 2 finds no further newline
// and gives "C"; index 3 runs out and gives an empty text and FALSE.
BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
    CString all = LoadStringById(m_nIDResource);
    int part = 0;
    int start = 0;
    while (part < index) {
        int newline = all.Find('\n', start);
        if (newline < 0) {
            text.Empty();
            return FALSE;
        }
        start = newline + 1;
        ++part;
    }
    int end = all.Find('\n', start);
    text = end < 0 ? all.Mid(start) : all.Mid(start, end - start);
    return !text.IsEmpty();
}

BOOL CDocTemplate::MatchesFile(const char* path) const {
    CString ext;
    if (!path || !GetDocString(ext, filterExt))
        return FALSE;
    CString name = path;
    // The length test comes first so that a path shorter than the extension cannot match. Case is
    // ignored: "PLAN.TXT" matches ".txt".
    return name.GetLength() >= ext.GetLength() && name.Right(ext.GetLength()).CompareNoCase(ext) == 0;
}

wxMenuBar* CDocTemplate::GetSharedMenu() {
    if (!m_menuBuilt) {
        // Set before the attempt, so a template without a menu resource remembers the null and
        // does not try again on each call.
        m_menuBuilt = true;
        m_pMenuShared = CreateMenuBar(m_nIDResource);
    }
    return m_pMenuShared;
}

void CDocTemplate::AddDocument(CDocument* doc) {
    if (std::find(m_docs.begin(), m_docs.end(), doc) == m_docs.end())
        m_docs.push_back(doc);
}

// Only takes the document off the list; deleting it is left to the caller.
void CDocTemplate::RemoveDocument(CDocument* doc) {
    m_docs.erase(std::remove(m_docs.begin(), m_docs.end(), doc), m_docs.end());
}

std::vector<CMDIChildWnd*> CDocTemplate::GetFrames(const CDocument* doc) const {
    std::vector<CMDIChildWnd*> frames;
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!main || !doc)
        return frames;
    for (CMDIChildWnd* child : main->GetChildren()) {
        if (child->GetActiveDocument() == doc)
            frames.push_back(child);
    }
    return frames;
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (!m_pDocClass)
        return nullptr;
    CObject* made = m_pDocClass->CreateObject();
    auto* doc = dynamic_cast<CDocument*>(made);
    if (!doc) {
        delete made;
        return nullptr;
    }
    // The document is listed before it has a frame, so a caller that gives up on it must call
    // RemoveDocument before deleting it.
    AddDocument(doc);
    return doc;
}

CMDIChildWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CMDIChildWnd*) {
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!main)
        return nullptr;
    // Without a frame class a plain CMDIChildWnd is used, so a document still gets a window.
    CObject* made = m_pFrameClass ? m_pFrameClass->CreateObject() : new CMDIChildWnd;
    auto* frame = dynamic_cast<CMDIChildWnd*>(made);
    if (!frame) {
        delete made;
        return nullptr;
    }
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (!frame->LoadFrame(m_nIDResource, main, &context)) {
        // The view may already be attached to the document when loading fails. It is detached
        // before the frame is deleted, so the document, which the caller still holds, does not
        // keep it in its list.
        if (CViewWnd* view = frame->GetActiveView(); view && doc)
            doc->RemoveView(view);
        delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CMDIChildWnd* frame, CDocument* doc, BOOL makeVisible) {
    if (CViewWnd* view = frame->GetActiveView())
        view->OnInitialUpdate();
    if (doc)
        frame->SetTitle(doc->GetTitle());
    if (makeVisible)
        frame->ActivateFrame();
}

void CDocTemplate::SetDefaultTitle(CDocument* doc) {
    CString name;
    if (!GetDocString(name, fileNewName))
        name = "Untitled"; // the framework's own name for a document its template does not name
    CString title;
    // The counter belongs to the template and only goes up, so numbers are not reused after a
    // close: the first two unnamed documents are "Untitled1" and "Untitled2".
    title.Format("%s%d", name.c_str(), ++m_nUntitledCount);
    doc->SetTitle(title);
}

CDocument* CDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible) {
    CDocument* doc = CreateNewDocument();
    if (!doc) {
        AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONERROR);
        return nullptr;
    }
    CMDIChildWnd* frame = CreateNewFrame(doc, nullptr);
    if (!frame) {
        AfxMessageBox("Failed to create the window of the document.", MB_OK | MB_ICONERROR);
        RemoveDocument(doc);
        delete doc;
        return nullptr;
    }
    BOOL loaded;
    if (!path || !*path) {
        SetDefaultTitle(doc);
        loaded = doc->OnNewDocument();
    } else {
        wxBusyCursor wait;
        loaded = doc->OnOpenDocument(path);
        // The path is taken over only after a successful load.
        if (loaded)
            doc->SetPathName(path);
    }
    if (!loaded) {
        frame->DestroyWindow();
        RemoveDocument(doc);
        delete doc;
        return nullptr;
    }
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

// TRUE means the caller may go on, not that the document was written: an unchanged document and
// the answer No give it too.
BOOL CDocTemplate::SaveModified(CDocument* doc) {
    if (!doc || !doc->IsModified())
        return TRUE;
    CString name = doc->GetPathName().IsEmpty() ? doc->GetTitle() : doc->GetPathName();
    CString text;
    text.Format("Save changes to %s?", name.c_str());
    switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDNO:
        return TRUE;
    default:
        break;
    }
    CString path = doc->GetPathName();
    if (path.IsEmpty()) {
        CString filterName, ext;
        GetDocString(filterName, CDocTemplate::filterName);
        GetDocString(ext, filterExt);
        // The toolkit wants "description|pattern": a filter name "Text files" with extension
        // ".txt" becomes "Text files|*.txt".
        wxString wildcard = filterName.IsEmpty() ? wxString("*") : ToWx(filterName) + "|*" + ToWx(ext);
        wxFileDialog dialog(AfxGetMainWnd(), "Save As", wxEmptyString, ToWx(doc->GetTitle() + ext), wildcard,
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK)
            return FALSE;
        path = FromWx(dialog.GetPath());
    }
    // The new path is set only once the save has succeeded, so a failed one leaves the document
    // under its old name.
    if (!doc->OnSaveDocument(path))
        return FALSE;
    doc->SetPathName(path);
    return TRUE;
}

// Stops at the first cancel or failed save; documents saved before that stay saved.
BOOL CDocTemplate::SaveAllModified() {
    std::vector<CDocument*> docs = m_docs;
    for (CDocument* doc : docs) {
        if (!SaveModified(doc))
            return FALSE;
    }
    return TRUE;
}

namespace {
// Tells whether a document deleted itself: a deleted document lets go of its views.
class CCloseWatch : public CView {};
} // namespace

// The document must not be null. Its frames are collected first, while they can still be matched
// to it. The watch is then attached as an extra view: if it has lost its document after
// OnCloseDocument, the document is gone; if not, the close was refused and the watch must be
// detached before it goes out of scope.
BOOL CDocTemplate::CloseDocument(CDocument* doc) {
    std::vector<CMDIChildWnd*> frames = GetFrames(doc);
    CCloseWatch watch;
    doc->AddView(&watch);
    doc->OnCloseDocument();
    if (watch.GetDocument()) {
        doc->RemoveView(&watch);
        return FALSE;
    }
    // From here the pointer is only compared, not followed, as the document is already deleted.
    // The frames drop their own pointers to it before they are destroyed.
    RemoveDocument(doc);
    for (CMDIChildWnd* frame : frames) {
        frame->SetDocument(nullptr);
        frame->DestroyWindow();
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // Works on a copy because CloseDocument takes entries out of m_docs during the loop. A
    // document that refuses to close stays listed and the rest are still closed.
    std::vector<CDocument*> docs = m_docs;
    for (CDocument* doc : docs)
        CloseDocument(doc);
}
