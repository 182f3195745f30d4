/*
 * Turns things dropped on a page into text objects, or into pictures of them. Dragged bytes go
 * through DraggedText, which settles them as UTF-8, then through PlainTextToHtml or
 * HtmlToSafeText, and the HTML that comes out is handed to the free InsertTextObjectFromData
 * inside transfer data. DropLinkAsText and FillTextWithTexture change the page through an undo
 * action or an undo group instead; each holds its new object in a unique_ptr until the undo side
 * has taken it. The single g_textDrops instance carries no state between calls and is registered
 * by a static installer.
 */
#include "TextDrops.h"

#include "NewTextObjects.h"
#include "TextObject.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/html/HtmlWriter.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/Paths.h"
#include "editor/res/StringIds.h"
#include "editor/text/converters/TextConverters.h"
#include "editor/view/DropData.h"
#include "editor/view/DropRecord.h"
#include "editor/view/EffectUndoGroup.h"
#include "editor/view/ObjectListActions.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"
#include "editor/view/effects/PictureRecipes.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/core/Utf8.h"

#include <cctype>
#include <memory>

namespace {

constexpr DWORD kTextContentKind = 10;

// The program's text drops, from start-up on.
CTextDrops g_textDrops;
// The destructor clears the registration only while it still points at g_textDrops, so another
// instance installed later is left in place. The installer is defined after g_textDrops, so it is
// destroyed first and the pointer is withdrawn while the object still exists.
struct CInstall {
    CInstall() { SetTextDrops(&g_textDrops); }
    ~CInstall() {
        if (GetTextDrops() == &g_textDrops)
            SetTextDrops(nullptr);
    }
} g_install;

// Text another program dragged, as the new text object's routine takes it: already made HTML.
CTextTransferData AsTransferData(const CString& html) {
    CTextTransferData data;
    data.m_strHTML = html;
    data.m_bHasHTML = TRUE;
    return data;
}

} // namespace

BOOL CTextDrops::IsTextFileType(const CString& extension) {
    return IsConverterFileType(extension);
}

// A leading FF FE selects UTF-16 decoding; other bytes are copied as they are. The end is then
// trimmed of zeros, and what is not valid UTF-8 is read as Latin-1, so both callers can rely on
// UTF-8. An odd last byte of UTF-16 data is ignored.
std::string CTextDrops::DraggedText(const std::vector<BYTE>& bytes) {
    std::string text;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        // UTF-16 (little-endian, as browsers drag HTML); broken pairs become the replacement character.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            // The low byte comes first: the bytes 41 00 give 0x41, the letter A.
            char32_t unit = bytes[i] | bytes[i + 1] << 8;
            // A high surrogate needs two more bytes for its partner. The bytes 3D D8 00 DE are the
            // units D83D and DE00, which give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra
            // step of i then skips the partner, which would otherwise be read again as a lone
            // surrogate.
            if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
                const char32_t low = bytes[i + 2] | bytes[i + 3] << 8;
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    i += 2;
                } else {
                    unit = 0xFFFD;
                }
            } else if (unit >= 0xD800 && unit <= 0xDFFF) {
                // A low surrogate with no high one before it, or a high one at the very end of the
                // data.
                unit = 0xFFFD;
            }
            AppendUtf8(text, unit);
        }
    } else {
        text.assign(bytes.begin(), bytes.end());
    }
    // Zero bytes go one at a time, so text that consists of nothing else ends up empty.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    // Each byte becomes the code point of the same value: a lone E9 turns into the two bytes C3
    // A9.
    if (!IsValidUtf8(text)) {
        std::string latin;
        for (unsigned char c : text)
            AppendUtf8(latin, c);
        text = latin;
    }
    return text;
}

CString CTextDrops::PlainTextToHtml(const std::string& text) {
    std::string valid = text;
    if (!IsValidUtf8(valid)) {
        valid.clear();
        for (unsigned char c : text)
            AppendUtf8(valid, c);
    }
    CString html;
    size_t start = 0;
    // The test is <= so that the empty line after a final line end still counts: "a\n" gives
    // "a<BR>". Empty input makes one pass and returns an empty string.
    while (start <= valid.size()) {
        size_t end = valid.find('\n', start);
        if (end == std::string::npos)
            end = valid.size();
        std::string line = valid.substr(start, end - start);
        // Only the carriage return directly before the line feed goes, so CRLF and LF text give
        // the same HTML.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The break is written before every line but the first; start is 0 only on the first pass.
        if (start > 0)
            html += "<BR>";
        html += EscapeHtmlText(line.c_str());
        start = end + 1;
    }
    return html;
}

