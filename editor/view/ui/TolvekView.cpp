/*
 * Connects the toolkit's window events to the page view's tool and editing logic. Mouse, key and
 * paint events are turned into client points, MK_ flags, key codes and a CDC before they are
 * passed on; the other way round, requests for scrolling, capture, cursor and repainting become
 * toolkit calls. Commands run through a fixed chain of families, with the text being edited first.
 * The last mouse point is kept for gestures that end without a button event, and both mouse and
 * key events keep CHeldKeys up to date.
 */
#include "editor/view/ui/TolvekView.h"

#include "editor/model/bitmaps/PaintErrors.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/shell/ui/FrameStatusBar.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/view/HeldKeys.h"
#include "editor/view/PageViewInput.h"
#include "editor/view/ui/PageDropTargetWnd.h"

#include "platform/gfx/DC.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StandardIds.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <cairo.h>

#include <map>
#include <memory>
#include <string>

// Creation by runtime class needs the constructor without arguments.
IMPLEMENT_DYNCREATE(CTolvekView, CViewWnd)

wxBEGIN_EVENT_TABLE(CTolvekView, CViewWnd)
    EVT_PAINT(CTolvekView::OnPaint)
    EVT_ERASE_BACKGROUND(CTolvekView::OnEraseBackground)
    EVT_SIZE(CTolvekView::OnSize)
    EVT_LEFT_DOWN(CTolvekView::OnMouse)
    EVT_LEFT_UP(CTolvekView::OnMouse)
    EVT_LEFT_DCLICK(CTolvekView::OnMouse)
    EVT_MOTION(CTolvekView::OnMouse)
    EVT_MOUSE_CAPTURE_LOST(CTolvekView::OnCaptureLost)
    EVT_KEY_DOWN(CTolvekView::OnKey)
    EVT_KEY_UP(CTolvekView::OnKey)
    EVT_CONTEXT_MENU(CTolvekView::OnContextMenu)
    EVT_KILL_FOCUS(CTolvekView::OnFocusLost)
    EVT_SET_CURSOR(CTolvekView::OnSetCursor)
    ON_COMMAND(ID_EDIT_UNDO, CTolvekView::OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, CTolvekView::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, CTolvekView::OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, CTolvekView::OnUpdateEditRedo)
wxEND_EVENT_TABLE()

namespace {
// An id other than the five sizing cursors gives the plain arrow.
wxStockCursor ToolkitCursor(UINT id) {
    switch (id) {
    case IDC_SIZENWSE:
        return wxCURSOR_SIZENWSE;
    case IDC_SIZENESW:
        return wxCURSOR_SIZENESW;
    case IDC_SIZEWE:
        return wxCURSOR_SIZEWE;
    case IDC_SIZENS:
        return wxCURSOR_SIZENS;
    case IDC_SIZEALL:
        return wxCURSOR_SIZING;
    default:
        return wxCURSOR_ARROW;
    }
}

// The keys the page view handles itself, as virtual key codes; 0 for the others.
int ViewKeyOf(int keyCode) {
    switch (keyCode) {
    case WXK_BACK:
        return kKeyBack;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        return kKeyDelete;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        return kKeyLeft;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        return kKeyRight;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        return kKeyUp;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return kKeyDown;
    case WXK_F12:
        return kKeyF12;
    // Both characters of this key on a US keyboard give one code, so Shift makes no difference
    // here.
    case '2':
    case '@':
        return '2';
    case 'P':
    case 'p':
        return 'P';
    case 'U':
    case 'u':
        return 'U';
    default:
        return 0;
    }
}

// A command family of a layer above the page view, made once by class name and shared by every page
// view (it acts on the active one); null while that layer is not linked in. Kept to the very end: a
// handler must not go while the toolkit may still route to it.
CCmdTarget* FamilyByName(const char* name) {
    static auto* families = new std::map<std::string, std::unique_ptr<CObject>>;
    auto found = families->find(name);
    if (found == families->end()) {
        // A name without a class is stored as null, so the class is looked up once per name and a
        // miss stays a miss for the whole run.
        const CRuntimeClass* rtc = CRuntimeClass::FromName(name);
        found = families->emplace(name, std::unique_ptr<CObject>(rtc ? rtc->CreateObject() : nullptr)).first;
    }
    // The cast also gives null for an object that is not a command target, and both callers treat
    // null as not handled.
    return dynamic_cast<CCmdTarget*>(found->second.get());
}
bool OfferToFamily(const char* name, wxEvent& event) {
    CCmdTarget* family = FamilyByName(name);
    return family && family->OnCmdMsg(event);
}
bool FamilyHandles(const char* name, int id) {
    CCmdTarget* family = FamilyByName(name);
    return family && family->HasHandlerFor(id);
}

// The tool keys: letters and function keys, as the held-key table numbers them.
int ToolKeyOf(int keyCode) {
    if (keyCode >= 'A' && keyCode <= 'Z')
        return keyCode;
    // Small letters become capitals, so 'c' and 'C' share one entry in the held-key table.
    if (keyCode >= 'a' && keyCode <= 'z')
        return keyCode - 'a' + 'A';
    // F1 gives 0x70 and the others follow in order: F5 gives 0x70 + 4 = 0x74.
    if (keyCode >= WXK_F1 && keyCode <= WXK_F12)
        return 0x70 + (keyCode - WXK_F1);
    return 0;
}
} // namespace

