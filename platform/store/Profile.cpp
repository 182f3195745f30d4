/*
 * Translates section and entry names into key paths and passes each read or write on to the
 * settings store. Both the registry key and the application name must be set first; without them
 * no call reaches the store. Failed int and string reads fall back to the caller's default, while
 * writes reduce the store's result code to TRUE or FALSE. No values are cached here.
 */
#include "Profile.h"

#include <cstring>

// The store is kept as a plain pointer and not deleted here, so one passed in must outlive the
// profile.
CAppProfile::CAppProfile(CSettingsStore* store) : m_store(store ? store : &CSettingsStore::Get()) {}

void CAppProfile::SetRegistryKey(const char* registryKey) {
    m_registryKey = registryKey ? registryKey : "";
}

void CAppProfile::SetApplicationName(const char* applicationName) {
    m_applicationName = applicationName ? applicationName : "";
}

// "Maker" and "App" give "Software\Maker\App". If either name is empty the result is empty, never
// a partial path.
CString CAppProfile::GetAppRegistryKey() const {
    if (!HasRegistryKey())
        return {};
    return "Software\\" + m_registryKey + "\\" + m_applicationName;
}

// A null section counts as empty and leaves a trailing backslash, as in "Software\Maker\App\".
CString CAppProfile::GetSectionKey(const char* section) const {
    if (!HasRegistryKey())
        return {};
    return GetAppRegistryKey() + "\\" + (section ? section : "");
}

UINT CAppProfile::GetProfileInt(const char* section, const char* entry, int defaultValue) const {
    DWORD value = 0;
    if (HasRegistryKey() && section && entry &&
        m_store->GetDWord(HKEY_CURRENT_USER, GetSectionKey(section), entry, value))
        return value;
    // A negative default wraps: -1 is answered as 4294967295 and becomes -1 again when cast to
    // int.
    return static_cast<UINT>(defaultValue);
}

CString CAppProfile::GetProfileString(const char* section, const char* entry,
                                      const char* defaultValue) const {
    CString text;
    if (HasRegistryKey() && section && entry &&
        m_store->GetString(HKEY_CURRENT_USER, GetSectionKey(section), entry, text))
        return text;
    return defaultValue ? defaultValue : "";
}

BOOL CAppProfile::GetProfileBinary(const char* section, const char* entry, std::vector<BYTE>& data) const {
    data.clear();
    return HasRegistryKey() && section && entry &&
           m_store->GetBinary(HKEY_CURRENT_USER, GetSectionKey(section), entry, data);
}

// The outputs are cleared before anything can fail, so a caller never sees stale values after
// FALSE.
BOOL CAppProfile::GetProfileBinary(const char* section, const char* entry, BYTE** data, UINT* bytes) const {
    if (data)
        *data = nullptr;
    if (bytes)
        *bytes = 0;
    std::vector<BYTE> value;
    if (!data || !bytes || !GetProfileBinary(section, entry, value))
        return FALSE;
    *data = new BYTE[value.empty() ? 1 : value.size()];
    // An empty value still gets a one-byte block, so success always yields a non-null pointer for
    // delete[], with a size of 0.
    if (!value.empty())
        std::memcpy(*data, value.data(), value.size());
    *bytes = static_cast<UINT>(value.size());
    return TRUE;
}

BOOL CAppProfile::WriteProfileInt(const char* section, const char* entry, int value) {
    if (!HasRegistryKey() || !section || !entry)
        return FALSE;
    // The cast keeps the bits, so -1 is stored as 0xFFFFFFFF and GetProfileInt returns the same
    // pattern.
    return m_store->SetDWord(HKEY_CURRENT_USER, GetSectionKey(section), entry, static_cast<DWORD>(value)) ==
           ERROR_SUCCESS;
}

BOOL CAppProfile::WriteProfileString(const char* section, const char* entry, const char* value) {
    if (!HasRegistryKey() || !section)
        return FALSE;
    // The null entry is tested first, so the section goes whatever value was passed. An empty
    // value is not null and is stored as an empty string.
    if (!entry)
        return m_store->DeleteKey(HKEY_CURRENT_USER, GetSectionKey(section)) == ERROR_SUCCESS;
    if (!value)
        return m_store->DeleteValue(HKEY_CURRENT_USER, GetSectionKey(section), entry) == ERROR_SUCCESS;
    return m_store->SetString(HKEY_CURRENT_USER, GetSectionKey(section), entry, value) == ERROR_SUCCESS;
}

BOOL CAppProfile::WriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT bytes) {
    if (!HasRegistryKey() || !section || !entry)
        return FALSE;
    return m_store->SetBinary(HKEY_CURRENT_USER, GetSectionKey(section), entry, data, bytes) == ERROR_SUCCESS;
}
