// Plain text: the editor reads the file itself; this converter only says which files are text.
#include "editor/text/converters/lib/CommonEntries.h"

CONVERTER_EXPORT void GetReadNames(char* classNames, char* descriptions, char* extensions) {
    converter::WriteNameList(classNames, {"TEXT"});
    converter::WriteNameList(descriptions, {"Text"});
    converter::WriteNameList(extensions, {"txt text"});
}

CONVERTER_EXPORT short IsFormatCorrect32(const char* path, char* className) {
    std::string head = converter::ReadHead(path, 4096);
    if (!converter::LooksLikeText(head) || converter::LooksLikeHtml(head))
        return 0;
    converter::WriteString(className, "TEXT");
    return 1;
}
