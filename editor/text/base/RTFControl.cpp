#include "editor/text/base/RTFControl.h"

#include "editor/text/base/HtmlColors.h"
#include "editor/text/base/RTFReader.h"
#include "platform/core/Archive.h"
#include "platform/core/Utf8.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <string>

IMPLEMENT_SERIAL(CTextHyperLink, CObject, 0)
IMPLEMENT_SERIAL(CTextLinkMgr, CObject, 0)
IMPLEMENT_SERIAL(CSaveIndentationObject, CObject, 0)
IMPLEMENT_SERIAL(CRTFControl, CObject, 0)

namespace {
const char* const kTagNames[] = {"A", "U", "I", "B", "DIV"};
constexpr DWORD kTrackedEffects = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE;
// A stored range found this far past the open link's end starts no continuation of it.
constexpr int kLinkDriftLimit = 30;
constexpr int kTwipsPerPixel = 15;
// Every range record holds at least its three flags and two positions.
constexpr std::uint64_t kMinRangeRecord = 20;

// Indentation records whose reading started while the innermost list reader waits for its next record:
// what ReadObject answers is new only when it is the first of them.
thread_local std::vector<const CObject*> t_startedIndents;

void AppendReference(std::string& out, char32_t ch) {
    out += "&#";
    out += std::to_string(static_cast<unsigned long>(ch));
    out += ';';
}

// A value between double quotes: quotes and markup as entities, characters above 127 as references,
// control characters left out.
std::string EscapeAttribute(std::string_view utf8) {
    std::string out;
    for (size_t p = 0; p < utf8.size();) {
        char32_t ch = NextUtf8Char(utf8, p);
        switch (ch) {
        case U'"':
            out += "&#34;";
            break;
        case U'&':
            out += "&amp;";
            break;
        case U'<':
            out += "&lt;";
            break;
        case U'>':
            out += "&gt;";
            break;
        default:
            if (ch >= 0x80)
                AppendReference(out, ch);
            else if (ch >= 0x20)
                out += static_cast<char>(ch);
        }
    }
    return out;
}

int TwipsToPixels(LONG twips) {
    LONG half = twips >= 0 ? kTwipsPerPixel / 2 : -(kTwipsPerPixel / 2);
    return static_cast<int>((twips + half) / kTwipsPerPixel);
}

// 1 face, 2 height, 4 colour.
int FontChanges(const CHARFORMAT& a, const char* face, LONG height, COLORREF color) {
    int flags = 0;
    if (std::strncmp(a.szFaceName, face, sizeof a.szFaceName) != 0)
        flags |= 1;
    if (a.yHeight != height)
        flags |= 2;
    if (a.crTextColor != color)
        flags |= 4;
    return flags;
}
} // namespace

// Link ranges.

CTextHyperLink::~CTextHyperLink() = default;

void CTextHyperLink::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        AfxThrowNotSupportedException();
    m_pLink.reset();
    m_pAnchor.reset();
    auto readLink = [&ar, this]() {
        if (!m_pReader || !*m_pReader)
            AfxThrowArchiveException(CArchiveException::generic);
        return std::make_unique<CTextLinkTarget>((*m_pReader)(ar));
    };
    LONG hasLink = 0, enabled = 0, hasAnchor = 0;
    DWORD start = 0, end = 0;
    ar >> hasLink;
    if (hasLink)
        m_pLink = readLink();
    ar >> enabled;
    m_bLinkEnabled = enabled;
    ar >> hasAnchor;
    if (hasAnchor)
        m_pAnchor = readLink();
    ar >> start >> end;
    m_nStart = static_cast<LONG>(start);
    m_nEnd = static_cast<LONG>(end);
}

CTextLinkMgr::~CTextLinkMgr() = default;

