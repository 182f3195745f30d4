/*
 * Checks the folder lookup and the helpers that join, cut, shorten and store paths, mostly against
 * tables of inputs and expected text. The fixture gives each test a temporary program folder, its
 * own settings files and its own data folder variables, so that GetPath answers with folders the
 * test controls. Making the machine settings read-only is the one switch that turns the user into
 * a limited one; the writable folders then move from the program folder to the user's runtime
 * folder. The tests outside the fixture work on text and depend on none of this.
 */
#include "editor/model/paths/Paths.h"
#include "ModelTestSupport.h"
#include "editor/model/paths/SiteProject.h"
#include "platform/core/StringTable.h"
#include "platform/store/Folders.h"
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/TestFolder.h"

#include <gtest/gtest.h>

namespace {

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_program = m_folder / "Vantrel";
        std::filesystem::create_directories(m_program);
        SetProgramFolder(m_program.c_str());
        CSettingsStore& store = CSettingsStore::Get();
        store.SetHiveFile(HKEY_LOCAL_MACHINE, (m_program + "/machine.reg").c_str());
        store.SetHiveFile(HKEY_CURRENT_USER, (m_folder / "config/user.reg").c_str());
        store.SetReadOnly(HKEY_LOCAL_MACHINE, false);
    }
    // The store, the program folder and the open project are shared by the whole process, so
    // anything left set here would reach the next test.
    void TearDown() override {
        CSettingsStore& store = CSettingsStore::Get();
        store.SetReadOnly(HKEY_LOCAL_MACHINE, false);
        store.SetHiveFile(HKEY_LOCAL_MACHINE, "");
        store.SetHiveFile(HKEY_CURRENT_USER, "");
        SetProgramFolder(nullptr);
        SetOpenProject(nullptr);
    }
    void BeLimited() { CSettingsStore::Get().SetReadOnly(HKEY_LOCAL_MACHINE, true); }
    std::string UserRuntime() const { return m_folder / "data/Orlinsk/Vantrel/runtime"; }

    // The order of these members matters: the paths are built from the folder, and the variables
    // from the paths. All are in place before SetUp runs.
    TestFolder m_folder;
    std::string m_program;
    std::string m_dataHome = m_folder / "data";
    std::string m_dataDirs = m_folder / "common";
    ScopedEnv m_xdgData{"XDG_DATA_HOME", m_dataHome.c_str()};
    ScopedEnv m_xdgDirs{"XDG_DATA_DIRS", m_dataDirs.c_str()};
};

struct KindCase {
    UINT kind;
    const char* expected; // P program folder, U user runtime folder, C common runtime folder
};

// The first letter picks the base and the rest is kept: with /d/runtime for U, "U/lex/x.gif"
// becomes /d/runtime/lex/x.gif. An empty pattern means that GetPath must answer with nothing, and
// returning early keeps substr(1) from throwing.
std::string Expand(const char* pattern, const std::string& p, const std::string& u, const std::string& c) {
    std::string text = pattern;
    if (text.empty())
        return text;
    const std::string& base = text[0] == 'P' ? p : text[0] == 'U' ? u : c;
    return base + text.substr(1);
}

// Each row is asked for with the name x.gif; 0x815 and 0x818 ignore it and give the folder alone.
const KindCase kKinds[] = {
    {0x800, "P/x.gif"},
    {0x801, "U/x.gif"},
    {0x802, "C/x.gif"},
    {0x803, "U/Art/x.gif"},
    {0x804, "U/x.gif"},
    {0x805, "U/lex/x.gif"},
    {0x806, "U/lex/x.gif"},
    {0x807, "U/Upload/x.gif"},
    {0x808, "U/Preview/x.gif"},
    {0x809, "P/converters/x.gif"},
    {0x80A, "U/VuraVered/PlugIn/x.gif"},
    {0x80B, "U/Art/Backgrounds/x.gif"},
    {0x80C, "U/Art/Buttons/x.gif"},
    {0x80D, "U/Art/Dividers/x.gif"},
    {0x80E, "U/Art/Signs/x.gif"},
    {0x80F, "U/Art/Animation/x.gif"},
    {0x810, "U/Art/Clipart/x.gif"},
    {0x811, "U/Art/VuraVered/x.gif"},
    {0x812, "U/Art/Photos/x.gif"},
    {0x813, "U/Art/Templates/x.gif"},
    {0x814, ""},
    {0x815, "P/Browsers"},
    {0x816, "U/sndfldr/x.gif"},
    {0x817, "U/linkfldr/x.gif"},
    {0x818, "U/Browsers"},
    {0x819, ""},
    {0x81A, ""},
    {0x81B, "U/Art/x.gif"},
    {0x81C, "U/image/x.gif"},
    {0x81D, "U/NewContentFromWeb/x.gif"},
    {0x81E, "U/resource/x.gif"},
    {0x81F, "P/underlay/x.gif"},
    {0x820, "U/About/x.gif"},
    {0x821, "U/x.gif"},
};

