/*
 * Splits the missing project's path into its file name and builds the two messages from both, so
 * SetProjectPath has to be called before the dialog opens.
 */
#include "editor/shell/ui/dialogs/ProjectNotFoundDialog.h"

#include "editor/res/DialogIds.h"
#include "platform/ui/DataExchange.h"

CProjectNotFoundDialog::CProjectNotFoundDialog(wxWindow* parent) : CDialog(IDD_PROJECT_NOT_FOUND, parent) {}

void CProjectNotFoundDialog::SetProjectPath(const char* path) {
    m_strProjectPath = path;
    // ReverseFind gives -1 for no match, so the later separator of either kind wins, and a path
    // without one is taken whole (-1 + 1 = 0).
    int slash = std::max(m_strProjectPath.ReverseFind('/'), m_strProjectPath.ReverseFind('\\'));
    m_strFileName = m_strProjectPath.Mid(slash + 1);
}

BOOL CProjectNotFoundDialog::OnInitDialog() {
    m_strFirstText.Format(
        "Vantrel could not find your Project file, \"%s\" \n\nIt may have been moved or deleted. "
        "Use the steps below to try to locate it.",
        m_strFileName.c_str());
    m_strSecondText.Format("The file you are looking for used to be in this location: \n%s",
                           m_strProjectPath.c_str());
    // The base call comes last so that the finished texts are there when the controls are filled.
    return CDialog::OnInitDialog();
}

void CProjectNotFoundDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NOT_FOUND_FIRST_TEXT, m_strFirstText);
    DDX_Text(dx, IDC_NOT_FOUND_SECOND_TEXT, m_strSecondText);
}
