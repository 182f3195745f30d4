/*
 * Keeps the actions in one list, with m_posCurrent on the last done one (null when none is) and
 * m_nDone counting the done ones; the two must move together. AddAndExecute appends at the tail,
 * and StepBack and StepForward move the position without removing anything. Undo and Redo wrap
 * these steps with error reporting, while groups call them directly to receive the exception.
 * Wherever actions are deleted, BeginObjectRelease comes before and SweepReleasedObjects after.
 */
#include "editor/view/UndoHistory.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/shell/UserPreferences.h"
#include "editor/view/ReleasedObjects.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/UndoAction.h"
#include "editor/view/UndoGroup.h"

#include "platform/core/Exceptions.h"
#include "platform/core/UserPrompts.h"

#include <new>

IMPLEMENT_DYNCREATE(CUndoHistory, CObject)

CUndoHistory::CUndoHistory() = default;

CUndoHistory::~CUndoHistory() {
    // No exception may leave a destructor. The document is detached only after Clear, which passes
    // it to the sweep.
    try {
        Clear();
    } catch (...) {
    }
    SetDocument(nullptr);
}

CUndoAction* CUndoHistory::ActionAt(POSITION pos) const {
    return pos ? static_cast<CUndoAction*>(m_actions.GetAt(pos)) : nullptr;
}

int CUndoHistory::GetDepthLimit() {
    const CUserPreferences* preferences = GetUserPreferences();
    // Both settings must be non-zero: a limit of 20 counts only with an undo type other than 0,
    // otherwise the depth is 100.
    if (preferences->m_nUndoType != 0 && preferences->m_nUndoLimit > 0)
        return preferences->m_nUndoLimit;
    return kDefaultUndoDepth;
}

void CUndoHistory::Append(CUndoAction* action) {
    // When memory runs out the oldest done steps make room; without any left the failure passes on.
    for (;;) {
        // Each failed attempt gives up one done step and tries again, so the loop ends at the
        // latest when DropOldest finds none.
        try {
            m_posCurrent = m_actions.AddTail(action);
            return;
        } catch (const std::bad_alloc&) {
            if (!DropOldest())
                throw;
        } catch (const CMemoryException&) {
            if (!DropOldest())
                throw;
        }
    }
}

void CUndoHistory::AddAndExecute(CUndoAction* action, BOOL bDo) {
    CTolvekDoc* page = GetDocument();
    if (!page || !action)
        return;
    BeginObjectRelease();
    while (CanRedo())
        delete static_cast<CUndoAction*>(m_actions.RemoveTail());
    // The new action is passed separately because it is not in the list yet, so UsesObject of this
    // history cannot answer for it.
    SweepReleasedObjects(page, this, action);

    const POSITION previous = m_posCurrent;
    Append(action);
    try {
        // Taken before Do and before the flag is set below, so that StepBack can restore it: on an
        // unmodified page the action stores 0, and undoing it makes the page unmodified again.
        if (!m_bGroupMember)
            action->SetDocModified(page->GetModifiedState());
        if (bDo)
            action->Do(page);
        if (!m_bGroupMember)
            page->SetModifiedFlag(TRUE);
    } catch (...) {
        BeginObjectRelease();
        // The action was appended last, so the tail is this action. It is only unlinked, not
        // deleted, because the caller still owns it.
        m_actions.RemoveTail();
        SweepReleasedObjects(page, this, nullptr);
        m_posCurrent = previous;
        throw;
    }
    // Counted only after success, with or without bDo: an action added as already done can be
    // undone like the others.
    ++m_nDone;
    if (!m_bGroupMember)
        DropBeyondDepth();
}

void CUndoHistory::DropBeyondDepth() {
    const int limit = GetDepthLimit();
    // With a limit of 100, the 101st done step pushes out one. A lowered preference takes effect
    // here, at the next added action, and may drop several.
    while (m_nDone > limit && DropOldest()) {
    }
}

CRect CUndoHistory::StepBack() {
    CTolvekDoc* page = GetDocument();
    if (!page || !CanUndo())
        return {};
    CUndoAction* action = ActionAt(m_posCurrent);
    // Runs before the position and the count move, so a throwing action stays the next one to
    // undo.
    const CRect rect = action->Undo(page);
    // From the first action this gives null, the position for nothing done. The action itself
    // stays in the list as part of the redo tail.
    m_actions.GetPrev(m_posCurrent);
    --m_nDone;
    if (!m_bGroupMember)
        page->SetModifiedFlag(action->GetDocModified());
    page->RecalcPageSize();
    if (!rect.IsRectEmpty())
        ScrollToRect(rect);
    return rect;
}

