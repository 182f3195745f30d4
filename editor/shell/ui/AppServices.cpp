/*
 * Connects the page model's service interfaces to the application. Install registers this one
 * object for both interfaces, and the queries then read the current preferences or merge switch at
 * each call, so changes show without a new installation.
 */
#include "AppServices.h"

#include "editor/shell/AppSwitches.h"
#include "editor/shell/UserPreferences.h"
#include "editor/shell/ui/dialogs/AddAnchorDialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"

CAppServices::~CAppServices() {
    // Each registration is cleared only if it still points here, so a replacement installed later
    // survives.
    if (GetShellPreferences() == this)
        SetShellPreferences(nullptr);
    if (GetAddAnchorDialog() == this)
        SetAddAnchorDialog(nullptr);
}

void CAppServices::Install() {
    SetShellPreferences(this);
    SetAddAnchorDialog(this);
}

BOOL CAppServices::IsMergingPage() const {
    return GetPageMergeSwitch();
}

int CAppServices::GetWhatToHighlight() const {
    return GetUserPreferences()->m_nWhatToHighlight;
}

COLORREF CAppServices::GetHighlightColor() const {
    return GetUserPreferences()->m_crHighlight;
}

BOOL CAppServices::GetPlaySounds() const {
    return GetUserPreferences()->m_nPlaySounds != 0;
}

BOOL CAppServices::AskNewAnchor(CString& title, CString& description) {
    CAddAnchorDialog dialog(AfxGetMainWnd());
    // Unless the dialog ends with OK, the caller's strings stay untouched.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    title = dialog.m_strTitle;
    description = dialog.m_strDescription;
    return TRUE;
}
