/*
 * Reads and changes ini files through calls shaped like the Windows private profile functions.
 * Each call resolves the file name, loads the whole file into a CIniText and works on its lines;
 * no parsed text is kept between calls, so an outside edit is seen by the next one. When a file
 * cannot be loaded, readers fall back to the default or an empty list, while the writer gives up.
 * A write must keep its order: lock the folder, load, change the lines, then replace the file
 * whole. Only the set of damage notes already printed outlives a call.
 */
#include "IniFile.h"

#include "AtomicFile.h"
#include "Folders.h"
#include "LastError.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace {

// Folds A to Z only, whatever the locale; bytes of UTF-8 letters beyond ASCII must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char ca = a[i], cb = b[i];
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<char>(cb - 'A' + 'a');
        if (ca != cb)
            return false;
    }
    return true;
}

// Returns a view into the caller's text, so that text must outlive the result. '\n' is not
// trimmed: lines are already split at it.
std::string_view Trim(std::string_view text) {
    size_t start = 0, end = text.size();
    while (start < end && (text[start] == ' ' || text[start] == '\t' || text[start] == '\r'))
        ++start;
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
        --end;
    return text.substr(start, end - start);
}

// One line of an ini file and what it holds.
struct IniLine {
    enum Kind { blank, comment, section, badSection, key };
    Kind kind = blank;
    // Write puts out this field alone; name and value are derived from it by Classify, so a line
    // is changed by classifying a new text, not by editing its fields.
    std::string text;  // the line as it stands, without its line break
    std::string name;  // section or key name, trimmed
    std::string value; // key value, trimmed
    // Tells "a" (no value, so a lookup falls back to the default) from "a=" (an empty value, which
    // is returned as such).
    bool hasValue = false;
};

// Holds the file as a list of lines, so comments, blank lines and unreadable lines survive a
// rewrite in their places. Indexes returned by the Find methods, and pointers from Keys, hold only
// until Set changes the list.
class CIniText {
public:
    void Parse(std::string_view data) {
        // The byte order mark is taken off so that it does not become part of the first line,
        // where it would hide a '[' header; Write puts it back.
        if (data.substr(0, 3) == "\xEF\xBB\xBF") {
            m_bom = true;
            data.remove_prefix(3);
        }
        size_t start = 0;
        while (start < data.size()) {
            size_t end = data.find('\n', start);
            if (end == std::string_view::npos)
                end = data.size();
            std::string_view line = data.substr(start, end - start);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            m_lines.push_back(Classify(line));
            // Steps over the '\n', so "a\n" yields one line and not a second, empty one.
            start = end + 1;
        }
    }

    std::string Write() const {
        std::string out = m_bom ? "\xEF\xBB\xBF" : "";
        for (const IniLine& line : m_lines) {
            out += line.text;
            // Each line ends in CR LF whatever it had before, and the last line gets a break even
            // if it had none.
            out += "\r\n";
        }
        return out;
    }

