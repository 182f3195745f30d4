// The editor starting as a user meets it: on a display of its own with a window manager (openbox), where
// windows are stacked, focused and maximised by the manager. A first start shows the tip of the day above
// the maximised main window and the tip takes the keyboard; the opening dialog and a start-up error do
// the same; a start and exit prints no toolkit warning, with or without a window manager.
// With VANTREL_SCREENSHOT_DIR set, the screens are left there as pictures.
#include "TestProcesses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The test's own display, also named by this process's DISPLAY while it exists, so the X tools the test
// runs and the program it starts find it.
class CCurrentDisplay : public CTestDisplay {
public:
    explicit CCurrentDisplay(bool windowManager) : CTestDisplay(windowManager) {
        m_oldDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        if (!Name().empty())
            ::setenv("DISPLAY", Name().c_str(), 1);
    }
    ~CCurrentDisplay() {
        if (m_oldDisplay.empty())
            ::unsetenv("DISPLAY");
        else
            ::setenv("DISPLAY", m_oldDisplay.c_str(), 1);
    }

private:
    std::string m_oldDisplay;
};

unsigned long ParseWindow(const std::string& text) {
    return std::strtoul(text.c_str(), nullptr, 0);
}

// The managed windows, bottom first.
std::vector<unsigned long> Stacking() {
    std::string text = RunCommand("xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null");
    std::vector<unsigned long> windows;
    size_t hash = text.find('#');
    if (hash == std::string::npos)
        return windows;
    std::istringstream ids(text.substr(hash + 1));
    for (std::string id; std::getline(ids, id, ',');)
        windows.push_back(ParseWindow(id));
    return windows;
}

std::string Property(unsigned long window, const char* name) {
    return RunCommand("xprop -id " + std::to_string(window) + " " + name + " 2>/dev/null");
}

std::string WindowName(unsigned long window) {
    std::string text = Property(window, "WM_NAME");
    size_t open = text.find('"');
    size_t close = text.rfind('"');
    return open == std::string::npos || close <= open ? "" : text.substr(open + 1, close - open - 1);
}

unsigned long TransientFor(unsigned long window) {
    std::string text = Property(window, "WM_TRANSIENT_FOR");
    size_t hash = text.find('#');
    return hash == std::string::npos ? 0 : ParseWindow(text.substr(hash + 1));
}

unsigned long FocusedWindow() {
    return std::strtoul(RunCommand("xdotool getwindowfocus 2>/dev/null").c_str(), nullptr, 10);
}

unsigned long FindWindow(const std::string& name) {
    for (unsigned long window : Stacking()) {
        if (WindowName(window) == name)
            return window;
    }
    return 0;
}

bool IsMaximised(unsigned long window) {
    std::string state = Property(window, "_NET_WM_STATE");
    return state.find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos &&
           state.find("_NET_WM_STATE_MAXIMIZED_HORZ") != std::string::npos;
}

void Screenshot(const std::string& name) {
    const char* folder = std::getenv("VANTREL_SCREENSHOT_DIR");
    if (!folder || !*folder)
        return;
    fs::create_directories(folder);
    RunCommand("/usr/bin/import -window root '" + std::string(folder) + "/" + name + ".png' 2>/dev/null");
}

