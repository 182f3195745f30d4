/*
 * Ties a window to its page: it keeps the selection, converts between window and page coordinates,
 * paints from a cached picture of the page and hands mouse input to the current tool. A change
 * goes through InvalidateObject, which marks the area in the page's extent and in the window;
 * PaintClient then has the page bring the cached picture up to date and copies the visible part.
 * The extent is kept in page coordinates and the window's areas in client coordinates, so the
 * order of marking and converting matters. Undo, redo and formatting go through the page's history
 * and text controls.
 */
#include "editor/view/TolvekViewBase.h"

#include "editor/model/bitmaps/RectHelpers.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/TextObjectEditor.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/res/StringIds.h"
#include "editor/shell/UserPreferences.h"
#include "editor/view/ObjectListActions.h"
#include "editor/view/PageTool.h"
#include "editor/view/SelectionProperties.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"

#include "platform/core/StringTable.h"
#include "platform/gfx/DC.h"
#include "platform/gfx/GdiObjects.h"

#include <vector>

namespace {
// Selected objects in the active view are repainted with room for their handles.
constexpr int kHandleMargin = 6;
// Larger pages are not kept as one picture; they are drawn part by part into what each paint needs.
constexpr long long kMaxPagePicturePixels = 8192LL * 8192LL;

// Set by ActivateView and cleared there and in the destructor, so it does not outlive the view it
// names.
CTolvekViewBase* g_activeView = nullptr;

// Works on its own copy, so the caller's rectangle stays as it is: (50, 40, 10, 20) comes back as
// (10, 20, 50, 40).
CRect Normalized(CRect rect) {
    rect.NormalizeRect();
    return rect;
}
} // namespace

CTolvekViewBase::CTolvekViewBase() = default;

CTolvekViewBase::~CTolvekViewBase() {
    if (g_activeView == this)
        g_activeView = nullptr;
}

CTolvekViewBase* CTolvekViewBase::GetActivePageView() {
    return g_activeView;
}

// Null when there is no view object or its document is of another kind; callers have to test for
// it.
CTolvekDoc* CTolvekViewBase::GetPageDocument() {
    CView* view = GetViewObject();
    return view ? dynamic_cast<CTolvekDoc*>(view->GetDocument()) : nullptr;
}

// Selection.

void CTolvekViewBase::Select(CTolvekObj* object, BOOL add) {
    if (!add) {
        // The old selection is repainted while it is still selected: InvalidateObject adds room
        // for handles only to selected objects, so clearing first would leave the handles on the
        // screen.
        OnUpdateHint(nullptr, 3, nullptr);
        m_selection.RemoveAll();
    }
    // A null object with add FALSE simply clears the selection. An object already in the list is
    // not added twice, which keeps the count right for GetSingleSelection. It joins the list
    // before its repaint, so the area includes its new handles.
    if (object && !IsSelected(object)) {
        m_selection.AddTail(object);
        InvalidateObject(object);
    }
}

// Removes without repainting, unlike Unselect; a caller that needs the handles gone must
// invalidate the object first, as update hint 4 does.
void CTolvekViewBase::Deselect(CTolvekObj* object) {
    if (POSITION pos = m_selection.Find(object))
        m_selection.RemoveAt(pos);
}

CTolvekObj* CTolvekViewBase::Unselect(CTolvekObj* object) {
    POSITION pos = object ? m_selection.Find(object) : nullptr;
    if (!pos)
        return nullptr;
    // Repainted before the removal, so that the area still includes the handles.
    InvalidateObject(object);
    m_selection.RemoveAt(m_selection.Find(object));
    return object;
}

BOOL CTolvekViewBase::IsSelected(const CTolvekObj* object) const {
    return object && m_selection.Find(const_cast<CTolvekObj*>(object)) != nullptr;
}

CTolvekObj* CTolvekViewBase::GetSingleSelection() const {
    return m_selection.GetCount() == 1 ? static_cast<CTolvekObj*>(m_selection.GetHead()) : nullptr;
}

