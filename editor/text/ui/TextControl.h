#pragma once
// The in-place editor of one text object. The web view it edits in is shared: one live editor view is
// moved over whichever text is being edited, and one hidden renderer view draws the others into
// pictures, since every web view costs a process of its own.

#include "editor/text/SearchReplace.h"
#include "editor/text/TextChangeAction.h"
#include "editor/text/TextEditorService.h"
#include "editor/text/TextFormatScript.h"
#include "editor/text/ui/TextWebView.h"

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <cairo.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CHyperLink;
class CLinkMap;
class CTextObject;
class wxWindow;

class CTextControl : public ITextObjectEditor {
public:
    explicit CTextControl(CTextObject* owner) : m_pOwner(owner) {}
    // A text that goes while edited takes nothing more from the view.
    ~CTextControl() override;
    CTextControl(const CTextControl&) = delete;
    CTextControl& operator=(const CTextControl&) = delete;

    // Opens the text in the live editor view, placed over the object in the page view's window (moved by
    // the view's scroll position) with the keyboard. An editor open on another text closes first. FALSE
    // when the view cannot be had.
    BOOL Activate(wxWindow* pageView, CPoint scroll = CPoint(0, 0));
    // Opens the text in the active page view.
    BOOL Activate() override;
    // Ends editing: the serializer's HTML goes into the object and the view is hidden. A change becomes
    // one step of the page's history.
    void Deactivate() override;
    BOOL IsActive() const override { return s_pActive == this; }
    void Sync() override;
    void RecordUndoSteps() override;
    void Reload() override;
    // Enter: a line break, and a second one at once a paragraph.
    void Enter();
    void Draw(CDC* dc, const CRect& rect) override;
    // Formatting: while editing, the selection (or, without one, the whole text) of the live view; a
    // text not being edited is formatted whole in the hidden renderer. Ctrl held steps indents back and
    // makes headings smaller.
    UINT ApplyFormat(const CTextFormatState& change, CUndoGroup* group) override;
    void GetFormat(CTextFormatState& state) override;
    // The bullet choice a list change asks for; the bullet dialog unless a test gives its own.
    static void SetBulletChooser(std::function<BulletChoice()> chooser);
    // TRUE once the renderer gave the idle text's picture.
    BOOL HasPicture() const { return m_pPicture != nullptr; }
    // The picture drawn by the renderer at once (publishing as a picture), with the time limit.
    BOOL DrawNow(CDC* dc, const CRect& rect, int timeLimitMs) override;
    std::vector<std::pair<CString, CRect>> GetDrawnLinks() override;
    // While editing, the object's height follows its content (unless its size is locked).
    void UpdateSize();
    // A picture of the text drawn by the hidden renderer at the object's width, or null when none came
    // within the time limit. The caller owns it.
    cairo_surface_t* RenderSnapshot(int timeLimitMs);

