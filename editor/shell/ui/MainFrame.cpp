/*
 * Builds the main window and joins the project, the bars and the preferences. The constructor
 * makes the project and the command object and publishes three services that the destructor
 * withdraws; OnCreate then builds the bars and restores their stored state, which OnClose saves.
 * The window placement is read in PreCreateWindow and written back by the size and move handlers
 * once Show has switched tracking on. Title requests are queued and counted, so that a burst ends
 * in one refresh.
 */
#include "MainFrame.h"

#include "FrameStatusBar.h"
#include "FrameToolBar.h"
#include "GalleryBar.h"
#include "MainFrameCommands.h"
#include "PageListBar.h"
#include "SplashWindow.h"
#include "VantrelApp.h"

#include "editor/res/BarIds.h"
#include "editor/res/DialogIds.h"
#include "editor/shell/FrameRules.h"
#include "editor/shell/SiteProjectFactory.h"
#include "editor/shell/UserPreferences.h"
#include "platform/gfx/DC.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/StandardIds.h"
#include "platform/ui/ViewWnd.h"

#include <wx/display.h>

wxDEFINE_EVENT(EVT_UPDATE_TITLE, wxCommandEvent);

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

wxBEGIN_EVENT_TABLE(CMainFrame, CMDIFrameWnd)
    EVT_SIZE(CMainFrame::OnSize)
    EVT_MOVE(CMainFrame::OnMove)
    EVT_MAXIMIZE(CMainFrame::OnMaximize)
    EVT_COMMAND(wxID_ANY, EVT_UPDATE_TITLE, CMainFrame::OnUpdateTitleEvent)
wxEND_EVENT_TABLE()

namespace {
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
} // namespace

// The links object gets a function instead of a gallery pointer, because the gallery bar is made
// only in OnCreate and may be missing even then.
CMainFrame::CMainFrame()
    : m_pApp(GetVantrelApp()), m_pProject(CreateSiteProject()),
      m_pCommands(std::make_unique<CMainFrameCommands>(*this)),
      m_links([this] { return m_pCommands->GetLinksGallery(); }) {
    SetOpenProject(m_pProject.get());
    SetLinksGallery(&m_links);
    SetPageFileProgress(&m_pageFileProgress);
}

CMainFrame::~CMainFrame() {
    m_background.UnsubclassWindow();
    // Each pointer is cleared only while it still names this window's object, so a service
    // installed by someone else stays. It has to happen here, before the members themselves are
    // destroyed.
    if (GetOpenProject() == m_pProject.get())
        SetOpenProject(nullptr);
    if (GetLinksGallery() == &m_links)
        SetLinksGallery(nullptr);
    if (GetPageFileProgress() == &m_pageFileProgress)
        SetPageFileProgress(nullptr);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    wxSize display = wxGetDisplaySize();
    // Without a stored placement the window opens at three quarters of the screen, as a new top-level
    // window of the desktop would.
    cs.cx = display.x * 3 / 4;
    cs.cy = display.y * 3 / 4;
    // Centres the window: on a 1920 by 1080 screen the size is 1440 by 810 and the corner (240,
    // 135).
    cs.x = (display.x - cs.cx) / 2;
    cs.y = (display.y - cs.cy) / 2;
    const CRect& stored = GetUserPreferences()->m_rectMainFrame;
    // The stored rectangle replaces position and size together or not at all.
    if (IsPlacementOnScreen(stored, CSize(display.x, display.y))) {
        cs.x = stored.left;
        cs.y = stored.top;
        cs.cx = stored.Width();
        cs.cy = stored.Height();
    }
    // The title belongs to OnUpdateTitle; no document name is ever added to it.
    cs.style &= ~static_cast<DWORD>(FWS_ADDTOTITLE);
    return CMDIFrameWnd::PreCreateWindow(cs);
}

