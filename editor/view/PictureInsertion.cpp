/*
 * Makes picture objects from files, pasted data and the scanner and puts them on the page. These
 * sources meet in AddObjectsToPage, which can first offer to shrink large pictures and then
 * records one undo step: a new background, a single insertion or a group. It takes over the
 * objects in the list, on failure too, so callers must not delete them afterwards. The two
 * question interfaces are set from outside; while they are null, the size offer is skipped and a
 * scan uses the first source without showing progress.
 */
#include "editor/view/PictureInsertion.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/bitmaps/RectHelpers.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/FileHelpers.h"
#include "editor/model/paths/Paths.h"
#include "editor/res/StringIds.h"
#include "editor/view/BackgroundActions.h"
#include "editor/view/ObjectListActions.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/gfx/Scanner.h"

#include <cmath>
#include <memory>

namespace {
constexpr DWORD kBackgroundKind = 2;
constexpr DWORD kHtmlKind = 7;

// Both pointers are borrowed: they are not deleted here, so whoever sets one must keep the object
// alive or set null again.
IResizeGraphicsQuestion* g_resizeQuestion = nullptr;
IScannerQuestions* g_scannerQuestions = nullptr;

void DeleteObjects(CObList& objects) {
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        delete static_cast<CTolvekObj*>(objects.GetNext(pos));
    objects.RemoveAll();
}

// A side exactly at the limit is not large. The absolute values let rectangles with exchanged
// edges be measured too.
BOOL IsLarge(const CRect& rect, int limit) {
    return std::abs(rect.Width()) > limit || std::abs(rect.Height()) > limit;
}

// One new picture (null: none was made) added as an insertion or the new background; 1 when it was added.
int InsertOneGraphic(CTolvekViewBase* view, const CContentType& type, CTolvekObj* object, BOOL offerShrink) {
    if (!object)
        return 0;
    CObList objects(10);
    objects.AddTail(object);
    // The list is local, but its object is not lost on failure: AddObjectsToPage takes it over in
    // both cases.
    return AddObjectsToPage(view, type, objects, IDS_INSERT_GRAPHIC_OBJECT, IDS_INSERT_GRAPHIC_OBJECTS,
                            IDS_SET_BACKGROUND, FALSE, offerShrink, TRUE)
               ? 1
               : 0;
}

// The scanner the user picks: its name, or the code that ends the scan.
int SelectScanSource(CString& name) {
    std::vector<scanning::ScanSource> sources;
    if (const int result = scanning::ListSources(sources); result != scanning::kSuccess)
        return result;
    if (sources.empty())
        return scanning::kNoSource;
    const int index = g_scannerQuestions ? g_scannerQuestions->ChooseScanSource(sources) : 0;
    // An index outside the list, such as -1, counts as no choice made, a code for which
    // ShowScannerError shows no message.
    if (index < 0 || static_cast<size_t>(index) >= sources.size())
        return scanning::kNoSourceChosen;
    name = sources[static_cast<size_t>(index)].name;
    return scanning::kSuccess;
}
} // namespace

CTolvekObj* MakeObjectOfClass(const char* className) {
    const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(className);
    CObject* made = runtimeClass ? runtimeClass->CreateObject() : nullptr;
    if (auto* object = dynamic_cast<CTolvekObj*>(made))
        return object;
    // The class exists but does not make a page object, so what it made is freed; for an unknown
    // name this deletes null.
    delete made;
    return nullptr;
}

void SetResizeGraphicsQuestion(IResizeGraphicsQuestion* question) {
    g_resizeQuestion = question;
}

IResizeGraphicsQuestion* GetResizeGraphicsQuestion() {
    return g_resizeQuestion;
}

