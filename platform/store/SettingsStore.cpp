/*
 * Holds settings as one tree of named keys and typed values per root, and stores each tree as
 * REGEDIT4 text in a file of its own. Lookups go through CSettingsStore::Read, which parses the
 * file again only when its identity has changed and hands the cached tree to a callback. Changes
 * go through CSettingsStore::Update, which takes a file lock, parses the current file into a
 * private tree, applies the change and replaces the file, then drops the cache. One mutex guards
 * the state of both hives and is not recursive, so a callback given to Read must not call back
 * into the store. Damaged lines are skipped and reported, and the damaged original is copied aside
 * before a write replaces it.
 */
#include "SettingsStore.h"

#include "AtomicFile.h"
#include "Folders.h"
#include "LastError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Folds ASCII letters only and ignores the locale, so names compare the same in every process.
// Bytes of multi-byte characters stay as they are and must match exactly.
char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

// Orders subkeys without regard to ASCII case; where one name is a prefix of the other, the
// shorter comes first, so "Ab" sorts before "abc".
bool LessNoCase(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Comparing as unsigned puts bytes from 0x80 up after ASCII, whether or not plain char is
        // signed on the platform.
        auto ca = static_cast<unsigned char>(FoldCase(a[i]));
        auto cb = static_cast<unsigned char>(FoldCase(b[i]));
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

// Splits on backslashes and drops empty parts, so "\a\\b\" gives "a" and "b". Null, empty and
// all-backslash paths give no parts, which the callers treat as the root of the tree.
std::vector<std::string> SplitKeyPath(const char* path) {
    std::vector<std::string> parts;
    std::string current;
    for (const char* p = path ? path : ""; *p; ++p) {
        if (*p == '\\') {
            if (!current.empty())
                parts.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it must be cleared before the next
            // part is collected.
            current.clear();
        } else {
            current += *p;
        }
    }
    if (!current.empty())
        parts.push_back(std::move(current));
    return parts;
}

// Key and value names must fit on one line of the file.
bool IsStorableName(const char* name) {
    for (const char* p = name ? name : ""; *p; ++p)
        if (*p == '\n' || *p == '\r')
            return false;
    return true;
}

// Backslashes pass, since they separate the parts of the path; only line breaks are refused, as
// they would split the "[...]" line that WriteKey produces.
bool IsStorableKeyPath(const char* path) {
    return IsStorableName(path);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Values and keys

CRegValue CRegValue::String(const char* text, DWORD type) {
    // A null text gives an empty string value. The terminator is not part of m_data; WriteKey adds
    // one when it has to write the text as bytes.
    CRegValue v;
    v.m_type = type;
    v.m_data = text ? text : "";
    return v;
}

// Stores the number as four bytes, lowest first, whatever the byte order of the machine: 258
// becomes 02 01 00 00. GetDWord reverses this.
CRegValue CRegValue::DWord(DWORD value) {
    CRegValue v;
    v.m_type = REG_DWORD;
    for (int i = 0; i < 4; ++i)
        v.m_data += static_cast<char>((value >> (8 * i)) & 0xFF);
    return v;
}

CRegValue CRegValue::Binary(const void* data, size_t size) {
    CRegValue v;
    v.m_type = REG_BINARY;
    if (data && size)
        v.m_data.assign(static_cast<const char*>(data), size);
    return v;
}

// Succeeds only for a REG_DWORD of exactly four bytes, as a "hex(4):" line can give that type any
// length. On failure the caller's variable is left untouched.
BOOL CRegValue::GetDWord(DWORD& value) const {
    if (m_type != REG_DWORD || m_data.size() != 4)
        return FALSE;
    value = 0;
    // The cast to unsigned char stops a byte from 0x80 up being sign-extended, which would set all
    // the higher bits of the result.
    for (int i = 0; i < 4; ++i)
        value |= static_cast<DWORD>(static_cast<unsigned char>(m_data[static_cast<size_t>(i)])) << (8 * i);
    return TRUE;
}

// The result points into m_values, so it holds only until the next change to this key's values. A
// null name means the same as an empty one, the value written as "@".
const CRegValue* CRegKeyNode::FindValue(const char* name) const {
    std::string_view n = name ? name : "";
    for (const auto& [valueName, value] : m_values)
        if (EqualNoCase(valueName.view(), n))
            return &value;
    return nullptr;
}

// An existing value keeps its place and the spelling of its first name, and only type and data
// change. New values go to the end, so values are written in the order they were added.
void CRegKeyNode::SetValue(const char* name, CRegValue value) {
    std::string_view n = name ? name : "";
    for (auto& [valueName, existing] : m_values) {
        if (EqualNoCase(valueName.view(), n)) {
            existing = std::move(value);
            return;
        }
    }
    m_values.emplace_back(CString(n), std::move(value));
}

bool CRegKeyNode::DeleteValue(const char* name) {
    std::string_view n = name ? name : "";
    auto it = std::find_if(m_values.begin(), m_values.end(),
                           [&](const auto& entry) { return EqualNoCase(entry.first.view(), n); });
    if (it == m_values.end())
        return false;
    m_values.erase(it);
    return true;
}

// Looks at direct children only; the name is not split at backslashes. Find does the walk along a
// path.
CRegKeyNode* CRegKeyNode::FindSubKey(const char* name) const {
    std::string_view n = name ? name : "";
    for (const auto& key : m_subkeys)
        if (EqualNoCase(key->m_name.view(), n))
            return key.get();
    return nullptr;
}

// Returns the existing child if the name matches in any case. The node lives on the heap behind
// its unique_ptr, so the reference stays valid when later siblings are inserted and the list
// shifts.
CRegKeyNode& CRegKeyNode::CreateSubKey(const char* name) {
    if (CRegKeyNode* existing = FindSubKey(name))
        return *existing;
    auto node = std::make_unique<CRegKeyNode>(CString(name));
    // Inserting at the sorted position keeps m_subkeys ordered by LessNoCase at all times. The
    // order of the written file and of EnumKeys rests on this.
    auto at = std::upper_bound(m_subkeys.begin(), m_subkeys.end(), node, [](const auto& a, const auto& b) {
        return LessNoCase(a->m_name.view(), b->m_name.view());
    });
    return **m_subkeys.insert(at, std::move(node));
}

// Removes the child with everything below it, as each node owns its subkeys. Pointers into that
// subtree are dead afterwards.
bool CRegKeyNode::DeleteSubKey(const char* name) {
    std::string_view n = name ? name : "";
    auto it = std::find_if(m_subkeys.begin(), m_subkeys.end(),
                           [&](const auto& key) { return EqualNoCase(key->m_name.view(), n); });
    if (it == m_subkeys.end())
        return false;
    m_subkeys.erase(it);
    return true;
}

// An empty or null path finds this node itself. The walk ends with null at the first part that has
// no match.
CRegKeyNode* CRegKeyNode::Find(const char* path) const {
    const CRegKeyNode* node = this;
    for (const std::string& part : SplitKeyPath(path)) {
        node = node->FindSubKey(part.c_str());
        if (!node)
            return nullptr;
    }
    // The tree is walked as const, but one lookup serves both readers and the callbacks of Update
    // that change the node found.
    return const_cast<CRegKeyNode*>(node);
}

// Adds whatever parts of the path are missing and keeps those that exist; an empty path returns
// this node.
CRegKeyNode& CRegKeyNode::Create(const char* path) {
    CRegKeyNode* node = this;
    for (const std::string& part : SplitKeyPath(path))
        node = &node->CreateSubKey(part.c_str());
    return *node;
}

// Values of the source win over values of the same name here, while values and subkeys found only
// here stay. The source must not lie within the tree being changed, because the loops would then
// run over lists that grow; CopyKey passes a clone for this reason.
void CRegKeyNode::MergeFrom(const CRegKeyNode& source) {
    for (const auto& [name, value] : source.m_values)
        SetValue(name, value);
    for (const auto& key : source.m_subkeys)
        CreateSubKey(key->m_name).MergeFrom(*key);
}

std::unique_ptr<CRegKeyNode> CRegKeyNode::Clone() const {
    auto copy = std::make_unique<CRegKeyNode>(m_name);
    copy->m_values = m_values;
    // The source's children are already sorted, so appending their clones in turn keeps the order
    // without searching for each place.
    for (const auto& key : m_subkeys)
        copy->m_subkeys.push_back(key->Clone());
    return copy;
}

// Counts this key as one, plus its values, plus the same for each subkey: a key with two values
// and one empty subkey gives 1 + 2 + 1 = 4.
size_t CRegKeyNode::CountEntries() const {
    size_t count = 1 + m_values.size();
    for (const auto& key : m_subkeys)
        count += key->CountEntries();
    return count;
}

// ---------------------------------------------------------------------------------------------------
// The REGEDIT4 text

namespace {

const char kHeader[] = "REGEDIT4";

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Moves pos past spaces and tabs and stops at the end of the text at the latest, so callers must
// still compare pos with the size before reading a character.
void SkipBlanks(std::string_view text, size_t& pos) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
}

// Reads a quoted string at pos (which holds the opening quote); only \\ and \" are escapes.
bool ReadQuoted(std::string_view text, size_t& pos, std::string& out, const char*& error) {
    out.clear();
    ++pos;
    while (pos < text.size()) {
        char c = text[pos++];
        if (c == '"')
            return true;
        if (c == '\\') {
            // A backslash at the very end counts as an unknown escape too; the size is tested
            // first so that text[pos] is not read past the end.
            if (pos >= text.size() || (text[pos] != '\\' && text[pos] != '"')) {
                error = "unknown escape in a quoted string";
                return false;
            }
            // Takes the escaped character as it stands, so an escaped quote does not end the
            // string.
            out += text[pos++];
        } else {
            out += c;
        }
    }
    error = "unterminated quoted string";
    return false;
}

// Reads two-digit bytes separated by commas, with blanks allowed around each: "0a, ff" gives two
// bytes. Empty text is valid and gives no bytes, but a comma must be followed by another byte.
bool ReadHexBytes(std::string_view text, std::string& out, const char*& error) {
    out.clear();
    size_t pos = 0;
    SkipBlanks(text, pos);
    if (pos >= text.size())
        return true;
    for (;;) {
        SkipBlanks(text, pos);
        // The length test comes first, so both digits exist before they are read. A lone digit at
        // the end is an error, not a short byte.
        if (pos + 2 > text.size() || HexDigit(text[pos]) < 0 || HexDigit(text[pos + 1]) < 0) {
            error = "bad hex byte";
            return false;
        }
        out += static_cast<char>(HexDigit(text[pos]) * 16 + HexDigit(text[pos + 1]));
        pos += 2;
        SkipBlanks(text, pos);
        if (pos >= text.size())
            return true;
        if (text[pos] != ',') {
            error = "bad hex byte list";
            return false;
        }
        ++pos;
    }
}

std::string TrimRight(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
        --end;
    return std::string(text.substr(0, end));
}

// Parses the data after '=' of a value line; continuation lines of hex data are already joined.
bool ParseData(std::string_view data, CRegValue& value, const char*& error) {
    size_t pos = 0;
    SkipBlanks(data, pos);
    data = data.substr(pos);
    if (!data.empty() && data[0] == '"') {
        size_t p = 0;
        std::string text;
        if (!ReadQuoted(data, p, text, error))
            return false;
        SkipBlanks(data, p);
        // After the closing quote only blanks may follow; anything else makes the whole value
        // invalid.
        if (p != data.size()) {
            error = "text after a quoted string";
            return false;
        }
        value = CRegValue::String(text.c_str());
        // String() takes a C string and would stop at a NUL, so the full text is set once more
        // from the std::string.
        value.m_data = text;
        return true;
    }
    if (data.substr(0, 6) == "dword:") {
        std::string_view digits = data.substr(6);
        std::string trimmed = TrimRight(digits);
        // Eight hex digits fill 32 bits exactly, so this limit keeps the sum below from
        // overflowing. Fewer digits are accepted: "dword:1f" gives 1 * 16 + 15 = 31.
        if (trimmed.empty() || trimmed.size() > 8) {
            error = "bad dword";
            return false;
        }
        DWORD v = 0;
        for (char c : trimmed) {
            int d = HexDigit(c);
            if (d < 0) {
                error = "bad dword";
                return false;
            }
            v = v * 16 + static_cast<DWORD>(d);
        }
        value = CRegValue::DWord(v);
        return true;
    }
    if (data.substr(0, 3) == "hex") {
        size_t p = 3;
        DWORD type = REG_BINARY;
        // Plain "hex:" means REG_BINARY; "hex(n):" names the type in hex digits. As with dwords,
        // at most eight digits are taken so that the type fits.
        if (p < data.size() && data[p] == '(') {
            size_t close = data.find(')', p);
            if (close == std::string_view::npos || close == p + 1 || close - p - 1 > 8) {
                error = "bad hex type";
                return false;
            }
            type = 0;
            for (size_t i = p + 1; i < close; ++i) {
                int d = HexDigit(data[i]);
                if (d < 0) {
                    error = "bad hex type";
                    return false;
                }
                type = type * 16 + static_cast<DWORD>(d);
            }
            p = close + 1;
        }
        if (p >= data.size() || data[p] != ':') {
            error = "bad hex value";
            return false;
        }
        std::string bytes;
        if (!ReadHexBytes(data.substr(p + 1), bytes, error))
            return false;
        // The value is filled only after all bytes were read, so a bad list leaves it unchanged.
        value.m_type = type;
        value.m_data = std::move(bytes);
        // Texts stored as bytes carry their terminator; the value holds the text alone.
        if ((type == REG_SZ || type == REG_EXPAND_SZ) && !value.m_data.empty() && value.m_data.back() == '\0')
            value.m_data.pop_back();
        return true;
    }
    error = "unknown value form";
    return false;
}

// Doubles backslashes and escapes quotes, the two escapes ReadQuoted accepts: C:\a is written as
// "C:\\a". Line breaks are not escaped, so callers must keep them out.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// Appends the bytes as hex pairs and breaks long lists with a backslash and a two-blank indent,
// the form Parse joins again. The first line is measured with the value's name included.
void AppendHex(std::string& line, const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    size_t column = line.size();
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        line += digits[b >> 4];
        line += digits[b & 15];
        column += 2;
        // A break comes only after a comma and only when another byte follows, so the last line
        // never ends in a backslash.
        if (i + 1 < bytes.size()) {
            line += ',';
            ++column;
            // A continuation line starts at column 2 and each byte with its comma takes three
            // columns, so 25 bytes reach 2 + 75 = 77 and cause the next break.
            if (column > 76) {
                line += "\\\n  ";
                column = 2;
            }
        }
    }
}

// Writes one section for the key and then its subkeys, depth first. Each section carries the full
// path, so Parse needs no nesting to rebuild the tree.
void WriteKey(std::string& out, const CRegKeyNode& key, const std::string& path, bool isRoot) {
    // The root gets a section only if it has values of its own. Other keys are written even when
    // empty, or they would be lost at the next read.
    if (!isRoot || !key.GetValues().empty()) {
        out += '[';
        out += path;
        out += "]\n";
        for (const auto& [name, value] : key.GetValues()) {
            std::string line = name.IsEmpty() ? std::string("@") : Quote(name.view());
            line += '=';
            DWORD dw = 0;
            // Text with a line break or NUL cannot stand in a quoted string on one line and is
            // written as hex bytes. The length 3 is needed to keep the NUL in the set of
            // characters searched for.
            bool plainText = value.m_type == REG_SZ &&
                             value.m_data.find_first_of(std::string("\n\r\0", 3)) == std::string::npos;
            if (plainText) {
                line += Quote(value.m_data);
            } else if (value.GetDWord(dw)) {
                char buffer[16];
                std::snprintf(buffer, sizeof buffer, "dword:%08x", dw);
                line += buffer;
            } else {
                std::string bytes = value.m_data;
                // ParseData removes one trailing NUL from REG_SZ and REG_EXPAND_SZ bytes, so one
                // is added here to make the text come back unchanged.
                if (value.IsString())
                    bytes += '\0';
                if (value.m_type == REG_BINARY) {
                    line += "hex:";
                } else {
                    char buffer[24];
                    std::snprintf(buffer, sizeof buffer, "hex(%x):", value.m_type);
                    line += buffer;
                }
                AppendHex(line, bytes);
            }
            out += line;
            out += '\n';
        }
        out += '\n';
    }
    for (const auto& sub : key.GetSubKeys())
        WriteKey(out, *sub, path + "\\" + sub->GetName().str(), false);
}

} // namespace

