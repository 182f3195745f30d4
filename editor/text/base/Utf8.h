#pragma once
// Characters of UTF-8 text, one at a time, for the text base's readers and writers.

#include <string>
#include <string_view>

// The character at p, advancing p past it. A byte that starts no valid sequence (stray, truncated, a
// surrogate or beyond U+10FFFF) gives U+FFFD and advances by that one byte.
char32_t NextUtf8Char(std::string_view text, size_t& p);
void AppendUtf8(std::string& out, char32_t ch);
