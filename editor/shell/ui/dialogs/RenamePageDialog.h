#pragma once
// A page's new name. The opener fills in the current name and checks the new one after OK.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CRenamePageDialog : public CDialog {
public:
    explicit CRenamePageDialog(wxWindow* parent = nullptr);

    CString m_strNewName;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
