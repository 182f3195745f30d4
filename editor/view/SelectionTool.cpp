/*
 * Turns mouse presses, moves and releases on the page view into selecting, moving, resizing and
 * cropping objects. Button-down chooses m_mode from what lies under the pointer and stores the
 * start points; later moves act on that mode, and button-up records the outcome. Moving and
 * resizing change the objects during the drag, so recording compares each start rectangle with the
 * current one and adds the differences to one undo group. The rubber band and the crop only draw a
 * feedback rectangle until release. Holding C at button-down and button-up selects the crop path.
 */
#include "editor/view/SelectionTool.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/res/StringIds.h"
#include "editor/shell/UserPreferences.h"
#include "editor/view/CommandTools.h"
#include "editor/view/HeldKeys.h"
#include "editor/view/MoveResizeActions.h"
#include "editor/view/SetPictureAction.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"

#include "platform/core/StringTable.h"
#include "platform/gfx/Imaging.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// A move or resize starts once the pointer is this far from where the button went down.
constexpr int kDragThreshold = 4;
// The threshold origin's x once the threshold is passed: every later move of the gesture passes.
constexpr LONG kThresholdPassed = -32000;

// The select tool of the program.
CSelectionTool s_selectTool;
// Drawing the rubber band may dispatch other messages; they do not draw it again meanwhile.
bool s_drawingBand = false;

// Works on its own copy, so the caller's rectangle keeps its edge order. The width and height of
// the result are not negative, which the size and edge comparisons in this code count on.
CRect Normalized(CRect rect) {
    rect.NormalizeRect();
    return rect;
}

CRect BoundsOf(const CTolvekObj* object) {
    CRect bounds;
    object->GetBounds(bounds, FALSE);
    return Normalized(bounds);
}

// A snapshot of the selection list, so a loop over it does not depend on the list staying
// unchanged while objects are worked on. The pointers are borrowed; the vector owns no objects.
std::vector<CTolvekObj*> SelectedObjects(CTolvekViewBase* view) {
    std::vector<CTolvekObj*> objects;
    CObList& selection = view->GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        objects.push_back(static_cast<CTolvekObj*>(selection.GetNext(pos)));
    return objects;
}

// The page rectangle with the edges the handle names moved to the point.
CRect MoveEdges(CRect rect, int handle, CPoint point) {
    // Handles are numbered clockwise from 1 at the top left corner to 8 in the middle of the left
    // side; CropSourceOffset relies on the same numbering. Corners move two edges, sides one, and
    // any other number leaves the rectangle as it was.
    switch (handle) {
    case 1:
        rect.left = point.x, rect.top = point.y;
        break;
    case 2:
        rect.top = point.y;
        break;
    case 3:
        rect.right = point.x, rect.top = point.y;
        break;
    case 4:
        rect.right = point.x;
        break;
    case 5:
        rect.right = point.x, rect.bottom = point.y;
        break;
    case 6:
        rect.bottom = point.y;
        break;
    case 7:
        rect.left = point.x, rect.bottom = point.y;
        break;
    case 8:
        rect.left = point.x;
        break;
    default:
        break;
    }
    // An edge may have been moved across its opposite one, so the edges are put in order again.
    return Normalized(rect);
}

// A picture of the crop's part of the object's picture, resampled to the object's size first so that
// picture pixels and page pixels match; null when the picture cannot be had.
CImageBitmap* MakeCroppedPicture(CGraphicObject* object, int handle, const CRect& saved, const CRect& crop) {
    const CRect now = BoundsOf(object);
    // The resampling below works on this owned copy, so the object's own picture stays as it is
    // until the undo action exchanges it.
    std::unique_ptr<CImageBitmap> copy(object->CopyImage());
    if (!copy || copy->Resample(now.Width(), now.Height()) != 1)
        return nullptr;
    auto cropped = std::make_unique<CImageBitmap>();
    // The new bitmap is filled with white before the copy, so a pixel the source does not cover
    // comes out white.
    if (cropped->Create(1, crop.Width(), crop.Height(), 24, 1, nullptr, 0) != 1 ||
        cropped->Fill(RGB(255, 255, 255)) != 1)
        return nullptr;
    const CPoint from = CropSourceOffset(handle, saved, crop);
    if (cropped->Combine(0, 0, crop.Width(), crop.Height(), copy.get(), from.x, from.y,
                         imaging::kCombineCopy) != 1)
        return nullptr;
    // Combine brings over the pixels; the transparency mode and colour are carried over
    // separately, or the cropped picture would lose them.
    cropped->SetTransparent(copy->IsTransparent());
    cropped->SetTransparentColor(copy->GetTransparentColor());
    // Ownership passes to the caller, which must delete the bitmap or hand it on.
    return cropped.release();
}
// Ctrl at the end of a handle drag, or a rollover, has the resized picture resampled.
bool ResizeResamples(CTolvekViewBase* view, UINT flags) {
    CTolvekObj* only = view->GetSingleSelection();
    // Answers false unless exactly one object is selected. The key is asked for as well as the
    // mouse flags, so either one showing Ctrl is enough.
    return only && ((flags & MK_CONTROL) || IsKeyHeld(VK_CONTROL) || only->IsRolloverKind());
}
} // namespace

