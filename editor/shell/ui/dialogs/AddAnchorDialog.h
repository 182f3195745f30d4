#pragma once
// The title and description of a new anchor. OK takes the texts as they are.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CAddAnchorDialog : public CDialog {
public:
    explicit CAddAnchorDialog(wxWindow* parent = nullptr);

    CString m_strDescription;
    CString m_strTitle;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
