/*
 * Replaces a file by writing a temporary beside it and renaming that over the target. Create
 * resolves the target and opens the temporary, Write fills it and remembers a failure, and Commit
 * syncs, closes and renames. Abort, which the destructor also runs, removes whatever is still
 * pending. A non-empty m_strTempPath marks a pending save, so it is emptied once the rename or the
 * removal is done. SaveFileSafely and SaveBytesSafely run the whole sequence for a caller.
 */
#include "SafeSaveFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "plan.txt" gives ".", "/plan.txt" gives "/" and "/data/plan.txt" gives "/data".
CString FolderOf(const CString& path) {
    int slash = path.ReverseFind('/');
    if (slash < 0)
        return ".";
    if (slash == 0)
        return "/";
    return path.Left(slash);
}

CString JoinName(const char* folder, const CString& name) {
    CString path = folder && *folder ? folder : ".";
    if (path[path.GetLength() - 1] != '/')
        path += '/';
    return path + name;
}

// Makes the rename itself durable; a folder that cannot be synced leaves the file saved all the same.
void SyncFolder(const CString& folder) {
    int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

[[noreturn]] void ThrowErrno(int err, const CString& path) {
    throw CFileException(CFileException::OsErrorToException(err), err, path);
}

} // namespace

int CreateUniqueFile(const char* folder, const char* prefix, const char* extension, CString& path,
                     unsigned mode) {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::mt19937 random(device());
    // The array has 37 bytes with its closing zero, so the last index drawn is 35, the digit 9.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kChars) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        CString name = prefix ? prefix : "";
        for (int i = 0; i < 8; ++i)
            name += kChars[pick(random)];
        name += extension ? extension : "";
        path = JoinName(folder, name);
        // O_EXCL makes the check and the creation one step, so a file that already has the name is
        // never opened.
        int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd >= 0)
            return fd;
        // Only a taken name is worth another try; a missing folder or a refused permission would
        // fail the same way each time.
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

CSafeSaveFile::~CSafeSaveFile() {
    Abort();
}

BOOL CSafeSaveFile::Create(const char* path, CFileException* error, unsigned newFileMode) {
    // Drops a save still pending from an earlier Create on the same object.
    Abort();
    m_strFileName = path;
    m_strTarget.Empty();
    if (!path || !*path) {
        if (error)
            *error = CFileException(CFileException::badPath, ENOENT, path);
        return FALSE;
    }
    // A symbolic link stays a link: the file it points to is the one replaced.
    CString target = path;
    struct stat st {};
    char resolved[PATH_MAX];
    if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(path, resolved))
        target = resolved;
    // Fills st again, now for the resolved target, whose mode is copied further down.
    bool exists = ::stat(target, &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        if (error)
            *error = CFileException(CFileException::accessDenied, EISDIR, path);
        return FALSE;
    }
    // Without a slash ReverseFind gives -1 and the whole string is the name. The temporary for
    // "plan.txt" is ".plan.txt-", eight characters and ".tmp", in the target's own folder because
    // a rename cannot cross file systems.
    CString name = target.Mid(target.ReverseFind('/') + 1);
    CString temp;
    int fd = CreateUniqueFile(FolderOf(target), "." + name + "-", ".tmp", temp, newFileMode);
    if (fd < 0) {
        if (error)
            *error = CFileException(CFileException::OsErrorToException(errno), errno, path);
        return FALSE;
    }
    m_fd = fd;
    m_bWriteFailed = false;
    m_strTempPath = temp;
    m_strTarget = target;
    // The mask keeps the permission and special bits and drops the file type. Unlike the mode
    // given at creation, this one is not cut by the umask.
    if (exists)
        SetFileMode(st.st_mode & 07777);
    return TRUE;
}

void CSafeSaveFile::Write(const void* buffer, UINT count) {
    try {
        CFile::Write(buffer, count);
    } catch (const CFileException& e) {
        m_bWriteFailed = true;
        m_writeFailure = e;
        throw;
    }
}

void CSafeSaveFile::SetFileMode(unsigned mode) {
    // Some file systems (FAT on a memory stick) refuse modes; the content matters more than the mode.
    if (m_fd >= 0)
        ::fchmod(m_fd, static_cast<mode_t>(mode));
}

void CSafeSaveFile::Commit() {
    // Also stops a second Commit, since the first leaves no descriptor.
    if (m_fd < 0 || m_strTempPath.IsEmpty())
        ThrowErrno(EBADF, m_strFileName);
    if (m_bWriteFailed) {
        Abort();
        throw m_writeFailure;
    }
    // The content must reach the disk before the rename; otherwise a crash could leave the
    // target's name on an incomplete file. The descriptor is closed even when the sync fails, and
    // the first error is the one reported.
    int err = ::fsync(m_fd) == 0 ? 0 : errno;
    if (::close(m_fd) != 0 && !err)
        err = errno;
    // Cleared before Abort can run, so the closed descriptor number is not used again.
    m_fd = -1;
    if (!err && ::rename(m_strTempPath, m_strTarget) != 0)
        err = errno;
    if (err) {
        Abort();
        ThrowErrno(err, m_strFileName);
    }
    // From here the destructor has nothing to remove.
    m_strTempPath.Empty();
    SyncFolder(FolderOf(m_strTarget));
}

void CSafeSaveFile::Close() {
    Commit();
}

void CSafeSaveFile::Abort() {
    CFile::Abort();
    if (!m_strTempPath.IsEmpty()) {
        ::unlink(m_strTempPath);
        m_strTempPath.Empty();
    }
}

void SaveFileSafely(const char* path, const std::function<void(CFile&)>& writer, unsigned newFileMode) {
    CSafeSaveFile file;
    CFileException error;
    if (!file.Create(path, &error, newFileMode))
        throw error;
    // If the writer throws, the file's destructor removes the temporary. The writer must not call
    // Close: that commits, and the Commit below would then throw.
    writer(file);
    file.Commit();
}

void SaveBytesSafely(const char* path, const void* data, size_t size, unsigned newFileMode) {
    SaveFileSafely(
        path,
        [data, size](CFile& file) {
            // CFile counts in UINT: a large block goes in pieces.
            const char* p = static_cast<const char*>(data);
            // 2.5 GiB goes as two pieces of 1 GiB and one of half that. Size 0 writes nothing and
            // the target becomes an empty file.
            for (size_t left = size; left > 0;) {
                size_t piece = std::min<size_t>(left, 1u << 30);
                file.Write(p, static_cast<UINT>(piece));
                p += piece;
                left -= piece;
            }
        },
        newFileMode);
}
