/*
 * Builds the 216 colours once, on the first GetWebSafeColors call, and turns that shared table
 * into a palette object on request.
 */
#include "platform/gfx/WebSafePalette.h"

#include <vector>

const std::array<PALETTEENTRY, 216>& GetWebSafeColors() {
    static const std::array<PALETTEENTRY, 216> colors = [] {
        std::array<PALETTEENTRY, 216> c{};
        // Steps 1, 2 and 3 land in entry 36 + 12 + 3 = 51 as 33, 66, 99.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    c[static_cast<size_t>(36 * r + 6 * g + b)] = {static_cast<BYTE>(r * 0x33),
                                                                  static_cast<BYTE>(g * 0x33),
                                                                  static_cast<BYTE>(b * 0x33), 0};
        return c;
    }();
    return colors;
}

BOOL CreateWebSafePalette(CPalette& palette) {
    const auto& colors = GetWebSafeColors();
    // LOGPALETTE already ends in one entry, so 215 more make room for 216.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (colors.size() - 1));
    auto* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(colors.size());
    for (size_t i = 0; i < colors.size(); ++i)
        lp->palPalEntry[i] = colors[i];
    return palette.CreatePalette(lp);
}
