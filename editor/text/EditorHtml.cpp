/*
 * Converts HTML between the form an editing control or the clipboard delivers and the form that is
 * stored and published. NormalizeHTML runs the cleaning passes in a fixed order, and
 * ReadWrapperStyles then moves the styles of the outer DIVs into a CTextBaseStyle, from which
 * MakeStoredHTML writes a single wrapper again. Picture handling rests on FindPictureReferences,
 * whose positions ReplaceReferences uses to swap values in one pass. Tag searches are mostly
 * case-sensitive and expect upper-case names. GetIndentedHTML carries its indent level from one
 * call to the next through GetHtmlIndent and SetHtmlIndent.
 */
#include "editor/text/EditorHtml.h"

#include "editor/model/html/HtmlWriter.h"
#include "editor/model/page/HTMLColor.h"
#include "editor/model/paths/SiteProject.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace {

// Indexed by size - 1, so FONT size 3 is 12 points.
constexpr double kFontSizePoints[] = {7.5, 10.0, 12.0, 13.5, 18.0, 24.0, 36.0};
// Indexed by level - 1 and falling where the table above rises: H1 is 24 points, H6 is 7.5.
constexpr double kHeadingPoints[] = {24.0, 18.0, 13.5, 12.0, 10.0, 7.5};

// The escapes of path characters, in the order they are decoded.
constexpr const char* kEscapes[][2] = {
    {"%20", " "}, {"%21", "!"}, {"%22", "\""}, {"%23", "#"},  {"%24", "$"}, {"%25", "%"}, {"%26", "&"},
    {"%27", "'"}, {"%28", "("}, {"%29", ")"},  {"%2A", "*"},  {"%2B", "+"}, {"%2C", ","}, {"%2D", "-"},
    {"%2E", "."}, {"%2F", "/"}, {"%3A", ":"},  {"%3B", ";"},  {"%3C", "<"}, {"%3D", "="}, {"%3E", ">"},
    {"%3F", "?"}, {"%40", "@"}, {"%5B", "["},  {"%5C", "\\"}, {"%5D", "]"}, {"%5E", "^"}, {"%5F", "_"},
    {"%60", "`"}, {"%7B", "{"}, {"%7C", "|"},  {"%7D", "}"},  {"%7E", "~"},
};

bool StartsWith(const CString& text, const char* prefix) {
    return text.view().starts_with(prefix);
}
bool EndsWith(const CString& text, const char* suffix) {
    return text.view().ends_with(suffix);
}

