/*
 * Runs the application-wide commands and decides how an address or a built page is shown. Menu
 * handlers are thin and call public methods that other code can call too. Both previews end in
 * PreviewBuilt, which builds into the output folder and then opens a preview window or passes the
 * page to OpenUrl. The preview address and the page-merge switch are shared state outside the
 * class, so they must be set before the step that reads them and, for the switch, cleared
 * afterwards.
 */
#include "AppCommands.h"

#include "ActivePageView.h"
#include "FileChooser.h"
#include "MainFrame.h"
#include "StartupEnvironment.h"
#include "VantrelApp.h"
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/ui/dialogs/ProgramPreferencesDialog.h"
#include "editor/shell/ui/dialogs/TipDialog.h"
#include "editor/shell/ui/dialogs/VersionInfoDialog.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/Paths.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/shell/AppSwitches.h"
#include "editor/shell/PageViewCommands.h"
#include "editor/shell/PreviewUrl.h"
#include "editor/shell/WebLinks.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/store/Launch.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/StandardIds.h"
#include "platform/ui/ViewWnd.h"

#include <wx/cmndata.h>
#include <wx/printdlg.h>

#include <cstdio>

namespace {
// The windows that show the document take its new title.
void RetitleFrames(CDocument* doc, const CString& title) {
    // The document takes the title before its frames are told to refresh theirs.
    doc->SetTitle(title);
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!main)
        return;
    for (CMDIChildWnd* child : main->GetChildren()) {
        if (child->GetActiveDocument() == doc)
            child->OnUpdateFrameTitle();
    }
}

ISiteProject* Project() {
    CMainFrame* frame = GetMainFrame();
    return frame ? &frame->GetWebSiteDoc() : nullptr;
}

// TRUE also means that there is a main frame, which is why PreviewSite can use Project() without a
// null check.
BOOL ProjectOpen() {
    CMainFrame* frame = GetMainFrame();
    return frame && frame->HasProjectPages();
}
} // namespace

// Both Open Page commands share one handler, which tells them apart by id. Tip of the day, version
// information and print set-up have no update entry, so OnUpdate does not decide their state.
wxBEGIN_EVENT_TABLE(CAppCommands, CCmdTarget)
    ON_COMMAND(ID_HELP, CAppCommands::OnHelp)
    ON_COMMAND(ID_PROGRAM_PREFERENCES, CAppCommands::OnPreferences)
    ON_COMMAND(ID_PREVIEW_SITE, CAppCommands::OnPreviewSite)
    ON_COMMAND(ID_PREVIEW_PAGE, CAppCommands::OnPreviewPage)
    ON_COMMAND(ID_OPEN_PAGE, CAppCommands::OnOpenPage)
    ON_COMMAND(ID_OPEN_PAGE_NO_ADD, CAppCommands::OnOpenPage)
    ON_COMMAND(ID_ADD_PAGE_TO_DOCUMENT, CAppCommands::OnAddPageToDocument)
    ON_COMMAND(ID_TIP_OF_THE_DAY, CAppCommands::OnTipOfTheDay)
    ON_COMMAND(ID_APP_ABOUT, CAppCommands::OnVersionInfo)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CAppCommands::OnPrintSetup)
    ON_UPDATE_COMMAND_UI(ID_HELP, CAppCommands::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_PROGRAM_PREFERENCES, CAppCommands::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_SITE, CAppCommands::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_PAGE, CAppCommands::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_OPEN_PAGE, CAppCommands::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_OPEN_PAGE_NO_ADD, CAppCommands::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_ADD_PAGE_TO_DOCUMENT, CAppCommands::OnUpdate)
wxEND_EVENT_TABLE()

CAppCommands::CAppCommands(CVantrelApp& app) : m_app(app) {}

// The header only forward-declares wxPrintData, so the delete has to be here, where the type is
// complete. The pointer is null when no one asked for the settings.
CAppCommands::~CAppCommands() {
    delete m_pPrintData;
}

// Made on the first request and owned by this object; the reference stays valid until the
// destructor runs.
wxPrintData& CAppCommands::GetPrintData() {
    if (!m_pPrintData)
        m_pPrintData = new wxPrintData;
    return *m_pPrintData;
}

// Collects the project and page state, then lets GetAppCommandUpdate decide. A command it does not
// answer stays enabled.
void CAppCommands::OnUpdate(CCmdUI& ui) {
    CCommandState state;
    state.projectOpen = ProjectOpen();
    IPageViewCommands* page = GetActivePageCommands();
    state.pageViewHasDocument = page && page->GetPageDocument();
    CCommandUpdate update = GetAppCommandUpdate(GetCommandId(ui), state);
    ui.Enable(update.answered ? update.enabled : true);
}

BOOL CAppCommands::IsPreviewAvailable() const {
    CMultiDocTemplate* preview = m_app.m_pPreviewTemplate;
    return preview && preview->GetDocClass() && preview->GetViewClass();
}

