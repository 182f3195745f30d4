/*
 * Supplies the defaults for undoable actions: Do and Undo only tag the page with code 0 and report
 * an empty rectangle.
 */
#include "editor/view/UndoAction.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"

CRect CUndoAction::Do(CTolvekDoc* page) {
    TagDone(page, 0);
    return {};
}

CRect CUndoAction::Undo(CTolvekDoc* page) {
    TagUndone(page, 0);
    return {};
}

BOOL CUndoAction::UsesObject(const CObject*) const {
    return FALSE;
}

void CUndoAction::TagDone(CTolvekDoc* page, DWORD code) {
    if (page)
        page->SetLastAction(code);
}

void CUndoAction::TagUndone(CTolvekDoc* page, DWORD code) {
    // The added 0x8000 tells undone from done: code 7 is stored as 0x8007.
    if (page)
        page->SetLastAction(0x8000 + code);
}

CRect CUndoAction::BoundsOf(const CTolvekObj* object) {
    CRect bounds;
    if (object)
        object->GetBounds(bounds, FALSE);
    return bounds;
}
