// Dialogs from templates, data exchange and its checks, the error dialog, the real message box and the
// status bar's indicators.
#include "WxTestSupport.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogPrompts.h"
#include "platform/ui/ErrorDialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Resources.h"
#include "platform/ui/StandardIds.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

namespace {
enum {
    IDC_NAME = 1001,
    IDC_COUNT = 1002,
    IDC_SHOW = 1003,
    IDC_FIRST = 1004,
    IDC_SECOND = 1005,
    IDC_THIRD = 1006,
    IDC_OTHER = 1007
};

// Positions and sizes are in dialog units, not pixels. WS_GROUP on "First" and again on "Other
// group" bounds the first radio group to three buttons, so its choices run from 0 to 2. The label
// has id -1 because no test looks it up.
const CDialogRegistrar
    s_form(7201,
           CDialogTemplate{"Form",
                           200,
                           120,
                           "MS Sans Serif",
                           8,
                           {
                               {DlgItemKind::Static, -1, "&Name:", 7, 9, 40, 8, 0},
                               {DlgItemKind::Edit, IDC_NAME, "", 50, 7, 140, 12, 0},
                               {DlgItemKind::Edit, IDC_COUNT, "", 50, 23, 40, 12, 0},
                               {DlgItemKind::CheckBox, IDC_SHOW, "&Show", 7, 40, 60, 10, 0},
                               {DlgItemKind::RadioButton, IDC_FIRST, "First", 7, 55, 60, 10, WS_GROUP},
                               {DlgItemKind::RadioButton, IDC_SECOND, "Second", 7, 67, 60, 10, 0},
                               {DlgItemKind::RadioButton, IDC_THIRD, "Third", 7, 79, 60, 10, 0},
                               {DlgItemKind::RadioButton, IDC_OTHER, "Other group", 90, 55, 60, 10, WS_GROUP},
                               {DlgItemKind::DefButton, IDOK, "OK", 86, 100, 50, 14, 0},
                               {DlgItemKind::Button, IDCANCEL, "Cancel", 143, 100, 50, 14, 0},
                           }});

// The starting values differ from what blank controls would give, so a test can tell whether the
// members really reached the controls.
class CFormDialog : public CDialog {
public:
    CFormDialog() : CDialog(7201) {}
    CString m_name = "first";
    int m_count = 5;
    int m_show = 1;
    int m_choice = 1;
    // One function serves both directions: dx decides whether members fill the controls or
    // controls fill the members. Each check must stand right after the exchange of its own member,
    // since it judges the value just read.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, IDC_NAME, m_name);
        DDV_MaxChars(dx, m_name, 8);
        DDX_Text(dx, IDC_COUNT, m_count);
        DDV_MinMaxInt(dx, m_count, 1, 99);
        DDX_Check(dx, IDC_SHOW, m_show);
        DDX_Radio(dx, IDC_FIRST, m_choice);
    }
    // Gives null when the id is unknown or belongs to a control of another class.
    wxTextCtrl* Edit(int id) { return wxDynamicCast(GetDlgItem(id), wxTextCtrl); }
};
} // namespace

TEST(Dialog, ControlsStandInDialogUnitsUnderTheirIds) {
    CFormDialog dialog;
    // Create builds the dialog without a modal loop, so the controls can be examined directly.
    ASSERT_TRUE(dialog.Create(7201));
    EXPECT_EQ(dialog.GetTitle(), "Form");
    wxWindow* name = dialog.GetDlgItem(IDC_NAME);
    ASSERT_NE(name, nullptr);
    // Expected pixels come from the dialog's own conversion, because the size of a dialog unit
    // depends on the font in use.
    EXPECT_EQ(name->GetPosition(), dialog.DialogToPixels(50, 7));
    EXPECT_EQ(name->GetSize(), dialog.ConvertDialogToPixels(wxSize(140, 12)));
    EXPECT_EQ(dialog.GetClientSize(), dialog.ConvertDialogToPixels(wxSize(200, 120)));
    EXPECT_EQ(dialog.GetMinClientSize(), dialog.GetClientSize());
    EXPECT_EQ(dialog.GetDlgItem(4242), nullptr);
    // Members reached the controls when the dialog was made.
    EXPECT_EQ(dialog.Edit(IDC_NAME)->GetValue(), "first");
    EXPECT_EQ(dialog.Edit(IDC_COUNT)->GetValue(), "5");
    EXPECT_TRUE(wxDynamicCast(dialog.GetDlgItem(IDC_SHOW), wxCheckBox)->GetValue());
    // m_choice counts from zero within the group, so its initial 1 selects "Second".
    EXPECT_TRUE(wxDynamicCast(dialog.GetDlgItem(IDC_SECOND), wxRadioButton)->GetValue());
}

