// The shell's small dialogs: their checks and messages, their results, and what the preferences
// dialog stores.
#include "DialogTestSupport.h"

#include "editor/res/DialogIds.h"
#include "editor/shell/ui/dialogs/AddAnchorDialog.h"
#include "editor/shell/ui/dialogs/AnimationDelayDialog.h"
#include "editor/shell/ui/dialogs/ArrangeObjectsDialog.h"
#include "editor/shell/ui/dialogs/BulletStyleDialog.h"
#include "editor/shell/ui/dialogs/CompressionDialog.h"
#include "editor/shell/ui/dialogs/GridSizeDialog.h"
#include "editor/shell/ui/dialogs/HelpDialogs.h"
#include "editor/shell/ui/dialogs/HomePageUrlDialog.h"
#include "editor/shell/ui/dialogs/MissingFileDialog.h"
#include "editor/shell/ui/dialogs/ProgramPreferencesDialog.h"
#include "editor/shell/ui/dialogs/ProjectNotFoundDialog.h"
#include "editor/shell/ui/dialogs/QuestionDialogs.h"
#include "editor/shell/ui/dialogs/RenamePageDialog.h"
#include "editor/shell/ui/dialogs/ResizeGraphicsDialog.h"
#include "editor/shell/ui/dialogs/ViewSourceDialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

namespace {
class SmallDialogs : public ShellFixture {
protected:
    // The base fixture is set up first and taken down last, so the prompts are installed only
    // while its environment exists.
    void SetUp() override {
        ShellFixture::SetUp();
        SetUserPrompts(&m_prompts);
    }
    void TearDown() override {
        // The program was given a bare pointer to m_prompts. It is withdrawn here, before the
        // member is destroyed along with the fixture.
        SetUserPrompts(nullptr);
        ShellFixture::TearDown();
    }
    // wxDynamicCast gives null when the control is of another class, and the callers use the
    // result unchecked, so the id must name a text control of that dialog.
    static wxTextCtrl* Edit(CDialog& dialog, int id) {
        return wxDynamicCast(dialog.GetDlgItem(id), wxTextCtrl);
    }
    // Sends the button's event straight to its handler without moving the mouse. ProcessEvent
    // returns only after the handlers have run, so the next line of a test can check the outcome
    // without waiting.
    static void Press(CDialog& dialog, int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog.GetDlgItem(id));
        dialog.GetDlgItem(id)->GetEventHandler()->ProcessEvent(click);
    }
    static void Check(CDialog& dialog, int id, bool on) {
        auto* box = wxDynamicCast(dialog.GetDlgItem(id), wxCheckBox);
        box->SetValue(on);
        // wxCheckBox::SetValue sends no event of its own. This one is built by hand so that the
        // dialog's click handler runs, with the new state in SetInt for handlers that ask
        // IsChecked.
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetInt(on);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
    // Gives the recorded messages as plain strings in the order they were raised. Comparing the
    // whole vector also checks their number, so an extra message fails a test just as a wrong one
    // does.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& q : m_prompts.Asked())
            texts.push_back(q.text.str());
        return texts;
    }
    // Google Test builds a new fixture for each test, so this starts empty. Tests that loop over
    // cases have to clear it themselves.
    CScriptedPrompts m_prompts;
};
} // namespace

