/*
 * Searches and replaces in a copy of the target's text, held as code points so that positions are
 * character indexes rather than UTF-8 byte offsets. m_text and its upper-case twin are read
 * together and must be read again after a change to the target. m_nSearchPos is the place of the
 * last hit, and a search begins one past it, so -1 means the start of the text. Finding, replacing
 * and reporting share this position and the counts, which ShowResult resets after the report.
 */
#include "editor/text/SearchReplace.h"

#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/core/Utf8.h"

namespace {
// Case folding of the Latin letters; other characters compare as they are.
char32_t Upper(char32_t c) {
    // Folding maps one character to one character, so a position found in the folded text is valid
    // in the original too.
    if (c >= 'a' && c <= 'z')
        return c - 32;
    // These Latin-1 letters have their capitals 32 below: 0xE9 becomes 0xC9. 0xF7 is the division
    // sign, and 0xFF has no capital in that block, so both stay as they are.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    return c;
}

std::u32string UpperOf(const std::u32string& text) {
    std::u32string out(text);
    for (char32_t& c : out)
        c = Upper(c);
    return out;
}
} // namespace

std::u32string ToChars(const CString& text) {
    std::u32string out;
    const std::string_view bytes = text.view();
    // NextUtf8Char moves p past the bytes it reads, so the loop has no step of its own.
    for (size_t p = 0; p < bytes.size();)
        out += NextUtf8Char(bytes, p);
    return out;
}

CString FromChars(const std::u32string& text) {
    std::string out;
    for (char32_t c : text)
        AppendUtf8(out, c);
    return CString(std::move(out));
}

void CSearchReplace::ReadText() {
    m_text = m_target.GetSearchText();
    m_upperText = UpperOf(m_text);
    m_bTextRead = true;
}

