/*
 * Lays HTML out one tag per line, cuts an imported page down to its content and turns file bytes
 * into UTF-8 text. The three functions share no state. ExtractBodyContent searches an upper-case
 * copy and cuts the original at the same positions, so both strings must keep equal lengths
 * throughout.
 */
#include "editor/text/HtmlSourceText.h"

#include "platform/core/Utf8.h"

#include <cctype>

CString FormatHTMLSource(const CString& text) {
    CString html = text;
    html.Replace(">", ">\r\n");
    html.Replace("<", "\r\n<");
    // One pass halves a run of breaks, four becoming two, so it repeats until nothing is replaced.
    while (html.Replace("\r\n\r\n", "\r\n") > 0) {
    }
    if (html.Left(2) == "\r\n")
        html = html.Mid(2);
    if (html.Right(2) == "\r\n")
        html = html.Left(html.GetLength() - 2);
    return html;
}

namespace {
// Start of the first opening tag of the name at or after from (case and line breaks aside), or npos.
size_t FindOpenTag(const std::string& upper, const char* name, size_t from) {
    const std::string open = std::string("<") + name;
    for (size_t at = upper.find(open, from); at != std::string::npos; at = upper.find(open, at + 1)) {
        const size_t after = at + open.size();
        // The name must end here, so DIVIDER is not taken for DIV.
        if (after >= upper.size() || upper[after] == '>' ||
            std::isspace(static_cast<unsigned char>(upper[after])))
            return at;
    }
    return std::string::npos;
}
} // namespace

CString ExtractBodyContent(const CString& text) {
    std::string s = text.str();
    // The cut positions are found in the text itself; line breaks inside a tag only count as blanks.
    std::string upper = s;
    // Replaces byte for byte, which keeps every index valid in s as well.
    for (char& c : upper)
        c = c == '\r' || c == '\n' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const size_t body = FindOpenTag(upper, "BODY", 0);
    if (body != std::string::npos) {
        const size_t bodyEnd = upper.find('>', body);
        if (bodyEnd == std::string::npos)
            return text;
        size_t close = upper.find("</BODY", bodyEnd);
        // A BODY that is never closed runs to the end of the text.
        if (close == std::string::npos)
            close = upper.size();
        s = s.substr(bodyEnd + 1, close - bodyEnd - 1);
        upper = upper.substr(bodyEnd + 1, close - bodyEnd - 1);
    }
    while (true) {
        size_t lead = 0;
        while (lead < upper.size() && std::isspace(static_cast<unsigned char>(upper[lead])))
            ++lead;
        // Each round takes off one outer pair and the blanks before it: two nested DIVs around x
        // need two rounds and leave x.
        if (FindOpenTag(upper, "DIV", lead) != lead)
            break;
        const size_t openEnd = upper.find('>', lead);
        const size_t close = upper.rfind("</DIV");
        if (openEnd == std::string::npos || close == std::string::npos || close <= openEnd)
            break;
        const size_t closeEnd = upper.find('>', close);
        const size_t tail = closeEnd == std::string::npos ? upper.size() : closeEnd + 1;
        s = s.substr(openEnd + 1, close - openEnd - 1) + s.substr(tail);
        upper = upper.substr(openEnd + 1, close - openEnd - 1) + upper.substr(tail);
    }
    return CString(s);
}

CString ImportedBytesToText(const std::string& bytes) {
    const std::string text = bytes.substr(0, bytes.find('\0'));
    if (IsValidUtf8(text))
        return CString(text);
    std::string out;
    // Unsigned, so byte 0xE9 is passed as code point 233 and not as a negative number.
    for (unsigned char c : text)
        AppendUtf8(out, c);
    return CString(out);
}
