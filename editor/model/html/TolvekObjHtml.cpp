// The HTML every page object gets from its base: the positioned DIV, the table-cell wrapper, the A tag
// of its link, anchor or sound, the spacer-link overlay and its image-map AREA.

#include "editor/model/page/TolvekObj.h"

#include "editor/model/html/HtmlWriter.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/Paths.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/model/paths/UnsafeChars.h"
#include "editor/res/StringIds.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
const char* OrNull(const CString& text) {
    return text.IsEmpty() ? nullptr : text.c_str();
}

ISiteProject* ProjectOf(const CTolvekDoc* page) {
    return page ? page->GetSiteDoc() : nullptr;
}

// The object's place in its page's drawing order; 0 when it stands on no page.
int DrawingIndexOf(const CTolvekObj* object) {
    CTolvekDoc* page = object->GetDocument();
    return page ? page->GetDrawingIndex(object) : 0;
}

// "position:absolute; top:Tpx; left:Lpx; width:Wpx; height:Hpx; z-index:Z;" after the lead text: the
// style of every positioned layer, made without a format string since a page has thousands of them.
CString LayerStyle(const char* lead, int top, int left, int width, int height, int z) {
    std::string style = lead;
    style.reserve(style.size() + 96);
    auto number = [&style](const char* label, int value, const char* unit) {
        style += label;
        char digits[16];
        style.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        style += unit;
    };
    number("position:absolute; top:", top, "px;");
    number(" left:", left, "px;");
    number(" width:", width, "px;");
    number(" height:", height, "px;");
    number(" z-index:", z, ";");
    return CString(style.c_str(), static_cast<int>(style.size()));
}

// The part of a path after its last separator.
CString FileNameOf(const CString& path) {
    int cut = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return cut < 0 ? path : path.Mid(cut + 1);
}

// Copies a file over whatever is at the target; the system's reason on failure.
bool CopyOver(const CString& source, const CString& target, std::error_code& error) {
    namespace fs = std::filesystem;
    error.clear();
    if (!fs::copy_file(source.str(), target.str(), fs::copy_options::overwrite_existing, error))
        return false;
    // The copy is an ordinary file, whatever attributes the source had.
    fs::permissions(target.str(),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::others_read,
                    error);
    error.clear();
    return true;
}
} // namespace

void CTolvekObj::WriteDHTMLObjectContents(CTextOutStream& out, const CString&, const CString&, int,
                                          const CString&) {
    WriteHtmlText(out, m_strHtmlInsideTag);
}

void CTolvekObj::WriteTableCellContents(CTextOutStream& out, const CString&, const CString&, int,
                                        const CString&) {
    WriteHtmlText(out, m_strHtmlInsideTag);
}

void CTolvekObj::WriteHeadHtml(CTextOutStream& out, const CString&, const CString&) {
    WriteHtmlText(out, m_strHeadHtml);
}

void CTolvekObj::WriteBeforeDocTypeHtml(CTextOutStream& out, const CString&, const CString&) {
    WriteHtmlText(out, m_strBeforeTagsHtml);
}

