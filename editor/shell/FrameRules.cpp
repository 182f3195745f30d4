/*
 * Builds the main window's title from the program name and the open site, and checks a stored
 * window rectangle against the screen.
 */
#include "FrameRules.h"

#include "editor/res/MenuIds.h"
#include "platform/core/StringTable.h"

CString ComposeMainFrameTitle(BOOL projectOpen, const CString& siteTitle) {
    CString title = LoadStringById(IDR_MAINFRAME);
    if (projectOpen) {
        title += " - ";
        title += siteTitle;
    }
    return title;
}

BOOL IsPlacementOnScreen(const CRect& stored, CSize screen) {
    // An inverted rectangle could still have both corners on the screen, so the corner test alone
    // would accept it.
    if (stored.Width() <= 0 || stored.Height() <= 0)
        return FALSE;
    CRect area(0, 0, screen.cx, screen.cy);
    return area.PtInRect(stored.TopLeft()) && area.PtInRect(stored.BottomRight());
}
