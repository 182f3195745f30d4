/*
 * At button-up these tools act on the current selection: they replay a stored command, copy linked
 * pictures or resample a resized one. The command and duplicate tools let the select tool finish
 * first, because its click or drag settles the selection they work on. The resize tool goes the
 * other way round: it tries its own recording and falls back on the select tool when that gives
 * nothing. Copies reach the page through AddObjectsToPage, while a resize gathers its actions in
 * one undo group that is either added to the page's history or discarded.
 */
#include "editor/view/CommandTools.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/model/paths/FileHelpers.h"
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/view/Arrangement.h"
#include "editor/view/MoveResizeActions.h"
#include "editor/view/ObjectListActions.h"
#include "editor/view/PictureInsertion.h"
#include "editor/view/SetPictureAction.h"
#include "editor/view/StatusProgress.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"

#include "platform/core/StringTable.h"

#include <memory>
#include <vector>

namespace {
// How far a duplicate stands from its original, right and down.
constexpr int kDuplicateOffset = 15;

// Constructed during static initialization, so the constructors must not count on statics of other
// source files being ready.
CFrontTool s_frontTool;
CBackTool s_backTool;
CAlignLeftTool s_alignLeftTool;
CAlignRightTool s_alignRightTool;
CResizeTool s_resizeTool;
CDuplicateTool s_duplicateTool;
CEqualSizeTool s_equalSizeTool;

// Normalized, so that Width and Height are not negative for the callers that size pictures by
// them.
CRect BoundsOf(const CTolvekObj* object) {
    CRect bounds;
    object->GetBounds(bounds, FALSE);
    bounds.NormalizeRect();
    return bounds;
}

// Pictures this large before or after resampling show their progress in the status bar.
constexpr long long kLargePicturePixels = 1000000;

// The picture resampled to width x height as a picture action of the group; FALSE when the picture
// cannot be copied or resampled.
BOOL ResamplePicture(CGraphicObject* picture, CUndoGroup* group, const CString& description, int width,
                     int height) {
    if (width <= 0 || height <= 0)
        return FALSE;
    const CSize native = picture->GetNativeSize();
    // Multiplied in 64 bits, since 50000 x 50000 would overflow an int. The limit itself still
    // counts as small: 1000 x 1000 shows no progress, 1001 x 1000 does.
    const bool large = static_cast<long long>(width) * height > kLargePicturePixels ||
                       static_cast<long long>(native.cx) * native.cy > kLargePicturePixels;
    std::unique_ptr<CProgressScope> progress(large ? new CProgressScope(3) : nullptr);
    // Resampling works on a copy, so a failure leaves the picture on the page as it was and the
    // unique_ptr frees the copy.
    std::unique_ptr<CImageBitmap> copy(picture->CopyImage());
    if (!copy)
        return FALSE;
    if (progress)
        progress->Step();
    // Success is exactly 1 here; every other result counts as a failure.
    if (copy->Resample(width, height) != 1)
        return FALSE;
    if (progress)
        progress->Step();
    // The action takes the copy over from the unique_ptr, so the code below must not use or free
    // it.
    group->Add(new CSetPictureAction(picture, description, copy.release()), TRUE);
    if (progress)
        progress->Step();
    return TRUE;
}

// The copy of one linked picture, or null when none could be made.
CTolvekObj* DuplicateOf(CTolvekObj* object, const ILinkedPicture& linked) {
    // An original at (100, 40)-(200, 90) gives a copy at (115, 55)-(215, 105).
    CRect rect = BoundsOf(object);
    rect.OffsetRect(kDuplicateOffset, kDuplicateOffset);
    const CString path = linked.GetLinkedFile();
    if (!path.IsEmpty() && FileExists(path)) {
        // A file that exists but yields no object ends in null; the page's pixels are tried only
        // when the file is missing or unnamed.
        CTolvekObj* copy = CreateGraphicFromFile(CContentType(), rect, path, graphicPlain);
        // A copy keeps the frame of its original, not the file's own size.
        if (copy)
            copy->SetRect(rect);
        return copy;
    }
    // The file is gone (or was never named): the page's own pixels serve.
    auto* picture = dynamic_cast<CGraphicObject*>(object);
    std::unique_ptr<CImageBitmap> pixels(picture ? picture->CopyImage() : nullptr);
    if (!pixels)
        return nullptr;
    auto copy = std::make_unique<CGraphicObject>();
    // 0 means the image was attached. Until then the unique_ptr still owns the pixels, so they are
    // released only after this check.
    if (copy->AttachImage(pixels.get()) != 0)
        return nullptr;
    pixels.release();
    copy->MoveTo(rect.TopLeft());
    return copy.release();
}
} // namespace

CCommandTool::~CCommandTool() = default;

// Arrange commands run through a CArrangement made for this one call, all others through the view.
// The select tool's own result is dropped.
int CCommandTool::OnLButtonUp(CTolvekViewBase* view, UINT flags, CPoint point) {
    CSelectionTool::OnLButtonUp(view, flags, point);
    // As if the command had been chosen, whatever its menu state.
    if (CArrangement::IsArrangeCommand(m_nCommand))
        CArrangement(*view).Run(m_nCommand);
    else
        view->RunViewCommand(m_nCommand);
    return 0;
}

