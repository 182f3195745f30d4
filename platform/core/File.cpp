/*
 * Implements a file over POSIX descriptors and a second one held in memory behind the same
 * interface. A descriptor of -1 means closed, and Open, Close and Abort keep to that. Most
 * failures leave as a CFileException with the errno and file name, while Open reports through its
 * error argument and returns FALSE. CMemFile keeps a byte vector and its own position, and may
 * seek past its end.
 */
#include "File.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)

namespace {
[[noreturn]] void ThrowErrno(const CString& name) {
    // Saved first, because later calls, such as those that build the exception, may change errno.
    int err = errno;
    AfxThrowFileException(CFileException::OsErrorToException(err), err, name);
}
} // namespace

CFile::CFile(const char* fileName, UINT openFlags) {
    CFileException error;
    // The destructor does not run when a constructor throws; nothing leaks, as a failed Open
    // leaves no descriptor behind.
    if (!Open(fileName, openFlags, &error))
        throw error;
}

// A close error is dropped here, since a destructor must not throw; call Close to learn of it.
CFile::~CFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
    if (m_fd >= 0)
        Close();
    m_strFileName = fileName;
    int flags = O_CLOEXEC;
    // The low two bits choose the access, and a value other than read or write opens for both.
    switch (openFlags & 3) {
    case modeRead:
        flags |= O_RDONLY;
        break;
    case modeWrite:
        flags |= O_WRONLY;
        break;
    default:
        flags |= O_RDWR;
        break;
    }
    if (openFlags & modeCreate) {
        flags |= O_CREAT;
        // Creating also empties an existing file unless modeNoTruncate is given.
        if (!(openFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    if (!fileName || !*fileName) {
        if (error)
            *error = CFileException(CFileException::badPath, ENOENT, fileName);
        return FALSE;
    }
    m_fd = ::open(fileName, flags, 0666);
    if (m_fd < 0) {
        if (error)
            *error = CFileException(CFileException::OsErrorToException(errno), errno, fileName);
        return FALSE;
    }
    // The system lets a directory be opened for reading, so it is turned away here instead of
    // failing at the first read.
    struct stat st {};
    if (::fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        if (error)
            *error = CFileException(CFileException::accessDenied, EISDIR, fileName);
        return FALSE;
    }
    return TRUE;
}

// One system read may deliver less than asked, so this loops; a result below count means the end
// of the file was reached.
UINT CFile::Read(void* buffer, UINT count) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::read(m_fd, static_cast<char*>(buffer) + done, count - done);
        if (n < 0) {
            // A signal interrupted the call before any data moved, so it is simply tried again.
            if (errno == EINTR)
                continue;
            ThrowErrno(m_strFileName);
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<UINT>(done);
}

void CFile::Write(const void* buffer, UINT count) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(m_fd, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(m_strFileName);
        }
        // Continues after a partial write: if 4 of 10 bytes went out, the next call sends 6 from
        // offset 4.
        done += static_cast<size_t>(n);
    }
}

std::uint64_t CFile::Seek(std::int64_t offset, UINT from) {
    // Any origin other than begin or current counts from the end.
    int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    off_t pos = ::lseek(m_fd, offset, whence);
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<std::uint64_t>(pos);
}

std::uint64_t CFile::GetLength() const {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        ThrowErrno(m_strFileName);
    return static_cast<std::uint64_t>(st.st_size);
}

std::uint64_t CFile::GetPosition() const {
    // Moving by 0 from the current place reports the position without changing it.
    off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<std::uint64_t>(pos);
}

void CFile::SetLength(std::uint64_t newLength) {
    if (::ftruncate(m_fd, static_cast<off_t>(newLength)) != 0)
        ThrowErrno(m_strFileName);
}

void CFile::Flush() {
    // EINVAL means that the descriptor can't be synced, as with a pipe, and is not treated as a
    // failure.
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL)
        ThrowErrno(m_strFileName);
}

void CFile::Close() {
    if (m_fd >= 0) {
        int rc = ::close(m_fd);
        // Marked closed before the error check, so the destructor won't close the number again
        // after a throw, when it may already belong to another file.
        m_fd = -1;
        if (rc != 0)
            ThrowErrno(m_strFileName);
    }
}

void CFile::Abort() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void CFile::Remove(const char* fileName) {
    if (::unlink(fileName) != 0)
        ThrowErrno(fileName);
}

void CFile::Rename(const char* oldName, const char* newName) {
    // An existing file at the new name is replaced in one step; an error carries the old name.
    if (::rename(oldName, newName) != 0)
        ThrowErrno(oldName);
}

CMemFile::CMemFile(const BYTE* data, size_t size) : m_nGrowBytes(1024) { Attach(data, size); }

UINT CMemFile::Read(void* buffer, UINT count) {
    // After a seek past the end the position can exceed the size; testing it first keeps the
    // unsigned subtraction from wrapping, and 0 bytes are read.
    size_t n = std::min<size_t>(count, m_nPosition < m_data.size() ? m_data.size() - m_nPosition : 0);
    if (n)
        std::memcpy(buffer, m_data.data() + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count) {
    if (!count)
        return;
    size_t need = m_nPosition + count;
    if (need > m_data.size()) {
        // Grows by at least the step: with capacity 1024 and step 1024, a need of 1030 reserves
        // 2048. A step of 0 leaves growth to the vector.
        if (need > m_data.capacity() && m_nGrowBytes)
            m_data.reserve(std::max(need, m_data.capacity() + m_nGrowBytes));
        // If the position was past the end, resize fills the gap with zeros.
        m_data.resize(need);
    }
    std::memcpy(m_data.data() + m_nPosition, buffer, count);
    m_nPosition = need;
}

std::uint64_t CMemFile::Seek(std::int64_t offset, UINT from) {
    std::int64_t base = from == begin ? 0 : from == current ? static_cast<std::int64_t>(m_nPosition)
                                                            : static_cast<std::int64_t>(m_data.size());
    std::int64_t pos = base + offset;
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek);
    m_nPosition = static_cast<size_t>(pos);
    return m_nPosition;
}

void CMemFile::SetLength(std::uint64_t newLength) {
    m_data.resize(static_cast<size_t>(newLength));
    // Unlike CFile, where the position stays put, shortening pulls it back to the new end.
    m_nPosition = std::min(m_nPosition, m_data.size());
}

void CMemFile::Attach(const BYTE* data, size_t size) {
    // The bytes are copied, so the caller's buffer may go away afterwards.
    m_data.assign(data, data + size);
    m_nPosition = 0;
}

std::vector<BYTE> CMemFile::Detach() {
    m_nPosition = 0;
    // The bytes move to the caller without a copy, and this file is left empty at position 0.
    return std::move(m_data);
}
