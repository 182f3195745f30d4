// The start-up checks and their messages, the help file, the program's settings file, the web palette
// and the main window's title and placement rules.
#include "ShellFixture.h"
#include "tests/editor/shell/FakeEnvironment.h"

#include "editor/res/StringIds.h"
#include "editor/shell/FrameRules.h"
#include "editor/shell/ProgramIni.h"
#include "editor/shell/StartupChecks.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/gfx/WebSafePalette.h"

namespace {
// Written out in full, unlike the texts loaded by id below, so a change to the wording of this
// message makes the test fail.
const char* const kPlatformText = "Vantrel 4.0 requires Windows 98 or higher, or Windows NT 4.0 or higher. "
                                  "Vantrel cannot run and will now exit.";
} // namespace

TEST(StartupChecks, EachFailedCheckShowsItsMessageAndStops) {
    CString browser = LoadStringById(IDS_NEEDS_BROWSER);
    // Find gives 0 only when the text begins with this sentence; more may follow it.
    ASSERT_TRUE(browser.Find("Vantrel requires the installation of Internet Explorer 5.5 or greater.") == 0);
    // A case changes only what differs from a fresh fake environment, which by itself passes all
    // checks, as the first case shows.
    struct Case {
        const char* what;
        std::function<void(CFakeEnvironment&)> set;
        std::vector<int> answers;
        BOOL goesOn;
        std::vector<std::string> shown; // "error: text" or "box: caption: text"
    };
    std::string palette =
        "box: Vantrel 4.0: " + std::string(LoadStringById(IDS_PALETTE_DISPLAY_WARNING).c_str());
    std::string small = "box: Vantrel 4.0: " + std::string(LoadStringById(IDS_SMALL_SCREEN_WARNING).c_str());
    Case cases[] = {
        {"all well", [](auto&) {}, {}, TRUE, {}},
        {"old toolkit",
         [](auto& e) {
             // Two faults are set at once to show that checking stops at the first. Toolkit and
             // web engine share one message, so going on would show it twice.
             e.toolkit = FALSE;
             e.web = FALSE;
         },
         {},
         FALSE,
         {"error: " + std::string(browser.c_str())}},
        {"no web engine",
         [](auto& e) {
             // The platform is bad as well, yet only the browser message may appear: the web
             // engine is checked before the platform.
             e.web = FALSE;
             e.platform = FALSE;
         },
         {},
         FALSE,
         {"error: " + std::string(browser.c_str())}},
        {"old platform",
         [](auto& e) {
             // The palette display would ask a question, and no answer is queued for it. The
             // platform error has to end the checks before that.
             e.platform = FALSE;
             e.palette = TRUE;
         },
         {},
         FALSE,
         {std::string("error: ") + kPlatformText}},
        {"palette display, OK", [](auto& e) { e.palette = TRUE; }, {IDOK}, TRUE, {palette}},
        {"palette display, Cancel",
         [](auto& e) {
             // The screen is too small as well, but Cancel at the first warning ends the run and
             // the second is not asked.
             e.palette = TRUE;
             e.screen = CSize(640, 480);
         },
         {IDCANCEL},
         FALSE,
         {palette}},
        {"both warnings, palette first",
         [](auto& e) {
             // Warnings, unlike errors, let the user go on with OK, so both are shown and each
             // uses one answer.
             e.palette = TRUE;
             e.screen = CSize(640, 480);
         },
         {IDOK, IDOK},
         TRUE,
         {palette, small}},
        {"small screen, Cancel", [](auto& e) { e.screen = CSize(1024, 599); }, {IDCANCEL}, FALSE, {small}},
        {"narrow screen, OK", [](auto& e) { e.screen = CSize(799, 1024); }, {IDOK}, TRUE, {small}},
        {"exactly 800 x 600", [](auto& e) { e.screen = CSize(800, 600); }, {}, TRUE, {}},
    };
    for (const Case& c : cases) {
        // Fresh prompts for each case keep answers and records apart. The scope is declared after
        // them and so ends first, while they still exist.
        CScriptedPrompts prompts;
        CScopedPrompts scope(&prompts);
        // Answers are queued in the order of the questions and before the checks run, since the
        // prompts are answered during the call.
        for (int a : c.answers)
            prompts.Answer(a);
        CFakeEnvironment env;
        c.set(env);
        EXPECT_EQ(RunStartupChecks(env), c.goesOn) << c.what;
        std::vector<std::string> shown;
        // Flattens the record to strings, so that one comparison covers kind, caption, text,
        // number and order of the messages.
        for (const auto& q : prompts.Asked()) {
            if (q.isError)
                shown.push_back("error: " + std::string(q.text.c_str()));
            else {
                shown.push_back("box: " + std::string(q.caption.c_str()) + ": " + q.text.c_str());
                EXPECT_EQ(q.type, static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING)) << c.what;
            }
        }
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

TEST(StartupChecks, VersionsCompareByTheirParts) {
    // Parts are compared as numbers from the left, and a missing one counts as 0: "3.22" equals
    // 3.22.0 and passes, "3" is 3.0.0 and fails. In "4.0" the first part decides although 0 is
    // less than 22. Text without a number fails.
    struct {
        const char* version;
        bool atLeast322;
    } cases[] = {{"3.22.0", true}, {"3.24.38", true},  {"4.0", true}, {"3.22", true}, {"3.21.9", false},
                 {"3", false},     {"2.99.99", false}, {"", false},   {"x", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsVersionAtLeast(c.version, 3, 22, 0) != FALSE, c.atLeast322) << c.version;
}

using ProgramFolderTest = ShellFixture;

TEST_F(ProgramFolderTest, TheFirstHelpFileThatExistsIsTaken) {
    EXPECT_EQ(FindHelpFile(), "");
    // The files are added from the least to the most preferred and none is removed, so each new
    // result shows that the added name wins over those already there.
    WriteFile(m_program / "KVX2.CHM", "x");
    EXPECT_EQ(FindHelpFile(), (m_program / "KVX2.CHM").string().c_str());
    WriteFile(m_program / "KV2.CHM", "x");
    EXPECT_EQ(FindHelpFile(), (m_program / "KV2.CHM").string().c_str());
    WriteFile(m_program / "CKV2.CHM", "x");
    EXPECT_EQ(FindHelpFile(), (m_program / "CKV2.CHM").string().c_str());
}

TEST_F(ProgramFolderTest, TheSettingsFileGivesTheDebugMenuAndTheDialogColours) {
    EXPECT_EQ(GetProgramIniPath(), (m_program / "Vantrel.ini").string().c_str());
    EXPECT_FALSE(KeepDebugMenu());
    EXPECT_EQ(GetDialogColor(TRUE), RGB(0, 0, 0));
    // The built-in colours apply as long as there is no settings file.
    EXPECT_EQ(GetDialogColor(FALSE), RGB(123, 17, 52));
    EXPECT_TRUE(CheckProgramIni(GetProgramIniPath()).empty()); // a missing file is no damage

    // The settings are kept after the first read, and the calls above have already read "no file".
    // Without the reset the file written next would go unseen.
    ResetProgramIni();
    WriteFile(m_program / "Vantrel.ini", "[Debug]\r\nmenu=1\r\n[ActiveDlgColor]\r\nred=511\r\ngreen="
                                         "2\r\nblue=3\r\n[InActiveDlgColor]\r\nred=9\r\n");
    EXPECT_TRUE(KeepDebugMenu());
    // 511 is 0x1FF, whose low byte is 0xFF, so red becomes 255.
    EXPECT_EQ(GetDialogColor(TRUE), RGB(255, 2, 3)); // only the low byte counts
    // Defaults are filled in per component: red comes from the file, green and blue keep their
    // built-in values.
    EXPECT_EQ(GetDialogColor(FALSE), RGB(9, 17, 52));
    // Read once: a change of the file during the run does not move them.
    WriteFile(m_program / "Vantrel.ini", "[ActiveDlgColor]\r\nred=1\r\n");
    EXPECT_EQ(GetDialogColor(TRUE), RGB(255, 2, 3));
}

TEST_F(ProgramFolderTest, ADamagedSettingsFileIsReportedLineByLine) {
    std::string text = "; comment\r\n[Debug]\r\nmenu=yes\r\ngarbage here\r\n[Active\r\n"
                       "[ActiveDlgColor]\r\nred=12\r\nblue=-4\r\nname=text\r\n";
    // The length is given because the text holds a zero byte, at which the string would otherwise
    // end after two characters. The 8 covers four control bytes, "=1" and the line end.
    text += std::string("\x01\x02\0\x03=1\r\n", 8);
    WriteFile(m_program / "Vantrel.ini", text);
    std::vector<CString> problems = CheckProgramIni((m_program / "Vantrel.ini").c_str());
    std::vector<std::string> texts;
    for (const CString& p : problems)
        texts.push_back(p.c_str());
    EXPECT_EQ(texts, (std::vector<std::string>{"line 3: [Debug] menu is not a number",
                                               "line 4 is neither a section nor a setting",
                                               "line 5 is not a section name", "line 10 holds binary data"}));
    // What cannot be read gives the default.
    EXPECT_FALSE(KeepDebugMenu());
}

TEST(WebPalette, HoldsTheWebSafeColoursInOrder) {
    const auto& entries = GetWebSafeColors();
    ASSERT_EQ(entries.size(), 216u);
    // Six steps per colour give 6 * 6 * 6 = 216 entries, with blue changing fastest. Step {2, 3,
    // 4} is entry 72 + 18 + 4 = 94 and holds 0x66, 0x99, 0xCC.
    struct {
        int r, g, b;
    } steps[] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {5, 5, 5}, {2, 3, 4}};
    for (const auto& s : steps) {
        const PALETTEENTRY& e = entries[static_cast<size_t>(36 * s.r + 6 * s.g + s.b)];
        EXPECT_EQ(e.peRed, s.r * 0x33);
        EXPECT_EQ(e.peGreen, s.g * 0x33);
        EXPECT_EQ(e.peBlue, s.b * 0x33);
        EXPECT_EQ(e.peFlags, 0);
    }
    CPalette palette;
    ASSERT_TRUE(CreateWebSafePalette(palette));
    EXPECT_EQ(palette.GetEntryCount(), 216u);
    // Starts as zero, so the 0xFF values below can only come from the palette.
    PALETTEENTRY last{};
    palette.GetPaletteEntries(215, 1, &last);
    EXPECT_EQ(last.peRed, 0xFF);
    EXPECT_EQ(last.peBlue, 0xFF);
}

TEST(FrameRules, TheTitleNamesTheOpenProject) {
    // With no project open the name is ignored. An open project with an empty name still gets the
    // separator, as the last case shows.
    EXPECT_EQ(ComposeMainFrameTitle(FALSE, "Family Site"), "Vantrel");
    EXPECT_EQ(ComposeMainFrameTitle(TRUE, "Family Site"), "Vantrel - Family Site");
    EXPECT_EQ(ComposeMainFrameTitle(TRUE, ""), "Vantrel - ");
}

TEST(FrameRules, AStoredPlacementMustLieOnTheScreen) {
    CSize screen(1280, 1024);
    // Left and top may be 0, but right and bottom must stay below the screen size: 1279 x 1023
    // passes and 1280 x 1024 does not. A rectangle without width, or with right before left, is
    // refused even when its corners are on the screen.
    struct {
        CRect rect;
        bool used;
    } cases[] = {
        {CRect(10, 10, 800, 600), true},
        {CRect(0, 0, 1279, 1023), true},
        {CRect(0, 0, 1280, 1024), false}, // a window that filled the screen: its corner lies on the edge
        {CRect(100, 100, 1400, 700), false},
        {CRect(-1, 0, 500, 500), false},
        {CRect(100, 100, 100, 500), false},
        {CRect(100, 100, 50, 500), false},
        {CRect(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlacementOnScreen(c.rect, screen) != FALSE, c.used)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
}