void CTolvekObj::WritePositionedWrapper(CTextOutStream& out, const CString& pageFolder,
                                        const CString& folderUrl, int number, const CString& siteAddress,
                                        int verticalOffset) {
    CRect position = m_rect;
    position.NormalizeRect();
    if (position.Width() == 0 || position.Height() == 0)
        return;
    if (!UsesHtmlWrapper()) {
        WriteDHTMLObjectContents(out, pageFolder, folderUrl, number, siteAddress);
        return;
    }
    CRect bounds;
    GetBounds(bounds, FALSE);
    const int z = DrawingIndexOf(this);
    // Browsers give a thin picture at least a line's height unless its font is tiny.
    ISiteProject* project = ProjectOf(m_pDocument);
    const bool thinPicture =
        IsPictureObject(this) && bounds.Height() < 16 && !(project && project->GetDontAdjustThinGraphics());
    const int widthAdjustment = IsTextObject(this) ? -1 : 0;

    CString style =
        LayerStyle(thinPicture ? "FONT-SIZE: 1 pt;  " : " ", static_cast<int>(bounds.top + verticalOffset),
                   static_cast<int>(bounds.left), static_cast<int>(bounds.Width() + widthAdjustment),
                   static_cast<int>(bounds.Height()), z);
    WriteDivStart(out, m_strName, nullptr, style, OrNull(m_strHtmlInsideDiv));
    WriteLinkTag(out, pageFolder, folderUrl, TRUE);
    WriteHtmlText(out, m_strHtmlBefore);
    WriteDHTMLObjectContents(out, pageFolder, folderUrl, number, siteAddress);
    WriteHtmlText(out, m_strHtmlAfter);
    WriteLinkTagEnd(out, TRUE);
    WriteDivEnd(out);

    if (LinksToFullImage() || !UsesSpacerLink())
        return;
    // The link lies on a transparent picture over the object, so the whole area is clickable.
    style = LayerStyle("", static_cast<int>(bounds.top + verticalOffset), static_cast<int>(bounds.left),
                       static_cast<int>(bounds.Width()), static_cast<int>(bounds.Height()), z);
    WriteDivStart(out, m_strName, nullptr, style, nullptr);
    WriteLinkTag(out, pageFolder, folderUrl, TRUE);
    const int border = m_pDocument && m_pDocument->GetBorderLinkedImages() && HasLink() ? 1 : 0;
    WriteHtmlIndent(out);
    WriteImgTag(out, LoadStringById(IDS_SPACER_GIF), nullptr, nullptr, bounds.Width(), bounds.Height(),
                border, OrNull(m_strAltText), nullptr, nullptr);
    WriteNewLines(out, 1);
    WriteLinkTagEnd(out, TRUE);
    WriteDivEnd(out);
}

void CTolvekObj::WriteTableCellWrapper(CTextOutStream& out, const CString& pageFolder,
                                       const CString& folderUrl, int number, const CString& siteAddress) {
    if (!UsesHtmlWrapper()) {
        WriteTableCellContents(out, pageFolder, folderUrl, number, siteAddress);
        return;
    }
    if (m_bMergedAway)
        return;
    if (m_pMergedPicture) {
        m_pMergedPicture->WriteTableCellWrapper(out, pageFolder, folderUrl, number, siteAddress);
        return;
    }
    WriteLinkTag(out, pageFolder, folderUrl, FALSE);
    WriteHtmlText(out, m_strHtmlBefore);
    WriteTableCellContents(out, pageFolder, folderUrl, number, siteAddress);
    WriteHtmlText(out, m_strHtmlAfter);
    WriteLinkTagEnd(out, FALSE);
}

BOOL CTolvekObj::WritesLinkTag() const {
    // A text carries its links inside its own HTML.
    if (IsTextObject(this) && !HasAnchor())
        return FALSE;
    // An embedded sound or video plays itself; a link around it would start it a second time.
    if (HasSound() && IsMediaEmbedObject(this))
        return FALSE;
    return (HasLink() && !HasLinkMap()) || HasAnchor() || HasSound() || LinksToFullImage();
}

