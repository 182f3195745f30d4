/*
 * Shows three texts set by the opener and gives each Ignore button its own end code, so the result
 * of DoModal tells the opener which answer was given.
 */
#include "editor/shell/ui/dialogs/MissingFileDialog.h"

#include "editor/res/DialogIds.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/DataExchange.h"

wxBEGIN_EVENT_TABLE(CMissingFileDialog, CDialog)
    EVT_BUTTON(IDC_MISSING_IGNORE, CMissingFileDialog::OnIgnore)
    EVT_BUTTON(IDC_MISSING_IGNORE_ALL, CMissingFileDialog::OnIgnoreAll)
wxEND_EVENT_TABLE()

CMissingFileDialog::CMissingFileDialog(wxWindow* parent) : CDialog(IDD_MISSING_FILE, parent) {}

void CMissingFileDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_MISSING_PREVIOUS_LOCATION, m_strPreviousLocation);
    DDX_Text(dx, IDC_MISSING_FILE_NAME, m_strFileName);
    DDX_Text(dx, IDC_MISSING_PAGE_FILE_LOCATION, m_strPageFileLocation);
}

void CMissingFileDialog::OnIgnore(wxCommandEvent&) {
    // 27 stays clear of IDOK (1) and IDCANCEL (2), so ignoring is not mistaken for Browse or
    // Cancel.
    EndDialog(RESULT_IGNORE);
}

void CMissingFileDialog::OnIgnoreAll(wxCommandEvent&) {
    EndDialog(RESULT_IGNORE_ALL);
}
