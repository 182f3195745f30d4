/*
 * Locks, reads and replaces whole files for callers that look for the cause of a failure in the
 * last error. A CFileLock keeps its descriptor open for as long as the lock is held. ReadWholeFile
 * takes no lock of its own, so a caller that reads, changes and writes back must hold one around
 * the whole sequence. Where a descriptor is open, errno is turned into the last error before close
 * can overwrite it.
 */
#include "AtomicFile.h"

#include "LastError.h"

#include "platform/core/SafeSaveFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

BOOL CFileLock::Lock(const char* lockPath) {
    Unlock();
    struct stat st {};
    int fd;
    if (::stat(lockPath, &st) == 0 && S_ISDIR(st.st_mode))
        fd = ::open(lockPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    else
        fd = ::open(lockPath, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetLastError(ErrnoToLastError(errno));
        return FALSE;
    }
    // Waits without limit for another holder to let go; a signal just makes it ask again.
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            SetLastError(ErrnoToLastError(errno));
            ::close(fd);
            return FALSE;
        }
    }
    m_fd = fd;
    return TRUE;
}

void CFileLock::Unlock() {
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

ReadResult ReadWholeFile(const char* path, std::string& data, size_t maxSize) {
    data.clear();
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        SetLastError(ErrnoToLastError(err));
        // Only ENOENT counts as missing; a file that exists but may not be opened is a failure.
        return err == ENOENT ? ReadResult::missing : ReadResult::failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        SetLastError(S_ISDIR(st.st_mode) ? ERROR_DIRECTORY : ErrnoToLastError(errno));
        ::close(fd);
        return ReadResult::failed;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxSize) {
        ::close(fd);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return ReadResult::tooLarge;
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            SetLastError(ErrnoToLastError(errno));
            ::close(fd);
            return ReadResult::failed;
        }
        if (n == 0)
            break;
        // Checked again because the file may grow after fstat, and some special files report size
        // 0 yet hold data.
        if (data.size() + static_cast<size_t>(n) > maxSize) {
            ::close(fd);
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return ReadResult::tooLarge;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::ok;
}

BOOL WriteFileAtomically(const char* path, const std::string& data, unsigned newFileMode) {
    try {
        SaveBytesSafely(path, data.data(), data.size(), newFileMode);
    } catch (const CFileException& e) {
        SetLastError(ErrnoToLastError(static_cast<int>(e.m_lOsError)));
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
