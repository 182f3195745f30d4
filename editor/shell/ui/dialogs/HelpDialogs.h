#pragma once
// Dialogs that only explain something and close with OK: how to use the Animation Maker, how to use the
// Graphic Rollover Maker (shown when it was used wrongly), and what an HTML e-mail is.

#include "editor/res/DialogIds.h"
#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CAnimationHelpDialog : public CDialog {
public:
    explicit CAnimationHelpDialog(wxWindow* parent = nullptr) : CDialog(IDD_ANIMATION_HELP, parent) {}
};

class CRolloverErrorDialog : public CDialog {
public:
    explicit CRolloverErrorDialog(wxWindow* parent = nullptr) : CDialog(IDD_ROLLOVER_ERROR, parent) {}
};

class CHtmlEmailHelpDialog : public CDialog {
public:
    explicit CHtmlEmailHelpDialog(wxWindow* parent = nullptr) : CDialog(IDD_HTML_EMAIL_HELP, parent) {}
};
