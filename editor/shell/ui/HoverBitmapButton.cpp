/*
 * Turns an existing child control into a picture button by pushing an event handler onto it.
 * LoadStateBitmaps attaches the object and loads the pictures; mouse and capture events then go
 * through SetButtonState, which asks for a repaint and posts enter and leave to the parent, and
 * OnPaint draws the picture. The state number is also the index into m_bitmaps. Enabling and
 * disabling write the state directly, since SetButtonState refuses to leave the disabled state.
 * Detach undoes the attachment, whether this object or the window goes first.
 */
#include "HoverBitmapButton.h"

#include "platform/ui/BitmapResources.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OwnerDrawButton.h"
#include "platform/ui/StandardIds.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/window.h>

wxDEFINE_EVENT(EVT_HOVERBUTTON_ENTER, wxCommandEvent);
wxDEFINE_EVENT(EVT_HOVERBUTTON_LEAVE, wxCommandEvent);

CHoverBitmapButton::~CHoverBitmapButton() {
    Detach();
}

void CHoverBitmapButton::Detach() {
    if (!m_pWnd)
        return;
    // The pointer is never left captured by a window that goes.
    if (m_pWnd->HasCapture())
        m_pWnd->ReleaseMouse();
    // The handler has to leave the window's chain before this object dies, or the window would
    // pass events to freed memory. The pointer is cleared last, so the destructor running after
    // OnDestroy finds nothing to undo.
    m_pWnd->Unbind(wxEVT_DESTROY, &CHoverBitmapButton::OnDestroy, this);
    m_pWnd->RemoveEventHandler(this);
    m_pWnd = nullptr;
}

BOOL CHoverBitmapButton::LoadStateBitmaps(int controlId, wxWindow* parent) {
    wxWindow* control = parent ? parent->FindWindow(CommandToWxId(static_cast<UINT>(controlId))) : nullptr;
    // FindWindow can answer the parent itself when its own id matches. An object that already
    // holds a window is refused, as there is room for one attachment.
    if (!control || control == parent || m_pWnd)
        return FALSE;
    m_pWnd = control;
    control->PushEventHandler(this);
    // The window may go before this object does.
    control->Bind(wxEVT_DESTROY, &CHoverBitmapButton::OnDestroy, this);
    // Bound on this object, which now stands first in the control's handler chain: it sees these
    // events before the control, and Skip is what lets the control have them too.
    Bind(wxEVT_PAINT, &CHoverBitmapButton::OnPaint, this);
    Bind(wxEVT_MOTION, &CHoverBitmapButton::OnMouseMove, this);
    Bind(wxEVT_LEFT_DOWN, &CHoverBitmapButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CHoverBitmapButton::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &CHoverBitmapButton::OnLeftDoubleClick, this);
    Bind(EVT_OWNERDRAW_ENABLE, &CHoverBitmapButton::OnEnable, this);
    Bind(wxEVT_MOUSE_CAPTURE_CHANGED, &CHoverBitmapButton::OnCaptureChanged, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CHoverBitmapButton::OnCaptureLost, this);

    // A caption of "Play" asks for PlayU, PlayO, PlayD and PlayX. The suffix order must match the
    // State values, because i becomes the index OnPaint uses.
    std::string base(control->GetLabel().utf8_str());
    const char suffixes[4] = {'U', 'O', 'D', 'X'};
    for (int i = 0; i < 4; ++i) {
        m_bitmaps[i] = wxBitmap();
        LoadResourceBitmap(base + suffixes[i], m_bitmaps[i]);
    }
    // Enable events tell only of later changes, so a control that is already disabled is noticed
    // here.
    if (!control->IsEnabled())
        m_nState = STATE_DISABLED;
    SizeToContent();
    return TRUE;
}

void CHoverBitmapButton::SizeToContent() {
    if (!m_pWnd || !m_bitmaps[STATE_UP].IsOk())
        return;
    m_pWnd->SetSize(wxDefaultCoord, wxDefaultCoord, m_bitmaps[STATE_UP].GetWidth(),
                    m_bitmaps[STATE_UP].GetHeight(), wxSIZE_USE_EXISTING);
}

