/*
 * Paints a strip of tabs itself and owns one page window per tab, with at most one tab selected.
 * Measured label widths, the row height and the selection go to LayoutTabRows, and the same
 * rectangles then serve painting and hit testing. A click leads through HitTest to SelectTab,
 * which changes the index and tells the parent before and after; showing and hiding the pages is
 * not done there. CreateAllTabs replaces the whole set and refreshes the per-side sizes that
 * MoveToFit later uses to place the control in its docked bar.
 */
#include "MyTabCtrl.h"

#include "Browser.h"
#include "TKDockedBar.h"

#include "editor/shell/BrowserTabInfo.h"
#include "editor/shell/ContentPackInfo.h"
#include "editor/shell/DockedBarGeometry.h"
#include "editor/shell/GalleryTabOrder.h"
#include "editor/shell/ProgramIni.h"
#include "editor/shell/TabRowLayout.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

wxDEFINE_EVENT(EVT_GALLERY_TAB_SELCHANGING, wxCommandEvent);
wxDEFINE_EVENT(EVT_GALLERY_TAB_SELCHANGE, wxCommandEvent);

namespace {
// Space around each tab's label.
constexpr int kLabelPadding = 3;
constexpr DWORD kLinksKind = 5;

// The walk starts at the window itself, so a window counts as inside itself; a null window gives
// false.
bool IsInside(wxWindow* window, wxWindow* ancestor) {
    for (; window; window = window->GetParent()) {
        if (window == ancestor)
            return true;
    }
    return false;
}
} // namespace

CMyTabCtrl::~CMyTabCtrl() {
    // Done here so that the pages get TerminateContents and are deleted before the base class
    // destroys any remaining child windows.
    DestroyAllTabs();
}

BOOL CMyTabCtrl::Create(wxWindow* parent, const CRect& rect, UINT id) {
    // wxAutoBufferedPaintDC in OnPaint needs this style. No background is erased beforehand, so
    // OnPaint has to fill the whole client area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxControl::Create(parent, static_cast<int>(id), wxPoint(rect.left, rect.top),
                           wxSize(rect.Width(), rect.Height()), wxBORDER_NONE))
        return FALSE;
    // Tabs never take the focus: the galleries are used with the mouse.
    SetCanFocus(false);
    m_font = wxFont(wxFontInfo(8).FaceName("Arial"));
    SetFont(m_font);
    Bind(wxEVT_PAINT, &CMyTabCtrl::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CMyTabCtrl::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CMyTabCtrl::OnMotion, this);
    Bind(wxEVT_SIZE, &CMyTabCtrl::OnSize, this);
    // Mouse motion goes to the window under the pointer, so OnMotion does not hear of moves over a
    // page's child windows. Polling at idle time covers those, and the comparison with the last
    // position avoids repeating the lookup while the pointer rests.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        // The status text follows the pointer over the tabs and over the page's windows alike.
        wxPoint pointer = wxGetMousePosition();
        if (pointer != m_lastPointer) {
            m_lastPointer = pointer;
            wxWindow* under = wxFindWindowAtPoint(pointer);
            if (under && IsInside(under, this) && IsShownOnScreen())
                ShowStatusText(under, pointer);
        }
        event.Skip();
    });
    return TRUE;
}

// Any value other than bottom, left or right shares slot 0 with the top side, so the result stays
// within 0 to 3.
int CMyTabCtrl::SideIndex(DWORD side) {
    switch (side) {
    case kDockBottom:
        return 1;
    case kDockLeft:
        return 2;
    case kDockRight:
        return 3;
    default:
        return 0;
    }
}

CSize CMyTabCtrl::GetMinSize(DWORD side) const {
    return m_minSize[SideIndex(side)];
}

CSize CMyTabCtrl::GetDefaultSize(DWORD side) const {
    return m_defaultSize[SideIndex(side)];
}

