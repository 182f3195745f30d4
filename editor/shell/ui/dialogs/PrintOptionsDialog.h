#pragma once
// Printing a page: fitted on one sheet, or at its actual size over several sheets.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CPrintOptionsDialog : public CDialog {
public:
    enum { CHOICE_NONE = -1, CHOICE_FIT = 0, CHOICE_ACTUAL = 1 };

    explicit CPrintOptionsDialog(wxWindow* parent = nullptr);

    // Set before the dialog runs, read after OK.
    int m_nChoice = CHOICE_NONE;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
