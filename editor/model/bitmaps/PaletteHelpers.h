#pragma once
// The application's 216-colour palette and the questions asked of displays with few colours. A DC
// stands for the window whose client area it draws (nullptr: the screen).

#include "platform/core/Types.h"

class CDC;
class CPalette;

// The application's palette, registered by the application at start-up; nullptr before.
CPalette* GetAppPalette();
void SetAppPalette(CPalette* palette);

// TRUE when the device reports RC_PALETTE in its raster capabilities.
BOOL IsPaletteDevice(CDC* dc = nullptr);
// BITSPIXEL of the device.
int GetColorDepth(CDC* dc = nullptr);
// Selects the application's palette into the DC (as a background palette when asked), realises it and
// answers the palette selected before; nullptr when the application has no palette.
CPalette* SelectAppPalette(CDC* dc, BOOL background);
