/*
 * Runs other programs for the tests, either through a shell whose output is collected or as a
 * forked child that is stopped later. The display class builds on both: it spawns the X server,
 * learns its number through a pipe, then spawns the window manager and polls with a shell command
 * until that is ready. A process id of -1 means "no child" throughout, which lets Stop be called
 * at any time.
 */
#include "TestProcesses.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Only stdout is collected. A pipe that cannot be opened gives an empty string, the same as a
// command that prints nothing.
std::string RunCommand(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        ::pclose(pipe);
    }
    return output;
}

// "command -v" prints something only for a program it finds, so the output alone decides.
bool Installed(const char* program) {
    return !RunCommand(std::string("command -v ") + program + " 2>/dev/null").empty();
}

bool WaitFor(const std::function<bool()>& done, int seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last look, since the condition may have come true during the final sleep.
    return done();
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env,
            const std::string& output, int keepFd) {
    pid_t pid = ::fork();
    if (pid == 0) {
        for (const auto& [name, value] : env)
            ::setenv(name.c_str(), value.c_str(), 1);
        int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = ::open("/dev/null", O_RDONLY);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        // Descriptors inherited from the test would otherwise stay open in the child, and a pipe's
        // reader would wait for an end of file that does not come.
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepFd)
                ::close(fd);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    return pid;
}

void Stop(pid_t& pid) {
    // To kill(), 0 means the whole process group and -1 every process it may signal, so neither
    // may get past here.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    if (!WaitFor([&] { return ::waitpid(pid, nullptr, WNOHANG) == pid; }, 5)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

CTestDisplay::CTestDisplay(bool windowManager) {
    // A busy machine now and then fails to bring up the server or its manager: each try starts both
    // afresh.
    for (int attempt = 0; attempt < 3 && !IsOpen(); ++attempt) {
        Stop(m_manager);
        Stop(m_server);
        m_name.clear();
        m_ready = Start(windowManager);
    }
}

bool CTestDisplay::Start(bool windowManager) {
    // Xvfb picks a free display itself and writes its number to the descriptor it is given.
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    m_server = Spawn(
        {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
        {}, "/dev/null", fds[1]);
    ::close(fds[1]);
    std::string number;
    char ch;
    // This process has closed its writing end, so a server that dies early ends the loop with end
    // of file and an empty number.
    while (::read(fds[0], &ch, 1) == 1 && ch != '\n')
        number += ch;
    ::close(fds[0]);
    if (number.empty())
        return false;
    m_name = ":" + number;
    if (!windowManager)
        return true;
    m_manager = Spawn({"openbox"}, {{"DISPLAY", m_name}});
    // The manager is up once it has named its check window on the root.
    return WaitFor(
        [this] { return X("xprop -root _NET_SUPPORTING_WM_CHECK").find("# 0x") != std::string::npos; }, 20);
}

CTestDisplay::~CTestDisplay() {
    Stop(m_manager);
    Stop(m_server);
}

std::string CTestDisplay::X(const std::string& command) const {
    return RunCommand("DISPLAY=" + m_name + " " + command + " 2>/dev/null");
}