// Rounds to the nearest multiple of step, with an exact half going down: with step 10, 15 gives 10
// and 16 gives 20. A negative remainder does not pass the comparison, so negative values go
// towards zero: -7 gives 0. Step 0 means no grid and avoids the division.
int RoundToGrid(int a, int step) {
    if (step == 0)
        return a;
    return step * (a / step) + (a % step > step / 2 ? step : 0);
}

// Answers where in the full-size picture the crop begins. For the top handles all removed rows lie
// above the crop, so y is the whole cut: a height of 100 cropped to 70 gives 30. For the bottom
// handles the rows start at 0. The side handles leave top and height alone, so their formula comes
// to 0 as well. x is the distance the left edge moved, 0 when only the right edge did.
CPoint CropSourceOffset(int handle, const CRect& saved, const CRect& crop) {
    const int x = crop.left - saved.left;
    const int cut = saved.Height() - crop.Height();
    switch (handle) {
    case 1:
    case 2:
    case 3:
        return {x, cut};
    case 5:
    case 6:
    case 7:
        return {x, 0};
    default:
        return {x, cut - (crop.top - saved.top)};
    }
}

// Compares the exact runtime class name, so a class derived from these two with a runtime name of
// its own is refused. HasReplaceablePicture asks by kind instead and accepts more classes.
BOOL CanCropObject(const CTolvekObj* object) {
    if (!object)
        return FALSE;
    const char* name = object->GetRuntimeClass()->m_lpszClassName;
    return std::strcmp(name, "CGraphicObject") == 0 || std::strcmp(name, "CAnimationObject") == 0;
}

BOOL HasReplaceablePicture(const CTolvekObj* object) {
    for (const char* kind :
         {"CGraphicObject", "CFlashObject", "CAnimationObject", "CBackgroundObject", "CHTMLObject"})
        if (IsKindOfClassName(object, kind))
            return TRUE;
    return FALSE;
}

CSelectionTool::CSelectionTool() : CPageTool(0) {}

CSelectionTool::CSelectionTool(int shape) : CPageTool(shape) {}

CSelectionTool::~CSelectionTool() = default;

// Answers the point unchanged when there is no view, page or site document, when snapping is off,
// or when the grid size is 0 in either direction. Callers can therefore use it without asking
// first whether a grid applies.
CPoint CSelectionTool::SnapPoint(CTolvekViewBase* view, int x, int y) {
    CTolvekDoc* page = view ? view->GetPageDocument() : nullptr;
    if (!page || !page->IsSnapToGrid() || !page->GetSiteDoc())
        return {x, y};
    const CSize grid = page->GetSiteDoc()->GetGridSize();
    if (grid.cx == 0 || grid.cy == 0)
        return {x, y};
    return {RoundToGrid(x, grid.cx), RoundToGrid(y, grid.cy)};
}

// Answers how far to shift the rectangle so that an edge lands on the grid, choosing the nearer
// edge separately across and down. With a grid of 10, left 12 wants -2 and right 47 wants +3, so x
// is -2. The size is not changed, so the opposite edge may stay off the grid. On a tie the right
// or bottom edge wins.
CPoint CSelectionTool::SnapRectOffset(CTolvekViewBase* view, const CRect& rect) {
    const CPoint topLeft = SnapPoint(view, rect.left, rect.top);
    const CPoint bottomRight = SnapPoint(view, rect.right, rect.bottom);
    const CPoint a(topLeft.x - rect.left, topLeft.y - rect.top);
    const CPoint b(bottomRight.x - rect.right, bottomRight.y - rect.bottom);
    return {std::abs(a.x) < std::abs(b.x) ? a.x : b.x, std::abs(a.y) < std::abs(b.y) ? a.y : b.y};
}

