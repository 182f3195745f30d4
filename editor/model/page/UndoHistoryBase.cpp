/*
 * Finds the history class by its runtime name, so nothing here refers to the page editor's code.
 */
#include "editor/model/page/UndoHistoryBase.h"

#include <memory>

CUndoHistoryBase* CreateUndoHistory() {
    if (const CRuntimeClass* rtc = CRuntimeClass::FromName("CUndoHistory")) {
        std::unique_ptr<CObject> made(rtc->CreateObject());
        if (auto* history = dynamic_cast<CUndoHistoryBase*>(made.get())) {
            // Ownership leaves made only once the cast succeeds; an object of another type is
            // deleted and the plain holder returned.
            made.release();
            return history;
        }
    }
    return new CUndoHistoryBase;
}