const char* CRegFile::RootName(RegRoot root) {
    return root == RegRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

// Reads as much as it can: a bad line adds a message to errors and reading goes on, so hive holds
// the usable entries even when the result is FALSE. The result depends on errors being empty, so
// the caller must pass in an empty list. Empty input is valid and adds nothing.
BOOL CRegFile::Parse(const std::string& input, RegRoot root, CRegKeyNode& hive,
                     std::vector<CString>& errors) {
    std::string_view text = input;
    // A UTF-8 byte order mark would otherwise become part of the first line and hide the header.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == text.size())
            break;
        start = end + 1;
    }
    auto fail = [&errors](size_t lineNo, const char* what) {
        CString message;
        message.Format("line %zu: %s", lineNo, what);
        errors.push_back(message);
    };

    const std::string rootName = RootName(root);
    bool sawHeader = false;
    CRegKeyNode* current = nullptr;
    bool skippingKey = false; // values of a key that could not be read are skipped with it
    for (size_t i = 0; i < lines.size(); ++i) {
        // Taken before continuation lines are joined, so an error in a long hex value names the
        // line on which the value starts.
        size_t lineNo = i + 1;
        std::string line = lines[i];
        if (line.find('\0') != std::string::npos) {
            fail(lineNo, "holds a NUL byte");
            continue;
        }
        size_t pos = 0;
        SkipBlanks(line, pos);
        std::string body = TrimRight(std::string_view(line).substr(pos));
        if (body.empty() || body[0] == ';')
            continue;
        // The first line that is neither blank nor a comment must be the header. If it is
        // something else, that is reported once and the line is still read as a key or value.
        if (!sawHeader) {
            sawHeader = true;
            if (body == kHeader)
                continue;
            fail(lineNo, "the file does not start with REGEDIT4");
        }
        if (body[0] == '[') {
            // Until the new key is accepted there is no current key; otherwise the values below a
            // rejected key would land in the key before it.
            current = nullptr;
            skippingKey = true;
            if (body.back() != ']') {
                fail(lineNo, "unterminated key name");
                continue;
            }
            // Only the last bracket closes the name, so a key name may itself contain ']'.
            std::string path = body.substr(1, body.size() - 2);
            if (!path.empty() && path[0] == '-') {
                fail(lineNo, "key deletions are not read");
                continue;
            }
            size_t slash = path.find('\\');
            std::string first = path.substr(0, slash);
            std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
            if (!EqualNoCase(first, rootName)) {
                fail(lineNo, "key outside this file's root");
                continue;
            }
            // Create would silently drop empty parts and put the values in a different key, so
            // such a path is refused here. A line with the root name alone is fine and leads to
            // the hive itself.
            if (slash != std::string::npos &&
                (rest.empty() || rest.find("\\\\") != std::string::npos || rest.back() == '\\')) {
                fail(lineNo, "empty part in a key name");
                continue;
            }
            current = &hive.Create(rest.c_str());
            skippingKey = false;
            continue;
        }
        if (body[0] != '"' && body[0] != '@') {
            fail(lineNo, "not a key, a value or a comment");
            continue;
        }
        std::string name;
        const char* error = nullptr;
        size_t p = 0;
        // "@" stands for the value with the empty name; name is simply left empty.
        if (body[0] == '@') {
            p = 1;
        } else if (!ReadQuoted(body, p, name, error)) {
            fail(lineNo, error);
            continue;
        }
        SkipBlanks(body, p);
        if (p >= body.size() || body[p] != '=') {
            fail(lineNo, "missing '=' after a value name");
            continue;
        }
        size_t dataStart = p + 1;
        SkipBlanks(body, dataStart);
        // Hex data may go on over lines that end in a backslash.
        while (body.compare(dataStart, 3, "hex") == 0 && body.back() == '\\' && i + 1 < lines.size()) {
            body.pop_back();
            ++i;
            std::string next = lines[i];
            size_t np = 0;
            SkipBlanks(next, np);
            body += TrimRight(std::string_view(next).substr(np));
        }
        CRegValue value;
        std::string_view data = std::string_view(body).substr(dataStart);
        if (!data.empty() && TrimRight(data) == "-") {
            fail(lineNo, "value deletions are not read");
            continue;
        }
        if (!ParseData(data, value, error)) {
            fail(lineNo, error);
            continue;
        }
        if (!current) {
            // Below a rejected key the error has already been reported for the key, so its values
            // are dropped without a message each. A value before the first key is an error of its
            // own.
            if (!skippingKey)
                fail(lineNo, "value outside a key");
            continue;
        }
        current->SetValue(name.c_str(), std::move(value));
    }
    return errors.empty() ? TRUE : FALSE;
}

