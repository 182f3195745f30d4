#pragma once
// The one way the program replaces a file: the new content goes into a hidden temporary file in the
// target's folder, is flushed and synced, and only then renamed over the target. Until then, and after
// any failure or abandonment, the target keeps what it held and no temporary is left behind.

#include "CString.h"
#include "Exceptions.h"
#include "File.h"

#include <cstddef>
#include <functional>

class CSafeSaveFile : public CFile {
public:
    CSafeSaveFile() = default;
    // Abandons the save as Abort does.
    ~CSafeSaveFile() override;

    // Creates the temporary file for the target path; GetFilePath gives the path as given. A target
    // that is a symbolic link is replaced at the link's target, so the link stays. The replacement
    // keeps the mode of the file it replaces; a new file gets newFileMode less the umask. FALSE with
    // the cause in the given exception when there is one (a folder at the path is accessDenied).
    BOOL Create(const char* path, CFileException* error = nullptr, unsigned newFileMode = 0666);
    // As CFile's; a failure is also kept, so that Commit refuses the file even when the caller's code
    // (a C library's write callback) could not pass the exception on.
    void Write(const void* buffer, UINT count) override;
    // Gives the replacement this mode instead (a copy takes its source's); best effort, as above.
    void SetFileMode(unsigned mode);
    // Syncs and closes the temporary and renames it over the target. Throws CFileException (also for
    // an earlier failed write), after which the temporary is removed and the target unchanged.
    void Commit();
    // The file is complete: the same as Commit, so that code written for any CFile finishes the save.
    void Close() override;
    // Closes and removes the temporary; the target keeps what it held. Never throws.
    void Abort() override;

private:
    CString m_strTempPath; // empty when nothing is pending
    CString m_strTarget;   // the file the rename replaces (links resolved)
    bool m_bWriteFailed = false;
    CFileException m_writeFailure;
};

// Saves the file through CSafeSaveFile: the writer writes the whole content into the file it is given.
// Throws CFileException when the file cannot be made, written or put in place; an exception from the
// writer passes through. Either way the target is unchanged and no temporary is left.
void SaveFileSafely(const char* path, const std::function<void(CFile&)>& writer, unsigned newFileMode = 0666);
// The same for content held in memory.
void SaveBytesSafely(const char* path, const void* data, size_t size, unsigned newFileMode = 0666);

// Creates folder/prefix + 8 random characters + extension with a name no file had (O_EXCL) and the mode
// less the umask; the descriptor, or -1 with errno set. path receives the name made (on failure the
// last name tried, for the message).
int CreateUniqueFile(const char* folder, const char* prefix, const char* extension, CString& path,
                     unsigned mode = 0666);
