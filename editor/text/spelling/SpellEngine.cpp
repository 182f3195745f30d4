/*
 * Wraps one hunspell dictionary and cuts UTF-8 text into the words it is asked about. Open fills
 * m_handle and m_extraWordChars together, and the latter widens what IsWordChar accepts, so the
 * word boundaries depend on the dictionary loaded. ScanAddresses and FindWord both walk the text
 * with IsWordChar: the first leaves one flag per byte in m_address, the second reads those flags
 * to pass over addresses. Offsets and lengths are in bytes throughout.
 */
#include "editor/text/spelling/SpellEngine.h"

#include "platform/core/Utf8.h"

#include <hunspell.hxx>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <locale.h>
#include <sstream>
#include <wctype.h>

// The header only declares this struct, so code that includes it does not need the hunspell
// headers.
struct Hunhandle {
    Hunspell dictionary;
    Hunhandle(const char* aff, const char* dic) : dictionary(aff, dic) {}
};

namespace {

// The code point of the UTF-8 sequence at pos and its length; 0xFFFD and 1 for a broken sequence.
unsigned DecodeAt(const std::string& s, size_t pos, size_t& length) {
    size_t next = pos;
    const char32_t c = NextUtf8Char(s, next);
    length = next - pos;
    return c;
}

// Letters by Unicode, whatever locale the program runs in.
bool IsLetter(unsigned c) {
    // Created once and kept for the whole run. If the system has no such locale it stays null, and
    // only ASCII letters count as letters.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (c < 0x80)
        return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    // The checker reads one UTF-16 unit; characters beyond it are never letters there.
    if (c > 0xFFFF || !utf8)
        return false;
    return iswalpha_l(static_cast<wint_t>(c), utf8) != 0;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

CSpellEngine::CSpellEngine() = default;

// Defined here because deleting the handle needs the complete Hunhandle type.
CSpellEngine::~CSpellEngine() {
    delete m_handle;
}

BOOL CSpellEngine::Open(const char* language, const std::vector<std::string>& folders) {
    // The old dictionary goes first, so an Open that fails leaves the engine closed rather than on
    // the previous language.
    delete m_handle;
    m_handle = nullptr;
    m_extraWordChars.clear();
    const std::string lang = language ? language : "";
    // A language name is a file name, never a path.
    if (lang.empty() || lang.find('/') != std::string::npos || lang.find("..") != std::string::npos) {
        m_strError.Format("\"%s\" is not the name of a spelling dictionary.", lang.c_str());
        return FALSE;
    }
    std::vector<std::string> search = folders;
    if (const char* env = std::getenv("DICPATH")) {
        std::stringstream parts(env);
        for (std::string part; std::getline(parts, part, ':');)
            if (!part.empty())
                search.push_back(part);
    }
    search.push_back("/usr/share/hunspell");
    search.push_back("/usr/share/myspell/dicts");
    for (const std::string& folder : search) {
        const std::string aff = folder + "/" + lang + ".aff";
        const std::string dic = folder + "/" + lang + ".dic";
        if (!FileExists(aff) || !FileExists(dic))
            continue;
        auto handle = std::make_unique<Hunhandle>(aff.c_str(), dic.c_str());
        std::string encoding = handle->dictionary.get_dict_encoding();
        std::transform(encoding.begin(), encoding.end(), encoding.begin(), ::toupper);
        // The engine passes words to hunspell as UTF-8 bytes, so another encoding would not match.
        // This ends the search: later folders are not tried, and the unique_ptr frees the rejected
        // dictionary.
        if (encoding != "UTF-8") {
            m_strError.Format("The spelling dictionary \"%s\" is not in UTF-8 (%s) and cannot be used.",
                              dic.c_str(), encoding.c_str());
            return FALSE;
        }
        const std::string& wordChars = handle->dictionary.get_wordchars_cpp();
        // DecodeAt sets n to the length of the sequence just read, which moves i to the next
        // character.
        for (size_t i = 0, n = 0; i < wordChars.size(); i += n)
            m_extraWordChars.push_back(DecodeAt(wordChars, i, n));
        m_handle = handle.release();
        m_strError.Empty();
        return TRUE;
    }
    m_strError.Format("The spelling dictionary \"%s\" is not installed. Install the hunspell dictionary for "
                      "this language (for American English, the package hunspell-en-us).",
                      lang.c_str());
    return FALSE;
}

bool CSpellEngine::IsCorrect(const std::string& word) const {
    // With no dictionary open every word passes, so nothing is reported.
    return !m_handle || m_handle->dictionary.spell(word);
}

std::vector<std::string> CSpellEngine::Suggest(const std::string& word, size_t maxCount) const {
    if (!m_handle)
        return {};
    std::vector<std::string> list = m_handle->dictionary.suggest(word);
    // Only ever shortens the list; an unconditional resize would pad a short one with empty
    // strings.
    if (list.size() > maxCount)
        list.resize(maxCount);
    return list;
}

void CSpellEngine::AddWord(const std::string& word) {
    // The word goes into the dictionary in memory, not into its files, so a later Open drops it.
    if (m_handle && !word.empty())
        m_handle->dictionary.add(word);
}

bool CSpellEngine::IsWordChar(const std::string& text, size_t pos) const {
    if (pos >= text.size())
        return false;
    size_t n;
    const unsigned c = DecodeAt(text, pos, n);
    return IsLetter(c) ||
           std::find(m_extraWordChars.begin(), m_extraWordChars.end(), c) != m_extraWordChars.end();
}

void CSpellEngine::ScanAddresses(const std::string& text) {
    m_address.assign(text.size(), false);
    // A stretch of word characters and the punctuation of addresses is an address when it holds "@",
    // ":\" or "://", or starts with "/".
    size_t start = 0;
    bool inRun = false, address = false;
    size_t n = 1;
    // The extra pass at i == text.size() sees ch as '\0' and closes a run that reaches the end of
    // the text.
    for (size_t i = 0; i <= text.size(); i += n) {
        n = 1;
        if (i < text.size())
            DecodeAt(text, i, n);
        const char ch = i < text.size() ? text[i] : '\0';
        if (!inRun) {
            if (IsWordChar(text, i)) {
                inRun = true;
                start = i;
            } else if (ch == '/') {
                inRun = true;
                start = i;
                address = true;
            }
            continue;
        }
        if (ch == '@' || text.compare(i, 2, ":\\") == 0 || text.compare(i, 3, "://") == 0) {
            // The test for '\0' is needed because strchr also finds the terminator of its list,
            // which would keep the run open at the end.
            address = true;
        } else if (!(IsWordChar(text, i) || std::strchr("-_\\.:/~%*$[]?!0123456789", ch) != nullptr) ||
                   ch == '\0') {
            if (address)
                std::fill(m_address.begin() + static_cast<std::ptrdiff_t>(start),
                          m_address.begin() + static_cast<std::ptrdiff_t>(i), true);
            inRun = false;
            address = false;
        }
    }
}

bool CSpellEngine::FindWord(const std::string& text, size_t from, Word& word) {
    if (m_address.size() != text.size())
        ScanAddresses(text);
    // A from inside a word yields the rest of that word, so callers should pass the end of the
    // previous one.
    size_t i = from;
    while (i < text.size()) {
        if (!IsWordChar(text, i)) {
            ++i;
            continue;
        }
        const size_t start = i;
        size_t n;
        while (i < text.size()) {
            if (IsWordChar(text, i)) {
                DecodeAt(text, i, n);
                // Moves by whole characters, so the word never ends inside a UTF-8 sequence.
                // "don't" gives length 5, while the closing apostrophe of "dogs' " is left out
                // because no word character follows it.
                i += n;
            } else if (text[i] == '\'' && IsWordChar(text, i + 1)) {
                ++i; // an apostrophe between letters belongs to the word
            } else {
                break;
            }
        }
        // The first byte decides for the whole word. i is already past it, so the search goes on
        // behind it.
        if (m_address[start])
            continue;
        word.start = start;
        word.length = i - start;
        return true;
    }
    return false;
}