// The first of the characters at or after start, or -1.
int FindFirstOf(const CString& text, const char* set, int start) {
    // start must not be negative, as it is cast to an unsigned type; a start past the end simply
    // finds nothing.
    const size_t at = text.str().find_first_of(set, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString Points(double points) {
    CString text;
    text.Format("%.1fpt", points);
    return text;
}

// TRUE when the DIV that opens the text is the one that closes it, so taking both off keeps the rest
// balanced ("<DIV>a</DIV><DIV>b</DIV>" has two wrappers side by side, not one around both).
bool HasOuterDiv(const CString& html) {
    if (!StartsWith(html, "<DIV") || !EndsWith(html, "</DIV>"))
        return false;
    const CString upper = [&] {
        CString u = html;
        u.MakeUpper();
        return u;
    }();
    // Depth rises at each opening DIV and falls at each closing one; the first return to 0 must be
    // at the very end. In "<DIV>a</DIV><DIV>b</DIV>" it reaches 0 at position 6, and 6 + 6 = 12 is
    // not the length 24, so the answer is false. Counting on the upper-case copy includes inner
    // DIVs written in lower case.
    int depth = 0;
    for (int at = 0; at < upper.GetLength();) {
        const int open = upper.Find("<DIV", at), close = upper.Find("</DIV>", at);
        if (close < 0)
            return false;
        if (open >= 0 && open < close) {
            ++depth;
            at = open + 4;
            continue;
        }
        if (--depth == 0)
            return close + 6 == upper.GetLength();
        at = close + 6;
    }
    return false;
}

// The value after a key of a wrapper tag: from after the first blank that follows the key up to the
// first character of the end set. FALSE when the key is not there.
bool WrapperValue(const CString& tag, const char* key, const char* ends, CString& value,
                  const char* fallbackEnds = nullptr) {
    const int at = tag.Find(key);
    if (at < 0)
        return false;
    // The search starts at the key's last character, past a blank that the key itself may begin
    // with, as " COLOR:" does. "FONT-SIZE: 12pt;" yields "12pt".
    const int blank = tag.Find(' ', at + static_cast<int>(std::strlen(key)) - 1);
    if (blank < 0)
        return false;
    const int start = blank + 1;
    int end = FindFirstOf(tag, ends, start);
    if ((end < 0 || end == start) && fallbackEnds)
        end = FindFirstOf(tag, fallbackEnds, start);
    // On failure value is left untouched, so callers must test the result before using it.
    if (end < 0)
        return false;
    value = tag.Mid(start, end - start);
    return true;
}

// Takes the bare element name, without brackets or attributes, in any case. GetIndentedHTML relies
// on it to know which tags will have no closing partner.
bool IsVoidTag(const CString& name) {
    CString upper = name;
    upper.MakeUpper();
    for (const char* tag : {"BR", "IMG", "HR", "INPUT", "META", "LINK", "AREA", "BASE", "COL", "EMBED",
                            "PARAM", "SOURCE", "TRACK", "WBR"})
        if (upper == tag)
            return true;
    return false;
}

// Rebuilds the text with each SRC value replaced by what the function makes of it, in one pass.
template <class Fn> void ReplaceReferences(CString& html, Fn replace) {
    // The references must come in text order without overlap, which FindPictureReferences ensures.
    // Their positions refer to the unchanged input, so replacements may differ in length.
    const std::vector<CPictureReference> refs = FindPictureReferences(html);
    if (refs.empty())
        return;
    const std::string& in = html.str();
    std::string out;
    out.reserve(in.size());
    size_t pos = 0;
    for (const CPictureReference& ref : refs) {
        out.append(in, pos, static_cast<size_t>(ref.m_nStart) - pos);
        out += replace(ref, html.Mid(ref.m_nStart, ref.m_nLength)).str();
        pos = static_cast<size_t>(ref.m_nStart + ref.m_nLength);
    }
    out.append(in, pos, std::string::npos);
    // The input is a reference into html itself, so html may be overwritten only after the last
    // piece has been copied.
    html = CString(std::move(out));
}

} // namespace

// Sizes outside 1 to 7 give 0; ConvertFontSizes checks the range before it asks.
double FontSizePoints(int size) {
    return size >= 1 && size <= 7 ? kFontSizePoints[size - 1] : 0.0;
}
double HeadingPoints(int level) {
    return level >= 1 && level <= 6 ? kHeadingPoints[level - 1] : 0.0;
}

// Replaces the size attribute of FONT tags with a font-size style. <FONT size="4" color=red>
// becomes <FONT style="font-size: 13.5pt" color=red>. A FONT tag without its ">" ends the pass,
// and the remaining text is copied as it stands.
void ConvertFontSizes(CString& html) {
    const std::string& in = html.str();
    std::string out;
    out.reserve(in.size());
    // The last size converted, carried from tag to tag as the base for relative ones: after size
    // 4, "+1" gives 5, which is 18 points.
    int last = 0;
    size_t pos = 0;
    for (;;) {
        const size_t start = in.find("<FONT", pos);
        const size_t end = start == std::string::npos ? start : in.find('>', start);
        if (end == std::string::npos)
            break;
        out.append(in, pos, start - pos);
        CString tag = in.substr(start, end - start + 1);
        int at = tag.Find(" size=");
        if (at < 0)
            at = tag.Find(" SIZE=");
        if (at >= 0) {
            // " size=" has six characters, and the tag ends with ">", so the index is always
            // inside the text.
            int valueStart = at + 6;
            const bool quoted = tag[valueStart] == '"';
            valueStart += quoted ? 1 : 0;
            const int valueEnd = FindFirstOf(tag, ";\" >", valueStart);
            if (valueEnd >= 0) {
                const CString value = tag.Mid(valueStart, valueEnd - valueStart);
                const bool relative = !value.IsEmpty() && (value[0] == '+' || value[0] == '-');
                // atoi gives 0 for text that is no number, and the range test below then leaves
                // such a tag, and the remembered size, unchanged.
                int size = std::atoi(value);
                if (relative)
                    size = std::clamp(last + size, 1, 7);
                if (!value.IsEmpty() && size >= 1 && size <= 7) {
                    last = size;
                    // A closing quote is cut along with the value only if an opening one was
                    // skipped.
                    const int after = valueEnd + (quoted && tag[valueEnd] == '"' ? 1 : 0);
                    CString rest = tag.Left(at) + tag.Mid(after);
                    const CString fontSize = "font-size: " + Points(FontSizePoints(size));
                    // A style the tag has already takes the size in front.
                    if (int style = rest.Find(" style=\""); style >= 0)
                        rest.Insert(style + 8, fontSize + "; ");
                    else
                        rest.Insert(at, " style=\"" + fontSize + "\"");
                    tag = rest;
                }
            }
        }
        out += tag.str();
        pos = end + 1;
    }
    out.append(in, pos, std::string::npos);
    html = CString(std::move(out));
}

// Turns unmarked headings into sized bold paragraphs: "<H2>a</H2>" becomes <P><FONT
// style="font-size: 18.0pt"><B>a</B></FONT></P>. Opening tags are replaced as the scan meets them;
// their closing tags are only noted by position and replaced later by copyUpTo.
void ConvertHeadings(CString& html) {
    const std::string& in = html.str();
    std::string out;
    out.reserve(in.size());
    // The closing tag each heading takes: the first one after it not taken by an earlier heading.
    std::map<size_t, int> closers;
    // For each level, the next closing tag still free, or npos once none is left, which saves
    // searching the rest of the text again. Slot 0 is unused.
    size_t nextClose[7] = {0, 0, 0, 0, 0, 0, 0};
    size_t pos = 0;
    auto copyUpTo = [&](size_t limit) {
        // Copies input up to the limit, swapping each noted closing tag on the way; closing tags
        // that were not noted, such as those of marked headings, are copied unchanged.
        while (pos < limit) {
            auto closer = closers.lower_bound(pos);
            if (closer == closers.end() || closer->first >= limit) {
                out.append(in, pos, limit - pos);
                pos = limit;
                break;
            }
            out.append(in, pos, closer->first - pos);
            out += "</B></FONT></P>";
            // "</H1>" and its kin are five characters long.
            pos = closer->first + 5;
            closers.erase(closer);
        }
    };
    for (size_t scan = 0;;) {
        const size_t start = in.find("<H", scan);
        const size_t end = start == std::string::npos ? start : in.find('>', start);
        if (end == std::string::npos)
            break;
        scan = end + 1;
        const CString tag = in.substr(start, end - start + 1);
        // Headings the heading command made carry this marker and stay headings.
        const bool marked = tag.GetLength() > 4 && tag.Mid(4).CompareNoCase("id=kv>") == 0;
        // "<HR>" and "<HTML>" also begin with "<H"; the digit test lets them through unchanged.
        const char digit = tag.GetLength() > 2 ? tag[2] : '\0';
        if (marked || digit < '1' || digit > '6' || start < pos)
            continue;
        const int level = digit - '0';
        const std::string closing = std::string("</H") + digit + ">";
        size_t& close = nextClose[level];
        // A remembered closing tag in front of this heading is stale, for instance one that ends a
        // skipped marked heading, so the search restarts behind the opening tag.
        if (close != std::string::npos && close <= end)
            close = in.find(closing, end + 1);
        if (close != std::string::npos) {
            closers[close] = level;
            close = in.find(closing, close + 1);
        }
        copyUpTo(start);
        out += "<P><FONT style=\"font-size: " + Points(HeadingPoints(level)).str() + "\"><B>";
        pos = end + 1;
    }
    // Closing tags noted for the last headings are still waiting in this tail.
    copyUpTo(in.size());
    html = CString(std::move(out));
}

// Formatting directly inside a link is moved around it: "<A href=x><B>t</B></A>" becomes "<B><A
// href=x>t</A></B>". The loop peels one tag at a time until it meets text, a closing tag or a tag
// that has no close inside the link.
void MoveTagsOutOfLinks(CString& html) {
    const std::string& in = html.str();
    std::string out;
    out.reserve(in.size());
    size_t pos = 0;
    for (size_t scan = 0;;) {
        size_t a = in.find("<A", scan);
        // "<ABBR>", "<ADDRESS>" and the like are no links.
        while (a != std::string::npos && a + 2 < in.size() && in[a + 2] != ' ' && in[a + 2] != '>')
            a = in.find("<A", a + 2);
        if (a == std::string::npos)
            break;
        const size_t endA = in.find("</A", a);
        if (endA == std::string::npos)
            break;
        // Four is the length of "</A>"; the minimum guards a text cut off in the middle of it.
        const size_t linkEnd = std::min(endA + 4, in.size());
        CString link = in.substr(a, linkEnd - a);
        const int openEnd = link.Find('>');
        if (openEnd < 0)
            break;
        CString before, after;
        while (openEnd + 1 < link.GetLength() && link[openEnd + 1] == '<') {
            const int tagEnd = link.Find('>', openEnd + 1);
            if (tagEnd < 0)
                break;
            const CString tag = link.Mid(openEnd + 1, tagEnd - openEnd);
            if (tag == "</A>" || tag[1] == '/')
                break;
            // Drops the attributes: "<FONT size=2>" looks for "</FONT>".
            const CString closeTag = "</" + tag.Mid(1).SpanExcluding(" >") + ">";
            // Only formatting that closes inside the link moves; a picture or a break stays linked.
            const int limit = link.GetLength() - 4;
            // With nested tags of the same name, the last close belongs to the first open.
            int lastClose = -1;
            for (int at = link.Find(closeTag, tagEnd); at >= 0 && at + closeTag.GetLength() <= limit;
                 at = link.Find(closeTag, at + 1))
                lastClose = at;
            if (lastClose < 0)
                break;
            // The closing tag is cut first because it lies further back; cutting the opening tag
            // first would shift its position.
            link = link.Left(lastClose) + link.Mid(lastClose + closeTag.GetLength());
            link = link.Left(openEnd + 1) + link.Mid(tagEnd + 1);
            before += tag;
            // Closing tags are put in front, to mirror the order of the opening ones: "<B><I>"
            // before the link needs "</I></B>" after it.
            after = closeTag + after;
        }
        out.append(in, pos, a - pos);
        out += (before + link + after).str();
        pos = scan = linkEnd;
    }
    out.append(in, pos, std::string::npos);
    html = CString(std::move(out));
}

void CollapseDoubledTags(CString& html) {
    for (const char* name : {"B", "I", "U", "EM", "STRONG", "CENTER"}) {
        const CString open = CString("<") + name + ">", close = CString("</") + name + ">";
        // One round of Replace halves a run rather than ending it: four "<B>" become two, then
        // one. Each round shortens the text, so the loop ends.
        while (html.Find(open + open) >= 0) {
            html.Replace(open + open, open);
            html.Replace(close + close, close);
        }
    }
}

void EncodeUTF8Characters(CString& html) {
    std::string out;
    out.reserve(static_cast<size_t>(html.GetLength()));
    const char* p = html.c_str();
    const char* end = p + html.GetLength();
    while (p < end) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            out += *p++;
            continue;
        }
        // The call also moves p past the whole character; an "é" comes out as "&#233;". Plain
        // ASCII, markup included, was copied above.
        const UINT ch = NextUtf8CodePoint(p, end);
        out += "&#" + std::to_string(ch) + ";";
    }
    html = CString(std::move(out));
}

