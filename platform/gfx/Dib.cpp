/*
 * Turns a packed bitmap in memory into plain pixel or index arrays with the top row first.
 * ReadDibFormat has to run first: it checks the header against the bytes at hand and fills the
 * DibFormat that the other readers rely on. ReadDibColors then builds the colour table, and
 * DecodeDibPixels joins it with the rows, going through DecodeDibIndexes for 8 bits and fewer and
 * through the channel masks for 16 and 32. Run-length data passes through DecodeRle both when
 * DibBitsPresent checks it and when it is decoded. No state is kept between calls.
 */
#include "platform/gfx/Dib.h"

#include <algorithm>
#include <cstring>

namespace gfx {

namespace {

// Bytes are joined one by one, lowest first, so the address needs no alignment.
DWORD ReadDword(const BYTE* p) {
    return static_cast<DWORD>(p[0] | (p[1] << 8) | (p[2] << 16) | (p[3] << 24));
}
WORD ReadWord(const BYTE* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

// Largest picture accepted: enough for any page, small enough that sizes never overflow; the imaging
// engine and the picture files hold no side longer than 65535.
constexpr long long kMaxPixels = 1LL << 28;
constexpr int kMaxSide = (1 << 16) - 1;

// Position and length of one colour channel inside a pixel: the mask 0x03E0 gives shift 5 and bits
// 5.
struct MaskField {
    int shift = 0;
    int bits = 0;
};

MaskField Field(DWORD mask) {
    MaskField f;
    // An empty mask has no set bit to stop the first loop below, so it must leave here; Scale then
    // gives 0 for the channel.
    if (!mask)
        return f;
    while (!(mask & 1)) {
        mask >>= 1;
        ++f.shift;
    }
    // Counts the first unbroken run of ones only; set bits above a gap are ignored.
    while (mask & 1) {
        mask >>= 1;
        ++f.bits;
    }
    return f;
}

// Brings a channel of any width to 8 bits. Wider channels lose their low bits and narrower ones
// are repeated until 8 bits are filled.
BYTE Scale(DWORD v, const MaskField& f) {
    if (f.bits == 0)
        return 0;
    // A mask of all 32 bits would shift by the word's width.
    v = f.bits >= 32 ? v : (v >> f.shift) & ((1u << f.bits) - 1);
    if (f.bits >= 8)
        return static_cast<BYTE>(v >> (f.bits - 8));
    // Widen by repeating the bits.
    DWORD out = 0;
    int filled = 0;
    // With 5 bits, 10011 becomes 1001110011 after two rounds; filled is 10, so the last shift
    // drops 2 bits and leaves 10011100, or 156. Full intensity thus reaches 255 at each width.
    while (filled < 8) {
        out = (out << f.bits) | v;
        filled += f.bits;
    }
    return static_cast<BYTE>(out >> (filled - 8));
}

// Expands run-length data into indexes; rows are written bottom-up into the top-down output. Without
// an output the stream is only walked. False when a code is cut short or the stream stops before its
// end mark and its last row.
bool DecodeRle(const DibFormat& f, const BYTE* bits, size_t n, BYTE* out, size_t outStride) {
    const bool four = f.compression == BI_RLE4;
    // The stream starts at the bottom row of the picture, and y only ever goes down from there, so
    // the last row of the output is never passed.
    int x = 0, y = f.height - 1;
    size_t i = 0;
    auto put = [&](unsigned idx) {
        // Pixels past the right edge or above the top are dropped, but x still moves on so that
        // later codes keep their place.
        if (out && x < f.width && y >= 0)
            out[static_cast<size_t>(y) * outStride + static_cast<size_t>(x)] = static_cast<BYTE>(idx);
        ++x;
    };
    while (i + 1 < n) {
        BYTE count = bits[i], value = bits[i + 1];
        i += 2;
        if (count > 0) {
            // With 4 bits the two halves of the value alternate, high half first: count 3 and
            // value 0x5A give 5, 10, 5.
            for (int k = 0; k < count; ++k)
                put(four ? ((k & 1) ? (value & 0xF) : (value >> 4)) : value);
            continue;
        }
        switch (value) {
        case 0: // end of line
            x = 0;
            --y;
            break;
        case 1: // end of bitmap
            // Rows not reached yet are left as they were, which is why DecodeDibIndexes clears the
            // output beforehand.
            return true;
        case 2: // move
            if (i + 1 >= n)
                return false;
            x += bits[i];
            y -= bits[i + 1];
            i += 2;
            break;
        default: { // a run of literal pixels, padded to 16 bits
            size_t bytes = four ? (value + 1) / 2 : value;
            // Only the pixel bytes have to be there. A missing pad byte puts i one past n, and the
            // loop condition then ends the walk.
            if (i + bytes > n)
                return false;
            for (int k = 0; k < value; ++k) {
                BYTE b = bits[i + (four ? k / 2 : k)];
                put(four ? ((k & 1) ? (b & 0xF) : (b >> 4)) : b);
            }
            // Five 4-bit pixels take 3 bytes, and i moves on by 4.
            i += (bytes + 1) & ~static_cast<size_t>(1);
            break;
        }
        }
        // The top row has been closed, so the picture is complete even without an end mark and
        // whatever follows is ignored.
        if (y < 0)
            return true;
    }
    // Writers that leave out the end mark still finish the last row.
    return y <= 0;
}

bool IsRle(const DibFormat& f) {
    return f.compression == BI_RLE8 || f.compression == BI_RLE4;
}

// The run-length bytes: as many as the header gives, when it gives a size.
size_t RleBytes(const DibFormat& f, size_t bitsBytes) {
    // A header size larger than the buffer is cut to the buffer, and zero means everything up to
    // its end.
    return std::min(bitsBytes, f.imageBytes ? f.imageBytes : bitsBytes);
}

} // namespace

// Works on a local copy and stores it at the very end, so a false result leaves the caller's
// format untouched.
bool ReadDibFormat(const void* dib, size_t available, DibFormat* format) {
    if (!dib || !format || available < 4)
        return false;
    const BYTE* p = static_cast<const BYTE*>(dib);
    DibFormat f;
    DWORD size = ReadDword(p);
    // The first four bytes give the header's own size, and that alone tells the two layouts apart.
    if (size == sizeof(BITMAPCOREHEADER)) {
        if (available < size)
            return false;
        f.core = true;
        f.headerSize = size;
        f.width = ReadWord(p + 4);
        f.height = ReadWord(p + 6);
        f.bitCount = ReadWord(p + 10);
        if (f.bitCount != 1 && f.bitCount != 4 && f.bitCount != 8 && f.bitCount != 24)
            return false;
        // This header has no colour count, so the table is taken as full: 8 bits mean 256 entries
        // of 3 bytes, 768 in all.
        f.colorCount = f.bitCount <= 8 ? (1 << f.bitCount) : 0;
        f.colorBytes = static_cast<size_t>(f.colorCount) * 3;
        f.tableOffset = size;
    } else if (size >= sizeof(BITMAPINFOHEADER) && size <= 1024) {
        // The size is at least 40 here, so the fixed fields read below lie inside the bytes just
        // checked.
        if (available < size)
            return false;
        f.headerSize = size;
        LONG w = static_cast<LONG>(ReadDword(p + 4));
        LONG h = static_cast<LONG>(ReadDword(p + 8));
        f.bitCount = ReadWord(p + 14);
        f.compression = ReadDword(p + 16);
        DWORD clrUsed = ReadDword(p + 32);
        // The lowest LONG has no positive counterpart, so negating it for a top-down height would
        // overflow.
        if (w <= 0 || h == 0 || h == static_cast<LONG>(0x80000000))
            return false;
        f.width = w;
        f.topDown = h < 0;
        f.height = h < 0 ? -h : h;
        switch (f.bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return false;
        }
        switch (f.compression) {
        case BI_RGB:
            break;
        case BI_RLE8:
            // DecodeRle fills from the bottom row and does not look at topDown, so a top-down
            // run-length picture is refused.
            if (f.bitCount != 8 || f.topDown)
                return false;
            break;
        case BI_RLE4:
            if (f.bitCount != 4 || f.topDown)
                return false;
            break;
        case BI_BITFIELDS:
            if (f.bitCount != 16 && f.bitCount != 32)
                return false;
            break;
        default:
            return false;
        }
        if (clrUsed > 65536)
            return false;
        if (f.bitCount <= 8) {
            f.colorCount = clrUsed ? static_cast<int>(clrUsed) : (1 << f.bitCount);
        } else {
            // A true-colour picture may carry a table too. Its pixels do not use it, but its bytes
            // must be counted to find the rows.
            f.colorCount = static_cast<int>(clrUsed);
        }
        size_t maskBytes = 0;
        if (f.compression == BI_BITFIELDS) {
            // The three masks sit at byte 40: after a 40-byte header, inside the longer ones. Of a header
            // that stops short of their end, they take the bytes that follow it.
            constexpr size_t kMasksEnd = sizeof(BITMAPINFOHEADER) + 12;
            if (size < kMasksEnd) {
                // A 40-byte header gives 12 bytes of masks after it; from 52 bytes on, nothing is
                // added.
                maskBytes = kMasksEnd - size;
                if (available < size + maskBytes)
                    return false;
            }
            for (int i = 0; i < 3; ++i)
                f.masks[i] = ReadDword(p + 40 + 4 * i);
        } else if (f.bitCount == 16) {
            f.masks[0] = 0x7C00;
            f.masks[1] = 0x03E0;
            f.masks[2] = 0x001F;
        } else if (f.bitCount == 32) {
            f.masks[0] = 0xFF0000;
            f.masks[1] = 0x00FF00;
            f.masks[2] = 0x0000FF;
        }
        // With a 40-byte header, masks and no colours, the table offset is 52 and colorBytes is
        // 12, so header size plus colorBytes leads to the rows.
        f.tableOffset = size + maskBytes;
        f.colorBytes = maskBytes + static_cast<size_t>(f.colorCount) * 4;
    } else {
        return false;
    }
    // The product is taken in 64 bits, because two sides of 65535 would not fit an int.
    if (f.width <= 0 || f.height <= 0 || f.width > kMaxSide || f.height > kMaxSide ||
        static_cast<long long>(f.width) * f.height > kMaxPixels)
        return false;
    if (available < f.headerSize + f.colorBytes)
        return false;
    f.stride = DibStride(f.width, f.bitCount);
    // Coded rows have no computable length, so the header's figure is kept, and it may be zero.
    // For plain rows the figure is worked out and the header's own is ignored.
    if (f.compression == BI_RLE8 || f.compression == BI_RLE4)
        f.imageBytes = ReadDword(p + 20);
    else
        f.imageBytes = f.stride * static_cast<size_t>(f.height);
    *format = f;
    return true;
}

// Takes no length, so the format must come from a successful ReadDibFormat on the same bytes.
std::vector<std::uint32_t> ReadDibColors(const void* dib, const DibFormat& f, UINT colorUse,
                                         const std::vector<PALETTEENTRY>* palette) {
    std::vector<std::uint32_t> colors;
    const BYTE* p = static_cast<const BYTE*>(dib) + f.tableOffset;
    for (int i = 0; i < f.colorCount; ++i) {
        if (f.core) {
            const BYTE* e = p + 3 * i;
            colors.push_back((static_cast<std::uint32_t>(e[2]) << 16) | (e[1] << 8) | e[0]);
        } else if (colorUse == DIB_PAL_COLORS) {
            WORD index = ReadWord(p + 2 * i);
            if (palette && index < palette->size()) {
                const PALETTEENTRY& pe = (*palette)[index];
                colors.push_back((static_cast<std::uint32_t>(pe.peRed) << 16) | (pe.peGreen << 8) |
                                 pe.peBlue);
            } else {
                // An index without a palette entry becomes black rather than being skipped, so the
                // later colours keep their positions.
                colors.push_back(0);
            }
        } else {
            const BYTE* e = p + 4 * i;
            colors.push_back((static_cast<std::uint32_t>(e[2]) << 16) | (e[1] << 8) | e[0]);
        }
    }
    return colors;
}

bool DibBitsPresent(const DibFormat& f, const BYTE* bits, size_t bitsBytes) {
    if (!bits)
        return false;
    if (IsRle(f)) {
        size_t n = RleBytes(f, bitsBytes);
        long long pixels = static_cast<long long>(f.width) * f.height;
        // The cheap test comes first: a picture of 1000 by 1000 needs at least 15 coded bytes.
        // Only then is the stream walked, without an output.
        return pixels / kMaxPixelsPerByte <= static_cast<long long>(n) && DecodeRle(f, bits, n, nullptr, 0);
    }
    return bitsBytes >= f.imageBytes;
}

// The output must have room for height rows of outStride bytes, with outStride no less than the
// width.
bool DecodeDibIndexes(const DibFormat& f, const BYTE* bits, size_t bitsBytes, BYTE* out, size_t outStride) {
    if (f.bitCount > 8 || !bits)
        return false;
    if (IsRle(f)) {
        // Run-length codes can skip pixels, and those come out as index 0.
        for (int y = 0; y < f.height; ++y)
            std::memset(out + static_cast<size_t>(y) * outStride, 0, static_cast<size_t>(f.width));
        return DecodeRle(f, bits, RleBytes(f, bitsBytes), out, outStride);
    }
    if (bitsBytes < f.imageBytes)
        return false;
    for (int y = 0; y < f.height; ++y) {
        // Bottom-up rows are turned over here: of three rows, output row 0 comes from stored row
        // 2.
        int srcRow = f.topDown ? y : f.height - 1 - y;
        const BYTE* row = bits + static_cast<size_t>(srcRow) * f.stride;
        BYTE* dst = out + static_cast<size_t>(y) * outStride;
        for (int x = 0; x < f.width; ++x) {
            switch (f.bitCount) {
            case 1:
                // The leftmost pixel is the top bit: x of 10 reads byte 1 shifted down by 5.
                dst[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
                break;
            case 4:
                dst[x] = (x & 1) ? (row[x >> 1] & 0xF) : (row[x >> 1] >> 4);
                break;
            default:
                dst[x] = row[x];
                break;
            }
        }
    }
    return true;
}

bool DecodeDibPixels(const DibFormat& f, const std::vector<std::uint32_t>& colors, const BYTE* bits,
                     size_t bitsBytes, std::uint32_t* out, size_t outStride) {
    // Checked before the index buffer is allocated, so run-length streams are walked twice.
    if (!out || !DibBitsPresent(f, bits, bitsBytes))
        return false;
    if (f.bitCount <= 8) {
        std::vector<BYTE> idx(static_cast<size_t>(f.width) * static_cast<size_t>(f.height));
        if (!DecodeDibIndexes(f, bits, bitsBytes, idx.data(), static_cast<size_t>(f.width)))
            return false;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                BYTE i = idx[static_cast<size_t>(y) * static_cast<size_t>(f.width) + static_cast<size_t>(x)];
                // A table may be shorter than the depth allows; indexes beyond it become black.
                out[static_cast<size_t>(y) * outStride + static_cast<size_t>(x)] =
                    i < colors.size() ? colors[i] : 0;
            }
        return true;
    }
    // For 24 bits the masks are zero and play no part, since that branch below reads its three
    // bytes directly.
    MaskField r = Field(f.masks[0]), g = Field(f.masks[1]), b = Field(f.masks[2]);
    for (int y = 0; y < f.height; ++y) {
        int srcRow = f.topDown ? y : f.height - 1 - y;
        const BYTE* row = bits + static_cast<size_t>(srcRow) * f.stride;
        std::uint32_t* dst = out + static_cast<size_t>(y) * outStride;
        for (int x = 0; x < f.width; ++x) {
            if (f.bitCount == 24) {
                const BYTE* e = row + 3 * x;
                dst[x] = (static_cast<std::uint32_t>(e[2]) << 16) | (e[1] << 8) | e[0];
                continue;
            }
            DWORD v = f.bitCount == 16 ? ReadWord(row + 2 * x) : ReadDword(row + 4 * x);
            dst[x] = (static_cast<std::uint32_t>(Scale(v, r)) << 16) | (Scale(v, g) << 8) | Scale(v, b);
        }
    }
    return true;
}

// Depths other than 1, 4 and 8 give an empty palette.
std::vector<PALETTEENTRY> DefaultDibPalette(int bitCount) {
    std::vector<PALETTEENTRY> pal;
    if (bitCount == 1) {
        pal = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    } else if (bitCount == 4) {
        static const BYTE vga[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                        {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        for (auto& c : vga)
            pal.push_back({c[0], c[1], c[2], 0});
    } else if (bitCount == 8) {
        // A cube of 216 colours in steps of 51, where a colour sits at index 36r + 6g + b.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    pal.push_back(
                        {static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51), 0});
        // Forty greys fill the table up to 256. They run from 6 to 248, as black and white are
        // already in the cube.
        for (int i = 0; i < 40; ++i) {
            BYTE v = static_cast<BYTE>((i + 1) * 255 / 41);
            pal.push_back({v, v, v, 0});
        }
    }
    return pal;
}

} // namespace gfx