int OfferResizeLargeGraphics(CObList& objects, const CContentType& type) {
    // A return of 1 means go on, whether or not anything was resized. A background is not offered
    // for shrinking.
    if (type.IsKind(kBackgroundKind))
        return 1;
    int large = 0;
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        large +=
            IsLarge(static_cast<CTolvekObj*>(objects.GetNext(pos))->GetRect(), kLargeGraphicSize) ? 1 : 0;
    if (large == 0 || !g_resizeQuestion)
        return 1;
    const int level = g_resizeQuestion->AskResizeGraphics();
    // A negative answer is the one case that returns 0; AddObjectsToPage then drops the whole
    // insertion and deletes the objects.
    if (level < 0)
        return 0;
    if (level == 0 || level > 6)
        return 1;
    // Level 1 gives a limit of 600 and level 6 a limit of 100; the check above keeps other levels
    // from reaching this formula.
    const int limit = 700 - 100 * level;
    // Only plain pictures are made smaller; other kinds of content keep their size.
    if (!type.IsKind(0) && !type.IsKind(3) && !type.IsKind(6))
        return 1;
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        auto* picture = dynamic_cast<CGraphicObject*>(static_cast<CTolvekObj*>(objects.GetNext(pos)));
        if (!picture)
            continue;
        // Works on a normalized copy, so that width and height are not negative when the scale is
        // computed.
        CRect rect = picture->GetRect();
        rect.NormalizeRect();
        if (!IsLarge(rect, limit))
            continue;
        // Fit into limit x limit at the object's own corner, rounding to the nearest pixel.
        const double scale =
            std::min(static_cast<double>(limit) / rect.Width(), static_cast<double>(limit) / rect.Height());
        // With a limit of 400, a 1200 x 600 picture has the scale min(0.333, 0.667) and becomes
        // 400 x 200. The lower bound of 1 keeps a very thin picture from losing a side.
        const int width = std::max(1, static_cast<int>(std::lround(rect.Width() * scale)));
        const int height = std::max(1, static_cast<int>(std::lround(rect.Height() * scale)));
        const CRect fitted(rect.left, rect.top, rect.left + width, rect.top + height);
        picture->SetRect(fitted);
        if (picture->CanResample()) {
            // Resampling works on a copy, and the image is replaced after it succeeds. If it
            // fails, the picture keeps its full image in the smaller rectangle.
            std::unique_ptr<CImageBitmap> copy(picture->CopyImage());
            if (copy && copy->Resample(width, height) == 1)
                picture->ReplaceImage(copy.get(), TRUE);
        }
    }
    return 1;
}

BOOL AddObjectsToPage(CTolvekViewBase* view, const CContentType& type, CObList& objects, UINT oneId,
                      UINT severalId, UINT backgroundId, BOOL replaceSelection, BOOL offerShrink,
                      BOOL selectNew) {
    CTolvekDoc* page = view ? view->GetPageDocument() : nullptr;
    // The order of the tests matters: the size question comes last, so the user is not asked when
    // there is no page or nothing to add.
    if (!page || objects.IsEmpty() || (offerShrink && !OfferResizeLargeGraphics(objects, type))) {
        DeleteObjects(objects);
        return FALSE;
    }
    if (type.IsKind(kBackgroundKind)) {
        // The first object becomes the background. Any others in the list are deleted, since a
        // page takes one background here.
        auto* picture = dynamic_cast<CGraphicObject*>(static_cast<CTolvekObj*>(objects.RemoveHead()));
        DeleteObjects(objects);
        if (!picture)
            return FALSE;
        const BOOL done =
            RecordAction(page, new CBackgroundPictureAction(picture, LoadStringById(backgroundId)));
        page->SetModifiedFlag(TRUE);
        page->UpdateAllViews(nullptr, 0, nullptr);
        return done;
    }

    std::vector<CTolvekObj*> added;
    const BOOL several = objects.GetCount() > 1;
    // One object that replaces nothing needs no group. Several objects, or a replacement, are
    // gathered in a group so that one undo takes back both the deletions and the insertions.
    if (!several && !replaceSelection) {
        auto* object = static_cast<CTolvekObj*>(objects.RemoveHead());
        object->SetContentType(type.GetCode(), type.GetFlags());
        if (!RecordAction(page, new CInsertObjectAction(object, LoadStringById(oneId))))
            return FALSE;
        added.push_back(object);
    } else {
        auto* group = new CUndoGroup(page, LoadStringById(several ? severalId : oneId));
        try {
            if (replaceSelection) {
                // The selection is copied first, so the loop that adds the delete actions does not
                // depend on the selection list staying unchanged.
                std::vector<CTolvekObj*> selected;
                for (POSITION pos = view->GetSelection().GetHeadPosition(); pos;)
                    selected.push_back(static_cast<CTolvekObj*>(view->GetSelection().GetNext(pos)));
                for (CTolvekObj* old : selected)
                    group->Add(new CDeleteObjectAction(old, ""), TRUE);
                view->DeselectAll();
            }
            while (!objects.IsEmpty()) {
                // Taken off the list before its action is made, so the cleanup after an exception
                // cannot delete an object that an action already holds.
                auto* object = static_cast<CTolvekObj*>(objects.RemoveHead());
                object->SetContentType(type.GetCode(), type.GetFlags());
                group->Add(new CInsertObjectAction(object, ""), TRUE);
                added.push_back(object);
            }
        } catch (const std::exception& e) {
            ReportUndoFailure(e);
        }
        // Empty after a normal run. After an exception it frees the objects not yet reached, while
        // the actions already in the group still go to the history.
        DeleteObjects(objects);
        if (!AddGroupToHistory(page, group))
            return FALSE;
    }
    // A page that sizes itself to its objects grows to show the new ones.
    page->RecalcPageSize();
    page->SetModifiedFlag(TRUE);
    page->UpdateAllViews(nullptr, 0, nullptr);
    if (selectNew) {
        // Clears the selection first; the calls with TRUE then add the new objects one after
        // another.
        view->Select(nullptr, FALSE);
        for (CTolvekObj* object : added)
            view->Select(object, TRUE);
    }
    return TRUE;
}