void DecodePicturePath(CString& path) {
    // A doubly escaped blank must go first: the table handles "%20" before "%25", so "%2520" would
    // otherwise stop at "%20".
    path.Replace("%2520", " ");
    for (const auto& [escape, ch] : kEscapes)
        path.Replace(escape, ch);
}

void NormalizeHTML(CString& html) {
    html.Remove('\r');
    html.Remove('\n');
    html.Replace("about:blank", "");
    // The rest of a clipboard header.
    if (int source = html.Find("SourceURL:"); source >= 0)
        if (int tag = html.Find('<', source); tag >= 0)
            html = html.Mid(tag);
    // Keeps the body alone, both tags included; 7 is the length of "</BODY>". Text without a body
    // is used whole.
    if (int body = html.Find("<BODY"); body >= 0) {
        html = html.Mid(body);
        if (int close = html.Find("</BODY>"); close >= 0)
            html = html.Left(close + 7);
    }
    // As a DIV, the body tag becomes an ordinary outer wrapper, whose styles ReadWrapperStyles can
    // take off later.
    html.Replace("<BODY", "<DIV");
    html.Replace("</BODY>", "</DIV>");
    for (const char* tag : {"<PRE>", "</PRE>", "<DIR>", "</DIR>"})
        html.Replace(tag, "");
    ConvertFontSizes(html);
    ConvertHeadings(html);
    MoveTagsOutOfLinks(html);
    // Has to follow the passes that create doubled tags: a heading that was already bold gains a
    // second "<B>", and a "<B>" moved out of a link may land beside one outside it.
    CollapseDoubledTags(html);
    EncodeUTF8Characters(html);
    // Escapes are decoded in picture paths only; in a path a quote, "<" or ">" stays escaped so the
    // attribute keeps its end.
    ReplaceReferences(html, [](const CPictureReference&, const CString& value) {
        CString decoded = value;
        decoded.Replace("%2520", " ");
        for (const auto& [escape, ch] : kEscapes)
            if (std::strchr("\"<>", ch[0]) == nullptr)
                decoded.Replace(escape, ch);
        return decoded;
    });
}

