#include "editor/model/page/UndoHistoryBase.h"

namespace {
CUndoHistoryBase* CreatePlainHistory() {
    return new CUndoHistoryBase;
}
UndoHistoryFactory g_factory = &CreatePlainHistory;
} // namespace

void SetUndoHistoryFactory(UndoHistoryFactory factory) {
    g_factory = factory ? factory : &CreatePlainHistory;
}

CUndoHistoryBase* CreateUndoHistory() {
    return g_factory();
}
