/*
 * Runs the preview window: it places a browser control in the view, opens the stored preview
 * address and turns menu commands into browser calls. The control belongs to the view's window,
 * while its wrapper and the current address live in the CWebDoc, which handlers look up anew and
 * may find missing. Create has to register the view, make the control and bind its events before
 * it navigates; later navigation and hover events feed the main window's status bar.
 */
#include "WebView.h"

#include "EnterURLDialog.h"
#include "WebDoc.h"

#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/PreviewUrl.h"
#include "editor/shell/ui/MainFrame.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StandardIds.h"
#include "platform/ui/WinApp.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/webview.h>

namespace {
// The browser control's child id.
constexpr UINT kBrowserId = 0x8005;
// The reason the main window's title is rebuilt for.
constexpr int kTitleFromPreview = 6;

// The main window's status bar, while the main window is there.
CMainFrame* LiveMainFrame() {
    // Browser events can still arrive while the main window is closing, so a frame already being
    // deleted counts as absent.
    CMainFrame* main = GetMainFrame();
    return main && !main->IsBeingDeleted() ? main : nullptr;
}
} // namespace

CString MakePreviewAddress(const char* target) {
    CString text = target ? target : "";
    // A built page is a file; the control wants it as a file:// address, with its unsafe characters
    // encoded.
    if (text.GetLength() > 0 && text[0] == '/')
        return FromWx(wxFileSystem::FileNameToURL(wxFileName(ToWx(text))));
    return text;
}

IMPLEMENT_DYNCREATE(CWebView, CViewWnd)

wxBEGIN_EVENT_TABLE(CWebView, CViewWnd)
    ON_COMMAND(ID_BACK, CWebView::OnBack)
    ON_COMMAND(ID_FORWARD, CWebView::OnForward)
    ON_COMMAND(ID_STOP, CWebView::OnStop)
    ON_COMMAND(ID_REFRESH, CWebView::OnRefresh)
    ON_COMMAND(ID_GO_TO, CWebView::OnGoTo)
    ON_COMMAND(ID_BACK_TO_PREVIEW, CWebView::OnBackToPreview)
    // A preview has no page to preview and no project file of its own to save.
    ON_COMMAND(ID_PREVIEW_PAGE, CWebView::OnIgnoredCommand)
    ON_COMMAND(ID_SAVE_PROJECT_AS, CWebView::OnIgnoredCommand)
    EVT_SIZE(CWebView::OnSize)
wxEND_EVENT_TABLE()

CWebDoc* CWebView::GetWebDoc() const {
    return dynamic_cast<CWebDoc*>(GetDocument());
}

// After the view is registered with the main frame, each failure must leave through Refuse, which
// takes the registration back.
BOOL CWebView::Create(wxWindow* parentFrame, CCreateContext* context) {
    if (!CViewWnd::Create(parentFrame, context))
        return FALSE;
    if (CMainFrame* main = GetMainFrame())
        main->SetPreviewView(this);

    CWebDoc* doc = GetWebDoc();
    // The 100 by 100 size is only a start; OnSize stretches the control to the client area.
    if (!doc || !doc->GetBrowser().Create(this, kBrowserId, CRect(0, 0, 100, 100))) {
        AfxMessageBox(IDS_NO_WEB_BROWSER, MB_OK);
        return Refuse();
    }
    CWebBrowser& browser = doc->GetBrowser();
    browser.m_onStatusText = [this](const CString& text) { ShowStatusText(text); };
    wxWebView* control = browser.GetControl();
    // Bound before the first navigation, so that the preview's own address reaches the document
    // and the status bar too.
    control->Bind(wxEVT_WEBVIEW_NAVIGATING, &CWebView::OnBeforeNavigate, this);
    control->Bind(wxEVT_WEBVIEW_TITLE_CHANGED, &CWebView::OnTitleChange, this);
    return NavigateToTarget() || Refuse();
}

BOOL CWebView::Refuse() {
    // The window is destroyed with its frame: the main frame must not keep pointing at it.
    if (CMainFrame* main = GetMainFrame(); main && main->GetPreviewView() == this)
        main->SetPreviewView(nullptr);
    return FALSE;
}

