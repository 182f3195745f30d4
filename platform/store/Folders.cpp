/*
 * Works out folder paths from the environment, the password database, /proc and the xdg-user-dir
 * program, and creates chains of folders on request. Environment variables are read afresh on each
 * call, so a changed HOME counts at once. Only the program folder override and the last documents
 * folder outlive a call, each under its own mutex. An empty string means "not found", and callers
 * test for it before they append a subfolder, since "" + "/.config" would name a folder at the
 * root.
 */
#include "Folders.h"

#include "LastError.h"
#include "Launch.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex g_mutex;
CString g_programFolderOverride;

// The length test spares the root: "/a//" becomes "/a", while "//" shrinks to "/" and stops.
CString StripTrailingSlashes(CString path) {
    while (path.GetLength() > 1 && path[path.GetLength() - 1] == '/')
        path = path.Left(path.GetLength() - 1);
    return path;
}

// An XDG variable counts only when it holds an absolute path.
CString XdgVariable(const char* name) {
    const char* value = ::getenv(name);
    if (!value || value[0] != '/')
        return {};
    return StripTrailingSlashes(value);
}

} // namespace

CString GetProgramFolder() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_programFolderOverride.IsEmpty())
            return g_programFolderOverride;
    }
    char buffer[PATH_MAX];
    // readlink writes no terminator, so one byte of the buffer is held back for the '\0' stored at
    // buffer[n].
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    buffer[n] = '\0';
    CString path(buffer);
    int slash = path.ReverseFind('/');
    if (slash < 0)
        return {};
    // For "/prog" the slash is at 0 and Left(0) would be empty, which callers take as "not found";
    // the root is returned instead.
    return slash == 0 ? CString("/") : path.Left(slash);
}

void SetProgramFolder(const char* folder) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_programFolderOverride = folder && *folder ? StripTrailingSlashes(folder) : CString();
}

CString GetHomeFolder() {
    const char* home = ::getenv("HOME");
    if (home && home[0] == '/')
        return StripTrailingSlashes(home);
    if (struct passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return StripTrailingSlashes(pw->pw_dir);
    return {};
}

CString GetUserConfigFolder() {
    CString folder = XdgVariable("XDG_CONFIG_HOME");
    if (!folder.IsEmpty())
        return folder;
    CString home = GetHomeFolder();
    return home.IsEmpty() ? CString() : home + "/.config";
}

CString GetUserDataFolder() {
    CString folder = XdgVariable("XDG_DATA_HOME");
    if (!folder.IsEmpty())
        return folder;
    CString home = GetHomeFolder();
    return home.IsEmpty() ? CString() : home + "/.local/share";
}

CString GetCommonDataFolder() {
    const char* dirs = ::getenv("XDG_DATA_DIRS");
    if (dirs && *dirs) {
        // "/a:/b" gives "/a". A first entry that is empty or relative leads to the default; later
        // entries are not tried.
        CString first = CString(dirs).SpanExcluding(":");
        if (!first.IsEmpty() && first[0] == '/')
            return StripTrailingSlashes(first);
    }
    return "/usr/local/share";
}

CString GetDocumentsFolder() {
    CString home = GetHomeFolder();
    if (home.IsEmpty())
        return {};
    // xdg-user-dir answers the home folder itself when no documents folder is configured.
    static std::mutex cacheMutex;
    static CString cacheKey, cacheValue;
    const char* config = ::getenv("XDG_CONFIG_HOME");
    // The cached answer holds until HOME or XDG_CONFIG_HOME changes. The home folder is not empty
    // here, so the key cannot match the initial empty cacheKey.
    CString key = home + "\n" + (config ? config : "");
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        if (key == cacheKey)
            return cacheValue;
    }
    CString result;
    CString output;
    int exitCode = -1;
    // Runs with the cache unlocked, so a slow program does not block other callers; two threads
    // may both ask, and the later one overwrites the entry.
    if (RunProgram({"xdg-user-dir", "DOCUMENTS"}, output, &exitCode, 8192) && exitCode == 0) {
        output.TrimRight("\r\n");
        output = StripTrailingSlashes(output);
        if (!output.IsEmpty() && output[0] == '/' && output != home)
            result = output;
    }
    if (result.IsEmpty())
        result = home + "/Documents";
    std::lock_guard<std::mutex> lock(cacheMutex);
    cacheKey = key;
    cacheValue = result;
    return result;
}

CString GetSettingsFolder() {
    CString config = GetUserConfigFolder();
    return config.IsEmpty() ? CString() : config + "/orlinsk";
}

CString GetSystemTempFolder() {
    CString folder = XdgVariable("TMPDIR");
    if (folder.IsEmpty())
        folder = "/tmp";
    if (folder[folder.GetLength() - 1] != '/')
        folder += '/';
    return folder;
}

CString GetShellFolder(int csidl) {
    switch (csidl) {
    case CSIDL_PERSONAL:
        return GetDocumentsFolder();
    case CSIDL_APPDATA:
        return GetUserDataFolder();
    case CSIDL_COMMON_APPDATA:
        return GetCommonDataFolder();
    case CSIDL_PROFILE:
        return GetHomeFolder();
    default:
        return {};
    }
}

BOOL CreateFolders(const char* folder) {
    if (!folder || !*folder) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    std::string path = folder;
    // Starts at 1 to step over a leading '/'. "/a/b" makes "/a" at pos 2 and "/a/b" at pos 4, the
    // end of the text.
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/')
            continue;
        std::string part = path.substr(0, pos);
        // EEXIST also comes back when a plain file has the name, so the stat after the loop
        // decides whether the result really is a folder.
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            SetLastError(ErrnoToLastError(errno));
            return FALSE;
        }
    }
    struct stat st {};
    if (::stat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
