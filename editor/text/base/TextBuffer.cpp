/*
 * Keeps one text in a single heap block together with its length and a selection, which also
 * serves as the cursor for searching and for walking through lines. Searches and line steps start
 * at the selection's end and leave the selection on what they found, so a find can be followed
 * directly by a replacement. Loading, setting and editing may swap or move the block, which makes
 * pointers from an earlier Lock stale. Serializing carries the text, selection and file name, and
 * cloning is built on it.
 */
#include "editor/text/base/TextBuffer.h"
#include "platform/core/Utf8.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/TextOutStream.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

IMPLEMENT_SERIAL(CTextBuffer, CObject, 0)

namespace {
// Error texts are kept to 255 bytes, cut at a character boundary.
CString LimitErrorText(CString text) {
    return text.Left(static_cast<int>(Utf8CutLength(text.str(), 255)));
}

bool IsBreak(char ch) {
    return ch == '\r' || ch == '\n';
}

// For each prefix of the pattern, the length of its longest proper end that also begins the pattern.
std::vector<int> PrefixFunction(std::string_view pattern) {
    // For "abab" the result is 0, 0, 1, 2: after a mismatch the matcher can go on from the shorter
    // beginning it already has, without reading earlier bytes again.
    std::vector<int> prefix(pattern.size(), 0);
    for (size_t i = 1, k = 0; i < pattern.size(); ++i) {
        while (k > 0 && pattern[i] != pattern[k])
            k = static_cast<size_t>(prefix[k - 1]);
        if (pattern[i] == pattern[k])
            ++k;
        prefix[i] = static_cast<int>(k);
    }
    return prefix;
}

// The matched length after one more byte, given the matched length before it (below the pattern's).
size_t NextPrefixState(std::string_view pattern, const std::vector<int>& prefix, size_t state, char ch) {
    // A full match has no next pattern byte to compare, so it first falls back to its longest
    // proper end that begins the pattern.
    if (state == pattern.size())
        state = static_cast<size_t>(prefix[state - 1]);
    // With the pattern "aab", two bytes matched and another 'a' coming in, the state falls back
    // from 2 to 1 and then rises to 2 again.
    while (state > 0 && pattern[state] != ch)
        state = static_cast<size_t>(prefix[state - 1]);
    return pattern[state] == ch ? state + 1 : state;
}

// A growing zero-terminated block that becomes the buffer's text.
struct ReplacedText {
    char* data = nullptr;
    size_t length = 0;
    size_t capacity = 0;

    ~ReplacedText() { std::free(data); }
    // The bytes must not lie in this block, because growing may move it. On failure the old
    // contents stay and the destructor still frees them.
    bool Append(std::string_view bytes) {
        if (length + bytes.size() + 1 > capacity) {
            // Capacity counts the terminator and grows by half plus 64, so many small appends
            // cause few reallocations: a full 64 becomes 160. Near INT_MAX only the exact need is
            // asked for.
            size_t wanted = std::max(length + bytes.size() + 1, capacity + capacity / 2 + 64);
            if (wanted >= static_cast<size_t>(INT_MAX))
                wanted = length + bytes.size() + 1;
            if (wanted > static_cast<size_t>(INT_MAX))
                return false;
            char* grown = static_cast<char*>(std::realloc(data, wanted));
            if (!grown)
                return false;
            data = grown;
            capacity = wanted;
        }
        if (!bytes.empty())
            std::memcpy(data + length, bytes.data(), bytes.size());
        length += bytes.size();
        data[length] = '\0';
        return true;
    }
    // The block cut to its text and its terminator; the caller owns it.
    char* Release() {
        if (char* fitted = static_cast<char*>(std::realloc(data, length + 1)))
            data = fitted;
        char* block = data;
        // Giving up the pointer keeps the destructor from freeing a block that now belongs to the
        // caller.
        data = nullptr;
        return block;
    }
};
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

// Resets the selection and lock count along with the block, so no position outlives its text. The
// file name is left alone; callers that want it gone must empty it themselves.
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
    // The length must fit a LONG and leave room for the extra byte of the block. Up to this point
    // a failure leaves the old text in place; after the block is freed, a failure leaves the
    // buffer empty.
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
        // A file that became shorter after it was measured is turned into an exception, so it
        // takes the same cleanup path as a read error.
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

// Writes the text to the path without adopting it: the stored file name stays, so a later Save
// still goes to the old one.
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
        // Closing belongs inside the try, because writing can still fail at that point.
        out.Close();
    } catch (const CFileException& e) {
        SetErrorFrom(e);
        out.Abort();
        Unlock();
        return FALSE;
    }
    return TRUE;
}

