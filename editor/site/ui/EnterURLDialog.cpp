/*
 * Runs a one-line text box filled with the last confirmed address; only OK stores the text, so
 * cancelling changes neither the result nor the next suggestion.
 */
#include "EnterURLDialog.h"

#include "platform/core/UserPrompts.h"
#include "platform/ui/Menu.h"

#include <wx/textdlg.h>

namespace {
CString& LastAddress() {
    static CString last = "http://";
    return last;
}
} // namespace

int CEnterURLDialog::DoModal() {
    wxTextEntryDialog dialog(m_pParent, "Address:", "Enter URL", ToWx(LastAddress()));
    dialog.SetMinClientSize(dialog.FromDIP(wxSize(360, 0)));
    if (dialog.ShowModal() != wxID_OK)
        return IDCANCEL;
    m_strURL = FromWx(dialog.GetValue());
    LastAddress() = m_strURL;
    return IDOK;
}