// An answer of -1 fails the creation of the window. A missing toolbar, status bar or page list
// does that; a missing gallery bar does not.
int CMainFrame::OnCreate() {
    if (CMDIFrameWnd::OnCreate() == -1)
        return -1;
    CSplashWindow::ShowSplashScreen(this);
    m_background.SubclassWindow(GetMDIClient());
    GetMDIClient()->Bind(wxEVT_SET_CURSOR, &CMainFrame::OnClientSetCursor, this);
    if (!CreateFrameToolBars(*this, m_pMainToolBar, m_pFormatToolBar, m_pLayoutToolBar))
        return -1;

    m_pStatusBar = new CFrameStatusBar;
    if (!m_pStatusBar->Create(this, AFX_IDW_STATUS_BAR) ||
        !m_pStatusBar->SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    SetMessageText(AFX_IDS_IDLEMESSAGE);

    // The docked bars: the galleries (the frame works without them), then the page list.
    auto* galleryBar = new CGalleryBar;
    // When creation fails m_pGalleryBar stays null, so GalleryBarState answers null as well.
    if (galleryBar->Create(this, IDW_GALLERY_BAR)) {
        galleryBar->EnableDocking(CBRS_ALIGN_ANY);
        m_pGalleryBar = galleryBar;
    } else {
        delete galleryBar;
    }
    EnableDocking(CBRS_ALIGN_ANY);
    auto* pageListBar = new CPageListBar;
    if (!pageListBar->Create(this, IDW_PAGE_LIST_BAR)) {
        delete pageListBar;
        return -1;
    }
    m_pPageListBar = pageListBar;
    // The toolbars start at the top, one below the other.
    for (CControlBar* bar : {m_pMainToolBar, m_pFormatToolBar, m_pLayoutToolBar})
        DockControlBar(bar);

    // Comes last, because the stored state is applied to bars that must already exist and be
    // docked.
    GetUserPreferences()->LoadBarState(*this, GalleryBarState(), PageListBarState());
    return 0;
}

void CMainFrame::OnClose() {
    // Saved before the project is asked to close, while the bars still stand; a refused close
    // leaves the window open with the state already stored.
    GetUserPreferences()->SaveBarState(*this, GalleryBarState(), PageListBarState());
    if (HasProjectPages() && !CloseProject(FALSE))
        return;
    CMDIFrameWnd::OnClose();
}

BOOL CMainFrame::HasProjectPages() const {
    return m_pProject->GetPageCount() > 0;
}

void CMainFrame::OpenProject(const char* path) {
    m_pProject->OnOpenDocument(path);
    // The rows are rebuilt from whatever pages the project holds after the attempt.
    RefreshPageList();
}

BOOL CMainFrame::CloseProject(BOOL offerOpeningDialog) {
    m_pProject->OnCloseDocument();
    // Rows and site links are dropped only when the project is closed and empty; a close that did
    // not go through keeps them.
    if (m_pProject->IsClosed() && m_pProject->GetPageCount() == 0) {
        m_pCommands->ForgetProjectPages();
        if (offerOpeningDialog && m_pApp && m_pApp->RunOpeningDialog() == IDC_OPENING_QUIT) {
            // Deferred, so that the window is not closed from inside the command that is still
            // running in it.
            CallAfter([this] { Close(); });
        }
    }
    return m_pProject->IsClosed();
}

CProgressCtrl* CMainFrame::CreateStatusProgress(int lower, int upper, int step) {
    if (!m_pStatusBar)
        return nullptr;
    wxRect pane;
    m_pStatusBar->GetFieldRect(0, pane);
    auto* progress = new CProgressCtrl(m_pStatusBar, 1, pane.GetPosition(), pane.GetSize());
    // The bounds are narrowed to short, so callers must keep them within -32768 to 32767.
    progress->SetRange(static_cast<short>(lower), static_cast<short>(upper));
    progress->SetStep(step);
    progress->Show();
    return progress;
}

void CMainFrame::PostUpdateTitle(int reason) {
    // Three posts before the first is handled count to 3; the first event sets the count to 0 and
    // refreshes, and the other two return. The reason passed on is that of the first.
    ++m_nQueuedTitles;
    auto* event = new wxCommandEvent(EVT_UPDATE_TITLE, GetId());
    event->SetInt(reason);
    wxQueueEvent(this, event);
}

void CMainFrame::OnUpdateTitleEvent(wxCommandEvent& event) {
    // The first of a burst refreshes the title; the others find nothing left to do.
    if (m_nQueuedTitles == 0)
        return;
    m_nQueuedTitles = 0;
    OnUpdateTitle(event.GetInt());
}

void CMainFrame::OnUpdateTitle(int) {
    SetTitle(ToWx(ComposeMainFrameTitle(HasProjectPages(), m_pProject->GetSiteTitle())));
}

void CMainFrame::RealizeAppPalette(BOOL) {
    if (CDisplaySettings::GetBitsPerPixel() > 8)
        return;
    for (CMDIChildWnd* child : GetChildren()) {
        if (CViewWnd* view = child->GetActiveView())
            view->Refresh();
    }
}

bool CMainFrame::Show(bool show) {
    // The size events of creation tell nothing of how the user left the window: start-up has yet to read
    // the stored placement.
    if (show)
        m_bTrackPlacement = true;
    return CMDIFrameWnd::Show(show);
}

void CMainFrame::StorePlacement() {
    // A minimized or maximized window does not have its normal rectangle, so the last normal one
    // is kept for the next start.
    if (!m_bTrackPlacement || IsIconized() || IsMaximized())
        return;
    // Position and size become edges: a window at (100, 50) of 800 by 600 is stored as 100, 50,
    // 900, 650.
    wxRect r = GetRect();
    GetUserPreferences()->m_rectMainFrame = CRect(r.x, r.y, r.x + r.width, r.y + r.height);
}

// The maximized flag is kept here as well as in OnMaximize, because leaving the maximized state
// brings a size event but no maximize event.
void CMainFrame::OnSize(wxSizeEvent& event) {
    if (m_bTrackPlacement)
        GetUserPreferences()->m_bMainFrameMaximized = IsMaximized() ? TRUE : FALSE;
    StorePlacement();
    event.Skip();
}

void CMainFrame::OnMove(wxMoveEvent& event) {
    StorePlacement();
    event.Skip();
}

void CMainFrame::OnMaximize(wxMaximizeEvent& event) {
    if (m_bTrackPlacement)
        GetUserPreferences()->m_bMainFrameMaximized = IsMaximized() ? TRUE : FALSE;
    event.Skip();
}

void CMainFrame::OnClientSetCursor(wxSetCursorEvent& event) {
    // Over the bare client area a status text left by a page or a bar would be stale; the active view
    // answers for the place it covers.
    CMDIChildWnd* child = MDIGetActive();
    CViewWnd* view = child ? child->GetActiveView() : nullptr;
    if (view && view->GetScreenRect().Contains(wxGetMousePosition())) {
        event.Skip();
        return;
    }
    // The pane is written only when it holds text, so moving the pointer does not rewrite an empty
    // pane each time.
    if (m_pStatusBar && !m_pStatusBar->GetPaneText(0).IsEmpty())
        m_pStatusBar->SetPaneText(0, "");
    event.Skip();
}

// Null when the bar was not created or does not keep a state; the same holds for PageListBarState.
IDockedBarState* CMainFrame::GalleryBarState() const {
    return dynamic_cast<IDockedBarState*>(m_pGalleryBar);
}

IDockedBarState* CMainFrame::PageListBarState() const {
    return dynamic_cast<IDockedBarState*>(m_pPageListBar);
}

void CMainFrame::LoadToolBarState(const char* name) {
    LoadBarState(name);
}

void CMainFrame::SaveToolBarState(const char* name) {
    SaveBarState(name);
}

// Walks the frame's bars in the order it lists them and answers the first that is a or b; null
// when neither is among them.
const IDockedBarState* CMainFrame::FirstInZOrder(const IDockedBarState* a, const IDockedBarState* b) const {
    for (CControlBar* bar : GetControlBars()) {
        auto* state = dynamic_cast<const IDockedBarState*>(bar);
        if (state && (state == a || state == b))
            return state;
    }
    return nullptr;
}

CMainFrame* GetMainFrame() {
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}
