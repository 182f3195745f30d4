/*
 * Turns error causes into readable text and system error numbers into causes, and offers functions
 * that throw each kind of exception. For a failed file call, errno is mapped to a cause by
 * OsErrorToException and stored in a CFileException. GetErrorText later builds the sentence from
 * cause and file name, and what() hands it to code that knows just std::exception.
 */
#include "Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

BOOL CException::GetErrorMessage(char* buffer, UINT maxChars) const {
    // With no room even for the terminator, nothing can be written.
    if (!buffer || maxChars == 0)
        return FALSE;
    CString text = GetErrorText();
    // One byte is kept for the terminator: with maxChars 8, "Out of memory." is cut to its first 7
    // characters.
    size_t n = std::min<size_t>(static_cast<size_t>(text.GetLength()), maxChars - 1);
    std::memcpy(buffer, text.c_str(), n);
    buffer[n] = '\0';
    // The result tells whether there was a text, not whether all of it fitted.
    return text.IsEmpty() ? FALSE : TRUE;
}

// GetErrorText is virtual, so derived classes supply their text there and need no what() of their
// own. The text is kept in a member because the returned pointer must outlive this call; it is
// good until the next what() or the end of the exception.
const char* CException::what() const noexcept {
    m_what = GetErrorText();
    return m_what.c_str();
}

CString CMemoryException::GetErrorText() const { return "Out of memory."; }
CString CNotSupportedException::GetErrorText() const { return "An unsupported operation was attempted."; }
CString CResourceException::GetErrorText() const { return "A required resource was unavailable."; }

namespace {
// The pattern must hold exactly one %s. An empty name still gives a full sentence, such as "Access
// to an unnamed file was denied."
CString WithName(const char* pattern, const CString& name) {
    CString text;
    text.Format(pattern, name.IsEmpty() ? "an unnamed file" : name.c_str());
    return text;
}
} // namespace

CString CFileException::GetErrorText() const {
    switch (m_cause) {
    case fileNotFound:
        return WithName("%s was not found.", m_strFileName);
    case badPath:
        return WithName("%s contains an invalid path.", m_strFileName);
    case tooManyOpenFiles:
        return WithName("%s could not be opened because there are too many open files.", m_strFileName);
    case accessDenied:
        return WithName("Access to %s was denied.", m_strFileName);
    case invalidFile:
        return WithName("An invalid file handle was associated with %s.", m_strFileName);
    case removeCurrentDir:
        return WithName("%s could not be removed because it is the current directory.", m_strFileName);
    case directoryFull:
        return WithName("%s could not be created because the directory is full.", m_strFileName);
    case badSeek:
        return WithName("Seek failed on %s.", m_strFileName);
    case hardIO:
        return WithName("A hardware I/O error was reported while accessing %s.", m_strFileName);
    case sharingViolation:
        return WithName("A sharing violation occurred while accessing %s.", m_strFileName);
    case lockViolation:
        return WithName("A locking violation occurred while accessing %s.", m_strFileName);
    case diskFull:
        return WithName("Disk full while accessing %s.", m_strFileName);
    case endOfFile:
        return WithName("An attempt was made to access %s past its end.", m_strFileName);
    // Covers none, generic and any unknown code.
    default:
        return WithName("An unexpected error occurred while accessing %s.", m_strFileName);
    }
}

// Several errno values share one cause, so the mapping can't be reversed; throwers keep the raw
// number in m_lOsError for that reason.
int CFileException::OsErrorToException(int err) {
    switch (err) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    // Gives a directory the same cause that CFile::Open reports when it finds one itself.
    case EISDIR:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
        return sharingViolation;
    case ENOSPC:
    case EDQUOT:
        return diskFull;
    case EIO:
        return hardIO;
    case ESPIPE:
        return badSeek;
    // Unlisted errors still count as failures; none is returned for 0 alone.
    default:
        return generic;
    }
}

CString CArchiveException::GetErrorText() const {
    switch (m_cause) {
    // The cause names the archive's state, not the attempted action: readOnly means a write to a
    // loading archive, and writeOnly the reverse.
    case readOnly:
        return WithName("Attempted to write to %s while it was being read.", m_strFileName);
    case endOfFile:
        return WithName("Unexpected end of file while reading %s.", m_strFileName);
    case writeOnly:
        return WithName("Attempted to read from %s while it was being written.", m_strFileName);
    // All three mean that the stored data can't be understood, so the user gets one message, while
    // m_cause still tells them apart.
    case badIndex:
    case badClass:
    case badSchema:
        return WithName("%s has an invalid format.", m_strFileName);
    default:
        return WithName("An unexpected error occurred while reading %s.", m_strFileName);
    }
}

void AfxThrowMemoryException() { throw CMemoryException(); }
// This exception has no text, so its what() is empty; CDocument recognises it by type and shows no
// message.
void AfxThrowUserException() { throw CUserException(); }
void AfxThrowNotSupportedException() { throw CNotSupportedException(); }
void AfxThrowResourceException() { throw CResourceException(); }
// Takes both the cause, which picks the message, and the raw system error, which is stored
// alongside it.
void AfxThrowFileException(int cause, LONG osError, const char* fileName) {
    throw CFileException(cause, osError, fileName);
}
void AfxThrowArchiveException(int cause, const char* fileName) { throw CArchiveException(cause, fileName); }
