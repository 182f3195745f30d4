/*
 * Changes a page's object list through RemoveObject and InsertObject in such a way that Undo can
 * rebuild the former order. Do keeps the index RemoveObject gave, and Undo hands it back to
 * InsertObject; a negative index means the object was not on the page, and Undo then leaves the
 * list alone. The actions therefore rely on Do and Undo alternating, with the list in between as
 * Do left it. Objects off the page live on through the action's pointers until its destructor
 * passes them to RegisterReleasedObject.
 */
#include "editor/view/ObjectListActions.h"

#include "editor/model/page/CompoundObject.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/view/ReleasedObjects.h"

#include "platform/gfx/GdiObjects.h"

#include <memory>

namespace {
BOOL IsOnPage(const CTolvekDoc* page, const CTolvekObj* object) {
    return page && page->GetObjectList().Find(const_cast<CTolvekObj*>(object)) != nullptr;
}
} // namespace

CInsertObjectAction::CInsertObjectAction(CTolvekObj* object, const char* description)
    : CUndoAction(description), m_pObject(object) {}

CInsertObjectAction::~CInsertObjectAction() {
    // The object is registered rather than deleted here, because it may be standing on the page
    // when the action goes: after Do it does, after Undo it does not.
    RegisterReleasedObject(m_pObject, releasedPageObject);
}

int CInsertObjectAction::GetMemorySize() const {
    // The object counts towards the action's size just while it is off the page, that is after
    // Undo; on the page it belongs to the page's own size. Before the first Do there is no page to
    // ask, and the answer is 0.
    return m_pPage && m_pObject && !IsOnPage(m_pPage, m_pObject)
               ? static_cast<int>(m_pObject->GetMemorySize())
               : 0;
}

CRect CInsertObjectAction::Do(CTolvekDoc* page) {
    TagDone(page, 1);
    m_pPage = page;
    if (!page || !m_pObject)
        return {};
    page->InsertObject(m_pObject, -1);
    return BoundsOf(m_pObject);
}

CRect CInsertObjectAction::Undo(CTolvekDoc* page) {
    TagUndone(page, 1);
    if (page && m_pObject)
        page->RemoveObject(m_pObject);
    return {};
}

BOOL CInsertObjectAction::UsesObject(const CObject* object) const {
    return object && object == m_pObject;
}

CDeleteObjectAction::CDeleteObjectAction(CTolvekObj* object, const char* description)
    : CUndoAction(description), m_pObject(object) {}

CDeleteObjectAction::~CDeleteObjectAction() {
    RegisterReleasedObject(m_pObject, releasedPageObject);
}

CRect CDeleteObjectAction::Do(CTolvekDoc* page) {
    TagDone(page, 2);
    m_nIndex = page && m_pObject ? page->RemoveObject(m_pObject) : -1;
    return {};
}

CRect CDeleteObjectAction::Undo(CTolvekDoc* page) {
    TagUndone(page, 2);
    // An object that was not on the page when the action was done is not put there now.
    if (!page || !m_pObject || m_nIndex < 0)
        return {};
    m_nIndex = page->InsertObject(m_pObject, m_nIndex);
    return BoundsOf(m_pObject);
}

BOOL CDeleteObjectAction::UsesObject(const CObject* object) const {
    return object && object == m_pObject;
}

CChangeZOrderAction::CChangeZOrderAction(CTolvekObj* object, const char* description, int kind)
    : CUndoAction(description), m_pObject(object), m_nKind(kind) {}

CRect CChangeZOrderAction::Do(CTolvekDoc* page) {
    TagDone(page, 8);
    m_nIndex = page && m_pObject ? page->RemoveObject(m_pObject) : -1;
    if (m_nIndex < 0)
        return {};
    int target = m_nIndex;
    // Targets are places in the list without the object, since it has already been taken out. With
    // A B C D and C at 2, forward inserts into A B D at 3 and gives A B D C; backward inserts at 1
    // and gives A C B D. An unknown kind puts the object back where it was.
    switch (m_nKind) {
    case zOrderFront:
        target = -1;
        break;
    case zOrderBack:
        target = 0;
        break;
    case zOrderForward:
        target = m_nIndex + 1;
        break;
    case zOrderBackward:
        target = m_nIndex > 0 ? m_nIndex - 1 : 0;
        break;
    default:
        break;
    }
    page->InsertObject(m_pObject, target);
    return BoundsOf(m_pObject);
}

CRect CChangeZOrderAction::Undo(CTolvekDoc* page) {
    TagUndone(page, 8);
    // The index is still the place before Do, not the target, so taking C out of A B D C and
    // inserting at 2 gives A B C D again. If the object has left the page meanwhile, nothing is
    // inserted.
    if (!page || !m_pObject || m_nIndex < 0 || page->RemoveObject(m_pObject) < 0)
        return {};
    m_nIndex = page->InsertObject(m_pObject, m_nIndex);
    return BoundsOf(m_pObject);
}

