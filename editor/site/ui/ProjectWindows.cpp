/*
 * Gives the project its windows: page windows, progress displays, questions and the lock on the
 * main window. A static object registers itself as the project host, so site code reaches all this
 * through GetProjectHost. Pages are made and closed through the page template, and closing a
 * windowless page goes back to the project's ReleasePage, which may refuse. Each progress display
 * is created, stepped and destroyed in that order, and steps without a display do nothing.
 */
#include "ProjectWindows.h"

#include "BuildSiteProgressDialog.h"
#include "SaveToHardDriveDlg.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/VantrelApp.h"
#include "editor/shell/ui/dialogs/ProjectNotFoundDialog.h"
#include "editor/shell/ui/dialogs/ProjectProgressDialog.h"
#include "editor/shell/ui/dialogs/QuestionDialogs.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/WinApp.h"

#include <wx/filedlg.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

CDocTemplate* PageTemplate() {
    CVantrelApp* app = GetVantrelApp();
    return app ? app->m_pPageTemplate : nullptr;
}

// The program's project asks its windows here from start-up on.
CProjectWindows g_windows;
// Must stay below g_windows: objects in one source file are constructed in the order of their
// definitions, and the host has to exist before it is registered.
struct CInstall {
    CInstall() { SetProjectHost(&g_windows); }
} g_install;

} // namespace

CProjectWindows::CProjectWindows() = default;

CProjectWindows::~CProjectWindows() {
    if (&GetProjectHost() == this)
        SetProjectHost(nullptr);
}

CTolvekDoc* CProjectWindows::CreatePageWindow() {
    CDocTemplate* pages = PageTemplate();
    if (!pages)
        return nullptr;
    CDocument* doc = pages->OpenDocumentFile(nullptr);
    auto* page = dynamic_cast<CTolvekDoc*>(doc);
    // A document of another type is closed again, so that no unwanted window is left behind.
    if (doc && !page)
        pages->CloseDocument(doc);
    return page;
}

BOOL CProjectWindows::ClosePage(CTolvekDoc* page) {
    if (!page)
        return TRUE;
    // HasPageWindow is true only when there is a template, so the pointer needs no test here.
    if (HasPageWindow(page))
        return PageTemplate()->CloseDocument(page);
    // A page without a window of the template is a bare document.
    if (ISiteProject* project = page->GetSiteDoc()) {
        // The project must let go first, while the page still knows its site. If it refuses, for
        // example because the page could not be written, the page stays open.
        if (!project->ReleasePage(page))
            return FALSE;
        page->SetSiteDoc(nullptr);
    }
    page->CloseDocument();
    return TRUE;
}

void CProjectWindows::ShowPage(CTolvekDoc* page) {
    CDocTemplate* pages = PageTemplate();
    if (!page || !pages)
        return;
    for (CMDIChildWnd* frame : pages->GetFrames(page))
        frame->OnUpdateFrameTitle();
    page->UpdateAllViews(nullptr);
}

BOOL CProjectWindows::HasPageWindow(const CTolvekDoc* page) {
    CDocTemplate* pages = PageTemplate();
    if (!pages || !page)
        return FALSE;
    const std::vector<CDocument*>& docs = pages->GetDocuments();
    return std::find(docs.begin(), docs.end(), page) != docs.end();
}

void CProjectWindows::BeginProjectProgress(int steps, const char* text, BOOL saving) {
    m_pProgress = std::make_unique<CProjectProgressDialog>(AfxGetMainWnd());
    m_pProgress->m_nRangeMax = steps;
    m_pProgress->m_strProjectName = text;
    m_pProgress->m_bSaving = saving;
    // If the window cannot be created the object is dropped, and later steps find null and do
    // nothing.
    if (!m_pProgress->Create())
        m_pProgress.reset();
}

void CProjectWindows::StepProjectProgress(const char* text) {
    if (!m_pProgress)
        return;
    m_pProgress->m_strProjectName = text;
    m_pProgress->StepProgress();
}

void CProjectWindows::EndProjectProgress() {
    // The window goes with the dialog object.
    m_pProgress.reset();
}

void CProjectWindows::CreateBuildProgress(int steps) {
    m_pBuildProgress = std::make_unique<CBuildSiteProgressDialog>(AfxGetMainWnd());
    m_pBuildProgress->SetRange(0, steps, 1);
}

