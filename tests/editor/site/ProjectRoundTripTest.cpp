// The real program driven as a user drives it, on a display of its own managed by openbox, with
// xdotool: New Project, Add Page, a page renamed in the page list, Save Project As, quit; started
// again, the project opens from the opening dialog's recent list with its pages as they were left. The
// files are read by the independent Python reader. With VANTREL_SCREENSHOT_DIR set, the screens are
// left there as pictures.
#include "WxTestSupport.h"

#include "editor/res/DialogIds.h"
#include "platform/ui/Dialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// xwininfo's answer: the window's place on the screen (xdotool's is off by the frame the manager adds).
Geometry ParseGeometry(const std::string& text) {
    Geometry g;
    std::istringstream values(text);
    for (std::string line; std::getline(values, line);) {
        auto value = [&line](const char* label) {
            size_t at = line.find(label);
            return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + std::strlen(label));
        };
        if (int v = value("Absolute upper-left X:"); v >= 0)
            g.x = v;
        else if (int v2 = value("Absolute upper-left Y:"); v2 >= 0)
            g.y = v2;
        else if (int w = value("Width:"); w >= 0)
            g.width = w;
        else if (int h = value("Height:"); h >= 0)
            g.height = h;
    }
    return g;
}

// Where a control of a dialog template stands in the dialog, measured in this process.
wxRect MeasureControl(UINT templateId, int controlId, wxSize& dialogSize) {
    CDialog dialog(templateId);
    dialog.Create(templateId);
    wxRect r = dialog.GetDlgItem(controlId)->GetRect();
    dialogSize = dialog.GetClientSize();
    dialog.Destroy();
    return r;
}

std::vector<std::string> ToolkitComplaints(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.find("-CRITICAL **") != std::string::npos || line.find("-WARNING **") != std::string::npos ||
            line.find("): assert ") != std::string::npos)
            lines.push_back(line);
    return lines;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The independent reader's lines "page <was open> "<name>" "<id>" <web> <preview> <links>".
std::vector<std::string> PagesOf(const std::string& project) {
    std::string here = __FILE__;
    std::string tool = here.substr(0, here.find_last_of('/') + 1) + "siteinfo.py";
    std::vector<std::string> pages;
    std::istringstream lines(RunCommand("/usr/bin/python3 '" + tool + "' '" + project + "'"));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("page ", 0) == 0 || line.rfind("refused", 0) == 0)
            pages.push_back(line);
    return pages;
}

class ProjectRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo"})
            if (!Installed(tool))
                GTEST_SKIP() << "needs " << tool;
        m_display = std::make_unique<CTestDisplay>(true);
        ASSERT_TRUE(m_display->IsOpen());
        m_home = fs::temp_directory_path() / ("vantrel-roundtrip-" + std::to_string(::getpid()));
        fs::remove_all(m_home);
        fs::create_directories(m_home / ".config/orlinsk");
        fs::create_directories(m_home / "Sites");
    }
    void TearDown() override {
        Stop(m_pid);
        m_display.reset();
        std::error_code ignored;
        fs::remove_all(m_home, ignored);
    }

    void Launch() {
        m_pid = Spawn({VANTREL_EXE},
                      {{"DISPLAY", m_display->Name()},
                       {"HOME", m_home.string()},
                       {"XDG_CONFIG_HOME", (m_home / ".config").string()},
                       {"XDG_DATA_HOME", (m_home / ".local/share").string()},
                       // No session bus here: the file dialog keeps its settings in memory.
                       {"GSETTINGS_BACKEND", "memory"}},
                      (m_home / "output.txt").string());
    }
    int WaitForExit(int seconds = 30) {
        int status = 0;
        if (!WaitFor([&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; }, seconds))
            return -1;
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const { return ReadAll(m_home / "output.txt"); }

    // The visible window of that name, 0 when there is none.
    unsigned long WindowNamed(const std::string& name) const {
        std::istringstream ids(m_display->X("xdotool search --onlyvisible --name '^" + name + "$'"));
        unsigned long id = 0;
        ids >> id;
        return id;
    }
    bool WaitForWindow(const std::string& name, unsigned long& id, int seconds = 60) {
        return WaitFor([&] { return (id = WindowNamed(name)) != 0; }, seconds);
    }
    Geometry GeometryOf(unsigned long id) const {
        return ParseGeometry(m_display->X("xwininfo -id " + std::to_string(id)));
    }
    // One key after the other, each given time to take effect (a menu opens before the next arrives).
    void Keys(const std::string& keys) const {
        std::istringstream names(keys);
        for (std::string key; names >> key;) {
            m_display->X("xdotool key " + key);
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
    }
    void Type(const std::string& text) const { m_display->X("xdotool type --delay 40 '" + text + "'"); }
    void Click(int x, int y, int button = 1) const {
        m_display->X("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click " +
                     std::to_string(button));
    }
    void Screenshot(const std::string& name) const {
        const char* folder = std::getenv("VANTREL_SCREENSHOT_DIR");
        fs::path shot = fs::path(folder && *folder ? folder : m_home.c_str()) / (name + ".png");
        fs::create_directories(shot.parent_path());
        m_display->X("/usr/bin/import -window root '" + shot.string() + "'");
    }
    // The page list marks the active page's row in the selection colour: its centre on the screen.
    bool FindSelectedPageRow(const Geometry& main, int& x, int& y) {
        fs::path shot = m_home / "rows.png";
        m_display->X("/usr/bin/import -window root '" + shot.string() + "'");
        // The page list stands at the main window's right edge.
        int left = main.x + main.width - 160, top = main.y + 40;
        std::string pixels = RunCommand("/usr/bin/convert '" + shot.string() + "' -crop 160x400+" +
                                        std::to_string(left) + "+" + std::to_string(top) + " txt:-");
        int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
        std::istringstream lines(pixels);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("#3584E4") == std::string::npos)
                continue;
            int px = 0, py = 0;
            if (std::sscanf(line.c_str(), "%d,%d:", &px, &py) != 2)
                continue;
            minX = std::min(minX, px), maxX = std::max(maxX, px);
            minY = std::min(minY, py), maxY = std::max(maxY, py);
        }
        if (maxX < 0)
            return false;
        x = left + (minX + maxX) / 2;
        y = top + (minY + maxY) / 2;
        return true;
    }

    std::unique_ptr<CTestDisplay> m_display;
    fs::path m_home;
    pid_t m_pid = -1;
};

} // namespace

