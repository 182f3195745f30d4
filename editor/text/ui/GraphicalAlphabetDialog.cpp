/*
 * Gets the message for a dropped graphical alphabet and passes it on to be placed on the page. The
 * message comes from the function in s_asker when one is set, otherwise from the modal dialog.
 */
#include "editor/text/ui/GraphicalAlphabetDialog.h"

#include "editor/res/DialogIds.h"
#include "editor/view/TolvekViewBase.h"

#include "platform/ui/DataExchange.h"

#include <wx/window.h>

namespace {
std::function<BOOL(CString&)> s_asker;
} // namespace

CGraphicalAlphabetDialog::CGraphicalAlphabetDialog(wxWindow* parent)
    : CDialog(IDD_GRAPHICAL_ALPHABET, parent) {}

void CGraphicalAlphabetDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_ALPHABET_MESSAGE, m_strMessage);
    // The limit is checked on the string DDX_Text has just exchanged, so this line follows it.
    DDV_MaxChars(dx, m_strMessage, kAlphabetMessageLimit);
}

void SetGraphicalAlphabetAsker(std::function<BOOL(CString& message)> asker) {
    s_asker = std::move(asker);
}

BOOL InsertGraphicalAlphabet(CTolvekViewBase* view, CPoint drop, const CString& folder) {
    if (!view)
        return FALSE;
    CString message;
    if (s_asker) {
        if (!s_asker(message))
            return FALSE;
    } else {
        CGraphicalAlphabetDialog dialog(dynamic_cast<wxWindow*>(view->GetViewObject()));
        if (dialog.DoModal() != IDOK)
            return FALSE;
        // Read after DoModal, once the dialog has accepted the message.
        message = dialog.m_strMessage;
    }
    return InsertGraphicalAlphabetMessage(view, drop, folder, message);
}