TEST(Dialog, OkTakesTheControlsBackIntoTheMembers) {
    CDialogAnswerer answerer(IDOK);
    CFormDialog dialog;
    // The hook runs while DoModal is under way, the only time the controls can be edited between
    // being filled and being read back.
    answerer.m_inspect = [&](wxDialog*) {
        dialog.Edit(IDC_NAME)->ChangeValue("second");
        // The surrounding spaces are deliberate: reading the number has to skip them and give 42.
        dialog.Edit(IDC_COUNT)->ChangeValue(" 42 ");
        wxDynamicCast(dialog.GetDlgItem(IDC_SHOW), wxCheckBox)->SetValue(false);
        wxDynamicCast(dialog.GetDlgItem(IDC_THIRD), wxRadioButton)->SetValue(true);
        dialog.OnOK();
    };
    dialog.DoModal();
    EXPECT_EQ(dialog.m_name, "second");
    EXPECT_EQ(dialog.m_count, 42);
    EXPECT_EQ(dialog.m_show, 0);
    EXPECT_EQ(dialog.m_choice, 2); // the group ends where the next one starts
}

TEST(Dialog, BadInputIsRefusedWithAMessage) {
    struct Case {
        const char* name;
        const char* count;
        const char* message; // null: accepted
        // Compared for accepted input only, hence null in the refused rows.
        const char* storedName;
    } cases[] = {
        {"ok", "abc", "Please enter an integer.", nullptr},
        {"ok", "12x", "Please enter an integer.", nullptr},
        {"ok", "", "Please enter an integer.", nullptr},
        {"ok", "99999999999", "Please enter an integer.", nullptr},
        {"ok", "100", "Please enter an integer between 1 and 99.", nullptr},
        {"ok", "-1", "Please enter an integer between 1 and 99.", nullptr},
        {"ok", "+7", nullptr, "ok"},
        // The limit counts characters, not bytes.
        {"ÄÖÜäöüßé", "3", nullptr, "ÄÖÜäöüßé"},
    };
    // Each round has its own prompts and dialog, so the message count covers one case and m_count
    // starts again at 5.
    for (const Case& c : cases) {
        CScriptedPrompts prompts;
        CScopedPrompts scope(&prompts);
        CFormDialog dialog;
        ASSERT_TRUE(dialog.Create(7201));
        dialog.Show();
        dialog.Edit(IDC_NAME)->ChangeValue(wxString::FromUTF8(c.name));
        dialog.Edit(IDC_COUNT)->ChangeValue(c.count);
        // TRUE reads the controls into the members; the result is false as soon as an exchange or
        // a check refuses. The eight-letter name passes a limit of 8 although it takes 16 bytes in
        // UTF-8.
        BOOL ok = dialog.UpdateData(TRUE);
        if (!c.message) {
            EXPECT_TRUE(ok) << c.name << " " << c.count;
            EXPECT_TRUE(prompts.Asked().empty());
            EXPECT_EQ(dialog.m_name, c.storedName) << c.name;
            continue;
        }
        EXPECT_FALSE(ok) << c.count;
        // Exactly one message: a number that cannot be read must not go on to draw a range message
        // as well.
        ASSERT_EQ(prompts.Asked().size(), 1u) << c.count;
        EXPECT_EQ(prompts.Asked()[0].text, c.message);
        // Out-of-range input is left out here, because the range check looks at m_count after the
        // exchange: for "100" the member already holds 100 when it is refused. "99999999999" does
        // belong here, since it does not fit an int and counts as unreadable.
        if (std::string(c.message) == "Please enter an integer.") {
            EXPECT_EQ(dialog.m_count, 5) << "a number that cannot be read changes nothing";
        }
    }
}

