// Feeds arbitrary paths, as the settings store may hold them, to the recent-file list and asks for each
// entry's display name at any width: it never throws, never exceeds the width, and keeps the text of a
// UTF-8 path whole characters.
#include "editor/shell/RecentFileList.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
bool IsUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > text.size())
            return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int width = in.ConsumeIntegralInRange(-1, 80);
    CRecentFileList list(0, "Recent File List", "File%d", 4, width);
    while (in.remaining_bytes() > 0)
        list.Add(in.ConsumeRandomLengthString(120).c_str());
    for (int i = 0; i < list.GetSize(); ++i) {
        std::string path = list[i].str();
        CString shown;
        try {
            shown = list.GetDisplayName(i);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "\"%s\" at width %d: %s\n", path.c_str(), width, e.what());
            std::abort();
        }
        if ((width > 0 && shown.GetLength() > width) || (IsUtf8(path) && !IsUtf8(shown.str()))) {
            std::fprintf(stderr, "\"%s\" at width %d shown as \"%s\"\n", path.c_str(), width, shown.c_str());
            std::abort();
        }
    }
    return 0;
}
