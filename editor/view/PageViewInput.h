#pragma once
// The page view's keys, its right-click menus and its pointer help, without the window: the window hands
// its key presses and right clicks here and shows the menu or text that comes back.

#include "editor/res/MenuIds.h"

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

class CTolvekObj;
class CTolvekViewBase;

// Virtual key codes of the keys the page view handles itself.
enum : int {
    kKeyBack = 0x08,
    kKeyLeft = 0x25,
    kKeyUp = 0x26,
    kKeyRight = 0x27,
    kKeyDown = 0x28,
    kKeyDelete = 0x2E,
    kKeyF12 = 0x7B,
};

class CPageViewInput {
public:
    // A key went down repeat times (Shift read from the held keys). TRUE when the view handled it; other
    // keys go to the window's default handling. The tools start again from the select tool.
    static BOOL OnKeyDown(CTolvekViewBase& view, int virtualKey, int repeat);

    // Chooses the right-click menu for a page point, selecting what the click asks: an unselected object
    // under the point becomes the only selection, the background empties it.
    static UINT ChooseContextMenu(CTolvekViewBase& view, CPoint pagePoint);

    // The back-most object whose bounds hold the page point, or null (the select tool's is the top-most).
    static CTolvekObj* FindObjectAt(CTolvekViewBase& view, CPoint pagePoint);

    // The status help over the in-place text editor: with text selected, or while typing.
    static CString GetTextEditorStatus(CTolvekViewBase& view);

    // Scrolls so that the caret (in the edited text object's own coordinates) comes into sight, one axis
    // per call, the horizontal first; nothing without an edited text object.
    static void EnsureCaretVisible(CTolvekViewBase& view, CPoint caretInObject);
    // The same, for a caret in page coordinates and an edited object known to the caller.
    static void ScrollCaretIntoView(CTolvekViewBase& view, CPoint caret);
};