TEST_F(SmallDialogs, GridSizeTakesSixTo144AndRefusesTheRestWithItsReason) {
    const char* const kLess = "Grid values cannot be less than 6 pixels. Please enter a value that is 6 or "
                              "greater and 144 or less.";
    const char* const kMore = "Grid values cannot be greater than 144 pixels. Please enter a value that is 6 "
                              "or greater and 144 or less.";
    struct Case {
        const char *horizontal, *vertical, *message;
    };
    // The rows fix the order of the checks. Text that is no positive integer gets its own message,
    // and "-8" counts as such while "0" passes on to the range check. Both lower limits come
    // before the upper ones: 145 by 5 is reported as too small, not too large. Two bad values, as
    // in 0 by 0, still give one message.
    const Case refused[] = {
        {"5", "6", kLess},
        {"6", "5", kLess},
        {"145", "6", kMore},
        {"6", "200", kMore},
        {"145", "5", kLess},
        {"0", "0", kLess},
        {"six", "6", "Please enter a positive integer."},
        {"-8", "6", "Please enter a positive integer."},
    };
    for (const Case& c : refused) {
        // Each case expects exactly one message, so those of the case before have to go.
        m_prompts.Clear();
        CGridSizeDialog dialog;
        // 12 is neither the default of 6 nor a value typed below, so the check after Cancel can
        // tell a kept grid from a reset or an overwritten one.
        dialog.SetGridSize(12, 12);
        CUiScript script;
        script.Settle().Do([&] {
            EXPECT_EQ(Edit(dialog, IDC_GRID_HORIZONTAL)->GetValue(), "12");
            Edit(dialog, IDC_GRID_HORIZONTAL)->SetValue(c.horizontal);
            Edit(dialog, IDC_GRID_VERTICAL)->SetValue(c.vertical);
            Press(dialog, IDOK);
            // A refused OK must leave the dialog open. The script then has to cancel it, or the
            // modal run would not end.
            EXPECT_TRUE(dialog.IsShown());
            EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.horizontal << " " << c.vertical;
            // What was typed is still there to be corrected.
            EXPECT_EQ(Edit(dialog, IDC_GRID_HORIZONTAL)->GetValue(), c.horizontal);
            Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(RunScripted(dialog, script), IDCANCEL);
        EXPECT_EQ(dialog.GetGridSize(), CSize(12, 12)) << "Cancel keeps the grid";
    }
    // Each field is tried at both limits, 6 and 144. The third pair shows that blanks around a
    // number are accepted; std::atoi skips the leading one and stops at the trailing one, so 24 is
    // expected.
    for (const auto& [h, v] : {std::pair{"6", "144"}, std::pair{"144", "6"}, std::pair{" 24 ", "24"}}) {
        CGridSizeDialog dialog;
        CUiScript script;
        // h and v are structured bindings, which a C++17 lambda cannot capture by name. The
        // initialisers copy them into ordinary captures.
        script.Settle().Do([&, h = h, v = v] {
            EXPECT_EQ(Edit(dialog, IDC_GRID_HORIZONTAL)->GetValue(), "6"); // the default grid
            Edit(dialog, IDC_GRID_HORIZONTAL)->SetValue(h);
            Edit(dialog, IDC_GRID_VERTICAL)->SetValue(v);
            Press(dialog, IDOK);
        });
        EXPECT_EQ(RunScripted(dialog, script), IDOK);
        EXPECT_EQ(dialog.GetGridSize(), CSize(std::atoi(h), std::atoi(v)));
    }
}

namespace {
// Stands in for the view and keeps one row per call: width, height, horizontal and vertical
// spacing. An empty list therefore proves that nothing was arranged. The casts make the unsigned
// spacings fit a list of long without a narrowing error.
struct CArrangeRecorder : IArrangeObjectsTarget {
    std::vector<std::vector<long>> calls;
    void ArrangeObjects(int w, int h, UINT hs, UINT vs) override {
        calls.push_back({w, h, long(hs), long(vs)});
    }
};
} // namespace

TEST_F(SmallDialogs, ArrangeChecksEachValueOnceAndArrangesOnlyOnAGoodOK) {
    struct Case {
        int edit;
        const char* value;
        const char* message;
    };
    // One row per field. Width and height allow 10 to 1000, the two spacings 1 to 1000, and text
    // that is no number gets a different message from one out of range.
    const Case refused[] = {
        {IDC_ARRANGE_WIDTH, "5", "Please enter an integer between 10 and 1000."},
        {IDC_ARRANGE_HEIGHT, "1001", "Please enter an integer between 10 and 1000."},
        {IDC_ARRANGE_HORIZONTAL, "0", "Please enter an integer between 1 and 1000."},
        {IDC_ARRANGE_VERTICAL, "x", "Please enter a positive integer."},
    };
    for (const Case& c : refused) {
        m_prompts.Clear();
        CArrangeRecorder view;
        CArrangeObjectsDialog dialog(&view);
        CUiScript script;
        script.Settle().Do([&] {
            Edit(dialog, c.edit)->SetValue(c.value);
            // Only the width row ends up with two bad values, 5 in the width and 3 in the height.
            // Both would give the same text, so this row proves that there is a single message,
            // not which field it came from.
            Edit(dialog, IDC_ARRANGE_WIDTH == c.edit ? IDC_ARRANGE_HEIGHT : IDC_ARRANGE_WIDTH)
                ->SetValue("3"); // a second bad value is not reported as well: the first stops the check
            // In the other rows the "3" has just gone into the width. It is replaced by a good 50
            // so that the row's own value is the only one left to refuse.
            if (c.edit != IDC_ARRANGE_WIDTH)
                Edit(dialog, IDC_ARRANGE_WIDTH)->SetValue("50");
            Press(dialog, IDOK);
            EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.value;
            EXPECT_TRUE(dialog.IsShown());
            Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(RunScripted(dialog, script), IDCANCEL);
        // Neither the refused OK nor the Cancel may reach the view.
        EXPECT_TRUE(view.calls.empty());
    }
    CArrangeRecorder view;
    CArrangeObjectsDialog dialog(&view);
    CUiScript script;
    script.Settle().Do([&] {
        EXPECT_EQ(Edit(dialog, IDC_ARRANGE_WIDTH)->GetValue(), "100");
        EXPECT_EQ(Edit(dialog, IDC_ARRANGE_HORIZONTAL)->GetValue(), "10");
        Edit(dialog, IDC_ARRANGE_WIDTH)->SetValue("200");
        Edit(dialog, IDC_ARRANGE_VERTICAL)->SetValue("1000");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(RunScripted(dialog, script), IDOK);
    // The width and the vertical spacing were typed, the latter at its upper limit. The height of
    // 100 and the horizontal spacing of 10 are the dialog's starting values, passed on untouched.
    EXPECT_EQ(view.calls, (std::vector<std::vector<long>>{{200, 100, 10, 1000}}));
}

TEST_F(SmallDialogs, TheAnimationDelayStopsAt1And2000AndOKTakesTheArrowsPosition) {
    CAnimationDelayDialog dialog;
    // One step above the minimum, so a single click reaches the limit and the next one tests it.
    dialog.m_nDelay = 2;
    CUiScript script;
    script.Settle()
        .Do([&] {
            EXPECT_EQ(dialog.m_pSpin->GetMin(), 1);
            EXPECT_EQ(dialog.m_pSpin->GetMax(), 2000);
            EXPECT_EQ(dialog.m_pSpin->GetValue(), 2);
            EXPECT_EQ(Edit(dialog, IDC_ANIMATION_DELAY)->GetValue(), "2");
            wxSize size = dialog.m_pSpin->GetClientSize();
            ClickAt(dialog.m_pSpin, wxPoint(size.x / 4, size.y / 2)); // down to 1 (minus is on the left)
        })
        .WaitFor([&] { return Edit(dialog, IDC_ANIMATION_DELAY)->GetValue() == "1"; })
        .Do([&] {
            // This click should change nothing, so there is no new value to wait for; waiting for
            // "1" would succeed at once. The script lets the dialog settle instead, then checks
            // that the position has not moved.
            wxSize size = dialog.m_pSpin->GetClientSize();
            ClickAt(dialog.m_pSpin, wxPoint(size.x / 4, size.y / 2)); // no lower than 1
        })
        .Settle(6)
        .Do([&] {
            EXPECT_EQ(dialog.m_pSpin->GetValue(), 1);
            EXPECT_EQ(dialog.GetSpinPosition(), 1);
            // Sets the arrows to the upper limit directly, so the click that follows is the one
            // that would go past it. Three quarters of the width falls on the right half, the plus
            // side.
            dialog.m_pSpin->SetValue(2000);
            wxSize size = dialog.m_pSpin->GetClientSize();
            ClickAt(dialog.m_pSpin, wxPoint(size.x * 3 / 4, size.y / 2)); // no higher than 2000
        })
        .Settle(6)
        .Do([&] {
            EXPECT_EQ(dialog.m_pSpin->GetValue(), 2000);
            // Typed numbers count when the arrows would take them, the rest leaves the arrows' place.
            Edit(dialog, IDC_ANIMATION_DELAY)->SetValue("35");
            EXPECT_EQ(dialog.GetSpinPosition(), 35);
            // 5000 is out of range, so the position falls back to the arrows' own. That is 2000
            // and not the 35 typed before, which shows that typing a number does not move the
            // arrows.
            Edit(dialog, IDC_ANIMATION_DELAY)->SetValue("5000");
            EXPECT_EQ(dialog.GetSpinPosition(), 2000);
            Edit(dialog, IDC_ANIMATION_DELAY)->SetValue("soon");
            EXPECT_EQ(dialog.GetSpinPosition(), 2000);
            // The arrows still stand at 2000 and the dialog began at 2, so a delay of 35 after OK
            // can only have come from the typed text.
            Edit(dialog, IDC_ANIMATION_DELAY)->SetValue("35");
            Press(dialog, IDOK);
        });
    EXPECT_EQ(RunScripted(dialog, script), IDOK);
    EXPECT_EQ(dialog.m_nDelay, 35);
    // The step grows exactly at 100000: 99999 still gives 1.
    EXPECT_EQ(CAnimationDelayDialog::GetAcceleratedStep(0), 1);
    EXPECT_EQ(CAnimationDelayDialog::GetAcceleratedStep(99999), 1);
    EXPECT_EQ(CAnimationDelayDialog::GetAcceleratedStep(100000), 5);
}

TEST_F(SmallDialogs, BulletsGiveTheStyleOrTheRemoveFlag) {
    const std::pair<int, const char*> shapes[] = {
        {IDC_BULLET_DOT, "disc"}, {IDC_BULLET_CIRCLE, "circle"}, {IDC_BULLET_SQUARE, "square"}};
    // A fresh dialog for each shape, so no choice carries over. The script waits until the radio
    // button is really selected before pressing OK, since OK reads the style from it.
    for (const auto& [radio, style] : shapes) {
        CBulletStyleDialog dialog;
        CUiScript script;
        script.Settle()
            .Do([&, radio = radio] { ClickOn(dialog.GetDlgItem(radio)); })
            .WaitFor([&, radio = radio] {
                return wxDynamicCast(dialog.GetDlgItem(radio), wxRadioButton)->GetValue();
            })
            .Do([&] { Press(dialog, IDOK); });
        EXPECT_EQ(RunScripted(dialog, script), IDOK);
        EXPECT_EQ(dialog.m_strStyle, style);
        EXPECT_FALSE(dialog.m_bRemove);
    }
    // The remove button closes the dialog by itself, with IDOK like a chosen style. The style set
    // beforehand stays "circle", so a caller has to look at m_bRemove before using m_strStyle.
    CBulletStyleDialog remove;
    remove.m_strStyle = "circle";
    CUiScript script;
    script.Settle().Do([&] { ClickOn(remove.GetDlgItem(IDC_BULLET_REMOVE)); });
    EXPECT_EQ(RunScripted(remove, script), IDOK);
    EXPECT_TRUE(remove.m_bRemove);
    EXPECT_EQ(remove.m_strStyle, "circle");
}

TEST_F(SmallDialogs, MissingFileAnswersIgnoreWith27AndIgnoreAllWith28) {
    // Pairs each button with the result that the modal run must return. The two ignore buttons end
    // with codes of their own, while OK and Cancel return their ids.
    const std::pair<int, int> answers[] = {
        {IDC_MISSING_IGNORE, 27}, {IDC_MISSING_IGNORE_ALL, 28}, {IDOK, IDOK}, {IDCANCEL, IDCANCEL}};
    for (const auto& [button, result] : answers) {
        CMissingFileDialog dialog;
        dialog.m_strFileName = "logo.gif";
        dialog.m_strPageFileLocation = "/home/pat/Sites";
        dialog.m_strPreviousLocation = "/media/cd/art/logo.gif";
        CUiScript script;
        script.Settle().Do([&, button = button] {
            EXPECT_EQ(dialog.GetTitle(), "Can't Find a File");
            EXPECT_EQ(dialog.GetDlgItemText(IDC_MISSING_FILE_NAME), "logo.gif");
            EXPECT_EQ(dialog.GetDlgItemText(IDC_MISSING_PREVIOUS_LOCATION), "/media/cd/art/logo.gif");
            ClickOn(dialog.GetDlgItem(button));
        });
        EXPECT_EQ(RunScripted(dialog, script), result);
    }
}

TEST_F(SmallDialogs, ResizeGraphicsReturnsTheChoiceInTheListedOrder) {
    // The position in this array is the expected m_nChoice, so the order matters: 0 is no
    // resizing, 1 is 600 and 6 is 100.
    const int order[] = {IDC_RESIZE_NONE, IDC_RESIZE_600, IDC_RESIZE_500, IDC_RESIZE_400,
                         IDC_RESIZE_300,  IDC_RESIZE_200, IDC_RESIZE_100};
    for (int index = 0; index < 7; ++index) {
        CResizeGraphicsDialog dialog;
        // A new dialog starts at choice 1, which is why the 600 button is found selected before
        // the click. In the round for index 1 the click lands on the button already chosen, and
        // the wait ends at once.
        EXPECT_EQ(dialog.m_nChoice, 1);
        CUiScript script;
        script.Settle()
            .Do([&] {
                EXPECT_TRUE(wxDynamicCast(dialog.GetDlgItem(IDC_RESIZE_600), wxRadioButton)->GetValue());
                ClickOn(dialog.GetDlgItem(order[index]));
            })
            .WaitFor(
                [&] { return wxDynamicCast(dialog.GetDlgItem(order[index]), wxRadioButton)->GetValue(); })
            .Do([&] { Press(dialog, IDOK); });
        EXPECT_EQ(RunScripted(dialog, script), IDOK);
        EXPECT_EQ(dialog.m_nChoice, index);
    }
    // Choice 0 gives 0, which is no size to scale to. From 1 to 6 the size falls by 100 a step, so
    // 1 gives 600 and 6 gives 100.
    EXPECT_EQ(CResizeGraphicsDialog::GetMaximumSize(0), 0);
    EXPECT_EQ(CResizeGraphicsDialog::GetMaximumSize(1), 600);
    EXPECT_EQ(CResizeGraphicsDialog::GetMaximumSize(6), 100);
}

TEST_F(SmallDialogs, ProjectNotFoundNamesTheFileAndWhereItWas) {
    CProjectNotFoundDialog dialog;
    dialog.SetProjectPath("/home/pat/Sites/Family Site.rnx");
    // The name is split off when the path is set, before the dialog is shown. The blank in it must
    // not cut it short.
    EXPECT_EQ(dialog.m_strFileName, "Family Site.rnx");
    CUiScript script;
    script.Settle().Do([&] {
        EXPECT_EQ(dialog.m_strFirstText,
                  "Vantrel could not find your Project file, \"Family Site.rnx\" \n\nIt may have "
                  "been moved or deleted. Use the steps below to try to locate it.");
        EXPECT_EQ(
            dialog.m_strSecondText,
            "The file you are looking for used to be in this location: \n/home/pat/Sites/Family Site.rnx");
        // On screen, broken into lines where the text box needs it.
        CString shown = dialog.GetDlgItemText(IDC_NOT_FOUND_SECOND_TEXT);
        // Only the path is looked for, because line breaks may be added around it. The path itself
        // has to appear in one piece; Find returns -1 when it does not.
        EXPECT_NE(shown.Find("/home/pat/Sites/Family Site.rnx"), -1) << shown.c_str();
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(RunScripted(dialog, script), IDCANCEL);
}

TEST_F(SmallDialogs, TextDialogsReturnWhatWasTyped) {
    CRenamePageDialog rename;
    rename.m_strNewName = "Untitled 2";
    CUiScript script;
    script.Settle().Do([&] {
        wxTextCtrl* edit = Edit(rename, IDC_RENAME_NEW_NAME);
        EXPECT_EQ(edit->GetValue(), "Untitled 2");
        long from = 0, to = 0;
        edit->GetSelection(&from, &to);
        // "Untitled 2" has ten characters, so a selection of ten covers the whole name.
        EXPECT_EQ(to - from, 10) << "the old name is selected to be typed over";
        edit->SetValue("Our Holidays");
        Press(rename, IDOK);
    });
    EXPECT_EQ(RunScripted(rename, script), IDOK);
    EXPECT_EQ(rename.m_strNewName, "Our Holidays");

    CHomePageUrlDialog home;
    CUiScript homeScript;
    homeScript.Settle().Do([&] {
        // The address is taken as typed, so whoever uses m_strAddress must not expect a
        // well-formed one.
        Edit(home, IDC_HOME_PAGE_ADDRESS)->SetValue("not checked at all");
        Press(home, IDOK);
    });
    EXPECT_EQ(RunScripted(home, homeScript), IDOK);
    EXPECT_EQ(home.m_strAddress, "not checked at all");

    CAddAnchorDialog anchor;
    CUiScript anchorScript;
    anchorScript.Settle().Do([&] {
        Edit(anchor, IDC_ANCHOR_TITLE)->SetValue("Prices");
        // The description may run over several lines, and the line break has to come back
        // unchanged.
        Edit(anchor, IDC_ANCHOR_DESCRIPTION)->SetValue("Our prices\nfor 2024");
        Press(anchor, IDOK);
    });
    EXPECT_EQ(RunScripted(anchor, anchorScript), IDOK);
    EXPECT_EQ(anchor.m_strTitle, "Prices");
    EXPECT_EQ(anchor.m_strDescription, "Our prices\nfor 2024");
}

TEST_F(SmallDialogs, ViewSourceShowsTheTextReadOnlyOnWhiteWithTheFocusOnOK) {
    // Builds about 215,000 bytes: 3000 lines of 69 to 72 bytes each, plus the tags around them.
    // That is far beyond 64K, so a text cut off at such a limit would fail the comparison below.
    std::string source = "<HTML>\r\n<BODY>\r\n";
    for (int line = 0; line < 3000; ++line)
        source += "<P>Line " + std::to_string(line) +
                  " of a long page, longer than an edit box used to hold.</P>\r\n";
    source += "</BODY>\r\n</HTML>\r\n";
    CViewSourceDialog dialog;
    dialog.SetSource(source.c_str());
    CUiScript script;
    script.Settle().Do([&] {
        wxTextCtrl* edit = Edit(dialog, IDC_VIEW_SOURCE_TEXT);
        EXPECT_FALSE(edit->IsEditable());
        EXPECT_TRUE(edit->IsMultiLine());
        EXPECT_EQ(edit->GetBackgroundColour(), *wxWHITE);
        // The comparison takes in the \r\n line ends too, so the text control must neither drop
        // nor convert them.
        EXPECT_EQ(std::string(edit->GetValue().utf8_str()), source); // all of it
        EXPECT_EQ(wxWindow::FindFocus(), dialog.GetDlgItem(IDOK));
        // The key goes to whichever window has the focus. It closes the dialog with IDOK because
        // the focus is on the OK button, as just checked.
        PressKey(WXK_RETURN);
    });
    EXPECT_EQ(RunScripted(dialog, script), IDOK);
}

TEST_F(SmallDialogs, QuestionAndHelpDialogsCloseWithTheirButtons) {
    struct Case {
        // The dialogs are of different classes and each run needs a new one, so a row holds a
        // function that makes it. The loop's unique_ptr takes ownership of the result.
        std::function<CDialog*()> make;
        const char* title;
        int button;
    };
    const Case cases[] = {
        {[] { return new CAutoSaveDialog; }, "Auto Save", IDOK},
        {[] { return new CAutoSaveDialog; }, "Auto Save", IDCANCEL},
        {[] { return new COldProjectDialog; }, "Project from Previous Version of Vantrel", IDOK},
        {[] { return new COldProjectDialog; }, "Project from Previous Version of Vantrel", IDCANCEL},
        {[] { return new CAnimationHelpDialog; }, "Animation Maker Help", IDOK},
        {[] { return new CRolloverErrorDialog; }, "Graphic Rollover Error", IDOK},
        {[] { return new CHtmlEmailHelpDialog; }, "HTML Email Help", IDOK},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CDialog> dialog(c.make());
        CUiScript script;
        script.Settle().Do([&] {
            EXPECT_EQ(dialog->GetTitle(), c.title);
            ClickOn(dialog->GetDlgItem(c.button));
        });
        // The result must be the id of the button clicked, so a caller can tell Save from Cancel,
        // for instance.
        EXPECT_EQ(RunScripted(*dialog, script), c.button) << c.title;
        dialog.reset();
    }
    CAutoSaveDialog autoSave;
    CUiScript script;
    script.Settle().Do([&] {
        EXPECT_EQ(autoSave.GetDlgItem(IDOK)->GetLabel(), "Save Now");
        Press(autoSave, IDOK);
    });
    RunScripted(autoSave, script);
}

namespace {
// Stands in for the view and logs each undo call in order, so a test can compare the whole
// sequence. The size of levels is also the picture count: an empty list with selection true means
// that something is selected but nothing in it can be resampled.
struct CCompressionRecorder : IGraphicCompressionTarget {
    bool selection = true;
    std::vector<int> levels; // of the selected resamplable pictures
    std::vector<std::string> log;
    BOOL HasSelection() override { return selection; }
    int GetResamplablePictureCount() override { return static_cast<int>(levels.size()); }
    // The index is not checked, so it must be below GetResamplablePictureCount.
    int GetPictureCompression(int index) override { return levels[size_t(index)]; }
    void BeginUndoGroup(const CString& title) override { log.push_back("begin " + title.str()); }
    void AddSetCompressionAction(int index, const CString& title, int level) override {
        log.push_back("set " + std::to_string(index) + " " + std::to_string(level) + " " + title.str());
    }
    void CommitUndoGroup() override { log.push_back("commit"); }
    void DiscardUndoGroup() override { log.push_back("discard"); }
};
} // namespace

TEST_F(SmallDialogs, CompressionStartsAtTheFirstPictureAndChangesAllAsOneStep) {
    CCompressionRecorder view;
    // Two different levels, so the test can tell that the list starts at the first picture's 2 and
    // not at the second's 7.
    view.levels = {2, 7};
    CCompressionDialog dialog(&view);
    CUiScript script;
    script.Settle().Do([&] {
        auto* list = wxDynamicCast(dialog.GetDlgItem(IDC_COMPRESSION_LEVEL), wxChoice);
        ASSERT_EQ(list->GetCount(), 9u);
        EXPECT_EQ(list->GetString(0), "Q1 : Perfect Quality");
        EXPECT_EQ(list->GetString(6), "Q7 : Size more important than quality (less tiling)");
        EXPECT_EQ(list->GetString(8), "Q9 : Maximum compression");
        EXPECT_EQ(list->GetSelection(), 2);
        // Levels count from 0 but the labels from Q1, so entry 8 is "Q9" and 8 is the level passed
        // to the view.
        list->SetSelection(8);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(RunScripted(dialog, script), IDOK);
    // Both pictures get level 8, whatever they had before. One begin and one commit enclose the
    // two changes, so a single undo takes both back.
    EXPECT_EQ(view.log,
              (std::vector<std::string>{"begin Set Graphic Compression", "set 0 8 Set Graphic Compression",
                                        "set 1 8 Set Graphic Compression", "commit"}));
}

TEST_F(SmallDialogs, CompressionWithoutPicturesAddsNoUndoStep) {
    CCompressionRecorder noPictures;
    CCompressionDialog dialog(&noPictures);
    CUiScript script;
    script.Settle().Do([&] {
        // With no picture to take a level from, the list starts at 6, labelled Q7.
        EXPECT_EQ(wxDynamicCast(dialog.GetDlgItem(IDC_COMPRESSION_LEVEL), wxChoice)->GetSelection(), 6);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(RunScripted(dialog, script), IDOK);
    // The group is opened before the pictures are counted out, and discarded because nothing was
    // added. A commit here would leave an empty undo step.
    EXPECT_EQ(noPictures.log, (std::vector<std::string>{"begin Set Graphic Compression", "discard"}));

    CCompressionRecorder noSelection;
    noSelection.selection = false;
    // The 3 is there to be ignored: without a selection the level stays at the default 6, and no
    // undo group is even begun.
    noSelection.levels = {3};
    CCompressionDialog second(&noSelection);
    CUiScript again;
    again.Settle().Do([&] { Press(second, IDOK); });
    RunScripted(second, again);
    EXPECT_EQ(second.m_nLevel, 6);
    EXPECT_TRUE(noSelection.log.empty());
}

namespace {
// The preferences dialog with the colour dialog answered by the test, counting what it asks of the
// project.
class CTestPreferencesDialog : public CProgramPreferencesDialog {
public:
    // Colours to be chosen, used up from the front, one for each time the colour dialog is asked
    // for. Once the list is empty, each further request counts as cancelled.
    std::vector<COLORREF> answers;
    std::vector<COLORREF> asked;
    int applied = 0;
    void ApplyLinkStyleToAllPages() override { ++applied; }
    BOOL ChooseColor(COLORREF& color) override {
        // Recorded before color is overwritten, so asked holds the colour the dialog offered as
        // its starting point, not the one chosen.
        asked.push_back(color);
        if (answers.empty())
            return FALSE;
        color = answers.front();
        answers.erase(answers.begin());
        return TRUE;
    }
};
} // namespace

TEST_F(SmallDialogs, PreferencesShowTheSettingsAndOKStoresAndSavesThem) {
    CUserPreferences& prefs = *GetUserPreferences();
    prefs.m_bShowOpeningDlg = 1;
    prefs.m_crLink = RGB(0, 0, 255);
    prefs.m_crVisitedLink = RGB(128, 0, 128);
    prefs.m_crHoverLink = RGB(255, 0, 0);
    prefs.m_bHoverLinkUnderline = 1;
    // Gives the clear request something to remove; otherwise the empty list checked at the end
    // would prove nothing.
    prefs.GetRecentFileList()->Add("/home/pat/A.rnx");
    CTestPreferencesDialog dialog;
    dialog.answers = {RGB(0, 128, 0)};
    CUiScript script;
    script.Settle().Do([&] {
        EXPECT_EQ(dialog.GetTitle(), "Vantrel Preferences");
        auto value = [&](int id) { return wxDynamicCast(dialog.GetDlgItem(id), wxCheckBox)->GetValue(); };
        EXPECT_TRUE(value(IDC_PREFS_SHOW_OPENING));
        EXPECT_TRUE(value(IDC_PREFS_HOVER_UNDERLINE));
        EXPECT_FALSE(value(IDC_PREFS_DRAW_OFFSCREEN));
        EXPECT_FALSE(value(IDC_PREFS_CLEAR_RECENT));
        EXPECT_FALSE(value(IDC_PREFS_APPLY_TO_ALL));
        // Takes the single answer from the list, so the hover button pressed next finds none and
        // must keep its red.
        Press(dialog, IDC_PREFS_UNVISITED_BUTTON);
        EXPECT_EQ(dialog.asked, (std::vector<COLORREF>{RGB(0, 0, 255)}));
        EXPECT_EQ(dialog.m_crUnvisited, RGB(0, 128, 0));
        Press(dialog, IDC_PREFS_HOVER_BUTTON); // the colour dialog cancelled
        EXPECT_EQ(dialog.m_crHover, RGB(255, 0, 0));
        Check(dialog, IDC_PREFS_VISITED_UNDERLINE, true);
        EXPECT_EQ(dialog.m_bVisitedUnderline, 1); // read back at once
        Check(dialog, IDC_PREFS_DRAW_OFFSCREEN, true);
        Check(dialog, IDC_PREFS_SHOW_OPENING, false);
        Check(dialog, IDC_PREFS_CLEAR_RECENT, true);
        Check(dialog, IDC_PREFS_APPLY_TO_ALL, true);
        Check(dialog, IDC_PREFS_ADD_ANCHOR_ITEM, true);
        SaveShot(&dialog, "553-preferences-changed");
        Press(dialog, IDOK);
    });
    // The settings are read only after the run has ended with OK, since that is when the dialog
    // stores them.
    EXPECT_EQ(RunScripted(dialog, script), IDOK);
    EXPECT_EQ(prefs.m_crLink, RGB(0, 128, 0));
    EXPECT_EQ(prefs.m_bVisitedLinkUnderline, 1);
    EXPECT_EQ(prefs.m_bDrawOffscreen, 1);
    EXPECT_EQ(prefs.m_bShowOpeningDlg, 0);
    EXPECT_EQ(prefs.m_bDupeAddAnchor, 1);
    EXPECT_EQ(dialog.applied, 1);
    EXPECT_TRUE(prefs.GetRecentFileList()->operator[](0).IsEmpty());
    // Saved at once.
    CAppProfile& profile = GetAppProfile();
    EXPECT_EQ(profile.GetProfileInt("UserPreferences", "LinkColor", 0), RGB(0, 128, 0));
    // The default of 9 is a value never stored here, so a missing entry cannot pass for a saved 0
    // or 1.
    EXPECT_EQ(profile.GetProfileInt("UserPreferences", "ShowOpeningDlg", 9), 0u);
    EXPECT_EQ(profile.GetProfileInt("UserPreferences", "DrawOffscreen", 9), 1u);
    // Here the default is the expected answer: clearing must have removed the entry from the
    // profile as well as from the list in memory.
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File1", "none"), "none");

    // The two requests start off again, and Cancel changes nothing.
    CTestPreferencesDialog again;
    CUiScript cancel;
    cancel.Settle().Do([&] {
        EXPECT_FALSE(wxDynamicCast(again.GetDlgItem(IDC_PREFS_CLEAR_RECENT), wxCheckBox)->GetValue());
        EXPECT_FALSE(wxDynamicCast(again.GetDlgItem(IDC_PREFS_APPLY_TO_ALL), wxCheckBox)->GetValue());
        Check(again, IDC_PREFS_DRAW_OFFSCREEN, false);
        Press(again, IDCANCEL);
    });
    EXPECT_EQ(RunScripted(again, cancel), IDCANCEL);
    EXPECT_EQ(prefs.m_bDrawOffscreen, 1);
    EXPECT_EQ(again.applied, 0);
}

TEST_F(SmallDialogs, ApplyToAllDoesNothingWhenNoPageCanTakeIt) {
    // The dialog's own class is used here, not the test subclass, so its real
    // ApplyLinkStyleToAllPages runs. This test opens no project, and the request must then pass
    // without a message and still let OK close the dialog.
    CProgramPreferencesDialog dialog;
    CUiScript script;
    script.Settle().Do([&] {
        Check(dialog, IDC_PREFS_APPLY_TO_ALL, true);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(RunScripted(dialog, script), IDOK);
    EXPECT_TRUE(m_prompts.Asked().empty());
}