int CTolvekViewBase::SelectAll() {
    // The old selection goes first, so the new one follows the page's own object order.
    Select(nullptr, FALSE);
    CTolvekDoc* page = GetPageDocument();
    if (!page)
        return 0;
    const CObList& objects = page->GetObjectList();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        Select(static_cast<CTolvekObj*>(objects.GetNext(pos)), TRUE);
    return objects.GetCount();
}

int CTolvekViewBase::DeselectAll() {
    DeactivateUnselectedText();
    Select(nullptr, FALSE);
    return 0;
}

void CTolvekViewBase::SelectInRect(const CRect& clientRect, BOOL add) {
    if (!add)
        Select(nullptr, FALSE);
    CTolvekDoc* page = GetPageDocument();
    if (!page)
        return;
    // The rectangle is converted on a copy, once, because the objects are tested in page
    // coordinates. With add TRUE, objects selected earlier stay selected even when they lie
    // outside it.
    CRect rect = clientRect;
    ClientToDoc(rect);
    const CObList& objects = page->GetObjectList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        auto* object = static_cast<CTolvekObj*>(objects.GetNext(pos));
        if (!object)
            break;
        if (object->Intersects(rect, FALSE))
            Select(object, TRUE);
    }
}

CRect CTolvekViewBase::GetSelectionRect() const {
    // Starts empty, and a union with an empty rectangle gives the other one, so the first object
    // sets the bounds. With nothing selected the result stays empty, which RenderPagePreview takes
    // as a sign to show the whole page.
    CRect all;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        CRect bounds;
        static_cast<CTolvekObj*>(m_selection.GetNext(pos))->GetBounds(bounds, FALSE);
        all.UnionRect(all, Normalized(bounds));
    }
    return all;
}

void CTolvekViewBase::CopySelectionInPlace() {
    CTolvekDoc* page = GetPageDocument();
    CUndoHistory* history = GetPageHistory(page);
    if (!history || m_selection.IsEmpty())
        return;
    const CString description = LoadStringById(IDS_COPY_OBJECT);
    CUndoGroup* group =
        m_selection.GetCount() > 1 ? new CUndoGroup(page, LoadStringById(IDS_COPY_OBJECTS)) : nullptr;
    // The selection is copied first, so the loop does not depend on m_selection staying the same
    // while the inserts run.
    std::vector<CTolvekObj*> originals;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        originals.push_back(static_cast<CTolvekObj*>(m_selection.GetNext(pos)));
    for (CTolvekObj* original : originals) {
        auto* action = new CInsertObjectAction(original->Clone(FALSE), description);
        try {
            if (group)
                group->Add(action, TRUE);
            else
                history->AddAndExecute(action, TRUE);
        } catch (const std::exception& e) {
            // A single action that failed is discarded here. With a group, the copying stops but
            // the copies already made stay on the page, and the group that holds them is still
            // recorded below.
            if (!group)
                DiscardAction(page, action);
            ReportUndoFailure(e);
            break;
        }
    }
    if (group)
        AddGroupToHistory(page, group);
}

CTolvekObj* CTolvekViewBase::ObjectAt(CPoint pagePoint) const {
    CTolvekDoc* page = const_cast<CTolvekViewBase*>(this)->GetPageDocument();
    return page ? page->ObjectAtPoint(pagePoint, FALSE) : nullptr;
}

// Coordinates.

void CTolvekViewBase::ClientToDoc(CPoint& point) const {
    // With the view scrolled to (0, 300), the client point (20, 50) is the page point (20, 350).
    const CPoint origin = GetScrollOrigin();
    point.Offset(origin.x, origin.y);
}

void CTolvekViewBase::ClientToDoc(CRect& rect) const {
    rect.OffsetRect(GetScrollOrigin());
}

void CTolvekViewBase::DocToClient(CPoint& point) const {
    const CPoint origin = GetScrollOrigin();
    point.Offset(-origin.x, -origin.y);
}

