/*
 * Keeps a text of the page as one stored HTML string, m_strHTML, whose wrapper carries the base
 * style also held in the member fields. The loading methods normalise incoming HTML, read the
 * style out of its wrapper and wrap it again. Drawing, editing and picture making go through an
 * editor created on first use by the installed service, and what is typed reaches m_strHTML only
 * through the editor's Sync. Serialize stores the HTML with the bytes of its pictures, and
 * publishing writes either that HTML or a picture drawn from it.
 */
#include "editor/text/TextObject.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/html/HtmlWriter.h"
#include "editor/model/page/DrawRect.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkMap.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/FileHelpers.h"
#include "editor/model/paths/Paths.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/model/paths/UniqueId.h"
#include "editor/res/StringIds.h"
#include "editor/text/OldTextRecord.h"
#include "editor/text/base/FontList.h"
#include "editor/text/base/FontSpec.h"
#include "editor/text/converters/TextConverters.h"
#include "editor/text/spelling/HtmlPlainText.h"

#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringTable.h"
#include "platform/core/TextOutStream.h"
#include "platform/core/UserPrompts.h"
#include "platform/gfx/DC.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

// The schema number stays 0; the version Serialize goes by is the LONG it writes at the start of
// the text's own data.
IMPLEMENT_SERIAL(CTextObject, CTolvekObj, 0)

