// The gallery bar's tabs without windows: the installed content packs as the settings store holds them,
// the tab preferences file, which items get tabs in which order, the tab descriptors, and the rows of
// tab headers.
#include "ShellFixture.h"

#include "editor/model/paths/Paths.h"
#include "editor/shell/BrowserTabInfo.h"
#include "editor/shell/ContentPackInfo.h"
#include "editor/shell/GalleryTabOrder.h"
#include "editor/shell/TabRowLayout.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {
// One content item as AddPack registers it. The key serves as the settings key's name and as the
// stem of the bitmap, path and "LvxName" values. The tests fill this with positional braces, so
// the member order matters: {"Bad", "Bad", 2, 1, 0, 1, false} ends with installed = 1 and complete
// = false.
struct PackItem {
    std::string key;
    std::string displayName;
    DWORD category = 2;
    DWORD tabProperties = 1;
    DWORD behaviors = 0;
    DWORD installed = 1;
    bool complete = true; // without its "LvxName" when false
};

// Packs go into the settings store and preferences into the user's runtime directory. The tests do
// both before they construct a CContentPackInfo, since the pack list is queried straight after
// construction with no separate load call.
class GalleryTabsTest : public ShellFixture {
protected:
    // A pack as an installer registers it.
    void AddPack(const std::string& key, const std::string& displayName, const std::string& installDir,
                 DWORD version, const std::vector<PackItem>& items) {
        CSettingsStore& store = CSettingsStore::Get();
        std::string packKey = std::string(kContentPacksKey) + "\\" + key;
        store.SetString(HKEY_CURRENT_USER, packKey.c_str(), "Description", ("The " + displayName).c_str());
        store.SetString(HKEY_CURRENT_USER, packKey.c_str(), "DisplayName", displayName.c_str());
        store.SetString(HKEY_CURRENT_USER, packKey.c_str(), "InstallDir", installDir.c_str());
        store.SetDWord(HKEY_CURRENT_USER, packKey.c_str(), "Version", version);
        // Made explicitly so that a pack given an empty item list still has its "Content" key.
        store.CreateKey(HKEY_CURRENT_USER, (packKey + "\\Content").c_str());
        for (const PackItem& item : items) {
            std::string k = packKey + "\\Content\\" + item.key;
            store.SetString(HKEY_CURRENT_USER, k.c_str(), "DisplayName", item.displayName.c_str());
            store.SetDWord(HKEY_CURRENT_USER, k.c_str(), "ContentCategory", item.category);
            store.SetDWord(HKEY_CURRENT_USER, k.c_str(), "ContentTabProperties", item.tabProperties);
            store.SetDWord(HKEY_CURRENT_USER, k.c_str(), "ContentBehaviors", item.behaviors);
            store.SetString(HKEY_CURRENT_USER, k.c_str(), "Description",
                            ("About " + item.displayName).c_str());
            store.SetString(HKEY_CURRENT_USER, k.c_str(), "TabPicName", (item.key + ".bmp").c_str());
            store.SetString(HKEY_CURRENT_USER, k.c_str(), "Path", (installDir + "/Art/" + item.key).c_str());
            // Leaving out this one value makes an item incomplete, and the incomplete-packs test
            // expects that to drop the whole pack, its good items included.
            if (item.complete)
                store.SetString(HKEY_CURRENT_USER, k.c_str(), "LvxName", (item.key + ".lvx").c_str());
            store.SetDWord(HKEY_CURRENT_USER, k.c_str(), "IsInstalled", item.installed);
        }
    }
    // "tabprefs.cfg": a version and pairs of archive strings, ended by two empty strings.
    void WriteTabPrefs(DWORD version, const std::vector<std::pair<std::string, std::string>>& pairs,
                       bool ended = true) {
        std::string bytes;
        // The version is four bytes, lowest first, so version 2 is written as 02 00 00 00.
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((version >> (8 * i)) & 0xFF);
        // A string is one length byte followed by its characters without a terminator: "Art"
        // becomes 03 'A' 'r' 't'. The single byte limits this helper to short strings.
        auto putString = [&](const std::string& s) {
            bytes += static_cast<char>(s.size());
            bytes += s;
        };
        for (const auto& [pack, item] : pairs) {
            putString(pack);
            putString(item);
        }
        // Two zero length bytes are the two empty strings of the end mark. Without them the file
        // stops after the last pair, which the damage tests rely on.
        if (ended)
            bytes += std::string(2, '\0');
        WriteFile(GetUserRuntimePath("tabprefs.cfg").c_str(), bytes);
    }
    // Collects titles in the iterator's own order until it returns null, so the tests check both
    // which items are on and how they are ordered.
    std::vector<std::string> SwitchedOnTitles(CContentPackInfo& info) {
        std::vector<std::string> titles;
        CContentIterator it(info);
        for (CContentItem* item = it.GetFirst(); item; item = it.GetNext())
            titles.push_back(item->GetTitle().str());
        return titles;
    }
};

