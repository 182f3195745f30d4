// The preferences: defaults, what each stored value sets, the order values are written in, the window
// placement record, the last folder, the recent-project list and the docked bars' state.
#include "ShellFixture.h"

#include "editor/shell/RecentFileList.h"
#include "platform/store/Profile.h"

#include <algorithm>

namespace {
// The full path is needed for listing the raw value names through the settings store. The profile
// functions in the other tests name just the last part, "UserPreferences", and must resolve to
// this same key.
const char* const kKey = "Software\\Orlinsk\\Vantrel 4.0\\UserPreferences";

// Keeps the order in which the store enumerates the values, because the test of Save compares that
// order and not just the set of names.
std::vector<std::string> ValueNames(const char* key) {
    std::vector<std::string> names;
    for (const CString& n : CSettingsStore::Get().EnumValues(HKEY_CURRENT_USER, key))
        names.push_back(n.c_str());
    return names;
}
} // namespace

using PreferencesTest = ShellFixture;

TEST_F(PreferencesTest, AFreshUserGetsTheDefaults) {
    CUserPreferences* p = GetUserPreferences();
    // Everything is widened to long long so that flags, counts and colours fit one table. The
    // names serve only as labels for a failure here; nothing is looked up by them. A colour of 255
    // is pure red, as a COLORREF keeps red in its lowest byte.
    struct {
        const char* name;
        long long actual;
        long long expected;
    } fields[] = {
        {"PlaySounds", p->m_nPlaySounds, 1},
        {"ThumnailSize", p->m_nThumbnailSize, 1},
        {"HighlightColor", p->m_crHighlight, 255},
        {"WhatToHighlight", p->m_nWhatToHighlight, 0},
        {"VisitedLinkColor", p->m_crVisitedLink, 255},
        {"LinkColor", p->m_crLink, 255},
        {"HoverLinkColor", p->m_crHoverLink, 255},
        {"visitedLinkUnderline", p->m_bVisitedLinkUnderline, 0},
        {"hoverLinkUnderline", p->m_bHoverLinkUnderline, 0},
        {"unvisitedLinkUnderline", p->m_bUnvisitedLinkUnderline, 0},
        {"DupeAddAnchor", p->m_bDupeAddAnchor, 0},
        {"MRUCount", p->m_nMRUCount, 8},
        {"MRUMax", p->m_nMRUMax, 8},
        {"maximised", p->m_bMainFrameMaximized, 1},
        {"Brellin", p->m_nHostChoice, 0},
        {"BrellinRecovery", p->m_bHostingNoticeSeen, 0},
        {"TimeSaveOn", p->m_bTimeSaveOn, 0},
        {"TimeSaveInc", p->m_nTimeSaveInterval, 0},
        {"DrawOffscreen", p->m_bDrawOffscreen, 0},
        {"ShowOpeningDlg", p->m_bShowOpeningDlg, 0},
        {"Resample", p->m_bResample, 0},
        {"NumUndoRedo", p->m_nUndoLimit, 0},
        {"UndoType", p->m_nUndoType, 0},
        {"OpenPages", p->m_bReopenPages, 0},
        {"MakeBackup", p->m_bMakeBackup, 0},
    };
    for (const auto& f : fields)
        EXPECT_EQ(f.actual, f.expected) << f.name;
    // A null rectangle means that no placement is known; the maximised flag in the table above is
    // 1 in that case.
    EXPECT_TRUE(p->m_rectMainFrame.IsRectNull());
    // GetSize is the capacity of the list, not the number of projects in it. A fresh list has 8
    // empty entries.
    EXPECT_EQ(p->GetRecentFileList()->GetSize(), 8);
    // The last folder starts as the user's documents, and loading entered it.
    EXPECT_EQ(p->m_strLastDir, (m_home / "Documents").string());
    // Loading changes the working directory of the whole process, so anything that runs later in
    // the same process and uses relative paths starts from there.
    EXPECT_EQ(fs::current_path(), m_home / "Documents");
    // Loading writes nothing.
    EXPECT_FALSE(fs::exists(UserReg()));
}

