#pragma once
// A project file that is not where it was: names it, says where it used to be and how to look for it.
// OK and Cancel both end the failed opening.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CProjectNotFoundDialog : public CDialog {
public:
    explicit CProjectNotFoundDialog(wxWindow* parent = nullptr);

    // The project file's full path and its name (the part after the last separator).
    void SetProjectPath(const char* path);

    CString m_strFirstText;
    CString m_strSecondText;
    CString m_strProjectPath;
    CString m_strFileName;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
