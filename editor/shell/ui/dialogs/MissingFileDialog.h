#pragma once
// A file that a page needs is not where it was: Browse (IDOK) to look for it, Cancel, Ignore (27) or
// Ignore All (28).

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CMissingFileDialog : public CDialog {
public:
    enum { RESULT_IGNORE = 27, RESULT_IGNORE_ALL = 28 };

    explicit CMissingFileDialog(wxWindow* parent = nullptr);

    CString m_strPreviousLocation;
    CString m_strFileName;
    CString m_strPageFileLocation;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnIgnore(wxCommandEvent& event);
    void OnIgnoreAll(wxCommandEvent& event);
    wxDECLARE_EVENT_TABLE();
};
