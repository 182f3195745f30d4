#pragma once
// Where the headers of a tab control with several rows of tabs lie: the tabs fill rows from left to right
// and wrap when a row is full; with more than one row every row is stretched to the full width, and the
// row of the selected tab moves next to the display area (the rows turn round, keeping their order).
// The display area is the control less the header rows and a thin frame.

#include "platform/core/Geometry.h"

#include <vector>

constexpr int kTabFrame = 2;       // the frame around the display area
constexpr int kTabHeaderInset = 2; // space above the first row and beside the rows

struct CTabRowLayout {
    std::vector<CRect> m_tabs;   // header rectangles, in tab order, control client coordinates
    std::vector<int> m_rowOfTab; // the display row of each tab (0 is the top row)
    int m_nRows = 0;
    int m_nHeaderHeight = 0; // from the control's top to the top of the display frame
};

// The headers of tabs of the given widths in a control of the given width.
CTabRowLayout LayoutTabRows(const std::vector<int>& tabWidths, int controlWidth, int rowHeight, int selected);
// The display area of a control rectangle, or (larger) the control rectangle of a display area.
CRect AdjustTabRect(BOOL larger, const CRect& rect, const std::vector<int>& tabWidths, int rowHeight,
                    int selected);
