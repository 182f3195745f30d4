// The default bodies of the page object's highlight frame and selection handles, handles, moving and
// resizing (with locks and proportions), dragging and property sheet.

#include "editor/model/page/TolvekObj.h"

#include "editor/model/bitmaps/RectHelpers.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/res/StringIds.h"

#include "platform/gfx/DC.h"
#include "platform/gfx/GdiObjects.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"

#include <utility>

namespace {
// Reach of a handle square on each side of its point: a handle at x = 100 gets a hit rectangle
// from 97 to 103, whose right edge PtInRect leaves out.
constexpr int kHandleHalf = 3;

// Asks whether to remove a lock and ends the mouse action that met it; TRUE when the user said yes.
bool AskToUnlock(UINT captionId, UINT textId) {
    int answer = GetUserPrompts().MessageBox(LoadStringById(textId), LoadStringById(captionId),
                                             MB_YESNO | MB_ICONWARNING);
    // The mouse action ends after either answer, yes as well as no. Without the service the answer
    // still counts.
    if (IMouseActionService* mouse = GetMouseActionService())
        mouse->EndMouseAction();
    return answer == IDYES;
}

// Handles run clockwise from 1 at the top left, so the one straight across is four away: 1 and 5,
// 3 and 7, 2 and 6. The argument must be 1 to 8.
int OppositeHandle(int handle) {
    return handle <= 4 ? handle + 4 : handle - 4;
}
} // namespace

// Works on a normalized copy, so handle 1 is the visual top left even while m_rect is stored with
// its edges swapped. Middles round down: left 10 and right 21 give cx = 10 + 11 / 2 = 15. An
// unknown number answers like handle 1.
CPoint CTolvekObj::GetHandle(int handle) const {
    CRect r = m_rect;
    r.NormalizeRect();
    const LONG cx = r.left + r.Width() / 2;
    const LONG cy = r.top + r.Height() / 2;
    switch (handle) {
    case 2:
        return {cx, r.top};
    case 3:
        return {r.right, r.top};
    case 4:
        return {r.right, cy};
    case 5:
        return {r.right, r.bottom};
    case 6:
        return {cx, r.bottom};
    case 7:
        return {r.left, r.bottom};
    case 8:
        return {r.left, cy};
    default:
        return {r.left, r.top};
    }
}

// Opposite handles share a cursor because they stretch along the same line; the default serves 1
// and 5.
UINT CTolvekObj::GetHandleCursor(int handle) const {
    switch (handle) {
    case 2:
    case 6:
        return IDC_SIZENS;
    case 3:
    case 7:
        return IDC_SIZENESW;
    case 4:
    case 8:
        return IDC_SIZEWE;
    default:
        return IDC_SIZENWSE;
    }
}

// The page view shows the page at its own scale and only scrolls it, so the square is the same around
// the handle in page and in client coordinates.
CRect CTolvekObj::GetHandleRect(int handle, CView*) const {
    CPoint point = GetHandle(handle);
    return CRect(point.x - kHandleHalf, point.y - kHandleHalf, point.x + kHandleHalf, point.y + kHandleHalf);
}

// The result has two meanings. With a view and a selected object it is the handle hit, or 0 even
// when the point lies inside the object; otherwise 1 only says that the point is inside. Where the
// squares of a tiny object overlap, the lowest number wins.
int CTolvekObj::HitTestHandle(int x, int y, CView* view, BOOL selected) {
    const CPoint point(x, y);
    if (view && selected) {
        for (int handle = 1; handle <= GetHandleCount(); ++handle)
            if (GetHandleRect(handle, view).PtInRect(point))
                return handle;
        return 0;
    }
    CRect position = m_rect;
    position.NormalizeRect();
    return position.PtInRect(point) ? 1 : 0;
}

void CTolvekObj::OnDoubleClick() {
    EditProperties(nullptr);
}

// Answers the lock, so TRUE means the move is refused. While pages are being merged no question
// comes up, but a locked object still stays put.
BOOL CTolvekObj::BeginMove() {
    const IShellPreferences* shell = GetShellPreferences();
    const bool merging = shell && shell->IsMergingPage();
    if (!merging && m_bPositionLock && !m_bPositionLockAsked) {
        if (AskToUnlock(IDS_MOVE_LOCKED_CAPTION, IDS_MOVE_LOCKED_TEXT))
            m_bPositionLock = FALSE;
        // Set after a no as well, so later attempts are refused without asking until
        // SetPositionLock clears the mark.
        m_bPositionLockAsked = TRUE;
    }
    if (!m_bPositionLock) {
        m_bMoving = TRUE;
        // MoveHandleTo takes the proportions for corner drags from this rectangle.
        m_rectMoveStart = m_rect;
    }
    return m_bPositionLock;
}

