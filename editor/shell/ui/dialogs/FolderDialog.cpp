/*
 * Lists the folders inside one shown folder and tracks which folder the dialog would return. A
 * move to another folder goes through ShowFolder: it sets m_strShownFolder, FillLists refills the
 * list and the look-in choice, and OnFileNameChange derives m_strFolderPath from the shown folder
 * and the list selection. g_initialFolder and g_accepted outlive the dialogs and so link one to
 * the next: the constructor clears the flag, OnOK sets it, and the destructor acts on it.
 */
#include "editor/shell/ui/dialogs/FolderDialog.h"

#include "editor/res/DialogIds.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/Menu.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <strings.h>
#include <unistd.h>

namespace fs = std::filesystem;

IMPLEMENT_DYNAMIC(CFolderDialog, CDialog)

wxBEGIN_EVENT_TABLE(CFolderDialog, CDialog)
    EVT_LISTBOX(IDC_FOLDER_LIST, CFolderDialog::OnListSelect)
    EVT_LISTBOX_DCLICK(IDC_FOLDER_LIST, CFolderDialog::OnListOpen)
    EVT_CHOICE(IDC_FOLDER_LOOK_IN, CFolderDialog::OnLookIn)
    EVT_BUTTON(IDC_FOLDER_UP, CFolderDialog::OnUp)
wxEND_EVENT_TABLE()

namespace {
// Shared by the folder dialogs of a run; as long as the text buffer it stands for.
constexpr int kInitialFolderLength = 512;
CString g_initialFolder;
BOOL g_accepted = FALSE;

// "/home/a" gives "/home", "/home" gives "/", and a bare "a" gives an empty string. A trailing
// separator is itself the last one, so "/home/a/" gives "/home/a".
CString CutAtLastSeparator(const CString& path) {
    int cut = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    if (cut < 0)
        return CString();
    // The root keeps its separator.
    return cut == 0 ? CString("/") : path.Left(cut);
}

BOOL IsFolder(const CString& path) {
    // With an error code is_directory does not throw on a path it cannot examine; such a path
    // counts as no folder.
    std::error_code error;
    return !path.IsEmpty() && fs::is_directory(fs::path(path.str()), error);
}

CString JoinFolder(const CString& folder, const CString& name) {
    // The root already ends in the separator: "/" and "usr" give "/usr", not "//usr".
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] == '/')
        return folder + name;
    return folder + "/" + name;
}

CString CurrentFolder() {
    std::error_code error;
    fs::path current = fs::current_path(error);
    return error ? CString() : CString(current.string());
}
} // namespace

CString CFolderDialog::GetInitialFolder() {
    return g_initialFolder;
}

void CFolderDialog::SetInitialFolder(const char* folder) {
    // Longer paths are cut to 511 characters, one short of kInitialFolderLength.
    g_initialFolder = CString(folder).Left(kInitialFolderLength - 1);
}

BOOL CFolderDialog::WasAccepted() {
    return g_accepted;
}

CFolderDialog::CFolderDialog(const char* startPath, int mode, wxWindow* parent)
    : CDialog(IDD_FOLDER, parent), m_strFolderPath(CutAtLastSeparator(startPath ? startPath : "")),
      m_nMode(mode) {
    g_accepted = FALSE;
}

CFolderDialog::~CFolderDialog() {
    if (g_accepted)
        SetInitialFolder(CutAtLastSeparator(m_strFolderPath));
    // An empty path, or one that is no longer a folder, leaves the process's current folder alone.
    // A failed change is dropped, as a destructor has no caller to report it to.
    if (IsFolder(m_strFolderPath)) {
        std::error_code ignored;
        fs::current_path(fs::path(m_strFolderPath.str()), ignored);
    }
}

BOOL CFolderDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTitle(m_nMode == MODE_SELECT ? "Select Folder" : "Open Folder");
    SetDlgItemText(IDOK, m_nMode == MODE_SELECT ? "Select" : "Open");
    SetDlgItemText(IDC_FOLDER_NAME_LABEL, "Folder name:");
    if (wxWindow* types = GetDlgItem(IDC_FOLDER_FILE_TYPE)) {
        types->Hide();
        // The one entry matches no file, so only folders are listed.
        if (auto* choice = wxDynamicCast(types, wxChoice)) {
            choice->Append("Folders (*.zzz)");
            choice->SetSelection(0);
        }
    }
    if (auto* label = wxDynamicCast(GetDlgItem(IDC_FOLDER_TYPE_LABEL), wxStaticText)) {
        wxSize size = label->GetSize();
        label->SetSize(size.x + 200, size.y * 2);
        SetDlgItemText(IDC_FOLDER_TYPE_LABEL,
                       "Double Click any folder to open it. \nClick Select to select current folder.");
    }
    // Stays in the box only when ShowFolder below fails; otherwise OnFileNameChange replaces it.
    SetDlgItemText(IDC_FOLDER_FILE_NAME, m_strFolderPath);
    // The shared folder of the run first, else the folder of the start path, else the current one.
    CString start = g_initialFolder;
    if (!IsFolder(start))
        start = m_strFolderPath;
    if (!IsFolder(start))
        start = CurrentFolder();
    ShowFolder(start);
    return TRUE;
}

