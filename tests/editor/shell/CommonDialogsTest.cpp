// The common dialogs: custom colours kept in the settings and shared, the colour dialog's controls; the
// font dialog's faces, sizes and refusals; the folder picker; printing options; the progress window and
// its cancel through the user exception.
#include "DialogTestSupport.h"

#include "editor/res/DialogIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/ui/dialogs/CustomColorDialog.h"
#include "editor/shell/ui/dialogs/FolderDialog.h"
#include "editor/shell/ui/dialogs/PrintOptionsDialog.h"
#include "editor/shell/ui/dialogs/ProgressDialog.h"
#include "editor/shell/ui/dialogs/TKFontDialog.h"
#include "editor/text/base/FontList.h"
#include "platform/core/Exceptions.h"

#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fontconfig/fontconfig.h>

#include <cstring>

namespace {
// Fixture for the dialog tests. It puts a scripted prompt object in place of the user's message
// boxes, so a test can queue answers beforehand and read afterwards which messages were asked.
class CommonDialogs : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The prompts are set by pointer to a member of this fixture, so TearDown has to clear the
        // pointer before the fixture object goes.
        SetUserPrompts(&m_prompts);
    }
    void TearDown() override {
        SetUserPrompts(nullptr);
        ShellFixture::TearDown();
    }
    // Reads one colour as the settings hold it, a decimal number in text. The default "missing"
    // can't be mistaken for a stored colour, so a key that was never written shows up as such.
    CString StoredColor(int i) {
        CString name;
        name.Format("Color%d", i);
        return GetAppProfile().GetProfileString("CustomColors", name, "missing");
    }
    // wxDynamicCast yields null when the control is absent or of another class. The callers use
    // the result directly, so an id passed here must belong to a text box.
    static wxTextCtrl* Edit(CDialog& dialog, int id) {
        return wxDynamicCast(dialog.GetDlgItem(id), wxTextCtrl);
    }
    static wxListBox* List(CDialog& dialog, int id) {
        return wxDynamicCast(dialog.GetDlgItem(id), wxListBox);
    }
    CScriptedPrompts m_prompts;
};
} // namespace

// Hue runs round a circle of 240 steps (red 0, green 80, blue 160), and luminosity and saturation
// go from 0 to 240. Greys have no hue of their own and report 160. The way back can lose a step:
// grey 128 has luminosity 128 * 240 / 255 = 120, and 120 * 255 / 240 gives 127.
TEST(ColorConversions, HueLuminositySaturationOnTheDialogsScales) {
    struct Case {
        COLORREF color;
        int hue, lum, sat;
        COLORREF back; // what the three values give back: their scales are coarser than RGB's
    };
    const Case cases[] = {
        {RGB(255, 0, 0), 0, 120, 240, RGB(255, 0, 0)},
        {RGB(0, 255, 0), 80, 120, 240, RGB(0, 255, 0)},
        {RGB(0, 0, 255), 160, 120, 240, RGB(0, 0, 255)},
        {RGB(255, 255, 255), 160, 240, 0, RGB(255, 255, 255)},
        {RGB(0, 0, 0), 160, 0, 0, RGB(0, 0, 0)},
        {RGB(128, 128, 128), 160, 120, 0, RGB(127, 127, 127)},
        {RGB(255, 255, 0), 40, 120, 240, RGB(255, 255, 0)},
        {RGB(128, 0, 128), 200, 60, 240, RGB(128, 0, 128)},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a value that the conversion fails to set is caught.
        int hue = -1, lum = -1, sat = -1;
        CCustomColorDialog::RGBtoHLS(c.color, hue, lum, sat);
        EXPECT_EQ(hue, c.hue) << std::hex << c.color;
        EXPECT_EQ(lum, c.lum) << std::hex << c.color;
        EXPECT_EQ(sat, c.sat) << std::hex << c.color;
        // Converts the values just computed, not the table's, so this checks the round trip of the
        // two functions together.
        EXPECT_EQ(CCustomColorDialog::HLStoRGB(hue, lum, sat), c.back) << std::hex << c.color;
    }
}

