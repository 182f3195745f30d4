#pragma once
// The dialog that greets the user at start-up and after a project was closed: a new project, opening a
// project file, a project from a page template, one of the recently used projects, removing a recent
// entry, or quitting. Run carries out the choice on the main window.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

#include <vector>

class wxListBox;

class COpeningDialog : public CDialog {
public:
    // End codes of the dialog.
    enum { END_CLOSE = 2, END_NEW = 3, END_TEMPLATE = 4, END_OPEN = 5, END_RECENT = 6, END_QUIT = 7 };

    explicit COpeningDialog(wxWindow* parent = nullptr);

    // Runs the dialog and carries out the choice: 2 Close, 3 New, 4 Template, 5 Open, 6 a recent
    // project, and for Quit, which ends start-up, the Quit button's id IDC_OPENING_QUIT.
    int Run();

    // The recent project chosen (empty until one is).
    const CString& GetChosenPath() const { return m_strChosenPath; }
    // The name a recent project is listed under: the file name before ".rnx" (any case), empty when the
    // file name has no ".rnx".
    static CString GetRecentDisplayName(const char* path);

protected:
    BOOL OnInitDialog() override;

private:
    void FillRecentList();
    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnTemplate(wxCommandEvent& event);
    void OnOpenRecent(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    wxListBox* RecentList() const;
    // The recent-list index of the selected row, -1 without a selection.
    int RecentIndexOfSelection(wxListBox* list) const;

    CString m_strChosenPath;
    std::vector<int> m_recentIndex;
    wxDECLARE_EVENT_TABLE();
};