// The file name is kept, so Save afterwards writes the new text to the same file. If the
// allocation fails, the old text is already gone.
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
    // GetSelection counts the end position as part of the selection, so five bytes are 0 to 4. An
    // empty text gives an end of -1, a count of 0 and an empty result that still succeeds.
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
    // The sum is done in a wider type so that it cannot overflow, then cut to the bytes that
    // exist: start 8 and end 12 in a text of 10 give 2, not 5.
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

// A position outside the text is ignored, not clamped. Moving the start past the end pulls the end
// along, so the selection never runs backwards.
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
    // An end before the start is raised to it: with the start at 5, asking for 3 gives 5.
    if (m_nSelEnd < m_nSelStart)
        m_nSelEnd = m_nSelStart;
}

void CTextBuffer::Rewind() {
    // The start has to move first. With the start still at 5, setting the end to 0 would raise it
    // to 5 and leave it there.
    SetSelStart(0);
    SetSelEnd(0);
}

BOOL CTextBuffer::FindNext(const char* text) {
    if (!m_hText || !text || !*text)
        return FALSE;
    std::string_view haystack(m_hText, static_cast<size_t>(m_nLength));
    // Searching from the selection's end makes repeated calls step over earlier matches without
    // overlap: "aa" in "aaaa" is found at 0 and then at 2. A failed search leaves the selection
    // unchanged.
    size_t from = static_cast<size_t>(std::clamp<LONG>(m_nSelEnd, 0, m_nLength));
    size_t found = haystack.find(text, from);
    if (found == std::string_view::npos)
        return FALSE;
    m_nSelStart = static_cast<LONG>(found);
    m_nSelEnd = static_cast<LONG>(found + std::strlen(text));
    return TRUE;
}