TEST(DataExchange, NumbersAreReadWhole) {
    // Spaces around the number and a leading sign are fine. The whole remaining text must be
    // decimal digits, so "1 2", "0x10" and "3.5" fail instead of yielding their leading 1, 0 or 3.
    struct {
        const char* text;
        bool ok;
        long long value;
    } cases[] = {{"0", true, 0},  {" 12 ", true, 12}, {"-5", true, -5},   {"+5", true, 5},  {"", false, 0},
                 {"-", false, 0}, {"1 2", false, 0},  {"0x10", false, 0}, {"3.5", false, 0}};
    for (const auto& c : cases) {
        long long value = -99;
        EXPECT_EQ(ParseDialogInt(c.text, value), c.ok) << c.text;
        // After a failure the output value is left unchecked, so callers should go by the result
        // alone.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(Dialog, CancelAndEscapeEndWithIdCancel) {
    CDialogAnswerer answerer(IDCANCEL);
    CFormDialog dialog;
    // The edit makes the check on m_name meaningful: without it the member would equal the control
    // whichever way the dialog ended.
    answerer.m_inspect = [&](wxDialog*) { dialog.Edit(IDC_NAME)->ChangeValue("changed"); };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_name, "first");

    CFormDialog modeless;
    ASSERT_TRUE(modeless.Create(7201));
    modeless.Show();
    // wxWidgets offers a key to the top-level window as wxEVT_CHAR_HOOK before the focused control
    // gets it, so sending one imitates Escape without real keyboard input.
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    modeless.HandleWindowEvent(escape);
    // With no modal loop there is no DoModal result, so the outcome shows in the return code and
    // in the dialog being hidden.
    EXPECT_EQ(modeless.GetReturnCode(), IDCANCEL);
    EXPECT_FALSE(modeless.IsShown());
}

TEST(Dialog, AMissingTemplateMakesNoDialog) {
    CDialog dialog(9999);
    // -1 sets a dialog that could not be made apart from one ended by a button.
    EXPECT_EQ(dialog.DoModal(), -1);
}

namespace {
// Registered at file scope, so the string is in place before the tests run.
const CStringTableRegistrar s_errorStrings = {{7301, "The picture could not be read."}};
} // namespace

TEST(ErrorDialog, ShowsItsMessageCaptionedError) {
    CDialogAnswerer answerer(IDOK);
    // The three ids cover a string this file does not register, one it does, and 7399, which has
    // none and gives an empty message.
    struct {
        UINT id;
        const char* text;
    } cases[] = {{253, "An Error Occurred."}, {7301, "The picture could not be read."}, {7399, ""}};
    for (const auto& c : cases) {
        CErrorDialog dialog(static_cast<wxWindow*>(nullptr));
        EXPECT_EQ(dialog.ShowMessage(c.id), IDOK);
        EXPECT_EQ(dialog.GetMessage(), c.text);
    }
    CErrorDialog byText("Ready text & more");
    byText.DoModal();
    // Three dialogs from the loop and one made from text, recorded in the order shown: indexes 0
    // to 2 follow the cases table and 3 is byText.
    ASSERT_EQ(answerer.m_seen.size(), 4u);
    for (const auto& seen : answerer.m_seen)
        EXPECT_EQ(seen.title, "Error");
    EXPECT_EQ(answerer.m_seen[0].texts[0], "An Error Occurred.");
    EXPECT_EQ(answerer.m_seen[2].texts[0], "");                  // a missing string still shows the box
    EXPECT_EQ(answerer.m_seen[3].texts[0], "Ready text & more"); // shown as it is
    EXPECT_EQ(answerer.m_seen[3].texts[1], "OK");
}

TEST(ErrorDialog, ALongMessageMakesTheDialogTaller) {
    CDialogAnswerer answerer(IDOK);
    CErrorDialog shortOne("Short.");
    shortOne.DoModal();
    std::string longText;
    // Forty copies of a 49-character sentence make 1960 characters, far more than one line can
    // hold.
    for (int i = 0; i < 40; ++i)
        longText += "This line of the message is long enough to wrap. ";
    CErrorDialog longOne(longText.c_str());
    int labelBottom = 0, buttonTop = 0;
    // Set only after the short dialog has finished, so it measures the long one alone. The
    // positions are taken while that dialog is up and compared once it has closed.
    answerer.m_inspect = [&](wxDialog*) {
        wxWindow* label = longOne.GetDlgItem(IDC_ERROR_MESSAGE);
        labelBottom = label->GetRect().GetBottom();
        buttonTop = longOne.GetDlgItem(IDOK)->GetPosition().y;
    };
    longOne.DoModal();
    ASSERT_EQ(answerer.m_seen.size(), 2u);
    EXPECT_GT(answerer.m_seen[1].clientSize.y, answerer.m_seen[0].clientSize.y);
    EXPECT_LT(labelBottom, buttonTop); // the button moved below the text
}

