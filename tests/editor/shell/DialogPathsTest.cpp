// Whole paths as a user takes them: the editor starting with its tip of the day and opening dialog (in
// this process, and the real program driven from outside with xdotool), Grid Size refusing 5 with its
// message in the real error dialog, and renaming a page by typing.
#include "DialogTestSupport.h"
#include "FakeSiteProject.h"
#include "tests/editor/shell/FakeEnvironment.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/res/CommandIds.h"
#include "editor/res/DialogIds.h"
#include "editor/shell/StartupChecks.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/PageListBar.h"
#include "editor/shell/ui/ShellHooks.h"
#include "editor/shell/ui/VantrelApp.h"
#include "editor/shell/ui/dialogs/GridSizeDialog.h"
#include "editor/shell/ui/dialogs/OpeningDialog.h"
#include "editor/shell/ui/dialogs/RenamePageDialog.h"
#include "editor/shell/ui/dialogs/TipDialog.h"
#include "platform/ui/DialogPrompts.h"
#include "platform/ui/ErrorDialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StandardIds.h"

#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Registry text with a name under the machine key only. The current user has none, so a start-up
// test begins as a first start unless it writes the user's own key, as the recent project test
// does.
const char* const kUserNameOnly = "REGEDIT4\r\n\r\n"
                                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orlinsk\\Setup\\KV40]\r\n"
                                  "\"Full Name\"=\"Pat Example\"\r\n\r\n";

// These lists are global because the application creates the project object itself and the tests
// hold no pointer to it. SetUp empties them, so nothing carries over from one test to the next.
std::vector<std::string> g_opened;
std::vector<std::string> g_added;

// Records the projects opened and the pages added, and keeps them as its page list.
class CRecordingProject : public CFakeSiteProject {
public:
    // Reports success without touching the disk, so the paths in the tests need not exist.
    BOOL OnOpenDocument(const char* path) override {
        g_opened.push_back(path);
        return TRUE;
    }
    BOOL OnNewDocument() override {
        Forget();
        return TRUE;
    }
    // The title and the id are pushed together, so index i in g_added and in m_ids means the same
    // page.
    BOOL AddPage(CTolvekDoc* page, BOOL) override {
        g_added.push_back(page->GetTitle().str());
        m_ids.push_back(page->GetPageId());
        return TRUE;
    }
    int GetPageCount() const override { return static_cast<int>(g_added.size()); }
    // An index outside the list gives an empty string instead of reading past the end.
    CString GetPageName(int i) const override { return InRange(i) ? g_added[size_t(i)].c_str() : ""; }
    CString GetPageId(int i) const override { return InRange(i) ? m_ids[size_t(i)] : CString(); }
    CString GetHomePage() const override { return m_home; }
    void SetHomePage(const char* id) override { m_home = id ? id : ""; }
    void OnCloseDocument() override { Forget(); }

private:
    // Both lists are emptied together because InRange looks only at the length of g_added, and
    // GetPageId then uses the same index in m_ids. The record of opened projects is kept.
    void Forget() {
        g_added.clear();
        m_ids.clear();
        m_home.Empty();
    }
    bool InRange(int i) const { return i >= 0 && i < GetPageCount(); }
    std::vector<CString> m_ids;
    CString m_home;
};

class StartUpPaths : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        WriteFile(MachineReg(), kUserNameOnly);
        g_opened.clear();
        g_added.clear();
        // The kind of project is chosen before Start, since the application makes its project from
        // it.
        MakeProjectsOf<CRecordingProject>();
        SetUserPrompts(&m_prompts);
    }
    void TearDown() override {
        if (m_app) {
            if (CFrameWnd* frame = m_app->m_pMainWnd) {
                // A top-level window may be destroyed later, from the event loop, and not inside
                // DestroyWindow. The weak reference turns null when it is really gone, so events
                // are pumped until then and the application object is released only afterwards.
                wxWeakRef<wxWindow> alive(frame);
                frame->DestroyWindow();
                PumpEventsUntil([&] { return !alive; });
            }
            m_app.reset();
        }
        // A test may have put a lambda into the hooks that refers to its own local variables.
        // Resetting them keeps a later test from calling it after those variables are gone.
        GetShellHooks() = CShellHooks{};
        MakeProjectsWith(nullptr);
        SetUserPrompts(nullptr);
        ShellFixture::TearDown();
    }
    BOOL Start(CUiScript& script) {
        m_app = std::make_unique<CVantrelApp>();
        m_app->SetStartupEnvironment(&m_env);
        // The script must be running before InitInstance, because start-up shows its dialogs
        // modally and does not return until the script has closed them.
        script.Start();
        BOOL started = m_app->InitInstance();
        script.Stop();
        // A script that stopped halfway is reported here, but Start still returns the result so
        // the test can go on and clean up.
        EXPECT_TRUE(script.Finished());
        return started;
    }
    // Writes straight into the profile, so it must be called before Start for start-up to see the
    // value.
    void Prefer(const char* section, const char* name, int value) {
        GetAppProfile().WriteProfileInt(section, name, value);
    }
    CScriptedPrompts m_prompts;
    CFakeEnvironment m_env;
    std::unique_ptr<CVantrelApp> m_app;
};
} // namespace

