// Every dialog of the shell as the user sees it: no text cut off, no control on top of another, every
// control inside the dialog. With VANTREL_DIALOG_SHOTS set, a picture of each is saved there.
#include "DialogTestSupport.h"

#include "editor/res/StringIds.h"
#include "editor/shell/ui/dialogs/AddAnchorDialog.h"
#include "editor/shell/ui/dialogs/AnimationDelayDialog.h"
#include "editor/shell/ui/dialogs/ArrangeObjectsDialog.h"
#include "editor/shell/ui/dialogs/BulletStyleDialog.h"
#include "editor/shell/ui/dialogs/CompressionDialog.h"
#include "editor/shell/ui/dialogs/CustomColorDialog.h"
#include "editor/shell/ui/dialogs/FolderDialog.h"
#include "editor/shell/ui/dialogs/GridSizeDialog.h"
#include "editor/shell/ui/dialogs/HelpDialogs.h"
#include "editor/shell/ui/dialogs/HomePageUrlDialog.h"
#include "editor/shell/ui/dialogs/MissingFileDialog.h"
#include "editor/shell/ui/dialogs/OpeningDialog.h"
#include "editor/shell/ui/dialogs/PrintOptionsDialog.h"
#include "editor/shell/ui/dialogs/ProgramPreferencesDialog.h"
#include "editor/shell/ui/dialogs/ProgressDialog.h"
#include "editor/shell/ui/dialogs/ProjectNotFoundDialog.h"
#include "editor/shell/ui/dialogs/ProjectProgressDialog.h"
#include "editor/shell/ui/dialogs/QuestionDialogs.h"
#include "editor/shell/ui/dialogs/RenamePageDialog.h"
#include "editor/shell/ui/dialogs/ResizeGraphicsDialog.h"
#include "editor/shell/ui/dialogs/TKFontDialog.h"
#include "editor/shell/ui/dialogs/TipDialog.h"
#include "editor/shell/ui/dialogs/ViewSourceDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {
struct Problem {
    std::string text;
};

// Builds the opening of every problem line: the control's class, its command number and up to 40
// bytes of its label in quotes. The label is cut after conversion to UTF-8, so the limit counts
// bytes and not characters.
std::string Describe(wxWindow* w) {
    return std::string(wxString(w->GetClassInfo()->GetClassName()).utf8_str()) + " " +
           std::to_string(WxIdToCommand(w->GetId())) + " '" +
           std::string(w->GetLabel().utf8_str()).substr(0, 40) + "'";
}