// The families receive the view while it is still being built, so their constructors may keep the
// reference but must not call the view through it.
CTolvekView::CTolvekView()
    : m_pageCommands(*this), m_editCommands(*this), m_propertyCommands(*this), m_arrangeCommands(*this) {}

CTolvekView::~CTolvekView() {
    // wx requires a window to give up the mouse before it is destroyed.
    if (HasCapture())
        ReleaseMouse();
}

BOOL CTolvekView::Create(wxWindow* parentFrame, CCreateContext* context) {
    if (!CViewWnd::Create(parentFrame, context))
        return FALSE;
    // Painting covers every pixel; nothing is erased first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The window must exist by now; wx takes ownership of the drop target.
    SetDropTarget(CreatePageDropTarget(*this));
    return TRUE;
}

void CTolvekView::OnInitialUpdate() {
    CViewWnd::OnInitialUpdate();
    SetScrollSizesFromPage();
}

void CTolvekView::OnActivateView(BOOL activate, CViewWnd* activateView, CViewWnd*) {
    // The view counts as active only when it is itself the one being activated; any other notice
    // makes it inactive.
    ActivateView(activate && activateView == this);
}

void CTolvekView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) {
    OnUpdateHint(sender, hint, hintObject);
}

bool CTolvekView::OnCmdMsg(wxEvent& event) {
    // The first family that takes the event ends the chain, so the order is a priority: an open
    // text gets Cut, Copy and Paste before the page's objects do. The family looked up by name
    // comes last.
    return m_textCommands.OnCmdMsg(event) || CViewWnd::OnCmdMsg(event) || m_pageCommands.OnCmdMsg(event) ||
           m_editCommands.OnCmdMsg(event) || m_propertyCommands.OnCmdMsg(event) ||
           m_textFormatCommands.OnCmdMsg(event) || m_arrangeCommands.OnCmdMsg(event) ||
           m_outputCommands.OnCmdMsg(event) || OfferToFamily("CTextObjectCommands", event);
}

bool CTolvekView::HasHandlerFor(int id) const {
    // The families here must match those in OnCmdMsg; one added to only one of the two would make
    // this answer differ from the real routing.
    return m_textCommands.HasHandlerFor(id) || CViewWnd::HasHandlerFor(id) ||
           m_pageCommands.HasHandlerFor(id) || m_editCommands.HasHandlerFor(id) ||
           m_propertyCommands.HasHandlerFor(id) || m_textFormatCommands.HasHandlerFor(id) ||
           m_arrangeCommands.HasHandlerFor(id) || m_outputCommands.HasHandlerFor(id) ||
           FamilyHandles("CTextObjectCommands", id);
}

CRect CTolvekView::GetClientArea() const {
    const wxSize size = GetClientSize();
    return CRect(0, 0, size.x, size.y);
}

