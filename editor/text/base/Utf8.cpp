/*
 * Decodes and encodes UTF-8 one code point at a time: the reader answers a stray or truncated
 * sequence with U+FFFD and moves forward on every call, so a loop over the text ends, and the
 * writer chooses one to four bytes by the size of the value.
 */
#include "editor/text/base/Utf8.h"

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

// The caller must keep p below text.size(); the first byte is read without a test.
char32_t NextUtf8Char(std::string_view text, size_t& p) {
    const unsigned char b = static_cast<unsigned char>(text[p]);
    if (b < 0x80) {
        ++p;
        return b;
    }
    // Continuation bytes the lead byte announces: 0xE2 gives 2, a stray 0x82 gives 0.
    const int extra = b >= 0xF8 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (extra == 0 || p + static_cast<size_t>(extra) >= text.size()) {
        ++p;
        return kReplacement;
    }
    // Keeps the lead byte's payload: E2 82 AC starts with 2 and ends as 0x20AC.
    char32_t ch = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[p + static_cast<size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            ++p;
            return kReplacement;
        }
        ch = (ch << 6) | (next & 0x3F);
    }
    p += static_cast<size_t>(extra) + 1;
    return ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF) ? kReplacement : ch;
}

void AppendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}
