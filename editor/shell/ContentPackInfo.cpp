/*
 * Loads the registered content packs into memory and tracks which of their items are switched on.
 * The constructor reads the registry and keeps complete packs only, LoadPrefs then sets the on
 * flags, and CContentIterator visits the flagged items. Walking before LoadPrefs finds nothing
 * unless the caller has set flags itself. Packs and items are addressed by their position in the
 * vectors, and each item remembers the index of its pack.
 */
#include "ContentPackInfo.h"

#include "editor/model/paths/Paths.h"
#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/store/SettingsStore.h"

const char* const kContentPacksKey = "Software\\Orlinsk\\Vantrel Content Packs";

namespace {
// Registry strings longer than this (terminator included) count as missing.
constexpr size_t kMaxRegString = 256;

// An empty string also counts as missing, so a pack with a blank Description is rejected. The
// longest accepted text has 255 characters, since 255 + 1 just fits the limit of 256. On failure
// the target string is left as it was.
BOOL ReadString(const CRegKeyNode& key, const char* name, CString& text) {
    const CRegValue* value = key.FindValue(name);
    if (!value || value->m_type != REG_SZ || value->m_data.empty() ||
        value->m_data.size() + 1 > kMaxRegString)
        return FALSE;
    text = CString(value->m_data);
    return TRUE;
}

BOOL ReadNumber(const CRegKeyNode& key, const char* name, DWORD& number) {
    const CRegValue* value = key.FindValue(name);
    return value && value->GetDWord(number);
}

// The content type of an item: the category is the code word, the tab properties go into its bits 8 to
// 14, the behaviours are the flags word. TRUE only when all three were there.
BOOL ReadContentType(const CRegKeyNode& key, CContentType& type) {
    DWORD code = 0, tabs = 0, flags = 0;
    BOOL ok = ReadNumber(key, "ContentCategory", code);
    if (ok) {
        ok = ReadNumber(key, "ContentTabProperties", tabs);
        if (ok)
            code |= tabs << 8;
        ok = ok && ReadNumber(key, "ContentBehaviors", flags);
    }
    // The type is set even after a failed read, with zero for whatever was not reached, so callers
    // must go by the result.
    type.Set(code, flags);
    return ok;
}

// Folder names compare without regard to case, whichever separator and trailing separator they carry.
CString NormalizeFolder(const CString& folder) {
    // Turns "C:\Packs\" into "C:/Packs". The length test keeps a lone "/" from shrinking to an
    // empty string. Letter case is left alone here, so the caller has to compare with
    // CompareNoCase.
    CString text = folder;
    text.Replace('\\', '/');
    while (text.GetLength() > 1 && text[text.GetLength() - 1] == '/')
        text = text.Left(text.GetLength() - 1);
    return text;
}
} // namespace

CString CContentItem::GetTitle() const {
    int tab = m_strTitle.Find('\t');
    return tab < 0 ? m_strTitle : m_strTitle.Left(tab);
}

BOOL CContentItem::SetFlags(int bits, BOOL set) {
    BOOL before = (m_nFlags & bits) != 0;
    if (set)
        m_nFlags |= bits;
    else
        m_nFlags &= ~bits;
    return before;
}

CContentPackInfo::CContentPackInfo() {
    // Without the key the list stays empty and m_nHomePack keeps its initial 0, so that index is
    // not proof that a home pack exists.
    std::unique_ptr<CRegKeyNode> root = CSettingsStore::Get().ReadKey(HKEY_CURRENT_USER, kContentPacksKey);
    if (!root)
        return;
    CString home = NormalizeFolder(GetUserRuntimePath());
    for (const std::unique_ptr<CRegKeyNode>& key : root->GetSubKeys()) {
        CContentPack pack;
        // Taken before the pack is added, this is the position it will get. A rejected pack uses
        // up no index, so the indexes stored in the items stay in step with m_packs.
        int index = GetPackCount();
        if (!ReadPack(*key, index, pack))
            continue;
        m_packs.push_back(std::move(pack));
        // Reads the folder from the stored pack because the local one has just been moved from. If
        // several packs share the user's folder the last one wins; if none does, the first pack
        // serves as home pack.
        if (NormalizeFolder(m_packs.back().m_strInstallDir).CompareNoCase(home) == 0)
            m_nHomePack = index;
    }
}

BOOL CContentPackInfo::ReadPack(const CRegKeyNode& key, int index, CContentPack& pack) {
    pack.m_strKeyName = key.GetName();
    // A version of 0 is treated like a missing one.
    if (!ReadString(key, "Description", pack.m_strDescription) ||
        !ReadString(key, "DisplayName", pack.m_strDisplayName) ||
        !ReadString(key, "InstallDir", pack.m_strInstallDir) ||
        !ReadNumber(key, "Version", pack.m_dwVersion) || pack.m_dwVersion == 0)
        return FALSE;
    // The Content key must exist but may have no subkeys; such a pack is kept with no items.
    const CRegKeyNode* content = key.FindSubKey("Content");
    if (!content)
        return FALSE;
    for (const std::unique_ptr<CRegKeyNode>& itemKey : content->GetSubKeys()) {
        CContentItem item;
        if (!ReadItem(*itemKey, index, item)) {
            // One unreadable item rejects the whole pack, including the items already read.
            pack.m_items.clear();
            return FALSE;
        }
        pack.m_items.push_back(std::move(item));
    }
    return TRUE;
}

