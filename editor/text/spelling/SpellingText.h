#pragma once
// What the spelling dialog needs of a text it checks: the text's HTML, a way to put the corrected
// HTML back, and a way to show the user which word is being asked about. Text objects implement it.

#include "platform/core/CString.h"

#include <cstddef>

class ISpellingText {
public:
    virtual ~ISpellingText() = default;
    // The text's HTML as stored (UTF-8).
    virtual CString GetSpellingHtml() = 0;
    // The corrected HTML; called once after each step that changed the text, never with the same HTML.
    virtual void SetSpellingHtml(const CString& html) = 0;
    // Selects the word being asked about, or the one a change put in last. The offset and length are
    // in bytes of the text's plain form (the HTML without markup, entities decoded, block ends as line
    // breaks). A text that finds the word by searching has the word, and how many times it occurs
    // (matching case) in the text's nodes before it: searching from the start, each search going on
    // after the last match's first character, the word is the match after that many.
    virtual void SelectSpellingWord(size_t plainOffset, size_t plainLength, const CString& word,
                                    int occurrence) = 0;
    // The check of this text ended: the text lays itself out again.
    virtual void EndSpelling() {}
};
