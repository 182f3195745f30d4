/*
 * Turns an arrange command on the view's selection into one undo step. Commands other than push
 * and pull copy the selection, work out a reference such as an edge, centre, size, gap or cell,
 * and derive a new rectangle for each object from its normalized bounds. The rectangles go through
 * a CRecording, which carries out each change at once and collects it in a group. Its Finish rolls
 * the group back after a failure, drops it when empty, or else passes it to the page's history.
 * Run maps command ids to the methods, and CanRun tests the selection count beforehand.
 */
#include "editor/view/Arrangement.h"

#include "editor/model/bitmaps/RectHelpers.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/UserPreferences.h"
#include "editor/view/HeldKeys.h"
#include "editor/view/MoveResizeActions.h"
#include "editor/view/SetPictureAction.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"

#include "platform/core/StringTable.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
// Edges beyond these never become the reference of an alignment.
constexpr LONG kFarEdge = 32700;

// Normalizing gives left <= right and top <= bottom. Callers rely on it: they take left or top as
// the leading edge, and Width() and Height() as sizes that are not negative.
CRect BoundsOf(const CTolvekObj* object) {
    CRect bounds;
    object->GetBounds(bounds, FALSE);
    bounds.NormalizeRect();
    return bounds;
}

// Copies the selection in list order, so the loops that change objects do not walk the live list.
// The order counts: Center and MakeEqual take the front object as reference, and ArrangeObjects
// fills its cells in this order. The cast is unchecked, so the list must hold only CTolvekObj
// pointers.
std::vector<CTolvekObj*> Selected(CTolvekViewBase& view) {
    std::vector<CTolvekObj*> objects;
    CObList& selection = view.GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        objects.push_back(static_cast<CTolvekObj*>(selection.GetNext(pos)));
    return objects;
}

// One arrangement in the making: its actions go into one group that reaches the history only when it
// holds at least one; the page is then resized to its objects and the other views repaint.
class CRecording {
public:
    CRecording(CTolvekViewBase& view, UINT descriptionId)
        : m_view(view), m_page(view.GetPageDocument()), m_description(LoadStringById(descriptionId)) {
        // Without a page or a page history there is no group: IsOpen stays false, and Change,
        // Resample and Finish do nothing, so the commands need no check of their own.
        if (m_page && GetPageHistory(m_page))
            m_group = new CUndoGroup(m_page, m_description);
    }
    // Finish clears m_group, so a group is deleted here only when Finish was not reached, and then
    // without a call to Undo.
    ~CRecording() { delete m_group; }
    CRecording(const CRecording&) = delete;
    CRecording& operator=(const CRecording&) = delete;

    bool IsOpen() const { return m_group != nullptr && !m_failed; }
    CUndoGroup* Group() const { return m_group; }
    const CString& Description() const { return m_description; }

    // Adds the move or resize of the object, done at once. With onlyChanges nothing is added when the
    // rectangle stays or the old one is empty.
    void Change(CTolvekObj* object, const CRect& oldRect, const CRect& newRect, bool onlyChanges) {
        if (!IsOpen())
            return;
        // Nudge, push and pull, align and centre pass onlyChanges, so objects already in place add
        // no action, and a command that shifts nothing ends with an empty group.
        if (onlyChanges && (oldRect == newRect || oldRect.IsRectEmpty()))
            return;
        try {
            m_group->Add(new CMoveResizeAction(object, m_description, oldRect, newRect), TRUE);
        } catch (const std::exception& e) {
            // The group puts back what it did; nothing of the command is kept.
            Fail(e);
        }
    }
    // MakeEqual calls this before Change for the same object. Both use the same group, so the
    // picture and the rectangle belong to one undo step.
    void Resample(CTolvekObj* object, int width, int height) {
        if (!IsOpen())
            return;
        try {
            ResampleObjectPicture(object, m_group, m_description, width, height);
        } catch (const std::exception& e) {
            Fail(e);
        }
    }
    // Hands the group to the history when it holds anything.
    void Finish() {
        // Taking the group out of m_group leaves the destructor nothing to delete and makes a
        // second Finish do nothing.
        CUndoGroup* group = m_group;
        m_group = nullptr;
        if (!group)
            return;
        // A failed group is undone before it is dropped, because its earlier actions have already
        // changed the page.
        if (m_failed || group->GetCount() == 0) {
            if (m_failed)
                RollBack(group, m_page);
            DiscardAction(m_page, group);
            return;
        }
        m_page->RecalcPageSize();
        if (AddGroupToHistory(m_page, group))
            m_page->UpdateAllViews(m_view.GetViewObject(), 0);
    }

private:
    void Fail(const std::exception& e) {
        // Closes the recording: IsOpen turns false, the command's remaining changes are skipped,
        // and Finish rolls back. One command therefore reports at most one failed change.
        m_failed = true;
        ReportUndoFailure(e);
    }
    // A failed command leaves the page as it was before it.
    static void RollBack(CUndoGroup* group, CTolvekDoc* page) {
        try {
            group->Undo(page);
        } catch (const std::exception&) {
            // Already reported; the page keeps what could not be taken back.
        }
    }

