/*
 * Runs a resizable dialog in which the user edits one block of HTML source as plain text.
 * SetHTMLText fills m_strHTML before the dialog opens, OnInitDialog copies it into the edit box,
 * and OnOK brings the box's text back. Buttons, the context menu and Ctrl+F lead to shared
 * handlers, and the box's modified flag decides whether saving ends as IDOK or IDCANCEL.
 */
#include "editor/text/ui/TextControlEditor.h"

#include "editor/res/DialogIds.h"
#include "editor/res/StringIds.h"
#include "editor/text/HtmlSourceText.h"
#include "editor/text/SearchReplace.h"
#include "editor/text/ui/SearchReplaceDialog.h"

#include "platform/core/StringTable.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/font.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {
// The commands of the editor's menu, offered on the edit box's context menu.
enum : int {
    // Import, save and exit reuse the button ids, so these cover just the remaining entries.
    kMenuUndo = 32979,
    kMenuCut = 32980,
    kMenuCopy = 32981,
    kMenuPaste = 32982,
    kMenuSearch = 674,
    kMenuFolderUrl = 33049,
};

// FromUTF8 yields an empty string for invalid UTF-8, so the text must already be in that encoding.
wxString ToWxText(const CString& text) {
    return wxString::FromUTF8(text.c_str());
}

CString FromWxText(const wxString& text) {
    return CString(std::string(text.utf8_str()));
}

// The box shows single line feeds; the HTML keeps CR LF line ends.
CString ForBox(CString text) {
    text.Replace("\r\n", "\n");
    return text;
}

CString FromBox(CString text) {
    // Existing pairs are collapsed first so the second pass cannot double their CR: "a\r\nb\nc"
    // becomes "a\nb\nc", then "a\r\nb\r\nc".
    text.Replace("\r\n", "\n");
    text.Replace("\n", "\r\n");
    return text;
}

// The file filter of the readable types, in the toolkit's form.
wxString ReadableTypesFilter() {
    CString filter = LoadStringById(IDS_READABLE_FILE_TYPES);
    // The toolkit expects description and pattern pairs without a closing bar, so "Text|*.txt||"
    // is cut to "Text|*.txt". An empty filter ends the loop at once.
    while (filter.Right(1) == "|")
        filter = filter.Left(filter.GetLength() - 1);
    return ToWxText(filter);
}
} // namespace

// Having an owner switches on formatted mode, which reformats the source and reduces imports to
// their body content.
CTextControlEditor::CTextControlEditor(wxWindow* owner)
    : CDialog(IDD_HTML_EDITOR, owner), m_bFormatted(owner != nullptr) {}

wxTextCtrl* CTextControlEditor::GetEditBox() const {
    return wxDynamicCast(GetDlgItem(IDC_HTML_EDIT), wxTextCtrl);
}

// Leaves the edit box alone; a caller with the dialog open must refresh it, as ImportFile does.
void CTextControlEditor::SetHTMLText(const CString& text) {
    m_strHTML = m_bFormatted ? FormatHTMLSource(text) : text;
}

BOOL CTextControlEditor::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowStyleFlag(GetWindowStyleFlag() | wxRESIZE_BORDER);
    // The opening size becomes the minimum, and m_lastClient is recorded before OnSize is bound so
    // that the first change is measured from a real size.
    SetMinSize(GetSize());
    m_lastClient = GetClientSize();
    Bind(wxEVT_SIZE, &CTextControlEditor::OnSize, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDC_HTML_SAVE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(IDCANCEL); }, IDC_HTML_CANCEL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnImport(); }, IDC_HTML_IMPORT);
    // The hook sees keys before the focused edit box does. Skip passes on everything except plain
    // Ctrl+F.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetModifiers() == wxMOD_CONTROL &&
            (event.GetKeyCode() == 'F' || event.GetKeyCode() == 'f')) {
            OnSearchReplace();
            return;
        }
        event.Skip();
    });
    if (wxTextCtrl* box = GetEditBox()) {
        box->SetFont(wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)));
        box->SetMargins(6, 6);
        box->ChangeValue(ToWxText(ForBox(m_strHTML)));
        // Clears the modified flag so that loading the text does not count as an edit in OnOK.
        box->DiscardEdits();
        box->SetInsertionPoint(0);
        box->ShowPosition(0);
        box->SetFocus();
        box->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { ShowMenu(); });
    }
    return FALSE;
}

// Applies the size difference to the controls: growing from 600x400 to 650x430 enlarges the box by
// 50x30 and moves the buttons by the same amount, keeping their distance from the bottom right
// corner.
void CTextControlEditor::OnSize(wxSizeEvent& event) {
    event.Skip();
    const wxSize client = GetClientSize();
    const wxSize change = client - m_lastClient;
    m_lastClient = client;
    if (wxTextCtrl* box = GetEditBox())
        box->SetSize(box->GetSize() + change);
    for (int id : {IDC_HTML_SAVE, IDC_HTML_CANCEL, IDC_HTML_IMPORT})
        if (wxWindow* button = GetDlgItem(id))
            button->Move(button->GetPosition() + wxPoint(change.x, change.y));
}

