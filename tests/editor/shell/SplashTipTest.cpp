// The splash window (its picture, its place, going after its time or at a press) and the tip of the
// day (tips in turn across runs, comment lines, a changed or missing file, the start-up setting).
#include "DialogTestSupport.h"

#include "editor/res/BitmapIds.h"
#include "editor/res/DialogIds.h"
#include "editor/shell/ui/ShellHooks.h"
#include "editor/shell/ui/SplashWindow.h"
#include "editor/shell/ui/VantrelApp.h"
#include "editor/shell/ui/dialogs/TipDialog.h"
#include "platform/ui/BitmapResources.h"

#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/weakref.h>

#include <filesystem>

namespace {
// The splash is reached through static functions, so one left up or left enabled would carry over
// into the next test. The fixture clears both after a test; the tests themselves choose the
// enabled state before they ask for a splash.
class SplashTest : public ::testing::Test {
protected:
    // Hides first, then pumps so that work queued by the hiding is done before the next test
    // starts, and last forbids new splashes.
    void TearDown() override {
        if (CSplashWindow* splash = CSplashWindow::GetSplashWindow())
            splash->HideSplashScreen();
        PumpEvents();
        CSplashWindow::EnableSplashScreen(FALSE);
    }
};

// Passes every event through the splash's filter first, as the application object does.
class CSplashFilter : public wxEventFilter {
public:
    // Registration lasts as long as the object, so a test declares the filter as a local and the
    // toolkit never keeps a pointer to a dead one.
    CSplashFilter() { wxEvtHandler::AddFilter(this); }
    ~CSplashFilter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        // Event_Processed ends the handling there, so a press the splash consumes never reaches
        // the window under it. Event_Skip lets the event take its normal way.
        return CSplashWindow::PreTranslateAppMessage(event) ? Event_Processed : Event_Skip;
    }
};
} // namespace

TEST_F(SplashTest, ThePictureShowsCentredOnTheScreenAndGoesAfterItsTime) {
    wxFrame owner(nullptr, wxID_ANY, "Owner"); // not shown, as the main window while it is being made
    CSplashWindow::EnableSplashScreen(TRUE);
    CSplashWindow::ShowSplashScreen(&owner);
    CSplashWindow* splash = CSplashWindow::GetSplashWindow();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->IsShown());
    // The size is polled because it may settle only after some events have run. 560 x 373 is also
    // the size given with the picture in the resource definition below.
    EXPECT_TRUE(PumpEventsUntil([&] { return splash->GetClientSize() == wxSize(560, 373); }, 40))
        << splash->GetClientSize().x << "x" << splash->GetClientSize().y;
    EXPECT_EQ(splash->GetParent(), &owner);
    EXPECT_TRUE(splash->IsTimerRunning());
    wxRect area = wxDisplay(0u).GetClientArea();
    wxRect placed = splash->GetRect();
    // One pixel of slack covers integer halving. In an area 1024 high starting at 0, a window 373
    // high sits at (1024 - 373) / 2 = 325, and its middle is 325 + 186 = 511 against 512.
    EXPECT_NEAR(placed.x + placed.width / 2, area.x + area.width / 2, 1);
    EXPECT_NEAR(placed.y + placed.height / 2, area.y + area.height / 2, 1);
    SaveShot(splash, "329-splash");
    // A second request while one is up makes no second one.
    CSplashWindow::ShowSplashScreen(&owner);
    EXPECT_EQ(CSplashWindow::GetSplashWindow(), splash);
    // The static pointer is cleared and the window is destroyed as two separate events to wait
    // for. The weak reference turns null by itself on destruction, where the plain pointer would
    // dangle.
    wxWeakRef<wxWindow> alive(splash);
    EXPECT_TRUE(PumpEventsUntil([] { return CSplashWindow::GetSplashWindow() == nullptr; }, 1000));
    EXPECT_TRUE(PumpEventsUntil([&] { return !alive; }));
}

TEST_F(SplashTest, NothingShowsWhenTheCommandLineForbidsIt) {
    CSplashWindow::EnableSplashScreen(FALSE);
    CSplashWindow::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWindow::GetSplashWindow(), nullptr);
}

TEST_F(SplashTest, APictureThatCannotBeMadeGivesNoSplashAndNoMessage) {
    // Copied by value, because the registration below puts another definition under the same name
    // and this one has to be put back.
    const CBitmapResourceDef saved = *BitmapResources::Find(BitmapResources::NameOf(IDB_SPLASH));
    BitmapResources::Register(BitmapResources::NameOf(IDB_SPLASH),
                              CBitmapResourceDef{"not a picture", 560, 373});
    CSplashWindow::EnableSplashScreen(TRUE);
    CSplashWindow::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWindow::GetSplashWindow(), nullptr);
    // The registry is shared by the whole process, so later tests need the real picture again. The
    // check above is an EXPECT so that its failure still reaches this line.
    BitmapResources::Register(BitmapResources::NameOf(IDB_SPLASH), saved);
}

