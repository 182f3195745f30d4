#pragma once
// Whole-file reads and the safe way to replace a file: under an exclusive lock, into a temp file in the
// same folder, flushed, then renamed over the old one.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <string>

// An exclusive flock held for the object's life. The lock path is a file (created when missing) or a
// folder (locked as it is).
class CFileLock {
public:
    CFileLock() = default;
    ~CFileLock() { Unlock(); }
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    BOOL Lock(const char* lockPath);
    void Unlock();
    BOOL IsLocked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

enum class ReadResult { ok, missing, failed, tooLarge };
// Reads the whole file into data; errno-based last error on failure.
ReadResult ReadWholeFile(const char* path, std::string& data, size_t maxSize = 64u << 20);
// Replaces the file with the data through a temp file and a rename. A file that is a symbolic link is
// replaced at the link's target. A new file gets the mode given; an existing one keeps its own.
BOOL WriteFileAtomically(const char* path, const std::string& data, unsigned newFileMode = 0644);
