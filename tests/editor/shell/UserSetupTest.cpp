// A user's first start: the machine settings copied into the user's settings, the user's folders made
// and seeded from the program folder, once per user, without writing the machine settings.
#include "ShellFixture.h"

#include "editor/model/paths/Paths.h"
#include "editor/shell/UserSetup.h"
#include "platform/store/Profile.h"

#include <sys/stat.h>

namespace {
// Runs the first-start setup against a small machine settings file and a program folder with a few
// seed files, then checks the user's settings and folders. SetUp writes both sources, CUserSetup
// copies from them, and the tests read the outcome through CSettingsStore and from Runtime() or
// m_program. Whether the machine settings are read-only decides which of these two folders becomes
// the user's data folder. IsUserSetUp has to be asked before SetUpUser, as start-up does, because
// the setup is meant to run once per user.
const char* const kMachineSettings =
    "REGEDIT4\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orlinsk\\RAW\\Setup\\KV40]\r\n"
    "\"Full Name\"=\"Pat Example\"\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orlinsk\\RAW\\Vantrel 4.0\\Settings]\r\n"
    "\"Flavour\"=\"plain\"\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orlinsk\\RAW\\Vantrel Content Packs\\Content KV4 "
    "Min\\Content\\Buttons]\r\n"
    "\"Path\"=\"Art\\\\Buttons\"\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orlinsk\\RAW\\Vantrel Content Packs\\Content KV4 Min\\Content\\Cool "
    "Stuff]\r\n"
    "\"Path\"=\"Art/Cool Stuff\"\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orlinsk\\RAW\\Vantrel Content Packs\\Content KV4 "
    "Min\\Content\\Photos]\r\n"
    "\"Path\"=dword:00000007\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orlinsk\\RAW\\Vantrel Publisher\\Destinations]\r\n"
    "\"Count\"=dword:00000000\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\SoftwareWintertreeSSCE]\r\n"
    "\"Engine\"=\"hunspell\"\r\n\r\n";

// This is the user's copy, so the path lacks the RAW part of the machine keys. The closing
// backslash lets a category name such as Buttons be appended directly.
const char* const kContent = "Software\\Orlinsk\\Vantrel Content Packs\\Content KV4 Min\\Content\\";

class UserSetupTest : public ShellFixture {
protected:
    // Five folders get a seed file. Preview, Upload and resource get none, so a test can tell a
    // folder that was merely created from one that was filled.
    void SetUp() override {
        ShellFixture::SetUp();
        WriteFile(MachineReg(), kMachineSettings);
        WriteFile(m_program / "linkfldr" / "links.lnk", "links");
        WriteFile(m_program / "lex" / "userdic.tlx", "words");
        WriteFile(m_program / "sndfldr" / "ding.wav", "RIFF");
        WriteFile(m_program / "Browsers" / "UserDt", "user data");
        WriteFile(m_program / "Art" / "VuraVered" / "cool.gif", "GIF89a");
    }
    // The result of the lookup is dropped. The callers expect text that is not empty, so a missing
    // value shows up as a failed comparison.
    CString UserString(const char* key, const char* name) {
        CString text;
        CSettingsStore::Get().GetString(HKEY_CURRENT_USER, key, name, text);
        return text;
    }
    // The data folder of a limited user, below the test's own home folder.
    fs::path Runtime() const { return m_home / ".local/share/Orlinsk/program/runtime"; }
};
} // namespace

