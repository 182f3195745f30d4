/*
 * Reads, tests and changes properties of the objects selected in a page view. The commands work on
 * a copy of the selection, wrap each change in an undo action and either collect the actions in
 * one CUndoGroup, so that a single step takes the whole command back, or hand a lone action to
 * RecordOrDoAction. AddTo carries out an action as it joins the group, so later tests in the same
 * command see the changed object. The kind tests near the top decide which objects a command
 * touches, and the Can functions at the end use the same tests, without changing anything, to tell
 * whether a command applies.
 */
#include "editor/view/SelectionProperties.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/bitmaps/RectHelpers.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/CompoundObject.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/res/StringIds.h"
#include "editor/view/BackgroundActions.h"
#include "editor/view/LinkSoundActions.h"
#include "editor/view/MoveResizeActions.h"
#include "editor/view/ObjectListActions.h"
#include "editor/view/ObjectValueActions.h"
#include "editor/view/SetPictureAction.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"

#include "platform/core/StringTable.h"

#include <algorithm>
#include <memory>

namespace SelectionProperties {

namespace {
// Copies the pointers in selection order, so a loop over the result is not disturbed when an
// action changes the view's list. The objects themselves are not copied or owned.
std::vector<CTolvekObj*> Selected(CTolvekViewBase& view) {
    std::vector<CTolvekObj*> objects;
    CObList& selection = view.GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        objects.push_back(static_cast<CTolvekObj*>(selection.GetNext(pos)));
    return objects;
}

// Adds the action done to the group; a failing action ends the command, reported once.
bool AddTo(CUndoGroup& group, CUndoAction* action) {
    // Actions that joined the group before a failure stay in it. Callers therefore leave their
    // loop on false but still pass the group to AddGroupToHistory, which keeps the finished part
    // undoable.
    try {
        group.Add(action, TRUE);
        return true;
    } catch (const std::exception& e) {
        ReportUndoFailure(e);
        return false;
    }
}

void UpdateOtherViews(CTolvekViewBase& view, CTolvekDoc* page) {
    if (page)
        page->UpdateAllViews(view.GetViewObject(), 0, nullptr);
}

// The reading codes and the move and resize actions both take their rectangle from here, so a size
// or position read by GetSelectionValues can be given back to SetSelectionValues unchanged.
CRect BoundsOf(const CTolvekObj* object) {
    CRect bounds;
    object->GetBounds(bounds, FALSE);
    return bounds;
}
} // namespace

// Classes derived from CGraphicObject count as well. Null gives FALSE, because dynamic_cast of a
// null pointer yields null.
BOOL IsPictureObject(const CTolvekObj* object) {
    return dynamic_cast<const CGraphicObject*>(object) != nullptr;
}

// The picture test comes first and also stops null before the two kind calls.
BOOL HasReplaceablePicture(const CTolvekObj* object) {
    return IsPictureObject(object) && !object->IsButtonKind() && !object->IsRolloverKind();
}

// Compares the exact runtime class, so a class derived from CGraphicObject fails here although
// IsPictureObject accepts it. FillSelection and ReduceSelectionColors rely on this test for their
// static_cast.
BOOL CanCrop(const CTolvekObj* object) {
    return object && object->GetRuntimeClass() == RUNTIME_CLASS(CGraphicObject);
}

// Null is not mergeable, and neither is a compound object, a button or a rollover.
BOOL IsMergeable(const CTolvekObj* object) {
    return object && !dynamic_cast<const CCompoundObject*>(object) && !object->IsButtonKind() &&
           !object->IsRolloverKind();
}

// Tests for the interface instead of a class, so whatever object implements IInPlaceText counts as
// text; null gives FALSE.
BOOL IsTextObject(const CTolvekObj* object) {
    return dynamic_cast<const IInPlaceText*>(object) != nullptr;
}

// The action is given away on both paths, to RecordAction or to DiscardAction, so the caller must
// not use it after this call.
void RecordOrDoAction(CTolvekDoc* page, CUndoAction* action) {
    if (GetPageHistory(page)) {
        RecordAction(page, action);
        return;
    }
    // Without a history the change still happens; there is nothing to take it back with.
    try {
        action->Do(page);
    } catch (const std::exception& e) {
        ReportUndoFailure(e);
    }
    // Reached after success and after a reported failure alike, which is why the exception is
    // caught above and not passed on.
    DiscardAction(page, action);
}

// Returns the number of selected objects in every case. With an empty selection or a code outside
// 0 to 9 the values stay as the caller passed them. Code 10 exists for setting but not for
// reading.
int GetSelectionValues(CTolvekViewBase& view, int code, CSelectionValues& values) {
    const std::vector<CTolvekObj*> objects = Selected(view);
    const int count = static_cast<int>(objects.size());
    if (count == 0 || code < 0 || code > 9)
        return count;
    // Old contents are replaced by one default entry per object. Entry i belongs to object i, and
    // an object without a sound, link or picture keeps its default entry, so the positions still
    // match.
    values.assign(objects.size(), CSelectionValue{});
    for (size_t i = 0; i < objects.size(); ++i) {
        CTolvekObj* object = objects[i];
        CSelectionValue& v = values[i];
        switch (code) {
        case 0:
            v.text = object->GetWizardType();
            break;
        case 1:
            v.text = object->GetGroupName();
            break;
        // Both codes read the kind of the content type; SetSelectionValues has no case for either
        // and ignores them.
        case 2:
        case 3:
            v.value = static_cast<long>(object->GetContentType().GetKind());
            break;
        case 4:
            v.pair = BoundsOf(object).Size();
            break;
        case 5:
            // The pair carries a position here: cx holds the left edge and cy the top edge. Code 5
            // of SetSelectionValues unpacks it the same way.
            v.pair = CSize(BoundsOf(object).left, BoundsOf(object).top);
            break;
        case 6:
            if (object->GetSound())
                v.text = object->GetSound()->GetFilePath();
            break;
        case 7:
            if (object->HasLink())
                v.text = object->GetLink()->GetHref(2);
            break;
        case 8:
            // Transparency is read from pictures alone; other objects report 1.
            v.value = IsPictureObject(object) ? object->GetTransparency() : 1;
            break;
        case 9:
            if (auto* picture = dynamic_cast<CGraphicObject*>(object))
                v.dib = picture->GetDIB();
            break;
        default:
            break;
        }
    }
    return count;
}

// Each object's change is its own action, not part of a group, so changing three objects records
// three steps. The loop stops at the shorter of the two lists, yet the result is the full
// selection count. Codes without a case, such as 2, 3 and 6, change nothing.
int SetSelectionValues(CTolvekViewBase& view, int code, const CSelectionValues& values) {
    const std::vector<CTolvekObj*> objects = Selected(view);
    const int count = static_cast<int>(objects.size());
    CTolvekDoc* page = view.GetPageDocument();
    const CString move = LoadStringById(IDS_MOVE);
    for (size_t i = 0; i < objects.size() && i < values.size(); ++i) {
        CTolvekObj* object = objects[i];
        const CSelectionValue& v = values[i];
        const CRect bounds = BoundsOf(object);
        // Geometry and transparency changes go to the document the object belongs to, with the
        // view's page as the fallback when the object has none.
        CTolvekDoc* own = object->GetDocument() ? object->GetDocument() : page;
        switch (code) {
        case 0:
            RecordOrDoAction(page,
                             new CSetObjectNameAction(object, LoadStringById(IDS_SET_OBJECT_NAME), v.text));
            break;
        case 1:
            RecordOrDoAction(page,
                             new CSetObjectGroupAction(object, LoadStringById(IDS_SET_OBJECT_GROUP), v.text));
            break;
        case 4:
            // The top-left corner stays and the pair becomes the new size: bounds (10, 20, 110,
            // 70) with the pair (200, 80) give (10, 20, 210, 100).
            RecordOrDoAction(own,
                             new CMoveResizeAction(object, move, bounds,
                                                   CRect(bounds.left, bounds.top, bounds.left + v.pair.cx,
                                                         bounds.top + v.pair.cy)));
            break;
        case 5:
            // The pair is the new top-left corner and the size stays: bounds (10, 20, 110, 70)
            // with the pair (30, 40) give (30, 40, 130, 90).
            RecordOrDoAction(own,
                             new CMoveResizeAction(object, move, bounds,
                                                   CRect(v.pair.cx, v.pair.cy, v.pair.cx + bounds.Width(),
                                                         v.pair.cy + bounds.Height())));
            break;
        case 7: {
            // A new link is made for each object, so the selected objects do not share one.
            auto* link = new CHyperLink;
            link->SetDocument(page);
            link->SetURL(v.text);
            RecordOrDoAction(page, new CSetLinkAction(object, LoadStringById(IDS_SET_LINK), link));
            break;
        }
        case 8:
            if (IsPictureObject(object))
                RecordOrDoAction(own,
                                 new CSetTransparentAction(object, LoadStringById(IDS_CHANGE_TRANSPARENCY),
                                                           static_cast<int>(v.value)));
            break;
        case 9:
            // Objects that are not pictures and empty values are passed over. The data is set on
            // the picture directly, without an action.
            if (auto* picture = dynamic_cast<CGraphicObject*>(object); picture && !v.dib.empty())
                picture->SetDIB(v.dib);
            break;
        case 10: {
            // The pair is the size of a box placed at the object's top-left corner: bounds (10,
            // 20, 110, 70) with the pair (50, 50) give the box (10, 20, 60, 70). The rectangle
            // starts as the present bounds, because the helper needs the old proportions to fit
            // them into that box.
            CRect fitted = bounds;
            FitRectKeepAspect(fitted,
                              CRect(bounds.left, bounds.top, bounds.left + v.pair.cx, bounds.top + v.pair.cy),
                              TRUE);
            RecordOrDoAction(own, new CMoveResizeAction(object, move, bounds, fitted));
            break;
        }
        default:
            break;
        }
    }
    return count;
}

// With a colour, the pictures become transparent in that colour. With null, transparency is
// switched, and the first selected picture decides the direction for all: if it is on and a second
// one is off, both end up off.
void SetSelectionTransparency(CTolvekViewBase& view, const COLORREF* color) {
    const std::vector<CTolvekObj*> objects = Selected(view);
    if (objects.empty())
        return;
    CTolvekDoc* page = view.GetPageDocument();
    const CString description = LoadStringById(IDS_CHANGE_TRANSPARENCY);
    const CTolvekObj* reference = nullptr;
    for (CTolvekObj* object : objects)
        if (IsPictureObject(object)) {
            reference = object;
            break;
        }
    if (!reference)
        return;
    // Read once before the loop, because the loop may change the reference itself. Reading it
    // again would turn the first picture from 0 to 1 and then send the second one to 0.
    const int referenceMode = reference->GetTransparency();
    // A colour can need two actions for one object, so it takes a group even for a single
    // selection. Switching a single object needs one action, which is recorded without a group.
    std::unique_ptr<CUndoGroup> group;
    if (color || objects.size() > 1)
        group = std::make_unique<CUndoGroup>(page, description);
    for (CTolvekObj* object : objects) {
        if (!HasReplaceablePicture(object))
            continue;
        if (color) {
            // Only what changes: a picture that is transparent in that colour already adds nothing.
            if (object->GetTransparentColor() != *color &&
                !AddTo(*group, new CSetTransparentColorAction(object, description, *color)))
                break;
            if (object->GetTransparency() != 1 &&
                !AddTo(*group, new CSetTransparentAction(object, description, 1)))
                break;
        } else {
            auto* action = new CSetTransparentAction(object, description, referenceMode == 0 ? 1 : 0);
            if (group) {
                if (!AddTo(*group, action))
                    break;
            } else {
                RecordOrDoAction(page, action);
            }
        }
    }
    // Ownership leaves the unique_ptr here, also when a failing action ended the loop early.
    if (group)
        AddGroupToHistory(page, group.release());
    UpdateOtherViews(view, page);
}

// Takes the first match in selection order and does not check that it is the only one;
// CanChooseTransparentColor does that.
CGraphicObject* GetTransparencyColorTarget(CTolvekViewBase& view) {
    for (CTolvekObj* object : Selected(view))
        if (HasReplaceablePicture(object))
            return dynamic_cast<CGraphicObject*>(object);
    return nullptr;
}

// Compares the target with an edited copy and records just the differences in picture,
// transparency and colour as one step. The copy is not deleted here and stays with the caller.
BOOL ApplyTransparencyChoice(CTolvekViewBase& view, CGraphicObject* target, CGraphicObject* copy) {
    if (!target || !copy)
        return FALSE;
    CTolvekDoc* page = view.GetPageDocument();
    const CString description = LoadStringById(IDS_SET_OBJECT_PROPERTIES);
    auto* group = new CUndoGroup(page, LoadStringById(IDS_TRANSPARENT_COLOR));
    bool ok = true;
    if (!target->IsSameImage(copy)) {
        // The action gets a picture of its own, so it does not depend on the copy afterwards. If
        // no picture can be made, ok stays true and the transparency settings are still applied.
        if (CImageBitmap* picture = copy->CopyImage())
            ok = AddTo(*group, new CSetPictureAction(target, description, picture));
    }
    // Choosing a colour has no effect while transparency is off, so it is switched on too. The
    // target is tested after the new picture is in place.
    if (ok && target->GetTransparency() == 0)
        ok = AddTo(*group, new CSetTransparentAction(target, description, 1));
    if (ok && target->GetTransparentColor() != copy->GetTransparentColor())
        AddTo(*group, new CSetTransparentColorAction(target, description, copy->GetTransparentColor()));
    return AddGroupToHistory(page, group);
}

void FillSelection(CTolvekViewBase& view, COLORREF color) {
    const std::vector<CTolvekObj*> objects = Selected(view);
    if (objects.empty())
        return;
    CTolvekDoc* page = view.GetPageDocument();
    auto* group = new CUndoGroup(page, "Fill Object");
    for (CTolvekObj* object : objects) {
        if (!CanCrop(object))
            continue;
        auto* picture = static_cast<CGraphicObject*>(object);
        // All work is done on a private copy. If a step fails, the unique_ptr frees it and the
        // object keeps its picture.
        std::unique_ptr<CImageBitmap> copy(picture->CopyImage());
        // The copy goes to 24 bits before the fill, since a palette picture might not contain the
        // wanted colour. Results other than 1 count as failure and skip this object, while a
        // failing action below ends the whole loop.
        if (!copy || copy->ChangeColorResolution(copy.get(), 24, 0) != 1 || copy->Fill(color) != 1)
            continue;
        if (!AddTo(*group, new CSetPictureAction(picture, "Fill Object", copy.release())))
            break;
    }
    AddGroupToHistory(page, group);
    UpdateOtherViews(view, page);
}

void ReduceSelectionColors(CTolvekViewBase& view) {
    const std::vector<CTolvekObj*> objects = Selected(view);
    if (objects.empty())
        return;
    CTolvekDoc* page = view.GetPageDocument();
    const char* description = "Color Resolution";
    auto* group = new CUndoGroup(page, description);
    for (CTolvekObj* object : objects) {
        if (!CanCrop(object))
            continue;
        auto* picture = static_cast<CGraphicObject*>(object);
        std::unique_ptr<CImageBitmap> copy(picture->CopyImage());
        // A picture that cannot be reduced is skipped and the next one is tried.
        if (!copy || copy->ReduceTo8Bits(FALSE, FALSE) != 1)
            continue;
        // Transparency on with white belongs to the same step, so Undo gives back the object as it was.
        if (!AddTo(*group, new CSetPictureAction(picture, description, copy.release())) ||
            !AddTo(*group, new CSetTransparentAction(picture, description, 1)) ||
            !AddTo(*group, new CSetTransparentColorAction(picture, description, RGB(255, 255, 255))))
            break;
    }
    // The other views are refreshed only when the group was accepted.
    if (AddGroupToHistory(page, group))
        UpdateOtherViews(view, page);
}

void ResampleSelection(CTolvekViewBase& view) {
    const std::vector<CTolvekObj*> objects = Selected(view);
    if (objects.empty())
        return;
    CTolvekDoc* page = view.GetPageDocument();
    const CString description = LoadStringById(IDS_RESAMPLE_GRAPHIC);
    auto* group = new CUndoGroup(page, description);
    for (CTolvekObj* object : objects) {
        if (!object->CanResample())
            continue;
        // A rectangle may have its edges swapped. Normalizing turns (110, 70, 10, 20) into (10,
        // 20, 110, 70), so the new picture size is 100 by 50 and not negative.
        CRect rect = object->GetRect();
        rect.NormalizeRect();
        // ResampleObjectPicture receives the group itself, so this call does not pass through
        // AddTo and needs its own handler.
        try {
            ResampleObjectPicture(object, group, description, rect.Width(), rect.Height());
        } catch (const std::exception& e) {
            ReportUndoFailure(e);
            break;
        }
    }
    AddGroupToHistory(page, group);
    UpdateOtherViews(view, page);
}

void SetTextBackground(CTolvekViewBase& view, COLORREF color, UINT descriptionId) {
    CTolvekDoc* page = view.GetPageDocument();
    view.OnUpdateHint(nullptr, 3, nullptr);
    auto* group = new CUndoGroup(page, LoadStringById(descriptionId));
    const CString description = LoadStringById(IDS_TEXT_OBJECT_PROPERTIES);
    std::vector<CTolvekObj*> texts;
    for (CTolvekObj* object : Selected(view))
        if (IsTextObject(object))
            texts.push_back(object);
    // The text being edited counts even when the selection has moved on.
    CTolvekObj* active = view.GetActiveTextObject();
    // The search keeps a text that is both selected and being edited from getting two colour
    // actions.
    if (active && std::find(texts.begin(), texts.end(), active) == texts.end())
        texts.push_back(active);
    for (CTolvekObj* object : texts)
        if (!AddTo(*group, new CSetObjectBackColorAction(object, description, color)))
            break;
    AddGroupToHistory(page, group);
    view.OnUpdateHint(nullptr, 3, nullptr);
}

void RemoveSounds(CTolvekViewBase& view) {
    CTolvekDoc* page = view.GetPageDocument();
    if (!page)
        return;
    const CString description = LoadStringById(IDS_REMOVE_SOUND);
    const std::vector<CTolvekObj*> objects = Selected(view);
    if (objects.empty()) {
        // With nothing selected the command applies to the page's own sound, which the background
        // object holds. A null sound in the action means removal.
        if (page->GetBackground()->GetSound())
            RecordOrDoAction(page, new CSetSoundAction(page->GetBackground(), description, nullptr, TRUE));
        return;
    }
    auto* group = new CUndoGroup(page, description);
    // Objects without a sound are skipped before an action is created for them.
    for (CTolvekObj* object : objects)
        if (object->GetSound() && !AddTo(*group, new CSetSoundAction(object, "", nullptr, TRUE)))
            break;
    AddGroupToHistory(page, group);
    view.OnUpdateHint(nullptr, 3, nullptr);
}

void RemoveBackground(CTolvekViewBase& view) {
    CTolvekDoc* page = view.GetPageDocument();
    if (page)
        RecordOrDoAction(
            page, new CBackgroundColorAction(RGB(255, 255, 255), LoadStringById(IDS_REMOVE_BACKGROUND)));
}

// One object is enough for TRUE: it has a link, sound, anchor or link map, or is of a kind that
// IsMergeable refuses. An empty selection gives FALSE.
BOOL MergeLosesSomething(CTolvekViewBase& view) {
    for (CTolvekObj* object : Selected(view))
        if (object->HasLink() || object->HasSound() || object->HasAnchor() || object->HasLinkMap() ||
            !IsMergeable(object))
            return TRUE;
    return FALSE;
}

void MergeSelection(CTolvekViewBase& view) {
    CTolvekDoc* page = view.GetPageDocument();
    if (!page || view.GetSelection().IsEmpty())
        return;
    // The other views forget the objects that leave (this one knows its own list and keeps it for the
    // merge); this one repaints where they stood.
    page->UpdateAllViews(nullptr, 4, &view.GetSelection());
    view.OnUpdateHint(nullptr, 3, nullptr);
    // The action must be built while the list is still full, because the next line empties it.
    auto* action = new CMergeObjectsAction(page, view.GetSelection(), LoadStringById(IDS_OBJECT_MERGE));
    // Emptied before the merge runs, so the view does not keep objects selected that the merge
    // takes off the page.
    view.GetSelection().RemoveAll();
    RecordOrDoAction(page, action);
}

int CountSelectedText(CTolvekViewBase& view) {
    int count = 0;
    for (CTolvekObj* object : Selected(view))
        if (IsTextObject(object))
            ++count;
    // The text being edited is a fallback, not an addition: two selected texts and a third being
    // edited still give 2.
    if (count == 0 && view.GetActiveTextObject())
        count = 1;
    return count;
}

// The first replaceable picture supplies the check mark. The check pointer may be null; otherwise
// it is set to 0 first, so it is also defined when the answer is FALSE.
BOOL CanSetTransparent(CTolvekViewBase& view, int* check) {
    if (check)
        *check = 0;
    for (CTolvekObj* object : Selected(view))
        if (HasReplaceablePicture(object)) {
            if (check)
                *check = object->GetTransparency() != 0 ? 1 : 0;
            return TRUE;
        }
    return FALSE;
}

BOOL CanChooseTransparentColor(CTolvekViewBase& view) {
    int count = 0;
    for (CTolvekObj* object : Selected(view))
        if (HasReplaceablePicture(object))
            ++count;
    return count == 1;
}

// One suitable object is enough, since FillSelection skips the others.
BOOL CanFill(CTolvekViewBase& view) {
    for (CTolvekObj* object : Selected(view))
        if (CanCrop(object))
            return TRUE;
    return FALSE;
}

// The page sound flag becomes TRUE only when nothing is selected and the background has a sound.
// It is cleared before the early return for a text being edited, so the caller can read it after
// every answer.
BOOL CanRemoveSounds(CTolvekViewBase& view, BOOL* pageSound) {
    const std::vector<CTolvekObj*> objects = Selected(view);
    if (pageSound)
        *pageSound = FALSE;
    if (view.GetActiveTextObject())
        return FALSE;
    if (objects.empty()) {
        CTolvekDoc* page = view.GetPageDocument();
        const BOOL has = page && page->GetBackground()->GetSound() != nullptr;
        if (pageSound)
            *pageSound = has;
        return has;
    }
    for (CTolvekObj* object : objects)
        if (object->GetSound())
            return TRUE;
    return FALSE;
}

BOOL CanEditObjectProperties(CTolvekViewBase& view) {
    return view.GetSelection().GetCount() == 1;
}

BOOL CanInsertMediaFile(CTolvekViewBase& view) {
    const std::vector<CTolvekObj*> objects = Selected(view);
    // The size is tested first, so the first element is read only when it exists.
    return objects.empty() || (objects.size() == 1 && objects[0]->AcceptsMediaFile());
}

BOOL CanRemoveBackground(CTolvekViewBase& view) {
    CTolvekDoc* page = view.GetPageDocument();
    if (!page)
        return FALSE;
    CBackgroundObject* background = page->GetBackground();
    // Either a background picture, seen by its nonzero bit depth, or a colour other than white is
    // enough. White is also the colour RemoveBackground sets.
    return background->GetBitsPerPixel() != 0 || page->GetBackgroundColor() != RGB(255, 255, 255);
}

// Needs at least two objects, all mergeable. MergeSelection itself checks only for a page and a
// selection that is not empty, so this stricter rule has to be asked beforehand.
BOOL CanMerge(CTolvekViewBase& view) {
    const std::vector<CTolvekObj*> objects = Selected(view);
    if (objects.size() < 2)
        return FALSE;
    for (CTolvekObj* object : objects)
        if (!IsMergeable(object))
            return FALSE;
    return TRUE;
}

} // namespace SelectionProperties
