// Feeds arbitrary bytes to the site-information reader (the project's settings, its page list and its
// frame set). A clean read or a CArchiveException are the only right outcomes; anything else is a fault.
#include "editor/site/WebSiteDoc.h"

#include "editor/shell/AppProfile.h"

#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/core/UserPrompts.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Questions the reader asks (frames whose pages are gone) are answered silently.
class SilentPrompts : public IUserPrompts {
public:
    int MessageBox(const CString&, const CString&, UINT) override { return IDOK; }
    void ShowError(const CString&) override {}
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A user of its own, so that the preferences the project reads touch no real settings.
    ::setenv("XDG_CONFIG_HOME", "/tmp/vantrel-fuzz-config", 1);
    GetAppProfile().SetRegistryKey("Orlinsk");
    GetAppProfile().SetApplicationName("Vantrel 4.0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SilentPrompts prompts;
    SetUserPrompts(&prompts);
    CWebSiteDoc project;
    CMemFile file(data, size);
    try {
        CArchive ar(&file, CArchive::load, 512);
        ar.m_pDocument = &project;
        project.Serialize(ar);
        ar.Close();
    } catch (const CArchiveException&) {
    } catch (const CException& e) {
        std::fprintf(stderr, "%s: %s\n", e.GetRuntimeClass()->m_lpszClassName, e.GetErrorText().c_str());
        std::abort();
    }
    // Whatever was read can be written again.
    CMemFile out;
    CArchive ar(&out, CArchive::store);
    ar.m_pDocument = &project;
    project.Serialize(ar);
    ar.Close();
    return 0;
}