TEST_F(UserSetupTest, TheFirstStartCopiesTheMachineSettingsAndSeedsTheFolders) {
    std::string machineBefore = ReadFile(MachineReg());
    // Equal content would not reveal a rewrite with the same bytes, so the modification time is
    // kept as well, down to nanoseconds.
    struct stat before {};
    ::stat(MachineReg().c_str(), &before);

    CUserSetup setup;
    // The fixture starts with a limited user. The expectations on Runtime() below hold only in
    // that case.
    ASSERT_TRUE(IsLimitedUser());
    EXPECT_FALSE(setup.IsUserSetUp());
    EXPECT_EQ(setup.SetUpUser(), 1);
    // The answer depends on the user's Full Name, which the copy has just brought over from the
    // machine settings.
    EXPECT_TRUE(setup.IsUserSetUp());

    // The copy drops the RAW level: Orlinsk\RAW\Setup\KV40 in the machine settings becomes
    // Orlinsk\Setup\KV40 for the user.
    EXPECT_EQ(UserString("SOFTWARE\\Orlinsk\\Setup\\KV40", "Full Name"), "Pat Example");
    EXPECT_EQ(UserString("SOFTWARE\\Orlinsk\\Vantrel 4.0\\Settings", "Flavour"), "plain");
    EXPECT_TRUE(CSettingsStore::Get().KeyExists(HKEY_CURRENT_USER,
                                                "SOFTWARE\\Orlinsk\\Vantrel Publisher\\Destinations"));
    // This key has no RAW level and keeps its path.
    EXPECT_EQ(UserString("SOFTWARE\\SoftwareWintertreeSSCE", "Engine"), "hunspell");
    CString lexicon = GetPath(PATH_USER_LEX);
    // The folder is checked against a path built by the test first, so the two comparisons with
    // lexicon below do not rest on GetPath alone.
    EXPECT_EQ(lexicon, (Runtime() / "lex").string().c_str());
    // Neither lexicon path is in the machine settings, so the setup itself must have written them.
    // The same goes for InstallDir below.
    EXPECT_EQ(UserString("SOFTWARE\\SoftwareWintertreeSSCE", "MainLexPath"), lexicon);
    EXPECT_EQ(UserString("SOFTWARE\\SoftwareWintertreeSSCE", "UserLexPath"), lexicon);
    EXPECT_EQ(UserString("SOFTWARE\\Orlinsk\\Vantrel Content Packs", "InstallDir"),
              m_program.string().c_str());
    // Relative category paths now start at the program folder; other values are left alone.
    EXPECT_EQ(UserString((CString(kContent) + "Buttons").c_str(), "Path"),
              (m_program.string() + "/Art\\Buttons").c_str());
    // The prefix is joined with a forward slash and the rest stays as stored: Art\Buttons keeps
    // its backslash, Art/Cool Stuff its slash.
    EXPECT_EQ(UserString((CString(kContent) + "Cool Stuff").c_str(), "Path"),
              (m_program.string() + "/Art/Cool Stuff").c_str());
    // Path is a number here, not text, so it must come through as 7 without a prefix. Starting
    // from 0 shows that the 7 was really read.
    DWORD photos = 0;
    EXPECT_TRUE(CSettingsStore::Get().GetDWord(HKEY_CURRENT_USER, (CString(kContent) + "Photos").c_str(),
                                               "Path", photos));
    EXPECT_EQ(photos, 7u);

    // The user's folders, seeded where the program has something to give.
    EXPECT_EQ(ReadFile(Runtime() / "linkfldr" / "links.lnk"), "links");
    EXPECT_EQ(ReadFile(Runtime() / "lex" / "userdic.tlx"), "words");
    EXPECT_EQ(ReadFile(Runtime() / "sndfldr" / "ding.wav"), "RIFF");
    EXPECT_EQ(ReadFile(Runtime() / "Browsers" / "UserDt"), "user data");
    EXPECT_EQ(ReadFile(Runtime() / "Art" / "VuraVered" / "cool.gif"), "GIF89a");
    // The program folder has nothing for these three, yet they must exist.
    for (const char* empty : {"Preview", "Upload", "resource"}) {
        EXPECT_TRUE(fs::is_directory(Runtime() / empty)) << empty;
        EXPECT_TRUE(fs::is_empty(Runtime() / empty)) << empty;
    }

    // The preferences no longer point at another user's data.
    CUserPreferences* prefs = GetUserPreferences();
    EXPECT_EQ(prefs->m_strLastDir, (m_home / "Documents").string().c_str());
    // The profile hands back the default "none" when the entry is absent, so this means that the
    // recent file list has no first entry.
    EXPECT_EQ(GetAppProfile().GetProfileString("Recent File List", "File1", "none"), "none");

    // Nothing of the machine settings changed.
    struct stat after {};
    ::stat(MachineReg().c_str(), &after);
    EXPECT_EQ(ReadFile(MachineReg()), machineBefore);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST_F(UserSetupTest, ASetUpUserIsNotSetUpAgain) {
    CUserSetup setup;
    setup.SetUpUser();
    ASSERT_TRUE(setup.IsUserSetUp());
    // Start-up asks first, so the paths are never prefixed twice and the user's own files stay.
    fs::remove(Runtime() / "linkfldr" / "links.lnk");
    if (!setup.IsUserSetUp())
        setup.SetUpUser();
    // The removed link serves as a marker: a second setup would have copied it back from the
    // program folder.
    EXPECT_FALSE(fs::exists(Runtime() / "linkfldr" / "links.lnk"));
    EXPECT_EQ(UserString((CString(kContent) + "Buttons").c_str(), "Path"),
              (m_program.string() + "/Art\\Buttons").c_str());
    // An empty name counts as not set up.
    CSettingsStore::Get().SetString(HKEY_CURRENT_USER, "SOFTWARE\\Orlinsk\\Setup\\KV40", "Full Name", "");
    EXPECT_FALSE(setup.IsUserSetUp());
}

TEST_F(UserSetupTest, MissingMachineSettingsLeaveEmptyUserKeys) {
    fs::remove(MachineReg());
    CUserSetup setup;
    // Only the copying step runs here, without the folders. It must cope with a source that does
    // not exist and still create the four top keys.
    setup.CopyMachineSettings();
    // No Full Name could be copied, so the user still counts as new and a later start would try
    // again.
    EXPECT_FALSE(setup.IsUserSetUp());
    for (const char* key :
         {"SOFTWARE\\Orlinsk\\Setup", "SOFTWARE\\Orlinsk\\Vantrel 4.0",
          "SOFTWARE\\Orlinsk\\Vantrel Content Packs", "SOFTWARE\\Orlinsk\\Vantrel Publisher"})
        EXPECT_TRUE(CSettingsStore::Get().KeyExists(HKEY_CURRENT_USER, key)) << key;
}

TEST_F(UserSetupTest, AUserWhoMayChangeTheMachineSettingsUsesTheProgramFolder) {
    // Lifting the write protection is what turns the user into one who is not limited. It has to
    // happen before SetUpUser, which picks the folders accordingly.
    CSettingsStore::Get().SetReadOnly(HKEY_LOCAL_MACHINE, false);
    ASSERT_FALSE(IsLimitedUser());
    std::string machineBefore = ReadFile(MachineReg());
    CUserSetup setup;
    setup.SetUpUser();
    // The data folder chain exists all the same; nothing was copied onto itself.
    EXPECT_TRUE(fs::is_directory(Runtime()));
    // An empty folder shows that the seeds were not sent to the limited user's place.
    EXPECT_TRUE(fs::is_empty(Runtime()));
    // Source and target are the same folder here, so the seed files must survive with their
    // content.
    EXPECT_EQ(ReadFile(m_program / "linkfldr" / "links.lnk"), "links");
    EXPECT_EQ(ReadFile(m_program / "Browsers" / "UserDt"), "user data");
    // The folders without seeds are now made in the program folder instead.
    EXPECT_TRUE(fs::is_directory(m_program / "Preview"));
    EXPECT_EQ(UserString("SOFTWARE\\SoftwareWintertreeSSCE", "MainLexPath"),
              (m_program / "lex").string().c_str());
    // Being allowed to write the machine settings does not mean that the setup does so.
    EXPECT_EQ(ReadFile(MachineReg()), machineBefore);
}
