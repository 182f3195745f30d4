/*
 * Turns HTML into plain text with a map back to it, and uses that map to write changes into the
 * HTML. SetHtml walks the source once, tells comments, tags, entities and characters apart, and
 * hands the resulting text to Emit, which extends m_plain and m_source together, so one index fits
 * both. ReplacePlain goes the other way: it translates plain offsets through m_source and copies
 * the HTML between the replaced bytes. It returns a new string and leaves the object alone, so to
 * go on with the result a caller passes it to SetHtml, which rebuilds the map.
 */
#include "editor/text/spelling/HtmlPlainText.h"

#include "platform/core/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Tags after which the text goes on in a new block, so no word runs across them.
const char* const kBlockTags[] = {"address", "blockquote", "br",    "dd",    "div",   "dl", "dt", "h1",
                                  "h2",      "h3",         "h4",    "h5",    "h6",    "hr", "li", "ol",
                                  "p",       "pre",        "table", "tbody", "td",    "th", "tr", "ul",
                                  "center",  "caption",    "thead", "tfoot", "title", "img"};
// Elements whose content is not text.
const char* const kSkippedElements[] = {"script", "style"};

// The name is stored without '&' and ';', and the code is a Unicode code point.
struct NamedEntity {
    const char* name;
    unsigned code;
};
// Names are matched with their case, so "Eacute" and "eacute" are separate entries. A name that is
// not listed stays in the plain text as it was typed.
const NamedEntity kEntities[] = {
    {"amp", '&'},       {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},     {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122}, {"mdash", 0x2014},
    {"ndash", 0x2013},  {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D},
    {"hellip", 0x2026}, {"eacute", 0xE9},  {"egrave", 0xE8},  {"ecirc", 0xEA},   {"euml", 0xEB},
    {"aacute", 0xE1},   {"agrave", 0xE0},  {"acirc", 0xE2},   {"auml", 0xE4},    {"iacute", 0xED},
    {"iuml", 0xEF},     {"oacute", 0xF3},  {"ouml", 0xF6},    {"ocirc", 0xF4},   {"uacute", 0xFA},
    {"uuml", 0xFC},     {"ccedil", 0xE7},  {"ntilde", 0xF1},  {"szlig", 0xDF},   {"Eacute", 0xC9},
    {"Auml", 0xC4},     {"Ouml", 0xD6},    {"Uuml", 0xDC},
};

// A NUL stands for nothing the checker could read: it is written as U+FFFD, as a broken sequence is.
std::string EncodeUtf8(unsigned c) {
    std::string out;
    AppendUtf8(out, c == 0 ? kUtf8Replacement : c);
    return out;
}

// Length of the well-formed UTF-8 sequence at pos, or 0 (a NUL counts as broken).
size_t SequenceLength(const std::string& s, size_t pos) {
    return s[pos] == 0 ? 0 : Utf8SequenceLength(s, pos);
}

// Only the text is lowered, so what must be given in lower case. This is a prefix test: it does
// not look at the character after the match.
bool StartsWithNoCase(const std::string& s, size_t pos, const char* what) {
    const size_t n = std::strlen(what);
    if (pos + n > s.size())
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(s[pos + i])) != what[i])
            return false;
    }
    return true;
}