// A path that cannot be resolved or is no folder leaves the shown folder and the lists as they
// were. OnLookIn passes text out of m_lookIn, which FillLists clears, so the text has to be copied
// into a path before the lists are refilled.
void CFolderDialog::ShowFolder(const char* folder) {
    std::error_code error;
    fs::path path = fs::weakly_canonical(fs::absolute(fs::path(folder ? folder : ""), error), error);
    if (error || !fs::is_directory(path, error))
        return;
    m_strShownFolder = path.string();
    FillLists();
    // A new folder: nothing is selected in it yet.
    OnFileNameChange();
}

void CFolderDialog::FillLists() {
    if (auto* list = wxDynamicCast(GetDlgItem(IDC_FOLDER_LIST), wxListBox)) {
        // Names are collected and sorted first because a directory iterator promises no order.
        // Names starting with a dot are skipped, links to folders are kept since is_directory
        // follows them, and a read error ends the walk with the names found so far.
        std::vector<CString> names;
        std::error_code error;
        for (fs::directory_iterator it(fs::path(m_strShownFolder.str()), error), end; !error && it != end;
             it.increment(error)) {
            std::error_code kindError;
            CString name = it->path().filename().string();
            if (name.IsEmpty() || name[0] == '.' || !it->is_directory(kindError))
                continue;
            names.push_back(name);
        }
        std::sort(names.begin(), names.end(),
                  [](const CString& a, const CString& b) { return ::strcasecmp(a, b) < 0; });
        list->Clear();
        for (const CString& name : names)
            list->Append(ToWx(name));
    }
    if (auto* lookIn = wxDynamicCast(GetDlgItem(IDC_FOLDER_LOOK_IN), wxChoice)) {
        lookIn->Clear();
        m_lookIn.clear();
        // For "/home/a" this yields "/home/a", "/home" and "/"; the root is its own parent, which
        // ends the loop. Entry 0 is the shown folder, and OnLookIn relies on m_lookIn and the
        // choice having the same order.
        for (fs::path p(m_strShownFolder.str());; p = p.parent_path()) {
            m_lookIn.push_back(p.string());
            if (p == p.parent_path() || p.empty())
                break;
        }
        for (const CString& entry : m_lookIn)
            lookIn->Append(ToWx(entry));
        lookIn->SetSelection(0);
    }
}

void CFolderDialog::OnFileNameChange() {
    // The folder shown, or the folder selected in its list.
    m_strFolderPath = m_strShownFolder;
    if (auto* list = wxDynamicCast(GetDlgItem(IDC_FOLDER_LIST), wxListBox)) {
        int selected = list->GetSelection();
        if (selected != wxNOT_FOUND) {
            CString candidate =
                JoinFolder(m_strShownFolder, FromWx(list->GetString(static_cast<unsigned>(selected))));
            if (IsFolder(candidate)) {
                m_strFolderPath = candidate;
                // A selection is stored at once, before the dialog is answered; after OK the
                // destructor overwrites it with the parent of the chosen folder.
                SetInitialFolder(m_strFolderPath);
            }
        }
    }
    SetDlgItemText(IDC_FOLDER_FILE_NAME, m_strFolderPath);
}

void CFolderDialog::OnListSelect(wxCommandEvent&) {
    OnFileNameChange();
}

void CFolderDialog::OnListOpen(wxCommandEvent& event) {
    CString folder = JoinFolder(m_strShownFolder, FromWx(event.GetString()));
    if (IsFolder(folder))
        ShowFolder(folder);
}

void CFolderDialog::OnLookIn(wxCommandEvent& event) {
    int index = event.GetSelection();
    if (index >= 0 && index < static_cast<int>(m_lookIn.size()))
        ShowFolder(m_lookIn[static_cast<size_t>(index)]);
}

void CFolderDialog::OnUp(wxCommandEvent&) {
    fs::path shown(m_strShownFolder.str());
    // The root's parent is the root itself, so Up does nothing there.
    if (shown.has_parent_path() && shown.parent_path() != shown)
        ShowFolder(shown.parent_path().string().c_str());
}

void CFolderDialog::OnOK() {
    // A folder typed into the box counts when it exists; anything else is refused, not taken blindly.
    CString typed = GetDlgItemText(IDC_FOLDER_FILE_NAME).Trim();
    if (!typed.IsEmpty() && typed != m_strFolderPath) {
        // Text without a leading slash is taken relative to the shown folder: "img" typed in
        // "/home/a" becomes "/home/a/img".
        CString folder = (typed[0] == '/') ? typed : JoinFolder(m_strShownFolder, typed);
        if (!IsFolder(folder)) {
            CString text;
            text.Format("The folder \"%s\" does not exist.\nChoose a folder from the list.", typed.c_str());
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            if (auto* edit = wxDynamicCast(GetDlgItem(IDC_FOLDER_FILE_NAME), wxTextCtrl)) {
                edit->SetFocus();
                edit->SelectAll();
            }
            return;
        }
        std::error_code error;
        // Resolves dots and links, so ".." typed in "/home/a" returns "/home" rather than
        // "/home/a/..".
        fs::path canonical = fs::weakly_canonical(fs::path(folder.str()), error);
        m_strFolderPath = error ? folder : CString(canonical.string());
    }
    g_accepted = TRUE;
    EndDialog(IDOK);
}

void CFolderDialog::OnCancel() {
    g_accepted = FALSE;
    EndDialog(IDCANCEL);
}
