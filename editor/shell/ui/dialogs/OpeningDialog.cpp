/*
 * Offers the ways to start work and carries out the one chosen. Most buttons only end the dialog
 * with a code, and Run acts on the main window once DoModal has returned. A template is the
 * exception: OnTemplate creates the project while the dialog is still open. The recent list is
 * shared with the user preferences, and m_recentIndex links the visible rows to its entries.
 */
#include "editor/shell/ui/dialogs/OpeningDialog.h"

#include "editor/res/CommandIds.h"
#include "editor/res/DialogIds.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/ShellHooks.h"

#include "editor/shell/AppProfile.h"
#include "editor/shell/UserPreferences.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"

#include <wx/listbox.h>

wxBEGIN_EVENT_TABLE(COpeningDialog, CDialog)
    EVT_BUTTON(IDC_OPENING_NEW, COpeningDialog::OnNew)
    EVT_BUTTON(IDC_OPENING_OPEN, COpeningDialog::OnOpen)
    EVT_BUTTON(IDC_OPENING_TEMPLATE, COpeningDialog::OnTemplate)
    EVT_BUTTON(IDC_OPENING_OPEN_RECENT, COpeningDialog::OnOpenRecent)
    EVT_LISTBOX_DCLICK(IDC_OPENING_RECENT_LIST, COpeningDialog::OnOpenRecent)
    EVT_BUTTON(IDC_OPENING_REMOVE, COpeningDialog::OnRemove)
    EVT_BUTTON(IDC_OPENING_QUIT, COpeningDialog::OnQuit)
wxEND_EVENT_TABLE()

namespace {
// The main window's own command, as its menu would send it.
void SendFrameCommand(CMainFrame* frame, UINT command) {
    if (!frame)
        return;
    // The command is handled before HandleWindowEvent returns, so Run returns only after the
    // frame's handler has finished.
    wxCommandEvent event(wxEVT_MENU, CommandToWxId(command));
    event.SetEventObject(frame);
    frame->HandleWindowEvent(event);
}
} // namespace

COpeningDialog::COpeningDialog(wxWindow* parent) : CDialog(IDD_OPENING, parent) {}

CString COpeningDialog::GetRecentDisplayName(const char* path) {
    CString full = path;
    // Without a separator both searches give -1, and Mid(0) keeps the whole text.
    int slash = std::max(full.ReverseFind('/'), full.ReverseFind('\\'));
    CString name = full.Mid(slash + 1);
    // The search runs on a lowercase copy and the result is cut from the original, which keeps its
    // case: "/work/Shop.RNX" is listed as "Shop".
    CString lower = name;
    lower.MakeLower();
    int extension = lower.Find(".rnx");
    return extension < 0 ? CString() : name.Left(extension);
}

wxListBox* COpeningDialog::RecentList() const {
    return wxDynamicCast(GetDlgItem(IDC_OPENING_RECENT_LIST), wxListBox);
}

BOOL COpeningDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    FillRecentList();
    return TRUE;
}

void COpeningDialog::FillRecentList() {
    wxListBox* list = RecentList();
    if (!list)
        return;
    list->Clear();
    // Must be emptied together with the list box, since row n of the list belongs to element n
    // here. With entries 0 and 2 filled and 1 empty, rows 0 and 1 map to 0 and 2.
    m_recentIndex.clear();
    CRecentFileList* recent = GetUserPreferences()->GetRecentFileList();
    int added = 0;
    for (int i = 0; recent && i < recent->GetSize(); ++i) {
        if ((*recent)[i].IsEmpty())
            continue;
        list->Append(ToWx(GetRecentDisplayName((*recent)[i])));
        // Rows name their recent entries, so a list with gaps (edited settings) still opens the right one.
        m_recentIndex.push_back(i);
        ++added;
    }
    if (added > 0)
        list->SetSelection(0);
    // An empty list is disabled, which RecentIndexOfSelection treats as no selection.
    list->Enable(added > 0);
}

int COpeningDialog::RecentIndexOfSelection(wxListBox* list) const {
    int row = list && list->IsEnabled() ? list->GetSelection() : wxNOT_FOUND;
    if (row == wxNOT_FOUND || row >= static_cast<int>(m_recentIndex.size()))
        return -1;
    CRecentFileList* recent = GetUserPreferences()->GetRecentFileList();
    int index = m_recentIndex[static_cast<size_t>(row)];
    // The index is checked again because the recent list may have become shorter since the rows
    // were filled.
    return recent && index < recent->GetSize() ? index : -1;
}

void COpeningDialog::OnNew(wxCommandEvent&) {
    EndDialog(END_NEW);
}

void COpeningDialog::OnOpen(wxCommandEvent&) {
    EndDialog(END_OPEN);
}

void COpeningDialog::OnQuit(wxCommandEvent&) {
    EndDialog(END_QUIT);
}

void COpeningDialog::OnTemplate(wxCommandEvent&) {
    const auto& runTemplates = GetShellHooks().runPageTemplatesDialog;
    if (!runTemplates)
        return;
    CString templatePath;
    int code = runTemplates(this, templatePath);
    // A cancelled template choice, or a project that could not be made below, leaves this dialog
    // open for another choice.
    if (code == 0 || templatePath.IsEmpty())
        return;
    CMainFrame* frame = GetMainFrame();
    if (frame && frame->NewProjectFromTemplate(templatePath))
        EndDialog(END_TEMPLATE);
}

void COpeningDialog::OnOpenRecent(wxCommandEvent&) {
    wxListBox* list = RecentList();
    int index = RecentIndexOfSelection(list);
    CRecentFileList* recent = GetUserPreferences()->GetRecentFileList();
    if (index < 0 || !recent)
        return;
    // The path is copied now because Run opens the project only after the dialog has ended.
    m_strChosenPath = (*recent)[index];
    EndDialog(END_RECENT);
}

void COpeningDialog::OnRemove(wxCommandEvent&) {
    wxListBox* list = RecentList();
    int index = RecentIndexOfSelection(list);
    CUserPreferences* prefs = GetUserPreferences();
    CRecentFileList* recent = prefs->GetRecentFileList();
    if (index < 0 || !recent)
        return;
    recent->Remove(index);
    recent->WriteList(GetAppProfile());
    prefs->Save();
    // The rows and m_recentIndex still describe the list before the removal, so both are rebuilt;
    // otherwise a later Open or Remove could act on the wrong entry.
    FillRecentList();
}

int COpeningDialog::Run() {
    int code = DoModal();
    CMainFrame* frame = GetMainFrame();
    switch (code) {
    case END_NEW:
        SendFrameCommand(frame, ID_NEW_PROJECT);
        return END_NEW;
    case END_OPEN:
        SendFrameCommand(frame, ID_OPEN_PROJECT);
        return END_OPEN;
    case END_RECENT:
        if (frame && !m_strChosenPath.IsEmpty())
            frame->OpenProject(m_strChosenPath);
        return END_RECENT;
    case END_QUIT:
        return IDC_OPENING_QUIT;
    // Close arrives here, and so does END_TEMPLATE, whose project OnTemplate has already made.
    default:
        return code;
    }
}
