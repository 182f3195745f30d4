#pragma once
// The start-up picture in a borderless window owned by the main window while that is being made. It goes
// after 750 ms, or at the first key press or mouse click anywhere in the program (which it swallows), or
// when a modal dialog opens.
// At most one exists; it deletes itself when its window goes.

#include "platform/core/Types.h"

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

class wxEvent;

class CSplashWindow : public wxFrame {
public:
    enum { ID_SPLASH_TIMER = 1001, SPLASH_MILLISECONDS = 750 };

    // Whether a splash may be shown at all (the command line decides).
    static void EnableSplashScreen(BOOL enable);
    // Shows the splash over the parent when allowed and none is up.
    static void ShowSplashScreen(wxWindow* parent);
    // Hides the splash on a key or mouse press and answers TRUE (the press is consumed).
    static BOOL PreTranslateAppMessage(wxEvent& event);
    // The splash on screen, or null.
    static CSplashWindow* GetSplashWindow() { return c_pSplashWnd; }

    void HideSplashScreen();
    BOOL IsTimerRunning() const { return m_nTimerId != 0; }

    ~CSplashWindow() override;

private:
    CSplashWindow() = default;
    BOOL Create(wxWindow* parent);
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxBitmap m_bitmap;
    wxTimer m_timer;
    UINT m_nTimerId = 0;

    static inline BOOL c_bShowSplashWnd = FALSE;
    static inline CSplashWindow* c_pSplashWnd = nullptr;
    wxDECLARE_EVENT_TABLE();
};
