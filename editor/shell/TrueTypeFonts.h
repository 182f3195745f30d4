#pragma once
// The installed font faces the font dialog offers: scalable TrueType faces only (no bitmap, Type 1 or
// CFF-outline fonts, no faces for vertical writing), by family name, sorted without regard to case.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <vector>

std::vector<CString> GetTrueTypeFaceNames();
// TRUE when the face is one of them (any case).
BOOL IsTrueTypeFace(const char* faceName);
