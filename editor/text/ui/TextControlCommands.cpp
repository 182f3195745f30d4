// The in-place editor's commands: cut, copy, paste and clear, the clipboard's formats read as HTML, links
// and anchors written into the text, search and replace, the HTML source and printing an HTML file.

#include "editor/model/page/DrawRect.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkMap.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/text/LinkMarkup.h"
#include "editor/text/TextClipboard.h"
#include "editor/text/TextFormatScript.h"
#include "editor/text/TextObject.h"
#include "editor/text/base/RTFControl.h"
#include "editor/text/ui/SearchReplaceDialog.h"
#include "editor/text/ui/TextControl.h"
#include "editor/text/ui/TextControlEditor.h"
#include "editor/view/PageViewInput.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"
#include "editor/view/ui/TolvekView.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/core/Utf8.h"
#include "platform/ui/CmdTarget.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include <glib-object.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <functional>

namespace {

// One field of a flat JSON answer of the editing layer: a number, a boolean or a string.
CString JsonField(const CString& json, const char* name) {
    // The quotes and the colon belong to the key, so "end" does not match inside a longer field
    // name. A missing field gives an empty string, the same as a field that holds an empty string.
    // Callers therefore test for the value they need, as InsertLink does with "true".
    const std::string key = std::string("\"") + name + "\":";
    const std::string& s = json.str();
    size_t at = s.find(key);
    if (at == std::string::npos)
        return {};
    at += key.size();
    if (at >= s.size())
        return {};
    // A number or boolean is handed back as its text up to the next comma or closing bracket. In
    // {"start":3,"end":7} the field end reads as "7".
    if (s[at] != '"') {
        const size_t end = s.find_first_of(",}]", at);
        return CString(s.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    std::string out;
    for (size_t i = at + 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"')
            break;
        if (c != '\\' || i + 1 >= s.size()) {
            out += c;
            continue;
        }
        const char e = s[++i];
        switch (e) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'u': {
            // An escape cut off by the end of the answer ends the reading; what was decoded before
            // it is still returned.
            if (i + 4 >= s.size())
                return CString(out);
            char32_t code = static_cast<char32_t>(std::strtoul(s.substr(i + 1, 4).c_str(), nullptr, 16));
            i += 4;
            // A character beyond U+FFFF comes as two escapes that must be joined before they are
            // written as UTF-8. With d83d and de00 the parts are 0x3D shifted to 0xF400 and 0x200,
            // and adding 0x10000 gives U+1F600. Here i stands on the last hex digit of the first
            // escape, so i + 6 is the last digit of the second.
            if (code >= 0xD800 && code <= 0xDBFF && i + 6 < s.size() && s[i + 1] == '\\' && s[i + 2] == 'u') {
                const auto low = static_cast<char32_t>(std::strtoul(s.substr(i + 3, 4).c_str(), nullptr, 16));
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
            }
            AppendUtf8(out, code);
            break;
        }
        // The escaped quote, backslash and slash stand for themselves.
        default:
            out += e;
        }
    }
    return CString(out);
}

// The fallback covers a missing or empty field only. Text that does not begin with a number reads
// as 0, since atoi reports no error.
int JsonInt(const CString& json, const char* name, int fallback = 0) {
    const CString value = JsonField(json, name);
    return value.IsEmpty() ? fallback : std::atoi(value.c_str());
}

// The text being edited as the Search / Replace dialog searches it: its plain text, positions in
// characters; a replacement is HTML pasted over the occurrence, one undo step each.
class CTextRangeSearchTarget : public ISearchTarget {
public:
    // Both references are borrowed. The target has to be gone before the control or the shared
    // live view is, so it should not be kept beyond the search that needed it.
    CTextRangeSearchTarget(CTextControl& control, CTextWebView& view) : m_control(control), m_view(view) {}
    // The text is turned into UTF-32 so that an index into the string is the same character
    // position that selectChars and replaceRanges take.
    std::u32string GetSearchText() override {
        CString text;
        m_view.Call("VantrelText.plainText()", &text);
        return ToChars(text);
    }
    // An empty answer reads as 0 and 0, a caret at the start of the text.
    void GetSelection(int& start, int& end) override {
        CString answer;
        m_view.Call("VantrelText.selectionChars()", &answer);
        start = JsonInt(answer, "start");
        end = JsonInt(answer, "end");
    }
    // The selection has to be made first, because EnsureSelectionVisible asks the layer for the
    // box of the current selection. The size is fitted before that, so that scrolling works with
    // the object's final height.
    void SelectFound(int start, int end) override {
        CString script;
        script.Format("VantrelText.selectChars(%d,%d)", start, end);
        m_view.Call(script);
        m_control.UpdateSize();
        m_control.EnsureSelectionVisible();
    }
    // Returns how many characters the occurrence takes up now, which is not the length of the
    // HTML: replacing with "<b>ab</b>" gives 2, not 9. The searcher needs this number to know
    // where the text after the replacement begins.
    int ReplaceRange(int start, int end, const CString& replacement) override {
        CString script;
        script.Format("VantrelText.selectChars(%d,%d)", start, end);
        m_view.Call(script);
        m_control.ReplaceSelection(replacement);
        CString answer;
        m_view.Call("VantrelText.selectionChars()", &answer);
        // The pasted content is the selection now.
        return JsonInt(answer, "end") - JsonInt(answer, "start");
    }
    // Replaces all the ranges in one script call and records them as one undo step, where
    // ReplaceRange records a step each time. The ranges (0,3) and (8,11) are sent as
    // [[0,3],[8,11]], with positions counted in the text as it was before the call.
    BOOL ReplaceRanges(const std::vector<std::pair<int, int>>& ranges, const CString& replacement) override {
        std::string list = "[";
        for (const auto& [start, end] : ranges) {
            if (list.size() > 1)
                list += ',';
            list += "[" + std::to_string(start) + "," + std::to_string(end) + "]";
        }
        list += "]";
        // Typing done so far is filed as its own step first; otherwise undoing the replacement
        // would take the typing back as well.
        m_control.RecordUndoSteps();
        CString answer;
        if (!m_view.Call("VantrelText.replaceRanges(" + CString(list) + "," + QuoteScriptString(replacement) +
                             ")",
                         &answer))
            return FALSE;
        m_control.RecordReplaceStep();
        return TRUE;
    }

private:
    CTextControl& m_control;
    CTextWebView& m_view;
};

// The clipboard's data in one format (a target name of the toolkit), or empty.
bool ReadClipboardFormat(const char* format, std::string& bytes) {
    // The clipboard must already be open, which GetClipboardHTML ensures with its locker. On
    // failure the bytes are left untouched, so calls for several formats can be chained with ||
    // and the first one that succeeds fills them.
    const wxDataFormat wanted(format);
    if (!wxTheClipboard->IsSupported(wanted))
        return false;
    wxCustomDataObject data(wanted);
    if (!wxTheClipboard->GetData(data))
        return false;
    bytes.assign(static_cast<const char*>(data.GetData()), data.GetSize());
    return true;
}

// Text of another program's clipboard in UTF-16 (some browsers write addresses so).
std::string FromUtf16IfWide(const std::string& bytes) {
    // A zero second byte is taken as the sign of little-endian UTF-16 whose first character is
    // below 256: the bytes 'h', 0, 't', 0 become "ht", while plain "ht" is returned as it is.
    // Reading ends at a zero character, and an odd last byte is ignored.
    if (bytes.size() < 2 || bytes[1] != '\0')
        return bytes;
    std::string out;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t c =
            static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (c == 0)
            break;
        AppendUtf8(out, c);
    }
    return out;
}

// A failed conversion gives an empty string, so a partly written result does not reach the text.
CString RichTextToHTML(const CString& rtf) {
    CRTFControl converter;
    converter.m_strRTF = rtf;
    CString html;
    return converter.ConvertToHTML(html) ? html : CString();
}

// The text of the first line of a list of addresses.
CString FirstLine(const std::string& text) {
    // Without a line break the position is npos and substr returns the whole text. In
    // text/x-moz-url data the address is on the first line and the page title on the second.
    const size_t end = text.find_first_of("\r\n");
    return CString(text.substr(0, end));
}

} // namespace

