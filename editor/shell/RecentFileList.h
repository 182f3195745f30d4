#pragma once
// The list of recently used project files, kept in one profile section as "File1", "File2", ... Entries
// are full paths, packed at the front of the list.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <vector>

class CAppProfile;

class CRecentFileList {
public:
    // section and entryFormat as the profile spells them ("Recent File List", "File%d").
    CRecentFileList(UINT start, const char* section, const char* entryFormat, int size, int maxDisplayLength);

    int GetSize() const { return static_cast<int>(m_names.size()); }
    const CString& operator[](int index) const { return m_names[static_cast<size_t>(index)]; }
    // Puts the path first; an entry of the same path (any case) moves up, the last one drops out.
    void Add(const char* path);
    void Remove(int index);
    // The entry for a menu or list: at most the display length, the middle left out.
    CString GetDisplayName(int index) const;

    void ReadList(const CAppProfile& profile);
    // Replaces the stored section with the entries that are not empty.
    void WriteList(CAppProfile& profile) const;

private:
    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    int m_nMaxDisplayLength;
    std::vector<CString> m_names;
};
