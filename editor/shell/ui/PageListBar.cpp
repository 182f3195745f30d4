/*
 * Builds and runs a docked bar with four buttons and a list of page names. The bar keeps no page
 * data itself: callers fill the rows, and the row numbers are compared with the project's page
 * indexes, so the rows must stand in project order. Button presses go to the frame as menu
 * commands, while clicks, right clicks and label edits in the list go to the main frame's command
 * object, the first and last only after the list has finished its event. At idle time the
 * selection and the enabled states are brought into line with the active page.
 */
#include "PageListBar.h"

#include "ActivePageView.h"
#include "MainFrame.h"
#include "MainFrameCommands.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/res/BarIds.h"
#include "editor/res/BitmapIds.h"
#include "editor/res/CommandIds.h"
#include "editor/res/MenuIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/DockedBarGeometry.h"
#include "editor/shell/PageViewCommands.h"
#include "platform/core/StringTable.h"
#include "platform/ui/BitmapResources.h"
#include "platform/ui/ErrorDialog.h"
#include "platform/ui/Menu.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <memory>

namespace {
// Negative extents become 0, because wxWidgets reads a width or height of -1 as a request for the
// default size instead of an empty control.
wxRect ToWxRect(const CRect& r) {
    return wxRect(r.left, r.top, std::max<LONG>(r.Width(), 0), std::max<LONG>(r.Height(), 0));
}

// Right and bottom lie one past the last pixel, so x 5 with width 10 gives right 15 and the width
// survives a round trip through ToWxRect.
CRect FromWxRect(const wxRect& r) {
    return CRect(r.x, r.y, r.x + r.width, r.y + r.height);
}

// Null while there is no main frame; every caller tests the result before using it.
CMainFrameCommands* GetFrameCommands() {
    CMainFrame* frame = GetMainFrame();
    return frame ? &frame->GetCommands() : nullptr;
}
} // namespace

CPageListBar::CPageListBar() : CTKDockedBar(IDS_PAGELIST_MOVE_HINT, IDS_PAGELIST_SIZE_HINT) {
    StoreDockSide(kDockRight);
}

CPageListBar::~CPageListBar() {
    // SetImageList leaves the ownership with the caller, so the bar has to free the images itself.
    delete m_pImages;
}

BOOL CPageListBar::Create(CFrameWnd* frame, UINT id) {
    if (!CTKDockedBar::Create(frame, id))
        return FALSE;
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    {
        wxClientDC dc(this);
        dc.SetFont(font);
        CSize text;
        // The largest width and the largest height are taken separately: captions of 60 by 13 and
        // 48 by 15 give 60 by 15. The size derived from that serves all four buttons and the
        // layout, so it must be known before either is made.
        for (UINT sid : {IDS_SITE_PROPERTIES, IDS_ADD_PAGE, IDS_DELETE_PAGE}) {
            wxSize extent = dc.GetTextExtent(ToWx(LoadStringById(sid)));
            text.cx = std::max<LONG>(text.cx, extent.x);
            text.cy = std::max<LONG>(text.cy, extent.y);
        }
        CSize size = GetPageListButtonSize(text);
        m_nButtonWidth = size.cx;
        m_nButtonHeight = size.cy;
    }
    wxSize buttonSize(m_nButtonWidth, m_nButtonHeight);
    auto makeButton = [&](UINT bid, const CString& caption) {
        // The toolkit's ids of the buttons are their own: the buttons follow this bar's idle update, not
        // the update rules of the commands they send.
        auto* button = new wxButton(this, wxID_ANY, ToWx(caption), wxDefaultPosition, buttonSize);
        // This map is how GetControlId gets from a window back to its command, both for presses
        // and for status texts. A button missing from it would have its press skipped.
        m_buttonIds[button] = bid;
        button->SetFont(font);
        // Mouse events do not travel up to the parent window, so each child has to be bound
        // separately for the bar to notice the pointer over it.
        button->Bind(wxEVT_MOTION, &CPageListBar::OnChildMotion, this);
        button->Bind(wxEVT_ENTER_WINDOW, &CPageListBar::OnChildMotion, this);
        return button;
    };
    m_pPageListButton = makeButton(ID_PAGELIST_PROPERTIES, "Page List");
    m_pAddButton = makeButton(ID_PAGELIST_ADD, LoadStringById(IDS_ADD_PAGE));
    m_pDeleteButton = makeButton(ID_PAGELIST_DELETE_ACTIVE, LoadStringById(IDS_DELETE_PAGE));
    m_pDuplicateButton = makeButton(ID_DUPLICATE_PAGE, LoadStringById(IDS_DUPLICATE_PAGE));

    // The list is made after the four buttons, and a non-null m_pList is what the other methods
    // take as proof that all controls exist. A resize arriving earlier finds it null and does
    // nothing.
    m_pList = new wxListCtrl(this, IDC_PAGE_LIST, wxDefaultPosition, wxDefaultSize,
                             wxLC_LIST | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS | wxBORDER_SUNKEN);
    // The rows are drawn in a window of the list's own, which gets the pointer's moves.
    m_pList->Bind(wxEVT_MOTION, &CPageListBar::OnChildMotion, this);
    for (wxWindow* rows : m_pList->GetChildren()) {
        rows->Bind(wxEVT_MOTION, &CPageListBar::OnChildMotion, this);
        rows->Bind(wxEVT_ENTER_WINDOW, &CPageListBar::OnChildMotion, this);
    }
    m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, &CPageListBar::OnItemSelected, this);
    m_pList->Bind(wxEVT_LIST_END_LABEL_EDIT, &CPageListBar::OnEndLabelEdit, this);
    m_pList->Bind(wxEVT_CONTEXT_MENU, &CPageListBar::OnListContextMenu, this);

    m_pImages = new wxImageList(16, 16, true, 5);
    // A strip wider than 16 pixels is split into several images by Add. If it cannot be loaded,
    // the image list is attached empty and creation goes on.
    wxBitmap strip;
    if (LoadResourceBitmap(BitmapResources::NameOf(IDB_PAGE_IMAGES), strip))
        m_pImages->Add(strip);
    m_pList->SetImageList(m_pImages, wxIMAGE_LIST_SMALL);
    m_pList->Refresh();

    // Button events do travel up to the parent, so one handler on the bar serves all four.
    Bind(wxEVT_BUTTON, &CPageListBar::OnButton, this);
    LayoutControls();
    return TRUE;
}