CPoint CTolvekView::GetScrollOrigin() const {
    int x = 0, y = 0, ux = 1, uy = 1;
    GetViewStart(&x, &y);
    GetScrollPixelsPerUnit(&ux, &uy);
    // The view start is counted in scroll units: 3 units of 20 pixels give 60. A direction that
    // does not scroll reports 0 pixels per unit and is counted as 1.
    return CPoint(x * std::max(ux, 1), y * std::max(uy, 1));
}

void CTolvekView::ScrollToOrigin(CPoint origin) {
    int ux = 1, uy = 1;
    GetScrollPixelsPerUnit(&ux, &uy);
    // The division rounds down to a whole unit: at 20 pixels per unit an origin of 50 scrolls to
    // unit 2, which is pixel 40. A negative origin goes to 0, and the unit is kept at 1 or more to
    // avoid dividing by zero.
    Scroll(std::max<LONG>(origin.x, 0) / std::max(ux, 1), std::max<LONG>(origin.y, 0) / std::max(uy, 1));
}

void CTolvekView::ApplyScrollSizes(CSize total, CSize, CSize line) {
    // A rate of 0 would switch scrolling off in that direction, so 1 is the least.
    SetScrollRate(std::max<LONG>(line.cx, 1), std::max<LONG>(line.cy, 1));
    SetVirtualSize(std::max<LONG>(total.cx, 1), std::max<LONG>(total.cy, 1));
}

void CTolvekView::InvalidateClient(const CRect* rect) {
    // The false argument asks for no background erase, in line with the paint style set in Create.
    if (rect)
        RefreshRect(wxRect(rect->left, rect->top, rect->Width(), rect->Height()), false);
    else
        Refresh(false);
}

void CTolvekView::RepaintNow() {
    Update();
}

void CTolvekView::BeginCapture() {
    // The test keeps one capture to one release, however often a tool asks.
    if (!HasCapture())
        CaptureMouse();
}

void CTolvekView::EndCapture() {
    if (HasCapture())
        ReleaseMouse();
}

BOOL CTolvekView::HoldsCapture() const {
    return HasCapture();
}

void CTolvekView::SetToolCursor(UINT cursorId) {
    // A repeated request for the same cursor stops here. The stored id is also what OnSetCursor
    // answers with later.
    if (cursorId == m_nCursor)
        return;
    m_nCursor = cursorId;
    SetCursor(wxCursor(ToolkitCursor(cursorId)));
}

CPoint CTolvekView::GetCursorClientPoint() const {
    // The pointer may be outside the window, so the point can be negative or beyond the client
    // area.
    const wxPoint p = ScreenToClient(wxGetMousePosition());
    return CPoint(p.x, p.y);
}

void CTolvekView::PostButtonUp() {
    // After the message that asked: the gesture ends where the pointer was last seen.
    CallAfter([this] {
        // The capture may have ended between the request and this call; then there is no gesture
        // left to finish.
        if (HoldsCapture())
            OnLButtonUp(0, m_lastMouse);
    });
}

int CTolvekView::GetVerticalScrollBarWidth() {
    return wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
}

void CTolvekView::OnPaint(wxPaintEvent&) {
    // wx requires a wxPaintDC in a paint handler even when nothing is drawn, so it is made before
    // any test.
    wxPaintDC dc(this);
    auto* cr = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
    const wxRect box = GetUpdateRegion().GetBox();
    if (cr && !box.IsEmpty()) {
        const wxSize size = GetClientSize();
        CDC target;
        if (target.AttachCairo(cr, size.x, size.y)) {
            // The box has a size while CRect takes edges: a box at 10,20 of 30 by 40 becomes
            // 10,20,40,60. Only this part needs painting.
            PaintClient(&target, CRect(box.x, box.y, box.x + box.width, box.y + box.height));
            // The cairo context belongs to the paint DC, so the CDC lets go of it before both end.
            target.DetachCairo();
        }
    }
    // Failures met while painting are shown once the paint is over.
    CallAfter([] { ShowPaintErrors(); });
}

// Without Skip the default erase does not run, so no blank background shows ahead of the painting.
void CTolvekView::OnEraseBackground(wxEraseEvent&) {}

