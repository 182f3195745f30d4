#pragma once
// Undo actions that change where objects stand: one object's rectangle, or every object of a page at
// once.

#include "editor/view/UndoAction.h"

class CTolvekObj;

class CMoveResizeAction : public CUndoAction {
public:
    // The old rectangle is the object's before the gesture, as the caller took it.
    CMoveResizeAction(CTolvekObj* object, const char* description, const CRect& oldRect,
                      const CRect& newRect);
    CRect Do(CTolvekDoc* page) override;
    CRect Undo(CTolvekDoc* page) override;
    const CRect& GetNewRect() const { return m_rectNew; }

private:
    CTolvekObj* m_pObject;
    CRect m_rectOld;
    CRect m_rectNew;
};

class CMoveAllObjectsAction : public CUndoAction {
public:
    // The page is the one the shift applies to; Do and Undo are given it again.
    CMoveAllObjectsAction(CTolvekDoc* page, const char* description, int dx, int dy);
    CRect Do(CTolvekDoc* page) override;
    CRect Undo(CTolvekDoc* page) override;

private:
    static CRect MoveAll(CTolvekDoc* page, int dx, int dy);

    int m_dx;
    int m_dy;
};
