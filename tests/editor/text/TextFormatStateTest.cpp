// The text-format record: its states, the units, and the character format it is exchanged as.
#include "editor/text/base/TextFormatState.h"
#include "editor/text/base/FontList.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(TextFormatState, StatesBySlotAndAnythingElseUndetermined) {
    CTextFormatState state(TFS_ALL);
    const struct {
        DWORD bit;
        void (CTextFormatState::*set)(int);
    } slots[] = {
        {TFS_BOLD, &CTextFormatState::SetBold},
        {TFS_ITALIC, &CTextFormatState::SetItalic},
        {TFS_UNDERLINE, &CTextFormatState::SetUnderline},
        {TFS_BULLETS, &CTextFormatState::SetBullets},
        {TFS_NUMBERING, &CTextFormatState::SetNumbering},
        {TFS_INCREASE_INDENT, &CTextFormatState::SetIncreaseIndent},
        {TFS_DECREASE_INDENT, &CTextFormatState::SetDecreaseIndent},
        {TFS_HEADING, &CTextFormatState::SetHeading},
        {TFS_HYPERLINK, &CTextFormatState::SetHyperlink},
        {TFS_INDENT, &CTextFormatState::SetIndentKind},
    };
    int value = 0;
    for (const auto& slot : slots) {
        (state.*slot.set)(value % 3);
        EXPECT_EQ(state.GetState(slot.bit), value % 3) << slot.bit;
        ++value;
    }
    state.SetColor(RGB(1, 2, 3), 2);
    state.SetFaceName("Arial", 1);
    state.SetSize(9, 0);
    state.SetAlignment(32862, 1);
    EXPECT_EQ(state.GetState(TFS_COLOR), 2);
    EXPECT_EQ(state.GetState(TFS_FACE), 1);
    EXPECT_EQ(state.GetState(TFS_SIZE), 0);
    EXPECT_EQ(state.GetState(TFS_ALIGNMENT), 1);
    // Two bits at once, no bit, or a bit of no attribute.
    for (DWORD bit : {DWORD(0), DWORD(TFS_BOLD | TFS_ITALIC), DWORD(0x4000), DWORD(TFS_ALL)})
        EXPECT_EQ(state.GetState(bit), -1) << bit;

    // Reset clears every state and value and takes the new mask; SetMask changes the mask only.
    state.SetFirstIndent(3);
    state.SetSecondIndent(4);
    state.SetMask(TFS_FACE);
    EXPECT_EQ(state.GetMask(), TFS_FACE);
    EXPECT_EQ(state.GetFaceName(), "Arial");
    state.Reset(TFS_BOLD);
    EXPECT_EQ(state.GetMask(), TFS_BOLD);
    for (DWORD bit = 1; bit <= TFS_HYPERLINK; bit <<= 1)
        EXPECT_EQ(state.GetState(bit), -1) << bit;
    EXPECT_EQ(state.GetFaceName(), "");
    EXPECT_EQ(state.GetColor(), 0u);
    EXPECT_EQ(state.GetAlignment(), 0);
    EXPECT_EQ(state.GetFirstIndent(), -1);
    EXPECT_EQ(state.GetSecondIndent(), -1);
}

TEST(TextFormatState, ValuesAreKeptOnlyWithStateOne) {
    for (int stateValue : {-1, 0, 1, 2}) {
        CTextFormatState state(TFS_ALL);
        state.SetColor(RGB(10, 20, 30), stateValue);
        state.SetFaceName("Liberation Serif", stateValue);
        state.SetSize(14, stateValue);
        state.SetAlignment(32863, stateValue);
        const bool kept = stateValue == 1;
        EXPECT_EQ(state.GetColor(), kept ? RGB(10, 20, 30) : 0u) << stateValue;
        EXPECT_EQ(state.GetFaceName(), kept ? "Liberation Serif" : "") << stateValue;
        EXPECT_EQ(state.GetSize(), kept ? 14 : 0) << stateValue;
        EXPECT_EQ(state.GetAlignment(), kept ? 32863 : 0) << stateValue;
    }
}

TEST(TextFormatState, PointsAndTwips) {
    const std::pair<int, int> twipsToPoints[] = {{230, 11}, {235, 12}, {-30, -1}, {0, 0},
                                                 {240, 12}, {14, 0},   {15, 1}};
    for (const auto& [twips, points] : twipsToPoints)
        EXPECT_EQ(TwipsToPoints(twips), points) << twips;
    EXPECT_EQ(PointsToTwips(12), 240);
    EXPECT_EQ(PointsToTwips(-1), -20);
}

