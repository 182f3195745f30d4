#pragma once
// The "HTML Editor": HTML edited as plain text in a large edit box. The caller puts the HTML in with
// SetHTMLText, runs the dialog and takes the result with GetHTMLText after IDOK; Save without a change
// ends as Cancel, so the caller does not rewrite its HTML. Opened with an owner (the page view) the HTML
// shows one tag per line, and an imported page keeps only its body's content.

#include "platform/core/CString.h"
#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class wxTextCtrl;

class CTextControlEditor : public CDialog {
public:
    explicit CTextControlEditor(wxWindow* owner = nullptr);

    void SetHTMLText(const CString& text);
    void GetHTMLText(CString& out) const { out = m_strHTML; }
    BOOL IsFormatted() const { return m_bFormatted; }
    wxTextCtrl* GetEditBox() const;

    // Save: OK when the text was changed, else Cancel. A text over the limit is refused with a message.
    void OnOK() override;
    // Asks for a file and imports it in place of the selection.
    void OnImport();
    // Imports the file; FALSE (the box unchanged) when it cannot be read or holds less than two characters.
    BOOL ImportFile(const CString& path);
    void OnSearchReplace();
    void OnInsertFolderUrl();

protected:
    BOOL OnInitDialog() override;

private:
    void OnSize(wxSizeEvent& event);
    void ShowMenu();

    CString m_strHTML;
    BOOL m_bFormatted;
    wxSize m_lastClient;
};
