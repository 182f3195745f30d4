/*
 * Checks the keyword side of the effects: that the space-separated list and the recipes agree,
 * that lookup takes whole words in either case, and how typed text splits into a keyword and its
 * argument.
 */
#include "editor/view/effects/EffectKeywords.h"
#include "editor/view/effects/PictureEffects.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(EffectKeywords, TheListHoldsFortySixKeywordsEachWithARecipe) {
    std::istringstream words(GetEffectsList().str());
    std::string word;
    int count = 0;
    while (words >> word) {
        ++count;
        EXPECT_TRUE(HasEffectRecipe(word.c_str())) << word;
    }
    EXPECT_EQ(count, 46);
    // Extraction skips runs of blanks, so the loop above cannot notice a doubled space; this looks
    // for one directly.
    EXPECT_EQ(GetEffectsList().Find("  "), -1);
}

TEST(EffectKeywords, OnlyWholeWordsOfTheListAreAccepted) {
    // SATURATE lies inside DESATURATE, so a plain substring search would accept it; the empty
    // string and a trailing blank must be refused too.
    const struct {
        const char* keyword;
        BOOL accepted;
    } cases[] = {
        {"FLIP", TRUE},       {"flip", TRUE},       {"Paint_By_Numbers", TRUE},
        {"EDGE", TRUE},       {"DESATURATE", TRUE}, {"SATURATION", TRUE},
        {"SATURATE", FALSE},  {"EDGES", FALSE},     {"ENHANCE", FALSE},
        {"POSTERIZE", FALSE}, {"ROLLOVER", FALSE},  {"", FALSE},
        {"FLIP ", FALSE},     {"BW PICF", FALSE},   {"E", FALSE},
        {"SPARKLES", FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsEffectKeyword(c.keyword), c.accepted) << '"' << c.keyword << '"';
}

TEST(EffectKeywords, TypeTextSplitsIntoUpperCaseKeywordAndArgument) {
    // Blanks around both parts are dropped, but the one inside FRAME 1.BMP stays, since only the
    // first gap separates keyword from argument.
    const struct {
        const char* text;
        const char* keyword;
        const char* argument;
    } cases[] = {
        {"EDGE edge3.bmp", "EDGE", "EDGE3.BMP"},
        {"  picf   Frame 1.bmp  ", "PICF", "FRAME 1.BMP"},
        {"flip", "FLIP", ""},
        {"  ROTATE  ", "ROTATE", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        CString keyword, argument;
        SplitEffectTypeText(c.text, &keyword, &argument);
        EXPECT_EQ(keyword, c.keyword) << c.text;
        EXPECT_EQ(argument, c.argument) << c.text;
    }
}
