#pragma once
// The application profile: the framework's profile calls, kept in the settings store under
// HKEY_CURRENT_USER "Software\<registry key>\<application name>\<section>".

#include "SettingsStore.h"

#include <vector>

class CAppProfile {
public:
    // Uses the process-wide store unless another is given (tests).
    explicit CAppProfile(CSettingsStore* store = nullptr);

    // Names the maker's key ("Orlinsk"); until it is set the profile reads only defaults and every
    // write answers FALSE.
    void SetRegistryKey(const char* registryKey);
    void SetApplicationName(const char* applicationName);
    const CString& GetRegistryKey() const { return m_registryKey; }
    const CString& GetApplicationName() const { return m_applicationName; }
    BOOL HasRegistryKey() const { return !m_registryKey.IsEmpty() && !m_applicationName.IsEmpty(); }

    // "Software\<registry key>\<application name>" and that key joined with a section.
    CString GetAppRegistryKey() const;
    CString GetSectionKey(const char* section) const;

    // A REG_DWORD value; the default when it is missing or of another type.
    UINT GetProfileInt(const char* section, const char* entry, int defaultValue) const;
    // A string value; the default (empty when null) when it is missing or of another type.
    CString GetProfileString(const char* section, const char* entry,
                             const char* defaultValue = nullptr) const;
    // A binary value, copied into a new[] block the caller deletes; FALSE (null, 0) when it is missing.
    BOOL GetProfileBinary(const char* section, const char* entry, BYTE** data, UINT* bytes) const;
    BOOL GetProfileBinary(const char* section, const char* entry, std::vector<BYTE>& data) const;

    BOOL WriteProfileInt(const char* section, const char* entry, int value);
    // A null entry deletes the whole section; a null value deletes the entry.
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    BOOL WriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT bytes);

    CSettingsStore& GetStore() const { return *m_store; }

private:
    CSettingsStore* m_store;
    CString m_registryKey;
    CString m_applicationName;
};