std::string CRegFile::Write(const CRegKeyNode& hive, RegRoot root) {
    std::string out = std::string(kHeader) + "\n\n";
    WriteKey(out, hive, RootName(root), true);
    return out;
}

// ---------------------------------------------------------------------------------------------------
// The store

struct CSettingsStore::Hive {
    // Empty means the default location, which GetHiveFile works out.
    CString pathOverride;
    bool readOnly = false;

    // The content last read, valid while the file keeps the same identity.
    bool cached = false;
    CString cachedPath;
    // Absence is cached too: the tree is then empty and stays valid until a file appears.
    bool cachedMissing = false;
    struct stat cachedStat {};
    // Always points to a tree, so Read can pass it on even when nothing could be loaded.
    std::unique_ptr<CRegKeyNode> tree = std::make_unique<CRegKeyNode>();
    // Kept along with the tree, so reads served from the cache report the same failure without
    // opening the file again.
    LONG readResult = ERROR_SUCCESS;
    CString loadError;
    CString reportedError; // the damage last reported on stderr, so it is reported once
};

namespace {

// Takes two files as the same content only if device, inode, size and both times agree to the
// nanosecond. A replacement by rename shows up as another inode, an edit in place as a new size or
// time.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Lists at most five messages and counts the others: seven errors end in "; 2 more".
CString JoinErrors(const std::vector<CString>& errors) {
    CString text;
    for (size_t i = 0; i < errors.size() && i < 5; ++i) {
        if (i)
            text += "; ";
        text += errors[i];
    }
    if (errors.size() > 5) {
        CString more;
        more.Format("; %zu more", errors.size() - 5);
        text += more;
    }
    return text;
}

// A bare file name gives "." and a file directly below the root gives "/". Both are the points
// where IsWritable stops climbing.
CString FolderOf(const CString& path) {
    int slash = path.ReverseFind('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? CString("/") : path.Left(slash);
}

// Keeps the damaged original beside the file before a clean one replaces it.
bool KeepDamagedCopy(const CString& path, const std::string& bytes) {
    // Tries ".damaged", then ".damaged.1" up to ".damaged.999", and gives up if all are taken.
    for (int n = 0; n < 1000; ++n) {
        CString name = path + ".damaged";
        if (n > 0) {
            CString suffix;
            suffix.Format(".%d", n);
            name += suffix;
        }
        // O_EXCL makes the open fail when the name exists, so an earlier copy is not overwritten,
        // even if another process creates it at the same moment.
        int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        size_t done = 0;
        // write may take only part of the data or be interrupted by a signal, so it is repeated
        // from where it stopped. A result of zero counts as failure, which keeps the loop from
        // running forever.
        while (done < bytes.size()) {
            ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                ::close(fd);
                ::unlink(name);
                return false;
            }
            done += static_cast<size_t>(w);
        }
        bool ok = ::fsync(fd) == 0;
        // close comes first in the condition so that the descriptor is released even after fsync
        // has failed.
        ok = ::close(fd) == 0 && ok;
        return ok;
    }
    return false;
}

} // namespace