    CTolvekViewBase& m_view;
    CTolvekDoc* m_page;
    CString m_description;
    CUndoGroup* m_group = nullptr;
    bool m_failed = false;
};
} // namespace

int GetKeyboardStep() {
    return IsKeyHeld(VK_SHIFT) ? 10 : 1;
}

void CArrangement::NudgeSelection(int dx, int dy) {
    const std::vector<CTolvekObj*> selected = Selected(m_view);
    if (selected.empty())
        return;
    CRecording recording(m_view, IDS_MOVE);
    for (CTolvekObj* object : selected) {
        if (object->GetPositionLock())
            continue;
        // With dx = -10 an object at left 4 would land at -6 and stays put, while one at left 12
        // goes to 2. With dx = 10 an object at left -20 moves to -10.
        const CRect old = BoundsOf(object);
        CRect moved = old;
        moved.OffsetRect(dx, dy);
        // Only a step toward the outside stops at the edge: an object already beyond it comes back.
        if ((dx < 0 && moved.left < 0) || (dy < 0 && moved.top < 0))
            continue;
        recording.Change(object, old, moved, true);
    }
    // EndMove is called for each selected object, locked and held-back ones included, and before
    // Finish recalculates the page size.
    for (CTolvekObj* object : selected)
        object->EndMove();
    recording.Finish();
}

void CArrangement::PushPullObjects(int step) {
    CTolvekObj* reference = m_view.GetSingleSelection();
    CTolvekDoc* page = m_view.GetPageDocument();
    if (!reference || !page || step == 0)
        return;
    // The test is on the top after the step. With the selected top at 100 the limit is 101: a pull
    // by 1 takes an object from 103 to 102, but leaves one at 102, which would land on 101.
    const LONG limit = BoundsOf(reference).top + 1;
    std::vector<CTolvekObj*> objects;
    // These are the page's objects, not the selection, copied before the first one is changed.
    const CObList& list = page->GetObjectList();
    for (POSITION pos = list.GetHeadPosition(); pos;)
        objects.push_back(static_cast<CTolvekObj*>(list.GetNext(pos)));
    CRecording recording(m_view, IDS_MOVE);
    for (CTolvekObj* object : objects) {
        if (!object || object == reference || object->GetPositionLock())
            continue;
        const CRect old = BoundsOf(object);
        if (old.top + step <= limit)
            continue;
        CRect moved = old;
        moved.OffsetRect(0, step);
        recording.Change(object, old, moved, true);
        object->EndMove();
    }
    recording.Finish();
}

void CArrangement::PushObjectsDown() {
    PushPullObjects(GetKeyboardStep());
    // Finish recalculates the page only when the group holds something; this call does so even
    // when nothing moved.
    if (CTolvekDoc* page = m_view.GetPageDocument())
        page->RecalcPageSize();
}

void CArrangement::PullObjectsUp() {
    PushPullObjects(-GetKeyboardStep());
}

