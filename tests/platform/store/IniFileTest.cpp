/*
 * Exercises the private-profile calls on real files below the fixture's TestFolder: reads of
 * strings, integers, key lists, section names and whole sections, then writes, deletions and
 * refusals. SetUp writes the same INI text before each test, so a test may change or overwrite the
 * file without upsetting the next one. Where a test checks a write, it compares the text of the
 * file as well as the values read back, since the layout of untouched lines matters as much as the
 * new value. The last test writes to one file from several processes at once.
 */
#include "platform/store/IniFile.h"
#include "TestFolder.h"
#include "platform/store/Folders.h"
#include "platform/store/LastError.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

using namespace std::string_literals;

namespace {

// The odd lines each serve a case below: blanks around names and values, matched, mismatched and
// lone quotes, an empty value, a line without '=', a repeated key, and a second section that
// differs from the first only in case and blanks. The early lines end in CR LF and those from
// [ActiveDlgColor] on in a bare LF, so reading has to accept both and a write can be seen to make
// them uniform.
const char kFixture[] = "; settings beside the program\r\n"
                        "[Debug]\r\n"
                        "menu = 1\r\n"
                        "  Name =  \"quoted value\"  \r\n"
                        "single='x'\r\n"
                        "mismatch=\"abc'\r\n"
                        "lone=\"\r\n"
                        "empty=\r\n"
                        "noequals\r\n"
                        "dup=first\r\n"
                        "dup=second\r\n"
                        "; a comment inside\r\n"
                        "\r\n"
                        "[ debug ]\r\n"
                        "menu=2\r\n"
                        "[ActiveDlgColor]\n"
                        "red=12\n"
                        "green=-1\n"
                        "blue=  42abc\n"
                        "plus=+7\n"
                        "bad=abc\n"
                        "huge=4294967297\n"
                        "blank=\n";

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_ini = m_folder / "Vantrel.ini";
        WriteText(m_ini, kFixture);
    }

    TestFolder m_folder;
    std::string m_ini;
};