CSettingsStore::CSettingsStore() {
    m_hives[0] = std::make_unique<Hive>();
    m_hives[1] = std::make_unique<Hive>();
}

// Defined here because destroying the unique_ptrs needs the complete type Hive, which is declared
// in this source file.
CSettingsStore::~CSettingsStore() = default;

CSettingsStore& CSettingsStore::Get() {
    static CSettingsStore store;
    return store;
}

// Hands out a modifiable hive even from const methods, as reads refresh the cache. The caller must
// hold m_mutex.
CSettingsStore::Hive& CSettingsStore::HiveOf(RegRoot root) const {
    return *m_hives[root == RegRoot::CurrentUser ? 0 : 1];
}

// A null or empty path returns to the default location. Dropping the cache makes the next Read
// look at the new file.
void CSettingsStore::SetHiveFile(RegRoot root, const char* path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Hive& hive = HiveOf(root);
    hive.pathOverride = path ? path : "";
    hive.cached = false;
}

// Takes m_mutex only while looking at the override, so it must be called without the mutex held.
// An empty result means that no folder is known for this root.
CString CSettingsStore::GetHiveFile(RegRoot root) const {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const Hive& hive = HiveOf(root);
        if (!hive.pathOverride.IsEmpty())
            return hive.pathOverride;
    }
    if (root == RegRoot::CurrentUser) {
        CString folder = GetSettingsFolder();
        return folder.IsEmpty() ? CString() : folder + "/user.reg";
    }
    CString folder = GetProgramFolder();
    return folder.IsEmpty() ? CString() : folder + "/machine.reg";
}