// The entity at pos ('&'): its length and character, or 0.
size_t ParseEntity(const std::string& s, size_t pos, unsigned& code) {
    const size_t semi = s.find(';', pos + 1);
    // Leaves at most 11 characters between '&' and ';', so a lone ampersand is not joined to a
    // distant semicolon. "&;" is no entity either.
    if (semi == std::string::npos || semi - pos > 12 || semi == pos + 1)
        return 0;
    const std::string body = s.substr(pos + 1, semi - pos - 1);
    if (body[0] == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string digits = body.substr(hex ? 2 : 1);
        // Seven digits keep the value within 32 bits: the largest, hexadecimal FFFFFFF, is
        // 268435455. "&#;" and "&#x;" have no digits and are refused.
        if (digits.empty() || digits.size() > 7)
            return 0;
        unsigned value = 0;
        for (char ch : digits) {
            const int d =
                hex ? (std::isxdigit(static_cast<unsigned char>(ch))
                           ? (std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                                                                           : (std::tolower(ch) - 'a' + 10))
                           : -1)
                    : (std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : -1);
            if (d < 0)
                return 0;
            // "&#233;" gives 2, 23, 233, and "&#xE9;" gives 14, then 14 * 16 + 9 = 233: the same
            // character.
            value = value * (hex ? 16 : 10) + static_cast<unsigned>(d);
        }
        code = value;
        return semi - pos + 1;
    }
    for (const auto& e : kEntities) {
        if (body == e.name) {
            code = e.code;
            return semi - pos + 1;
        }
    }
    return 0;
}

// The end of the tag that starts at pos ('<'), past its '>', honouring quoted attribute values.
size_t TagEnd(const std::string& s, size_t pos) {
    // Holds the open quote character, or 0 outside quotes. In <img alt="a>b"> the first '>' is
    // therefore passed over. A tag or quote that is not closed reaches to the end of the HTML.
    char quote = 0;
    for (size_t i = pos + 1; i < s.size(); ++i) {
        const char ch = s[i];
        if (quote) {
            if (ch == quote)
                quote = 0;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else if (ch == '>') {
            return i + 1;
        }
    }
    return s.size();
}

} // namespace

std::string CHtmlPlainText::GetNodeText(size_t plainEnd) const {
    std::string text;
    // Length 0 marks the breaks made for tags. A line break typed in the HTML source has length 1
    // and is kept.
    for (size_t i = 0; i < plainEnd && i < m_plain.size(); ++i)
        if (m_source[i].len > 0)
            text += m_plain[i];
    return text;
}

void CHtmlPlainText::Emit(const std::string& bytes, size_t pos, size_t len) {
    m_plain += bytes;
    // The bytes of one character share one source: "&eacute;" at 10 adds two plain bytes, both
    // with position 10 and length 8. ReplacePlain relies on this to remove the entity once.
    m_source.insert(m_source.end(), bytes.size(), Source{pos, len});
}