// Asking for the side the bar already has returns that side without any layout, unless force is
// set.
DWORD CPageListBar::SetDockSide(DWORD side, BOOL force) {
    if (!force && side == GetDockSide())
        return side;
    LayoutControls();
    DWORD old = CTKDockedBar::SetDockSide(side, force);
    // The new side may leave the bar's size as it was; the controls follow the side all the same.
    LayoutControls();
    return old;
}

CSize CPageListBar::GetDefaultSize(DWORD side) {
    return GetPageListContentSize(side, m_nButtonWidth, m_nButtonHeight);
}

// The same calculation as the default size, so the bar cannot be made smaller than it starts out.
// Both depend on the button size measured in Create.
CSize CPageListBar::GetMinimumSize(DWORD side) {
    return GetPageListContentSize(side, m_nButtonWidth, m_nButtonHeight);
}

CSize CPageListBar::GetContentSize() {
    return GetClientContentRect().Size();
}

// Gives the content in screen coordinates. A null rectangle, meaning no controls yet, is returned
// unshifted so that it can still be recognised; otherwise, with the client origin at (100, 200), a
// left top corner of (3, 3) becomes (103, 203).
void CPageListBar::GetContentRect(CRect& rect) {
    rect = GetClientContentRect();
    if (rect.IsRectNull())
        return;
    wxPoint origin = ClientToScreen(wxPoint(0, 0));
    rect.OffsetRect(origin.x, origin.y);
}

// Reads where the controls really are instead of computing the layout again, so the result is that
// of the last LayoutControls.
CRect CPageListBar::GetClientContentRect() const {
    if (!m_pList)
        return CRect();
    CPageListLayout layout;
    layout.m_pageListButton = FromWxRect(m_pPageListButton->GetRect());
    layout.m_addButton = FromWxRect(m_pAddButton->GetRect());
    layout.m_deleteButton = FromWxRect(m_pDeleteButton->GetRect());
    layout.m_duplicateButton = FromWxRect(m_pDuplicateButton->GetRect());
    layout.m_list = FromWxRect(m_pList->GetRect());
    return GetPageListContentRect(GetDockSide(), layout);
}