void CTolvekViewBase::DocToClient(CRect& rect) const {
    const CPoint origin = GetScrollOrigin();
    rect.OffsetRect(-origin.x, -origin.y);
    rect.NormalizeRect();
}

// Invalidation and update hints.

void CTolvekViewBase::InvalidateObject(CTolvekObj* object) {
    if (!object)
        return;
    // An object at (10, 10, 50, 30) that is selected in the active view gives (4, 4, 56, 36);
    // otherwise its plain rectangle is used.
    auto areaOf = [this](CTolvekObj* o) {
        CRect area = Normalized(o->GetRect());
        if (m_bActive && IsSelected(o))
            area.InflateRect(kHandleMargin, kHandleMargin);
        return area;
    };
    CRect area = areaOf(object);
    CTolvekDoc* page = object->GetDocument();
    // The page's extent is in page coordinates, so it is extended before DocToClient shifts the
    // area for the window. Without this step the window would be repainted from a cached picture
    // that was never redrawn there.
    if (page)
        page->ExtendExtent(area);

    // Highlight frames of overlapping objects depend on the overlap.
    const int highlight = GetUserPreferences()->m_nWhatToHighlight;
    // Setting 3 makes overlap matter for every object. Setting 4 does so only for text, and then
    // only when it is rendered as a graphic or the page uses table layout.
    BOOL overlapMatters = highlight == 3;
    if (highlight == 4 && IsTextObject(object)) {
        auto* text = dynamic_cast<IInPlaceText*>(object);
        overlapMatters = (text && text->IsRenderedAsGraphic(TRUE)) || (page && page->UsesTableLayout());
    }
    if (overlapMatters && page) {
        const CObList& objects = page->GetObjectList();
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            auto* other = static_cast<CTolvekObj*>(objects.GetNext(pos));
            if (!other || other == object)
                continue;
            CRect otherArea = areaOf(other);
            CRect common;
            // Both areas include their handle margins. A selected object ending at x = 50 reaches
            // 56, so a neighbour starting at 55 is repainted too, although the objects themselves
            // do not touch.
            if (!common.IntersectRect(otherArea, area))
                continue;
            page->ExtendExtent(otherArea);
            DocToClient(otherArea);
            InvalidateClient(&otherArea);
        }
    }
    DocToClient(area);
    InvalidateClient(&area);
}

void CTolvekViewBase::OnUpdateHint(CView*, LPARAM hint, CObject* hintObject) {
    switch (hint) {
    case 0:
    case 1:
        SetScrollSizesFromPage();
        InvalidateClient(nullptr);
        break;
    case 2:
        InvalidateObject(dynamic_cast<CTolvekObj*>(hintObject));
        break;
    case 3: {
        // Without a hint object the view's own selection is meant, which is how Select uses this
        // hint. An object that is not a list does nothing.
        const CObList* list = hintObject ? dynamic_cast<CObList*>(hintObject) : &m_selection;
        if (!list)
            break;
        try {
            for (POSITION pos = list->GetHeadPosition(); pos;)
                InvalidateObject(static_cast<CTolvekObj*>(list->GetNext(pos)));
        } catch (...) {
            // A list that changes under the walk ends it; the rest is repainted by the next change.
        }
        break;
    }
    case 4: {
        auto* list = dynamic_cast<CObList*>(hintObject);
        // Deselect removes entries from m_selection, so walking that same list here would pull the
        // current position from under the loop.
        if (!list || list == &m_selection)
            break;
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            auto* object = static_cast<CTolvekObj*>(list->GetNext(pos));
            // Repaint first, then deselect, so the area still includes the handles.
            InvalidateObject(object);
            Deselect(object);
        }
        break;
    }
    default:
        break;
    }
}

