#pragma once
// The descriptor of one gallery tab: where its data lives, the content item's path, the status text, the
// tab's title (also the name of its art category folder) and picture, and its content type. The five
// standard tabs are described by index; the others by an item of an installed content pack.

#include "editor/model/page/ContentType.h"
#include "platform/core/CString.h"

class CContentItem;
class CContentPackInfo;

enum : int {
    kStdTabText = 0,
    kStdTabSpecialEffects = 1,
    kStdTabSounds = 2,
    kStdTabLinks = 3,
    kStdTabMyStuff = 4,
    kStdTabCount = 5,
};

class CBrowserTabInfo {
public:
    // A standard tab: 0 text, 1 special effects, 2 multimedia, 3 links, 4 My Stuff. Any other index throws
    // the user exception.
    explicit CBrowserTabInfo(int standardIndex);
    // The tab of a content-pack item.
    CBrowserTabInfo(const CContentPackInfo& packs, const CContentItem& item);
    CBrowserTabInfo(const CBrowserTabInfo&) = default;
    CBrowserTabInfo& operator=(const CBrowserTabInfo&) = default;
    virtual ~CBrowserTabInfo();

    const CString& GetDataPath() const { return m_strDataPath; }
    const CString& GetItemPath() const { return m_strItemPath; }
    const CString& GetDescription() const { return m_strDescription; }
    const CString& GetTitle() const { return m_strTitle; }
    const CString& GetTabBitmapPath() const { return m_strTabBitmapPath; }
    const CContentType& GetContentType() const { return m_type; }
    void SetFlags(DWORD flags) { m_type.Set(m_type.GetCode(), flags); }

protected:
    CString m_strDataPath;
    CString m_strItemPath;
    CString m_strDescription;
    CString m_strTitle;
    CString m_strTabBitmapPath;
    CContentType m_type;
};
