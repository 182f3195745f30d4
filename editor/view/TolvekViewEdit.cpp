// The page view's clipboard editing: Cut, Copy, Paste and their placement rule, Clear, the z-order
// commands and the background's Copy and Paste.
#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/bitmaps/RectHelpers.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TransferData.h"
#include "editor/model/paths/UniqueId.h"
#include "editor/res/StringIds.h"
#include "editor/view/ObjectListActions.h"
#include "editor/view/PictureInsertion.h"
#include "editor/view/TextClipboard.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/TransferReader.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"

#include <memory>
#include <vector>

namespace {
constexpr int kMaxCascade = 20;
constexpr DWORD kTextKind = 10;

// Shared by every page view for the whole run.
int g_pasteCascade = 1;

ITextTransferService* g_textTransfer = nullptr;

// Takes a snapshot of the list in its own order and drops null entries. Callers loop over the
// copy, so the selection or the page's list may change while actions run without upsetting the
// walk.
std::vector<CTolvekObj*> ListObjects(const CObList& list) {
    std::vector<CTolvekObj*> objects;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (auto* object = static_cast<CTolvekObj*>(list.GetNext(pos)))
            objects.push_back(object);
    return objects;
}

BOOL PageHasName(CTolvekDoc* page, const CString& name) {
    const CObList& objects = page->GetObjectList();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (auto* object = static_cast<CTolvekObj*>(objects.GetNext(pos));
            object && object->GetName() == name)
            return TRUE;
    return FALSE;
}

// Adds an action to the group, or straight to the history without one; FALSE when it failed (the
// failure has been told).
BOOL AddAction(CTolvekDoc* page, CUndoGroup* group, CUndoAction* action) {
    // The action's ownership passes on here: to the group, to the history, or to DiscardAction
    // when the page has no history. Callers must not touch the action again, whatever the result.
    try {
        if (group) {
            group->Add(action, TRUE);
            return TRUE;
        }
        if (CUndoHistory* history = GetPageHistory(page)) {
            history->AddAndExecute(action, TRUE);
            return TRUE;
        }
        DiscardAction(page, action);
    } catch (const std::exception& e) {
        // Only an action that was headed straight for the history is discarded here; one offered
        // to a group is left to the group, so that it is not disposed of twice.
        if (!group)
            DiscardAction(page, action);
        ReportUndoFailure(e);
    }
    return FALSE;
}

BOOL PutOnClipboard(CTransferData& record, const CObList* textObjects = nullptr) {
    IClipboard* clipboard = GetClipboardService();
    std::unique_ptr<COleDataSource> source = record.BuildDataSource();
    if (!clipboard || !source)
        return FALSE;
    // The text forms join the same data source as the object record, so this must happen before
    // SetData hands the source over. Without a list or a registered service, the record goes out
    // alone.
    if (textObjects && g_textTransfer)
        g_textTransfer->AddSelectionText(*textObjects, *source);
    return clipboard->SetData(*source);
}
} // namespace

void SetTextTransferService(ITextTransferService* service) {
    // The pointer is kept as it is and never deleted here, so the service must outlive its use or
    // be replaced by null. With null, copying adds no text and pasting text fails.
    g_textTransfer = service;
}

ITextTransferService* GetTextTransferService() {
    return g_textTransfer;
}

int CTolvekViewBase::GetPasteCascade() {
    return g_pasteCascade;
}

void CTolvekViewBase::SetPasteCascade(int value) {
    // A value outside 1 to 20 restarts the cascade instead of being clamped: 0 and 21 both give 1.
    g_pasteCascade = value >= 1 && value <= kMaxCascade ? value : 1;
}

BOOL CTolvekViewBase::IsEditingText() const {
    // The cast yields null both when there is no active text object and when the object has no
    // in-place text interface, so one test covers both cases.
    auto* text = dynamic_cast<IInPlaceText*>(GetActiveTextObject());
    return text && text->IsActiveText();
}

CPoint CTolvekViewBase::GetPasteOffset(const CRect& objectRect, int cascade) const {
    CRect visible = GetClientArea();
    // The client area is turned into page coordinates because object bounds are kept in them; all
    // the comparisons below are in page units.
    ClientToDoc(visible);
    visible.NormalizeRect();
    const int halfHeight = visible.Height() / 2;
    const int halfWidth = visible.Width() / 2;
    CRect rect = objectRect;
    rect.NormalizeRect();
    CPoint offset(0, 0);
    CRect common;
    // An object that is even partly visible keeps a zero base offset and moves only by the cascade
    // step. Otherwise each axis is judged separately, so an object that is merely too far down
    // keeps its horizontal place.
    if (!common.IntersectRect(rect, visible)) {
        // Above the view, the object's old top becomes its distance from the visible top: top 10
        // with a view starting at 500 lands at 510. Below the view, its bottom edge goes to the
        // middle: with a view from 0 to 600 and a bottom of 1000, the offset is 600 - 1000 - 300 =
        // -700, which puts the bottom at 300. The cascade step is added afterwards.
        if (rect.top < visible.top)
            offset.y = visible.top;
        else if (rect.bottom > visible.bottom)
            offset.y = visible.bottom - rect.bottom - halfHeight;
        if (rect.left < visible.left)
            offset.x = visible.left;
        else if (rect.right > visible.right)
            offset.x = visible.right - rect.right - halfWidth;
    }
    return GetCascadeOffset(offset, cascade);
}

