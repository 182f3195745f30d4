#pragma once
// The editor's message dialog for errors and warnings: one text and OK, captioned "Error" (template
// IDD_ERROR). The text is given by a string id or as it is; the dialog grows to show a long text whole.

#include "Dialog.h"
#include "StandardIds.h"

class CErrorDialog : public CDialog {
public:
    // The message comes later, with ShowMessage.
    explicit CErrorDialog(wxWindow* parent);
    // The message is the string with this id (empty when the table has none).
    explicit CErrorDialog(UINT stringId);
    explicit CErrorDialog(const char* text);

    // Takes the message and runs the dialog.
    int ShowMessage(UINT stringId);
    int ShowMessage(const char* text);

    const CString& GetMessage() const { return m_strMessage; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    CString m_strMessage;
};