BOOL CTextBuffer::FindFirst(const char* text) {
    // The rewind happens even when nothing is found, so the earlier selection is lost either way.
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
    // The new length is checked in the wider type before anything is touched, so a result that is
    // too long leaves the buffer as it was.
    if (m_nLength + delta >= INT_MAX)
        return FALSE;
    const size_t tail = static_cast<size_t>(m_nLength - end);
    if (delta == 0) {
        std::memcpy(m_hText + start, data, static_cast<size_t>(length));
    } else if (delta < 0) {
        // The new bytes go in before the tail slides down, which may overlap itself and so needs
        // memmove. Putting "X" over positions 1 to 4 of "abcdef" gives "aXcdef" and then "aXef".
        std::memcpy(m_hText + start, data, static_cast<size_t>(length));
        std::memmove(m_hText + start + length, m_hText + end, tail);
        size_t newSize = static_cast<size_t>(m_nLength + delta) + 1;
        // Clears everything behind the shortened text, so it is terminated even when the block
        // keeps its old size.
        std::memset(m_hText + newSize - 1, 0, m_nBlockSize - (newSize - 1));
        // A smaller block that cannot be had leaves the text in the larger one.
        if (char* smaller = static_cast<char*>(std::realloc(m_hText, newSize))) {
            m_hText = smaller;
            m_nBlockSize = newSize;
        }
    } else {
        size_t newSize = static_cast<size_t>(m_nLength + delta) + 1;
        // Growing builds a second block and frees the old one only after all three pieces are
        // copied, so a failed allocation loses nothing. The zeroed last byte is the terminator.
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
    // The selection collapses just behind the new bytes, so the next FindNext does not search
    // inside the replacement. Replacing 1 to 4 with one byte puts it at 2.
    m_nSelStart = m_nSelEnd = static_cast<LONG>(end + delta);
    return TRUE;
}

BOOL CTextBuffer::ReplaceSelection(const CString& text) {
    return ReplaceSelection(text.c_str(), text.GetLength());
}

// The other buffer may be this one: the overload taking bytes copies them first when they lie in
// its own block.
BOOL CTextBuffer::ReplaceSelection(CTextBuffer& other) {
    const char* data = other.Lock();
    if (!data)
        return FALSE;
    BOOL result = ReplaceSelection(data, other.GetLength());
    other.Unlock();
    return result;
}

BOOL CTextBuffer::ReplaceAll(const char* find, const char* replacement) {
    if (!m_hText || !find || !*find)
        return TRUE;
    const std::string_view pattern(find);
    const std::string_view with(replacement ? replacement : "");
    // This view reads the old block, which must stay untouched until the new text is complete.
    const std::string_view text(m_hText, static_cast<size_t>(m_nLength));
    // The first occurrence at or after pos in the old text (searched again once pos has passed it).
    size_t next = text.find(pattern);
    if (next == std::string_view::npos) {
        m_nSelStart = m_nSelEnd = 0;
        return TRUE;
    }
    // The new text is built in a block of its own and takes the old one's place only when complete, so a
    // failure leaves the buffer as it was.
    ReplacedText out;
    std::vector<int> prefix;
    try {
        prefix = PrefixFunction(pattern);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    const size_t f = pattern.size();
    // Where the next match may start in the new text: never inside a replacement at least as long as the
    // searched text, so a replacement that holds it (or keeps forming it) cannot loop.
    size_t guard = 0;
    // The length of the longest end of the new text (after the guard) that begins the searched text.
    size_t state = 0;
    // Bytes of shorter replacements still to be matched against; they may form new occurrences with the
    // bytes before and after them, which are replaced too.
    std::vector<std::string_view> pending;
    size_t pos = 0;

    auto replaced = [&]() -> bool {
        // The match has just been completed at the end of the new text, so shortening the length
        // removes it.
        out.length -= f;
        if (with.size() >= f) {
            if (!out.Append(with))
                return false;
            // Replacing "a" with "aa" moves the guard behind both new bytes, so they are never
            // matched again.
            guard = out.length;
            state = 0;
            return true;
        }
        // What the new text now ends with may begin another occurrence.
        state = 0;
        // At most the last f - 1 bytes can begin a new match, so only those are run through the
        // matcher again. Removing "ab" from "aabb" leaves "a" with state 1, and the following 'b'
        // completes another match that is removed too.
        for (size_t i = std::max(guard, out.length >= f - 1 ? out.length - (f - 1) : 0); i < out.length; ++i)
            state = NextPrefixState(pattern, prefix, state, out.data[i]);
        if (!with.empty())
            pending.push_back(with);
        return true;
    };

    while (true) {
        if (state == 0 && pending.empty()) {
            // Nothing partly matched: copy up to the next occurrence in one go.
            if (next != std::string_view::npos && next < pos)
                next = text.find(pattern, pos);
            if (next == std::string_view::npos) {
                if (!out.Append(text.substr(pos)))
                    return FALSE;
                break;
            }
            // The occurrence is copied as well, because replaced() expects to find it at the end
            // of the new text, just as after a match made byte by byte.
            if (!out.Append(text.substr(pos, next - pos + f)))
                return FALSE;
            pos = next + f;
            if (!replaced())
                return FALSE;
            continue;
        }
        char ch;
        // Pending bytes come before the rest of the old text. The last span pushed is taken first,
        // since it stands in front of what remains of the earlier ones.
        if (!pending.empty()) {
            std::string_view& span = pending.back();
            ch = span.front();
            span.remove_prefix(1);
            if (span.empty())
                pending.pop_back();
        } else if (pos < text.size()) {
            ch = text[pos++];
        } else {
            break;
        }
        if (!out.Append(std::string_view(&ch, 1)))
            return FALSE;
        state = NextPrefixState(pattern, prefix, state, ch);
        // A shorter replacement removes more bytes than it queues, so even repeated new matches
        // come to an end.
        if (state == f && !replaced())
            return FALSE;
    }
    if (out.length >= static_cast<size_t>(INT_MAX))
        return FALSE;
    // The pattern and replacement may point into the old block, so it is freed only now that
    // neither is needed.
    std::free(m_hText);
    m_nBlockSize = out.length + 1;
    m_hText = out.Release();
    m_nLength = static_cast<LONG>(m_nBlockSize - 1);
    m_nSelStart = m_nSelEnd = 0;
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
        // A CR LF or LF CR pair counts as one break, while two equal characters are two breaks.
        // "a\n\nb" gives the selections 0 to 2, 2 to 3 and 3 to 4.
        if (end < m_nLength && IsBreak(m_hText[end]) && m_hText[end] != m_hText[i])
            ++end;
        m_nSelStart = from;
        m_nSelEnd = end;
        return TRUE;
    }
    m_nSelStart = from;
    m_nSelEnd = m_nLength;
    // A last line without a break still counts, but a text ending in a break yields no further
    // empty line.
    return from < m_nLength;
}

BOOL CTextBuffer::GetNextLine(CString& out) {
    out.Empty();
    if (!m_hText)
        return FALSE;
    BOOL result = SelectNextLine();
    GetSelection(out);
    // GetSelection also takes the byte at the end position, so the copy may reach into the next
    // line; cutting at the first break removes both. An empty line gives an empty string with
    // TRUE, so only the result tells it from the end of the text.
    size_t cut = out.str().find_first_of("\r\n");
    if (cut != std::string::npos)
        out = out.Left(static_cast<int>(cut));
    return result;
}

BOOL CTextBuffer::IsPositionInLine(int pos) {
    if (pos < 0 || pos >= GetLength())
        return FALSE;
    // Walks the lines from the start, so the cost grows with the position, and the caller's
    // selection is replaced by the line that holds it.
    Rewind();
    while (SelectNextLine()) {
        if (m_nSelStart <= pos && pos < m_nSelEnd)
            return TRUE;
    }
    return FALSE;
}

// The count is bookkeeping only: no edit checks it, so the pointer must not be used after the text
// changes.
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
        // Loading reads these values in the same order, with the length ahead of the bytes so that
        // it can be checked before a block is allocated.
        ar << m_nVersion << static_cast<DWORD>(m_nSelStart) << static_cast<DWORD>(m_nSelEnd) << m_strFileName
           << static_cast<DWORD>(GetLength());
        if (m_hText && m_nLength > 0) {
            const char* text = Lock();
            if (!text)
                AfxThrowMemoryException();
            try {
                ar.Write(text, static_cast<UINT>(m_nLength));
            } catch (...) {
                // The lock is given back before the exception travels on, so a failed store does
                // not leave the count raised.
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
        // The length comes from the archive, so it is checked against the data there before the
        // old text is given up and memory is taken for it.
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
        // The lower bound is itself limited to the length, since clamp needs ordered bounds. For a
        // length of 10, a start of 20 and an end of 5 both become 10.
        m_nSelEnd = static_cast<LONG>(std::clamp<DWORD>(end, start <= length ? start : length, length));
    } catch (const CException&) {
        // A failure at any step leaves an empty buffer, not half a text.
        FreeBlock();
        throw;
    }
}

// Copies by storing to memory and loading again, so the copy holds just what Serialize carries;
// the last error is not included. The caller owns the result.
CTextBuffer* CTextBuffer::Clone() {
    CSharedFile file(4096);
    {
        CArchive store(&file, CArchive::store, 4096);
        Serialize(store);
        // The archive buffers its output, so it must be closed before the file is rewound and
        // read.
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
