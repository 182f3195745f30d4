#pragma once
// The delay between an animation's frames, in tenths of seconds (1 to 2000), set with arrows beside the
// number. The opener sets the delay first and reads it after OK.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class wxSpinButton;
class wxSpinEvent;

class CAnimationDelayDialog : public CDialog {
public:
    enum { DELAY_MIN = 1, DELAY_MAX = 2000 };

    explicit CAnimationDelayDialog(wxWindow* parent = nullptr);

    // The arrows' position: the number in the box when it is one within the range, else the arrows'
    // last position.
    int GetSpinPosition() const;
    // The step of one arrow press after the arrow has been held this many milliseconds.
    static int GetAcceleratedStep(long long heldMilliseconds);

    wxSpinButton* m_pSpin = nullptr;
    CString m_strDelay;
    int m_nDelay = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    void OnSpin(wxSpinEvent& event);

    long long m_nHoldStart = 0;
    long long m_nLastSpin = 0;
    wxDECLARE_EVENT_TABLE();
};
