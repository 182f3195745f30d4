#include "editor/text/TextTransferData.h"

#include "editor/model/html/HtmlWriter.h"

#include "editor/text/base/RTFControl.h"

#include "platform/core/Utf8.h"

namespace {

CString EscapeText(const CString& text) {
    return CString(EscapeMarkupChars(text.str()));
}

// Single paragraph breaks become line breaks and a doubled one a paragraph, as the editor types them.
CString RichTextToHTML(CString rtf) {
    rtf.Replace("\\par \r\n\\par \r\n", "@CRx2@");
    rtf.Replace("\\par \r\n", "\\line ");
    rtf.Replace("@CRx2@", "\\par \r\n");
    CRTFControl control;
    control.m_strRTF = rtf;
    CString html;
    if (!control.ConvertToHTML(html))
        return {};
    return html;
}

CString SourceURLOf(const CString& text) {
    const int at = text.Find("SourceURL:");
    if (at < 0)
        return {};
    const int start = at + 10;
    int end = text.Find('\r', start);
    if (end < 0)
        end = text.Find('\n', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

} // namespace

BOOL IsTextDataAvailable(const CTextTransferData& data) {
    return data.m_bHasText || data.m_bHasHTML || data.m_bHasRTF;
}

CString GetTransferHTML(const CTextTransferData& data) {
    if (data.m_bHasHTML) {
        if (data.m_strHTML.Find("schemas-microsoft-com") >= 0) {
            // Office markup: its own rich text says the same in a form we read; without it, the markup
            // goes through the normaliser like any other.
            if (data.m_bHasRTF)
                if (CString html = RichTextToHTML(data.m_strRTF); !html.IsEmpty())
                    return html;
        }
        CString html = data.m_strHTML;
        const CString source = SourceURLOf(html);
        if (!source.IsEmpty()) {
            const int at = html.Find("SourceURL:");
            html = html.Mid(at + 10 + source.GetLength());
        }
        html.Replace("<!--StartFragment-->", "");
        html.Replace("<!--EndFragment-->", "");
        return html;
    }
    if (data.m_bHasURL && !data.m_strURL.IsEmpty()) {
        CString url = data.m_strURL;
        url = EscapeText(url.Trim());
        return "<A href=\"" + url + "\">" + url + "</A>";
    }
    if (data.m_bHasRTF)
        return RichTextToHTML(data.m_strRTF);
    if (data.m_bHasText) {
        CString text = EscapeText(data.m_strText);
        text.Replace("\r\n", "<BR>");
        text.Replace("\n", "<BR>");
        text.Replace("\r", "<BR>");
        return text;
    }
    return {};
}

CString SpecialCharactersHTML(const CString& rtf, const CString& text) {
    if (rtf.IsEmpty() || text.IsEmpty())
        return {};
    const int charset = rtf.Find("\\fcharset");
    if (charset < 0)
        return {};
    const int blank = rtf.Find(' ', charset);
    const int end = blank < 0 ? -1 : rtf.Find(';', blank + 1);
    if (end < 0)
        return {};
    const CString face = rtf.Mid(blank + 1, end - blank - 1);
    // One reference per character, whatever plane it lies in: a pair of surrogate references would
    // show as two broken characters.
    CString references;
    const std::string_view chars(text.str());
    for (size_t p = 0; p < chars.size();) {
        CString one;
        one.Format("&#%u;", static_cast<unsigned>(NextUtf8Char(chars, p)));
        references += one;
    }
    return "<FONT face=\"" + EscapeText(face) + "\">" + references + "</FONT>";
}
