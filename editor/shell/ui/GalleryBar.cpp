/*
 * Connects the docked bar to the tab control that holds the gallery pages. Create makes the
 * control and its tabs; until then m_pTabs is null and the queries answer with an empty size, null
 * or a fixed number. Docking side and size changes flow from the bar into the tabs, while the tabs
 * report a page change back through two events, one before and one after the switch. Commands and
 * page templates go to whichever page is current.
 */
#include "GalleryBar.h"

#include "Browser.h"
#include "MyTabCtrl.h"

#include "editor/res/BarIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/DockedBarGeometry.h"

wxBEGIN_EVENT_TABLE(CGalleryBar, CTKDockedBar)
    EVT_COMMAND(IDC_GALLERY_TABS, EVT_GALLERY_TAB_SELCHANGING, CGalleryBar::OnSelChanging)
    EVT_COMMAND(IDC_GALLERY_TABS, EVT_GALLERY_TAB_SELCHANGE, CGalleryBar::OnSelChange)
wxEND_EVENT_TABLE()

CGalleryBar::CGalleryBar() : CTKDockedBar(IDS_GALLERY_MOVE_HINT, IDS_GALLERY_SIZE_HINT) {
    // Sets the starting side while there are no tabs; Create passes the side on once they exist.
    StoreDockSide(kDockLeft);
}

CGalleryBar::~CGalleryBar() {
    // Done here, while the bar is still a complete CGalleryBar; the base destructors run
    // afterwards.
    if (m_pTabs)
        m_pTabs->DestroyAllTabs();
}

BOOL CGalleryBar::Create(CFrameWnd* frame, UINT id) {
    if (!CTKDockedBar::Create(frame, id))
        return FALSE;
    m_pTabs = new CMyTabCtrl;
    m_pTabs->Create(this, CRect(0, 0, 1280, 1024), IDC_GALLERY_TABS);
    m_pTabs->CreateAllTabs();
    m_pTabs->SetOrientation(GetDockSide());
    return TRUE;
}

DWORD CGalleryBar::SetDockSide(DWORD side, BOOL force) {
    // With force, the steps below run even when the side is unchanged.
    if (!force && side == GetDockSide())
        return side;
    // The tabs turn before the base class acts, so whatever it measures through this bar already
    // reflects the new side.
    if (m_pTabs)
        m_pTabs->SetOrientation(side);
    return CTKDockedBar::SetDockSide(side, force);
}

CSize CGalleryBar::GetDefaultSize(DWORD side) {
    return m_pTabs ? m_pTabs->GetDefaultSize(side) : CSize();
}

CSize CGalleryBar::GetMinimumSize(DWORD side) {
    return m_pTabs ? m_pTabs->GetMinSize(side) : CSize();
}

CSize CGalleryBar::GetContentSize() {
    if (!m_pTabs)
        return CSize();
    wxRect w = m_pTabs->GetRect();
    CRect r(w.x, w.y, w.x + w.width, w.y + w.height);
    // FALSE takes the tab rows off the rectangle, leaving the page area. Only the size is
    // returned, so the control's position within the bar does not matter.
    m_pTabs->AdjustRect(FALSE, r);
    return r.Size();
}

void CGalleryBar::CalcContentRect(CRect& inner) {
    // The rows of tabs wrap at the inner width, which decides how much room they leave.
    if (m_pTabs)
        m_pTabs->AdjustRect(FALSE, inner);
}

void CGalleryBar::AdjustContentRect(BOOL larger, CRect& rect) {
    if (m_pTabs)
        m_pTabs->AdjustRect(larger, rect);
}

void CGalleryBar::GetContentRect(CRect& rect) {
    if (!m_pTabs) {
        rect.SetRectEmpty();
        return;
    }
    // Screen coordinates of the whole tab control, rows of tabs included, unlike GetContentSize,
    // which leaves the rows out.
    wxRect w = m_pTabs->GetScreenRect();
    rect = CRect(w.x, w.y, w.x + w.width, w.y + w.height);
}

void CGalleryBar::RecalcTabSizes() {
    if (m_pTabs)
        m_pTabs->RecalcTabSizes();
}

void CGalleryBar::MoveToFit(BOOL force) {
    if (m_pTabs)
        m_pTabs->MoveToFit(force);
}

CBrowser* CGalleryBar::GetTabOfKind(int kind, int n) {
    return m_pTabs ? m_pTabs->GetTabOfKind(kind, n) : nullptr;
}

CBrowser* CGalleryBar::GetCurrentBrowser() {
    return m_pTabs ? m_pTabs->GetCurrentBrowser() : nullptr;
}

ILinksGallery* CGalleryBar::GetLinksGallery() {
    return m_pTabs ? m_pTabs->GetLinksGallery() : nullptr;
}

int CGalleryBar::MarkCurrentTab() {
    return m_pTabs ? m_pTabs->MarkCurrentTab() : 0;
}

int CGalleryBar::GetCurrentFirstTabKind() const {
    if (!m_pTabs)
        return -1;
    CBrowser* current = m_pTabs->GetCurrentBrowser();
    if (!current)
        return -1;
    int kind = static_cast<int>(current->GetContentType().GetKind());
    // Several tabs can share a kind, and only the first one reports it. With two tabs of kind 2
    // and the second current, GetTabOfKind(2, 0) returns the other tab, so the answer is -1, the
    // same as for no page.
    return m_pTabs->GetTabOfKind(kind, 0) == current ? kind : -1;
}

void CGalleryBar::SendCommandToCurrentTab(UINT command) {
    CBrowser* page = GetCurrentBrowser();
    if (!page)
        return;
    // Only the page's own tables: passed on to its parents the command would come back here.
    wxCommandEvent event(wxEVT_MENU, CommandToWxId(command));
    event.SetEventObject(page);
    page->GetEventHandler()->ProcessEventLocally(event);
}

BOOL CGalleryBar::AddPageTemplate(const char* pagePath, const char* fileName, const char* templateName) {
    CBrowser* page = GetCurrentBrowser();
    return page ? page->AddPageTemplate(pagePath, fileName, templateName) : FALSE;
}

void CGalleryBar::OnBarSize(int cx, int cy) {
    // A bar without width or height has no room to fit tabs into, so the tabs keep their last
    // layout.
    if (cx != 0 && cy != 0)
        MoveToFit(FALSE);
}

UINT CGalleryBar::GetCloseHintId() const {
    return IDS_GALLERY_CLOSE_HINT;
}

// Arrives while the old page is still current, so this hides the page being left; OnSelChange then
// finds the new one.
void CGalleryBar::OnSelChanging(wxCommandEvent&) {
    if (CBrowser* page = GetCurrentBrowser())
        page->HideTabContents();
}

void CGalleryBar::OnSelChange(wxCommandEvent&) {
    CBrowser* page = GetCurrentBrowser();
    if (!page)
        return;
    // The page takes the tabs' present orientation before it is shown, since the bar may have
    // changed sides while another page was current.
    page->SetOrientation(m_pTabs->GetOrientation());
    page->ShowTabContents();
    // The bar's size need not have changed here, so the fit is forced, unlike in OnBarSize.
    m_pTabs->MoveToFit(TRUE);
}
