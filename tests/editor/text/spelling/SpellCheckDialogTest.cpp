// The spelling dialog shown under a display and driven through its buttons, over a fake text.
#include "FakeSpellingText.h"
#include "WxTestSupport.h"

#include "editor/res/DialogIds.h"
#include "editor/text/spelling/ui/SpellCheckDialog.h"
#include "platform/core/UserPrompts.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Steps that run one after the other on a timer inside the dialog's modal loop; a step answers true
// when it is done. Past the time limit the test fails and the dialog ends, so nothing hangs.
class CSteps : public wxTimer {
public:
    CSteps(CDialog& dialog) : m_dialog(dialog) {}
    CSteps& Then(std::function<bool()> step) {
        m_steps.push_back(std::move(step));
        return *this;
    }
    void Notify() override {
        m_elapsed += 50;
        if (m_elapsed > 30000) {
            ADD_FAILURE() << "timed out at step " << m_next;
            Stop();
            m_dialog.EndDialog(IDCANCEL);
            return;
        }
        if (m_busy || m_next >= m_steps.size())
            return;
        m_busy = true; // a step may run a nested loop (a message box)
        if (m_steps[m_next]())
            ++m_next;
        m_busy = false;
    }
    bool Finished() const { return m_next >= m_steps.size(); }

private:
    CDialog& m_dialog;
    std::vector<std::function<bool()>> m_steps;
    size_t m_next = 0;
    int m_elapsed = 0;
    bool m_busy = false;
};

// Presses the button as a click does, through its own command. Real pointer clicks are not used:
// the gui tests share one display, and another test's window may lie over the button.
void Click(wxWindow* window) {
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShownOnScreen() && window->IsEnabled());
    wxTheApp->CallAfter([window] {
        wxCommandEvent press(wxEVT_BUTTON, window->GetId());
        press.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(press);
    });
}

void Shot(wxWindow* window, const std::string& name) {
    const char* folder = std::getenv("VANTREL_DIALOG_SHOTS");
    if (!folder || !*folder)
        return;
    window->Update();
    PumpEvents(10);
    const wxRect r = window->GetScreenRect();
    std::filesystem::create_directories(folder);
    const std::string command = "/usr/bin/import -window root -crop " + std::to_string(r.width) + "x" +
                                std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
                                std::to_string(r.y) + " '" + folder + "/" + name + ".png' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "no screenshot of %s\n", name.c_str());
}

bool Enabled(CDialog& d, int id) {
    wxWindow* w = d.GetDlgItem(id);
    return w && w->IsEnabled();
}

// The buttons that can be pressed, in a fixed order, as a word: S start, I ignore, G ignore all,
// C change, H change all, D delete word, A add, O done.
std::string ButtonState(CDialog& d) {
    std::string s;
    const std::pair<int, char> buttons[] = {{IDC_SPELL_START, 'S'},      {IDC_SPELL_IGNORE, 'I'},
                                            {IDC_SPELL_IGNORE_ALL, 'G'}, {IDC_SPELL_CHANGE, 'C'},
                                            {IDC_SPELL_CHANGE_ALL, 'H'}, {IDC_SPELL_DELETE_WORD, 'D'},
                                            {IDC_SPELL_ADD, 'A'},        {IDOK, 'O'}};
    for (auto [id, letter] : buttons)
        if (Enabled(d, id))
            s += letter;
    return s;
}

class SpellCheckDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The user's dictionary lands in a folder of this test.
        m_home = std::filesystem::temp_directory_path() / ("vantrel-spell-ui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_home);
        ::setenv("XDG_DATA_HOME", m_home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", m_home.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(m_home); }
    std::filesystem::path m_home;
};

TEST_F(SpellCheckDialogTest, ChecksAWholeTextThroughItsButtons) {
    CScriptedPrompts prompts;
    CScopedPrompts scope(&prompts);
    CFakeSpellingText text("<P>Thiss text has a <B>tesst</B> and a tesst, then the the end.</P>");
    CSpellCheckDialog dialog;
    CSteps steps(dialog);
    auto shows = [&](const char* word) {
        return dialog.GetSession() && dialog.GetDlgItemText(IDC_SPELL_WORD) == word;
    };
    steps.Then([&] { return dialog.IsShown(); })
        .Then([&] {
            // Only Start and Done until the check starts.
            EXPECT_EQ(ButtonState(dialog), "SO");
            EXPECT_EQ(wxWindow::FindFocus(), dialog.GetDlgItem(IDC_SPELL_START));
            Click(dialog.GetDlgItem(IDC_SPELL_START));
            return true;
        })
        .Then([&] { return shows("Thiss"); })
        .Then([&] {
            EXPECT_EQ(ButtonState(dialog), "IGCHAO");
            auto* list = wxDynamicCast(dialog.GetDlgItem(IDC_SPELL_SUGGESTIONS), wxListBox);
            EXPECT_GT(list->GetCount(), 0u);
            EXPECT_EQ(dialog.GetDlgItemText(IDC_SPELL_REPLACEMENT),
                      CString(list->GetString(0).utf8_str().data()));
            EXPECT_EQ(text.m_selected.back(), "Thiss");
            Shot(&dialog, "spelling-word-not-found");
            Click(dialog.GetDlgItem(IDC_SPELL_IGNORE));
            return true;
        })
        .Then([&] { return shows("tesst"); })
        .Then([&] {
            // A replacement of the user's own (SetValue notifies as typing does): Change All puts it
            // in both places.
            wxDynamicCast(dialog.GetDlgItem(IDC_SPELL_REPLACEMENT), wxTextCtrl)->SetValue("test");
            return true;
        })
        .Then([&] { return dialog.GetDlgItemText(IDC_SPELL_REPLACEMENT) == "test"; })
        .Then([&] {
            EXPECT_EQ(ButtonState(dialog), "IGCHAO");
            Click(dialog.GetDlgItem(IDC_SPELL_CHANGE_ALL));
            return true;
        })
        .Then([&] { return shows("the"); })
        .Then([&] {
            // A doubled word: only Ignore, Delete Word and Done; no replacement.
            EXPECT_EQ(ButtonState(dialog), "IDO");
            EXPECT_EQ(dialog.GetDlgItemText(IDC_SPELL_WORD_TITLE), "Duplicate Word Found");
            EXPECT_EQ(dialog.GetDlgItemText(IDC_SPELL_REPLACE_TITLE), "");
            EXPECT_FALSE(Enabled(dialog, IDC_SPELL_REPLACEMENT));
            Shot(&dialog, "spelling-doubled-word");
            Click(dialog.GetDlgItem(IDC_SPELL_DELETE_WORD));
            return true;
        })
        .Then([&] { return !prompts.Asked().empty(); })
        .Then([&] {
            EXPECT_EQ(ButtonState(dialog), "O");
            EXPECT_EQ(dialog.GetDlgItemText(IDC_SPELL_WORD_TITLE), "Word Not Found In Dictionary");
            // Typing a replacement now enables nothing: no word is shown.
            wxDynamicCast(dialog.GetDlgItem(IDC_SPELL_REPLACEMENT), wxTextCtrl)->SetValue("x");
            EXPECT_EQ(ButtonState(dialog), "O");
            Shot(&dialog, "spelling-finished");
            Click(dialog.GetDlgItem(IDOK));
            return true;
        });
    steps.Start(50);
    const int result = dialog.CheckTexts({&text});
    steps.Stop();
    EXPECT_TRUE(steps.Finished());
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(text.m_html, "<P>Thiss text has a <B>test</B> and a test, then the end.</P>");
    EXPECT_EQ(text.m_ends, 1);
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].text,
              "The spelling check is complete.\n1 text objects checked, 4 errors detected, 3 words changed.");
}

TEST_F(SpellCheckDialogTest, DoneInTheMiddleKeepsTheChangesSoFar) {
    CScriptedPrompts prompts;
    CScopedPrompts scope(&prompts);
    CFakeSpellingText text("<P>wrold and wrold</P>");
    CSpellCheckDialog dialog;
    CSteps steps(dialog);
    steps.Then([&] { return dialog.IsShown(); })
        .Then([&] {
            Click(dialog.GetDlgItem(IDC_SPELL_START));
            return true;
        })
        .Then([&] { return dialog.GetDlgItemText(IDC_SPELL_WORD) == "wrold"; })
        .Then([&] {
            wxDynamicCast(dialog.GetDlgItem(IDC_SPELL_REPLACEMENT), wxTextCtrl)->ChangeValue("world");
            Click(dialog.GetDlgItem(IDC_SPELL_CHANGE));
            return true;
        })
        .Then([&] { return text.m_html == "<P>world and wrold</P>"; })
        .Then([&] {
            Click(dialog.GetDlgItem(IDOK));
            return true;
        });
    steps.Start(50);
    EXPECT_EQ(dialog.CheckTexts({&text}), IDOK);
    EXPECT_TRUE(steps.Finished());
    EXPECT_EQ(text.m_html, "<P>world and wrold</P>");
    EXPECT_EQ(text.m_ends, 1);
    EXPECT_TRUE(prompts.Asked().empty()); // no summary for a check that was not finished
}

TEST_F(SpellCheckDialogTest, AMissingDictionaryIsReportedAndNothingOpens) {
    CScriptedPrompts prompts;
    CScopedPrompts scope(&prompts);
    CFakeSpellingText text("<P>wrold</P>");
    CSpellCheckDialog dialog;
    EXPECT_EQ(dialog.CheckTexts({&text}, "xx_XX"), -1);
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_TRUE(prompts.Asked()[0].isError);
    EXPECT_NE(prompts.Asked()[0].text.Find("xx_XX"), -1);
    EXPECT_EQ(text.m_html, "<P>wrold</P>");
}

} // namespace
