#include "editor/text/base/TextBuffer.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/TextOutStream.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

IMPLEMENT_SERIAL(CTextBuffer, CObject, 0)

namespace {
// Error texts are kept to 255 bytes, cut at a character boundary.
CString LimitErrorText(CString text) {
    if (text.GetLength() <= 255)
        return text;
    int cut = 255;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.Left(cut);
}

bool IsBreak(char ch) {
    return ch == '\r' || ch == '\n';
}
} // namespace

CTextBuffer::CTextBuffer() = default;

CTextBuffer::~CTextBuffer() {
    FreeBlock();
    m_strLastError.Empty();
    m_strFileName.Empty();
}

char* CTextBuffer::AllocBlock(size_t size) {
    // One zero byte more than the text, so a block is never empty and the text is always terminated.
    return static_cast<char*>(std::calloc(size + 1, 1));
}

void CTextBuffer::FreeBlock() {
    std::free(m_hText);
    m_hText = nullptr;
    m_nBlockSize = 0;
    m_nLength = 0;
    m_nSelStart = 0;
    m_nSelEnd = 0;
    m_nLockCount = 0;
}

void CTextBuffer::SetErrorFrom(const CException& e) {
    m_strLastError = LimitErrorText(e.GetErrorText());
}

BOOL CTextBuffer::LoadFile(const char* path) {
    ClearError();
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead, &error)) {
        SetErrorFrom(error);
        return FALSE;
    }
    std::uint64_t length = 0;
    try {
        length = file.GetLength();
    } catch (const CFileException& e) {
        SetErrorFrom(e);
        return FALSE;
    }
    if (length >= static_cast<std::uint64_t>(INT_MAX)) {
        SetErrorFrom(CMemoryException());
        return FALSE;
    }
    FreeBlock();
    char* block = AllocBlock(static_cast<size_t>(length));
    if (!block) {
        m_strFileName.Empty();
        return FALSE;
    }
    m_hText = block;
    m_nBlockSize = static_cast<size_t>(length) + 1;
    try {
        UINT read = file.Read(block, static_cast<UINT>(length));
        if (read != length)
            AfxThrowFileException(CFileException::endOfFile, -1, path);
    } catch (const CFileException& e) {
        SetErrorFrom(e);
        FreeBlock();
        m_strFileName.Empty();
        return FALSE;
    }
    file.Abort();
    m_strFileName = path;
    m_nLength = static_cast<LONG>(length);
    m_nSelStart = 0;
    m_nSelEnd = 0;
    return TRUE;
}

BOOL CTextBuffer::Save() {
    ClearError();
    if (m_strFileName.IsEmpty())
        return FALSE;
    return SaveAs(m_strFileName);
}

BOOL CTextBuffer::SaveAs(const char* path) {
    ClearError();
    if (!m_hText)
        return FALSE;
    CTextOutStream out;
    CFileException error;
    if (!out.Open(path, CTextOutStream::replaceOnClose | CTextOutStream::binaryMode, &error)) {
        SetErrorFrom(error);
        return FALSE;
    }
    try {
        out.Write(Lock(), static_cast<size_t>(m_nLength));
        Unlock();
        out.Close();
    } catch (const CFileException& e) {
        SetErrorFrom(e);
        out.Abort();
        Unlock();
        return FALSE;
    }
    return TRUE;
}

BOOL CTextBuffer::SetText(const CString& text) {
    ClearError();
    FreeBlock();
    char* block = AllocBlock(static_cast<size_t>(text.GetLength()));
    if (!block)
        return FALSE;
    std::memcpy(block, text.c_str(), static_cast<size_t>(text.GetLength()));
    m_hText = block;
    m_nBlockSize = static_cast<size_t>(text.GetLength()) + 1;
    m_nLength = text.GetLength();
    m_nSelStart = 0;
    m_nSelEnd = 0;
    return TRUE;
}

BOOL CTextBuffer::GetText(CString& out) {
    LONG start = m_nSelStart;
    LONG end = m_nSelEnd;
    m_nSelStart = 0;
    m_nSelEnd = GetLength() - 1;
    BOOL result = GetSelection(out);
    m_nSelStart = start;
    m_nSelEnd = end;
    return result;
}

