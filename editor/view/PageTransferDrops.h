#pragma once
// The page view's own answers to drops until the editor's transfer records have their reader: picture
// files and pictures from other programs become picture objects, and sound and video files dropped on
// the page go to the object kinds' dialogs. Objects and links carried in transfer records are left to
// that reader.

#include "editor/view/DropServices.h"

class CTolvekDoc;

class CPageTransferDrops : public ITransferDrops {
public:
    CTolvekObj* MakePageObject(const CDropRecord& record) override;
    BOOL PasteObjects(CTolvekViewBase& view, const CDropRecord& record, const char* description,
                      CRect& outRect) override;
    BOOL PasteGraphicFromData(CTolvekViewBase& view, int contentKind, CPoint point, IDropData& data) override;
    BOOL DropFileAsPicture(CTolvekViewBase& view, CPoint point, const char* path, int kindFlag,
                           BOOL shrinkOffer) override;
    BOOL DropLinkOnPage(CTolvekViewBase& view, const CDropRecord& record, CPoint point) override;
    BOOL DropFileOnPage(CTolvekViewBase& view, const char* path, int transferKind, CPoint point) override;

    // The largest picture a drop places: beyond it the picture is refused with a message before it is
    // decoded.
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;
};

// A picture file as a new picture object of its own size with its top-left corner at the point; null
// (after telling the user why, naming the file) when it is missing, a folder, too large or no picture.
CTolvekObj* LoadDroppedPicture(const char* path, CPoint point);

// Puts the object on the page as one undo step with the description and selects it alone; FALSE (the
// object deleted) when the page has no history.
BOOL InsertDroppedObject(CTolvekViewBase& view, CTolvekObj* object, const char* description);

// A sound or video file dropped on the page or an object (the decision of which one takes it). With a
// target: TRUE when the target takes the sound (an embedded sound, an object without a link, or one
// that links to a sound file); the caller attaches it. On the page: the object kinds' sound or video
// dialog, whose choice comes back; FALSE when the user cancelled or the dialogs are not there.
BOOL AddDroppedSoundFile(CTolvekObj* target, CMediaDropChoice& choice, const char* path, int dropKind,
                         CPoint point);
