/*
 * Collects text in a memory buffer, turning line feeds into CR LF, and hands it to a CFile once 64
 * KiB has gathered or on Flush or Close. The stream works on a file it opened and owns or on one
 * merely attached, and each way of opening first abandons what was open before. After a failed
 * write it keeps the error and throws it again from Write, Flush and Close until the stream is
 * closed, aborted or reopened.
 */
#include "TextOutStream.h"

#include "SafeSaveFile.h"

#include <cerrno>
#include <charconv>
#include <cstring>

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
    // Set after the Abort above, which clears this flag.
    m_bBinary = (flags & binaryMode) != 0;
    std::unique_ptr<CFile> file;
    if (flags & replaceOnClose) {
        auto replacement = std::make_unique<CSafeSaveFile>();
        if (!replacement->Create(path, error))
            return FALSE;
        file = std::move(replacement);
    } else {
        file = std::make_unique<CFile>();
        if (!file->Open(path, CFile::modeCreate | CFile::modeWrite, error))
            return FALSE;
    }
    m_pOwned = std::move(file);
    m_pFile = m_pOwned.get();
    return TRUE;
}

BOOL CTextOutStream::OpenUnique(const char* folder, const char* prefix, const char* extension,
                                CFileException* error) {
    Abort();
    CString path;
    int fd = CreateUniqueFile(folder, prefix, extension, path);
    // Saved at once, because the string assignment that follows may change errno.
    int err = errno;
    m_strPath = path;
    if (fd < 0) {
        if (error)
            *error = CFileException(CFileException::OsErrorToException(err), err, m_strPath);
        return FALSE;
    }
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
            // Remembered across calls: "a\r" in one Write and "\n" in the next still give a single
            // CR LF, not CR CR LF.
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
    // The longest 64-bit value, -9223372036854775808, takes 20 characters. to_chars adds no
    // terminator, so the length comes from the end pointer.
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
        // Dropped before the error is raised, so the text of a failed write is not sent a second
        // time.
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
        // The stream is closed before the remembered error goes out, so the caller can reopen it
        // straight away.
        CFileException error = m_failure;
        Abort();
        throw error;
    }
    try {
        // The buffer must go out before the file closes, since closing a replaceOnClose file
        // renames it into place.
        WriteBuffer();
        // A replaceOnClose file puts itself in the target's place as it closes.
        if (m_pOwned)
            m_pOwned->Close();
    } catch (const CFileException&) {
        Abort();
        throw;
    }
    ReleaseFile();
}

void CTextOutStream::Abort() noexcept {
    // An attached file is left open and untouched; it is merely detached below.
    if (m_pOwned)
        m_pOwned->Abort();
    ReleaseFile();
}

// Resets everything but the path, so GetFilePath still answers after the stream is closed.
void CTextOutStream::ReleaseFile() noexcept {
    m_pOwned.reset();
    m_pFile = nullptr;
    m_buffer.clear();
    m_bLastWasCR = false;
    m_bBinary = false;
    m_bFailed = false;
}
