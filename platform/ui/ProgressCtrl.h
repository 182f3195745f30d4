#pragma once
// A progress bar with the framework's range, position and step.

#include <wx/gauge.h>

class CProgressCtrl : public wxGauge {
public:
    CProgressCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos);
    int GetPos() const { return m_lower + GetValue(); }
    int SetStep(int step);
    // Advances one step, wrapping to the start at the end of the range; answers the old position.
    int StepIt();

private:
    int m_lower = 0;
    int m_upper = 100;
    int m_step = 10;
};
