#pragma once
// What a gallery-item record dropped on a page does, by its kind prefix: a swatch draws a shape (or
// colours the page), an alphabet writes a word, a font makes or restyles a text, and the thumbnail,
// animation, rollover and Flash items run the parts of the object kinds that make those objects. The
// text editing layer and the object kinds install the services below; a part not installed does nothing
// and the page stays as it was.

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

class COleDataObject;
class CTolvekObj;
class CTolvekViewBase;
class CTransferData;

// Text items, installed by the text editing layer.
class IGalleryTextItems {
public:
    virtual ~IGalleryTextItems() = default;
    // Writes the alphabet's word at the page point as one undo step; 1 when the page changed.
    virtual int InsertGraphicalAlphabet(CTolvekViewBase& view, CPoint point, const CString& alphabet) = 0;
    // A new text object at the point, of the size, in the font (its string form); 1 when the page changed.
    virtual int InsertTextObjectWithFont(CTolvekViewBase& view, CPoint point, CSize size, BOOL select,
                                         const CString& font) = 0;
};

// Object items, installed by the object kinds.
class IGalleryObjectItems {
public:
    virtual ~IGalleryObjectItems() = default;
    // The "Thumbnail Studio" on the object, which is the only one selected.
    virtual void RunThumbnailStudio(CTolvekViewBase& view, CTolvekObj* object) = 0;
    // The "Animation Maker Help" dialog.
    virtual void ShowAnimationHelp() = 0;
    // An animation of the selected objects, as the animation maker makes it.
    virtual void MakeAnimationFromSelection(CTolvekViewBase& view) = 0;
    // A new rollover object (owned by the caller) of the three objects, or null when they cannot make one.
    virtual CTolvekObj* CreateRolloverFromSelection(CObList& selection) = 0;
    // The "Graphic Rollover Error" dialog.
    virtual void ShowRolloverError() = 0;
    // A new Flash object (owned by the caller) whose movie the user chose, or null on Cancel.
    virtual CTolvekObj* ChooseFlashMovie() = 0;
    // A new HyperStudio stack object (owned by the caller) whose stack the user chose, or null on Cancel.
    virtual CTolvekObj* ChooseStack() { return nullptr; }
};

// The caller keeps ownership; nullptr removes the service.
void SetGalleryTextItems(IGalleryTextItems* service);
IGalleryTextItems* GetGalleryTextItems();
void SetGalleryObjectItems(IGalleryObjectItems* service);
IGalleryObjectItems* GetGalleryObjectItems();

// Applies the gallery item at the page point. 1 when the page changed as a background colour, an
// alphabet, a font or a rollover changes it; 0 otherwise (also when a shape, a thumbnail, an animation or
// a Flash movie was added, which record their own undo steps), and at once without a record or view.
// Alt is read once, at the start.
int DropGalleryItem(const CTransferData* record, CTolvekViewBase* view, CPoint point);
// The same for the record a dropped data object carries; 0 when it holds no gallery-item record.
int DropGalleryItemData(COleDataObject* data, CTolvekViewBase* view, CPoint point);
