/*
 * Replaces a single selected object with the parts it yields, recorded as one undo group. The
 * parts are collected before the page is touched, so an object that yields none leaves everything
 * as it was. The deletion and the insertions are then carried out as they join the group, which
 * goes into the history only after all have succeeded.
 */
#include "editor/view/TakeApart.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/res/StringIds.h"
#include "editor/view/ObjectListActions.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"

#include "platform/core/StringTable.h"

#include <exception>
#include <vector>

BOOL CanTakeObjectApart(CTolvekViewBase& view) {
    CTolvekObj* object = view.GetSelection().GetCount() == 1 ? view.GetSingleSelection() : nullptr;
    return object && object->CanTakeApart();
}

BOOL TakeObjectApart(CTolvekViewBase& view) {
    if (!CanTakeObjectApart(view))
        return FALSE;
    CTolvekObj* object = view.GetSingleSelection();
    CTolvekDoc* page = view.GetPageDocument();
    if (!page || !GetPageHistory(page))
        return FALSE;
    CObArray found;
    object->TakeApart(found);
    // Entries that are not page objects cannot be inserted, so they are deleted here.
    std::vector<CTolvekObj*> parts;
    for (int i = 0; i < found.GetSize(); ++i)
        if (auto* part = dynamic_cast<CTolvekObj*>(found.GetAt(i)))
            parts.push_back(part);
        else
            delete found.GetAt(i);
    if (parts.empty())
        return FALSE;

    auto* group = new CUndoGroup(page, LoadStringById(IDS_TAKE_APART_OBJECT));
    // The object leaves the selection before it leaves the page, so the view does not keep
    // pointing at a deleted object.
    view.Deselect(object);
    size_t added = 0;
    try {
        group->Add(new CDeleteObjectAction(object, ""), TRUE);
        for (; added < parts.size(); ++added)
            group->Add(new CInsertObjectAction(parts[added], ""), TRUE);
    } catch (const std::exception& e) {
        // The part whose action failed went with it; the others not yet added are still ours. What
        // was done is taken back, so the page is as before.
        for (size_t i = added + 1; i < parts.size(); ++i)
            delete parts[i];
        TakeBackGroup(page, group);
        view.Select(object, FALSE);
        ReportUndoFailure(e);
        return FALSE;
    }
    if (!AddGroupToHistory(page, group))
        return FALSE;
    // Cleared once, then each part is added, so all the parts end up selected together.
    view.Select(nullptr, FALSE);
    for (CTolvekObj* part : parts)
        view.Select(part, TRUE);
    page->RecalcPageSize();
    return TRUE;
}
