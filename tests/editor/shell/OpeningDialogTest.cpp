// The opening dialog: the recent projects it lists, Open and Remove on them, the buttons' end codes and
// the template step; and the project progress window's texts and steps.
#include "DialogTestSupport.h"

#include "editor/res/DialogIds.h"
#include "editor/shell/ui/ShellHooks.h"
#include "editor/shell/ui/dialogs/OpeningDialog.h"
#include "editor/shell/ui/dialogs/ProjectProgressDialog.h"

#include <wx/gauge.h>
#include <wx/listbox.h>

namespace {
class OpeningDialogTest : public ShellFixture {
protected:
    // The base fixture is set up first and torn down last. In between, the prompts object is lent
    // to the program by address, so TearDown has to withdraw it before the fixture and its
    // m_prompts are destroyed.
    void SetUp() override {
        ShellFixture::SetUp();
        SetUserPrompts(&m_prompts);
    }
    void TearDown() override {
        // Hooks set by a test are lambdas holding references to that test's locals. Left in place,
        // they would be called by a later test with those locals gone.
        GetShellHooks() = CShellHooks{};
        SetUserPrompts(nullptr);
        ShellFixture::TearDown();
    }
    // The recent list, first entry first.
    void SetRecent(const std::vector<std::string>& paths) {
        // Add puts each path at the front, so the paths go in backwards: for A, B it adds B and
        // then A, which leaves A first as the caller wrote it.
        CRecentFileList* recent = GetUserPreferences()->GetRecentFileList();
        for (auto it = paths.rbegin(); it != paths.rend(); ++it)
            recent->Add(it->c_str());
    }
    // Yields null when the control is missing or is no list box. The callers use the result at
    // once, so it may only be called while the dialog's controls exist.
    static wxListBox* List(CDialog& dialog) {
        return wxDynamicCast(dialog.GetDlgItem(IDC_OPENING_RECENT_LIST), wxListBox);
    }
    // The rows as displayed, not the paths behind them. A path without ".rnx" shows up here as an
    // empty string and still takes its row.
    static std::vector<std::string> Rows(CDialog& dialog) {
        std::vector<std::string> rows;
        for (unsigned i = 0; i < List(dialog)->GetCount(); ++i)
            rows.push_back(std::string(List(dialog)->GetString(i).utf8_str()));
        return rows;
    }
    // Sends the click straight to the button's handler without using the pointer. The handler has
    // finished when this returns, so a test may check the outcome on the next line; ClickOn is
    // used where real input matters.
    static void Press(CDialog& dialog, int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog.GetDlgItem(id));
        dialog.GetDlgItem(id)->GetEventHandler()->ProcessEvent(click);
    }
    CScriptedPrompts m_prompts;
};
} // namespace

