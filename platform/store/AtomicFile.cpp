#include "AtomicFile.h"

#include "LastError.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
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

static bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

BOOL WriteFileAtomically(const char* path, const std::string& data, unsigned newFileMode) {
    // Write through a symbolic link to its target, so that a linked settings file stays linked.
    std::string target = path;
    char resolved[PATH_MAX];
    struct stat lst {};
    if (::lstat(path, &lst) == 0 && S_ISLNK(lst.st_mode) && ::realpath(path, resolved))
        target = resolved;

    std::string folder = ".";
    std::string base = target;
    if (auto slash = target.rfind('/'); slash != std::string::npos) {
        folder = slash == 0 ? "/" : target.substr(0, slash);
        base = target.substr(slash + 1);
    }
    std::string tmpl = folder + "/." + base + ".XXXXXX";
    std::string tmp = tmpl;
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        SetLastError(ErrnoToLastError(errno));
        return FALSE;
    }
    struct stat st {};
    mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : static_cast<mode_t>(newFileMode);
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, data.data(), data.size()) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        SetLastError(ErrnoToLastError(err ? err : EIO));
        return FALSE;
    }
    if (::close(fd) != 0 || ::rename(tmp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        SetLastError(ErrnoToLastError(err));
        return FALSE;
    }
    // Make the rename itself durable.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