TEST_F(GalleryTabsTest, WithoutPacksNothingIsSwitchedOn) {
    CContentPackInfo info;
    EXPECT_EQ(info.GetPackCount(), 0);
    // This test writes no preferences file, and loading still counts as success.
    EXPECT_TRUE(info.LoadPrefs());
    EXPECT_TRUE(SwitchedOnTitles(info).empty());
    // An index without a pack gives -1 here, a null item below and an empty install path, so
    // callers can probe an index without a prior check.
    EXPECT_EQ(info.GetItemCount(0), -1);
    EXPECT_EQ(info.GetItem(0, 0), nullptr);
    EXPECT_EQ(info.GetInstallPath(0, "x"), "");
}

TEST_F(GalleryTabsTest, IncompletePacksAreLeftOutAndTheOthersRead) {
    AddPack("A", "Art", "/opt/art", 1, {{"Backgrounds", "Backgrounds", 2, 1}});
    AddPack("B", "Dropped", "/opt/b", 0, {{"One", "One"}}); // version 0
    AddPack("C", "Broken", "/opt/c", 1, {{"Good", "Good"}, {"Bad", "Bad", 2, 1, 0, 1, false}});
    AddPack("D", std::string(256, 'x'), "/opt/d", 1, {{"Long", "Long"}}); // too long a name
    // Values unlike the defaults, so that each can be recognised when read back: category 9 and
    // tab properties 2 combine to 9 + 2 * 0x100 = 0x209, behaviours are 7, and the item is not
    // installed.
    AddPack("E", "Fonts", "/opt/fonts", 3, {{"FontKey", "Fancy Fonts", 9, 2, 7, 0}});
    CContentPackInfo info;
    // An assertion that stops the test, because the pack pointers below are used without a null
    // check. Of the five packs A and E remain, and indices close up over the dropped ones, so
    // "Fonts" is pack 1.
    ASSERT_EQ(info.GetPackCount(), 2);
    EXPECT_EQ(info.GetPack(0)->GetDisplayName(), "Art");
    EXPECT_EQ(info.GetPack(1)->GetDisplayName(), "Fonts");
    EXPECT_EQ(info.GetPack(1)->GetVersion(), 3u);
    const CContentItem* font = info.GetItem(1, 0);
    ASSERT_NE(font, nullptr);
    // The key name follows the display name when the two differ; the title is the display name alone.
    EXPECT_EQ(font->GetFullTitle(), "Fancy Fonts\tFontKey");
    EXPECT_EQ(font->GetTitle(), "Fancy Fonts");
    EXPECT_EQ(info.GetItem(0, 0)->GetFullTitle(), "Backgrounds");
    // Category, tab properties shifted into bits 8 to 14, behaviours.
    EXPECT_EQ(font->GetContentType(), CContentType(0x209, 7));
    EXPECT_TRUE(font->GetContentType().HasTabProperties());
    // An item marked as not installed is still listed; the flag is reported and does not drop the
    // item or its pack.
    EXPECT_FALSE(font->IsInstalled());
    EXPECT_TRUE(info.GetItem(0, 0)->IsInstalled());
    EXPECT_EQ(font->GetPackIndex(), 1);
    EXPECT_EQ(info.GetItemPath(1, 0, "sub"), "/opt/fonts/Art/FontKey/sub");
    EXPECT_EQ(info.GetInstallPath(1, "tabpics"), "/opt/fonts/tabpics");
}