// Peels wrappers from the outside in, so a value on an inner DIV replaces that of an outer one.
// Properties found on no wrapper keep what the caller put in style.
void ReadWrapperStyles(CString& html, CTextBaseStyle& style) {
    while (HasOuterDiv(html)) {
        const int gt = html.Find('>');
        const CString tag = html.Left(gt + 1);
        // Six is the length of "</DIV>". For "<DIV>ab</DIV>", gt is 4 and the count is 13 - 4 - 1
        // - 6 = 2, which leaves "ab".
        html = html.Mid(gt + 1, html.GetLength() - gt - 1 - 6);
        CString value;
        if (WrapperValue(tag, "FONT-SIZE:", "; \">", value))
            style.m_strFontSize = value;
        if (WrapperValue(tag, "FONT-FAMILY:", ";\">", value))
            style.m_strFaceName = value;
        if (WrapperValue(tag, "TEXT-ALIGN:", "; \">", value, " \""))
            style.m_strTextAlign = value;
        if (WrapperValue(tag, "BACKGROUND-COLOR:", " \";", value))
            style.m_crHTMLBack = ColorFromName(value);
        // The blank in the key keeps "BACKGROUND-COLOR:" from matching.
        if (WrapperValue(tag, " COLOR:", ";\">", value))
            style.m_crText = ColorFromName(value);
        if (WrapperValue(tag, "link:", " \";", value))
            style.m_crLink = ColorFromName(value);
    }
}

