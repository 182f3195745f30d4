#pragma once
// A web view with the editing layer of ours loaded (the scripts "TextEditor.js" and its companions beside the
// program). The editor has one such view for the text being edited and one hidden one that draws every other
// text; each costs a web process of its own, so there are never more.

#include "editor/text/EditorHtml.h"

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <cairo.h>

#include <utility>
#include <vector>

class wxWebView;
class wxWindow;

class CTextWebView {
public:
    CTextWebView() = default;
    ~CTextWebView();
    CTextWebView(const CTextWebView&) = delete;
    CTextWebView& operator=(const CTextWebView&) = delete;

    // Makes the view as a hidden child of the parent at the rectangle and loads the editing page; FALSE
    // when the web engine cannot make it or the page does not come within the time limit.
    BOOL Create(wxWindow* parent, const CRect& rect);
    BOOL IsCreated() const { return m_pView != nullptr; }
    wxWebView* GetView() const { return m_pView; }

    // One script round trip; its answer (JSON) goes to result. FALSE without a view, when the script
    // fails, and when another call is still waiting: a script started then would receive the other's
    // answer, so the caller must try again later.
    BOOL Call(const CString& script, CString* result = nullptr);
    // TRUE while a script's answer is awaited.
    BOOL IsInCall() const { return m_bInCall; }

    // Loads a stored text; nothing in it runs.
    BOOL Load(const CString& stored);
    // The same, the page laid out at the width (pixels) first.
    BOOL Load(const CString& stored, int widthPx);
    // Lays several stored texts out one below the other, each at its width (pixels), for one snapshot of
    // them all; places gets each one's rectangle in the snapshot. Typing is off until the next Load.
    BOOL LayOutMany(const std::vector<std::pair<CString, int>>& texts, std::vector<CRect>& places);
    // The text in its stored form, as the serializer writes it.
    CString GetHTML();
    // The content's height in pixels; 0 when it cannot be had.
    int GetContentHeight();

    // Moves the view to the parent (reusing it for another text) and places it at the rectangle.
    void Place(wxWindow* parent, const CRect& rect);
    void Show(BOOL show);
    // Gives the keyboard to the document (the toolkit's focus does not reach it).
    void Focus();

    // A picture of the whole document with a transparent background, or null when none came within the
    // time limit. The caller owns it (cairo_surface_destroy).
    cairo_surface_t* Snapshot(int timeLimitMs);

    // The scripts of the editing layer beside the program, in the order they load.
    static constexpr const char* kEditorScripts[] = {"TextEditor.js", "TextFormat.js", "TextCommands.js"};
    // The editing layer's script as loaded: read once from the program folder.
    static const CString& GetScript();

private:
    BOOL WaitForPage(int timeLimitMs);

    wxWebView* m_pView = nullptr;
    BOOL m_bLoaded = FALSE;
    BOOL m_bInCall = FALSE;
};