TEST_F(SplashTest, AKeyOrAClickAnywhereOnlyRemovesTheSplash) {
    // The flag says whether the event is consumed and takes the splash away. Presses do both;
    // movement and releases do neither, so the release that follows a press made before the splash
    // came up cannot close it.
    const std::pair<wxEventType, bool> cases[] = {
        {wxEVT_KEY_DOWN, true}, {wxEVT_LEFT_DOWN, true}, {wxEVT_RIGHT_DOWN, true}, {wxEVT_MIDDLE_DOWN, true},
        {wxEVT_MOTION, false},  {wxEVT_KEY_UP, false},   {wxEVT_LEFT_UP, false},
    };
    CSplashWindow::EnableSplashScreen(TRUE);
    for (const auto& [type, consumed] : cases) {
        CSplashWindow::ShowSplashScreen(nullptr);
        ASSERT_NE(CSplashWindow::GetSplashWindow(), nullptr);
        // The event has to be of the class that belongs to its type, since the code under test may
        // read it as a key or a mouse event.
        wxEvent* event = type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP
                             ? static_cast<wxEvent*>(new wxKeyEvent(type))
                             : new wxMouseEvent(type);
        EXPECT_EQ(CSplashWindow::PreTranslateAppMessage(*event), consumed ? TRUE : FALSE) << type;
        // Consuming and removing go together: a FALSE result must leave the splash up.
        EXPECT_EQ(CSplashWindow::GetSplashWindow() == nullptr, consumed) << type;
        delete event;
        // The cases that are not consumed leave their splash standing. It must go before the next
        // round, because a request while one is up makes no new one.
        if (CSplashWindow* left = CSplashWindow::GetSplashWindow())
            left->HideSplashScreen();
        PumpEvents();
    }
    wxKeyEvent key(wxEVT_KEY_DOWN);
    EXPECT_FALSE(CSplashWindow::PreTranslateAppMessage(key)); // no splash: nothing to consume
}

// The filter is needed for this test, as it is what hands real events to the splash before the
// main window gets them.
TEST_F(SplashTest, AClickOnTheMainWindowRemovesTheSplashAndIsNotDelivered) {
    CSplashFilter filter;
    wxFrame main(nullptr, wxID_ANY, "Main", wxPoint(0, 0), wxSize(400, 300));
    main.Show();
    int clicks = 0;
    main.Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { ++clicks; });
    PumpEvents(20);
    CSplashWindow::EnableSplashScreen(TRUE);
    CSplashWindow::ShowSplashScreen(&main);
    ASSERT_NE(CSplashWindow::GetSplashWindow(), nullptr);
    PumpEvents(5);
    ClickAt(&main, wxPoint(10, 10));
    EXPECT_TRUE(PumpEventsUntil([] { return CSplashWindow::GetSplashWindow() == nullptr; }));
    // Gives a click that was wrongly let through time to arrive before the count is checked.
    PumpEvents(10);
    EXPECT_EQ(clicks, 0);
    // The second click shows that the window does receive clicks, so the zero above comes from the
    // splash and not from a click that missed.
    ClickAt(&main, wxPoint(12, 12));
    EXPECT_TRUE(PumpEventsUntil([&] { return clicks == 1; }));
}

