/*
 * Turns key presses and right clicks into commands, moves and menu ids for the view it is given.
 * It keeps no state of its own: the selection and scroll position it changes belong to the view,
 * and the current shape it resets is shared by the tools. Hit tests and caret scrolling work in
 * page coordinates, so client or object coordinates are converted first.
 */
#include "editor/view/PageViewInput.h"

#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/res/StringIds.h"
#include "editor/view/Arrangement.h"
#include "editor/view/HeldKeys.h"
#include "editor/view/PageTool.h"
#include "editor/view/TolvekViewBase.h"

#include "platform/core/StringTable.h"
#include "platform/ui/StandardIds.h"

namespace {
// The caret counts as out of sight this close to the right or bottom edge.
constexpr int kCaretMargin = 32;

// Normalized because PtInRect finds no point in a rectangle whose left and right, or top and
// bottom, are exchanged.
CRect BoundsOf(const CTolvekObj* object) {
    CRect bounds;
    object->GetBounds(bounds, FALSE);
    bounds.NormalizeRect();
    return bounds;
}
} // namespace

BOOL CPageViewInput::OnKeyDown(CTolvekViewBase& view, int key, int repeat) {
    CPageTool::s_currentShape = 0;
    const int r = repeat > 0 ? repeat : 1;
    // A repeat count of 3 with a keyboard step of 5 moves by 15 at once; a count of 0 or less is
    // taken as 1, so the key still acts.
    const int step = r * GetKeyboardStep();
    CArrangement arrangement(view);
    switch (key) {
    case kKeyBack:
    case kKeyDelete:
        view.RunViewCommand(ID_EDIT_CLEAR);
        return TRUE;
    case kKeyLeft:
        arrangement.NudgeSelection(-step, 0);
        return TRUE;
    case kKeyRight:
        arrangement.NudgeSelection(step, 0);
        return TRUE;
    case kKeyUp:
        arrangement.NudgeSelection(0, -step);
        return TRUE;
    case kKeyDown:
        arrangement.NudgeSelection(0, step);
        return TRUE;
    case '2':
        // The key counts as handled without Shift too, so a plain 2 does not reach the window's
        // default handling.
        if (IsKeyHeld(VK_SHIFT))
            view.ReduceSelectionColors();
        return TRUE;
    case 'P':
        arrangement.PushPullObjects(step);
        return TRUE;
    case 'U':
        arrangement.PushPullObjects(-step);
        return TRUE;
    // Reported as handled though nothing is done, which keeps F12 from the default handling.
    case kKeyF12:
        return TRUE;
    default:
        return FALSE;
    }
}

UINT CPageViewInput::ChooseContextMenu(CTolvekViewBase& view, CPoint pagePoint) {
    CTolvekDoc* page = view.GetPageDocument();
    CTolvekObj* hit = page ? page->ObjectAtPoint(pagePoint, FALSE) : nullptr;
    CObList& selection = view.GetSelection();
    if (!hit && !selection.IsEmpty())
        view.DeselectAll();
    // Counted after the background click has emptied the selection, so such a click ends at the
    // menu for no selection.
    const int n = selection.GetCount();
    const BOOL hitSelected = hit && view.IsSelected(hit);
    // A click on one of several selected objects skips this branch: the selection stays whole and
    // its mix of texts and other objects picks the menu below.
    if (hit && (!hitSelected || n == 1)) {
        if (!hitSelected) {
            view.Select(hit, FALSE);
            // A text being edited that is no longer selected stops, as with a left click.
            view.DeactivateUnselectedText();
        }
        return IsTextObject(hit) ? IDR_CONTEXT_TEXT : IDR_CONTEXT_NOT_TEXT;
    }
    if (n > 0) {
        bool texts = false, others = false;
        for (POSITION pos = selection.GetHeadPosition(); pos;) {
            if (IsTextObject(static_cast<CTolvekObj*>(selection.GetNext(pos))))
                texts = true;
            else
                others = true;
        }
        if (texts && others)
            return IDR_CONTEXT_MIXED_MULTI;
        return others ? IDR_CONTEXT_NOT_TEXT_MULTI : IDR_CONTEXT_TEXT_MULTI;
    }
    return IDR_CONTEXT_NO_SELECTION;
}

CTolvekObj* CPageViewInput::FindObjectAt(CTolvekViewBase& view, CPoint pagePoint) {
    CTolvekDoc* page = view.GetPageDocument();
    if (!page)
        return nullptr;
    const CObList& objects = page->GetObjectList();
    // Walks from the head of the list, the back of the page, and stops at the first hit. Points on
    // the right or bottom edge are outside.
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        auto* object = static_cast<CTolvekObj*>(objects.GetNext(pos));
        if (object && BoundsOf(object).PtInRect(pagePoint))
            return object;
    }
    return nullptr;
}

CString CPageViewInput::GetTextEditorStatus(CTolvekViewBase& view) {
    auto* text = dynamic_cast<IInPlaceText*>(view.GetActiveTextObject());
    // Without an active text object the cast gives null, and the help for typing comes back.
    return LoadStringById(text && text->HasSelectedText() ? IDS_TEXT_SELECTED_STATUS
                                                          : IDS_TEXT_EDITING_STATUS);
}

void CPageViewInput::EnsureCaretVisible(CTolvekViewBase& view, CPoint caretInObject) {
    CTolvekObj* text = view.GetActiveTextObject();
    if (!text)
        return;
    CRect rect = text->GetRect();
    rect.NormalizeRect();
    ScrollCaretIntoView(view, CPoint(caretInObject.x + rect.left, caretInObject.y + rect.top));
}

void CPageViewInput::ScrollCaretIntoView(CTolvekViewBase& view, CPoint caret) {
    CRect visible = view.GetClientArea();
    // The caret is in page coordinates, so the client area must be converted before the two are
    // compared.
    view.ClientToDoc(visible);
    if (visible.PtInRect(caret))
        return;
    const CPoint origin = view.GetScrollOrigin();
    // Asks for an origin at the caret's own x and leaves y as it was; the vertical case below does
    // the reverse.
    if (caret.x > visible.right - kCaretMargin || caret.x < visible.left)
        view.ScrollToOrigin(CPoint(caret.x, origin.y));
    else if (caret.y > visible.bottom - kCaretMargin || caret.y < visible.top)
        view.ScrollToOrigin(CPoint(origin.x, caret.y));
}