// The same once-only question as for moving, with TRUE meaning refused. It does not touch
// m_bMoving or the start rectangle.
BOOL CTolvekObj::BeginResize() {
    if (m_bSizeLock && !m_bSizeLockAsked) {
        if (AskToUnlock(IDS_RESIZE_LOCKED_CAPTION, IDS_RESIZE_LOCKED_TEXT))
            m_bSizeLock = FALSE;
        m_bSizeLockAsked = TRUE;
    }
    return m_bSizeLock;
}

// Answers the handle the mouse holds afterwards, which can differ from the one passed in; the
// caller has to pass that number to the next call, or the drag would pull the wrong edge.
int CTolvekObj::MoveHandleTo(int handle, int x, int y, CView*, UINT flags) {
    CRect r = m_rect;
    switch (handle) {
    case 1:
        r.left = x, r.top = y;
        break;
    case 2:
        r.top = y;
        break;
    case 3:
        r.right = x, r.top = y;
        break;
    case 4:
        r.right = x;
        break;
    case 5:
        r.right = x, r.bottom = y;
        break;
    case 6:
        r.bottom = y;
        break;
    case 7:
        r.left = x, r.bottom = y;
        break;
    case 8:
        r.left = x;
        break;
    default:
        break;
    }

    // Dragged across the opposite edge: the mouse now holds the handle on the other side.
    const bool crossedX = r.right < r.left;
    // Example: left 10, right 50, handle 4 dragged to x = 0 gives right 0 < left 10. The rectangle
    // becomes 0 to 10 and kSwapX[4] makes the handle 8, the left side now under the mouse.
    const bool crossedY = r.bottom < r.top;
    if (crossedX || crossedY) {
        r.NormalizeRect();
        if (crossedX && crossedY) {
            handle = OppositeHandle(handle);
        } else if (crossedX) {
            // Mirrors left and right: 1 with 3, 4 with 8, 5 with 7, while 2 and 6 stay. Entry 0
            // only fills the index.
            static const int kSwapX[9] = {0, 3, 2, 1, 8, 7, 6, 5, 4};
            handle = handle >= 1 && handle <= 8 ? kSwapX[handle] : handle;
        } else {
            // Mirrors top and bottom: 1 with 7, 2 with 6, 3 with 5, while 4 and 8 stay.
            static const int kSwapY[9] = {0, 7, 6, 5, 4, 3, 2, 1, 8};
            handle = handle >= 1 && handle <= 8 ? kSwapY[handle] : handle;
        }
    }

    // Corner handles keep the proportions the object had when the drag began; side handles distort.
    const bool corner = handle == 1 || handle == 3 || handle == 5 || handle == 7;
    // Text objects and calls with bit 4 set in flags take the dragged rectangle as it is.
    if (!IsTextObject(this) && !(flags & 4) && corner) {
        CRect f = m_rectMoveStart.IsRectEmpty() ? m_rect : m_rectMoveStart;
        FitRectKeepAspect(f, r, FALSE);
        // Uses the handle after any swap, so the corner held still is the one opposite the mouse
        // now. With handle 7, r.right 100 and a fitted right edge of 80, the rectangle shifts 20
        // to the right.
        switch (handle) {
        case 7: // the top-right corner stays
            f.OffsetRect(r.right - f.right, 0);
            break;
        case 1: // the bottom-right corner stays
            f.OffsetRect(r.right - f.right, r.bottom - f.bottom);
            break;
        case 3: // the bottom-left corner stays
            f.OffsetRect(0, r.bottom - f.bottom);
            break;
        default: // 5: the top-left corner stays
            break;
        }
        r = f;
    }
    SetRect(r);
    return handle;
}

int CTolvekObj::StartDrag(CObject* context, int value) {
    // Only the editor can run a drag; without it there is nothing to drag into.
    IMouseActionService* mouse = GetMouseActionService();
    if (!mouse)
        return 0;
    // The base GetDataSource gives null, so a kind that does not override it answers 0 here.
    COleDataSource* source = GetDataSource(context, value);
    return source ? mouse->DoDragDrop(source) : 0;
}

void CTolvekObj::EditProperties(void* parent) {
    IPropertySheetService* sheet = GetPropertySheetService();
    // Tested before the pages are built, so none are made that no sheet would take over.
    if (!sheet)
        return;
    CPtrList pages;
    AddPropertyPages(pages);
    sheet->RunPropertySheet(this, parent, LoadStringById(GetPropertiesTitleId()), pages);
}