void CTolvekViewBase::DeleteSelection(const char* description) {
    // The next paste starts again at the first cascade step.
    g_pasteCascade = 1;
    CTolvekDoc* page = GetPageDocument();
    if (!page)
        return;
    // The other views forget the objects first; a copy of the list, since this view empties its own.
    CObList leaving(10);
    for (CTolvekObj* object : ListObjects(m_selection))
        leaving.AddTail(object);
    page->UpdateAllViews(GetViewObject(), 4, &leaving);
    // Repaints the places of the selected objects. It relies on m_selection still being filled,
    // which is why the list is emptied only at the end.
    OnUpdateHint(nullptr, 3, nullptr);
    const std::vector<CTolvekObj*> objects = ListObjects(leaving);
    if (!objects.empty()) {
        // A single object needs no group: its action goes to the history directly. Two or more
        // share one group, so a single Undo brings them all back.
        CUndoGroup* group = objects.size() > 1 ? new CUndoGroup(page, description) : nullptr;
        for (CTolvekObj* object : objects)
            if (!AddAction(page, group, new CDeleteObjectAction(object, description)))
                break;
        // After a failure the loop stops, but the group is still recorded, so the deletions
        // already carried out can be undone.
        if (group)
            AddGroupToHistory(page, group);
    }
    m_selection.RemoveAll();
}

void CTolvekViewBase::CopySelection() {
    // An empty selection leaves the clipboard's present contents alone.
    if (m_selection.IsEmpty())
        return;
    CObList objects(10);
    for (CTolvekObj* object : ListObjects(m_selection))
        objects.AddTail(object);
    CObjectListTransferData record(&objects, nullptr);
    PutOnClipboard(record, &objects);
}

BOOL CTolvekViewBase::StartSelectionDrag() {
    IDragSource* drag = GetDragSourceService();
    if (!drag || m_selection.IsEmpty())
        return FALSE;
    CObList objects(10);
    for (CTolvekObj* object : ListObjects(m_selection))
        objects.AddTail(object);
    const CRect bounds = GetSelectionRect();
    CObjectListTransferData record(&objects, &bounds);
    std::unique_ptr<COleDataSource> source = record.BuildDataSource();
    if (!source)
        return FALSE;
    // The selection is dragged out as a copy: it stays where it is.
    return drag->DoDragDrop(*source, FALSE) != 0;
}

BOOL CTolvekViewBase::PasteObjects(CTransferReader& reader, UINT descriptionId, BOOL useOffset, BOOL inPlace,
                                   CRect* outRect) {
    CTolvekDoc* page = GetPageDocument();
    if (!page)
        return FALSE;
    std::unique_ptr<CObList> list(reader.GetObjectList());
    if (!list)
        return FALSE;
    const std::vector<CTolvekObj*> objects = ListObjects(*list);
    // From here the vector alone tracks the objects that were read. Each one either goes into an
    // insert action or, after a failure, is deleted in the loop.
    list->RemoveAll();
    if (objects.empty())
        return FALSE;
    const CString description = LoadStringById(descriptionId);
    CUndoGroup* group = objects.size() > 1 ? new CUndoGroup(page, description) : nullptr;
    std::vector<CTolvekObj*> added;
    bool failed = false;
    for (size_t i = 0; i < objects.size(); ++i) {
        CTolvekObj* object = objects[i];
        if (failed) {
            delete object;
            continue;
        }
        CRect rect = object->GetRect();
        // The caller's rectangle collects the bounds as they were read, before any paste offset.
        // The first object overwrites it, so its earlier value does not matter.
        if (outRect) {
            if (i == 0)
                *outRect = rect;
            else
                outRect->UnionRect(*outRect, rect);
        }
        if (useOffset && !inPlace) {
            const CPoint offset = GetPasteOffset(rect, g_pasteCascade);
            if (object->GetContentType().IsKind(kTextKind)) {
                rect.OffsetRect(offset.x, offset.y);
                object->SetRect(rect);
            } else {
                object->MoveTo(CPoint(rect.left + offset.x, rect.top + offset.y));
            }
        }
        if (CHyperLink* link = object->GetLink())
            link->SetDocument(page);
        // Names stay unique on a page: a text gets a new one always, another object when its name is taken.
        if (IsTextObject(object) || object->GetContentType().IsKind(kTextKind))
            object->SetName(MakeUniqueId("TXTOBJ"));
        else if (PageHasName(page, object->GetName()))
            object->SetName(MakeUniqueId(object->GetName().Left(6)));
        if (AddAction(page, group, new CInsertObjectAction(object, description)))
            added.push_back(object);
        else
            failed = true;
    }
    // The counter advances once per paste, so all objects of one paste share a step. It moves on
    // for in-place pastes too, and 20 is followed by 1.
    if (++g_pasteCascade > kMaxCascade)
        g_pasteCascade = 1;
    if (group)
        AddGroupToHistory(page, group);
    // The old selection gives way to the pasted objects; only those whose insertion succeeded are
    // selected.
    DeselectAll();
    for (CTolvekObj* object : added) {
        if (IsTextObject(object)) {
            // Its text is laid out again at its new place; a text does not stay selected after a paste.
            CRect rect = object->GetRect();
            object->SetRect(CRect());
            object->SetRect(rect);
            continue;
        }
        Select(object, TRUE);
    }
    page->SetModifiedFlag(TRUE);
    page->UpdateAllViews(nullptr, 0, nullptr);
    return !added.empty();
}

