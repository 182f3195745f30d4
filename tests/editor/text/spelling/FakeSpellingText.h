/*
 * Keeps the HTML as a plain string that a check reads and rewrites, while counters and lists note
 * each write, selection and end for a test to compare.
 */
#pragma once
// A text for the spelling tests: holds HTML and records what the check did with it.

#include "editor/text/spelling/SpellingText.h"

#include <string>
#include <vector>

class CFakeSpellingText : public ISpellingText {
public:
    explicit CFakeSpellingText(std::string html) : m_html(std::move(html)) {}
    CString GetSpellingHtml() override { return CString(m_html); }
    void SetSpellingHtml(const CString& html) override {
        m_html = html.str();
        ++m_sets;
    }
    // Word and occurrence are appended together, so one index in both lists means one call.
    void SelectSpellingWord(size_t offset, size_t length, const CString& word, int occurrence) override {
        m_selected.push_back(word.str());
        m_lastOffset = offset;
        m_lastLength = length;
        m_occurrences.push_back(occurrence);
    }
    void EndSpelling() override { ++m_ends; }

    std::string m_html;
    int m_sets = 0;
    int m_ends = 0;
    std::vector<std::string> m_selected;
    std::vector<int> m_occurrences;
    // Overwritten on each selection.
    size_t m_lastOffset = 0, m_lastLength = 0;
};
