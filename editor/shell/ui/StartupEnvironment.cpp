#include "StartupEnvironment.h"

#include <wx/display.h>
#include <wx/gdicmn.h>
#include <wx/utils.h>
#include <wx/version.h>

#include <dlfcn.h>

namespace {
// The WebKitGTK library the toolkit's web view is built against.
const char* const kWebKitLibrary = "libwebkit2gtk-4.0.so.37";

int QueryWebKitMajorVersion() {
    void* library = ::dlopen(kWebKitLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return 0;
    int major = 0;
    using VersionFn = unsigned (*)();
    if (auto fn = reinterpret_cast<VersionFn>(::dlsym(library, "webkit_get_major_version")))
        major = static_cast<int>(fn());
    // Stays loaded: the engine starts threads of its own, and the previews use it later anyway.
    return major;
}

// A version number of the GTK the toolkit runs on, asked of GTK itself (already loaded by the toolkit):
// the toolkit's own platform record would first run `uname` and `lsb_release` in shells.
int QueryGtkVersion(const char* function) {
    using VersionFn = unsigned (*)();
    auto fn = reinterpret_cast<VersionFn>(::dlsym(RTLD_DEFAULT, function));
    return fn ? static_cast<int>(fn()) : 0;
}
} // namespace

BOOL CStartupEnvironment::IsToolkitVersionOK() {
    // The loader runs the program only with the toolkit library of the version it was built with (the
    // library's name carries it), so that version is the one running; the toolkit's run-time report would
    // fill its platform record and with it start the shells named above.
    return wxMAJOR_VERSION > 3 || (wxMAJOR_VERSION == 3 && wxMINOR_VERSION >= 2);
}

BOOL CStartupEnvironment::IsWebEngineOK() {
    static const BOOL ok = QueryWebKitMajorVersion() >= 2;
    return ok;
}

BOOL CStartupEnvironment::IsPlatformVersionOK() {
    const int major = QueryGtkVersion("gtk_get_major_version");
    const int minor = QueryGtkVersion("gtk_get_minor_version");
    return major > 3 || (major == 3 && minor >= 22);
}

BOOL CStartupEnvironment::IsPaletteDisplay() {
    return wxDisplayDepth() <= 8;
}

CSize CStartupEnvironment::GetScreenSize() {
    wxSize size = wxGetDisplaySize();
    return CSize(size.x, size.y);
}

BOOL IsBrowserVersionOK() {
    return CStartupEnvironment().IsWebEngineOK();
}