TEST_F(PreferencesTest, EachStoredValueSetsItsField) {
    CAppProfile& profile = GetAppProfile();
    struct Case {
        const char* name;
        int value;
        std::function<long long(const CUserPreferences&)> field;
    } cases[] = {
        {"PlaySounds", 0, [](auto& p) { return p.m_nPlaySounds; }},
        {"ThumnailSize", 0, [](auto& p) { return p.m_nThumbnailSize; }},
        {"HighlightColor", 0x00FF00, [](auto& p) { return p.m_crHighlight; }},
        {"WhatToHighlight", 3, [](auto& p) { return p.m_nWhatToHighlight; }},
        {"Brellin", 1, [](auto& p) { return p.m_nHostChoice; }},
        {"BrellinRecovery", 1, [](auto& p) { return p.m_bHostingNoticeSeen; }},
        {"TimeSaveOn", 1, [](auto& p) { return p.m_bTimeSaveOn; }},
        {"TimeSaveInc", 15, [](auto& p) { return p.m_nTimeSaveInterval; }},
        {"DrawOffscreen", 1, [](auto& p) { return p.m_bDrawOffscreen; }},
        {"ShowOpeningDlg", 1, [](auto& p) { return p.m_bShowOpeningDlg; }},
        {"Resample", 1, [](auto& p) { return p.m_bResample; }},
        {"LinkColor", 0x112233, [](auto& p) { return p.m_crLink; }},
        {"HoverLinkColor", 0x445566, [](auto& p) { return p.m_crHoverLink; }},
        {"VisitedLinkColor", 0x778899, [](auto& p) { return p.m_crVisitedLink; }},
        {"visitedLinkUnderline", 1, [](auto& p) { return p.m_bVisitedLinkUnderline; }},
        {"hoverLinkUnderline", 1, [](auto& p) { return p.m_bHoverLinkUnderline; }},
        {"unvisitedLinkUnderline", 1, [](auto& p) { return p.m_bUnvisitedLinkUnderline; }},
        {"OpenPages", 1, [](auto& p) { return p.m_bReopenPages; }},
        {"MakeBackup", 1, [](auto& p) { return p.m_bMakeBackup; }},
        {"NumUndoRedo", 25, [](auto& p) { return p.m_nUndoLimit; }},
        {"UndoType", 1, [](auto& p) { return p.m_nUndoType; }},
        {"MRUMax", 4, [](auto& p) { return p.m_nMRUMax; }},
        {"MRUCount", 3, [](auto& p) { return p.m_nMRUCount; }},
        {"DupeAddAnchor", 1, [](auto& p) { return p.m_bDupeAddAnchor; }},
    };
    // All values are stored before the single Load, so a value that lands in another one's field
    // is noticed too. A failed write stops the test here instead of appearing later as a wrong
    // field.
    for (const Case& c : cases)
        ASSERT_TRUE(profile.WriteProfileInt("UserPreferences", c.name, c.value));
    CUserPreferences prefs(profile);
    prefs.Load();
    for (const Case& c : cases)
        EXPECT_EQ(c.field(prefs), c.value) << c.name;
}

TEST_F(PreferencesTest, SaveWritesEveryValueInItsOrder) {
    CUserPreferences prefs(GetAppProfile());
    // Loading first gives the fields their defaults, so Save has a complete set to write even
    // though nothing was stored.
    prefs.Load();
    prefs.Save();
    // These are the keys that stored settings are found by, unusual spellings included; a changed
    // one would no longer find what a user has saved. Comparing the complete list also catches a
    // value written in addition.
    std::vector<std::string> expected = {"PlaySounds",
                                         "ThumnailSize",
                                         "HighlightColor",
                                         "WhatToHighlight",
                                         "lastDir",
                                         "MRUCount",
                                         "Brellin",
                                         "BrellinRecovery",
                                         "TimeSaveOn",
                                         "TimeSaveInc",
                                         "DrawOffscreen",
                                         "ShowOpeningDlg",
                                         "Resample",
                                         "VisitedLinkColor",
                                         "LinkColor",
                                         "HoverLinkColor",
                                         "visitedLinkUnderline",
                                         "hoverLinkUnderline",
                                         "unvisitedLinkUnderline",
                                         "NumUndoRedo",
                                         "UndoType",
                                         "OpenPages",
                                         "MakeBackup",
                                         "DupeAddAnchor",
                                         "MRUMax",
                                         "MainFrame"};
    EXPECT_EQ(ValueNames(kKey), expected);
}

