/*
 * Turns A tags, gallery items and archived records into link records, and turns those records back
 * into href text. Web addresses sit in the URL field, while links inside the site use a page id
 * and anchor that the link's document resolves to a file name when an href is asked for. The
 * target setters clear the fields they replace, so a record set through them names one target. The
 * kind decides how the href is formed and which dialog edits the link. Editing, page-name
 * replacement and anchor creation also rely on dialog, project and gallery services that may be
 * absent, and each use tests for null first.
 */
#include "editor/model/page/HyperLink.h"

#include "editor/model/html/HtmlWriter.h"
#include "editor/res/StringIds.h"

#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/LinkServices.h"
#include "editor/model/page/LinksGallery.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/model/paths/UniqueId.h"
#include "platform/core/ArchiveCopy.h"

#include "platform/core/Archive.h"
#include "platform/core/UserPrompts.h"
#include "platform/core/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

// Schema 0 is not what tells record layouts apart; Serialize chooses the layout from the file
// version of the page being read.
IMPLEMENT_SERIAL(CHyperLink, CObject, 0)

namespace {

// An attribute value of an A tag: quoted up to the next double quote (empty when it never comes), else up
// to the nearer of the next blank and the next ">".
// Attribute values are written escaped; the link holds them as typed.
CString DecodeAttribute(CString value) {
    // Text without an ampersand holds no entity and is returned as it came.
    if (value.Find('&') < 0)
        return value;
    CString out;
    for (int i = 0; i < value.GetLength(); ++i) {
        // An entity name has at most nine characters between "&" and ";", so a stray ampersand
        // does not pair with a semicolon much further on. Unknown or overlong names leave the code
        // at -1.
        const int semi = value[i] == '&' ? value.Find(';', i) : -1;
        const CString entity = semi > i && semi - i <= 10 ? value.Mid(i + 1, semi - i - 1) : CString();
        long code = -1;
        if (entity == "amp")
            code = '&';
        else if (entity == "quot")
            code = '"';
        else if (entity == "lt")
            code = '<';
        else if (entity == "gt")
            code = '>';
        else if (entity == "apos")
            code = '\'';
        else if (entity.GetLength() > 1 && entity[0] == '#')
            code = entity[1] == 'x' || entity[1] == 'X' ? std::strtol(entity.Mid(2).c_str(), nullptr, 16)
                                                         : std::strtol(entity.Mid(1).c_str(), nullptr, 10);
        // Zero, surrogates and values above the Unicode range cannot be written as a character.
        // They, and the -1 of an unknown name, keep the "&" as plain text, and the scan goes on
        // with the next character.
        if (code <= 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out += value[i];
            continue;
        }
        std::string bytes;
        AppendUtf8(bytes, static_cast<char32_t>(code));
        out += CString(bytes);
        // Continuing after the semicolon decodes the text exactly once: "&amp;lt;" becomes "&lt;"
        // and not "<".
        i = semi;
    }
    return out;
}

CString CutAttributeValue(const CString& tag, int start) {
    if (start >= tag.GetLength())
        return {};
    if (tag[start] == '"') {
        int close = tag.Find('"', start + 1);
        return close < 0 ? CString() : DecodeAttribute(tag.Mid(start + 1, close - start - 1));
    }
    int blank = tag.Find(' ', start);
    int gt = tag.Find('>', start);
    // 9999 stands for a delimiter that was not found, so the one that exists wins the minimum.
    // With href=a.html> there is no blank, and the value ends before the ">".
    int end = std::min(blank < 0 ? 9999 : blank, gt < 0 ? 9999 : gt);
    return DecodeAttribute(tag.Mid(start, end - start));
}

// Finds an attribute by its lower-case name in the lower-cased tag; -1 when absent.
int FindAttribute(const CString& lowerTag, const char* nameWithEquals) {
    // The result is the index just past the "=", where CutAttributeValue starts. In <a href="x">
    // the match is at 3 and 8 is returned, the place of the opening quote.
    int pos = lowerTag.Find(nameWithEquals);
    return pos < 0 ? -1 : pos + static_cast<int>(std::char_traits<char>::length(nameWithEquals));
}

bool StartsWithNoCase(const CString& text, const char* prefix) {
    int n = static_cast<int>(std::char_traits<char>::length(prefix));
    return text.GetLength() >= n && text.Left(n).CompareNoCase(prefix) == 0;
}

// The file name of a stored path, whichever separator it uses.
CString FileNameOf(const CString& path) {
    // ReverseFind gives -1 for a separator that does not occur, so the maximum is the last
    // separator of either sort. "C:\site/files\a.zip" gives "a.zip".
    int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return slash < 0 ? path : path.Mid(slash + 1);
}

// Null when the archive has no document or one of another class; Serialize then reads with its
// default version.
CTolvekDoc* PageOf(const CArchive& ar) {
    return DYNAMIC_DOWNCAST(CTolvekDoc, ar.m_pDocument);
}
} // namespace

