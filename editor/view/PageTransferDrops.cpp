#include "PageTransferDrops.h"

#include "DropData.h"
#include "DropRecord.h"
#include "DroppedFiles.h"
#include "ObjectListActions.h"
#include "TolvekViewBase.h"
#include "UndoGroup.h"
#include "UndoHistory.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/Paths.h"
#include "editor/res/StringIds.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void Tell(const char* format, const char* path) {
    CString text;
    text.Format(format, path);
    GetUserPrompts().ShowError(text);
}

} // namespace

CTolvekObj* LoadDroppedPicture(const char* path, CPoint point) {
    struct stat st {};
    if (!path || ::stat(path, &st) != 0) {
        Tell("The dropped file \"%s\" could not be found.", path ? path : "");
        return nullptr;
    }
    if (S_ISDIR(st.st_mode)) {
        Tell("\"%s\" is a folder. Only files can be dropped on a page.", path);
        return nullptr;
    }
    imaging::FileInfo info;
    if (CImageBitmap::GetFileInfo(path, &info) != imaging::kSuccess || info.width <= 0 || info.height <= 0) {
        Tell("The dropped file \"%s\" is not a picture this program can read.", path);
        return nullptr;
    }
    // Decoding a huge picture takes memory the page never needs: it is refused before it is read.
    if (static_cast<long long>(info.width) * info.height > CPageTransferDrops::kMaxPixels) {
        CString text;
        text.Format("The picture \"%s\" is %d x %d pixels, too large to place on a page.", path, info.width,
                    info.height);
        GetUserPrompts().ShowError(text);
        return nullptr;
    }
    auto* picture = new CGraphicObject(CRect(point, CSize(info.width, info.height)));
    if (!picture->LoadFile(path, 0)) {
        delete picture;
        Tell("The dropped file \"%s\" is not a picture this program can read.", path);
        return nullptr;
    }
    picture->SetRect(CRect(point, CSize(info.width, info.height)));
    return picture;
}

BOOL InsertDroppedObject(CTolvekViewBase& view, CTolvekObj* object, const char* description) {
    CTolvekDoc* page = view.GetPageDocument();
    CUndoHistory* history = page ? GetPageHistory(page) : nullptr;
    if (!object)
        return FALSE;
    if (!history) {
        delete object;
        return FALSE;
    }
    auto* action = new CInsertObjectAction(object, description);
    try {
        history->AddAndExecute(action, TRUE);
    } catch (const std::exception& e) {
        DiscardAction(page, action);
        ReportUndoFailure(e);
        return FALSE;
    }
    view.DeselectAll();
    view.Select(object, FALSE);
    return TRUE;
}

BOOL AddDroppedSoundFile(CTolvekObj* target, CMediaDropChoice& choice, const char* path, int dropKind,
                         CPoint point) {
    choice = CMediaDropChoice();
    if (target)
        return CSoundObject::AcceptsSoundDropOn(target, dropKind);
    IObjectKindDrops* kinds = GetObjectKindDrops();
    if (!kinds)
        return FALSE;
    choice = kinds->AskMediaDrop(path, IsVideoFileType(GetExtension(path)), point);
    return choice.newObject || choice.sound;
}

CTolvekObj* CPageTransferDrops::MakePageObject(const CDropRecord& record) {
    // A picture file travels as its path; archived objects need the transfer reader.
    if (record.dataKind != DATA_PICTURE_FILE)
        return nullptr;
    return LoadDroppedPicture(record.GetString(0), CPoint(0, 0));
}

BOOL CPageTransferDrops::PasteObjects(CTolvekViewBase& view, const CDropRecord& record,
                                      const char* description, CRect& outRect) {
    CTolvekObj* object = MakePageObject(record);
    if (!object)
        return FALSE;
    outRect = object->GetRect();
    return InsertDroppedObject(view, object, description);
}

BOOL CPageTransferDrops::PasteGraphicFromData(CTolvekViewBase& view, int contentKind, CPoint point,
                                              IDropData& data) {
    if (contentKind != 0)
        return FALSE;
    std::vector<BYTE> bytes;
    const char* format = data.IsOffered(dropformat::kPng) ? dropformat::kPng : dropformat::kBmp;
    if (!data.GetBytes(format, bytes) || bytes.empty())
        return FALSE;
    // The picture goes through the same checks as a file.
    char temp[] = "/tmp/vantrel-drop-XXXXXX";
    const int fd = ::mkstemp(temp);
    if (fd < 0)
        return FALSE;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    CTolvekObj* picture = written ? LoadDroppedPicture(temp, point) : nullptr;
    ::unlink(temp);
    return picture && InsertDroppedObject(view, picture, "");
}

BOOL CPageTransferDrops::DropFileAsPicture(CTolvekViewBase& view, CPoint point, const char* path, int, BOOL) {
    return InsertDroppedObject(view, LoadDroppedPicture(path, point), "");
}

BOOL CPageTransferDrops::DropLinkOnPage(CTolvekViewBase&, const CDropRecord&, CPoint) {
    return FALSE;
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
    CTolvekDoc* page = view.GetPageDocument();
    CTolvekObj* target = page ? page->ObjectAtPoint(point, FALSE) : nullptr;
    CMediaDropChoice choice;
    if (!AddDroppedSoundFile(target, choice, path, transferKind, point))
        return FALSE;
    if (choice.newObject) {
        delete choice.sound;
        return InsertDroppedObject(view, choice.newObject, LoadStringById(IDS_SET_SOUND));
    }
    if (choice.sound)
        return kinds && kinds->SetPageSound(view, choice.sound);
    // An object under the point takes the file as its sound or, through a download link, as its link.
    return FALSE;
}
