/*
 * Puts a search and replace dialog over any ISearchTarget, and supplies the target for a plain
 * edit box. The constructors turn an editor or a text control into a target and build m_search on
 * it; without a target m_search stays null and the buttons do nothing. Each button first copies
 * the fields into m_search and then runs one operation, which reads and changes the text through
 * the target.
 */
#include "editor/text/ui/SearchReplaceDialog.h"

#include "editor/res/DialogIds.h"
#include "editor/text/ui/TextControl.h"
#include "editor/text/ui/TextControlEditor.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

namespace {
wxString ToWxText(const CString& text) {
    return wxString::FromUTF8(text.c_str());
}

CString FromWxText(const wxString& text) {
    return CString(std::string(text.utf8_str()));
}
} // namespace

// The text is handed over as char32_t units, so the positions the search works with are
// characters, not UTF-8 bytes.
std::u32string CEditBoxSearchTarget::GetSearchText() {
    return ToChars(FromWxText(m_pEdit->GetValue()));
}

void CEditBoxSearchTarget::GetSelection(int& start, int& end) {
    long from = 0, to = 0;
    m_pEdit->GetSelection(&from, &to);
    start = static_cast<int>(from);
    end = static_cast<int>(to);
}

void CEditBoxSearchTarget::SelectFound(int start, int end) {
    m_pEdit->SetSelection(start, end);
    // Scrolls a match that lies outside the visible part of the box into sight.
    m_pEdit->ShowPosition(start);
}

int CEditBoxSearchTarget::ReplaceRange(int start, int end, const CString& replacement) {
    m_pEdit->Replace(start, end, ToWxText(replacement));
    m_pEdit->MarkDirty();
    // The length is in characters, to match the positions: "né" is 3 bytes in UTF-8 but counts as
    // 2.
    return static_cast<int>(ToChars(replacement).size());
}

BOOL CEditBoxSearchTarget::SetWholeText(const std::u32string& text) {
    m_pEdit->ChangeValue(ToWxText(FromChars(text)));
    // ChangeValue clears the box's modified state, so it has to be marked again afterwards.
    m_pEdit->MarkDirty();
    return TRUE;
}

CSearchReplaceDialog::CSearchReplaceDialog(std::unique_ptr<ISearchTarget> target, wxWindow* parent)
    : CDialog(IDD_SEARCH_REPLACE, parent), m_target(std::move(target)) {
    // The search keeps working on *m_target, so the target must live as long as it does.
    if (m_target)
        m_search = std::make_unique<CSearchReplace>(*m_target);
}

CSearchReplaceDialog::CSearchReplaceDialog(CTextControlEditor* editor)
    : CSearchReplaceDialog(editor && editor->GetEditBox()
                               ? std::make_unique<CEditBoxSearchTarget>(editor->GetEditBox())
                               : nullptr,
                           editor) {}

CSearchReplaceDialog::CSearchReplaceDialog(CTextControl* control, wxWindow* parent)
    : CSearchReplaceDialog(control ? control->GetSearchRange() : nullptr, parent) {}

CSearchReplaceDialog::~CSearchReplaceDialog() = default;

BOOL CSearchReplaceDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // The size the dialog opens with becomes the smallest it can be resized to.
    SetMinSize(GetSize());
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnReplace(); }, IDC_SEARCH_REPLACE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnReplaceAll(); }, IDC_SEARCH_REPLACE_ALL);
    if (m_search)
        SetDlgItemText(IDC_SEARCH_FIND, m_search->GetInitialSearch());
    if (auto* find = wxDynamicCast(GetDlgItem(IDC_SEARCH_FIND), wxTextCtrl)) {
        find->SetFocus();
        // Selecting the initial text lets the user type over it at once.
        find->SelectAll();
    }
    return FALSE;
}

// Called before every operation, so edits made since the last press count. A missing checkbox
// means case is not matched.
void CSearchReplaceDialog::TakeFields() {
    if (!m_search)
        return;
    m_search->SetFind(GetDlgItemText(IDC_SEARCH_FIND));
    m_search->SetReplace(GetDlgItemText(IDC_SEARCH_REPLACE_WITH));
    auto* matchCase = wxDynamicCast(GetDlgItem(IDC_SEARCH_MATCH_CASE), wxCheckBox);
    m_search->SetMatchCase(matchCase && matchCase->GetValue());
}

void CSearchReplaceDialog::OnFindNext() {
    TakeFields();
    if (m_search)
        m_search->FindNext();
}

void CSearchReplaceDialog::OnReplace() {
    TakeFields();
    if (m_search)
        m_search->Replace();
}

void CSearchReplaceDialog::OnReplaceAll() {
    TakeFields();
    if (m_search)
        m_search->ReplaceAll();
}

void CSearchReplaceDialog::OnCancel() {
    // Closing returns IDOK once something has been replaced, so the caller can tell that the text
    // changed.
    EndDialog(m_search && m_search->IsReplaced() ? IDOK : IDCANCEL);
}
