/*
 * Fills a tab descriptor from one of two sources: a fixed table for the standard tabs, or a
 * content pack item for the rest. Both constructors set the same fields, so code that reads a
 * descriptor need not know where it came from. Paths are joined here once and then kept as
 * strings.
 */
#include "BrowserTabInfo.h"

#include "ContentPackInfo.h"

#include "editor/model/paths/Paths.h"
#include "editor/res/StringIds.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringTable.h"

namespace {
struct StandardTab {
    const char* dataName;
    UINT folder;
    UINT descriptionId;
    UINT titleId;
    const char* bitmap;
    DWORD code;
};

// Rows are picked by position, so their order has to match the kStdTab values: index 2 must stay
// the sounds row.
const StandardTab kStandardTabs[kStdTabCount] = {
    {"TextDt", PATH_PROGRAM, IDS_TEXT_TAB_DESCRIPTION, IDS_TEXT_TAB_TITLE, "Text_Tab.bmp", 0x50A},
    {"FxDt", PATH_BROWSERS, IDS_EFFECTS_TAB_DESCRIPTION, IDS_EFFECTS_TAB_TITLE, "Special_Tab.bmp", 0x50C},
    {"SndDt", PATH_SOUNDS, IDS_MULTIMEDIA_TAB_DESCRIPTION, IDS_MULTIMEDIA_TAB_TITLE, "Sound_Tab.bmp", 0x304},
    {"LinkDt", PATH_LINKS, IDS_LINKS_TAB_DESCRIPTION, IDS_LINKS_TAB_TITLE, "Links_Tab.bmp", 0x305},
    {"UserDt", PATH_USER_BROWSERS, IDS_MY_STUFF_TAB_DESCRIPTION, IDS_MY_STUFF_TAB_TITLE, "MyStuff_Tab.bmp",
     0xD06},
};

} // namespace

CBrowserTabInfo::CBrowserTabInfo(int index) {
    if (index < 0 || index >= kStdTabCount)
        AfxThrowUserException();
    const StandardTab& tab = kStandardTabs[index];
    m_strDataPath = JoinPath(GetPath(tab.folder), tab.dataName);
    // A standard tab has no content item behind it, so its item path is only this marker text.
    m_strItemPath = "<unused>";
    m_strDescription = LoadStringById(tab.descriptionId);
    m_strTitle = LoadStringById(tab.titleId);
    m_strTabBitmapPath = JoinPath(GetUserRuntimePath(), "tabpics", tab.bitmap);
    m_type.Set(tab.code, 0);
}

// The item must come from this same pack list, because its pack index is looked up there; an index
// out of range gives an empty install folder.
CBrowserTabInfo::CBrowserTabInfo(const CContentPackInfo& packs, const CContentItem& item) {
    m_type = item.GetContentType();
    CString installDir = packs.GetInstallPath(item.GetPackIndex(), nullptr);
    m_strDataPath = JoinPath(installDir, CPathPart::FromId(IDS_BROWSERS_FOLDER), item.GetLvxName());
    m_strItemPath = item.GetPath();
    m_strDescription = item.GetDescription();
    m_strTitle = item.GetTitle();
    m_strTabBitmapPath = JoinPath(installDir, "tabpics", item.GetTabPicName());
}

CBrowserTabInfo::~CBrowserTabInfo() = default;