// Works in two passes. The first copies the characters outside tags and puts the marker \x01 where
// a tag ends a line; the second turns runs of markers into single breaks. The marker keeps real
// breaks apart from the line ends of the source, which become spaces.
CString CTextDrops::HtmlToSafeText(const std::string& html) {
    auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // Lowering works byte by byte and keeps the length, so a position found in low is valid in
    // html too.
    const std::string low = lower(html);
    std::string out;
    size_t i = 0;
    while (i < html.size()) {
        if (html[i] != '<') {
            out += html[i++];
            continue;
        }
        // A tag that is never closed ends the text: everything from its "<" on is dropped.
        const size_t end = html.find('>', i);
        if (end == std::string::npos)
            break;
        std::string name = low.substr(i + 1, end - i - 1);
        const size_t stop = name.find_first_of(" \t\r\n/");
        const bool closing = !name.empty() && name[0] == '/';
        // For "</p >" the name is cut to "p", and for "br/" to "br". When a closing tag has no
        // white space, find_first_of gives npos, and the huge count simply takes the rest.
        name = closing ? name.substr(1, name.find_first_of(" \t\r\n", 1) - 1) : name.substr(0, stop);
        i = end + 1;
        // Whatever a script or style element holds is dropped with it.
        if (!closing && (name == "script" || name == "style" || name == "title")) {
            // The search starts after the opening tag. If the closing tag is missing, the
            // remaining text is dropped with the element.
            const size_t close = low.find("</" + name, i);
            if (close == std::string::npos)
                break;
            const size_t closeEnd = html.find('>', close);
            i = closeEnd == std::string::npos ? html.size() : closeEnd + 1;
            continue;
        }
        if (name == "br" || (closing && (name == "p" || name == "div" || name == "li" || name == "tr" ||
                                         name == "h1" || name == "h2" || name == "h3")))
            out += '\x01';
    }
    // Line ends of the source are layout, not breaks.
    std::string text;
    for (char c : out)
        if (c != '\r')
            text += c == '\n' || c == '\t' ? ' ' : c;
    CString result;
    bool pendingBreak = false;
    for (char c : text) {
        if (c == '\x01') {
            // A break waits until a character follows it, so leading and trailing breaks vanish
            // and repeated ones merge: "<p>One</p><p>Two</p>" gives "One<BR>Two".
            pendingBreak = !result.IsEmpty();
            continue;
        }
        if (pendingBreak) {
            result += "<BR>";
            pendingBreak = false;
        }
        result += c;
    }
    return result;
}

BOOL CTextDrops::InsertDroppedTextFile(CTolvekViewBase& view, CPoint point, const char* path) {
    return ::InsertDroppedTextFile(&view, point, path);
}

// HTML is tried when plain text is not offered, cannot be fetched or has no bytes. Once plain text
// has been fetched its result is final, even when the insertion fails.
BOOL CTextDrops::InsertTextObjectFromData(CTolvekViewBase& view, CPoint point, IDropData& data) {
    // Plain text when the other program offers it; else the text of its HTML, never its markup.
    std::vector<BYTE> bytes;
    if (data.IsOffered(dropformat::kText) && data.GetBytes(dropformat::kText, bytes) && !bytes.empty())
        return ::InsertTextObjectFromData(&view, point, AsTransferData(PlainTextToHtml(DraggedText(bytes))));
    bytes.clear();
    if (data.IsOffered(dropformat::kHtml) && data.GetBytes(dropformat::kHtml, bytes) && !bytes.empty()) {
        const CString text = HtmlToSafeText(DraggedText(bytes));
        // HTML that holds only tags leaves no text, and then no object is made.
        return !text.IsEmpty() && ::InsertTextObjectFromData(&view, point, AsTransferData(text));
    }
    return FALSE;
}