// The copy has no document, so it needs SetDocument before GetHref can resolve a page id. Unlike a
// clone, it does keep the removed flag.
CHyperLink::CHyperLink(const CHyperLink& other)
    : CObject(), m_strName(other.m_strName), m_strTitle(other.m_strTitle), m_strURL(other.m_strURL),
      m_strPageId(other.m_strPageId), m_strAnchor(other.m_strAnchor), m_bCheckSyntax(other.m_bCheckSyntax),
      m_bNewWindow(other.m_bNewWindow), m_nKind(other.m_nKind), m_strFilePath(other.m_strFilePath),
      m_bRemoved(other.m_bRemoved) {}

CHyperLink::CHyperLink(const char* anchorTag, CTolvekDoc* document) : m_pDocument(document) {
    CString tag = anchorTag;
    // The lowered copy serves the attribute search alone. Values are cut from the original tag at
    // the same offsets, so addresses and titles keep their case.
    CString lower = tag;
    lower.MakeLower();

    int href = FindAttribute(lower, "href=");
    if (href < 0) {
        m_nKind = ANCHOR;
    } else {
        m_strURL = CutAttributeValue(tag, href);
        // A site link keeps the same text as URL and as page id; GetHref looks at the page id
        // first.
        if (m_strURL.Find("LVXDOC") >= 0) {
            m_nKind = SITE;
            m_strPageId = m_strURL;
        } else if (StartsWithNoCase(m_strURL, "mailto") || StartsWithNoCase(m_strURL, "http:") ||
                   StartsWithNoCase(m_strURL, "https:") || StartsWithNoCase(m_strURL, "news:") ||
                   StartsWithNoCase(m_strURL, "nntp:")) {
            m_nKind = NORMAL;
        } else if (StartsWithNoCase(m_strURL, "ftp:") || StartsWithNoCase(m_strURL, "file:") ||
                   StartsWithNoCase(m_strURL, "telnet:")) {
            m_nKind = DOWNLOAD;
            m_strFilePath = m_strURL;
            m_strFilePath.Replace("\\", "/");
            m_strFilePath.Replace("///", "//");
            m_strFilePath.Replace("file://", "");
        } else {
            // Relative addresses and schemes not listed above end here.
            m_nKind = NORMAL;
        }
    }

    int name = FindAttribute(lower, "name=");
    if (name >= 0)
        m_strName = CutAttributeValue(tag, name);
    int title = FindAttribute(lower, "title=");
    if (title >= 0)
        m_strTitle = CutAttributeValue(tag, title);
    // A link built from a tag gets a non-empty name: its own, else its title, else the fixed text.
    if (m_strName.IsEmpty())
        m_strName = m_strTitle.IsEmpty() ? CString("Untitled Link") : m_strTitle;

    int target = FindAttribute(lower, "target=");
    if (target >= 0) {
        CString value = CutAttributeValue(tag, target);
        m_bNewWindow = value == "_blank" || value == "first_window";
    }
}

CHyperLink* CHyperLink::Clone() const {
    // The smart pointer frees the half-made copy if the archive throws. Serialize is not const,
    // hence the cast. The removed flag is not archived, so a clone of a removed link starts as not
    // removed.
    auto copy = std::make_unique<CHyperLink>();
    CopyThroughArchive(const_cast<CHyperLink&>(*this), *copy, m_pDocument);
    return copy.release();
}

