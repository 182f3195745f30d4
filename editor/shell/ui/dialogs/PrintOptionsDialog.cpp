/*
 * Ties the radio group starting at IDC_PRINT_FIT_PAGE to m_nChoice: 0 for its first button, 1 for
 * the second, -1 for none.
 */
#include "editor/shell/ui/dialogs/PrintOptionsDialog.h"

#include "editor/res/DialogIds.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/DataExchange.h"

CPrintOptionsDialog::CPrintOptionsDialog(wxWindow* parent) : CDialog(IDD_PRINT_OPTIONS, parent) {}

void CPrintOptionsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_PRINT_FIT_PAGE, m_nChoice);
}