BOOL CContentPackInfo::ReadItem(const CRegKeyNode& key, int pack, CContentItem& item) {
    item.m_nPack = pack;
    CString displayName;
    if (!ReadString(key, "DisplayName", displayName))
        return FALSE;
    item.m_strTitle = displayName;
    // With the key "Btn01" and the display name "Buttons" the full title is "Buttons", a TAB and
    // "Btn01", while GetTitle still returns "Buttons". The key name keeps items with equal display
    // names apart.
    if (displayName != key.GetName())
        item.m_strTitle = displayName + "\t" + key.GetName();
    DWORD installed = 0;
    // The chain stops at the first value that fails, so later fields may be unset; ReadPack
    // discards such an item.
    BOOL ok = ReadContentType(key, item.m_type) && ReadString(key, "Description", item.m_strDescription) &&
              ReadString(key, "TabPicName", item.m_strTabPicName) &&
              ReadString(key, "Path", item.m_strPath) && ReadString(key, "LvxName", item.m_strLvxName) &&
              ReadNumber(key, "IsInstalled", installed);
    // This only records the flag: an item marked as not installed is still kept and can be
    // switched on.
    item.SetInstalled(installed != 0);
    return ok;
}

BOOL CContentPackInfo::LoadPrefs() {
    CFile file;
    // Any failure to open the file leads here, not just its absence.
    if (!file.Open(GetUserRuntimePath("tabprefs.cfg"), CFile::modeRead | CFile::shareExclusive)) {
        // The upper bound matters when no pack was loaded, since m_nHomePack is then 0 in an empty
        // list.
        if (m_nHomePack >= 0 && m_nHomePack < GetPackCount()) {
            for (CContentItem& item : m_packs[static_cast<size_t>(m_nHomePack)].m_items)
                item.SetOn(TRUE);
        }
        return TRUE;
    }
    try {
        CArchive ar(&file, CArchive::load);
        DWORD version = 0;
        ar >> version;
        if (version != 1)
            return FALSE;
        for (;;) {
            CString packName, itemTitle;
            ar >> packName >> itemTitle;
            // An empty pack name or item title marks the regular end of the list. A file that
            // stops before this marker makes the archive throw, which ends in the FALSE below.
            if (packName.IsEmpty() || itemTitle.IsEmpty())
                return TRUE;
            for (CContentPack& pack : m_packs) {
                // Names that match no loaded pack or item are skipped without error, so
                // preferences for a removed pack do no harm.
                if (pack.m_strDisplayName != packName)
                    continue;
                for (CContentItem& item : pack.m_items) {
                    // Compares the short title without the key name. If two items in a pack share
                    // it, only the first is switched on.
                    if (item.GetTitle() == itemTitle) {
                        item.SetOn(TRUE);
                        break;
                    }
                }
                break;
            }
        }
    } catch (const CException&) {
        return FALSE;
    }
}

int CContentPackInfo::GetItemCount(int pack) const {
    const CContentPack* p = GetPack(pack);
    return p ? static_cast<int>(p->m_items.size()) : -1;
}

const CContentPack* CContentPackInfo::GetPack(int pack) const {
    if (pack < 0 || pack >= GetPackCount())
        return nullptr;
    return &m_packs[static_cast<size_t>(pack)];
}

CContentItem* CContentPackInfo::GetItem(int pack, int item) {
    // Reuses the range checks of the const overload. Casting const away is valid because this
    // method runs only on a non-const object. The pointer refers into the pack's vector, which is
    // not changed after construction.
    return const_cast<CContentItem*>(static_cast<const CContentPackInfo*>(this)->GetItem(pack, item));
}

const CContentItem* CContentPackInfo::GetItem(int pack, int item) const {
    const CContentPack* p = GetPack(pack);
    if (!p || item < 0 || item >= static_cast<int>(p->m_items.size()))
        return nullptr;
    return &p->m_items[static_cast<size_t>(item)];
}

CString CContentPackInfo::GetInstallPath(int pack, const char* subPath) const {
    const CContentPack* p = GetPack(pack);
    return p ? JoinPath(p->m_strInstallDir, subPath) : CString();
}

CString CContentPackInfo::GetItemPath(int pack, int item, const char* subPath) const {
    const CContentItem* i = GetItem(pack, item);
    return i ? JoinPath(i->m_strPath, subPath) : CString();
}

// Going back to -1 makes GetNext begin at the first item of the first pack, wherever the previous
// walk stopped.
CContentItem* CContentIterator::GetFirst() {
    m_nPack = -1;
    m_nItem = -1;
    return GetNext();
}

CContentItem* CContentIterator::GetNext() {
    if (m_nPack < 0)
        m_nPack = 0;
    // Steps past the item returned last time; from the start state -1 this gives item 0.
    ++m_nItem;
    while (m_nPack < m_info.GetPackCount()) {
        int count = m_info.GetItemCount(m_nPack);
        // If pack 0 has two items with only the second on, and pack 1 has its first on, the calls
        // return (0,1), then (1,0), then null. Flags are read during the walk, so switching on an
        // item further ahead includes it.
        for (; m_nItem < count; ++m_nItem) {
            CContentItem* item = m_info.GetItem(m_nPack, m_nItem);
            if (item->IsOn())
                return item;
        }
        m_nItem = 0;
        ++m_nPack;
    }
    // Because the position is reset here, a further call starts over, so a loop has to stop at the
    // first null.
    m_nPack = -1;
    m_nItem = -1;
    return nullptr;
}