// Passing no parent means that a view which went with its window is not made again here. Callers
// get null both when this text is not being edited and when the view is gone, and must check for
// it each time.
CTextWebView* CTextControl::GetActiveView() {
    return IsActive() ? GetLiveView(nullptr) : nullptr;
}

// Files the edit a command has just made as one step from m_recorded to the present text. It must
// run after the script that changed the text, and RecordUndoSteps before that script; otherwise
// earlier typing ends up under the command's name.
void CTextControl::RecordCommandStep(const char* name) {
    CTextWebView* live = GetActiveView();
    if (!live)
        return;
    // Typing the layer counted before the command is part of this step.
    CString units;
    // The units are taken from the layer and dropped on purpose. Left there, the next RecordStep
    // would read them as fresh typing and try to file the same edit again.
    live->Call("VantrelText.takeUnits()", &units);
    // The new state is read from the object, not from the view, so the view's HTML and fitted
    // height have to be stored there first.
    Sync();
    m_pOwner->SetChanged(TRUE);
    CTextChangeAction::State now{m_pOwner->GetHTML(), m_pOwner->GetRect()};
    // A command that changed neither the text nor the rectangle leaves no empty step in the
    // history.
    if (now.html == m_recorded.html && now.rect == m_recorded.rect)
        return;
    CTolvekDoc* page = m_pOwner->GetDocument();
    if (CUndoHistory* history = GetPageHistory(page)) {
        auto step = std::make_unique<CTextChangeAction>(name, m_pOwner, m_recorded, now);
        // The text already holds the edit when the step is added. The step is released only after
        // the call has returned, so it is not lost if the call throws; from then on the history
        // owns it.
        history->AddAndExecute(step.get(), FALSE);
        step.release();
    } else if (page) {
        page->SetModifiedFlag();
    }
    // The next step starts from this state. If it were not moved on, the following edit's step
    // would also contain this one.
    m_recorded = now;
}