BOOL CTextDrops::DropLinkAsText(CTolvekViewBase& view, const CDropRecord& record, CPoint point) {
    CTolvekDoc* page = view.GetPageDocument();
    CUndoHistory* history = page ? GetPageHistory(page) : nullptr;
    if (!history)
        return FALSE;
    auto text = std::make_unique<CTextObject>();
    text->SetRect(CRect(point, CSize(CTextObject::GetDefaultWidth(), CTextObject::GetDefaultHeight())));
    text->SetDocument(page);
    const BOOL anchor = record.GetString(1) == "#Anchor";
    CHyperLink* link = CHyperLink::CreateHyperLinkFromItem(
        page, text.get(), record.GetString(1), record.GetString(0), record.GetString(2), record.GetString(3),
        record.GetString(4), anchor ? CString("0") : record.GetString(5), record.GetString(6), FALSE);
    // CreateForEditing places the object and opens its editor before the page has it; a failure
    // here leaves the page and the undo history unchanged.
    if (!link || !text->CreateForEditing(view.GetViewObject(), point))
        return FALSE;
    text->SetContentType(kTextContentKind, 0);
    CTextObject* made = text.get();
    // The action gets a plain pointer, so text and action both stay in their unique_ptrs until
    // AddAndExecute has returned without throwing.
    auto action = std::make_unique<CInsertObjectAction>(made, LoadStringById(IDS_PASTE_TEXT_OBJECT_ACTION));
    try {
        history->AddAndExecute(action.get(), TRUE);
    } catch (const std::exception& e) {
        // The action is discarded against the page, and the unique_ptr lets go of the text so that
        // this method does not delete it as well.
        DiscardAction(page, action.release());
        text.release();
        ReportUndoFailure(e);
        return FALSE;
    }
    action.release();
    text.release();
    // The link goes in only after the text is on the page. InsertHyperLink puts it around the
    // selection of an active editor, or else just keeps it with the text.
    made->InsertHyperLink(link);
    view.OnUpdateHint(nullptr, 2, made);
    view.DeselectAll();
    view.Select(made, FALSE);
    made->OnDoubleClick();
    return TRUE;
}

CGraphicObject* CTextDrops::CreatePictureObject(CTolvekObj* text) {
    auto* mine = dynamic_cast<CTextObject*>(text);
    return mine ? mine->CreatePictureObject() : nullptr;
}

BOOL CTextDrops::FillTextWithTexture(CTolvekViewBase& view, CTolvekObj* text, CTolvekObj* texture) {
    auto* mine = dynamic_cast<CTextObject*>(text);
    CTolvekDoc* page = view.GetPageDocument();
    if (!mine || !page)
        return FALSE;
    // Needs the text's editor to draw; without a picture the method answers FALSE before anything
    // has changed.
    std::unique_ptr<CGraphicObject> picture(mine->CreatePictureObject());
    if (!picture)
        return FALSE;
    // The filled picture is shown opaque, its background in the text's transparent colour.
    picture->SetTransparency(0);
    // The picture is filled before the page changes: a texture that cannot be laid in leaves the text,
    // its selection and its editing as they were, and the texture then goes to the background.
    std::unique_ptr<CImageBitmap> filled(picture->CopyImage());
    // A texture that is not a graphic object leaves tile null, which is handed to
    // FillBlackWithPicture as it is.
    auto* tiles = dynamic_cast<CGraphicObject*>(texture);
    std::unique_ptr<CImageBitmap> tile(tiles ? tiles->CopyImage() : nullptr);
    if (!filled || FillBlackWithPicture(filled.get(), tile.get()) != imaging::kSuccess)
        return FALSE;

    CPageEffectGroup group(page);
    // The plain pointer is kept because picture is released to the group in the try block, while
    // AddSetPicture still has to name the object.
    CGraphicObject* shown = picture.get();
    try {
        // Deselecting and closing the editor come before the replacement, so the text is no longer
        // selected or edited when the picture takes its place.
        view.Deselect(mine);
        mine->StopEditing();
        group.AddReplaceObject(mine, picture.release());
        group.AddSetPicture(shown, std::move(filled));
    } catch (const std::exception& e) {
        // The group takes back what it did when it goes.
        ReportUndoFailure(e);
        return FALSE;
    }
    if (!group.Record())
        return FALSE;
    page->RecalcPageSize();
    return TRUE;
}
