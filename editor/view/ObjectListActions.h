#pragma once
// Undo actions that change which objects stand on a page and in which z-order: inserting, deleting,
// changing the z-order, replacing one object by another and merging several into one picture. An index
// is a place in the page's object list (0 back-most); -1 is on top.

#include "editor/view/UndoAction.h"

#include "platform/core/Collections.h"

#include <unordered_map>

class CGraphicObject;
class CTolvekObj;

class CInsertObjectAction : public CUndoAction {
public:
    CInsertObjectAction(CTolvekObj* object, const char* description);
    ~CInsertObjectAction() override;
    int GetMemorySize() const override;
    // Puts the object on top of the page.
    CRect Do(CTolvekDoc* page) override;
    CRect Undo(CTolvekDoc* page) override;
    BOOL UsesObject(const CObject* object) const override;

private:
    CTolvekObj* m_pObject;
    CTolvekDoc* m_pPage = nullptr;
};

class CDeleteObjectAction : public CUndoAction {
public:
    CDeleteObjectAction(CTolvekObj* object, const char* description);
    ~CDeleteObjectAction() override;
    CRect Do(CTolvekDoc* page) override;
    // Puts the object back at its place in the z-order.
    CRect Undo(CTolvekDoc* page) override;
    BOOL UsesObject(const CObject* object) const override;

private:
    CTolvekObj* m_pObject;
    int m_nIndex = -1;
};

// Kinds of z-order change.
enum ZOrderKind { zOrderFront = 1, zOrderBack = 2, zOrderForward = 3, zOrderBackward = 4 };

class CChangeZOrderAction : public CUndoAction {
public:
    CChangeZOrderAction(CTolvekObj* object, const char* description, int kind);
    CRect Do(CTolvekDoc* page) override;
    CRect Undo(CTolvekDoc* page) override;

private:
    CTolvekObj* m_pObject;
    int m_nIndex = -1;
    int m_nKind;
};

class CReplaceObjectAction : public CUndoAction {
public:
    CReplaceObjectAction(CTolvekDoc* page, const char* description, CTolvekObj* replaced,
                         CTolvekObj* replacement);
    ~CReplaceObjectAction() override;
    int GetMemorySize() const override;
    // The replacement takes the replaced object's place in the z-order.
    CRect Do(CTolvekDoc* page) override;
    CRect Undo(CTolvekDoc* page) override;
    BOOL UsesObject(const CObject* object) const override;

private:
    CRect UnionBounds() const;

    CTolvekObj* m_pReplaced;
    CTolvekObj* m_pReplacement;
    CTolvekDoc* m_pPage;
    int m_nIndex = -1;
};

// Replaces the selected objects by one picture of them; it never tags the page. Links, sounds and
// anchors of the members are not carried over.
class CMergeObjectsAction : public CUndoAction {
public:
    CMergeObjectsAction(CTolvekDoc* page, const CObList& selection, const char* description);
    ~CMergeObjectsAction() override;
    CRect Do(CTolvekDoc* page) override;
    CRect Undo(CTolvekDoc* page) override;
    BOOL UsesObject(const CObject* object) const override;
    CGraphicObject* GetMergedObject() const { return m_pMerged; }

private:
    CObList m_members{10};
    std::unordered_map<const CObject*, int> m_formerIndexes;
    CGraphicObject* m_pMerged = nullptr;
};
