#pragma once
// Several actions taken back and repeated as one step: one drag of several objects, one property sheet,
// one arrangement command. Members are added already done; the group's Do and Undo then replay them.

#include "editor/view/UndoAction.h"

class CUndoHistory;

class CUndoGroup : public CUndoAction {
public:
    CUndoGroup(CTolvekDoc* page, const char* description);
    ~CUndoGroup() override;

    // Takes the action and adds it as a member, done at once with bDo. An action that cannot be added
    // (a group without a page, or a member that fails) is deleted; a failure passes on.
    void Add(CUndoAction* action, BOOL bDo);
    int GetCount() const;

    int GetMemorySize() const override;
    // Repeat or take back every member, as one step: when a member fails, the members already replayed
    // are put back, so the page is as before, and the failure passes on.
    CRect Do(CTolvekDoc* page) override;
    CRect Undo(CTolvekDoc* page) override;
    BOOL UsesObject(const CObject* object) const override;

private:
    // Replays every member forward (Do) or back (Undo); a failure puts the replayed ones back.
    CRect Replay(CTolvekDoc* page, bool forward);

    CUndoHistory* m_pHistory;
};

// Hands a group that holds actions to the page's history and deletes an empty one. A failing group is
// reported and deleted; TRUE when the group went into the history.
BOOL AddGroupToHistory(CTolvekDoc* page, CUndoGroup* group);
// Takes back what the group's members did and discards the group: a command that failed part-way leaves
// the page as it was. What cannot be taken back stays (its failure was reported when it happened).
void TakeBackGroup(CTolvekDoc* page, CUndoGroup* group);
// The page's own history, or null while the page has the plain holder.
CUndoHistory* GetPageHistory(const CTolvekDoc* page);