// The first number goes to the select tool as its shape; the second is the command replayed at
// button-up.
CFrontTool::CFrontTool() : CCommandTool(9, ID_BRING_TO_FRONT) {}
CFrontTool::~CFrontTool() = default;
CBackTool::CBackTool() : CCommandTool(10, ID_SEND_TO_BACK) {}
CBackTool::~CBackTool() = default;
CAlignLeftTool::CAlignLeftTool() : CCommandTool(11, ID_ALIGN_LEFT) {}
CAlignLeftTool::~CAlignLeftTool() = default;
CAlignRightTool::CAlignRightTool() : CCommandTool(12, ID_ALIGN_RIGHT) {}
CAlignRightTool::~CAlignRightTool() = default;
CEqualSizeTool::CEqualSizeTool() : CCommandTool(15, ID_EQUAL_SIZE) {}
CEqualSizeTool::~CEqualSizeTool() = default;

CDuplicateTool::CDuplicateTool() : CSelectionTool(14) {}
CDuplicateTool::~CDuplicateTool() = default;

int CDuplicateTool::OnLButtonUp(CTolvekViewBase* view, UINT flags, CPoint point) {
    CSelectionTool::OnLButtonUp(view, flags, point);
    DuplicateLinkedPictures(view);
    return 0;
}

int CDuplicateTool::DuplicateLinkedPictures(CTolvekViewBase* view) {
    CTolvekDoc* page = view ? view->GetPageDocument() : nullptr;
    // This must answer null for a null page, because the code below uses view without another
    // check.
    CUndoHistory* history = GetPageHistory(page);
    if (!history)
        return 0;
    // Copies are gathered first and inserted after the loop, so the selection is not walked while
    // objects are being added.
    std::vector<CTolvekObj*> copies;
    CObList& selection = view->GetSelection();
    // GetNext returns the current object and moves pos on, which is why the loop has no step of
    // its own.
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        auto* object = static_cast<CTolvekObj*>(selection.GetNext(pos));
        // Objects without a link and pictures that cannot be copied are passed over. With three
        // linked pictures of which one fails, two are placed and the result is 2.
        if (auto* linked = dynamic_cast<ILinkedPicture*>(object))
            if (CTolvekObj* copy = DuplicateOf(object, *linked))
                copies.push_back(copy);
    }
    if (copies.empty())
        return 0;
    // One insertion of picture insertion: one step, or one group for several copies.
    CObList objects(10);
    for (CTolvekObj* copy : copies)
        objects.AddTail(copy);
    const int count = static_cast<int>(copies.size());
    const BOOL placed = AddObjectsToPage(view, CContentType(), objects, IDS_INSERT_GRAPHIC_OBJECT,
                                         IDS_INSERT_GRAPHIC_OBJECTS, IDS_SET_BACKGROUND, FALSE, FALSE, FALSE);
    return placed ? count : 0;
}

CResizeTool::CResizeTool() : CSelectionTool(13) {}
CResizeTool::~CResizeTool() = default;

int CResizeTool::OnLButtonUp(CTolvekViewBase* view, UINT flags, CPoint point) {
    // The mode is read before any base class handles the button-up. On success the call goes
    // straight to CPageTool, because CSelectionTool would record the same resize again.
    if (ResampleResized(view, GetMode())) {
        m_mode = modeNone;
        return CPageTool::OnLButtonUp(view, flags, point);
    }
    return CSelectionTool::OnLButtonUp(view, flags, point);
}

BOOL CResizeTool::ResampleResized(CTolvekViewBase* view, int mode) {
    CTolvekDoc* page = view ? view->GetPageDocument() : nullptr;
    // Only a captured handle drag of exactly one object qualifies. These refusals and the next
    // ones come before the group exists, so they have nothing to discard.
    if (!page || !view->HoldsCapture() || mode != modeResize || view->GetSelection().GetCount() != 1)
        return FALSE;
    auto* object = static_cast<CTolvekObj*>(view->GetSelection().GetHead());
    auto* picture = dynamic_cast<CGraphicObject*>(object);
    if (!picture || !object->CanResample() || object->GetSizeLock() || !GetPageHistory(page))
        return FALSE;
    const CString description = LoadStringById(IDS_RESIZE);
    // From here each path must hand the group either to DiscardAction or to AddGroupToHistory.
    auto* group = new CUndoGroup(page, description);
    BOOL resampled = FALSE;
    try {
        // The start rectangle is read before EndMove closes the move it belongs to.
        CRect saved = object->GetMoveStartRect();
        saved.NormalizeRect();
        const CRect now = BoundsOf(object);
        // Dragging 200 x 100 out to 400 x 200 records the rectangle change here, then the picture
        // resampled to 400 x 200. With an unchanged or empty start rectangle only the picture
        // action is recorded.
        if (saved != now && !saved.IsRectEmpty())
            group->Add(new CMoveResizeAction(object, description, saved, now), TRUE);
        object->EndMove();
        resampled = ResamplePicture(picture, group, description, now.Width(), now.Height());
    } catch (const std::exception& e) {
        // An exception counts as a failed resampling once it is reported, so the group is still
        // discarded below.
        ReportUndoFailure(e);
        resampled = FALSE;
    }
    if (!resampled) {
        // The select tool records the resize itself; the object already stands where the group put it.
        DiscardAction(page, group);
        return FALSE;
    }
    page->RecalcPageSize();
    if (!AddGroupToHistory(page, group))
        return FALSE;
    page->UpdateAllViews(view->GetViewObject(), 0);
    return TRUE;
}
