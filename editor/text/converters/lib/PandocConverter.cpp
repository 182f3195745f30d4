// DOCX and ODT documents through pandoc, when it is installed; without it nothing is offered.
#include "editor/text/converters/lib/CommonEntries.h"

#include <cstring>

namespace {
// One document type on offer. The first three fields go into the name lists, and pandocName is the
// value given to pandoc's -f option.
struct Format {
    const char* className;
    const char* description;
    const char* extensions;
    const char* pandocName;
};
// Recognise returns these rows by index, DOCX as 0 and ODT as 1, so a change of order here must be
// made there too.
constexpr Format kFormats[] = {
    {"DOCX", "Word Document (DOCX)", "docx", "docx"},
    {"ODT", "OpenDocument Text", "odt", "odt"},
};

std::string Pandoc() {
    return converter::FindProgram("pandoc");
}

// DOCX: a zip with the main document part; ODT: a zip whose "mimetype" names a text document.
// `status` says whether the archive is safe to unpack; a zip bomb is recognised, so that its
// conversion can refuse it with a reason.
const Format* Recognise(const char* path, int& status) {
    // This is the answer for a file without the zip signature. A null result leaves this same
    // status, so callers can return status as it is.
    status = CONVERTER_ERR_INVALID_FILE;
    if (converter::ReadHead(path, 4) != std::string("PK\3\4", 4))
        return nullptr;
    std::string mime;
    // A matching mimetype settles the format even when CheckZip reports a problem. The problem
    // goes out through status, beside the format.
    if (int rc = converter::CheckZip(path, "mimetype", &mime);
        rc != CONVERTER_ERR_INVALID_FILE && mime == "application/vnd.oasis.opendocument.text") {
        status = rc;
        return &kFormats[1];
    }
    // Here too a format can come back with a failing status, so a caller that wants to convert
    // must test both.
    status = converter::CheckZip(path, "word/document.xml");
    return status == CONVERTER_ERR_INVALID_FILE ? nullptr : &kFormats[0];
}

// Gives null for a null or unknown name. The comparison is exact, so "docx" does not find "DOCX".
const Format* ByClass(const char* className) {
    for (const Format& f : kFormats)
        if (className && std::strcmp(f.className, className) == 0)
            return &f;
    return nullptr;
}
} // namespace

CONVERTER_EXPORT void GetReadNames(char* classNames, char* descriptions, char* extensions) {
    std::vector<std::string> classes, names, exts;
    // The three lists grow in step, so entry 1 of each describes ODT. Without pandoc they are
    // written empty.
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
    int status = 0;
    // Only the format counts here. An archive with a failing status is still claimed, so that the
    // conversion is reached and can return the reason.
    const Format* f = Pandoc().empty() ? nullptr : Recognise(path, status);
    if (!f)
        return 0;
    converter::WriteString(className, f->className);
    return 1;
}

CONVERTER_EXPORT short ForeignToHtml32(const char* path, const char*, const char* outputPath) {
    std::string pandoc = Pandoc();
    if (pandoc.empty())
        return CONVERTER_ERR_BACK_END;
    // This value is returned only when an argument is null, because Recognise sets its own status
    // as soon as it runs.
    int status = CONVERTER_ERR_READ;
    const Format* f = path && outputPath ? Recognise(path, status) : nullptr;
    if (!f || status != CONVERTER_OK)
        return static_cast<short>(status);
    std::string out = converter::AbsolutePath(outputPath);
    // Pictures go to "media/..." beside the output, named relative to it.
    return converter::RunProgram({pandoc, "-f", f->pandocName, "-t", "html", "--wrap=none",
                                  "--extract-media=.", "-o", out, converter::AbsolutePath(path)},
                                 converter::FolderOf(out)) == 0
               ? CONVERTER_OK
               : CONVERTER_ERR_INVALID_FILE;
}

CONVERTER_EXPORT short ForeignToRtf32(const char* path, void*, char* buffer, const char* className,
                                      const char*, PFN_CONVERTER_CALLBACK callback) {
    std::string pandoc = Pandoc();
    if (pandoc.empty())
        return CONVERTER_ERR_BACK_END;
    int status = CONVERTER_ERR_READ;
    const Format* f = path && buffer && callback ? Recognise(path, status) : nullptr;
    if (!f || status != CONVERTER_OK)
        return static_cast<short>(status);
    // Only a known class that contradicts the content is refused: "ODT" for a DOCX file fails,
    // while a name that is not in the table is passed over.
    if (className && ByClass(className) && ByClass(className) != f)
        return CONVERTER_ERR_INVALID_FILE;
    // From here on the folder has to be removed, so later failures are kept in result instead of
    // returning at once.
    std::string folder = converter::MakeTempFolder();
    if (folder.empty())
        return CONVERTER_ERR_WRITE;
    std::string rtf = folder + "/out.rtf";
    short result = CONVERTER_ERR_INVALID_FILE;
    std::string data;
    if (converter::RunProgram(
            {pandoc, "-f", f->pandocName, "-t", "rtf", "-s", "-o", rtf, converter::AbsolutePath(path)},
            folder) == 0 &&
        converter::ReadWholeFile(rtf.c_str(), data)) {
        result = CONVERTER_OK;
        // Hands the RTF over in pieces through the one buffer. Data of two and a half buffers goes
        // out as a full, a full and a half piece, with 40, 80 and 100 percent. An empty file makes
        // no call and still succeeds.
        for (size_t at = 0; at < data.size() && result == CONVERTER_OK; at += CONVERTER_BUFFER_SIZE) {
            size_t n = std::min<size_t>(CONVERTER_BUFFER_SIZE, data.size() - at);
            std::memcpy(buffer, data.data() + at, n);
            // No terminator is added, so n is the only sign of the piece's length. The next round
            // overwrites the buffer, so the callback must use the bytes before it returns; a
            // negative answer stops the loop.
            if (callback(static_cast<long>(n), static_cast<int>((at + n) * 100 / data.size())) < 0)
                result = CONVERTER_ERR_WRITE;
        }
    }
    converter::RemoveTree(folder);
    return result;
}
