#pragma once
// A push button that draws nothing itself: its dialog, or a class attached to it as an event handler,
// paints it. It clicks as a button does: the press captures the pointer and a release over the button
// sends the button event; Space and Enter click it while it has the focus. Enabling or disabling it
// sends EVT_OWNERDRAW_ENABLE (the int is 1 when enabled) through its own handler chain.

#include <wx/control.h>

wxDECLARE_EVENT(EVT_OWNERDRAW_ENABLE, wxCommandEvent);

class COwnerDrawButton : public wxControl {
public:
    COwnerDrawButton(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size);
    ~COwnerDrawButton() override;

    bool Enable(bool enable = true) override;
    bool AcceptsFocus() const override { return IsEnabled(); }
    // TRUE while a press that began over the button is held.
    bool IsPressTracking() const { return m_bTracking; }

protected:
    wxSize DoGetBestSize() const override { return GetSize(); }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void Click();

    bool m_bTracking = false;
    wxDECLARE_EVENT_TABLE();
};