TEST_F(GalleryTabsTest, WithoutPreferencesTheHomePacksItemsAreOn) {
    AddPack("A", "Art", "/opt/art", 1, {{"One", "One"}});
    // The install directory is the user's runtime directory with a slash added, and the pack must
    // be recognised as the home pack despite that slash.
    AddPack("B", "Home", GetUserRuntimePath().str() + "/", 1, {{"Two", "Two"}, {"Three", "Three"}});
    AddPack("C", "Other", "/opt/other", 1, {{"Four", "Four"}});
    CContentPackInfo info;
    EXPECT_EQ(info.GetHomePack(), 1);
    EXPECT_TRUE(info.LoadPrefs());
    // "Two" was added first, yet "Three" comes out first: items follow the order of their keys,
    // not the order of registration.
    EXPECT_EQ(SwitchedOnTitles(info), (std::vector<std::string>{"Three", "Two"}));
}

TEST_F(GalleryTabsTest, PreferencesSwitchItemsOnByPackAndTitle) {
    AddPack("A", "Art", "/opt/art", 1, {{"One", "One"}, {"TwoKey", "Two"}});
    AddPack("B", "Art", "/opt/art2", 1, {{"Three", "Three"}, {"One", "One"}});
    AddPack("C", "Sounds", "/opt/snd", 1, {{"Four", "Four"}});
    // "Two" is matched by title although its key is "TwoKey". The pair naming the unknown pack
    // "None" is skipped without making the load fail.
    WriteTabPrefs(1, {{"Art", "One"}, {"Art", "Two"}, {"Sounds", "Four"}, {"Art", "Three"}, {"None", "x"}});
    CContentPackInfo info;
    EXPECT_TRUE(info.LoadPrefs());
    // Pairs match the first pack of that name; "Three" lives only in the second one.
    EXPECT_EQ(SwitchedOnTitles(info), (std::vector<std::string>{"One", "Two", "Four"}));
    // The iterator starts again after its end.
    CContentIterator it(info);
    // Runs past the last of the three switched-on items to the null that marks the end, so that
    // the next call has to begin again at "One".
    while (it.GetNext()) {
    }
    EXPECT_EQ(it.GetNext()->GetTitle(), "One");
}

TEST_F(GalleryTabsTest, BadPreferencesSwitchOnOnlyWhatWasReadBeforeTheDamage) {
    AddPack("A", "Art", "/opt/art", 1, {{"One", "One"}, {"Two", "Two"}});
    {
        // The pair itself is well formed; the version alone makes the load fail, before the pair
        // can switch anything on.
        WriteTabPrefs(2, {{"Art", "One"}});
        CContentPackInfo info;
        EXPECT_FALSE(info.LoadPrefs());
        EXPECT_TRUE(SwitchedOnTitles(info).empty());
    }
    {
        WriteTabPrefs(1, {}, false); // ends right after the version
        CContentPackInfo info;
        EXPECT_FALSE(info.LoadPrefs());
        EXPECT_TRUE(SwitchedOnTitles(info).empty());
    }
    {
        // The pair is read and applied before the missing end mark is noticed. A FALSE result
        // therefore does not mean that no item is switched on.
        WriteTabPrefs(1, {{"Art", "Two"}}, false);
        CContentPackInfo info;
        EXPECT_FALSE(info.LoadPrefs());
        EXPECT_EQ(SwitchedOnTitles(info), (std::vector<std::string>{"Two"}));
    }
}

