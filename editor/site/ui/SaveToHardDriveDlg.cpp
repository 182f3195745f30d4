/*
 * Asks the user for the folder a web site is saved to and whether to test it afterwards. DoModal
 * picks a start folder, runs CFolderPicker on it and copies the results back once the picker was
 * accepted. Inside the picker, OnOK hands the typed name to AcceptHardDriveFolder, which fills
 * m_folder; the dialog ends with OK only if that call succeeds.
 */
#include "SaveToHardDriveDlg.h"

#include "editor/shell/UserPreferences.h"
#include "editor/site/HardDriveFolder.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/Menu.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {

// GTK's file chooser cannot both take a typed new folder and carry a check box, so the picker is a small
// dialog of its own with the chooser behind Browse....
class CFolderPicker : public wxDialog {
public:
    CFolderPicker(wxWindow* parent, const CString& startFolder, BOOL test)
        : wxDialog(parent, wxID_ANY, "Save Web Site to Hard Drive"), m_start(startFolder) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(new wxStaticText(this, wxID_ANY, "Folder &name"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        m_name =
            new wxTextCtrl(this, wxID_ANY, ToWx(startFolder), wxDefaultPosition, FromDIP(wxSize(360, -1)));
        row->Add(m_name, 1, wxALIGN_CENTER_VERTICAL);
        auto* browse = new wxButton(this, wxID_ANY, "&Browse...");
        row->Add(browse, 0, wxLEFT, 6);
        column->Add(row, 0, wxEXPAND | wxALL, 10);
        m_test = new wxCheckBox(this, 1280, "&Test the web site after saving");
        m_test->SetValue(test != FALSE);
        column->Add(m_test, 0, wxLEFT | wxRIGHT, 10);
        column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
        SetSizerAndFit(column);
        browse->Bind(wxEVT_BUTTON, &CFolderPicker::OnBrowse, this);
        // This handler takes the place of wxDialog's own OK handling: it does not skip the event,
        // so a refused folder leaves the dialog open with the typed text intact.
        Bind(wxEVT_BUTTON, &CFolderPicker::OnOK, this, wxID_OK);
    }
    CString m_folder;
    bool Test() const { return m_test->GetValue(); }

private:
    void OnBrowse(wxCommandEvent&) {
        // The chooser opens at the name typed so far, and cancelling it leaves that name alone.
        wxDirDialog chooser(this, "Save Web Site to Hard Drive", m_name->GetValue());
        if (chooser.ShowModal() == wxID_OK)
            m_name->SetValue(chooser.GetPath());
    }
    // An empty name, a file or a refused new folder keep the picker open.
    void OnOK(wxCommandEvent&) {
        if (AcceptHardDriveFolder(m_start, FromWx(m_name->GetValue()), m_folder))
            EndModal(wxID_OK);
    }

    CString m_start;
    wxTextCtrl* m_name = nullptr;
    wxCheckBox* m_test = nullptr;
};

} // namespace

int CSaveToHardDriveDlg::DoModal() {
    CString start;
    if (CUserPreferences* preferences = GetUserPreferences())
        preferences->GetLastDir(start);
    // With no preferences or no remembered folder, the picker starts in the home folder.
    if (start.IsEmpty())
        start = FromWx(wxGetHomeDir());
    CFolderPicker picker(m_pParent, start, m_bTestAfterSaving);
    if (picker.ShowModal() != wxID_OK || picker.m_folder.IsEmpty())
        return IDCANCEL;
    // Both results are written only here, so a cancelled dialog leaves the earlier folder and test
    // choice as they were.
    m_strFolder = picker.m_folder;
    m_bTestAfterSaving = picker.Test();
    return IDOK;
}