BOOL CTextBuffer::GetSelection(CString& out) {
    out.Empty();
    const char* text = Lock();
    if (!text)
        return FALSE;
    long long count = static_cast<long long>(m_nSelEnd) - m_nSelStart + 1;
    count = std::min<long long>(count, static_cast<long long>(m_nLength) - m_nSelStart);
    BOOL result = TRUE;
    if (count > 0 && m_nSelStart >= 0) {
        try {
            out = CString(text + m_nSelStart, static_cast<int>(count));
        } catch (const std::bad_alloc&) {
            SetErrorFrom(CMemoryException());
            result = FALSE;
        }
    }
    Unlock();
    return result;
}

void CTextBuffer::SetSelStart(int pos) {
    if (pos < 0 || pos >= GetLength())
        return;
    m_nSelStart = pos;
    if (m_nSelEnd < m_nSelStart)
        m_nSelEnd = m_nSelStart;
}

void CTextBuffer::SetSelEnd(int pos) {
    if (pos < 0 || pos >= GetLength())
        return;
    m_nSelEnd = pos;
    if (m_nSelEnd < m_nSelStart)
        m_nSelEnd = m_nSelStart;
}

void CTextBuffer::Rewind() {
    SetSelStart(0);
    SetSelEnd(0);
}

BOOL CTextBuffer::FindNext(const char* text) {
    if (!m_hText || !text || !*text)
        return FALSE;
    std::string_view haystack(m_hText, static_cast<size_t>(m_nLength));
    size_t from = static_cast<size_t>(std::clamp<LONG>(m_nSelEnd, 0, m_nLength));
    size_t found = haystack.find(text, from);
    if (found == std::string_view::npos)
        return FALSE;
    m_nSelStart = static_cast<LONG>(found);
    m_nSelEnd = static_cast<LONG>(found + std::strlen(text));
    return TRUE;
}

BOOL CTextBuffer::FindFirst(const char* text) {
    Rewind();
    return FindNext(text);
}

BOOL CTextBuffer::ReplaceSelection(const char* data, int length) {
    if (!m_hText || !HasSelection() || length < 0 || (length > 0 && !data))
        return FALSE;
    if (m_nSelStart < 0 || m_nSelEnd > m_nLength)
        return FALSE;
    // The new bytes may come from this very block (a buffer replacing with its own text).
    std::string copy;
    if (data && data < m_hText + m_nBlockSize && data + length > m_hText) {
        copy.assign(data, static_cast<size_t>(length));
        data = copy.data();
    }
    const LONG start = m_nSelStart;
    const LONG end = m_nSelEnd;
    const long long delta = static_cast<long long>(length) - (end - start);
    if (m_nLength + delta >= INT_MAX)
        return FALSE;
    const size_t tail = static_cast<size_t>(m_nLength - end);
    if (delta == 0) {
        std::memcpy(m_hText + start, data, static_cast<size_t>(length));
    } else if (delta < 0) {
        std::memcpy(m_hText + start, data, static_cast<size_t>(length));
        std::memmove(m_hText + start + length, m_hText + end, tail);
        size_t newSize = static_cast<size_t>(m_nLength + delta) + 1;
        std::memset(m_hText + newSize - 1, 0, m_nBlockSize - (newSize - 1));
        // A smaller block that cannot be had leaves the text in the larger one.
        if (char* smaller = static_cast<char*>(std::realloc(m_hText, newSize))) {
            m_hText = smaller;
            m_nBlockSize = newSize;
        }
    } else {
        size_t newSize = static_cast<size_t>(m_nLength + delta) + 1;
        char* block = static_cast<char*>(std::calloc(newSize, 1));
        if (!block)
            return FALSE;
        std::memcpy(block, m_hText, static_cast<size_t>(start));
        std::memcpy(block + start, data, static_cast<size_t>(length));
        std::memcpy(block + start + length, m_hText + end, tail);
        std::free(m_hText);
        m_hText = block;
        m_nBlockSize = newSize;
    }
    m_nLength = static_cast<LONG>(m_nLength + delta);
    m_nSelStart = m_nSelEnd = static_cast<LONG>(end + delta);
    return TRUE;
}

BOOL CTextBuffer::ReplaceSelection(const CString& text) {
    return ReplaceSelection(text.c_str(), text.GetLength());
}

BOOL CTextBuffer::ReplaceSelection(CTextBuffer& other) {
    const char* data = other.Lock();
    if (!data)
        return FALSE;
    BOOL result = ReplaceSelection(data, other.GetLength());
    other.Unlock();
    return result;
}

