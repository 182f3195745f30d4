/*
 * Starts child programs with posix_spawn and collects their exit status with waitpid. Every start
 * goes through Spawn; the callers differ in who waits afterwards. SpawnProgram leaves the wait to
 * its caller, LaunchProgram gives it to a detached thread, and RunProgram reads the output to its
 * end and then waits itself. A child may be waited for only once, because its pid can be reused
 * after that.
 */
#include "Launch.h"

#include "LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The result borrows the strings of argv, so argv must outlive it unchanged. The closing null
// pointer is how posix_spawn finds the end of the list.
std::vector<char*> MakeArgv(const std::vector<CString>& argv) {
    std::vector<char*> result;
    result.reserve(argv.size() + 1);
    for (const CString& arg : argv)
        result.push_back(const_cast<char*>(arg.c_str()));
    result.push_back(nullptr);
    return result;
}

// Starts the program with standard input from /dev/null and, when outFd >= 0, standard output into it.
BOOL Spawn(const std::vector<CString>& argv, int outFd, pid_t* pid) {
    if (argv.empty() || argv[0].IsEmpty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The copy on descriptor 1 does not inherit close-on-exec, so it survives into the program
    // while the pipe's own descriptors close there.
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    std::vector<char*> args = MakeArgv(argv);
    pid_t child = 0;
    int rc = argv[0].Find('/') >= 0 ? posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ)
                                    : posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawn returns its error number and need not set errno, so rc is what gets
        // translated.
        SetLastError(ErrnoToLastError(rc));
        return FALSE;
    }
    *pid = child;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

} // namespace

BOOL SpawnProgram(const std::vector<CString>& argv, pid_t* pid) {
    pid_t child = 0;
    if (!Spawn(argv, -1, &child))
        return FALSE;
    if (pid)
        *pid = child;
    return TRUE;
}

BOOL WaitForProgram(pid_t pid, int* exitCode) {
    int status = 0;
    for (;;) {
        pid_t r = ::waitpid(pid, &status, 0);
        if (r == pid)
            break;
        if (r < 0 && errno == EINTR)
            continue;
        SetLastError(ErrnoToLastError(errno));
        return FALSE;
    }
    // Exit code 3 is answered as 3; an end by signal 9 gives 128 + 9 = 137.
    if (exitCode)
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return TRUE;
}

BOOL LaunchProgram(const std::vector<CString>& argv) {
    pid_t child = 0;
    if (!Spawn(argv, -1, &child))
        return FALSE;
    // Reap the program when it ends, so that it leaves no zombie behind.
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return TRUE;
}

BOOL RunProgram(const std::vector<CString>& argv, CString& output, int* exitCode, size_t maxOutput) {
    output.Empty();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        SetLastError(ErrnoToLastError(errno));
        return FALSE;
    }
    pid_t child = 0;
    if (!Spawn(argv, fds[1], &child)) {
        DWORD err = GetLastError();
        ::close(fds[0]);
        ::close(fds[1]);
        SetLastError(err);
        return FALSE;
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    // End of file arrives only once every write end is closed, which is why the parent has closed
    // its own copy before this loop.
    for (;;) {
        ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // Output past the limit is still read but dropped, since a full pipe would block the
        // child. With maxOutput 5000 and two reads of 4096 bytes, the second adds 904.
        if (text.size() < maxOutput)
            text.append(buffer, std::min(static_cast<size_t>(n), maxOutput - text.size()));
    }
    ::close(fds[0]);
    output = CString(std::move(text));
    // Waiting comes after the draining: a child stuck writing to a full pipe would never end. A
    // nonzero exit code still answers TRUE.
    return WaitForProgram(child, exitCode);
}

BOOL OpenDocument(const char* pathOrAddress) {
    if (!pathOrAddress || !*pathOrAddress) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    CString arg = pathOrAddress;
    if (arg[0] == '-')
        arg = "./" + arg;
    // TRUE means that xdg-open was started, not that it could open the document.
    return LaunchProgram({"xdg-open", arg});
}