// Gathers what DecideUrlRoute needs, then acts on the route. Only the preview route can return a
// document; null covers the browser, a missing PDF reader and a failed preview, so callers must
// not read it as an error.
CDocument* CAppCommands::OpenUrl(const char* target, BOOL forceExternal, BOOL /*quoteEquals*/) {
    // The browser is started with the target as one argument of its own, so no character of the address
    // needs the quoting a command line would: the quote-equals request has nothing left to do.
    CString address = target ? target : "";
    CUrlEnvironment env;
    CString extension = GetExtension(address);
    extension.MakeLower();
    // The desktop is asked about a reader only for a PDF, and the lower-cased extension makes
    // "Guide.PDF" count as one. Other targets pass TRUE so that the reader plays no part.
    env.pdfReader = extension == ".pdf" ? HasPdfReader() : TRUE;
    env.previewAvailable = IsPreviewAvailable();
    // The engine check runs only when the preview window is a real choice; a forced browser or a
    // missing preview skips it.
    env.webEngineOK = env.previewAvailable && !forceExternal ? IsBrowserVersionOK() : TRUE;
    switch (DecideUrlRoute(address, forceExternal, env)) {
    case UrlRoute::NoPdfReader:
        GetUserPrompts().ShowError(GetNoPdfReaderMessage());
        return nullptr;
    case UrlRoute::ExternalBrowser:
        if (!LaunchProgram(MakeBrowserArguments(address)))
            std::fprintf(stderr, "vantrel: the desktop's browser (xdg-open) could not be started for %s\n",
                         address.c_str());
        return nullptr;
    case UrlRoute::PreviewWindow:
        break;
    }
    try {
        // OpenDocumentFile gets no path, so the address must be stored before the preview document
        // is made. The old preview is closed first so that the new one replaces it.
        SetPreviewUrl(address);
        ClosePreviewDocument();
        return m_app.m_pPreviewTemplate->OpenDocumentFile(nullptr, TRUE);
    } catch (const CException&) {
        GetUserPrompts().ShowError(LoadStringById(IDS_PREVIEW_FAILED));
        return nullptr;
    }
}

// Closes the front document only. OpenUrl and OpenPreviewWindow both call this before opening, so
// previews made here do not pile up.
void CAppCommands::ClosePreviewDocument() {
    CMultiDocTemplate* preview = m_app.m_pPreviewTemplate;
    if (!preview || preview->GetDocuments().empty())
        return;
    preview->CloseDocument(preview->GetDocuments().front());
}

void CAppCommands::OpenHelpFile() {
    if (m_app.m_pszHelpFilePath.IsEmpty())
        return;
    // When the help went to the browser or could not be shown, there is no document to retitle.
    if (CDocument* doc = OpenUrl(m_app.m_pszHelpFilePath, FALSE, FALSE))
        RetitleFrames(doc, "Vantrel Help");
}

void CAppCommands::OnHelp(wxCommandEvent&) {
    OpenHelpFile();
}

void CAppCommands::OnPreferences(wxCommandEvent&) {
    CProgramPreferencesDialog dialog(AfxGetMainWnd());
    dialog.DoModal();
}

// The earlier preview is closed even when no new one can be made.
CDocument* CAppCommands::OpenPreviewWindow(const CString& title) {
    ClosePreviewDocument();
    if (!IsPreviewAvailable())
        return nullptr;
    CDocument* doc = m_app.m_pPreviewTemplate->OpenDocumentFile(nullptr, TRUE);
    if (doc)
        RetitleFrames(doc, title);
    return doc;
}

// Null pageIds stands for the whole site; PreviewPage passes a list with one id. Nothing happens
// without a main frame.
void CAppCommands::PreviewBuilt(const CStringArray* pageIds, const CString& titlePrefix,
                                const CString& titleName) {
    ISiteProject* project = Project();
    if (!project)
        return;
    CString folder = GetSiteOutputFolder(FALSE, project->GetSiteTitle(), project->GetFileNamingRules());
    try {
        // Any result but 0 is a failed build: the project's own error text is shown and no preview
        // opens.
        if (project->BuildSite(FALSE, folder, pageIds) != 0) {
            AfxMessageBox(project->GetErrorText(), MB_OK);
            return;
        }
        CString home = JoinPath(folder, project->GetBuiltHomePageName());
        // Pages with plug-in content are forced into the desktop's browser, provided the version
        // check passes; otherwise they take the preview window like other pages.
        if (project->HasPluginContent() && IsBrowserVersionOK()) {
            OpenUrl(home, TRUE, TRUE);
            return;
        }
        if (!OpenPreviewWindow(titlePrefix + titleName)) {
            // Without a preview window the built page goes to the desktop's browser.
            if (!IsPreviewAvailable())
                OpenUrl(GetPreviewUrl().IsEmpty() ? home : GetPreviewUrl(), TRUE, FALSE);
        }
    } catch (const CException&) {
        GetUserPrompts().ShowError(LoadStringById(IDS_PREVIEW_FAILED));
    }
}

