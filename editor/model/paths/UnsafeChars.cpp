/*
 * Filters a name in place, keeping character order, against a set chosen by mode.
 */
#include "editor/model/paths/UnsafeChars.h"

#include <cstring>

void RemoveUnsafeChars(CString& text, int mode) {
    CString unsafe = "<>&\"";
    if (mode == 1)
        unsafe += "!@#$%^*()-=+{}[];";
    else if (mode != 0)
        unsafe += "/\\:*?%|'";
    std::string kept;
    kept.reserve(static_cast<size_t>(text.GetLength()));
    // strchr also matches the terminating NUL of the set, so without the second test a NUL inside
    // the text would be dropped.
    for (char ch : text.str())
        if (!std::strchr(unsafe.c_str(), ch) || ch == '\0')
            kept += ch;
    text = CString(std::move(kept));
}
