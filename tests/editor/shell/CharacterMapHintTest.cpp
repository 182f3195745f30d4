// What the character map message tells the user to install, for the systems the editor may run on.
#include "editor/shell/CharacterMapHint.h"
#include "platform/core/StringTable.h"

#include <gtest/gtest.h>

TEST(CharacterMapHint, NamesThePackageAndTheSystemsInstallCommand) {
    // The rows cover quoted and bare values, both line endings, an upper-case ID, and systems
    // recognised through ID_LIKE alone, such as manjaro through arch. The last row shows that a
    // key must match in full: MY_ID and XID_LIKE merely end in the right letters and yield the
    // general hint.
    struct Case {
        const char* osRelease;
        const char* command; // null: the general hint
    } cases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nID=debian\n",
         "sudo apt install gucharmap"},
        {"NAME=\"Linux Mint\"\r\nID=linuxmint\r\nID_LIKE=\"ubuntu debian\"\r\n",
         "sudo apt install gucharmap"},
        {"NAME=\"Fedora Linux\"\nID=fedora\n", "sudo dnf install gucharmap"},
        {"ID=\"rocky\"\nID_LIKE=\"rhel centos fedora\"\n", "sudo dnf install gucharmap"},
        {"ID=manjaro\nID_LIKE=arch\n", "sudo pacman -S gucharmap"},
        {"ID=\"opensuse-tumbleweed\"\nID_LIKE=\"opensuse suse\"\n", "sudo zypper install gucharmap"},
        {"ID=Debian\n", "sudo apt install gucharmap"},
        {"ID=gentoo\n", nullptr},
        {"", nullptr},
        {"MY_ID=debian\nXID_LIKE=debian\n", nullptr},
    };
    for (const Case& c : cases) {
        CString hint = GetCharacterMapInstallHint(c.osRelease);
        // The quoted package name must appear in both kinds of hint, so this is checked before the
        // cases part.
        EXPECT_NE(hint.Find("\"gucharmap\""), -1) << c.osRelease;
        if (c.command)
            EXPECT_NE(hint.Find(c.command), -1) << c.osRelease << " gives " << hint;
        else
            EXPECT_EQ(hint, "a character map such as the \"gucharmap\" or \"kcharselect\" package")
                << c.osRelease;
    }
}

TEST(CharacterMapHint, TheMessageOffersTheSoftwareCentreOnlyWhenThereIsOne) {
    const char* debian = "ID=debian\n";
    // Kept as the base for the second check: with the software centre available the message is
    // this same text plus one paragraph, so the install command stays visible either way.
    CString plain = GetCharacterMapMessage(debian, FALSE);
    EXPECT_EQ(plain,
              "Unable to launch a character map!\n\nInstall the \"gucharmap\" package (for example with "
              "\"sudo apt install gucharmap\"), then choose Special Characters again.");
    EXPECT_EQ(GetCharacterMapMessage(debian, TRUE),
              plain + "\n\nClick \"OK\" to look for it in the software centre.");
    EXPECT_EQ(LoadStringById(138), "Unable To Launch Character Map");
}