// Lines of the toolkit's warnings and critical messages ("Gtk-CRITICAL **", "GLib-GObject-WARNING **")
// and of its failed checks ("...cpp(2488): assert ... failed").
std::vector<std::string> ToolkitComplaints(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.find("-CRITICAL **") != std::string::npos || line.find("-WARNING **") != std::string::npos ||
            line.find("): assert ") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

// The program in a home of its own.
class CEditorRun {
public:
    explicit CEditorRun(const std::string& settings) {
        static int counter = 0;
        m_home = fs::temp_directory_path() /
                 ("vantrel-wm-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(m_home);
        fs::create_directories(m_home / ".config/orlinsk");
        if (!settings.empty())
            std::ofstream(m_home / ".config/orlinsk/user.reg") << "REGEDIT4\r\n\r\n" << settings;
    }
    ~CEditorRun() {
        Stop(m_pid);
        std::error_code ignored;
        fs::remove_all(m_home, ignored);
    }
    void Launch(const char* commands = nullptr) {
        std::vector<std::pair<std::string, std::string>> env = {
            {"HOME", m_home.string()},
            {"XDG_CONFIG_HOME", (m_home / ".config").string()},
            {"XDG_DATA_HOME", (m_home / ".local/share").string()},
        };
        if (commands)
            env.emplace_back("VANTREL_POST_COMMANDS", commands);
        m_pid = Spawn({VANTREL_EXE}, env, (m_home / "output.txt").string());
    }
    // The exit code, or -1 when the program has not ended in time.
    int WaitForExit(int seconds = 30) {
        int status = 0;
        if (!WaitFor([&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; }, seconds))
            return -1;
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const { return ReadAll(m_home / "output.txt"); }
    std::string Settings() const { return ReadAll(m_home / ".config/orlinsk/user.reg"); }

private:
    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path m_home;
    pid_t m_pid = -1;
};

const char* const kUserKey = "[HKEY_CURRENT_USER\\Software\\Orlinsk\\Vantrel 4.0";

class StartupWithWindowManager : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (Installed("Xvfb") && Installed("openbox") && Installed("xprop") && Installed("xdotool"))
            s_display = new CCurrentDisplay(true);
    }
    static void TearDownTestSuite() {
        delete s_display;
        s_display = nullptr;
    }
    void SetUp() override {
        if (!s_display)
            GTEST_SKIP() << "needs Xvfb, openbox, xprop and xdotool";
        ASSERT_TRUE(s_display->IsOpen());
    }

    // The main window, and the window above it that has the keyboard: a dialog of the main window on top
    // of everything.
    void ExpectDialogOnTopWithTheFocus(const char* what, const CEditorRun& editor, unsigned long& main,
                                       unsigned long& dialog) {
        // A busy machine may take its time to start the program.
        ASSERT_TRUE(WaitFor([&] { return (main = FindWindow("Vantrel")) != 0; }, 60))
            << what << ": no main window; the program wrote: " << editor.Output();
        ASSERT_TRUE(WaitFor([&] {
            std::vector<unsigned long> windows = Stacking();
            dialog = windows.empty() ? 0 : windows.back();
            return dialog != main && TransientFor(dialog) == main &&
                   Property(dialog, "_NET_WM_STATE").find("_NET_WM_STATE_MODAL") != std::string::npos &&
                   FocusedWindow() == dialog;
        })) << what
            << ": the top window is \"" << WindowName(dialog) << "\", the focus on \""
            << WindowName(FocusedWindow()) << "\"";
        // The main window has come up maximised under the dialog (a new user's placement) and stays so.
        EXPECT_TRUE(WaitFor([&] { return IsMaximised(main); }, 5)) << what;
        std::vector<unsigned long> windows = Stacking();
        ASSERT_GE(windows.size(), 2u);
        EXPECT_EQ(windows.back(), dialog) << what;
    }

    static inline CCurrentDisplay* s_display = nullptr;
};
} // namespace

TEST_F(StartupWithWindowManager, AFirstStartShowsTheTipAboveTheMaximisedMainWindowAndTheTipTakesTyping) {
    CEditorRun editor("");
    editor.Launch("57665"); // File > Exit once start-up is over
    unsigned long main = 0, tip = 0;
    ExpectDialogOnTopWithTheFocus("tip", editor, main, tip);
    EXPECT_EQ(WindowName(tip), "Tip of the Day");
    Screenshot("startup-tip-over-maximised-main");
    // Escape reaches the tip, which closes; start-up goes on and File > Exit ends the program.
    RunCommand("xdotool key Escape");
    EXPECT_EQ(editor.WaitForExit(), 0) << editor.Output();
    EXPECT_TRUE(ToolkitComplaints(editor.Output()).empty()) << editor.Output();
    // The placement record: first word 0, then the maximised flag.
    std::string settings = editor.Settings();
    EXPECT_NE(settings.find("\"MainFrame\"=hex:00,00,00,00,01,00,00,00,"), std::string::npos) << settings;
}

