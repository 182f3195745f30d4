/*
 * Runs a spelling session behind a modal dialog. CheckTexts opens the dictionary, builds the
 * session and shows the dialog; each button handler then makes one session step and calls
 * ShowState, which redraws the controls from the session's mode. The session holds what is being
 * asked about, while the dialog itself keeps only m_bChangeAllowed, which decides whether the
 * Change buttons are on. The handlers for the steps need the session, which exists only while
 * CheckTexts runs.
 */
#include "editor/text/spelling/ui/SpellCheckDialog.h"

#include "editor/model/paths/Paths.h"
#include "editor/res/DialogIds.h"
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

CSpellCheckDialog::CSpellCheckDialog(wxWindow* parent) : CDialog(IDD_SPELL_CHECK, parent) {}

int CSpellCheckDialog::CheckTexts(const std::vector<ISpellingText*>& texts, const char* language) {
    // Opened anew for each run, which also drops words added to the engine in an earlier one.
    if (!m_engine.Open(language)) {
        CString message;
        message.Format(LoadStringById(IDS_SPELL_NO_DICTIONARY).c_str(), m_engine.GetError().c_str());
        GetUserPrompts().ShowError(message);
        return -1;
    }
    m_session = std::make_unique<CSpellCheckSession>(m_engine);
    for (ISpellingText* text : texts)
        m_session->AddText(text);
    m_session->SetUserDictionary(GetPath(PATH_USER_LEX, LoadStringById(IDS_SPELL_USER_LEX)));
    const int result = DoModal();
    // Done may come in the middle of a text: it gets what was changed so far.
    m_session->End();
    m_session.reset();
    return result;
}

BOOL CSpellCheckDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // The handlers are bound by control id on the dialog, so a click reaches them as the event
    // travels up from the button.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnStart(); }, IDC_SPELL_START);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnIgnore(); }, IDC_SPELL_IGNORE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnIgnoreAll(); }, IDC_SPELL_IGNORE_ALL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnChange(); }, IDC_SPELL_CHANGE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnChangeAll(); }, IDC_SPELL_CHANGE_ALL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteWord(); }, IDC_SPELL_DELETE_WORD);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, IDC_SPELL_ADD);
    Bind(
        wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelchangeSuggestions(); }, IDC_SPELL_SUGGESTIONS);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeReplacement(); }, IDC_SPELL_REPLACEMENT);
    if (wxWindow* start = GetDlgItem(IDC_SPELL_START))
        start->SetFocus();
    // FALSE tells the dialog that the focus has been set here and should stay.
    return FALSE;
}

void CSpellCheckDialog::Enable(int id, bool on) {
    if (wxWindow* control = GetDlgItem(id))
        control->Enable(on);
}

void CSpellCheckDialog::SetTitles(UINT wordTitle, UINT replaceTitle) {
    // A title id of 0 blanks the label, as ShowDoubledWord does for the replacement's.
    SetDlgItemText(IDC_SPELL_WORD_TITLE, wordTitle ? LoadStringById(wordTitle).c_str() : "");
    SetDlgItemText(IDC_SPELL_REPLACE_TITLE, replaceTitle ? LoadStringById(replaceTitle).c_str() : "");
}

std::string CSpellCheckDialog::GetReplacement() const {
    return GetDlgItemText(IDC_SPELL_REPLACEMENT).str();
}

// Brings the controls to a blank state before each new question. Clearing the list matters most:
// ShowState appends suggestions, so those of the last word would otherwise remain.
void CSpellCheckDialog::ResetButtons() {
    m_bChangeAllowed = false;
    for (int id : {IDC_SPELL_ADD, IDC_SPELL_IGNORE, IDC_SPELL_IGNORE_ALL, IDC_SPELL_CHANGE,
                   IDC_SPELL_CHANGE_ALL, IDC_SPELL_START, IDC_SPELL_DELETE_WORD})
        Enable(id, false);
    Enable(IDC_SPELL_REPLACEMENT, true);
    SetTitles(IDS_SPELL_WORD_NOT_FOUND, IDS_SPELL_REPLACE_WITH);
    if (auto* list = wxDynamicCast(GetDlgItem(IDC_SPELL_SUGGESTIONS), wxListBox))
        list->Clear();
    if (auto* word = wxDynamicCast(GetDlgItem(IDC_SPELL_WORD), wxTextCtrl))
        word->ChangeValue("");
    if (auto* replacement = wxDynamicCast(GetDlgItem(IDC_SPELL_REPLACEMENT), wxTextCtrl))
        replacement->ChangeValue("");
}

// For a word that was not found: Delete stays off, as it belongs to doubled words, and the Change
// buttons follow m_bChangeAllowed, which callers set first.
void CSpellCheckDialog::EnableWordButtons() {
    for (int id : {IDC_SPELL_ADD, IDC_SPELL_IGNORE, IDC_SPELL_IGNORE_ALL})
        Enable(id, true);
    Enable(IDC_SPELL_CHANGE, m_bChangeAllowed);
    Enable(IDC_SPELL_CHANGE_ALL, m_bChangeAllowed);
    Enable(IDC_SPELL_START, false);
    Enable(IDC_SPELL_DELETE_WORD, false);
    Enable(IDC_SPELL_REPLACEMENT, true);
    SetTitles(IDS_SPELL_WORD_NOT_FOUND, IDS_SPELL_REPLACE_WITH);
}

// A doubled word can only be ignored or deleted, so the replacement field and the other word
// buttons are off.
void CSpellCheckDialog::ShowDoubledWord() {
    for (int id : {IDC_SPELL_ADD, IDC_SPELL_IGNORE_ALL, IDC_SPELL_CHANGE, IDC_SPELL_CHANGE_ALL,
                   IDC_SPELL_START, IDC_SPELL_REPLACEMENT})
        Enable(id, false);
    Enable(IDC_SPELL_IGNORE, true);
    Enable(IDC_SPELL_DELETE_WORD, true);
    Enable(IDOK, true);
    SetTitles(IDS_SPELL_DUPLICATE_WORD, 0);
}

