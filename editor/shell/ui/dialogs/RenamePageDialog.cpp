/*
 * Moves the page name between m_strNewName and its edit box, which opens with the focus and the
 * whole name selected.
 */
#include "editor/shell/ui/dialogs/RenamePageDialog.h"

#include "editor/res/DialogIds.h"
#include "platform/ui/DataExchange.h"

#include <wx/textctrl.h>

CRenamePageDialog::CRenamePageDialog(wxWindow* parent) : CDialog(IDD_RENAME_PAGE, parent) {}

BOOL CRenamePageDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // The old name is there to be typed over.
    if (auto* edit = wxDynamicCast(GetDlgItem(IDC_RENAME_NEW_NAME), wxTextCtrl)) {
        edit->SetFocus();
        edit->SelectAll();
    }
    // FALSE says that the focus has been set here; TRUE would let the dialog choose the control.
    return FALSE;
}

void CRenamePageDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_RENAME_NEW_NAME, m_strNewName);
}
