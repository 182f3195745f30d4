/*
 * Puts chosen movies and stacks on the page and swaps a selected picture for a protected graphic.
 * Both insert commands get a finished object from the gallery's object kinds and pass it to
 * PlaceChosenObject, which moves it into view and adds it as a list of one. The swap makes its
 * object by class name, then groups a delete and an insert into one undo step. The Can functions
 * test whether the needed kinds or class are there.
 */
#include "editor/view/ObjectKindInsertion.h"

#include "editor/model/bitmaps/RectHelpers.h"
#include "editor/model/page/ContentType.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/res/StringIds.h"
#include "editor/view/GalleryItemDrop.h"
#include "editor/view/ObjectListActions.h"
#include "editor/view/ObjectSaving.h"
#include "editor/view/PictureInsertion.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"

#include "platform/core/StringTable.h"

#include <exception>
#include <memory>

namespace {
constexpr const char* kProtectedGraphicClass = "CGraphicRefObject";

// The object goes 20 pixels inside the visible part of the page, as one step under the description.
BOOL PlaceChosenObject(CTolvekViewBase& view, CTolvekObj* object, UINT descriptionId) {
    if (!object)
        return FALSE;
    object->MoveTo(GetCascadeOffset(view.GetScrollOrigin(), 1));
    CObList objects(10);
    objects.AddTail(object);
    return AddObjectsToPage(&view, CContentType(), objects, descriptionId, descriptionId, IDS_SET_BACKGROUND,
                            FALSE, FALSE, TRUE);
}
} // namespace

BOOL CanInsertFlashMovie() {
    return GetGalleryObjectItems() != nullptr;
}

BOOL CanInsertStack() {
    return GetGalleryObjectItems() != nullptr;
}

// The class is looked up by name at run time, so the answer depends on whether it is registered in
// the running program.
BOOL CanMakeProtectedGraphics() {
    return CRuntimeClass::FromName(kProtectedGraphicClass) != nullptr;
}

BOOL InsertFlashFromFile(CTolvekViewBase& view) {
    IGalleryObjectItems* kinds = GetGalleryObjectItems();
    // The page is tested before ChooseFlashMovie, so the user is not asked for a file when there
    // is no page to take the movie.
    return kinds && view.GetPageDocument() &&
           PlaceChosenObject(view, kinds->ChooseFlashMovie(), IDS_INSERT_FLASH_ANIMATION);
}

BOOL InsertStackFromFile(CTolvekViewBase& view) {
    IGalleryObjectItems* kinds = GetGalleryObjectItems();
    return kinds && view.GetPageDocument() && PlaceChosenObject(view, kinds->ChooseStack(), IDS_INSERT_STACK);
}

BOOL CanTurnIntoProtectedGraphic(CTolvekViewBase& view) {
    CTolvekObj* object = view.GetSelection().GetCount() == 1 ? view.GetSingleSelection() : nullptr;
    return object && FindSavablePicture(object) && CanMakeProtectedGraphics();
}

BOOL TurnIntoProtectedGraphic(CTolvekViewBase& view, const CString& path) {
    CTolvekDoc* page = view.GetPageDocument();
    // These tests come before anything is made, so a refusal leaves the page and the selection as
    // they were.
    if (path.IsEmpty() || !CanTurnIntoProtectedGraphic(view) || !page || !GetPageHistory(page))
        return FALSE;
    CTolvekObj* object = view.GetSingleSelection();
    std::unique_ptr<CTolvekObj> protectedGraphic(MakeObjectOfClass(kProtectedGraphicClass));
    // The file is loaded while the picture is still in place and selected. If loading fails, the
    // unique_ptr frees the new object and nothing has to be undone.
    if (!protectedGraphic || !protectedGraphic->LoadFile(path, graphicProtected))
        return FALSE;
    CRect bounds;
    object->GetBounds(bounds, FALSE);
    protectedGraphic->SetRect(bounds);

    auto* group = new CUndoGroup(page, LoadStringById(IDS_TURN_INTO_PROTECTED_GRAPHIC));
    view.Deselect(object);
    try {
        group->Add(new CDeleteObjectAction(object, ""), TRUE);
        // The delete comes first, then the insert, so undoing in reverse takes the graphic off
        // before the picture returns. The release ends the unique_ptr's ownership as the action
        // receives the object.
        group->Add(new CInsertObjectAction(protectedGraphic.release(), ""), TRUE);
    } catch (const std::exception& e) {
        // What was done is taken back, so the page is as before.
        TakeBackGroup(page, group);
        // The picture was deselected before the group began, so it is selected again once the
        // group is taken back.
        view.Select(object, FALSE);
        ReportUndoFailure(e);
        return FALSE;
    }
    return AddGroupToHistory(page, group);
}