void CTextLinkMgr::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        AfxThrowNotSupportedException();
    m_links.clear();
    LONG count = 0;
    ar >> count;
    if (count <= 0)
        return;
    ar.CheckAvailable(static_cast<std::uint64_t>(count), kMinRangeRecord);
    CTextHyperLink* kept = nullptr;
    for (LONG i = 0; i < count; ++i) {
        auto range = std::make_unique<CTextHyperLink>();
        range->SetLinkReader(&m_reader);
        range->Serialize(ar);
        range->SetLinkReader(nullptr);
        // A link stored in pieces: a piece of the same link that lies over the last one replaces its
        // bounds.
        if (kept && kept->m_pLink && range->m_pLink &&
            kept->m_pLink->m_strName == range->m_pLink->m_strName) {
            long long middle =
                range->m_nStart + (static_cast<long long>(range->m_nEnd) - range->m_nStart) / 2;
            if (middle >= kept->m_nStart && middle <= kept->m_nEnd) {
                kept->m_nStart = range->m_nStart;
                kept->m_nEnd = range->m_nEnd;
                continue;
            }
        }
        kept = range.get();
        m_links.push_back(std::move(range));
    }
}

CTextHyperLink* CTextLinkMgr::FindLinkAt(int pos) const {
    for (const auto& link : m_links) {
        if (link->m_nStart <= pos && pos < link->m_nEnd)
            return link.get();
    }
    return nullptr;
}

void CSaveIndentationObject::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nFirst << m_nSecond << m_nThird << m_wFlag;
        return;
    }
    t_startedIndents.push_back(this);
    DWORD first = 0, second = 0, third = 0;
    ar >> first >> second >> third >> m_wFlag;
    m_nFirst = static_cast<LONG>(first);
    m_nSecond = static_cast<LONG>(second);
    m_nThird = static_cast<LONG>(third);
}

// The converter.

CRTFControl::~CRTFControl() {
    for (POSITION pos = m_indentList.GetHeadPosition(); pos;)
        delete m_indentList.GetNext(pos);
    m_indentList.RemoveAll();
}

void CRTFControl::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        AfxThrowNotSupportedException();
    LONG length = 0;
    ar >> length;
    if (length < 0)
        AfxThrowArchiveException(CArchiveException::generic);
    ar.CheckAvailable(static_cast<std::uint64_t>(length));
    std::string bytes(static_cast<size_t>(length), '\0');
    if (length > 0)
        ar.ReadExact(bytes.data(), static_cast<UINT>(length));
    m_strRTF = CString(bytes.c_str());

    // Every stored object takes at least its two-byte tag.
    DWORD count = ar.ReadCount();
    ar.CheckAvailable(count, 2);
    while (count--) {
        const size_t mark = t_startedIndents.size();
        CObject* ob = nullptr;
        try {
            ob = ar.ReadObject(RUNTIME_CLASS(CSaveIndentationObject));
        } catch (...) {
            t_startedIndents.resize(mark);
            throw;
        }
        // Only a record read here belongs to this list; an empty entry or one that refers back to an
        // object read before is damage.
        const bool isNew = ob && t_startedIndents.size() > mark && t_startedIndents[mark] == ob;
        t_startedIndents.resize(mark);
        if (!isNew)
            AfxThrowArchiveException(CArchiveException::badIndex);
        m_indentList.AddTail(ob);
        // The list owns the record and deletes it with the converter, which may be long before the page
        // read ends: a later reference to it must not reach it through the archive.
        ar.ForgetObject(ob);
    }

    m_pLinkMgr = std::make_unique<CTextLinkMgr>();
    if (m_dwFileVersion > 19) {
        m_pLinkMgr->SetLinkReader(m_linkReader);
        m_pLinkMgr->Serialize(ar);
    }
    if (m_dwFileVersion >= 25) {
        LONG dropped[2];
        ar >> dropped[0] >> dropped[1];
    }
    if (m_dwFileVersion > 36) {
        LONG dropped;
        ar >> dropped;
    }
}

