/*
 * Turns a gallery-item record into a change of the page. DropGalleryItem compares the record's
 * first string with the known prefixes and picks one handler; the second string holds the detail,
 * such as the shape, alphabet or font. Handlers that need the text or object service use the
 * pointers set through the setters and return 0 when the one they need is null. New shapes,
 * rollovers and movies reach the page through AddOne.
 */
#include "editor/view/GalleryItemDrop.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/model/page/TransferData.h"
#include "editor/res/StringIds.h"
#include "editor/text/base/FontSpec.h"
#include "editor/text/base/TextFormatState.h"
#include "editor/view/BackgroundActions.h"
#include "editor/view/ButtonShapes.h"
#include "editor/view/GalleryItems.h"
#include "editor/view/HeldKeys.h"
#include "editor/view/PictureInsertion.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/TransferReader.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"

#include "platform/core/StringTable.h"

#include <memory>

namespace {

// Both services are borrowed pointers, null until installed, so each use is preceded by a test.
IGalleryTextItems* g_textItems = nullptr;
IGalleryObjectItems* g_objectItems = nullptr;

// Content kinds of the galleries.
constexpr DWORD kButtonKind = 1;
constexpr DWORD kBackgroundKind = 2;

// Adds one new object through the common insertion, which takes it in every case.
BOOL AddOne(CTolvekViewBase& view, const CContentType& type, CTolvekObj* object, UINT oneId, UINT severalId,
            UINT backgroundId, BOOL replaceSelection) {
    // The list is local and carries only the pointer. Callers must not delete or use the object
    // after this call, whatever it returns.
    CObList objects;
    objects.AddTail(object);
    return AddObjectsToPage(&view, type, objects, oneId, severalId, backgroundId, replaceSelection, FALSE,
                            TRUE);
}

// These shapes pass the chosen colour on to the button studio; DropColor sends 0 for the others.
BOOL IsOutlineShape(const CString& shape) {
    return shape.CompareNoCase("OUTLINEFILLET") == 0 || shape.CompareNoCase("OUTLINEROUNDED") == 0 ||
           shape.CompareNoCase("OUTLINEFLAT") == 0;
}

// The colour is asked for before anything is built, so a refusal leaves the page untouched. A
// background record then records a colour action and ends there; any other record becomes a shape
// object.
int DropColor(const CTransferData& record, CTolvekViewBase& view, CPoint point, BOOL alt) {
    COLORREF color = 0;
    if (!ChooseItemColor(color))
        return 0;
    const CContentType type = record.GetContentType() ? *record.GetContentType() : CContentType();
    CTolvekDoc* page = view.GetPageDocument();
    if (type.IsKind(kBackgroundKind))
        return page && RecordAction(page,
                                    new CBackgroundColorAction(color, LoadStringById(IDS_SET_BACKGROUND)))
                   ? 1
                   : 0;

    const CString shape = record.GetSecondString();
    CTolvekObj* object = CreateButtonShapeObject(type, shape, color, point, alt);
    if (!object)
        return 0;
    if (auto* picture = dynamic_cast<CGraphicObject*>(object)) {
        // The reduction works on a copy, which is still owned here after ReplaceImage and is freed
        // at the end of the block.
        std::unique_ptr<CImageBitmap> copy(picture->CopyImage());
        // A shape of few colours is stored as a palette picture; when reducing fails it keeps all of them.
        if (copy && copy->ReduceTo8Bits(FALSE, FALSE) == imaging::kSuccess)
            picture->ReplaceImage(copy.get(), FALSE);
    }
    // Must follow the creation of the shape, which needs the real colour. From here on the
    // variable is only the studio's argument: OUTLINEFLAT keeps the chosen colour, 3DROLLOVER gets
    // 0.
    if (!IsOutlineShape(shape))
        color = 0;
    // Holding Alt or dropping a 3DROLLOVER shape skips the studio, and the shape is added as it
    // was created.
    if (type.IsKind(kButtonKind) && !alt && shape.CompareNoCase("3DROLLOVER") != 0) {
        CTolvekObj* button = OpenButtonStudio(object, color);
        // The studio may return the same object, another one or null. In the last two cases the
        // original is deleted here, and this must happen before the null return or it would leak.
        if (button != object)
            delete object;
        if (!button)
            return 0;
        object = button;
    }
    AddOne(view, type, object, IDS_ADD_FROM_GALLERY, 0, 0, FALSE);
    return 0;
}

// Over a text object the font restyles that text; anywhere else a new text is made, sized by the
// record's rectangle, which needs the text service.
int DropFont(const CTransferData& record, CTolvekViewBase& view, CPoint point) {
    CTolvekDoc* page = view.GetPageDocument();
    CTolvekObj* target = page ? page->ObjectAtPoint(point, FALSE) : nullptr;
    if (!target || !dynamic_cast<IInPlaceText*>(target)) {
        if (!g_textItems)
            return 0;
        const CRect& rect = record.GetRect();
        return g_textItems->InsertTextObjectWithFont(view, point, CSize(rect.Width(), rect.Height()), TRUE,
                                                     record.GetSecondString());
    }
    // ApplyTextFormat takes no target, so the text has to be selected for the call. A text that
    // was already selected stays so, and one selected only for this is deselected afterwards.
    const BOOL wasSelected = view.IsSelected(target);
    if (!wasSelected) {
        view.DeactivateUnselectedText();
        view.Select(target, FALSE);
    }
    // Only the face name is taken from the font string; anything else it holds is not applied.
    CTextFormatState state(TFS_FACE);
    state.SetFaceName(CFontSpec(record.GetSecondString()).GetFaceName(), 1);
    view.ApplyTextFormat(state);
    if (!wasSelected)
        view.Deselect(target);
    return 1;
}

int DropThumbnail(CTolvekViewBase& view, CPoint point) {
    CTolvekDoc* page = view.GetPageDocument();
    CTolvekObj* target = page ? page->ObjectAtPoint(point, FALSE) : nullptr;
    // The service is tested before the selection is touched, so without a studio the selection
    // stays as it was.
    if (!target || !target->AcceptsThumbnail() || !g_objectItems)
        return 0;
    if (!view.IsSelected(target))
        view.Select(target, FALSE);
    g_objectItems->RunThumbnailStudio(view, target);
    return 0;
}

int DropAnimation(CTolvekViewBase& view) {
    if (!g_objectItems)
        return 0;
    // One selected object, or none, brings up the help; two or more are made into an animation.
    if (view.GetSelection().GetCount() < 2)
        g_objectItems->ShowAnimationHelp();
    else
        g_objectItems->MakeAnimationFromSelection(view);
    return 0;
}

int DropRollover(CTolvekViewBase& view) {
    if (!g_objectItems)
        return 0;
    CTolvekObj* rollover = nullptr;
    // Exactly three objects are required. With two or four the pointer stays null and the error
    // dialog appears, just as when the service refuses the three.
    if (view.GetSelection().GetCount() == 3)
        rollover = g_objectItems->CreateRolloverFromSelection(view.GetSelection());
    if (!rollover) {
        g_objectItems->ShowRolloverError();
        return 0;
    }
    // Has to come before AddOne, after which the object no longer belongs to this function.
    rollover->OnDoubleClick();
    // The TRUE asks for the selection to be replaced, so the rollover takes the place of the three
    // objects; shapes and movies pass FALSE.
    return AddOne(view, CContentType(kButtonKind, 0), rollover, IDS_INSERT_GRAPHIC_OBJECT,
                  IDS_INSERT_GRAPHIC_OBJECTS, IDS_SET_BACKGROUND, TRUE)
               ? 1
               : 0;
}

int DropFlash(CTolvekViewBase& view, CPoint point) {
    if (!g_objectItems)
        return 0;
    CTolvekObj* movie = g_objectItems->ChooseFlashMovie();
    if (!movie)
        return 0;
    // The position is set while the movie is still owned here, before the insertion takes it.
    movie->MoveTo(point);
    AddOne(view, CContentType(), movie, IDS_INSERT_FLASH_ANIMATION, IDS_INSERT_FLASH_ANIMATION,
           IDS_SET_BACKGROUND, FALSE);
    return 0;
}

} // namespace