BOOL CTextControl::DoCommand(UINT id, CHyperLink* link) {
    CTextWebView* live = GetActiveView();
    // Not being edited: the caller keeps what it handed in.
    if (!live)
        return FALSE;
    // From here the link belongs to this call. The insert commands pass it on to InsertLink; with
    // other commands it is deleted on return.
    std::unique_ptr<CHyperLink> owned(link);
    // Pending typing becomes a step before the command runs. For Undo this matters most: the
    // page's history then has the latest typing on top, and that is what is taken back first.
    RecordUndoSteps();
    BOOL done = TRUE;
    switch (id) {
    case IDS_INSERT_HYPERLINK:
    case IDS_INSERT_ANCHOR:
        InsertLink(owned.release());
        break;
    // Clear empties the whole text, not just the selection. It goes through PasteHTML with nothing
    // to paste, so it can be undone like a paste.
    case ID_EDIT_CLEAR:
        live->Call("VantrelText.selectAll()");
        PasteHTML("");
        break;
    case ID_EDIT_COPY:
        live->GetView()->Copy();
        break;
    case ID_EDIT_CUT:
        // The web view cuts by itself, outside the editing layer's own calls, so the change has to
        // be recorded here.
        live->GetView()->Cut();
        RecordCommandStep("Typing");
        break;
    case ID_EDIT_PASTE: {
        // A clipboard with nothing the text can take is left as it is, and the text too.
        const CString html = GetClipboardHTML();
        if (!html.IsEmpty())
            PasteHTML(html);
        break;
    }
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO:
        if (CTolvekViewBase* view = CTolvekViewBase::GetActivePageView()) {
            if (id == ID_EDIT_UNDO)
                view->OnEditUndo();
            else
                view->OnEditRedo();
        }
        break;
    case ID_EDIT_HTML_SOURCE:
        EditHTMLSource();
        break;
    case ID_SEARCH_REPLACE:
        OpenSearch();
        break;
    case ID_REMOVE_LINK:
        live->Call("VantrelText.removeLinks()");
        RecordCommandStep("Paste Text");
        break;
    default:
        done = FALSE;
    }
    // Editing may have ended during the command, for example while a dialog was open, so both the
    // active state and the view are asked for again instead of relying on the pointer from the
    // start.
    if (done && IsActive()) {
        m_pOwner->SetChanged(TRUE);
        UpdateSize();
        if (CTextWebView* view = GetActiveView())
            view->Focus();
    }
    return done;
}

BOOL CTextControl::CopyHTMLToClipboard(const CString& html) {
    // The locker keeps the clipboard open for this scope and closes it on every return.
    wxClipboardLocker locker;
    if (!locker) {
        GetUserPrompts().ShowError(LoadStringById(IDS_CLIPBOARD_BUSY));
        return FALSE;
    }
    // One object offers the HTML in two formats, so that the receiving program can choose. The
    // composite owns the parts added to it, and the clipboard owns the composite once SetData is
    // called, so nothing is deleted here.
    auto* both = new wxDataObjectComposite;
    auto* plain = new wxCustomDataObject(wxDataFormat("text/html"));
    plain->SetData(html.GetLength(), html.c_str());
    both->Add(plain, true);
    const std::string block = MakeHTMLFormatBlock(html);
    auto* marked = new wxCustomDataObject(wxDataFormat("HTML Format"));
    marked->SetData(block.size(), block.data());
    both->Add(marked);
    return wxTheClipboard->SetData(both) ? TRUE : FALSE;
}

CString CTextControl::GetClipboardHTML() {
    wxClipboardLocker locker;
    if (!locker)
        return {};
    std::string bytes;
    ClipboardTextFormat format = ClipboardTextFormat::None;
    // The formats are tried from richest to plainest. Programs often offer the same content in
    // several of them, and plain text comes last because taking it first would lose links and
    // formatting.
    if (ReadClipboardFormat("HTML Format", bytes) || ReadClipboardFormat("text/html", bytes)) {
        format = ClipboardTextFormat::Html;
        bytes = FromUtf16IfWide(bytes);
    } else if (ReadClipboardFormat("UniformResourceLocator", bytes)) {
        format = ClipboardTextFormat::Url;
    } else if (ReadClipboardFormat("text/x-moz-url", bytes)) {
        format = ClipboardTextFormat::Url;
        bytes = FirstLine(FromUtf16IfWide(bytes)).str();
    } else if (ReadClipboardFormat("text/rtf", bytes) || ReadClipboardFormat("application/rtf", bytes) ||
               ReadClipboardFormat("Rich Text Format", bytes)) {
        format = ClipboardTextFormat::RichText;
    } else if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
        wxTextDataObject text;
        if (wxTheClipboard->GetData(text)) {
            format = ClipboardTextFormat::PlainText;
            bytes = std::string(text.GetText().utf8_str());
        }
    }
    // Rich text is passed as a function, so it is read only if the conversion asks for it. That
    // read still finds the clipboard open, because the locker lives until the return expression
    // has been worked out.
    auto richText = [] {
        std::string rtf;
        if (ReadClipboardFormat("text/rtf", rtf) || ReadClipboardFormat("application/rtf", rtf) ||
            ReadClipboardFormat("Rich Text Format", rtf))
            return ClipboardBytesToText(rtf);
        return CString();
    };
    return ClipboardDataToHTML(format, ClipboardBytesToText(bytes), richText, RichTextToHTML);
}