CString CSearchReplace::GetInitialSearch() {
    ReadText();
    int start = 0, end = 0;
    m_target.GetSelection(start, end);
    // A bare caret, or a selection that starts beyond the text, gives an empty string. An end
    // beyond the text is harmless, since substr stops at the last character.
    if (start < 0 || end <= start || start >= static_cast<int>(m_text.size()))
        return {};
    return FromChars(m_text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

bool CSearchReplace::MatchesAt(const std::u32string& text, int start) const {
    // The range is checked before any element is read, so a position taken from the selection may
    // be passed in unchecked.
    if (m_find.empty() || start < 0 || static_cast<size_t>(start) + m_find.size() > text.size())
        return false;
    for (size_t i = 0; i < m_find.size(); ++i) {
        const char32_t have = text[static_cast<size_t>(start) + i];
        if (m_bMatchCase ? have != m_find[i] : Upper(have) != Upper(m_find[i]))
            return false;
    }
    return true;
}

int CSearchReplace::FindInText() {
    if (!m_bTextRead)
        ReadText();
    // Kept as a member because FindNext and ReplaceAt take the length of the occurrence from it.
    m_find = ToChars(m_strFind);
    const std::u32string& text = m_bMatchCase ? m_text : m_upperText;
    const std::u32string find = m_bMatchCase ? m_find : UpperOf(m_find);
    // An empty search finds nothing rather than every position.
    const size_t from = static_cast<size_t>(m_nSearchPos + 1);
    const size_t at = find.empty() || from > text.size() ? std::u32string::npos : text.find(find, from);
    if (at == std::u32string::npos) {
        m_nSearchPos = 0;
        return -1;
    }
    m_nSearchPos = static_cast<int>(at);
    return m_nSearchPos;
}

void CSearchReplace::FindNext() {
    const int pos = FindInText();
    m_bFound = pos >= 0;
    // The report uses the counts gathered so far; ShowResult then clears them and moves back to
    // the start.
    if (pos < 0) {
        ShowResult();
        return;
    }
    m_target.SelectFound(pos, pos + static_cast<int>(m_find.size()));
    ++m_nFound;
    m_nPrevFound = m_nFoundPos;
    m_nFoundPos = pos;
}

int CSearchReplace::SelectedOccurrence() {
    if (!m_bTextRead)
        ReadText();
    // ReplaceAt and ReplaceAll rely on m_find being set here, even when the answer is -1.
    m_find = ToChars(m_strFind);
    int start = 0, end = 0;
    m_target.GetSelection(start, end);
    if (end - start != static_cast<int>(m_find.size()) || !MatchesAt(m_text, start))
        return -1;
    return start;
}

void CSearchReplace::ReportTooLong() {
    CString message;
    message.Format(LoadStringById(IDS_SEARCH_TEXT_TOO_LONG).c_str(), kTextLimit);
    GetUserPrompts().MessageBox(message, LoadStringById(IDS_SEARCH_REPLACE_CAPTION), MB_OK);
}

BOOL CSearchReplace::ReplaceAt(int pos) {
    const std::u32string replacement = ToChars(m_strReplace);
    const int findLength = static_cast<int>(m_find.size());
    // Checked before the target is touched, in 64 bits so the sum cannot overflow. At exactly
    // 1024000 characters, replacing 3 by 4 is refused and 3 by 3 is allowed.
    if (static_cast<long long>(m_text.size()) - findLength + static_cast<long long>(replacement.size()) >
        kTextLimit) {
        ReportTooLong();
        return FALSE;
    }
    const int inserted = m_target.ReplaceRange(pos, pos + findLength, m_strReplace);
    if (inserted < 0)
        return FALSE;
    // The positions after pos have shifted, so both copies of the text are read again before the
    // next search.
    ReadText();
    ++m_nReplaced;
    m_bReplaced = TRUE;
    // The next search starts at the first character after the inserted text.
    m_nSearchPos = pos + inserted - 1;
    // With pos 10 and 3 characters inserted, the search position becomes 12 and the next search
    // starts at 13. Inserted text is therefore not searched again, even if it contains the search
    // text.
    m_nFoundPos = pos + inserted;
    return TRUE;
}

void CSearchReplace::Replace() {
    if (m_strFind.IsEmpty())
        return;
    const int selected = SelectedOccurrence();
    if (selected < 0) {
        FindNext();
        return;
    }
    // After a refusal the selection stays where it is instead of moving on.
    if (ReplaceAt(selected))
        FindNext();
}

void CSearchReplace::ReplaceAll() {
    if (m_strFind.IsEmpty())
        return;
    // Called even when nothing is selected, because it also reads the text and sets m_find for the
    // lines below.
    int start = SelectedOccurrence();
    if (start < 0)
        start = m_nSearchPos + 1;
    // Matches are looked up in the folded text, but the pieces between them are copied from
    // m_text, so their case survives.
    const std::u32string& text = m_bMatchCase ? m_text : m_upperText;
    const std::u32string find = m_bMatchCase ? m_find : UpperOf(m_find);
    const std::u32string replacement = ToChars(m_strReplace);

    // A plain-text owner takes the whole result at once: one pass, however many occurrences.
    std::u32string result = m_text.substr(0, static_cast<size_t>(std::max(start, 0)));
    int count = 0;
    std::vector<std::pair<int, int>> ranges;
    size_t from = static_cast<size_t>(std::max(start, 0));
    // Stepping by the full length keeps the ranges ascending and apart. Replacing "one" by "1" in
    // "one two one" gives the ranges (0, 3) and (8, 11) and the result "1 two 1".
    for (size_t at;
         !find.empty() && from <= text.size() && (at = text.find(find, from)) != std::u32string::npos;
         from = at + find.size()) {
        result.append(m_text, from, at - from);
        result += replacement;
        ranges.emplace_back(static_cast<int>(at), static_cast<int>(at + find.size()));
        ++count;
        // The result can only grow, so a partial one over the limit settles the matter. The target
        // has not been changed yet.
        if (result.size() > static_cast<size_t>(kTextLimit)) {
            ReportTooLong();
            return;
        }
    }
    if (from < m_text.size())
        result.append(m_text, from, std::u32string::npos);
    if (result.size() > static_cast<size_t>(kTextLimit)) {
        ReportTooLong();
        return;
    }
    // The whole text is offered first and the list of ranges second; if both are refused, the loop
    // at the end does the work.
    if (count > 0 && (m_target.SetWholeText(result) || m_target.ReplaceRanges(ranges, m_strReplace))) {
        ReadText();
        m_nReplaced += count;
        m_bReplaced = TRUE;
        ShowResult();
        return;
    }
    if (count == 0) {
        ShowResult();
        return;
    }
    // One replacement at a time, each continuing after the text it inserted.
    m_nSearchPos = std::max(start, 0) - 1;
    // ReplaceAt moves the search position past what it inserted, so replacing "a" by "aa" still
    // comes to an end. If one replacement is refused, the earlier ones stay and no report is
    // shown.
    while (true) {
        const int pos = FindInText();
        if (pos < 0)
            break;
        if (!ReplaceAt(pos))
            return;
    }
    ShowResult();
}

CString CSearchReplace::GetReportText() const {
    CString text;
    // Replacements are tested first because Replace also counts the occurrences it finds on the
    // way.
    if (m_nReplaced > 0)
        text.Format(LoadStringById(IDS_SEARCH_REPLACED).c_str(), m_nReplaced, m_strFind.c_str(),
                    m_strReplace.c_str());
    else if (m_nFound > 0)
        text.Format(LoadStringById(IDS_SEARCH_ALL_FOUND).c_str(), m_strFind.c_str());
    else
        text = LoadStringById(IDS_SEARCH_NO_MATCHES);
    return text;
}

void CSearchReplace::ShowResult() {
    GetUserPrompts().MessageBox(GetReportText(), LoadStringById(IDS_SEARCH_REPLACE_CAPTION), MB_OK);
    // Cleared after the message, which is built from these counts. m_bReplaced is left alone, as
    // it covers the whole run of the dialog.
    m_nFound = 0;
    m_nReplaced = 0;
    m_nFoundPos = 0;
    m_nPrevFound = 0;
    m_nSearchPos = -1;
    m_bFound = FALSE;
    ReadText();
}
