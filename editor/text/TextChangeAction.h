#pragma once
// One change of a text object's text (and the height it grew or shrank to) in the page's history. The
// editor has made the change already when the action is recorded, so it goes in without being done.

#include "editor/view/UndoAction.h"

class CTextObject;

// The page follows a text whose height changed: it is sized to its objects again and its views with it.
void RefitPage(CTolvekDoc* page);

class CTextChangeAction : public CUndoAction {
public:
    struct State {
        CString html;
        CRect rect;
    };
    CTextChangeAction(const char* description, CTextObject* object, State before, State after);

    CRect Do(CTolvekDoc* page) override;
    CRect Undo(CTolvekDoc* page) override;
    int GetMemorySize() const override;
    BOOL UsesObject(const CObject* object) const override;

private:
    CRect Apply(const State& state);

    CTextObject* m_pObject;
    State m_before;
    State m_after;
};