CRect CUndoHistory::StepForward() {
    CTolvekDoc* page = GetDocument();
    if (!page || !CanRedo())
        return {};
    // A null position means nothing is done, so the next step is the head of the list.
    POSITION next = m_posCurrent;
    if (next)
        m_actions.GetNext(next);
    else
        next = m_actions.GetHeadPosition();
    CUndoAction* action = ActionAt(next);
    // Read before Do can alter it, and stored afresh because the flag may differ from what it was
    // when the action first ran.
    const int modified = page->GetModifiedState();
    const CRect rect = action->Do(page);
    if (!m_bGroupMember)
        action->SetDocModified(modified);
    m_posCurrent = next;
    ++m_nDone;
    if (!m_bGroupMember)
        page->SetModifiedFlag(TRUE);
    page->RecalcPageSize();
    if (!rect.IsRectEmpty())
        ScrollToRect(rect);
    return rect;
}

CRect CUndoHistory::Undo() {
    try {
        return StepBack();
    } catch (const std::exception& e) {
        ReportUndoFailure(e);
        return {};
    }
}

CRect CUndoHistory::Redo() {
    try {
        return StepForward();
    } catch (const std::exception& e) {
        ReportUndoFailure(e);
        return {};
    }
}

CString CUndoHistory::GetUndoDescription() const {
    const CUndoAction* action = CanUndo() ? ActionAt(m_posCurrent) : nullptr;
    return action ? action->GetDescription() : CString();
}

CString CUndoHistory::GetRedoDescription() const {
    if (!CanRedo())
        return {};
    POSITION next = m_posCurrent;
    if (next)
        m_actions.GetNext(next);
    else
        next = m_actions.GetHeadPosition();
    const CUndoAction* action = ActionAt(next);
    return action ? action->GetDescription() : CString();
}

void CUndoHistory::Clear() {
    BeginObjectRelease();
    while (!m_actions.IsEmpty())
        delete static_cast<CUndoAction*>(m_actions.RemoveTail());
    m_posCurrent = nullptr;
    m_nDone = 0;
    SweepReleasedObjects(GetDocument(), this, nullptr);
}

BOOL CUndoHistory::DropOldest() {
    // With nothing done, the head belongs to the redo tail and must stay.
    if (m_nDone == 0 || m_actions.IsEmpty())
        return FALSE;
    BeginObjectRelease();
    // When the head is the only done action, the position must be cleared before its node is
    // freed, or it would point at a removed entry.
    if (m_posCurrent == m_actions.GetHeadPosition())
        m_posCurrent = nullptr;
    delete static_cast<CUndoAction*>(m_actions.RemoveHead());
    --m_nDone;
    SweepReleasedObjects(GetDocument(), this, nullptr);
    return TRUE;
}

int CUndoHistory::GetTotalSize() const {
    int total = 0;
    try {
        // The redo tail counts as well. If a member throws, the sum so far is returned.
        for (POSITION pos = m_actions.GetHeadPosition(); pos;)
            total += static_cast<CUndoAction*>(m_actions.GetNext(pos))->GetMemorySize();
    } catch (const std::exception&) {
    }
    return total;
}

BOOL CUndoHistory::UsesObject(const CObject* object) const {
    // Undone actions are asked too, since a Redo may still need their objects.
    for (POSITION pos = m_actions.GetHeadPosition(); pos;)
        if (static_cast<CUndoAction*>(m_actions.GetNext(pos))->UsesObject(object))
            return TRUE;
    return FALSE;
}

void CUndoHistory::ScrollToRect(const CRect& rect) {
    CTolvekDoc* page = GetDocument();
    if (!page)
        return;
    CRect r = rect;
    r.NormalizeRect();
    if (r.IsRectEmpty())
        return;
    // Only a view of this page can show its change.
    CTolvekViewBase* view = CTolvekViewBase::GetActivePageView();
    if (view && view->GetPageDocument() == page)
        view->ScrollToShow(r);
}

void ReportUndoFailure(const std::exception& e) {
    CString text;
    if (const auto* exception = dynamic_cast<const CException*>(&e)) {
        char message[256] = "";
        exception->GetErrorMessage(message, sizeof message);
        text = message;
    } else {
        text = e.what();
    }
    GetUserPrompts().ShowError(text);
}

BOOL RecordAction(CTolvekDoc* page, CUndoAction* action) {
    CUndoHistory* history = page ? GetPageHistory(page) : nullptr;
    if (!history) {
        DiscardAction(page, action);
        return FALSE;
    }
    try {
        // The action is given up in either case: the history owns it after success, and after a
        // failure it is deleted here, so the caller must not use it after FALSE.
        history->AddAndExecute(action, TRUE);
    } catch (const std::exception& e) {
        DiscardAction(page, action);
        ReportUndoFailure(e);
        return FALSE;
    }
    return TRUE;
}

void DiscardAction(CTolvekDoc* page, CUndoAction* action) {
    if (!action)
        return;
    // Must come before the delete, since the action's destructor is what lets go of the objects
    // that the sweep then deals with.
    BeginObjectRelease();
    delete action;
    SweepReleasedObjects(page, GetPageHistory(page), nullptr);
}
