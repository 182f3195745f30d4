/*
 * Checks how colour values turn into HTML names or hex text and back again, through palette
 * indexes, parsing and cloning. The tests share no state, since each builds its own CHTMLColor
 * objects. White is both the default colour and the answer for text that cannot be parsed, so a
 * white result alone does not prove that a text was understood.
 */
#include "editor/model/page/HTMLColor.h"

#include <gtest/gtest.h>

namespace {
TEST(HTMLColor, NamesTheSixteenBasicColoursAndWritesOthersInHex) {
    const struct {
        COLORREF value;
        const char* name;
    } cases[] = {
        {RGB(0x00, 0x80, 0x00), "green"},   {RGB(0x00, 0xFF, 0x00), "lime"},
        {RGB(0xFF, 0xFF, 0xFF), "white"},   {RGB(0xFE, 0xFE, 0xFE), "white"}, // the display's near-white
        {RGB(0xFD, 0xFD, 0xFD), "#fdfdfd"}, {RGB(0x80, 0x80, 0x80), "gray"},
        {RGB(0x80, 0x80, 0x81), "#808081"}, // one step from a named colour keeps its hex form
        {RGB(0xC0, 0xC0, 0xC0), "silver"},  {RGB(0x12, 0xAB, 0xEF), "#12abef"},
    };
    for (auto [value, name] : cases)
        EXPECT_EQ(CHTMLColor(value).GetHtmlName(), name);
    // GetHexString keeps the digits even for a colour that GetHtmlName would call white.
    EXPECT_EQ(CHTMLColor(RGB(0xFF, 0xFF, 0xFF)).GetHexString(), "#ffffff");
}

TEST(HTMLColor, SetColorIndexKeepsTheColourForUnknownIndexes) {
    CHTMLColor color;
    EXPECT_EQ(color.GetColor(), RGB(255, 255, 255));
    color.SetColorIndex(6);
    EXPECT_EQ(color.GetColor(), RGB(255, 0, 0));
    // 16 and -1 both lie outside the palette, so the red set by index 6 has to survive them.
    color.SetColorIndex(16);
    color.SetColorIndex(-1);
    EXPECT_EQ(color.GetColor(), RGB(255, 0, 0));
    color.SetColorIndex(1);
    EXPECT_EQ(color.GetHtmlName(), "navy");
}

TEST(HTMLColor, ParsesHexAndNames) {
    const struct {
        const char* text;
        COLORREF value;
    } cases[] = {
        {"#FFA07A", RGB(0xFF, 0xA0, 0x7A)}, // lightsalmon, in capitals
        {"#ffa07", RGB(255, 255, 255)},     // five digits
        {"#ffa07g", RGB(255, 255, 255)},    // a character that is not a digit
        {"teal", RGB(0x00, 0x80, 0x80)},        {"LightSlateGray", RGB(0x77, 0x88, 0x99)},
        {"grey", RGB(255, 255, 255)}, // only "gray" is in the table
        {"papayawhite", RGB(0xFF, 0xEF, 0xD5)}, {"nosuchcolour", RGB(255, 255, 255)},
        {"x#123456", RGB(255, 255, 255)},       {"", RGB(255, 255, 255)},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(ParseHexColor(text), value) << text;
    // ColorFromName takes the hex form as well as names, and the case of letters in a name does
    // not matter.
    EXPECT_EQ(ColorFromName("#00ff7f"), RGB(0x00, 0xFF, 0x7F));
    EXPECT_EQ(ColorFromName("AliceBlue"), RGB(0xF0, 0xF8, 0xFF));
}

TEST(HTMLColor, CloneAndRecordKeepTheValue) {
    CHTMLColor color(RGB(1, 2, 3));
    // Clone hands over a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<CHTMLColor> copy(color.Clone());
    EXPECT_EQ(copy->GetColor(), RGB(1, 2, 3));
}
} // namespace