// Scrolls when the cursor is outside the client area and there is still something to scroll to on
// that side. It reads the cursor position itself, so it can be called from any step of a drag.
void CSelectionTool::AutoScroll(CTolvekViewBase* view) {
    CTolvekDoc* page = view->GetPageDocument();
    if (!page)
        return;
    const CSize pageStep = view->GetPageStep();
    const CSize line = view->GetLineStep();
    const CSize total = view->GetTotalSize();
    const CRect client = view->GetClientArea();
    const CPoint origin = view->GetScrollOrigin();
    const CPoint cursor = view->GetCursorClientPoint();
    // Each full ten pixels of overshoot count as one line: with a line of 8, 35 pixels give 24,
    // while 4 pixels give 0 and are raised to 8. The sign of the overshoot gives the direction,
    // and the page length is applied last, so it wins over the line minimum.
    auto amount = [](int overshoot, int lineStep, int pageLength) {
        // Every pixel beyond the edge scrolls at least a line, at most a page.
        int a = overshoot / 10 * lineStep;
        if (overshoot < 0)
            return std::max(-pageLength, std::min(a, -lineStep));
        return std::min(pageLength, std::max(a, lineStep));
    };
    int dy = 0, dx = 0;
    if (cursor.y < 0 && origin.y > 0)
        dy = amount(cursor.y, line.cy, pageStep.cy);
    else if (cursor.y > client.bottom && origin.y + client.Height() < total.cy)
        dy = amount(cursor.y - client.bottom, line.cy, pageStep.cy);
    if (cursor.x < 0 && origin.x > 0)
        dx = amount(cursor.x, line.cx, pageStep.cx);
    else if (cursor.x > client.right && origin.x + client.Width() < total.cx)
        dx = amount(cursor.x - client.right, line.cx, pageStep.cx);
    // Done before the early return below, so a page smaller than the window in either direction
    // has its size recalculated even when nothing scrolls.
    const CRect pageRect = page->GetPageRect();
    if (pageRect.Width() < client.Width() || pageRect.Height() < client.Height())
        page->RecalcPageSize();
    if (dx == 0 && dy == 0)
        return;
    view->ScrollToOrigin(CPoint(origin.x + dx, origin.y + dy));
    // What came into view is drawn before it is shown.
    CRect shown = client;
    // The client rectangle is converted after the scroll, so that it names the part of the page
    // now in view.
    view->ClientToDoc(shown);
    page->ExtendExtent(shown);
    view->RepaintNow();
}

// Tests in a fixed order: a handle of the single selected object, then an object under the
// pointer, then empty page. Handles come first so that a press on one resizes the selected object
// even where another object lies under the same point.
void CSelectionTool::OnLButtonDown(CTolvekViewBase* view, UINT flags, CPoint point) {
    if (IsKeyHeld('C')) {
        OnAltButtonDown(view, flags, point);
        return;
    }
    CTolvekDoc* page = view->GetPageDocument();
    if (!page)
        return;
    CPoint doc = point;
    view->ClientToDoc(doc);
    m_mode = modeNone;
    m_startPoint = point;
    m_thresholdOrigin = point;
    m_startDocPoint = doc;
    m_axisLock = 0;
    m_handle = 0;

    CObList& selection = view->GetSelection();
    // Handles are tested only when one object is selected, so a resize started here concerns that
    // object alone.
    if (selection.GetCount() == 1) {
        auto* only = static_cast<CTolvekObj*>(selection.GetHead());
        m_handle = only->HitTestHandle(doc.x, doc.y, view->GetViewObject(), 1);
        if (m_handle) {
            m_mode = modeResize;
            for (CTolvekObj* object : SelectedObjects(view))
                object->BeginResize();
        }
    }
    if (m_mode == modeNone) {
        if (CTolvekObj* hit = page->ObjectAtPoint(doc, FALSE)) {
            // A press on an object that is already selected leaves the selection alone, so several
            // objects can be dragged by any one of them.
            if (!view->IsSelected(hit))
                view->Select(hit, (flags & MK_SHIFT) != 0);
            // Shift with Ctrl hands over to a drag of the selection and returns with the mode
            // still modeNone, so no move is tracked or recorded here.
            if (!selection.IsEmpty() && (flags & MK_SHIFT) && (flags & MK_CONTROL)) {
                view->StartSelectionDrag();
                return;
            }
            m_mode = modeMove;
            // Runs after Select, so an object just picked by this press is included.
            for (CTolvekObj* object : SelectedObjects(view))
                object->BeginMove();
            view->DeactivateUnselectedText();
            if (flags & MK_CONTROL)
                view->CopySelectionInPlace();
        } else {
            // Shift keeps the present selection while a band is drawn; without it a press on empty
            // page clears the selection at once.
            if (!(flags & MK_SHIFT))
                view->Select(nullptr, FALSE);
            m_mode = modeRubberBand;
            view->DeactivateUnselectedText();
            view->ShowFeedback(CRect(doc, doc));
        }
    }
    m_lastDocPoint = doc;
    CPageTool::OnLButtonDown(view, flags, point);
}

