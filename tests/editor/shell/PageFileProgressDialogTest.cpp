// The progress window of a long page save or load: it shows how far the page got, and its Cancel button
// makes the next report answer "cancel".
#include "WxTestSupport.h"

#include "editor/shell/ui/PageFileProgressDialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>

namespace {

wxProgressDialog* ShownProgress() {
    // Searches all top-level windows because the progress object does not hand out its window
    // here. Hidden ones are passed over: wxWidgets may delete a closed window later, so it can
    // still be in the list.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxProgressDialog*>(window); dialog && dialog->IsShown())
            return dialog;
    return nullptr;
}

// Looks at direct children only and wants the whole label to match, so a count formatted
// differently fails.
bool ShowsText(wxWindow* window, const std::string& text) {
    for (wxWindow* child : window->GetChildren())
        if (auto* label = dynamic_cast<wxStaticText*>(child);
            label && label->GetLabel().utf8_string() == text)
            return true;
    return false;
}

} // namespace

TEST(PageFileProgressDialog, ShowsTheCountAndGoesAtTheEnd) {
    CPageFileProgressDialog progress(nullptr);
    EXPECT_TRUE(progress.Step(TRUE, 4096, 10000));
    PumpEvents();
    wxProgressDialog* shown = ShownProgress();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetTitle().utf8_string(), "Vantrel");
    EXPECT_TRUE(ShowsText(shown, "Saving the page: 4096 of 10000 objects"));
    // The window found earlier is used again, so a second report must update it rather than open
    // another.
    EXPECT_TRUE(progress.Step(TRUE, 8192, 10000));
    EXPECT_TRUE(ShowsText(shown, "Saving the page: 8192 of 10000 objects"));
    progress.End();
    // Handles pending events so that a window closed by End can really go before the search.
    PumpEvents();
    EXPECT_EQ(ShownProgress(), nullptr);
}

TEST(PageFileProgressDialog, CancelStopsTheLoadAtTheNextReport) {
    CPageFileProgressDialog progress(nullptr);
    EXPECT_TRUE(progress.Step(FALSE, 4096, 20000));
    wxProgressDialog* shown = ShownProgress();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(ShowsText(shown, "Opening the page: 4096 of 20000 objects"));
    auto* cancel = dynamic_cast<wxButton*>(shown->FindWindow(wxID_CANCEL));
    ASSERT_NE(cancel, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(click);
    // The click itself stops nothing. It is remembered, and the loader learns of it from the FALSE
    // of its next report; End is still called after that.
    EXPECT_FALSE(progress.Step(FALSE, 8192, 20000));
    progress.End();
}
