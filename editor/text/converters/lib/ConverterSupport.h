#pragma once
// What the converter libraries share: their name lists, content sniffing, the zip-bomb guard and
// running a back-end program with limits.

#include "editor/text/converters/ConverterApi.h"

#include <string>
#include <vector>

#define CONVERTER_EXPORT extern "C" __attribute__((visibility("default")))

namespace converter {

// Writes the strings as a name list (each zero-terminated, an empty one at the end) into a buffer of
// CONVERTER_BUFFER_SIZE bytes; the list is cut short rather than overrun the buffer.
void WriteNameList(char* buffer, const std::vector<std::string>& names);
// Copies text into a buffer of CONVERTER_BUFFER_SIZE bytes, zero-terminated.
void WriteString(char* buffer, const std::string& text);
// The first `count` bytes of the file (fewer when it is shorter); empty when it cannot be read.
std::string ReadHead(const char* path, size_t count);
bool ReadWholeFile(const char* path, std::string& data);
// Plain text: nothing that looks like binary data in its head.
bool LooksLikeText(const std::string& head);
// HTML: after white space and a byte-order mark, a tag that only HTML documents start with.
bool LooksLikeHtml(const std::string& head);
// Full path of the program when it is on the PATH; empty when not.
std::string FindProgram(const char* name);
// Runs the program (argument vector, no shell) in `workFolder` with stdin, stdout and stderr on
// /dev/null, under limits of processor time, file size and wall time. 0 when it exited with 0.
int RunProgram(const std::vector<std::string>& args, const std::string& workFolder);
// A zip archive that holds `entry`: CONVERTER_OK; CONVERTER_ERR_TOO_LARGE when its members unpack to
// more than is sane (a zip bomb); CONVERTER_ERR_INVALID_FILE otherwise. The content of the entry is
// returned when asked for (it must be small).
int CheckZip(const char* path, const char* entry, std::string* entryContent = nullptr);
// A new private folder beside the output file, for a back end's scratch files; empty on failure.
std::string MakeScratchFolder(const std::string& besidePath);
// A new private folder in the temporary folder; empty on failure.
std::string MakeTempFolder();
void RemoveTree(const std::string& folder);
std::string FolderOf(const std::string& path);
std::string AbsolutePath(const char* path);

} // namespace converter
