// The bitmap button: its pictures by caption, its size, the pointer following it with enter and leave
// messages, a press dragged off, the disabled state and a missing picture.
#include "DialogTestSupport.h"

#include "editor/shell/ui/HoverBitmapButton.h"
#include "platform/ui/BitmapResources.h"
#include "platform/ui/OwnerDrawButton.h"
#include "platform/ui/Resources.h"

#include <wx/image.h>
#include <wx/uiaction.h>

namespace {
// The two picture buttons are found by these ids, but their pictures go by caption: "HALFBTN" plus
// a letter for the state, as registered below. Changing a caption in the template therefore
// changes which pictures are looked up.
enum { IDD_HOVER = 7301, IDC_NEXT = 1100, IDC_HALF = 1101, IDC_PLAIN = 1102 };

// Registered during static initialisation, before a test constructs CDialog(IDD_HOVER) and needs
// to find the template by id. Positions and sizes here are dialog units, so the size test converts
// 20, 20 with DialogToPixels before comparing, while the 96 by 28 it expects is in pixels.
const CDialogRegistrar
    s_hoverDialog(IDD_HOVER,
                  CDialogTemplate{"Buttons",
                                  200,
                                  120,
                                  "MS Sans Serif",
                                  8,
                                  {
                                      {DlgItemKind::OwnerDrawButton, IDC_NEXT, "NEXTBTN", 20, 20, 40, 12, 0},
                                      {DlgItemKind::OwnerDrawButton, IDC_HALF, "HALFBTN", 20, 60, 40, 12, 0},
                                      {DlgItemKind::Button, IDC_PLAIN, "Plain", 120, 90, 50, 14, 0},
                                      {DlgItemKind::Button, IDCANCEL, "Cancel", 120, 60, 50, 14, 0},
                                  }});

// One flat fill covers the whole picture, so a single pixel read from the screen is enough to tell
// which state was drawn. The 60 by 20 here matches the size given with each registration.
std::string Solid(const char* colour) {
    return std::string(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"20\"><rect width=\"60\" "
               "height=\"20\" fill=\"") +
           colour + "\"/></svg>";
}
// A button with no "over" picture.
struct CHalfPictures {
    // Runs when the static object below is constructed, so the pictures exist before the first
    // dialog loads them. Up is red, down blue and disabled grey, all different, and the hover test
    // compares the screen with exactly this red.
    CHalfPictures() {
        BitmapResources::Register("HALFBTNU", CBitmapResourceDef{Solid("#ff0000"), 60, 20});
        BitmapResources::Register("HALFBTND", CBitmapResourceDef{Solid("#0000ff"), 60, 20});
        BitmapResources::Register("HALFBTNX", CBitmapResourceDef{Solid("#808080"), 60, 20});
    }
} s_halfPictures;

// Records what the buttons report as short texts in one log, so a test can check the order of
// enter, leave and click by comparing vectors. The wrapper objects are members and so outlast each
// script step that refers to them.
class CHoverDialog : public CDialog {
public:
    CHoverDialog() : CDialog(IDD_HOVER) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Loading also attaches the wrapper to the control with that id, which is why a second
        // call on m_next is refused in the first test. The results are stored because the checks
        // happen later, in the script.
        m_bNext = m_next.LoadStateBitmaps(IDC_NEXT, this);
        m_bHalf = m_half.LoadStateBitmaps(IDC_HALF, this);
        Bind(EVT_HOVERBUTTON_ENTER, [this](wxCommandEvent& e) { m_log.push_back(Name(e) + " enter"); });
        Bind(EVT_HOVERBUTTON_LEAVE, [this](wxCommandEvent& e) { m_log.push_back(Name(e) + " leave"); });
        // Clicks on the picture buttons end here. Others are skipped so that the dialog's own
        // handling still sees them; without the Skip, Cancel would be swallowed by this handler.
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            if (e.GetId() == IDC_NEXT || e.GetId() == IDC_HALF)
                m_log.push_back(std::string(e.GetId() == IDC_NEXT ? "next" : "half") + " click");
            else
                e.Skip();
        });
        return TRUE;
    }
    // The event carries the address of the wrapper object, not of the window. It is compared and
    // not dereferenced, so an event from some other sender yields "?" in the log and fails the
    // comparison there.
    std::string Name(wxCommandEvent& e) {
        auto* button = static_cast<CHoverBitmapButton*>(e.GetClientData());
        return button == &m_next ? "next" : button == &m_half ? "half" : "?";
    }
    CHoverBitmapButton m_next, m_half, m_never;
    BOOL m_bNext = FALSE, m_bHalf = FALSE;
    // Kept in order of arrival. Tests mostly compare the whole vector, so one repeated or
    // unexpected message is enough to fail them.
    std::vector<std::string> m_log;
};