void CHtmlPlainText::SetHtml(std::string html) {
    m_html = std::move(html);
    m_plain.clear();
    m_source.clear();
    m_plain.reserve(m_html.size());
    m_source.reserve(m_html.size());
    const std::string& s = m_html;
    size_t i = 0;
    while (i < s.size()) {
        const char ch = s[i];
        // Comments come before tags because they may contain '>'. They add no break, so a word
        // with a comment inside it stays one word. An unclosed comment takes the rest of the text.
        if (ch == '<' && s.compare(i, 4, "<!--") == 0) {
            const size_t end = s.find("-->", i + 4);
            i = end == std::string::npos ? s.size() : end + 3;
            continue;
        }
        if (ch == '<') {
            size_t n = i + 1;
            if (n < s.size() && (s[n] == '/' || s[n] == '!' || s[n] == '?'))
                ++n;
            const size_t nameStart = n;
            while (n < s.size() && std::isalnum(static_cast<unsigned char>(s[n])))
                ++n;
            // The second test tells "a < b" from "</>" or "<!": with '/', '!' or '?' after the '<'
            // it is still treated as a tag and dropped.
            if (n == nameStart && s[nameStart - 1] == '<') {
                // "<" not followed by a tag name is text, as a browser reads it.
                Emit("<", i, 1);
                ++i;
                continue;
            }
            std::string name = s.substr(nameStart, n - nameStart);
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            const size_t end = TagEnd(s, i);
            // There is a character at i + 1, because a '<' at the very end was taken as text
            // above.
            const bool closing = s[i + 1] == '/';
            if (!closing && std::find(std::begin(kSkippedElements), std::end(kSkippedElements), name) !=
                                std::end(kSkippedElements)) {
                size_t close = end;
                // Looks for "</" and the element's name only, so a '<' inside a script does not
                // start a tag. Without a closing tag the rest of the HTML is skipped.
                while (close < s.size() && !(s[close] == '<' && close + 1 < s.size() && s[close + 1] == '/' &&
                                             StartsWithNoCase(s, close + 2, name.c_str())))
                    ++close;
                i = close < s.size() ? TagEnd(s, close) : s.size();
                continue;
            }
            // Opening and closing tags both add a break: "<p>a</p><p>b</p>" becomes "\na\n\nb\n".
            // Other tags add nothing, so "w<b>or</b>d" is found as "word".
            if (std::find(std::begin(kBlockTags), std::end(kBlockTags), name) != std::end(kBlockTags))
                Emit("\n", i, 0);
            i = end;
            continue;
        }
        if (ch == '&') {
            unsigned code = 0;
            // When this is no entity, the '&' falls through and is emitted below as an ordinary
            // character.
            if (const size_t n = ParseEntity(s, i, code)) {
                Emit(EncodeUtf8(code), i, n);
                i += n;
                continue;
            }
        }
        if (const size_t n = SequenceLength(s, i)) {
            Emit(s.substr(i, n), i, n);
            i += n;
        } else {
            // Goes on by a single byte, so a good sequence right after a broken byte is still
            // read. The three bytes of U+FFFD map back to that one byte.
            Emit(EncodeUtf8(0xFFFD), i, 1);
            ++i;
        }
    }
}

std::string CHtmlPlainText::ReplacePlain(size_t start, size_t length, const std::string& text) const {
    return ReplacePlain(std::vector<Edit>{{start, length, text}});
}

std::string CHtmlPlainText::ReplacePlain(const std::vector<Edit>& edits) const {
    std::string out;
    out.reserve(m_html.size() + 64);
    size_t from = 0; // the HTML up to here is in out
    for (const Edit& edit : edits) {
        // Offsets past the end are cut to the plain text. The length is compared with what
        // remains, so a huge length cannot overflow the sum.
        const size_t start = std::min(edit.start, m_plain.size());
        const size_t end = start + std::min(edit.length, m_plain.size() - start);
        // The new text goes where the range's first character came from; for an empty range, after
        // the character before it.
        size_t insertAt = m_html.size();
        if (start < end)
            insertAt = m_source[start].pos;
        else if (start < m_source.size())
            insertAt = m_source[start].pos;
        else if (start > 0)
            insertAt = m_source[start - 1].pos + m_source[start - 1].len;
        // Two edits can touch bytes of the same entity, which would put insertAt before HTML that
        // is already copied. The maximum keeps the unsigned subtraction below from wrapping.
        insertAt = std::max(insertAt, from);
        out.append(m_html, from, insertAt - from);
        out += Escape(edit.text);
        from = insertAt;
        // Drop the range's own characters and keep the markup between them.
        for (size_t i = start; i < end; ++i) {
            // Skips tag breaks, whose markup must stay, and further bytes of a character already
            // dropped. Replacing "word" by "text" in "<p>w<b>or</b>d</p>" gives
            // "<p>text<b></b></p>": the new text goes in at 3, then the bytes at 3, 7, 8 and 13
            // are left out.
            const Source& src = m_source[i];
            if (src.len == 0 || src.pos < from)
                continue;
            out.append(m_html, from, src.pos - from);
            from = src.pos + src.len;
        }
    }
    out.append(m_html, from, std::string::npos);
    return out;
}

std::string CHtmlPlainText::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Reads the input once, so an added '&' is not escaped again: "a<b&c" becomes "a&lt;b&amp;c".
    // Quotes stay as they are, so the result is meant for text and not for attribute values.
    for (char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}