TEST_F(PreferencesTest, SavedValuesComeBack) {
    CUserPreferences a(GetAppProfile());
    a.Load();
    a.m_nPlaySounds = 0;
    a.m_crHighlight = 0x123456;
    a.m_nWhatToHighlight = 4;
    // The three link colours get different values so that two of them exchanged in Save or Load
    // would be noticed.
    a.m_crVisitedLink = 1;
    a.m_crLink = 2;
    a.m_crHoverLink = 3;
    a.m_bHoverLinkUnderline = 1;
    a.m_nHostChoice = 1;
    a.m_bShowOpeningDlg = 1;
    a.m_nUndoLimit = 30;
    a.m_bMainFrameMaximized = FALSE;
    a.m_rectMainFrame = CRect(10, 20, 810, 620);
    // The folder must really exist, because Load accepts a stored folder only if it can enter it.
    // SetLastDir then cuts the file name off and keeps "work".
    fs::create_directories(m_root / "work");
    a.SetLastDir((m_root / "work" / "site.rnx").c_str(), TRUE);
    a.GetRecentFileList()->Add("/projects/one.rnx");
    a.GetRecentFileList()->Add("/projects/two.rnx");
    a.Save();

    // A second object on the same profile, so that what it holds can only have come through the
    // store and not from memory shared with the first.
    CUserPreferences b(GetAppProfile());
    b.Load();
    EXPECT_EQ(b.m_nPlaySounds, 0);
    EXPECT_EQ(b.m_crHighlight, 0x123456u);
    EXPECT_EQ(b.m_nWhatToHighlight, 4);
    EXPECT_EQ(b.m_crVisitedLink, 1u);
    EXPECT_EQ(b.m_crLink, 2u);
    EXPECT_EQ(b.m_crHoverLink, 3u);
    EXPECT_EQ(b.m_bHoverLinkUnderline, 1);
    EXPECT_EQ(b.m_nHostChoice, 1);
    EXPECT_EQ(b.m_bShowOpeningDlg, 1);
    EXPECT_EQ(b.m_nUndoLimit, 30);
    EXPECT_EQ(b.m_bMainFrameMaximized, FALSE);
    EXPECT_EQ(b.m_rectMainFrame, CRect(10, 20, 810, 620));
    EXPECT_EQ(b.m_strLastDir, (m_root / "work").string());
    // Asserted before the entries are indexed. "two" was added last and therefore comes first.
    ASSERT_EQ(b.GetRecentFileList()->GetSize(), 8);
    EXPECT_EQ((*b.GetRecentFileList())[0], "/projects/two.rnx");
    EXPECT_EQ((*b.GetRecentFileList())[1], "/projects/one.rnx");
}

TEST_F(PreferencesTest, ARecentCapacityOtherThanEightLastsOneRun) {
    // 4 and 16 are taken as stored, while zero, a negative number and a huge one fall back to 8.
    struct {
        int stored;
        int used;
    } cases[] = {{4, 4}, {16, 16}, {0, 8}, {-3, 8}, {100000, 8}};
    for (const auto& c : cases) {
        // Written again in each pass, because the Save at the end of the previous one has put 8 in
        // its place.
        GetAppProfile().WriteProfileInt("UserPreferences", "MRUMax", c.stored);
        CUserPreferences prefs(GetAppProfile());
        prefs.Load();
        EXPECT_EQ(prefs.m_nMRUMax, c.used) << c.stored;
        EXPECT_EQ(prefs.GetRecentFileList()->GetSize(), c.used) << c.stored;
        prefs.Save();
        // Save writes 8 whatever capacity is in use, so a stored 16 counts for this run and the
        // next starts with 8. The default of 0 rules out a value that is merely missing.
        EXPECT_EQ(GetAppProfile().GetProfileInt("UserPreferences", "MRUMax", 0), 8u);
    }
}

TEST_F(PreferencesTest, ThePlacementRecordIsTwentyFourBytes) {
    std::vector<BYTE> record = CUserPreferences::MakePlacementRecord(TRUE, CRect(-5, 6, 700, 500));
    // Six 32-bit numbers, lowest byte first: a zero, the maximised flag, then left, top, right and
    // bottom. So -5 becomes FB FF FF FF, 700 is 0x02BC and becomes BC 02 00 00, and 500 is 0x01F4
    // and becomes F4 01 00 00. The layout is stored data and has to stay readable.
    std::vector<BYTE> expected = {0, 0, 0, 0, 1,    0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF,
                                  6, 0, 0, 0, 0xBC, 2, 0, 0, 0xF4, 1,    0,    0};
    EXPECT_EQ(record, expected);
}