void CHyperLink::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // A single blank stands for no file path; it is emptied here and again after loading, so
        // other code need only test for empty.
        if (m_strFilePath == " ")
            m_strFilePath.Empty();
        // The loading branch must read these fields in this same order and with these same types.
        ar << m_strName << m_strTitle << m_strURL << m_strPageId << m_strAnchor << m_strFilePath;
        ar << static_cast<LONG>(m_bCheckSyntax ? 1 : 0) << static_cast<LONG>(m_bNewWindow ? 1 : 0)
           << static_cast<LONG>(m_nKind);
        return;
    }
    // Used when the archive belongs to no page; being at least 40, it selects the full layout.
    DWORD version = 53;
    if (CTolvekDoc* page = PageOf(ar)) {
        m_pDocument = page;
        version = page->GetFileVersion();
    }
    ar >> m_strName >> m_strTitle >> m_strURL >> m_strPageId >> m_strAnchor;
    if (version >= 40) {
        LONG checkSyntax, newWindow, kind;
        ar >> m_strFilePath >> checkSyntax >> newWindow >> kind;
        m_bCheckSyntax = checkSyntax != 0;
        m_bNewWindow = newWindow != 0;
        m_nKind = kind;
    } else {
        // Records before version 40 end after the anchor, so the remaining fields get fixed
        // values. Reading them would consume the data of the next object.
        m_strFilePath.Empty();
        m_bCheckSyntax = false;
        m_bNewWindow = false;
        m_nKind = NORMAL;
    }
    if (m_strFilePath == " ")
        m_strFilePath.Empty();
    // A page id without a URL marks a site link whatever kind was read. This also recovers the
    // kind for old records, which store none.
    if (m_strURL.IsEmpty() && !m_strPageId.IsEmpty())
        m_nKind = SITE;
}

BOOL CHyperLink::IsEqual(const CHyperLink* other) const {
    if (!other)
        return FALSE;
    // The removed flag holds whatever non-zero value it was given, so both sides are reduced to
    // true or false before comparing.
    return m_strName == other->m_strName && m_strTitle == other->m_strTitle && m_strURL == other->m_strURL &&
           m_strPageId == other->m_strPageId && m_strAnchor == other->m_strAnchor &&
           m_strFilePath == other->m_strFilePath && m_nKind == other->m_nKind &&
           m_bNewWindow == other->m_bNewWindow && (m_bRemoved != 0) == (other->m_bRemoved != 0);
}

void CHyperLink::SetNewWindow(const char* text) {
    m_bNewWindow = CString(text) == "true";
}

void CHyperLink::SetURL(const char* url) {
    if (!url || !*url)
        return;
    // An outside address replaces a page target as a whole. Left in place, the page id or anchor
    // would take precedence in GetHref.
    m_strURL = url;
    m_strPageId.Empty();
    m_strAnchor.Empty();
}

void CHyperLink::SetPageId(const char* pageId) {
    if (!pageId || !*pageId)
        return;
    m_strPageId = pageId;
    // The anchor stays, so a page and an anchor on it can be set in either order.
    m_strURL.Empty();
}

void CHyperLink::SetAnchor(const char* anchor) {
    if (!anchor || !*anchor)
        return;
    m_strAnchor = anchor;
    m_strURL.Empty();
}

CString CHyperLink::GetAnchorNameFromURL() const {
    // The URL of a gallery anchor is page id, slash, name: "PAGE1/Top" gives "Top".
    int slash = m_strURL.Find('/');
    return slash < 0 ? CString() : m_strURL.Mid(slash + 1);
}

// The parts are tried in order: page file, then anchor, then the download file, which replaces
// both. The URL or the stored file path fills in when nothing came of these.
CString CHyperLink::GetHref(int mode) const {
    // In a page the names of files are parts of an address: "News #1.html" must not end at its "#".
    auto fileName = [mode](const CString& name) {
        return mode == 0 || mode == 1 ? EncodeUrlName(name) : name;
    };
    CString href;
    ISiteProject* site = m_pDocument ? m_pDocument->GetSiteDoc() : nullptr;
    if (!m_strPageId.IsEmpty() && site)
        href = fileName(site->GetPageFileName(m_strPageId, mode));
    if (!m_strAnchor.IsEmpty()) {
        CString anchor = "#" + m_strAnchor;
        // An anchor on the link's own page needs no file name, giving "#Top"; on another page the
        // result is like "page2.html#Top".
        if (m_pDocument && m_pDocument->GetPageId() == m_strPageId)
            href = anchor;
        else
            href += anchor;
    }
    // The folder is dropped, so the href names the file alone.
    if (m_nKind == DOWNLOAD)
        href = fileName(FileNameOf(m_strFilePath));
    if (href.IsEmpty()) {
        if (m_nKind == NORMAL || m_nKind == ANCHOR)
            href = m_strURL;
        else if (m_nKind == SITE || m_nKind == DOWNLOAD)
            href = fileName(FileNameOf(m_strFilePath));
    }
    return href;
}