void CTolvekView::OnSize(wxSizeEvent& event) {
    // A new size redraws the whole client area; Skip lets the scrolled window's own size handling
    // run as well.
    Refresh(false);
    event.Skip();
}

void CTolvekView::OnMouse(wxMouseEvent& event) {
    // A modifier pressed while another window had the keyboard sent no key event here, so mouse
    // events refresh the state too.
    CHeldKeys::SetModifiers(event.ShiftDown(), event.ControlDown(), event.AltDown());
    UINT flags = 0;
    if (event.LeftIsDown())
        flags |= MK_LBUTTON;
    if (event.ShiftDown())
        flags |= MK_SHIFT;
    if (event.ControlDown())
        flags |= MK_CONTROL;
    const CPoint point(event.GetX(), event.GetY());
    // This is stored before the tool is called, since PostButtonUp and OnCaptureLost end a gesture
    // at this point.
    m_lastMouse = point;
    if (event.LeftDown()) {
        // Key events should come to the view after a click on the page.
        SetFocus();
        // The button's flag is set for a press and cleared for a release, whatever LeftIsDown
        // reported at that moment.
        OnLButtonDown(flags | MK_LBUTTON, point);
    } else if (event.LeftDClick()) {
        OnLButtonDblClk(flags | MK_LBUTTON, point);
    } else if (event.LeftUp()) {
        OnLButtonUp(flags & ~MK_LBUTTON, point);
    } else if (event.Moving() || event.Dragging()) {
        OnMouseMove(flags, point);
        ShowStatusAt(point);
    }
    event.Skip();
}

void CTolvekView::OnSetCursor(wxSetCursorEvent& event) {
    // The view answers for what lies under the pointer; the main window would clear the text.
    ShowStatusAt(GetCursorClientPoint());
    // The tool's cursor is given at each query, so it lasts while the pointer moves over the page.
    event.SetCursor(wxCursor(ToolkitCursor(m_nCursor)));
}

void CTolvekView::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // Another window took the mouse: the gesture ends where it stands.
    OnLButtonUp(0, m_lastMouse);
}

void CTolvekView::OnKey(wxKeyEvent& event) {
    const bool down = event.GetEventType() == wxEVT_KEY_DOWN;
    CHeldKeys::SetModifiers(event.ShiftDown(), event.ControlDown(), event.AltDown());
    // Presses and releases are recorded before the view handles the key, so a tool that asks for
    // held keys already sees this one.
    if (const int key = ToolKeyOf(event.GetKeyCode()))
        CHeldKeys::SetHeld(key, down);
    if (down) {
        const int key = ViewKeyOf(event.GetKeyCode());
        // Keys the view handles go no further; Alt and Ctrl with them belong to the menus' keys, and so
        // does Shift+Delete (Cut).
        const bool menuKey = event.AltDown() || event.ControlDown() ||
                             (event.ShiftDown() && (key == kKeyDelete || key == kKeyBack));
        // A plain Delete that CPageViewInput takes ends here without Skip. Ctrl+P is not offered
        // to it and goes on to the toolkit.
        if (key && !menuKey && CPageViewInput::OnKeyDown(*this, key, 1))
            return;
        OnKeyDown();
    }
    event.Skip();
}

void CTolvekView::OnContextMenu(wxContextMenuEvent& event) {
    wxPoint at = event.GetPosition();
    // From the keyboard the menu opens where the pointer is.
    if (at == wxDefaultPosition)
        at = wxGetMousePosition();
    // The event gives screen coordinates, while the menu choice starts from a client point.
    const wxPoint client = ScreenToClient(at);
    ShowContextMenu(CPoint(client.x, client.y));
}

