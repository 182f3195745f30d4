#pragma once
// One run of the spelling check over a list of texts: the words reported one at a time and what the
// user does with each (ignore, ignore all, add, change, change all, delete), with the counts of the
// closing summary. Ignore All and Change All last for this run only; Add writes the user's dictionary.
// The texts are checked on plain copies; every change goes back into the text as HTML.

#include "editor/text/spelling/HtmlPlainText.h"
#include "editor/text/spelling/SpellEngine.h"
#include "editor/text/spelling/SpellingText.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CSpellCheckSession {
public:
    enum Mode { MODE_IDLE = 0, MODE_WORD_NOT_FOUND = 1, MODE_FINISHED = 2, MODE_DOUBLED_WORD = 3 };
    enum : size_t { MAX_SUGGESTIONS = 16 };

    explicit CSpellCheckSession(CSpellEngine& engine);

    // The texts of this run, in order; the session does not own them.
    void AddText(ISpellingText* text);
    // Reads the user's dictionary (one word a line) into the engine; Add appends to it. A missing file
    // is an empty dictionary.
    void SetUserDictionary(const CString& path);

    // Goes on to the next word to ask about, or to the end of the run.
    void CheckNext();
    void Ignore();
    void IgnoreAll();
    void Add();
    void Change(const std::string& replacement);
    void ChangeAll(const std::string& replacement);
    void DeleteWord();
    // Ends the run early (Done): the text being checked keeps the changes made so far.
    void End() { CloseText(); }

    Mode GetMode() const { return m_mode; }
    const std::string& GetWord() const { return m_word; }
    const std::vector<std::string>& GetSuggestions() const { return m_suggestions; }
    // The first suggestion, the proposed replacement.
    const std::string& GetReplacement() const { return m_replacement; }
    unsigned long GetObjectsChecked() const { return m_objectsChecked; }
    unsigned long GetErrorsFound() const { return m_errorsFound; }
    unsigned long GetWordsChanged() const { return m_wordsChanged; }
    // The closing message with the three counts.
    CString GetSummary() const;
    // A problem of the last step that the user should hear of (the user's dictionary could not be
    // written); empty when there was none. Taking it empties it.
    CString TakeProblem();

private:
    bool OpenNextText();
    void CloseText();
    // Puts the text in the current word's place; the check goes on after it. The change waits in
    // the list of edits until the pass stops, so a long text is rebuilt once a pass, not once a word.
    void ReplaceWord(const std::string& text, bool takeSpaces);
    // Applies the waiting edits to the copy.
    void ApplyEdits();
    void Publish();
    // Shows the text's plain range [start, start + length) in the text.
    void Select(size_t start, size_t length);
    bool IsDoubled(const CSpellEngine::Word& word) const;

    CSpellEngine& m_engine;
    std::vector<ISpellingText*> m_texts;
    size_t m_next = 0;                  // the next text to open
    ISpellingText* m_current = nullptr; // the text being checked
    CHtmlPlainText m_text;
    bool m_changed = false; // the current text changed since it last got its HTML
    size_t m_cursor = 0;    // where the search for the next word starts
    CSpellEngine::Word m_currentWord;
    size_t m_previousEnd = 0;   // where the word before the current one ends, for doubled words
    std::string m_previousWord; // that word as it now reads; empty for none
    std::vector<CHtmlPlainText::Edit> m_edits; // changes of this pass not yet in the copy

    Mode m_mode = MODE_IDLE;
    std::string m_word;
    std::string m_replacement;
    std::vector<std::string> m_suggestions;
    std::set<std::string> m_ignoreAll;
    std::map<std::string, std::string> m_changeAll;
    CString m_strUserDictionary;
    CString m_strProblem;

    unsigned long m_objectsChecked = 0;
    unsigned long m_errorsFound = 0;
    unsigned long m_wordsChanged = 0;
};
