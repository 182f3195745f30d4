#pragma once
// Captions drawn with two offset coloured copies behind them: raised or sunken captions of buttons and
// rollovers pass (-1, -1) and (+1, +1) with a light and a dark colour, in one order or the other.

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

class CDC;

// Draws the copies at the two offsets (an offset of (0, 0) draws none) and then the text itself in the
// context's text colour; an opaque context first fills the rectangle that all of them cover. The answer
// is that of drawing the text itself.
BOOL DrawShadowedText(CDC* dc, int x, int y, const char* text, int count, int dx1, int dy1, COLORREF color1,
                      int dx2, int dy2, COLORREF color2);
// The rectangle the text covers when drawn at (x, y) with the context's alignment, overhangs included.
BOOL GetTextBounds(CDC* dc, const char* text, int count, CRect* rect, int x, int y);
// The text's height, and the overhang of its first character (A), its width without the overhangs and
// the overhang of its last character (C).
BOOL MeasureTextOverhang(CDC* dc, const char* text, int count, int* height, int widths[3]);
