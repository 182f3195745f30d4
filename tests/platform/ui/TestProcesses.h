#pragma once
// Helpers of the tests that run other programs: a shell command's output, waiting for a condition,
// starting and stopping a child, and an X display of the test's own (Xvfb, optionally managed by
// openbox). Nothing here needs the window layer.

#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// Runs a shell command and answers what it printed.
std::string RunCommand(const std::string& command);
// The program is on the search path.
bool Installed(const char* program);
// Polls done() until it answers true or the seconds pass; answers done().
bool WaitFor(const std::function<bool()>& done, int seconds = 30);
// Starts argv[0] from the search path with the variables set, stdin from /dev/null and stdout and stderr
// into the output file. Every other descriptor but keepFd is closed in the child.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env,
            const std::string& output = "/dev/null", int keepFd = -1);
// SIGTERM, then SIGKILL when the child has not gone after 5 s; pid is -1 afterwards.
void Stop(pid_t& pid);

// A display of its own (1280x1024), optionally with openbox managing it; when the two do not come up,
// they are started afresh (three tries). The process's DISPLAY stays as it was: X tools are pointed at
// it one command at a time through X().
class CTestDisplay {
public:
    explicit CTestDisplay(bool windowManager);
    ~CTestDisplay();
    CTestDisplay(const CTestDisplay&) = delete;
    CTestDisplay& operator=(const CTestDisplay&) = delete;

    // The display exists, and its window manager (when one was asked for) manages it.
    bool IsOpen() const { return !m_name.empty() && m_ready; }
    // ":N".
    const std::string& Name() const { return m_name; }
    // An X tool's command on this display; its output, without its complaints.
    std::string X(const std::string& command) const;

private:
    // One try: the server, then the manager; true once both are up.
    bool Start(bool windowManager);

    pid_t m_server = -1;
    pid_t m_manager = -1;
    bool m_ready = false;
    std::string m_name;
};
