// Feeds arbitrary text to the settings store's REGEDIT4 reader. Whatever it reads must be written so
// that it reads back cleanly and the same, key for key and value for value.
#include "platform/store/SettingsStore.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {
bool SameKey(const CRegKeyNode& a, const CRegKeyNode& b) {
    if (a.GetName() != b.GetName() || a.GetValues() != b.GetValues() ||
        a.GetSubKeys().size() != b.GetSubKeys().size())
        return false;
    for (size_t i = 0; i < a.GetSubKeys().size(); ++i)
        if (!SameKey(*a.GetSubKeys()[i], *b.GetSubKeys()[i]))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (RegRoot root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        CRegKeyNode hive;
        std::vector<CString> errors;
        BOOL clean = CRegFile::Parse(text, root, hive, errors);
        if (clean != errors.empty())
            std::abort();
        std::string written = CRegFile::Write(hive, root);
        CRegKeyNode again;
        std::vector<CString> againErrors;
        if (!CRegFile::Parse(written, root, again, againErrors) || !SameKey(hive, again))
            std::abort();
        if (CRegFile::Write(again, root) != written)
            std::abort();
    }
    return 0;
}
