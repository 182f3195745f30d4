#pragma once
// Private profile (ini) files with the rules programs expect of them: sections and keys compare without
// regard to ASCII letter case, keys and values are trimmed, a value in matching single or double quotes
// loses the quotes, a missing file or key gives the default (its trailing blanks removed), the first of
// two sections or keys of the same name counts. A file name without a folder is looked up in the program
// folder. Writes keep every other line of the file, end lines with CR LF, and replace the file through a
// temp file and a rename under a lock.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <vector>

// Copies the value into the buffer (cut to size - 1 characters) and answers the characters copied.
// A null section lists the section names, a null key the key names of the section, each ended by a NUL,
// with a final NUL; when such a list does not fit, size - 2 is answered.
DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* fileName);
CString GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                const char* fileName);
// The value read as a decimal number (leading blanks and a sign allowed, reading stops at the first
// other character, wrapping modulo 2^32); the default when the key is missing or empty, 0 when the
// value does not start with a number.
UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName);
// The "key=value" lines of a section (comments left out), each ended by a NUL, with a final NUL.
DWORD GetPrivateProfileSection(const char* section, char* buffer, DWORD size, const char* fileName);
std::vector<CString> GetPrivateProfileSection(const char* section, const char* fileName);
// The names of all sections, each ended by a NUL, with a final NUL.
DWORD GetPrivateProfileSectionNames(char* buffer, DWORD size, const char* fileName);
std::vector<CString> GetPrivateProfileSectionNames(const char* fileName);
// Sets a key (the file and the section are created when missing); a null value deletes the key, a null
// key the whole section. FALSE with the last error set when the file cannot be written.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName);
