/*
 * Bundles actions in a private CUndoHistory, so that the page's history sees them as one action.
 * Do and Undo run that inner history to its end in one direction, and a failure runs it back
 * again. The functions at the end pass a finished group to the page's history or take back an
 * unfinished one.
 */
#include "editor/view/UndoGroup.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/view/UndoHistory.h"

CUndoGroup::CUndoGroup(CTolvekDoc* page, const char* description)
    : CUndoAction(description), m_pHistory(new CUndoHistory) {
    m_pHistory->SetDocument(page);
    m_pHistory->SetGroupMember(TRUE);
}

CUndoGroup::~CUndoGroup() {
    delete m_pHistory;
}

void CUndoGroup::Add(CUndoAction* action, BOOL bDo) {
    CTolvekDoc* page = m_pHistory->GetDocument();
    if (!action)
        return;
    if (!page) {
        DiscardAction(page, action);
        return;
    }
    try {
        // On failure AddAndExecute leaves the action out of its list, so deleting it below cannot
        // free it twice.
        m_pHistory->AddAndExecute(action, bDo);
    } catch (...) {
        DiscardAction(page, action);
        throw;
    }
}

int CUndoGroup::GetCount() const {
    return m_pHistory->GetCount();
}

int CUndoGroup::GetMemorySize() const {
    return m_pHistory->GetTotalSize();
}

CRect CUndoGroup::Do(CTolvekDoc* page) {
    TagDone(page, 7);
    return Replay(page, true);
}

CRect CUndoGroup::Undo(CTolvekDoc* page) {
    TagUndone(page, 7);
    return Replay(page, false);
}

CRect CUndoGroup::Replay(CTolvekDoc* page, bool forward) {
    if (!m_pHistory)
        return {};
    // The page is sized once, after the whole group.
    const BOOL autoSize = page ? page->GetAutoSize() : FALSE;
    if (page)
        page->SetAutoSize(FALSE);
    CRect all;
    int steps = 0;
    try {
        // The inner history's own position gives the order: forward from the oldest member, back
        // from the newest.
        while (forward ? m_pHistory->CanRedo() : m_pHistory->CanUndo()) {
            all.UnionRect(all, forward ? m_pHistory->StepForward() : m_pHistory->StepBack());
            ++steps;
        }
    } catch (...) {
        try {
            // Only completed steps are counted. If the third of five members throws, steps is 2
            // and those two are reversed. A second failure here is swallowed, so the rethrow below
            // still passes on the first one.
            while (steps-- > 0)
                forward ? m_pHistory->StepBack() : m_pHistory->StepForward();
        } catch (...) {
        }
        if (page)
            page->SetAutoSize(autoSize);
        throw;
    }
    // Restored before returning, so the RecalcPageSize that follows in the page history's step
    // sees the page's own setting.
    if (page)
        page->SetAutoSize(autoSize);
    return all;
}

BOOL CUndoGroup::UsesObject(const CObject* object) const {
    return m_pHistory && m_pHistory->UsesObject(object);
}

CUndoHistory* GetPageHistory(const CTolvekDoc* page) {
    return page ? dynamic_cast<CUndoHistory*>(page->GetUndoHistory()) : nullptr;
}

void TakeBackGroup(CTolvekDoc* page, CUndoGroup* group) {
    if (!group)
        return;
    try {
        if (group->GetCount() > 0)
            group->Undo(page);
    } catch (const std::exception&) {
    }
    DiscardAction(page, group);
}

BOOL AddGroupToHistory(CTolvekDoc* page, CUndoGroup* group) {
    if (!group)
        return FALSE;
    CUndoHistory* history = GetPageHistory(page);
    if (group->GetCount() < 1 || !history) {
        DiscardAction(page, group);
        return FALSE;
    }
    try {
        // The members were counted as done when added, so this first Do finds nothing to redo and
        // replays none of them.
        history->AddAndExecute(group, TRUE);
    } catch (const std::exception& e) {
        DiscardAction(page, group);
        ReportUndoFailure(e);
        return FALSE;
    }
    return TRUE;
}
