#pragma once
// UTF-8, the program's one encoding of text. Every reader and writer decodes and encodes through these,
// so they all agree on what a broken sequence is: a byte that starts no well-formed sequence (stray,
// truncated, overlong, a surrogate or beyond U+10FFFF) stands for U+FFFD and is that one byte long.

#include <string>
#include <string_view>

inline constexpr char32_t kUtf8Replacement = 0xFFFD;

// The length (1 to 4) of the well-formed sequence at p, or 0 when the byte there starts none.
size_t Utf8SequenceLength(std::string_view text, size_t p);
// The character at p, advancing p past it; a byte that starts no sequence gives U+FFFD and advances by 1.
char32_t NextUtf8Char(std::string_view text, size_t& p);
// Appends the character; a surrogate or a value beyond U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t ch);
bool IsValidUtf8(std::string_view text);
// The longest length up to maxBytes that does not end inside a sequence.
size_t Utf8CutLength(std::string_view text, size_t maxBytes);
