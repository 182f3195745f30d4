/*
 * Keeps a fixed number of slots with the most recent path first and unused slots empty. Add and
 * Remove shift the entries without changing the number of slots. ReadList and WriteList tie slot i
 * to the profile key numbered i + 1.
 */
#include "RecentFileList.h"
#include "platform/core/Utf8.h"

#include "platform/store/Profile.h"

CRecentFileList::CRecentFileList(UINT start, const char* section, const char* entryFormat, int size,
                                 int maxDisplayLength)
    : m_nStart(start), m_strSectionName(section), m_strEntryFormat(entryFormat),
      m_nMaxDisplayLength(maxDisplayLength), m_names(static_cast<size_t>(size > 0 ? size : 0)) {}

void CRecentFileList::Add(const char* path) {
    if (m_names.empty() || !path || !*path)
        return;
    // The copy is taken before the shift, since the argument may point into an entry that is about
    // to be overwritten.
    CString name = path;
    // A new path counts as found in the last slot, so the shift drops that entry. A known path
    // moves only those before it: adding C to A, B, C, D gives C, A, B, D.
    size_t found = m_names.size() - 1;
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i].CompareNoCase(name) == 0) {
            found = i;
            break;
        }
    }
    for (size_t i = found; i > 0; --i)
        m_names[i] = m_names[i - 1];
    m_names[0] = name;
}

void CRecentFileList::Remove(int index) {
    if (index < 0 || index >= GetSize())
        return;
    for (size_t i = static_cast<size_t>(index); i + 1 < m_names.size(); ++i)
        m_names[i] = m_names[i + 1];
    m_names.back().Empty();
}

CString CRecentFileList::GetDisplayName(int index) const {
    if (index < 0 || index >= GetSize())
        return CString();
    CString path = m_names[static_cast<size_t>(index)];
    if (m_nMaxDisplayLength <= 0 || path.GetLength() <= m_nMaxDisplayLength)
        return path;
    // Keep the file name and as many of the last folders as fit after the root and "...".
    int nameStart = path.ReverseFind('/') + 1;
    CString fileName = path.Mid(nameStart);
    CString root = path[0] == '/' ? CString("/") : CString();
    // A name with no room for the root and "..." stands alone, cut when even that is too long.
    if (root.GetLength() + 4 + fileName.GetLength() > m_nMaxDisplayLength) {
        if (fileName.GetLength() <= m_nMaxDisplayLength)
            return fileName;
        return fileName.Left(static_cast<int>(
            Utf8CutLength(fileName.str(), static_cast<size_t>(std::max(m_nMaxDisplayLength, 0)))));
    }
    CString tail = fileName;
    // pos is the slash before the tail, and each round tries the folder in front of it. With a
    // limit of 18, "/work/web/site/a.txt" takes "site" (15 characters in all) but not "web" (19),
    // and gives "/.../site/a.txt".
    int pos = nameStart - 1;
    while (pos > 0) {
        int start = pos - 1;
        while (start >= 0 && path[start] != '/')
            --start;
        CString folder = path.Mid(start + 1, pos - start - 1);
        CString candidate = folder + "/" + tail;
        if (root.GetLength() + 4 + candidate.GetLength() > m_nMaxDisplayLength)
            break;
        tail = candidate;
        pos = start;
    }
    return root + ".../" + tail;
}

void CRecentFileList::ReadList(const CAppProfile& profile) {
    for (size_t i = 0; i < m_names.size(); ++i) {
        CString entry;
        entry.Format(m_strEntryFormat.c_str(), static_cast<int>(i + 1));
        m_names[i] = profile.GetProfileString(m_strSectionName, entry, "");
    }
}

void CRecentFileList::WriteList(CAppProfile& profile) const {
    // The section is cleared first because the loop skips empty slots, whose old keys would
    // otherwise remain.
    profile.WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i].IsEmpty())
            continue;
        CString entry;
        entry.Format(m_strEntryFormat.c_str(), static_cast<int>(i + 1));
        profile.WriteProfileString(m_strSectionName, entry, m_names[i]);
    }
}
