#pragma once
// The program's version resource: the fixed version numbers and the named strings of its string block
// (under "\StringFileInfo\<language><code page>\"), and the translation it lists.

#include "platform/core/Types.h"

#include <utility>
#include <vector>

struct CVersionResource {
    // Most and least significant halves of the file and product versions (4.0.0.63 is 0x00040000 and
    // 0x0000003F).
    DWORD dwFileVersionMS = 0;
    DWORD dwFileVersionLS = 0;
    DWORD dwProductVersionMS = 0;
    DWORD dwProductVersionLS = 0;
    // The translation table: language and code page pairs; empty when the resource has none.
    std::vector<std::pair<WORD, WORD>> translations;
    // The string block's entries as full paths ("\StringFileInfo\040904e4\ProductName") and values.
    std::vector<std::pair<const char*, const char*>> strings;
};

// The program's own version resource.
const CVersionResource& GetProgramVersionResource();