void CTextControl::PasteHTML(const CString& html) {
    CTextWebView* live = GetActiveView();
    if (!live)
        return;
    // When DoCommand has already done this, the second call finds no new units and records
    // nothing. It is needed for callers that paste directly.
    RecordUndoSteps();
    // Quoting turns the HTML into a script string literal, so quotes and line breaks in it do not
    // end the call early.
    live->Call("VantrelText.pasteHTML(" + QuoteScriptString(html) + ")");
    RecordCommandStep("Paste Text");
    UpdateSize();
}

BOOL CTextControl::InsertLink(CHyperLink* link) {
    // The link is taken over on all paths, including those where nothing is written, so the caller
    // must not use or delete it afterwards. TRUE does not tell whether the text has changed.
    std::unique_ptr<CHyperLink> owned(link);
    CTextWebView* live = GetActiveView();
    if (!live || !owned)
        return TRUE;
    CString answer;
    // The layer answers with what the markup depends on: the selected text, what follows it and
    // whether it is centred. Without "ok" nothing is inserted and no step is recorded.
    live->Call("VantrelText.prepareLink()", &answer);
    if (JsonField(answer, "ok") != "true")
        return TRUE;
    if (owned->IsRemoved()) {
        // Only the unlinking takes place.
        RecordCommandStep("Paste Text");
        return TRUE;
    }
    // A path of a single space counts as no path and is emptied before the markup is built from
    // it.
    if (owned->GetFilePath() == " ")
        owned->SetFilePath("");
    const CString html = MakeLinkHTML(*owned, JsonField(answer, "text"), JsonField(answer, "following"),
                                      JsonField(answer, "centred") == "true");
    live->Call("VantrelText.insertLink(" + QuoteScriptString(html) + ")");
    RecordCommandStep("Paste Text");
    UpdateSize();
    return TRUE;
}

CString CTextControl::GetSelectedLinkHTML() {
    CTextWebView* live = GetActiveView();
    CString html;
    if (live)
        live->Call("VantrelText.selectedLink()", &html);
    return html;
}

CHyperLink* CTextControl::GetSelectedLink() {
    const CString html = GetSelectedLinkHTML();
    if (html.IsEmpty())
        return nullptr;
    // The link is built anew from the markup on each call, so two calls give two objects. The text
    // object keeps it, and the caller must not delete it.
    auto* link = new CHyperLink(html.c_str(), m_pOwner->GetDocument());
    m_pOwner->KeepLink(link);
    return link;
}

BOOL CTextControl::HasSelectedText() {
    CTextWebView* live = GetActiveView();
    CString range;
    if (!live || !live->Call("VantrelText.selectionChars()", &range))
        return FALSE;
    // A caret has start equal to end and so counts as no selection, as does an answer without the
    // two fields.
    return JsonInt(range, "end") > JsonInt(range, "start");
}

int CTextControl::GetAnchorCount() {
    CTextWebView* live = GetActiveView();
    CString count;
    // While editing, the view is asked because it knows of anchors not yet stored in the object;
    // otherwise the object's own count is used.
    if (!live || !live->Call("VantrelText.anchorCount()", &count))
        return m_pOwner->GetAnchorCount();
    return std::atoi(count.c_str());
}

void CTextControl::AddLinkAreas(CLinkMap* map) {
    if (!map)
        return;
    // The renderer lays the text out at the object's width when the editor does not show it.
    CTextWebView* view = GetActiveView();
    if (!view) {
        view = GetRenderer();
        const CRect rect = m_pOwner->GetRect();
        CString width;
        width.Format("document.documentElement.style.width='%ldpx'", static_cast<long>(rect.Width()));
        // The width is set before the text is loaded, so that lines wrap as they do in the object
        // and the link boxes match. For an object 300 wide the script sets '300px'.
        if (!view || !view->Call(width) || !view->Load(m_pOwner->GetHTML()))
            return;
    }
    CString answer;
    if (!view->Call("VantrelText.linkAreas()", &answer))
        return;
    // The layer's boxes are measured from the text's top-left corner, and this offset moves them
    // to the object's place. In a text at (100,200) the box 5,10,45,26 becomes 105,210,145,226.
    const CPoint origin = m_pOwner->GetRect().TopLeft();
    // Each link: {"rects":[{...},...],"html":"..."}.
    for (int at = answer.Find("{\"rects\":"); at >= 0; at = answer.Find("{\"rects\":", at + 1)) {
        const int htmlAt = answer.Find("\"html\":", at);
        if (htmlAt < 0)
            break;
        // JsonField takes the first match, so starting just before this key yields this link's
        // HTML and not that of a later one.
        const CString html = JsonField(answer.Mid(htmlAt - 1), "html");
        // The piece ends where this link's HTML begins, which keeps the inner loop from running
        // into the boxes of the next link.
        const CString rects = answer.Mid(at, htmlAt - at);
        for (int r = rects.Find("{\"left\":"); r >= 0; r = rects.Find("{\"left\":", r + 1)) {
            const CString one = rects.Mid(r);
            CRect box(JsonInt(one, "left"), JsonInt(one, "top"), JsonInt(one, "right"),
                      JsonInt(one, "bottom"));
            if (box.IsRectEmpty())
                continue;
            box.OffsetRect(origin.x, origin.y);
            // Each box gets its own link object and area. A link wrapped over two lines therefore
            // makes two areas that do not share a link.
            auto* link = new CHyperLink(html.c_str(), m_pOwner->GetDocument());
            link->ReplacePageNamesWithFileNames();
            auto* area = new CDrawRect(box);
            area->SetLink(link);
            map->AddArea(area);
        }
    }
}

