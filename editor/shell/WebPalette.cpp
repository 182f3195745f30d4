/*
 * Fills the colour table once, on first use, and copies it into a palette object on request, so
 * both functions share one order of entries.
 */
#include "WebPalette.h"

#include <vector>

const std::array<PALETTEENTRY, kWebPaletteSize>& GetWebPaletteEntries() {
    static const std::array<PALETTEENTRY, kWebPaletteSize> table = [] {
        std::array<PALETTEENTRY, kWebPaletteSize> entries{};
        // Steps r = 1, g = 2, b = 3 give index 36 + 12 + 3 = 51 and the colour 33, 66, 99.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    entries[static_cast<size_t>(36 * r + 6 * g + b)] = {static_cast<BYTE>(r * 0x33),
                                                                        static_cast<BYTE>(g * 0x33),
                                                                        static_cast<BYTE>(b * 0x33), 0};
        return entries;
    }();
    return table;
}

BOOL CreateWebPalette(CPalette& palette) {
    // LOGPALETTE carries its entries after the header.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + (kWebPaletteSize - 1) * sizeof(PALETTEENTRY));
    // The header type already contains one entry, so the block adds room for 215 more.
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = kWebPaletteSize;
    const auto& entries = GetWebPaletteEntries();
    for (int i = 0; i < kWebPaletteSize; ++i)
        log->palPalEntry[i] = entries[static_cast<size_t>(i)];
    // Releases a palette the object may still hold before a new one is created in it.
    palette.DeleteObject();
    return palette.CreatePalette(log);
}