TEST_F(ProjectRoundTrip, ANewProjectSavedAndQuitOpensAgainFromTheRecentListAsItWasLeft) {
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Orlinsk\\Vantrel 4.0";
    std::ofstream(m_home / ".config/orlinsk/user.reg") << "REGEDIT4\r\n\r\n"
                                                       << key << "\\Tip]\r\n\"StartUp\"=dword:00000001\r\n";
    const std::string project = (m_home / "Sites/My Garden.rnx").string();

    Launch();
    unsigned long main = 0;
    ASSERT_TRUE(WaitForWindow("Vantrel", main)) << Output();
    Geometry frame = GeometryOf(main);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    Click(frame.x + frame.width / 2, frame.y + frame.height / 2);

    // New Project: the main window's title names the new site.
    Keys("ctrl+n");
    ASSERT_TRUE(WaitForWindow("Vantrel - Untitled", main, 20)) << Output();
    // Page > New Page from the keyboard: the menu bar, the eighth menu, its first item (a letter would go
    // to the menu bar's own mnemonics). The new page
    // becomes the active one, so the page list marks the row below the first.
    int firstX = 0, firstY = 0, rowX = 0, rowY = 0;
    ASSERT_TRUE(WaitFor([&] { return FindSelectedPageRow(frame, firstX, firstY); }, 10));
    for (int attempt = 0; attempt < 3 && rowY <= firstY; ++attempt) {
        Keys("Escape Escape F10");
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        Keys("Right Right Right Right Right Right Right");
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Keys("Down Return");
        WaitFor([&] { return FindSelectedPageRow(frame, rowX, rowY) && rowY > firstY; }, 5);
    }
    Screenshot("roundtrip-1-two-pages");
    ASSERT_GT(rowY, firstY) << "no second page in the page list";

    // The new page's row: its menu renames it.
    Click(rowX, rowY, 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    Keys("Down Down Down Down Down Return");
    unsigned long rename = 0;
    ASSERT_TRUE(WaitForWindow("Rename Page", rename, 20)) << "no Rename Page dialog";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Type("Garden");
    Keys("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    Screenshot("roundtrip-2-renamed");

    // Save Project As, typing the path into the file dialog.
    Keys("F12");
    unsigned long saveAs = 0;
    ASSERT_TRUE(WaitForWindow("Save As", saveAs, 20)) << "no Save As dialog";
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    Keys("ctrl+a");
    Type(project);
    Keys("Return");
    ASSERT_TRUE(WaitForWindow("Vantrel - My Garden", main, 20)) << Output();
    ASSERT_TRUE(fs::exists(project));
    Screenshot("roundtrip-3-saved");

    // Quit: the project was saved, so nothing is asked.
    Keys("alt+F4");
    EXPECT_EQ(0, WaitForExit()) << Output();
    EXPECT_EQ(ToolkitComplaints(Output()), std::vector<std::string>{}) << Output();
    std::vector<std::string> pages = PagesOf(project);
    ASSERT_EQ(2u, pages.size()) << (pages.empty() ? "" : pages[0]);
    EXPECT_NE(std::string::npos, pages[0].find("\"Untitled 1\""));
    EXPECT_NE(std::string::npos, pages[1].find("\"Garden\""));

    // Started again with the opening dialog: its recent list offers the project, and its Open opens it.
    std::string settings = ReadAll(m_home / ".config/orlinsk/user.reg");
    ASSERT_NE(std::string::npos, settings.find("My Garden.rnx")) << settings;
    std::string shown = "\"ShowOpeningDlg\"=dword:00000000";
    size_t at = settings.find(shown);
    ASSERT_NE(std::string::npos, at) << settings;
    settings.replace(at, shown.size(), "\"ShowOpeningDlg\"=dword:00000001");
    std::ofstream(m_home / ".config/orlinsk/user.reg", std::ios::binary | std::ios::trunc) << settings;

    wxSize dialogSize;
    wxRect open = MeasureControl(IDD_OPENING, IDC_OPENING_OPEN_RECENT, dialogSize);
    Launch();
    unsigned long opening = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            std::istringstream ids(m_display->X("xdotool search --onlyvisible --classname vantrel"));
            for (unsigned long id; ids >> id;) {
                Geometry g = GeometryOf(id);
                if (g.width == dialogSize.x && g.height == dialogSize.y) {
                    opening = id;
                    return true;
                }
            }
            return false;
        },
        60))
        << "no opening dialog; the program wrote: " << Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    Screenshot("roundtrip-4-opening-dialog");
    Geometry dialog = GeometryOf(opening);
    Click(dialog.x + open.x + open.width / 2, dialog.y + open.y + open.height / 2);
    ASSERT_TRUE(WaitForWindow("Vantrel - My Garden", main, 30))
        << "dialog at " << dialog.x << "," << dialog.y << " " << dialog.width << "x" << dialog.height
        << ", Open at " << open.x << "," << open.y << " " << open.width << "x" << open.height << "; "
        << Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    Screenshot("roundtrip-5-reopened");

    // What the program holds now goes into another file: the pages it read, as they were left.
    const std::string again = (m_home / "Sites/Again.rnx").string();
    Keys("F12");
    ASSERT_TRUE(WaitForWindow("Save As", saveAs, 20)) << "no Save As dialog";
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    Keys("ctrl+a");
    Type(again);
    Keys("Return");
    ASSERT_TRUE(WaitForWindow("Vantrel - Again", main, 20)) << Output();
    Keys("alt+F4");
    EXPECT_EQ(0, WaitForExit()) << Output();
    EXPECT_EQ(ToolkitComplaints(Output()), std::vector<std::string>{}) << Output();
    std::vector<std::string> reread = PagesOf(again);
    ASSERT_EQ(2u, reread.size());
    EXPECT_NE(std::string::npos, reread[0].find("\"Untitled 1\""));
    EXPECT_NE(std::string::npos, reread[1].find("\"Garden\""));
    // The same pages, under the same ids.
    EXPECT_EQ(pages[1].substr(pages[1].find('"')), reread[1].substr(reread[1].find('"')));
}