// Shift with a double click takes the object out of the selection. Otherwise the object's sound
// plays whatever is selected, but OnDoubleClick is called only when exactly one object is
// selected. On empty page the background, if there is one, receives the double click.
void CSelectionTool::OnLButtonDblClk(CTolvekViewBase* view, UINT flags, CPoint point) {
    CTolvekDoc* page = view->GetPageDocument();
    if (!page)
        return;
    CPoint doc = point;
    view->ClientToDoc(doc);
    CTolvekObj* hit = page->ObjectAtPoint(doc, FALSE);
    if (flags & MK_SHIFT) {
        if (hit)
            view->Unselect(hit);
    } else if (hit) {
        if (CSoundObject* sound = hit->GetSound())
            sound->Play();
        if (view->GetSelection().GetCount() == 1)
            hit->OnDoubleClick();
    } else if (CBackgroundObject* background = page->GetBackground()) {
        background->OnDoubleClick();
    }
    CPageTool::OnLButtonDblClk(view, flags, point);
}

BOOL CSelectionTool::TrackMoveOrResize(CTolvekViewBase* view, UINT flags, CPoint point) {
    // Both distances must be within the threshold for the press to remain a click: 4 pixels across
    // and 4 down do nothing, while 5 in either direction start the gesture.
    if (std::abs(point.x - m_thresholdOrigin.x) <= kDragThreshold &&
        std::abs(point.y - m_thresholdOrigin.y) <= kDragThreshold)
        return FALSE;
    m_thresholdOrigin.x = kThresholdPassed;

    CPoint doc = point;
    view->ClientToDoc(doc);
    CSize step(doc.x - m_lastDocPoint.x, doc.y - m_lastDocPoint.y);
    CPoint adjustment(0, 0);
    CObList& selection = view->GetSelection();
    CTolvekObj* reference = selection.IsEmpty() ? nullptr : static_cast<CTolvekObj*>(selection.GetHead());
    // The first selected object speaks for the selection: if its position is locked, nothing
    // moves, even when other selected objects are unlocked.
    if (reference && m_mode == modeMove && !reference->GetPositionLock()) {
        MoveSelection(view, doc, step, adjustment);
    } else if (reference && m_mode == modeResize && m_handle && !reference->GetSizeLock()) {
        CPoint snapped = SnapPoint(view, doc.x, doc.y);
        // A handle is not dragged to a negative page coordinate.
        snapped.x = std::max<LONG>(snapped.x, 0);
        snapped.y = std::max<LONG>(snapped.y, 0);
        // The answered handle replaces the old one, since the next move and the cursor chosen
        // below must use the handle the object now reports.
        m_handle = reference->MoveHandleTo(m_handle, snapped.x, snapped.y, view->GetViewObject(), flags);
        AutoScroll(view);
    }
    // The snap adjustment is carried into the last point so that small steps add up. With a grid
    // of 10, an object 20 wide at 50 and the pointer going from 100 to 103, the object snaps back
    // to 50 and the last point stays 100. At 106 the step is 6, 56 snaps to 60, and the last point
    // becomes 110.
    m_lastDocPoint = CPoint(doc.x + adjustment.x, doc.y + adjustment.y);
    if (m_mode == modeResize && s_currentShape == 0 && reference)
        view->SetToolCursor(reference->GetHandleCursor(m_handle));
    else if (s_currentShape == 0)
        CPageTool::OnMouseMove(view, flags, point);
    else
        s_lastPoint = point;
    return TRUE;
}