TEST_F(StartUpPaths, TheTipOfTheDayComesFirstThenTheOpeningDialogWhoseQuitEndsStartUp) {
    // The line starting with a semicolon is not a tip: the dialog is expected to show "The first
    // tip." and not "; tips".
    WriteFile(m_program / "tips.txt", "; tips\nThe first tip.\nThe second tip.\n");
    // The Tip section is left empty on purpose. With no StartUp value the tip is shown, while the
    // tests that do not want it write 1.
    Prefer("UserPreferences", "ShowOpeningDlg", 1);
    std::vector<std::string> seen;
    CUiScript script;
    script.WaitFor([] { return FindShownDialog(IDD_TIP) != nullptr; })
        .Settle()
        .Do([&] {
            auto* tips = static_cast<CTipDialog*>(FindShownDialog(IDD_TIP));
            seen.push_back("tip: " + tips->GetShownTip().str());
            // The main window already exists while the tip is showing.
            EXPECT_NE(GetMainFrame(), nullptr);
            // Closing the tip lets InitInstance go on to the opening dialog, which the next
            // WaitFor looks for.
            ClickOn(tips->GetDlgItem(IDOK));
        })
        .WaitFor([] { return FindShownDialog(IDD_OPENING) != nullptr; })
        .Settle()
        .Do([&] {
            seen.push_back("opening");
            EXPECT_EQ(FindShownDialog(IDD_TIP), nullptr);
            ClickOn(FindShownDialog(IDD_OPENING)->GetDlgItem(IDC_OPENING_QUIT));
        });
    // Quit makes InitInstance return FALSE, yet the failure code stays 0 and no prompt is asked:
    // the user chose to leave and nothing went wrong.
    EXPECT_FALSE(Start(script));
    EXPECT_EQ(m_app->GetStartupFailureCode(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"tip: The first tip.", "opening"}));
    EXPECT_TRUE(m_prompts.Asked().empty());
    // The default of 9 tells a stored 0 from a missing value. For FilePos below, the default is 0,
    // so a missing value fails the test as well.
    EXPECT_EQ(GetAppProfile().GetProfileInt("Tip", "StartUp", 9), 0u);
    EXPECT_GT(GetAppProfile().GetProfileInt("Tip", "FilePos", 0), 0u);
}

TEST_F(StartUpPaths, ARecentProjectChosenAtStartUpIsOpened) {
    Prefer("UserPreferences", "ShowOpeningDlg", 1);
    // 1 keeps the tip of the day away at start-up, so the opening dialog is the first thing the
    // script meets.
    Prefer("Tip", "StartUp", 1);
    // A user set up before, or the first start would clear the list.
    CSettingsStore::Get().SetString(HKEY_CURRENT_USER, "SOFTWARE\\Orlinsk\\Setup\\KV40", "Full Name",
                                    "Pat Example");
    GetAppProfile().WriteProfileString("Recent File List", "File1", "/home/pat/Sites/Family.rnx");
    GetAppProfile().WriteProfileString("Recent File List", "File2", "/home/pat/Sites/Shop.rnx");
    CUiScript script;
    script.WaitFor([] { return FindShownDialog(IDD_OPENING) != nullptr; }).Settle().Do([&] {
        CDialog* opening = FindShownDialog(IDD_OPENING);
        // Nothing is picked in the list first, so the button acts on the entry the dialog has
        // chosen by itself, which is File1.
        ClickOn(opening->GetDlgItem(IDC_OPENING_OPEN_RECENT));
    });
    EXPECT_TRUE(Start(script));
    EXPECT_EQ(g_opened, (std::vector<std::string>{"/home/pat/Sites/Family.rnx"}));
}