void CArrangement::Align(Edge edge, UINT descriptionId) {
    const std::vector<CTolvekObj*> selected = Selected(m_view);
    if (selected.size() < 2)
        return;
    // The outermost edge wins: the least for left and top, the greatest for right and bottom.
    // Locked objects count here although they are not moved below. With left edges 40, 10 and 25
    // the reference is 10 and the shifts are -30, 0 and -15; the zero shift records nothing.
    const bool smallest = edge == edgeLeft || edge == edgeTop;
    // The search starts from these values, so the reference is at most kFarEdge for left and top,
    // and at least 0 for right and bottom.
    LONG reference = smallest ? kFarEdge : 0;
    auto edgeOf = [edge](const CRect& r) {
        switch (edge) {
        case edgeLeft:
            return r.left;
        case edgeRight:
            return r.right;
        case edgeTop:
            return r.top;
        default:
            return r.bottom;
        }
    };
    for (CTolvekObj* object : selected) {
        const LONG e = edgeOf(BoundsOf(object));
        reference = smallest ? std::min(reference, e) : std::max(reference, e);
    }
    CRecording recording(m_view, descriptionId);
    for (CTolvekObj* object : selected) {
        if (object->GetPositionLock())
            continue;
        const CRect old = BoundsOf(object);
        CRect moved = old;
        const LONG shift = reference - edgeOf(old);
        if (edge == edgeLeft || edge == edgeRight)
            moved.OffsetRect(shift, 0);
        else
            moved.OffsetRect(0, shift);
        recording.Change(object, old, moved, true);
    }
    for (CTolvekObj* object : selected)
        object->EndMove();
    recording.Finish();
}

void CArrangement::AlignLeft() {
    Align(edgeLeft, IDS_ALIGN_LEFT_SIDES);
}

void CArrangement::AlignRight() {
    Align(edgeRight, IDS_ALIGN_RIGHT_SIDES);
}

void CArrangement::AlignTops() {
    Align(edgeTop, IDS_ALIGN_TOPS);
}

void CArrangement::AlignBottoms() {
    Align(edgeBottom, IDS_ALIGN_BOTTOMS);
}

void CArrangement::Center(bool horizontal, bool onPage, UINT descriptionId) {
    const std::vector<CTolvekObj*> selected = Selected(m_view);
    CTolvekDoc* page = m_view.GetPageDocument();
    if (!page || selected.size() < (onPage ? 1u : 2u))
        return;
    // Halves are cut to whole pixels: left 10 and width 5 give centre 12.
    auto centreOf = [horizontal](const CRect& r) {
        return horizontal ? r.left + r.Width() / 2 : r.top + r.Height() / 2;
    };
    // The page reference is half the page's width, so onPage goes only with horizontal, as
    // CenterOnPage passes it. Otherwise the first selected object is the reference; its own shift
    // is 0, so it stays.
    const LONG reference = onPage ? page->GetPageSize().cx / 2 : centreOf(BoundsOf(selected.front()));
    CRecording recording(m_view, descriptionId);
    for (CTolvekObj* object : selected) {
        if (object->GetPositionLock())
            continue;
        const CRect old = BoundsOf(object);
        CRect moved = old;
        const LONG shift = reference - centreOf(old);
        if (horizontal)
            moved.OffsetRect(shift, 0);
        else
            moved.OffsetRect(0, shift);
        recording.Change(object, old, moved, true);
    }
    for (CTolvekObj* object : selected)
        object->EndMove();
    recording.Finish();
}

void CArrangement::CenterHorizontally() {
    Center(true, false, IDS_CENTERING_OBJECTS);
}

void CArrangement::CenterVertically() {
    Center(false, false, IDS_CENTERING_OBJECTS);
}

void CArrangement::CenterOnPage() {
    Center(true, true, IDS_CENTERING_TO_PAGE);
}

void CArrangement::MakeEqual(bool width, bool height) {
    const std::vector<CTolvekObj*> selected = Selected(m_view);
    if (selected.size() < 2)
        return;
    const CRect reference = BoundsOf(selected.front());
    const BOOL resample = GetUserPreferences()->m_bResample;
    CRecording recording(m_view, IDS_RESIZE_OBJECTS);
    // Starts at 1 because the front object is the model for the others.
    for (size_t i = 1; i < selected.size(); ++i) {
        CTolvekObj* object = selected[i];
        if (object->GetSizeLock())
            continue;
        const CRect old = BoundsOf(object);
        // Left and top stay fixed, so the object grows or shrinks at its right and bottom. With an
        // object of 30 x 40 and a reference of 50 x 60, MakeEqualWidth gives 50 x 40.
        CRect sized = old;
        if (width)
            sized.right = sized.left + reference.Width();
        if (height)
            sized.bottom = sized.top + reference.Height();
        if (resample)
            recording.Resample(object, sized.Width(), sized.Height());
        // Passing false lets an object whose old rectangle is empty get a size too.
        recording.Change(object, old, sized, false);
        object->EndMove();
    }
    recording.Finish();
}

