#include "editor/text/base/HtmlColors.h"

#include "platform/gfx/GdiTypes.h"

namespace {
struct BasicColor {
    const char* name;
    COLORREF value;
};

// By index, as the colour index of a page colour numbers them.
constexpr BasicColor kBasicColors[16] = {
    {"black", RGB(0x00, 0x00, 0x00)}, {"navy", RGB(0x00, 0x00, 0x80)},    {"silver", RGB(0xC0, 0xC0, 0xC0)},
    {"blue", RGB(0x00, 0x00, 0xFF)},  {"maroon", RGB(0x80, 0x00, 0x00)},  {"purple", RGB(0x80, 0x00, 0x80)},
    {"red", RGB(0xFF, 0x00, 0x00)},   {"fuchsia", RGB(0xFF, 0x00, 0xFF)}, {"green", RGB(0x00, 0x80, 0x00)},
    {"teal", RGB(0x00, 0x80, 0x80)},  {"lime", RGB(0x00, 0xFF, 0x00)},    {"aqua", RGB(0x00, 0xFF, 0xFF)},
    {"olive", RGB(0x80, 0x80, 0x00)}, {"gray", RGB(0x80, 0x80, 0x80)},    {"yellow", RGB(0xFF, 0xFF, 0x00)},
    {"white", RGB(0xFF, 0xFF, 0xFF)},
};
} // namespace

COLORREF GetBasicHtmlColor(int index) {
    return index >= 0 && index < 16 ? kBasicColors[index].value : CLR_INVALID;
}

COLORREF GetNearWhiteColor() {
    // Every display this program draws on shows each grey level as it is, so the lightest grey that is
    // not pure white is one step below it.
    return RGB(254, 254, 254);
}

CString GetHtmlColorName(COLORREF color) {
    for (const BasicColor& basic : kBasicColors) {
        if (color == basic.value)
            return basic.name;
    }
    if (color == GetNearWhiteColor())
        return "white";
    CString text;
    text.Format("#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}
