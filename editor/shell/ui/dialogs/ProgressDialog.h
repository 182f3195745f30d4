#pragma once
// The progress window of a long operation that keeps the program alive itself: a title, three status
// lines, an overall bar, the time remaining and Cancel. The window exists from construction to
// destruction; the operation sets texts, steps the bar and calls PumpMessages often. Cancel asks
// whether to stop; after Yes the next PumpMessages throws the user exception (CUserException) for the
// operation to end with. When the window could not be made every call does nothing.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CProgressDialog : public CDialog {
public:
    explicit CProgressDialog(UINT titleId, wxWindow* parent = nullptr);
    ~CProgressDialog() override;

    // A null line is left as it is.
    void SetStatusLines(const char* line1, const char* line2, const char* line3);
    void SetRange(int low, int high, int step);
    void StepIt();
    void SetTimeRemaining(const char* text);
    // Lets the window (and only it) take the user's input; after a confirmed Cancel, throws.
    void PumpMessages();

    BOOL IsCreated() const { return m_bCreated; }
    BOOL IsCancelled() const { return m_bCancelled; }
    int GetPos() const { return m_nPos; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    int m_bCancelled = FALSE;
    CString m_strTitle;
    CString m_strCancelQuestion;
    int m_bCreated = FALSE;
    int m_nLow = 0, m_nHigh = 100, m_nStep = 1, m_nPos = 0;
};
