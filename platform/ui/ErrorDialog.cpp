/*
 * Keeps the text to show in m_strMessage, set by a constructor or by ShowMessage, and ties it to
 * the message control in DoDataExchange. OnInitDialog measures that control and, when its text
 * needs more height, stretches it, the window and the layout below it.
 */
#include "ErrorDialog.h"

#include "DataExchange.h"

#include "platform/core/StringTable.h"

#include <wx/stattext.h>

CErrorDialog::CErrorDialog(wxWindow* parent) : CDialog(IDD_ERROR, parent) {}

CErrorDialog::CErrorDialog(UINT stringId)
    : CDialog(IDD_ERROR, nullptr), m_strMessage(LoadStringById(stringId)) {}

CErrorDialog::CErrorDialog(const char* text) : CDialog(IDD_ERROR, nullptr), m_strMessage(text) {}

int CErrorDialog::ShowMessage(UINT stringId) {
    m_strMessage = LoadStringById(stringId);
    return DoModal();
}

int CErrorDialog::ShowMessage(const char* text) {
    m_strMessage = text;
    return DoModal();
}

void CErrorDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_ERROR_MESSAGE, m_strMessage);
}

BOOL CErrorDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // A message longer than the text box makes the dialog taller instead of being cut off.
    auto* label = wxDynamicCast(GetDlgItem(IDC_ERROR_MESSAGE), wxStaticText);
    if (!label)
        return TRUE;
    wxSize box = label->GetSize();
    int needed = label->GetBestSize().y;
    wxSize screen = wxGetDisplaySize();
    // Growth stops at half the screen height. A box 40 high whose text needs 100 grows by 60, and
    // controls that start at or below its old lower edge move down by 60; on a screen 1080 high
    // the growth is at most 540.
    int extra = std::min(needed - box.y, screen.y / 2);
    if (extra > 0) {
        label->SetSize(box.x, box.y + extra);
        for (wxWindow* w : GetItems()) {
            if (w != label && w->GetPosition().y >= label->GetPosition().y + box.y)
                w->Move(w->GetPosition().x, w->GetPosition().y + extra);
        }
        wxSize client = GetClientSize();
        SetMinClientSize(wxSize(client.x, client.y + extra));
        SetClientSize(client.x, client.y + extra);
    }
    return TRUE;
}