CTolvekObj* CreateGraphicFromFile(const CContentType& type, const CRect& rect, const char* path,
                                  int kindFlag) {
    const BOOL animated = IsAnimatedImageFile(path);
    const BOOL htmlFile = IsHtmlFileType(GetExtension(path));
    if (animated && type.IsKind(kBackgroundKind)) {
        GetUserPrompts().ShowError(LoadStringById(IDS_ANIMATED_BACKGROUND));
        return nullptr;
    }
    std::unique_ptr<CTolvekObj> object;
    // The order decides: a protected picture becomes a reference object even when it is animated,
    // and an animated file is tested before the HTML cases.
    if (kindFlag == graphicProtected || (animated && kindFlag == graphicLinkedAnimation))
        object.reset(MakeObjectOfClass("CGraphicRefObject"));
    else if (animated)
        object.reset(MakeObjectOfClass("CAnimationObject"));
    else if (type.IsKind(kHtmlKind) || htmlFile)
        object.reset(MakeObjectOfClass("CHTMLObject"));
    // Kinds not built in fall back to a plain picture; an HTML file has no such fallback.
    if (!object && !(type.IsKind(kHtmlKind) || htmlFile))
        object = std::make_unique<CGraphicObject>();
    if (object) {
        // Right and bottom 0 ask for the picture's own size at the corner.
        CRect place = rect;
        if (place.right == 0 && place.bottom == 0)
            place = CRect(rect.left, rect.top, rect.left, rect.top);
        object->SetRect(place);
        // On failure the unique_ptr still owns the object and frees it at the end, and control
        // falls through to the error message.
        if (object->LoadFile(path, kindFlag))
            return object.release();
    }
    CString message;
    if (!FileExists(path))
        message.Format(LoadStringById(IDS_ART_FILE_MISSING), path);
    else
        message = LoadStringById(IDS_READ_GRAPHIC_FAILED);
    GetUserPrompts().ShowError(message);
    return nullptr;
}

BOOL InsertGraphicsFromPaths(CTolvekViewBase* view, const CContentType& type, CPoint basePoint,
                             const std::vector<CString>& paths, int kindFlag, BOOL offerShrink) {
    if (!view)
        return FALSE;
    const CRect client = view->GetClientArea();
    const CSize origin(client.Width() / 3, client.Height() / 3);
    CObList objects(10);
    for (const CString& path : paths) {
        // The cascade counts objects made so far, not paths, so a file that fails leaves no gap.
        // With a client area of 900 x 600, a further (300, 200) is added to the offset.
        const CPoint corner = GetCascadeOffset(basePoint, objects.GetCount()) + origin;
        if (CTolvekObj* object = CreateGraphicFromFile(type, CRect(corner.x, corner.y, 0, 0), path, kindFlag))
            objects.AddTail(object);
    }
    // A failed file has already shown its own message in CreateGraphicFromFile, so nothing more is
    // reported.
    if (objects.IsEmpty())
        return FALSE;
    return AddObjectsToPage(view, type, objects, IDS_INSERT_GRAPHIC_OBJECT, IDS_INSERT_GRAPHIC_OBJECTS,
                            IDS_SET_BACKGROUND, FALSE, offerShrink, TRUE);
}