CString ColorToHtml(COLORREF color) {
    CString text;
    // A COLORREF holds red in its lowest byte, so 0x0000FF is written as "#ff0000".
    text.Format("#%02x%02x%02x", static_cast<unsigned>(color & 0xFF),
                static_cast<unsigned>((color >> 8) & 0xFF), static_cast<unsigned>((color >> 16) & 0xFF));
    return text;
}

CString MakeStoredHTML(const CString& content, const CTextBaseStyle& style) {
    // Values end at the first character that ends them when read back, so a face name cannot break out.
    auto clean = [](CString value, const char* ends) {
        const int end = value.FindOneOf(ends);
        return end < 0 ? value : value.Left(end);
    };
    // Upper-case keys and the blank after each colon are what WrapperValue looks for; without them
    // the values could not be read back.
    CString css = "FONT-SIZE: " + clean(style.m_strFontSize, "; \"<>&") +
                  "; FONT-FAMILY: " + clean(style.m_strFaceName, ";\"<>&");
    if (!style.m_strTextAlign.IsEmpty())
        css += "; TEXT-ALIGN: " + clean(style.m_strTextAlign, "; \"<>&");
    // Black is not written, just like an unset color, so reading the text back leaves the color in
    // the given style unchanged.
    if (style.m_crText != kNoTextColor && style.m_crText != 0)
        css += "; COLOR: " + ColorToHtml(style.m_crText);
    return "<DIV style=\"" + css + "\">" + content + "</DIV>";
}