TEST_F(CommonDialogs, AFreshUserHasSixteenWhiteCustomColoursAndEveryDialogWritesThemAll) {
    // Makes sure that the settings start without any colours; otherwise the values found after the
    // dialog could be left from before.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(StoredColor(i), "missing");
    {
        // The inner block ends the dialog's life before the settings are read again. 16777215 is
        // 0xFFFFFF, white, and it must be there for all sixteen slots although nobody touched one.
        CCustomColorDialog dialog(RGB(10, 20, 30));
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(CCustomColorDialog::GetSavedCustomColors()[i], RGB(255, 255, 255));
    }
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(StoredColor(i), "16777215") << i;
}

TEST_F(CommonDialogs, ACustomColourThatIsNoNumberReadsAsBlack) {
    GetAppProfile().WriteProfileString("CustomColors", "Color3", "rose");
    // A stored colour is a COLORREF with red in its lowest byte, so 255 reads as pure red and not
    // as blue.
    GetAppProfile().WriteProfileString("CustomColors", "Color4", "255");
    CCustomColorDialog dialog;
    EXPECT_EQ(CCustomColorDialog::GetSavedCustomColors()[3], 0u);
    EXPECT_EQ(CCustomColorDialog::GetSavedCustomColors()[4], RGB(255, 0, 0));
}

TEST_F(CommonDialogs, AChosenColourIsAddedToTheCustomColoursAndTheNextDialogHasIt) {
    // Held by pointer so that the first dialog can be destroyed halfway through the test, before
    // the second is built. The reference is valid only until that reset.
    auto firstDialog = std::make_unique<CCustomColorDialog>(RGB(0, 0, 0));
    CCustomColorDialog& first = *firstDialog;
    CUiScript script;
    script.Settle()
        .Do([&] {
            // A basic colour, clicked: the second box of the second row.
            wxWindow* basic = first.GetDlgItem(IDC_COLOR_BASIC);
            wxSize size = basic->GetClientSize();
            // The basic colours form eight columns and six rows. 3/16 of the width is the middle
            // of the second column and 3/12 of the height the middle of the second row, which
            // makes index 1 * 8 + 1 = 9.
            ClickAt(basic, wxPoint(size.x * 3 / 16, size.y * 3 / 12));
        })
        .WaitFor([&] { return first.GetCurrentColor() == CCustomColorDialog::GetBasicColors()[9]; })
        .Do([&] {
            // Basic colour 9 is yellow, and the click must have filled the three number boxes as
            // well as the current colour.
            EXPECT_EQ(Edit(first, IDC_COLOR_RED)->GetValue(), "255");
            EXPECT_EQ(Edit(first, IDC_COLOR_GREEN)->GetValue(), "255");
            EXPECT_EQ(Edit(first, IDC_COLOR_BLUE)->GetValue(), "0");
            // Typed values change the colour at once.
            Edit(first, IDC_COLOR_BLUE)->SetValue("64");
            EXPECT_EQ(first.GetCurrentColor(), RGB(255, 255, 64));
            // Full luminosity is white whatever the hue and saturation are, so this one edit has
            // to bring all three colour parts to 255.
            Edit(first, IDC_COLOR_LUM)->SetValue("240");
            EXPECT_EQ(first.GetCurrentColor(), RGB(255, 255, 255));
            Edit(first, IDC_COLOR_RED)->SetValue("999"); // beyond the scale: the most it takes
            EXPECT_EQ(Edit(first, IDC_COLOR_RED)->GetValue(), "255");
            Edit(first, IDC_COLOR_GREEN)->SetValue("1x"); // no number: nothing changes
            EXPECT_EQ(first.GetCurrentColor(), RGB(255, 255, 255));
            // Starts from the white left by the steps above, so taking green away leaves 255, 0,
            // 255. The order of these edits matters to each expected value.
            Edit(first, IDC_COLOR_GREEN)->SetValue("0");
            EXPECT_EQ(first.GetCurrentColor(), RGB(255, 0, 255));
            // Adding fills the selected slot and then moves the selection on by one. The wait for
            // slot 6 therefore tells that the click on Add has been handled before OK is clicked.
            first.SelectCustomSlot(5);
            ClickOn(first.GetDlgItem(IDC_COLOR_ADD));
        })
        .WaitFor([&] { return first.GetCustomSlot() == 6; })
        .Do([&] { ClickOn(first.GetDlgItem(IDOK)); });
    EXPECT_EQ(RunScripted(first, script), IDOK);
    EXPECT_EQ(first.GetColor(), RGB(255, 0, 255));
    // The shared colours have the new entry while the first dialog still exists; they don't wait
    // for its destruction.
    EXPECT_EQ(CCustomColorDialog::GetSavedCustomColors()[5], RGB(255, 0, 255));

    // The next dialog of the run has them.
    firstDialog.reset();
    CCustomColorDialog second(RGB(1, 2, 3));
    EXPECT_EQ(CCustomColorDialog::GetSavedCustomColors()[5], RGB(255, 0, 255));
    CUiScript pick;
    pick.Settle().Do([&] {
        wxWindow* custom = second.GetDlgItem(IDC_COLOR_CUSTOM);
        wxSize size = custom->GetClientSize();
        // The custom boxes stand in two rows of eight: 11/16 of the width is the middle of column
        // 5, and a quarter of the height the middle of the upper row. The script clicks no OK
        // button, so the double-click itself must close the dialog with IDOK.
        DoubleClickAt(custom, wxPoint(size.x * 11 / 16, size.y / 4)); // box 5: double-click takes it
    });
    EXPECT_EQ(RunScripted(second, pick), IDOK);
    EXPECT_EQ(second.GetColor(), RGB(255, 0, 255));
}

