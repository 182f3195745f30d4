#pragma once
// The tips file "tips.txt": plain text read line by line. A line whose first character is a blank, a
// tab, a line end or ';' is a comment; every other line is one tip, line end included. Lines are read
// in pieces of at most 999 characters, so a longer line gives several tips in a row. At the end of the
// file reading goes on from its start.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <cstdio>

class CTipFile {
public:
    CTipFile() = default;
    ~CTipFile();
    CTipFile(const CTipFile&) = delete;
    CTipFile& operator=(const CTipFile&) = delete;

    BOOL Open(const char* path);
    void Close();
    BOOL IsOpen() const { return m_pStream != nullptr; }

    // The file's modification time as the C library's ctime writes it, without the trailing line end;
    // empty when the file is not open.
    CString GetTimeStamp() const;
    BOOL Seek(long offset);
    long Tell() const;

    enum Result { TipRead, NoTip, SeekFailed };
    // The next tip after the current position. NoTip (and an empty tip) when a whole pass through the
    // file found none; SeekFailed (and an empty tip) when the file could not be put back to its start.
    Result ReadNextTip(CString& tip);

    // TRUE for a piece of a line that is a tip.
    static BOOL IsTipLine(const char* line);

private:
    std::FILE* m_pStream = nullptr;
};