void CHyperLink::ReplacePageNamesWithFileNames() {
    // The open project names the files, whichever page the link came from.
    const ISiteProject* site = GetOpenProject();
    if (!site)
        return;
    CString url = m_strURL;
    for (int i = 0, n = site->GetPageCount(); i < n; ++i) {
        CString pageId = site->GetPageId(i);
        if (!pageId.IsEmpty())
            url.Replace(pageId, site->GetPageFileName(pageId, 1));
    }
    // Assigned directly, because SetURL would clear the page id and anchor.
    m_strURL = url;
}

void CHyperLink::EditLink() {
    m_dwEditCancelled = 0;
    ILinkDialogs* dialogs = GetLinkDialogs();
    if (!dialogs) {
        m_dwEditCancelled = 1;
        return;
    }
    switch (m_nKind) {
    case ANCHOR: {
        BOOL newWindow = m_bNewWindow;
        dialogs->RunLinkInfoDialog("An Anchor", GetAnchorNameFromURL(), m_strTitle, newWindow);
        m_bNewWindow = newWindow != FALSE;
        break;
    }
    case SITE: {
        CString title = "Link to anchor";
        // A "#" in the page id means the target is an anchor. Otherwise the page is looked up by
        // id, and an unknown page leaves the name in the title blank.
        if (m_strPageId.Find('#') < 0) {
            const ISiteProject* project = GetOpenProject();
            int index = project ? project->FindPageByID(m_strPageId) : -1;
            title = "Link to page: " + (index >= 0 ? project->GetPageName(index) : CString());
        }
        BOOL newWindow = m_bNewWindow;
        dialogs->RunLinkInfoDialog(title, m_strPageId, m_strTitle, newWindow);
        // The new-window choice is the one thing stored back here, so leaving it as it was counts
        // as cancelled.
        if ((newWindow != FALSE) == m_bNewWindow)
            m_dwEditCancelled = 1;
        else
            m_bNewWindow = newWindow != FALSE;
        break;
    }
    case NORMAL: {
        // The dialog works on copies, so cancelling leaves the link untouched.
        CString name = m_strName, url = m_strURL, title = m_strTitle;
        BOOL newWindow = m_bNewWindow;
        if (dialogs->RunWebLinkDialog(IDS_EDIT_LINK, name, url, title, newWindow) != IDOK) {
            m_dwEditCancelled = 1;
            break;
        }
        m_strName = name;
        // SetURL ignores empty text, so clearing the address in the dialog keeps the old one.
        SetURL(url);
        m_strTitle = title;
        m_bNewWindow = newWindow != FALSE;
        break;
    }
    case DOWNLOAD: {
        CString name = m_strName, title = m_strTitle, path = m_strFilePath;
        BOOL newWindow = m_bNewWindow;
        if (dialogs->RunDownloadLinkDialog(name, title, path, newWindow) != IDOK) {
            m_dwEditCancelled = 1;
            break;
        }
        m_strName = name;
        m_strTitle = title;
        // Stored without a check, so an emptied path is accepted, unlike an emptied address.
        m_strFilePath = path;
        m_bNewWindow = newWindow != FALSE;
        break;
    }
    default:
        m_dwEditCancelled = 1;
        break;
    }
}

// An unknown kind gives an empty name, which GetLinkKindFromName reads back as NORMAL.
CString CHyperLink::GetLinkKindName(int kind) {
    switch (kind) {
    case ANCHOR:
        return "ANCHOR";
    case SITE:
        return "SITE";
    case NORMAL:
        return "NORMAL";
    case DOWNLOAD:
        return "DOWNLOAD";
    default:
        return {};
    }
}

int CHyperLink::GetLinkKindFromName(const char* name) {
    CString text = name;
    if (text.IsEmpty() || text.CompareNoCase("NORMAL") == 0)
        return NORMAL;
    if (text.CompareNoCase("SITE") == 0)
        return SITE;
    if (text.CompareNoCase("DOWNLOAD") == 0)
        return DOWNLOAD;
    return ANCHOR;
}

