/*
 * Makes text objects through CTextObject's create calls and hands them to AddNewTextObjects, which
 * puts them on the page, selects them and opens their editors. Until that call a new object
 * belongs to a unique_ptr or to the list being built; the call takes it over and deletes it if
 * there is no page to put it on. The entry points differ in how they work out the position and in
 * the undo descriptions they pass. Where a failed creation is checked, FALSE is answered and the
 * page stays untouched.
 */
#include "editor/text/NewTextObjects.h"

#include "editor/model/bitmaps/RectHelpers.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/res/StringIds.h"
#include "editor/text/TextObject.h"
#include "editor/view/ObjectListActions.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StringTable.h"

#include <memory>

namespace {

constexpr UINT kContentTypeText = 10;

CView* ViewObjectOf(CTolvekViewBase* view) {
    return view ? view->GetViewObject() : nullptr;
}

// The objects go on top of the page: one action, or a group of them for several.
void InsertWithUndo(CTolvekDoc* page, const std::vector<CTextObject*>& objects, UINT oneId, UINT severalId) {
    CUndoHistory* history = GetPageHistory(page);
    // A page without a history still gets its objects, put in directly and with no undo step.
    if (!history) {
        for (CTextObject* object : objects)
            page->InsertObject(object, -1);
        page->SetModifiedFlag();
        return;
    }
    if (objects.size() == 1) {
        auto action = std::make_unique<CInsertObjectAction>(objects.front(), LoadStringById(oneId).c_str());
        history->AddAndExecute(action.get(), TRUE);
        // The history has taken over the action. Without the release the unique_ptr would delete
        // it a second time.
        action.release();
        return;
    }
    // A group turns several insertions into a single undo step. Its description stands for them
    // all, so its members carry an empty one.
    auto group = std::make_unique<CUndoGroup>(page, LoadStringById(severalId).c_str());
    for (CTextObject* object : objects)
        group->Add(new CInsertObjectAction(object, ""), TRUE);
    history->AddAndExecute(group.get(), FALSE);
    group.release();
}

// Runs the creation on a new object; the object is deleted when it fails.
template <class Fill> CTextObject* MakeText(Fill fill) {
    // The unique_ptr also covers an exception thrown by fill. On success the caller owns the raw
    // pointer.
    auto object = std::make_unique<CTextObject>();
    if (!fill(*object))
        return nullptr;
    return object.release();
}

} // namespace

void AddNewTextObjects(CTolvekViewBase* view, const std::vector<CTextObject*>& objects, UINT oneId,
                       UINT severalId) {
    CTolvekDoc* page = view ? view->GetPageDocument() : nullptr;
    // Ownership is taken even when nothing can be added: without a view or a page the objects are
    // deleted here, not left to the caller.
    if (!page || objects.empty()) {
        for (CTextObject* object : objects)
            delete object;
        return;
    }
    view->DeactivateUnselectedText();
    for (CTextObject* object : objects) {
        object->SetContentType(kContentTypeText, 0);
        object->SetDocument(page);
    }
    InsertWithUndo(page, objects, oneId, severalId);
    for (CTextObject* object : objects)
        object->Invalidate();
    // The old selection is cleared first, so the loop below leaves the new objects selected and
    // nothing else.
    view->DeselectAll();
    // Selected before its editor opens: ending the editing of unselected texts must not close it. Only one
    // editor is open at a time, so the last object ends up in it.
    for (CTextObject* object : objects) {
        view->Select(object, TRUE);
        view->DeactivateUnselectedText();
        object->OnDoubleClick();
    }
    page->RecalcPageSize();
    page->SetModifiedFlag();
    page->UpdateAllViews(nullptr, 0, nullptr);
}

BOOL InsertNewTextObject(CTolvekViewBase* view, CPoint topLeft, CSize size) {
    CTextObject* text = MakeText([&](CTextObject& object) {
        // A zero width drops the height as well: (0, 40) is passed on as 0 and 0, while (200, 40)
        // goes through unchanged.
        return object.Create(ViewObjectOf(view), topLeft.x, topLeft.y, size.cx, size.cx ? size.cy : 0,
                             nullptr);
    });
    if (!text)
        return FALSE;
    AddNewTextObjects(view, {text}, IDS_INSERT_TEXT_OBJECT, IDS_INSERT_TEXT_OBJECTS);
    text->OnDoubleClick();
    return TRUE;
}

BOOL InsertTextObjectWithFont(CTolvekViewBase* view, CPoint topLeft, CSize size, const char* fontSpec) {
    auto text = std::make_unique<CTextObject>();
    text->Create(ViewObjectOf(view), topLeft.x, topLeft.y, size.cx, size.cx ? size.cy : 0, fontSpec);
    AddNewTextObjects(view, {text.release()}, IDS_ADD_TEXT_OBJECT, IDS_ADD_TEXT_OBJECTS);
    return TRUE;
}

BOOL InsertTextObjectsFromPaths(CTolvekViewBase* view, CPoint base, const CStringArray& paths) {
    if (!view)
        return FALSE;
    const CRect client = view->GetClientArea();
    // A client area of 900 by 600 moves the whole cascade by (300, 200).
    const CSize start(client.Width() / 3, client.Height() / 3);
    std::vector<CTextObject*> made;
    for (int i = 0; i < paths.GetSize(); ++i) {
        // The cascade counts objects made, not paths tried, so an unreadable file leaves no gap:
        // when the second of three fails, the third takes step 1.
        CPoint point = GetCascadeOffset(base, static_cast<int>(made.size()));
        point.Offset(start.cx, start.cy);
        if (CTextObject* text = MakeText([&](CTextObject& object) {
                return object.CreateFromFile(paths[i], ViewObjectOf(view), point);
            }))
            made.push_back(text);
    }
    if (made.empty())
        return FALSE;
    AddNewTextObjects(view, made, IDS_INSERT_TEXT_OBJECT, IDS_INSERT_TEXT_OBJECTS);
    return TRUE;
}

BOOL InsertDroppedTextFile(CTolvekViewBase* view, CPoint point, const char* path) {
    CTextObject* text =
        MakeText([&](CTextObject& object) { return object.CreateFromFile(path, ViewObjectOf(view), point); });
    if (!text)
        return FALSE;
    AddNewTextObjects(view, {text}, IDS_INSERT_TEXT_OBJECT, IDS_INSERT_TEXT_OBJECTS);
    return TRUE;
}

BOOL InsertTextObjectFromData(CTolvekViewBase* view, CPoint point, const CTextTransferData& data) {
    if (!view)
        return FALSE;
    // A point equal to the scroll origin counts as no position given. With the origin at (0, 500)
    // and a client area of 900 by 600, the object goes to (300, 700); other points are kept as
    // they are.
    if (point == view->GetScrollOrigin()) {
        // A third into what the user sees, wherever the view is scrolled.
        const CRect client = view->GetClientArea();
        point.Offset(client.Width() / 3, client.Height() / 3);
    }
    CTextObject* text =
        MakeText([&](CTextObject& object) { return object.CreateFromData(data, ViewObjectOf(view), point); });
    if (!text)
        return FALSE;
    AddNewTextObjects(view, {text}, IDS_PASTE_TEXT_OBJECT, IDS_PASTE_TEXT_OBJECTS);
    return TRUE;
}
