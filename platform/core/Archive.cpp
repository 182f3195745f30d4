/*
 * Moves values, strings and object graphs between memory and a CFile through one buffer. Storing
 * collects bytes and writes them out when the buffer is full; loading refills it and keeps count
 * of what the file still holds, so a stored length can be refused before memory is taken for it.
 * Classes and objects share one run of index numbers, given out in the order they are met. Reading
 * must therefore add its entries in the order writing did: class, then object, then whatever the
 * object's Serialize brings in.
 */
#include "Archive.h"

#include "File.h"
#include "Utf8.h"

#include <cstring>
#include <memory>

namespace {
constexpr WORD wNullTag = 0;
// Read as a short class tag this would mean index 0x7FFF, which the short form never carries, so
// the two cannot be confused.
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000;
// Announces a 32-bit tag. Indexes from 0x7FFF up need it, so 0x7FFE is the largest that fits a
// 16-bit tag.
constexpr WORD wBigObjectTag = 0x7FFF;
// Keeps each index clear of the top bit, which marks a class in a 32-bit tag.
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
// Counts the closing zero, so a stored name has at most 63 characters.
constexpr UINT nMaxClassNameLength = 64;

// Converts UTF-16 (the wide string form older writers may have used) to UTF-8.
std::string Utf16ToUtf8(const std::vector<std::uint16_t>& in) {
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        // Joins a surrogate pair and steps over its second half: 0xD83D 0xDE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600. A surrogate without its partner goes on unchanged as a single
        // unit.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (in[++i] - 0xDC00);
        AppendUtf8(out, c);
    }
    return out;
}

// Strings of files written by the Windows program are 8-bit text in code page 1252; the five bytes that
// code page leaves unassigned keep their own code, as Windows converts them.
std::string Windows1252ToUtf8(const std::string& text) {
    static const std::uint16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::vector<std::uint16_t> units;
    units.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only 0x80 to 0x9F differ from Unicode: 0x80 becomes 0x20AC, while 0xE9 stays 0xE9.
        units.push_back(byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte);
    }
    return Utf16ToUtf8(units);
}
} // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_pFile(file), m_nMode(mode), m_buffer(static_cast<size_t>(bufferSize < 512 ? 512 : bufferSize)) {
    if (IsLoading()) {
        // Only the bytes after the file's current position count, so an archive can start in the
        // middle of a file.
        std::uint64_t length = m_pFile->GetLength();
        std::uint64_t position = m_pFile->GetPosition();
        m_nFileRemaining = length > position ? length - position : 0;
        // Fills slot 0, the null object, so that real entries start at 1 as m_nMapCount does when
        // storing.
        m_loadArray.push_back({nullptr, nullptr});
    }
}

CArchive::~CArchive() {
    if (m_bClosed)
        return;
    // Never throw from here: an archive left by an exception is dropped without writing.
    if (IsStoring() && !(m_nMode & bNoFlushOnDelete) && !std::uncaught_exceptions()) {
        // A write error is swallowed here; a caller that needs to hear of it must call Close
        // itself.
        try {
            Flush();
        } catch (...) {
        }
    }
}

void CArchive::Fail(int cause) const {
    AfxThrowArchiveException(cause, m_pFile ? m_pFile->GetFilePath().c_str() : nullptr);
}

// Guards the general read and write paths. A closed archive fails in either direction; otherwise
// the cause names the mode the archive is in, so reading from a storing one reports writeOnly.
void CArchive::CheckMode(bool wantLoading) const {
    if (m_bClosed)
        Fail(CArchiveException::generic);
    if (wantLoading != IsLoading())
        Fail(wantLoading ? CArchiveException::writeOnly : CArchiveException::readOnly);
}

void CArchive::Flush() {
    if (IsStoring() && m_nBufPos) {
        m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_nBufPos));
        // Reset only after Write returns, so the bytes still count as waiting if it throws.
        m_nBufPos = 0;
    }
}

// May be called twice. The closed mark is set after the flush, so a failed flush leaves the
// archive open. The CFile itself is not closed.
void CArchive::Close() {
    if (m_bClosed)
        return;
    Flush();
    m_bClosed = true;
}

