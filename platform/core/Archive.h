#pragma once
// Binary archive in the framework's byte format: little-endian values, length-prefixed strings,
// 16/32-bit counts and persistent object tags (one index counter shared by classes and objects).
// Every length and count read is checked against the bytes that remain before anything is allocated.

#include "CString.h"
#include "Exceptions.h"
#include "Geometry.h"
#include "Object.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

class CFile;
class CDocument;

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return (m_nMode & load) != 0; }
    bool IsStoring() const { return !IsLoading(); }
    CFile* GetFile() const { return m_pFile; }

    void Flush();
    void Close();
    // Drops what is buffered without writing it; the archive is unusable afterwards.
    void Abort();

    void Write(const void* data, UINT count);
    // Reads exactly count bytes or throws CArchiveException(endOfFile).
    void ReadExact(void* data, UINT count);
    // Bytes still to be read: the rest of the buffer and of the file.
    std::uint64_t BytesRemaining() const;
    // Throws CArchiveException(endOfFile) unless count items of at least minBytesEach bytes can follow.
    void CheckAvailable(std::uint64_t count, std::uint64_t minBytesEach = 1) const;

    CArchive& operator<<(BYTE v) { return WriteValue(v); }
    CArchive& operator<<(WORD v) { return WriteValue(v); }
    CArchive& operator<<(DWORD v) { return WriteValue(v); }
    CArchive& operator<<(LONG v) { return WriteValue(v); }
    CArchive& operator<<(std::int16_t v) { return WriteValue(v); }
    CArchive& operator<<(char v) { return WriteValue(v); }
    CArchive& operator<<(float v) { return WriteValue(v); }
    CArchive& operator<<(double v) { return WriteValue(v); }
    CArchive& operator<<(std::int64_t v) { return WriteValue(v); }
    CArchive& operator<<(std::uint64_t v) { return WriteValue(v); }
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(CSize v);
    CArchive& operator<<(CPoint v);
    CArchive& operator<<(const CRect& v);
    CArchive& operator<<(const CObject* ob) {
        WriteObject(ob);
        return *this;
    }

    CArchive& operator>>(BYTE& v) { return ReadValue(v); }
    CArchive& operator>>(WORD& v) { return ReadValue(v); }
    CArchive& operator>>(DWORD& v) { return ReadValue(v); }
    CArchive& operator>>(LONG& v) { return ReadValue(v); }
    CArchive& operator>>(std::int16_t& v) { return ReadValue(v); }
    CArchive& operator>>(char& v) { return ReadValue(v); }
    CArchive& operator>>(float& v) { return ReadValue(v); }
    CArchive& operator>>(double& v) { return ReadValue(v); }
    CArchive& operator>>(std::int64_t& v) { return ReadValue(v); }
    CArchive& operator>>(std::uint64_t& v) { return ReadValue(v); }
    CArchive& operator>>(CString& s);
    CArchive& operator>>(CSize& v);
    CArchive& operator>>(CPoint& v);
    CArchive& operator>>(CRect& v);
    // Reads any object; the caller owns it (objects seen before come back as the same pointer).
    CArchive& operator>>(CObject*& ob) {
        ob = ReadObject(nullptr);
        return *this;
    }

    // Counts: 16 bits, or 0xFFFF and 32 bits. ReadCount checks that many bytes can follow.
    void WriteCount(DWORD count);
    DWORD ReadCount();
    // String length prefix: 1 byte below 255, 0xFF + 16 bits below 0xFFFE, else 0xFF 0xFFFF + 32 bits.
    void WriteStringLength(DWORD length);

    void WriteObject(const CObject* ob);
    // classRequested may be nullptr; otherwise a stored object of another class is a badClass error.
    CObject* ReadObject(const CRuntimeClass* classRequested);
    void WriteClass(const CRuntimeClass* classRef);
    // For an owner that deletes an object it read while the archive is still being read: a later
    // reference to the object reads as the null object instead of reaching freed memory.
    void ForgetObject(const CObject* ob);
    const CRuntimeClass* ReadClass(const CRuntimeClass* classRequested = nullptr, UINT* schema = nullptr,
                                   DWORD* objectTag = nullptr);
    // The schema of the object being read, for classes declared with VERSIONABLE_SCHEMA.
    UINT GetObjectSchema();

    CDocument* m_pDocument = nullptr;

private:
    // A value that fits the buffer is copied in place (a page file is mostly such values); the rest, and
    // every failure, take the general path.
    template <class T> CArchive& WriteValue(T v) {
        if (!m_bClosed && IsStoring() && m_buffer.size() - m_nBufPos >= sizeof v) {
            std::memcpy(m_buffer.data() + m_nBufPos, &v, sizeof v);
            m_nBufPos += sizeof v;
        } else {
            Write(&v, sizeof v);
        }
        return *this;
    }
    template <class T> CArchive& ReadValue(T& v) {
        if (!m_bClosed && IsLoading() && m_nBufEnd - m_nBufPos >= sizeof v) {
            std::memcpy(&v, m_buffer.data() + m_nBufPos, sizeof v);
            m_nBufPos += sizeof v;
        } else {
            ReadExact(&v, sizeof v);
        }
        return *this;
    }
    void FillBuffer();
    void CheckMode(bool wantLoading) const;
    [[noreturn]] void Fail(int cause) const;

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    size_t m_nBufPos = 0; // loading: next byte to hand out; storing: bytes waiting
    size_t m_nBufEnd = 0; // loading: bytes in the buffer
    std::uint64_t m_nFileRemaining = 0;
    bool m_bClosed = false;

    // One index space for classes and objects, counted from 1 (0 is the null object).
    DWORD m_nMapCount = 1;
    std::unordered_map<const void*, DWORD> m_storeMap;
    struct LoadEntry {
        const CRuntimeClass* cls;
        CObject* ob;
    };
    std::vector<LoadEntry> m_loadArray;
    UINT m_nObjectSchema = static_cast<UINT>(-1);
};
