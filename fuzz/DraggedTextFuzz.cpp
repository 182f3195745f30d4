// Feeds arbitrary bytes to the readers of text other programs drag onto a page: the conversion to UTF-8
// and the reduction of HTML to its text. The result must be valid UTF-8 and must hold no tag.
#include "editor/text/TextDrops.h"

#include "platform/core/Utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<BYTE> bytes(data, data + size);
    const std::string text = CTextDrops::DraggedText(bytes);
    if (!IsValidUtf8(text))
        std::abort();
    const std::string safe = CTextDrops::HtmlToSafeText(text).c_str();
    // Only the breaks the reduction writes itself may stand between angle brackets.
    std::string rest = safe;
    for (size_t at; (at = rest.find("<BR>")) != std::string::npos;)
        rest.erase(at, 4);
    if (rest.find('<') != std::string::npos)
        std::abort();
    const std::string plain = CTextDrops::PlainTextToHtml(text).c_str();
    rest = plain;
    for (size_t at; (at = rest.find("<BR>")) != std::string::npos;)
        rest.erase(at, 4);
    if (rest.find('<') != std::string::npos || rest.find('>') != std::string::npos)
        std::abort();
    return 0;
}