TEST(OpeningDialogNames, TheNameIsTheFileNameBeforeRnx) {
    // The name is cut at ".rnx" in any case, not at the last dot, so "old.rnx.bak" gives "old".
    // Both kinds of slash count as separators, and a last part without ".rnx" gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/pat/Sites/Family Site.rnx", "Family Site"},
        {"C:\\Sites\\Shop.RNX", "Shop"},
        {"/home/pat/old.rnx.bak", "old"},
        {"/home/pat/Notes.txt", ""},
        {"/home/pat/my.rnx/Inner", ""}, // ".rnx" only counts after the last separator
        {"Plain.rnx", "Plain"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(COpeningDialog::GetRecentDisplayName(path), name) << path;
}

TEST_F(OpeningDialogTest, RecentProjectsAreListedInOrderWithTheFirstSelected) {
    SetRecent({"/home/pat/Sites/Family Site.rnx", "/home/pat/Notes", "/home/pat/Shop.rnx"});
    COpeningDialog dialog;
    CUiScript script;
    script.Settle().Do([&] {
        EXPECT_EQ(dialog.GetTitle(), "");
        // The middle path has no ".rnx" and becomes an empty row. It must not be left out, or
        // "Shop" would move up to row 1 and no longer match its place in the recent list.
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Family Site", "", "Shop"}));
        EXPECT_EQ(List(dialog)->GetSelection(), 0);
        EXPECT_TRUE(List(dialog)->IsEnabled());
        // An entry listed as an empty line still opens.
        List(dialog)->SetSelection(1);
        Press(dialog, IDC_OPENING_OPEN_RECENT);
    });
    EXPECT_EQ(RunScripted(dialog, script), COpeningDialog::END_RECENT);
    // The path has to come from the row's position, as the row's text is empty. The dialog object
    // can still be asked because it outlives its modal run.
    EXPECT_EQ(dialog.GetChosenPath(), "/home/pat/Notes");
}

TEST_F(OpeningDialogTest, ADoubleClickOpensTheRecentProject) {
    SetRecent({"/home/pat/A.rnx", "/home/pat/B.rnx"});
    COpeningDialog dialog;
    CUiScript script;
    script.Settle().Do([&] {
        wxListBox* list = List(dialog);
        // A point one and a half character heights down, plus 4, to hit the second row without
        // knowing the exact row height. With characters 16 pixels high this is 28, which lies in
        // the second row for rows of 15 to 28 pixels.
        int row = list->GetCharHeight() + list->GetCharHeight() / 2 + 4;
        DoubleClickAt(list, wxPoint(20, row));
    });
    EXPECT_EQ(RunScripted(dialog, script), COpeningDialog::END_RECENT);
    EXPECT_EQ(dialog.GetChosenPath(), "/home/pat/B.rnx");
}

TEST_F(OpeningDialogTest, AnEmptyListIsDisabledAndOpenAndRemoveDoNothing) {
    COpeningDialog dialog;
    CUiScript script;
    script.Settle()
        .Do([&] {
            EXPECT_FALSE(List(dialog)->IsEnabled());
            EXPECT_TRUE(Rows(dialog).empty());
            // Only the list is disabled. Open stays enabled, so its handler has to cope with there
            // being no selected row.
            EXPECT_TRUE(dialog.GetDlgItem(IDC_OPENING_OPEN_RECENT)->IsEnabled());
            Press(dialog, IDC_OPENING_OPEN_RECENT);
            Press(dialog, IDC_OPENING_REMOVE);
        })
        .Settle()
        .Do([&] {
            // The settling before this gives an end requested by either press time to take effect;
            // the dialog must still be up afterwards.
            EXPECT_TRUE(dialog.IsShown());
            Press(dialog, IDC_OPENING_QUIT);
        });
    EXPECT_EQ(RunScripted(dialog, script), COpeningDialog::END_QUIT);
    EXPECT_TRUE(dialog.GetChosenPath().IsEmpty());
}

TEST_F(OpeningDialogTest, RemoveDropsTheEntryAndSavesAtOnceAndTheLastOneDisablesTheList) {
    SetRecent({"/home/pat/A.rnx", "/home/pat/B.rnx"});
    COpeningDialog dialog;
    CUiScript script;
    script.Settle().Do([&] {
        // Row 1 is the last row, so after removing it the selection cannot stay at its index and
        // has to move to row 0.
        List(dialog)->SetSelection(1);
        Press(dialog, IDC_OPENING_REMOVE);
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"A"}));
        EXPECT_EQ(List(dialog)->GetSelection(), 0);
        // Written and saved already, not only at exit.
        EXPECT_EQ(GetAppProfile().GetProfileString("Recent File List", "File1", ""), "/home/pat/A.rnx");
        // The default "none" tells a value that is gone from one stored as an empty text, which a
        // default of "" could not do.
        EXPECT_EQ(GetAppProfile().GetProfileString("Recent File List", "File2", "none"), "none");
        // The default of 0 proves that 8 was really written, and so that Remove saved the other
        // preferences along with the list.
        EXPECT_EQ(GetAppProfile().GetProfileInt("UserPreferences", "MRUMax", 0), 8u);
        // Works on the selection the first Remove left at row 0; nothing is selected again in
        // between. With no rows left the list becomes disabled.
        Press(dialog, IDC_OPENING_REMOVE);
        EXPECT_TRUE(Rows(dialog).empty());
        EXPECT_FALSE(List(dialog)->IsEnabled());
        EXPECT_EQ(GetAppProfile().GetProfileString("Recent File List", "File1", "none"), "none");
        // Escape must end with the same code as the Cancel button, END_CLOSE.
        PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(RunScripted(dialog, script), COpeningDialog::END_CLOSE);
}

