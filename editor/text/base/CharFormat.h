#pragma once
// The character- and paragraph-format records that text formats travel in between the text editor, the
// format toolbar, the font dialog and the rich-text reader: a mask of the attributes a record carries and
// their values (sizes and indents in twips). Both keep the byte layout of the rich-edit records, so two
// records compare byte for byte.

#include "platform/core/Types.h"
#include "platform/core/Utf8.h"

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

    // At most 31 bytes, cut before a character that would not fit whole.
    void SetFaceName(const char* face) {
        std::memset(szFaceName, 0, sizeof szFaceName);
        const size_t length = face ? Utf8CutLength(face, sizeof szFaceName - 1) : 0;
        if (length > 0)
            std::memcpy(szFaceName, face, length);
    }
};
static_assert(sizeof(CHARFORMAT) == 60);

enum : DWORD {
    PFM_STARTINDENT = 0x00000001,
    PFM_RIGHTINDENT = 0x00000002,
    PFM_OFFSET = 0x00000004,
    PFM_ALIGNMENT = 0x00000008,
    PFM_TABSTOPS = 0x00000010,
    PFM_NUMBERING = 0x00000020,
};
enum : WORD { PFN_BULLET = 1 };
enum : WORD { PFA_LEFT = 1, PFA_RIGHT = 2, PFA_CENTER = 3, PFA_JUSTIFY = 4 };

// The start indent is that of the first line; the offset is where the other lines stand relative to it.
struct PARAFORMAT {
    UINT cbSize = sizeof(PARAFORMAT);
    DWORD dwMask = 0;
    WORD wNumbering = 0;
    WORD wReserved = 0;
    LONG dxStartIndent = 0;
    LONG dxRightIndent = 0;
    LONG dxOffset = 0;
    WORD wAlignment = 0;
    std::int16_t cTabCount = 0;
    LONG rgxTabs[32] = {};

    bool operator==(const PARAFORMAT& other) const { return std::memcmp(this, &other, sizeof other) == 0; }
};
static_assert(sizeof(PARAFORMAT) == 156);
