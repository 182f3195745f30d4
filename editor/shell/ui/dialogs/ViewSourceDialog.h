#pragma once
// The page's HTML as it would be written now, to read but not to change.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CViewSourceDialog : public CDialog {
public:
    explicit CViewSourceDialog(wxWindow* parent = nullptr);

    void SetSource(const char* text) { m_strSource = text; }

    CString m_strSource;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