    bool IsDamaged(std::string& what) const {
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const IniLine& line = m_lines[i];
            if (line.kind == IniLine::badSection || line.text.find('\0') != std::string::npos) {
                char buffer[64];
                // Only the first bad line is named, counted from 1 as editors do.
                std::snprintf(buffer, sizeof buffer, "line %zu cannot be read", i + 1);
                what = buffer;
                return true;
            }
        }
        return false;
    }

    // Index of the first section of that name (blanks around it do not count); -1 when there is none.
    long FindSection(std::string_view name) const {
        // Where a section name occurs twice, the first one is used for both reading and writing;
        // keys under the second are out of reach by name.
        name = Trim(name);
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].kind == IniLine::section && EqualNoCase(m_lines[i].name, name))
                return static_cast<long>(i);
        return -1;
    }

    // One past the last line of the section that starts at the header.
    size_t SectionEnd(long header) const {
        size_t i = static_cast<size_t>(header) + 1;
        // A broken header such as "[abc" ends the section too, so the keys below it are not
        // mistaken for keys of the section above.
        while (i < m_lines.size() && m_lines[i].kind != IniLine::section &&
               m_lines[i].kind != IniLine::badSection)
            ++i;
        return i;
    }

    // The key is compared as given, so the caller trims it first; the names in the lines are
    // already trimmed.
    long FindKey(long header, std::string_view key) const {
        for (size_t i = static_cast<size_t>(header) + 1, end = SectionEnd(header); i < end; ++i)
            if (m_lines[i].kind == IniLine::key && EqualNoCase(m_lines[i].name, key))
                return static_cast<long>(i);
        return -1;
    }

    std::vector<std::string> SectionNames() const {
        std::vector<std::string> names;
        for (const IniLine& line : m_lines)
            if (line.kind == IniLine::section)
                names.push_back(line.name);
        return names;
    }

    std::vector<const IniLine*> Keys(long header) const {
        std::vector<const IniLine*> keys;
        for (size_t i = static_cast<size_t>(header) + 1, end = SectionEnd(header); i < end; ++i)
            if (m_lines[i].kind == IniLine::key)
                keys.push_back(&m_lines[i]);
        return keys;
    }

    // Changes the text; answers whether anything changed.
    bool Set(std::string_view section, std::string_view key, const char* value) {
        long header = FindSection(section);
        // A null view, unlike an empty one, asks for the whole section to go: its header and all
        // lines up to the next header, comments included.
        if (key.data() == nullptr) {
            if (header < 0)
                return false;
            m_lines.erase(m_lines.begin() + header, m_lines.begin() + static_cast<long>(SectionEnd(header)));
            return true;
        }
        // A null value removes the key. Only the first line of that name is erased, so a duplicate
        // further down would then be the one found.
        if (!value) {
            long at = header < 0 ? -1 : FindKey(header, key);
            if (at < 0)
                return false;
            m_lines.erase(m_lines.begin() + at);
            return true;
        }
        if (header < 0) {
            // A blank line sets the new section apart, unless the file is empty or already ends in
            // one.
            if (!m_lines.empty() && m_lines.back().kind != IniLine::blank)
                m_lines.push_back(Classify(""));
            m_lines.push_back(Classify("[" + std::string(section) + "]"));
            m_lines.push_back(Classify(std::string(key) + "=" + value));
            return true;
        }
        long at = FindKey(header, key);
        if (at >= 0) {
            IniLine& line = m_lines[static_cast<size_t>(at)];
            // Keeps the key's spelling from the file but not its spacing: setting 5 on "Size = 5"
            // gives "Size=5", which differs and counts as a change.
            std::string text = line.name + "=" + value;
            if (line.text == text)
                return false;
            line = Classify(text);
            return true;
        }
        // A new key goes after the last line of the section that is not blank.
        size_t insertAt = SectionEnd(header);
        // With "[A]", "x=1", "", "[B]" the section ends at 3; stepping back over the blank line
        // gives 2, so the key lands below "x=1" and the gap before "[B]" stays.
        while (insertAt > static_cast<size_t>(header) + 1 && m_lines[insertAt - 1].kind == IniLine::blank)
            --insertAt;
        m_lines.insert(m_lines.begin() + static_cast<long>(insertAt),
                       Classify(std::string(key) + "=" + value));
        return true;
    }

private:
    // The first character that is not blank decides the kind. Sole entry for building a line, so a
    // line made by Set has the same fields as one read from disk.
    static IniLine Classify(std::string_view text) {
        IniLine line;
        line.text = std::string(text);
        std::string_view body = Trim(text);
        if (body.empty()) {
            line.kind = IniLine::blank;
        } else if (body[0] == ';') {
            line.kind = IniLine::comment;
        } else if (body[0] == '[') {
            size_t close = body.find(']');
            if (close == std::string_view::npos) {
                line.kind = IniLine::badSection;
            } else {
                line.kind = IniLine::section;
                // Text after the first ']' is not part of the name but stays in the line's text,
                // so it is written back.
                line.name = std::string(Trim(body.substr(1, close - 1)));
            }
        } else {
            line.kind = IniLine::key;
            size_t eq = body.find('=');
            // Only the first '=' splits: "a=b=c" is key "a" with value "b=c". Without '=' the find
            // gives npos and the whole body becomes the name.
            line.name = std::string(Trim(body.substr(0, eq)));
            if (eq != std::string_view::npos) {
                line.hasValue = true;
                line.value = std::string(Trim(body.substr(eq + 1)));
            }
        }
        return line;
    }

    std::vector<IniLine> m_lines;
    bool m_bom = false;
};

// A bare name such as "user.ini" is placed in the program folder; a name with a slash of either
// kind is used as it stands. Null gives an empty path, which loads as an empty file and which the
// writer refuses.
CString ResolveIniPath(const char* fileName) {
    CString path = fileName ? fileName : "";
    path.Replace('\\', '/');
    if (!path.IsEmpty() && path.Find('/') < 0)
        path = GetProgramFolder() + "/" + path;
    return path;
}

