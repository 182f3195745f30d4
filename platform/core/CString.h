/*
 * Wraps a std::string so that code written for C strings can use it directly: it converts to and
 * from const char* without a cast, and most members accept a null pointer as empty text. The short
 * members are defined here and the longer ones in the source file. Since the size is kept apart
 * from the bytes, a text may contain zeros, but whatever goes through const char* sees only the
 * part before the first one.
 */
#pragma once
// Text held as UTF-8 bytes, with the members of the framework string class that the editor uses.
// Lengths and positions count bytes, as the stored formats do.

#include <compare>
#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* text) : m_str(text ? text : "") {}
    // Takes exactly length bytes, zeros included, so text must have that many to read.
    CString(const char* text, int length) : m_str(text ? std::string(text, static_cast<size_t>(length)) : "") {}
    // A repeat of zero or less gives an empty string.
    CString(char ch, int repeat = 1) : m_str(static_cast<size_t>(repeat > 0 ? repeat : 0), ch) {}
    CString(std::string text) : m_str(std::move(text)) {}
    CString(std::string_view text) : m_str(text) {}

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // Throws std::out_of_range for an index at or past the length. A negative index does too,
    // since the cast turns it into a huge one. SetAt and operator[] behave alike.
    char GetAt(int index) const { return m_str.at(static_cast<size_t>(index)); }
    void SetAt(int index, char ch) { m_str.at(static_cast<size_t>(index)) = ch; }
    char operator[](int index) const { return GetAt(index); }

    // The pointer belongs to this string and holds only until the string changes or is destroyed;
    // do not keep one taken from a temporary.
    operator const char*() const { return m_str.c_str(); }
    const char* c_str() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }
    std::string_view view() const { return m_str; }

    CString& operator=(const char* text) {
        m_str = text ? text : "";
        return *this;
    }
    CString& operator+=(const CString& other) {
        m_str += other.m_str;
        return *this;
    }
    CString& operator+=(const char* text) {
        // Adding a null pointer to a std::string would be undefined, so it is skipped.
        if (text)
            m_str += text;
        return *this;
    }
    CString& operator+=(char ch) {
        m_str += ch;
        return *this;
    }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_str + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_str); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_str + b); }
    friend CString operator+(char a, const CString& b) { return CString(a + b.m_str); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char* b) { return a.m_str == (b ? b : ""); }
    // Orders by byte value over the whole length, so case counts.
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_str <=> b.m_str; }

    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString SpanIncluding(const char* charSet) const;
    CString SpanExcluding(const char* charSet) const;

    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* charSet) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim();
    CString& TrimLeft(char ch);
    CString& TrimRight(char ch);
    CString& TrimLeft(const char* charSet);
    CString& TrimRight(const char* charSet);

    // The hidden this argument is number 1, so the format is 2 and its values start at 3; the
    // compiler then checks them as for printf.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);

    // Direct access to the bytes, for code that fills a buffer; ReleaseBuffer(-1) cuts at the first NUL.
    char* GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);

    // Loads the text with this id from the string table; FALSE when the id has none.
    bool LoadString(unsigned id);

private:
    std::string m_str;
};

// Lets CString be a key in unordered containers. It hashes the same bytes that operator==
// compares, so equal strings give equal hashes.
struct CStringHash {
    size_t operator()(const CString& s) const { return std::hash<std::string>()(s.str()); }
};
