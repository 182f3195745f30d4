// Feeds arbitrary bytes to the whole page reader (the page record with its background, objects of every
// kind, image maps, pictures and sounds). A clean read or a CArchiveException (with the page left as it
// was) are the only right outcomes; anything else is a fault.
#include "editor/model/page/TolvekDoc.h"

#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/core/UserPrompts.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Questions the reader asks (the read error, a picture that cannot be shown) are answered silently.
class SilentPrompts : public IUserPrompts {
public:
    int MessageBox(const CString&, const CString&, UINT) override { return IDOK; }
    void ShowError(const CString&) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SilentPrompts prompts;
    SetUserPrompts(&prompts);
    CTolvekDoc page;
    const int objectsBefore = page.GetObjectList().GetCount();
    CMemFile file(data, size);
    try {
        CArchive ar(&file, CArchive::load, 512);
        ar.m_pDocument = &page;
        page.Serialize(ar);
        ar.Close();
    } catch (const CArchiveException&) {
        // A page file that cannot be read leaves the page as it was.
        if (page.GetObjectList().GetCount() != objectsBefore)
            std::abort();
    } catch (const CException& e) {
        // Any other refusal of the page reader must be an archive error.
        std::fprintf(stderr, "%s: %s\n", e.GetRuntimeClass()->m_lpszClassName, e.GetErrorText().c_str());
        std::abort();
    }
    return 0;
}
