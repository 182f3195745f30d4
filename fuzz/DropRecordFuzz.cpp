// Feeds arbitrary bytes to the page drop target's reader of transfer records, and to the reader of
// address lists that other programs drag: the header, the main record and the list. A clean read or a
// refusal with a reason are the only right outcomes; anything else is a fault.
#include "editor/view/DropRecord.h"
#include "editor/view/PageDropTarget.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<BYTE> bytes(data, data + size);
    CDropHeader header;
    ReadDropHeader(bytes, header);
    CDropRecord record;
    CString reason;
    if (ReadDropRecord(bytes, record, reason)) {
        if (record.dataKind < DATA_OBJECT || record.dataKind > DATA_LINK_FOLDER)
            std::abort();
        for (size_t i = 0; i < record.strings.size() + 2; ++i)
            record.GetString(i).GetLength();
    } else if (reason.IsEmpty()) {
        std::abort();
    }
    std::vector<CString> refused;
    const std::vector<CString> files = ParseUriList(std::string(bytes.begin(), bytes.end()), &refused);
    for (const CString& file : files)
        if (file.IsEmpty() || file[0] != '/')
            std::abort();
    return 0;
}
