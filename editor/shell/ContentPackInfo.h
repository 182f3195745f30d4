#pragma once
// The installed content packs, as their installer registered them under HKEY_CURRENT_USER
// "Software\Orlinsk\Vantrel Content Packs", and which of their items the user switched on in the tab
// preferences file "tabprefs.cfg" of the user's runtime folder. Each user builds its own list, switches
// the items on with LoadPrefs and walks them with CContentIterator; nothing is written back.

#include "editor/model/page/ContentType.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <vector>

class CRegKeyNode;

// The registry key that lists the packs.
extern const char* const kContentPacksKey;

class CContentItem {
public:
    enum : int { kOn = 1, kInstalled = 2 };

    // The display name up to its TAB (the key name follows it when the two differ).
    CString GetTitle() const;
    const CString& GetFullTitle() const { return m_strTitle; }
    void SetOn(BOOL on) { SetFlags(kOn, on); }
    BOOL IsOn() const { return (m_nFlags & kOn) != 0; }
    void SetInstalled(BOOL installed) { SetFlags(kInstalled, installed); }
    BOOL IsInstalled() const { return (m_nFlags & kInstalled) != 0; }
    // Sets or clears the bits; answers whether any of them was set before.
    BOOL SetFlags(int bits, BOOL set);

    const CContentType& GetContentType() const { return m_type; }
    const CString& GetTabPicName() const { return m_strTabPicName; }
    const CString& GetDescription() const { return m_strDescription; }
    const CString& GetLvxName() const { return m_strLvxName; }
    const CString& GetPath() const { return m_strPath; }
    int GetPackIndex() const { return m_nPack; }

private:
    friend class CContentPackInfo;
    int m_nFlags = 0;
    CContentType m_type;
    CString m_strTabPicName;
    CString m_strDescription;
    CString m_strTitle;
    CString m_strLvxName;
    CString m_strPath;
    int m_nPack = -1;
};

class CContentPack {
public:
    const CString& GetKeyName() const { return m_strKeyName; }
    const CString& GetDescription() const { return m_strDescription; }
    const CString& GetDisplayName() const { return m_strDisplayName; }
    const CString& GetInstallDir() const { return m_strInstallDir; }
    DWORD GetVersion() const { return m_dwVersion; }
    const std::vector<CContentItem>& GetItems() const { return m_items; }

private:
    friend class CContentPackInfo;
    CString m_strKeyName;
    CString m_strDescription;
    CString m_strDisplayName;
    CString m_strInstallDir;
    DWORD m_dwVersion = 0;
    std::vector<CContentItem> m_items;
};

class CContentPackInfo {
public:
    // Reads every pack that is complete; no item is switched on yet.
    CContentPackInfo();

    // Switches items on from the tab preferences; without the file, every item of the home pack. FALSE for
    // a file of another version or one that ends early (the items switched on so far stay on).
    BOOL LoadPrefs();

    int GetPackCount() const { return static_cast<int>(m_packs.size()); }
    // -1 for a pack index out of range.
    int GetItemCount(int pack) const;
    const CContentPack* GetPack(int pack) const;
    CContentItem* GetItem(int pack, int item);
    const CContentItem* GetItem(int pack, int item) const;
    // The pack's folder (or the item's path) joined with the sub-path; empty for a bad index.
    CString GetInstallPath(int pack, const char* subPath) const;
    CString GetItemPath(int pack, int item, const char* subPath) const;
    int GetHomePack() const { return m_nHomePack; }

private:
    BOOL ReadPack(const CRegKeyNode& key, int index, CContentPack& pack);
    BOOL ReadItem(const CRegKeyNode& key, int pack, CContentItem& item);

    std::vector<CContentPack> m_packs;
    int m_nHomePack = 0;
};

// Walks the switched-on items, pack by pack and item by item; after the end it starts again.
class CContentIterator {
public:
    explicit CContentIterator(CContentPackInfo& info) : m_info(info) {}
    CContentItem* GetFirst();
    CContentItem* GetNext();

private:
    CContentPackInfo& m_info;
    int m_nPack = -1;
    int m_nItem = -1;
};
