/*
 * Carries out drops on the page and records undo actions for the changes it makes itself.
 * DropFileOnPage sorts a file by kind: Flash and stack files go to the object kinds' service,
 * while sounds and videos go through AddDroppedSoundFile, whose answer decides between a new
 * object, a sound and a download link. The link case runs on through DropLinkOnPage with a record
 * built from the path. Records that carry a reader are pasted by it, and pictures go on to the
 * picture insertion functions. InsertMediaFile takes the same route as a dropped file.
 */
#include "PageTransferDrops.h"

#include "DropDataObject.h"
#include "DropRecord.h"
#include "DroppedFiles.h"
#include "LinkSoundActions.h"
#include "ObjectListActions.h"
#include "PictureInsertion.h"
#include "TolvekViewBase.h"
#include "TransferReader.h"
#include "UndoGroup.h"
#include "UndoHistory.h"

#include "editor/model/page/HyperLink.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/model/paths/FileHelpers.h"
#include "editor/model/paths/Paths.h"
#include "editor/res/StringIds.h"

#include "platform/core/StringTable.h"

#include <memory>

BOOL InsertDroppedObject(CTolvekViewBase& view, CTolvekObj* object, const char* description) {
    if (!object)
        return FALSE;
    // The action takes the object over here, even when recording fails. The selection therefore
    // changes after success, and a caller must not use or delete the object after FALSE.
    if (!RecordAction(view.GetPageDocument(), new CInsertObjectAction(object, description)))
        return FALSE;
    view.DeselectAll();
    view.Select(object, FALSE);
    return TRUE;
}

BOOL AddDroppedSoundFile(CTolvekObj* target, CMediaDropChoice& choice, const char* path, int dropKind,
                         CPoint point) {
    // Cleared before the first return: with a target both pointers stay null, which is how
    // DropFileOnPage tells a target that takes the file from a choice made in the dialog.
    choice = CMediaDropChoice();
    if (target)
        return CSoundObject::AcceptsSoundDropOn(target, dropKind);
    IObjectKindDrops* kinds = GetObjectKindDrops();
    if (!kinds)
        return FALSE;
    choice = kinds->AskMediaDrop(path, IsVideoFileType(GetExtension(path)), point);
    return choice.newObject || choice.sound;
}

CDropRecord MakeDownloadLinkRecord(const char* path) {
    CDropRecord link;
    link.header.kind = HEADER_LINK;
    link.dataKind = DATA_LINK;
    CString title = path;
    StripToFileName(title);
    // DropLinkOnPage reads these by position, so the order matters: the path C:\docs\a.pdf gives
    // the title a.pdf at 0 and stays whole at 3, with the kind at 5.
    link.strings = {title, " ", "", path, "false", "DOWNLOAD"};
    return link;
}

CTolvekObj* CPageTransferDrops::MakePageObject(const CDropRecord& record) {
    return record.reader ? record.reader->MakePageObject() : nullptr;
}

BOOL CPageTransferDrops::PasteObjects(CTolvekViewBase& view, const CDropRecord& record, UINT descriptionId,
                                      CRect& outRect) {
    return record.reader && view.PasteObjects(*record.reader, descriptionId, FALSE, FALSE, &outRect);
}

BOOL CPageTransferDrops::PasteGraphicFromData(CTolvekViewBase& view, int contentKind, CPoint point,
                                              IDropData& data) {
    CDropDataObject object(data);
    return ::PasteGraphicFromDataObject(&view, CContentType(static_cast<DWORD>(contentKind), 0), point,
                                        &object);
}

BOOL CPageTransferDrops::DropFileAsPicture(CTolvekViewBase& view, CPoint point, const char* path,
                                           int kindFlag, BOOL shrinkOffer) {
    // The leading :: reaches the free function; without it the name would find this member, whose
    // parameters do not fit the call.
    return ::DropFileAsPicture(&view, CContentType(), point, path, kindFlag, shrinkOffer) != 0;
}