TEST(DialogPrompts, ButtonsAndAnswersMapBothWays) {
    // Each row gives the buttons asked for, the wxWidgets id the box ends with, and the id the
    // caller must get. Retry/Cancel uses OK for Retry; Abort/Retry/Ignore uses Yes, No and Cancel
    // in that order, so the same wxID_CANCEL means IDCANCEL in one row and IDIGNORE in another.
    struct Case {
        UINT type;
        int wxAnswer;
        int expected;
    } cases[] = {
        {MB_OK, wxID_OK, IDOK},
        {MB_OKCANCEL | MB_ICONWARNING, wxID_CANCEL, IDCANCEL},
        {MB_OKCANCEL, wxID_OK, IDOK},
        {MB_YESNO | MB_ICONQUESTION, wxID_NO, IDNO},
        {MB_YESNOCANCEL, wxID_YES, IDYES},
        {MB_YESNOCANCEL, wxID_CANCEL, IDCANCEL},
        {MB_RETRYCANCEL, wxID_OK, IDRETRY},
        {MB_RETRYCANCEL, wxID_CANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE, wxID_YES, IDABORT},
        {MB_ABORTRETRYIGNORE, wxID_NO, IDRETRY},
        {MB_ABORTRETRYIGNORE, wxID_CANCEL, IDIGNORE},
    };
    CDialogPrompts prompts;
    for (const Case& c : cases) {
        // Made anew for each case, so m_seen holds just this box and index 0 is the right one.
        CDialogAnswerer answerer(c.wxAnswer);
        EXPECT_EQ(prompts.MessageBox("Question?", "Vantrel 4.0", c.type), c.expected) << c.type;
        ASSERT_EQ(answerer.m_seen.size(), 1u);
        EXPECT_EQ(answerer.m_seen[0].title, "Vantrel 4.0");
        EXPECT_EQ(answerer.m_seen[0].texts[0], "Question?");
    }
    CDialogAnswerer answerer(IDOK);
    prompts.ShowError("Broken.");
    ASSERT_EQ(answerer.m_seen.size(), 1u);
    EXPECT_EQ(answerer.m_seen[0].title, "Error");
}

namespace {
// The update handler for 7401 passes m_on to the indicator, which lets the test switch the pane on
// and off by hand.
class CIndicatorFrame : public CFrameWnd {
public:
    bool m_on = false;
    void OnUpdateThing(CCmdUI& ui) { ui.Enable(m_on); }
    wxDECLARE_EVENT_TABLE();
};
wxBEGIN_EVENT_TABLE(CIndicatorFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(7401, CIndicatorFrame::OnUpdateThing)
wxEND_EVENT_TABLE()

const CStringTableRegistrar s_indicatorStrings = {{7400, "Status"}, {7401, "THING"}};
} // namespace

TEST(StatusBar, IndicatorsShowTheirTextWhileEnabled) {
    CWinApp app;
    auto* frame = new CIndicatorFrame;
    app.m_pMainWnd = frame;
    ASSERT_TRUE(frame->LoadFrame(7400));
    auto* bar = new CStatusBar;
    ASSERT_TRUE(bar->Create(frame, AFX_IDW_STATUS_BAR));
    // ID_SEPARATOR needs no string, as the accepted list below shows, so it is 7499 that makes
    // this call fail.
    const UINT bad[] = {ID_SEPARATOR, 7499};
    EXPECT_FALSE(bar->SetIndicators(bad, 2)); // an indicator needs its string
    const UINT panes[] = {ID_SEPARATOR, 7401};
    ASSERT_TRUE(bar->SetIndicators(panes, 2));
    // The separator takes pane 0, so the first real indicator is pane 1.
    EXPECT_EQ(bar->CommandToIndex(7401), 1);
    EXPECT_EQ(bar->GetItemID(1), 7401u);
    // Called directly so that the test need not wait for idle time. m_on is still false, which
    // leaves the pane blank.
    bar->UpdatePanes();
    EXPECT_EQ(bar->GetPaneText(1), "");
    frame->m_on = true;
    bar->UpdatePanes();
    EXPECT_EQ(bar->GetPaneText(1), "THING");
    frame->SetMessageText("Working");
    EXPECT_EQ(bar->GetPaneText(0), "Working");
    // The weak reference turns null when the window is really deleted. That can happen after
    // DestroyWindow returns, so events are pumped until then, while app and the captured state
    // still exist.
    wxWeakRef<wxWindow> alive(frame);
    frame->DestroyWindow();
    PumpEventsUntil([&] { return !alive; });
}