void CTextControlEditor::OnOK() {
    wxTextCtrl* box = GetEditBox();
    if (!box) {
        EndDialog(IDCANCEL);
        return;
    }
    const CString text = FromBox(FromWxText(box->GetValue()));
    // The limit is tested on the CR LF form, where a line break takes two characters. On failure
    // the dialog stays open and m_strHTML keeps its earlier value.
    if (static_cast<int>(ToChars(text).size()) > CSearchReplace::kTextLimit) {
        CString message;
        message.Format(LoadStringById(IDS_HTML_TEXT_TOO_LONG).c_str(), CSearchReplace::kTextLimit);
        GetUserPrompts().ShowError(message);
        return;
    }
    m_strHTML = text;
    // An untouched box closes as IDCANCEL, so IDOK tells the caller there are edits to take.
    EndDialog(box->IsModified() ? IDOK : IDCANCEL);
}

BOOL CTextControlEditor::ImportFile(const CString& path) {
    wxTextCtrl* box = GetEditBox();
    std::ifstream in(path.str(), std::ios::binary);
    if (!box || !in) {
        CString message;
        message.Format(LoadStringById(IDS_HTML_IMPORT_FAILED).c_str(), path.c_str(), std::strerror(errno));
        GetUserPrompts().ShowError(message);
        return FALSE;
    }
    // Reads at most kTextLimit bytes; gcount then trims the buffer to what a shorter file
    // supplied.
    std::string bytes(static_cast<size_t>(CSearchReplace::kTextLimit), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    CString text = ImportedBytesToText(bytes);
    // Fewer than two characters count as nothing to import, and the box stays as it was.
    if (ToChars(text).size() < 2)
        return FALSE;
    if (m_bFormatted)
        text = ExtractBodyContent(text);
    long from = 0, to = 0;
    box->GetSelection(&from, &to);
    // Replaces the selection, or inserts at the caret when it is empty. The merged text then goes
    // through SetHTMLText as a whole, so m_strHTML changes here, ahead of any save.
    box->Replace(from, to, ToWxText(ForBox(text)));
    SetHTMLText(FromBox(FromWxText(box->GetValue())));
    box->ChangeValue(ToWxText(ForBox(m_strHTML)));
    // Must follow ChangeValue, which resets the modified flag; otherwise OnOK would treat the
    // import as no change.
    box->MarkDirty();
    return TRUE;
}

void CTextControlEditor::OnImport() {
    wxFileDialog dialog(nullptr, "Import", wxEmptyString, wxEmptyString, ReadableTypesFilter(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    ImportFile(FromWxText(dialog.GetPath()));
}

void CTextControlEditor::OnSearchReplace() {
    CSearchReplaceDialog search(this);
    if (search.DoModal() == IDOK)
        if (wxTextCtrl* box = GetEditBox())
            box->MarkDirty();
}

void CTextControlEditor::OnInsertFolderUrl() {
    if (wxTextCtrl* box = GetEditBox()) {
        long from = 0, to = 0;
        box->GetSelection(&from, &to);
        // With no selection, from equals to and the placeholder is inserted at the caret.
        box->Replace(from, to, "$thisfolderurl$");
        box->MarkDirty();
    }
}

void CTextControlEditor::ShowMenu() {
    wxTextCtrl* box = GetEditBox();
    if (!box)
        return;
    wxMenu menu;
    menu.Append(IDC_HTML_IMPORT, "Import");
    menu.AppendSeparator();
    menu.Append(IDC_HTML_SAVE, "Save HTML to object");
    menu.AppendSeparator();
    menu.Append(IDC_HTML_CANCEL, "Exit without saving");
    menu.AppendSeparator();
    menu.Append(kMenuUndo, "Undo/Redo\tCtrl+Z");
    menu.AppendSeparator();
    menu.Append(kMenuCut, "Cut\tCtrl+X");
    menu.Append(kMenuCopy, "Copy\tCtrl+C");
    menu.Append(kMenuPaste, "Paste\tCtrl+V");
    menu.AppendSeparator();
    menu.Append(kMenuSearch, "Search/Replace\tCtrl+F");
    menu.Append(kMenuFolderUrl, "$thisfolderurl$");
    // Blocks until the menu closes and returns the chosen id directly; dismissing it returns an id
    // that falls to the default case.
    const int chosen = box->GetPopupMenuSelectionFromUser(menu);
    switch (chosen) {
    case IDC_HTML_IMPORT:
        OnImport();
        break;
    case IDC_HTML_SAVE:
        OnOK();
        break;
    case IDC_HTML_CANCEL:
        EndDialog(IDCANCEL);
        break;
    case kMenuUndo:
        // One entry serves both directions: undo wins while available, so after a sole edit is
        // undone, choosing it again redoes that edit.
        if (box->CanUndo())
            box->Undo();
        else if (box->CanRedo())
            box->Redo();
        break;
    case kMenuCut:
        box->Cut();
        break;
    case kMenuCopy:
        box->Copy();
        break;
    case kMenuPaste:
        box->Paste();
        break;
    case kMenuSearch:
        OnSearchReplace();
        break;
    case kMenuFolderUrl:
        OnInsertFolderUrl();
        break;
    default:
        break;
    }
}
