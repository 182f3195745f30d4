/*
 * Builds the HTML of a link from a CHyperLink. MakeLinkTag writes the opening A tag, choosing
 * between a file address, a page or other address and a bare name. MakeLinkHTML puts that tag
 * around the link text and sees to paragraph ends, edge blanks and centring. Values taken from the
 * link for attributes go through EscapeAttribute.
 */
#include "editor/text/LinkMarkup.h"

#include "editor/model/page/HyperLink.h"

// Works character by character, so an ampersand it has written is not escaped again, but a value
// that arrives already escaped is escaped a second time. Line breaks are dropped.
CString EscapeAttribute(const CString& value) {
    CString out;
    for (char c : value.str()) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\r':
        case '\n':
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {
// The address the link points at, or empty.
CString TargetOf(const CHyperLink& link) {
    // A page id wins over the href: id p12 with anchor top gives p12#top.
    if (!link.GetPageId().IsEmpty())
        return link.GetAnchor().IsEmpty() ? link.GetPageId() : link.GetPageId() + "#" + link.GetAnchor();
    return link.GetHref(2);
}

bool StartsWith(const CString& text, const char* prefix) {
    return text.view().substr(0, std::char_traits<char>::length(prefix)) == prefix;
}

bool EndsWith(const CString& text, const char* suffix) {
    const size_t n = std::char_traits<char>::length(suffix);
    // The size is tested first, as the subtraction would wrap round for a text shorter than the
    // suffix.
    return text.view().size() >= n && text.view().substr(text.view().size() - n) == suffix;
}
} // namespace

CString MakeLinkTag(const CHyperLink& link) {
    CString tag = "<A";
    bool href = false;
    const CString target = TargetOf(link);
    // A download without a file path is treated like other links. An anchor link whose target has
    // no # gets no href and falls through to the name form below.
    if (link.GetKind() == CHyperLink::DOWNLOAD && !link.GetFilePath().IsEmpty()) {
        tag += " href=\"" + EscapeAttribute("file://" + link.GetFilePath()) + "\"";
        // The file form names no anchor.
        if (!link.GetName().IsEmpty())
            tag += " NAME=\"" + EscapeAttribute(link.GetName()) + "\"";
        href = true;
    } else if (!target.IsEmpty() && !(link.GetKind() == CHyperLink::ANCHOR && target.Find('#') < 0)) {
        tag += " href=\"" + EscapeAttribute(target) + "\"";
        if (!link.GetName().IsEmpty())
            tag += " NAME=\"" + EscapeAttribute(link.GetName()) + "\"";
        href = true;
    }
    if (!href) {
        const CString name = !link.GetName().IsEmpty()              ? link.GetName()
                             : link.GetKind() == CHyperLink::ANCHOR ? link.GetAnchor()
                                                                    : CString();
        if (!name.IsEmpty())
            tag += " name=\"" + EscapeAttribute(name) + "\"";
    }
    if (link.GetNewWindow())
        tag += " TARGET=_blank";
    if (!link.GetTitle().IsEmpty())
        tag += " TITLE=\"" + EscapeAttribute(link.GetTitle()) + "\"";
    return tag + ">";
}

CString MakeLinkHTML(const CHyperLink& link, CString linkText, const CString& followingHTML, bool centred) {
    linkText.Replace("\r\n", "");
    if (linkText.IsEmpty() && centred)
        linkText = EscapeAttribute(link.GetAnchor());
    CString following = followingHTML;
    following.Replace("\r\n", "");
    // When the following HTML ends with a closing P but does not start with an opening one, the
    // closing P joins the link text; the swap further down moves it outside the A element.
    if (EndsWith(following, "</P>") && !StartsWith(following, "<P>"))
        linkText += "</P>";
    // Takes off the four characters of the closing P and keeps the BR.
    if (EndsWith(linkText, "<BR></P>"))
        linkText = linkText.Left(linkText.GetLength() - 4);
    const CString tag = MakeLinkTag(link);
    if (linkText.IsEmpty()) {
        // Written as text, so the name is escaped like any text.
        CString shown = !link.GetName().IsEmpty() ? link.GetName() : link.GetHref(2);
        linkText = EscapeAttribute(shown);
    }
    CString html;
    const bool leading = StartsWith(linkText, " "), trailing = EndsWith(linkText, " ");
    if (!leading && !trailing) {
        html = tag + linkText + "</A>";
    } else {
        // Blanks at the edges move outside the link, and a run of them shrinks to one.
        CString inner = linkText;
        inner.TrimLeft();
        inner.TrimRight();
        html = (leading ? " " : "") + tag + inner + (trailing ? "</A> " : "</A>");
    }
    html.Replace("</P></A>", "</A></P>");
    if (centred)
        html = "<CENTER>" + html + "</CENTER>";
    return html;
}
