#pragma once
// Reading and writing packed device-independent bitmaps: a header (BITMAPINFOHEADER, its longer
// versions, or the old BITMAPCOREHEADER), a colour table, then the pixel rows. Every size is checked
// against the bytes that are there before anything is read.

#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/GdiTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx {

struct DibFormat {
    int width = 0;
    int height = 0; // always positive; see topDown
    bool topDown = false;
    int bitCount = 0;
    DWORD compression = BI_RGB;
    size_t headerSize = 0;
    bool core = false;      // BITMAPCOREHEADER with RGBTRIPLE colours
    int colorCount = 0;     // entries of the colour table
    size_t colorBytes = 0;  // bytes between the header and the rows (colour table and masks)
    size_t tableOffset = 0; // where the colour table starts, counted from the header's first byte
    DWORD masks[3] = {0, 0, 0};
    size_t stride = 0;     // bytes per row
    size_t imageBytes = 0; // bytes of pixel rows the header describes
};

// Real pictures stay far below this many pixels for each byte of their coded rows; a file above it is
// taken as damaged, so that a few bytes cannot make a reader take gigabytes.
constexpr long long kMaxPixelsPerByte = 1 << 16;

constexpr size_t DibStride(int width, int bitCount) {
    return ((static_cast<size_t>(width) * static_cast<size_t>(bitCount) + 31) / 32) * 4;
}

// Reads the header and works out the layout; false for a damaged or unsupported header, or when the
// header and colour table do not fit in the available bytes. The pixel bytes are not checked here.
bool ReadDibFormat(const void* dib, size_t available, DibFormat* format);

// Whether the bytes hold every row the header describes; a run-length stream must reach its end mark
// or its last row, and code no more than kMaxPixelsPerByte pixels a byte. Asked before the picture's
// memory is taken, so a short file that claims a large picture costs nothing.
bool DibBitsPresent(const DibFormat& format, const BYTE* bits, size_t bitsBytes);

// The colour table as 0x00RRGGBB pixels; DIB_PAL_COLORS indexes into the given palette entries.
std::vector<std::uint32_t> ReadDibColors(const void* dib, const DibFormat& format,
                                         UINT colorUse = DIB_RGB_COLORS,
                                         const std::vector<PALETTEENTRY>* palette = nullptr);

// Decodes the rows into top-down 0x00RRGGBB pixels (outStride counted in pixels). False when the bits
// are shorter than the header says or the format is unknown.
bool DecodeDibPixels(const DibFormat& format, const std::vector<std::uint32_t>& colors, const BYTE* bits,
                     size_t bitsBytes, std::uint32_t* out, size_t outStride);

// Decodes the palette indexes of a 1, 4 or 8-bit bitmap into top-down rows of one byte per pixel.
bool DecodeDibIndexes(const DibFormat& format, const BYTE* bits, size_t bitsBytes, BYTE* out,
                      size_t outStride);

// Writes one row of pixels at 1, 4, 8, 16 (5-5-5), 24 or 32 bits per pixel; palette pictures take the
// index of each pixel from indexOf.
template <class IndexOf>
void EncodeDibRow(const std::uint32_t* pixels, int width, int bitCount, BYTE* out, IndexOf indexOf) {
    switch (bitCount) {
    case 1:
    case 4:
    case 8: {
        size_t stride = DibStride(width, bitCount);
        for (size_t i = 0; i < stride; ++i)
            out[i] = 0;
        for (int x = 0; x < width; ++x) {
            unsigned idx = static_cast<unsigned>(indexOf(x, pixels[x]));
            if (bitCount == 8)
                out[x] = static_cast<BYTE>(idx);
            else if (bitCount == 4)
                out[x / 2] |= static_cast<BYTE>((idx & 0xF) << ((x & 1) ? 0 : 4));
            else if (idx & 1)
                out[x / 8] |= static_cast<BYTE>(0x80 >> (x & 7));
        }
        break;
    }
    case 16:
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = pixels[x];
            unsigned v = (((p >> 19) & 0x1F) << 10) | (((p >> 11) & 0x1F) << 5) | ((p >> 3) & 0x1F);
            out[2 * x] = static_cast<BYTE>(v);
            out[2 * x + 1] = static_cast<BYTE>(v >> 8);
        }
        break;
    case 24:
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = pixels[x];
            out[3 * x] = static_cast<BYTE>(p);
            out[3 * x + 1] = static_cast<BYTE>(p >> 8);
            out[3 * x + 2] = static_cast<BYTE>(p >> 16);
        }
        for (size_t i = static_cast<size_t>(3 * width); i < DibStride(width, 24); ++i)
            out[i] = 0;
        break;
    default:
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = pixels[x];
            out[4 * x] = static_cast<BYTE>(p);
            out[4 * x + 1] = static_cast<BYTE>(p >> 8);
            out[4 * x + 2] = static_cast<BYTE>(p >> 16);
            out[4 * x + 3] = 0;
        }
        break;
    }
}

// Default colour tables for palette bitmaps made from true-colour pixels.
std::vector<PALETTEENTRY> DefaultDibPalette(int bitCount);

} // namespace gfx
