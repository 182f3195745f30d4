/*
 * Walks through the texts word by word and stops where the user must decide. CheckNext opens
 * texts, settles what it can alone, and returns with m_mode set; the answering methods work only
 * in a fitting mode and call CheckNext again. Offsets count bytes of the plain text in m_text.
 * Replacements wait in m_edits while that copy stays unchanged, so the stored positions belong to
 * the unedited copy until ApplyEdits rebuilds it and shifts them. Publish therefore has to run
 * before Select.
 */
#include "editor/text/spelling/SpellCheckSession.h"

#include "editor/res/StringIds.h"
#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/core/SafeSaveFile.h"
#include "platform/core/StringTable.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace {

// The sizes are compared first, which also keeps the comparison from reading past the end of b.
bool SameWordIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// How many times the word occurs in the text before its last bytes, which are the word itself; a
// match may overlap the one before it.
int MatchesBefore(const std::string& text, const std::string& word) {
    int count = 0;
    // The text must end with the word, as Select arranges, or this subtraction could wrap. For "a
    // cat, cat" and "cat" the end is 7: the match at 2 counts, the one at 7 stops the loop, and
    // the result is 1.
    const size_t end = text.size() - word.size();
    for (size_t at = text.find(word); at < end; at = text.find(word, at + 1))
        ++count;
    return count;
}

} // namespace

CSpellCheckSession::CSpellCheckSession(CSpellEngine& engine) : m_engine(engine) {}

void CSpellCheckSession::AddText(ISpellingText* text) {
    if (text)
        m_texts.push_back(text);
}

void CSpellCheckSession::SetUserDictionary(const CString& path) {
    m_strUserDictionary = path;
    std::ifstream in(path.c_str());
    for (std::string line; std::getline(in, line);) {
        // A file with CR LF line ends would otherwise give words with a CR at their end.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_engine.AddWord(line);
    }
}

bool CSpellCheckSession::OpenNextText() {
    CloseText();
    if (m_next >= m_texts.size())
        return false;
    m_current = m_texts[m_next++];
    m_text.SetHtml(m_current->GetSpellingHtml().str());
    // The engine is given the new plain text before FindWord searches it. ApplyEdits does the same
    // after a rebuild.
    m_engine.ScanAddresses(m_text.GetPlain());
    m_cursor = 0;
    // Without this, the last word of one text could make the first word of the next look doubled.
    m_previousWord.clear();
    m_edits.clear();
    m_changed = false;
    ++m_objectsChecked;
    return true;
}

void CSpellCheckSession::CloseText() {
    // Makes a repeated call do nothing, as when the run is ended after its last text was closed.
    if (!m_current)
        return;
    // The text a change put in last stays selected, as the change left it.
    size_t start = 0;
    std::string last;
    if (!m_edits.empty() && !m_edits.back().text.empty()) {
        start = m_edits.back().start;
        // The last edit's start belongs to the unedited copy, so earlier edits move it by their
        // growth: if one turned 5 bytes into 7, a start of 20 becomes 22.
        for (size_t i = 0; i + 1 < m_edits.size(); ++i)
            start = start + m_edits[i].text.size() - m_edits[i].length;
        last = m_edits.back().text;
    }
    // Publishing empties m_edits, which is why start and last were copied out before.
    Publish();
    if (!last.empty())
        Select(start, last.size());
    m_current->EndSpelling();
    m_current = nullptr;
}

void CSpellCheckSession::ApplyEdits() {
    if (m_edits.empty())
        return;
    // Every waiting edit lies before the current word, so the positions move by their total.
    long long shift = 0;
    // The sum is signed because a replacement may be shorter than the word it replaces.
    for (const auto& edit : m_edits)
        shift += static_cast<long long>(edit.text.size()) - static_cast<long long>(edit.length);
    // The edits still hold offsets of the unedited copy, so they must go in together. They are
    // cleared below, or the next call would apply them again.
    m_text.SetHtml(m_text.ReplacePlain(m_edits));
    m_engine.ScanAddresses(m_text.GetPlain());
    m_edits.clear();
    m_cursor = static_cast<size_t>(static_cast<long long>(m_cursor) + shift);
    m_currentWord.start = static_cast<size_t>(static_cast<long long>(m_currentWord.start) + shift);
    m_previousEnd = static_cast<size_t>(static_cast<long long>(m_previousEnd) + shift);
}

