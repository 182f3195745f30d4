/*
 * Carries the two spacings between the opener, the edit fields and the members, and lets OK close
 * the dialog only when both lie in range.
 */
#include "editor/shell/ui/dialogs/GridSizeDialog.h"

#include "editor/res/DialogIds.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/DataExchange.h"

CGridSizeDialog::CGridSizeDialog(wxWindow* parent) : CDialog(IDD_GRID_SIZE, parent) {}

void CGridSizeDialog::SetGridSize(int cx, int cy) {
    m_nHorizontalGrid = static_cast<UINT>(cx);
    m_nVerticalGrid = static_cast<UINT>(cy);
}

CSize CGridSizeDialog::GetGridSize() const {
    return CSize(static_cast<int>(m_nHorizontalGrid), static_cast<int>(m_nVerticalGrid));
}

void CGridSizeDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_GRID_HORIZONTAL, m_nHorizontalGrid);
    DDX_Text(dx, IDC_GRID_VERTICAL, m_nVerticalGrid);
}

void CGridSizeDialog::OnOK() {
    // A refused size leaves the grid the opener gave.
    UINT horizontal = m_nHorizontalGrid, vertical = m_nVerticalGrid;
    // By the time a value is refused, UpdateData may have written typed values into the members,
    // so the copies taken on entry are put back. Nothing is sent to the controls, which is why the
    // typed text stays visible.
    auto refuse = [&](const char* reason) {
        m_nHorizontalGrid = horizontal;
        m_nVerticalGrid = vertical;
        if (reason)
            GetUserPrompts().ShowError(reason);
    };
    if (!UpdateData(TRUE)) {
        refuse(nullptr);
        return;
    }
    // Both limits themselves are allowed: 6 and 144 pass, 5 and 145 are refused.
    if (m_nHorizontalGrid < GRID_MIN || m_nVerticalGrid < GRID_MIN) {
        refuse(
            "Grid values cannot be less than 6 pixels. Please enter a value that is 6 or greater and 144 or "
            "less.");
        return;
    }
    if (m_nHorizontalGrid > GRID_MAX || m_nVerticalGrid > GRID_MAX) {
        refuse("Grid values cannot be greater than 144 pixels. Please enter a value that is 6 or greater and "
               "144 "
               "or less.");
        return;
    }
    EndDialog(IDOK);
}
