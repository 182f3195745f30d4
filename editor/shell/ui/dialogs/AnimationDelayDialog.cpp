/*
 * Keeps a delay number in step between an edit box and a spin button, and speeds up the arrows
 * during a long hold. OnInitDialog seeds both from m_nDelay, OnSpin writes each arrow move into
 * the box, and OnOK stores the final number back in m_nDelay.
 */
#include "editor/shell/ui/dialogs/AnimationDelayDialog.h"

#include "editor/res/DialogIds.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Menu.h"

#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/time.h>

wxBEGIN_EVENT_TABLE(CAnimationDelayDialog, CDialog)
    EVT_SPIN(IDC_ANIMATION_DELAY_SPIN, CAnimationDelayDialog::OnSpin)
wxEND_EVENT_TABLE()

namespace {
// Presses closer together than this belong to one hold of the arrow.
constexpr long long kHoldGapMs = 600;
} // namespace

CAnimationDelayDialog::CAnimationDelayDialog(wxWindow* parent) : CDialog(IDD_ANIMATION_DELAY, parent) {}

// The step jumps rather than grows: 99999 ms still gives 1, and 100000 ms gives 5.
int CAnimationDelayDialog::GetAcceleratedStep(long long heldMilliseconds) {
    return heldMilliseconds >= 100000 ? 5 : 1;
}

void CAnimationDelayDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_ANIMATION_DELAY, m_strDelay);
}

BOOL CAnimationDelayDialog::OnInitDialog() {
    m_pSpin = wxDynamicCast(GetDlgItem(IDC_ANIMATION_DELAY_SPIN), wxSpinButton);
    // A delay from the opener outside the range is pulled to the nearest end, so 0 starts as 1 and
    // 5000 as 2000.
    int start = std::clamp(m_nDelay, static_cast<int>(DELAY_MIN), static_cast<int>(DELAY_MAX));
    if (m_pSpin) {
        m_pSpin->SetRange(DELAY_MIN, DELAY_MAX);
        m_pSpin->SetValue(start);
    }
    // The arrows write their number into the box beside them.
    m_strDelay.Format("%d", start);
    CDialog::OnInitDialog();
    return TRUE;
}

int CAnimationDelayDialog::GetSpinPosition() const {
    int position = m_pSpin ? m_pSpin->GetValue() : m_nDelay;
    long long typed = 0;
    if (ParseDialogInt(GetDlgItemText(IDC_ANIMATION_DELAY), typed) && typed >= DELAY_MIN &&
        typed <= DELAY_MAX)
        position = static_cast<int>(typed);
    return position;
}

void CAnimationDelayDialog::OnSpin(wxSpinEvent& event) {
    if (!m_pSpin)
        return;
    long long now = wxGetUTCTimeMillis().GetValue();
    // The first press also starts a hold, because m_nLastSpin is still 0 then.
    if (now - m_nLastSpin > kHoldGapMs)
        m_nHoldStart = now;
    m_nLastSpin = now;
    // The arrow has moved one step already; a long hold moves further.
    int position = event.GetPosition();
    int extra = GetAcceleratedStep(now - m_nHoldStart) - 1;
    if (extra > 0) {
        // The box still shows the number from before this press, so comparing with it gives the
        // direction. With 50 in the box and the arrow at 51 after a long hold, extra is 4 and the
        // result is 55.
        int direction = event.GetPosition() >= GetSpinPosition() ? 1 : -1;
        position = std::clamp(position + direction * extra, static_cast<int>(DELAY_MIN),
                              static_cast<int>(DELAY_MAX));
        m_pSpin->SetValue(position);
    }
    m_strDelay.Format("%d", position);
    SetDlgItemText(IDC_ANIMATION_DELAY, m_strDelay);
}

void CAnimationDelayDialog::OnOK() {
    m_nDelay = GetSpinPosition();
    CDialog::OnOK();
}
