#pragma once
// The real questions of the core's prompt interface: the toolkit's message box and the error dialog.

#include "platform/core/UserPrompts.h"

class CDialogPrompts : public IUserPrompts {
public:
    int MessageBox(const CString& text, const CString& caption, UINT type) override;
    void ShowError(const CString& text) override;
};
