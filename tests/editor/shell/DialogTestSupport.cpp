#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>

namespace {
constexpr int kTickMs = 40;
} // namespace

CUiScript::CUiScript(int timeoutMs) : m_timeout(timeoutMs) {}

CUiScript::~CUiScript() {
    Stop();
}

CUiScript& CUiScript::Then(std::function<bool()> step) {
    m_steps.push_back(std::move(step));
    return *this;
}

CUiScript& CUiScript::Do(std::function<void()> action) {
    return Then([action] {
        action();
        return true;
    });
}

CUiScript& CUiScript::WaitFor(std::function<bool()> condition) {
    return Then(std::move(condition));
}

CUiScript& CUiScript::Settle(int ticks) {
    auto left = std::make_shared<int>(ticks);
    return Then([left] { return --*left <= 0; });
}

void CUiScript::Start() {
    wxTimer::Start(kTickMs);
}

void CUiScript::Notify() {
    if (m_running)
        return; // a step opened a modal loop; the step's own loop keeps running
    m_elapsed += kTickMs;
    if (m_elapsed > m_timeout) {
        // Out of time, or done while a dialog that should have closed is still open: end every modal
        // dialog, innermost first, so the run goes on.
        Stop();
        m_timedOut = true;
        ADD_FAILURE() << (Finished() ? std::string("a dialog was still open after the script's last step")
                                     : "the dialog script ran out of time at step " + std::to_string(m_next));
        for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it) {
            if (auto* dialog = wxDynamicCast(*it, wxDialog); dialog && dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        }
        return;
    }
    if (m_next >= m_steps.size())
        return; // the runner stops the script once its dialog has closed
    m_running = true;
    bool done = m_steps[m_next]();
    m_running = false;
    // One step per tick, so what it did reaches the windows before the next one looks.
    if (done)
        ++m_next;
}

CDialog* FindShownDialog(UINT templateId) {
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it) {
        if (auto* dialog = dynamic_cast<CDialog*>(*it);
            dialog && dialog->IsShown() && dialog->GetTemplateId() == templateId)
            return dialog;
    }
    return nullptr;
}

wxRect ScreenRect(wxWindow* window) {
    return wxRect(window->GetScreenPosition(), window->GetSize());
}

// The input is sent from the event loop, after the step that asked for it: what it sets off (a dialog
// of its own, say) then runs in that loop, and the script goes on driving it.
void MovePointerTo(wxWindow* window, wxPoint clientPoint) {
    if (!window) {
        ADD_FAILURE() << "no such window to point at";
        return;
    }
    wxPoint screen = window->ClientToScreen(clientPoint);
    wxTheApp->CallAfter([screen] {
        wxUIActionSimulator sim;
        sim.MouseMove(screen);
    });
}

void ClickAt(wxWindow* window, wxPoint clientPoint) {
    if (!window) {
        ADD_FAILURE() << "no such window to point at";
        return;
    }
    wxPoint screen = window->ClientToScreen(clientPoint);
    wxTheApp->CallAfter([screen] {
        wxUIActionSimulator sim;
        sim.MouseMove(screen);
        sim.MouseClick();
    });
}

void DoubleClickAt(wxWindow* window, wxPoint clientPoint) {
    if (!window) {
        ADD_FAILURE() << "no such window to point at";
        return;
    }
    wxPoint screen = window->ClientToScreen(clientPoint);
    wxTheApp->CallAfter([screen] {
        wxUIActionSimulator sim;
        sim.MouseMove(screen);
        sim.MouseDblClick();
    });
}

void ClickOn(wxWindow* window) {
    if (!window) {
        ADD_FAILURE() << "no such window to point at";
        return;
    }
    wxSize size = window->GetClientSize();
    ClickAt(window, wxPoint(size.x / 2, size.y / 2));
}

void TypeInto(wxTextCtrl* edit, const std::string& text) {
    ClickOn(edit);
    wxTheApp->CallAfter([edit, text] {
        edit->SetFocus();
        edit->SelectAll();
        wxUIActionSimulator sim;
        sim.Char(WXK_BACK);
        sim.Text(text.c_str());
    });
}

void PressKey(int keyCode, int modifiers) {
    // Keys go to the window that has the keyboard focus. On a display without a window manager nobody
    // hands it to a new dialog, and the key would go to whatever window is under the pointer: the dialog
    // in front is given the focus first (GTK, reached through the loaded library).
    using PresentFn = void (*)(void*);
    static const auto present = reinterpret_cast<PresentFn>(::dlsym(RTLD_DEFAULT, "gtk_window_present"));
    if (wxDialog* front = FindShownWindow<wxDialog>(); front && present && front->GetHandle())
        present(front->GetHandle());
    wxTheApp->CallAfter([keyCode, modifiers] {
        wxUIActionSimulator sim;
        sim.Char(keyCode, modifiers);
    });
}

void SaveShot(wxWindow* window, const std::string& name) {
    const char* folder = std::getenv("VANTREL_DIALOG_SHOTS");
    if (!folder || !*folder || !window)
        return;
    window->Raise();
    window->Update();
    PumpEvents(10);
    wxRect r = ScreenRect(window);
    std::filesystem::create_directories(folder);
    std::string command = "/usr/bin/import -window root -crop " + std::to_string(r.width) + "x" +
                          std::to_string(r.height) + "+" + std::to_string(r.x) + "+" + std::to_string(r.y) +
                          " '" + std::string(folder) + "/" + name + ".png' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "no screenshot of %s\n", name.c_str());
}

wxColour ScreenPixel(wxPoint p) {
    std::string file =
        std::filesystem::temp_directory_path() / ("vantrel-pixel-" + std::to_string(::getpid()) + ".png");
    std::string command = "/usr/bin/import -window root -crop 1x1+" + std::to_string(p.x) + "+" +
                          std::to_string(p.y) + " '" + file + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return wxColour();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image;
    wxLogNull quiet;
    if (!image.LoadFile(file, wxBITMAP_TYPE_PNG))
        return wxColour();
    std::filesystem::remove(file);
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

int RunScripted(CDialog& dialog, CUiScript& script) {
    script.Start();
    int result = dialog.DoModal();
    script.Stop();
    EXPECT_TRUE(script.Finished()) << "the script stopped before its end";
    return result;
}