void CSpellCheckSession::Publish() {
    ApplyEdits();
    // A text without changes does not get its HTML set again.
    if (m_current && m_changed) {
        m_current->SetSpellingHtml(CString(m_text.GetHtml()));
        m_changed = false;
    }
}

bool CSpellCheckSession::IsDoubled(const CSpellEngine::Word& word) const {
    // Words that touch are not doubled; at least one byte must lie between them.
    if (m_previousWord.empty() || m_previousEnd >= word.start)
        return false;
    const std::string& plain = m_text.GetPlain();
    // Only spaces between them: a line or block break ends the sentence's run of words.
    for (size_t i = m_previousEnd; i < word.start; ++i) {
        if (plain[i] != ' ' && plain[i] != '\t')
            return false;
    }
    const std::string& a = m_previousWord;
    const std::string b = plain.substr(word.start, word.length);
    // Repeated numbers such as "10 10" are not reported.
    const bool notANumber =
        std::any_of(b.begin(), b.end(), [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); });
    return notANumber && SameWordIgnoringCase(a, b);
}

void CSpellCheckSession::CheckNext() {
    m_word.clear();
    m_replacement.clear();
    m_suggestions.clear();
    if (m_mode == MODE_FINISHED)
        return;
    m_mode = MODE_IDLE;
    for (;;) {
        if (!m_current && !OpenNextText()) {
            m_mode = MODE_FINISHED;
            return;
        }
        CSpellEngine::Word word;
        // No word is left in this text. CloseText clears m_current, so the next round opens the
        // following text or finishes the run.
        if (!m_engine.FindWord(m_text.GetPlain(), m_cursor, word)) {
            CloseText();
            continue;
        }
        const std::string text = m_text.GetPlain().substr(word.start, word.length);
        // Must come before the lines below, which overwrite the previous word and its end with the
        // current one.
        const bool doubled = IsDoubled(word);
        m_currentWord = word;
        m_cursor = word.start + word.length;
        m_previousEnd = m_cursor;
        m_previousWord = text;
        // A doubled word is reported even when its spelling is on the ignore list or has a Change
        // All entry.
        if (!doubled && m_ignoreAll.count(text))
            continue;
        if (auto it = m_changeAll.find(text); !doubled && it != m_changeAll.end()) {
            // A word changed with Change All earlier in this run changes again without asking.
            ++m_errorsFound;
            // Uses m_currentWord, set above. The loop goes on without publishing, so a pass with
            // many such words rebuilds the text once.
            ReplaceWord(it->second, false);
            continue;
        }
        // Comes before the spelling test, because a doubled word is often spelled correctly and
        // would be passed over there.
        if (doubled) {
            ++m_errorsFound;
            m_word = text;
            m_mode = MODE_DOUBLED_WORD;
            break;
        }
        if (m_engine.IsCorrect(text))
            continue;
        ++m_errorsFound;
        m_word = text;
        m_suggestions = m_engine.Suggest(text, MAX_SUGGESTIONS);
        if (!m_suggestions.empty())
            m_replacement = m_suggestions.front();
        m_mode = MODE_WORD_NOT_FOUND;
        break;
    }
    // Moves m_currentWord into the rebuilt copy before it is selected. If a waiting edit added one
    // byte, a word at 12 is now selected at 13.
    Publish();
    Select(m_currentWord.start, m_currentWord.length);
}

void CSpellCheckSession::Select(size_t start, size_t length) {
    const std::string word = m_text.GetPlain().substr(start, length);
    // Passes the number of earlier matches along with the offset. They are counted in the node
    // text, which lacks the breaks made for tags.
    m_current->SelectSpellingWord(start, length, CString(word),
                                  MatchesBefore(m_text.GetNodeText(start) + word, word));
}

