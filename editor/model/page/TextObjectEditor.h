#pragma once
// The in-place editor of a text object as the page reaches it. The editor's windows live in the layers
// above; the text object makes its editor through the text layer's editor service.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <utility>
#include <vector>

class CDC;
class CHyperLink;
class CTextFormatState;
class CUndoGroup;

class ITextObjectEditor {
public:
    virtual ~ITextObjectEditor() = default;
    // Opens the text over the object in the active page view with the keyboard; FALSE when no page view
    // or editor view can be had.
    virtual BOOL Activate() = 0;
    // Ends editing: the editor's text goes into the object, as an undo step of its page when it changed.
    virtual void Deactivate() = 0;
    virtual BOOL IsActive() const = 0;
    // Puts the text being edited into the object without ending editing (before the page is saved).
    virtual void Sync() = 0;
    // Hands the edits made since the last call to the page's history as undo steps, so that Undo and Redo
    // while editing see them.
    virtual void RecordUndoSteps() = 0;
    // Shows the object's text again in the open editor, after the page's history changed it.
    virtual void Reload() = 0;
    // Draws the idle text at the rectangle (page units). A picture not made yet is asked for, and the
    // object is repainted when it arrives.
    virtual void Draw(CDC* dc, const CRect& rect) = 0;
    // Applies a format change to the selection of the text being edited, else to the whole text. The
    // change becomes one undo step: a member of the group when one is given, else a step of the page's
    // history. The answer is the string id naming the change, 0 when nothing was applied.
    virtual UINT ApplyFormat(const CTextFormatState& /*change*/, CUndoGroup* /*group*/) { return 0; }
    // Fills the record from the format of the text being edited (its selection, else the text at the
    // caret); leaves it alone when the text is not being edited. The record's mask stays.
    virtual void GetFormat(CTextFormatState& /*state*/) {}
    // Draws the text at the rectangle now, waiting at most the time limit for its picture; FALSE when no
    // picture came (the caller then has none).
    virtual BOOL DrawNow(CDC* /*dc*/, const CRect& /*rect*/, int /*timeLimitMs*/) { return FALSE; }
    // After DrawNow: each link of the text drawn (its opening A tag) with the boxes of its lines, in
    // pixels from the text's top-left corner. Empty when none can be had.
    virtual std::vector<std::pair<CString, CRect>> GetDrawnLinks() { return {}; }
    // Runs one of the text's edit commands (cut, copy, paste, clear, undo, redo, insert link or anchor,
    // edit HTML source, search and replace) by its command id; FALSE when the editor has no such command.
    // A link handed in belongs to the editor when the answer is TRUE; otherwise the caller keeps it.
    virtual BOOL DoCommand(UINT /*id*/, CHyperLink* /*link*/ = nullptr) { return FALSE; }
    // The spelling check's search: selects an occurrence of the text in the text being edited, counted
    // from its start (0 the first; each search goes on after the last match's first character), and
    // keeps it in the page view's sight. FALSE when the text is not being edited or has fewer.
    virtual BOOL FindOccurrence(const CString& /*text*/, BOOL /*matchCase*/, int /*occurrence*/) {
        return FALSE;
    }
    // TRUE when the text being edited has a non-empty selection.
    virtual BOOL HasSelectedText() { return FALSE; }
    // The link at the selection (the whole link becomes the selection), kept alive by the text object;
    // null when there is none.
    virtual CHyperLink* GetSelectedLink() { return nullptr; }
};
