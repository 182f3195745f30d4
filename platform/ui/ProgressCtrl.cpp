/*
 * Maps a range with any lower bound onto wxGauge, which counts from 0: the gauge holds the
 * position minus m_lower.
 */
#include "ProgressCtrl.h"

CProgressCtrl::CProgressCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxGauge(parent, id, 100, pos, size, wxGA_HORIZONTAL | wxGA_SMOOTH) {}

void CProgressCtrl::SetRange(int lower, int upper) {
    m_lower = lower;
    // An empty or reversed range becomes one unit wide: 5 to 5 is kept as 5 to 6.
    m_upper = upper > lower ? upper : lower + 1;
    wxGauge::SetRange(m_upper - m_lower);
    SetValue(0);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
    lower = m_lower;
    upper = m_upper;
}

int CProgressCtrl::SetPos(int pos) {
    int old = GetPos();
    if (pos < m_lower)
        pos = m_lower;
    if (pos > m_upper)
        pos = m_upper;
    SetValue(pos - m_lower);
    return old;
}

int CProgressCtrl::SetStep(int step) {
    int old = m_step;
    m_step = step;
    return old;
}

int CProgressCtrl::StepIt() {
    int old = GetPos();
    int next = old + m_step;
    // With 0 to 100 and step 10, 95 wraps to 5, while 90 stops at 100 first.
    if (next > m_upper)
        next = m_lower + (next - m_upper);
    SetValue(next - m_lower);
    return old;
}