    // Edit commands, the clipboard, links and anchors, search and printing (TextControlCommands.cpp).
    BOOL DoCommand(UINT id, CHyperLink* link = nullptr) override;
    // Puts the HTML on the clipboard ("text/html", and the "HTML Format" block); FALSE when the clipboard
    // cannot be had.
    static BOOL CopyHTMLToClipboard(const CString& html);
    // The clipboard's best format as HTML; empty when it holds none or cannot be had.
    static CString GetClipboardHTML();
    // Pastes HTML (made safe first) in place of the selection, as one undo step.
    void PasteHTML(const CString& html);
    // Writes the link (or anchor) around the selection; the editor takes the link over.
    BOOL InsertLink(CHyperLink* link);
    // The link at the selection as HTML (the whole link is then selected), or empty.
    CString GetSelectedLinkHTML();
    // The link at the selection, kept in the object's retired links, or null.
    CHyperLink* GetSelectedLink() override;
    BOOL HasSelectedText() override;
    int GetAnchorCount();
    // Adds an area for each box of each link to the map, in the text's own coordinates.
    void AddLinkAreas(CLinkMap* map);
    // Runs the Search / Replace dialog on the text.
    void OpenSearch();
    // The text as the Search / Replace dialog searches it; null while the text is not being edited.
    std::unique_ptr<ISearchTarget> GetSearchRange();
    // Selects the next occurrence of the text from the last one found; FALSE when there is none.
    BOOL FindText(const CString& text, BOOL matchCase);
    BOOL FindOccurrence(const CString& text, BOOL matchCase, int occurrence) override;
    // Scrolls the page view so that the start of the selection is in sight.
    void EnsureSelectionVisible();
    // Pastes HTML over the selection as one "Replace Text" step.
    void ReplaceSelection(const CString& html);
    // The edits since the last step as one "Replace Text" step.
    void RecordReplaceStep();
    // Edits the text's HTML as source in the HTML editor.
    void EditHTMLSource();
    // Loads the HTML file into a hidden web view and runs the print dialog on it; FALSE, with the reason
    // in error, when the page did not load within the time limit or printing failed. With pdfPath the page
    // is printed into that PDF file without a dialog.
    static BOOL PrintPreview(const CString& path, CString* error = nullptr, const CString& pdfPath = {});
    // Ctrl with C, E, F, V, X, Y or Z while editing runs the page view's command; FALSE for other keys.
    static BOOL OnCommandKey(int letter);
    // The context menu of the text being edited, at a point of the live view.
    static void ShowContextMenu(int x, int y);
    // Runs a command as the page view's menu would, the text's editor taking it when the view does not.
    static BOOL RunViewCommand(UINT id);
    // The right button in the live view opens that menu.
    static void ConnectContextMenu(CTextWebView* live);

    // The two shared views, made when first needed.
    static CTextWebView* GetLiveView(wxWindow* parent);
    static CTextWebView* GetRenderer();
    // Closes both views (the program ends or the last page view goes).
    static void CloseViews();

private:
    // The renderer draws the queued texts one at a time, after the message that asked.
    static void RenderQueued();
    // The live view's keys reach the editor through the toolkit's own key signals: letters never come
    // as key events of the window layer.
    static void ConnectKeys(CTextWebView* live);
    // One undo step from the text last recorded to the text now; without new edits in the editor only
    // when always is set (editing ends).
    void RecordStep(BOOL always);
    // After a key: the units that ended (a paste, the typing before it) go to the page's history.
    void RecordEndedUnits();
    // Steps for the units of the list (name, text as stored before it); its last entry holds the text
    // where they end.
    void RecordUnits(const std::vector<std::pair<CString, CString>>& list, const CRect& rect);

    // The layer's last reading of the format, reused while the toolbar asks for it command by command.
    CString m_strFormat;
    long long m_nFormatTime = 0;

    // Selects the match of the text after skip others, searching from the character; FALSE when there
    // are fewer.
    BOOL FindFrom(const CString& text, BOOL matchCase, size_t from, int skip);

    // One "Paste Text" step of the page's history from the text last recorded to the text now.
    void RecordCommandStep(const char* name);
    CTextWebView* GetActiveView();
    // The page view may have scrolled since the text opened; the live view is placed where the text
    // shows now.
    void FollowScroll(CTextWebView* live);

    CTextObject* m_pOwner;
    // Where FindText goes on from: the character after the start of the last match.
    int m_nFindPos = 0;
    // The text as the page's history last knew it while editing.
    CTextChangeAction::State m_recorded;
    // The serializer's form of the text as last recorded: no edit since when it still reads so.
    CString m_strUnchanged;
    // The picture of the idle text and what it was drawn from.
    cairo_surface_t* m_pPicture = nullptr;
    CString m_strPictureHTML;
    LONG m_nPictureWidth = 0;
    CPoint m_scroll;
    static CTextControl* s_pActive;
};
