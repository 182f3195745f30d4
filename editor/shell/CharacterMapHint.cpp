/*
 * Turns the text of an os-release file into advice on installing a character map. ReadOsRelease
 * fetches the text, GetCharacterMapInstallHint searches it for a known distribution, and
 * GetCharacterMapMessage puts the resulting hint into the message for the user. The text is passed
 * in as an argument, so the hint and the message can be produced for a system other than the
 * running one.
 */
#include "CharacterMapHint.h"

#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The words of an os-release value: quotes removed, lower case.
std::vector<std::string> Words(const std::string& value) {
    std::string text = value;
    // The length test keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        for (char& ch : word)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        words.push_back(word);
    }
    return words;
}

struct PackageManager {
    const char* distribution;
    const char* command;
};

// The package is called gucharmap on every one of them.
const PackageManager kManagers[] = {
    {"debian", "sudo apt install gucharmap"},      {"ubuntu", "sudo apt install gucharmap"},
    {"fedora", "sudo dnf install gucharmap"},      {"rhel", "sudo dnf install gucharmap"},
    {"arch", "sudo pacman -S gucharmap"},          {"suse", "sudo zypper install gucharmap"},
    {"opensuse", "sudo zypper install gucharmap"},
};
} // namespace

CString GetCharacterMapInstallHint(const char* osRelease) {
    // The distribution itself first, then the ones it is like.
    std::vector<std::string> names;
    std::vector<std::string> likes;
    // A null text is read as an empty one and so ends in the general hint.
    std::istringstream lines(osRelease ? osRelease : "");
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only a match at position 0 counts, so a line such as VERSION_ID= is not taken for ID=. A
        // repeated key replaces the earlier value.
        if (line.rfind("ID=", 0) == 0)
            names = Words(line.substr(3));
        else if (line.rfind("ID_LIKE=", 0) == 0)
            likes = Words(line.substr(8));
    }
    // Relatives go behind the system's own name and keep their order. With ID=linuxmint and
    // ID_LIKE="ubuntu debian" the search tries linuxmint, ubuntu, debian and stops at ubuntu.
    names.insert(names.end(), likes.begin(), likes.end());
    for (const std::string& name : names) {
        for (const PackageManager& manager : kManagers) {
            // Names must match in full: opensuse-leap is not opensuse, and finds zypper only
            // through an ID_LIKE word such as suse.
            if (name == manager.distribution) {
                CString hint;
                hint.Format("the \"gucharmap\" package (for example with \"%s\")", manager.command);
                return hint;
            }
        }
    }
    return "a character map such as the \"gucharmap\" or \"kcharselect\" package";
}

CString ReadOsRelease() {
    // The first file that opens is used, even if it is empty; the second path is tried only when
    // the first cannot be opened.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(path);
        if (in)
            return CString(std::string(std::istreambuf_iterator<char>(in), {}).c_str());
    }
    return CString();
}

CString GetCharacterMapMessage(const char* osRelease, BOOL softwareCentre) {
    CString message;
    // The loaded text serves as the format string, so it has to take exactly one string argument,
    // the hint.
    message.Format(LoadStringById(IDS_CHARMAP_MISSING).c_str(),
                   GetCharacterMapInstallHint(osRelease).c_str());
    if (softwareCentre)
        message += LoadStringById(IDS_CHARMAP_SOFTWARE_CENTRE);
    return message;
}
