/*
 * Turns clipboard data of several formats into HTML for a text object, and wraps HTML in a block
 * for the clipboard. ClipboardDataToHTML leads the way in: it settles the format, sends rich text
 * to the caller's converter, and escapes or strips the other formats itself. For HTML with a
 * source address it finally makes relative links absolute, which has to wait until the header
 * carrying that address is cut off. The functions keep no state between calls.
 */
#include "editor/text/TextClipboard.h"

#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

std::string MakeHTMLFormatBlock(const CString& html) {
    // The length counts UTF-8 bytes, not characters. The same end value fills three places in the
    // header: 26 bytes of HTML give 200.
    const int end = 174 + html.GetLength();
    CString header;
    header.Format(LoadStringById(IDS_HTML_CLIPBOARD_HEADER).c_str(), end, end, end);
    std::string block = header.str() + html.str();
    block.append(4, '\0');
    return block;
}

CString ClipboardBytesToText(const std::string& bytes) {
    // Cuts at the first zero byte, which drops padding such as the four zeros added above. Without
    // a zero the whole string is kept.
    const size_t zero = bytes.find('\0');
    return CString(bytes.substr(0, zero));
}

CString RichTextBreaksToLines(CString rtf) {
    // Double breaks are parked under a marker first, or the next line would turn each half into a
    // line break. Two breaks end up as one paragraph and a single one as a line; three become a
    // paragraph and a line.
    rtf.Replace("\\par \r\n\\par \r\n", "@CRx2@");
    rtf.Replace("\\par \r\n", "\\line ");
    rtf.Replace("@CRx2@", "\\par \r\n");
    return rtf;
}

CString PlainTextToHTML(const CString& text) {
    CString html;
    const std::string& s = text.str();
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '&')
            html += "&amp;";
        else if (c == '<')
            html += "&lt;";
        else if (c == '>')
            html += "&gt;";
        else if (c == '\r') {
            // CR LF, a lone CR and a lone LF each give one break; skipping the LF here keeps a
            // pair from counting twice.
            html += "<BR>";
            if (i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
        } else if (c == '\n')
            html += "<BR>";
        else
            html += c;
    }
    return html;
}

namespace {
// The source address of an "HTML Format" header, or empty.
CString SourceUrlOf(const CString& text, int& end) {
    end = -1;
    const int at = text.Find("SourceURL:");
    if (at < 0)
        return {};
    const int start = at + 10;
    // The address ends at whichever of CR and LF comes first, or at the end of the text when
    // neither follows.
    int cr = text.Find('\r', start);
    const int lf = text.Find('\n', start);
    if (cr < 0 || (lf >= 0 && lf < cr))
        cr = lf;
    end = cr < 0 ? text.GetLength() : cr;
    return text.Mid(start, end - start);
}

// Scheme, server and object path of an address.
bool SplitUrl(const CString& url, CString& base, CString& path) {
    // An address without a scheme is refused, and the caller then leaves the HTML as it is.
    const int scheme = url.Find("://");
    if (scheme <= 0)
        return false;
    const int hostStart = scheme + 3;
    int pathStart = url.Find('/', hostStart);
    if (pathStart < 0)
        pathStart = url.GetLength();
    base = url.Left(pathStart);
    const CString rest = url.Mid(pathStart);
    // Query and fragment are dropped, as a slash inside them would mislead the search for the
    // folder: /dir/page.htm?x=/y gives the path /dir/page.htm.
    const int query = rest.FindOneOf("?#");
    path = query >= 0 ? rest.Left(query) : rest;
    if (path.IsEmpty())
        path = CString('/');
    return true;
}
} // namespace