void CTolvekObj::WriteLinkTag(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl,
                              BOOL ownLine) {
    if (!WritesLinkTag())
        return;
    const bool isText = IsTextObject(this);
    CHyperLink* link = !isText && HasLink() ? GetLink() : nullptr;

    CString href;
    bool hasHref = false;
    CString target;
    if (LinksToFullImage()) {
        href = GetFullImageFile();
        hasHref = true;
    }
    if (link) {
        href = GetLinkHref(ownLine);
        hasHref = true;
        if (link->GetKind() == CHyperLink::DOWNLOAD && !link->GetFilePath().IsEmpty()) {
            CString path = link->GetFilePath();
            CopyDownloadFile(pageFolder, path);
            link->SetFilePath(path);
            href = folderUrl + href;
        }
        if (link->GetNewWindow())
            target = " Target =\"first_window\" ";
    }

    CString name;
    bool hasName = false;
    if (HasAnchor()) {
        name = GetAnchorName();
        hasName = true;
    }
    if (HasSound()) {
        href = folderUrl + FileNameOf(m_pSound->GetFilePath());
        hasHref = true;
    }

    // The title shows as typed; the writer escapes it.
    CString title;
    if (link) {
        title = link->GetTitle();
        if (link->GetKind() != CHyperLink::ANCHOR && !hasName) {
            CString linkName = link->GetName();
            RemoveUnsafeChars(linkName, 0);
            name = "#" + linkName;
            hasName = true;
        }
    }

    // A link to an anchor on another page of the site names that page by its id until it is written.
    if (hasHref && href.Left(6) == "LVXDOC") {
        int hash = href.Find('#');
        ISiteProject* project = ProjectOf(m_pDocument);
        if (hash >= 0 && project)
            href = EncodeUrlName(project->GetPageFileName(href.Left(hash), 1)) + href.Mid(hash);
    }

    WriteAnchorStart(out, ownLine, hasHref ? href.c_str() : nullptr, OrNull(target),
                     hasName ? name.c_str() : nullptr, nullptr, link ? title.c_str() : nullptr);
}

void CTolvekObj::WriteLinkTagEnd(CTextOutStream& out, BOOL ownLine) {
    if (WritesLinkTag())
        WriteAnchorEnd(out, ownLine);
}

void CTolvekObj::CopyDownloadFile(const CString& pageFolder, CString& path) {
    ExpandRuntimeRelative(path);
    for (;;) {
        CString source = ToFileSystemPath(path);
        CString target = JoinPath(pageFolder, FileNameOf(source));
        std::error_code error;
        if (CopyOver(source, target, error))
            return;
        IMissingFileService* missing = GetMissingFileService();
        CString found = path;
        int answer = missing ? missing->LocateMissingFile(m_pDocument, found) : IDCANCEL;
        switch (answer) {
        case 1:
            // The user found the file elsewhere: copy that one.
            path = found;
            ExpandRuntimeRelative(path);
            continue;
        case 28:
            if (ISiteProject* project = ProjectOf(m_pDocument))
                project->SetIgnoreMissingFiles(TRUE);
            return;
        case 27:
            return;
        default:
            AfxThrowFileException(CFileException::OsErrorToException(error.value()), error.value(), source);
        }
    }
}

void CTolvekObj::WriteMapArea(CTextOutStream& out, const CString& folderUrl, int mode) {
    CRect position = m_rect;
    CString coords;
    coords.Format("%i,%i,%i,%i", static_cast<int>(position.left), static_cast<int>(position.top),
                  static_cast<int>(position.right), static_cast<int>(position.bottom));
    WriteMapAreaShape(out, "RECT", coords, folderUrl, mode);
}

void CTolvekObj::WriteMapAreaShape(CTextOutStream& out, const char* shape, const CString& coords,
                                   const CString& folderUrl, int mode) {
    const BOOL hasLink = HasLink();
    if (!hasLink && !HasSound())
        return;
    CString href;
    if (hasLink) {
        CHyperLink* link = GetLink();
        href = GetLinkHref(mode);
        if (link->GetKind() == CHyperLink::DOWNLOAD) {
            // An area's file name keeps a blank as "%20"; the file is copied under the name with the blank.
            href = FileNameOf(link->GetFilePath());
            href.Replace("%20", " ");
            href = EncodeUrlName(href);
        }
        if (!link->GetFilePath().IsEmpty())
            href = folderUrl + href;
    }
    CString extra;
    if (HasSound()) {
        if (href.IsEmpty())
            href = "javascript://";
        CString name = EscapeScriptInAttribute(m_strName);
        if (m_nPlaySoundOnHover)
            extra = " onmouseover=\"return playAudioClip('" + name +
                    "')\" onmouseout=\"return stopAudioClip('" + name + "')\"";
        else
            extra = " onclick=\"return playAudioClip('" + name + "')\"";
    }
    WriteAreaTag(out, shape, coords, href, OrNull(extra));
}
