#pragma once
// The page's undo history as the page model knows it: something the page owns, tells which page it
// belongs to and deletes. The page editor derives its history from it and installs a factory, so every
// page gets the real one.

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

using UndoHistoryFactory = CUndoHistoryBase* (*)();
// Installs the factory of new, empty histories; nullptr brings back the plain holder.
void SetUndoHistoryFactory(UndoHistoryFactory factory);
CUndoHistoryBase* CreateUndoHistory();
