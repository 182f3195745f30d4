#pragma once
// Dialogs that only explain something and close with OK: how to use the Animation Maker, how to use the
// Graphic Rollover Maker (shown when it was used wrongly), and what an HTML e-mail is.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CAnimationHelpDialog : public CDialog {
public:
    enum { IDD = 510 };
    explicit CAnimationHelpDialog(wxWindow* parent = nullptr) : CDialog(IDD, parent) {}
};

class CRolloverErrorDialog : public CDialog {
public:
    enum { IDD = 497 };
    explicit CRolloverErrorDialog(wxWindow* parent = nullptr) : CDialog(IDD, parent) {}
};

class CHtmlEmailHelpDialog : public CDialog {
public:
    enum { IDD = 709 };
    explicit CHtmlEmailHelpDialog(wxWindow* parent = nullptr) : CDialog(IDD, parent) {}
};
