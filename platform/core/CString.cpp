/*
 * Carries out searching, cutting and editing on the std::string inside CString. Positions and
 * counts outside the text are mostly clamped instead of raising an error, and a failed search
 * gives -1. Extracting members return a new string, while editing members change this one and
 * often return its new length or the number of changes.
 */
#include "CString.h"

#include "StringTable.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {
bool InSet(char ch, const char* set) {
    // strchr also matches the closing zero of the set, so a zero byte is ruled out first.
    return set && ch != '\0' && std::strchr(set, ch) != nullptr;
}
bool IsSpace(char ch) {
    // The cast is needed because isspace is undefined for negative values, which UTF-8 bytes can
    // be where char is signed.
    return std::isspace(static_cast<unsigned char>(ch)) != 0;
}
} // namespace

int CString::Compare(const char* other) const {
    // Stops at the first zero byte, unlike operator==, which compares the whole text.
    return std::strcmp(m_str.c_str(), other ? other : "");
}

int CString::CompareNoCase(const char* other) const {
    return strcasecmp(m_str.c_str(), other ? other : "");
}

CString CString::Left(int count) const {
    // Left(-1) gives an empty string, and Left(99) of "abc" gives "abc".
    count = std::clamp(count, 0, GetLength());
    return CString(m_str.substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_str.substr(m_str.size() - static_cast<size_t>(count)));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    first = std::clamp(first, 0, GetLength());
    // Limited to what follows first, which is already in range: Mid(3, 10) of "hello" gives "lo",
    // and Mid(9, 1) gives an empty string.
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_str.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

// Returns the leading run of characters from the set; a null set gives an empty string.
CString CString::SpanIncluding(const char* charSet) const {
    size_t n = 0;
    while (n < m_str.size() && InSet(m_str[n], charSet))
        ++n;
    return CString(m_str.substr(0, n));
}

// Returns the text before the first character from the set; a null set gives the whole text.
CString CString::SpanExcluding(const char* charSet) const {
    size_t n = 0;
    while (n < m_str.size() && !InSet(m_str[n], charSet))
        ++n;
    return CString(m_str.substr(0, n));
}

int CString::Find(char ch, int start) const {
    if (start < 0 || start >= GetLength())
        return -1;
    size_t pos = m_str.find(ch, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* sub, int start) const {
    // Unlike the search for a character, start may equal the length, as an empty text is found
    // there: Find("", 3) in "abc" gives 3.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t pos = m_str.find(sub, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const {
    size_t pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* charSet) const {
    for (size_t i = 0; i < m_str.size(); ++i)
        if (InSet(m_str[i], charSet))
            return static_cast<int>(i);
    return -1;
}

// Case mapping touches ASCII letters only, so multi-byte UTF-8 sequences stay intact.
void CString::MakeUpper() {
    for (char& c : m_str)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
}

void CString::MakeLower() {
    for (char& c : m_str)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

void CString::MakeReverse() {
    std::reverse(m_str.begin(), m_str.end());
}

int CString::Replace(char oldCh, char newCh) {
    int n = 0;
    for (char& c : m_str)
        if (c == oldCh) {
            c = newCh;
            ++n;
        }
    return n;
}

int CString::Replace(const char* oldText, const char* newText) {
    if (!oldText || !*oldText)
        return 0;
    // Copied first, so the arguments may point into this very string.
    std::string from(oldText), to(newText ? newText : "");
    std::string out;
    int n = 0;
    size_t pos = 0;
    for (;;) {
        size_t hit = m_str.find(from, pos);
        if (hit == std::string::npos)
            break;
        out.append(m_str, pos, hit - pos);
        out += to;
        // Goes on behind the match in the old text, so inserted text is not searched again:
        // replacing "a" by "aa" in "aba" gives "aabaa" and returns 2.
        pos = hit + from.size();
        ++n;
    }
    if (n) {
        out.append(m_str, pos, std::string::npos);
        m_str.swap(out);
    }
    return n;
}

int CString::Remove(char ch) {
    size_t before = m_str.size();
    // std::remove moves the kept bytes to the front, and erase cuts the leftover tail.
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int index, char ch) {
    index = std::clamp(index, 0, GetLength());
    m_str.insert(m_str.begin() + index, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text) {
    index = std::clamp(index, 0, GetLength());
    m_str.insert(static_cast<size_t>(index), text ? text : "");
    return GetLength();
}

int CString::Delete(int index, int count) {
    // A negative index moves to the start without shortening count, so Delete(-1, 2) removes the
    // first two bytes. A count past the end removes the rest.
    if (index < 0)
        index = 0;
    if (count > 0 && index < GetLength())
        m_str.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

CString& CString::TrimLeft() {
    size_t n = 0;
    while (n < m_str.size() && IsSpace(m_str[n]))
        ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimRight() {
    while (!m_str.empty() && IsSpace(m_str.back()))
        m_str.pop_back();
    return *this;
}

CString& CString::Trim() {
    // Cutting the end first leaves fewer bytes to move when the front is erased.
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft(char ch) {
    size_t n = 0;
    while (n < m_str.size() && m_str[n] == ch)
        ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimRight(char ch) {
    while (!m_str.empty() && m_str.back() == ch)
        m_str.pop_back();
    return *this;
}

CString& CString::TrimLeft(const char* charSet) {
    size_t n = 0;
    while (n < m_str.size() && InSet(m_str[n], charSet))
        ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimRight(const char* charSet) {
    while (!m_str.empty() && InSet(m_str.back(), charSet))
        m_str.pop_back();
    return *this;
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
    // Most texts fit a small buffer and are formatted once; longer ones a second time at their length.
    char small[256];
    va_list copy;
    // vsnprintf uses up its argument list, so the first pass works on a copy and args stays fresh
    // for a second one.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    // A formatting error leaves the string empty.
    if (n < 0) {
        m_str.clear();
        return;
    }
    // n leaves out the closing zero, so 255 bytes still fit and 256 need the second pass.
    if (static_cast<size_t>(n) < sizeof small) {
        m_str.assign(small, static_cast<size_t>(n));
        return;
    }
    m_str.resize(static_cast<size_t>(n));
    // The extra byte is the closing zero, which lands on the one std::string already keeps behind
    // its text.
    std::vsnprintf(m_str.data(), static_cast<size_t>(n) + 1, format, args);
}

// Grows the text with zero bytes when needed but never shortens it. Changing the string by other
// members can make the pointer invalid.
char* CString::GetBuffer(int minLength) {
    if (minLength > GetLength())
        m_str.resize(static_cast<size_t>(minLength));
    return m_str.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(m_str.c_str()));
    // Can only shorten: a length beyond the current one leaves the text as it is.
    m_str.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

bool CString::LoadString(unsigned id) {
    const char* text = StringTable::Find(id);
    // An unknown id leaves the old text in place.
    if (!text)
        return false;
    m_str = text;
    return true;
}