CReplaceObjectAction::CReplaceObjectAction(CTolvekDoc* page, const char* description, CTolvekObj* replaced,
                                           CTolvekObj* replacement)
    : CUndoAction(description), m_pReplaced(replaced), m_pReplacement(replacement), m_pPage(page) {}

CReplaceObjectAction::~CReplaceObjectAction() {
    RegisterReleasedObject(m_pReplaced, releasedPageObject);
    RegisterReleasedObject(m_pReplacement, releasedPageObject);
}

int CReplaceObjectAction::GetMemorySize() const {
    // Just the replacement is counted, and just while it is off the page, as after Undo.
    return m_pPage && m_pReplacement && !IsOnPage(m_pPage, m_pReplacement)
               ? static_cast<int>(m_pReplacement->GetMemorySize())
               : 0;
}

CRect CReplaceObjectAction::UnionBounds() const {
    CRect all = BoundsOf(m_pReplacement);
    // The two objects may differ in place and size, so the answer covers both: the area one leaves
    // and the area the other fills.
    all.UnionRect(all, BoundsOf(m_pReplaced));
    return all;
}

CRect CReplaceObjectAction::Do(CTolvekDoc* page) {
    TagDone(page, 25);
    m_pPage = page;
    // Nothing takes the place of an object that is not on the page.
    m_nIndex = page && m_pReplaced && m_pReplacement ? page->RemoveObject(m_pReplaced) : -1;
    if (m_nIndex < 0)
        return {};
    page->InsertObject(m_pReplacement, m_nIndex);
    return UnionBounds();
}

CRect CReplaceObjectAction::Undo(CTolvekDoc* page) {
    TagUndone(page, 25);
    m_pPage = page;
    // The replaced object returns only if the replacement could be taken out; otherwise both would
    // stand on the page.
    if (!page || m_nIndex < 0 || page->RemoveObject(m_pReplacement) < 0)
        return {};
    m_nIndex = page->InsertObject(m_pReplaced, m_nIndex);
    return UnionBounds();
}

BOOL CReplaceObjectAction::UsesObject(const CObject* object) const {
    return object && (object == m_pReplaced || object == m_pReplacement);
}

CMergeObjectsAction::CMergeObjectsAction(CTolvekDoc* page, const CObList& selection, const char* description)
    : CUndoAction(description) {
    if (!page)
        return;
    // The members follow the page's z-order, whatever order they were selected in.
    const CObList& objects = page->GetObjectList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CObject* object = objects.GetNext(pos);
        if (object && selection.Find(object))
            m_members.AddTail(object);
    }
    if (m_members.IsEmpty())
        return;
    CRect unionRect;
    // When rendering or taking over the bitmap fails, m_pMerged stays null. Do and Undo then
    // change nothing, and the destructor registers nothing, as the members never left the page.
    std::unique_ptr<CBitmap> bitmap(RenderObjectsToBitmap(m_members, &unionRect));
    if (!bitmap)
        return;
    auto merged = std::make_unique<CGraphicObject>(unionRect);
    if (merged->SetImageFromBitmap(bitmap.get(), nullptr) == 0)
        m_pMerged = merged.release();
}

CMergeObjectsAction::~CMergeObjectsAction() {
    if (!m_pMerged)
        return;
    RegisterReleasedObject(m_pMerged, releasedPageObject);
    for (POSITION pos = m_members.GetHeadPosition(); pos;)
        RegisterReleasedObject(m_members.GetNext(pos), releasedPageObject);
}

CRect CMergeObjectsAction::Do(CTolvekDoc* page) {
    if (!page || !m_pMerged)
        return {};
    // Going from the top down keeps the recorded indexes true to the full list, since removing a
    // higher object does not shift the lower ones. With members B and D in A B C D, D is noted at
    // 3 and then B at 1.
    for (POSITION pos = m_members.GetTailPosition(); pos;) {
        auto* member = static_cast<CTolvekObj*>(m_members.GetPrev(pos));
        m_formerIndexes[member] = page->RemoveObject(member);
    }
    page->InsertObject(m_pMerged, -1);
    page->RecalcPageSize();
    return BoundsOf(m_pMerged);
}

CRect CMergeObjectsAction::Undo(CTolvekDoc* page) {
    if (!page || !m_pMerged)
        return {};
    page->RemoveObject(m_pMerged);
    // The way back runs from the bottom up, so the lower places are filled before a higher index
    // is used: A C takes B at 1, then D at 3. The other order would ask for place 3 in a list of
    // two.
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        auto* member = static_cast<CTolvekObj*>(m_members.GetNext(pos));
        auto found = m_formerIndexes.find(member);
        if (found != m_formerIndexes.end() && found->second >= 0)
            page->InsertObject(member, found->second);
    }
    page->RecalcPageSize();
    return {};
}

BOOL CMergeObjectsAction::UsesObject(const CObject* object) const {
    if (!object)
        return FALSE;
    return object == m_pMerged || m_formerIndexes.count(object) != 0;
}