// In client coordinates, which MovePointerTo takes together with the window; for screen pixels the
// result must first go through ClientToScreen. A client area of 96 by 28 gives 48, 14.
wxPoint Centre(wxWindow* w) {
    return wxPoint(w->GetClientSize().x / 2, w->GetClientSize().y / 2);
}
} // namespace

TEST(HoverButton, PicturesComeFromTheCaptionAndSizeTheButton) {
    CHoverDialog dialog;
    CUiScript script;
    // The step is only queued here and runs once RunScripted has the dialog up. Controls must be
    // looked up inside it, since they do not exist yet while the script is being built.
    script.Settle().Do([&] {
        EXPECT_TRUE(dialog.m_bNext);
        EXPECT_TRUE(dialog.m_bHalf);
        wxWindow* next = dialog.GetDlgItem(IDC_NEXT);
        EXPECT_EQ(dialog.m_next.GetWindow(), next);
        EXPECT_EQ(next->GetSize(), wxSize(96, 28));
        EXPECT_EQ(next->GetPosition(), dialog.DialogToPixels(20, 20));
        // Takes the four states to be numbered 0 to 3 without gaps; a state added to the button
        // needs this bound raised.
        for (int state = 0; state < 4; ++state)
            EXPECT_TRUE(dialog.m_next.GetStateBitmap(state).IsOk()) << state;
        // A missing "over" picture leaves that slot invalid but does not make loading fail:
        // m_bHalf was TRUE above.
        EXPECT_FALSE(dialog.m_half.GetStateBitmap(CHoverBitmapButton::STATE_OVER).IsOk());
        EXPECT_EQ(dialog.m_next.GetButtonState(), CHoverBitmapButton::STATE_UP);
        CHoverBitmapButton stray;
        // The template has no control 4711, so there is nothing to attach to and loading must
        // answer FALSE.
        EXPECT_FALSE(stray.LoadStateBitmaps(4711, &dialog));
        EXPECT_FALSE(dialog.m_next.LoadStateBitmaps(IDC_HALF, &dialog)); // attached already
        SaveShot(&dialog, "hover-buttons");
        // Ends the modal run. A script that leaves this out would keep RunScripted from returning
        // by this route.
        dialog.EndDialog(IDCANCEL);
    });
    RunScripted(dialog, script);
}

TEST(HoverButton, ThePointerOnAndOffPostsOneEnterAndOneLeave) {
    CHoverDialog dialog;
    CUiScript script;
    // Declared outside the steps because several of them share it by reference. It stays null
    // until the first step runs inside the open dialog.
    wxWindow* next = nullptr;
    script.Settle()
        .Do([&] {
            next = dialog.GetDlgItem(IDC_NEXT);
            // Parks the pointer on bare dialog first. It may have been left anywhere by an earlier
            // test, and if it already lay on the button there would be no crossing to report.
            MovePointerTo(&dialog, wxPoint(5, 5));
        })
        .Settle()
        .Do([&] { MovePointerTo(next, wxPoint(10, 10)); })
        .WaitFor([&] { return dialog.m_next.GetButtonState() == CHoverBitmapButton::STATE_OVER; })
        .Do([&] { MovePointerTo(next, wxPoint(30, 12)); })
        .Settle(4)
        .Do([&] {
            // The move from 10, 10 to 30, 12 stayed inside the button and must not add a second
            // enter. The settling before this check gives such a duplicate time to arrive.
            EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"next enter"}));
            MovePointerTo(&dialog, wxPoint(5, 5));
        })
        .WaitFor([&] { return dialog.m_next.GetButtonState() == CHoverBitmapButton::STATE_UP; })
        .Settle(3)
        .Do([&] {
            // The wait ends as soon as the state is UP, possibly before the leave message has been
            // handled, hence the extra settling before the log is compared.
            EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"next enter", "next leave"}));
            dialog.EndDialog(IDCANCEL);
        });
    RunScripted(dialog, script);
}

