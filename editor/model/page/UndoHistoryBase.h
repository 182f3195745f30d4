#pragma once
// The page's undo history as the page model knows it: something the page owns, tells which page it
// belongs to and deletes. The page editor derives its history from it as "CUndoHistory", which the
// class factory then makes for every page; without it a page gets this plain holder.

#include "platform/core/Object.h"

class CTolvekDoc;

class CUndoHistoryBase : public CObject {
public:
    CUndoHistoryBase() = default;
    ~CUndoHistoryBase() override = default;
    void SetDocument(CTolvekDoc* page) { m_pDocument = page; }
    CTolvekDoc* GetDocument() const { return m_pDocument; }

private:
    CTolvekDoc* m_pDocument = nullptr;
};

// A new, empty history: the page editor's class when it is linked in, else the plain holder.
CUndoHistoryBase* CreateUndoHistory();
