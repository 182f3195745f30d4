// HTML: recognises HTML files (the editor reads them itself) and turns RTF into HTML, through pandoc's
// RTF reader until the editor's own RTF reader takes its place.
#include "editor/text/converters/lib/CommonEntries.h"

#include <fstream>

namespace {
std::string Pandoc() {
    return converter::FindProgram("pandoc");
}
} // namespace

CONVERTER_EXPORT void GetReadNames(char* classNames, char* descriptions, char* extensions) {
    converter::WriteNameList(classNames, {"HTML"});
    converter::WriteNameList(descriptions, {"HTML Document"});
    converter::WriteNameList(extensions, {"htm html"});
}

CONVERTER_EXPORT void GetWriteNames(char* classNames, char* descriptions, char* extensions) {
    // Writing HTML from RTF needs the back end; without it this direction is not offered.
    if (Pandoc().empty()) {
        converter::WriteNameList(classNames, {});
        converter::WriteNameList(descriptions, {});
        converter::WriteNameList(extensions, {});
        return;
    }
    converter::WriteNameList(classNames, {"HTML"});
    converter::WriteNameList(descriptions, {"HTML Document"});
    converter::WriteNameList(extensions, {"htm html"});
}

CONVERTER_EXPORT short IsFormatCorrect32(const char* path, char* className) {
    if (!converter::LooksLikeHtml(converter::ReadHead(path, 4096)))
        return 0;
    converter::WriteString(className, "HTML");
    return 1;
}

// Reads the RTF through the callback into a scratch file beside the output, then converts it; the
// pictures of the RTF are written beside the output.
CONVERTER_EXPORT short RtfToForeign32(const char* outputPath, void*, char* buffer, const char*,
                                      PFN_CONVERTER_CALLBACK callback) {
    std::string pandoc = Pandoc();
    if (!outputPath || !buffer || !callback || pandoc.empty())
        return CONVERTER_ERR_BACK_END;
    std::string out = converter::AbsolutePath(outputPath);
    std::string scratch = converter::MakeScratchFolder(out);
    if (scratch.empty())
        return CONVERTER_ERR_WRITE;
    std::string rtf = scratch + "/source.rtf";
    short result = 0;
    {
        std::ofstream file(rtf, std::ios::binary);
        for (;;) {
            long n = callback(0, 0);
            if (n < 0 || n > CONVERTER_BUFFER_SIZE) {
                result = CONVERTER_ERR_READ;
                break;
            }
            if (n == 0)
                break;
            file.write(buffer, n);
        }
        if (!file.flush())
            result = CONVERTER_ERR_WRITE;
    }
    if (result == CONVERTER_OK) {
        std::string folder = converter::FolderOf(out);
        if (converter::RunProgram(
                {pandoc, "-f", "rtf", "-t", "html", "--wrap=none", "--extract-media=.", "-o", out, rtf},
                folder) != 0)
            result = CONVERTER_ERR_INVALID_FILE;
    }
    converter::RemoveTree(scratch);
    return result;
}
