#pragma once
// A folder picker in the form of the open-file dialog: the folders of the folder shown (no files), a
// double-click opens one, and Open or Select takes the folder named in the box. The folder the last
// accepted dialog was in is remembered for the next one of the run (its parent, so the next dialog
// shows the chosen folder among its neighbours). Whatever the answer, the process's current folder is
// the last folder the dialog named when it goes.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CFolderDialog : public CDialog {
    DECLARE_DYNAMIC(CFolderDialog)
public:
    enum { MODE_OPEN = 0, MODE_SELECT = 1 };

    // The folder path starts as the start path cut before its last separator.
    CFolderDialog(const char* startPath, int mode, wxWindow* parent = nullptr);
    // Remembers the folder for the next dialog when accepted, and moves the current folder.
    ~CFolderDialog() override;

    // The chosen folder, after IDOK.
    CString GetFolderPath() const { return m_strFolderPath; }
    // The folder whose folders are listed.
    const CString& GetShownFolder() const { return m_strShownFolder; }
    // Lists another folder (as the dialog's navigation does).
    void ShowFolder(const char* folder);

    // The shared start folder of the run's folder dialogs, and whether the last one was accepted.
    static CString GetInitialFolder();
    static void SetInitialFolder(const char* folder);
    static BOOL WasAccepted();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillLists();
    void OnFileNameChange();
    void OnListSelect(wxCommandEvent& event);
    void OnListOpen(wxCommandEvent& event);
    void OnLookIn(wxCommandEvent& event);
    void OnUp(wxCommandEvent& event);

    CString m_strFolderPath;
    int m_nMode;
    CString m_strShownFolder;
    std::vector<CString> m_lookIn;
    wxDECLARE_EVENT_TABLE();
};