// Moves the unlocked selected objects by one common offset, so their arrangement is kept. The snap
// is worked out from the first selected object alone and returned in adjustment, which stays 0
// while Shift is held.
void CSelectionTool::MoveSelection(CTolvekViewBase* view, CPoint doc, CSize step, CPoint& adjustment) {
    CTolvekDoc* page = view->GetPageDocument();
    auto* reference = static_cast<CTolvekObj*>(view->GetSelection().GetHead());
    // Locked objects stay where they are: the gesture records no step for them.
    std::vector<CTolvekObj*> moving;
    for (CTolvekObj* object : SelectedObjects(view))
        if (!object->GetPositionLock())
            moving.push_back(object);
    const BOOL shift = IsKeyHeld(VK_SHIFT);
    if (shift) {
        // Axis 1 allows only horizontal movement, axis 2 only vertical: 3 across and 9 down choose
        // 2. Equal travel leaves the axis open, so the next move tries again. Once chosen, it
        // holds until the next button-down.
        if (m_axisLock == 0) {
            // The step that decides freezes; the axis follows the travel since the button went down.
            const LONG travelX = std::abs(doc.x - m_startDocPoint.x);
            const LONG travelY = std::abs(doc.y - m_startDocPoint.y);
            step = CSize(0, 0);
            if (travelX != travelY)
                m_axisLock = travelY > travelX ? 2 : 1;
        }
        if (m_axisLock == 2)
            step.cx = 0;
        else if (m_axisLock == 1)
            step.cy = 0;
    } else {
        CRect moved = reference->GetRect();
        moved.OffsetRect(step);
        adjustment = SnapRectOffset(view, Normalized(moved));
    }
    // No object is moved past the page's left or top edge; one already beyond it may come back.
    LONG dx = step.cx + adjustment.x, dy = step.cy + adjustment.y;
    for (CTolvekObj* object : moving) {
        const CRect r = Normalized(object->GetRect());
        // A step that would cross the edge is dropped in that direction, not shortened: an object
        // at 5 with an offset of -8 stays at 5. The offset becomes 0 for the whole selection, and
        // the adjustment is cleared with it so that the last point follows the pointer.
        if (dx < 0 && r.left + dx < 0)
            dx = 0, adjustment.x = 0;
        if (dy < 0 && r.top + dy < 0)
            dy = 0, adjustment.y = 0;
    }
    for (CTolvekObj* object : moving) {
        CRect r = object->GetRect();
        r.OffsetRect(dx, dy);
        object->SetRect(r);
    }
    if (!shift)
        page->RecalcPageSize();
    AutoScroll(view);
    AutoScroll(view);
}

// With the capture held, the move belongs to a band, move or resize. A crop is tracked in the part
// without capture, because OnAltButtonDown starts it without calling the base class's button-down.
void CSelectionTool::OnMouseMove(CTolvekViewBase* view, UINT flags, CPoint point) {
    if (view->HoldsCapture()) {
        if (m_mode == modeRubberBand) {
            if (s_drawingBand)
                return;
            s_drawingBand = true;
            s_lastPoint = point;
            CRect band(s_downPoint, point);
            band.NormalizeRect();
            // The band is built from client points and converted here, since the feedback is shown
            // in document coordinates.
            view->ClientToDoc(band);
            view->ShowFeedback(band);
            s_drawingBand = false;
            return;
        }
        if (m_mode == modeMove || m_mode == modeResize) {
            TrackMoveOrResize(view, flags, point);
            return;
        }
        CPageTool::OnMouseMove(view, flags, point);
        return;
    }
    if (m_mode == modeCrop) {
        TrackCrop(view, point);
        CPageTool::OnMouseMove(view, flags, point);
        return;
    }
    // With no gesture under way, hovering over a handle of the single selected object shows that
    // handle's cursor.
    if (s_currentShape == 0) {
        if (CTolvekObj* only = view->GetSingleSelection()) {
            CPoint doc = point;
            view->ClientToDoc(doc);
            if (const int handle = only->HitTestHandle(doc.x, doc.y, view->GetViewObject(), 1)) {
                s_lastPoint = point;
                view->SetToolCursor(only->GetHandleCursor(handle));
                return;
            }
        }
    }
    // Off the handles the arrow comes back, also after a handle's cursor.
    CPageTool::OnMouseMove(view, flags, point);
}