TEST_F(CommonDialogs, CancelKeepsTheStartColourButStillWritesTheCustomColours) {
    {
        // Scoped so that the dialog is gone before the settings are read below.
        CCustomColorDialog dialog(RGB(9, 9, 9));
        CUiScript script;
        script.Settle().Do([&] {
            dialog.SetCurrentColor(RGB(200, 100, 50));
            dialog.SelectCustomSlot(0);
            dialog.AddToCustomColors();
            ClickOn(dialog.GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(RunScripted(dialog, script), IDCANCEL);
        EXPECT_EQ(dialog.GetColor(), RGB(9, 9, 9));
    }
    // The expected text is the plain COLORREF number: 200 + 100 * 256 + 50 * 65536 = 3302600.
    EXPECT_EQ(StoredColor(0), std::to_string(RGB(200, 100, 50)));
    // The last slot was not touched, yet it is stored too: the whole table is written and not just
    // the changed entry.
    EXPECT_EQ(StoredColor(15), "16777215");
}

namespace {
// A bitmap font: installed, but no TrueType face, so the font dialog must not offer it.
void AddBitmapFont(const fs::path& folder) {
    fs::create_directories(folder);
    std::string glyph = "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\n"
                        "18\n24\n42\n42\n7E\n42\n42\n00\nENDCHAR\n";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before fontconfig opens it.
    std::ofstream(folder / "vtb.bdf")
        << "STARTFONT 2.1\nFONT -misc-VantrelTestBitmap-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
           "SIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES 3\nFAMILY_NAME \"VantrelTestBitmap\"\n"
           "FONT_ASCENT 8\nFONT_DESCENT 0\nENDPROPERTIES\nCHARS 1\n"
        << glyph << "ENDFONT\n";
    // A null configuration means fontconfig's current one, so the font is added for this process
    // and nothing is installed on the machine.
    FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>((folder / "vtb.bdf").c_str()));
}
} // namespace

TEST_F(CommonDialogs, TheFontDialogOffersTrueTypeFacesOnlyAndSizesFrom7To144) {
    // Registered before the names are read, so that its absence from the list is the work of the
    // TrueType filter.
    AddBitmapFont(m_root / "fonts");
    std::vector<CString> faces = theFontList.GetTrueTypeFaceNames();
    auto has = [&](const char* name) {
        return std::find(faces.begin(), faces.end(), CString(name)) != faces.end();
    };
    // These checks, and the dialogs below, need the Liberation and DejaVu fonts on the machine
    // that runs the tests.
    EXPECT_TRUE(has("Liberation Sans"));
    EXPECT_TRUE(has("DejaVu Sans"));
    EXPECT_FALSE(has("VantrelTestBitmap"));
    // The name is in lower case on purpose: face names are compared without regard to case.
    EXPECT_TRUE(theFontList.IsTrueTypeFace("liberation serif"));
    EXPECT_FALSE(theFontList.IsTrueTypeFace("VantrelTestBitmap"));
    for (int size : CTKFontDialog::GetListedSizes()) {
        EXPECT_GE(size, 7);
        EXPECT_LE(size, 144);
    }
    LOGFONT lf{};
    // A negative height is the character height in pixels. At 96 pixels to the inch, 16 * 72 / 96
    // = 12 points, which the dialog reports in tenths as 120.
    lf.lfHeight = -16; // 12 points on the screen
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Liberation Serif");
    CTKFontDialog dialog(lf);
    EXPECT_EQ(dialog.GetFlags(), CTKFontDialog::FIXED_FLAGS);
    EXPECT_EQ(dialog.GetSize(), 120);
    CUiScript script;
    script.Settle().Do([&] {
        wxListBox* faceList = List(dialog, IDC_FONT_FACE_LIST);
        EXPECT_EQ(faceList->FindString("VantrelTestBitmap"), wxNOT_FOUND);
        EXPECT_EQ(faceList->GetStringSelection(), "Liberation Serif");
        EXPECT_EQ(List(dialog, IDC_FONT_STYLE_LIST)->GetStringSelection(), "Bold");
        EXPECT_EQ(List(dialog, IDC_FONT_SIZE_LIST)->GetStringSelection(), "12");
        // Typing a face moves the list to it.
        Edit(dialog, IDC_FONT_FACE_EDIT)->SetValue("liberation m");
        EXPECT_EQ(faceList->GetStringSelection(), "Liberation Mono");
        Edit(dialog, IDC_FONT_FACE_EDIT)->SetValue("Liberation Mono");
        // The style is a single choice, so typing Italic also takes away the Bold that the dialog
        // started with.
        Edit(dialog, IDC_FONT_STYLE_EDIT)->SetValue("Italic");
        Edit(dialog, IDC_FONT_SIZE_EDIT)->SetValue("10.5");
        SaveShot(&dialog, "1543-font-typed");
        ClickOn(dialog.GetDlgItem(IDOK));
    });
    EXPECT_EQ(RunScripted(dialog, script), IDOK);
    EXPECT_EQ(dialog.GetFaceName(), "Liberation Mono");
    EXPECT_EQ(dialog.GetSize(), 105);
    EXPECT_FALSE(dialog.IsBold());
    EXPECT_TRUE(dialog.IsItalic());
    // The way back from points to pixels: 10.5 * 96 / 72 = 14, negative again as a character
    // height.
    EXPECT_EQ(dialog.GetLogFont().lfHeight, -14);
    const CHARFORMAT& chosen = dialog.GetCharFormat();
    // Bold is in the mask but not in the effects. That means bold is to be switched off, whereas a
    // bit missing from the mask would leave it alone.
    EXPECT_EQ(chosen.dwMask, CFM_FACE | CFM_BOLD | CFM_ITALIC | CFM_SIZE);
    EXPECT_EQ(chosen.dwEffects, DWORD(CFE_ITALIC));
    // CHARFORMAT counts in twips, twenty to the point: 10.5 * 20 = 210.
    EXPECT_EQ(chosen.yHeight, 210);
    EXPECT_STREQ(chosen.szFaceName, "Liberation Mono");
}

TEST_F(CommonDialogs, TheFontDialogRefusesSizesOutsideItsRangeAndUnknownFaces) {
    // One wrong entry: the box it is typed into, the text, and the message that OK must answer
    // with.
    struct Case {
        int edit;
        const char* typed;
        const char* message;
    };
    // Both limits belong to the range, so 5 and 145 lie outside. 6.9 is refused as well, so a size
    // is not rounded up to 7 before the check.
    const Case cases[] = {
        {IDC_FONT_SIZE_EDIT, "5", "Size must be between 7 and 144 points."},
        {IDC_FONT_SIZE_EDIT, "145", "Size must be between 7 and 144 points."},
        {IDC_FONT_SIZE_EDIT, "6.9", "Size must be between 7 and 144 points."},
        {IDC_FONT_SIZE_EDIT, "big", "Size must be a number."},
        {IDC_FONT_FACE_EDIT, "No Such Face",
         "There is no font with that name.\nChoose a font from the list of fonts."},
        {IDC_FONT_STYLE_EDIT, "Wavy",
         "There is no style of this font by that name.\nChoose a style from the list of styles."},
    };
    for (const Case& c : cases) {
        // Every round reads the first message and expects exactly one, so those of the round
        // before have to go.
        m_prompts.Clear();
        LOGFONT lf{};
        lf.lfHeight = -16;
        std::strcpy(lf.lfFaceName, "Liberation Sans");
        CTKFontDialog dialog(lf);
        CUiScript script;
        script.Settle()
            .Do([&] {
                Edit(dialog, c.edit)->SetValue(c.typed);
                ClickOn(dialog.GetDlgItem(IDOK));
            })
            .WaitFor([&] { return !m_prompts.Asked().empty(); })
            .Do([&] {
                // A refusal must leave the dialog open, with the user able to correct the entry.
                EXPECT_TRUE(dialog.IsShown()) << c.typed;
                EXPECT_EQ(m_prompts.Asked()[0].text, c.message) << c.typed;
                // Fixed, it is taken.
                Edit(dialog, IDC_FONT_SIZE_EDIT)->SetValue("7");
                Edit(dialog, IDC_FONT_FACE_EDIT)->SetValue("Liberation Sans");
                Edit(dialog, IDC_FONT_STYLE_EDIT)->SetValue("Regular");
                ClickOn(dialog.GetDlgItem(IDOK));
            });
        EXPECT_EQ(RunScripted(dialog, script), IDOK) << c.typed;
        EXPECT_EQ(dialog.GetSize(), 70);
        // Still the one message from the first OK: the corrected entries were taken without
        // another.
        EXPECT_EQ(m_prompts.Asked().size(), 1u);
    }
    // ParseSize gives tenths of a point and ignores spaces around the number. -1 stands for text
    // that is no usable size, here a negative number and an empty box.
    EXPECT_EQ(CTKFontDialog::ParseSize("144"), 1440);
    EXPECT_EQ(CTKFontDialog::ParseSize(" 8.5 "), 85);
    EXPECT_EQ(CTKFontDialog::ParseSize("-8"), -1);
    EXPECT_EQ(CTKFontDialog::ParseSize(""), -1);
}

TEST_F(CommonDialogs, AMixedSelectionLeavesItsAttributesAlone) {
    // The mask names the attributes that are uniform in the selection; the three flags tell which
    // parts of the dialog are then usable. Style needs both bold and italic, so one mixed
    // attribute of the two disables it.
    struct Case {
        DWORD mask;
        bool face, style, size;
    };
    const Case cases[] = {
        {CFM_FACE | CFM_BOLD | CFM_ITALIC | CFM_SIZE, true, true, true}, // uniform, not bold
        {CFM_FACE | CFM_BOLD | CFM_ITALIC, true, true, false},           // mixed sizes
        {CFM_FACE | CFM_SIZE | CFM_BOLD, true, false, true},             // italic mixed
        {CFM_SIZE | CFM_BOLD | CFM_ITALIC, false, true, true},           // mixed faces
    };
    for (const Case& c : cases) {
        CHARFORMAT format;
        format.dwMask = c.mask;
        format.yHeight = 240; // 12 points
        format.SetFaceName("DejaVu Serif");
        CTKFontDialog dialog(format);
        // The CF_NO...SEL flags say what is not preselected, hence the negation of each
        // expectation.
        EXPECT_EQ((dialog.GetFlags() & CF_NOSIZESEL) != 0, !c.size);
        EXPECT_EQ((dialog.GetFlags() & CF_NOSTYLESEL) != 0, !c.style);
        EXPECT_EQ((dialog.GetFlags() & CF_NOFACESEL) != 0, !c.face);
        CUiScript script;
        script.Settle().Do([&] {
            EXPECT_EQ(List(dialog, IDC_FONT_SIZE_LIST)->IsEnabled(), c.size);
            EXPECT_EQ(List(dialog, IDC_FONT_STYLE_LIST)->IsEnabled(), c.style);
            EXPECT_EQ(List(dialog, IDC_FONT_FACE_LIST)->IsEnabled(), c.face);
            // A mixed size shows as an empty box. An empty text is no valid size, yet OK must
            // accept it here, because the size is not being chosen at all.
            if (!c.size)
                EXPECT_EQ(Edit(dialog, IDC_FONT_SIZE_EDIT)->GetValue(), "");
            else
                EXPECT_EQ(Edit(dialog, IDC_FONT_SIZE_EDIT)->GetValue(), "12");
            ClickOn(dialog.GetDlgItem(IDOK));
        });
        EXPECT_EQ(RunScripted(dialog, script), IDOK);
        const CHARFORMAT& chosen = dialog.GetCharFormat();
        EXPECT_EQ((chosen.dwMask & CFM_SIZE) != 0, c.size);
        EXPECT_EQ((chosen.dwMask & CFM_FACE) != 0, c.face);
        // Where style is off, neither bit may come back. In the third case bold came in with the
        // mask and still has to be dropped along with italic.
        EXPECT_EQ((chosen.dwMask & (CFM_BOLD | CFM_ITALIC)) != 0, c.style);
        // Without its mask bit the face name carries no meaning, so it is compared only when the
        // bit is expected.
        if (c.face) {
            EXPECT_STREQ(chosen.szFaceName, "DejaVu Serif");
        }
    }
}

TEST_F(CommonDialogs, AFolderDoubleClickedAndSelectedIsChosenAndTheNextDialogStartsInItsParent) {
    fs::path sites = m_root / "Sites";
    fs::create_directories(sites / "Family");
    fs::create_directories(sites / "Shop");
    fs::create_directories(sites / ".hidden");
    WriteFile(sites / "notes.txt", "not a folder");
    // The initial folder is static and outlasts each dialog. It is cleared so that this test
    // doesn't start from a folder left by an earlier one.
    CFolderDialog::SetInitialFolder("");
    CString chosen;
    {
        // The part up to the last separator is the folder. With the closing slash that is the
        // whole path, and it is reported without the slash.
        CFolderDialog dialog((sites.string() + "/").c_str(), CFolderDialog::MODE_SELECT);
        EXPECT_EQ(dialog.GetFolderPath(), sites.string());
        CUiScript script;
        script.Settle()
            .Do([&] {
                EXPECT_EQ(dialog.GetTitle(), "Select Folder");
                EXPECT_EQ(dialog.GetDlgItem(IDOK)->GetLabel(), "Select");
                EXPECT_EQ(dialog.GetDlgItemText(IDC_FOLDER_NAME_LABEL), "Folder name:");
                EXPECT_EQ(dialog.GetDlgItemText(IDC_FOLDER_TYPE_LABEL),
                          "Double Click any folder to open it. \nClick Select to select current folder.");
                EXPECT_FALSE(dialog.GetDlgItem(IDC_FOLDER_FILE_TYPE)->IsShown());
                EXPECT_EQ(dialog.GetShownFolder(), sites.string());
                wxListBox* list = List(dialog, IDC_FOLDER_LIST);
                // A failed assertion leaves only this step, not the whole test, but it does keep
                // the lines below from asking for rows that aren't there.
                ASSERT_EQ(list->GetCount(), 2u); // folders only, no hidden ones
                EXPECT_EQ(list->GetString(0), "Family");
                EXPECT_EQ(list->GetString(1), "Shop");
                // Half a line of text plus a small margin lands in the first row, "Family".
                int row = list->GetCharHeight() / 2 + 4;
                DoubleClickAt(list, wxPoint(20, row));
            })
            .WaitFor([&] { return dialog.GetShownFolder() == (sites / "Family").string(); })
            .Do([&] {
                EXPECT_EQ(dialog.GetDlgItemText(IDC_FOLDER_FILE_NAME), (sites / "Family").string());
                ClickOn(dialog.GetDlgItem(IDOK));
            });
        EXPECT_EQ(RunScripted(dialog, script), IDOK);
        // Copied out because the dialog ends with this block, while the static results are checked
        // after it.
        chosen = dialog.GetFolderPath();
    }
    EXPECT_EQ(chosen, (sites / "Family").string());
    EXPECT_TRUE(CFolderDialog::WasAccepted());
    // Accepting a folder records its parent as the next starting place, and also makes the chosen
    // folder the current one of the process.
    EXPECT_EQ(CFolderDialog::GetInitialFolder(), sites.string());
    EXPECT_EQ(fs::current_path(), sites / "Family");

    // The next one opens among the chosen folder's neighbours; Cancel still moves the current folder.
    CFolderDialog next("nowhere", CFolderDialog::MODE_OPEN);
    EXPECT_EQ(next.GetFolderPath(), ""); // no separator, no folder
    CUiScript script;
    script.Settle().Do([&] {
        EXPECT_EQ(next.GetTitle(), "Open Folder");
        EXPECT_EQ(next.GetDlgItem(IDOK)->GetLabel(), "Open");
        // The dialog got no usable path of its own, so it falls back on the initial folder that
        // the first dialog recorded.
        EXPECT_EQ(next.GetShownFolder(), sites.string());
        List(next, IDC_FOLDER_LIST)->SetSelection(1);
        // SetSelection changes the list without sending an event, so the event that a user's click
        // would cause is built and handed over here. Row 1 is "Shop".
        wxCommandEvent select(wxEVT_LISTBOX, IDC_FOLDER_LIST);
        select.SetInt(1);
        next.GetDlgItem(IDC_FOLDER_LIST)->GetEventHandler()->ProcessEvent(select);
        EXPECT_EQ(next.GetFolderPath(), (sites / "Shop").string());
        ClickOn(next.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(RunScripted(next, script), IDCANCEL);
    // The flag is static and speaks of the last dialog run, so cancelling must clear the
    // acceptance of the first.
    EXPECT_FALSE(CFolderDialog::WasAccepted());
}

TEST_F(CommonDialogs, AFolderTypedIntoTheBoxMustExist) {
    fs::create_directories(m_root / "Web" / "Out");
    CFolderDialog::SetInitialFolder("");
    // "x" follows the last separator and is dropped as a file name would be, so the dialog starts
    // in "Web". It need not exist.
    CFolderDialog dialog((m_root / "Web" / "x").c_str(), CFolderDialog::MODE_SELECT);
    CUiScript script;
    script.Settle()
        .Do([&] {
            Edit(dialog, IDC_FOLDER_FILE_NAME)->SetValue("Missing");
            ClickOn(dialog.GetDlgItem(IDOK));
        })
        .WaitFor([&] { return !m_prompts.Asked().empty(); })
        .Do([&] {
            EXPECT_EQ(m_prompts.Asked()[0].text,
                      "The folder \"Missing\" does not exist.\nChoose a folder from the list.");
            EXPECT_TRUE(dialog.IsShown());
            // A bare name is looked up in the folder shown, which gives "Web/Out" in the result
            // below.
            Edit(dialog, IDC_FOLDER_FILE_NAME)->SetValue("Out");
            ClickOn(dialog.GetDlgItem(IDOK));
        });
    EXPECT_EQ(RunScripted(dialog, script), IDOK);
    EXPECT_EQ(dialog.GetFolderPath(), (m_root / "Web" / "Out").string());
}

TEST_F(CommonDialogs, PrintingOptionsReturnTheChosenScaling) {
    CPrintOptionsDialog dialog;
    // -1 means that nothing has been chosen yet. The member carries the choice in before the
    // dialog runs and out again after OK.
    EXPECT_EQ(dialog.m_nChoice, -1);
    dialog.m_nChoice = CPrintOptionsDialog::CHOICE_FIT;
    CUiScript script;
    script.Settle()
        .Do([&] {
            EXPECT_EQ(dialog.GetTitle(), "Printing Options");
            EXPECT_TRUE(wxDynamicCast(dialog.GetDlgItem(IDC_PRINT_FIT_PAGE), wxRadioButton)->GetValue());
            // The wait that follows sees the radio button change before OK is clicked; otherwise
            // OK could return the old choice.
            ClickOn(dialog.GetDlgItem(IDC_PRINT_ACTUAL_SIZE));
        })
        .WaitFor([&] {
            return wxDynamicCast(dialog.GetDlgItem(IDC_PRINT_ACTUAL_SIZE), wxRadioButton)->GetValue();
        })
        .Do([&] { ClickOn(dialog.GetDlgItem(IDOK)); });
    EXPECT_EQ(RunScripted(dialog, script), IDOK);
    EXPECT_EQ(dialog.m_nChoice, CPrintOptionsDialog::CHOICE_ACTUAL);
}

TEST_F(CommonDialogs, TheProgressWindowShowsItsLinesAndStepsItsBar) {
    // This window is not run as a modal dialog: it exists and shows from construction on, so the
    // test calls it directly without a script.
    CProgressDialog progress(IDS_CANCEL_QUESTION);
    ASSERT_TRUE(progress.IsCreated());
    EXPECT_TRUE(progress.IsShown());
    EXPECT_EQ(progress.GetDlgItemText(IDC_PROGRESS_TITLE),
              "Do you really want to cancel the current operation?");
    EXPECT_EQ(progress.GetDlgItemText(IDC_PROGRESS_TIME_REMAINING), "Unknown");
    progress.SetStatusLines("one", "two", "three");
    // A null line leaves the text that is there; only the second changes.
    progress.SetStatusLines(nullptr, "second", nullptr);
    EXPECT_EQ(progress.GetDlgItemText(IDC_PROGRESS_STATUS1), "one");
    EXPECT_EQ(progress.GetDlgItemText(IDC_PROGRESS_STATUS2), "second");
    EXPECT_EQ(progress.GetDlgItemText(IDC_PROGRESS_STATUS3), "three");
    // Range 0 to 4 in steps of 2. The first step gives 2; the third would reach 6, beyond the end,
    // and the bar stands at 2 again instead of staying at 4.
    progress.SetRange(0, 4, 2);
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 2);
    progress.StepIt();
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 2); // past the end it starts again
    progress.SetTimeRemaining("1 minute");
    EXPECT_EQ(progress.GetDlgItemText(IDC_PROGRESS_TIME_REMAINING), "1 minute");
}

TEST_F(CommonDialogs, CancelAnsweredNoGoesOnAndYesEndsTheOperationWithTheUserException) {
    CProgressDialog progress(IDS_CANCELLING);
    ASSERT_TRUE(progress.IsCreated());
    // The answers are used in the order queued: the first cancel is declined, the second
    // confirmed.
    m_prompts.Answer(IDNO);
    m_prompts.Answer(IDYES);
    // Declared outside the try block so that the count at which the exception came can still be
    // checked.
    int steps = 0;
    int cancelClicks = 0;
    bool ended = false;
    try {
        // The long operation: it works, steps the bar and lets the window answer the user.
        for (; steps < 2000; ++steps) {
            progress.StepIt();
            // The second click waits until step 60, well after the first was declined, so that the
            // steps between prove the work went on.
            if ((steps == 5 && cancelClicks == 0) || (steps == 60 && cancelClicks == 1)) {
                ++cancelClicks;
                ClickOn(progress.GetDlgItem(IDCANCEL));
            }
            // Without this call the loop would leave the window no chance to handle the click,
            // since no modal loop is running.
            progress.PumpMessages();
            wxMilliSleep(5);
        }
    } catch (const CUserException&) {
        ended = true;
    }
    EXPECT_TRUE(ended);
    ASSERT_EQ(m_prompts.Asked().size(), 2u);
    EXPECT_EQ(m_prompts.Asked()[0].text, "Do you really want to cancel the current operation?");
    EXPECT_EQ(m_prompts.Asked()[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_GT(steps, 60); // No let it go on past the first click
    EXPECT_LT(steps, 2000);
    EXPECT_TRUE(progress.IsCancelled());
    // After Yes the window itself reports the cancelling in its first line and empties the second.
    EXPECT_EQ(progress.GetDlgItemText(IDC_PROGRESS_STATUS1), "Canceling operation...");
    EXPECT_EQ(progress.GetDlgItemText(IDC_PROGRESS_STATUS2), "");
}

TEST_F(CommonDialogs, TheFontDialogTakesATextSelectionsFormatAndGivesTheChosenOneBack) {
    CTextFormatState selection;
    // The dialog can also start from a text selection's state. Bold and italic are uniformly off
    // here and the face is the same throughout, so only the size is left without a selection.
    selection.SetBold(0);
    selection.SetItalic(0);
    selection.SetFaceName("DejaVu Serif", 1);
    selection.SetSize(0, 2); // the selection holds several sizes
    CTKFontDialog dialog(selection);
    EXPECT_EQ(dialog.GetFlags(), CTKFontDialog::FIXED_FLAGS | CF_NOSIZESEL);
    CUiScript script;
    script.Settle().Do([&] {
        EXPECT_FALSE(List(dialog, IDC_FONT_SIZE_LIST)->IsEnabled());
        EXPECT_EQ(List(dialog, IDC_FONT_FACE_LIST)->GetStringSelection(), "DejaVu Serif");
        EXPECT_EQ(List(dialog, IDC_FONT_STYLE_LIST)->GetStringSelection(), "Regular");
        // Only the style is changed; the face has to come back as it went in.
        Edit(dialog, IDC_FONT_STYLE_EDIT)->SetValue("Bold");
        ClickOn(dialog.GetDlgItem(IDOK));
    });
    EXPECT_EQ(RunScripted(dialog, script), IDOK);
    const CTextFormatState& chosen = dialog.GetFormat();
    EXPECT_EQ(chosen.GetState(TFS_BOLD), 1);
    EXPECT_EQ(chosen.GetState(TFS_ITALIC), 0);
    EXPECT_EQ(chosen.GetState(TFS_FACE), 1);
    EXPECT_EQ(chosen.GetFaceName(), "DejaVu Serif");
    // The size went in as several values and comes out as -1, not as some size that would
    // overwrite them all.
    EXPECT_EQ(chosen.GetState(TFS_SIZE), -1); // left as it is
}
