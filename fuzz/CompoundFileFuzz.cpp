// Feeds arbitrary bytes to the compound-file reader (libgsf behind our storage interface), and what it
// accepts to the whole project reader: the site information, the page list and every page. A clean
// read, a CStorageException from the container or a CArchiveException from a record are the only right
// outcomes; anything else is a fault.
#include "editor/site/WebSiteDoc.h"

#include "editor/shell/AppProfile.h"

#include "platform/core/Exceptions.h"
#include "platform/core/UserPrompts.h"
#include "platform/store/CompoundFile.h"

#include <cstdio>
#include <cstdlib>

namespace {
class SilentPrompts : public IUserPrompts {
public:
    int MessageBox(const CString&, const CString&, UINT) override { return IDOK; }
    void ShowError(const CString&) override {}
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("XDG_CONFIG_HOME", "/tmp/vantrel-fuzz-config", 1);
    GetAppProfile().SetRegistryKey("Orlinsk");
    GetAppProfile().SetApplicationName("Vantrel 4.0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SilentPrompts prompts;
    SetUserPrompts(&prompts);
    std::unique_ptr<CCompoundFile> file;
    try {
        file = CCompoundFile::Load(data, size, "fuzz.rnx");
    } catch (const CStorageException&) {
        return 0;
    }
    // What the container accepted is written again and read back the same.
    std::vector<BYTE> again = file->Serialize();
    auto reread = CCompoundFile::Load(again.data(), again.size(), "again.rnx");
    if (reread->Root().List().size() != file->Root().List().size())
        std::abort();
    CWebSiteDoc project;
    try {
        project.ReadStorage(*file, "fuzz");
    } catch (const CStorageException&) {
    } catch (const CArchiveException&) {
    } catch (const CException& e) {
        std::fprintf(stderr, "%s: %s\n", e.GetRuntimeClass()->m_lpszClassName, e.GetErrorText().c_str());
        std::abort();
    }
    return 0;
}