TEST_F(StartupWithWindowManager, TheOpeningDialogAndAStartUpErrorOpenAboveTheMainWindowWithTheFocus) {
    // The tips file beside the program, and its time stamp as the program keeps it.
    fs::path tips = fs::path(VANTREL_EXE).parent_path() / "tips.txt";
    struct stat info {};
    ASSERT_EQ(::stat(tips.c_str(), &info), 0);
    time_t modified = info.st_mtime;
    std::string stamp = std::ctime(&modified);
    while (!stamp.empty() && std::isspace(static_cast<unsigned char>(stamp.back())))
        stamp.pop_back();
    struct Case {
        const char* what;
        std::string settings;
    } cases[] = {
        {"opening dialog", std::string(kUserKey) + "\\Tip]\r\n\"StartUp\"=dword:00000001\r\n\r\n" + kUserKey +
                               "\\UserPreferences]\r\n\"ShowOpeningDlg\"=dword:00000001\r\n"},
        // A place in the tips file that cannot be gone to: the tip of the day reports the trouble.
        {"start-up error", std::string(kUserKey) +
                               "\\Tip]\r\n\"FilePos\"=dword:ffffffff\r\n\"TimeStamp\"=\"" + stamp + "\"\r\n"},
    };
    for (const Case& c : cases) {
        CEditorRun editor(c.settings);
        editor.Launch();
        unsigned long main = 0, dialog = 0;
        ExpectDialogOnTopWithTheFocus(c.what, editor, main, dialog);
        Screenshot(std::string("startup-") + c.what);
    }
}

TEST_F(StartupWithWindowManager, AFloatingToolbarComesBackOverTheMainWindowUnderTheTip) {
    // The page layout toolbar (531) was left floating at 400, 700.
    std::string bars = std::string(kUserKey) + "\\ToolBarState-Summary]\r\n\"Bars\"=dword:00000001\r\n\r\n" +
                       kUserKey +
                       "\\ToolBarState-Bar0]\r\n\"BarID\"=dword:00000213\r\n\"Visible\"=dword:00000001\r\n"
                       "\"Floating\"=dword:00000001\r\n\"MRUDockID\"=dword:0000e81b\r\n"
                       "\"XPos\"=dword:00000190\r\n\"YPos\"=dword:000002bc\r\n";
    CEditorRun editor(bars);
    editor.Launch("57665");
    unsigned long main = 0, tip = 0;
    ExpectDialogOnTopWithTheFocus("tip", editor, main, tip);
    unsigned long toolbar = 0;
    ASSERT_TRUE(WaitFor([&] { return (toolbar = FindWindow("Page Layout Toolbar")) != 0; }));
    EXPECT_EQ(TransientFor(toolbar), main);
    std::vector<unsigned long> windows = Stacking();
    auto at = [&](unsigned long w) { return std::find(windows.begin(), windows.end(), w) - windows.begin(); };
    EXPECT_LT(at(main), at(toolbar));
    EXPECT_LT(at(toolbar), at(tip));
    // At its place; the manager's title bar and border may push the bar itself a little inwards.
    std::string geometry = RunCommand("xdotool getwindowgeometry --shell " + std::to_string(toolbar));
    int x = -1, y = -1;
    std::istringstream values(geometry);
    for (std::string line; std::getline(values, line);) {
        if (line.rfind("X=", 0) == 0)
            x = std::stoi(line.substr(2));
        else if (line.rfind("Y=", 0) == 0)
            y = std::stoi(line.substr(2));
    }
    EXPECT_TRUE(x >= 400 && x < 410 && y >= 700 && y < 760) << geometry;
    Screenshot("startup-floating-toolbar");
    RunCommand("xdotool key Escape");
    EXPECT_EQ(editor.WaitForExit(), 0);
    EXPECT_TRUE(ToolkitComplaints(editor.Output()).empty()) << editor.Output();
    // Still floating where it was when the program ended.
    std::string settings = editor.Settings();
    size_t section = settings.find("\"BarID\"=dword:00000213");
    ASSERT_NE(section, std::string::npos) << settings;
    EXPECT_NE(settings.find("\"Floating\"=dword:00000001", section), std::string::npos) << settings;
}

TEST(StartupOutput, AStartAndExitPrintsNoToolkitWarningWithOrWithoutAWindowManager) {
    for (bool manager : {false, true}) {
        if (!Installed("Xvfb") || (manager && !Installed("openbox")))
            GTEST_SKIP() << "needs Xvfb and openbox";
        CCurrentDisplay display(manager);
        ASSERT_TRUE(display.IsOpen());
        // Tips switched off, so that start-up ends by itself; File > Exit follows.
        CEditorRun editor(std::string(kUserKey) + "\\Tip]\r\n\"StartUp\"=dword:00000001\r\n");
        editor.Launch("57665");
        EXPECT_EQ(editor.WaitForExit(), 0) << editor.Output();
        EXPECT_EQ(ToolkitComplaints(editor.Output()), std::vector<std::string>{})
            << (manager ? "with" : "without") << " a window manager";
    }
}