void CSpellCheckSession::ReplaceWord(const std::string& text, bool takeSpaces) {
    size_t start = m_currentWord.start;
    size_t end = start + m_currentWord.length;
    if (takeSpaces) {
        // A deleted word takes one run of spaces with it, so no double space is left behind.
        const std::string& plain = m_text.GetPlain();
        size_t s = start;
        // The spaces before the word are taken only back to the end of the last waiting edit,
        // because ReplacePlain needs ranges that do not overlap. In "the the cat" the second word
        // is at 4 to 7; the range becomes 3 to 7 and leaves "the cat".
        while (s > 0 && plain[s - 1] == ' ' &&
               (m_edits.empty() || s > m_edits.back().start + m_edits.back().length))
            --s;
        // No space could be taken in front, as at the start of a line, so the spaces after the
        // word go instead.
        if (s == start) {
            while (end < plain.size() && plain[end] == ' ')
                ++end;
        }
        start = s;
    }
    m_edits.push_back({start, end - start, text});
    // The search goes on after the replaced range, so the new text is not spell-checked itself.
    m_cursor = end;
    m_previousEnd = end;
    // The new text counts for the doubled-word test: with "teh the", changing the first word to
    // "the" makes the second one reported as doubled.
    m_previousWord = text;
    m_changed = true;
    ++m_wordsChanged;
}

void CSpellCheckSession::Ignore() {
    if (m_mode == MODE_WORD_NOT_FOUND || m_mode == MODE_DOUBLED_WORD)
        CheckNext();
}

void CSpellCheckSession::IgnoreAll() {
    if (m_mode != MODE_WORD_NOT_FOUND)
        return;
    // Kept with its case, so ignoring "teh" still reports "Teh".
    m_ignoreAll.insert(m_word);
    CheckNext();
}

void CSpellCheckSession::Add() {
    if (m_mode != MODE_WORD_NOT_FOUND)
        return;
    m_engine.AddWord(m_word);
    if (!m_strUserDictionary.IsEmpty()) {
        // The whole list is written anew beside the old one, so a failed write loses no word.
        std::string words;
        {
            std::ifstream in(m_strUserDictionary.c_str(), std::ios::binary);
            words.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // A last line without a line end would otherwise run together with the new word.
        if (!words.empty() && words.back() != '\n')
            words += '\n';
        words += m_word + "\n";
        bool saved = false;
        std::error_code ignored; // a folder that cannot be made shows as a failed save below
        std::filesystem::create_directories(std::filesystem::path(m_strUserDictionary.str()).parent_path(),
                                            ignored);
        try {
            CSafeSaveFile file;
            if (file.Create(m_strUserDictionary)) {
                file.Write(words.data(), static_cast<UINT>(words.size()));
                file.Commit();
                saved = true;
            }
        } catch (const CException&) {
            // reported below; the old list stays as it was
        }
        // Covers both a failed Create and an exception. The engine has the word already, so the
        // check goes on, and the message waits for TakeProblem.
        if (!saved) {
            m_strProblem.Format(LoadStringById(IDS_SPELL_USER_DICTIONARY_FAILED).c_str(), m_word.c_str(),
                                m_strUserDictionary.c_str());
        }
    }
    CheckNext();
}

void CSpellCheckSession::Change(const std::string& replacement) {
    if (m_mode != MODE_WORD_NOT_FOUND)
        return;
    // The replacement may be a reference to m_replacement, which CheckNext clears. ReplaceWord has
    // copied it by then, so this order must stay.
    ReplaceWord(replacement, false);
    CheckNext();
}

void CSpellCheckSession::ChangeAll(const std::string& replacement) {
    if (m_mode != MODE_WORD_NOT_FOUND)
        return;
    // Stored under the word as it is spelled in the text, case included. CheckNext looks it up for
    // later words, in the following texts too.
    m_changeAll[m_word] = replacement;
    ReplaceWord(replacement, false);
    CheckNext();
}

void CSpellCheckSession::DeleteWord() {
    // Offered for a doubled word only; a misspelled word is deleted by changing it to nothing.
    if (m_mode != MODE_DOUBLED_WORD)
        return;
    ReplaceWord(std::string(), true);
    CheckNext();
}

CString CSpellCheckSession::GetSummary() const {
    CString summary;
    // The counts must stay in the order of the placeholders in the string resource.
    summary.Format(LoadStringById(IDS_SPELL_SUMMARY).c_str(), m_objectsChecked, m_errorsFound,
                   m_wordsChanged);
    return summary;
}

CString CSpellCheckSession::TakeProblem() {
    CString problem = m_strProblem;
    m_strProblem.Empty();
    return problem;
}