void CWebView::OnInitialUpdate() {
    CViewWnd::OnInitialUpdate();
    ShowLocation();
}

// It reads the stored preview address, not the document's current one, so Back to Preview returns
// to the built page however far the user has browsed.
BOOL CWebView::NavigateToTarget() {
    const CString& target = GetPreviewUrl();
    CWebDoc* doc = GetWebDoc();
    if (target.IsEmpty() || !doc) {
        AfxMessageBox(IDS_NO_WEB_PAGE_FILE, MB_OK);
        return FALSE;
    }
    doc->GetBrowser().Navigate(MakePreviewAddress(target));
    return TRUE;
}

void CWebView::PrintPage() {
    if (CWebDoc* doc = GetWebDoc())
        doc->GetBrowser().Print();
}

void CWebView::OnBack(wxCommandEvent&) {
    CWebDoc* doc = GetWebDoc();
    // One message covers both a missing document and an empty history, since GoBack returns FALSE
    // when there is no earlier page.
    if (!doc || !doc->GetBrowser().GoBack())
        AfxMessageBox(IDS_CANNOT_GO_BACK, MB_OK);
}

void CWebView::OnForward(wxCommandEvent&) {
    CWebDoc* doc = GetWebDoc();
    if (!doc || !doc->GetBrowser().GoForward())
        AfxMessageBox(IDS_CANNOT_GO_FORWARD, MB_OK);
}

void CWebView::OnStop(wxCommandEvent&) {
    CWebDoc* doc = GetWebDoc();
    if (!doc || !doc->GetBrowser().Stop())
        AfxMessageBox(IDS_CANNOT_STOP, MB_OK);
}

void CWebView::OnRefresh(wxCommandEvent&) {
    // Level 3 bypasses the cache, so a page that was built again shows its new content.
    if (CWebDoc* doc = GetWebDoc())
        doc->GetBrowser().Refresh2(3);
}

void CWebView::OnGoTo(wxCommandEvent&) {
    CEnterURLDialog dialog(AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return;
    CString address = dialog.GetURL();
    address.Trim();
    // The dialog's starting text alone names no address.
    if (address.IsEmpty() || address == "http://")
        return;
    if (CWebDoc* doc = GetWebDoc()) {
        doc->SetCurrentUrl(address);
        doc->GetBrowser().Navigate(address);
    }
}

void CWebView::OnBackToPreview(wxCommandEvent&) {
    NavigateToTarget();
}

// The event is not skipped, so it counts as handled and the command goes no further.
void CWebView::OnIgnoredCommand(wxCommandEvent&) {}

void CWebView::ShowLocation() {
    if (CMainFrame* main = LiveMainFrame(); main && GetWebDoc())
        main->SetMessageText(GetWebDoc()->GetCurrentUrl());
}

void CWebView::ShowStatusText(const CString& text) {
    if (CMainFrame* main = LiveMainFrame())
        main->SetMessageText(text);
}

void CWebView::OnBeforeNavigate(wxWebViewEvent& event) {
    // The address is stored before ShowLocation reads it back. The event is not vetoed, so the
    // navigation goes on.
    if (CWebDoc* doc = GetWebDoc())
        doc->SetCurrentUrl(FromWx(event.GetURL()));
    ShowLocation();
    event.Skip();
}

void CWebView::OnTitleChange(wxWebViewEvent& event) {
    if (CMainFrame* main = LiveMainFrame())
        main->PostUpdateTitle(kTitleFromPreview);
    event.Skip();
}

void CWebView::OnSize(wxSizeEvent& event) {
    // Skipping first lets the default size handling run even when there is no document yet.
    event.Skip();
    CWebDoc* doc = GetWebDoc();
    if (!doc)
        return;
    wxSize client = GetClientSize();
    // Each setter keeps the other dimension, so both calls are needed; they do nothing until the
    // control exists.
    doc->GetBrowser().SetWidth(client.x);
    doc->GetBrowser().SetHeight(client.y);
    if (wxWebView* control = doc->GetBrowser().GetControl())
        control->Update();
}