// All three bases are the program folder here, so the letters make no difference and only the part
// behind them is tested.
TEST_F(PathsTest, AUserWhoMayWriteTheMachineSettingsGetsEveryFolderUnderTheProgramFolder) {
    ASSERT_FALSE(IsLimitedUser());
    for (const KindCase& c : kKinds) {
        EXPECT_EQ(Expand(c.expected, m_program, m_program, m_program), GetPath(c.kind, "x.gif"))
            << std::hex << c.kind;
    }
}

TEST_F(PathsTest, ALimitedUserGetsTheWritableFoldersUnderTheUserDataFolder) {
    // Only the P rows stay in the program folder now, and 0x802 is the single row that goes to the
    // common one.
    BeLimited();
    ASSERT_TRUE(IsLimitedUser());
    std::string common = m_dataDirs + "/Orlinsk/Vantrel/runtime";
    for (const KindCase& c : kKinds)
        EXPECT_EQ(Expand(c.expected, m_program, UserRuntime(), common), GetPath(c.kind, "x.gif"))
            << std::hex << c.kind;
}

TEST_F(PathsTest, OnlyTheLowTwelveBitsOfAKindCount) {
    // Higher bits are masked off, so 0x8805 is read as 0x805. In the list below, 0x822 and 0x7FF
    // lie just outside the table and 0x1000 masks to 0, so they give nothing.
    EXPECT_EQ(GetPath(0x805, "a"), GetPath(0x8805, "a"));
    EXPECT_EQ(GetPath(0x807), GetPath(0xF807));
    for (UINT kind : {0x814u, 0x81Au, 0x822u, 0x7FFu, 0u, 0x1000u})
        EXPECT_EQ("", GetPath(kind, "a")) << std::hex << kind;
}

TEST_F(PathsTest, WithoutANameTheFolderComesAlone) {
    // A missing name and an empty one differ: the first gives the folder without a final slash,
    // the second adds it. The converters and underlay folders end in a slash even without a name.
    EXPECT_EQ(m_program + "/Upload", GetPath(PATH_UPLOAD));
    EXPECT_EQ(m_program + "/Upload/", GetPath(PATH_UPLOAD, ""));
    EXPECT_EQ(m_program + "/converters/", GetPath(PATH_CONVERTERS));
    EXPECT_EQ(m_program + "/underlay/", GetPath(PATH_UNDERLAY));
    EXPECT_EQ(m_program, GetProgramPath());
    EXPECT_EQ(m_program + "/KV2.CHM", GetProgramPath("\\KV2.CHM"));
    EXPECT_EQ("Vantrel", GetProgramFolderName());
}

TEST_F(PathsTest, LimitedUserIsDecidedWithoutWritingAnything) {
    EXPECT_FALSE(IsLimitedUser());
    BeLimited();
    EXPECT_TRUE(IsLimitedUser());
    // SetUp placed the machine settings file in this folder and the user's in config, so a trial
    // write to either would leave a trace.
    EXPECT_TRUE(std::filesystem::is_empty(m_program));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "config"));
}

TEST_F(PathsTest, TheBackupFolderComesFromTheOpenProject) {
    modeltest::FakeProject project;
    project.siteTitle = "Pictures of our summer trip!";
    project.namingRules = 1;
    project.backupFolder = "/backups\\site";
    EXPECT_EQ("", GetPath(PATH_BACKUP));
    EXPECT_EQ("", GetSiteOutputFolder(TRUE));
    SetOpenProject(&project);
    // The name is ignored for this kind, and the project's backslash comes back as a slash.
    EXPECT_EQ("/backups/site", GetPath(PATH_BACKUP, "ignored"));
    EXPECT_EQ(m_program + "/Upload/Pictures_of_ou", GetSiteOutputFolder(TRUE));
    EXPECT_EQ(m_program + "/Preview/Pictures_of_ou", GetSiteOutputFolder(FALSE));

    // Only the parent folder is made here, so the checks below show that GetSiteImageFolder
    // creates the last level itself. TRUE selects Untitled in place of the site title.
    std::filesystem::create_directories(m_program + "/Upload/image");
    EXPECT_EQ(m_program + "/Upload/image/Pictures_of_ou/", GetSiteImageFolder(FALSE));
    EXPECT_TRUE(std::filesystem::is_directory(m_program + "/Upload/image/Pictures_of_ou"));
    EXPECT_EQ(m_program + "/Upload/image/Untitled/", GetSiteImageFolder(TRUE));
    EXPECT_TRUE(std::filesystem::is_directory(m_program + "/Upload/image/Untitled"));
}

