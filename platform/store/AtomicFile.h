#pragma once
// Whole-file reads, file locks, and the safe save (platform/core/SafeSaveFile.h) with its failure as
// the last error, for the settings store and ini files.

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
// Replaces the file with the data through SaveBytesSafely; FALSE with the cause as the last error. A new
// file gets the mode given less the umask; an existing one keeps its own.
BOOL WriteFileAtomically(const char* path, const std::string& data, unsigned newFileMode = 0644);
