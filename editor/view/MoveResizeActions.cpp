/*
 * Does and undoes changes of position, for one object or for a whole page. The single change
 * stores the rectangles before and after and sets one of them. The page-wide shift stores only its
 * distance and undoes itself by moving everything the opposite way, so it needs no list of former
 * positions.
 */
#include "editor/view/MoveResizeActions.h"

#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"

CMoveResizeAction::CMoveResizeAction(CTolvekObj* object, const char* description, const CRect& oldRect,
                                     const CRect& newRect)
    : CUndoAction(description), m_pObject(object), m_rectOld(oldRect), m_rectNew(newRect) {}

CRect CMoveResizeAction::Do(CTolvekDoc* page) {
    TagDone(page, 3);
    if (!m_pObject)
        return {};
    m_pObject->SetRect(m_rectNew);
    // The object may have adjusted the rectangle; Redo repeats what it took.
    m_rectNew = m_pObject->GetRect();
    return BoundsOf(m_pObject);
}

CRect CMoveResizeAction::Undo(CTolvekDoc* page) {
    TagUndone(page, 3);
    if (!m_pObject)
        return {};
    CRect old = m_rectOld;
    // A text fits its height to its text; one pixel less makes it do so again.
    if (IsTextObject(m_pObject))
        --old.bottom;
    // A text whose old bottom was 100 is given 99 here; m_rectOld itself keeps 100, so a later
    // Undo starts from the same value.
    m_pObject->SetRect(old);
    return BoundsOf(m_pObject);
}

CMoveAllObjectsAction::CMoveAllObjectsAction(CTolvekDoc*, const char* description, int dx, int dy)
    : CUndoAction(description), m_dx(dx), m_dy(dy) {}

CRect CMoveAllObjectsAction::MoveAll(CTolvekDoc* page, int dx, int dy) {
    if (!page)
        return {};
    CObList& objects = page->GetObjectList();
    if (!objects.IsEmpty() && (dx != 0 || dy != 0))
        for (POSITION pos = objects.GetHeadPosition(); pos;)
            if (auto* object = static_cast<CTolvekObj*>(objects.GetNext(pos)))
                object->MoveBy(dx, dy);
    // The whole page rectangle is returned even when the list is empty or the distance is zero.
    return page->GetPageRect();
}

CRect CMoveAllObjectsAction::Do(CTolvekDoc* page) {
    TagDone(page, 4);
    return MoveAll(page, m_dx, m_dy);
}

CRect CMoveAllObjectsAction::Undo(CTolvekDoc* page) {
    TagUndone(page, 4);
    return MoveAll(page, -m_dx, -m_dy);
}
