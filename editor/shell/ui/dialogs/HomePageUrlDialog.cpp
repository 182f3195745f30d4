#include "editor/shell/ui/dialogs/HomePageUrlDialog.h"

#include "platform/ui/DataExchange.h"

CHomePageUrlDialog::CHomePageUrlDialog(wxWindow* parent) : CDialog(IDD, parent) {}

void CHomePageUrlDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_ADDRESS, m_strAddress);
}