TEST_F(StartUpPaths, NewAndOpenGoToTheMainWindowsProjectCommands) {
    Prefer("UserPreferences", "ShowOpeningDlg", 1);
    Prefer("Tip", "StartUp", 1);
    for (int button : {IDC_OPENING_NEW, IDC_OPENING_OPEN}) {
        // The handlers bound below keep a reference to this list, so it has to outlive the main
        // window. It does, because TearDown destroys the window before this pass of the loop ends.
        // They do not call Skip, so the event stops there and the real project commands do not
        // run.
        std::vector<UINT> commands;
        CUiScript script;
        script.WaitFor([] { return FindShownDialog(IDD_OPENING) != nullptr; }).Settle().Do([&] {
            // Stand-ins for the project commands, first in the main window's queue.
            for (UINT id : {ID_NEW_PROJECT, ID_OPEN_PROJECT})
                GetMainFrame()->Bind(
                    wxEVT_MENU, [&commands, id](wxCommandEvent&) { commands.push_back(id); },
                    CommandToWxId(id));
            ClickOn(FindShownDialog(IDD_OPENING)->GetDlgItem(button));
        });
        EXPECT_TRUE(Start(script));
        // Comparing the whole list also catches a command sent twice or the wrong one sent as
        // well.
        EXPECT_EQ(commands, std::vector<UINT>{button == IDC_OPENING_NEW ? ID_NEW_PROJECT : ID_OPEN_PROJECT});
        // Each button needs a fresh start, so the fixture is taken down and set up by hand. The
        // last SetUp is matched by the TearDown that the test framework calls. The preferences are
        // written again because the new set-up does not carry them over.
        TearDown();
        SetUp();
        Prefer("UserPreferences", "ShowOpeningDlg", 1);
        Prefer("Tip", "StartUp", 1);
    }
}

TEST_F(StartUpPaths, ATemplateMadeIntoAProjectEndsTheOpeningDialog) {
    Prefer("UserPreferences", "ShowOpeningDlg", 1);
    Prefer("Tip", "StartUp", 1);
    fs::path pageFile = m_root / "templates" / "Home.lvx";
    fs::create_directories(pageFile.parent_path());
    {
        // The page file is written by the page class itself, so it is one the program can read.
        // The block destroys this page before the application starts.
        CTolvekDoc page;
        page.OnNewDocument();
        ASSERT_TRUE(page.OnSaveDocument(pageFile.c_str()));
    }
    CString chosen = pageFile.c_str();
    // Stands in for the template picker and returns 1 as if the user had chosen. It holds chosen
    // by reference, so the script can change the answer between the two clicks.
    GetShellHooks().runPageTemplatesDialog = [&](wxWindow*, CString& path) {
        path = chosen;
        return 1;
    };
    // A template that is not there leaves the dialog open with the message that names it.
    CString missing = (m_root / "templates" / "Gone.lvx").c_str();
    CUiScript script;
    script.WaitFor([] { return FindShownDialog(IDD_OPENING) != nullptr; })
        .Settle()
        .Do([&] {
            chosen = missing;
            ClickOn(FindShownDialog(IDD_OPENING)->GetDlgItem(IDC_OPENING_TEMPLATE));
        })
        .Settle()
        .Do([&] {
            // The missing template must leave the dialog up, and the second click then gives the
            // good file. If the dialog had closed, there would be no button left to press.
            EXPECT_NE(FindShownDialog(IDD_OPENING), nullptr);
            chosen = pageFile.c_str();
            ClickOn(FindShownDialog(IDD_OPENING)->GetDlgItem(IDC_OPENING_TEMPLATE));
        });
    EXPECT_TRUE(Start(script));
    // This has to be an ASSERT, since the next line reads the first entry.
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_NE(m_prompts.Asked()[0].text.Find(missing), -1);
    // The page became the new project's first page and its home page, in the page list and the title.
    EXPECT_EQ(g_added, std::vector<std::string>{"Untitled 1"});
    CMainFrame* frame = GetMainFrame();
    // The home page is compared by id with the first page, so the test does not depend on what the
    // id looks like.
    EXPECT_EQ(frame->GetWebSiteDoc().GetHomePage(), frame->GetWebSiteDoc().GetPageId(0));
    auto* rows = dynamic_cast<IPageListRows*>(frame->GetPageListBar());
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetRowCount(), 1);
    EXPECT_EQ(rows->GetRowText(0), "Untitled 1");
    EXPECT_EQ(frame->GetTitle(), "Vantrel - Untitled");
}

