#pragma once
// The "Building Site" window the site build shows: three lines of what is happening, the overall bar and
// Cancel. Modeless; it exists from construction to destruction. Cancel asks first; the build notices a
// confirmed Cancel the next time it polls.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CBuildSiteProgressDialog : public CDialog {
public:
    explicit CBuildSiteProgressDialog(wxWindow* parent = nullptr);

    // A null line is left as it is.
    void SetLines(const char* line1, const char* line2, const char* line3);
    void SetRange(int low, int high, int step);
    void StepIt();
    // Three empty lines, the range 0 to 100 in steps of 1, not cancelled.
    void Reset();
    // Lets the window (and only it) take the user's input, then answers whether Cancel was confirmed.
    BOOL PollCancel();
    BOOL IsCancelled() const { return m_bCancelled; }
    BOOL IsCreated() const { return m_bCreated; }
    int GetPos() const { return m_nPos; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    int m_bCancelled = FALSE;
    int m_bCreated = FALSE;
    int m_nLow = 0, m_nHigh = 100, m_nStep = 1, m_nPos = 0;
};