TEST_F(PreferencesTest, AStoredPlacementIsKeptDroppedOrTakenAsMissing) {
    struct Case {
        const char* what;
        std::vector<BYTE> stored;
        BOOL maximized;
        CRect rect;
    };
    auto rec = [](BOOL max, CRect r) { return CUserPreferences::MakePlacementRecord(max, r); };
    std::vector<BYTE> longer = rec(FALSE, CRect(100, 100, 900, 700));
    // Six bytes beyond the record, filled with a value that would be conspicuous if it were read
    // as part of it.
    longer.resize(30, 0xEE);
    std::vector<BYTE> shorter = rec(FALSE, CRect(100, 100, 900, 700));
    // One byte too few, the nearest length that has to be refused.
    shorter.resize(23);
    // Dropped and missing differ in the flag. A record off the screen loses its rectangle but
    // keeps its stored flag, so the screen that is gone gives FALSE; a short or empty one is
    // ignored entirely and gives the default TRUE. The case at 1200, 900 needs a screen that
    // reaches at least to 1210, 910.
    Case cases[] = {
        {"on screen", rec(FALSE, CRect(100, 100, 900, 700)), FALSE, CRect(100, 100, 900, 700)},
        {"partly off screen is kept unclipped", rec(FALSE, CRect(1200, 900, 2000, 1600)), FALSE,
         CRect(1200, 900, 2000, 1600)},
        {"ten pixels on screen are enough", rec(TRUE, CRect(-790, -590, 10, 10)), TRUE,
         CRect(-790, -590, 10, 10)},
        {"nine pixels are not", rec(TRUE, CRect(-791, 0, 9, 600)), TRUE, CRect()},
        {"on a screen that is gone", rec(FALSE, CRect(3000, 0, 3800, 600)), FALSE, CRect()},
        {"a longer value gives its first 24 bytes", longer, FALSE, CRect(100, 100, 900, 700)},
        {"a shorter value is missing", shorter, TRUE, CRect()},
        {"an empty value is missing", {}, TRUE, CRect()},
    };
    for (const Case& c : cases) {
        // The size decides how much is stored; for the empty case it is 0, and the vector's data
        // pointer may then be null.
        GetAppProfile().WriteProfileBinary("UserPreferences", "MainFrame", c.stored.data(),
                                           static_cast<UINT>(c.stored.size()));
        CUserPreferences prefs(GetAppProfile());
        prefs.Load();
        EXPECT_EQ(prefs.m_bMainFrameMaximized, c.maximized) << c.what;
        EXPECT_EQ(prefs.m_rectMainFrame, c.rect) << c.what;
    }
}

TEST_F(PreferencesTest, TheLastFolderMustBeEnterable) {
    fs::create_directories(m_root / "sites" / "Mine");
    // Only "Mine" is created, so the case with "mine" relies on a file system that distinguishes
    // case. Whatever cannot be entered is replaced by the user's documents folder.
    struct {
        std::string stored;
        std::string loaded;
    } cases[] = {
        {(m_root / "sites" / "Mine").string(), (m_root / "sites" / "Mine").string()},
        // Folders keep their case: nothing is upper-cased on the way.
        {(m_root / "sites" / "mine").string(), (m_home / "Documents").string()},
        {(m_root / "gone").string(), (m_home / "Documents").string()},
        {"\\\\server\\share", (m_home / "Documents").string()},
        {"relative/folder", (m_home / "Documents").string()},
    };
    for (const auto& c : cases) {
        GetAppProfile().WriteProfileString("UserPreferences", "lastDir", c.stored.c_str());
        CUserPreferences prefs(GetAppProfile());
        prefs.Load();
        EXPECT_EQ(prefs.m_strLastDir, c.loaded.c_str()) << c.stored;
        // Checks the process as well as the field: Load must have entered the folder it reports,
        // including the replacement.
        EXPECT_EQ(fs::current_path().string(), c.loaded) << c.stored;
    }
}

