// DOCX and ODT documents through pandoc, when it is installed; without it nothing is offered.
#include "editor/text/converters/lib/CommonEntries.h"

#include <cstring>

namespace {
struct Format {
    const char* className;
    const char* description;
    const char* extensions;
    const char* pandocName;
};
constexpr Format kFormats[] = {
    {"DOCX", "Word Document (DOCX)", "docx", "docx"},
    {"ODT", "OpenDocument Text", "odt", "odt"},
};

std::string Pandoc() {
    return converter::FindProgram("pandoc");
}

// DOCX: a zip with the main document part; ODT: a zip whose "mimetype" names a text document. Both
// checks also refuse zip bombs.
const Format* Recognise(const char* path) {
    if (converter::ReadHead(path, 4) != std::string("PK\3\4", 4))
        return nullptr;
    if (converter::CheckZip(path, "word/document.xml"))
        return &kFormats[0];
    std::string mime;
    if (converter::CheckZip(path, "mimetype", &mime) && mime == "application/vnd.oasis.opendocument.text")
        return &kFormats[1];
    return nullptr;
}

const Format* ByClass(const char* className) {
    for (const Format& f : kFormats)
        if (className && std::strcmp(f.className, className) == 0)
            return &f;
    return nullptr;
}
} // namespace

CONVERTER_EXPORT void GetReadNames(char* classNames, char* descriptions, char* extensions) {
    std::vector<std::string> classes, names, exts;
    if (!Pandoc().empty())
        for (const Format& f : kFormats) {
            classes.push_back(f.className);
            names.push_back(f.description);
            exts.push_back(f.extensions);
        }
    converter::WriteNameList(classNames, classes);
    converter::WriteNameList(descriptions, names);
    converter::WriteNameList(extensions, exts);
}

CONVERTER_EXPORT short IsFormatCorrect32(const char* path, char* className) {
    const Format* f = Pandoc().empty() ? nullptr : Recognise(path);
    if (!f)
        return 0;
    converter::WriteString(className, f->className);
    return 1;
}

CONVERTER_EXPORT short ForeignToHtml32(const char* path, const char*, const char* outputPath) {
    std::string pandoc = Pandoc();
    const Format* f = pandoc.empty() || !path || !outputPath ? nullptr : Recognise(path);
    if (!f)
        return -1;
    std::string out = converter::AbsolutePath(outputPath);
    // Pictures go to "media/..." beside the output, named relative to it.
    return converter::RunProgram({pandoc, "-f", f->pandocName, "-t", "html", "--wrap=none",
                                  "--extract-media=.", "-o", out, converter::AbsolutePath(path)},
                                 converter::FolderOf(out)) == 0
               ? 0
               : -1;
}

CONVERTER_EXPORT short ForeignToRtf32(const char* path, void*, char* buffer, const char* className,
                                      const char*, PFN_CONVERTER_CALLBACK callback) {
    std::string pandoc = Pandoc();
    const Format* f = pandoc.empty() || !path || !buffer || !callback ? nullptr : Recognise(path);
    if (!f || (className && ByClass(className) && ByClass(className) != f))
        return -1;
    std::string folder = converter::MakeTempFolder();
    if (folder.empty())
        return -1;
    std::string rtf = folder + "/out.rtf";
    short result = -1;
    std::string data;
    if (converter::RunProgram(
            {pandoc, "-f", f->pandocName, "-t", "rtf", "-s", "-o", rtf, converter::AbsolutePath(path)},
            folder) == 0 &&
        converter::ReadWholeFile(rtf.c_str(), data)) {
        result = 0;
        for (size_t at = 0; at < data.size() && result == 0; at += CONVERTER_BUFFER_SIZE) {
            size_t n = std::min<size_t>(CONVERTER_BUFFER_SIZE, data.size() - at);
            std::memcpy(buffer, data.data() + at, n);
            if (callback(static_cast<long>(n), static_cast<int>((at + n) * 100 / data.size())) < 0)
                result = -1;
        }
    }
    converter::RemoveTree(folder);
    return result;
}