void CTolvekView::ShowContextMenu(CPoint clientPoint) {
    // Any gesture of the current tool ends first.
    OnLButtonUp(0, clientPoint);
    // Page coordinates choose the menu and client coordinates place it, so the conversion works on
    // a copy.
    CPoint pagePoint = clientPoint;
    ClientToDoc(pagePoint);
    if (auto* frame = dynamic_cast<CMDIChildWnd*>(GetParent()))
        frame->ActivateFrame();
    const UINT menuId = CPageViewInput::ChooseContextMenu(*this, pagePoint);
    m_nLastContextMenu = menuId;
    // PopupMenu does not return until the menu closes, so pending painting is done first.
    Update();
    // A popup menu is not owned by the window that shows it, so it is freed here after use.
    std::unique_ptr<wxMenu> menu(CreatePopupMenu(menuId, 0));
    CMainFrame* owner = GetMainFrame();
    if (!menu || !owner)
        return;
    // Owned by the main window, the chosen command goes where a main-menu command goes.
    const wxPoint screen = ClientToScreen(wxPoint(clientPoint.x, clientPoint.y));
    owner->PopupMenu(menu.get(), owner->ScreenToClient(screen));
}

BOOL CTolvekView::RunViewCommand(UINT commandId) {
    // This is the event a menu choice would send, given straight to the command chain; the answer
    // is FALSE when no family takes it.
    wxCommandEvent command(wxEVT_MENU, CommandToWxId(commandId));
    command.SetEventObject(this);
    return OnCmdMsg(command) ? TRUE : FALSE;
}

void CTolvekView::AddChild(wxWindowBase* child) {
    CViewWnd::AddChild(child);
    if (!child)
        return;
    // Mouse events over a child window go to the child and not to the view, so the view listens
    // there to keep the status text right.
    child->Bind(wxEVT_ENTER_WINDOW, &CTolvekView::OnChildMouse, this);
    child->Bind(wxEVT_MOTION, &CTolvekView::OnChildMouse, this);
}

void CTolvekView::RemoveChild(wxWindowBase* child) {
    // The editor window may move on to another page's view.
    if (child) {
        // These must mirror the binds in AddChild, or a child that moved to another view would
        // still call this one.
        child->Unbind(wxEVT_ENTER_WINDOW, &CTolvekView::OnChildMouse, this);
        child->Unbind(wxEVT_MOTION, &CTolvekView::OnChildMouse, this);
    }
    CViewWnd::RemoveChild(child);
}

void CTolvekView::OnChildMouse(wxMouseEvent& event) {
    ShowTextEditorStatus();
    // Skip leaves the event to the child's own mouse handling.
    event.Skip();
}

void CTolvekView::ShowTextEditorStatus() {
    CMainFrame* frame = GetMainFrame();
    CFrameStatusBar* bar = frame ? frame->GetStatusBarWnd() : nullptr;
    if (!bar)
        return;
    const CString text = CPageViewInput::GetTextEditorStatus(*this);
    // Motion events come in quick succession, so the pane is written only when its text changes.
    if (bar->GetPaneText(0) != text)
        bar->SetPaneText(0, text);
}

void CTolvekView::OnFocusLost(wxFocusEvent& event) {
    // Releases while another window has the keyboard never reach this view.
    CHeldKeys::ReleaseAll();
    event.Skip();
}

void CTolvekView::OnEditUndo(wxCommandEvent&) {
    // The qualified name is needed: the handler above hides the base method that takes no
    // argument.
    CTolvekViewBase::OnEditUndo();
}

void CTolvekView::OnEditRedo(wxCommandEvent&) {
    CTolvekViewBase::OnEditRedo();
}

void CTolvekView::OnUpdateEditUndo(CCmdUI& update) {
    // The item's text is set along with its enabled state, since both depend on the current undo
    // history.
    update.Enable(CanUndo());
    update.SetText(wxString::FromUTF8(GetUndoMenuText().c_str()));
}

void CTolvekView::OnUpdateEditRedo(CCmdUI& update) {
    update.Enable(CanRedo());
    update.SetText(wxString::FromUTF8(GetRedoMenuText().c_str()));
}

void CTolvekView::ShowStatusAt(CPoint point) {
    CMainFrame* frame = GetMainFrame();
    CFrameStatusBar* bar = frame ? frame->GetStatusBarWnd() : nullptr;
    if (!bar)
        return;
    const CString text = GetStatusTextAt(point);
    // Mouse moves and cursor queries both lead here, often for the same point, so unchanged text
    // is not set again.
    if (bar->GetPaneText(0) != text)
        bar->SetPaneText(0, text);
}