// What the user could not read or reach in the dialog.
std::vector<std::string> LayoutProblems(CDialog& dialog) {
    // Problems are gathered instead of stopping at the first, so one run reports all that is wrong
    // with a dialog. An empty result means the layout passed.
    std::vector<std::string> problems;
    wxSize client = dialog.GetClientSize();
    std::vector<wxWindow*> shown;
    // Hidden controls are left out of all the checks, since the user cannot see them and they may
    // share a place with a shown one.
    for (wxWindow* w : dialog.GetItems()) {
        if (w->IsShown())
            shown.push_back(w);
    }
    for (wxWindow* w : shown) {
        wxRect r = w->GetRect();
        // GetRight and GetBottom give the last pixel inside the rectangle, hence >= and not >. In
        // a client area 200 wide, a control at x 150 with width 50 ends at 199 and passes; with
        // width 51 it ends at 200 and is reported.
        if (r.x < 0 || r.y < 0 || r.GetRight() >= client.x || r.GetBottom() >= client.y)
            problems.push_back(Describe(w) + " reaches outside the dialog");
        if (auto* label = wxDynamicCast(w, wxStaticText)) {
            wxClientDC dc(label);
            // The label's own font is set on the device context, or the text would be measured in
            // whatever font the context starts with.
            dc.SetFont(label->GetFont());
            wxCoord width = 0, height = 0;
            // GetLabelText drops the & of a mnemonic, which takes no room on the screen. Only line
            // breaks already in the text count as lines, because nothing is wrapped here.
            dc.GetMultiLineTextExtent(label->GetLabelText(), &width, &height);
            if (width > r.width || height > r.height)
                problems.push_back(Describe(w) + " needs " + std::to_string(width) + "x" +
                                   std::to_string(height) + ", has " + std::to_string(r.width) + "x" +
                                   std::to_string(r.height));
        } else if (wxDynamicCast(w, wxButton) || wxDynamicCast(w, wxCheckBox) ||
                   wxDynamicCast(w, wxRadioButton)) {
            // For buttons, check boxes and radio buttons the toolkit's best size is used, because
            // it includes the frame or the mark beside the text. The width must fit exactly, but
            // the height may fall 2 pixels short: a best size of 80x26 passes in 80x24 and is
            // reported in 80x23.
            wxSize best = w->GetBestSize();
            if (best.x > r.width || best.y > r.height + 2)
                problems.push_back(Describe(w) + " needs " + std::to_string(best.x) + "x" +
                                   std::to_string(best.y) + ", has " + std::to_string(r.width) + "x" +
                                   std::to_string(r.height));
        }
    }
    // Controls may lie inside a group box, never across one another.
    for (size_t i = 0; i < shown.size(); ++i) {
        // Starting at i + 1 looks at each pair once and never compares a control with itself.
        for (size_t j = i + 1; j < shown.size(); ++j) {
            wxRect a = shown[i]->GetRect(), b = shown[j]->GetRect();
            bool aBox = wxDynamicCast(shown[i], wxStaticBox) != nullptr;
            bool bBox = wxDynamicCast(shown[j], wxStaticBox) != nullptr;
            // A group box excuses only a control that lies wholly inside it. A control that
            // crosses the frame falls through to the overlap test, and so do two group boxes, even
            // when one holds the other.
            if (aBox && a.Contains(b) && !bBox)
                continue;
            if (bBox && b.Contains(a) && !aBox)
                continue;
            // Touching edges do not count as an overlap: a control covering x 0 to 9 and its
            // neighbour starting at x 10 share no pixel.
            if (a.Intersects(b))
                problems.push_back(Describe(shown[i]) + " overlaps " + Describe(shown[j]));
        }
    }
    return problems;
}

// Holds the two ways of testing a dialog: Check runs it modally and closes it from a script, while
// CheckModeless looks at a window that is already up. Both report through LayoutProblems and save
// a picture under the same name as the failures.
class DialogLayout : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        SetUserPrompts(&m_prompts);
        // The recent projects and the tip are in place before any test builds a dialog, so dialogs
        // that read them are measured with real text in them.
        GetUserPreferences()->GetRecentFileList()->Add("/home/pat/Sites/Family Site.rnx");
        GetUserPreferences()->GetRecentFileList()->Add("/home/pat/Sites/Shop.rnx");
        WriteFile(m_program / "tips.txt",
                  "The page list shows every page of your project. Double-click a page to "
                  "open it, or right-click it for more.\n");
    }
    void TearDown() override {
        // The prompts are taken away before the base fixture goes, so nothing keeps a pointer to
        // m_prompts once this object is destroyed.
        SetUserPrompts(nullptr);
        ShellFixture::TearDown();
    }
    void Check(CDialog& dialog, const std::string& name) {
        CUiScript script;
        // The step runs while RunScripted holds the dialog open, so the controls are measured as
        // shown. ADD_FAILURE does not end the step, so the picture is still saved and EndDialog is
        // still reached; without that call the modal loop would have nothing to end it.
        script.Settle(4).Do([&] {
            for (const std::string& problem : LayoutProblems(dialog))
                ADD_FAILURE() << name << ": " << problem;
            SaveShot(&dialog, name);
            dialog.EndDialog(IDCANCEL);
        });
        RunScripted(dialog, script);
    }
    void CheckModeless(CDialog& dialog, const std::string& name) {
        // There is no modal loop here, so events are pumped by hand to let the window lay itself
        // out and paint. The dialog must already exist, and it is left open for its owner to
        // destroy.
        PumpEvents(10);
        for (const std::string& problem : LayoutProblems(dialog))
            ADD_FAILURE() << name << ": " << problem;
        SaveShot(&dialog, name);
    }
    CScriptedPrompts m_prompts;
};
} // namespace

