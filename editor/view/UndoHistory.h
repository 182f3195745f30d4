#pragma once
// The undo history of one page: its actions, oldest first, of which the first done count are done and
// the rest are the redo tail. A new action drops the redo tail. The history keeps at most the user's
// undo depth of steps, dropping the oldest first.

#include "editor/model/page/UndoHistoryBase.h"

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"

class CUndoAction;

// Steps a page keeps when the preferences set no undo limit of their own.
constexpr int kDefaultUndoDepth = 100;

class CUndoHistory : public CUndoHistoryBase {
    DECLARE_DYNCREATE(CUndoHistory)
public:
    CUndoHistory();
    ~CUndoHistory() override;

    // Takes the action, drops the redo tail and, with bDo, runs it; the page is marked modified. When
    // the action fails the history is as before, the action stays the caller's and the exception passes
    // on. Nothing happens without a page or an action.
    void AddAndExecute(CUndoAction* action, BOOL bDo);
    // Take back or repeat one step; the changed rectangle (empty when nothing was done). A step that fails
    // is reported once, and the history keeps its place.
    CRect Undo();
    CRect Redo();
    BOOL CanUndo() const { return m_nDone > 0; }
    BOOL CanRedo() const { return m_nDone < m_actions.GetCount(); }
    CString GetUndoDescription() const;
    CString GetRedoDescription() const;
    int GetCount() const { return m_actions.GetCount(); }
    int GetDoneCount() const { return m_nDone; }
    // The step Undo would take back; null when there is none.
    const CUndoAction* GetLastDone() const {
        return m_nDone > 0 ? ActionAt(m_actions.FindIndex(m_nDone - 1)) : nullptr;
    }
    void Clear();
    // Deletes the oldest done action; FALSE when there is none.
    BOOL DropOldest();
    virtual int GetTotalSize() const;
    BOOL UsesObject(const CObject* object) const;
    // Scrolls the active view of this page to the rectangle when none of it is visible.
    void ScrollToRect(const CRect& rect);

    // The steps of Undo and Redo without the report: an exception passes on, and the history moves only
    // when the action succeeded.
    CRect StepBack();
    CRect StepForward();

    // A history inside a group: the page's own history keeps the modified flag and the depth bound.
    void SetGroupMember(BOOL member) { m_bGroupMember = member; }
    // The undo depth the preferences ask for.
    static int GetDepthLimit();

private:
    CUndoAction* ActionAt(POSITION pos) const;
    void Append(CUndoAction* action);
    void DropBeyondDepth();

    CObList m_actions{10};
    POSITION m_posCurrent = nullptr;
    int m_nDone = 0;
    BOOL m_bGroupMember = FALSE;
};

// Tells the user once that a step could not be done or taken back.
void ReportUndoFailure(const std::exception& e);
// Deletes an action that no history took, and with it what it let go of that the page does not hold.
void DiscardAction(CTolvekDoc* page, CUndoAction* action);
// Hands the action to the page's history, which runs it as one step. FALSE when that could not be done
// (no history, or the action failed, which is reported): the action is discarded.
BOOL RecordAction(CTolvekDoc* page, CUndoAction* action);
