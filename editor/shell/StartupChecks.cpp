/*
 * Decides whether the program may start, asking the environment one question at a time and
 * stopping at the first refusal. The help file search and the version comparison keep no state and
 * do not depend on those checks.
 */
#include "StartupChecks.h"

#include "editor/model/paths/FileHelpers.h"
#include "editor/model/paths/Paths.h"
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"

#include <cstdlib>

namespace {
const char* const kPlatformMessage =
    "Vantrel 4.0 requires Windows 98 or higher, or Windows NT 4.0 or higher. "
    "Vantrel cannot run and will now exit.";

// A warning the user may pass: OK goes on, Cancel stops.
BOOL WarnAndAsk(UINT stringId) {
    return GetUserPrompts().MessageBox(LoadStringById(stringId), LoadStringById(IDS_PRODUCT_NAME),
                                       MB_OKCANCEL | MB_ICONWARNING) != IDCANCEL;
}
} // namespace

BOOL RunStartupChecks(IStartupEnvironment& env) {
    if (!env.IsToolkitVersionOK()) {
        GetUserPrompts().ShowError(LoadStringById(IDS_NEEDS_BROWSER));
        return FALSE;
    }
    if (!env.IsWebEngineOK()) {
        GetUserPrompts().ShowError(LoadStringById(IDS_NEEDS_BROWSER));
        return FALSE;
    }
    if (!env.IsPlatformVersionOK()) {
        GetUserPrompts().ShowError(kPlatformMessage);
        return FALSE;
    }
    // The question is asked only when the condition holds, since && stops early.
    if (env.IsPaletteDisplay() && !WarnAndAsk(IDS_PALETTE_DISPLAY_WARNING))
        return FALSE;
    CSize screen = env.GetScreenSize();
    // Either side being too small is enough: 1024 x 576 brings up the warning.
    if ((screen.cx < 800 || screen.cy < 600) && !WarnAndAsk(IDS_SMALL_SCREEN_WARNING))
        return FALSE;
    return TRUE;
}

CString FindHelpFile() {
    // The compiled help files of other platforms come first; the HTML help installed with the program
    // is what this platform reads.
    for (const char* name : {"CKV2.CHM", "KV2.CHM", "KVX2.CHM", "Help/index.htm"}) {
        CString path = GetPath(PATH_PROGRAM, name);
        if (FileExists(path))
            return path;
    }
    return CString();
}

BOOL IsVersionAtLeast(const char* version, int major, int minor, int micro) {
    int parts[3] = {0, 0, 0};
    const char* p = version ? version : "";
    for (int& part : parts) {
        char* end = nullptr;
        long value = std::strtol(p, &end, 10);
        // Without digits the remaining parts stay 0, so null or empty text counts as 0.0.0 and
        // "4.x" as 4.0.0.
        if (end == p)
            break;
        part = static_cast<int>(value);
        p = *end == '.' ? end + 1 : end;
        if (*end != '.')
            break;
    }
    int want[3] = {major, minor, micro};
    for (int i = 0; i < 3; ++i) {
        // The first differing part decides, compared as a number: "4.10" passes for 4.9.0 because
        // 10 is greater than 9. Equal versions reach the TRUE below.
        if (parts[i] != want[i])
            return parts[i] > want[i];
    }
    return TRUE;
}
