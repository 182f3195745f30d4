#pragma once
// The folder picker of "Save Web Site to Hard Drive": a folder name (typed, or chosen with Browse...),
// and "Test the web site after saving". It starts in the user's last folder; OK takes an existing
// folder, offers to create a missing one, and refuses a file.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class wxWindow;

class CSaveToHardDriveDlg {
public:
    explicit CSaveToHardDriveDlg(wxWindow* parent) : m_pParent(parent) {}
    // IDOK only when a folder was accepted.
    int DoModal();
    const CString& GetFolder() const { return m_strFolder; }
    BOOL GetTestAfterSaving() const { return m_bTestAfterSaving; }
    void SetTestAfterSaving(BOOL test) { m_bTestAfterSaving = test; }

private:
    wxWindow* m_pParent;
    CString m_strFolder;
    BOOL m_bTestAfterSaving = FALSE;
};
