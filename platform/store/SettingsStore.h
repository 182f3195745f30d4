#pragma once
// The settings store that stands in for the registry: one REGEDIT4 text file per root.
// HKEY_CURRENT_USER lives in $XDG_CONFIG_HOME/orlinsk/user.reg (default ~/.config), HKEY_LOCAL_MACHINE
// in machine.reg in the program folder. Keys are backslash-separated paths; key and value names compare
// without regard to ASCII letter case and keep the case they were created with.
// Every write locks the file (flock on "<file>.lock"), reads it afresh, changes it, writes a temp file
// and renames it over the old one, so several processes can share the file without losing values.
// A damaged file is read as far as it can be; the first write afterwards keeps the damaged original as
// "<file>.damaged" (or ".damaged.N") before it writes the clean file, so nothing it held is lost.

#include "LastError.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

enum class RegRoot { CurrentUser, LocalMachine };
inline constexpr RegRoot HKEY_CURRENT_USER = RegRoot::CurrentUser;
inline constexpr RegRoot HKEY_LOCAL_MACHINE = RegRoot::LocalMachine;

// Value types, numbered as the stored files number them (hex(N) in a .reg file).
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

// One value: for REG_SZ and REG_EXPAND_SZ the text without its terminator, for every other type the
// raw bytes (REG_DWORD: four bytes, little-endian).
struct CRegValue {
    DWORD m_type = REG_NONE;
    std::string m_data;

    static CRegValue String(const char* text, DWORD type = REG_SZ);
    static CRegValue DWord(DWORD value);
    static CRegValue Binary(const void* data, size_t size);
    bool IsString() const { return m_type == REG_SZ || m_type == REG_EXPAND_SZ; }
    // The DWORD of a REG_DWORD value of four bytes; FALSE for anything else.
    BOOL GetDWord(DWORD& value) const;
    friend bool operator==(const CRegValue&, const CRegValue&) = default;
};

// One key of a hive held in memory: named values in the order they were made, subkeys sorted by name.
class CRegKeyNode {
public:
    explicit CRegKeyNode(CString name = CString()) : m_name(std::move(name)) {}
    const CString& GetName() const { return m_name; }

    // The value named so ("" or null: the key's default value); null when there is none.
    const CRegValue* FindValue(const char* name) const;
    void SetValue(const char* name, CRegValue value);
    bool DeleteValue(const char* name);
    const std::vector<std::pair<CString, CRegValue>>& GetValues() const { return m_values; }

    CRegKeyNode* FindSubKey(const char* name) const;
    CRegKeyNode& CreateSubKey(const char* name);
    bool DeleteSubKey(const char* name);
    const std::vector<std::unique_ptr<CRegKeyNode>>& GetSubKeys() const { return m_subkeys; }

    // Follows a backslash-separated path below this key; null when a part is missing. An empty path
    // is this key. Empty parts (a doubled backslash) are skipped.
    CRegKeyNode* Find(const char* path) const;
    CRegKeyNode& Create(const char* path);
    // Copies every value and subkey of the source into this key; existing values of the same name are
    // replaced, other values stay.
    void MergeFrom(const CRegKeyNode& source);
    std::unique_ptr<CRegKeyNode> Clone() const;
    size_t CountEntries() const; // keys and values below, this key included

private:
    CString m_name;
    std::vector<std::pair<CString, CRegValue>> m_values;
    std::vector<std::unique_ptr<CRegKeyNode>> m_subkeys;
};

// Reading and writing the REGEDIT4 text of one hive.
class CRegFile {
public:
    // The root's name as the file spells it: "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE".
    static const char* RootName(RegRoot root);
    // Parses the text into the hive; lines that cannot be read are skipped and described in errors
    // ("line N: ..."). TRUE when the text read cleanly.
    static BOOL Parse(const std::string& text, RegRoot root, CRegKeyNode& hive, std::vector<CString>& errors);
    static std::string Write(const CRegKeyNode& hive, RegRoot root);
};

