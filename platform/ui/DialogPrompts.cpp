/*
 * Puts the core's questions and errors on the screen. The flag word of a request becomes a toolkit
 * message box style, the box runs modally, and its answer is turned back into the ID code of the
 * button the caller asked for. Errors go to a modal dialog of their own.
 */
#include "DialogPrompts.h"

#include "ErrorDialog.h"
#include "FrameWnd.h"
#include "Menu.h"
#include "WinApp.h"

#include <wx/msgdlg.h>

namespace {
// A missing or hidden main window gives null, so a prompt raised before the frame shows is not
// tied to an invisible parent.
wxWindow* PromptParent() {
    wxWindow* main = AfxGetMainWnd();
    return main && main->IsShown() ? main : nullptr;
}
} // namespace

int CDialogPrompts::MessageBox(const CString& text, const CString& caption, UINT type) {
    long style = wxCENTRE;
    UINT buttons = type & MB_TYPEMASK;
    switch (buttons) {
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
        style |= wxOK | wxCANCEL;
        break;
    case MB_YESNO:
        style |= wxYES_NO;
        break;
    case MB_YESNOCANCEL:
    case MB_ABORTRETRYIGNORE:
        style |= wxYES_NO | wxCANCEL;
        break;
    default:
        style |= wxOK;
        break;
    }
    switch (type & 0xF0) {
    case MB_ICONERROR:
        style |= wxICON_ERROR;
        break;
    case MB_ICONQUESTION:
        style |= wxICON_QUESTION;
        break;
    case MB_ICONWARNING:
        style |= wxICON_WARNING;
        break;
    case MB_ICONINFORMATION:
        style |= wxICON_INFORMATION;
        break;
    default:
        break;
    }
    if (type & MB_DEFBUTTON2)
        style |= (buttons == MB_OKCANCEL || buttons == MB_RETRYCANCEL) ? wxCANCEL_DEFAULT : wxNO_DEFAULT;

    wxMessageDialog dialog(PromptParent(), ToWx(text), ToWx(caption), style);
    if (buttons == MB_RETRYCANCEL)
        dialog.SetOKCancelLabels("&Retry", "Cancel");
    else if (buttons == MB_ABORTRETRYIGNORE)
        dialog.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");

    int answer = dialog.ShowModal();
    // The relabelled boxes are answered first because their toolkit ids stand for other buttons:
    // with Abort/Retry/Ignore, wxID_NO is the Retry button and must give IDRETRY, where the
    // general switch below would give IDNO.
    switch (buttons) {
    case MB_RETRYCANCEL:
        return answer == wxID_OK ? IDRETRY : IDCANCEL;
    case MB_ABORTRETRYIGNORE:
        return answer == wxID_YES ? IDABORT : answer == wxID_NO ? IDRETRY : IDIGNORE;
    default:
        break;
    }
    switch (answer) {
    case wxID_YES:
        return IDYES;
    case wxID_NO:
        return IDNO;
    case wxID_CANCEL:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

void CDialogPrompts::ShowError(const CString& text) {
    CErrorDialog dialog(text.c_str());
    dialog.DoModal();
}