// Reads and parses the file; a missing file is an empty one. A file that cannot be read, or that holds
// lines that cannot be read, is noted once on stderr; what can be read is used.
bool LoadIni(const CString& path, CIniText& ini, bool forWriting) {
    std::string data;
    ReadResult r = path.IsEmpty() ? ReadResult::missing : ReadWholeFile(path, data);
    // Shared by all calls in the process, because a file is loaded again for each value read and
    // would otherwise be reported each time. The key joins path and message, so a different fault
    // in the same file is still printed.
    static std::mutex s_mutex;
    static std::set<std::string> s_reported;
    auto note = [&](const std::string& what) {
        std::lock_guard<std::mutex> lock(s_mutex);
        if (s_reported.insert(path.str() + "\n" + what).second)
            std::fprintf(stderr,
                         "The settings file \"%s\" is damaged (%s); defaults are used for what cannot "
                         "be read.\n",
                         path.c_str(), what.c_str());
    };
    if (r == ReadResult::failed || r == ReadResult::tooLarge) {
        // The writer prints nothing, as it reports failure through its return value and the last
        // error.
        if (!forWriting)
            note(r == ReadResult::tooLarge ? "it is too large" : "it cannot be read");
        // Readers may ignore this and go on with the empty text. The writer must not: it would
        // replace the whole file with just the new key.
        return false;
    }
    ini.Parse(data);
    std::string what;
    if (!forWriting && ini.IsDamaged(what))
        note(what);
    return true;
}

