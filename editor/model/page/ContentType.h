#pragma once
// The gallery kind a page object came from: a code word whose low four bits are the kind, and a
// flags word. The galleries give the codes their meaning.

#include "platform/core/Types.h"

class CArchive;

class CContentType {
public:
    CContentType() = default;
    CContentType(DWORD code, DWORD flags) : m_dwCode(code), m_dwFlags(flags) {}

    void Set(DWORD code, DWORD flags) {
        m_dwCode = code;
        m_dwFlags = flags;
    }
    DWORD GetCode() const { return m_dwCode; }
    DWORD GetFlags() const { return m_dwFlags; }

    DWORD GetKind() const { return m_dwCode & 0x0F; }
    BOOL IsKind(DWORD kind) const { return GetKind() == kind; }
    BOOL IsSameKind(const CContentType& other) const { return GetKind() == other.GetKind(); }
    BOOL HasFlags(DWORD bits) const { return (m_dwFlags & bits) != 0; }
    // The item gets a gallery tab of its own.
    BOOL HasTabProperties() const { return (m_dwCode & 0x7F00) != 0; }

    friend bool operator==(const CContentType&, const CContentType&) = default;

    // Stored as its own version (1), the code and the flags; the version is read and ignored.
    void Serialize(CArchive& ar);

private:
    DWORD m_dwCode = 0;
    DWORD m_dwFlags = 0;
};

// Kind 6: the user's own gallery items ("My Stuff").
constexpr DWORD kContentKindMyStuff = 6;
