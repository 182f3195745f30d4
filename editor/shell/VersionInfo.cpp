/*
 * Answers questions about a version resource that it only points to, so a resource passed in must
 * outlive the object. The constructor takes language and code page from the first translation, and
 * string lookups use that pair.
 */
#include "VersionInfo.h"

#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

#include <cstring>

CVersionInfo::CVersionInfo(const CVersionResource* resource)
    : m_pResource(resource ? resource : &GetProgramVersionResource()) {
    if (!m_pResource->translations.empty()) {
        m_wLanguage = m_pResource->translations.front().first;
        m_wCodePage = m_pResource->translations.front().second;
    }
}

CVersionInfo::~CVersionInfo() = default;

CString CVersionInfo::GetString(const char* name) const {
    CString key;
    // Each number becomes four hex digits: 0x0409 and 1252 with "ProductName" give
    // "\StringFileInfo\040904e4\ProductName".
    key.Format("\\StringFileInfo\\%04x%04x\\%s", m_wLanguage, m_wCodePage, name ? name : "");
    for (const auto& [path, value] : m_pResource->strings) {
        if (key.CompareNoCase(path) == 0)
            return value;
    }
    return CString();
}

CString CVersionInfo::GetVersionText(BOOL withBuild) const {
    CString text = LoadStringById(IDS_VERSION_NUMBER);
    DWORD ls = m_pResource->dwProductVersionLS;
    // The build shows only while the high word is 0: 0x0000007B adds " build 123", 0x0001007B adds
    // nothing.
    if (withBuild && (ls >> 16) == 0) {
        CString build;
        build.Format(" build %i", static_cast<int>(ls & 0xFFFF));
        text += build;
    }
    return text;
}