// Places the controls in the client area that remains after the dock borders of the current side
// are taken off. It has to run again whenever the side or the size changes.
void CPageListBar::LayoutControls() {
    if (!m_pList)
        return;
    wxSize size = GetClientSize();
    CRect area(0, 0, size.x, size.y);
    ShrinkByDockBorders(GetDockSide(), area);
    CPageListLayout layout = LayoutPageList(GetDockSide(), area, m_nButtonWidth, m_nButtonHeight);
    m_pPageListButton->SetSize(ToWxRect(layout.m_pageListButton));
    m_pAddButton->SetSize(ToWxRect(layout.m_addButton));
    m_pDeleteButton->SetSize(ToWxRect(layout.m_deleteButton));
    m_pDuplicateButton->SetSize(ToWxRect(layout.m_duplicateButton));
    m_pList->SetSize(ToWxRect(layout.m_list));
    Refresh();
}

// A bar collapsed to no width or no height keeps its last layout.
void CPageListBar::OnBarSize(int cx, int cy) {
    if (cx != 0 && cy != 0)
        LayoutControls();
}

wxButton* CPageListBar::GetButton(UINT id) const {
    switch (id) {
    case ID_PAGELIST_PROPERTIES:
        return m_pPageListButton;
    case ID_PAGELIST_ADD:
        return m_pAddButton;
    case ID_PAGELIST_DELETE_ACTIVE:
        return m_pDeleteButton;
    case ID_DUPLICATE_PAGE:
        return m_pDuplicateButton;
    default:
        return nullptr;
    }
}

// Starting at -1 makes the search include row 0. The list allows a single selection, so the first
// hit is the only one; -1 means none.
int CPageListBar::GetSelectedRow() const {
    return m_pList ? static_cast<int>(m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) : -1;
}

int CPageListBar::GetRowCount() const {
    return m_pList ? m_pList->GetItemCount() : 0;
}

// An out of range row gives an empty string, which lets the label edit code ask about a row that
// may have gone in the meantime.
CString CPageListBar::GetRowText(int row) const {
    if (row < 0 || row >= GetRowCount())
        return CString();
    return FromWx(m_pList->GetItemText(row));
}

void CPageListBar::SetRowText(int row, const char* name) {
    if (row >= 0 && row < GetRowCount())
        m_pList->SetItemText(row, ToWx(name));
}

void CPageListBar::InsertRow(int index, const char* name, int image) {
    if (!m_pList)
        return;
    // Out of range positions move to the nearest end: with 4 rows, 9 becomes 4 and appends, and -2
    // becomes 0.
    index = std::clamp(index, 0, GetRowCount());
    m_pList->InsertItem(index, ToWx(name), image);
}

BOOL CPageListBar::AppendRow(const char* name, int image) {
    if (!m_pList)
        return FALSE;
    return m_pList->InsertItem(GetRowCount(), ToWx(name), image) >= 0 ? TRUE : FALSE;
}

void CPageListBar::DeleteRow(int row) {
    if (row >= 0 && row < GetRowCount())
        m_pList->DeleteItem(row);
}

void CPageListBar::DeleteAllRows() {
    if (m_pList)
        m_pList->DeleteAllItems();
}

// Removes the first row whose name matches without regard to case, then stops, since the later
// rows have moved up by one. A null name is compared as an empty one.
void CPageListBar::DeleteRowByName(const char* name) {
    CString wanted = name ? name : "";
    for (int row = 0; row < GetRowCount(); ++row) {
        if (GetRowText(row).CompareNoCase(wanted) == 0) {
            m_pList->DeleteItem(row);
            return;
        }
    }
}

int CPageListBar::GetRowImage(int row) const {
    if (row < 0 || row >= GetRowCount())
        return -1;
    wxListItem item;
    item.SetId(row);
    item.SetMask(wxLIST_MASK_IMAGE);
    m_pList->GetItem(item);
    return item.GetImage();
}

// Looks up the project index of each special page once, then compares it with every row number. A
// page that is not set or not found has index -1, which matches no row. One row may match several
// roles; ChoosePageImage settles which image it gets.
void CPageListBar::UpdatePageIcons(const ISiteProject& project) {
    auto frameRow = [&](int frame) {
        CString name;
        return project.GetFramePage(frame, name) ? project.FindPage(name) : -1;
    };
    int header = frameRow(0);
    int navigation = frameRow(1);
    int footer = frameRow(2);
    CString homeId = project.GetHomePage();
    int home = homeId.IsEmpty() ? -1 : project.FindPageByID(homeId);
    for (int row = 0; row < GetRowCount(); ++row)
        m_pList->SetItemImage(row,
                              ChoosePageImage(row == home, row == header, row == navigation, row == footer));
    RedrawRows();
}

