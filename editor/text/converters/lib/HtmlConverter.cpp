// HTML: recognises HTML files (the editor reads them itself) and turns RTF into HTML with the editor's
// own rich-text reader, linked into this library.
#include "editor/text/base/RTFControl.h"
#include "editor/text/converters/lib/CommonEntries.h"

#include <fstream>
#include <string>

namespace {
// Far more than any letter or report; a larger file is refused rather than held in memory.
constexpr size_t kMaxRtfBytes = size_t{256} << 20;

void WriteHtmlNames(char* classNames, char* descriptions, char* extensions) {
    converter::WriteNameList(classNames, {"HTML"});
    converter::WriteNameList(descriptions, {"HTML Document"});
    converter::WriteNameList(extensions, {"htm html"});
}
} // namespace

CONVERTER_EXPORT void GetReadNames(char* classNames, char* descriptions, char* extensions) {
    WriteHtmlNames(classNames, descriptions, extensions);
}

// Both directions need nothing beyond this library.
CONVERTER_EXPORT void GetWriteNames(char* classNames, char* descriptions, char* extensions) {
    WriteHtmlNames(classNames, descriptions, extensions);
}

CONVERTER_EXPORT short IsFormatCorrect32(const char* path, char* className) {
    if (!converter::LooksLikeHtml(converter::ReadHead(path, 4096)))
        return 0;
    converter::WriteString(className, "HTML");
    return 1;
}

// Reads the RTF through the callback and converts it with the editor's own rich-text reader, the one
// that pasted rich text goes through, so importing needs no other program.
CONVERTER_EXPORT short RtfToForeign32(const char* outputPath, void*, char* buffer, const char*,
                                      PFN_CONVERTER_CALLBACK callback) {
    if (!outputPath || !buffer || !callback)
        return CONVERTER_ERR_READ;
    std::string rtf;
    for (;;) {
        long n = callback(0, 0);
        if (n < 0 || n > CONVERTER_BUFFER_SIZE)
            return CONVERTER_ERR_READ;
        if (n == 0)
            break;
        if (rtf.size() + static_cast<size_t>(n) > kMaxRtfBytes)
            return CONVERTER_ERR_TOO_LARGE;
        rtf.append(buffer, static_cast<size_t>(n));
    }
    CRTFControl converter;
    converter.m_strRTF = CString(std::move(rtf));
    CString html;
    if (!converter.ConvertToHTML(html))
        return CONVERTER_ERR_INVALID_FILE;
    std::ofstream file(outputPath, std::ios::binary | std::ios::trunc);
    file.write(html.c_str(), static_cast<std::streamsize>(html.GetLength()));
    return file.flush() ? CONVERTER_OK : CONVERTER_ERR_WRITE;
}
