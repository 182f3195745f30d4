#pragma once
// The rules of the Search / Replace dialog apart from its window: where the next occurrence lies, what a
// replacement does to the text and the counts the dialog reports. Its owner is either the HTML editor's
// edit box (plain text replaced by plain text) or the in-place editor's text (the replacement is HTML
// pasted over the occurrence); both are searched as a text of characters (code points).

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <string>
#include <utility>
#include <vector>

// What the dialog searches and changes.
class ISearchTarget {
public:
    virtual ~ISearchTarget() = default;
    // The text searched, one element per character.
    virtual std::u32string GetSearchText() = 0;
    // The selection in characters (start == end: the caret).
    virtual void GetSelection(int& start, int& end) = 0;
    // Selects the characters and scrolls them into view.
    virtual void SelectFound(int start, int end) = 0;
    // Replaces the characters [start, end) by the replacement; answers how many characters of the text
    // the replacement became, or -1 when it was refused (the text is then unchanged).
    virtual int ReplaceRange(int start, int end, const CString& replacement) = 0;
    // Takes a whole new text at once (Replace All in a plain-text owner); FALSE when the owner cannot,
    // and the replacements are then made one at a time.
    virtual BOOL SetWholeText(const std::u32string& /*text*/) { return FALSE; }
    // Replaces every range (ascending, not overlapping) by the replacement at once, as one change; FALSE
    // when the owner cannot, and the replacements are then made one at a time.
    virtual BOOL ReplaceRanges(const std::vector<std::pair<int, int>>& /*ranges*/,
                               const CString& /*replacement*/) {
        return FALSE;
    }
};

class CSearchReplace {
public:
    // The longest text a replacement may make, in characters: the edit box's limit.
    static constexpr int kTextLimit = 1024000;

    explicit CSearchReplace(ISearchTarget& target) : m_target(target) {}

    // The text selected when the dialog opens, which fills "Search for:" (empty without a selection).
    CString GetInitialSearch();

    void SetFind(const CString& find) { m_strFind = find; }
    void SetReplace(const CString& replace) { m_strReplace = replace; }
    void SetMatchCase(BOOL matchCase) { m_bMatchCase = matchCase; }
    const CString& GetFind() const { return m_strFind; }

    // Find Next: selects the next occurrence after the last one; past the last one the report is shown and
    // the search starts again at the beginning.
    void FindNext();
    // Replace: an occurrence that is selected is replaced and the next one found; otherwise the next one
    // is found and selected, to be replaced by the next press.
    void Replace();
    // Replaces every occurrence from the current one on, then reports.
    void ReplaceAll();
    // The position of the next occurrence after the search position, or -1 (the position then returns to
    // the beginning).
    int FindInText();

    // Something was replaced while the dialog ran (it then ends with OK).
    BOOL IsReplaced() const { return m_bReplaced; }
    int GetFound() const { return m_nFound; }
    int GetReplaced() const { return m_nReplaced; }
    int GetFoundPos() const { return m_nFoundPos; }
    int GetSearchPos() const { return m_nSearchPos; }

    // The report's text for the counts as they stand.
    CString GetReportText() const;

private:
    // Shows the report and starts again at the beginning.
    void ShowResult();
    void ReadText();
    // TRUE when the characters at start match the search text under the case rule.
    bool MatchesAt(const std::u32string& text, int start) const;
    // The selection when it is exactly an occurrence, else -1.
    int SelectedOccurrence();
    // Replaces the occurrence at pos; FALSE when the owner refused or the text would grow past the limit
    // (the user is told).
    BOOL ReplaceAt(int pos);
    void ReportTooLong();

    ISearchTarget& m_target;
    std::u32string m_text;
    std::u32string m_upperText; // m_text in upper case, for searches without Match case
    std::u32string m_find;
    BOOL m_bReplaced = FALSE;
    BOOL m_bFound = FALSE; // the last Find Next found an occurrence
    int m_nFoundPos = 0;
    int m_nPrevFound = 0;
    int m_nSearchPos = -1;
    int m_nFound = 0;
    int m_nReplaced = 0;
    bool m_bTextRead = false;
    CString m_strFind;
    CString m_strReplace;
    BOOL m_bMatchCase = FALSE;
};

// Text as characters and back.
std::u32string ToChars(const CString& text);
CString FromChars(const std::u32string& text);
