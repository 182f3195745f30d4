/*
 * Drives CAppProfile on top of a CSettingsStore whose two roots are files in the test folder, so
 * that what a profile call writes can also be looked up directly in the store. SetUp gives the
 * application name but no registry key; until a test calls SetRegistryKey, reads give defaults and
 * writes are refused.
 */
#include "platform/store/Profile.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_file = m_folder / "user.reg";
        m_store.SetHiveFile(HKEY_CURRENT_USER, m_file.c_str());
        m_store.SetHiveFile(HKEY_LOCAL_MACHINE, (m_folder / "machine.reg").c_str());
        m_profile.SetApplicationName("Vantrel 4.0");
    }

    TestFolder m_folder;
    std::string m_file;
    CSettingsStore m_store;
    // Holds a pointer to m_store, so it must stay declared after it: members are destroyed in
    // reverse order, and the profile then goes first.
    CAppProfile m_profile{&m_store};
};

TEST_F(ProfileTest, BeforeTheRegistryKeyIsSetOnlyDefaultsAreReadAndNothingIsWritten) {
    EXPECT_FALSE(m_profile.HasRegistryKey());
    EXPECT_EQ(7u, m_profile.GetProfileInt("UserPreferences", "PlaySounds", 7));
    EXPECT_EQ("dflt", m_profile.GetProfileString("UserPreferences", "lastDir", "dflt"));
    EXPECT_FALSE(m_profile.WriteProfileInt("UserPreferences", "PlaySounds", 1));
    EXPECT_FALSE(m_profile.WriteProfileString("UserPreferences", "lastDir", "/x"));
    EXPECT_FALSE(std::filesystem::exists(m_file));
}

TEST_F(ProfileTest, ValuesLiveUnderSoftwareRootKeyApplicationAndSection) {
    m_profile.SetRegistryKey("Orlinsk");
    EXPECT_EQ("Software\\Orlinsk\\Vantrel 4.0", m_profile.GetAppRegistryKey());
    ASSERT_TRUE(m_profile.WriteProfileInt("UserPreferences", "HighlightColor", 255));
    ASSERT_TRUE(m_profile.WriteProfileString("UserPreferences", "lastDir", "/home/anna/Sites"));
    // Reads through the store with the full path spelled out, because a wrong path used alike by
    // the profile's writes and reads would otherwise go unnoticed.
    DWORD colour = 0;
    ASSERT_TRUE(m_store.GetDWord(HKEY_CURRENT_USER, "Software\\Orlinsk\\Vantrel 4.0\\UserPreferences",
                                 "HighlightColor", colour));
    EXPECT_EQ(255u, colour);
    CString dir;
    ASSERT_TRUE(m_store.GetString(HKEY_CURRENT_USER, "Software\\Orlinsk\\Vantrel 4.0\\UserPreferences",
                                  "lastDir", dir));
    EXPECT_EQ("/home/anna/Sites", dir);
}

// No conversion takes place between types: the text "1" read as an integer gives the default 9,
// and the integer 3 read as text gives "d". The last check shows that section and entry names
// ignore case.
TEST_F(ProfileTest, ReadsGiveTheDefaultForMissingValuesAndValuesOfAnotherType) {
    m_profile.SetRegistryKey("Orlinsk");
    m_profile.WriteProfileString("UserPreferences", "PlaySounds", "1");
    m_profile.WriteProfileInt("UserPreferences", "lastDir", 3);
    struct {
        const char* entry;
        int defaultValue;
        UINT expected;
    } ints[] = {{"PlaySounds", 9, 9}, {"Missing", -1, 0xFFFFFFFFu}, {"lastDir", 0, 3}};
    for (const auto& c : ints)
        EXPECT_EQ(c.expected, m_profile.GetProfileInt("UserPreferences", c.entry, c.defaultValue)) << c.entry;
    EXPECT_EQ("d", m_profile.GetProfileString("UserPreferences", "lastDir", "d"));
    EXPECT_EQ("", m_profile.GetProfileString("UserPreferences", "Missing"));
    EXPECT_EQ("1", m_profile.GetProfileString("userpreferences", "playsounds", "d"));
}

TEST_F(ProfileTest, NegativeIntegersRoundTrip) {
    m_profile.SetRegistryKey("Orlinsk");
    ASSERT_TRUE(m_profile.WriteProfileInt("S", "n", -5));
    // The value is stored as an unsigned 32-bit number, 0xFFFFFFFB for -5, and the cast brings the
    // sign back.
    EXPECT_EQ(-5, static_cast<int>(m_profile.GetProfileInt("S", "n", 0)));
}

// The pointer overload hands over a block that the caller must free with delete[]; the vector
// overload needs no such care. A length of 5, not a multiple of four, shows that nothing is
// padded.
TEST_F(ProfileTest, BinaryValuesComeBackInANewBlockOfTheirExactLength) {
    m_profile.SetRegistryKey("Orlinsk");
    BYTE placement[24] = {0, 0, 0, 0, 1, 0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 0x20, 3, 0, 0, 0x58, 2, 0, 0};
    ASSERT_TRUE(m_profile.WriteProfileBinary("UserPreferences", "MainFrame", placement, sizeof placement));
    BYTE* data = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(m_profile.GetProfileBinary("UserPreferences", "MainFrame", &data, &bytes));
    ASSERT_EQ(24u, bytes);
    EXPECT_EQ(0, std::memcmp(placement, data, 24));
    delete[] data;

    ASSERT_TRUE(m_profile.WriteProfileBinary("UserPreferences", "Short", placement, 5));
    std::vector<BYTE> shortValue;
    ASSERT_TRUE(m_profile.GetProfileBinary("UserPreferences", "Short", shortValue));
    EXPECT_EQ(5u, shortValue.size());

    // Starts with values that are neither null nor zero, so the checks prove that a failed read
    // resets both outputs. The pointer is never followed.
    data = reinterpret_cast<BYTE*>(1);
    bytes = 99;
    EXPECT_FALSE(m_profile.GetProfileBinary("UserPreferences", "Missing", &data, &bytes));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0u, bytes);
}

// A null value removes one entry and leaves its neighbour; a null entry removes the section's key
// itself, not just its values, and leaves other sections alone.
TEST_F(ProfileTest, NullValueDeletesAnEntryAndNullEntryTheWholeSection) {
    m_profile.SetRegistryKey("Orlinsk");
    m_profile.WriteProfileString("Recent File List", "File1", "/a.rnx");
    m_profile.WriteProfileString("Recent File List", "File2", "/b.rnx");
    m_profile.WriteProfileInt("UserPreferences", "MRUMax", 8);

    EXPECT_TRUE(m_profile.WriteProfileString("Recent File List", "File1", nullptr));
    EXPECT_EQ("", m_profile.GetProfileString("Recent File List", "File1"));
    EXPECT_EQ("/b.rnx", m_profile.GetProfileString("Recent File List", "File2"));

    EXPECT_TRUE(m_profile.WriteProfileString("Recent File List", nullptr, nullptr));
    EXPECT_FALSE(m_store.KeyExists(HKEY_CURRENT_USER, m_profile.GetSectionKey("Recent File List")));
    EXPECT_EQ(8u, m_profile.GetProfileInt("UserPreferences", "MRUMax", 0));
}

} // namespace