std::unique_ptr<ISearchTarget> CTextControl::GetSearchRange() {
    CTextWebView* live = GetActiveView();
    if (!live)
        return nullptr;
    return std::make_unique<CTextRangeSearchTarget>(*this, *live);
}

void CTextControl::OpenSearch() {
    if (!GetActiveView())
        return;
    RecordUndoSteps();
    wxWindow* parent = GetLiveView(nullptr)->GetView()->GetParent();
    CSearchReplaceDialog dialog(this, parent);
    // The dialog runs events until it closes, so the view is asked for again afterwards before it
    // gets the focus.
    const int result = dialog.DoModal();
    if (result == IDOK)
        m_pOwner->SetChanged(TRUE);
    if (CTextWebView* live = GetActiveView())
        live->Focus();
}

BOOL CTextControl::FindText(const CString& text, BOOL matchCase) {
    // A failed search leaves m_nFindPos where it was and does not start over from the beginning,
    // so repeating it on the same text fails again.
    return FindFrom(text, matchCase, static_cast<size_t>(std::max(m_nFindPos, 0)), 0);
}

BOOL CTextControl::FindOccurrence(const CString& text, BOOL matchCase, int occurrence) {
    // Occurrences count from 0, so 2 selects the third match; a negative number is taken as 0. A
    // later FindText goes on from the match found here.
    return FindFrom(text, matchCase, 0, std::max(occurrence, 0));
}

BOOL CTextControl::FindFrom(const CString& text, BOOL matchCase, size_t from, int skip) {
    CTextWebView* live = GetActiveView();
    if (!live || text.IsEmpty())
        return FALSE;
    CTextRangeSearchTarget target(*this, *live);
    const std::u32string all = target.GetSearchText();
    const std::u32string find = ToChars(text);
    // Without matching case, both strings are raised to capitals for a to z and the Latin-1
    // letters: 0xE9 becomes 0xC9, while the division sign 0xF7 is left alone. One character is
    // replaced by one character, so a position in the folded text is valid in the original.
    auto fold = [matchCase](std::u32string s) {
        if (!matchCase)
            for (char32_t& c : s)
                if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
                    c -= 32;
        return s;
    };
    const std::u32string haystack = fold(all), needle = fold(find);
    size_t at = from > all.size() ? std::u32string::npos : haystack.find(needle, from);
    // Each further search starts one character after the last match, so overlapping matches count:
    // "aa" is found in "aaa" at 0 and again at 1.
    for (; skip > 0 && at != std::u32string::npos; --skip)
        at = haystack.find(needle, at + 1);
    if (at == std::u32string::npos)
        return FALSE;
    target.SelectFound(static_cast<int>(at), static_cast<int>(at + find.size()));
    // The next search begins after this match's first character.
    m_nFindPos = static_cast<int>(at) + 1;
    m_pOwner->SetChanged(TRUE);
    return TRUE;
}

void CTextControl::EnsureSelectionVisible() {
    CTextWebView* live = GetActiveView();
    auto* view = live ? dynamic_cast<CTolvekViewBase*>(live->GetView()->GetParent()) : nullptr;
    // An answer without "left" means that the selection has no box, and the page is then not
    // scrolled.
    CString box;
    if (!view || !live->Call("VantrelText.selectionBox()", &box) || JsonField(box, "left").IsEmpty())
        return;
    // The text's document starts at the object's top-left corner.
    CPageViewInput::EnsureCaretVisible(*view, CPoint(JsonInt(box, "left"), JsonInt(box, "top")));
}

void CTextControl::ReplaceSelection(const CString& html) {
    CTextWebView* live = GetActiveView();
    if (!live)
        return;
    RecordUndoSteps();
    CString range;
    live->Call("VantrelText.selectionChars()", &range);
    CString answer;
    CString script;
    // Only the positions go through Format; the HTML is appended afterwards, so a percent sign in
    // it is not read as a format code. For a selection from 4 to 9 the script begins with
    // replaceChars(4,9, and the quoted HTML follows.
    script.Format("VantrelText.replaceChars(%d,%d,", JsonInt(range, "start"), JsonInt(range, "end"));
    live->Call(script + QuoteScriptString(html) + ")", &answer);
    RecordReplaceStep();
}

void CTextControl::RecordReplaceStep() {
    RecordCommandStep(LoadStringById(IDS_REPLACE_TEXT));
    UpdateSize();
}

