/*
 * Tests the settings store, which keeps each registry-like root in a text file of its own,
 * together with the tree of keys and the text form it is written in. Most tests write through one
 * store and then check the file, or read it with a second store that has nothing but the file to
 * go by. The rest cover case rules, enumeration order, copying, read-only roots, damaged files and
 * several processes writing at once. SetHiveFile has to name the file of a root before that root
 * is used.
 */
#include "platform/store/SettingsStore.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::string_literals;

namespace {

const char kPrefs[] = "Software\\Orlinsk\\Vantrel 4.0\\UserPreferences";

class SettingsStoreTest : public ::testing::Test {
protected:
    // Creates the folder of the machine file but not that of the user file, so a first write to
    // the user root has to make "config/orlinsk" itself, and the IsWritable test can check that
    // asking creates nothing.
    void SetUp() override {
        m_user = m_folder / "config/orlinsk/user.reg";
        m_machine = m_folder / "program/machine.reg";
        std::filesystem::create_directories(m_folder / "program");
        Point(m_store);
    }
    // Kept apart from SetUp so that a test can aim a second store at the same two files and see
    // only what was really saved.
    void Point(CSettingsStore& store) {
        store.SetHiveFile(HKEY_CURRENT_USER, m_user.c_str());
        store.SetHiveFile(HKEY_LOCAL_MACHINE, m_machine.c_str());
    }

