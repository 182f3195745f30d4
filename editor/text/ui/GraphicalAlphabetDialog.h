#pragma once
// The Graphical Alphabet dialog: the message (at most 50 characters) that a dropped graphical alphabet
// spells on the page.

#include "editor/text/GraphicalAlphabet.h"

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

#include <functional>

class CGraphicalAlphabetDialog : public CDialog {
public:
    explicit CGraphicalAlphabetDialog(wxWindow* parent = nullptr);

    CString m_strMessage;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

// Asks for the message, then puts its picture at the drop point (InsertGraphicalAlphabetMessage). FALSE
// when the user cancels or no picture results.
BOOL InsertGraphicalAlphabet(CTolvekViewBase* view, CPoint drop, const CString& folder);

// A test answers the dialog itself: the function gives the message, or FALSE for Cancel. An empty one
// brings back the dialog.
void SetGraphicalAlphabetAsker(std::function<BOOL(CString& message)> asker);
