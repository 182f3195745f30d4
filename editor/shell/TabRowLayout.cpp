/*
 * Computes tab headers in two passes: the first breaks the tabs into rows, the second turns the
 * rows and gives each tab its rectangle. AdjustTabRect uses the resulting header height to convert
 * between a control's rectangle and its display area.
 */
#include "TabRowLayout.h"

#include <algorithm>

CTabRowLayout LayoutTabRows(const std::vector<int>& widths, int controlWidth, int rowHeight, int selected) {
    CTabRowLayout layout;
    int available = std::max(controlWidth - 2 * kTabHeaderInset, 1);
    // Rows of tab indexes, filled greedily; a tab wider than the row has a row of its own.
    std::vector<std::vector<int>> rows;
    int used = 0;
    for (int i = 0; i < static_cast<int>(widths.size()); ++i) {
        int w = std::max(widths[static_cast<size_t>(i)], 1);
        if (rows.empty() || (used + w > available && !rows.back().empty())) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(i);
        used += w;
    }
    // Without tabs the header still takes the height of one row, although m_nRows is 0.
    int count = std::max<int>(static_cast<int>(rows.size()), 1);
    layout.m_nRows = static_cast<int>(rows.size());
    layout.m_nHeaderHeight = kTabHeaderInset + count * rowHeight;
    layout.m_tabs.resize(widths.size());
    layout.m_rowOfTab.resize(widths.size());

    // When no row holds the selected index, the last row stands in and the rows keep their order.
    int selectedRow = static_cast<int>(rows.size()) - 1;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (std::find(rows[r].begin(), rows[r].end(), selected) != rows[r].end())
            selectedRow = static_cast<int>(r);
    }
    int n = static_cast<int>(rows.size());
    for (int r = 0; r < n; ++r) {
        const std::vector<int>& row = rows[static_cast<size_t>(r)];
        // The row after the selected one comes to the top and the selected one to the bottom. With
        // three rows and row 0 selected, rows 0, 1, 2 go to 2, 0, 1. Adding n corrects the
        // negative remainder.
        int displayRow = ((r - selectedRow - 1) % n + n) % n;
        int total = 0;
        for (int i : row)
            total += std::max(widths[static_cast<size_t>(i)], 1);
        // A single row keeps its natural widths. With 11 units to spare, three tabs get 4, 4 and
        // 3.
        int extra = n > 1 ? std::max(available - total, 0) : 0;
        int x = kTabHeaderInset;
        int top = kTabHeaderInset + displayRow * rowHeight;
        for (size_t k = 0; k < row.size(); ++k) {
            int i = row[k];
            // The stretch is shared out evenly; the first tabs take the remainder.
            int share = extra / static_cast<int>(row.size()) +
                        (static_cast<int>(k) < extra % static_cast<int>(row.size()) ? 1 : 0);
            int w = std::max(widths[static_cast<size_t>(i)], 1) + share;
            layout.m_tabs[static_cast<size_t>(i)] = CRect(x, top, x + w, top + rowHeight);
            layout.m_rowOfTab[static_cast<size_t>(i)] = displayRow;
            x += w;
        }
    }
    return layout;
}

CRect AdjustTabRect(BOOL larger, const CRect& rect, const std::vector<int>& widths, int rowHeight,
                    int selected) {
    CRect r = rect;
    if (larger) {
        // The frame is added before the layout, so that the rows wrap at the control's width, as
        // in the other branch.
        r.InflateRect(kTabFrame, kTabFrame);
        CTabRowLayout layout = LayoutTabRows(widths, r.Width(), rowHeight, selected);
        r.top -= layout.m_nHeaderHeight;
    } else {
        CTabRowLayout layout = LayoutTabRows(widths, r.Width(), rowHeight, selected);
        r.top += layout.m_nHeaderHeight;
        r.DeflateRect(kTabFrame, kTabFrame);
    }
    return r;
}
