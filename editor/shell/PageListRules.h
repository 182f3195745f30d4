#pragma once
// The page list's rules that need no window: which names a page may take, how a free name is found,
// which picture a row shows, and where the bar's buttons and list lie for each dock side.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <functional>

struct CPageNameCheck {
    BOOL m_bAllowed = FALSE;
    // The message that tells why not; 0 for a refusal without a message.
    UINT m_nMessageId = 0;
};

// Whether a page now called oldName may be called newName. usedByOtherPage answers whether another page
// already bears a name (without regard to case). A name that could not stand for one file or folder
// (a separator, empty after trimming, "." or "..") is refused as well, since page names become file names.
CPageNameCheck CheckPageName(const CString& newName, const CString& oldName,
                             const std::function<BOOL(const CString&)>& usedByOtherPage);

// A name no page bears: the base (or "Untitled" when there is none, or when the base could not be a file
// name) and then "base N" with N counting up from the start number (from 1 when start is 0, in which case
// the base itself is tried first). Every candidate is checked, however many it takes.
CString MakeUniquePageName(const char* base, int start, const std::function<BOOL(const CString&)>& isUnique);

// Pictures of the page rows.
enum : int {
    kPageImageHome = 0,
    kPageImagePage = 1,
    kPageImageHeader = 2,
    kPageImageNavigation = 3,
    kPageImageFooter = 4,
};
int ChoosePageImage(BOOL home, BOOL header, BOOL navigation, BOOL footer);

// The bar's controls, in bar client coordinates.
struct CPageListLayout {
    CRect m_pageListButton;
    CRect m_addButton;
    CRect m_deleteButton;
    CRect m_duplicateButton;
    CRect m_list;
};
// Lays the controls out in `area` (the bar's client rectangle less its borders) for buttons of w x h.
CPageListLayout LayoutPageList(DWORD side, const CRect& area, int w, int h);
// The content's default (and smallest) size for a side.
CSize GetPageListContentSize(DWORD side, int w, int h);
// The content's rectangle: from the Page List button's top-left corner to the list's right edge, down to
// the Duplicate Page button's bottom (also the list's bottom when docked top or bottom, if lower).
CRect GetPageListContentRect(DWORD side, const CPageListLayout& layout);
// W and H of the buttons from the widest and tallest of their captions.
CSize GetPageListButtonSize(CSize widestAndTallestText);
