// Feeds arbitrary bytes to the rich-text reader and its HTML conversion, as pasted rich text or as the old
// rich-text record of a text object (the first byte picks which, and the record's page-file version).
// Any outcome but HTML, a refusal of text that is no rich text, or a CException from the record is a fault.
#include "editor/text/base/RTFControl.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    ++data;
    --size;
    CString html;
    if (mode & 1) {
        // Link records as a small stand-in of the page's: a name, an address and a kind.
        CMemFile file(data, size);
        try {
            CArchive ar(&file, CArchive::load, 512);
            ConvertRichTextRecord(
                ar, mode >> 1,
                [](CArchive& archive) {
                    CTextLinkTarget target;
                    LONG kind = 0;
                    archive >> target.m_strName >> target.m_strHref >> kind;
                    target.m_nKind = kind & 3;
                    return target;
                },
                html);
        } catch (const CException&) {
        }
        return 0;
    }
    CRTFControl converter;
    // Most inputs start as rich text, so the fuzzer spends its time inside the reader.
    std::string rtf = (mode & 2) ? std::string() : std::string("{\\rtf1 ");
    rtf.append(reinterpret_cast<const char*>(data), size);
    converter.m_strRTF = CString(std::move(rtf));
    if (converter.ConvertToHTML(html) && html.Right(6) != "</DIV>")
        __builtin_trap();
    return 0;
}