void CArrangement::MakeEqualSize() {
    MakeEqual(true, true);
}

void CArrangement::MakeEqualWidth() {
    MakeEqual(true, false);
}

void CArrangement::MakeEqualHeight() {
    MakeEqual(false, true);
}

void CArrangement::SpaceEvenly(bool across) {
    const std::vector<CTolvekObj*> selected = Selected(m_view);
    if (selected.size() < 2)
        return;
    auto low = [across](const CRect& r) { return across ? r.left : r.top; };
    auto high = [across](const CRect& r) { return across ? r.right : r.bottom; };
    // Stable: objects with equal leading edges keep their selection order.
    std::vector<CTolvekObj*> sorted;
    for (CTolvekObj* object : selected) {
        const LONG key = low(BoundsOf(object));
        auto at = std::find_if(sorted.begin(), sorted.end(),
                               [&](CTolvekObj* other) { return low(BoundsOf(other)) > key; });
        sorted.insert(at, object);
    }
    // The far end has to be searched for: the object with the greatest leading edge need not be
    // the one that reaches furthest.
    LONG first = low(BoundsOf(sorted.front())), last = high(BoundsOf(sorted.front())), total = 0;
    for (CTolvekObj* object : sorted) {
        const CRect r = BoundsOf(object);
        first = std::min(first, low(r));
        last = std::max(last, high(r));
        total += high(r) - low(r);
    }
    const LONG n = static_cast<LONG>(sorted.size());
    // The room left for gaps, negative when the sizes add up to more than the span. At least two
    // objects are present, so n - 1 is not zero. Three objects 20 wide at 0, 35 and 81 span 101
    // and total 60, so free is 41, gap 20 and rem 1.
    const LONG free = last - first - total;
    LONG gap = free / (n - 1);
    LONG rem = std::labs(free) % (n - 1);
    // The remainder is cleared along with the gap, or the last objects would still be set one
    // pixel further apart.
    if (gap < 0 || IsKeyHeld(VK_CONTROL)) {
        gap = IsKeyHeld(VK_SHIFT) ? 1 : 0;
        rem = 0;
    }
    CRecording recording(m_view, across ? IDS_SPACE_ACROSS : IDS_SPACE_DOWN);
    // The first object in order is the anchor and is not moved; x holds the trailing edge of the
    // object handled last.
    LONG x = high(BoundsOf(sorted.front()));
    for (LONG i = 1; i < n; ++i) {
        CTolvekObj* object = sorted[static_cast<size_t>(i)];
        const CRect old = BoundsOf(object);
        if (object->GetPositionLock()) {
            // A locked object stays; the next one follows it.
            x = high(old);
            object->EndMove();
            continue;
        }
        // The last rem gaps are one pixel wider, which uses up the remainder. With gap 20 and rem
        // 1 as above, the second object goes to 20 + 20 = 40 and the third to 60 + 20 + 1 = 81,
        // still ending at 101.
        const LONG to = x + gap + (i >= n - rem ? 1 : 0);
        CRect moved = old;
        if (across)
            moved.OffsetRect(to - old.left, 0);
        else
            moved.OffsetRect(0, to - old.top);
        recording.Change(object, old, moved, false);
        object->EndMove();
        x = high(moved);
    }
    recording.Finish();
}

void CArrangement::SpaceEvenlyAcross() {
    SpaceEvenly(true);
}

void CArrangement::SpaceEvenlyDown() {
    SpaceEvenly(false);
}