void CArchive::Abort() {
    m_nBufPos = m_nBufEnd = 0;
    m_bClosed = true;
}

void CArchive::Write(const void* data, UINT count) {
    CheckMode(false);
    const BYTE* p = static_cast<const BYTE*>(data);
    while (count) {
        // A buffer filled exactly is not written until more bytes arrive. With 4096 bytes of
        // buffer, empty at first, 10000 bytes cause two flushes and leave 1808 waiting.
        if (m_nBufPos == m_buffer.size())
            Flush();
        size_t n = std::min<size_t>(count, m_buffer.size() - m_nBufPos);
        std::memcpy(m_buffer.data() + m_nBufPos, p, n);
        m_nBufPos += n;
        p += n;
        count -= static_cast<UINT>(n);
    }
}

// Overwrites the buffer, so it may be called only once all bytes in it have been handed out.
void CArchive::FillBuffer() {
    size_t want = static_cast<size_t>(std::min<std::uint64_t>(m_buffer.size(), m_nFileRemaining));
    UINT got = want ? m_pFile->Read(m_buffer.data(), static_cast<UINT>(want)) : 0;
    m_nBufPos = 0;
    m_nBufEnd = got;
    m_nFileRemaining -= got;
    if (got < want)
        m_nFileRemaining = 0; // the file was shorter than it said
}

// Copies across as many refills as needed. When the data runs out it throws, and the target may
// already be partly filled.
void CArchive::ReadExact(void* data, UINT count) {
    CheckMode(true);
    BYTE* p = static_cast<BYTE*>(data);
    while (count) {
        if (m_nBufPos == m_nBufEnd) {
            FillBuffer();
            // An empty buffer after a refill means the end of the file; without this test the loop
            // would never finish.
            if (m_nBufEnd == 0)
                Fail(CArchiveException::endOfFile);
        }
        size_t n = std::min<size_t>(count, m_nBufEnd - m_nBufPos);
        std::memcpy(p, m_buffer.data() + m_nBufPos, n);
        m_nBufPos += n;
        p += n;
        count -= static_cast<UINT>(n);
    }
}

std::uint64_t CArchive::BytesRemaining() const {
    return (m_nBufEnd - m_nBufPos) + m_nFileRemaining;
}

void CArchive::CheckAvailable(std::uint64_t count, std::uint64_t minBytesEach) const {
    // Divides instead of multiplying, so a huge count cannot overflow: with 9 bytes left and 2 per
    // item, 9 / 2 = 4 and a count of 5 is refused. A minimum of 0 turns the check off.
    if (minBytesEach && count > BytesRemaining() / minBytesEach)
        Fail(CArchiveException::endOfFile);
}

// The 16-bit form stops below 0xFFFE because the reader takes that value as the wide string
// marker. A length of 300 is stored as FF 2C 01.
void CArchive::WriteStringLength(DWORD length) {
    if (length < 255) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << length;
    }
}

CArchive& CArchive::operator<<(const CString& s) {
    WriteStringLength(static_cast<DWORD>(s.GetLength()));
    Write(s.c_str(), static_cast<UINT>(s.GetLength()));
    return *this;
}

CArchive& CArchive::operator>>(CString& s) {
    BYTE b;
    *this >> b;
    DWORD length = b;
    bool wide = false;
    if (b == 0xFF) {
        WORD w;
        *this >> w;
        length = w;
        if (w == 0xFFFE) {
            // Marker of a wide string; its real length prefix follows.
            wide = true;
            *this >> b;
            length = b;
            if (b == 0xFF) {
                *this >> w;
                length = w;
            }
        }
        // Serves both kinds of string. After a wide marker with a one-byte length, w still holds
        // 0xFFFE, so no 32-bit length is read by mistake.
        if (w == 0xFFFF)
            *this >> length;
    }
    // The length of a wide string counts 16-bit units, hence two bytes each.
    CheckAvailable(length, wide ? 2 : 1);
    if (!wide) {
        std::string text(length, '\0');
        ReadExact(text.data(), length);
        // This program writes UTF-8; text that is not UTF-8 comes from an older file.
        s = CString(IsValidUtf8(text) ? std::move(text) : Windows1252ToUtf8(text));
    } else {
        std::vector<std::uint16_t> units(length);
        ReadExact(units.data(), length * 2);
        s = CString(Utf16ToUtf8(units));
    }
    return *this;
}