TEST_F(PreferencesTest, SetLastDirCutsFilesAndSeparators) {
    // With TRUE the part after the last separator goes, with FALSE just a separator at the end. A
    // path without a separator stays whole, and cutting never reduces a root to nothing:
    // "/site.rnx" becomes "/". None of these folders has to exist, as only the text is worked on.
    struct {
        const char* path;
        BOOL strip;
        const char* stored;
    } cases[] = {
        {"/home/me/sites/site.rnx", TRUE, "/home/me/sites"},
        {"/home/me/sites/", FALSE, "/home/me/sites"},
        {"/home/me/sites", FALSE, "/home/me/sites"},
        {"C:\\Sites\\site.rnx", TRUE, "C:\\Sites"},
        {"site.rnx", TRUE, "site.rnx"},
        {"/site.rnx", TRUE, "/"},
        {"/", FALSE, "/"},
    };
    CUserPreferences prefs(GetAppProfile());
    for (const auto& c : cases) {
        prefs.SetLastDir(c.path, c.strip);
        EXPECT_EQ(prefs.m_strLastDir, c.stored) << c.path;
    }
    CString dir;
    // Empties the field directly to reach the fallback: GetLastDir then answers with the documents
    // folder.
    prefs.m_strLastDir.Empty();
    prefs.GetLastDir(dir);
    EXPECT_EQ(dir, (m_home / "Documents").string().c_str());
}

TEST_F(PreferencesTest, ClearingTheRecentListRemovesTheStoredEntries) {
    CUserPreferences prefs(GetAppProfile());
    prefs.Load();
    prefs.GetRecentFileList()->Add("/a.rnx");
    prefs.Save();
    EXPECT_EQ(GetAppProfile().GetProfileString("Recent File List", "File1", ""), "/a.rnx");
    prefs.ClearRecentFiles();
    // No Save follows the clearing, so ClearRecentFiles has to remove the stored entries itself.
    EXPECT_EQ(GetAppProfile().GetProfileString("Recent File List", "File1", "none"), "none");
    // Clearing empties the entries but keeps the capacity, so index 0 can still be read.
    EXPECT_EQ(prefs.GetRecentFileList()->GetSize(), 8);
    EXPECT_TRUE((*prefs.GetRecentFileList())[0].IsEmpty());
}

TEST(RecentFileList, KeepsTheNewestFirstWithoutDoubles) {
    // Holds three entries; the last argument is the display width in bytes, which this test does
    // not use.
    CRecentFileList list(0, "Recent File List", "File%d", 3, 30);
    list.Add("/a.rnx");
    list.Add("/b.rnx");
    list.Add("/c.rnx");
    // Before this the order is c, b, a. The old spelling is taken out and the new one goes to the
    // front, giving A, c, b; the spelling added last is the one kept.
    list.Add("/A.RNX"); // the same file, in another case: moves up
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list[0], "/A.RNX");
    EXPECT_EQ(list[1], "/c.rnx");
    EXPECT_EQ(list[2], "/b.rnx");
    // A fourth path pushes out the oldest, b, leaving d, A, c. Removing the first then closes the
    // gap and leaves an empty entry at the end: A, c, empty.
    list.Add("/d.rnx");
    EXPECT_EQ(list[2], "/c.rnx");
    list.Remove(0);
    EXPECT_EQ(list[0], "/A.RNX");
    EXPECT_TRUE(list[2].IsEmpty());
}

TEST(RecentFileList, LongPathsAreShortenedForDisplay) {
    CRecentFileList list(0, "Recent File List", "File%d", 4, 30);
    // The path added last gets index 0, so this first one is read back at index 2 below.
    list.Add("/home/someone/websites/family/reunion-2024.rnx");
    list.Add("/tmp/short.rnx");
    list.Add("/home/someone/an-extremely-long-project-file-name-for-testing.rnx");
    EXPECT_EQ(list.GetDisplayName(1), "/tmp/short.rnx");
    // Whole folders are dropped from the front until the text fits. This result has 28 characters,
    // and keeping "websites/" as well would make 37, over the limit of 30.
    EXPECT_EQ(list.GetDisplayName(2), "/.../family/reunion-2024.rnx");
    EXPECT_LE(list.GetDisplayName(0).GetLength(), 30);
    // The file name alone is too long, so its first 30 characters are shown without any folder.
    EXPECT_EQ(list.GetDisplayName(0), "an-extremely-long-project-file");
}

