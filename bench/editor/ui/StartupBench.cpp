// Cold start of the editor to its main window, against the same for a bare toolkit frame with a web
// view (the smallest program of the editor's kind). Each run starts the program anew and times it from
// the start until the display maps its main window; runs of both alternate in random order and the ratio
// of the medians is printed last. Both start with the same environment: a home folder of their own where
// the editor has been set up already (no tip of the day) and the web engine's settings the editor uses.
//
// Run it under xvfb-run with no window manager: it watches the display's top-level windows being mapped.

#include "bench/BenchRun.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kTimeoutSeconds = 60;

Display* g_display = nullptr;
bench::TempFolder* g_home = nullptr;
std::vector<std::string> g_environment;

// The environment both programs start with.
void MakeEnvironment() {
    const fs::path home = g_home->Path();
    fs::create_directories(home / ".config/orlinsk");
    std::ofstream(home / ".config/orlinsk/user.reg")
        << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Orlinsk\\Vantrel 4.0\\Tip]\r\n"
           "\"StartUp\"=dword:00000001\r\n";
    const char* const replaced[] = {
        "HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "WEBKIT_DISABLE_COMPOSITING_MODE="};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (std::none_of(std::begin(replaced), std::end(replaced),
                         [&entry](const char* name) { return entry.rfind(name, 0) == 0; }))
            g_environment.push_back(entry);
    }
    g_environment.push_back("HOME=" + home.string());
    g_environment.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
    g_environment.push_back("XDG_DATA_HOME=" + (home / ".local/share").string());
    g_environment.push_back("WEBKIT_DISABLE_COMPOSITING_MODE=1");
}

bool HasTitle(Window window, const char* title) {
    char* name = nullptr;
    bool same = XFetchName(g_display, window, &name) && name && std::string(name) == title;
    if (name)
        XFree(name);
    return same;
}

// Ends the program and whatever it started in its process group.
void EndProgram(pid_t pid) {
    ::kill(-pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        ::usleep(10000);
    }
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Starts the program and answers the seconds until a top-level window of the title is mapped; -1 when
// none is within the time allowed.
double TimeToWindow(const char* program, const char* title) {
    // Events of earlier runs are dropped first.
    XSync(g_display, True);
    std::vector<char*> env;
    for (std::string& e : g_environment)
        env.push_back(e.data());
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program, nullptr, &attributes, argv, env.data());
    posix_spawnattr_destroy(&attributes);
    if (failed)
        return -1;
    double seconds = -1;
    pollfd connection{ConnectionNumber(g_display), POLLIN, 0};
    while (seconds < 0) {
        const double waited = std::chrono::duration<double>(Clock::now() - start).count();
        if (waited > kTimeoutSeconds)
            break;
        if (!XPending(g_display)) {
            ::poll(&connection, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(g_display, &event);
        if (event.type == MapNotify && HasTitle(event.xmap.window, title))
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    EndProgram(pid);
    return seconds;
}

void Start(benchmark::State& state, const char* program, const char* title) {
    for (auto _ : state) {
        const double seconds = TimeToWindow(program, title);
        if (seconds < 0) {
            state.SkipWithError("no main window");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartEditor(benchmark::State& state) {
    Start(state, VANTREL_EXE, "Vantrel");
}
void BM_StartBareWebFrame(benchmark::State& state) {
    Start(state, BARE_WEB_FRAME_EXE, "Bare frame");
}
BENCHMARK(BM_StartEditor)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartBareWebFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void Summary(const bench::Medians& m) {
    m.PrintRatio("editor start / bare frame with a web view", "BM_StartEditor", "BM_StartBareWebFrame", 1.5);
}

} // namespace

int main(int argc, char** argv) {
    g_display = XOpenDisplay(nullptr);
    if (!g_display) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 1;
    }
    XSelectInput(g_display, DefaultRootWindow(g_display), SubstructureNotifyMask);
    g_home = new bench::TempFolder;
    MakeEnvironment();
    bench::RunInterleaved(argc, argv, 15, Summary);
    delete g_home;
    XCloseDisplay(g_display);
    return 0;
}