void CArrangement::ArrangeObjects(int maxWidth, int maxHeight, int horizontalSpacing, int verticalSpacing) {
    const std::vector<CTolvekObj*> selected = Selected(m_view);
    CTolvekDoc* page = m_view.GetPageDocument();
    if (!page || selected.size() < 2 || maxWidth <= 0 || maxHeight <= 0)
        return;
    const CSize grid = page->GetGridSpacing();
    const LONG pageWidth = page->GetPageSize().cx;
    LONG x = grid.cx, y = grid.cy;
    CRecording recording(m_view, IDS_MOVE);
    for (CTolvekObj* object : selected) {
        // The cell is taken before x advances and before the lock is tested, so a position-locked
        // object uses up a cell as well.
        const CRect cell(x, y, x + maxWidth, y + maxHeight);
        x += maxWidth + horizontalSpacing;
        // The wrap tests the left edge of the next cell. With grid 10, maxWidth 100, spacing 10
        // and page width 300, cells start at 10, 120 and 230; the next would start at 340 and
        // begins a new row.
        if (x > pageWidth) {
            x = grid.cx;
            y += maxHeight + verticalSpacing;
        }
        if (object->GetPositionLock())
            continue;
        const CRect old = BoundsOf(object);
        CRect placed = old;
        placed.OffsetRect(cell.left - old.left, cell.top - old.top);
        // An object that fits, or is size-locked, only has its top-left corner moved to the
        // cell's. A larger one is fitted from its old rectangle instead.
        if (!object->GetSizeLock() && (old.Width() > cell.Width() || old.Height() > cell.Height())) {
            placed = old;
            FitRectKeepAspect(placed, cell, TRUE);
        }
        recording.Change(object, old, placed, false);
    }
    recording.Finish();
}

// CanRun refuses ids that are not listed here, so a new command needs a case both here and in Run.
// ID_ARRANGE_ON_PAGE is listed although Run returns FALSE for it.
BOOL CArrangement::IsArrangeCommand(UINT id) {
    switch (id) {
    case ID_ALIGN_LEFT:
    case ID_ALIGN_RIGHT:
    case ID_ALIGN_TOPS:
    case ID_ALIGN_BOTTOMS:
    case ID_CENTER_HORIZONTALLY:
    case ID_CENTER_VERTICALLY:
    case ID_CENTER_ON_PAGE:
    case ID_EQUAL_SIZE:
    case ID_EQUAL_WIDTH:
    case ID_EQUAL_HEIGHT:
    case ID_SPACE_ACROSS:
    case ID_SPACE_DOWN:
    case ID_PUSH_OBJECTS_DOWN:
    case ID_PULL_OBJECTS_UP:
    case ID_ARRANGE_ON_PAGE:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CArrangement::CanRun(UINT id) const {
    if (!IsArrangeCommand(id) || !m_view.GetPageDocument())
        return FALSE;
    // Locked objects count too, so a command can be allowed and still change nothing.
    const int count = m_view.GetSelection().GetCount();
    switch (id) {
    case ID_CENTER_ON_PAGE:
        return count >= 1;
    case ID_PUSH_OBJECTS_DOWN:
    case ID_PULL_OBJECTS_UP:
        return count == 1;
    default:
        return count > 1;
    }
}

// TRUE means that the id was handled, not that anything changed: the methods return nothing and
// stop quietly when the selection does not suit them. CanRun is not consulted here.
BOOL CArrangement::Run(UINT id) {
    switch (id) {
    case ID_ALIGN_LEFT:
        AlignLeft();
        break;
    case ID_ALIGN_RIGHT:
        AlignRight();
        break;
    case ID_ALIGN_TOPS:
        AlignTops();
        break;
    case ID_ALIGN_BOTTOMS:
        AlignBottoms();
        break;
    case ID_CENTER_HORIZONTALLY:
        CenterHorizontally();
        break;
    case ID_CENTER_VERTICALLY:
        CenterVertically();
        break;
    case ID_CENTER_ON_PAGE:
        CenterOnPage();
        break;
    case ID_EQUAL_SIZE:
        MakeEqualSize();
        break;
    case ID_EQUAL_WIDTH:
        MakeEqualWidth();
        break;
    case ID_EQUAL_HEIGHT:
        MakeEqualHeight();
        break;
    case ID_SPACE_ACROSS:
        SpaceEvenlyAcross();
        break;
    case ID_SPACE_DOWN:
        SpaceEvenlyDown();
        break;
    case ID_PUSH_OBJECTS_DOWN:
        PushObjectsDown();
        break;
    case ID_PULL_OBJECTS_UP:
        PullObjectsUp();
        break;
    default:
        return FALSE;
    }
    return TRUE;
}
