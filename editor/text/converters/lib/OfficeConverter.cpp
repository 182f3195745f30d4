// Word 97-2003 documents through LibreOffice, when it is installed; without it nothing is offered.
#include "editor/text/converters/lib/CommonEntries.h"

#include <filesystem>

namespace {
// An empty result means that neither program name was found. The three exported functions take
// that as their sign that conversion is not available.
std::string Office() {
    std::string program = converter::FindProgram("soffice");
    return program.empty() ? converter::FindProgram("libreoffice") : program;
}

// The compound-file signature that Word 97-2003 documents start with.
bool IsCompoundFile(const char* path) {
    // The same signature opens other compound files too, such as old Excel workbooks, so a match
    // tells the container and not its content.
    return converter::ReadHead(path, 8) == std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}
} // namespace

CONVERTER_EXPORT void GetReadNames(char* classNames, char* descriptions, char* extensions) {
    // One lookup decides the three lists, so they agree: one entry in each, or none.
    bool present = !Office().empty();
    converter::WriteNameList(classNames,
                             present ? std::vector<std::string>{"MSWord6"} : std::vector<std::string>{});
    converter::WriteNameList(descriptions, present ? std::vector<std::string>{"Word 97-2003 Document"}
                                                   : std::vector<std::string>{});
    converter::WriteNameList(extensions,
                             present ? std::vector<std::string>{"doc dot"} : std::vector<std::string>{});
}

CONVERTER_EXPORT short IsFormatCorrect32(const char* path, char* className) {
    if (Office().empty() || !IsCompoundFile(path))
        return 0;
    converter::WriteString(className, "MSWord6");
    return 1;
}

CONVERTER_EXPORT short ForeignToHtml32(const char* path, const char*, const char* outputPath) {
    std::string office = Office();
    if (office.empty())
        return CONVERTER_ERR_BACK_END;
    // The null tests come first because IsCompoundFile reads from the path.
    if (!path || !outputPath || !IsCompoundFile(path))
        return CONVERTER_ERR_INVALID_FILE;
    std::string out = converter::AbsolutePath(outputPath);
    std::string folder = converter::FolderOf(out);
    // A profile of its own, so a running office suite neither blocks nor absorbs the conversion; it
    // lives in a scratch folder removed afterwards.
    std::string scratch = converter::MakeScratchFolder(out);
    if (scratch.empty())
        return CONVERTER_ERR_WRITE;
    std::string source = converter::AbsolutePath(path);
    // The file URL needs an absolute scratch path. The scratch folder is made from out, which was
    // made absolute above.
    int rc =
        converter::RunProgram({office, "--headless", "--norestore", "-env:UserInstallation=file://" + scratch,
                               "--convert-to", "html", "--outdir", folder, source},
                              folder);
    // Removed before the exit code is looked at, so a failed run leaves no profile behind either.
    converter::RemoveTree(scratch);
    // LibreOffice names its result after the source: /a/report.doc converted for /b/x.html arrives
    // as /b/report.html, and the rename below turns it into /b/x.html.
    std::filesystem::path written = std::filesystem::path(folder) / std::filesystem::path(source).stem();
    written += ".html";
    std::error_code ec;
    // The exit code alone is not enough: the expected file must also be there.
    if (rc != 0 || !std::filesystem::is_regular_file(written, ec))
        return CONVERTER_ERR_INVALID_FILE;
    std::filesystem::rename(written, out, ec);
    return ec ? CONVERTER_ERR_WRITE : CONVERTER_OK;
}
