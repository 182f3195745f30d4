/*
 * Keeps a pointer to the application palette, which it does not own, and answers display questions
 * from a DC's capabilities.
 */
#include "editor/model/bitmaps/PaletteHelpers.h"

#include "platform/gfx/DC.h"

namespace {
CPalette* g_appPalette = nullptr;

int ScreenOrDeviceCaps(CDC* dc, int index) {
    if (dc)
        return dc->GetDeviceCaps(index);
    // Without a DC, a temporary one for the screen answers the question.
    CDC screen;
    screen.CreateScreenDC();
    return screen.GetDeviceCaps(index);
}
} // namespace

CPalette* GetAppPalette() {
    return g_appPalette;
}

void SetAppPalette(CPalette* palette) {
    g_appPalette = palette;
}

BOOL IsPaletteDevice(CDC* dc) {
    return (ScreenOrDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0;
}

int GetColorDepth(CDC* dc) {
    return ScreenOrDeviceCaps(dc, BITSPIXEL);
}

CPalette* SelectAppPalette(CDC* dc, BOOL background) {
    // A palette object without a handle counts as none.
    if (!dc || !g_appPalette || !g_appPalette->GetSafeHandle())
        return nullptr;
    CPalette* old = dc->SelectPalette(g_appPalette, background);
    dc->RealizePalette();
    return old;
}
