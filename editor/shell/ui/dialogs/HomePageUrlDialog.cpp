/*
 * Ties the address field to m_strAddress, which the opener can set before the dialog runs and read
 * afterwards.
 */
#include "editor/shell/ui/dialogs/HomePageUrlDialog.h"

#include "editor/res/DialogIds.h"
#include "platform/ui/DataExchange.h"

CHomePageUrlDialog::CHomePageUrlDialog(wxWindow* parent) : CDialog(IDD_HOME_PAGE_URL, parent) {}

void CHomePageUrlDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_HOME_PAGE_ADDRESS, m_strAddress);
}
