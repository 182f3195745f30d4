#pragma once
// Damage done to a compound file's bytes as the format lays them out: directory entries are 128 bytes
// in sectors after the 512-byte header, the UTF-16 name first, the kind (1 storage, 2 stream) at byte 66
// and the stream size at byte 120.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace cfbbytes {

// The offset of the directory entry of the name and kind; npos when there is none.
inline size_t DirectoryEntryOf(const std::vector<std::uint8_t>& file, const std::string& name,
                               std::uint8_t kind) {
    std::vector<std::uint8_t> utf16;
    for (char ch : name) {
        utf16.push_back(static_cast<std::uint8_t>(ch));
        utf16.push_back(0);
    }
    utf16.push_back(0);
    utf16.push_back(0);
    for (auto it = file.begin(); (it = std::search(it, file.end(), utf16.begin(), utf16.end())) != file.end();
         ++it) {
        size_t offset = static_cast<size_t>(it - file.begin());
        if (offset >= 512 && (offset - 512) % 128 == 0 && offset + 128 <= file.size() &&
            file[offset + 66] == kind)
            return offset;
    }
    return std::string::npos;
}

// The stream of the name claims the size; the bytes unchanged when there is no such stream.
inline std::vector<std::uint8_t> WithStreamSize(std::vector<std::uint8_t> file, const std::string& name,
                                                std::uint32_t size) {
    size_t entry = DirectoryEntryOf(file, name, 2);
    if (entry != std::string::npos)
        std::memcpy(&file[entry + 120], &size, 4);
    return file;
}

// The storage of the name takes another name of the same length.
inline std::vector<std::uint8_t> WithStorageRenamed(std::vector<std::uint8_t> file, const std::string& from,
                                                    const std::string& to) {
    size_t entry = DirectoryEntryOf(file, from, 1);
    for (size_t i = 0; i < to.size() && entry != std::string::npos; ++i)
        file[entry + 2 * i] = static_cast<std::uint8_t>(to[i]);
    return file;
}

} // namespace cfbbytes