void CTextControl::EditHTMLSource() {
    CTextWebView* live = GetActiveView();
    if (!live)
        return;
    RecordUndoSteps();
    // RecordUndoSteps returns early when there are no new units, so the object is brought up to
    // date separately before its HTML is shown as source.
    Sync();
    wxWindow* owner = live->GetView()->GetParent();
    CTextControlEditor editor(owner);
    editor.SetHTMLText(m_pOwner->GetHTML());
    if (editor.DoModal() != IDOK || !IsActive())
        return;
    CString html;
    editor.GetHTMLText(html);
    html.Replace("\r\n", "");
    m_pOwner->LoadHTML(html);
    // The view is loaded from the object, not from the dialog's string, so both hold the same form
    // of the text. m_recorded still has the text from before the dialog, which makes the whole
    // source edit one step.
    live->Load(m_pOwner->GetHTML());
    RecordCommandStep("Paste Text");
    live->Focus();
    UpdateSize();
}

// Printing -----------------------------------------------------------------------------------------------

namespace {
constexpr int kPrintLoadTimeLimitMs = 15000;
// This time starts once the print dialog has closed, so the time the user spends in the dialog
// does not count.
constexpr int kPrintTimeLimitMs = 60000;

// Finds a function in the libraries already loaded into the process, so the program needs no
// direct link to it. The result is null when the function is absent and has to be checked before
// use.
template <class Fn> Fn Lookup(const char* name) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_DEFAULT, name));
}

// A file's address, every character that needs it escaped.
wxString FileUri(const CString& path) {
    // The conversion fails for a path that is not absolute; the plain prefix is then put before it
    // without escaping. On success a space in the path becomes %20.
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    const wxString out = uri ? wxString::FromUTF8(uri) : wxString::FromUTF8(("file://" + path).c_str());
    g_free(uri);
    return out;
}

struct PrintWait {
    bool finished = false;
    bool failed = false;
    CString error;
};

// Runs the program's events until done or the time is up.
template <class Done> bool WaitFor(Done done, int timeLimitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeLimitMs);
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    wxGUIEventLoop own;
    std::unique_ptr<wxEventLoopActivator> activate;
    // With no event loop running, one is made active for the length of the wait, and the activator
    // restores the former state on return.
    if (!loop) {
        activate = std::make_unique<wxEventLoopActivator>(&own);
        loop = &own;
    }
    while (!done()) {
        // The limit is checked between rounds of events, so a handler that takes long can stretch
        // the wait beyond it.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        while (loop->Pending())
            loop->Dispatch();
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
        // The condition is tested again so that success returns without a pause; the short sleep
        // keeps an idle wait from using the processor constantly.
        if (!done())
            wxMilliSleep(2);
    }
    return true;
}
} // namespace

BOOL CTextControl::PrintPreview(const CString& path, CString* error, const CString& pdfPath) {
    CString file = path;
    file.Replace("\\", "/");
    // Returns FALSE so that a failure can be reported and returned, or stored as the result, in
    // one expression. The caller may pass no place for the reason.
    auto fail = [error](const CString& reason) {
        if (error)
            *error = reason;
        return FALSE;
    };
    using NewFn = void* (*)(void*);
    using RunDialogFn = int (*)(void*, void*);
    using PrintFn = void (*)(void*);
    using SettingsNewFn = void* (*)();
    using SettingsSetFn = void (*)(void*, const char*, const char*);
    using SetSettingsFn = void (*)(void*, void*);
    static const auto newOperation = Lookup<NewFn>("webkit_print_operation_new");
    static const auto runDialog = Lookup<RunDialogFn>("webkit_print_operation_run_dialog");
    static const auto print = Lookup<PrintFn>("webkit_print_operation_print");
    static const auto settingsNew = Lookup<SettingsNewFn>("gtk_print_settings_new");
    static const auto settingsSet = Lookup<SettingsSetFn>("gtk_print_settings_set");
    static const auto setSettings = Lookup<SetSettingsFn>("webkit_print_operation_set_print_settings");
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        return fail("no web engine");

    // A hidden browser of its own, as large as a screen page.
    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "Print", wxPoint(20, 20), wxSize(640, 480), wxFRAME_NO_TASKBAR);
    wxWebView* view =
        wxWebView::New(frame, wxID_ANY, wxWebViewDefaultURLStr, wxDefaultPosition, wxSize(640, 480));
    if (!view) {
        frame->Destroy();
        return fail("no web view");
    }
    bool loaded = false, loadFailed = false;
    CString loadError;
    // A path that already contains "://" is used as an address unchanged.
    const wxString url = file.Find("://") >= 0 ? wxString::FromUTF8(file.c_str()) : FileUri(file);
    view->Bind(wxEVT_WEBVIEW_LOADED, [&](wxWebViewEvent& event) {
        // A new view may report its blank start page as loaded, which must not be mistaken for the
        // requested page.
        if (event.GetURL() != "about:blank")
            loaded = true;
    });
    view->Bind(wxEVT_WEBVIEW_ERROR, [&](wxWebViewEvent& event) {
        loadFailed = true;
        loadError = CString(std::string(event.GetString().utf8_str()));
    });
    view->LoadURL(url);
    BOOL result = TRUE;
    if (!WaitFor([&] { return loaded || loadFailed; }, kPrintLoadTimeLimitMs)) {
        result = fail("the page did not load in time");
    } else if (loadFailed) {
        result = fail(loadError.IsEmpty() ? CString("the page could not be loaded") : loadError);
    } else if (!newOperation || !runDialog || !print) {
        result = fail("printing is not available");
    } else {
        void* operation = newOperation(view->GetNativeBackend());
        auto* wait = new PrintWait;
        g_signal_connect(
            operation, "finished",
            G_CALLBACK(+[](void*, gpointer data) { static_cast<PrintWait*>(data)->finished = true; }), wait);
        // WebKit sends "finished" after "failed" as well, so the failed flag, not the end of the
        // wait, decides the result.
        g_signal_connect(operation, "failed", G_CALLBACK(+[](void*, GError* err, gpointer data) {
                             auto* w = static_cast<PrintWait*>(data);
                             w->failed = true;
                             w->error = err && err->message ? err->message : "printing failed";
                         }),
                         wait);
        bool started = true;
        if (!pdfPath.IsEmpty() && settingsNew && settingsSet && setSettings) {
            void* settings = settingsNew();
            settingsSet(settings, "printer", "Print to File");
            settingsSet(settings, "output-file-format", "pdf");
            settingsSet(settings, "output-uri", FileUri(pdfPath).utf8_str());
            setSettings(operation, settings);
            // The operation holds its own reference to the settings, so this one is given up.
            g_object_unref(settings);
            print(operation);
        } else {
            // The toolkit's print dialog has its own preview; Cancel prints nothing.
            constexpr int kResponsePrint = 0;
            // After Cancel there is no job to wait for, and the result stays TRUE: declining to
            // print is not an error.
            started = runDialog(operation, nullptr) == kResponsePrint;
        }
        if (started && !WaitFor([wait] { return wait->finished || wait->failed; }, kPrintTimeLimitMs))
            result = fail("printing did not end in time");
        else if (started && wait->failed)
            result = fail(wait->error);
        // After a time-out the job may still be running and send its signals later. The handlers
        // that write into wait are therefore disconnected before it is deleted.
        g_signal_handlers_disconnect_matched(operation, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, wait);
        g_object_unref(operation);
        delete wait;
    }
    frame->Destroy();
    return result;
}