int DropFileAsPicture(CTolvekViewBase* view, const CContentType& type, CPoint point, const char* path,
                      int kindFlag, BOOL offerShrink) {
    // A file that could not be read passes null on, and the result is 0.
    return InsertOneGraphic(
        view, type, CreateGraphicFromFile(type, CRect(point.x, point.y, 0, 0), path, kindFlag), offerShrink);
}

BOOL PasteGraphicFromDataObject(CTolvekViewBase* view, const CContentType& type, CPoint point,
                                COleDataObject* data) {
    // Starts as an empty rectangle at the point. The size comes from FitToImageSize, which
    // therefore has to follow the loading of the image.
    auto picture = std::make_unique<CGraphicObject>(CRect(point.x, point.y, point.x, point.y));
    if (!picture->SetImageFromDataObject(data))
        return FALSE;
    picture->FitToImageSize();
    CObList objects(10);
    objects.AddTail(picture.release());
    return AddObjectsToPage(view, type, objects, IDS_PASTE_GRAPHIC_OBJECT, IDS_PASTE_GRAPHIC_OBJECTS,
                            IDS_PASTE_BACKGROUND, FALSE, TRUE, TRUE);
}

void SetScannerQuestions(IScannerQuestions* questions) {
    g_scannerQuestions = questions;
}

IScannerQuestions* GetScannerQuestions() {
    return g_scannerQuestions;
}

// Returns the code unchanged. Success, no source chosen and a cancelled scan end without a
// message, as the user needs no explanation for them.
int ShowScannerError(int code) {
    UINT message = 0;
    switch (code) {
    case scanning::kSuccess:
    case scanning::kNoSourceChosen:
    case scanning::kScanCancelled:
        return code;
    case scanning::kNoSourceManager:
        message = IDS_SCANNER_SOFTWARE_MISSING;
        break;
    case scanning::kNoMemory:
        message = IDS_SCANNER_LOW_MEMORY;
        break;
    case scanning::kNoSource:
        message = IDS_SCANNER_NOT_FOUND;
        break;
    case scanning::kSourceBusy:
        message = IDS_SCANNER_BUSY;
        break;
    default:
        message = IDS_SCAN_FAILED;
        break;
    }
    GetUserPrompts().ShowError(LoadStringById(message));
    return code;
}

CGraphicObject* AcquireFromScanner(CTolvekViewBase*, CPoint) {
    try {
        auto picture = std::make_unique<CImageBitmap>();
        CString source;
        if (const int result = SelectScanSource(source); result != scanning::kSuccess) {
            ShowScannerError(result);
            return nullptr;
        }
        int result = scanning::kSuccess;
        {
            // The progress goes before any message comes up.
            std::unique_ptr<scanning::IScanProgress> progress =
                g_scannerQuestions ? g_scannerQuestions->MakeScanProgress() : nullptr;
            // The scan writes straight into the bitmap's own handle, so the unique_ptr around the
            // bitmap also frees the image when the scan fails.
            result =
                scanning::Acquire(source, scanning::ScanSettings(), *picture->GetHandle(), progress.get());
        }
        if (result != scanning::kSuccess) {
            ShowScannerError(result);
            return nullptr;
        }
        auto object = std::make_unique<CGraphicObject>(CRect(10, 10, 100, 100));
        // Here 0 means success. The bitmap is released after the object has accepted it; released
        // earlier, a refused image would leak.
        if (object->AttachImage(picture.get()) != 0)
            return nullptr;
        picture.release();
        return object.release();
    } catch (const std::exception&) {
        // Exceptions stop here and become the general scan failure message, so callers see null as
        // for other failed scans.
        ShowScannerError(scanning::kScanFailed);
        return nullptr;
    }
}

int InsertGraphicFromScanner(CTolvekViewBase* view, const CContentType& type, CPoint point) {
    // A failed or cancelled scan arrives as null and gives 0; the message, if one was due, has
    // already been shown.
    return InsertOneGraphic(view, type, AcquireFromScanner(view, point), TRUE);
}