int CSelectionTool::OnLButtonUp(CTolvekViewBase* view, UINT flags, CPoint point) {
    if (IsKeyHeld('C'))
        return OnAltButtonUp(view, flags, point);
    if (view->HoldsCapture()) {
        if (m_mode == modeRubberBand) {
            s_lastPoint = point;
            view->HideFeedback();
            CRect band(s_downPoint, point);
            band.NormalizeRect();
            view->SelectInRect(band, TRUE);
        } else if (m_mode == modeResize && GetShape() == 0 && ResizeResamples(view, flags) &&
                   CResizeTool::ResampleResized(view, m_mode)) {
            // The resize tool recorded the resize with its picture.
            m_mode = modeNone;
        } else if (m_mode == modeMove || m_mode == modeResize) {
            RecordGesture(view, flags);
            if (CTolvekDoc* page = view->GetPageDocument())
                page->UpdateAllViews(view->GetViewObject(), 0);
        }
    }
    // Reached when C was let go before the button: the crop is dropped and no undo step is made.
    if (!view->HoldsCapture() && m_mode == modeCrop) {
        view->HideFeedback();
        m_cropRect.SetRectEmpty();
        m_mode = modeNone;
    }
    return CPageTool::OnLButtonUp(view, flags, point);
}

// Compares each object's rectangle at the start of the gesture with its present one and adds the
// changes to a single group, so one undo takes back the whole gesture. Locked, unmoved and
// initially empty objects add nothing.
void CSelectionTool::RecordGesture(CTolvekViewBase* view, UINT flags) {
    CTolvekDoc* page = view->GetPageDocument();
    const std::vector<CTolvekObj*> selected = SelectedObjects(view);
    if (!page || selected.empty())
        return;
    const bool resize = m_mode == modeResize;
    const CString description = LoadStringById(resize ? IDS_RESIZE : IDS_MOVE);
    auto* group = new CUndoGroup(page, description);
    const BOOL resampleAll = GetUserPreferences()->m_bResample;
    try {
        for (CTolvekObj* object : selected) {
            if (resize ? object->GetSizeLock() : object->GetPositionLock())
                continue;
            const CRect saved = Normalized(object->GetMoveStartRect());
            const CRect now = BoundsOf(object);
            if (saved == now || saved.IsRectEmpty())
                continue;
            // Ctrl resamples the resized picture to its new size, and a rollover always has its picture
            // resampled, in the same step as the resize.
            const bool resample =
                resampleAll ||
                (resize && ((flags & MK_CONTROL) || IsKeyHeld(VK_CONTROL) || object->IsRolloverKind()));
            // The picture is resampled to the new bounds and goes into the group ahead of the move
            // or resize action.
            if (resample)
                ResampleObjectPicture(object, group, description, now.Width(), now.Height());
            group->Add(new CMoveResizeAction(object, description, saved, now), TRUE);
        }
    } catch (const std::exception& e) {
        ReportUndoFailure(e);
    }
    // Stands outside the try block, so every selected object, including those skipped above, ends
    // its gesture even after a caught exception.
    for (CTolvekObj* object : selected)
        object->EndMove();
    if (group->GetCount() > 0)
        page->RecalcPageSize();
    // The group is handed over even when it is empty; this function does not delete it.
    AddGroupToHistory(page, group);
}