// Removes the same wrappers as ReadWrapperStyles without reading them. If asked, it appends their
// opening tags to wrappers, outermost first, and does not clear what was there.
CString StripWrappers(const CString& html, CString* wrappers) {
    CString text = html;
    while (HasOuterDiv(text)) {
        const int gt = text.Find('>');
        if (wrappers)
            *wrappers += text.Left(gt + 1);
        text = text.Mid(gt + 1, text.GetLength() - gt - 1 - 6);
    }
    return text;
}

// Puts block tags on lines of their own, two blanks per level. From level 0, "<P>a</P>" gives "
// <P>", then "  a", then " </P>" and a final line break.
CString GetIndentedHTML(const CString& stored) {
    int level = GetHtmlIndent();
    auto indent = [](int l) {
        // Level 0 still gets one blank.
        return l == 0 ? std::string(" ") : std::string(static_cast<size_t>(l) * 2, ' ');
    };
    const std::string& in = stored.str();
    std::string out = indent(level);
    out.reserve(in.size() * 2);
    bool previousClosing = false;
    size_t pos = 0;
    for (;;) {
        const size_t lt = in.find('<', pos);
        const size_t gt = lt == std::string::npos ? lt : in.find('>', lt);
        if (gt == std::string::npos)
            break;
        const CString tag = in.substr(lt, gt - lt + 1);
        const bool closing = tag.GetLength() > 1 && tag[1] == '/';
        bool isInline = false;
        for (const char* name : {"A", "B", "I", "U", "EM", "STRONG"}) {
            const int at = tag.Find(name);
            // The index of the character behind the name. It must sort before 'A', as a blank, "/"
            // or ">" does, so "<BR>" is not taken for "<B>".
            const int check = static_cast<int>(std::strlen(name)) + (closing ? 2 : 1);
            if (at >= 0 && at <= 2 && check < tag.GetLength() && tag[check] < 'A')
                isInline = true;
        }
        out.append(in, pos, gt + 1 - pos);
        pos = gt + 1;
        if (isInline) {
            previousClosing = closing;
            continue;
        }
        // Elements without an end (and comments) open no level, or the text would drift right for good.
        const CString name = tag.Mid(closing ? 2 : 1).SpanExcluding(" >/");
        if (!IsVoidTag(name) && !tag.view().starts_with("<!"))
            level = closing ? std::max(level - 1, 0) : level + 1;
        const std::string lineBreak = "\n" + indent(level);
        // The tag is already the tail of the output, so the break is inserted in front of it.
        // After another closing tag this is left out, as a block tag has broken the line already.
        if (closing && !previousClosing)
            out.insert(out.size() - static_cast<size_t>(tag.GetLength()), lineBreak);
        out += lineBreak;
        previousClosing = closing;
    }
    out.append(in, pos, std::string::npos);
    // Stored so that the next text continues at the depth where this one ended.
    SetHtmlIndent(level);
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return CString(std::move(out));
}