namespace {
// Runs the work from the program's own event queue once no script of the live view waits. Commands that
// open dialogs and menus must not run inside a callback of the toolkit's main loop: a modal loop started
// there receives no keyboard input.
void RunWhenNoScriptWaits(std::function<void()> work) {
    if (!wxTheApp)
        return;
    // The lambda is mutable because the work is moved out of it when it has to be put off.
    wxTheApp->CallAfter([work = std::move(work)]() mutable {
        CTextWebView* view = CTextControl::GetLiveView(nullptr);
        if (view && view->IsInCall()) {
            // Asked again a moment later: queued at once it would come back within the same wait.
            auto tick = +[](gpointer data) -> gboolean {
                auto* later = static_cast<std::function<void()>*>(data);
                RunWhenNoScriptWaits(std::move(*later));
                delete later;
                return G_SOURCE_REMOVE;
            };
            // The toolkit's timer passes only a pointer, so the work is moved to the heap; tick
            // hands it on for another try and deletes the empty holder.
            g_timeout_add(1, tick, new std::function<void()>(std::move(work)));
            return;
        }
        work();
    });
}
} // namespace

// Keys and the context menu -----------------------------------------------------------------------------

BOOL CTextControl::OnCommandKey(int letter) {
    UINT id = 0;
    // Both cases are listed because Shift or Caps Lock changes the letter that arrives.
    switch (letter) {
    case 'C':
    case 'c':
        id = ID_EDIT_COPY;
        break;
    case 'E':
    case 'e':
        id = ID_EDIT_HTML_SOURCE;
        break;
    case 'F':
    case 'f':
        id = ID_SEARCH_REPLACE;
        break;
    case 'V':
    case 'v':
        id = ID_EDIT_PASTE;
        break;
    case 'X':
    case 'x':
        id = ID_EDIT_CUT;
        break;
    case 'Y':
    case 'y':
        id = ID_EDIT_REDO;
        break;
    case 'Z':
    case 'z':
        id = ID_EDIT_UNDO;
        break;
    default:
        return FALSE;
    }
    // TRUE means that the key was taken, not that the command is done: it runs later, when the
    // text may no longer be the one being edited.
    RunWhenNoScriptWaits([id] { RunViewCommand(id); });
    return TRUE;
}

BOOL CTextControl::RunViewCommand(UINT id) {
    // The page view's command, which hands it to the text being edited.
    if (auto* view = dynamic_cast<CTolvekView*>(CTolvekViewBase::GetActivePageView())) {
        wxCommandEvent command(wxEVT_MENU, CommandToWxId(id));
        command.SetEventObject(view);
        if (view->OnCmdMsg(command))
            return TRUE;
    }
    // Used when the view is missing or did not take the command. The active text is looked up at
    // this moment, and no link is handed over.
    if (s_pActive)
        return s_pActive->DoCommand(id);
    return FALSE;
}