BOOL CTolvekViewBase::PasteFromClipboard(BOOL inPlace) {
    CTolvekDoc* page = GetPageDocument();
    if (!page)
        return FALSE;
    std::unique_ptr<COleDataObject> data = GetClipboardDataObject();
    CTransferReader reader(data.get());
    OnUpdateHint(nullptr, 3, nullptr);
    m_selection.RemoveAll();
    if (!PasteObjects(reader, IDS_PASTE_ACTION, TRUE, inPlace, nullptr)) {
        // PasteObjects returns FALSE both when there is no record and when it is damaged; the
        // error text tells them apart. Only without an error does the paste go on to a picture,
        // then to text.
        if (!reader.GetError().IsEmpty()) {
            // Another program may put anything in our formats: nothing is pasted, not even its picture.
            GetUserPrompts().ShowError(reader.GetError());
            return FALSE;
        }
        // The top-left corner of the visible area.
        CPoint pageCorner(0, 0);
        ClientToDoc(pageCorner);
        if (CanPasteBitmap(data.get())) {
            if (!PasteGraphicFromDataObject(this, CContentType(), pageCorner, data.get()))
                return FALSE;
        } else if (!(g_textTransfer && data &&
                     g_textTransfer->PasteTextData(*this, pageCorner, data.get()))) {
            return FALSE;
        }
    }
    page->SetModifiedFlag(TRUE);
    page->UpdateAllViews(nullptr, 3, &m_selection);
    return TRUE;
}

void CTolvekViewBase::ArrangeSelection(int kind) {
    static const UINT descriptions[] = {IDS_SEND_TO_FRONT_ACTION, IDS_SEND_TO_BACK_ACTION,
                                        IDS_MOVE_FORWARD_ACTION, IDS_MOVE_BACK_ACTION};
    CTolvekDoc* page = GetPageDocument();
    if (!page || kind < 1 || kind > 4 || m_selection.IsEmpty())
        return;
    // Kinds count from 1 and the table from 0, so kind 3 (forward) reads entry 2.
    const CString description = LoadStringById(descriptions[kind - 1]);
    auto* group = new CUndoGroup(page, description);
    const CObList& objects = page->GetObjectList();
    for (CTolvekObj* object : ListObjects(m_selection)) {
        // An object that is no longer in the page's list has no place in the z-order to change, so
        // it is skipped.
        if (!objects.Find(object))
            continue;
        try {
            group->Add(new CChangeZOrderAction(object, description, kind), TRUE);
        } catch (const std::exception& e) {
            ReportUndoFailure(e);
            break;
        }
    }
    AddGroupToHistory(page, group);
}

void CTolvekViewBase::PasteAsBackground() {
    std::unique_ptr<COleDataObject> data = GetClipboardDataObject();
    PasteGraphicFromDataObject(this, CContentType(2, 0), CPoint(0, 0), data.get());
}

BOOL CTolvekViewBase::CopyBackground() {
    CTolvekDoc* page = GetPageDocument();
    CBackgroundObject* background = page ? page->GetBackground() : nullptr;
    if (!background)
        return FALSE;
    // The picture and its list live only while the record is built: the clipboard keeps the bytes.
    std::unique_ptr<CImageBitmap> image(background->CopyImage());
    if (!image)
        return FALSE;
    auto picture = std::make_unique<CGraphicObject>();
    if (picture->AttachImage(image.get()) != 0)
        return FALSE;
    // AttachImage has succeeded and the picture now holds the image, so the local pointer must let
    // go or the image would be freed twice. On the failure path above, the local pointer still
    // frees it.
    image.release();
    CObList objects(10);
    objects.AddTail(picture.get());
    CObjectListTransferData record(&objects, nullptr);
    return PutOnClipboard(record);
}

void CTolvekViewBase::CutAndPasteAll() {
    DeselectAll();
    SelectAll();
    CopySelection();
    // The order matters: the copy must be on the clipboard before the objects go. Deleting resets
    // the cascade to 1, and pasting in place ignores offsets, so objects return to their old
    // coordinates. Deletion and paste enter the history separately, and the clipboard keeps the
    // copied record.
    DeleteSelection(LoadStringById(IDS_CUT_ACTION));
    PasteFromClipboard(TRUE);
    DeselectAll();
}