TEST(RecentFileList, EveryFileNameLengthAroundTheDisplayWidthFits) {
    // Names from well inside the width to past it, in a path too long to show whole.
    const struct {
        int nameLength;
        const char* shown; // "name" stands for the whole file name
    } cases[] = {
        {24, "/.../name"}, {25, "/.../name"}, {26, "name"}, {27, "name"},
        {29, "name"},      {30, "name"},      {31, "cut"},  {40, "cut"},
    };
    for (const auto& c : cases) {
        // The extension accounts for 4 of the wanted characters, so 24 gives twenty times "n" and
        // ".rnx".
        std::string name(static_cast<size_t>(c.nameLength) - 4, 'n');
        name += ".rnx";
        CRecentFileList list(0, "Recent File List", "File%d", 1, 30);
        list.Add(("/home/someone/websites/" + name).c_str());
        CString shown;
        // Fetched under ASSERT_NO_THROW because lengths close to the width are where a wrong start
        // position or count for a substring would make it throw.
        ASSERT_NO_THROW(shown = list.GetDisplayName(0)) << c.nameLength;
        EXPECT_LE(shown.GetLength(), 30) << c.nameLength;
        std::string expected = c.shown;
        if (expected == "/.../name")
            expected = "/.../" + name;
        else if (expected == "name")
            expected = name;
        else
            expected = name.substr(0, 30);
        EXPECT_EQ(shown, expected.c_str()) << c.nameLength;
    }
    // A cut never splits a character of several bytes.
    CRecentFileList list(0, "Recent File List", "File%d", 1, 30);
    // After 29 letters the two-byte character occupies bytes 30 and 31. A cut at 30 would keep its
    // first half, so the whole character goes and 29 bytes remain.
    list.Add(("/home/" + std::string(29, 'a') + "\xC3\xA9-project.rnx").c_str());
    EXPECT_EQ(list.GetDisplayName(0), std::string(29, 'a').c_str());
}

namespace {
// Writes its calls into a log shared with the other bar and the frame, so that one vector shows
// the order of calls across all three objects.
class CFakeBar : public IDockedBarState {
public:
    CFakeBar(const char* name, std::vector<std::string>& log, DWORD side, bool visible)
        : m_name(name), m_log(log), m_side(side), m_visible(visible) {}
    DWORD GetDockSide() const override { return m_side; }
    // Takes the new side at once and returns the old one. The side appears in the log as a decimal
    // number, so 0x2000 reads 8192.
    DWORD SetDockSide(DWORD side, BOOL force) override {
        m_log.push_back(m_name + ".dock " + std::to_string(side) + (force ? " forced" : ""));
        DWORD old = m_side;
        m_side = side;
        return old;
    }
    // Changes the side without a log entry, unlike SetDockSide, so a side set this way is visible
    // only in m_side.
    void StoreDockSide(DWORD side) override { m_side = side; }
    BOOL IsBarVisible() const override { return m_visible; }
    void RequestSavedSize() override { m_log.push_back(m_name + ".size"); }
    void RaiseToTop() override { m_log.push_back(m_name + ".raise"); }

    std::string m_name;
    // A reference to the test's vector, which is declared before the bars and so outlives them.
    std::vector<std::string>& m_log;
    DWORD m_side;
    bool m_visible;
};

class CFakeFrame : public IBarStateFrame {
public:
    explicit CFakeFrame(std::vector<std::string>& log) : m_log(log) {}
    void LoadToolBarState(const char* name) override { m_log.push_back(std::string("load ") + name); }
    void SaveToolBarState(const char* name) override { m_log.push_back(std::string("save ") + name); }
    // Returns whichever of the two bars comes first in the test's own order, front first. An order
    // that holds neither gives null, which is the "none" case further down.
    const IDockedBarState* FirstInZOrder(const IDockedBarState* a, const IDockedBarState* b) const override {
        for (const IDockedBarState* bar : m_zOrder) {
            if (bar == a || bar == b)
                return bar;
        }
        return nullptr;
    }
    std::vector<const IDockedBarState*> m_zOrder;
    std::vector<std::string>& m_log;
};
} // namespace

