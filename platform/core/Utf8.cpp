/*
 * Decodes, encodes and checks UTF-8, with one function judging whether a sequence is well formed
 * and the reading functions relying on its verdict. A result of zero there marks a broken byte,
 * which decoding replaces and validation rejects.
 */
#include "platform/core/Utf8.h"

size_t Utf8SequenceLength(std::string_view text, size_t p) {
    if (p >= text.size())
        return 0;
    const auto lead = static_cast<unsigned char>(text[p]);
    if (lead < 0x80)
        return 1;
    size_t n;
    char32_t ch;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        n = 2, ch = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3, ch = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4, ch = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // Subtracting from the size cannot overflow, as p is known to lie inside the text.
    if (text.size() - p < n)
        return 0;
    for (size_t i = 1; i < n; ++i) {
        const auto next = static_cast<unsigned char>(text[p + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        ch = (ch << 6) | (next & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (ch < minimum || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return 0;
    return n;
}

char32_t NextUtf8Char(std::string_view text, size_t& p) {
    const size_t n = Utf8SequenceLength(text, p);
    if (n == 0) {
        ++p;
        return kUtf8Replacement;
    }
    const auto lead = static_cast<unsigned char>(text[p]);
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    char32_t ch = n == 1 ? lead : lead & (0x7F >> n);
    for (size_t i = 1; i < n; ++i)
        ch = (ch << 6) | (static_cast<unsigned char>(text[p + i]) & 0x3F);
    p += n;
    return ch;
}

void AppendUtf8(std::string& out, char32_t ch) {
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        ch = kUtf8Replacement;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC.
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

bool IsValidUtf8(std::string_view text) {
    for (size_t p = 0; p < text.size();) {
        const size_t n = Utf8SequenceLength(text, p);
        if (n == 0)
            return false;
        p += n;
    }
    return true;
}

size_t Utf8CutLength(std::string_view text, size_t maxBytes) {
    if (maxBytes >= text.size())
        return text.size();
    size_t cut = maxBytes;
    // Looks at the first byte left out. In 61 C3 A9 with a limit of 2 that is A9, a continuation
    // byte, so the cut moves back to 1.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}