    TestFolder m_folder;
    std::string m_user;
    std::string m_machine;
    CSettingsStore m_store;
};

struct ValueCase {
    const char* label;
    const char* name;
    CRegValue value;
};

// Writes the cases with one store and reads them with a new one, so the values must survive the
// trip through the text form. The names are part of the test: quotes, backslashes, '=' and ']' all
// have a meaning in that form.
TEST_F(SettingsStoreTest, EveryKindOfValueReadsBackFromTheFileAsWritten) {
    std::string bytes24(24, '\0');
    for (int i = 0; i < 24; ++i)
        bytes24[static_cast<size_t>(i)] = static_cast<char>(i * 11);
    std::string bytes100(100, '\xAB');
    CRegValue multi;
    multi.m_type = REG_MULTI_SZ;
    // The length is given because the text contains NULs: 3 + 1 + 3 + 1 + 1 = 9. Without it the
    // string would end after "one".
    multi.m_data = std::string("one\0two\0\0", 9);
    CRegValue oddDword;
    oddDword.m_type = REG_DWORD;
    // Two bytes under a type that normally has four. The value must come back with both its type
    // and its short data unchanged, not padded or refused.
    oddDword.m_data = "ab";
    const ValueCase cases[] = {
        {"plain text", "lastDir", CRegValue::String("/home/anna/My Sites")},
        {"quotes and backslashes", "quoted", CRegValue::String("C:\\dir\\\"x\" \\")},
        {"UTF-8 text", "utf8",
         CRegValue::String("Gr\xC3\xBC\xC3\x9F"
                           "e \xE2\x82\xAC")},
        {"empty text", "empty", CRegValue::String("")},
        {"text with line breaks", "lines", CRegValue::String("a\r\nb\nc")},
        {"expandable text", "expand", CRegValue::String("%HOME%/x", REG_EXPAND_SZ)},
        {"dword zero", "zero", CRegValue::DWord(0)},
        {"dword all ones", "ones", CRegValue::DWord(0xFFFFFFFF)},
        {"dword", "colour", CRegValue::DWord(255)},
        {"empty binary", "nothing", CRegValue::Binary("", 0)},
        {"window placement", "MainFrame", CRegValue::Binary(bytes24.data(), bytes24.size())},
        {"long binary over several lines", "long", CRegValue::Binary(bytes100.data(), bytes100.size())},
        {"multi-string", "multi", multi},
        {"dword of the wrong length", "odd", oddDword},
        {"default value", "", CRegValue::String("the default")},
        {"name with quote and backslash", "a\"b\\c", CRegValue::DWord(7)},
        {"name with = and ]", "x=]y", CRegValue::DWord(8)},
    };
    for (const ValueCase& c : cases)
        ASSERT_EQ(ERROR_SUCCESS, m_store.SetValue(HKEY_CURRENT_USER, kPrefs, c.name, c.value)) << c.label;

    CSettingsStore fresh;
    Point(fresh);
    EXPECT_EQ("", fresh.GetLoadError(HKEY_CURRENT_USER));
    for (const ValueCase& c : cases) {
        CRegValue read;
        ASSERT_EQ(ERROR_SUCCESS, fresh.QueryValue(HKEY_CURRENT_USER, kPrefs, c.name, read)) << c.label;
        EXPECT_EQ(c.value.m_type, read.m_type) << c.label;
        EXPECT_EQ(c.value.m_data, read.m_data) << c.label;
    }
}

TEST_F(SettingsStoreTest, WritesTheDocumentedTextForm) {
    // Builds the tree in memory, without a store or a file. The root passed to Write supplies the
    // first part of each header.
    CRegKeyNode hive;
    CRegKeyNode& prefs = hive.Create("Software\\Orlinsk\\Vantrel 4.0\\UserPreferences");
    prefs.SetValue("PlaySounds", CRegValue::DWord(1));
    prefs.SetValue("lastDir", CRegValue::String("C:\\My \"Sites\""));
    const BYTE bytes[] = {0, 1, 0xFE};
    prefs.SetValue("Gallery", CRegValue::Binary(bytes, 3));
    prefs.SetValue("", CRegValue::String("d"));
    // Created last but written before the other subkey, since keys are sorted by name. Values keep
    // the order in which they were set, each parent key gets a header of its own, and the value
    // with the empty name is written as '@'.
    hive.Create("Software\\Orlinsk\\Setup");
    EXPECT_EQ("REGEDIT4\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\Software]\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Orlinsk]\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Orlinsk\\Setup]\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Orlinsk\\Vantrel 4.0]\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Orlinsk\\Vantrel 4.0\\UserPreferences]\n"
              "\"PlaySounds\"=dword:00000001\n"
              "\"lastDir\"=\"C:\\\\My \\\"Sites\\\"\"\n"
              "\"Gallery\"=hex:00,01,fe\n"
              "@=\"d\"\n"
              "\n",
              CRegFile::Write(hive, HKEY_LOCAL_MACHINE));
}

TEST_F(SettingsStoreTest, ReadsAHandWrittenFile) {
    // Packs the liberties of a hand-edited file into one text: a byte order mark, CR LF ends, a
    // comment, blanks around names, a hex run continued on the next line, and a root name in lower
    // case. None of these may count as damage, so the load error has to stay empty.
    WriteText(m_machine, "\xEF\xBB\xBFREGEDIT4\r\n"
                         "\r\n"
                         "; written by the installer\r\n"
                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orlinsk\\RAW\\Setup\\KV40]\r\n"
                         "\"Full Name\"=\"Anna\"\r\n"
                         "\"Count\"=dword:0000002a\r\n"
                         "  \"Blob\" = hex:01,02,\\\r\n"
                         "    03,04\r\n"
                         "\"Path\"=hex(2):41,00\r\n"
                         "\r\n"
                         "[hkey_local_machine\\Software\\orlinsk\\raw\\setup]\r\n"
                         "@=\"root default\"\r\n");
    EXPECT_EQ("", m_store.GetLoadError(HKEY_LOCAL_MACHINE));
    CString text;
    // The path differs from the file in case and ends in a backslash; neither may keep the key
    // from being found.
    ASSERT_TRUE(
        m_store.GetString(HKEY_LOCAL_MACHINE, "Software\\ORLINSK\\Raw\\Setup\\kv40\\", "full name", text));
    EXPECT_EQ("Anna", text);
    DWORD count = 0;
    ASSERT_TRUE(m_store.GetDWord(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlinsk\\RAW\\Setup\\KV40", "Count", count));
    // The digits after "dword:" are hexadecimal: 2a is 42.
    EXPECT_EQ(42u, count);
    std::vector<BYTE> blob;
    ASSERT_TRUE(m_store.GetBinary(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlinsk\\RAW\\Setup\\KV40", "Blob", blob));
    EXPECT_EQ((std::vector<BYTE>{1, 2, 3, 4}), blob);
    CRegValue path;
    ASSERT_EQ(ERROR_SUCCESS,
              m_store.QueryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlinsk\\RAW\\Setup\\KV40", "Path", path));
    EXPECT_EQ(REG_EXPAND_SZ, path.m_type);
    // The two bytes are 'A' and a closing NUL; the NUL belongs to the file form and is not part of
    // the data in memory.
    EXPECT_EQ("A", path.m_data);
    // A null name asks for the key's default value, the '@' line.
    ASSERT_TRUE(m_store.GetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlinsk\\RAW\\Setup", nullptr, text));
    EXPECT_EQ("root default", text);
    // A typed read of a value of another type answers FALSE.
    EXPECT_FALSE(
        m_store.GetDWord(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlinsk\\RAW\\Setup\\KV40", "Full Name", count));
    EXPECT_FALSE(m_store.GetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlinsk\\RAW\\Setup\\KV40", "Count", text));
}

// The second write differs only in case, so it must change the existing value from 4 to 8 instead
// of adding a second key or value. The lists then show one name each, spelled as first written.
TEST_F(SettingsStoreTest, KeysAndValuesIgnoreLetterCaseAndKeepTheirFirstSpelling) {
    ASSERT_EQ(ERROR_SUCCESS,
              m_store.SetDWord(HKEY_CURRENT_USER, "SOFTWARE\\Orlinsk\\Vantrel 4.0", "MRUMax", 4));
    ASSERT_EQ(ERROR_SUCCESS,
              m_store.SetDWord(HKEY_CURRENT_USER, "Software\\orlinsk\\VANTREL 4.0", "mrumax", 8));
    EXPECT_EQ(std::vector<CString>{"SOFTWARE"}, m_store.EnumKeys(HKEY_CURRENT_USER, ""));
    EXPECT_EQ(std::vector<CString>{"MRUMax"},
              m_store.EnumValues(HKEY_CURRENT_USER, "software\\ORLINSK\\vantrel 4.0"));
    DWORD value = 0;
    ASSERT_TRUE(m_store.GetDWord(HKEY_CURRENT_USER, "Software\\Orlinsk\\Vantrel 4.0", "MRUMAX", value));
    EXPECT_EQ(8u, value);
}

// The names are created out of alphabetical order on purpose. Subkeys come back sorted, while
// values keep the order "zeta", "Alpha", "mid" in which they were made. A missing key gives an
// empty list.
TEST_F(SettingsStoreTest, EnumeratesSubkeysByNameAndValuesInTheOrderMade) {
    for (const char* key : {"Tip", "CustomColors", "Recent File List", "UserPreferences"})
        ASSERT_EQ(ERROR_SUCCESS,
                  m_store.CreateKey(HKEY_CURRENT_USER, CString("Software\\Orlinsk\\V\\") + key));
    for (const char* name : {"zeta", "Alpha", "mid"})
        ASSERT_EQ(ERROR_SUCCESS, m_store.SetDWord(HKEY_CURRENT_USER, "Software\\Orlinsk\\V\\Tip", name, 1));
    EXPECT_EQ((std::vector<CString>{"CustomColors", "Recent File List", "Tip", "UserPreferences"}),
              m_store.EnumKeys(HKEY_CURRENT_USER, "Software\\Orlinsk\\V"));
    EXPECT_EQ((std::vector<CString>{"zeta", "Alpha", "mid"}),
              m_store.EnumValues(HKEY_CURRENT_USER, "Software\\Orlinsk\\V\\Tip"));
    EXPECT_TRUE(m_store.EnumKeys(HKEY_CURRENT_USER, "Software\\Missing").empty());
}

// Builds three nested keys with a value in each, then removes one value and the middle key.
// Deleting B takes C with it and leaves A, and repeating either deletion answers
// ERROR_FILE_NOT_FOUND.
TEST_F(SettingsStoreTest, DeletesValuesAndWholeSubtrees) {
    m_store.SetDWord(HKEY_CURRENT_USER, "Software\\A\\B\\C", "x", 1);
    m_store.SetDWord(HKEY_CURRENT_USER, "Software\\A\\B", "y", 2);
    m_store.SetDWord(HKEY_CURRENT_USER, "Software\\A", "z", 3);

    EXPECT_EQ(ERROR_SUCCESS, m_store.DeleteValue(HKEY_CURRENT_USER, "Software\\A", "Z"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, m_store.DeleteValue(HKEY_CURRENT_USER, "Software\\A", "z"));
    EXPECT_EQ(ERROR_SUCCESS, m_store.DeleteKey(HKEY_CURRENT_USER, "software\\a\\b"));
    EXPECT_FALSE(m_store.KeyExists(HKEY_CURRENT_USER, "Software\\A\\B\\C"));
    EXPECT_FALSE(m_store.KeyExists(HKEY_CURRENT_USER, "Software\\A\\B"));
    EXPECT_TRUE(m_store.KeyExists(HKEY_CURRENT_USER, "Software\\A"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, m_store.DeleteKey(HKEY_CURRENT_USER, "Software\\A\\B"));
    // An empty path means the root itself, which cannot be deleted.
    EXPECT_NE(ERROR_SUCCESS, m_store.DeleteKey(HKEY_CURRENT_USER, ""));
}

// Copying merges into the destination: "Shared" exists on both sides and goes from 1 to 5, "Mine"
// exists only in the destination and stays 9, and the subkey KV40 arrives with its value.
TEST_F(SettingsStoreTest, CopiesASubtreeBetweenRootsKeepingOtherValuesOfTheDestination) {
    m_store.SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlinsk\\RAW\\Setup\\KV40", "Full Name", "Anna");
    m_store.SetDWord(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlinsk\\RAW\\Setup", "Shared", 5);
    m_store.SetDWord(HKEY_CURRENT_USER, "SOFTWARE\\Orlinsk\\Setup", "Shared", 1);
    m_store.SetDWord(HKEY_CURRENT_USER, "SOFTWARE\\Orlinsk\\Setup", "Mine", 9);

    ASSERT_EQ(ERROR_SUCCESS, m_store.CopyKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlinsk\\RAW\\Setup",
                                             HKEY_CURRENT_USER, "SOFTWARE\\Orlinsk\\Setup"));
    CString name;
    EXPECT_TRUE(m_store.GetString(HKEY_CURRENT_USER, "SOFTWARE\\Orlinsk\\Setup\\KV40", "Full Name", name));
    EXPECT_EQ("Anna", name);
    DWORD shared = 0, mine = 0;
    EXPECT_TRUE(m_store.GetDWord(HKEY_CURRENT_USER, "SOFTWARE\\Orlinsk\\Setup", "Shared", shared));
    EXPECT_TRUE(m_store.GetDWord(HKEY_CURRENT_USER, "SOFTWARE\\Orlinsk\\Setup", "Mine", mine));
    EXPECT_EQ(5u, shared);
    EXPECT_EQ(9u, mine);
    // The source is only read.
    EXPECT_TRUE(m_store.KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlinsk\\RAW\\Setup\\KV40"));

    // A missing source has to be noticed before the destination is made, so that no empty key is
    // left behind.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, m_store.CopyKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlinsk\\RAW\\Missing",
                                                    HKEY_CURRENT_USER, "SOFTWARE\\Orlinsk\\Other"));
    EXPECT_FALSE(m_store.KeyExists(HKEY_CURRENT_USER, "SOFTWARE\\Orlinsk\\Other"));
}

TEST_F(SettingsStoreTest, AReadOnlyRootRefusesEveryWriteAndKeepsItsFile) {
    // Written while the root still accepts changes, so there is a file to compare and a value to
    // read afterwards.
    m_store.SetString(HKEY_LOCAL_MACHINE, "Software\\Orlinsk", "Kept", "yes");
    std::string before = ReadText(m_machine);
    EXPECT_TRUE(m_store.IsWritable(HKEY_LOCAL_MACHINE));
    // The flag blocks writes and deletions with ERROR_ACCESS_DENIED, whatever the file permissions
    // allow. Reads go on working, as the last check shows.
    m_store.SetReadOnly(HKEY_LOCAL_MACHINE, true);
    EXPECT_FALSE(m_store.IsWritable(HKEY_LOCAL_MACHINE));
    EXPECT_EQ(ERROR_ACCESS_DENIED,
              m_store.SetString(HKEY_LOCAL_MACHINE, "Software\\Orlinsk", "LimitedTest", "Admin"));
    EXPECT_EQ(ERROR_ACCESS_DENIED, m_store.DeleteKey(HKEY_LOCAL_MACHINE, "Software\\Orlinsk"));
    EXPECT_EQ(before, ReadText(m_machine));
    CString kept;
    EXPECT_TRUE(m_store.GetString(HKEY_LOCAL_MACHINE, "Software\\Orlinsk", "Kept", kept));
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeWrittenMakesTheRootReadOnly) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the super-user";
    // This write must come before the folder loses its write permission, so that the file already
    // exists. It is then the folder, not a missing file, that makes the root read-only.
    m_store.SetString(HKEY_LOCAL_MACHINE, "Software\\Orlinsk", "Kept", "yes");
    ::chmod((m_folder / "program").c_str(), 0555);
    EXPECT_FALSE(m_store.IsWritable(HKEY_LOCAL_MACHINE));
    EXPECT_NE(ERROR_SUCCESS, m_store.SetString(HKEY_LOCAL_MACHINE, "Software\\Orlinsk", "x", "y"));
    ::chmod((m_folder / "program").c_str(), 0755);
}

// The user file's folders do not exist yet, so the answer comes from the test folder above them.
// The question alone must not create them.
TEST_F(SettingsStoreTest, IsWritableLooksUpToTheNearestExistingFolderWithoutCreatingAnything) {
    EXPECT_TRUE(m_store.IsWritable(HKEY_CURRENT_USER));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "config"));
}

// The text is a std::string, not a C string, because one case contains a NUL byte.
struct DamageCase {
    const char* label;
    std::string text;
};

// Each text has one fault and a value "Good" that must still be read. Reading reports the fault
// and leaves the file alone; the next write first saves the damaged text beside it and then puts a
// well-formed file in its place.
TEST_F(SettingsStoreTest, ADamagedFileIsReportedReadAsFarAsPossibleAndKeptWhenItIsNextWritten) {
    const DamageCase cases[] = {
        {"no header", "[HKEY_CURRENT_USER\\Software\\Orlinsk]\n\"Good\"=dword:00000001\n"s},
        {"garbage line",
         "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Orlinsk]\n\"Good\"=dword:00000001\nxyzzy\n"s},
        {"unterminated string",
         "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Orlinsk]\n\"Good\"=dword:1\n\"Bad\"=\"abc\n"s},
        {"bad hex",
         "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Orlinsk]\n\"Good\"=dword:1\n\"Bad\"=hex:0g,01\n"s},
        {"dword too long",
         "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Orlinsk]\n\"Good\"=dword:1\n\"Bad\"=dword:123456789\n"s},
        {"NUL byte",
         "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Orlinsk]\n\"Good\"=dword:1\n\"B\0d\"=dword:2\n"s},
        {"other root", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Orlinsk]\n\"Good\"=dword:1\n"s
                       "[HKEY_LOCAL_MACHINE\\Software]\n\"Bad\"=dword:2\n"s},
        {"unterminated key",
         "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Orlinsk]\n\"Good\"=dword:1\n[HKEY_CURRENT_USER\\X\n"s},
        {"cut in a hex run",
         "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Orlinsk]\n\"Good\"=dword:1\n\"Bad\"=hex:01,\\\n"s},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the copies saved by the case before; otherwise the name ".damaged" would be taken
        // and the numbering checked below would shift.
        std::filesystem::remove_all(m_folder / "config");
        const std::string& text = c.text;
        WriteText(m_user, text);
        CSettingsStore store;
        Point(store);
        EXPECT_NE("", store.GetLoadError(HKEY_CURRENT_USER));
        DWORD good = 0;
        EXPECT_TRUE(store.GetDWord(HKEY_CURRENT_USER, "Software\\Orlinsk", "Good", good));
        EXPECT_EQ(1u, good);
        // Reading never changes the file.
        EXPECT_EQ(text, ReadText(m_user));

        ASSERT_EQ(ERROR_SUCCESS, store.SetDWord(HKEY_CURRENT_USER, "Software\\Orlinsk", "New", 2));
        EXPECT_EQ(text, ReadText(m_user + ".damaged"));
        // The rewritten file is well formed, so the error is gone, and the value rescued from the
        // damaged text is in it next to the new one.
        EXPECT_EQ("", store.GetLoadError(HKEY_CURRENT_USER));
        EXPECT_TRUE(store.GetDWord(HKEY_CURRENT_USER, "Software\\Orlinsk", "Good", good));
        DWORD added = 0;
        EXPECT_TRUE(store.GetDWord(HKEY_CURRENT_USER, "Software\\Orlinsk", "New", added));
        // A second damaged copy does not replace the first.
        WriteText(m_user, text);
        // The same store has to notice that the file was damaged again behind its back. The name
        // ".damaged" is already in use, so this copy gets ".1" added.
        ASSERT_EQ(ERROR_SUCCESS, store.SetDWord(HKEY_CURRENT_USER, "Software\\Orlinsk", "New", 3));
        EXPECT_EQ(text, ReadText(m_user + ".damaged.1"));
    }
}

// Unreadable is treated differently from damaged. With no content to rescue, a write would wipe
// out something unknown, so it fails with the same ERROR_CANTREAD as the read and leaves what is
// there in place.
TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsNeverReplaced) {
    std::filesystem::create_directories(m_user); // a folder where the file should be
    CRegValue value;
    EXPECT_EQ(ERROR_CANTREAD, m_store.QueryValue(HKEY_CURRENT_USER, "Software", "x", value));
    EXPECT_EQ(ERROR_CANTREAD, m_store.SetDWord(HKEY_CURRENT_USER, "Software", "x", 1));
    EXPECT_TRUE(std::filesystem::is_directory(m_user));
}

// A line break in a value or key name would split its line in the file. The refusal comes before
// anything is written, so not even an empty file appears.
TEST_F(SettingsStoreTest, NamesThatCannotBeStoredOnOneLineAreRefused) {
    EXPECT_NE(ERROR_SUCCESS, m_store.SetDWord(HKEY_CURRENT_USER, "Software\\A", "two\nlines", 1));
    EXPECT_NE(ERROR_SUCCESS, m_store.SetDWord(HKEY_CURRENT_USER, "Software\\A\rB", "x", 1));
    EXPECT_FALSE(std::filesystem::exists(m_user));
}

TEST_F(SettingsStoreTest, SeesChangesThatAnotherProcessWrote) {
    m_store.SetDWord(HKEY_CURRENT_USER, "Software\\Orlinsk", "Value", 1);
    DWORD value = 0;
    // Makes sure the store has already read the value 1, so that the later read would show it if
    // the store answered from old memory.
    ASSERT_TRUE(m_store.GetDWord(HKEY_CURRENT_USER, "Software\\Orlinsk", "Value", value));
    pid_t child = ::fork();
    if (child == 0) {
        CSettingsStore other;
        other.SetHiveFile(HKEY_CURRENT_USER, m_user.c_str());
        // The child reports through its exit code because a failed check inside it would not reach
        // the parent's results. _exit also skips the destructors of the copied fixture.
        _exit(other.SetDWord(HKEY_CURRENT_USER, "Software\\Orlinsk", "Value", 2) == ERROR_SUCCESS ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_EQ(0, WEXITSTATUS(status));
    ASSERT_TRUE(m_store.GetDWord(HKEY_CURRENT_USER, "Software\\Orlinsk", "Value", value));
    EXPECT_EQ(2u, value);
}

// Four processes write 60 values each to one file. Any write that started from an outdated copy
// would drop what others had added meanwhile, so finding all 240 values shows that reading,
// changing and replacing are done as one step.
TEST_F(SettingsStoreTest, ProcessesWritingAtOnceLoseNothing) {
    const int processes = 4, values = 60;
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        pid_t child = ::fork();
        if (child == 0) {
            CSettingsStore store;
            store.SetHiveFile(HKEY_CURRENT_USER, m_user.c_str());
            for (int i = 0; i < values; ++i) {
                CString key, name;
                // Processes 0 and 2 share key P0, and 1 and 3 share P1, so writers meet both
                // within a key and in separate keys. The value names contain p and stay distinct.
                key.Format("Software\\Orlinsk\\P%d", p % 2);
                name.Format("v%d_%d", p, i);
                // The number identifies its writer and step, such as 3007 for process 3 at step 7,
                // so a value stored under the wrong name would be found out.
                if (store.SetDWord(HKEY_CURRENT_USER, key, name, static_cast<DWORD>(p * 1000 + i)) !=
                    ERROR_SUCCESS)
                    _exit(1);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        // The exit status has a meaning only if the child ended normally, so this is checked
        // first.
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(0, WEXITSTATUS(status));
    }
    // A new store has read nothing before, so the counts below come from the finished file alone.
    CSettingsStore fresh;
    Point(fresh);
    EXPECT_EQ("", fresh.GetLoadError(HKEY_CURRENT_USER));
    for (int p = 0; p < processes; ++p) {
        for (int i = 0; i < values; ++i) {
            CString key, name;
            key.Format("Software\\Orlinsk\\P%d", p % 2);
            name.Format("v%d_%d", p, i);
            DWORD value = 0;
            ASSERT_TRUE(fresh.GetDWord(HKEY_CURRENT_USER, key, name, value)) << name.c_str();
            EXPECT_EQ(static_cast<DWORD>(p * 1000 + i), value);
        }
    }
    // No temp file is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder / "config/orlinsk"))
        EXPECT_TRUE(entry.path().filename() == "user.reg" || entry.path().filename() == "user.reg.lock")
            << entry.path();
}

// A user may keep the settings file elsewhere and link to it. Replacing the file at the link's own
// path would turn the link into a plain file and leave the target outdated, so the write has to
// follow the link first.
TEST_F(SettingsStoreTest, WritesThroughALinkedFileAndKeepsTheLink) {
    std::string target = m_folder / "dotfiles/user.reg";
    WriteText(target, "REGEDIT4\n\n");
    std::filesystem::create_directories(m_folder / "config/orlinsk");
    std::filesystem::create_symlink(target, m_user);
    ASSERT_EQ(ERROR_SUCCESS, m_store.SetDWord(HKEY_CURRENT_USER, "Software", "x", 1));
    EXPECT_TRUE(std::filesystem::is_symlink(m_user));
    EXPECT_NE(std::string::npos, ReadText(target).find("\"x\"=dword:00000001"));
}

TEST_F(SettingsStoreTest, ANewUserFileIsPrivate) {
    ASSERT_EQ(ERROR_SUCCESS, m_store.SetDWord(HKEY_CURRENT_USER, "Software", "x", 1));
    struct stat st {};
    ASSERT_EQ(0, ::stat(m_user.c_str(), &st));
    // The mask drops the file type bits and keeps the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(0600u, st.st_mode & 0777);
}

// Update passes the tree to the given function and saves only if that returns ERROR_SUCCESS. Here
// the function changes the tree and then declines, so its code is handed back and the file keeps
// its text.
TEST_F(SettingsStoreTest, UpdateWritesNothingWhenTheChangeDeclines) {
    m_store.SetDWord(HKEY_CURRENT_USER, "Software", "x", 1);
    std::string before = ReadText(m_user);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, m_store.Update(HKEY_CURRENT_USER, [](CRegKeyNode& hive) {
        hive.Create("Software\\Changed");
        return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    }));
    EXPECT_EQ(before, ReadText(m_user));
}

} // namespace