// Takes off one matching pair of quotes, after trimming, so quotes protect outer blanks: "' x '"
// yields " x ". A lone quote or an unequal pair stays.
std::string StripQuotes(std::string value) {
    if (value.size() > 1 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

// A null default counts as empty, and trailing spaces are dropped from it; tabs and leading spaces
// stay.
std::string DefaultText(const char* defaultValue) {
    std::string text = defaultValue ? defaultValue : "";
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The size includes the terminator but the result does not: "hello" into 4 bytes stores "hel" and
// returns 3.
DWORD CopyString(const std::string& text, char* buffer, DWORD size) {
    if (!buffer || size == 0)
        return 0;
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

// Each item ends in '\0' and one more '\0' ends the list: "a", "bc" needs 6 bytes and returns 5.
DWORD CopyList(const std::vector<std::string>& items, char* buffer, DWORD size) {
    if (!buffer || size == 0)
        return 0;
    std::string joined;
    for (const std::string& item : items) {
        joined += item;
        joined += '\0';
    }
    if (joined.size() + 1 <= size) {
        std::memcpy(buffer, joined.data(), joined.size());
        buffer[joined.size()] = '\0';
        // An empty list still gets two zeros where they fit, so a caller that looks for the double
        // terminator finds it.
        if (joined.empty() && size > 1)
            buffer[1] = '\0';
        return static_cast<DWORD>(joined.size());
    }
    // With one byte, size - 2 would wrap round to a huge unsigned count in the memcpy below.
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    // A cut list still ends in two zeros: "a", "bc" into 5 bytes keeps 'a', '\0', 'b' and returns
    // 3, so the last item may be incomplete.
    std::memcpy(buffer, joined.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

// The value of a key, or nothing when the key is missing or has no '='. Names are trimmed as the
// writer trims them.
bool LookUp(const CIniText& ini, const char* section, const char* key, std::string& value) {
    long header = ini.FindSection(section);
    if (header < 0)
        return false;
    std::string_view name = Trim(key);
    if (name.empty())
        return false;
    for (const IniLine* line : ini.Keys(header)) {
        if (EqualNoCase(line->name, name)) {
            // The first line of that name settles it, even when a later duplicate has a value.
            if (!line->hasValue)
                return false;
            value = StripQuotes(line->value);
            return true;
        }
    }
    return false;
}

std::vector<std::string> KeyNames(const CIniText& ini, const char* section) {
    // Lines such as "=x" have no name and are left out: in a list buffer an empty item would look
    // like the end of the list.
    std::vector<std::string> names;
    long header = ini.FindSection(section);
    if (header >= 0)
        for (const IniLine* line : ini.Keys(header))
            if (!line->name.empty())
                names.push_back(line->name);
    return names;
}

std::vector<std::string> SectionLines(const CIniText& ini, const char* section) {
    // Lines are rebuilt from the trimmed parts, so "a = 1" is given as "a=1". Quotes stay here,
    // unlike in LookUp.
    std::vector<std::string> lines;
    long header = ini.FindSection(section);
    if (header >= 0)
        for (const IniLine* line : ini.Keys(header))
            lines.push_back(line->hasValue ? line->name + "=" + line->value : line->name);
    return lines;
}

bool HasLineBreak(const char* text) {
    return text && std::strpbrk(text, "\r\n") != nullptr;
}

// A key line that starts like a section header or a comment is read as one.
bool ReadsAsKey(const char* key) {
    // A '=' in the key would move the split: key "a=b" with value 1 is written "a=b=1" and reads
    // back as "a" with value "b=1".
    std::string_view name = Trim(key);
    return !name.empty() && name[0] != '[' && name[0] != ';' && name.find('=') == std::string_view::npos;
}

} // namespace

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* fileName) {
    CIniText ini;
    LoadIni(ResolveIniPath(fileName), ini, false);
    // A null section asks for the section names and a null key for the key names, both as a list;
    // the default is used as the only item when no key names are found.
    if (!section)
        return CopyList(ini.SectionNames(), buffer, size);
    if (!key) {
        std::vector<std::string> names = KeyNames(ini, section);
        if (names.empty()) {
            std::string text = DefaultText(defaultValue);
            if (!text.empty())
                names.push_back(text);
        }
        return CopyList(names, buffer, size);
    }
    std::string value;
    if (!*key || !LookUp(ini, section, key, value))
        value = DefaultText(defaultValue);
    return CopyString(value, buffer, size);
}

CString GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                const char* fileName) {
    CIniText ini;
    LoadIni(ResolveIniPath(fileName), ini, false);
    std::string value;
    // There is no list form here: a null section or key simply gives the default.
    if (!section || !key || !*key || !LookUp(ini, section, key, value))
        value = DefaultText(defaultValue);
    return CString(std::move(value));
}

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName) {
    // An empty default lets a missing or empty value be told from a number. Text that does not
    // start with a number, such as "abc", gives 0 and not the default.
    CString text = GetPrivateProfileString(section, key, "", fileName);
    if (text.IsEmpty())
        return static_cast<UINT>(defaultValue);
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    UINT value = 0;
    // Stops at the first character that is not a digit, so "12px" gives 12. The unsigned sum wraps
    // on overflow instead of being undefined.
    while (*p >= '0' && *p <= '9')
        value = value * 10u + static_cast<UINT>(*p++ - '0');
    // "-5" comes back as an unsigned value that turns into -5 when cast to int.
    return negative ? 0u - value : value;
}

DWORD GetPrivateProfileSection(const char* section, char* buffer, DWORD size, const char* fileName) {
    CIniText ini;
    LoadIni(ResolveIniPath(fileName), ini, false);
    std::vector<std::string> lines;
    // A null section leaves the list empty, which CopyList writes as bare terminators.
    if (section)
        lines = SectionLines(ini, section);
    return CopyList(lines, buffer, size);
}

std::vector<CString> GetPrivateProfileSection(const char* section, const char* fileName) {
    CIniText ini;
    LoadIni(ResolveIniPath(fileName), ini, false);
    std::vector<CString> result;
    if (section)
        for (std::string& line : SectionLines(ini, section))
            result.emplace_back(std::move(line));
    return result;
}

DWORD GetPrivateProfileSectionNames(char* buffer, DWORD size, const char* fileName) {
    CIniText ini;
    LoadIni(ResolveIniPath(fileName), ini, false);
    return CopyList(ini.SectionNames(), buffer, size);
}

std::vector<CString> GetPrivateProfileSectionNames(const char* fileName) {
    CIniText ini;
    LoadIni(ResolveIniPath(fileName), ini, false);
    std::vector<CString> result;
    for (std::string& name : ini.SectionNames())
        result.emplace_back(std::move(name));
    return result;
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName) {
    CString path = ResolveIniPath(fileName);
    // A section, key or value that would not read back as written is refused.
    if (path.IsEmpty() || !section || Trim(section).empty() || HasLineBreak(section) || HasLineBreak(key) ||
        HasLineBreak(value) || std::strchr(section, ']') || (key && !ReadsAsKey(key))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The resolved path always holds a '/', so the search succeeds. "/a/b.ini" gives "/a"; for
    // "/b.ini" the slash is at 0 and Left(1) keeps the root.
    CString folder = path.Left(path.ReverseFind('/') > 0 ? path.ReverseFind('/') : 1);
    CFileLock lock;
    // Locked before the load, so that two writers using this lock cannot both start from the same
    // old text and lose one another's change. Readers do not take it.
    if (!lock.Lock(folder))
        return FALSE;
    CIniText ini;
    if (!LoadIni(path, ini, true)) {
        SetLastError(ERROR_CANTREAD);
        return FALSE;
    }
    // A null key has to reach Set as a null view, which is its sign to delete the section.
    std::string_view keyView = key ? std::string_view(key) : std::string_view();
    // Nothing changed, as when a missing key is deleted or the same text is set again: this is a
    // success, and the file is not rewritten.
    if (!ini.Set(Trim(section), key ? Trim(keyView) : keyView, value)) {
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
    return WriteFileAtomically(path, ini.Write(), 0644);
}
