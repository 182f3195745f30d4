#pragma once
// The window the project's reader and writer show while they open or save its pages: what is happening,
// the page at hand and a bar that advances one step per page. Modeless; the caller sets the range and
// the first page's name before Create, the saving flag when saving, and after each page the page's name
// before StepProgress. The window goes with the object.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CProjectProgressDialog : public CDialog {
public:
    explicit CProjectProgressDialog(wxWindow* parent = nullptr);

    // Makes and shows the window over the main window; FALSE when it cannot be made.
    BOOL Create();
    // Advances the bar one step and shows the current texts.
    void StepProgress();
    int GetProgressPos() const;

    int m_nRangeMax = 0;
    CString m_strProjectName;
    CString m_strAction;
    CString m_strWait;
    int m_bSaving = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
