// The one UTF-8 decoder and encoder: well-formed sequences decode to their characters, and every kind
// of broken sequence stands for U+FFFD one byte long, so a reader never skips the byte after it.

#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<char32_t> chars;
};

// A literal is split where a or b follows a hex escape, since both are hex digits and would be
// read into it. The expected list has one U+FFFD for each broken byte: E2 82 without its third
// byte gives two.
const DecodeCase kDecodeCases[] = {
    {"Ascii", "Ab", {'A', 'b'}},
    {"TwoThreeAndFourBytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}},
    {"StrayContinuation",
     "\x80"
     "a",
     {0xFFFD, 'a'}},
    {"TruncatedAtTheEnd", "a\xE2\x82", {'a', 0xFFFD, 0xFFFD}},
    {"TruncatedBeforeAscii",
     "\xE2\x82"
     "b",
     {0xFFFD, 0xFFFD, 'b'}},
    {"OverlongSlash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
    {"OverlongThreeBytes", "\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},
    {"Surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
    {"BeyondUnicode", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
    {"FiveByteLead", "\xF8\x88\x80\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
};

TEST(Utf8, DecodesWellFormedTextAndReplacesEachBrokenByte) {
    for (const DecodeCase& c : kDecodeCases) {
        SCOPED_TRACE(c.name);
        std::vector<char32_t> chars;
        // NextUtf8Char moves p past what it read; it must advance by at least one byte, or this
        // loop would not end.
        for (size_t p = 0; p < c.bytes.size();)
            chars.push_back(NextUtf8Char(c.bytes, p));
        EXPECT_EQ(chars, c.chars);
        // Validity is derived from the expected characters, so a case with a genuinely encoded
        // U+FFFD would be taken for broken.
        const bool wellFormed = std::find(c.chars.begin(), c.chars.end(), 0xFFFD) == c.chars.end();
        EXPECT_EQ(IsValidUtf8(c.bytes), wellFormed);
    }
}

TEST(Utf8, EncodesWhatItDecodesAndReplacesWhatIsNoCharacter) {
    std::string out;
    for (char32_t ch : {U'A', U'\u00E9', U'\u20AC', U'\U0001F600'})
        AppendUtf8(out, ch);
    EXPECT_EQ(out, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    // The first and last surrogates, and the first value above U+10FFFF.
    for (char32_t bad : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string replaced;
        AppendUtf8(replaced, bad);
        EXPECT_EQ(replaced, "\xEF\xBF\xBD");
    }
}

TEST(Utf8, CutsNeverSplitACharacter) {
    const std::string text = "ab\xE2\x82\xAC"
                             "c"; // a, b, euro sign (3 bytes), c
    // The euro sign fills bytes 2 to 4, so limits 3 and 4 fall back to 2, while 5 includes it
    // whole. A limit of 100 stops at the text length, 6.
    const struct {
        size_t maxBytes;
        size_t cut;
    } cases[] = {{0, 0}, {2, 2}, {3, 2}, {4, 2}, {5, 5}, {6, 6}, {100, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(Utf8CutLength(text, c.maxBytes), c.cut) << c.maxBytes;
}

} // namespace
