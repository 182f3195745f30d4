#pragma once
// The 216-colour web-safe palette: red outermost, then green, then blue, each of 00, 33, 66, 99, CC, FF;
// entry 36 * r + 6 * g + b for component steps r, g, b of 0 to 5.

#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/GdiTypes.h"

#include <array>

constexpr int kWebPaletteSize = 216;

const std::array<PALETTEENTRY, kWebPaletteSize>& GetWebPaletteEntries();
// Builds the palette object (version 0x300, 216 entries).
BOOL CreateWebPalette(CPalette& palette);