TEST(TextFormatState, TheCharacterFormatCarriesWhatTheMaskSaysIsKnown) {
    struct Case {
        const char* what;
        DWORD mask;
        int bold, bullets, heading;
        DWORD cfMask, cfEffects;
    };
    const Case cases[] = {
        // List, indent, heading and link bits travel whatever their state; an undetermined one is set.
        {"bullets undetermined", TFS_BULLETS | TFS_BOLD, 1, -1, -1, DWORD(TFS_BULLETS) | CFM_BOLD,
         DWORD(TFS_BULLETS) | CFE_BOLD},
        {"bullets off", TFS_BULLETS | TFS_BOLD, 0, 0, -1, DWORD(TFS_BULLETS) | CFM_BOLD, 0},
        {"heading mixed", TFS_HEADING, 1, -1, 2, TFS_HEADING, TFS_HEADING},
        // Bold only when the mask has it and it is known.
        {"bold mixed", TFS_BOLD, 2, -1, -1, 0, 0},
        {"bold outside the mask", TFS_ITALIC, 1, -1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        CTextFormatState state(c.mask);
        state.SetBold(c.bold);
        state.SetBullets(c.bullets);
        state.SetHeading(c.heading);
        state.SetAlignment(32862, 1); // alignment has no place in the format
        state.SetIndentKind(INDENT_HANGING);
        CHARFORMAT cf;
        cf.dwMask = 0xFFFFFFFF; // filled anew
        state.GetCharFormat(cf);
        EXPECT_EQ(cf.cbSize, 60u) << c.what;
        EXPECT_EQ(cf.dwMask, c.cfMask) << c.what;
        EXPECT_EQ(cf.dwEffects, c.cfEffects) << c.what;
    }

    // The face with its character set and the family the font list knows it by.
    CTextFormatState state(TFS_FACE | TFS_SIZE | TFS_COLOR);
    state.SetFaceName("Arial", 1);
    state.SetSize(11, 1);
    state.SetColor(RGB(1, 2, 3), 1);
    CHARFORMAT cf;
    state.GetCharFormat(cf);
    EXPECT_EQ(cf.dwMask, CFM_FACE | CFM_CHARSET | CFM_SIZE | CFM_COLOR);
    EXPECT_STREQ(cf.szFaceName, "Arial");
    EXPECT_EQ(cf.bCharSet, TFS_DEFAULT_CHARSET);
    EXPECT_EQ(cf.bPitchAndFamily & 0xF0, FF_SWISS);
    EXPECT_EQ(cf.yHeight, 220);
    EXPECT_EQ(cf.crTextColor, RGB(1, 2, 3));
    state.SetFaceName("No Such Face", 1);
    state.GetCharFormat(cf);
    EXPECT_EQ(cf.bPitchAndFamily, 0);
    // At most 31 bytes of the face, cut before a character that does not fit whole.
    state.SetFaceName("abcdefghijklmnopqrstuvwxyz1234\xC3\xA9", 1);
    state.GetCharFormat(cf);
    EXPECT_STREQ(cf.szFaceName, "abcdefghijklmnopqrstuvwxyz1234");
    state.SetFaceName("abcdefghijklmnopqrstuvwxyz123\xC3\xA9", 1);
    state.GetCharFormat(cf);
    EXPECT_STREQ(cf.szFaceName, "abcdefghijklmnopqrstuvwxyz123\xC3\xA9");
}

TEST(TextFormatState, ReadFromACharacterFormat) {
    struct Case {
        const char* what;
        DWORD mask, effects;
        int bold, italic, underline, size, sizeState, faceState;
    };
    const Case cases[] = {
        // A set effect is on; a clear one is off only when the format speaks about it.
        {"not bold, bold not carried", 0, 0, -1, -1, -1, 0, -1, -1},
        {"not bold, bold carried", CFM_BOLD | CFM_ITALIC, CFE_ITALIC, 0, 1, -1, 0, -1, -1},
        {"bold without its mask bit", 0, CFE_BOLD | CFE_UNDERLINE, 1, -1, 1, 0, -1, -1},
        {"size and face", CFM_SIZE | CFM_FACE, 0, -1, -1, -1, 12, 1, 1},
    };
    for (const Case& c : cases) {
        CHARFORMAT cf;
        cf.dwMask = c.mask;
        cf.dwEffects = c.effects;
        cf.yHeight = 235;
        cf.SetFaceName("Liberation Serif");
        CTextFormatState state(cf);
        EXPECT_EQ(state.GetMask(), static_cast<DWORD>(TFS_CHARFORMAT)) << c.what;
        EXPECT_EQ(state.GetState(TFS_BOLD), c.bold) << c.what;
        EXPECT_EQ(state.GetState(TFS_ITALIC), c.italic) << c.what;
        EXPECT_EQ(state.GetState(TFS_UNDERLINE), c.underline) << c.what;
        EXPECT_EQ(state.GetSize(), c.size) << c.what;
        EXPECT_EQ(state.GetState(TFS_SIZE), c.sizeState) << c.what;
        EXPECT_EQ(state.GetState(TFS_FACE), c.faceState) << c.what;
        EXPECT_EQ(state.GetState(TFS_ALIGNMENT), -1) << c.what;
        EXPECT_EQ(state.GetState(TFS_INDENT), -1) << c.what;
    }
    // A non-bold selection read without its bold bit leaves bold out of the next format.
    CHARFORMAT plain;
    CTextFormatState state(plain);
    CHARFORMAT again;
    state.GetCharFormat(again);
    EXPECT_EQ(again.dwMask & CFM_BOLD, 0u);
    // The list, heading and link bits come back as the mask carries them.
    CHARFORMAT lists;
    lists.dwMask = TFS_BULLETS | TFS_HYPERLINK;
    state.SetFromCharFormat(lists);
    EXPECT_EQ(state.GetState(TFS_BULLETS), 1);
    EXPECT_EQ(state.GetState(TFS_HYPERLINK), 1);
    EXPECT_EQ(state.GetState(TFS_HEADING), -1);
}
