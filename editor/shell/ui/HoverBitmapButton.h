#pragma once
// A button drawn with one of four pictures for its state: up, over (the pointer is on it), down and
// disabled. It follows the pointer itself and tells its parent when the pointer comes onto it and
// leaves it (EVT_HOVERBUTTON_ENTER and EVT_HOVERBUTTON_LEAVE, posted, with the button as client data).
// Its pictures are found by the caption of the owner-drawn button it is attached to: the caption
// followed by "U", "O", "D" and "X". A button that is never attached stays inert.

#include "platform/core/Types.h"

#include <wx/bitmap.h>
#include <wx/event.h>

class wxWindow;
class wxMouseCaptureChangedEvent;
class wxMouseCaptureLostEvent;

wxDECLARE_EVENT(EVT_HOVERBUTTON_ENTER, wxCommandEvent);
wxDECLARE_EVENT(EVT_HOVERBUTTON_LEAVE, wxCommandEvent);

class CHoverBitmapButton : public wxEvtHandler {
public:
    enum State { STATE_UP = 0, STATE_OVER = 1, STATE_DOWN = 2, STATE_DISABLED = 3 };

    CHoverBitmapButton() = default;
    ~CHoverBitmapButton() override;
    CHoverBitmapButton(const CHoverBitmapButton&) = delete;
    CHoverBitmapButton& operator=(const CHoverBitmapButton&) = delete;

    // Attaches to the parent's control of that id and loads the pictures named by its caption; a
    // missing picture leaves its state without one. FALSE when there is no such control.
    BOOL LoadStateBitmaps(int controlId, wxWindow* parent);
    // The button takes the size of its up picture, where it stands.
    void SizeToContent();
    void SetButtonState(int state);

    int GetButtonState() const { return m_nState; }
    wxWindow* GetWindow() const { return m_pWnd; }
    const wxBitmap& GetStateBitmap(int state) const { return m_bitmaps[state]; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnEnable(wxCommandEvent& event);
    void OnCaptureChanged(wxMouseCaptureChangedEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);
    void Invalidate();
    void PostToParent(wxEventType type);
    void Detach();

    wxBitmap m_bitmaps[4];
    int m_nState = STATE_UP;
    wxWindow* m_pWnd = nullptr;
};