// Starts a crop when the single selected object can be cropped and the press is on one of its
// handles. With no single selection the press goes to the base class; an object that cannot be
// cropped ignores it.
void CSelectionTool::OnAltButtonDown(CTolvekViewBase* view, UINT flags, CPoint point) {
    CPoint doc = point;
    view->ClientToDoc(doc);
    m_mode = modeNone;
    m_startPoint = point;
    m_thresholdOrigin = point;
    m_startDocPoint = doc;
    m_axisLock = 0;
    m_cropRect.SetRectEmpty();
    CTolvekObj* only = view->GetSingleSelection();
    if (!only) {
        m_lastDocPoint = doc;
        CPageTool::OnLButtonDown(view, flags, point);
        return;
    }
    if (!CanCropObject(only))
        return;
    m_handle = only->HitTestHandle(doc.x, doc.y, view->GetViewObject(), 1);
    if (m_handle) {
        m_mode = modeCrop;
        // The object is not changed during the crop, but RecordCrop later asks it for its start
        // rectangle, so the gesture has to be begun here.
        only->BeginMove();
        for (CTolvekObj* object : SelectedObjects(view))
            object->BeginResize();
        view->DeactivateUnselectedText();
        m_cropRect = Normalized(only->GetRect());
        view->ShowFeedback(m_cropRect);
    }
    m_lastDocPoint = doc;
}

void CSelectionTool::TrackCrop(CTolvekViewBase* view, CPoint point) {
    CTolvekObj* only = view->GetSingleSelection();
    if (!only)
        return;
    CPoint doc = point;
    view->ClientToDoc(doc);
    const CRect rect = Normalized(only->GetRect());
    // The pointer is held inside the object, so a crop can only cut away, not enlarge: for an
    // object from 10 to 110, a pointer at 150 counts as 110.
    doc.x = std::min(std::max(doc.x, rect.left), rect.right);
    doc.y = std::min(std::max(doc.y, rect.top), rect.bottom);
    // Starts from the object's full rectangle at each move, so pulling the handle back uncovers
    // what an earlier move had cut.
    m_cropRect = MoveEdges(rect, m_handle, doc);
    view->ShowFeedback(m_cropRect);
}

// Turns the crop rectangle into two actions in one undo step: the new position and size, and the
// cut picture. An object is skipped for its locks only when both size and position are locked.
void CSelectionTool::RecordCrop(CTolvekViewBase* view) {
    CTolvekDoc* page = view->GetPageDocument();
    const std::vector<CTolvekObj*> selected = SelectedObjects(view);
    if (!page || selected.empty())
        return;
    const CString description = LoadStringById(IDS_RESIZE);
    auto* group = new CUndoGroup(page, description);
    try {
        for (CTolvekObj* object : selected) {
            auto* picture = dynamic_cast<CGraphicObject*>(object);
            if (!picture || !object->CanResample() || !HasReplaceablePicture(object) ||
                (object->GetSizeLock() && object->GetPositionLock()))
                continue;
            const CRect saved = Normalized(object->GetMoveStartRect());
            CRect crop = m_cropRect;
            if (saved == crop || saved.IsRectEmpty())
                continue;
            // A crop pulled completely shut keeps one pixel, so there is still a picture to make:
            // left and right both at 10 become 10 and 11.
            if (crop.Width() == 0)
                crop.right = crop.left + 1;
            if (crop.Height() == 0)
                crop.bottom = crop.top + 1;
            // Made before any action is added, so an object whose picture cannot be had is left
            // out entirely and not resized without its picture.
            std::unique_ptr<CImageBitmap> cropped(MakeCroppedPicture(picture, m_handle, saved, crop));
            if (!cropped)
                continue;
            // Invalidated before and after the actions, because the area the object covers differs
            // between the two.
            object->Invalidate();
            group->Add(new CMoveResizeAction(object, description, BoundsOf(object), crop), TRUE);
            // The release gives the bitmap to the action; the local pointer must not delete it
            // afterwards.
            group->Add(new CSetPictureAction(picture, description, cropped.release()), TRUE);
            object->Invalidate();
        }
    } catch (const std::exception& e) {
        ReportUndoFailure(e);
    }
    for (CTolvekObj* object : selected)
        object->EndMove();
    if (group->GetCount() > 0)
        page->RecalcPageSize();
    AddGroupToHistory(page, group);
    page->UpdateAllViews(view->GetViewObject(), 0);
}

int CSelectionTool::OnAltButtonUp(CTolvekViewBase* view, UINT flags, CPoint point) {
    if (m_mode == modeCrop) {
        view->HideFeedback();
        RecordCrop(view);
    }
    // Cleared only after RecordCrop, which still reads the crop rectangle and the mode's handle.
    m_cropRect.SetRectEmpty();
    const int result = CPageTool::OnLButtonUp(view, flags, point);
    m_mode = modeNone;
    return result;
}