TEST_F(GalleryTabsTest, PreferredKindsComeFirstThenTheOthersInWalkingOrder) {
    // Builds a type from a kind in the low byte and tab properties above it: type(2, 4) is 0x402.
    auto type = [](DWORD kind, DWORD tabs) { return CContentType(kind | (tabs << 8), 0); };
    struct Case {
        const char* name;
        std::vector<CContentType> items;
        std::vector<int> order;
    } cases[] = {
        {"none", {}, {}},
        {"kinds 3 and 2", {type(3, 1), type(2, 1)}, {1, 0}},
        {"the later of two kind-2 items", {type(2, 1), type(1, 1), type(2, 4)}, {2, 1}},
        {"all preferred kinds", {type(3, 1), type(9, 1), type(1, 1), type(2, 1)}, {3, 2, 1, 0}},
        {"others keep their order",
         {type(7, 1), type(2, 1), type(11, 2), type(8, 1), type(3, 1)},
         {1, 4, 0, 2, 3}},
        {"no tab properties, no tab", {type(2, 0), type(7, 0), type(4, 1)}, {2}},
    };
    // Orders are indices into items. Kinds 2, 1, 9 and 3 lead in that sequence: for kinds 3, 9, 1,
    // 2 the result is 3, 2, 1, 0. Of two kind-2 items the earlier gets no tab at all: kinds 2, 1,
    // 2 give 2, 1 and index 0 is missing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrderGalleryTabs(c.items), c.order);
    }
}

TEST_F(GalleryTabsTest, TabDescriptorsOfTheStandardTabsAndOfPackItems) {
    struct Standard {
        int index;
        const char* title;
        const char* description;
        DWORD code;
        UINT folder;
        const char* data;
        const char* bitmap;
    } standards[] = {
        {0, "Text", "This gallery contains text fonts.", 0x50A, PATH_PROGRAM, "TextDt", "Text_Tab.bmp"},
        {1, "Special FX", "This gallery contains special effects you can apply to objects on your page.",
         0x50C, PATH_BROWSERS, "FxDt", "Special_Tab.bmp"},
        {2, "MultiMedia", "This gallery contains Multimedia you can add to your page or its objects.", 0x304,
         PATH_SOUNDS, "SndDt", "Sound_Tab.bmp"},
        {3, "Links", "This gallery contains hyperlinks you can add to your page.", 0x305, PATH_LINKS,
         "LinkDt", "Links_Tab.bmp"},
        {4, "My Stuff",
         "This gallery contains your stuff. Objects and graphics that you've saved for later use..", 0xD06,
         PATH_USER_BROWSERS, "UserDt", "MyStuff_Tab.bmp"},
    };
    for (const Standard& s : standards) {
        SCOPED_TRACE(s.title);
        CBrowserTabInfo info(s.index);
        EXPECT_EQ(info.GetTitle(), s.title);
        EXPECT_EQ(info.GetDescription(), s.description);
        EXPECT_EQ(info.GetContentType(), CContentType(s.code, 0));
        EXPECT_EQ(info.GetItemPath(), "<unused>");
        // The data file's folder differs from tab to tab, while the bitmaps checked next all lie
        // in "tabpics" under the user's runtime directory.
        EXPECT_EQ(info.GetDataPath(), JoinPath(GetPath(s.folder), s.data));
        EXPECT_EQ(info.GetTabBitmapPath(), JoinPath(GetUserRuntimePath(), "tabpics", s.bitmap));
    }
    // Valid standard indices run from 0 to 4; one step beyond either end makes the constructor
    // throw.
    EXPECT_THROW(CBrowserTabInfo(5), CUserException);
    EXPECT_THROW(CBrowserTabInfo(-1), CUserException);

    AddPack("A", "Art", "/opt/art", 1, {{"PhotoKey", "Photos", 0x2, 0x8, 3}});
    CContentPackInfo packs;
    // For a pack item the paths come from the pack: "LvxName" is looked up under its "Browsers"
    // directory, the bitmap under "tabpics", and the item path is the registered "Path". The type
    // is 0x2 + 0x8 * 0x100 = 0x802.
    CBrowserTabInfo info(packs, *packs.GetItem(0, 0));
    EXPECT_EQ(info.GetTitle(), "Photos");
    EXPECT_EQ(info.GetDescription(), "About Photos");
    EXPECT_EQ(info.GetContentType(), CContentType(0x802, 3));
    EXPECT_EQ(info.GetDataPath(), "/opt/art/Browsers/PhotoKey.lvx");
    EXPECT_EQ(info.GetItemPath(), "/opt/art/Art/PhotoKey");
    EXPECT_EQ(info.GetTabBitmapPath(), "/opt/art/tabpics/PhotoKey.bmp");
}

