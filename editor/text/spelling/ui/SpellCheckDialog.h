#pragma once
// The "Check Spelling" dialog: checks a list of texts word by word and lets the user ignore, add,
// change or delete each word reported; ends with a summary of the counts. The page view's Check
// Spelling command gathers the texts and calls CheckTexts.

#include "editor/text/spelling/SpellCheckSession.h"
#include "editor/text/spelling/SpellEngine.h"
#include "editor/text/spelling/SpellingText.h"
#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

#include <memory>
#include <vector>

class CSpellCheckDialog : public CDialog {
public:
    explicit CSpellCheckDialog(wxWindow* parent = nullptr);

    // Opens the dictionary of the language and runs the dialog over the texts, in order. The dialog's
    // end code; -1 when the dictionary could not be opened, which the user is told.
    int CheckTexts(const std::vector<ISpellingText*>& texts, const char* language = "en_US");

    // The run in progress, for the dialog's own handlers and for tests; null outside CheckTexts.
    const CSpellCheckSession* GetSession() const { return m_session.get(); }

    void OnStart();
    void OnIgnore();
    void OnIgnoreAll();
    void OnChange();
    void OnChangeAll();
    void OnDeleteWord();
    void OnAdd();
    void OnSelchangeSuggestions();
    void OnChangeReplacement();

protected:
    BOOL OnInitDialog() override;

private:
    void ResetButtons();
    void EnableWordButtons();
    void ShowDoubledWord();
    void EnableDone();
    void FinishCheck();
    // Shows what the session asks about after a step.
    void ShowState();
    void SetTitles(UINT wordTitle, UINT replaceTitle);
    void Enable(int id, bool on);
    std::string GetReplacement() const;

    CSpellEngine m_engine;
    std::unique_ptr<CSpellCheckSession> m_session;
    bool m_bChangeAllowed = false;
};
