/*
 * Reads the program's settings through the private profile calls and separately checks a settings
 * file for lines it cannot make sense of. The path and the two colours are cached at first use and
 * stay until ResetProgramIni, while the menu flag is read again at each call. CheckProgramIni
 * parses the file it is given by itself and touches none of the cached values.
 */
#include "ProgramIni.h"

#include "editor/model/paths/Paths.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/IniFile.h"

#include <optional>
#include <sstream>
#include <strings.h>

namespace {
std::optional<CString> g_iniPath;
std::optional<COLORREF> g_colors[2];

COLORREF ReadColor(const char* section, int red, int green, int blue) {
    CString path = GetProgramIniPath();
    UINT r = GetPrivateProfileInt(section, "red", red, path);
    UINT g = GetPrivateProfileInt(section, "green", green, path);
    UINT b = GetPrivateProfileInt(section, "blue", blue, path);
    // Red lies in the low byte, so the inactive default 123, 17, 52 gives 0x34117B. The masks keep
    // an oversized value out of the next channel: 256 becomes 0.
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

bool IsNumber(const CString& text) {
    CString value = text;
    value.Trim();
    if (value.IsEmpty())
        return true; // an empty value gives the default
    int i = (value[0] == '-' || value[0] == '+') ? 1 : 0;
    // A sign without digits is no number.
    if (i >= value.GetLength())
        return false;
    for (; i < value.GetLength(); ++i) {
        if (value[i] < '0' || value[i] > '9')
            return false;
    }
    return true;
}

bool IsNumericKey(const CString& section, const CString& key) {
    if (section.CompareNoCase("Debug") == 0)
        return key.CompareNoCase("menu") == 0;
    if (section.CompareNoCase("ActiveDlgColor") == 0 || section.CompareNoCase("InActiveDlgColor") == 0)
        return key.CompareNoCase("red") == 0 || key.CompareNoCase("green") == 0 ||
               key.CompareNoCase("blue") == 0;
    return false;
}
} // namespace

CString GetProgramIniPath() {
    if (!g_iniPath)
        g_iniPath = GetProgramPath("Vantrel.ini");
    return *g_iniPath;
}

BOOL KeepDebugMenu() {
    return GetPrivateProfileInt("Debug", "menu", 0, GetProgramIniPath()) != 0;
}

COLORREF GetDialogColor(BOOL active) {
    // The first slot answers for both, because the two are filled together; filling one alone
    // would break the dereference below.
    if (!g_colors[0]) {
        g_colors[0] = ReadColor("InActiveDlgColor", 123, 17, 52);
        g_colors[1] = ReadColor("ActiveDlgColor", 0, 0, 0);
    }
    return *g_colors[active ? 1 : 0];
}

std::vector<CString> CheckProgramIni(const char* path) {
    std::vector<CString> problems;
    std::string data;
    // A file that cannot be read gives the same empty list as a sound one.
    if (ReadWholeFile(path, data) != ReadResult::ok)
        return problems;
    std::istringstream lines(data);
    std::string raw;
    CString section;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        CString line(raw);
        line.Trim();
        CString note;
        if (line.IsEmpty() || line[0] == ';' || line[0] == '#')
            continue;
        if (raw.find('\0') != std::string::npos) {
            note.Format("line %d holds binary data", number);
        } else if (line[0] == '[') {
            // After a bad header the previous section stays in force, and the keys that follow are
            // judged under it.
            if (line[line.GetLength() - 1] != ']')
                note.Format("line %d is not a section name", number);
            else
                section = line.Mid(1, line.GetLength() - 2).Trim();
        } else if (line.Find('=') <= 0) {
            // Position 0 counts as well as -1, so "=5", which has no key, is reported too.
            note.Format("line %d is neither a section nor a setting", number);
        } else {
            // The first '=' splits the line, so a value may itself contain '='.
            int eq = line.Find('=');
            CString key = line.Left(eq).Trim();
            CString value = line.Mid(eq + 1).Trim();
            if (IsNumericKey(section, key) && !IsNumber(value))
                note.Format("line %d: [%s] %s is not a number", number, section.c_str(), key.c_str());
        }
        if (!note.IsEmpty())
            problems.push_back(note);
    }
    return problems;
}

void ResetProgramIni() {
    g_iniPath.reset();
    g_colors[0].reset();
    g_colors[1].reset();
}