TEST_F(DialogLayout, StartUpDialogsShowEveryTextWhole) {
    COpeningDialog opening;
    Check(opening, "560-opening");
    CTipDialog tips;
    Check(tips, "248-tip-of-the-day");
    CProjectProgressDialog saving;
    saving.m_nRangeMax = 4;
    saving.m_strProjectName = "Family Photos";
    // The same dialog is checked twice, here with m_bSaving set and below with it left alone. The
    // fields are filled before Create, so the window is built with them.
    saving.m_bSaving = 1;
    ASSERT_TRUE(saving.Create());
    CheckModeless(saving, "558-project-progress-saving");
    CProjectProgressDialog opening2;
    opening2.m_nRangeMax = 4;
    opening2.m_strProjectName = "Home Page";
    ASSERT_TRUE(opening2.Create());
    CheckModeless(opening2, "558-project-progress-opening");
}

TEST_F(DialogLayout, CommonDialogsShowEveryTextWhole) {
    CCustomColorDialog color(RGB(0, 128, 255));
    Check(color, "010-color");
    LOGFONT lf{};
    // A negative lfHeight asks for a character height instead of a cell height, here 16 pixels.
    lf.lfHeight = -16;
    std::strcpy(lf.lfFaceName, "Liberation Sans");
    CTKFontDialog font(lf);
    Check(font, "1543-font");
    CFolderDialog folder((m_home.string() + "/").c_str(), CFolderDialog::MODE_SELECT);
    Check(folder, "1536-folder");
    CPrintOptionsDialog print;
    print.m_nChoice = 0;
    Check(print, "376-printing-options");
    {
        // This dialog goes to CheckModeless with no Create call, and its texts are set beforehand
        // so that filled lines are measured. The block destroys it before the test ends.
        CProgressDialog progress(IDS_CANCEL_QUESTION);
        progress.SetStatusLines("Building pages", "Page 3 of 12: Our Holidays", "Writing pictures");
        progress.SetTimeRemaining("About 2 minutes");
        CheckModeless(progress, "704-progress");
    }
}

TEST_F(DialogLayout, SmallDialogsShowEveryTextWhole) {
    // Check returns only when its dialog has been ended, so these run one after another and never
    // stand on top of each other.
    CAnimationHelpDialog animationHelp;
    Check(animationHelp, "510-animation-help");
    CAnimationDelayDialog delay;
    delay.m_nDelay = 15;
    Check(delay, "509-animation-delay");
    CArrangeObjectsDialog arrange(nullptr);
    Check(arrange, "502-arrange");
    CAutoSaveDialog autoSave;
    Check(autoSave, "551-auto-save");
    CProgramPreferencesDialog preferences;
    Check(preferences, "553-preferences");
    CBulletStyleDialog bullets;
    Check(bullets, "682-bullets");
    COldProjectDialog oldProject;
    Check(oldProject, "549-old-project");
    CMissingFileDialog missing;
    // The names and paths are set before the dialog runs, so the labels are measured with paths of
    // a realistic length.
    missing.m_strFileName = "sunset.jpg";
    missing.m_strPageFileLocation = "/home/pat/Sites/Family Site.rnx";
    missing.m_strPreviousLocation = "/home/pat/Pictures/2023/Holidays/sunset.jpg";
    Check(missing, "554-missing-file");
    CResizeGraphicsDialog resize;
    Check(resize, "687-resize-graphics");
    CRolloverErrorDialog rollover;
    Check(rollover, "497-rollover-error");
    CGridSizeDialog grid;
    Check(grid, "522-grid-size");
    CHtmlEmailHelpDialog emailHelp;
    Check(emailHelp, "709-html-email-help");
    CHomePageUrlDialog homePage;
    Check(homePage, "708-home-page-url");
    CProjectNotFoundDialog notFound;
    notFound.SetProjectPath("/home/pat/Sites/Family Site.rnx");
    Check(notFound, "710-project-not-found");
    CRenamePageDialog rename;
    rename.m_strNewName = "Untitled 2";
    Check(rename, "512-rename-page");
    CCompressionDialog compression(nullptr);
    Check(compression, "561-compression");
    CViewSourceDialog source;
    source.SetSource(
        "<HTML>\r\n<HEAD>\r\n<TITLE>Family Site</TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n");
    Check(source, "536-view-source");
    CAddAnchorDialog anchor;
    Check(anchor, "339-add-anchor");
}
