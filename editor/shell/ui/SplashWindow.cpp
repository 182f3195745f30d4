#include "SplashWindow.h"

#include "editor/res/BitmapIds.h"
#include "platform/ui/BitmapResources.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/modalhook.h>

namespace {
// A modal dialog (the tip of the day, the opening dialog, a message) wants the user now: the picture
// would cover it and swallow the first key meant for it.
class CSplashDialogHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog*) override {
        if (CSplashWindow* splash = CSplashWindow::GetSplashWindow())
            splash->HideSplashScreen();
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

CSplashDialogHook g_dialogHook;
} // namespace

wxBEGIN_EVENT_TABLE(CSplashWindow, wxFrame)
    EVT_PAINT(CSplashWindow::OnPaint)
    EVT_TIMER(CSplashWindow::ID_SPLASH_TIMER, CSplashWindow::OnTimer)
wxEND_EVENT_TABLE()

void CSplashWindow::EnableSplashScreen(BOOL enable) {
    c_bShowSplashWnd = enable;
}

void CSplashWindow::ShowSplashScreen(wxWindow* parent) {
    if (!c_bShowSplashWnd || c_pSplashWnd)
        return;
    auto* splash = new CSplashWindow;
    c_pSplashWnd = splash;
    g_dialogHook.Register();
    if (!splash->Create(parent)) {
        // Nothing was made; no message.
        delete splash;
        return;
    }
    splash->Update();
}

BOOL CSplashWindow::Create(wxWindow* parent) {
    if (!LoadResourceBitmap(BitmapResources::NameOf(IDB_SPLASH), m_bitmap))
        return FALSE;
    if (!wxFrame::Create(
            parent, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxSize(m_bitmap.GetWidth(), m_bitmap.GetHeight()),
            // Without the resizable flag the toolkit shrinks an undecorated window to
            // nothing; with no border the user still cannot resize it.
            wxBORDER_NONE | wxRESIZE_BORDER | wxFRAME_NO_TASKBAR | (parent ? wxFRAME_FLOAT_ON_PARENT : 0)))
        return FALSE;
    SetCursor(wxCursor(wxCURSOR_ARROW));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetClientSize(m_bitmap.GetWidth(), m_bitmap.GetHeight());
    // Over the owner when it is on screen; at start-up it is not yet, so over the screen's work area.
    if (parent && parent->IsShown()) {
        wxRect owner = parent->GetScreenRect();
        Move(owner.x + (owner.width - m_bitmap.GetWidth()) / 2,
             owner.y + (owner.height - m_bitmap.GetHeight()) / 2);
    } else {
        wxRect area = wxDisplay(parent ? wxDisplay::GetFromWindow(parent) : 0).GetClientArea();
        if (area.IsEmpty())
            area = wxDisplay(0u).GetClientArea();
        // The picture's size: the window may not know its own yet.
        Move(area.x + (area.width - m_bitmap.GetWidth()) / 2,
             area.y + (area.height - m_bitmap.GetHeight()) / 2);
    }
    if (parent) {
        // The owner is shown after the splash; the splash stays in front of it.
        parent->Bind(wxEVT_SHOW, [](wxShowEvent& event) {
            if (c_pSplashWnd && event.IsShown())
                c_pSplashWnd->Raise();
            event.Skip();
        });
    }
    if (m_nTimerId == 0) {
        m_timer.SetOwner(this, ID_SPLASH_TIMER);
        if (m_timer.StartOnce(SPLASH_MILLISECONDS))
            m_nTimerId = ID_SPLASH_TIMER;
    }
    Show();
    return TRUE;
}

CSplashWindow::~CSplashWindow() {
    if (c_pSplashWnd == this) {
        c_pSplashWnd = nullptr;
        g_dialogHook.Unregister();
    }
    if (m_nTimerId != 0)
        m_timer.Stop();
}

void CSplashWindow::HideSplashScreen() {
    if (c_pSplashWnd == this) {
        c_pSplashWnd = nullptr;
        g_dialogHook.Unregister();
    }
    if (m_nTimerId != 0) {
        m_timer.Stop();
        m_nTimerId = 0;
    }
    Hide();
    Destroy();
    if (CFrameWnd* main = AfxGetMainWnd())
        main->Update();
}

void CSplashWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (m_bitmap.IsOk())
        dc.DrawBitmap(m_bitmap, 0, 0, false);
}

void CSplashWindow::OnTimer(wxTimerEvent& event) {
    if (m_nTimerId == 0 || static_cast<UINT>(event.GetId()) != m_nTimerId)
        return;
    m_timer.Stop();
    m_nTimerId = 0;
    HideSplashScreen();
}

BOOL CSplashWindow::PreTranslateAppMessage(wxEvent& event) {
    if (!c_pSplashWnd)
        return FALSE;
    wxEventType type = event.GetEventType();
    if (type == wxEVT_KEY_DOWN || type == wxEVT_CHAR_HOOK || type == wxEVT_LEFT_DOWN ||
        type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN || type == wxEVT_LEFT_DCLICK ||
        type == wxEVT_RIGHT_DCLICK || type == wxEVT_MIDDLE_DCLICK) {
        c_pSplashWnd->HideSplashScreen();
        return TRUE;
    }
    return FALSE;
}
