#pragma once
// What the page's drop target asks of the parts of the editor that make what is dropped: the text
// editing layer (text objects), the object kinds (Flash, stacks, HTML objects, sound and video objects,
// button studios, special objects), the galleries (gallery items, page templates) and the reader of the
// editor's own transfer records (page objects, pictures, links). Each part installs its service once; a
// missing service makes its drops do nothing, and the page stays as it was.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

class CGraphicObject;
class CSoundObject;
class CTolvekObj;
class CTolvekViewBase;
class IDropData;
struct CDropRecord;

class ITextDrops {
public:
    virtual ~ITextDrops() = default;
    // A text converter of the program reads the extension (lower case, with its point).
    virtual BOOL IsTextFileType(const CString& extension) = 0;
    // The file becomes a text object at the page point as one undo step; FALSE (after telling the user
    // why) when it cannot be read.
    virtual BOOL InsertDroppedTextFile(CTolvekViewBase& view, CPoint point, const char* path) = 0;
    // Text from another program (its HTML when offered, else its plain text) becomes a text object at the
    // page point as one undo step.
    virtual BOOL InsertTextObjectFromData(CTolvekViewBase& view, CPoint point, IDropData& data) = 0;
    // A text object takes the record itself (a font from the gallery).
    virtual BOOL AcceptsDropData(CTolvekObj* /*object*/, const CDropRecord& /*record*/) { return FALSE; }
    // A background texture dropped on a text object: the text becomes a picture whose black pixels are
    // tiles of the texture, as one "Special Effect" step. FALSE changes nothing.
    virtual BOOL FillTextWithTexture(CTolvekViewBase& /*view*/, CTolvekObj* /*text*/,
                                     CTolvekObj* /*texture*/) {
        return FALSE;
    }
    // A new picture object showing the text object (owned by the caller), for effects; null when it
    // cannot be drawn.
    virtual CGraphicObject* CreatePictureObject(CTolvekObj* /*text*/) { return nullptr; }
    // A link record dropped on an empty spot: a new text object of the default size at the point holds
    // the link, as one undo step, alone selected and open for editing. FALSE (nothing made) when no link
    // can be built from the record.
    virtual BOOL DropLinkAsText(CTolvekViewBase& /*view*/, const CDropRecord& /*record*/, CPoint /*point*/) {
        return FALSE;
    }
};

// What the user chose in the Add/Edit Sound or Add/Edit Video dialog for a sound or video dropped on the
// page: nothing, a new object standing on the page, or a background sound of the page.
struct CMediaDropChoice {
    CTolvekObj* newObject = nullptr; // owned by the caller
    CSoundObject* sound = nullptr;   // owned by the caller
};

class IObjectKindDrops {
public:
    virtual ~IObjectKindDrops() = default;
    // Each makes its object from the file at the page point as one undo step; FALSE when nothing was made.
    virtual BOOL DropFlashFile(CTolvekViewBase& view, CPoint point, const char* path) = 0;
    virtual BOOL DropStackFile(CTolvekViewBase& view, CPoint point, const char* path) = 0;
    // An HTML or script file becomes an HTML object.
    virtual BOOL DropHtmlFile(CTolvekViewBase& view, CPoint point, const char* path) = 0;
    // A special object of the gallery.
    virtual BOOL InsertGadgetObject(CTolvekViewBase& view, const CDropRecord& record, CPoint point) = 0;
    // The button or rollover studio run on a dropped button picture (not owned); the object it made
    // (owned by the caller), or null when it was cancelled.
    virtual CTolvekObj* OpenButtonStudio(CTolvekObj* picture, BOOL rollover) = 0;
    // The Add/Edit Video dialog (video) or Add/Edit Sound dialog for a file dropped on the page, with its
    // object made at the point; an empty choice when the user cancelled.
    virtual CMediaDropChoice AskMediaDrop(const char* path, BOOL video, CPoint point) = 0;
    // The page's background sound becomes the sound (which the step takes) as one "Set Sound" step.
    virtual BOOL SetPageSound(CTolvekViewBase& view, CSoundObject* sound) = 0;
};

class IGalleryDrops {
public:
    virtual ~IGalleryDrops() = default;
    virtual BOOL DropGalleryItem(CTolvekViewBase& view, const CDropRecord& record, CPoint point) = 0;
    virtual BOOL RunPageWizard(const CDropRecord& record) = 0;
};

class ITransferDrops {
public:
    virtual ~ITransferDrops() = default;
    // The page object a record of one object or of a picture file carries (owned by the caller), or null.
    virtual CTolvekObj* MakePageObject(const CDropRecord& record) = 0;
    // Inserts the record's objects as one undo step with the description (a string id) and selects
    // them; the union of their rectangles as they came. FALSE when nothing was inserted.
    virtual BOOL PasteObjects(CTolvekViewBase& view, const CDropRecord& record, UINT descriptionId,
                              CRect& outRect) = 0;
    // A picture offered by another program becomes a picture object at the page point (content kind 0)
    // or the page's background (2).
    virtual BOOL PasteGraphicFromData(CTolvekViewBase& view, int contentKind, CPoint point,
                                      IDropData& data) = 0;
    // A picture file becomes a picture object at the page point; kind flag 3 for an animated GIF; with
    // the shrink offer, a picture larger than the page may be made smaller.
    virtual BOOL DropFileAsPicture(CTolvekViewBase& view, CPoint point, const char* path, int kindFlag,
                                   BOOL shrinkOffer) = 0;
    // A link record on the object under the point, or a new text object holding the link.
    virtual BOOL DropLinkOnPage(CTolvekViewBase& view, const CDropRecord& record, CPoint point) = 0;
    // A sound, video or other file named by a record or dropped with a transfer kind.
    virtual BOOL DropFileOnPage(CTolvekViewBase& view, const char* path, int transferKind, CPoint point) = 0;
};

// The caller keeps ownership; nullptr removes the service. Without a transfer service the page's own
// (the transfer reader and picture insertion, CPageTransferDrops) takes its place.
void SetTextDrops(ITextDrops* service);
ITextDrops* GetTextDrops();
void SetObjectKindDrops(IObjectKindDrops* service);
IObjectKindDrops* GetObjectKindDrops();
void SetGalleryDrops(IGalleryDrops* service);
IGalleryDrops* GetGalleryDrops();
void SetTransferDrops(ITransferDrops* service);
ITransferDrops& GetTransferDrops();
