#include "editor/shell/ui/dialogs/AddAnchorDialog.h"

#include "platform/ui/DataExchange.h"

CAddAnchorDialog::CAddAnchorDialog(wxWindow* parent) : CDialog(IDD, parent) {}

void CAddAnchorDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TITLE, m_strTitle);
    DDX_Text(dx, IDC_DESCRIPTION, m_strDescription);
}