namespace {

// A text longer than this from a file or the clipboard makes its object this wide.
constexpr int kLongTextLength = 3000;
constexpr LONG kLongTextWidth = 600;
// Pasted contents that lay out wider than this make no text object.
constexpr LONG kWidestPastedText = 1000;
// How long publishing waits for the picture of a text.
constexpr int kPictureTimeLimitMs = 5000;

// Opens an editor record whose picture files carry their count: no stored text can start with it.
constexpr char kCountedPicturesMark[] = "\x01PICTURES";
constexpr UINT kContentTypeText = 10;

// An empty file succeeds with no bytes; false means the file could not be opened or reading broke
// off.
bool ReadFileBytes(const CString& path, std::vector<BYTE>& bytes) {
    std::ifstream in(path.str(), std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Compares whole path steps, so "a/../b" is caught while a name such as "a..b" is not.
bool HasParentStep(const CString& path) {
    const std::string& p = path.str();
    for (size_t start = 0; start <= p.size();) {
        size_t end = p.find('/', start);
        if (end == std::string::npos)
            end = p.size();
        if (p.compare(start, end - start, "..") == 0 && end - start == 2)
            return true;
        start = end + 1;
    }
    return false;
}

// Writes through a temp file and a rename, so a failure leaves no half-written picture.
bool WriteFileAtomically(const std::filesystem::path& target, const std::vector<BYTE>& bytes) {
    // The temp file lies in the target's own folder, which keeps the rename within one file
    // system.
    const std::filesystem::path temp = target.parent_path() / ("." + target.filename().string() + ".tmp");
    {
        // The inner scope closes the stream before the rename. The flush comes before the check so
        // that a write error still waiting in the buffer, such as a full disk, is noticed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, target, error);
    if (error)
        std::filesystem::remove(temp, error);
    return !error;
}

// The image folder that takes the pictures of a page being read: the open project's, else the untitled
// project's.
CString PictureTargetFolder() {
    // May still be empty when neither project has an image folder; PlacePictureFile checks for
    // that.
    CString folder = GetSiteImageFolder(FALSE);
    return folder.IsEmpty() ? GetSiteImageFolder(TRUE) : folder;
}

// The open project's folder comes first, and an empty folder is left out so that it is never
// compared against.
CStringArray ImageFolders() {
    CStringArray folders;
    for (BOOL untitled : {FALSE, TRUE})
        if (CString folder = GetSiteImageFolder(untitled); !folder.IsEmpty())
            folders.Add(folder);
    return folders;
}

// References of an old record in the order its writer stored them: every occurrence of the project's
// image folder, else of the untitled one, each running to the next double quote. A record written under
// another folder (a renamed project, another machine) names pictures below some "image" folder; those
// references are taken from the attribute value around each occurrence.
std::vector<CString> OldRecordReferences(const CString& html) {
    // Repeated references are kept on purpose: LoadUncountedPictureFiles reads one length for each
    // entry, so the count and the order must match what was written.
    std::vector<CString> refs;
    for (BOOL untitled : {FALSE, TRUE}) {
        const CString folder = GetSiteImageFolder(untitled);
        if (folder.IsEmpty())
            continue;
        for (int at = html.Find(folder); at >= 0; at = html.Find(folder, at + 1)) {
            const int end = html.Find('"', at + 1);
            refs.push_back(end < 0 ? html.Mid(at) : html.Mid(at, end - at));
        }
        if (!refs.empty())
            return refs;
    }
    // Upper-casing and the one-for-one slash swap keep the length, so positions found in upper are
    // used to cut from html. In src="C:\Old\image\a.gif" the search hits "/IMAGE/", start walks
    // back to just after the quote, and the reference is C:\Old\image\a.gif.
    CString upper = html;
    upper.MakeUpper();
    upper.Replace('\\', '/');
    for (int at = upper.Find("/IMAGE/"); at >= 0;) {
        int start = at;
        while (start > 0 && html[start - 1] != '"')
            --start;
        const int end = html.Find('"', at);
        // Without a quote on both sides there is no whole attribute value, and the search ends
        // there.
        if (start == 0 || end < 0)
            break;
        refs.push_back(html.Mid(start, end - start));
        // Goes on from the closing quote, so a path with two "image" folders is listed once.
        at = upper.Find("/IMAGE/", end);
    }
    return refs;
}

// Registers itself when constructed and unregisters only while it is still the registered service,
// so a later replacement is kept.
class CDummyTextService : public IDummyTextService {
public:
    CDummyTextService() { SetDummyTextService(this); }
    ~CDummyTextService() {
        if (GetDummyTextService() == this)
            SetDummyTextService(nullptr);
    }
    CTolvekObj* CreateDummyTextObject() override {
        auto text = std::make_unique<CTextObject>();
        // A size of 1 by 1 is passed because Create replaces 0 with the default width or height.
        // The caller owns the returned object.
        text->Create(nullptr, 1, 1, 1, 1, nullptr);
        return text.release();
    }
};
// The program's text editing answers the page export's request for a dummy text from the start.
CDummyTextService s_dummyTextService;

} // namespace

CTextObject::CTextObject() {
    SetDefaultsOfText();
}

CTextObject::CTextObject(const CRect& position) : CTolvekObj(position) {
    SetDefaultsOfText();
}

CTextObject::~CTextObject() = default;

// The base class's ClearBackgroundColor is called by name because this class's own version would
// also mark the text as changed. The HTML comes last, since its wrapper is built from the style
// fields.
void CTextObject::SetDefaultsOfText() {
    m_strName = MakeUniqueId("TXTOBJ");
    CTolvekObj::ClearBackgroundColor();
    m_strHTML = MakeStoredHTML("", GetBaseStyle());
}

// Leaves m_crLink at the value CTextBaseStyle starts with: the link colour belongs to the page and
// is not kept in the text.
CTextBaseStyle CTextObject::GetBaseStyle() const {
    CTextBaseStyle style;
    style.m_strFontSize = m_strFontSize;
    style.m_strFaceName = m_strFaceName;
    style.m_strTextAlign = m_strTextAlign;
    style.m_crHTMLBack = m_crHTMLBack;
    style.m_crText = m_crText;
    return style;
}

void CTextObject::ApplyBaseStyle(const CTextBaseStyle& style) {
    m_strFontSize = style.m_strFontSize;
    m_strFaceName = style.m_strFaceName;
    m_strTextAlign = style.m_strTextAlign;
    m_crHTMLBack = style.m_crHTMLBack;
    m_crText = style.m_crText;
    // A link colour found in the text's HTML is passed to the page, so loading one text can change
    // the links of the whole page. Without a document it is dropped.
    if (style.m_crLink != kNoTextColor && m_pDocument)
        m_pDocument->SetLinkColor(style.m_crLink);
}

// The view is not used. A width or height of 0 takes the default, a null fontSpec leaves the font
// fields alone, and an empty one clears the spec but keeps the face.
BOOL CTextObject::Create(CView*, int x, int y, int cx, int cy, const char* fontSpec) {
    if (cx == 0)
        cx = GetDefaultWidth();
    if (cy == 0)
        cy = GetDefaultHeight();
    if (fontSpec) {
        m_strFontSpec = fontSpec;
        // A damaged spec that names no face leaves the face the text has.
        if (!m_strFontSpec.IsEmpty()) {
            const CFontSpec spec(m_strFontSpec);
            if (!spec.GetFaceName().IsEmpty())
                m_strFaceName = spec.GetFaceName();
        }
    }
    SetContentType(kContentTypeText, 0);
    m_rect = CRect(x, y, x + cx, y + cy);
    // The old wrapper is stripped before the new one goes on, so wrappers do not nest and the
    // stored text carries the face set above.
    m_strHTML = MakeStoredHTML(StripWrappers(m_strHTML, nullptr), GetBaseStyle());
    return TRUE;
}

// The position is stored before Create runs, so it is set even when Create throws; the error is
// then shown to the user and the answer is FALSE.
BOOL CTextObject::CreateAt(CView* view, CPoint point) {
    m_rect.left = point.x;
    m_rect.top = point.y;
    try {
        return Create(view, point.x, point.y, 0, 0, nullptr);
    } catch (const CException&) {
        GetUserPrompts().ShowError(LoadStringById(IDS_TEXT_FILE_NO_MEMORY));
        return FALSE;
    }
}

// Answers TRUE once the object exists, even when no editor service is installed and OnDoubleClick
// therefore opens nothing.
BOOL CTextObject::CreateForEditing(CView* view, CPoint point) {
    if (!CreateAt(view, point))
        return FALSE;
    OnDoubleClick();
    return TRUE;
}

// Order matters: the object is placed first, the converted HTML replaces its empty text, the width
// is adjusted by the length of that HTML, and only then does the editor open, on the final
// rectangle. Pictures from the file go to the folder PictureTargetFolder names. An HTML of exactly
// 3000 characters keeps the default width.
BOOL CTextObject::CreateFromFile(const char* path, CView* view, CPoint point) {
    if (!CreateAt(view, point))
        return FALSE;
    CString html, failure;
    // The converters take a name that is no file as the document's text itself; a file is asked for here.
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(path, error) ||
        !ConvertFileToHtml(path, html, failure, PictureTargetFolder())) {
        GetUserPrompts().ShowError(LoadStringById(IDS_TEXT_FILE_UNREADABLE));
        return FALSE;
    }
    const BOOL loaded = LoadHTML(html);
    // A long text laid out at the default width would make a very tall object.
    if (html.GetLength() > kLongTextLength)
        m_rect.right = m_rect.left + kLongTextWidth;
    if (loaded)
        OnDoubleClick();
    return loaded;
}

// Unlike CreateFromFile this does not open the editor; a caller that wants it open has to ask for
// that.
BOOL CTextObject::CreateFromData(const CTextTransferData& data, CView* view, CPoint point) {
    if (!CreateAt(view, point))
        return FALSE;
    const CString html = GetTransferHTML(data);
    BOOL loaded = LoadHTML(html);
    if (m_rect.Width() > kWidestPastedText) {
        GetUserPrompts().ShowError(LoadStringById(IDS_TEXT_TOO_WIDE));
        loaded = LoadHTML("");
        m_bChanged = TRUE;
        if (view)
            return FALSE;
    }
    if (html.GetLength() > kLongTextLength)
        m_rect.right = m_rect.left + kLongTextWidth;
    m_bChanged = TRUE;
    return loaded;
}

BOOL CTextObject::UsesConvertedFonts() const {
    // The project of the text's own page is preferred, and the open project serves a text that has
    // none.
    ISiteProject* project =
        m_pDocument && m_pDocument->GetSiteDoc() ? m_pDocument->GetSiteDoc() : GetOpenProject();
    // With both conversions off no face can matter, so the scan of the HTML is skipped.
    if (!project || (!project->GetConvertYellowFonts() && !project->GetConvertRedFonts()))
        return FALSE;
    // Every face the text names, in its base style, its styles and its FONT tags.
    CStringArray faces;
    faces.Add(m_strFaceName);
    // Searches run on the upper-case copy and the names are cut from m_strHTML at the same
    // positions, which keeps their spelling for FindByName.
    CString upper = m_strHTML;
    upper.MakeUpper();
    for (int at = upper.Find("FONT-FAMILY:"); at >= 0; at = upper.Find("FONT-FAMILY:", at + 1)) {
        // 12 is the length of "FONT-FAMILY:". The value runs to a semicolon, a double quote or the
        // end of the tag.
        int start = at + 12;
        while (start < m_strHTML.GetLength() && m_strHTML[start] == ' ')
            ++start;
        int end = start;
        while (end < m_strHTML.GetLength() && m_strHTML[end] != ';' && m_strHTML[end] != '"' &&
               m_strHTML[end] != '>')
            ++end;
        faces.Add(m_strHTML.Mid(start, end - start));
    }
    for (int at = upper.Find("FACE="); at >= 0; at = upper.Find("FACE=", at + 1)) {
        int start = at + 5;
        // A quoted value may contain spaces and ends at its quote; an unquoted one ends at a space
        // or at the end of the tag.
        const bool quoted = start < m_strHTML.GetLength() && m_strHTML[start] == '"';
        if (quoted)
            ++start;
        int end = start;
        while (end < m_strHTML.GetLength() &&
               (quoted ? m_strHTML[end] != '"' : m_strHTML[end] != ' ' && m_strHTML[end] != '>'))
            ++end;
        faces.Add(m_strHTML.Mid(start, end - start));
    }
    for (int i = 0; i < faces.GetSize(); ++i) {
        // A list of faces is shown in its first one.
        CString face = faces[i];
        if (const int comma = face.Find(','); comma >= 0)
            face = face.Left(comma);
        // A list such as 'Comic Face', Arial is cut at its comma, trimmed and freed of its single
        // quotes, leaving Comic Face to look up.
        face.Trim();
        face.Remove('\'');
        // Faces the list does not know are passed over and do not make the text a picture.
        const CFontSpec* spec = face.IsEmpty() ? nullptr : theFontList.FindByName(face);
        if (!spec)
            continue;
        if ((spec->GetClass() == FONT_CLASS_CAUTIONARY && project->GetConvertYellowFonts()) ||
            (spec->GetClass() == FONT_CLASS_GRAPHIC && project->GetConvertRedFonts()))
            return TRUE;
    }
    return FALSE;
}

// Draws the text into a new bitmap the size of its rectangle and wraps that in a graphic object at
// the same place; the text itself stays as it is. The caller owns the result. Null comes back
// without an editor service, for an empty rectangle, when the bitmap cannot be made, or when the
// drawing is not finished within kPictureTimeLimitMs.
CGraphicObject* CTextObject::CreatePictureObject() {
    CRect rect = m_rect;
    rect.NormalizeRect();
    ITextObjectEditor* editor = GetEditor();
    if (!editor || rect.IsRectEmpty())
        return nullptr;
    auto image = std::make_unique<CImageBitmap>();
    // The whole bitmap starts in the transparent colour, so whatever the text does not cover lets
    // the page show through.
    if (image->Create(1, rect.Width(), rect.Height(), 24, 1, nullptr, 0) != 1 ||
        image->Fill(m_crTransparent) != 1)
        return nullptr;
    CDC* dc = image->GetDC();
    if (!dc)
        return nullptr;
    // The bitmap begins at 0,0, so drawing and link boxes use this rectangle instead of the page
    // position in m_rect.
    const CRect local(0, 0, rect.Width(), rect.Height());
    if (HasBackgroundColor())
        dc->FillSolidRect(local, m_crDisplayBack == kNoTextColor ? GetBackgroundColor() : m_crDisplayBack);
    const BOOL drawn = editor->DrawNow(dc, local, kPictureTimeLimitMs);
    // Released before the result is looked at, so a failed drawing does not leave the bitmap with
    // an open device context.
    image->ReleaseDC(dc);
    if (!drawn)
        return nullptr;
    auto picture = std::make_unique<CGraphicObject>(rect);
    // AttachImage reports success with 0, whereas the bitmap calls above report it with 1. Only
    // after success does the unique_ptr give the image up.
    if (picture->AttachImage(image.get()) != 0)
        return nullptr;
    image.release();
    picture->SetRect(rect);
    picture->SetTransparentColor(m_crTransparent);
    picture->SetTransparency(1);
    picture->SetDocument(m_pDocument);
    // The text's links stay links: an image map with an area over each line of each link.
    if (HasLinks()) {
        auto map = std::make_unique<CLinkMap>(rect.Size());
        for (const auto& [tag, box] : editor->GetDrawnLinks()) {
            // A box is cut to the picture and skipped when nothing of it lies inside, as with a
            // link below the visible part of the text.
            CRect place = box;
            place.IntersectRect(place, local);
            if (place.IsRectEmpty())
                continue;
            auto area = std::make_unique<CDrawRect>(place);
            area->SetLink(new CHyperLink(tag.c_str(), m_pDocument));
            // The area is released only when the map took it; a refused one is freed here. In the
            // same way the map is freed when no area got in.
            if (map->AddArea(area.get()))
                area.release();
        }
        if (map->GetAreaDocument().GetObjectList().GetCount() > 0)
            picture->SetLinkMap(map.release());
    }
    return picture.release();
}

// Starts from the current base style, so anything the wrapper does not name keeps its present
// value. The style is applied to the fields and also written into the new wrapper, which keeps the
// two in step.
BOOL CTextObject::LoadHTML(const CString& html) {
    CString text = html;
    NormalizeHTML(text);
    CTextBaseStyle style = GetBaseStyle();
    ReadWrapperStyles(text, style);
    ApplyBaseStyle(style);
    m_strHTML = MakeStoredHTML(text, style);
    m_bChanged = TRUE;
    return TRUE;
}

// Alignment and text colour are cleared first, so they come from the given HTML and not from what
// the text had before; face and size are kept unless the HTML names them.
BOOL CTextObject::LoadStoredHTML(const CString& html) {
    m_strTextAlign.Empty();
    m_crText = 0;
    return LoadHTML(html);
}

int CTextObject::GetAnchorCount() const {
    CString upper = m_strHTML;
    upper.MakeUpper();
    int count = 0;
    for (int at = upper.Find("<A "); at >= 0; at = upper.Find("<A ", at + 1)) {
        const int end = upper.Find('>', at);
        // The name must come before the tag's closing bracket. In <A HREF=x>see NAME=y</A> it
        // comes after, so this is a link and not an anchor. A tag that is never closed counts as
        // running to the end.
        const int name = upper.Find(" NAME=", at);
        if (name >= 0 && (end < 0 || name < end))
            ++count;
    }
    return count;
}

BOOL CTextObject::HasLinks() {
    CString upper = m_strHTML;
    upper.MakeUpper();
    // The serializer leaves simple addresses unquoted.
    return upper.Find("HREF=") >= 0;
}

// In automatic mode the text's faces decide, and they are scanned again on each call.
BOOL CTextObject::IsRenderedAsGraphic(BOOL) {
    return m_renderMode == renderAlwaysAsPicture || (m_renderMode == renderAutomatic && UsesConvertedFonts());
}

void CTextObject::StopEditing() {
    // The editor is closed before the flags fall, so it still sees the text as being edited while
    // it shuts down.
    if (m_pEditor && m_pEditor->IsActive())
        m_pEditor->Deactivate();
    m_bEditingMode = FALSE;
    m_bActive = FALSE;
}

BOOL CTextObject::FindText(const CString& word, BOOL matchCase, int occurrence) {
    // Searching works on the live editor only, so a closed text answers FALSE even when it
    // contains the word.
    if (!m_bActive || !m_pEditor || !m_pEditor->IsActive())
        return FALSE;
    try {
        return m_pEditor->FindOccurrence(word, matchCase, occurrence);
    } catch (const CException&) {
        // A search that fails selects nothing.
        return FALSE;
    }
}

// Syncing an active editor first brings typed text into m_strHTML; reading the member directly
// could miss it.
CString CTextObject::GetTextHTML() {
    if (m_pEditor && m_pEditor->IsActive())
        m_pEditor->Sync();
    return m_strHTML;
}

CString CTextObject::GetInnerText() {
    const CHtmlPlainText plain(GetTextHTML().str());
    return CString(plain.GetPlain().c_str());
}

// The editor is made on first need and kept. Without a service the result is null, and the next
// call tries again, so a service installed later is still picked up.
ITextObjectEditor* CTextObject::GetEditor() {
    if (!m_pEditor)
        if (ITextEditorService* service = GetTextEditorService())
            m_pEditor = service->CreateEditor(this);
    return m_pEditor.get();
}

void CTextObject::OnDoubleClick() {
    if (ITextObjectEditor* editor = GetEditor(); editor && !editor->IsActive())
        editor->Activate();
}

// An active text is not painted by this method. A null clip means everything is to be drawn, and
// the base class's drawing runs in each case.
void CTextObject::Draw(CDC* dc, const CRect* clip, BOOL keepCache) {
    if (dc && !m_bActive && (!clip || Intersects(*clip, FALSE)))
        if (ITextObjectEditor* editor = GetEditor())
            editor->Draw(dc, m_rect);
    CTolvekObj::Draw(dc, clip, keepCache);
}

void CTextObject::InsertHyperLink(CHyperLink* link) {
    // While the text is edited the link goes around its selection; otherwise it is only kept alive.
    ITextObjectEditor* editor = m_bActive ? GetEditor() : nullptr;
    if (!editor || !editor->DoCommand(IDS_INSERT_HYPERLINK, link))
        KeepLink(link);
}

// Follows the same pattern as InsertHyperLink: an active editor places the anchor, and when there
// is none or it declines, the anchor is kept as the text's member.
void CTextObject::InsertAnchor(CHyperLink* anchor) {
    ITextObjectEditor* editor = m_bActive ? GetEditor() : nullptr;
    if (!editor || !editor->DoCommand(IDS_INSERT_ANCHOR, anchor))
        SetAnchorMember(anchor);
}

CString CTextObject::GetStatusText() const {
    return LoadStringById(IDS_TEXT_STATUS);
}
CString CTextObject::GetSelectedStatusText() const {
    return LoadStringById(IDS_SELECTED_TEXT_STATUS);
}

int CTextObject::GetTransparency() const {
    // Answers 0 only while the text is in editing mode and its own transparency is 0; otherwise it
    // is 1.
    return m_nTransparency != 0 || !m_bEditingMode ? 1 : 0;
}

// Two colours are kept: the base class holds the one that was chosen, and m_crDisplayBack the one
// CreatePictureObject fills with.
void CTextObject::SetBackgroundColor(COLORREF color) {
    if (color == kNoTextColor)
        CTolvekObj::ClearBackgroundColor();
    else
        CTolvekObj::SetBackgroundColor(color);
    // White would vanish on a white page behind a transparent picture; a near white stays visible.
    m_crDisplayBack = color == RGB(255, 255, 255) ? RGB(254, 254, 254) : color;
    m_bChanged = TRUE;
}

void CTextObject::ClearBackgroundColor() {
    // Goes through SetBackgroundColor so that the display colour and the changed flag follow too.
    SetBackgroundColor(kNoTextColor);
}

// The constructor has already given the copy a new unique name; CopyInto is told through keepName
// whether to keep the original's. The caller owns the copy.
CTolvekObj* CTextObject::Clone(BOOL keepName) {
    auto copy = std::make_unique<CTextObject>(m_rect);
    CopyInto(*copy, keepName);
    return copy.release();
}

void CTextObject::Serialize(CArchive& ar) {
    // What was typed so far goes into the record too.
    if (ar.IsStoring() && m_pEditor && m_pEditor->IsActive())
        m_pEditor->Sync();
    CTolvekObj::Serialize(ar);
    if (ar.IsStoring()) {
        const DWORD version = GetArchiveVersion(ar);
        // Reading goes by this exact order: version, render mode, font spec, face, size, then the
        // pictures with the HTML, then the colours the version has room for.
        ar << static_cast<LONG>(version) << static_cast<LONG>(m_renderMode) << m_strFontSpec << m_strFaceName
           << m_strFontSize;
        StorePictureFiles(ar);
        if (version >= 46)
            ar << static_cast<DWORD>(m_crHTMLBack);
        if (version >= 50)
            ar << static_cast<DWORD>(m_crDisplayBack);
        return;
    }

    m_readProblems.RemoveAll();
    LONG first = 0;
    ar >> first;
    // Old rich-text records hold the render mode in the place where later ones hold the version,
    // so a value up to 2 tells the two apart.
    if (first <= 2) {
        // An old rich-text record: converted to HTML once, stored as HTML from then on.
        m_renderMode = first < 0 ? renderAutomatic : first;
        const CString html = ReadOldRichTextRecord(ar, m_pDocument);
        m_rect.left -= 1;
        m_rect.top -= 1;
        m_rect.right += 2;
        m_rect.NormalizeRect();
        m_strFontSpec.Empty();
        LoadHTML(html);
        return;
    }
    const DWORD version = static_cast<DWORD>(first);
    LONG mode = 0;
    ar >> mode >> m_strFontSpec >> m_strFaceName >> m_strFontSize;
    // A mode outside the known range falls back to automatic instead of being kept.
    m_renderMode = mode >= renderAutomatic && mode <= renderAlwaysAsPicture ? mode : renderAutomatic;
    m_rect.NormalizeRect();

    CString html;
    // Either the mark, with the count and the HTML after it, or in an earlier record the HTML
    // itself.
    ar >> html;
    DWORD color = 0;
    BOOL colorTaken = FALSE;
    if (html == kCountedPicturesMark) {
        LoadCountedPictureFiles(ar);
    } else {
        m_strHTML = html;
        colorTaken = LoadUncountedPictureFiles(ar, version, color);
    }
    // The stored text is taken as it is (it was normalised when it was stored); only its base style is
    // read so the object knows its face and size.
    CString content = m_strHTML;
    CTextBaseStyle style = GetBaseStyle();
    ReadWrapperStyles(content, style);
    ApplyBaseStyle(style);
    m_bChanged = TRUE;

    if (version >= 46) {
        // In a record without a picture count the colour may already have been read while looking
        // for a picture; reading again would take the next value and shift everything after it.
        // The stored colour is applied after the base style, so it wins over the one in the
        // wrapper.
        if (!colorTaken)
            ar >> color;
        m_crHTMLBack = color;
    }
    if (version >= 50) {
        ar >> color;
        m_crDisplayBack = color;
    }
}

// Gathers first and writes afterwards, because the count stands before the entries and must leave
// out pictures that could not be read. Pictures outside the image folders are not stored.
void CTextObject::StorePictureFiles(CArchive& ar) {
    const CStringArray folders = ImageFolders();
    std::vector<std::pair<CString, std::vector<BYTE>>> files;
    for (const CPictureReference& ref : FindPictureReferences(m_strHTML)) {
        bool inFolder = false;
        for (int i = 0; i < folders.GetSize() && !inFolder; ++i)
            inFolder = IsFileInFolder(ref.m_strPath, folders[i]);
        // The key is the address as it stands in the HTML, because reading later replaces that
        // very string. A picture used five times under one address is stored once.
        const CString value = m_strHTML.Mid(ref.m_nStart, ref.m_nLength);
        bool known = false;
        for (const auto& file : files)
            known = known || file.first == value;
        if (!inFolder || known)
            continue;
        std::vector<BYTE> bytes;
        // A picture that went missing is left out; the page is still saved with everything else.
        if (ReadFileBytes(ref.m_strPath, bytes))
            files.emplace_back(value, std::move(bytes));
    }
    ar << CString(kCountedPicturesMark) << static_cast<DWORD>(files.size()) << m_strHTML;
    for (const auto& [reference, bytes] : files) {
        ar << reference << static_cast<DWORD>(bytes.size());
        ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
}

void CTextObject::LoadCountedPictureFiles(CArchive& ar) {
    DWORD count = 0;
    // The HTML must be in place before the first entry, since PlacePictureFile rewrites addresses
    // inside it.
    ar >> count >> m_strHTML;
    // Each entry holds at least its reference's length byte and its byte count.
    ar.CheckAvailable(count, 5);
    for (DWORD i = 0; i < count; ++i) {
        CString reference;
        DWORD length = 0;
        ar >> reference >> length;
        // The length is checked against what the archive still holds before it sizes the buffer,
        // so a damaged record does not ask for gigabytes.
        ar.CheckAvailable(length);
        std::vector<BYTE> bytes(length);
        if (length)
            ar.ReadExact(bytes.data(), length);
        PlacePictureFile(reference, bytes);
    }
}

BOOL CTextObject::LoadUncountedPictureFiles(CArchive& ar, DWORD version, DWORD& firstColor) {
    // The bytes that must remain for the colours: two DWORDs from version 50, one from version 46,
    // none before.
    const std::uint64_t trailing = version >= 50 ? 8 : version >= 46 ? 4 : 0;
    for (const CString& reference : OldRecordReferences(m_strHTML)) {
        DWORD length = 0;
        ar >> length;
        // A stored length has to leave room for the colours: in version 50, with 12 bytes left, a
        // length of 5 would leave 7 and so cannot be a picture. The first comparison must stay in
        // front, because the unsigned subtraction would wrap for a larger length.
        if (length > ar.BytesRemaining() || ar.BytesRemaining() - length < trailing) {
            // The writer stored fewer pictures than this search finds: what was read is the colour.
            m_readProblems.Add("A picture the text refers to was not stored with it: " + reference);
            // Older records end without a colour, so a number that does not fit can only mean that
            // the data breaks off.
            if (trailing == 0)
                throw CArchiveException(CArchiveException::endOfFile);
            firstColor = length;
            return TRUE;
        }
        std::vector<BYTE> bytes(length);
        if (length)
            ar.ReadExact(bytes.data(), length);
        PlacePictureFile(reference, bytes);
    }
    return FALSE;
}

// Brings one stored picture into the image folder and points the HTML at it. Each refusal or
// failure adds a line to m_readProblems and returns, leaving the address in the HTML as it was, so
// the rest of the text still loads.
void CTextObject::PlacePictureFile(const CString& reference, const std::vector<BYTE>& bytes) {
    const CString path = PicturePathOf(reference);
    CString name = path.Mid(path.ReverseFind('/') + 1);
    // The name is taken after the last slash; a path with a ".." step, an invalid name and one
    // that starts with a dot are refused before any folder is touched.
    if (HasParentStep(path) || !IsValidChildName(name) || name.GetAt(0) == '.') {
        m_readProblems.Add("A picture name that leaves the image folder was refused: " + reference);
        return;
    }
    const CString folder = PictureTargetFolder();
    if (folder.IsEmpty()) {
        m_readProblems.Add("There is no image folder for the picture: " + name);
        return;
    }
    std::error_code error;
    // The error is not looked at here: when the folder is missing, writing the file below fails
    // and is recorded.
    std::filesystem::create_directories(folder.str(), error);
    // A different picture of the same name stays; this one gets a free name beside it.
    const int dot = name.ReverseFind('.');
    const CString stem = dot > 0 ? name.Left(dot) : name, extension = dot > 0 ? name.Mid(dot) : CString();
    // Relies on the folder ending with its separator, as the name is simply appended.
    CString target = folder + name;
    // Ends at a free name or at a file with the same bytes, so reading a page twice does not pile
    // up copies. If logo.gif and logo-2.gif both hold other pictures, the target becomes
    // logo-3.gif.
    for (int n = 2;; ++n) {
        std::vector<BYTE> existing;
        if (!std::filesystem::exists(target.str()))
            break;
        if (ReadFileBytes(target, existing) && existing == bytes)
            break;
        CString numbered;
        numbered.Format("%s-%d%s", stem.c_str(), n, extension.c_str());
        target = folder + numbered;
    }
    // When the loop stopped at an identical file it exists already, and only the address needs
    // changing.
    if (!std::filesystem::exists(target.str()) && !WriteFileAtomically(target.str(), bytes)) {
        m_readProblems.Add("The picture could not be written: " + target);
        return;
    }
    // Replaces every occurrence of the address, so one stored entry serves all the places that
    // show the picture.
    if (reference != target)
        m_strHTML.Replace(reference, target);
}

void CTextObject::WriteText(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl) {
    // The text's own markup never changes the level the page goes on at, even when it is unbalanced.
    const int level = GetHtmlIndent();
    // Addresses, page ids and line ends are changed in this copy only; m_strHTML keeps the
    // editor's own paths.
    CString text = GetIndentedHTML(m_strHTML);
    SetHtmlIndent(level);
    RewritePicturePaths(text, ImageFolders(), pageFolder, folderUrl, nullptr);
    ISiteProject* project =
        m_pDocument && m_pDocument->GetSiteDoc() ? m_pDocument->GetSiteDoc() : GetOpenProject();
    ReplacePageIds(text, project);
    text.Replace("\n", "\r\n");
    out << text << "\r\n";
}

// Both FALSE answers come before anything is written, which is what lets WriteContents put the
// HTML out instead.
BOOL CTextObject::WriteAsPicture(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl,
                                 int number, const CString& siteAddress, BOOL positioned) {
    if (!IsRenderedAsGraphic(positioned))
        return FALSE;
    // A text whose picture cannot be had is published as HTML.
    std::unique_ptr<CGraphicObject> picture(CreatePictureObject());
    if (!picture)
        return FALSE;
    if (positioned)
        picture->WriteDHTMLObjectContents(out, pageFolder, folderUrl, number, siteAddress);
    else
        picture->WriteTableCellContents(out, pageFolder, folderUrl, number, siteAddress);
    return TRUE;
}

void CTextObject::WriteDHTMLObjectContents(CTextOutStream& out, const CString& pageFolder,
                                           const CString& folderUrl, int number, const CString& siteAddress) {
    WriteContents(out, pageFolder, folderUrl, number, siteAddress, TRUE);
}

// The shared path of both publishing methods. Picture writing is tried first, and plain HTML
// follows when that declines.
void CTextObject::WriteContents(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl,
                                int number, const CString& siteAddress, BOOL positioned) {
    try {
        if (WriteAsPicture(out, pageFolder, folderUrl, number, siteAddress, positioned))
            return;
        WriteText(out, pageFolder, folderUrl);
    } catch (const CUserException&) {
        // Passed on unchanged, and caught ahead of the general handler, which would otherwise
        // overwrite the build error text already set.
        throw;
    } catch (const CException& e) {
        // Without a document there is nowhere to leave the message, so the original exception goes
        // on to the caller.
        if (!m_pDocument)
            throw;
        CString message;
        message.Format(LoadStringById(IDS_TEXT_PUBLISH_ERROR).c_str(), GetName().c_str(),
                       e.GetErrorText().c_str());
        m_pDocument->SetBuildErrorText(message);
        // The message now lies with the document, and this exception just stops the build; a
        // caller that sees it finds the reason there.
        throw CUserException();
    }
}

void CTextObject::WriteTableCellContents(CTextOutStream& out, const CString& pageFolder,
                                         const CString& folderUrl, int number, const CString& siteAddress) {
    WriteContents(out, pageFolder, folderUrl, number, siteAddress, FALSE);
}