CString PicturePathOf(const CString& value) {
    CString path = StartsWith(value, "file://") ? value.Mid(7) : value;
    DecodePicturePath(path);
    path.Replace('\\', '/');
    return path;
}

// Returns every double-quoted SRC value in text order, whatever its tag: the position of the raw
// value together with its decoded path. Matching is done on an upper-case copy, whose offsets must
// agree with the original because the values are cut from that.
std::vector<CPictureReference> FindPictureReferences(const CString& html) {
    std::vector<CPictureReference> refs;
    CString upper = html;
    upper.MakeUpper();
    for (int at = upper.Find(" SRC=\""); at >= 0; at = upper.Find(" SRC=\"", at + 1)) {
        const int start = at + 6;
        const int end = html.Find('"', start);
        // A value with no closing quote ends the search; the references found before it are kept.
        if (end < 0)
            break;
        CPictureReference ref;
        ref.m_nStart = start;
        ref.m_nLength = end - start;
        ref.m_strPath = PicturePathOf(html.Mid(start, end - start));
        refs.push_back(ref);
    }
    return refs;
}

// The folder must end with its separator: "/a/" accepts "/a/b.png", but "/a" leaves "/b.png",
// whose slash makes it fail. Files in subfolders do not count.
BOOL IsFileInFolder(const CString& path, const CString& folder) {
    if (folder.IsEmpty() || !StartsWith(path, folder))
        return FALSE;
    const CString rest = path.Mid(folder.GetLength());
    return !rest.IsEmpty() && rest.FindOneOf("/\\") < 0 && rest != "." && rest != "..";
}

// Pictures lying directly in one of the image folders are copied to the output folder and their
// references become prefix plus file name; other references keep their exact text.
void RewritePicturePaths(CString& html, const CStringArray& imageFolders, const CString& outputFolder,
                         const CString& prefix, CStringArray* copied) {
    CString destination = outputFolder;
    destination.Replace('\\', '/');
    if (!EndsWith(destination, "/"))
        destination += "/";
    ReplaceReferences(html, [&](const CPictureReference& ref, const CString& value) {
        bool inFolder = false;
        for (int i = 0; i < imageFolders.GetSize() && !inFolder; ++i)
            inFolder = IsFileInFolder(ref.m_strPath, imageFolders[i]);
        if (!inFolder)
            return value;
        const CString name = ref.m_strPath.Mid(ref.m_strPath.ReverseFind('/') + 1);
        // With an error_code, a failed copy does not throw out of the middle of the rewrite.
        std::error_code error;
        std::filesystem::copy_file(ref.m_strPath.str(), (destination + name).str(),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (copied) {
            // A picture used several times is listed once.
            bool known = false;
            for (int i = 0; i < copied->GetSize() && !known; ++i)
                known = (*copied)[i] == name;
            if (!known)
                copied->Add(name);
        }
        return prefix + EncodeUrlName(name);
    });
}

void ReplacePageIds(CString& html, const ISiteProject* project) {
    if (!project)
        return;
    for (int i = 0; i < project->GetPageCount(); ++i) {
        const std::string id = project->GetPageId(i).str();
        if (id.empty())
            continue;
        const std::string& in = html.str();
        // Pages the text does not mention cost no file name lookup.
        if (in.find(id) == std::string::npos)
            continue;
        const std::string fileName = EncodeUrlName(project->GetPageFileName(id.c_str(), 1)).str();
        std::string out;
        size_t pos = 0;
        // Text up to pos is already written. A skipped longer id does not move pos, so it is
        // copied with the next piece: for id "a1", "a12" stays while "a1" before a quote is
        // replaced.
        for (size_t at = in.find(id); at != std::string::npos; at = in.find(id, at + id.size())) {
            const size_t after = at + id.size();
            // A longer id that starts with this one is another page.
            if (after < in.size() && std::isxdigit(static_cast<unsigned char>(in[after])))
                continue;
            out.append(in, pos, at - pos);
            out += fileName;
            pos = after;
        }
        out.append(in, pos, std::string::npos);
        html = CString(std::move(out));
    }
}