TEST_F(OpeningDialogTest, EachButtonEndsWithItsCode) {
    const std::pair<int, int> buttons[] = {
        {IDC_OPENING_NEW, COpeningDialog::END_NEW},
        {IDC_OPENING_OPEN, COpeningDialog::END_OPEN},
        {IDC_OPENING_QUIT, COpeningDialog::END_QUIT},
        {IDCANCEL, COpeningDialog::END_CLOSE},
    };
    for (const auto& [button, code] : buttons) {
        // A new dialog and script for each button, since each pass runs one dialog to its end.
        COpeningDialog dialog;
        CUiScript script;
        // The button is copied into the capture by name because a structured binding cannot be
        // captured by a plain [&] before C++20.
        script.Settle().Do([&, button = button] { ClickOn(dialog.GetDlgItem(button)); });
        EXPECT_EQ(RunScripted(dialog, script), code) << button;
    }
    // Without a main window Run carries nothing out; Quit still answers IDC_OPENING_QUIT.
    COpeningDialog quit;
    CUiScript script;
    script.Settle().Do([&] { Press(quit, IDC_OPENING_QUIT); });
    // Run is the call under test and contains the modal loop, so RunScripted cannot be used. The
    // script has to be started beforehand; nothing after Run executes until the dialog has ended.
    script.Start();
    EXPECT_EQ(quit.Run(), IDC_OPENING_QUIT);
}

TEST_F(OpeningDialogTest, TemplateCancelledOrUnavailableLeavesTheDialogOpen) {
    int templatesShown = 0;
    // Stands in for the template dialog and counts its calls, which proves that the button reached
    // the hook. The counter is held by reference, so the hook may not outlive this test.
    GetShellHooks().runPageTemplatesDialog = [&](wxWindow*, CString& path) {
        ++templatesShown;
        path.Empty();
        return 2; // cancelled
    };
    COpeningDialog dialog;
    CUiScript script;
    script.Settle()
        .Do([&] { Press(dialog, IDC_OPENING_TEMPLATE); })
        .Settle()
        .Do([&] {
            EXPECT_EQ(templatesShown, 1);
            EXPECT_TRUE(dialog.IsShown());
            // OK with a template, but no main window to make the project in.
            GetShellHooks().runPageTemplatesDialog = [&](wxWindow*, CString& path) {
                ++templatesShown;
                path = "/templates/Home.lvx";
                return 1;
            };
            Press(dialog, IDC_OPENING_TEMPLATE);
        })
        .Settle()
        .Do([&] {
            EXPECT_EQ(templatesShown, 2);
            EXPECT_TRUE(dialog.IsShown());
            // With the hooks back to their defaults there is no template dialog to show at all.
            // The press must then do nothing, and Cancel must still work.
            GetShellHooks() = CShellHooks{};
            Press(dialog, IDC_OPENING_TEMPLATE);
            EXPECT_TRUE(dialog.IsShown());
            Press(dialog, IDCANCEL);
        });
    EXPECT_EQ(RunScripted(dialog, script), COpeningDialog::END_CLOSE);
}

TEST_F(OpeningDialogTest, TheProjectProgressShowsWhatHappensAndStepsPerPage) {
    struct Mode {
        int saving;
        const char* wait;
        const char* action;
    };
    // The two action texts are compared exactly: the one for opening ends in a space after the
    // colon, the one for saving does not.
    const Mode modes[] = {{1, "Please wait while your Project is being saved.", "Saving Page:"},
                          {0, "Please wait while your Project is being opened.", "Opening Project: "}};
    for (const Mode& mode : modes) {
        CProjectProgressDialog progress;
        // Range, name and mode are set before Create, because the texts and the bar are expected
        // to be right as soon as the window exists.
        progress.m_nRangeMax = 3;
        progress.m_strProjectName = "Home";
        progress.m_bSaving = mode.saving;
        ASSERT_TRUE(progress.Create());
        EXPECT_TRUE(progress.IsShown());
        EXPECT_EQ(progress.GetDlgItemText(IDC_PROJECT_PROGRESS_WAIT), mode.wait);
        EXPECT_EQ(progress.GetDlgItemText(IDC_PROJECT_PROGRESS_ACTION), mode.action);
        EXPECT_EQ(progress.GetDlgItemText(IDC_PROJECT_PROGRESS_NAME), "Home");
        EXPECT_EQ(progress.GetProgressPos(), 0);
        for (const char* page : {"Home", "About Us", "Contact"}) {
            // The name goes in before the step, since StepProgress both advances the bar by one
            // and shows the name set at that moment.
            progress.m_strProjectName = page;
            progress.StepProgress();
            EXPECT_EQ(progress.GetDlgItemText(IDC_PROJECT_PROGRESS_NAME), page);
        }
        // Three pages with a range of 3 fill the bar exactly: one step for each page, and the
        // first name shown by Create does not count as one.
        EXPECT_EQ(progress.GetProgressPos(), 3);
        auto* bar = wxDynamicCast(progress.GetDlgItem(IDC_PROJECT_PROGRESS_BAR), wxGauge);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetRange(), 3);
    }
}