void CTolvekViewBase::SetScrollSizesFromPage() {
    CTolvekDoc* page = GetPageDocument();
    const CSize total = page ? page->GetPageSize() : CSize(0, 0);
    m_sizeTotal = total;
    // A page step is a tenth of the page and a line step a tenth of that, each at least 1. A page
    // of 800 x 2000 gives 80 x 200 and 8 x 20; a width of 5 gives 1 for both.
    m_sizePageStep = CSize(std::max<LONG>(total.cx / 10, 1), std::max<LONG>(total.cy / 10, 1));
    m_sizeLineStep =
        CSize(std::max<LONG>(m_sizePageStep.cx / 10, 1), std::max<LONG>(m_sizePageStep.cy / 10, 1));
    ApplyScrollSizes(m_sizeTotal, m_sizePageStep, m_sizeLineStep);
}

void CTolvekViewBase::ScrollToShow(const CRect& pageRect) {
    const CRect rect = Normalized(pageRect);
    if (rect.IsRectEmpty())
        return;
    CRect visible = GetClientArea();
    ClientToDoc(visible);
    CRect common;
    // Any overlap counts as visible, so a rectangle that shows only in part does not move the
    // view.
    if (common.IntersectRect(visible, rect))
        return;
    // Puts the centre of the rectangle in the middle of the window: for a centre of (1000, 600)
    // and a visible area of 400 x 300 the requested origin is (800, 450).
    const CPoint centre = rect.CenterPoint();
    ScrollToOrigin(CPoint(centre.x - visible.Width() / 2, centre.y - visible.Height() / 2));
    if (CTolvekDoc* page = GetPageDocument())
        page->UpdateAllViews(nullptr, 0);
}

// Activation.

void CTolvekViewBase::ActivateView(BOOL activate) {
    // Brought to TRUE or FALSE first, so that the comparison with m_bActive holds for any nonzero
    // argument.
    activate = activate ? TRUE : FALSE;
    if (activate == m_bActive)
        return;
    InvalidateClient(nullptr);
    m_bActive = activate;
    // Handles, grid and guides come or go: the next paint draws the page afresh (a window beside the
    // active one keeps showing its page while inactive).
    ReleaseBackgroundBitmap();
    if (activate) {
        g_activeView = this;
    } else {
        // Another view may have become the active one already; its entry must not be wiped out.
        if (g_activeView == this)
            g_activeView = nullptr;
        // Text is edited in place only while its view is active.
        if (auto* text = dynamic_cast<IInPlaceText*>(GetActiveTextObject()))
            text->StopEditing();
    }
    if (CTolvekDoc* page = GetPageDocument())
        page->RefreshObjectsOnActivate();
}

// Painting.

BOOL CTolvekViewBase::UpdateBackgroundBitmap() {
    // FALSE means that no picture of the whole page can be kept, and PaintClient then draws just
    // the part it needs.
    CTolvekDoc* page = GetPageDocument();
    if (!page)
        return FALSE;
    const CSize size = page->GetPageSize();
    // A picture of another size no longer matches the page, so it is dropped and made again below.
    if (m_pPageBitmap && m_pPageBitmap->Bitmap().GetSize() != size)
        ReleaseBackgroundBitmap();
    if (!m_pPageBitmap) {
        // The product is computed in 64 bits, since two large sides could overflow an int. The
        // limit is 67,108,864 pixels: a page of 800 x 100,000 has 80,000,000 and gets no cached
        // picture.
        if (size.cx <= 0 || size.cy <= 0 || static_cast<long long>(size.cx) * size.cy > kMaxPagePicturePixels)
            return FALSE;
        try {
            auto bitmap = std::make_unique<CBitmapDC>(size.cx, size.cy);
            // The bitmap has to be the one selected into its DC, or drawing would not reach it.
            // The member is set only after this test, so a failed attempt leaves no half-made
            // picture behind.
            if (bitmap->GetCurrentBitmap() != &bitmap->Bitmap())
                return FALSE;
            m_pPageBitmap = std::move(bitmap);
        } catch (const std::exception&) {
            return FALSE;
        }
        // The whole new picture waits to be drawn; every view rescrolls to the page.
        page->UpdatePageExtent();
    }
    // Runs for a kept picture as well as a new one, so changes marked since the last paint get
    // into it before it is copied.
    page->DrawBackgroundAndGrid(m_pPageBitmap.get(), GetViewObject());
    return TRUE;
}

