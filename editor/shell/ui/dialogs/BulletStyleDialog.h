#pragma once
// The bullet of a list: disc, circle or square, or no bullets at all. Both OK and Remove Bullets end
// with IDOK; the remove flag tells them apart.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CBulletStyleDialog : public CDialog {
public:
    explicit CBulletStyleDialog(wxWindow* parent = nullptr);

    BOOL m_bRemove = FALSE;
    // "disc", "circle" or "square" after OK.
    CString m_strStyle;
    int m_nShape = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    void OnRemove(wxCommandEvent& event);
    wxDECLARE_EVENT_TABLE();
};