void CSettingsStore::SetReadOnly(RegRoot root, bool readOnly) {
    std::lock_guard<std::mutex> lock(m_mutex);
    HiveOf(root).readOnly = readOnly;
}

bool CSettingsStore::IsReadOnly(RegRoot root) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return HiveOf(root).readOnly;
}

// Judges by the current permissions without writing anything, so the answer may be out of date by
// the time of a later Update.
BOOL CSettingsStore::IsWritable(RegRoot root) const {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (HiveOf(root).readOnly)
            return FALSE;
    }
    CString path = GetHiveFile(root);
    if (path.IsEmpty())
        return FALSE;
    struct stat st {};
    if (::stat(path, &st) == 0 && ::access(path, W_OK) != 0)
        return FALSE;
    // The file is replaced by a rename, so its folder (or the nearest one that exists) must be writable.
    CString folder = FolderOf(path);
    // Climbs from the file's folder to the nearest one that exists. Only a missing folder lets it
    // go on; any other error, or reaching "/" or ".", ends the search with FALSE.
    while (::stat(folder, &st) != 0) {
        if (errno != ENOENT || folder == "/" || folder == ".")
            return FALSE;
        folder = FolderOf(folder);
    }
    return S_ISDIR(st.st_mode) && ::access(folder, W_OK | X_OK) == 0;
}

