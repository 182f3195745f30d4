#pragma once
// The spelling engine: a hunspell dictionary and the rule that cuts plain text into words. The words
// are cut as the hunspell program cuts them (letters, the dictionary's extra word characters, an
// apostrophe between letters; addresses, e-mail addresses and paths are skipped), so the words this
// engine reports are the words "hunspell -l" reports for the same text.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct Hunhandle;

class CSpellEngine {
public:
    CSpellEngine();
    ~CSpellEngine();
    CSpellEngine(const CSpellEngine&) = delete;
    CSpellEngine& operator=(const CSpellEngine&) = delete;

    // Opens the dictionary of the language (such as "en_US") from the first folder that holds both of
    // its files: the folders given, then those of $DICPATH, then the system's. FALSE with the reason
    // in GetError when there is none or it cannot be used.
    BOOL Open(const char* language, const std::vector<std::string>& folders = {});
    bool IsOpen() const { return m_handle != nullptr; }
    const CString& GetError() const { return m_strError; }

    bool IsCorrect(const std::string& word) const;
    // The dictionary's suggestions, best first, at most maxCount.
    std::vector<std::string> Suggest(const std::string& word, size_t maxCount) const;
    // Accepts the word for as long as the engine lives.
    void AddWord(const std::string& word);

    struct Word {
        size_t start = 0;
        size_t length = 0;
    };
    // Marks the stretches of the text that are addresses, which FindWord then skips. Call it for
    // every new or changed text before FindWord (FindWord itself only notices a change of length).
    void ScanAddresses(const std::string& text);
    // The next word of the plain text that starts at or after from; false when there is none.
    bool FindWord(const std::string& text, size_t from, Word& word);

private:
    bool IsWordChar(const std::string& text, size_t pos) const;

    Hunhandle* m_handle = nullptr;
    CString m_strError;
    std::vector<unsigned> m_extraWordChars; // the dictionary's WORDCHARS
    std::vector<bool> m_address;            // for each byte of the scanned text
};
