/*
 * Shows how far a site build has got and lets the user stop it. The build drives the window from
 * its own loop: it sets a range, then changes lines, steps the bar and polls for Cancel. A
 * confirmed Cancel only sets a flag, which PollCancel hands to the build.
 */
#include "BuildSiteProgressDialog.h"

#include "editor/res/DialogIds.h"
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"

#include <wx/gauge.h>
#include <wx/utils.h>

#include <algorithm>

CBuildSiteProgressDialog::CBuildSiteProgressDialog(wxWindow* parent)
    : CDialog(IDD_BUILD_SITE_PROGRESS, parent) {
    m_bCreated =
        CDialog::Create(IDD_BUILD_SITE_PROGRESS, parent ? parent : static_cast<wxWindow*>(AfxGetMainWnd()));
    if (m_bCreated) {
        CentreOnParent();
        Show();
        Update();
    }
}

BOOL CBuildSiteProgressDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    Reset();
    return TRUE;
}

void CBuildSiteProgressDialog::Reset() {
    SetLines("", "", "");
    SetRange(0, 100, 1);
    m_bCancelled = FALSE;
}

void CBuildSiteProgressDialog::SetLines(const char* line1, const char* line2, const char* line3) {
    if (!GetHandle())
        return;
    const std::pair<int, const char*> lines[] = {
        {IDC_BUILD_SITE_STATUS1, line1}, {IDC_BUILD_SITE_STATUS2, line2}, {IDC_BUILD_SITE_STATUS3, line3}};
    for (const auto& [id, text] : lines)
        if (text)
            SetDlgItemText(id, text);
    // The build does not return to the event loop until it is done.
    Update();
}

void CBuildSiteProgressDialog::SetRange(int low, int high, int step) {
    if (!GetHandle())
        return;
    m_nLow = low;
    // Keeps the range at least one wide, so a build with 0 steps gets the range 0 to 1.
    m_nHigh = std::max(high, low + 1);
    m_nStep = step;
    m_nPos = m_nLow;
    if (auto* bar = wxDynamicCast(GetDlgItem(IDC_BUILD_SITE_BAR), wxGauge)) {
        // The gauge counts from 0, so positions are shifted by the low end: in a range of 10 to
        // 30, position 15 shows as 5 of 20.
        bar->SetRange(m_nHigh - m_nLow);
        bar->SetValue(0);
    }
}

void CBuildSiteProgressDialog::StepIt() {
    if (!m_bCreated)
        return;
    // Stops at the high end: in a range of 0 to 5, steps of 2 give 2, 4, 5.
    m_nPos = std::min(m_nPos + m_nStep, m_nHigh);
    if (auto* bar = wxDynamicCast(GetDlgItem(IDC_BUILD_SITE_BAR), wxGauge))
        bar->SetValue(m_nPos - m_nLow);
}

BOOL CBuildSiteProgressDialog::PollCancel() {
    if (!m_bCreated)
        return FALSE;
    // Everything but this window is disabled while pending events are handled, so the user can only
    // reach Cancel.
    wxSafeYield(this, true);
    return m_bCancelled;
}

void CBuildSiteProgressDialog::OnCancel() {
    if (!m_bCreated)
        return;
    // The window stays either way; the build stops at its next poll.
    m_bCancelled =
        AfxMessageBox(LoadStringById(IDS_CONFIRM_CANCEL_BUILD), MB_YESNO | MB_ICONQUESTION) == IDYES;
}