// A label 40 pixels wide gives 40 + 2 * 3 + 4 = 50. The font choice must match the one in OnPaint,
// or the text would not fit its tab.
std::vector<int> CMyTabCtrl::TabWidths() const {
    std::vector<int> widths;
    wxClientDC dc(const_cast<CMyTabCtrl*>(this));
    dc.SetFont(m_font.IsOk() ? m_font : GetFont());
    for (const Tab& tab : m_tabs)
        widths.push_back(dc.GetTextExtent(ToWx(tab.m_text)).x + 2 * kLabelPadding + 4);
    return widths;
}

// A character height of 14 gives a row of 14 + 6 + 2 = 22 pixels.
int CMyTabCtrl::RowHeight() const {
    wxClientDC dc(const_cast<CMyTabCtrl*>(this));
    dc.SetFont(m_font.IsOk() ? m_font : GetFont());
    return dc.GetCharHeight() + 2 * kLabelPadding + 2;
}

void CMyTabCtrl::AdjustRect(BOOL larger, CRect& rect) const {
    rect = AdjustTabRect(larger, rect, TabWidths(), RowHeight(), m_nSelected);
}

CRect CMyTabCtrl::GetItemRect(int i) const {
    if (i < 0 || i >= GetItemCount())
        return CRect();
    CTabRowLayout layout = LayoutTabRows(TabWidths(), GetClientSize().x, RowHeight(), m_nSelected);
    return layout.m_tabs[static_cast<size_t>(i)];
}