CHyperLink* CHyperLink::CreateHyperLinkFromItem(CTolvekDoc* document, CTolvekObj* target, const char* url,
                                                const char* title, const char* checkSyntax,
                                                const char* filePath, const char* newWindow,
                                                const char* kindName, const char* description,
                                                BOOL anchorFromText) {
    const CString targetText = url;
    const bool checkSyntaxValue = CString(checkSyntax).CompareNoCase("true") == 0;

    if (targetText.CompareNoCase("#Anchor") == 0) {
        IAddAnchorDialog* dialog = GetAddAnchorDialog();
        CString anchorTitle, anchorDescription;
        if (!document || !dialog || !dialog->AskNewAnchor(anchorTitle, anchorDescription))
            return nullptr;
        CString anchorName;
        // A text anchor gets a generated id. With text selected in the target, the title typed in
        // the dialog names the anchor; otherwise the object's own name does.
        if (anchorFromText) {
            anchorName = MakeUniqueId("TXTANC");
        } else if (!target) {
            return nullptr;
        } else if (auto* text = dynamic_cast<IInPlaceText*>(target); text && text->HasSelectedText()) {
            anchorName = anchorTitle;
        } else {
            anchorName = target->GetName();
        }
        // This is the form GetAnchorNameFromURL takes apart again.
        CString anchorTarget = document->GetPageId() + "/" + anchorName;
        auto link = std::make_unique<CHyperLink>();
        link->SetDocument(document);
        link->SetName(anchorTitle);
        link->SetTitle(anchorDescription);
        link->SetURL(anchorTarget);
        link->SetKind(ANCHOR);
        if (ILinksGallery* gallery = GetLinksGallery())
            gallery->AddAnchor(anchorTitle, anchorTarget, anchorDescription, ANCHOR);
        // The target is not told of a new anchor, so the caller alone receives the pointer.
        return link.release();
    }

    if (!target)
        return nullptr;
    auto link = std::make_unique<CHyperLink>();
    int kind = GetLinkKindFromName(kindName);
    if (kind == NORMAL || kind == DOWNLOAD) {
        // Refused before the target is told of the link; the smart pointer frees it.
        if (kind == NORMAL && CString(checkSyntax) == "true" && !IsAbsoluteUrl(url))
            return nullptr;
        link->SetDocument(document);
        link->SetURL(url);
        link->SetName(title);
        link->SetTitle(description);
        link->SetCheckSyntax(checkSyntaxValue);
        link->SetFilePath(filePath);
        link->SetKind(kind);
        link->SetNewWindow(newWindow);
    } else {
        link->SetKind(kind);
        link->SetDocument(document);
        link->SetName(title);
        link->SetTitle(description);
        // "PAGE2/Top" is split into page id "PAGE2" and anchor "Top"; without a slash the whole
        // text is the page id.
        int slash = targetText.Find('/');
        if (slash < 0) {
            link->SetPageId(targetText);
        } else {
            link->SetPageId(targetText.Left(slash));
            link->SetAnchor(targetText.Mid(slash + 1));
        }
    }
    CHyperLink* result = link.release();
    // The target gets the same object that is returned, not a copy.
    target->KeepLink(result);
    return result;
}

BOOL IsAbsoluteUrl(const char* url) {
    CString text = url;
    int colon = text.Find(':');
    // A missing colon and an empty scheme both fail here.
    if (colon <= 0)
        return FALSE;
    for (int i = 0; i < colon; ++i) {
        // The character tests of the C library are undefined for negative values, so bytes above
        // 127 are made unsigned first.
        unsigned char ch = static_cast<unsigned char>(text[i]);
        bool ok = i == 0 ? std::isalpha(ch) != 0 : (std::isalnum(ch) || ch == '+' || ch == '-' || ch == '.');
        if (!ok)
            return FALSE;
    }
    CString scheme = text.Left(colon);
    CString rest = text.Mid(colon + 1);
    if (scheme.CompareNoCase("mailto") == 0 || scheme.CompareNoCase("news") == 0 ||
        scheme.CompareNoCase("nntp") == 0)
        return rest.IsEmpty() ? FALSE : TRUE;
    // A drive path such as "C:\a" passes the scheme test with "C" and is turned down here.
    if (rest.Left(2) != "//")
        return FALSE;
    // The host ends at the first "/", "?" or "#", and anything up to the last "@" is dropped:
    // "me@host:80/a" leaves "host:80".
    CString host = rest.Mid(2).SpanExcluding("/?#");
    int at = host.ReverseFind('@');
    if (at >= 0)
        host = host.Mid(at + 1);
    if (scheme.CompareNoCase("file") == 0)
        return TRUE;
    return host.IsEmpty() || host[0] == ':' ? FALSE : TRUE;
}