// The excepted row lets a page keep its own name in another case: renaming row 2 from "Home" to
// "HOME" does not collide with itself. Passing -1 excepts no row.
BOOL CPageListBar::IsNameUnique(const char* name, int exceptRow) const {
    CString wanted = name ? name : "";
    for (int row = 0; row < GetRowCount(); ++row) {
        if (row != exceptRow && GetRowText(row).CompareNoCase(wanted) == 0)
            return FALSE;
    }
    return TRUE;
}

CString CPageListBar::MakeUniqueName(const char* base, int start) {
    return MakeUniquePageName(base, start,
                              [this](const CString& candidate) { return IsNameUnique(candidate, -1); });
}

// The check wants to know whether a name is taken, hence the negated uniqueness test. The message
// and the verdict are separate: a non-zero message id shows a modal dialog, while m_bAllowed alone
// decides the result.
BOOL CPageListBar::ValidatePageName(int row, const char* newName, const char* oldName) {
    CPageNameCheck check = CheckPageName(newName ? newName : "", oldName ? oldName : "",
                                         [&](const CString& name) { return !IsNameUnique(name, row); });
    if (check.m_nMessageId != 0) {
        CErrorDialog dialog(check.m_nMessageId);
        dialog.DoModal();
    }
    return check.m_bAllowed;
}

// Must be called while the row still shows its old text, because the old name is read from the
// row. A cancelled edit is checked with an empty new name.
BOOL CPageListBar::ValidateLabelEdit(const wxListEvent& edit, int& row, CString& newName, CString& oldName) {
    row = static_cast<int>(edit.GetIndex());
    newName = edit.IsEditCancelled() ? CString() : FromWx(edit.GetLabel());
    oldName = GetRowText(row);
    return ValidatePageName(row, newName, oldName);
}

void CPageListBar::SetEditedRowText(const wxListEvent& edit) {
    if (!edit.IsEditCancelled())
        SetRowText(static_cast<int>(edit.GetIndex()), FromWx(edit.GetLabel()));
}

// Refresh only marks the list for repainting; Update makes it paint at once.
void CPageListBar::RedrawRows() {
    if (m_pList) {
        m_pList->Refresh();
        m_pList->Update();
    }
}

UINT CPageListBar::GetCloseHintId() const {
    return IDS_PAGELIST_CLOSE_HINT;
}

// Null when no page window is active or when the active document is of another type.
CTolvekDoc* CPageListBar::GetActivePageDocument() const {
    if (IPageViewCommands* page = GetActivePageCommands())
        return page->GetPageDocument();
    // A page window shows its page whether or not it has a page view.
    CMainFrame* frame = GetMainFrame();
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    return child ? dynamic_cast<CTolvekDoc*>(child->GetActiveDocument()) : nullptr;
}

// Runs repeatedly, so each state is compared first and set only when it differs, which avoids
// needless repainting. Nothing happens unless the bar belongs to the main frame.
void CPageListBar::OnIdleUpdate() {
    CMainFrame* frame = GetMainFrame();
    if (!frame || !m_pList || frame != GetFrame())
        return;
    BOOL enabled = frame->HasProjectPages();
    if (m_pList->IsEnabled() != (enabled != FALSE))
        m_pList->Enable(enabled != FALSE);
    CTolvekDoc* page = GetActivePageDocument();
    if (enabled) {
        // Without an active page this is -1, so every row is deselected below. With the page at
        // index 2, row 2 gets both states and the others lose them.
        int active = page ? frame->GetWebSiteDoc().FindPageByID(page->GetPageId()) : -1;
        const long both = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
        // Setting the selected state raises the same event as a user's click. The flag makes
        // OnItemSelected ignore it; otherwise following the active page would itself trigger
        // opening a page.
        m_bFollowing = true;
        for (int row = 0; row < GetRowCount(); ++row) {
            long state = m_pList->GetItemState(row, both);
            long wanted = row == active ? both : 0;
            if (state != wanted)
                m_pList->SetItemState(row, wanted, both);
        }
        m_bFollowing = false;
    }
    // Read after the rows have been updated, so the delete and duplicate buttons reflect the new
    // selection.
    bool rowSelected = GetSelectedRow() >= 0;
    auto enable = [](wxButton* button, bool on) {
        if (button->IsEnabled() != on)
            button->Enable(on);
    };
    enable(m_pPageListButton, enabled != FALSE);
    enable(m_pDeleteButton, rowSelected);
    enable(m_pDuplicateButton, page && rowSelected);
    enable(m_pAddButton, true);
}