void CAppCommands::PreviewSite() {
    if (!ProjectOpen())
        return;
    ClosePreviewDocument();
    // A site preview needs no active page view; without one this step is skipped.
    if (IPageViewCommands* page = GetActivePageCommands())
        page->DeactivateUnselectedText();
    PreviewBuilt(nullptr, "Preview Site: ", Project()->GetSiteTitle());
}

void CAppCommands::PreviewPage() {
    IPageViewCommands* page = GetActivePageCommands();
    // Unlike the site preview, this one needs an active page view with a document, because the id
    // and title come from it.
    if (!ProjectOpen() || !page || !page->GetPageDocument())
        return;
    ClosePreviewDocument();
    page->DeactivateUnselectedText();
    CTolvekDoc* doc = page->GetPageDocument();
    CStringArray ids;
    ids.Add(doc->GetPageId());
    PreviewBuilt(&ids, "Preview Page: ", doc->GetTitle());
}

void CAppCommands::OnPreviewSite(wxCommandEvent&) {
    PreviewSite();
}

void CAppCommands::OnPreviewPage(wxCommandEvent&) {
    PreviewPage();
}

// Opens the chosen file or brings its window forward. With flag 0 the page then also joins the
// project, with the merge switch on during that work; with flag 1 it is only opened and the
// selection cleared.
void CAppCommands::OpenPage(int flag) {
    const char* filter =
        flag == 1 ? "Vantrel Page (*.lvx)|*.lvx|All Files (*.)|*.*||" : "Vantrel Page (*.lvx)|*.lvx||";
    CString folder;
    CString path;
    if (!ChooseFileToOpen(AfxGetMainWnd(), LoadStringById(AFX_IDS_OPENFILE), filter, "lvx", folder, path)) {
        SetPageMergeSwitch(FALSE);
        return;
    }
    // Remembered before opening, since opening or activating a window can change the active page.
    IPageViewCommands* before = GetActivePageCommands();
    CDocument* previous = before ? static_cast<CDocument*>(before->GetPageDocument()) : nullptr;

    // A page file that is open already is shown again, not opened twice.
    CDocument* doc = nullptr;
    CMultiDocTemplate* pages = m_app.m_pPageTemplate;
    if (!pages)
        return;
    for (CDocument* open : pages->GetDocuments()) {
        // Documents without a path, such as unsaved ones, never match. The paths are compared as
        // they are, without normalising.
        if (!open->GetPathName().IsEmpty() && open->GetPathName() == path) {
            doc = open;
            std::vector<CMDIChildWnd*> frames = pages->GetFrames(open);
            if (!frames.empty())
                frames.front()->ActivateFrame();
            break;
        }
    }
    if (!doc)
        doc = pages->OpenDocumentFile(path, TRUE);

    // Asked again because the active view may now be the new page's.
    IPageViewCommands* page = GetActivePageCommands();
    auto* newPage = dynamic_cast<CTolvekDoc*>(doc);
    // Choosing the page that was already in front ends here, so it is not added or pasted a second
    // time.
    if (page && newPage && doc != previous) {
        page->Select(nullptr, FALSE);
        if (flag == 0) {
            // The switch must be on before the page is added and its objects are pasted, because
            // CAppServices::IsMergingPage reports it to the page model during both.
            SetPageMergeSwitch(TRUE);
            newPage->SetModifiedFlag(FALSE);
            if (CMainFrame* frame = GetMainFrame())
                frame->AddPageToProject(newPage);
            page->CutAndPasteAll();
        }
    }
    // Reached with either flag, so the switch does not stay on after the merge.
    SetPageMergeSwitch(FALSE);
}

void CAppCommands::OnOpenPage(wxCommandEvent& event) {
    OpenPage(GetCommandId(event) == ID_OPEN_PAGE_NO_ADD ? 1 : 0);
}

void CAppCommands::OnAddPageToDocument(wxCommandEvent&) {
    IPageViewCommands* page = GetActivePageCommands();
    CTolvekDoc* doc = page ? page->GetPageDocument() : nullptr;
    // A page that already belongs to a site document is left alone, so repeating the command does
    // not add it twice.
    if (!doc || doc->GetSiteDoc())
        return;
    if (CMainFrame* frame = GetMainFrame())
        frame->AddPageToProject(doc);
}

void CAppCommands::OnTipOfTheDay(wxCommandEvent&) {
    CTipDialog tips(AfxGetMainWnd());
    tips.DoModal();
}

void CAppCommands::OnVersionInfo(wxCommandEvent&) {
    CVersionInfoDialog dialog(AfxGetMainWnd());
    dialog.DoModal();
}

void CAppCommands::OnPrintSetup(wxCommandEvent&) {
    // The dialog works on a copy of the settings; they are written back only on OK, so Cancel
    // changes nothing.
    wxPageSetupDialogData data(GetPrintData());
    wxPageSetupDialog dialog(AfxGetMainWnd(), &data);
    if (dialog.ShowModal() == wxID_OK)
        GetPrintData() = dialog.GetPageSetupDialogData().GetPrintData();
}
