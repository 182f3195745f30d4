#pragma once
// Output stream for text files the program writes (HTML, scripts, ini): every line feed reaches the
// file as CR LF, and a failed write (disk full, closed stream) is thrown as CFileException instead of
// being lost. Text goes through a buffer; Flush hands it to the file, Close also closes the file.

#include "CString.h"
#include "Exceptions.h"
#include "File.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class CTextOutStream {
public:
    enum OpenFlags : UINT {
        // Creates the file, or truncates it when it exists, and writes straight into it.
        createAlways = 0,
        // Writes a hidden file with a unique name in the same folder and renames it over the path on
        // Close; until then (and after Abort or a failure) a file already at the path is untouched.
        replaceOnClose = 1,
        // Bytes reach the file unchanged (no CR LF for line feeds), for text that already has its breaks.
        binaryMode = 2,
    };

    CTextOutStream() = default;
    // Writes into a file the caller opened and keeps; Close flushes and detaches it.
    explicit CTextOutStream(CFile* file) { Attach(file); }
    // Abandons the stream as Abort does: nothing buffered is written and errors are not reported.
    ~CTextOutStream();
    CTextOutStream(const CTextOutStream&) = delete;
    CTextOutStream& operator=(const CTextOutStream&) = delete;

    // FALSE on failure, with the cause in the given exception when there is one.
    BOOL Open(const char* path, UINT flags = createAlways, CFileException* error = nullptr);
    // Creates a new file that did not exist before, named prefix + random characters + extension, in
    // the folder; GetFilePath gives its name. Never opens or overwrites a file that is already there.
    BOOL OpenUnique(const char* folder, const char* prefix, const char* extension,
                    CFileException* error = nullptr);
    void Attach(CFile* file);

    bool IsOpen() const { return m_pFile != nullptr; }
    // The file's path: the final name for replaceOnClose, the name made for OpenUnique.
    const CString& GetFilePath() const { return m_strPath; }

    // A line feed not preceded by a carriage return is written as CR LF (except in binaryMode); other
    // bytes unchanged.
    void Write(const char* data, size_t count);
    CTextOutStream& operator<<(std::string_view text) {
        Write(text.data(), text.size());
        return *this;
    }
    CTextOutStream& operator<<(const char* text) { return *this << std::string_view(text ? text : ""); }
    CTextOutStream& operator<<(const CString& text) { return *this << text.view(); }
    CTextOutStream& operator<<(const std::string& text) { return *this << std::string_view(text); }
    CTextOutStream& operator<<(char ch) {
        Write(&ch, 1);
        return *this;
    }
    CTextOutStream& operator<<(int value);
    CTextOutStream& operator<<(unsigned value);
    CTextOutStream& operator<<(long value);
    CTextOutStream& operator<<(unsigned long value);
    CTextOutStream& operator<<(long long value);
    CTextOutStream& operator<<(unsigned long long value);

    // Hands the buffered text to the file (no sync to disk). Throws CFileException.
    void Flush();
    // Flushes and closes; for replaceOnClose also syncs and renames. Throws CFileException, after
    // which the stream is closed and, for replaceOnClose, the hidden file removed.
    void Close();
    // Closes without writing what is buffered and without reporting errors; for replaceOnClose the
    // hidden file is removed and the path keeps what it held.
    void Abort() noexcept;

private:
    [[noreturn]] void Fail(const CFileException& error);
    void WriteBuffer();
    void ReleaseFile() noexcept;

    std::unique_ptr<CFile> m_pOwned; // the file this stream opened, or null when attached
    CFile* m_pFile = nullptr;
    CString m_strPath;
    std::string m_buffer;
    bool m_bLastWasCR = false;
    bool m_bBinary = false;
    bool m_bFailed = false;
    CFileException m_failure;
};