TEST_F(SplashTest, AModalDialogTakesTheSplashAwayAtOnce) {
    wxFrame main(nullptr, wxID_ANY, "Main", wxPoint(0, 0), wxSize(800, 600));
    main.Show();
    PumpEvents(20);
    CSplashWindow::EnableSplashScreen(TRUE);
    CSplashWindow::ShowSplashScreen(&main);
    ASSERT_NE(CSplashWindow::GetSplashWindow(), nullptr);
    // The tip of the day, the opening dialog or a message: the picture must not cover it. It is gone
    // as soon as the dialog runs, long before its time is up.
    wxStopWatch clock;
    wxDialog dialog(&main, wxID_ANY, "Tip of the Day", wxDefaultPosition, wxSize(300, 200));
    bool goneWhileRunning = false;
    long after = -1;
    // Queued before ShowModal, so it runs inside the dialog's own event loop. That is the only
    // moment at which the splash can be seen to be gone while the dialog is still up.
    dialog.CallAfter([&] {
        goneWhileRunning = CSplashWindow::GetSplashWindow() == nullptr;
        after = clock.Time();
        dialog.EndModal(wxID_OK);
    });
    dialog.ShowModal();
    EXPECT_TRUE(goneWhileRunning);
    // Rules out the splash's own timer as the cause of its going.
    EXPECT_LT(after, CSplashWindow::SPLASH_MILLISECONDS);
    // With the splash gone, dialogs run as before.
    dialog.CallAfter([&] { dialog.EndModal(wxID_CANCEL); });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

TEST_F(SplashTest, TheSplashGoesWithItsOwner) {
    // On the heap because Destroy deletes the frame itself, and does so later, from the event
    // loop; hence the wait below.
    auto* owner = new wxFrame(nullptr, wxID_ANY, "Owner");
    CSplashWindow::EnableSplashScreen(TRUE);
    CSplashWindow::ShowSplashScreen(owner);
    ASSERT_NE(CSplashWindow::GetSplashWindow(), nullptr);
    owner->Destroy();
    EXPECT_TRUE(PumpEventsUntil([] { return CSplashWindow::GetSplashWindow() == nullptr; }));
}

namespace {
// Replaces the user prompts with scripted ones, so that messages are recorded instead of shown.
// The global pointer refers to a member of the fixture and is therefore cleared before the base is
// torn down.
class TipTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        SetUserPrompts(&m_prompts);
    }
    void TearDown() override {
        SetUserPrompts(nullptr);
        ShellFixture::TearDown();
    }
    fs::path TipsFile() const { return m_program / "tips.txt"; }
    // One start of the program: the tip it would show.
    std::string NextStartTip() {
        // The dialog is never run: making it is enough to pick the next tip and move the stored
        // position on.
        CTipDialog tips;
        return tips.GetShownTip().str();
    }
    // A missing entry gives the fallback -1, which becomes 4294967295 as a UINT and so cannot pass
    // for one of the exact values the tests expect.
    UINT Stored(const char* name, int fallback = -1) {
        return GetAppProfile().GetProfileInt("Tip", name, fallback);
    }
    CScriptedPrompts m_prompts;
};
} // namespace

TEST_F(TipTest, TipsComeInTurnAcrossStartsSkippingCommentsAndGoRound) {
    // Empty lines and lines that begin with a semicolon, a space or a tab are no tips. Three tips
    // remain, so the fourth start is back at the first.
    WriteFile(TipsFile(), "; Tips\n\nFirst tip.\n   indented note\nSecond tip.\n\t tabbed\n;x\nThird tip.\n");
    EXPECT_EQ(CTipDialog::GetTipsFilePath(), (m_program / "tips.txt").string());
    std::vector<std::string> shown;
    for (int start = 0; start < 5; ++start)
        shown.push_back(NextStartTip());
    EXPECT_EQ(shown, (std::vector<std::string>{"First tip.", "Second tip.", "Third tip.", "First tip.",
                                               "Second tip."}));
    EXPECT_GT(Stored("FilePos"), 0u);
    EXPECT_FALSE(GetAppProfile().GetProfileString("Tip", "TimeStamp", "").IsEmpty());
    EXPECT_TRUE(m_prompts.Asked().empty());
}

TEST_F(TipTest, AReplacedFileStartsAgainAtItsFirstTip) {
    WriteFile(TipsFile(), "Old one.\nOld two.\nOld three.\n");
    EXPECT_EQ(NextStartTip(), "Old one.");
    EXPECT_EQ(NextStartTip(), "Old two.");
    // The new lines are as long as the old ones, 9 bytes for each of the first two. Without the
    // check of the time stamp the stored position 18 would still be valid and would give "New
    // three.".
    WriteFile(TipsFile(), "New one.\nNew two.\nNew three.\n");
    // Both writes can fall within the same second, so the time is moved on by hand to make the
    // stamps differ for certain.
    fs::last_write_time(TipsFile(), fs::file_time_type::clock::now() + std::chrono::hours(48));
    EXPECT_EQ(NextStartTip(), "New one.");
    EXPECT_EQ(NextStartTip(), "New two.");
}

TEST_F(TipTest, AMissingFileSaysSoDisablesNextTipAndKeepsThePosition) {
    // An arbitrary position that must survive: a tips file that is away for one run does not send
    // the user back to the first tip.
    GetAppProfile().WriteProfileInt("Tip", "FilePos", 17);
    CTipDialog tips;
    EXPECT_FALSE(tips.HasTipsFile());
    EXPECT_EQ(tips.GetTipText(), "Tips file does not exist in the Vantrel directory");
    CUiScript script;
    script.Settle().Do([&] {
        EXPECT_FALSE(tips.GetDlgItem(IDC_TIP_NEXT)->IsEnabled());
        SaveShot(&tips, "248-tip-missing-file");
        tips.EndDialog(IDCANCEL);
    });
    RunScripted(tips, script);
    EXPECT_EQ(Stored("FilePos"), 17u);
}

