#pragma once
// Helpers of the window tests: running the event loop until something happened, answering modal dialogs
// without showing them, temporary folders.

#include "TestProcesses.h"

#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/modalhook.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

// Dispatches pending events and idle processing until done() answers true or the rounds run out;
// answers done().
bool PumpEventsUntil(const std::function<bool()>& done, int rounds = 200);
// A few rounds of event processing.
void PumpEvents(int rounds = 5);

// Real input: xdotool sends it to the display and returns; the events then wait in this process, so a
// few rounds of event processing follow.
void Xdo(const std::string& arguments);
// Real input this process must answer while it is sent (a drag through the toolkit runs a loop of its own
// until the drop): xdotool runs in the background while the event loop runs, until it ends or the time
// runs out.
void XdoWhilePumping(const std::string& arguments, int timeoutMs = 15000);
// xdotool arguments that press the left button at one screen point, move in steps to another and let go
// there; slow enough for a drag to begin and to pass over the windows in between.
std::string XdoDragPath(wxPoint from, wxPoint to);
// Events from the display come when they come: runs the event loop until done() answers true or 3 s
// passed. Each round asks where the pointer is, which has the display report the next motion.
bool WaitForDisplay(const std::function<bool()>& done);

// A window manager (openbox) on the display the test runs on, for the life of the object. A manager
// that exits leaves the keyboard focus on no window, where the keys of the tests after it on the same
// display would be lost: when it goes, the focus follows the pointer again, as on a display without one.
class CWindowManager {
public:
    CWindowManager();
    ~CWindowManager() { Stop(); }
    CWindowManager(const CWindowManager&) = delete;
    CWindowManager& operator=(const CWindowManager&) = delete;
    // FALSE when openbox did not start (or stopped at once).
    bool Running() const { return m_pid > 0; }
    void Stop();

private:
    pid_t m_pid = -1;
};

// Answers every modal dialog without showing it: the dialog is recorded (with its title and the texts
// of its controls) and ends with the next queued answer, or with the default.
class CDialogAnswerer : public wxModalDialogHook {
public:
    struct Seen {
        std::string title;
        std::string className;
        std::vector<std::string> texts; // labels and values of the controls, in creation order
        wxSize clientSize;
        wxSize minClientSize;
    };
    explicit CDialogAnswerer(int defaultAnswer) : m_default(defaultAnswer) { Register(); }
    ~CDialogAnswerer() override { Unregister(); }
    void Queue(int answer) { m_answers.push_back(answer); }
    // Called with each dialog before it is answered.
    std::function<void(wxDialog*)> m_inspect;
    std::vector<Seen> m_seen;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    int m_default;
    std::vector<int> m_answers;
};

// A fresh folder under the system temp folder, removed when the object goes.
class CTempFolder {
public:
    explicit CTempFolder(const char* tag);
    ~CTempFolder();
    const std::filesystem::path& Path() const { return m_path; }
    std::string Str() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};