void MakeURLsAbsolute(const CString& source, CString& html) {
    CString base, path;
    if (!SplitUrl(source, base, path))
        return;
    // The path /docs/a.htm gives the folder /docs/, so img/b.png becomes /docs/img/b.png after the
    // server, while /b.png is joined to the server directly.
    const CString folder = path.Left(path.ReverseFind('/') + 1);
    for (const char* attribute : {"src=", "href="}) {
        // Attribute names are matched in a lower-case copy. Each replacement is made in both
        // strings, so that an index means the same place in either.
        CString lower = html;
        lower.MakeLower();
        const int nameLength = static_cast<int>(std::char_traits<char>::length(attribute));
        for (int at = lower.Find(attribute); at >= 0; at = lower.Find(attribute, at)) {
            int start = at + nameLength;
            if (start < html.GetLength() && html[start] == '"')
                ++start;
            int end = start;
            while (end < html.GetLength() && html[end] != '"' && html[end] != ' ' && html[end] != '>')
                ++end;
            const CString value = html.Mid(start, end - start);
            // A colon among the first eight characters marks a value that already has a scheme,
            // such as https: or mailto:, and it is left alone.
            if (value.Left(8).Find(':') < 0) {
                const CString absolute = base + (value.Left(1) == "/" ? CString() : folder) + value;
                html = html.Left(start) + absolute + html.Mid(end);
                lower = lower.Left(start) + absolute + lower.Mid(end);
                end = start + absolute.GetLength();
            }
            // The search resumes behind the value, so an address just inserted is not scanned
            // itself.
            at = end;
        }
    }
}

CString ClipboardDataToHTML(ClipboardTextFormat format, const CString& data,
                            const std::function<CString()>& richText,
                            const std::function<CString(const CString&)>& convertRichText,
                            bool sourceUrlForAll) {
    CString text = data;
    // HTML that mentions these schemas is passed over for the rich text on offer with it. If that
    // turns out empty, the HTML is used after all.
    if (format == ClipboardTextFormat::Html && text.Find("schemas-microsoft-com") >= 0 && richText) {
        const CString rtf = richText();
        if (!rtf.IsEmpty()) {
            text = rtf;
            format = ClipboardTextFormat::RichText;
        }
    }
    if (format == ClipboardTextFormat::None)
        return {};
    if (format == ClipboardTextFormat::RichText)
        return convertRichText ? convertRichText(RichTextBreaksToLines(text)) : CString();

    int headerEnd = -1;
    const CString source = format == ClipboardTextFormat::Html ? SourceUrlOf(text, headerEnd) : CString();
    switch (format) {
    case ClipboardTextFormat::PlainText:
        text = PlainTextToHTML(text);
        break;
    case ClipboardTextFormat::Url: {
        // The address is the attribute's value: quoted, so nothing in it ends the tag.
        CString url = text;
        url.Trim();
        // The ampersand has to go first, or the entities made by the next lines would be escaped
        // again.
        url.Replace("&", "&amp;");
        url.Replace("\"", "&quot;");
        url.Replace("<", "&lt;");
        url.Replace(">", "&gt;");
        text = "<a href=\"" + url + "\"></a>";
        break;
    }
    case ClipboardTextFormat::Html:
        if (!source.IsEmpty() && headerEnd >= 0) {
            // The header's last line break goes with it.
            text = text.Mid(headerEnd);
            if (text.Left(2) == "\r\n")
                text = text.Mid(2);
            else if (text.Left(1) == "\n")
                text = text.Mid(1);
        } else if (text.Left(8) == "Version:") {
            // A header without a source: the HTML starts where the header says.
            const int at = text.Find("StartHTML:");
            // The ten characters skipped are the label itself, and atoi stops at the first
            // non-digit: 00000097 gives 97. A missing, zero or too large offset leaves the text
            // uncut.
            const int start = at < 0 ? -1 : std::atoi(text.Mid(at + 10).c_str());
            if (start > 0 && start <= text.GetLength())
                text = text.Mid(start);
        }
        // Only the markers go; HTML standing outside the fragment is kept.
        text.Replace("<!--StartFragment-->", "");
        text.Replace("<!--EndFragment-->", "");
        break;
    default:
        break;
    }
    if (!source.IsEmpty() && !text.IsEmpty() && (format == ClipboardTextFormat::Html || sourceUrlForAll))
        MakeURLsAbsolute(source, text);
    return text;
}