class CSettingsStore {
public:
    CSettingsStore();
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // The process-wide store that the editor and the libraries use.
    static CSettingsStore& Get();

    // Points a root at another file (tests, other installations); an empty path restores the default.
    void SetHiveFile(RegRoot root, const char* path);
    CString GetHiveFile(RegRoot root) const;
    // Treats a root as read-only whatever the file system allows (a machine file an administrator
    // keeps unchanged; tests that run as root).
    void SetReadOnly(RegRoot root, bool readOnly);
    bool IsReadOnly(RegRoot root) const;
    // TRUE when this process may change the root's file: it is not marked read-only, and the file (or,
    // when it does not exist yet, its folder or the nearest existing parent) is writable. Nothing is
    // written to find out.
    BOOL IsWritable(RegRoot root) const;
    // What was wrong with the root's file when it was last read; empty when it read cleanly or is missing.
    CString GetLoadError(RegRoot root) const;

    // Reading. Results are ERROR_SUCCESS (0), ERROR_FILE_NOT_FOUND (no such key or value) or, for a file
    // that exists but cannot be read, ERROR_CANTREAD; the BOOL functions answer TRUE for success.
    BOOL KeyExists(RegRoot root, const char* key) const;
    LONG QueryValue(RegRoot root, const char* key, const char* name, CRegValue& value) const;
    // Typed reads: FALSE when the value is missing or of another type (strings: REG_SZ or REG_EXPAND_SZ).
    BOOL GetString(RegRoot root, const char* key, const char* name, CString& text) const;
    BOOL GetDWord(RegRoot root, const char* key, const char* name, DWORD& value) const;
    BOOL GetBinary(RegRoot root, const char* key, const char* name, std::vector<BYTE>& data) const;
    // Names of the subkeys (sorted) and of the values (in the order they were made); empty when the key
    // is missing.
    std::vector<CString> EnumKeys(RegRoot root, const char* key) const;
    std::vector<CString> EnumValues(RegRoot root, const char* key) const;
    // A copy of the key with everything below it; null when it is missing.
    std::unique_ptr<CRegKeyNode> ReadKey(RegRoot root, const char* key) const;

    // Writing: each call is one locked read-change-write of the root's file. Results are ERROR_SUCCESS (0),
    // ERROR_FILE_NOT_FOUND (nothing to delete), ERROR_ACCESS_DENIED (read-only root), ERROR_CANTREAD
    // (the file exists but cannot be read, so it is left alone) or ERROR_CANTWRITE.
    LONG CreateKey(RegRoot root, const char* key);
    LONG SetValue(RegRoot root, const char* key, const char* name, const CRegValue& value);
    LONG SetString(RegRoot root, const char* key, const char* name, const char* text);
    LONG SetDWord(RegRoot root, const char* key, const char* name, DWORD value);
    LONG SetBinary(RegRoot root, const char* key, const char* name, const void* data, size_t size);
    LONG DeleteValue(RegRoot root, const char* key, const char* name);
    // Deletes the key with all its subkeys and values.
    LONG DeleteKey(RegRoot root, const char* key);
    // Copies every value and subkey of the source key into the destination key, creating it; values of
    // the destination with other names stay. A missing source changes nothing and answers
    // ERROR_FILE_NOT_FOUND.
    LONG CopyKey(RegRoot sourceRoot, const char* sourceKey, RegRoot destRoot, const char* destKey);
    // Several changes as one write: the function changes the hive and answers ERROR_SUCCESS to have it
    // written, anything else to leave the file as it was.
    LONG Update(RegRoot root, const std::function<LONG(CRegKeyNode& hive)>& change);

private:
    struct Hive;
    Hive& HiveOf(RegRoot root) const;
    // Runs the function on the current content of the root (read afresh when the file changed).
    LONG Read(RegRoot root, const std::function<void(const CRegKeyNode&)>& use) const;

    std::unique_ptr<Hive> m_hives[2];
    mutable std::mutex m_mutex;
};
