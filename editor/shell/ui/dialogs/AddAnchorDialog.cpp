/*
 * Moves the anchor's title and description between the two edit boxes and the string members, with
 * no check on either.
 */
#include "editor/shell/ui/dialogs/AddAnchorDialog.h"

#include "editor/res/DialogIds.h"
#include "platform/ui/DataExchange.h"

CAddAnchorDialog::CAddAnchorDialog(wxWindow* parent) : CDialog(IDD_ADD_ANCHOR, parent) {}

void CAddAnchorDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_ANCHOR_TITLE, m_strTitle);
    DDX_Text(dx, IDC_ANCHOR_DESCRIPTION, m_strDescription);
}