TEST_F(StartUpPaths, ClosingTheOpeningDialogStartsWithNoProject) {
    Prefer("UserPreferences", "ShowOpeningDlg", 1);
    Prefer("Tip", "StartUp", 1);
    CUiScript script;
    script.WaitFor([] { return FindShownDialog(IDD_OPENING) != nullptr; }).Settle().Do([&] {
        ClickOn(FindShownDialog(IDD_OPENING)->GetDlgItem(IDCANCEL));
    });
    // Closing the dialog is not the same as Quit: start-up succeeds and the main window stays,
    // only without a project.
    EXPECT_TRUE(Start(script));
    EXPECT_TRUE(g_opened.empty());
    EXPECT_FALSE(GetMainFrame()->HasProjectPages());
}

namespace {
// Uses the prompts that open real dialogs, where StartUpPaths only records them. A refused value
// therefore puts a second modal window on top of the first, and the script has to close both.
class TypedPaths : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        SetUserPrompts(&m_prompts); // the real error dialog and message boxes
    }
    void TearDown() override {
        SetUserPrompts(nullptr);
        ShellFixture::TearDown();
    }
    CDialogPrompts m_prompts;
};

// Gives null when the control is missing or is not a text field. The dialog itself must not be
// null, so a caller that polls for a window checks that first.
wxTextCtrl* Edit(CDialog* dialog, int id) {
    return wxDynamicCast(dialog->GetDlgItem(id), wxTextCtrl);
}
} // namespace

TEST_F(TypedPaths, GridSizeRefuses5WithItsMessageAndTakes6) {
    CGridSizeDialog grid;
    // Only the horizontal value is typed over, so the vertical 10 must come through unchanged in
    // the final 6 by 10.
    grid.SetGridSize(10, 10);
    std::string message;
    CUiScript script;
    // Typing arrives as events, so the script waits until the field really reads 5 before it
    // presses OK. Pressed earlier, OK could still find the old 10, which is accepted, and no error
    // would appear.
    script.Settle()
        .Do([&] { TypeInto(Edit(&grid, IDC_GRID_HORIZONTAL), "5"); })
        .WaitFor([&] { return Edit(&grid, IDC_GRID_HORIZONTAL)->GetValue() == "5"; })
        .Do([&] { ClickOn(grid.GetDlgItem(IDOK)); })
        .WaitFor([] { return FindShownWindow<CErrorDialog>() != nullptr; })
        .Settle()
        .Do([&] {
            CErrorDialog* error = FindShownWindow<CErrorDialog>();
            // The text is copied out now, because the error dialog is gone by the time it is
            // compared.
            message = error->GetMessage().str();
            EXPECT_EQ(error->GetTitle(), "Error");
            SaveShot(error, "522-grid-size-refused");
            ClickOn(error->GetDlgItem(IDOK));
        })
        .WaitFor([] { return FindShownWindow<CErrorDialog>() == nullptr; })
        .Do([&] {
            // The refusal leaves Grid Size open with the rejected 5 still in the field, ready to
            // be corrected.
            EXPECT_TRUE(grid.IsShown());
            EXPECT_EQ(Edit(&grid, IDC_GRID_HORIZONTAL)->GetValue(), "5");
            TypeInto(Edit(&grid, IDC_GRID_HORIZONTAL), "6");
        })
        .WaitFor([&] { return Edit(&grid, IDC_GRID_HORIZONTAL)->GetValue() == "6"; })
        .Do([&] { ClickOn(grid.GetDlgItem(IDOK)); });
    // RunScripted comes back only after the second OK, so IDOK here means that 6 was accepted.
    EXPECT_EQ(RunScripted(grid, script), IDOK);
    EXPECT_EQ(message, "Grid values cannot be less than 6 pixels. Please enter a value that is 6 or greater "
                       "and 144 or less.");
    EXPECT_EQ(grid.GetGridSize(), CSize(6, 10));
}

TEST_F(TypedPaths, RenamePageTakesTheTypedNameOnEnter) {
    CRenamePageDialog rename;
    // The field starts with the old name, so the check at the end shows that typing replaced it
    // and did not add to it.
    rename.m_strNewName = "Untitled 1";
    CUiScript script;
    script.Settle()
        .Do([&] { TypeInto(Edit(&rename, IDC_RENAME_NEW_NAME), "Our Garden"); })
        .WaitFor([&] { return Edit(&rename, IDC_RENAME_NEW_NAME)->GetValue() == "Our Garden"; })
        .Do([] { PressKey(WXK_RETURN); });
    EXPECT_EQ(RunScripted(rename, script), IDOK);
    EXPECT_EQ(rename.m_strNewName, "Our Garden");
}

