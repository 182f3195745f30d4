/*
 * Drives the event loop by hand so that a test can wait for windows, input and dialogs.
 * PumpEventsUntil is the core, and the other waiting helpers go through it. Real input comes from
 * xdotool, either run to its end before pumping or forked and pumped alongside. The dialog hook
 * and the temporary folder stand apart from this.
 */
#include "WxTestSupport.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/gdicmn.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

bool PumpEventsUntil(const std::function<bool()>& done, int rounds) {
    // Inside a running loop that loop is used; otherwise a local one is made active for the length
    // of the call, as dispatching needs an active loop.
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    wxGUIEventLoop own;
    std::unique_ptr<wxEventLoopActivator> activate;
    if (!active)
        activate = std::make_unique<wxEventLoopActivator>(&own);
    wxEventLoopBase* loop = active ? active : &own;
    for (int i = 0; i < rounds; ++i) {
        if (done())
            return true;
        while (loop->Pending())
            loop->Dispatch();
        // Events queued with CallAfter or QueueEvent, and deletions deferred to idle time, are not
        // covered by Dispatch alone.
        wxTheApp->ProcessPendingEvents();
        loop->ProcessIdle();
        if (done())
            return true;
        wxMilliSleep(5);
    }
    return done();
}

// A condition that is never true uses up all the rounds.
void PumpEvents(int rounds) {
    PumpEventsUntil([] { return false; }, rounds);
}

void Xdo(const std::string& arguments) {
    RunCommand("xdotool " + arguments);
    PumpEvents(10);
    // The pause gives the display time to deliver late events, which the second pumping then
    // handles.
    wxMilliSleep(30);
    PumpEvents(10);
}

void XdoWhilePumping(const std::string& arguments, int timeoutMs) {
    const pid_t xdo = ::fork();
    if (xdo == 0) {
        ::execlp("sh", "sh", "-c", ("xdotool " + arguments).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (xdo < 0)
        return;
    const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
    // WNOHANG keeps this process free to pump: a blocking wait would stall the very drag xdotool
    // is performing.
    while (::waitpid(xdo, nullptr, WNOHANG) != xdo) {
        if (wxGetLocalTimeMillis() > end) {
            ::kill(xdo, SIGKILL);
            ::waitpid(xdo, nullptr, 0);
            break;
        }
        PumpEvents(2);
        wxMilliSleep(5);
    }
    PumpEvents(20);
}

std::string XdoDragPath(wxPoint from, wxPoint to) {
    // Each piece starts with a space, so the pieces can be joined as they are.
    const auto at = [](int x, int y) { return " mousemove " + std::to_string(x) + " " + std::to_string(y); };
    std::string moves = at(from.x, from.y) + " mousedown 1 sleep 0.2" + at(from.x + 10, from.y + 5) +
                        " sleep 0.2" + at(from.x + 20, from.y + 10) + " sleep 0.3";
    // Multiplying before dividing keeps the steps even in whole numbers: for a distance of 7, step
    // 6 gives 42 / 12 = 3, where 7 / 12 would give 0 at each step.
    for (int step = 1; step <= 12; ++step)
        moves +=
            at(from.x + (to.x - from.x) * step / 12, from.y + (to.y - from.y) * step / 12) + " sleep 0.1";
    return moves + at(to.x, to.y) + " sleep 0.3 mouseup 1";
}

CWindowManager::CWindowManager() {
    m_pid = ::fork();
    if (m_pid == 0) {
        ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Time for a failed start to show: the child then exits with 127 and is reaped below, which
    // sets m_pid back to -1. The test for m_pid > 0 comes first because waitpid(-1) would reap any
    // child.
    wxMilliSleep(400);
    if (m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == m_pid)
        m_pid = -1;
}

void CWindowManager::Stop() {
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
    // Makes a second Stop, such as the destructor's after an explicit one, do nothing.
    m_pid = -1;
    // The X library the toolkit has loaded; its headers are not needed for three calls.
    using OpenFn = void* (*)(const char*);
    using FocusFn = int (*)(void*, unsigned long, int, unsigned long);
    using CloseFn = int (*)(void*);
    const auto open = reinterpret_cast<OpenFn>(::dlsym(RTLD_DEFAULT, "XOpenDisplay"));
    const auto focus = reinterpret_cast<FocusFn>(::dlsym(RTLD_DEFAULT, "XSetInputFocus"));
    const auto close = reinterpret_cast<CloseFn>(::dlsym(RTLD_DEFAULT, "XCloseDisplay"));
    // Without these symbols in the process the focus is left as it is.
    if (!open || !focus || !close)
        return;
    if (void* display = open(nullptr)) {
        constexpr unsigned long kPointerRoot = 1;
        constexpr int kRevertToPointerRoot = 1;
        focus(display, kPointerRoot, kRevertToPointerRoot, 0);
        // Closing also flushes the focus request to the server.
        close(display);
    }
}

bool WaitForDisplay(const std::function<bool()>& done) {
    // At 30 ms a round, 100 rounds make at least 3 s, plus the time spent pumping.
    for (int i = 0; i < 100 && !done(); ++i) {
        wxGetMousePosition();
        PumpEvents(5);
        wxMilliSleep(30);
    }
    return done();
}

// Returning anything but wxID_NONE makes wx take the value as the dialog's result and not show it.
// The dialog is recorded before m_inspect runs, so m_seen.back() is already this one, and the
// queue is read after it, so m_inspect can still queue its answer.
int CDialogAnswerer::Enter(wxDialog* dialog) {
    Seen seen;
    seen.title = std::string(dialog->GetTitle().utf8_str());
    seen.className = std::string(wxString(dialog->GetClassInfo()->GetClassName()).utf8_str());
    if (auto* message = wxDynamicCast(dialog, wxMessageDialog)) {
        // A native box: no window of the toolkit's own until it is shown.
        seen.texts.push_back(std::string(message->GetMessage().utf8_str()));
        m_seen.push_back(seen);
        if (m_inspect)
            m_inspect(dialog);
        int answer = m_answers.empty() ? m_default : m_answers.front();
        if (!m_answers.empty())
            m_answers.erase(m_answers.begin());
        return answer;
    }
    // Direct children only; the kind of control decides whether its value or its label is kept.
    for (wxWindow* child : dialog->GetChildren()) {
        if (auto* edit = wxDynamicCast(child, wxTextCtrl))
            seen.texts.push_back(std::string(edit->GetValue().utf8_str()));
        else if (auto* label = wxDynamicCast(child, wxStaticText))
            seen.texts.push_back(std::string(label->GetLabelText().utf8_str()));
        else
            seen.texts.push_back(std::string(child->GetLabel().utf8_str()));
    }
    seen.clientSize = dialog->GetClientSize();
    seen.minClientSize = dialog->GetMinClientSize();
    m_seen.push_back(seen);
    if (m_inspect)
        m_inspect(dialog);
    // An empty queue is no error: the default then answers each further dialog.
    if (m_answers.empty())
        return m_default;
    int answer = m_answers.front();
    m_answers.erase(m_answers.begin());
    return answer;
}

CTempFolder::CTempFolder(const char* tag) {
    // Process id and counter keep folders apart between parallel test programs and within one,
    // even for the same tag.
    static std::atomic<int> counter{0};
    m_path =
        std::filesystem::temp_directory_path() /
        (std::string("vantrel-") + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A folder left by an earlier process with the same id would otherwise bring its old files
    // along.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

CTempFolder::~CTempFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