// Leaves Done as the only step and gives it the focus, so that Enter can close the dialog.
void CSpellCheckDialog::EnableDone() {
    for (int id : {IDC_SPELL_ADD, IDC_SPELL_IGNORE, IDC_SPELL_IGNORE_ALL, IDC_SPELL_CHANGE,
                   IDC_SPELL_CHANGE_ALL, IDC_SPELL_START, IDC_SPELL_DELETE_WORD})
        Enable(id, false);
    Enable(IDC_SPELL_REPLACEMENT, true);
    Enable(IDOK, true);
    SetTitles(IDS_SPELL_WORD_NOT_FOUND, IDS_SPELL_REPLACE_WITH);
    if (wxWindow* done = GetDlgItem(IDOK))
        done->SetFocus();
}

// The word buttons are turned off before the summary appears, and Done gets the focus only after
// the message box has closed.
void CSpellCheckDialog::FinishCheck() {
    ResetButtons();
    GetUserPrompts().MessageBox(m_session->GetSummary(), LoadStringById(IDS_PRODUCT_NAME), MB_OK);
    EnableDone();
}

void CSpellCheckDialog::ShowState() {
    ResetButtons();
    // TakeProblem is read once per step, and its message comes before the next word is shown.
    if (CString problem = m_session->TakeProblem(); !problem.IsEmpty())
        GetUserPrompts().ShowError(problem);
    switch (m_session->GetMode()) {
    case CSpellCheckSession::MODE_WORD_NOT_FOUND: {
        SetDlgItemText(IDC_SPELL_WORD, m_session->GetWord().c_str());
        if (auto* replacement = wxDynamicCast(GetDlgItem(IDC_SPELL_REPLACEMENT), wxTextCtrl))
            replacement->ChangeValue(wxString::FromUTF8(m_session->GetReplacement()));
        if (auto* list = wxDynamicCast(GetDlgItem(IDC_SPELL_SUGGESTIONS), wxListBox)) {
            for (const std::string& s : m_session->GetSuggestions())
                list->Append(wxString::FromUTF8(s));
        }
        // Set before EnableWordButtons, which reads it. The field was filled by ChangeValue, so no
        // text event sets it.
        m_bChangeAllowed = true;
        EnableWordButtons();
        // The focus starts on Ignore, so pressing Enter or Space does not change the text by
        // accident.
        if (wxWindow* ignore = GetDlgItem(IDC_SPELL_IGNORE))
            ignore->SetFocus();
        break;
    }
    case CSpellCheckSession::MODE_DOUBLED_WORD:
        SetDlgItemText(IDC_SPELL_WORD, m_session->GetWord().c_str());
        ShowDoubledWord();
        break;
    case CSpellCheckSession::MODE_FINISHED:
        FinishCheck();
        break;
    case CSpellCheckSession::MODE_IDLE:
        break;
    }
}

void CSpellCheckDialog::OnStart() {
    // Start may be called with no run in progress; it then does nothing.
    if (!m_session)
        return;
    // Blanks the old state first, so nothing stale can be pressed while CheckNext searches.
    ResetButtons();
    wxBusyCursor wait;
    m_session->CheckNext();
    ShowState();
}

void CSpellCheckDialog::OnIgnore() {
    // The busy cursor lasts until the handler returns, covering both the step and the search for
    // the next word.
    wxBusyCursor wait;
    m_session->Ignore();
    ShowState();
}

void CSpellCheckDialog::OnIgnoreAll() {
    wxBusyCursor wait;
    m_session->IgnoreAll();
    ShowState();
}

void CSpellCheckDialog::OnAdd() {
    wxBusyCursor wait;
    m_session->Add();
    ShowState();
}

void CSpellCheckDialog::OnChange() {
    // Read before the step, because ShowState clears the field and fills it for the next word.
    const std::string replacement = GetReplacement();
    wxBusyCursor wait;
    m_session->Change(replacement);
    ShowState();
}

void CSpellCheckDialog::OnChangeAll() {
    // Taken first for the same reason as in OnChange.
    const std::string replacement = GetReplacement();
    wxBusyCursor wait;
    m_session->ChangeAll(replacement);
    ShowState();
}

void CSpellCheckDialog::OnDeleteWord() {
    wxBusyCursor wait;
    m_session->DeleteWord();
    ShowState();
}

void CSpellCheckDialog::OnSelchangeSuggestions() {
    auto* list = wxDynamicCast(GetDlgItem(IDC_SPELL_SUGGESTIONS), wxListBox);
    // The list is filled only for a word not found, so a selection implies that such a word is
    // shown.
    if (!list || list->GetSelection() == wxNOT_FOUND)
        return;
    if (auto* replacement = wxDynamicCast(GetDlgItem(IDC_SPELL_REPLACEMENT), wxTextCtrl))
        replacement->ChangeValue(list->GetString(list->GetSelection()));
    // ChangeValue did not trigger OnChangeReplacement, so the Change buttons are allowed here
    // directly.
    m_bChangeAllowed = true;
    EnableWordButtons();
}

void CSpellCheckDialog::OnChangeReplacement() {
    // The field can also be typed in when no word is shown, such as after the check has finished;
    // the buttons then stay as they are.
    const bool wordShown = m_session && m_session->GetMode() == CSpellCheckSession::MODE_WORD_NOT_FOUND;
    m_bChangeAllowed = wordShown;
    if (wordShown)
        EnableWordButtons();
}
