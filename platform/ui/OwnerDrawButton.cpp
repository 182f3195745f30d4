/*
 * Turns mouse and key input into button events. A press sets m_bTracking and captures the pointer;
 * the release clicks only if both still hold and the pointer is inside the client area. Losing the
 * capture clears the flag, so the release that follows does nothing. Mouse and keyboard both end
 * in Click, which sends wxEVT_BUTTON through the button's own handler chain.
 */
#include "OwnerDrawButton.h"

#include <wx/dcclient.h>

wxDEFINE_EVENT(EVT_OWNERDRAW_ENABLE, wxCommandEvent);

wxBEGIN_EVENT_TABLE(COwnerDrawButton, wxControl)
    EVT_PAINT(COwnerDrawButton::OnPaint)
    EVT_LEFT_DOWN(COwnerDrawButton::OnLeftDown)
    EVT_LEFT_DCLICK(COwnerDrawButton::OnLeftDown)
    EVT_LEFT_UP(COwnerDrawButton::OnLeftUp)
    EVT_MOUSE_CAPTURE_LOST(COwnerDrawButton::OnCaptureLost)
    EVT_KEY_DOWN(COwnerDrawButton::OnKeyDown)
wxEND_EVENT_TABLE()

COwnerDrawButton::COwnerDrawButton(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size) {
    Create(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS);
    SetLabel(caption);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

COwnerDrawButton::~COwnerDrawButton() {
    // A window that goes never keeps the pointer captured.
    if (HasCapture())
        ReleaseMouse();
}

bool COwnerDrawButton::Enable(bool enable) {
    // The base returns false when the state does not change, so EVT_OWNERDRAW_ENABLE goes out only
    // on a real change.
    if (!wxControl::Enable(enable))
        return false;
    wxCommandEvent event(EVT_OWNERDRAW_ENABLE, GetId());
    event.SetEventObject(this);
    event.SetInt(enable ? 1 : 0);
    GetEventHandler()->ProcessEvent(event);
    return true;
}

void COwnerDrawButton::OnPaint(wxPaintEvent&) {
    // Nobody drew it: the dialog's background shows through.
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
}

void COwnerDrawButton::OnLeftDown(wxMouseEvent& event) {
    if (!IsEnabled())
        return;
    if (!HasCapture())
        CaptureMouse();
    m_bTracking = true;
    if (AcceptsFocus())
        SetFocus();
    event.Skip();
}

void COwnerDrawButton::OnLeftUp(wxMouseEvent& event) {
    // Read before ReleaseMouse, after which HasCapture would be false. The capture is given up
    // before Click, so a handler that opens a dialog does not run with the pointer still captured.
    bool wasTracking = m_bTracking && HasCapture();
    m_bTracking = false;
    if (HasCapture())
        ReleaseMouse();
    if (wasTracking && IsEnabled() && wxRect(GetClientSize()).Contains(event.GetPosition()))
        Click();
    event.Skip();
}

void COwnerDrawButton::OnCaptureLost(wxMouseCaptureLostEvent&) {
    m_bTracking = false;
}

void COwnerDrawButton::OnKeyDown(wxKeyEvent& event) {
    int key = event.GetKeyCode();
    if (IsEnabled() && !event.HasAnyModifiers() &&
        (key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) {
        Click();
        // Returning without Skip keeps a key that clicked from being handled further.
        return;
    }
    event.Skip();
}

void COwnerDrawButton::Click() {
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    ProcessWindowEvent(click);
}