CArchive& CArchive::operator<<(CSize v) {
    return *this << v.cx << v.cy;
}
CArchive& CArchive::operator<<(CPoint v) {
    return *this << v.x << v.y;
}
CArchive& CArchive::operator<<(const CRect& v) {
    return *this << v.left << v.top << v.right << v.bottom;
}
CArchive& CArchive::operator>>(CSize& v) {
    return *this >> v.cx >> v.cy;
}
CArchive& CArchive::operator>>(CPoint& v) {
    return *this >> v.x >> v.y;
}
CArchive& CArchive::operator>>(CRect& v) {
    return *this >> v.left >> v.top >> v.right >> v.bottom;
}

// A count of exactly 65535 takes the long form, since 0xFFFF is the marker for it.
void CArchive::WriteCount(DWORD count) {
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
    } else {
        *this << static_cast<WORD>(0xFFFF) << count;
    }
}

DWORD CArchive::ReadCount() {
    WORD w;
    *this >> w;
    DWORD count = w;
    if (w == 0xFFFF)
        *this >> count;
    // Assumes each counted item takes at least one byte; a caller with larger items can check more
    // tightly with CheckAvailable.
    CheckAvailable(count, 1);
    return count;
}

// Writes schema and name the first time a class is met and only its index after that: index 3 goes
// out as 0x8003.
void CArchive::WriteClass(const CRuntimeClass* classRef) {
    CheckMode(false);
    // A schema of 0xFFFF marks a class that cannot be stored.
    if (!classRef || classRef->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();
    auto it = m_storeMap.find(classRef);
    if (it != m_storeMap.end()) {
        DWORD index = it->second;
        if (index < wBigObjectTag) {
            *this << static_cast<WORD>(wClassTag | index);
        } else {
            *this << wBigObjectTag << (dwBigClassTag | index);
        }
        return;
    }
    if (m_nMapCount >= nMaxMapCount)
        Fail(CArchiveException::badIndex);
    *this << wNewClassTag;
    size_t nameLength = std::strlen(classRef->m_lpszClassName);
    *this << static_cast<WORD>(classRef->m_wSchema & 0xFFFF) << static_cast<WORD>(nameLength);
    Write(classRef->m_lpszClassName, static_cast<UINT>(nameLength));
    m_storeMap[classRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* ob) {
    CheckMode(false);
    if (!ob) {
        *this << wNullTag;
        return;
    }
    // Objects are known by address, so each must stay alive until storing ends; a new object at a
    // freed address would be written as a reference to the old one.
    auto it = m_storeMap.find(ob);
    if (it != m_storeMap.end()) {
        DWORD index = it->second;
        if (index < wBigObjectTag) {
            *this << static_cast<WORD>(index);
        } else {
            *this << wBigObjectTag << index;
        }
        return;
    }
    // The class takes its index before the object does. The first object of a new class in a fresh
    // archive gives class 1 and object 2; the next of that class is object 3.
    WriteClass(ob->GetRuntimeClass());
    if (m_nMapCount >= nMaxMapCount)
        Fail(CArchiveException::badIndex);
    // Entered before Serialize, so an object that refers back to itself is written as an index
    // instead of recursing without end.
    m_storeMap[ob] = m_nMapCount++;
    const_cast<CObject*>(ob)->Serialize(*this);
}

// Reads one tag and returns the class it names, or nullptr with the index in objectTag when the
// tag stands for an object already read. ReadObject relies on that difference.
const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* classRequested, UINT* schema,
                                         DWORD* objectTag) {
    CheckMode(true);
    WORD tag;
    *this >> tag;
    DWORD obTag;
    if (tag == wBigObjectTag) {
        *this >> obTag;
    } else {
        // Moves the class bit from bit 15 to bit 31, so both tag sizes are tested alike: 0x8003
        // becomes 0x80000003 and 0x0005 stays 5.
        obTag = (static_cast<DWORD>(tag & wClassTag) << 16) | (tag & ~wClassTag);
    }

    const CRuntimeClass* classRef = nullptr;
    UINT storedSchema = 0;
    // Must be tested before the class bit, which is set in this tag too.
    if (tag == wNewClassTag) {
        WORD wSchema, nameLength;
        *this >> wSchema >> nameLength;
        if (nameLength == 0 || nameLength >= nMaxClassNameLength)
            Fail(CArchiveException::badClass);
        CheckAvailable(nameLength);
        char name[nMaxClassNameLength];
        ReadExact(name, nameLength);
        name[nameLength] = '\0';
        classRef = CRuntimeClass::FromName(name);
        if (!classRef)
            Fail(CArchiveException::badClass);
        storedSchema = wSchema;
        // A versionable class accepts any stored schema and sorts it out in its Serialize; other
        // classes need an exact match.
        if (!(classRef->m_wSchema & VERSIONABLE_SCHEMA) && (classRef->m_wSchema & 0xFFFF) != wSchema)
            Fail(CArchiveException::badSchema);
        if (m_loadArray.size() >= nMaxMapCount)
            Fail(CArchiveException::badIndex);
        m_loadArray.push_back({classRef, nullptr});
    } else if (!(obTag & dwBigClassTag)) {
        // A reference to an object read before (or the null object).
        if (objectTag)
            *objectTag = obTag;
        return nullptr;
    } else {
        DWORD index = obTag & ~dwBigClassTag;
        // Index 0 and slots that hold objects are refused, since the tag claims a class.
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].cls)
            Fail(CArchiveException::badIndex);
        classRef = m_loadArray[index].cls;
        storedSchema = classRef->m_wSchema & 0xFFFF;
    }
    if (classRequested && !classRef->IsDerivedFrom(classRequested))
        Fail(CArchiveException::badClass);
    if (schema)
        *schema = storedSchema;
    if (objectTag)
        *objectTag = 0;
    return classRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* classRequested) {
    UINT schema = 0;
    DWORD obTag = 0;
    const CRuntimeClass* classRef = ReadClass(classRequested, &schema, &obTag);
    if (!classRef) {
        // The index must lie in the table and not name a class. Index 0 passes and yields the null
        // object from slot 0.
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].cls)
            Fail(CArchiveException::badIndex);
        CObject* ob = m_loadArray[obTag].ob;
        if (ob && classRequested && !ob->IsKindOf(classRequested))
            Fail(CArchiveException::badClass);
        // The same pointer as the first time, so an owner that deletes what it reads must allow
        // for shared references.
        return ob;
    }
    // Held here so that a failure before the release below deletes the object.
    std::unique_ptr<CObject> ob(classRef->CreateObject());
    if (!ob)
        AfxThrowMemoryException();
    if (m_loadArray.size() >= nMaxMapCount)
        Fail(CArchiveException::badIndex);
    size_t slot = m_loadArray.size();
    // Entered before Serialize, in step with WriteObject, so the contents can refer back to this
    // object and later indexes agree.
    m_loadArray.push_back({nullptr, ob.get()});
    // Objects read inside Serialize set their own schema, so the outer one is put back afterwards.
    UINT savedSchema = m_nObjectSchema;
    m_nObjectSchema = schema;
    try {
        ob->Serialize(*this);
    } catch (...) {
        // A half-read object is dropped; later references to it read as null.
        m_loadArray[slot].ob = nullptr;
        m_nObjectSchema = savedSchema;
        throw;
    }
    m_nObjectSchema = savedSchema;
    return ob.release();
}

// Clears the pointer but keeps the slot, because removing it would shift every later index. The
// search stops at slot 1; a null or unknown object changes nothing.
void CArchive::ForgetObject(const CObject* ob) {
    // Searched from the newest entry: an owner forgets what it has just read.
    for (size_t i = m_loadArray.size(); ob && i-- > 1;) {
        if (!m_loadArray[i].cls && m_loadArray[i].ob == ob) {
            m_loadArray[i].ob = nullptr;
            return;
        }
    }
}

// Hands the schema out once: a second call during the same Serialize gets the value -1, so callers
// must keep the result.
UINT CArchive::GetObjectSchema() {
    UINT schema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return schema;
}
