/*
 * Reads tips from a stdio stream that the object owns, going round to the start when the file
 * ends. Seek and Tell let a caller save a position and later resume from it.
 */
#include "TipFile.h"

#include <ctime>
#include <sys/stat.h>

namespace {
constexpr int kLineBuffer = 1000;
}

CTipFile::~CTipFile() {
    Close();
}

BOOL CTipFile::Open(const char* path) {
    // The old file is closed first, so a failed open leaves the object closed.
    Close();
    m_pStream = std::fopen(path, "r");
    return m_pStream != nullptr;
}

void CTipFile::Close() {
    if (m_pStream)
        std::fclose(m_pStream);
    m_pStream = nullptr;
}

CString CTipFile::GetTimeStamp() const {
    struct stat info {};
    if (!m_pStream || ::fstat(::fileno(m_pStream), &info) != 0)
        return CString();
    time_t modified = info.st_mtime;
    CString text = std::ctime(&modified);
    return text.TrimRight();
}

BOOL CTipFile::Seek(long offset) {
    return m_pStream && std::fseek(m_pStream, offset, SEEK_SET) == 0;
}

long CTipFile::Tell() const {
    return m_pStream ? std::ftell(m_pStream) : -1;
}

BOOL CTipFile::IsTipLine(const char* line) {
    char first = line[0];
    return first != ' ' && first != '\t' && first != '\n' && first != '\r' && first != ';' && first != '\0';
}

CTipFile::Result CTipFile::ReadNextTip(CString& tip) {
    tip.Empty();
    if (!m_pStream)
        return NoTip;
    char line[kLineBuffer];
    // Starting in the middle, the first end of file leaves part of the file unread; the second one
    // means a whole pass found no tip.
    int ends = 0;
    while (ends < 2) {
        if (std::fgets(line, kLineBuffer, m_pStream)) {
            if (IsTipLine(line)) {
                tip = line;
                return TipRead;
            }
            continue;
        }
        // A read error also makes fgets return null and counts as an end, so the loop cannot run
        // forever.
        ++ends;
        // The end and error flags are cleared before reading starts over.
        std::clearerr(m_pStream);
        if (std::fseek(m_pStream, 0, SEEK_SET) != 0)
            return SeekFailed;
    }
    return NoTip;
}