TEST(TabRowLayoutTest, TabsWrapIntoRowsAndTheSelectedRowLiesNextToThePage) {
    std::vector<int> widths{50, 60, 70};
    // One row: no stretching.
    CTabRowLayout one = LayoutTabRows(widths, 200, 20, 0);
    EXPECT_EQ(one.m_nRows, 1);
    // One row of 20 plus the 2 above it. Tabs start 2 from the left and keep their widths, 180 in
    // total.
    EXPECT_EQ(one.m_nHeaderHeight, 22);
    EXPECT_EQ(one.m_tabs, (std::vector<CRect>{{2, 2, 52, 22}, {52, 2, 112, 22}, {112, 2, 182, 22}}));
    // Two rows, each stretched to the width; the selected tab's row at the bottom.
    CTabRowLayout first = LayoutTabRows(widths, 150, 20, 0);
    EXPECT_EQ(first.m_nRows, 2);
    EXPECT_EQ(first.m_nHeaderHeight, 42);
    // With margins of 2 a row has 146 to fill. 50 + 60 = 110 fits but another 70 does not, so the
    // spare 36 is split evenly into widths 68 and 78, and the third tab grows to 146. Tab 0 is
    // selected, so its row moves below the other.
    EXPECT_EQ(first.m_tabs, (std::vector<CRect>{{2, 22, 70, 42}, {70, 22, 148, 42}, {2, 2, 148, 22}}));
    CTabRowLayout last = LayoutTabRows(widths, 150, 20, 2);
    EXPECT_EQ(last.m_tabs, (std::vector<CRect>{{2, 2, 70, 22}, {70, 2, 148, 22}, {2, 22, 148, 42}}));
    // A tab wider than the control has a row of its own.
    CTabRowLayout wide = LayoutTabRows({300, 40}, 150, 20, 1);
    EXPECT_EQ(wide.m_nRows, 2);
    // The tab keeps its 300 and runs past the control's edge instead of being shrunk to 146. Tab 1
    // is selected, so this row is the upper one.
    EXPECT_EQ(wide.m_tabs[0], CRect(2, 2, 302, 22));
    // No tabs: the header keeps one row's height.
    EXPECT_EQ(LayoutTabRows({}, 150, 20, -1).m_nHeaderHeight, 22);

    // Display area and control rectangle convert into each other.
    CRect display = AdjustTabRect(FALSE, CRect(0, 0, 150, 300), widths, 20, 0);
    // The top is the two-row header of 42 plus a gap of 2; the other sides are inset by 2.
    EXPECT_EQ(display, CRect(2, 44, 148, 298));
    // The way back has to count rows for the control's width of 150, not the display's 146, to
    // take off the same 44.
    EXPECT_EQ(AdjustTabRect(TRUE, display, widths, 20, 0), CRect(0, 0, 150, 300));
    // Narrower, the rows wrap and leave less room.
    EXPECT_EQ(AdjustTabRect(FALSE, CRect(0, 0, 100, 300), widths, 20, 0), CRect(2, 64, 98, 298));
}
} // namespace