BOOL CRTFControl::ConvertToHTML(CString& out) {
    out.Empty();
    m_strLastError.Empty();
    CRichTextDocument document;
    if (!m_strRTF.IsEmpty()) {
        CRTFReader reader;
        if (!reader.Read(m_strRTF.view(), document)) {
            m_strLastError = reader.GetLastError();
            return FALSE;
        }
    }
    // Pasted rich text brings its links as HYPERLINK fields, whose ranges are exact.
    CTextLinkMgr fieldLinks;
    for (const CRichTextField& field : document.GetFields()) {
        auto range = std::make_unique<CTextHyperLink>();
        range->m_nStart = field.start;
        range->m_nEnd = field.end;
        range->m_pLink = std::make_unique<CTextLinkTarget>();
        CTextLinkTarget& link = *range->m_pLink;
        link.m_strTitle = field.title;
        link.m_bNewWindow = field.newWindow;
        if (field.url.IsEmpty()) {
            link.m_nKind = CTextLinkTarget::ANCHOR;
            link.m_strHref = "#" + field.anchor;
        } else {
            link.m_strHref = field.anchor.IsEmpty() ? field.url : field.url + "#" + field.anchor;
        }
        fieldLinks.Add(std::move(range));
    }
    const bool useFields = !m_pLinkMgr || m_pLinkMgr->GetCount() == 0;
    const CTextLinkMgr* links =
        useFields ? (fieldLinks.GetCount() ? &fieldLinks : nullptr) : m_pLinkMgr.get();

    m_bFontOpen = FALSE;
    m_bParagraphDiv = FALSE;
    m_pCurLink = nullptr;
    m_nLinkBegin = m_nLinkEnd = 0;
    m_html.clear();
    WriteBody(document, links, useFields);
    m_html += "</BODY>";

    CString text(std::move(m_html));
    m_html.clear();
    m_linkAt.clear();
    m_nextLinked.clear();
    m_pCurLink = nullptr;
    int cut = text.Find("</BODY>");
    if (cut >= 0)
        text = text.Left(cut + 7);
    text.Replace("<BODY", "<DIV");
    text.Replace("</BODY>", "</DIV>");
    text.Replace("<BR><BR>", "</P><P>");
    text.Replace("<FONT style=\"\">", "");
    text.Replace("</FONT></A>", "</A></FONT>");
    out = text;
    return TRUE;
}

