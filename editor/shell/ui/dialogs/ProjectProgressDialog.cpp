/*
 * Shows which page is being opened or saved and how far the work has come. Create makes the
 * window, and OnInitDialog reads the range and the saving flag once, so later changes to them have
 * no effect. After that each StepProgress copies the public text members to the controls and moves
 * the bar.
 */
#include "editor/shell/ui/dialogs/ProjectProgressDialog.h"

#include "editor/res/DialogIds.h"
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"

#include <wx/gauge.h>

CProjectProgressDialog::CProjectProgressDialog(wxWindow* parent) : CDialog(IDD_PROJECT_PROGRESS, parent) {}

BOOL CProjectProgressDialog::Create() {
    if (!CDialog::Create(IDD_PROJECT_PROGRESS, m_pParentWnd ? m_pParentWnd : AfxGetMainWnd()))
        return FALSE;
    CentreOnParent();
    Show();
    Update();
    return TRUE;
}

void CProjectProgressDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PROJECT_PROGRESS_NAME, m_strProjectName);
    DDX_Text(dx, IDC_PROJECT_PROGRESS_ACTION, m_strAction);
    DDX_Text(dx, IDC_PROJECT_PROGRESS_WAIT, m_strWait);
}

BOOL CProjectProgressDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* bar = wxDynamicCast(GetDlgItem(IDC_PROJECT_PROGRESS_BAR), wxGauge)) {
        // A project without pages gives 0, which is raised to 1 for a usable gauge.
        bar->SetRange(std::max(m_nRangeMax, 1));
        bar->SetValue(0);
    }
    m_strWait = LoadStringById(m_bSaving ? IDS_SAVING_WAIT : IDS_OPENING_WAIT);
    m_strAction = LoadStringById(m_bSaving ? IDS_SAVING_ACTION : IDS_OPENING_ACTION);
    // The wait and action texts were chosen after the base call, so the controls are filled again.
    UpdateData(FALSE);
    return TRUE;
}

void CProjectProgressDialog::StepProgress() {
    // Steps beyond the range leave the bar full.
    if (auto* bar = wxDynamicCast(GetDlgItem(IDC_PROJECT_PROGRESS_BAR), wxGauge))
        bar->SetValue(std::min(bar->GetValue() + 1, bar->GetRange()));
    UpdateData(FALSE);
    // The reader and writer do not return to the event loop until they are done.
    Update();
}

int CProjectProgressDialog::GetProgressPos() const {
    auto* bar = wxDynamicCast(GetDlgItem(IDC_PROJECT_PROGRESS_BAR), wxGauge);
    return bar ? bar->GetValue() : 0;
}
