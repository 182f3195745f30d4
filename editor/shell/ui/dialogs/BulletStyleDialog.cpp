/*
 * Turns the chosen radio button into a list style name, or sets a flag for removal.
 */
#include "editor/shell/ui/dialogs/BulletStyleDialog.h"

#include "editor/res/DialogIds.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/DataExchange.h"

wxBEGIN_EVENT_TABLE(CBulletStyleDialog, CDialog)
    EVT_BUTTON(IDC_BULLET_REMOVE, CBulletStyleDialog::OnRemove)
wxEND_EVENT_TABLE()

CBulletStyleDialog::CBulletStyleDialog(wxWindow* parent) : CDialog(IDD_BULLET_STYLE, parent) {}

void CBulletStyleDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_BULLET_DOT, m_nShape);
}

void CBulletStyleDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // The order must match the radio buttons, which count from IDC_BULLET_DOT as 0. With no button
    // chosen the index is -1 and m_strStyle keeps its value.
    static const char* const kStyles[] = {"disc", "circle", "square"};
    if (m_nShape >= 0 && m_nShape < 3)
        m_strStyle = kStyles[m_nShape];
    EndDialog(IDOK);
}

// Skips the exchange, so m_strStyle and m_nShape say nothing about this choice.
void CBulletStyleDialog::OnRemove(wxCommandEvent&) {
    m_bRemove = TRUE;
    EndDialog(IDOK);
}