// The layout is computed afresh from the current client width, labels and selection, so there is
// no cached geometry to invalidate. The first rectangle that holds the point wins; -1 means no
// tab.
int CMyTabCtrl::HitTest(CPoint point) const {
    CTabRowLayout layout = LayoutTabRows(TabWidths(), GetClientSize().x, RowHeight(), m_nSelected);
    for (size_t i = 0; i < layout.m_tabs.size(); ++i) {
        if (layout.m_tabs[i].PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

CString CMyTabCtrl::GetItemText(int i) const {
    if (i < 0 || i >= GetItemCount())
        return CString();
    return m_tabs[static_cast<size_t>(i)].m_text;
}

void CMyTabCtrl::SetOrientation(DWORD side) {
    if (CBrowser* page = GetBrowser(-1)) {
        // The contents are hidden while the page changes sides and shown again once it has the new
        // one. With no page selected, only the stored side changes, which MoveToFit reads.
        page->HideTabContents();
        page->SetOrientation(side);
        page->ShowTabContents();
    }
    m_dwOrientation = side;
}

// Takes ownership: the page must come from new, since DestroyAllTabs deletes it. A null page adds
// no tab, so the entries in m_tabs have a page.
void CMyTabCtrl::InsertBrowserTab(CBrowser* page) {
    if (!page)
        return;
    m_tabs.push_back(Tab{" " + page->GetTitle() + " ", page});
    // The first tab of an empty control is the selected one, as it comes (no notification).
    if (m_nSelected < 0)
        m_nSelected = 0;
    Refresh();
    // Runs once the page is in m_tabs, so if it throws, DestroyAllTabs can still release the page.
    page->InitializeContents();
}

void CMyTabCtrl::DestroyAllTabs() {
    if (m_tabs.empty())
        return;
    // Must precede the swap, because GetBrowser finds the selected page through m_tabs and
    // m_nSelected.
    if (CBrowser* page = GetBrowser(-1))
        page->HideTabContents();
    std::vector<Tab> tabs;
    // The control is already empty, with no selection, while the pages go down. Code that calls
    // back into it during teardown finds no half-destroyed page.
    tabs.swap(m_tabs);
    m_nSelected = -1;
    for (Tab& tab : tabs) {
        tab.m_pPage->TerminateContents();
        delete tab.m_pPage;
    }
    Refresh();
}

// Returns FALSE on a CException or a failed allocation. Tabs inserted up to then stay until the
// next DestroyAllTabs, with which another call begins.
BOOL CMyTabCtrl::CreateAllTabs() {
    DestroyAllTabs();
    try {
        // The packs live only until the end of the try block and each tab info only for one pass
        // of its loop, so a page must not keep references to either.
        auto packs = std::make_unique<CContentPackInfo>();
        packs->LoadPrefs();
        std::vector<CContentItem*> items;
        std::vector<CContentType> types;
        CContentIterator it(*packs);
        for (CContentItem* item = it.GetFirst(); item; item = it.GetNext()) {
            items.push_back(item);
            types.push_back(item->GetContentType());
        }
        // The order holds indexes into types, which was filled in step with items. An order of 2,
        // 0, 1 would insert the third item first. The standard tabs follow after these.
        for (int index : OrderGalleryTabs(types)) {
            CBrowserTabInfo info(*packs, *items[static_cast<size_t>(index)]);
            InsertBrowserTab(CreateBrowserPage(info, this));
        }
        for (int i = 0; i < kStdTabCount; ++i) {
            CBrowserTabInfo info(i);
            InsertBrowserTab(CreateBrowserPage(info, this));
        }
    } catch (const CException&) {
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    RecalcTabSizes();
    return TRUE;
}

// -1 stands for the selected tab. In an empty control m_nSelected is itself -1, so the range check
// below turns that into null.
CBrowser* CMyTabCtrl::GetBrowser(int i) const {
    if (i == -1)
        i = m_nSelected;
    if (i < 0 || i >= GetItemCount())
        return nullptr;
    return m_tabs[static_cast<size_t>(i)].m_pPage;
}

int CMyTabCtrl::CountTabsOfKind(int kind) const {
    int count = 0;
    for (const Tab& tab : m_tabs) {
        if (tab.m_pPage && tab.m_pPage->GetContentType().IsKind(static_cast<DWORD>(kind)))
            ++count;
    }
    return count;
}

// Choosing the tab that is already selected sends no notifications.
void CMyTabCtrl::SelectTab(int i) {
    if (i < 0 || i >= GetItemCount() || i == m_nSelected)
        return;
    // Sent while m_nSelected still names the old tab, so a handler that calls GetCurrentBrowser
    // gets the page being left; in the second notification it gets the new one. The parent has no
    // way to refuse the change.
    Notify(EVT_GALLERY_TAB_SELCHANGING);
    m_nSelected = i;
    Refresh();
    Notify(EVT_GALLERY_TAB_SELCHANGE);
}

// The parent handles the event before this returns. The event carries no tab index, so a handler
// has to ask the control.
void CMyTabCtrl::Notify(const wxEventType& type) {
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    if (wxWindow* parent = GetParent())
        parent->ProcessWindowEvent(event);
}

COLORREF CMyTabCtrl::GetTabColor(int i, BOOL active) {
    if (CBrowser* page = GetBrowser(i))
        return page->GetBackColor(active);
    return GetDialogColor(active);
}

// Width and height are maximised separately: pages of 100 x 40 and 60 x 90 give 100 x 90, which
// holds either. Starting from zero lets sizes shrink when larger pages have gone.
void CMyTabCtrl::RecalcTabSizes() {
    for (DWORD side : {kDockTop, kDockBottom, kDockLeft, kDockRight}) {
        CSize& minimum = m_minSize[SideIndex(side)];
        CSize& preferred = m_defaultSize[SideIndex(side)];
        minimum = CSize(0, 0);
        preferred = CSize(0, 0);
        for (const Tab& tab : m_tabs) {
            if (!tab.m_pPage)
                break;
            CSize m, d;
            tab.m_pPage->GetTabSizes(side, m, d);
            minimum = CSize(std::max(minimum.cx, m.cx), std::max(minimum.cy, m.cy));
            preferred = CSize(std::max(preferred.cx, d.cx), std::max(preferred.cy, d.cy));
        }
    }
    if (CBrowser* page = GetBrowser(-1))
        page->RelayoutContents();
}

// Does nothing unless the parent is a CTKDockedBar with some width and a page is selected. Pass
// force when the page needs a new layout although the control's rectangle is unchanged.
void CMyTabCtrl::MoveToFit(BOOL force) {
    auto* bar = dynamic_cast<CTKDockedBar*>(GetParent());
    if (!bar)
        return;
    wxSize size = bar->GetClientSize();
    CRect r(0, 0, size.x, size.y);
    if (r.Width() <= 0)
        return;
    bar->AdjustBorders(FALSE, r);
    CBrowser* page = GetBrowser(-1);
    if (!page)
        return;
    CSize minimum = GetMinSize(m_dwOrientation);
    // Only the length along the bar is held to the minimum. With a vertical bar 300 high and a
    // minimum of 400, the control becomes 400 high and reaches past the bar instead of squeezing
    // the page.
    if (IsVerticalDockSide(m_dwOrientation))
        r.bottom = r.top + std::max<LONG>(r.Height(), minimum.cy);
    else
        r.right = r.left + std::max<LONG>(r.Width(), minimum.cx);
    wxRect own = GetRect();
    if (!force && CRect(own.x, own.y, own.x + own.width, own.y + own.height) == r)
        return;
    Freeze();
    // Negative sizes are raised to 0 because wx reads -1 as "default", not as a size.
    SetSize(r.left, r.top, std::max<LONG>(r.Width(), 0), std::max<LONG>(r.Height(), 0));
    // Read after SetSize, since the space left for the page depends on how the tabs are laid out
    // in the new width.
    wxSize client = GetClientSize();
    CRect display(0, 0, client.x, client.y);
    AdjustRect(FALSE, display);
    if (page->GetHandle())
        page->SetSize(display.left, display.top, std::max<LONG>(display.Width(), 0),
                      std::max<LONG>(display.Height(), 0));
    page->LayoutContents();
    Thaw();
    Refresh();
}

// Counts n from 0 among the matching tabs only: if the first and third tabs match, n = 1 returns
// the third. Null when n reaches CountTabsOfKind.
CBrowser* CMyTabCtrl::GetTabOfKind(int kind, int n) {
    int count = 0;
    for (const Tab& tab : m_tabs) {
        if (tab.m_pPage && tab.m_pPage->GetContentType().IsKind(static_cast<DWORD>(kind))) {
            if (count == n)
                return tab.m_pPage;
            ++count;
        }
    }
    return nullptr;
}

CBrowser* CMyTabCtrl::GetCurrentBrowser() {
    return GetBrowser(-1);
}

// Null when there is no tab of this kind or its page offers no link list. CreateAllTabs deletes
// the page behind the result, so ask again after it.
ILinksGallery* CMyTabCtrl::GetLinksGallery() {
    CBrowser* page = GetTabOfKind(static_cast<int>(kLinksKind), 0);
    return page ? page->GetLinkList() : nullptr;
}

// Tells each page whether it is the selected one. The result is the number of tabs, not the index
// of the current one.
int CMyTabCtrl::MarkCurrentTab() {
    for (int i = 0; i < GetItemCount(); ++i) {
        if (CBrowser* page = m_tabs[static_cast<size_t>(i)].m_pPage)
            page->SetCurrent(i == m_nSelected);
    }
    return GetItemCount();
}

// The tab rows depend on the width, so the whole strip is repainted. The page itself is sized in
// MoveToFit.
void CMyTabCtrl::OnSize(wxSizeEvent& event) {
    Refresh();
    event.Skip();
}

void CMyTabCtrl::OnLeftDown(wxMouseEvent& event) {
    int hit = HitTest(CPoint(event.GetX(), event.GetY()));
    if (hit >= 0)
        SelectTab(hit);
    else
        event.Skip();
}

void CMyTabCtrl::OnMotion(wxMouseEvent& event) {
    ShowStatusText(this, ClientToScreen(event.GetPosition()));
    event.Skip();
}

// The page's own text for the spot comes first, then the description of the tab under the pointer,
// then that of the selected page. With no page the text is empty, which clears the message.
// Nothing is shown if the top-level window is not a CFrameWnd.
void CMyTabCtrl::ShowStatusText(wxWindow* window, const wxPoint& screen) {
    CString text;
    if (CBrowser* page = GetBrowser(-1)) {
        text = page->GetDescription();
        CString pageText;
        if (page->GetStatusTextAt(window, screen.x, screen.y, pageText)) {
            text = pageText;
        } else {
            wxPoint p = ScreenToClient(screen);
            int hit = HitTest(CPoint(p.x, p.y));
            if (hit >= 0)
                text = GetBrowser(hit)->GetDescription();
        }
    }
    wxWindow* top = wxGetTopLevelParent(this);
    if (auto* frame = dynamic_cast<CFrameWnd*>(top))
        frame->SetMessageText(text);
}

void CMyTabCtrl::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    wxSize size = GetClientSize();
    wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(face));
    dc.DrawRectangle(0, 0, size.x, size.y);

    CTabRowLayout layout = LayoutTabRows(TabWidths(), size.x, RowHeight(), m_nSelected);
    int header = layout.m_nHeaderHeight;
    // The frame of the display area.
    dc.SetPen(wxPen(shadow));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, header, size.x, size.y - header);
    dc.SetPen(wxPen(highlight));
    dc.DrawLine(1, header + 1, size.x - 1, header + 1);
    dc.DrawLine(1, header + 1, 1, size.y - 1);

    dc.SetFont(m_font.IsOk() ? m_font : GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    // Tabs behind the selected one are a shade darker, so the selected tab stands out on any theme.
    wxColour behind = face.ChangeLightness(92);
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect r = layout.m_tabs[static_cast<size_t>(i)];
        bool selected = i == m_nSelected;
        // The selected tab is drawn larger than its layout rectangle: 50 to 100 across and 4 to 24
        // down becomes 48 to 102 and 2 to 25. Only this copy grows, so HitTest keeps using the
        // original bounds.
        if (selected) {
            r.InflateRect(2, 0);
            r.top -= 2;
            r.bottom += 1;
        }
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(selected ? face : behind));
        dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
        // Outline: left, rounded top corners, right; the bottom stays open towards the page.
        dc.SetPen(wxPen(shadow));
        dc.DrawLine(r.left, r.bottom - 1, r.left, r.top + 2);
        dc.DrawLine(r.left, r.top + 2, r.left + 2, r.top);
        dc.DrawLine(r.left + 2, r.top, r.right - 3, r.top);
        dc.DrawLine(r.right - 3, r.top, r.right - 1, r.top + 2);
        dc.DrawLine(r.right - 1, r.top + 2, r.right - 1, r.bottom);
        dc.SetPen(wxPen(highlight));
        dc.DrawLine(r.left + 1, r.bottom - 1, r.left + 1, r.top + 2);
        dc.DrawLine(r.left + 2, r.top + 1, r.right - 3, r.top + 1);
        // The other tabs are closed off with a bottom line; the selected one goes without, so it
        // runs into the page frame.
        if (!selected) {
            dc.SetPen(wxPen(shadow));
            dc.DrawLine(r.left, r.bottom - 1, r.right, r.bottom - 1);
        }
        wxString text = ToWx(m_tabs[static_cast<size_t>(i)].m_text);
        wxSize extent = dc.GetTextExtent(text);
        // The label is centred: 40 pixels of text in a 50 pixel tab start 5 from its left edge.
        // Labels of unselected tabs sit one pixel lower.
        dc.DrawText(text, r.left + (r.Width() - extent.x) / 2,
                    r.top + (r.Height() - extent.y) / 2 + (selected ? 0 : 1));
    }
}