// The window must not be null. The list's inner windows count as the list itself, and 0 stands for
// a window that is not known here.
UINT CPageListBar::GetControlId(wxWindow* window) const {
    auto it = m_buttonIds.find(window);
    if (it != m_buttonIds.end())
        return it->second;
    if (m_pList && (window == m_pList || window->GetParent() == m_pList))
        return IDC_PAGE_LIST;
    return 0;
}

void CPageListBar::OnButton(wxCommandEvent& event) {
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    UINT id = source ? GetControlId(source) : 0;
    if (id == ID_PAGELIST_PROPERTIES) {
        ShowContextMenu();
        return;
    }
    if (id != ID_PAGELIST_ADD && id != ID_PAGELIST_DELETE_ACTIVE && id != ID_DUPLICATE_PAGE) {
        event.Skip();
        return;
    }
    // The main window's page commands, as their menu items send them.
    if (CFrameWnd* frame = GetFrame()) {
        wxCommandEvent command(wxEVT_MENU, CommandToWxId(id));
        command.SetEventObject(this);
        frame->ProcessWindowEvent(command);
    }
}

void CPageListBar::ShowContextMenu() {
    CFrameWnd* frame = GetFrame();
    if (!frame)
        return;
    std::unique_ptr<wxMenu> menu(CreatePopupMenu(IDR_PAGE_LIST_MENU, 0));
    if (!menu)
        return;
    // PopupMenu expects coordinates relative to the frame and returns once the menu is closed, so
    // the menu can be freed at the end of this method.
    frame->PopupMenu(menu.get(), frame->ScreenToClient(wxGetMousePosition()));
}

void CPageListBar::OnItemSelected(wxListEvent& event) {
    event.Skip();
    if (m_bFollowing)
        return;
    // The click opens the row's page; that waits until the list has finished with the click.
    CallAfter([] {
        // The commands are looked up when the call runs, not when it is queued, since the main
        // frame may have gone in between.
        if (CMainFrameCommands* commands = GetFrameCommands())
            commands->OnPageListClick();
    });
}

void CPageListBar::OnListContextMenu(wxContextMenuEvent& event) {
    wxPoint screen = event.GetPosition();
    // A context menu asked for from the keyboard carries no position, so the pointer's position is
    // used instead.
    if (screen == wxDefaultPosition)
        screen = wxGetMousePosition();
    if (CMainFrameCommands* commands = GetFrameCommands())
        commands->OnPageListRightClick(CPoint(screen.x, screen.y));
}

void CPageListBar::OnEndLabelEdit(wxListEvent& event) {
    // The row keeps its text until the main window has checked the name and renamed the page; that runs
    // once the edit box is gone, since it may show a message.
    int row = static_cast<int>(event.GetIndex());
    CString newName = event.IsEditCancelled() ? CString() : FromWx(event.GetLabel());
    CString oldName = GetRowText(row);
    // The veto stops the list from applying the new text itself.
    event.Veto();
    CallAfter([this, row, newName, oldName] {
        CMainFrameCommands* commands = GetFrameCommands();
        // Rows may have changed before this runs. If row 3 was "News" and now reads "Contact", the
        // edit is dropped rather than applied to the wrong page. The text is set only after the
        // main window has accepted the rename.
        if (commands && GetRowText(row) == oldName && commands->OnPageListEndLabelEdit(row, newName, oldName))
            SetRowText(row, newName);
    });
}

void CPageListBar::OnChildMotion(wxMouseEvent& event) {
    // Skipping first lets the control still do its own handling of the pointer, such as hover
    // effects.
    event.Skip();
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!window)
        return;
    UINT id = GetControlId(window);
    // The control's id is also its text's id; other windows leave the text alone.
    switch (id) {
    case IDC_PAGE_LIST:
    case ID_PAGELIST_ADD:
    case ID_PAGELIST_PROPERTIES:
    case ID_PAGELIST_DELETE_ACTIVE:
        SetStatusText(LoadStringById(id));
        break;
    default:
        break;
    }
}
