#pragma once
// The character-format record that text formats travel in between the text editor, the format toolbar
// and the font dialog: a mask of the attributes it carries and their values (size in twips).

#include "platform/core/Types.h"

#include <cstring>

enum : DWORD {
    CFM_BOLD = 0x00000001,
    CFM_ITALIC = 0x00000002,
    CFM_UNDERLINE = 0x00000004,
    CFM_STRIKEOUT = 0x00000008,
    CFM_PROTECTED = 0x00000010,
    CFM_LINK = 0x00000020,
    CFM_CHARSET = 0x08000000,
    CFM_OFFSET = 0x10000000,
    CFM_FACE = 0x20000000,
    CFM_COLOR = 0x40000000,
    CFM_SIZE = 0x80000000,
};
enum : DWORD {
    CFE_BOLD = 0x00000001,
    CFE_ITALIC = 0x00000002,
    CFE_UNDERLINE = 0x00000004,
    CFE_STRIKEOUT = 0x00000008,
    CFE_PROTECTED = 0x00000010,
    CFE_LINK = 0x00000020,
    CFE_AUTOCOLOR = 0x40000000,
};

struct CHARFORMAT {
    UINT cbSize = sizeof(CHARFORMAT);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0; // twips
    LONG yOffset = 0;
    COLORREF crTextColor = 0;
    BYTE bCharSet = 0;
    BYTE bPitchAndFamily = 0;
    char szFaceName[32] = {};

    void SetFaceName(const char* face) {
        std::strncpy(szFaceName, face ? face : "", sizeof szFaceName - 1);
        szFaceName[sizeof szFaceName - 1] = '\0';
    }
};
static_assert(sizeof(CHARFORMAT) == 60);
