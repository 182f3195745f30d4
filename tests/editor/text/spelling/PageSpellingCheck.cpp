// Check Spelling of a page under a display: two selected text objects go through the spelling dialog
// that the page spelling service opens, driven through its buttons; Change All reaches the second
// object without asking, the objects' HTML keeps its markup, the page is marked changed, the selection
// is left empty and the summary counts both objects.
#include "SpellingDialogSteps.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/res/DialogIds.h"
#include "editor/text/TextObject.h"
#include "editor/text/spelling/ui/SpellCheckDialog.h"
#include "editor/view/SpellingService.h"
#include "tests/editor/view/TestPageView.h"

#include "WxTestSupport.h"

#include "platform/core/UserPrompts.h"

#include <gtest/gtest.h>

namespace {
// The object is made with new and handed to the page; nothing here deletes it. The returned
// pointer is for selecting the object and reading its HTML after the run.
CTextObject* AddText(CTolvekDoc& page, const CRect& rect, const char* html) {
    auto* text = new CTextObject(rect);
    text->LoadHTML(html);
    page.InsertObject(text, -1);
    return text;
}
} // namespace

TEST(PageSpellingWindow, TheSelectedTextsGoThroughTheDialog) {
    CScriptedPrompts prompts;
    // In place before the run, since the summary is asked for while the dialog is still open.
    CScopedPrompts scope(&prompts);
    CTolvekDoc page;
    CTextObject* first = AddText(page, CRect(0, 0, 300, 40), "<P>Thiss <B>tesst</B> here.</P>");
    CTextObject* second = AddText(page, CRect(0, 60, 300, 100), "<P>Another tesst and wrnog.</P>");
    // Cleared after the inserts, so that a set flag at the end comes from the spelling run.
    page.SetModifiedFlag(FALSE);
    viewtest::TestPageView view(&page, TRUE);
    view.Select(first, FALSE);
    view.Select(second, TRUE);
    ASSERT_TRUE(CanCheckSpelling(view)) << "the spelling layer is installed";

    // Before Start there is no session, so that is tested first and the word field is read only
    // once a check is going.
    auto shows = [](CSpellCheckDialog& d, const char* word) {
        return d.GetSession() && d.GetDlgItemText(IDC_SPELL_WORD) == word;
    };
    CDialogSteps steps;
    // Steps that return a condition wait for it; steps that act return true at once. Each action
    // is followed by a wait for its effect, so the next button is not pressed on an old state.
    steps.Then([](CSpellCheckDialog& d) { return d.IsShownOnScreen(); })
        .Then([](CSpellCheckDialog& d) {
            Press(d, IDC_SPELL_START);
            return true;
        })
        .Then([&](CSpellCheckDialog& d) { return shows(d, "Thiss"); })
        .Then([](CSpellCheckDialog& d) {
            Press(d, IDC_SPELL_IGNORE);
            return true;
        })
        .Then([&](CSpellCheckDialog& d) { return shows(d, "tesst"); })
        .Then([](CSpellCheckDialog& d) {
            Replace(d, "test");
            return true;
        })
        .Then([](CSpellCheckDialog& d) { return d.GetDlgItemText(IDC_SPELL_REPLACEMENT) == "test"; })
        .Then([](CSpellCheckDialog& d) {
            // Answers for both objects: the "tesst" in the second one is never shown, and the next
            // wait is for "wrnog".
            Press(d, IDC_SPELL_CHANGE_ALL);
            return true;
        })
        .Then([&](CSpellCheckDialog& d) { return shows(d, "wrnog"); })
        .Then([](CSpellCheckDialog& d) {
            Replace(d, "wrong");
            return true;
        })
        .Then([](CSpellCheckDialog& d) { return d.GetDlgItemText(IDC_SPELL_REPLACEMENT) == "wrong"; })
        .Then([](CSpellCheckDialog& d) {
            Press(d, IDC_SPELL_CHANGE);
            return true;
        })
        .Then([&](CSpellCheckDialog&) { return !prompts.Asked().empty(); })
        .Then([](CSpellCheckDialog& d) {
            // Pressed only once the summary has been asked for; Done in the middle of a check
            // would end it without one.
            Press(d, IDOK);
            return true;
        });
    // Started before the run, because RunPageSpelling returns only after the dialog closes and the
    // steps are what close it.
    steps.Start(50);
    EXPECT_TRUE(RunPageSpelling(view));
    steps.Stop();
    EXPECT_TRUE(steps.Finished());

    EXPECT_NE(first->GetHTML().Find("Thiss <B>test</B> here."), -1) << first->GetHTML().c_str();
    EXPECT_NE(second->GetHTML().Find("Another test and wrong."), -1) << second->GetHTML().c_str();
    EXPECT_TRUE(page.GetModifiedState());
    EXPECT_EQ(view.GetSelection().GetCount(), 0);
    ASSERT_EQ(prompts.Asked().size(), 1u);
    // The errors are "Thiss", "tesst" twice and "wrnog"; "Thiss" was ignored, which leaves 3
    // changes.
    EXPECT_EQ(prompts.Asked()[0].text,
              "The spelling check is complete.\n2 text objects checked, 4 errors detected, 3 words changed.");
}
