#pragma once
// Driving the shell's dialogs as a user would: a script of steps that runs on a timer inside whatever
// modal loop is running (so it can answer a dialog that another dialog opened), clicks and typing
// through the toolkit's input simulator, and screenshots of dialogs for looking at them.

#include "ShellFixture.h"
#include "WxTestSupport.h"

#include "platform/core/UserPrompts.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/StandardIds.h"

#include <wx/app.h>

#include <wx/timer.h>
#include <wx/toplevel.h>

#include <functional>
#include <string>
#include <vector>

class wxTextCtrl;

// Steps run one after the other; a step answers true when it is done, false to be asked again on the
// next tick. When the script runs out of time it fails the test and ends every modal dialog, so a
// broken dialog never hangs the run.
class CUiScript : public wxTimer {
public:
    explicit CUiScript(int timeoutMs = 20000);
    ~CUiScript() override;
    CUiScript& Then(std::function<bool()> step);
    // A step that always finishes at once.
    CUiScript& Do(std::function<void()> action);
    // Waits until the condition holds.
    CUiScript& WaitFor(std::function<bool()> condition);
    // Lets the toolkit settle for a few ticks (windows mapped, clicks delivered).
    CUiScript& Settle(int ticks = 3);
    void Start();
    bool Finished() const { return m_next >= m_steps.size(); }
    bool TimedOut() const { return m_timedOut; }
    void Notify() override;

private:
    std::vector<std::function<bool()>> m_steps;
    size_t m_next = 0;
    int m_elapsed = 0;
    int m_timeout;
    bool m_timedOut = false;
    bool m_running = false;
};

// The shown top-level window of that type, the last made first.
template <class T> T* FindShownWindow() {
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it) {
        if (auto* w = dynamic_cast<T*>(*it); w && w->IsShown())
            return w;
    }
    return nullptr;
}
// The shown dialog made from that template.
CDialog* FindShownDialog(UINT templateId);

// The window's place on the screen.
wxRect ScreenRect(wxWindow* window);
// A real click (pointer moved there, button pressed and released) in the middle of the window, or at
// a point of it.
void ClickOn(wxWindow* window);
void ClickAt(wxWindow* window, wxPoint clientPoint);
void DoubleClickAt(wxWindow* window, wxPoint clientPoint);
void MovePointerTo(wxWindow* window, wxPoint clientPoint);
// Clicks into the box, empties it and types the text.
void TypeInto(wxTextCtrl* edit, const std::string& text);
void PressKey(int keyCode, int modifiers = 0);

// When VANTREL_DIALOG_SHOTS names a folder, saves a picture of the window there as <name>.png.
void SaveShot(wxWindow* window, const std::string& name);
// The colour of one pixel on the screen (taken with the X tools), or an invalid colour.
wxColour ScreenPixel(wxPoint screenPoint);

// Runs the dialog modally while the script drives it; the dialog's end code.
int RunScripted(CDialog& dialog, CUiScript& script);