void CTolvekViewBase::ReleaseBackgroundBitmap() {
    m_pPageBitmap.reset();
}

void CTolvekViewBase::FillOutsidePage(CDC* target, const CRect& clientClip, const CRect& pageInClient) {
    // Right of the page over the whole height, then below it.
    CRect right(pageInClient.right, clientClip.top, clientClip.right, clientClip.bottom);
    // When the page ends left of the clip, the strip must not start outside the clip.
    right.left = std::max(right.left, clientClip.left);
    if (!right.IsRectEmpty())
        target->FillSolidRect(right, RGB(255, 255, 255));
    // Stops at the page's right edge because the strip on the right already covers the full
    // height. With a clip of (0, 0, 500, 400) and a page of (0, 0, 300, 200), the right strip is
    // (300, 0, 500, 400) and this one (0, 200, 300, 400).
    CRect below(clientClip.left, pageInClient.bottom, std::min(clientClip.right, pageInClient.right),
                clientClip.bottom);
    below.top = std::max(below.top, clientClip.top);
    if (!below.IsRectEmpty())
        target->FillSolidRect(below, RGB(255, 255, 255));
    // Left of and above the page, for a window that shows more than the page.
    CRect left(clientClip.left, clientClip.top, std::min(clientClip.right, pageInClient.left),
               clientClip.bottom);
    if (!left.IsRectEmpty())
        target->FillSolidRect(left, RGB(255, 255, 255));
    CRect above(clientClip.left, clientClip.top, clientClip.right,
                std::min(clientClip.bottom, pageInClient.top));
    if (!above.IsRectEmpty())
        target->FillSolidRect(above, RGB(255, 255, 255));
}

void CTolvekViewBase::PaintClient(CDC* target, const CRect& clientClip) {
    if (!target)
        return;
    CRect clip;
    if (!clip.IntersectRect(clientClip, GetClientArea()))
        return;
    CTolvekDoc* page = GetPageDocument();
    if (!page) {
        target->FillSolidRect(clip, RGB(255, 255, 255));
        return;
    }
    CRect pageInClient(CPoint(0, 0), page->GetPageSize());
    DocToClient(pageInClient);
    CRect visiblePage;
    visiblePage.IntersectRect(clip, pageInClient);

    if (UpdateBackgroundBitmap()) {
        // Only what changed was drawn; the asked part is copied.
        if (!visiblePage.IsRectEmpty()) {
            // The cached picture is in page coordinates and the target in client coordinates.
            // Scrolled to (0, 300), the client area from (0, 0) is copied from (0, 300) of the
            // picture.
            CRect source = visiblePage;
            ClientToDoc(source);
            target->BitBlt(visiblePage.left, visiblePage.top, visiblePage.Width(), visiblePage.Height(),
                           m_pPageBitmap.get(), source.left, source.top, SRCCOPY);
        }
    } else if (!visiblePage.IsRectEmpty()) {
        // No picture of the whole page: the asked part is drawn on its own.
        CRect source = visiblePage;
        ClientToDoc(source);
        CBitmapDC part(source.Width(), source.Height());
        if (part.GetCurrentBitmap() == &part.Bitmap()) {
            // The page draws in page coordinates; this origin puts the corner of the asked part at
            // (0, 0) of the small bitmap. The part is also marked in the extent, so that the page
            // draws all of it. The origin goes back to zero before the copy, which reads from (0,
            // 0).
            part.SetWindowOrg(source.left, source.top);
            page->ExtendExtent(source);
            page->DrawBackgroundAndGrid(&part, GetViewObject());
            part.SetWindowOrg(0, 0);
            target->BitBlt(visiblePage.left, visiblePage.top, visiblePage.Width(), visiblePage.Height(),
                           &part, 0, 0, SRCCOPY);
        }
    }
    FillOutsidePage(target, clip, pageInClient);
    // Drawn last and straight to the target, so the frame lies over the page and never gets into
    // the cached picture.
    DrawFeedback(target);
}