void CProjectWindows::SetBuildProgressText(const char* line1, const char* line2, const char* line3) {
    if (m_pBuildProgress)
        m_pBuildProgress->SetLines(line1, line2, line3);
}

void CProjectWindows::StepBuildProgress() {
    if (m_pBuildProgress)
        m_pBuildProgress->StepIt();
}

BOOL CProjectWindows::PollBuildCancel() {
    return m_pBuildProgress && m_pBuildProgress->PollCancel();
}

void CProjectWindows::DestroyBuildProgress() {
    m_pBuildProgress.reset();
}

void CProjectWindows::CreateStatusProgress(int count) {
    // Removes a bar left from an earlier run before its pointer is overwritten.
    DestroyStatusProgress();
    if (CMainFrame* frame = GetMainFrame())
        m_pStatusProgress = frame->CreateStatusProgress(0, count, 1);
}

void CProjectWindows::StepStatusProgress() {
    if (m_pStatusProgress)
        m_pStatusProgress->StepIt();
}

void CProjectWindows::DestroyStatusProgress() {
    if (m_pStatusProgress) {
        m_pStatusProgress->Destroy();
        // The pointer does not own the bar, so it is cleared by hand to keep later steps from
        // using a destroyed window.
        m_pStatusProgress = nullptr;
    }
}

BOOL CProjectWindows::AskBuildFolder(CString& folder, BOOL& testAfterSaving) {
    CSaveToHardDriveDlg dialog(AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    folder = dialog.GetFolder();
    testAfterSaving = dialog.GetTestAfterSaving();
    return TRUE;
}

void CProjectWindows::OpenInBrowser(const char* path) {
    if (CVantrelApp* app = GetVantrelApp())
        app->OpenUrl(path, TRUE, FALSE);
}

// Locks nest: only the first freezes the window and only the last release thaws it. After two
// locks, one release leaves it frozen. A release without a lock is ignored.
void CProjectWindows::LockMainWindow(BOOL lock) {
    CMainFrame* frame = GetMainFrame();
    if (lock) {
        if (m_nLocks++ == 0) {
            wxBeginBusyCursor();
            if (frame)
                frame->Freeze();
        }
    } else if (m_nLocks > 0 && --m_nLocks == 0) {
        if (frame && frame->IsFrozen())
            frame->Thaw();
        wxEndBusyCursor();
    }
}

int CProjectWindows::AskConvertOldProject() {
    COldProjectDialog dialog(AfxGetMainWnd());
    // Closing the question in any way other than OK counts as a cancel.
    return dialog.DoModal() == IDOK ? IDOK : IDCANCEL;
}

void CProjectWindows::ShowProjectNotFound(const char*, const char* path) {
    CProjectNotFoundDialog dialog(AfxGetMainWnd());
    dialog.SetProjectPath(path);
    dialog.DoModal();
}

BOOL CProjectWindows::AskSaveAsPath(const char* suggested, CString& path) {
    // Splits the suggestion at its last slash: "/work/site.rnx" gives the folder "/work" and the
    // name "site.rnx". Without a slash it is all name and the folder is empty.
    CString folder = suggested ? suggested : "";
    CString name = folder;
    int slash = folder.ReverseFind('/');
    if (slash >= 0) {
        name = folder.Mid(slash + 1);
        folder = folder.Left(slash);
    } else {
        folder.Empty();
    }
    wxFileDialog dialog(AfxGetMainWnd(), "Save As", ToWx(folder), ToWx(name), "Vantrel Project (*.rnx)|*.rnx",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return FALSE;
    path = FromWx(dialog.GetPath());
    // The file dialog leaves the extension to the user; a project file always has it.
    CString title = path.Mid(path.ReverseFind('/') + 1);
    // Only the file name is searched for a dot, so "/my.dir/site" still becomes
    // "/my.dir/site.rnx".
    if (title.Find('.') < 0)
        path += ".rnx";
    return TRUE;
}

void CProjectWindows::UpdateTitle(int code) {
    if (CMainFrame* frame = GetMainFrame())
        frame->PostUpdateTitle(code);
}

BOOL CProjectWindows::IsShiftDown() {
    return wxGetKeyState(WXK_SHIFT) ? TRUE : FALSE;
}
