/*
 * Reads four bounded numbers and hands them to the target in one call. OnOK runs the exchange
 * first, so the target sees only values that passed the range checks; a failed check leaves the
 * dialog open and the target untouched.
 */
#include "editor/shell/ui/dialogs/ArrangeObjectsDialog.h"

#include "editor/res/DialogIds.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/DataExchange.h"

CArrangeObjectsDialog::CArrangeObjectsDialog(IArrangeObjectsTarget* target, wxWindow* parent)
    : CDialog(IDD_ARRANGE_OBJECTS, parent), m_pTarget(target) {}

void CArrangeObjectsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_ARRANGE_WIDTH, m_nMaxWidth);
    // Each range check directly follows the exchange of its own box, since a failed check refers
    // to the box exchanged last.
    DDV_MinMaxInt(dx, m_nMaxWidth, 10, 1000);
    DDX_Text(dx, IDC_ARRANGE_HEIGHT, m_nMaxHeight);
    DDV_MinMaxInt(dx, m_nMaxHeight, 10, 1000);
    DDX_Text(dx, IDC_ARRANGE_HORIZONTAL, m_nHorizontalSpacing);
    DDV_MinMaxUInt(dx, m_nHorizontalSpacing, 1, 1000);
    DDX_Text(dx, IDC_ARRANGE_VERTICAL, m_nVerticalSpacing);
    DDV_MinMaxUInt(dx, m_nVerticalSpacing, 1, 1000);
}

void CArrangeObjectsDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_pTarget)
        m_pTarget->ArrangeObjects(m_nMaxWidth, m_nMaxHeight, m_nHorizontalSpacing, m_nVerticalSpacing);
    EndDialog(IDOK);
}
