#pragma once
// The small frame a bar floats in: a tool window over its frame, titled with the bar's name, as large as
// the bar. Closing it hides the bar; the bar's commands and update requests go to the frame the bar
// belongs to, as they would from the docked bar.

#include <wx/frame.h>

class CControlBar;
class CFrameWnd;

class CMiniDockFrameWnd : public wxFrame {
public:
    // Takes the bar in; the frame shows when the bar's frame is on screen and the bar is visible.
    CMiniDockFrameWnd(CFrameWnd* dockSite, CControlBar* bar, wxPoint position);

    CControlBar* GetBar() const { return m_pBar; }
    CFrameWnd* GetDockSite() const { return m_pDockSite; }
    // Sizes the frame to the bar.
    void RecalcLayout();
    // Gives the bar back to its frame; the small frame then goes.
    void ReleaseBar();
    // The dock frame goes first.
    void DetachFromFrame() { m_pDockSite = nullptr; }

protected:
    bool TryAfter(wxEvent& event) override;

private:
    void OnClose(wxCloseEvent& event);
    void OnMove(wxMoveEvent& event);

    CFrameWnd* m_pDockSite;
    CControlBar* m_pBar;
};
