#pragma once
// Whether a large picture is made smaller as it is put on a page: index 0 keeps it, index n shrinks it
// to 700 - 100 x n pixels at most in width and height.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CResizeGraphicsDialog : public CDialog {
public:
    explicit CResizeGraphicsDialog(wxWindow* parent = nullptr);

    int m_nChoice = 1;
    // The largest width and height of the choice, 0 for no resizing.
    static int GetMaximumSize(int choice) { return choice > 0 ? 700 - 100 * choice : 0; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
