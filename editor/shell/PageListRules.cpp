/*
 * Holds the page list's decisions on names, row pictures and control positions. The name functions
 * ask the caller through callbacks which names are taken. For the layout, GetPageListButtonSize
 * gives the button size that LayoutPageList and GetPageListContentSize work from, and
 * GetPageListContentRect measures the finished layout.
 */
#include "PageListRules.h"

#include "DockedBarGeometry.h"

#include "editor/model/paths/FileHelpers.h"
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

#include <algorithm>

CPageNameCheck CheckPageName(const CString& newName, const CString& oldName,
                             const std::function<BOOL(const CString&)>& usedByOtherPage) {
    CString lower = newName;
    lower.MakeLower();
    // Tested before the reserved characters, because the dot in "index.html" would otherwise bring
    // up the other message.
    if (lower == "index" || lower == "index.html" || lower == "index.htm")
        return {FALSE, IDS_PAGE_NAME_INDEX};
    if (newName.FindOneOf(".'\"") >= 0)
        return {FALSE, IDS_PAGE_NAME_RESERVED_CHARS};
    // An unchanged or empty name is refused silently. The comparison minds case, so a change of
    // case alone goes on to the checks below.
    if (newName == oldName || newName.IsEmpty())
        return {FALSE, 0};
    if (!IsValidChildName(newName))
        return {FALSE, IDS_PAGE_NAME_NOT_A_FILE_NAME};
    if (usedByOtherPage && usedByOtherPage(newName))
        return {FALSE, IDS_PAGE_NAME_IN_USE};
    return {TRUE, 0};
}

// Base "Page" with start 0 tries "Page", "Page 1", "Page 2"; with start 3 it tries "Page 3", "Page
// 4". isUnique must be callable and must accept some candidate in the end, or the loop does not
// finish.
CString MakeUniquePageName(const char* base, int start, const std::function<BOOL(const CString&)>& isUnique) {
    CString text = base ? base : "";
    if (!IsValidChildName(text))
        text = LoadStringById(IDS_UNTITLED_PAGE);
    CString candidate;
    int number = start;
    if (start == 0) {
        candidate = text;
        number = 1;
    } else {
        candidate.Format("%s %d", text.c_str(), number);
        ++number;
    }
    while (!isUnique(candidate)) {
        candidate.Format("%s %d", text.c_str(), number);
        ++number;
    }
    return candidate;
}

// The first flag set wins, so a home page that also has a header shows the home picture.
int ChoosePageImage(BOOL home, BOOL header, BOOL navigation, BOOL footer) {
    if (home)
        return kPageImageHome;
    if (header)
        return kPageImageHeader;
    if (navigation)
        return kPageImageNavigation;
    if (footer)
        return kPageImageFooter;
    return kPageImagePage;
}

CPageListLayout LayoutPageList(DWORD side, const CRect& r, int w, int h) {
    CPageListLayout l;
    if (IsVerticalDockSide(side)) {
        l.m_pageListButton = CRect(CPoint(r.left, r.top), CSize(w, h));
        // Four buttons, each with a 2-pixel gap, share the height with the list. For h = 22 and a
        // height of 400 the list gets 304, and the last button ends exactly at 400. Below the
        // minimum of 52 the controls run past the area instead.
        int listHeight = r.Height() - 4 * (h + 2);
        if (listHeight <= 52)
            listHeight = 52;
        l.m_list = CRect(CPoint(r.left, r.top + h + 2), CSize(std::max<LONG>(r.Width(), w), listHeight));
        l.m_addButton = CRect(CPoint(r.left, l.m_list.bottom + 2), CSize(w, h));
        l.m_deleteButton = CRect(CPoint(r.left, l.m_addButton.top + h + 2), CSize(w, h));
        l.m_duplicateButton = CRect(CPoint(r.left, l.m_deleteButton.top + h + 2), CSize(w, h));
    } else {
        l.m_pageListButton = CRect(CPoint(r.left, r.top), CSize(w, h));
        l.m_addButton = CRect(CPoint(r.left, r.top + h + 2), CSize(w, h));
        l.m_deleteButton = CRect(CPoint(r.left, r.top + 2 * h + 4), CSize(w, h));
        l.m_duplicateButton = CRect(CPoint(r.left, r.top + 3 * h + 6), CSize(w, h));
        LONG left = r.left + w + 2;
        // The list is never narrower than a button, so it may reach past the area's right edge.
        LONG width = std::max<LONG>(r.right - left, w);
        LONG height = std::max<LONG>({r.Height(), h + 4, 52});
        l.m_list = CRect(CPoint(left, r.top), CSize(width, height));
    }
    return l;
}

CSize GetPageListContentSize(DWORD side, int w, int h) {
    // After the buttons and gaps take 4 * h + 8, this leaves 156 pixels for the list.
    if (IsVerticalDockSide(side))
        return CSize(w, 4 * h + 164);
    return CSize(2 * w + 2, std::max(4 * h + 8, 52));
}

CRect GetPageListContentRect(DWORD side, const CPageListLayout& l) {
    CRect r(l.m_pageListButton.left, l.m_pageListButton.top, l.m_list.right, l.m_duplicateButton.bottom);
    // The list stands beside the buttons here, so either column may be the lower one.
    if (!IsVerticalDockSide(side))
        r.bottom = std::max(l.m_list.bottom, l.m_duplicateButton.bottom);
    return r;
}

CSize GetPageListButtonSize(CSize text) {
    return CSize(text.cx + 14, text.cy + 8);
}