CString CSettingsStore::GetLoadError(RegRoot root) const {
    // The empty callback brings the cache up to date first. Read locks and releases the mutex
    // itself, so it has to finish before the lock below is taken.
    Read(root, [](const CRegKeyNode&) {});
    std::lock_guard<std::mutex> lock(m_mutex);
    return HiveOf(root).loadError;
}

// Runs use exactly once with m_mutex held, even if the file is missing or unreadable, in which
// case the tree is empty. The tree may be replaced by the next Read, so a callback must copy what
// it wants to keep.
LONG CSettingsStore::Read(RegRoot root, const std::function<void(const CRegKeyNode&)>& use) const {
    // Has to come before the lock, since GetHiveFile takes the same mutex.
    CString path = GetHiveFile(root);
    std::lock_guard<std::mutex> lock(m_mutex);
    Hive& hive = HiveOf(root);
    struct stat st {};
    bool missing = path.IsEmpty() || ::stat(path, &st) != 0;
    bool valid = hive.cached && hive.cachedPath == path &&
                 (missing ? hive.cachedMissing : (!hive.cachedMissing && SameFile(st, hive.cachedStat)));
    if (!valid) {
        hive.tree = std::make_unique<CRegKeyNode>();
        hive.loadError.Empty();
        hive.readResult = ERROR_SUCCESS;
        if (!missing) {
            std::string bytes;
            ReadResult r = ReadWholeFile(path, bytes);
            if (r == ReadResult::ok) {
                std::vector<CString> errors;
                if (!CRegFile::Parse(bytes, root, *hive.tree, errors)) {
                    hive.loadError = JoinErrors(errors);
                    // A changed file that shows the same damage is not reported on stderr again.
                    if (hive.reportedError != hive.loadError) {
                        std::fprintf(
                            stderr,
                            "The settings file \"%s\" is damaged (%s); the values that could be read "
                            "are used, and the file is kept as \"%s.damaged\" when it is next "
                            "written.\n",
                            path.c_str(), hive.loadError.c_str(), path.c_str());
                        hive.reportedError = hive.loadError;
                    }
                }
            } else if (r != ReadResult::missing) {
                hive.readResult = ERROR_CANTREAD;
                hive.loadError =
                    r == ReadResult::tooLarge ? "the file is too large" : "the file cannot be read";
            } else {
                // The file vanished between stat and reading, so it is cached as missing.
                missing = true;
            }
        }
        hive.cached = true;
        hive.cachedPath = path;
        hive.cachedMissing = missing;
        // This is the state from before the file was read. If it changed in between, the next stat
        // differs and the file is read again; a stat taken afterwards could hide that change.
        hive.cachedStat = st;
    }
    use(*hive.tree);
    return hive.readResult;
}