void CTextControl::ConnectContextMenu(CTextWebView* live) {
    using ButtonFn = gboolean (*)(const void*, guint*);
    using CoordsFn = gboolean (*)(const void*, gdouble*, gdouble*);
    static const auto button = Lookup<ButtonFn>("gdk_event_get_button");
    static const auto coords = Lookup<CoordsFn>("gdk_event_get_coords");
    void* widget = live ? live->GetView()->GetNativeBackend() : nullptr;
    if (!widget || !button || !coords)
        return;
    auto pressed = +[](void*, void* event, gpointer) -> gboolean {
        guint which = 0;
        gdouble x = 0, y = 0;
        // Other buttons are passed on to the web view. TRUE at the end stops the right click
        // there, so the view's own menu does not open as well.
        if (!button(event, &which) || which != 3 || !s_pActive)
            return FALSE;
        coords(event, &x, &y);
        // Shown once no script of the view waits: the menu runs an event loop of its own.
        struct Place {
            int x, y;
        };
        // The position is copied now because the event no longer exists when the menu is shown.
        const Place place{static_cast<int>(x), static_cast<int>(y)};
        RunWhenNoScriptWaits([place] { ShowContextMenu(place.x, place.y); });
        return TRUE;
    };
    g_signal_connect(widget, "button-press-event", G_CALLBACK(pressed), nullptr);
}

void CTextControl::ShowContextMenu(int x, int y) {
    CTextWebView* live = s_pActive ? GetLiveView(nullptr) : nullptr;
    wxWindow* parent = live ? live->GetView()->GetParent() : nullptr;
    if (!parent)
        return;
    auto item = [](wxMenu& menu, UINT id, const char* text) { menu.Append(CommandToWxId(id), text); };
    wxMenu menu;
    item(menu, ID_EDIT_UNDO, "Undo\tCtrl+Z");
    item(menu, ID_EDIT_REDO, "Redo\tCtrl+Y");
    menu.AppendSeparator();
    item(menu, ID_EDIT_CUT, "Cut\tCtrl+X");
    item(menu, ID_EDIT_COPY, "Copy\tCtrl+C");
    item(menu, ID_EDIT_PASTE, "Paste\tCtrl+V");
    item(menu, ID_EDIT_CLEAR, "Clear");
    menu.AppendSeparator();
    item(menu, ID_FORMAT_FONT, "Font...");
    // The parent menu owns a submenu once it is appended, so neither submenu is deleted here.
    auto* format = new wxMenu;
    item(*format, ID_FORMAT_BOLD, "Bold Text\tCtrl+B");
    item(*format, ID_FORMAT_ITALIC, "Italic Text\tCtrl+I");
    item(*format, ID_FORMAT_UNDERLINE, "Underline Text\tCtrl+U");
    format->AppendSeparator();
    item(*format, ID_FORMAT_ALIGN_LEFT, "Left Justify\tAlt+L");
    item(*format, ID_FORMAT_ALIGN_CENTER, "Center Justify\tAlt+C");
    item(*format, ID_FORMAT_ALIGN_RIGHT, "Right Justify\tAlt+R");
    item(*format, ID_FORMAT_ALIGN_FULL, "Full Justify\tAlt+U");
    format->AppendSeparator();
    item(*format, ID_FORMAT_INCREASE_INDENT, "Increase Paragraph Indent");
    item(*format, ID_FORMAT_DECREASE_INDENT, "Decrease Paragraph Indent");
    format->AppendSeparator();
    item(*format, ID_FORMAT_HEADING_UP, "Increase Heading Size");
    format->AppendSeparator();
    item(*format, ID_FORMAT_FIRST_LINE_INDENT, "Indent First Line");
    item(*format, ID_FORMAT_PARAGRAPH_INDENT, "Indent Paragraph");
    format->AppendSeparator();
    item(*format, ID_FORMAT_SPECIAL_CHARACTERS, "Special Characters");
    menu.AppendSubMenu(format, "Format");
    item(menu, ID_TEXT_COLOR, "Text Color...");
    auto* background = new wxMenu;
    item(*background, ID_TRANSPARENT_TEXT_BACKGROUND, "Transparent Text Background");
    item(*background, ID_TEXT_BACKGROUND_COLOR, "Text Background Color..");
    menu.AppendSubMenu(background, "Text Background Color");
    menu.AppendSeparator();
    item(menu, ID_CHANGE_LINK, "Add/Edit Link");
    item(menu, ID_REMOVE_LINK, "Remove Link");
    item(menu, ID_REMOVE_ANCHOR, "Remove Anchor");
    menu.AppendSeparator();
    item(menu, ID_EDIT_HTML_SOURCE, "Edit HTML Source\tCtrl+E");
    item(menu, ID_SEARCH_REPLACE, "Search/Replace\tCtrl+F");
    menu.AppendSeparator();
    item(menu, ID_OBJECT_PROPERTIES, "Properties...");
    // The chosen command goes to the page view, which routes it like the main menu's.
    const wxPoint at = live->GetView()->GetPosition() + wxPoint(x, y);
    const int chosen = parent->GetPopupMenuSelectionFromUser(menu, at);
    if (chosen == wxID_NONE)
        return;
    RunViewCommand(WxIdToCommand(chosen));
}
