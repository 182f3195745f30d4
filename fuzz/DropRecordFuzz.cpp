// Feeds arbitrary bytes to what the page drop target reads of a drag: the header and the main record
// through the transfer reader (as another program could offer them under the editor's own names), and
// the address lists other programs drag. A clean read or a refusal with a reason are the only right
// outcomes; anything else is a fault.
#include "editor/view/DropData.h"
#include "editor/view/DropRecord.h"
#include "editor/view/PageDropTarget.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<BYTE> bytes(data, data + size);
    CDropBlocks drop;
    const size_t headerSize = size < 20 ? size : 20;
    drop.formats[dropformat::kHeader].assign(bytes.begin(), bytes.begin() + headerSize);
    drop.formats[dropformat::kRecord].assign(bytes.begin() + headerSize, bytes.end());
    drop.formats[dropformat::kObjects] = bytes;
    ReadDropHeader(drop);
    CDropRecord record;
    CString reason;
    if (ReadDropRecord(drop, record, reason)) {
        if (record.dataKind < DATA_OBJECT || record.dataKind > DATA_LINK_FOLDER || !record.reader)
            std::abort();
        for (size_t i = 0; i < record.strings.size() + 2; ++i)
            record.GetString(i).GetLength();
    } else if (reason.IsEmpty() && drop.formats[dropformat::kRecord].size() >= 24) {
        std::abort();
    }
    std::vector<CString> refused;
    const std::vector<CString> files = ParseUriList(std::string(bytes.begin(), bytes.end()), &refused);
    for (const CString& file : files)
        if (file.IsEmpty() || file[0] != '/')
            std::abort();
    return 0;
}