void CRTFControl::IndexLinks(const CTextLinkMgr* links, int length, bool exact) {
    m_linkAt.assign(static_cast<size_t>(length), nullptr);
    m_nextLinked.assign(static_cast<size_t>(length) + 1, -1);
    m_bExactLinks = exact;
    if (!links)
        return;
    // A sweep over the positions keeps the ranges that cover each one; the first in stored order wins.
    struct Span {
        int start, end, index;
    };
    std::vector<Span> spans;
    for (int i = 0; i < links->GetCount(); ++i) {
        const CTextHyperLink* link = links->GetAt(i);
        // A range without a usable link or anchor can make no A tag: its text stays as it is.
        if (!link->HasLink() && !link->HasAnchor())
            continue;
        int start = std::max<LONG>(link->m_nStart, 0);
        int end = std::min<LONG>(link->m_nEnd, length);
        if (start < end)
            spans.push_back({start, end, i});
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    auto later = [](const Span& a, const Span& b) { return a.index > b.index; };
    std::priority_queue<Span, std::vector<Span>, decltype(later)> active(later);
    size_t next = 0;
    for (int pos = 0; pos < length; ++pos) {
        while (next < spans.size() && spans[next].start == pos)
            active.push(spans[next++]);
        // Ranges that ended are dropped once they come to the top; below the top they change nothing.
        while (!active.empty() && active.top().end <= pos)
            active.pop();
        m_linkAt[static_cast<size_t>(pos)] = active.empty() ? nullptr : links->GetAt(active.top().index);
    }
    for (int pos = length - 1; pos >= 0; --pos)
        m_nextLinked[static_cast<size_t>(pos)] =
            m_linkAt[static_cast<size_t>(pos)] ? pos : m_nextLinked[static_cast<size_t>(pos) + 1];
}

CTextHyperLink* CRTFControl::FindNextLink(int pos, int* found) const {
    if (pos < 0 || pos >= static_cast<int>(m_linkAt.size()))
        return nullptr;
    // Exact ranges are looked for only where the character is; stored ranges may have drifted from the
    // text, so the next one is taken.
    int at = m_bExactLinks ? (m_linkAt[static_cast<size_t>(pos)] ? pos : -1)
                           : m_nextLinked[static_cast<size_t>(pos)];
    if (at < 0)
        return nullptr;
    *found = at;
    return m_linkAt[static_cast<size_t>(at)];
}

void CRTFControl::WriteBody(const CRichTextDocument& document, const CTextLinkMgr* links, bool exactLinks) {
    std::memset(m_openTags, 0, sizeof m_openTags);
    std::memset(m_closeTags, 0, sizeof m_closeTags);
    std::memset(static_cast<void*>(&m_pfPrevious), 0, sizeof m_pfPrevious);
    std::memset(static_cast<void*>(&m_cfPrevious), 0, sizeof m_cfPrevious);
    const int length = document.GetLength();
    if (length == 0)
        return;
    IndexLinks(links, length, exactLinks);
    // Trailing control characters (line breaks) are dropped; the first character always stays.
    int last = length - 1;
    while (last > 0 && document.GetChar(last) < 0x20)
        --last;
    for (int i = 0; i <= last; ++i) {
        m_cfCurrent = document.GetCharFormat(i);
        m_pfCurrent = document.GetParaFormat(i);
        ParagraphRule(i);
        CharacterRule(i);
        char32_t ch = document.GetChar(i);
        if (ch == U'\r') {
            m_html += "<BR>";
            ++i; // the line feed of the pair
            if (m_openTags[TAG_A] && (m_cfCurrent.dwEffects & CFE_UNDERLINE))
                m_cfCurrent.dwEffects &= ~CFE_UNDERLINE;
        } else {
            WriteChar(ch);
        }
        m_pfPrevious = m_pfCurrent;
        m_cfPrevious = m_cfCurrent;
    }
    // A link still open is closed, and so is the last paragraph's DIV.
    if (std::memcmp(m_openTags, m_closeTags, sizeof m_openTags) != 0) {
        std::memcpy(m_closeTags, m_openTags, sizeof m_closeTags);
        std::memset(m_openTags, 0, sizeof m_openTags);
        FlushTags();
    }
    if (m_bParagraphDiv)
        m_html += "</DIV>";
    m_bParagraphDiv = FALSE;
}

void CRTFControl::WriteChar(char32_t ch) {
    switch (ch) {
    case U'<':
        m_html += "&lt;";
        break;
    case U'>':
        m_html += "&gt;";
        break;
    case U'&':
        m_html += "&amp;";
        break;
    default:
        if (ch >= 0x80)
            AppendReference(m_html, ch);
        else
            m_html += static_cast<char>(ch);
    }
}

void CRTFControl::ParagraphRule(int pos) {
    if (m_pfCurrent == m_pfPrevious)
        return;
    if (pos == 0) {
        // The body stands for the first paragraph; it stays open for the font.
        m_pfBody = m_pfCurrent;
        m_html += "<BODY style=\"" + ParagraphStyle(m_pfCurrent, m_pfPrevious);
        return;
    }
    // Each later paragraph format is a DIV of its own inside the body, stated against the body's, so
    // paragraphs never nest and a return to the body's format needs no DIV at all.
    if (m_bParagraphDiv) {
        m_closeTags[TAG_DIV] = TRUE;
        FlushTags();
        m_bParagraphDiv = FALSE;
    }
    if (m_pfCurrent == m_pfBody)
        return;
    std::string style = ParagraphStyle(m_pfCurrent, m_pfBody);
    style.resize(style.size() >= 2 ? style.size() - 2 : 0);
    m_openTags[TAG_DIV] = TRUE;
    FlushTags();
    m_html += style + "\">";
    m_bParagraphDiv = TRUE;
}

std::string CRTFControl::ParagraphStyle(const PARAFORMAT& format, const PARAFORMAT& base) {
    std::string style;
    if (format.wAlignment != base.wAlignment) {
        switch (format.wAlignment) {
        case PFA_LEFT:
            style += "TEXT-ALIGN: left; ";
            break;
        case PFA_CENTER:
            style += "TEXT-ALIGN: center; ";
            break;
        case PFA_RIGHT:
            style += "TEXT-ALIGN: right; ";
            break;
        case PFA_JUSTIFY:
            style += "TEXT-ALIGN: justify; ";
            break;
        default:
            break;
        }
    }
    // The paragraph's lines stand at the start indent plus the offset, its first line at the start
    // indent; inside the body a paragraph moves by the difference of the lines and restates its
    // first-line indent when that differs (the body's is inherited).
    const long long lines = static_cast<long long>(format.dxStartIndent) + format.dxOffset;
    const long long baseLines = static_cast<long long>(base.dxStartIndent) + base.dxOffset;
    CString value;
    if (lines != baseLines) {
        value.Format("MARGIN-LEFT: %dpx; ", TwipsToPixels(static_cast<LONG>(lines - baseLines)));
        style += value.str();
    }
    if (format.dxOffset != base.dxOffset) {
        value.Format("TEXT-INDENT: %dpx; ", TwipsToPixels(-format.dxOffset));
        style += value.str();
    }
    return style;
}

void CRTFControl::CharacterRule(int pos) {
    int flags =
        FontChanges(m_cfCurrent, m_cfPrevious.szFaceName, m_cfPrevious.yHeight, m_cfPrevious.crTextColor);
    if (flags != 0) {
        if (pos > 0) {
            if (m_bFontOpen) {
                flags = FontChanges(m_cfCurrent, m_strFontFace, m_nFontHeight, m_crFontColor);
                m_bFontOpen = FALSE;
                m_html += "</FONT>";
            }
        } else {
            char face[sizeof m_cfCurrent.szFaceName + 1] = {};
            std::memcpy(face, m_cfCurrent.szFaceName, sizeof m_cfCurrent.szFaceName);
            m_strFontFace = face;
            m_nFontHeight = m_cfCurrent.yHeight;
            m_crFontColor = m_cfCurrent.crTextColor;
        }
        std::string style;
        if (flags & 1) {
            style += "FONT-FAMILY: ";
            style += EscapeAttribute(std::string_view(
                m_cfCurrent.szFaceName, strnlen(m_cfCurrent.szFaceName, sizeof m_cfCurrent.szFaceName)));
        }
        if (flags & 2) {
            CString size;
            size.Format("; FONT-SIZE: %dpt", static_cast<int>(m_cfCurrent.yHeight / 10 / 2));
            style += size.str();
        }
        if ((flags & 4) && !m_openTags[TAG_A]) {
            style += "; COLOR: ";
            style += GetHtmlColorName(m_cfCurrent.crTextColor).str();
        }
        if (pos == 0) {
            m_html += style;
        } else if (!style.empty()) {
            // A return to the body's font needs no tag of its own.
            m_bFontOpen = TRUE;
            m_html += "<FONT style=\"" + style + "\">";
        }
    }
    // The body's tag, opened by the first paragraph, ends here also when the font says nothing.
    if (pos == 0)
        m_html += "\"><P>";
    EffectsRule(pos);
}

void CRTFControl::EffectsRule(int pos) {
    const DWORD underline = m_cfCurrent.dwEffects & CFE_UNDERLINE;
    DWORD changed = (m_cfCurrent.dwEffects ^ m_cfPrevious.dwEffects) & kTrackedEffects;
    if (!changed && !underline)
        return;
    const bool anyLinks = !m_linkAt.empty() && m_nextLinked[0] >= 0;
    if (anyLinks && (m_openTags[TAG_A] || underline)) {
        int at = pos;
        CTextHyperLink* range = FindNextLink(pos, &at);
        if (range) {
            bool drop = false;
            if (m_openTags[TAG_A] && m_pCurLink &&
                at > static_cast<long long>(m_pCurLink->m_nEnd) + kLinkDriftLimit)
                drop = true;
            if (changed && !underline) {
                drop = true;
                m_pCurLink = nullptr;
            }
            if (m_openTags[TAG_A] && at > m_nLinkEnd) {
                drop = true;
                m_pCurLink = nullptr;
                m_nLinkBegin = m_nLinkEnd = 0;
            }
            if (drop)
                range = nullptr;
        }
        if (m_openTags[TAG_A] && !range) {
            m_closeTags[TAG_A] = TRUE;
            FlushTags();
            // The underline that ends with a link writes no U tag.
            changed &= ~CFE_UNDERLINE;
        } else if (range) {
            // Another link right after the open one closes it first: anchors do not nest.
            if (m_openTags[TAG_A] && m_pCurLink && range != m_pCurLink) {
                m_closeTags[TAG_A] = TRUE;
                FlushTags();
            }
            m_openTags[TAG_A] = TRUE;
            FlushTags();
            WriteLinkTag(range, at);
        }
    }
    const bool bold = m_cfCurrent.dwEffects & CFE_BOLD;
    const bool italic = m_cfCurrent.dwEffects & CFE_ITALIC;
    if (changed & CFE_BOLD)
        (bold ? m_openTags : m_closeTags)[TAG_B] = TRUE;
    if (changed & CFE_ITALIC)
        (italic ? m_openTags : m_closeTags)[TAG_I] = TRUE;
    if ((changed & CFE_UNDERLINE) && !m_openTags[TAG_A] && !m_closeTags[TAG_A])
        (underline ? m_openTags : m_closeTags)[TAG_U] = TRUE;
    FlushTags();
}

void CRTFControl::FlushTags() {
    for (int tag = TAG_A; tag <= TAG_DIV; ++tag) {
        if (!m_closeTags[tag])
            continue;
        m_closeTags[tag] = FALSE;
        m_html += "</";
        m_html += kTagNames[tag];
        m_html += ">";
        if (tag == TAG_A) {
            m_openTags[TAG_A] = FALSE;
            m_pCurLink = nullptr;
            m_nLinkBegin = m_nLinkEnd = 0;
        }
    }
    for (int tag = TAG_DIV; tag >= TAG_A; --tag) {
        // The A mark stays while the link is open; its tag is written by WriteLinkTag.
        if (!m_openTags[tag] || tag == TAG_A)
            continue;
        m_openTags[tag] = FALSE;
        m_html += "<";
        m_html += kTagNames[tag];
        m_html += tag == TAG_DIV ? " style=\"" : ">";
    }
}

void CRTFControl::WriteLinkTag(CTextHyperLink* range, int pos) {
    if (range == m_pCurLink)
        return;
    m_pCurLink = range;
    m_nLinkBegin = pos;
    // Stored positions may be anything: the sum is kept within the range of a position.
    const long long end = static_cast<long long>(range->m_nEnd) + pos - range->m_nStart;
    m_nLinkEnd = static_cast<LONG>(std::clamp<long long>(end, INT_MIN, INT_MAX));
    const CTextLinkTarget* link = range->HasLink() ? range->m_pLink.get() : range->m_pAnchor.get();
    std::string tag = "<A";
    CString href;
    if (!link->m_strPageId.IsEmpty()) {
        href = link->m_strPageId;
        if (!link->m_strAnchor.IsEmpty())
            href += "#" + link->m_strAnchor;
    } else {
        href = link->m_strHref;
    }
    bool hasHref = false;
    if (!href.IsEmpty()) {
        // An anchor link that names no place in a page is an anchor itself: no address, its name below.
        if (link->m_nKind == CTextLinkTarget::ANCHOR && href.Find('#') < 0)
            href.Empty();
        if (link->m_strFilePath == " ") {
            // No address at all.
        } else if (!link->m_strFilePath.IsEmpty()) {
            tag += " href=\"file://" + EscapeAttribute(link->m_strFilePath.view()) + "\"";
            hasHref = true;
        } else if (!href.IsEmpty()) {
            tag += " href=\"" + EscapeAttribute(href.view()) + "\"";
            hasHref = true;
        }
    }
    if (!hasHref) {
        if (!link->m_strName.IsEmpty())
            tag += " name=\"" + EscapeAttribute(link->m_strName.view()) + "\"";
        else if (link->m_nKind == CTextLinkTarget::ANCHOR && !link->m_strAnchor.IsEmpty())
            tag += " name=\"" + EscapeAttribute(link->m_strAnchor.view()) + "\"";
    }
    if (!link->m_strTitle.IsEmpty())
        tag += " title=\"" + EscapeAttribute(link->m_strTitle.view()) + "\"";
    else if (link->m_nKind == CTextLinkTarget::SITE && !link->m_strName.IsEmpty())
        tag += " title=\"" + EscapeAttribute(link->m_strName.view()) + "\"";
    if (link->m_bNewWindow)
        tag += " target=_blank";
    tag += ">";
    m_html += tag;
}

BOOL ConvertRichTextRecord(CArchive& ar, DWORD fileVersion, TextLinkReader readLink, CString& html,
                           CString* error) {
    CRTFControl converter;
    converter.SetFileVersion(fileVersion);
    converter.SetLinkReader(std::move(readLink));
    converter.Serialize(ar);
    BOOL converted = converter.ConvertToHTML(html);
    if (error)
        *error = converter.GetLastError();
    return converted;
}