TEST_F(TipTest, APositionThatCannotBeReachedIsReported) {
    WriteFile(TipsFile(), "Tip.\n");
    {
        CTipDialog first; // stores the time stamp
    }
    // The stamp stored just before must match the file. With a different one the file would count
    // as replaced and reading would start at its beginning, never trying this position.
    GetAppProfile().WriteProfileInt("Tip", "FilePos", -5);
    CTipDialog tips;
    // The message comes from the constructor, before the dialog is run. ASSERT guards the indexing
    // below.
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_EQ(m_prompts.Asked()[0].text, "Trouble reading the tips file");
    EXPECT_EQ(tips.GetShownTip(), "");
}

TEST_F(TipTest, NextTipShowsTheFollowingTipAndTheCheckBoxKeepsTheStartUpChoice) {
    WriteFile(TipsFile(), "Tip one.\nTip two.\nTip three.\n");
    CTipDialog tips;
    // With nothing stored the box is ticked. The stored "StartUp" value is the reverse of the box:
    // 0 means show tips, 1 means do not.
    EXPECT_EQ(tips.m_bStartup, 1);
    CUiScript script;
    script.Settle()
        .Do([&] {
            auto* box = wxDynamicCast(tips.GetDlgItem(IDC_TIP_STARTUP), wxCheckBox);
            EXPECT_TRUE(box->GetValue());
            EXPECT_EQ(tips.GetShownTip(), "Tip one.");
            EXPECT_FALSE(tips.GetTextRect().IsEmpty());
            EXPECT_EQ(tips.GetTextRect().GetTopLeft(), wxPoint(20, 20));
            // The click is handled through the event loop, so the script waits for its result
            // before going on.
            ClickOn(tips.GetDlgItem(IDC_TIP_NEXT));
        })
        .WaitFor([&] { return tips.GetShownTip() == "Tip two."; })
        .Do([&] { ClickOn(tips.GetDlgItem(IDC_TIP_STARTUP)); })
        .WaitFor([&] { return tips.m_bStartup == 0; })
        .Do([&] {
            EXPECT_EQ(tips.m_bShowAtStartup, 0);
            ClickOn(tips.GetDlgItem(IDOK));
        });
    EXPECT_EQ(RunScripted(tips, script), IDOK);
    // Unticked box, m_bStartup 0, stored as 1. It is written when the dialog is closed with OK.
    EXPECT_EQ(Stored("StartUp"), 1u);
}

TEST_F(TipTest, EscapeKeepsTheStoredStartUpChoice) {
    WriteFile(TipsFile(), "Tip one.\n");
    // Stored 1 means switched off, so the box starts unticked.
    GetAppProfile().WriteProfileInt("Tip", "StartUp", 1);
    CTipDialog tips;
    EXPECT_EQ(tips.m_bStartup, 0);
    CUiScript script;
    script.Settle()
        .Do([&] {
            EXPECT_FALSE(wxDynamicCast(tips.GetDlgItem(IDC_TIP_STARTUP), wxCheckBox)->GetValue());
            ClickOn(tips.GetDlgItem(IDC_TIP_STARTUP));
        })
        .WaitFor([&] { return tips.m_bStartup == 1; })
        .Do([&] { tips.EndDialog(IDCANCEL); });
    EXPECT_EQ(RunScripted(tips, script), IDCANCEL);
    // The ticked box would have been stored as 0 by OK; leaving by cancel keeps the 1.
    EXPECT_EQ(Stored("StartUp"), 1u);
}

TEST_F(TipTest, StartUpTipsStaySwitchedOffButStillMoveOn) {
    WriteFile(TipsFile(), "Tip one.\nTip two.\n");
    GetAppProfile().WriteProfileInt("Tip", "StartUp", 1);
    CVantrelApp app;
    // Answers dialogs with cancel and records them, so an unexpected one is noticed instead of
    // blocking the test.
    CDialogAnswerer answerer(IDCANCEL);
    // Even when tips are off the call picks a tip and stores the new position, without showing
    // anything.
    app.ShowStartupTips();
    EXPECT_TRUE(answerer.m_seen.empty());
    UINT after = Stored("FilePos");
    EXPECT_EQ(after, 9u); // past "Tip one.\n"
    // Switched on, the same call shows the dialog with the next tip.
    GetAppProfile().WriteProfileInt("Tip", "StartUp", 0);
    // The cast relies on the tip dialog being the one that opens here. The tip is the second
    // because the silent call has used up the first.
    answerer.m_inspect = [](wxDialog* dialog) {
        EXPECT_EQ(static_cast<CTipDialog*>(dialog)->GetShownTip(), "Tip two.");
    };
    app.ShowStartupTips();
    ASSERT_EQ(answerer.m_seen.size(), 1u);
    EXPECT_EQ(answerer.m_seen[0].title, "Tip of the Day");
}