void SetGalleryTextItems(IGalleryTextItems* service) {
    g_textItems = service;
}

IGalleryTextItems* GetGalleryTextItems() {
    return g_textItems;
}

void SetGalleryObjectItems(IGalleryObjectItems* service) {
    g_objectItems = service;
}

IGalleryObjectItems* GetGalleryObjectItems() {
    return g_objectItems;
}

int DropGalleryItem(const CTransferData* record, CTolvekViewBase* view, CPoint point) {
    if (!record || !view)
        return 0;
    // Read before the colour dialog can open, so releasing the key while it is up does not change
    // the outcome.
    const BOOL alt = IsKeyHeld(VK_MENU);
    const CString& prefix = record->GetFirstString();
    if (prefix == kGalleryColorPrefix)
        return DropColor(*record, *view, point, alt);
    if (prefix == kGalleryAlphabetPrefix)
        return g_textItems ? g_textItems->InsertGraphicalAlphabet(*view, point, record->GetSecondString())
                           : 0;
    if (prefix == kGalleryFontPrefix)
        return DropFont(*record, *view, point);
    if (prefix == kGalleryThumbnailPrefix)
        return DropThumbnail(*view, point);
    if (prefix == kGalleryAnimationPrefix)
        return DropAnimation(*view);
    if (prefix == kGalleryRolloverPrefix)
        return DropRollover(*view);
    if (prefix == kGalleryFlashPrefix || prefix == kGalleryHtmlFlashPrefix)
        return DropFlash(*view, point);
    // The prefixes are compared whole, and a record with an unknown one changes nothing.
    return 0;
}

int DropGalleryItemData(COleDataObject* data, CTolvekViewBase* view, CPoint point) {
    // The record pointer comes from the reader, which therefore stays alive for the whole call. A
    // null record ends at the first test of DropGalleryItem.
    CTransferReader reader(data);
    return DropGalleryItem(reader.GetGalleryItemData(), view, point);
}