TEST(HoverButton, APressDraggedOffAndReleasedOutsideIsNoClick) {
    CHoverDialog dialog;
    CUiScript script;
    wxWindow* next = nullptr;
    // Shared ownership, because the queued CallAfter functions each hold a copy and run later from
    // the event loop, outside the step that queued them.
    auto sim = std::make_shared<wxUIActionSimulator>();
    // The sequence is OVER, then DOWN, then UP while the mouse button is still held, and only then
    // the release. Each wait confirms one state before the next input, so a fast script cannot
    // merge the press with the move away.
    script.Settle()
        .Do([&] {
            next = dialog.GetDlgItem(IDC_NEXT);
            MovePointerTo(next, Centre(next));
        })
        .WaitFor([&] { return dialog.m_next.GetButtonState() == CHoverBitmapButton::STATE_OVER; })
        .Do([&] { wxTheApp->CallAfter([sim] { sim->MouseDown(); }); })
        .WaitFor([&] { return dialog.m_next.GetButtonState() == CHoverBitmapButton::STATE_DOWN; })
        .Do([&] { MovePointerTo(&dialog, wxPoint(5, 5)); })
        .WaitFor([&] { return dialog.m_next.GetButtonState() == CHoverBitmapButton::STATE_UP; })
        .Do([&] { wxTheApp->CallAfter([sim] { sim->MouseUp(); }); })
        .Settle(5)
        .Do([&] {
            // Leaving during the press still reports one leave, and the release outside adds no
            // "next click".
            EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"next enter", "next leave"}));
            // Emptied so that the search below can only find a click made from now on.
            dialog.m_log.clear();
            ClickOn(next); // a real click still clicks
        })
        .WaitFor([&] {
            // Searches instead of comparing the whole log, because bringing the pointer back to
            // the button may log an enter ahead of the click.
            return std::find(dialog.m_log.begin(), dialog.m_log.end(), "next click") != dialog.m_log.end();
        })
        .Do([&] { dialog.EndDialog(IDCANCEL); });
    RunScripted(dialog, script);
}

TEST(HoverButton, ADisabledButtonIgnoresThePointerUntilEnabled) {
    CHoverDialog dialog;
    CUiScript script;
    wxWindow* next = nullptr;
    script.Settle()
        .Do([&] {
            next = dialog.GetDlgItem(IDC_NEXT);
            MovePointerTo(&dialog, wxPoint(5, 5));
            // The state is checked in the same step, with no events handled in between, so
            // disabling the window has to change the wrapper's state during the Enable call
            // itself.
            next->Enable(false);
            EXPECT_EQ(dialog.m_next.GetButtonState(), CHoverBitmapButton::STATE_DISABLED);
            dialog.m_next.SetButtonState(CHoverBitmapButton::STATE_OVER); // blocked
            EXPECT_EQ(dialog.m_next.GetButtonState(), CHoverBitmapButton::STATE_DISABLED);
            MovePointerTo(next, Centre(next));
        })
        .Settle(6)
        .Do([&] {
            // The pointer has been resting on the button since the last step. Neither the state
            // nor the log may show it.
            EXPECT_EQ(dialog.m_next.GetButtonState(), CHoverBitmapButton::STATE_DISABLED);
            EXPECT_TRUE(dialog.m_log.empty());
            // The disabled picture is on the screen.
            wxImage picture =
                dialog.m_next.GetStateBitmap(CHoverBitmapButton::STATE_DISABLED).ConvertToImage();
            // The same point is read from the picture and from the screen. That works only while
            // the picture is drawn unscaled from the client area's top left corner.
            wxPoint centre = Centre(next);
            wxColour expected(picture.GetRed(centre.x, centre.y), picture.GetGreen(centre.x, centre.y),
                              picture.GetBlue(centre.x, centre.y));
            EXPECT_EQ(ScreenPixel(next->ClientToScreen(centre)), expected);
            // Moves away before enabling, so that UP is the state to expect afterwards and not
            // OVER.
            MovePointerTo(&dialog, wxPoint(5, 5));
        })
        .Settle(3)
        .Do([&] {
            next->Enable(true);
            EXPECT_EQ(dialog.m_next.GetButtonState(), CHoverBitmapButton::STATE_UP);
            dialog.EndDialog(IDCANCEL);
        });
    RunScripted(dialog, script);
}

TEST(HoverButton, WithoutAnOverPictureNothingIsDrawnWhileHovered) {
    CHoverDialog dialog;
    CUiScript script;
    wxWindow* half = nullptr;
    wxPoint centre;
    script.Settle()
        .Do([&] {
            half = dialog.GetDlgItem(IDC_HALF);
            // Converted once to screen coordinates and reused by both later checks, which relies
            // on the dialog staying where it is.
            centre = half->ClientToScreen(Centre(half));
            MovePointerTo(&dialog, wxPoint(5, 5));
        })
        .Settle(4)
        .Do([&] {
            EXPECT_EQ(ScreenPixel(centre), wxColour(255, 0, 0)); // the up picture
            MovePointerTo(half, Centre(half));
        })
        .WaitFor([&] { return dialog.m_half.GetButtonState() == CHoverBitmapButton::STATE_OVER; })
        .Settle(4)
        .Do([&] {
            // Asks only for "not red", since the colour that shows through depends on the dialog's
            // background and theme. The state is already OVER here, so a red pixel would mean the
            // up picture was left standing.
            EXPECT_NE(ScreenPixel(centre), wxColour(255, 0, 0));
            EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"half enter"}));
            dialog.EndDialog(IDCANCEL);
        });
    RunScripted(dialog, script);
}
