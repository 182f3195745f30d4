/*
 * Runs a progress window beside a long operation, with a few counters and a cancel flag as its
 * state. The constructor makes and shows the window, and OnInitDialog gives it its first texts and
 * range. The operation then steps the bar and pumps events by turns. OnCancel only records the
 * answer; PumpMessages turns it into an exception on the operation's own stack, so a cancel takes
 * effect only where the operation pumps.
 */
#include "editor/shell/ui/dialogs/ProgressDialog.h"

#include "editor/res/DialogIds.h"
#include "editor/res/StringIds.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/utils.h>

CProgressDialog::CProgressDialog(UINT titleId, wxWindow* parent)
    : CDialog(IDD_PROGRESS, parent), m_strTitle(LoadStringById(titleId)),
      m_strCancelQuestion(LoadStringById(IDS_CANCEL_QUESTION)) {
    m_bCreated = CDialog::Create(IDD_PROGRESS, parent ? parent : AfxGetMainWnd());
    if (m_bCreated) {
        CentreOnParent();
        Show();
        Update();
    }
}

CProgressDialog::~CProgressDialog() = default;

BOOL CProgressDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetStatusLines("", "", "");
    m_bCancelled = FALSE;
    SetRange(0, 100, 1);
    SetDlgItemText(IDC_PROGRESS_TITLE, m_strTitle);
    if (!m_strTitle.IsEmpty())
        SetTitle(ToWx(m_strTitle));
    return TRUE;
}

void CProgressDialog::SetStatusLines(const char* line1, const char* line2, const char* line3) {
    // m_bCreated stays FALSE until Create has returned, so the window itself is tested to let
    // calls from OnInitDialog through.
    if (!GetHandle())
        return;
    const std::pair<int, const char*> lines[] = {
        {IDC_PROGRESS_STATUS1, line1}, {IDC_PROGRESS_STATUS2, line2}, {IDC_PROGRESS_STATUS3, line3}};
    for (const auto& [id, text] : lines) {
        if (text)
            SetDlgItemText(id, text);
    }
}

void CProgressDialog::SetRange(int low, int high, int step) {
    if (!GetHandle())
        return;
    // The bar's range is two 16-bit numbers.
    m_nLow = static_cast<short>(low);
    m_nHigh = static_cast<short>(high);
    m_nStep = step;
    m_nPos = m_nLow;
    if (auto* bar = wxDynamicCast(GetDlgItem(IDC_PROGRESS_BAR), wxGauge)) {
        // A gauge counts from 0, so it gets the length of the range, at least 1 even when low
        // equals high.
        bar->SetRange(std::max(m_nHigh - m_nLow, 1));
        bar->SetValue(0);
    }
}

void CProgressDialog::StepIt() {
    if (!m_bCreated)
        return;
    // With range 0 to 100 and step 30, position 90 becomes 120 and wraps to 20.
    m_nPos += m_nStep;
    // Past the end the bar starts again, as a progress bar's step does.
    if (m_nPos > m_nHigh)
        m_nPos = m_nLow + (m_nPos - m_nHigh);
    if (auto* bar = wxDynamicCast(GetDlgItem(IDC_PROGRESS_BAR), wxGauge))
        bar->SetValue(std::clamp(m_nPos - m_nLow, 0, bar->GetRange()));
}

void CProgressDialog::SetTimeRemaining(const char* text) {
    if (m_bCreated)
        SetDlgItemText(IDC_PROGRESS_TIME_REMAINING, text);
}

void CProgressDialog::PumpMessages() {
    if (!m_bCreated)
        return;
    // Everything but this window is disabled while pending events are handled, so the user can only
    // reach Cancel.
    wxSafeYield(this, true);
    // The flag is not cleared here, so a further call throws again.
    if (m_bCancelled) {
        SetStatusLines(LoadStringById(IDS_CANCELLING), "", "");
        Update();
        AfxThrowUserException();
    }
}

void CProgressDialog::OnCancel() {
    if (!m_bCreated)
        return;
    // The base OnCancel is not called, so the window stays open until the object is destroyed.
    if (AfxMessageBox(m_strCancelQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_bCancelled = TRUE;
}