BOOL CSettingsStore::KeyExists(RegRoot root, const char* key) const {
    BOOL found = FALSE;
    Read(root, [&](const CRegKeyNode& hive) { found = hive.Find(key) != nullptr; });
    return found;
}

// A file that cannot be read takes precedence over "not found", so callers can tell a missing
// value from an unknown one. value is written only on success.
LONG CSettingsStore::QueryValue(RegRoot root, const char* key, const char* name, CRegValue& value) const {
    LONG result = ERROR_FILE_NOT_FOUND;
    LONG read = Read(root, [&](const CRegKeyNode& hive) {
        if (const CRegKeyNode* node = hive.Find(key)) {
            if (const CRegValue* found = node->FindValue(name)) {
                value = *found;
                result = ERROR_SUCCESS;
            }
        }
    });
    return read != ERROR_SUCCESS ? read : result;
}

BOOL CSettingsStore::GetString(RegRoot root, const char* key, const char* name, CString& text) const {
    CRegValue value;
    if (QueryValue(root, key, name, value) != ERROR_SUCCESS || !value.IsString())
        return FALSE;
    text = CString(value.m_data);
    return TRUE;
}

BOOL CSettingsStore::GetDWord(RegRoot root, const char* key, const char* name, DWORD& result) const {
    CRegValue value;
    return QueryValue(root, key, name, value) == ERROR_SUCCESS && value.GetDWord(result);
}

// Accepts REG_BINARY alone, not other types that happen to be stored as bytes, and leaves data
// untouched on failure.
BOOL CSettingsStore::GetBinary(RegRoot root, const char* key, const char* name,
                               std::vector<BYTE>& data) const {
    CRegValue value;
    if (QueryValue(root, key, name, value) != ERROR_SUCCESS || value.m_type != REG_BINARY)
        return FALSE;
    data.assign(value.m_data.begin(), value.m_data.end());
    return TRUE;
}

std::vector<CString> CSettingsStore::EnumKeys(RegRoot root, const char* key) const {
    std::vector<CString> names;
    Read(root, [&](const CRegKeyNode& hive) {
        if (const CRegKeyNode* node = hive.Find(key))
            for (const auto& sub : node->GetSubKeys())
                names.push_back(sub->GetName());
    });
    return names;
}

std::vector<CString> CSettingsStore::EnumValues(RegRoot root, const char* key) const {
    std::vector<CString> names;
    Read(root, [&](const CRegKeyNode& hive) {
        if (const CRegKeyNode* node = hive.Find(key))
            for (const auto& [name, value] : node->GetValues())
                names.push_back(name);
    });
    return names;
}

// Returns a deep copy that stays valid after the mutex is released, or null if the key does not
// exist.
std::unique_ptr<CRegKeyNode> CSettingsStore::ReadKey(RegRoot root, const char* key) const {
    std::unique_ptr<CRegKeyNode> copy;
    Read(root, [&](const CRegKeyNode& hive) {
        if (const CRegKeyNode* node = hive.Find(key))
            copy = node->Clone();
    });
    return copy;
}

// Carries out every change to a settings file. The callback works on a private tree without
// m_mutex held, and if it returns anything but ERROR_SUCCESS the file is left as it was.
LONG CSettingsStore::Update(RegRoot root, const std::function<LONG(CRegKeyNode& hive)>& change) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (HiveOf(root).readOnly)
            return ERROR_ACCESS_DENIED;
    }
    CString path = GetHiveFile(root);
    if (path.IsEmpty())
        return ERROR_PATH_NOT_FOUND;
    // Only the user's folder is created on demand; for the other root the folder is expected to
    // exist.
    if (root == RegRoot::CurrentUser && !CreateFolders(FolderOf(path)))
        return ERROR_ACCESS_DENIED;

    // The lock file has its own name because the settings file itself is replaced on each write.
    // The lock is held by this local object through reading, changing and writing, so that two
    // writers do not each start from the same old content and lose a change.
    CFileLock fileLock;
    if (!fileLock.Lock(path + ".lock")) {
        DWORD err = GetLastError();
        return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND ? ERROR_PATH_NOT_FOUND
                                                                          : ERROR_ACCESS_DENIED;
    }
    // Read afresh under the lock: another process may have written since this one last looked.
    std::string bytes;
    ReadResult r = ReadWholeFile(path, bytes);
    // Going on with an empty tree would replace a file whose content is unknown. A missing file is
    // no error here: the change then starts from an empty hive.
    if (r == ReadResult::failed || r == ReadResult::tooLarge)
        return ERROR_CANTREAD;
    CRegKeyNode hive;
    std::vector<CString> errors;
    bool damaged = r == ReadResult::ok && !CRegFile::Parse(bytes, root, hive, errors);

    LONG result = change(hive);
    if (result != ERROR_SUCCESS)
        return result;
    // The rewritten file lacks the lines that could not be parsed, so without a copy of the
    // original nothing is written.
    if (damaged && !KeepDamagedCopy(path, bytes))
        return ERROR_CANTWRITE;
    if (!WriteFileAtomically(path, CRegFile::Write(hive, root), root == RegRoot::CurrentUser ? 0600 : 0644)) {
        DWORD err = GetLastError();
        return err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT ? ERROR_ACCESS_DENIED
                                                                        : ERROR_CANTWRITE;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Dropped explicitly, so that the next Read loads the new file whatever its stat says.
    HiveOf(root).cached = false;
    return ERROR_SUCCESS;
}

