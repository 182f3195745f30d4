/*
 * Checks how folder paths are derived from the environment, the user-dirs file and the location of
 * the executable, and how the settings store builds its hive file paths on them. The tests change
 * variables through scoped objects and then ask for the path again, so they rely on each call
 * reading the current environment. The replaced program folder is not scoped and has to be put
 * back by hand.
 */
#include "platform/store/Folders.h"
#include "TestFolder.h"
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(FoldersTest, UserFoldersFollowTheXdgVariablesAndFallBackUnderHome) {
    TestFolder folder;
    // Declared after folder, so it is destroyed first and HOME stops pointing at the test folder
    // before that object goes.
    ScopedEnv home("HOME", folder.Path().c_str());
    {
        ScopedEnv config("XDG_CONFIG_HOME", nullptr);
        ScopedEnv data("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(folder.Path() + "/.config", GetUserConfigFolder());
        EXPECT_EQ(folder.Path() + "/.config/orlinsk", GetSettingsFolder());
        EXPECT_EQ(folder.Path() + "/.local/share", GetUserDataFolder());
        EXPECT_EQ(folder.Path() + "/.local/share", GetShellFolder(CSIDL_APPDATA));
        EXPECT_EQ(folder.Path(), GetShellFolder(CSIDL_PROFILE));
    }
    {
        // The trailing slash must be dropped before the subfolder is joined on, or the result
        // would hold two slashes.
        ScopedEnv config("XDG_CONFIG_HOME", "/srv/cfg/");
        ScopedEnv data("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ("/srv/cfg/orlinsk", GetSettingsFolder());
        EXPECT_EQ("/srv/data", GetUserDataFolder());
    }
    {
        // A relative value is not an XDG folder.
        ScopedEnv config("XDG_CONFIG_HOME", "relative/cfg");
        EXPECT_EQ(folder.Path() + "/.config", GetUserConfigFolder());
    }
    // An id that the function does not map gives an empty path.
    EXPECT_EQ("", GetShellFolder(0x26));
}

TEST(FoldersTest, CommonDataIsTheFirstSystemDataFolder) {
    {
        // Only the entry before the first colon counts.
        ScopedEnv dirs("XDG_DATA_DIRS", "/opt/share:/usr/share");
        EXPECT_EQ("/opt/share", GetCommonDataFolder());
        EXPECT_EQ("/opt/share", GetShellFolder(CSIDL_COMMON_APPDATA));
    }
    ScopedEnv dirs("XDG_DATA_DIRS", nullptr);
    EXPECT_EQ("/usr/local/share", GetCommonDataFolder());
}

TEST(FoldersTest, DocumentsComeFromTheUserDirsOrFallBackToDocumentsUnderHome) {
    TestFolder folder;
    ScopedEnv home("HOME", folder.Path().c_str());
    {
        std::string config = folder / "cfg1";
        ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());
        // The dollar sign goes into the file literally; the reader has to expand $HOME itself, as
        // no shell is involved.
        WriteText(config + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
        EXPECT_EQ(folder.Path() + "/Papers", GetDocumentsFolder());
        EXPECT_EQ(folder.Path() + "/Papers", GetShellFolder(CSIDL_PERSONAL));
    }
    {
        std::string config = folder / "cfg2";
        ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());
        // By the user-dirs convention a folder equal to the home folder means that it is disabled,
        // so the fallback applies.
        WriteText(config + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
        EXPECT_EQ(folder.Path() + "/Documents", GetDocumentsFolder());
    }
    {
        // A fresh config folder without a user-dirs file, so nothing from the earlier cases can be
        // picked up.
        std::string config = folder / "cfg3";
        ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());
        EXPECT_EQ(folder.Path() + "/Documents", GetDocumentsFolder());
    }
}

TEST(FoldersTest, TheProgramFolderIsTheExecutablesFolderUnlessReplaced) {
    char exe[PATH_MAX];
    // readlink writes no terminator; the byte held back leaves room for it at exe[n] even when the
    // path fills the buffer.
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    exe[n] = '\0';
    std::string expected = std::filesystem::path(exe).parent_path().string();
    EXPECT_EQ(expected, GetProgramFolder());
    SetProgramFolder("/opt/vantrel/");
    EXPECT_EQ("/opt/vantrel", GetProgramFolder());
    CSettingsStore store;
    EXPECT_EQ("/opt/vantrel/machine.reg", store.GetHiveFile(HKEY_LOCAL_MACHINE));
    // The replacement outlives this test, so without this reset later code in the process would
    // still see /opt/vantrel.
    SetProgramFolder(nullptr);
    EXPECT_EQ(expected, GetProgramFolder());
}

TEST(FoldersTest, TheUserSettingsFileFollowsTheConfigFolder) {
    ScopedEnv config("XDG_CONFIG_HOME", "/srv/cfg");
    CSettingsStore store;
    EXPECT_EQ("/srv/cfg/orlinsk/user.reg", store.GetHiveFile(HKEY_CURRENT_USER));
    // A path set by hand wins over the one derived from the config folder.
    store.SetHiveFile(HKEY_CURRENT_USER, "/tmp/x.reg");
    EXPECT_EQ("/tmp/x.reg", store.GetHiveFile(HKEY_CURRENT_USER));
    store.SetHiveFile(HKEY_CURRENT_USER, "");
    EXPECT_EQ("/srv/cfg/orlinsk/user.reg", store.GetHiveFile(HKEY_CURRENT_USER));
}

TEST(FoldersTest, CreatesNestedFoldersAndTheTempFolderEndsWithASlash) {
    TestFolder folder;
    std::string deep = folder / "a/b/c";
    EXPECT_TRUE(CreateFolders(deep.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    // A folder that is already there counts as success, so callers need not check first.
    EXPECT_TRUE(CreateFolders(deep.c_str()));
    WriteText(folder / "file", "x");
    // A regular file stands where a parent folder is needed.
    EXPECT_FALSE(CreateFolders((folder / "file/sub").c_str()));
    EXPECT_FALSE(CreateFolders(""));

    ScopedEnv tmp("TMPDIR", "/var/tmp");
    EXPECT_EQ("/var/tmp/", GetSystemTempFolder());
    // Set while tmp is still alive; destruction runs in reverse order, so this one is undone
    // before tmp.
    ScopedEnv none("TMPDIR", nullptr);
    EXPECT_EQ("/tmp/", GetSystemTempFolder());
}

} // namespace
