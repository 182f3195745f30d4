#pragma once
// The address of the web site's home page, which an HTML e-mail's pictures and links are made under.
// OK takes the text as it is.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CHomePageUrlDialog : public CDialog {
public:
    explicit CHomePageUrlDialog(wxWindow* parent = nullptr);

    CString m_strAddress;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
