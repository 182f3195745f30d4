#include "editor/shell/ui/dialogs/ViewSourceDialog.h"

#include "editor/res/DialogIds.h"
#include "platform/ui/DataExchange.h"

#include <wx/textctrl.h>

CViewSourceDialog::CViewSourceDialog(wxWindow* parent) : CDialog(IDD_VIEW_SOURCE, parent) {}

void CViewSourceDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_VIEW_SOURCE_TEXT, m_strSource);
}

BOOL CViewSourceDialog::OnInitDialog() {
    if (auto* edit = wxDynamicCast(GetDlgItem(IDC_VIEW_SOURCE_TEXT), wxTextCtrl)) {
        // The toolkit's text box has no length limit of its own to raise. Read only, yet white like a
        // page.
        edit->SetBackgroundColour(*wxWHITE);
        edit->SetForegroundColour(*wxBLACK);
    }
    CDialog::OnInitDialog();
    if (wxWindow* ok = GetDlgItem(IDOK))
        ok->SetFocus();
    return FALSE;
}