LONG CSettingsStore::CreateKey(RegRoot root, const char* key) {
    if (!IsStorableKeyPath(key))
        return ERROR_BADKEY;
    // The root always exists, and an existing key needs no change, so neither case locks or
    // rewrites the file.
    if (SplitKeyPath(key).empty() || KeyExists(root, key))
        return ERROR_SUCCESS;
    return Update(root, [&](CRegKeyNode& hive) {
        hive.Create(key);
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG CSettingsStore::SetValue(RegRoot root, const char* key, const char* name, const CRegValue& value) {
    // Names with line breaks are refused because the file format cannot hold them. The data needs
    // no such check, as WriteKey turns to hex bytes where quoting is not enough.
    if (!IsStorableKeyPath(key) || !IsStorableName(name))
        return ERROR_INVALID_PARAMETER;
    return Update(root, [&](CRegKeyNode& hive) {
        hive.Create(key).SetValue(name, value);
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG CSettingsStore::SetString(RegRoot root, const char* key, const char* name, const char* text) {
    return SetValue(root, key, name, CRegValue::String(text));
}

LONG CSettingsStore::SetDWord(RegRoot root, const char* key, const char* name, DWORD value) {
    return SetValue(root, key, name, CRegValue::DWord(value));
}

LONG CSettingsStore::SetBinary(RegRoot root, const char* key, const char* name, const void* data,
                               size_t size) {
    return SetValue(root, key, name, CRegValue::Binary(data, size));
}

LONG CSettingsStore::DeleteValue(RegRoot root, const char* key, const char* name) {
    CRegValue existing;
    // Avoids the lock and a rewrite when there is nothing to delete. Other read errors go on to
    // Update, which reports its own result.
    if (QueryValue(root, key, name, existing) == ERROR_FILE_NOT_FOUND)
        return ERROR_FILE_NOT_FOUND;
    return Update(root, [&](CRegKeyNode& hive) {
        // Looked up again because another process may have removed the key or value since the
        // check above; the file is then not written.
        CRegKeyNode* node = hive.Find(key);
        return static_cast<LONG>(node && node->DeleteValue(name) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
    });
}

LONG CSettingsStore::DeleteKey(RegRoot root, const char* key) {
    std::vector<std::string> parts = SplitKeyPath(key);
    // An empty path means the root itself, which cannot be deleted.
    if (parts.empty())
        return ERROR_ACCESS_DENIED;
    if (!KeyExists(root, key))
        return ERROR_FILE_NOT_FOUND;
    return Update(root, [&](CRegKeyNode& hive) {
        CRegKeyNode* parent = &hive;
        // Stops one part short of the end: for "a\b\c" it walks to "b", from which "c" is then
        // removed with all its subkeys.
        for (size_t i = 0; i + 1 < parts.size() && parent; ++i)
            parent = parent->FindSubKey(parts[i].c_str());
        return static_cast<LONG>(parent && parent->DeleteSubKey(parts.back().c_str()) ? ERROR_SUCCESS
                                                                                      : ERROR_FILE_NOT_FOUND);
    });
}

LONG CSettingsStore::CopyKey(RegRoot sourceRoot, const char* sourceKey, RegRoot destRoot,
                             const char* destKey) {
    if (!IsStorableKeyPath(destKey))
        return ERROR_BADKEY;
    // The copy is taken before Update starts, so source and destination may lie in the same hive,
    // even one inside the other: copying "a" to "a\b" adds the content "a" had beforehand and does
    // not recurse into the new key.
    std::unique_ptr<CRegKeyNode> source = ReadKey(sourceRoot, sourceKey);
    if (!source)
        return ERROR_FILE_NOT_FOUND;
    return Update(destRoot, [&](CRegKeyNode& hive) {
        // Merges into a destination that already exists: values of the same name are replaced,
        // others remain.
        hive.Create(destKey).MergeFrom(*source);
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}