void CTolvekViewBase::RenderPagePreview(CDC* dc, const CRect& destination) {
    CTolvekDoc* page = GetPageDocument();
    if (!dc || !page)
        return;
    const CSize size = page->GetPageSize();
    if (size.cx <= 0 || size.cy <= 0 || static_cast<long long>(size.cx) * size.cy > kMaxPagePicturePixels)
        return;
    // A picture of its own, so the view's picture keeps its handles and what waits to be drawn in it.
    CBitmapDC picture(size.cx, size.cy);
    if (picture.GetCurrentBitmap() != &picture.Bitmap())
        return;
    // Drawing the preview uses the page's one drawing extent, which the view's own picture relies
    // on too. What was waiting is remembered here and marked again afterwards, or those changes
    // would be missing from the next paint.
    const CRect waiting = page->GetDrawingExtent();
    SetCleanDrawFlag();
    page->ExtendExtent(CRect(CPoint(0, 0), size));
    page->DrawBackgroundAndGrid(&picture, GetViewObject());
    if (!waiting.IsRectEmpty())
        page->ExtendExtent(waiting);
    // Cleared here in case the drawing did not consume it; otherwise the next ordinary paint would
    // find it still set.
    m_bCleanDraw = FALSE;

    // Shows the selection when there is one, else the whole page.
    CRect source = GetSelectionRect();
    if (source.IsRectEmpty())
        source = CRect(CPoint(0, 0), size);
    CRect fitted = source;
    FitRectKeepAspect(fitted, destination, TRUE);
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    dc->StretchBlt(fitted.left, fitted.top, fitted.Width(), fitted.Height(), &picture, source.left,
                   source.top, source.Width(), source.Height(), SRCCOPY);
}

// Reading the flag resets it, so one request for a clean drawing is answered TRUE only once.
BOOL CTolvekViewBase::ConsumeCleanDrawFlag() {
    if (!m_bCleanDraw)
        return FALSE;
    m_bCleanDraw = FALSE;
    return TRUE;
}

// Gesture frames.

void CTolvekViewBase::ShowFeedback(const CRect& pageRect) {
    // The old frame's area is invalidated before the new rectangle replaces it, or its lines would
    // stay on the screen. The rectangle is kept in page coordinates and converted at each use, so
    // it follows the page when the view scrolls.
    HideFeedback();
    m_rectFeedback = Normalized(pageRect);
    m_bFeedback = TRUE;
    CRect area = m_rectFeedback;
    DocToClient(area);
    // One extra pixel on each side leaves room for the frame's lines.
    area.InflateRect(1, 1);
    InvalidateClient(&area);
}

void CTolvekViewBase::HideFeedback() {
    if (!m_bFeedback)
        return;
    m_bFeedback = FALSE;
    CRect area = m_rectFeedback;
    DocToClient(area);
    area.InflateRect(1, 1);
    InvalidateClient(&area);
}

void CTolvekViewBase::DrawFeedback(CDC* target) {
    if (!m_bFeedback)
        return;
    CRect frame = m_rectFeedback;
    DocToClient(frame);
    // White under black dots, so the frame shows on any page.
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    CPen dots(PS_DOT, 1, RGB(0, 0, 0));
    // The null brush keeps Rectangle from filling the page inside the frame.
    CGdiObject* oldBrush = target->SelectStockObject(NULL_BRUSH);
    CPen* oldPen = target->SelectObject(&white);
    target->Rectangle(frame);
    target->SelectObject(&dots);
    target->Rectangle(frame);
    // The old pen goes back before the two local pens are destroyed, since a pen must not be
    // deleted while it is selected into a DC.
    target->SelectObject(oldPen);
    target->SelectObject(oldBrush);
}

// Mouse.

void CTolvekViewBase::OnLButtonDown(UINT flags, CPoint point) {
    if (!m_bActive)
        return;
    if (CPageTool* tool = CPageTool::FindTool(CPageTool::s_currentShape))
        tool->OnLButtonDown(this, flags, point);
}

