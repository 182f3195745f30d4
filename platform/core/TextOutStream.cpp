#include "TextOutStream.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kBufferSize = 64 * 1024;

// A CFile over a descriptor this file created itself (with O_EXCL), so the name is known to be new.
class CDescriptorFile : public CFile {
public:
    CDescriptorFile(int fd, const CString& name) {
        m_fd = fd;
        m_strFileName = name;
    }
};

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

// Creates folder/prefix + 8 random characters + extension with O_EXCL; -1 with errno set on failure.
int CreateUniqueFile(const char* folder, const char* prefix, const char* extension, CString& path) {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::mt19937 random(device());
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kChars) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        CString name = prefix ? prefix : "";
        for (int i = 0; i < 8; ++i)
            name += kChars[pick(random)];
        name += extension ? extension : "";
        CString candidate = JoinName(folder, name);
        int fd = ::open(candidate, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            path = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

CFileException ErrnoException(int err, const CString& path) {
    return CFileException(CFileException::OsErrorToException(err), err, path);
}

} // namespace

CTextOutStream::~CTextOutStream() {
    Abort();
}

BOOL CTextOutStream::Open(const char* path, UINT flags, CFileException* error) {
    Abort();
    m_strPath = path;
    if (!path || !*path) {
        if (error)
            *error = CFileException(CFileException::badPath, ENOENT, path);
        return FALSE;
    }
    m_bBinary = (flags & binaryMode) != 0;
    if (!(flags & replaceOnClose)) {
        auto file = std::make_unique<CFile>();
        if (!file->Open(path, CFile::modeCreate | CFile::modeWrite, error))
            return FALSE;
        m_pOwned = std::move(file);
        m_pFile = m_pOwned.get();
        return TRUE;
    }

    // A symbolic link stays a link: the file it points to is the one replaced.
    CString target = m_strPath;
    if (char* resolved = ::realpath(path, nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    struct stat st {};
    bool exists = ::stat(target, &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        if (error)
            *error = CFileException(CFileException::accessDenied, EISDIR, path);
        return FALSE;
    }
    CString name = target.Mid(target.ReverseFind('/') + 1);
    CString temp;
    int fd = CreateUniqueFile(FolderOf(target), "." + name + "-", ".tmp", temp);
    if (fd < 0) {
        if (error)
            *error = ErrnoException(errno, m_strPath);
        return FALSE;
    }
    // The replacement keeps the permissions of the file it replaces.
    if (exists)
        ::fchmod(fd, st.st_mode & 07777);
    m_strTempPath = temp;
    m_strTarget = target;
    m_pOwned = std::make_unique<CDescriptorFile>(fd, m_strPath);
    m_pFile = m_pOwned.get();
    return TRUE;
}

BOOL CTextOutStream::OpenUnique(const char* folder, const char* prefix, const char* extension,
                                CFileException* error) {
    Abort();
    CString path;
    int fd = CreateUniqueFile(folder, prefix, extension, path);
    if (fd < 0) {
        m_strPath = JoinName(folder, CString(prefix) + extension);
        if (error)
            *error = ErrnoException(errno, m_strPath);
        return FALSE;
    }
    m_strPath = path;
    m_pOwned = std::make_unique<CDescriptorFile>(fd, path);
    m_pFile = m_pOwned.get();
    return TRUE;
}

void CTextOutStream::Attach(CFile* file) {
    Abort();
    m_pFile = file;
    if (file)
        m_strPath = file->GetFilePath();
}

void CTextOutStream::Fail(const CFileException& error) {
    m_bFailed = true;
    m_failure = error;
    throw error;
}

void CTextOutStream::Write(const char* data, size_t count) {
    if (m_bFailed)
        throw m_failure;
    if (!m_pFile)
        throw CFileException(CFileException::invalidFile, EBADF, m_strPath);
    if (m_bBinary) {
        m_buffer.append(data, count);
        if (m_buffer.size() >= kBufferSize)
            WriteBuffer();
        return;
    }
    const char* p = data;
    const char* end = data + count;
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* stop = lf ? lf : end;
        if (stop > p) {
            m_buffer.append(p, stop);
            m_bLastWasCR = stop[-1] == '\r';
        }
        if (!lf)
            break;
        if (!m_bLastWasCR)
            m_buffer += '\r';
        m_buffer += '\n';
        m_bLastWasCR = false;
        p = lf + 1;
    }
    if (m_buffer.size() >= kBufferSize)
        WriteBuffer();
}

namespace {
template <class T> void WriteNumber(CTextOutStream& out, T value) {
    char text[24];
    auto result = std::to_chars(text, text + sizeof text, value);
    out.Write(text, static_cast<size_t>(result.ptr - text));
}
} // namespace

CTextOutStream& CTextOutStream::operator<<(int value) {
    WriteNumber(*this, value);
    return *this;
}
CTextOutStream& CTextOutStream::operator<<(unsigned value) {
    WriteNumber(*this, value);
    return *this;
}
CTextOutStream& CTextOutStream::operator<<(long value) {
    WriteNumber(*this, value);
    return *this;
}
CTextOutStream& CTextOutStream::operator<<(unsigned long value) {
    WriteNumber(*this, value);
    return *this;
}
CTextOutStream& CTextOutStream::operator<<(long long value) {
    WriteNumber(*this, value);
    return *this;
}
CTextOutStream& CTextOutStream::operator<<(unsigned long long value) {
    WriteNumber(*this, value);
    return *this;
}

void CTextOutStream::WriteBuffer() {
    if (m_buffer.empty())
        return;
    try {
        m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    } catch (const CFileException& e) {
        m_buffer.clear();
        Fail(e);
    }
    m_buffer.clear();
}

void CTextOutStream::Flush() {
    if (m_bFailed)
        throw m_failure;
    if (!m_pFile)
        throw CFileException(CFileException::invalidFile, EBADF, m_strPath);
    WriteBuffer();
}

void CTextOutStream::Close() {
    if (!m_pFile) {
        m_bFailed = false;
        return;
    }
    if (m_bFailed) {
        CFileException error = m_failure;
        Abort();
        throw error;
    }
    try {
        WriteBuffer();
        if (m_pOwned) {
            if (!m_strTempPath.IsEmpty())
                m_pOwned->Flush();
            m_pOwned->Close();
            if (!m_strTempPath.IsEmpty() && ::rename(m_strTempPath, m_strTarget) != 0)
                throw ErrnoException(errno, m_strPath);
            m_strTempPath.Empty();
        }
    } catch (const CFileException&) {
        Abort();
        throw;
    }
    ReleaseFile();
}

void CTextOutStream::Abort() noexcept {
    if (m_pOwned)
        m_pOwned->Abort();
    if (!m_strTempPath.IsEmpty()) {
        ::unlink(m_strTempPath);
        m_strTempPath.Empty();
    }
    ReleaseFile();
}

void CTextOutStream::ReleaseFile() noexcept {
    m_pOwned.reset();
    m_pFile = nullptr;
    m_buffer.clear();
    m_bLastWasCR = false;
    m_bBinary = false;
    m_bFailed = false;
}
