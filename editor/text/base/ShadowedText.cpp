/*
 * Draws a caption as two shifted coloured copies with the text itself on top, and works out the
 * rectangle they cover. The text extent is first split into the overhangs of the end characters
 * and the width between them. The bounds follow from that split and the context's alignment, and
 * drawing widens them by the offsets to fill an opaque background. The context's text colour and
 * background mode are put back before a drawing call ends.
 */
#include "editor/text/base/ShadowedText.h"

#include "platform/core/Utf8.h"
#include "platform/gfx/DC.h"

#include <algorithm>
#include <string_view>

namespace {
// The first and the last character of UTF-8 text.
void EndCharacters(const char* text, int count, UINT* first, UINT* last) {
    std::string_view bytes(text, static_cast<size_t>(count));
    size_t p = 0;
    *first = NextUtf8Char(bytes, p);
    // The count must be above zero here, or this index would wrap. Stepping back over continuation
    // bytes (10xxxxxx) finds the last character's lead byte: in 61 C3 A9 it goes from A9 to C3.
    size_t start = bytes.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(bytes[start]) & 0xC0) == 0x80)
        --start;
    *last = NextUtf8Char(bytes, start);
}
} // namespace

BOOL MeasureTextOverhang(CDC* dc, const char* text, int count, int* height, int widths[3]) {
    CSize extent;
    if (!dc || !text || count < 0 || !dc->GetTextExtentPoint32(text, count, &extent))
        return FALSE;
    *height = extent.cy;
    int a = 0, c = 0;
    if (count > 0) {
        UINT first = 0, last = 0;
        EndCharacters(text, count, &first, &last);
        ABC abc{};
        // A font without these widths has no overhang.
        if (first <= 0xFFFF && dc->GetCharABCWidths(first, first, &abc))
            a = abc.abcA;
        if (last <= 0xFFFF && dc->GetCharABCWidths(last, last, &abc))
            c = abc.abcC;
    }
    widths[0] = a;
    // The three widths add up to the extent: 50 with overhangs of -2 and -1 leaves 53 for the
    // middle.
    widths[1] = extent.cx - a - c;
    widths[2] = c;
    return TRUE;
}

BOOL GetTextBounds(CDC* dc, const char* text, int count, CRect* rect, int x, int y) {
    int height = 0;
    int widths[3];
    if (!rect || !MeasureTextOverhang(dc, text, count, &height, widths))
        return FALSE;
    UINT align = dc->GetTextAlign();
    // TA_CENTER contains the bit of TA_RIGHT, so it serves as the mask and the masked value is
    // compared whole; TA_BASELINE does the same for the vertical choice.
    if ((align & TA_CENTER) == TA_RIGHT)
        x -= widths[1];
    else if ((align & TA_CENTER) == TA_CENTER)
        x -= static_cast<int>(static_cast<unsigned>(widths[1]) / 2);
    if ((align & TA_BASELINE) == TA_BOTTOM) {
        y -= height;
    } else if ((align & TA_BASELINE) == TA_BASELINE) {
        TEXTMETRIC tm{};
        if (dc->GetTextMetrics(&tm))
            y -= tm.tmAscent;
    }
    // A negative overhang is ink outside the extent and widens the box: an extent of 50 with
    // overhangs of -2 and -1 runs from x - 2 to x + 51.
    rect->left = x + std::min(widths[0], 0);
    rect->right = x + widths[0] + widths[1] + std::max(widths[2], 0);
    rect->top = y;
    rect->bottom = y + height;
    return TRUE;
}

BOOL DrawShadowedText(CDC* dc, int x, int y, const char* text, int count, int dx1, int dy1, COLORREF color1,
                      int dx2, int dy2, COLORREF color2) {
    if (!dc)
        return FALSE;
    const COLORREF textColor = dc->GetTextColor();
    const int mode = dc->GetBkMode();
    CRect bounds;
    if (mode == OPAQUE && GetTextBounds(dc, text, count, &bounds, x, y)) {
        bounds.left += std::min({dx1, dx2, 0});
        bounds.right += std::max({dx1, dx2, 0});
        bounds.top += std::min({dy1, dy2, 0});
        bounds.bottom += std::max({dy1, dy2, 0});
        dc->ExtTextOut(0, 0, ETO_OPAQUE, &bounds, "", 0);
    }
    // From here on no copy may paint its own background, or it would wipe out what was drawn
    // beneath it.
    dc->SetBkMode(TRANSPARENT);
    if (dx1 != 0 || dy1 != 0) {
        dc->SetTextColor(color1);
        dc->TextOut(x + dx1, y + dy1, text, count);
    }
    if (dx2 != 0 || dy2 != 0) {
        dc->SetTextColor(color2);
        dc->TextOut(x + dx2, y + dy2, text, count);
    }
    dc->SetTextColor(textColor);
    BOOL result = dc->TextOut(x, y, text, count);
    dc->SetBkMode(mode);
    return result;
}
