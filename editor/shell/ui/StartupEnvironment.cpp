#include "StartupEnvironment.h"

#include <wx/display.h>
#include <wx/gdicmn.h>
#include <wx/platinfo.h>
#include <wx/utils.h>
#include <wx/versioninfo.h>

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
} // namespace

BOOL CStartupEnvironment::IsToolkitVersionOK() {
    wxVersionInfo info = wxGetLibraryVersionInfo();
    return info.GetMajor() > 3 || (info.GetMajor() == 3 && info.GetMinor() >= 2);
}

BOOL CStartupEnvironment::IsWebEngineOK() {
    static const BOOL ok = QueryWebKitMajorVersion() >= 2;
    return ok;
}

BOOL CStartupEnvironment::IsPlatformVersionOK() {
    const wxPlatformInfo& platform = wxPlatformInfo::Get();
    int major = platform.GetToolkitMajorVersion();
    int minor = platform.GetToolkitMinorVersion();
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