void CTolvekViewBase::OnLButtonUp(UINT flags, CPoint point) {
    if (!m_bActive)
        return;
    if (CPageTool* tool = CPageTool::FindTool(CPageTool::s_currentShape))
        tool->OnLButtonUp(this, flags, point);
    // A chosen tool serves for one gesture: after the button comes up, shape 0, the selection
    // tool, is current again. This happens after the tool's own handler, which still sees its
    // shape as the current one.
    CPageTool::s_currentShape = 0;
}

void CTolvekViewBase::OnMouseMove(UINT flags, CPoint point) {
    if (!m_bActive)
        return;
    if (CPageTool* tool = CPageTool::FindTool(CPageTool::s_currentShape))
        tool->OnMouseMove(this, flags, point);
}

void CTolvekViewBase::OnLButtonDblClk(UINT flags, CPoint point) {
    if (!m_bActive)
        return;
    if (CPageTool* tool = CPageTool::FindTool(CPageTool::s_currentShape))
        tool->OnLButtonDblClk(this, flags, point);
}

void CTolvekViewBase::OnKeyDown() {
    // A key press gives up the chosen tool, so the next mouse message goes to the selection tool.
    CPageTool::s_currentShape = 0;
}

CString CTolvekViewBase::GetStatusTextAt(CPoint point) const {
    ClientToDoc(point);
    CTolvekDoc* page = const_cast<CTolvekViewBase*>(this)->GetPageDocument();
    if (page) {
        const CObList& objects = page->GetObjectList();
        // Searched from the tail of the list; the first object whose bounds contain the point
        // decides.
        for (POSITION pos = objects.GetTailPosition(); pos;) {
            auto* object = static_cast<CTolvekObj*>(objects.GetPrev(pos));
            if (!object)
                continue;
            CRect bounds;
            object->GetBounds(bounds, FALSE);
            if (!Normalized(bounds).PtInRect(point))
                continue;
            CString text = IsSelected(object) ? object->GetSelectedStatusText() : object->GetStatusText();
            if (!text.IsEmpty())
                return text;
            // An object without a status text ends the search, so the background's text is shown
            // rather than that of an object further down the list.
            break;
        }
    }
    return LoadStringById(IDS_PAGE_BACKGROUND_STATUS);
}

// Undo and Redo.

BOOL CTolvekViewBase::CanUndo() const {
    CUndoHistory* history = GetPageHistory(const_cast<CTolvekViewBase*>(this)->GetPageDocument());
    return history && history->CanUndo();
}

BOOL CTolvekViewBase::CanRedo() const {
    CUndoHistory* history = GetPageHistory(const_cast<CTolvekViewBase*>(this)->GetPageDocument());
    return history && history->CanRedo();
}

void CTolvekViewBase::OnEditUndo() {
    // A text being edited hands its edits to the history first and stays open.
    CTolvekDoc* page = GetPageDocument();
    // Read before the undo runs, so the test at the end reflects whether a text was being edited
    // when the command started.
    ITextObjectEditor* text = page ? page->GetActiveTextControl() : nullptr;
    if (text)
        text->RecordUndoSteps();
    if (CUndoHistory* history = GetPageHistory(page))
        history->Undo();
    // The handles of the selection go with it.
    if (!text)
        Select(nullptr, FALSE);
}

void CTolvekViewBase::OnEditRedo() {
    CTolvekDoc* page = GetPageDocument();
    ITextObjectEditor* text = page ? page->GetActiveTextControl() : nullptr;
    if (text)
        text->RecordUndoSteps();
    // The text's pending edits are in the history by now, so the redo works on a complete record.
    if (CUndoHistory* history = GetPageHistory(page))
        history->Redo();
    if (!text)
        Select(nullptr, FALSE);
}

CString CTolvekViewBase::GetUndoMenuText() const {
    CUndoHistory* history = GetPageHistory(const_cast<CTolvekViewBase*>(this)->GetPageDocument());
    // Without a history the description is empty and only the prefix and the key text remain.
    return LoadStringById(IDS_UNDO_PREFIX) + (history ? history->GetUndoDescription() : CString()) +
           LoadStringById(IDS_UNDO_KEY);
}