// Pages appear in the order of the calls. Only a page without help needs the service; one with
// help is added untouched.
void CTolvekObj::AddPropertyPage(CPtrList& pages, CPropertyPage* page, BOOL withHelp) {
    if (!withHelp)
        if (IPropertySheetService* sheet = GetPropertySheetService())
            sheet->SetPropertyPageHelp(page, FALSE);
    pages.AddTail(page);
}

// The preference picks one test: 1 sound, 2 links, 3 any overlap, 4 text that overlaps under table
// layout or is rendered as a graphic. Text objects answer for their own links and are not marked
// for sound. Modes 3 and 4 read m_pDocument, so the object must be on a page; Draw checks that
// before calling.
bool CTolvekObj::IsHighlighted() const {
    const IShellPreferences* shell = GetShellPreferences();
    const int what = shell ? shell->GetWhatToHighlight() : 0;
    auto* text = dynamic_cast<IInPlaceText*>(const_cast<CTolvekObj*>(this));
    bool highlighted =
        text ? what == 2 && text->HasLinks() : (what == 2 && HasLink()) || (what == 1 && HasSound());
    if (!highlighted && (what == 3 || (what == 4 && text && m_pDocument->UsesTableLayout()))) {
        CRect position = m_rect;
        position.NormalizeRect();
        const CObList& objects = m_pDocument->GetObjectList();
        for (POSITION pos = objects.GetHeadPosition(); pos && !highlighted;) {
            auto* other = static_cast<CTolvekObj*>(objects.GetNext(pos));
            if (!other || other == this)
                continue;
            CRect otherPosition = other->m_rect, common;
            otherPosition.NormalizeRect();
            // Rectangles that merely touch do not count: 0 to 10 and 10 to 20 have an empty
            // intersection.
            highlighted = common.IntersectRect(position, otherPosition) != FALSE;
        }
    }
    if (!highlighted && what == 4 && text)
        highlighted = text->IsRenderedAsGraphic(m_pDocument->UsesHtml40()) != FALSE;
    return highlighted;
}

void CTolvekObj::Draw(CDC* dc, const CRect* clip, BOOL) {
    // The base keeps no drawing cache of its own; the kinds that draw pictures free theirs.
    if (!IsHighlightDrawing() || !dc)
        return;
    if (clip && !Intersects(*clip, FALSE))
        return;
    if (!m_pDocument || !IsHighlighted())
        return;
    const IShellPreferences* shell = GetShellPreferences();
    // The inside-frame style keeps both pixels of the line within the object's rectangle, so the
    // frame stays in the area the object occupies.
    CPen pen(PS_INSIDEFRAME, 2, shell ? shell->GetHighlightColor() : RGB(255, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    CRect frame = m_rect;
    frame.NormalizeRect();
    dc->Rectangle(frame);
    // The pen must leave the device context before it is destroyed at the end of the function.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

// Inverts the pixels under the handles, so a second call with the same rectangle restores them.
// States 1 and 2 do the same work, and the object must not move between the two calls.
void CTolvekObj::DrawTracker(CDC* dc, int state) {
    if (!dc || (state != 1 && state != 2))
        return;
    const bool cornersOnly = HasCornerHandlesOnly();
    for (int handle = 1; handle <= GetHandleCount(); ++handle) {
        // Even numbers are the side handles.
        if (cornersOnly && handle % 2 == 0)
            continue;
        CPoint point = GetHandle(handle);
        dc->PatBlt(point.x - kHandleHalf, point.y - kHandleHalf, 2 * kHandleHalf + 1, 2 * kHandleHalf + 1,
                   DSTINVERT);
    }
}

// On success the caller has to select oldBrush and oldPen back before fill and outline go out of
// scope.
BOOL CTolvekObj::SelectAreaTools(CDC* dc, int penWidth, CBrush& fill, CPen& outline, CBrush*& oldBrush,
                                 CPen*& oldPen) {
    if (HasBackgroundColor()) {
        if (!fill.CreateSolidBrush(GetBackgroundColor()))
            return FALSE;
        oldBrush = dc->SelectObject(&fill);
    } else {
        oldBrush = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
    }
    if (HasLineColor()) {
        if (!outline.CreatePen(PS_INSIDEFRAME, penWidth, GetLineColor())) {
            // The brush is already selected at this point, unlike in the earlier failure, so it
            // has to be put back.
            dc->SelectObject(oldBrush);
            return FALSE;
        }
        oldPen = dc->SelectObject(&outline);
    } else {
        oldPen = static_cast<CPen*>(dc->SelectStockObject(NULL_PEN));
    }
    return TRUE;
}