namespace {
// The real program, in a home of its own, driven from outside.
class RealProgram : public ::testing::Test {
protected:
    // Each test gets an empty folder as its home, so the program finds no earlier settings and the
    // user's own stay untouched.
    void SetUp() override { m_home = std::make_unique<CTempFolder>("dialogs-program"); }
    void TearDown() override {
        // With a process number but no code file, the program is still running. Its shell is the
        // process that was forked, so the program is killed first as the shell's child; once the
        // shell was gone, it could no longer be found through its parent.
        if (m_pid > 0 && !fs::exists(m_codeFile)) {
            Run("pkill -KILL -P " + std::to_string(m_pid)); // the program under its shell
            ::kill(m_pid, SIGKILL);
        }
    }
    void Settings(const std::string& values) {
        // This is the place the launched program looks in, because Launch points its HOME and
        // XDG_CONFIG_HOME into the same folder.
        fs::path file = m_home->Path() / ".config/orlinsk/user.reg";
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "REGEDIT4\r\n\r\n" << values;
    }
    std::string ReadSettings() {
        std::ifstream in(m_home->Path() / ".config/orlinsk/user.reg");
        // If the file cannot be opened the result is an empty string, so the searches in the test
        // fail instead of the read.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The program runs under a shell that notes its exit code, since the toolkit of this process may
    // collect its children itself.
    void Launch(const char* commands) {
        // Set before the fork, so the child can build its script from it and the parent knows
        // which file to wait for.
        m_codeFile = m_home->Path() / "exit-code";
        m_pid = ::fork();
        if (m_pid == 0) {
            // From here to the exec the code runs in the child only, so the changed environment
            // never reaches the test process.
            std::string home = m_home->Str();
            ::setenv("HOME", home.c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
            if (commands)
                ::setenv("VANTREL_POST_COMMANDS", commands, 1);
            // The code goes to a .part file first and is then renamed, so WaitForExit never meets
            // a file that exists but is still empty. If the shell cannot be started, _exit leaves
            // at once without running the test process's own clean-up a second time.
            std::string script = std::string("'") + VANTREL_EXE + "' >/dev/null 2>&1; echo $? > '" +
                                 m_codeFile.string() + ".part' && mv '" + m_codeFile.string() + ".part' '" +
                                 m_codeFile.string() + "'";
            ::execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    // The program's exit code, or -1 when it has not ended in time.
    int WaitForExit(int seconds) {
        // Looks 20 times a second, with 50 ms between looks, so 20 seconds make 400 looks.
        for (int i = 0; i < seconds * 20; ++i) {
            if (fs::exists(m_codeFile)) {
                std::ifstream in(m_codeFile);
                // Stays -2 when there is nothing to read, which cannot be taken for a clean exit
                // or for the -1 of a timeout.
                int code = -2;
                in >> code;
                ::waitpid(m_pid, nullptr, WNOHANG);
                // The process is finished, so its number is forgotten. The system may give it to
                // another process, which TearDown must not kill. The waitpid above does not block,
                // as the shell may already have been collected.
                m_pid = -1;
                return code;
            }
            ::usleep(50000);
        }
        // m_pid is kept in this case, so TearDown can stop the program that did not end.
        return -1;
    }
    // Runs a shell command to its end and returns what it printed on standard output. It returns
    // an empty string when nothing was printed or the command could not be started.
    static std::string Run(const std::string& command) {
        std::string output;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe))
                output += buffer;
            ::pclose(pipe);
        }
        return output;
    }
    // The program's visible window of that client size: its place on the screen.
    bool FindWindow(wxSize size, wxPoint& place, int seconds = 20) {
        // Makes 10 tries a second, 200 by default. The time the xdotool calls take comes on top,
        // so the real wait can be longer than the seconds given.
        for (int i = 0; i < seconds * 10; ++i) {
            std::string ids = Run("xdotool search --onlyvisible --classname vantrel 2>/dev/null");
            std::istringstream lines(ids);
            std::string id;
            while (std::getline(lines, id)) {
                std::string geometry = Run("xdotool getwindowgeometry --shell " + id);
                // Reset for every window. One that closes between the search and this query prints
                // no geometry, stays at 0 by 0 and so does not match.
                int x = 0, y = 0, w = 0, h = 0;
                std::istringstream values(geometry);
                std::string line;
                while (std::getline(values, line)) {
                    // The rfind with position 0 tests only the start of the line, and substr then
                    // skips the key: "WIDTH=480" gives 480.
                    if (line.rfind("X=", 0) == 0)
                        x = std::stoi(line.substr(2));
                    if (line.rfind("Y=", 0) == 0)
                        y = std::stoi(line.substr(2));
                    if (line.rfind("WIDTH=", 0) == 0)
                        w = std::stoi(line.substr(6));
                    if (line.rfind("HEIGHT=", 0) == 0)
                        h = std::stoi(line.substr(7));
                }
                // The size is the only thing that tells the dialogs apart here, so it must match
                // to the pixel. The first window that fits is taken, and place is left alone when
                // none does.
                if (w == size.x && h == size.y) {
                    place = wxPoint(x, y);
                    return true;
                }
            }
            ::usleep(100000);
        }
        return false;
    }
    static void ClickScreen(wxPoint p) {
        Run("xdotool mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1");
    }
    // Where a control of a dialog stands, measured on the same template in this process.
    static std::pair<wxSize, wxPoint> Measure(UINT templateId, int controlId) {
        // The program's dialog cannot be asked for its controls from outside, so the same template
        // is built here and measured. The result is the client size, for FindWindow, and the
        // centre of the control within it. A control at (100, 40) of 80x24 has its centre at (140,
        // 52); with the window found at (300, 200) the click goes to (440, 252).
        CDialog dialog(templateId);
        dialog.Create(templateId);
        wxRect r = dialog.GetDlgItem(controlId)->GetRect();
        std::pair<wxSize, wxPoint> result{dialog.GetClientSize(),
                                          r.GetPosition() + wxPoint(r.width / 2, r.height / 2)};
        dialog.Destroy();
        return result;
    }
    std::unique_ptr<CTempFolder> m_home;
    fs::path m_codeFile;
    pid_t m_pid = -1;
};
} // namespace

TEST_F(RealProgram, QuitInTheOpeningDialogEndsTheProgram) {
    // The shell prints where xdotool is, or nothing when it is not there, in which case the test
    // is skipped and does not fail.
    if (Run("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    // With the tip off and the opening dialog on, the opening dialog is the first window to wait
    // for.
    Settings("[HKEY_CURRENT_USER\\Software\\Orlinsk\\Vantrel 4.0\\Tip]\r\n\"StartUp\"=dword:00000001\r\n\r\n"
             "[HKEY_CURRENT_USER\\Software\\Orlinsk\\Vantrel 4.0\\UserPreferences]\r\n"
             "\"ShowOpeningDlg\"=dword:00000001\r\n");
    auto [size, quit] = Measure(IDD_OPENING, IDC_OPENING_QUIT);
    Launch(nullptr);
    wxPoint place;
    ASSERT_TRUE(FindWindow(size, place)) << "no opening dialog on the screen";
    ::usleep(800000); // mapped is not yet ready for input
    ClickScreen(place + quit);
    // A program that hangs gives -1 here and a crash gives another code, so 0 proves that Quit
    // ended it in the normal way.
    EXPECT_EQ(WaitForExit(20), 0);
}

TEST_F(RealProgram, AFirstStartShowsTheTipOfTheDayAndRemembersWhereTheTipsStand) {
    if (Run("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    auto [size, close] = Measure(IDD_TIP, IDOK);
    // No settings are written before this, which makes it a first start. The click below only
    // closes the tip, so it is the posted command that ends the program.
    Launch("57665"); // File > Exit once start-up is over
    wxPoint place;
    ASSERT_TRUE(FindWindow(size, place)) << "no tip of the day on the screen";
    ::usleep(800000);
    ClickScreen(place + close);
    EXPECT_EQ(WaitForExit(20), 0);
    // Read only after the program has ended, when its settings have been written.
    std::string settings = ReadSettings();
    EXPECT_NE(settings.find("\"StartUp\"=dword:00000000"), std::string::npos) << settings;
    // These two lines work together: the value must be there, and it must not be zero, so the
    // position has moved past the tip that was shown.
    EXPECT_NE(settings.find("\"FilePos\"=dword:"), std::string::npos);
    EXPECT_EQ(settings.find("\"FilePos\"=dword:00000000"), std::string::npos);
    EXPECT_NE(settings.find("\"TimeStamp\"="), std::string::npos);
}

namespace {
// A project with pages that can be renamed, for the page list.
std::vector<std::string> g_pageNames;
// Each successful rename as "old > new". SetUp does not clear this list or the page names, so the
// test using them sets both itself.
std::vector<std::string> g_renames;

// A project whose pages are just the names in g_pageNames. The ids follow from the position, so a
// page keeps its id when its name changes.
class CPagesProject : public CFakeSiteProject {
public:
    BOOL OnOpenDocument(const char*) override { return TRUE; }
    int GetPageCount() const override { return static_cast<int>(g_pageNames.size()); }
    CString GetPageName(int i) const override { return InRange(i) ? g_pageNames[size_t(i)].c_str() : ""; }
    CString GetPageId(int i) const override { return InRange(i) ? ("ID" + std::to_string(i)).c_str() : ""; }
    // Ignores case, so "contact" finds "Contact". The refusal in the test below rests on this.
    int FindPage(const char* name) const override {
        for (int i = 0; i < GetPageCount(); ++i) {
            if (GetPageName(i).CompareNoCase(name) == 0)
                return i;
        }
        return -1;
    }
    BOOL RenamePage(const char* oldName, const char* newName) override {
        // An unknown old name changes nothing and records nothing. Whether the new name is already
        // taken is not checked here, so the page list has to refuse that before it calls this.
        int i = FindPage(oldName);
        if (i < 0)
            return FALSE;
        g_pageNames[size_t(i)] = newName;
        g_renames.push_back(std::string(oldName) + " > " + newName);
        return TRUE;
    }
    BOOL IsClosed() const override { return TRUE; }

private:
    bool InRange(int i) const { return i >= 0 && i < GetPageCount(); }
};
} // namespace

TEST_F(StartUpPaths, RenamePageFromThePageListTakesTheTypedName) {
    g_pageNames = {"Home", "Untitled 2", "Contact"};
    g_renames.clear();
    // Replaces the recording project chosen in SetUp, and has to come before Start to take effect.
    MakeProjectsOf<CPagesProject>();
    Prefer("Tip", "StartUp", 1);
    // An empty script is enough because the tip is off and the opening dialog is not asked for. A
    // dialog that appeared anyway would have nobody to close it.
    CUiScript none;
    ASSERT_TRUE(Start(none));
    CMainFrame* frame = GetMainFrame();
    frame->OpenProject("/home/pat/Sites/Garden.rnx");
    auto* bar = dynamic_cast<IPageListRows*>(frame->GetPageListBar());
    ASSERT_NE(bar, nullptr) << "no page list bar";
    ASSERT_EQ(bar->GetRowCount(), 3);
    PumpEvents(20);
    wxListCtrl* list = nullptr;
    if (auto* pageList = dynamic_cast<CPageListBar*>(frame->GetPageListBar()))
        list = pageList->GetList();
    ASSERT_NE(list, nullptr);
    SaveShot(frame, "512-rename-page-list-before");

    std::string refusal;
    // Renames the second row through the real command and returns the name the dialog showed at
    // first. With refused set, the script also expects the error dialog and closes it.
    auto rename = [&](const std::string& typed, bool refused) {
        CUiScript script;
        std::string shownName;
        script
            .Do([frame, list] {
                // The command opens a modal dialog and does not return until that closes. Queued
                // with CallAfter, it runs after this step has ended, so the script is free to go
                // on and work the dialog.
                frame->CallAfter([frame, list] {
                    // The row is selected as the command comes: with no page window open, the page list
                    // lets go of its selection at the next idle time.
                    list->SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
                    wxCommandEvent command(wxEVT_MENU, CommandToWxId(ID_RENAME_PAGE));
                    command.SetEventObject(frame);
                    frame->HandleWindowEvent(command);
                });
            })
            .WaitFor([] { return FindShownDialog(IDD_RENAME_PAGE) != nullptr; })
            .Settle()
            .Do([&] {
                CDialog* dialog = FindShownDialog(IDD_RENAME_PAGE);
                EXPECT_EQ(dialog->GetTitle(), "Rename Page");
                // Read before the typing replaces it, since this is the proof that the dialog
                // opened for the right row.
                shownName = FromWx(Edit(dialog, IDC_RENAME_NEW_NAME)->GetValue()).str();
                TypeInto(Edit(dialog, IDC_RENAME_NEW_NAME), typed);
            })
            .WaitFor([&] {
                // The dialog is looked up again at every poll and checked for null, so no pointer
                // is kept from an earlier step.
                CDialog* dialog = FindShownDialog(IDD_RENAME_PAGE);
                return dialog && Edit(dialog, IDC_RENAME_NEW_NAME)->GetValue() == typed;
            })
            .Do([] { PressKey(WXK_RETURN); })
            .WaitFor([] { return FindShownDialog(IDD_RENAME_PAGE) == nullptr; });
        // Unlike Grid Size, the rename dialog has already closed when the refusal comes. That is
        // why the step above waits for it to go before the error dialog is looked for.
        if (refused) {
            // The page list says why in the error dialog.
            script.WaitFor([] { return FindShownWindow<CErrorDialog>() != nullptr; })
                .Settle()
                .Do([&] {
                    CErrorDialog* error = FindShownWindow<CErrorDialog>();
                    refusal = error->GetMessage().str();
                    SaveShot(error, "512-rename-refused");
                    ClickOn(error->GetDlgItem(IDOK));
                })
                .WaitFor([] { return FindShownWindow<CErrorDialog>() == nullptr; });
        }
        script.Start();
        // Start-up is over and no modal loop is running at this point, so the test pumps the
        // events that drive the script. A script that times out ends the wait too.
        EXPECT_TRUE(PumpEventsUntil([&] { return script.Finished() || script.TimedOut(); }, 2000));
        script.Stop();
        PumpEvents(5);
        return shownName;
    };
    EXPECT_EQ(rename("Our Garden", false), "Untitled 2");
    EXPECT_EQ(g_renames, std::vector<std::string>{"Untitled 2 > Our Garden"});
    EXPECT_EQ(bar->GetRowText(1), "Our Garden");
    EXPECT_TRUE(m_prompts.Asked().empty());
    SaveShot(frame, "512-rename-page-list-after");
    // A name the page list refuses (another page has it) is reported, and nothing changes.
    EXPECT_EQ(rename("contact", true), "Our Garden");
    EXPECT_FALSE(refusal.empty());
    // Still 1, so the refused name never got as far as RenamePage.
    EXPECT_EQ(g_renames.size(), 1u);
    EXPECT_EQ(bar->GetRowText(1), "Our Garden");
}

TEST_F(StartUpPaths, TheHelpAndViewMenusOpenTheTipOfTheDayAndThePreferences) {
    WriteFile(m_program / "tips.txt", "The only tip.\n");
    Prefer("Tip", "StartUp", 1);
    CUiScript none;
    ASSERT_TRUE(Start(none));
    CMainFrame* frame = GetMainFrame();
    // Queues a menu command for the main window, for the same reason as in the rename test: its
    // dialog is modal and would hold up the script step that sent it. The id is copied, as the
    // call runs after send has returned.
    auto send = [frame](UINT id) {
        frame->CallAfter([frame, id] {
            wxCommandEvent command(wxEVT_MENU, CommandToWxId(id));
            command.SetEventObject(frame);
            frame->HandleWindowEvent(command);
        });
    };
    // Filled in the order the dialogs appear, so the comparison at the end checks their texts and
    // their order at once.
    std::vector<std::string> opened;
    CUiScript script;
    script
        .Do([&] { send(ID_TIP_OF_THE_DAY); }) // Help > Tip of the Day, though tips are off at start-up
        .WaitFor([] { return FindShownDialog(IDD_TIP) != nullptr; })
        .Settle()
        .Do([&] {
            auto* tips = static_cast<CTipDialog*>(FindShownDialog(IDD_TIP));
            opened.push_back(tips->GetShownTip().str());
            ClickOn(tips->GetDlgItem(IDOK)); // Close
        })
        .WaitFor([] { return FindShownDialog(IDD_TIP) == nullptr; })
        .Do([&] { send(ID_PROGRAM_PREFERENCES); }) // View > Program Preferences...
        .WaitFor([] { return FindShownDialog(IDD_PREFERENCES) != nullptr; })
        .Settle()
        .Do([&] {
            opened.push_back(FromWx(FindShownDialog(IDD_PREFERENCES)->GetTitle()).str());
            // Cancel closes the preferences, and the last wait makes sure the dialog is gone
            // before TearDown destroys the main window.
            ClickOn(FindShownDialog(IDD_PREFERENCES)->GetDlgItem(IDCANCEL));
        })
        .WaitFor([] { return FindShownDialog(IDD_PREFERENCES) == nullptr; });
    script.Start();
    EXPECT_TRUE(PumpEventsUntil([&] { return script.Finished() || script.TimedOut(); }, 2000));
    script.Stop();
    EXPECT_EQ(opened, (std::vector<std::string>{"The only tip.", "Vantrel Preferences"}));
}