BOOL CPageTransferDrops::DropLinkOnPage(CTolvekViewBase& view, const CDropRecord& record, CPoint point) {
    CTolvekDoc* page = view.GetPageDocument();
    // A link the target keeps must reach it through a step: without a history nothing is made.
    if (!page || !GetPageHistory(page))
        return FALSE;
    CTolvekObj* target = page->ObjectAtPoint(point, FALSE);
    if (!target) {
        // A new text object at the point holds the link: the text editing layer makes it.
        ITextDrops* text = GetTextDrops();
        return text && text->DropLinkAsText(view, record, point);
    }
    // The exact text #Anchor in string 1 marks a request for an anchor on the target instead of a
    // link. String 5 is then replaced by "0", and the result goes to the anchor calls below.
    const BOOL anchor = record.GetString(1) == "#Anchor";
    CHyperLink* link = CHyperLink::CreateHyperLinkFromItem(
        page, target, record.GetString(1), record.GetString(0), record.GetString(2), record.GetString(3),
        record.GetString(4), anchor ? CString("0") : record.GetString(5), record.GetString(6), FALSE);
    if (!link)
        return FALSE;
    // Null for a target without in-place text. A text object takes the anchor or link through its
    // own interface; for other objects it is set by an action recorded on the page.
    auto* text = dynamic_cast<IInPlaceText*>(target);
    if (anchor) {
        if (text) {
            text->InsertAnchor(link);
            return TRUE;
        }
        return RecordAction(page, new CSetAnchorAction(target, LoadStringById(IDS_ADD_ANCHOR_ACTION), link));
    }
    if (text) {
        text->InsertHyperLink(link);
    } else {
        // An object links elsewhere: a link within the page it could not be.
        if (link->GetKind() == CHyperLink::ANCHOR)
            link->SetKind(CHyperLink::NORMAL);
        if (!RecordAction(page, new CSetLinkAction(target, LoadStringById(IDS_SET_LINK), link)))
            return FALSE;
    }
    view.OnUpdateHint(nullptr, 2, target);
    return TRUE;
}

BOOL CPageTransferDrops::DropFileOnPage(CTolvekViewBase& view, const char* path, int transferKind,
                                        CPoint point) {
    IObjectKindDrops* kinds = GetObjectKindDrops();
    const int kind = ClassifyDroppedFile(path);
    if (kind == DROPPED_FLASH)
        return kinds && kinds->DropFlashFile(view, point, path);
    if (kind == DROPPED_STACK)
        return kinds && kinds->DropStackFile(view, point, path);
    if (kind != DROPPED_SOUND && kind != DROPPED_VIDEO)
        return FALSE;
    const CString extension = GetExtension(path);
    // The classification alone is not enough: the extension must also pass the sound or the video
    // check, or the drop is refused before a target is looked up or a dialog opens.
    if (!CSoundObject::IsSoundFileExtension(extension) && !IsVideoFileType(extension))
        return FALSE;
    CTolvekDoc* page = view.GetPageDocument();
    if (!page)
        return FALSE;
    const CString description = LoadStringById(IDS_SET_SOUND);
    CTolvekObj* target = page->ObjectAtPoint(point, FALSE);
    CMediaDropChoice choice;
    // TRUE leaves three cases to tell apart: a new object from the dialog, a target with no sound
    // chosen, or a chosen sound without a target. On FALSE nothing has been recorded yet.
    if (!AddDroppedSoundFile(target, choice, path, transferKind, point))
        return FALSE;
    if (choice.newObject) {
        // A new object wins over a sound in the same choice. The sound is still owned here, so it
        // is freed; a null one does no harm.
        delete choice.sound;
        return RecordAction(page, new CInsertObjectAction(choice.newObject, description));
    }
    if (target && !choice.sound) {
        if (IsKindOfClassName(target, "CSoundEmbedObject")) {
            // The embedded sound plays the dropped file from now on.
            auto sound = std::make_unique<CSoundObject>();
            // Loaded before the action exists, so an unreadable file adds no undo step and the
            // unique_ptr frees the sound; release then hands it to the action.
            if (!sound->LoadFile(path))
                return FALSE;
            RecordAction(page, new CSetSoundAction(target, description, sound.release(), TRUE));
        } else {
            // Any other object offers the file for download through its link.
            DropLinkOnPage(view, MakeDownloadLinkRecord(path), point);
        }
        return TRUE;
    }
    if (!target && choice.sound)
        return RecordAction(page, new CSetSoundAction(nullptr, description, choice.sound, TRUE));
    delete choice.sound;
    return FALSE;
}

namespace {
CTolvekObj* SingleSelected(CTolvekViewBase& view) {
    const CObList& selection = view.GetSelection();
    return selection.GetCount() == 1 ? static_cast<CTolvekObj*>(selection.GetHead()) : nullptr;
}
} // namespace

BOOL CanInsertMediaFile(CTolvekViewBase& view) {
    if (!view.GetPageDocument())
        return FALSE;
    if (view.GetSelection().IsEmpty())
        return TRUE;
    CTolvekObj* target = SingleSelected(view);
    // With several objects selected the target is null, so the command is disabled.
    return target && target->AcceptsMediaFile();
}

BOOL InsertMediaFile(CTolvekViewBase& view, const char* path) {
    CPoint point = view.GetScrollOrigin();
    const CRect client = view.GetClientArea();
    // With the scroll origin at (0, 200) and a client area of 900 x 600, the point becomes (300,
    // 400).
    point.Offset(client.Width() / 3, client.Height() / 3);
    if (CTolvekObj* target = SingleSelected(view)) {
        CRect bounds;
        target->GetBounds(bounds, FALSE);
        // DropFileOnPage looks for its target by point and is not told of the selection, so the
        // selected object's corner replaces the point in the view.
        point = bounds.TopLeft();
    }
    return GetTransferDrops().DropFileOnPage(view, path, HEADER_LINK_FOLDER, point);
}
