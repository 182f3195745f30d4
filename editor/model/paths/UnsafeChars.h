#pragma once
// Removes the characters that may not stand in page, site and file names.

#include "platform/core/CString.h"

// Always "<", ">", "&" and the double quote; mode 1 also every character of "!@#$%^*()-=+{}[];"; any
// other non-zero mode also the slash, backslash, colon, asterisk, question mark, percent sign, vertical
// bar and apostrophe.
void RemoveUnsafeChars(CString& text, int mode);