CString CTolvekViewBase::GetRedoMenuText() const {
    CUndoHistory* history = GetPageHistory(const_cast<CTolvekViewBase*>(this)->GetPageDocument());
    return LoadStringById(IDS_REDO_PREFIX) + (history ? history->GetRedoDescription() : CString()) +
           LoadStringById(IDS_REDO_KEY);
}

// In-place text.

CTolvekObj* CTolvekViewBase::GetActiveTextObject() const {
    CTolvekDoc* page = const_cast<CTolvekViewBase*>(this)->GetPageDocument();
    return page ? page->GetActiveTextObject() : nullptr;
}

void CTolvekViewBase::DeactivateUnselectedText() {
    CTolvekDoc* page = GetPageDocument();
    if (!page)
        return;
    const CObList& objects = page->GetObjectList();
    for (POSITION pos = objects.GetTailPosition(); pos;) {
        auto* object = static_cast<CTolvekObj*>(objects.GetPrev(pos));
        if (!object)
            break;
        // Selected texts keep their editing. GetPrev has already moved pos on, so the walk does
        // not need the current entry to survive StopEditing.
        if (auto* text = dynamic_cast<IInPlaceText*>(object); text && !IsSelected(object))
            text->StopEditing();
    }
}

BOOL CTolvekViewBase::OpenSelectedText() {
    if (m_selection.IsEmpty())
        return FALSE;
    // Only the first selected object counts: with a picture selected first and a text second,
    // nothing opens.
    auto* first = static_cast<CTolvekObj*>(m_selection.GetHead());
    if (!IsTextObject(first))
        return FALSE;
    first->OnDoubleClick();
    return TRUE;
}

BOOL CTolvekViewBase::IsActiveTextEditing() {
    return GetActiveTextObject() != nullptr;
}

BOOL CTolvekViewBase::HasActiveText() {
    return GetActiveTextObject() != nullptr;
}

void CTolvekViewBase::GetTextFormat(CTextFormatState& state) {
    auto* text = dynamic_cast<IInPlaceText*>(GetActiveTextObject());
    // Without a text being edited, or without its control, state is left as the caller filled it.
    if (ITextObjectEditor* editor = text ? text->GetTextControl() : nullptr)
        editor->GetFormat(state);
}

void CTolvekViewBase::ApplyTextFormat(const CTextFormatState& state) {
    // Formatting starts from a text being edited; without one the command has nothing to format.
    CTolvekObj* active = GetActiveTextObject();
    auto* activeText = dynamic_cast<IInPlaceText*>(active);
    if (!activeText)
        return;
    // With at most one object selected, the text being edited is formatted, whether or not it is
    // selected itself, and no group is passed.
    if (m_selection.GetCount() <= 1) {
        if (ITextObjectEditor* editor = activeText->GetTextControl())
            editor->ApplyFormat(state, nullptr);
        return;
    }
    // Several selected texts change together, as one step.
    CTolvekDoc* page = GetPageDocument();
    auto* group = new CUndoGroup(page, "Text Style Change");
    // Here the selection decides: the edited text changes only if it is selected too. Selected
    // objects that are not texts, or that have no text control, are passed over.
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        auto* text = dynamic_cast<IInPlaceText*>(static_cast<CTolvekObj*>(m_selection.GetNext(pos)));
        if (ITextObjectEditor* editor = text ? text->GetTextControl() : nullptr)
            editor->ApplyFormat(state, group);
    }
    AddGroupToHistory(page, group);
}

void CTolvekViewBase::OnPageProperties() {
    // The sheet itself: a double click would play a background sound instead.
    if (CTolvekDoc* page = GetPageDocument())
        if (CBackgroundObject* background = page->GetBackground())
            background->EditProperties(nullptr);
}

void CTolvekViewBase::ReduceSelectionColors() {
    SelectionProperties::ReduceSelectionColors(*this);
}
