#pragma once
// The 216 colours that every browser shows without dithering: red, green and blue each take the steps
// 00, 33, 66, 99, CC and FF; entry 36 r + 6 g + b for steps r, g, b from 0 to 5.

#include "platform/gfx/GdiObjects.h"

#include <array>

const std::array<PALETTEENTRY, 216>& GetWebSafeColors();
// Fills an empty palette object with the 216 colours (palette version 0x300).
BOOL CreateWebSafePalette(CPalette& palette);