// Runs each case through both overloads, the one that returns a string and the one that fills a
// buffer, which must agree. A null default counts as an empty string.
TEST_F(IniFileTest, StringReadsFollowTheRules) {
    struct {
        const char* section;
        const char* key;
        const char* defaultValue;
        const char* expected;
    } cases[] = {
        {"Debug", "menu", "9", "1"},
        {"DEBUG", "MENU", "9", "1"}, // case-insensitive, first of two sections
        {"Debug", "name", nullptr, "quoted value"},
        {"Debug", "single", nullptr, "x"},
        {"Debug", "mismatch", nullptr, "\"abc'"},
        {"Debug", "lone", nullptr, "\""},
        {"Debug", "empty", "def", ""},       // present but empty: not the default
        {"Debug", "noequals", "def", "def"}, // a line without '=' has no value
        {"Debug", "dup", nullptr, "first"},
        {"Debug", "missing", "def  ", "def"}, // the default loses its trailing blanks
        {"Nowhere", "menu", nullptr, ""},
        {"ActiveDlgColor", "blue", nullptr, "42abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(c.expected, GetPrivateProfileString(c.section, c.key, c.defaultValue, m_ini.c_str()));
        char buffer[64];
        // The count leaves out the closing NUL, so "quoted value" gives 12.
        DWORD n =
            GetPrivateProfileString(c.section, c.key, c.defaultValue, buffer, sizeof buffer, m_ini.c_str());
        EXPECT_EQ(std::string(c.expected), std::string(buffer));
        EXPECT_EQ(std::strlen(c.expected), n);
    }
}

// The number is read from the leading sign and digits, so "42abc" gives 42 and "abc" gives 0
// rather than the default 5. Only a blank or missing value yields the default. The result is
// unsigned: -1 comes back as 0xFFFFFFFF, and 4294967297, which is 2^32 + 1, wraps to 1.
TEST_F(IniFileTest, IntegerReadsFollowTheRules) {
    struct {
        const char* key;
        int defaultValue;
        UINT expected;
    } cases[] = {
        {"red", 0, 12},
        {"green", 0, 0xFFFFFFFFu},
        {"blue", 0, 42},
        {"plus", 0, 7},
        {"bad", 5, 0},
        {"huge", 0, 1},
        {"blank", 123, 123},
        {"missing", 123, 123},
        {"missing", -1, 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, GetPrivateProfileInt("ActiveDlgColor", c.key, c.defaultValue, m_ini.c_str()))
            << c.key;
    EXPECT_EQ(1u, GetPrivateProfileInt("Debug", "menu", 0, m_ini.c_str()));
    // The fixture has no such section; its name merely contains "ActiveDlgColor", so a match on
    // part of a header would wrongly give 42 instead of the default 52.
    EXPECT_EQ(52u, GetPrivateProfileInt("InActiveDlgColor", "blue", 52, m_ini.c_str()));
}

// To the readers a missing file is the same as an empty one: defaults and an empty list, with no
// separate failure to handle.
TEST_F(IniFileTest, AMissingFileGivesTheDefaults) {
    std::string missing = m_folder / "none.ini";
    EXPECT_EQ("d", GetPrivateProfileString("Debug", "menu", "d", missing.c_str()));
    EXPECT_EQ(123u, GetPrivateProfileInt("InActiveDlgColor", "green", 123, missing.c_str()));
    EXPECT_TRUE(GetPrivateProfileSectionNames(missing.c_str()).empty());
}

TEST_F(IniFileTest, ValuesAreCutToTheBuffer) {
    char buffer[8];
    // The fill makes a write past the given size visible. With size 4 the text takes three
    // characters and a NUL, so buffer[4] must still hold 'z'.
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(3u, GetPrivateProfileString("Debug", "name", nullptr, buffer, 4, m_ini.c_str()));
    EXPECT_EQ("quo", std::string(buffer));
    EXPECT_EQ('z', buffer[4]);
    EXPECT_EQ(0u, GetPrivateProfileString("Debug", "name", nullptr, buffer, 0, m_ini.c_str()));
}

// A list is a run of NUL-terminated names closed by one more NUL. The returned count leaves out
// that last NUL, which is why the comparisons take n + 1 bytes. Sections come in file order, with
// blanks trimmed and the repeated one kept.
TEST_F(IniFileTest, ListsSectionsKeysAndLines) {
    char buffer[256];
    DWORD n = GetPrivateProfileSectionNames(buffer, sizeof buffer, m_ini.c_str());
    EXPECT_EQ("Debug\0debug\0ActiveDlgColor\0\0"s, std::string(buffer, n + 1));

    // A null key asks for the key names of the first matching section. The line without '=' is
    // listed although it has no value, "dup" appears twice, and comments and empty lines are left
    // out.
    n = GetPrivateProfileString("debug", nullptr, nullptr, buffer, sizeof buffer, m_ini.c_str());
    EXPECT_EQ("menu\0Name\0single\0mismatch\0lone\0empty\0noequals\0dup\0dup\0\0"s,
              std::string(buffer, n + 1));

    // A list that does not fit is cut and still ends with two NULs.
    n = GetPrivateProfileString("debug", nullptr, nullptr, buffer, 8, m_ini.c_str());
    // Of the 8 bytes two are kept for the closing NULs, so 6 remain: "menu", its NUL and the first
    // letter of "Name".
    EXPECT_EQ(6u, n);
    EXPECT_EQ("menu\0N\0\0"s, std::string(buffer, 8));

    // Whole-section reads return tidied lines: the blanks after '=' in "blue=  42abc" are gone.
    // The quotes around a value stay, though, while a string read removes them.
    std::vector<CString> lines = GetPrivateProfileSection("ActiveDlgColor", m_ini.c_str());
    ASSERT_EQ(7u, lines.size());
    EXPECT_EQ("red=12", lines[0]);
    EXPECT_EQ("blue=42abc", lines[2]);
    n = GetPrivateProfileSection("Debug", buffer, sizeof buffer, m_ini.c_str());
    std::string head = "menu=1\0Name=\"quoted value\"\0"s;
    EXPECT_EQ(head, std::string(buffer, head.size()));
}

// Makes one write of each kind (change a key, add a key, add a section, delete a key) and then
// applies the same edits to a copy of the fixture text, so that a disturbed comment, blank line or
// duplicate would show as a difference.
TEST_F(IniFileTest, WritesChangeOnlyTheirLineAndKeepEverythingElse) {
    // The key is found without regard to case and keeps the spelling it has in the file: the line
    // becomes "menu=0", not "MENU=0".
    ASSERT_TRUE(WritePrivateProfileString("debug", "MENU", "0", m_ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("Debug", "added", "yes", m_ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("InActiveDlgColor", "red", "123", m_ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("ActiveDlgColor", "bad", nullptr, m_ini.c_str()));
    std::string expected = std::string(kFixture);
    // Edits the first occurrence only. The lambda returns void, as ASSERT_NE needs, and a failure
    // there leaves the lambda, not the test.
    auto replace = [&](const std::string& from, const std::string& to) {
        size_t at = expected.find(from);
        ASSERT_NE(std::string::npos, at) << from;
        expected.replace(at, from.size(), to);
    };
    replace("menu = 1\r\n", "menu=0\r\n");
    // A new key goes after the last line of its section that is not empty, so the empty line
    // before the next header stays where it was.
    replace("; a comment inside\r\n", "; a comment inside\r\nadded=yes\r\n");
    replace("bad=abc\n", "");
    // Every line of a written file ends with CR LF.
    std::string crlf;
    // Adds a CR only where the LF has none before it: "red=12\n" becomes "red=12\r\n", while lines
    // already ending in CR LF pass unchanged.
    for (char c : expected) {
        if (c == '\n' && (crlf.empty() || crlf.back() != '\r'))
            crlf += '\r';
        crlf += c;
    }
    // A new section is put at the end of the file, set off by an empty line.
    crlf += "\r\n[InActiveDlgColor]\r\nred=123\r\n";
    EXPECT_EQ(crlf, ReadText(m_ini));
    EXPECT_EQ(0u, GetPrivateProfileInt("Debug", "menu", 5, m_ini.c_str()));
    EXPECT_EQ("yes", GetPrivateProfileString("DEBUG", "Added", nullptr, m_ini.c_str()));
}

TEST_F(IniFileTest, ANullKeyDeletesTheSectionAndANewFileIsCreated) {
    ASSERT_TRUE(WritePrivateProfileString("ActiveDlgColor", nullptr, nullptr, m_ini.c_str()));
    EXPECT_EQ(111u, GetPrivateProfileInt("ActiveDlgColor", "red", 111, m_ini.c_str()));
    EXPECT_EQ(1u, GetPrivateProfileInt("Debug", "menu", 0, m_ini.c_str()));

    std::string fresh = m_folder / "fresh.ini";
    // In a new file the header comes first, with no empty line before it.
    ASSERT_TRUE(WritePrivateProfileString("Debug", "menu", "1", fresh.c_str()));
    EXPECT_EQ("[Debug]\r\nmenu=1\r\n", ReadText(fresh));
    // Deleting from a file that does not exist creates nothing.
    std::string other = m_folder / "other.ini";
    EXPECT_TRUE(WritePrivateProfileString("Debug", nullptr, nullptr, other.c_str()));
    EXPECT_FALSE(std::filesystem::exists(other));
}

// Each refused name or value would change meaning once on a line: '=' would blur where the key
// ends, a line break would start another line, ']' would close the header early, and a key of
// blanks trims to nothing. A refusal must leave the file exactly as it was.
TEST_F(IniFileTest, RefusesWhatWouldNotReadBack) {
    std::string before = ReadText(m_ini);
    EXPECT_FALSE(WritePrivateProfileString("Debug", "a=b", "x", m_ini.c_str()));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
    EXPECT_FALSE(WritePrivateProfileString("Debug", "k", "two\nlines", m_ini.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("De]bug", "k", "v", m_ini.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("Debug", "  ", "v", m_ini.c_str()));
    // Key lines that would read as a section header or a comment.
    EXPECT_FALSE(WritePrivateProfileString("Debug", "[key", "v", m_ini.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("Debug", " ;key", "v", m_ini.c_str()));
    EXPECT_EQ(before, ReadText(m_ini));
}

TEST_F(IniFileTest, NamesWithBlanksAroundThemReadBackAsWritten) {
    // Writing and reading both trim section and key names, so either side may carry the blanks.
    const struct {
        const char* writeSection;
        const char* writeKey;
        const char* readSection;
        const char* readKey;
    } cases[] = {
        {"Colours ", "red ", "Colours ", "red "},
        {" Colours", "\tred", " Colours", "\tred"},
        {"Colours", "red", " Colours\t", "  red "},
        {" Colours ", " red ", "colours", "RED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("[") + c.writeSection + "] " + c.writeKey);
        std::string ini = m_folder / "blanks.ini";
        // Each case starts without a file; otherwise the key written by the case before would
        // satisfy the reads.
        std::filesystem::remove(ini);
        ASSERT_TRUE(WritePrivateProfileString(c.writeSection, c.writeKey, "12", ini.c_str()));
        EXPECT_EQ("12", GetPrivateProfileString(c.readSection, c.readKey, "none", ini.c_str()));
        char buffer[64];
        EXPECT_EQ(2u, GetPrivateProfileString(c.readSection, c.readKey, "none", buffer, sizeof buffer,
                                              ini.c_str()));
        EXPECT_EQ(12u, GetPrivateProfileInt(c.readSection, c.readKey, 0, ini.c_str()));
        DWORD n =
            GetPrivateProfileString(c.readSection, nullptr, nullptr, buffer, sizeof buffer, ini.c_str());
        // The name is stored trimmed, so the list shows "red" even where "red " or a leading tab
        // was written.
        EXPECT_EQ("red\0\0"s, std::string(buffer, n + 1));
        std::vector<CString> lines = GetPrivateProfileSection(c.readSection, ini.c_str());
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ("red=12", lines[0]);
    }
}

TEST_F(IniFileTest, ANameWithoutAFolderIsLookedUpInTheProgramFolder) {
    SetProgramFolder(m_folder.Path().c_str());
    EXPECT_EQ(12u, GetPrivateProfileInt("ActiveDlgColor", "red", 0, "Vantrel.ini"));
    ASSERT_TRUE(WritePrivateProfileString("X", "y", "z", "FtpHelp.ini"));
    EXPECT_TRUE(std::filesystem::exists(m_folder / "FtpHelp.ini"));
    // The program folder is set outside the fixture and would outlive it, so it is put back for
    // later tests.
    SetProgramFolder(nullptr);
}

TEST_F(IniFileTest, ADamagedFileGivesWhatCanBeReadAndIsKeptWhole) {
    // "[Debug" lacks its bracket and is no header, so the menu line below it belongs to no section
    // and the read gives the default 7. The s suffix keeps the text after the embedded NUL, which
    // a plain C string would lose.
    std::string damaged = "[Debug\r\nmenu=1\r\n[Good]\r\nx=5\r\nbin\0ary=1\r\n"s;
    WriteText(m_ini, damaged);
    EXPECT_EQ(7u, GetPrivateProfileInt("Debug", "menu", 7, m_ini.c_str()));
    EXPECT_EQ(5u, GetPrivateProfileInt("Good", "x", 0, m_ini.c_str()));
    // Writing to the good section must carry the unreadable lines over unchanged.
    ASSERT_TRUE(WritePrivateProfileString("Good", "y", "6", m_ini.c_str()));
    std::string after = ReadText(m_ini);
    EXPECT_NE(std::string::npos, after.find("[Debug\r\nmenu=1\r\n"));
    EXPECT_NE(std::string::npos, after.find("bin\0ary=1\r\n"s));
}

// Three processes add 40 keys each to a section that does not exist at first. A write has to read,
// change and replace the file as one step across processes; if two overlapped, the keys of one
// would be lost.
TEST_F(IniFileTest, ProcessesWritingAtOnceLoseNothing) {
    std::vector<pid_t> children;
    for (int p = 0; p < 3; ++p) {
        pid_t child = ::fork();
        if (child == 0) {
            for (int i = 0; i < 40; ++i) {
                std::string key = "k" + std::to_string(p) + "_" + std::to_string(i);
                if (!WritePrivateProfileString("Shared", key.c_str(), std::to_string(i).c_str(),
                                               m_ini.c_str()))
                    _exit(1);
            }
            // Leaving by _exit keeps the child from running the fixture's destructors and the rest
            // of the test program.
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        ASSERT_EQ(0, WEXITSTATUS(status));
    }
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < 40; ++i) {
            std::string key = "k" + std::to_string(p) + "_" + std::to_string(i);
            // A lost key would read as 0xFFFFFFFF, which no i from 0 to 39 equals, so even a
            // missing zero is noticed.
            EXPECT_EQ(static_cast<UINT>(i), GetPrivateProfileInt("Shared", key.c_str(), -1, m_ini.c_str()))
                << key;
        }
    EXPECT_EQ(1u, GetPrivateProfileInt("Debug", "menu", 0, m_ini.c_str()));
}

} // namespace