void CHoverBitmapButton::SetButtonState(int state) {
    if (m_nState == STATE_DISABLED)
        return;
    if (state != m_nState) {
        // m_nState still holds the old state, which both tests need: up to over posts enter, over
        // to down posts leave, up to down posts neither.
        Invalidate();
        if (state == STATE_OVER)
            PostToParent(EVT_HOVERBUTTON_ENTER);
        else if (m_nState == STATE_OVER)
            PostToParent(EVT_HOVERBUTTON_LEAVE);
    }
    m_nState = state;
}

void CHoverBitmapButton::Invalidate() {
    if (m_pWnd)
        m_pWnd->Refresh(false);
}

void CHoverBitmapButton::PostToParent(wxEventType type) {
    wxWindow* parent = m_pWnd ? m_pWnd->GetParent() : nullptr;
    if (!parent)
        return;
    // wxQueueEvent takes ownership of the event, and the parent handles it after the current
    // handler has returned.
    auto* event = new wxCommandEvent(type, m_pWnd->GetId());
    event->SetEventObject(m_pWnd);
    event->SetClientData(this);
    wxQueueEvent(parent->GetEventHandler(), event);
}

void CHoverBitmapButton::OnPaint(wxPaintEvent&) {
    // The paint DC is made even when there is no picture, since a paint handler without one can
    // leave the area invalid and be called again and again.
    wxPaintDC dc(m_pWnd);
    const wxBitmap& picture = m_bitmaps[m_nState];
    if (!picture.IsOk())
        return;
    // The picture as it is, from the top-left corner, no larger than the button.
    wxSize size = m_pWnd->GetClientSize();
    wxMemoryDC source;
    source.SelectObjectAsSource(picture);
    dc.Blit(0, 0, std::min(size.x, picture.GetWidth()), std::min(size.y, picture.GetHeight()), &source, 0, 0);
}

void CHoverBitmapButton::OnMouseMove(wxMouseEvent& event) {
    if (m_pWnd && m_nState != STATE_DISABLED) {
        // Capture is taken while the pointer is inside, so that the first move outside still
        // arrives here; that move puts the button up and gives the capture back.
        if (wxRect(m_pWnd->GetClientSize()).Contains(event.GetPosition())) {
            if (!event.LeftIsDown())
                SetButtonState(STATE_OVER);
            else if (m_nState != STATE_DOWN)
                SetButtonState(STATE_DOWN);
            if (!m_pWnd->HasCapture())
                m_pWnd->CaptureMouse();
        } else {
            SetButtonState(STATE_UP);
            if (m_pWnd->HasCapture())
                m_pWnd->ReleaseMouse();
        }
    }
    event.Skip();
}

void CHoverBitmapButton::OnLeftDown(wxMouseEvent& event) {
    SetButtonState(STATE_DOWN);
    if (m_pWnd && m_nState != STATE_DISABLED && !m_pWnd->HasCapture())
        m_pWnd->CaptureMouse();
    event.Skip();
}

void CHoverBitmapButton::OnLeftUp(wxMouseEvent& event) {
    // Up, even with the pointer still on the button; the next move without a pressed button makes
    // it over again.
    SetButtonState(STATE_UP);
    event.Skip();
}

void CHoverBitmapButton::OnLeftDoubleClick(wxMouseEvent& event) {
    event.Skip();
}

// Sets the field itself because SetButtonState would not leave the disabled state; the parent
// therefore gets no enter or leave from this.
void CHoverBitmapButton::OnEnable(wxCommandEvent& event) {
    // Straight to up or disabled, whatever the state was.
    m_nState = event.GetInt() ? STATE_UP : STATE_DISABLED;
    Invalidate();
    event.Skip();
}

void CHoverBitmapButton::OnCaptureChanged(wxMouseCaptureChangedEvent& event) {
    // Capture gained by the button's own window is its own doing and must not reset the state.
    if (event.GetCapturedWindow() != m_pWnd) {
        SetButtonState(STATE_UP);
        Invalidate();
    }
    event.Skip();
}

// wxWidgets expects a window that captures the mouse to handle this event. The capture is already
// gone, so there is nothing to release.
void CHoverBitmapButton::OnCaptureLost(wxMouseCaptureLostEvent& event) {
    SetButtonState(STATE_UP);
    Invalidate();
    event.Skip();
}

void CHoverBitmapButton::OnDestroy(wxWindowDestroyEvent& event) {
    // Destroy events travel up from child windows, so the sender is compared before detaching.
    if (event.GetEventObject() == m_pWnd)
        Detach();
    event.Skip();
}