BOOL CTextBuffer::ReplaceAll(const char* find, const char* replacement) {
    if (!find || !*find)
        return TRUE;
    const int findLength = static_cast<int>(std::strlen(find));
    const int replacementLength = replacement ? static_cast<int>(std::strlen(replacement)) : 0;
    if (!FindFirst(find))
        return TRUE;
    do {
        const LONG matchStart = m_nSelStart;
        if (!ReplaceSelection(replacement, replacementLength))
            return FALSE;
        // A shorter replacement is searched again from the first place where it can have formed a new
        // occurrence with the bytes before it, which finds what a search from the start would find.
        // Otherwise the search goes on after the new bytes, so a replacement that holds the searched
        // text (or keeps forming it) cannot make the loop endless.
        LONG from = replacementLength < findLength ? std::max<LONG>(0, matchStart - findLength + 1)
                                                   : matchStart + replacementLength;
        m_nSelStart = m_nSelEnd = from;
    } while (FindNext(find));
    return TRUE;
}

BOOL CTextBuffer::SelectNextLine() {
    if (!m_hText)
        return FALSE;
    const LONG from = std::clamp<LONG>(m_nSelEnd, 0, m_nLength);
    for (LONG i = from; i < m_nLength; ++i) {
        if (!IsBreak(m_hText[i]))
            continue;
        LONG end = i + 1;
        if (end < m_nLength && IsBreak(m_hText[end]) && m_hText[end] != m_hText[i])
            ++end;
        m_nSelStart = from;
        m_nSelEnd = end;
        return TRUE;
    }
    m_nSelStart = from;
    m_nSelEnd = m_nLength;
    return from < m_nLength;
}

BOOL CTextBuffer::GetNextLine(CString& out) {
    out.Empty();
    if (!m_hText)
        return FALSE;
    BOOL result = SelectNextLine();
    GetSelection(out);
    size_t cut = out.str().find_first_of("\r\n");
    if (cut != std::string::npos)
        out = out.Left(static_cast<int>(cut));
    return result;
}

BOOL CTextBuffer::IsPositionInLine(int pos) {
    if (pos < 0 || pos >= GetLength())
        return FALSE;
    Rewind();
    while (SelectNextLine()) {
        if (m_nSelStart <= pos && pos < m_nSelEnd)
            return TRUE;
    }
    return FALSE;
}

char* CTextBuffer::Lock() {
    if (!m_hText)
        return nullptr;
    ++m_nLockCount;
    return m_hText;
}

void CTextBuffer::Unlock() {
    if (m_hText && m_nLockCount > 0)
        --m_nLockCount;
}

void CTextBuffer::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nVersion << static_cast<DWORD>(m_nSelStart) << static_cast<DWORD>(m_nSelEnd) << m_strFileName
           << static_cast<DWORD>(GetLength());
        if (m_hText && m_nLength > 0) {
            const char* text = Lock();
            if (!text)
                AfxThrowMemoryException();
            try {
                ar.Write(text, static_cast<UINT>(m_nLength));
            } catch (...) {
                Unlock();
                throw;
            }
            Unlock();
        }
        return;
    }
    try {
        DWORD start = 0, end = 0, length = 0;
        ar >> m_nVersion >> start >> end >> m_strFileName >> length;
        if (length >= static_cast<DWORD>(INT_MAX))
            AfxThrowArchiveException(CArchiveException::generic);
        ar.CheckAvailable(length);
        FreeBlock();
        if (length > 0) {
            char* block = AllocBlock(length);
            if (!block)
                AfxThrowMemoryException();
            m_hText = block;
            m_nBlockSize = static_cast<size_t>(length) + 1;
            ar.ReadExact(block, length);
            m_nLength = static_cast<LONG>(length);
        }
        // A damaged record may hold a selection outside the text; it is kept inside.
        m_nSelStart = static_cast<LONG>(std::min<DWORD>(start, length));
        m_nSelEnd = static_cast<LONG>(std::clamp<DWORD>(end, start <= length ? start : length, length));
    } catch (const CException&) {
        FreeBlock();
        throw;
    }
}

CTextBuffer* CTextBuffer::Clone() {
    CSharedFile file(4096);
    {
        CArchive store(&file, CArchive::store, 4096);
        Serialize(store);
        store.Close();
    }
    file.SeekToBegin();
    auto* copy = new CTextBuffer;
    try {
        CArchive load(&file, CArchive::load, 4096);
        copy->Serialize(load);
    } catch (const CException&) {
        delete copy;
        throw;
    }
    return copy;
}
