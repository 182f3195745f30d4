#pragma once
// Drawing and conversion of packed DIBs (the header arithmetic and the archive form are in DIBObject.h):
// painting a DIB, turning device bitmaps into DIBs and back, and the painting and loading that a DIB
// holder offers.

#include "editor/model/bitmaps/DIBObject.h"

#include "platform/core/Geometry.h"

class CDC;
class CBitmap;

// Paints the DIB's source rectangle into the destination. Equal sizes or the unscaled flag copy pixels
// one to one (the raster operation is then not used); otherwise the picture is stretched with the
// raster operation. The palette, when given, is selected as a background palette for the paint.
// The result is the number of lines painted; 0 for an empty or incomplete DIB.
int PaintDIB(CDC* dc, const CRect& destination, const CPackedDIB& dib, const CRect& source,
             const CDIBPalette* palette, BOOL unscaled, DWORD rop);

// A packed DIB of the bitmap's pixels (1 bit per pixel for monochrome bitmaps, else 32); empty on failure.
CPackedDIB BitmapToDIB(CBitmap* bitmap);
// A new device bitmap made from the DIB, owned by the caller; nullptr for an empty or damaged DIB.
CBitmap* DIBToBitmap(const CPackedDIB& dib);

// What a DIB holder paints: its DIB with the hue turned by the angle, stretched into the rectangle.
void PaintHueShifted(const CDIBObject& holder, CDC* dc, const CRect& rect, int hueAngle);
// The DIB fitted into the rectangle with its proportions kept, centred, then PaintHueShifted.
void PaintFitted(const CDIBObject& holder, CDC* dc, const CRect& rect, int hueAngle);
// Both rectangles normalised; the source painted one to one with the holder's palette.
int PaintRect(const CDIBObject& holder, CDC* dc, const CRect& destination, const CRect& source);
// The top of the DIB, as high as the rectangle (used to tile backgrounds).
void PaintTop(const CDIBObject& holder, CDC* dc, const CRect& rect);
// Loads a picture file into the holder as an 8-bit DIB; 0 on success, 1 on failure, as SetDIB answers
// (WriteDIBToArchive answers 1 for success).
int LoadDIBFile(CDIBObject& holder, const char* path);