TEST_F(PreferencesTest, TheBarsComeBackWhereTheyWere) {
    std::vector<std::string> log;
    CFakeFrame frame(log);
    CFakeBar gallery("gallery", log, 0x4000, true);
    CFakeBar pages("pages", log, 0x1000, false);
    CUserPreferences prefs(GetAppProfile());

    // Saved: each side as a byte 0 and the side, and which bar stood in front.
    gallery.m_side = 0x8000;
    pages.m_side = 0x2000;
    // The page list stands in front, which is saved as Yurtle 0.
    frame.m_zOrder = {&pages, &gallery};
    prefs.SaveBarState(frame, &gallery, &pages);
    std::vector<BYTE> data;
    ASSERT_TRUE(GetAppProfile().GetProfileBinary("UserPreferences", "Gallery", data));
    // The four bytes after the leading 0 are the side with the lowest byte first: 0x8000 becomes
    // 00 80 00 00.
    EXPECT_EQ(data, (std::vector<BYTE>{0, 0x00, 0x80, 0, 0}));
    ASSERT_TRUE(GetAppProfile().GetProfileBinary("UserPreferences", "PageList", data));
    EXPECT_EQ(data, (std::vector<BYTE>{0, 0x00, 0x20, 0, 0}));
    // Read with a default of 9, a value that neither order saves, so that a missing entry cannot
    // pass for 0.
    EXPECT_EQ(GetAppProfile().GetProfileInt("UserPreferences", "Yurtle", 9), 0u);
    // Saving asks the frame to save its toolbars and makes no logged call on the bars.
    EXPECT_EQ(log, (std::vector<std::string>{"save ToolBarState"}));

    // Restored: the page list first (Yurtle 0), the hidden bar keeps its saved size, and the first bar
    // ends in front, so the next save finds the same order.
    log.clear();
    // Wipes both sides, so that the ones docked below can only have come from the stored records.
    gallery.m_side = pages.m_side = 0;
    prefs.LoadBarState(frame, &gallery, &pages);
    // 8192 is 0x2000 and 32768 is 0x8000. Only the hidden page list is asked for its saved size.
    // Docking starts with the bar that was in front, but raising goes the other way round, because
    // the one raised last ends on top.
    EXPECT_EQ(log, (std::vector<std::string>{"load ToolBarState", "pages.dock 8192 forced",
                                             "gallery.dock 32768 forced", "pages.size", "gallery.raise",
                                             "pages.raise"}));

    // Yurtle 1 (or none) takes the gallery first.
    log.clear();
    frame.m_zOrder = {&gallery, &pages};
    prefs.SaveBarState(frame, &gallery, &pages);
    EXPECT_EQ(GetAppProfile().GetProfileInt("UserPreferences", "Yurtle", 9), 1u);
    // With no order known FirstInZOrder returns null, and this must be saved like the gallery
    // being in front.
    frame.m_zOrder.clear();
    prefs.SaveBarState(frame, &gallery, &pages);
    EXPECT_EQ(GetAppProfile().GetProfileInt("UserPreferences", "Yurtle", 9), 1u);
    log.clear();
    prefs.LoadBarState(frame, &gallery, &pages);
    // Entry 0 is the frame's toolbar load, so entry 1 is the first docking. The gallery is docked
    // first and raised last, the reverse of the run above.
    EXPECT_EQ(log[1], "gallery.dock 32768 forced");
    EXPECT_EQ(log.back(), "gallery.raise");
}

TEST_F(PreferencesTest, ADamagedBarRecordLeavesTheSideAlone) {
    std::vector<std::string> log;
    CFakeFrame frame(log);
    CFakeBar gallery("gallery", log, 0x4000, true);
    CFakeBar pages("pages", log, 0x1000, true);
    // Three records of the wrong length and two of the right length with unusable sides: 34 12 00
    // 00 reads as 0x1234, and 00 80 00 01 as 0x01008000, where the last byte spoils an otherwise
    // valid 0x8000.
    const std::vector<BYTE> damaged[] = {{}, {0}, {0, 0, 0x80}, {0, 0x34, 0x12, 0, 0}, {0, 0, 0x80, 0, 1}};
    for (const auto& d : damaged) {
        GetAppProfile().WriteProfileBinary("UserPreferences", "Gallery", d.data(),
                                           static_cast<UINT>(d.size()));
        CUserPreferences prefs(GetAppProfile());
        prefs.LoadBarState(frame, &gallery, &pages);
        // 0x4000 is the side the bar was constructed with. It is the same in each pass only if
        // none of the records before was applied.
        EXPECT_EQ(gallery.m_side, 0x4000u) << d.size();
    }
    // Without bars nothing is read or written for them.
    CUserPreferences prefs(GetAppProfile());
    // Null bars must be accepted by both calls. No result is compared, so getting through them is
    // the whole test.
    prefs.LoadBarState(frame, nullptr, nullptr);
    prefs.SaveBarState(frame, nullptr, nullptr);
}
