#pragma once
// What the page does with the editor's own transfer records and with files and pictures dropped on it:
// the transfer reader makes the page objects, picture insertion puts pictures on the page, and sounds,
// videos and links dropped on an object or the page become one undo step each ("Set Sound", "Set Link",
// "Add Anchor").

#include "editor/view/DropServices.h"

class CTolvekDoc;

class CPageTransferDrops : public ITransferDrops {
public:
    CTolvekObj* MakePageObject(const CDropRecord& record) override;
    BOOL PasteObjects(CTolvekViewBase& view, const CDropRecord& record, UINT descriptionId,
                      CRect& outRect) override;
    BOOL PasteGraphicFromData(CTolvekViewBase& view, int contentKind, CPoint point, IDropData& data) override;
    BOOL DropFileAsPicture(CTolvekViewBase& view, CPoint point, const char* path, int kindFlag,
                           BOOL shrinkOffer) override;
    BOOL DropLinkOnPage(CTolvekViewBase& view, const CDropRecord& record, CPoint point) override;
    BOOL DropFileOnPage(CTolvekViewBase& view, const char* path, int transferKind, CPoint point) override;
};

// Puts the object on the page as one undo step with the description and selects it alone; FALSE (the
// object deleted) when the page has no history.
BOOL InsertDroppedObject(CTolvekViewBase& view, CTolvekObj* object, const char* description);

// A sound or video file dropped on the page or an object (the decision of which one takes it). With a
// target: TRUE when the target takes the sound (an embedded sound, an object without a link, or one
// that links to a sound file); the caller attaches it. On the page: the object kinds' sound or video
// dialog, whose choice comes back; FALSE when the user cancelled or the dialogs are not there.
BOOL AddDroppedSoundFile(CTolvekObj* target, CMediaDropChoice& choice, const char* path, int dropKind,
                         CPoint point);

// A link record for a file offered for download: its name as the title, the path, kind "DOWNLOAD".
CDropRecord MakeDownloadLinkRecord(const char* path);

// The Insert menu's Video File onto Page and Sound File into Object or onto Page: enabled with nothing
// selected or with one selected object that takes media files.
BOOL CanInsertMediaFile(CTolvekViewBase& view);
// The chosen file goes to the one selected object (at its top-left corner) or onto the page a third into
// what the user sees, as a file dropped there.
BOOL InsertMediaFile(CTolvekViewBase& view, const char* path);
