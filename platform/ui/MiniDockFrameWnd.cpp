/*
 * Floats a control bar in a small tool window that keeps exactly the bar's size. The constructor
 * takes the bar over from its frame, and ReleaseBar hands it back before the window goes. Until
 * then commands and the close button are passed to the dock site, and moves are remembered in the
 * bar's dock context.
 */
#include "MiniDockFrameWnd.h"

#include "ControlBar.h"
#include "DockContext.h"
#include "FrameWnd.h"

CMiniDockFrameWnd::CMiniDockFrameWnd(CFrameWnd* dockSite, CControlBar* bar, wxPoint position)
    : m_pDockSite(dockSite), m_pBar(bar) {
    Create(dockSite, wxID_ANY, bar->GetName(), position, wxDefaultSize,
           wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT |
               wxFRAME_NO_TASKBAR);
    bar->Reparent(this);
    bar->Move(0, 0);
    Bind(wxEVT_CLOSE_WINDOW, &CMiniDockFrameWnd::OnClose, this);
    Bind(wxEVT_MOVE, &CMiniDockFrameWnd::OnMove, this);
    RecalcLayout();
}

void CMiniDockFrameWnd::RecalcLayout() {
    if (!m_pBar)
        return;
    m_pBar->InvalidateBestSize();
    wxSize size = m_pBar->GetBestSize();
    // The cached best size is dropped first, since the bar's layout may have changed.
    m_pBar->SetSize(0, 0, size.x, size.y);
    // As large as the bar, no more and no less.
    SetMinClientSize(wxDefaultSize);
    // Old limits go first, as they would clamp the new size: a frame pinned at 200 wide could not
    // shrink to 100.
    SetMaxClientSize(wxDefaultSize);
    SetClientSize(size);
    SetMinClientSize(size);
    SetMaxClientSize(size);
}

void CMiniDockFrameWnd::ReleaseBar() {
    // Must precede Destroy, which takes child windows with it. Clearing m_pBar then stops late
    // move and close events from reaching the bar.
    if (m_pBar && m_pDockSite)
        m_pBar->Reparent(m_pDockSite);
    m_pBar = nullptr;
    Hide();
    Destroy();
}

bool CMiniDockFrameWnd::TryAfter(wxEvent& event) {
    // The bar's buttons belong to the frame the bar came from: its commands and update rules answer them.
    if (m_pDockSite && event.IsCommandEvent())
        return m_pDockSite->ProcessWindowEvent(event);
    return wxFrame::TryAfter(event);
}

void CMiniDockFrameWnd::OnClose(wxCloseEvent& event) {
    // The user's close just hides the bar, so the window stays for the next showing. A close that
    // cannot be vetoed takes the default course.
    if (m_pDockSite && m_pBar && event.CanVeto()) {
        m_pDockSite->ShowControlBar(m_pBar, FALSE, FALSE);
        event.Veto();
        return;
    }
    event.Skip();
}

void CMiniDockFrameWnd::OnMove(wxMoveEvent& event) {
    // Moves while hidden are not the user's and would overwrite the remembered position.
    if (m_pBar && m_pBar->GetDockContext() && IsShown())
        m_pBar->GetDockContext()->m_ptMRUFloatPos = GetPosition();
    event.Skip();
}