TEST_F(PathsTest, CreatesTheUserDataFolderChain) {
    // The user is not limited here, so the chain is made whether or not GetPath would use it.
    ASSERT_TRUE(CreateUserDataFolders());
    EXPECT_TRUE(std::filesystem::is_directory(UserRuntime()));
}

TEST_F(PathsTest, OtherFoldersComeFromTheDesktop) {
    ScopedEnv home("HOME", m_folder.Path().c_str());
    // A configuration folder that does not exist keeps the desktop settings of the machine running
    // the test out of the answer, which leaves Documents under HOME.
    ScopedEnv config("XDG_CONFIG_HOME", (m_folder / "no-config").c_str());
    EXPECT_EQ(m_folder / "Documents", GetMyDocumentsPath());
    ScopedEnv tmp("TMPDIR", "/var/tmp");
    EXPECT_EQ("/var/tmp/", GetTempFolder());
}

TEST(JoinPathTest, JoinsWithExactlyOneSeparator) {
    // This must come before the table, because the joins run while the array is being filled and
    // one of them looks up 59001.
    StringTable::Register({{59001, "Templates"}});
    // A null part is skipped, but an empty one counts and leaves a slash at the end. One leading
    // separator of a part merges with the joint, so a second one survives: /a and //b give /a//b.
    // Nothing is put in front when the start is empty.
    struct {
        CString result;
        const char* expected;
    } cases[] = {
        {JoinPath("C:\\a", "\\b", nullptr, "c"), "C:/a/b/c"},
        {JoinPath("C:\\a", "\\b", "c\\"), "C:/a/b/c/"},
        {JoinPath("/a/", "b"), "/a/b"},
        {JoinPath("/a", "/b/"), "/a/b/"},
        {JoinPath("/a", ""), "/a/"},
        {JoinPath("/a", "//b"), "/a//b"},
        {JoinPath("/a"), "/a"},
        {JoinPath("/a", nullptr, "b"), "/a/b"},
        {JoinPath("/art", CPathPart::FromId(59001), "x.gif"), "/art/Templates/x.gif"},
        {JoinPath("", "b"), "b"},
        {JoinPath("", "/b"), "b"},
        {JoinPath("/a", CString("b c"), CString("d")), "/a/b c/d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.result);

    CString path = "/a";
    EXPECT_EQ(0, AppendPathPart(path, nullptr));
    EXPECT_EQ("/a", path);
    EXPECT_EQ(1, AppendPathPart(path, "\\b"));
    EXPECT_EQ("/a/b", path);
}

TEST(WebSafeNameTest, FollowsTheNamingRules) {
    // The extension goes first, then rule 1 keeps at most 14 characters and rule 2 at most 31,
    // while 0 and 7 change nothing more. Length is counted in characters, not bytes: fifteen
    // two-byte letters come back as fourteen, which is 28 bytes. Rule 1 also drops the hyphen,
    // brackets and semicolon.
    struct {
        const char* name;
        int rules;
        const char* expected;
    } cases[] = {
        {"My Home Page.html", 1, "My_Home_Page"},
        {"Pictures of our summer trip!.htm", 1, "Pictures_of_ou"},
        {"Pictures of our summer trip!.htm", 2, "Pictures_of_our_summer_trip!"},
        {"Pictures of our summer trip!.htm", 0, "Pictures of our summer trip!"},
        {"Pictures of our summer trip!.htm", 7, "Pictures of our summer trip!"},
        {"x-y(z)[1];", 1, "xyz1"},
        {"a/b:c*d?e%f|g'h", 2, "abcdefgh"},
        {"a<b>&\"c", 0, "a<b>&\"c"},
        {"a<b>&\"c", 1, "abc"},
        {"archive.tar.gz", 2, "archive.tar"},
        {"abcdefghijklm n   .txt", 1, "abcdefghijklm"},     // cut inside the run of spaces, then trimmed
        {"longname.x.yyyyyyyyyyyyyyyyyy", 1, "longname.x"}, // the extension goes before the cut
        {"A very long page title that goes on and on", 2, "A_very_long_page_title_that_goe"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9"
         "\xC3\xA9\xC3\xA9",
         1,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9"
         "\xC3\xA9"},
        {"...", 2, ".."},
        {"", 2, ""},
    };
    for (const auto& c : cases) {
        CString name = c.name;
        MakeWebSafeName(name, c.rules);
        EXPECT_EQ(c.expected, name) << c.name << " / " << c.rules;
    }
}

TEST(NumberedNameTest, CutsThePrefixAndPadsTheNumber) {
    // The prefix is cut to four characters and the number padded to at least three digits, so
    // BKIMAGE and 5 give BKIM005, while 1234 keeps its four. The last row would show -1 if the
    // number were printed as signed.
    struct {
        const char* prefix;
        UINT number;
        const char* expected;
    } cases[] = {{"GOIM", 7, "GOIM007"},    {"GOIM", 1234, "GOIM1234"},
                 {"BKIMAGE", 5, "BKIM005"}, {"IM", 0, "IM000"},
                 {"", 42, "042"},           {"IMAG", 4294967295u, "IMAG4294967295"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, MakeNumberedName(c.prefix, c.number));
}

TEST(StripTest, CutsPathsIntoTheirParts) {
    // A dot counts as an extension only in the last part of the path, which is why .local stays
    // whole. A path ending in a slash has no file name or title, and its folder is the whole path.
    struct {
        const char* path;
        const char* extensionStripped;
        const char* fileName;
        const char* folder;
        const char* fileTitle;
        const char* extension;
    } cases[] = {
        {"/a/b/page.htm", "/a/b/page", "page.htm", "/a/b/", "page", ".htm"},
        {"C:\\dir\\Pic.GIF", "C:\\dir\\Pic", "Pic.GIF", "C:/dir/", "Pic", ".GIF"},
        {"/home/u/.local/share/x", "/home/u/.local/share/x", "x", "/home/u/.local/share/", "x", ""},
        {"archive.tar.gz", "archive.tar", "archive.tar.gz", "", "archive.tar", ".gz"},
        {"noext", "noext", "noext", "", "noext", ""},
        {"/a/b/", "/a/b/", "", "/a/b/", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CString path = c.path;
        StripExtension(path);
        EXPECT_EQ(c.extensionStripped, path);
        // The helpers change their argument in place, so the path is loaded again before each one.
        path = c.path;
        StripToFileName(path, '/');
        EXPECT_EQ(c.fileName, path);
        path = c.path;
        StripToFolder(path, '/');
        EXPECT_EQ(c.folder, path);
        path = c.path;
        StripToFileTitle(path);
        EXPECT_EQ(c.fileTitle, path);
        EXPECT_EQ(c.extension, GetExtension(c.path));
    }
    CString windows = "a/b\\c.txt";
    StripToFolder(windows, '\\');
    EXPECT_EQ("a\\b\\", windows);
}

TEST_F(PathsTest, PathsInsideTheUserRuntimeFolderAreStoredInTheDollarForm) {
    BeLimited();
    std::string u = UserRuntime();
    std::string upper = u;
    // The cast is needed because toupper is undefined for negative values, which a plain char can
    // hold.
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The match needs a separator right after the folder; the dollar sign then replaces both. Text
    // already in the dollar form passes through, so storing a path twice changes nothing more.
    struct {
        std::string path;
        std::string stored;
    } cases[] = {
        {u + "/Art/x.gif", "$Art/x.gif"},
        {upper + "/Art/X.gif", "$Art/X.gif"}, // other letter case still matches; the rest keeps its own
        {u + "\\sndfldr\\a.wav", "$sndfldr/a.wav"},
        {u, u},                 // the folder itself has no rest
        {u + "x/y", u + "x/y"}, // a sibling whose name only begins the same
        {"/elsewhere/x.gif", "/elsewhere/x.gif"},
        {"$Art/x.gif", "$Art/x.gif"},
    };
    for (const auto& c : cases) {
        CString path = c.path;
        MakeRuntimeRelative(path);
        EXPECT_EQ(c.stored, path) << c.path;
    }
    // Expanding puts the folder and a slash in place of a leading dollar sign and turns the
    // backslashes. A dollar sign further on, as in /x/$y, is left alone.
    CString stored = "$Art\\x.gif";
    ExpandRuntimeRelative(stored);
    EXPECT_EQ(u + "/Art/x.gif", stored);
    CString plain = "/x/$y";
    ExpandRuntimeRelative(plain);
    EXPECT_EQ("/x/$y", plain);
    EXPECT_EQ(u + "/a/b", ToFileSystemPath("$a\\b"));
}

TEST_F(PathsTest, ForAUserWhoIsNotLimitedTheDollarFormIsRelativeToTheProgramFolder) {
    // The base is chosen by the kind of user at the time of the call, so the same stored text
    // expands to another folder once the user is limited.
    CString path = (m_program + "/Art/x.gif").c_str();
    MakeRuntimeRelative(path);
    EXPECT_EQ("$Art/x.gif", path);
    ExpandRuntimeRelative(path);
    EXPECT_EQ(m_program + "/Art/x.gif", path);
}

} // namespace
