// Picture files from outside: damaged and crafted BMP, PNG and GIF files, built byte by byte from their
// published layouts, are read without looking past their bytes and without taking memory for pixels
// they cannot hold.
#include "platform/gfx/Dib.h"
#include "platform/gfx/Imaging.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

// The largest single request for memory while a probe is armed. The process's malloc and realloc come
// through here (the program's own vectors and the libraries' decoders alike); builds with a sanitizer
// keep the sanitizer's allocator and leave the probe out.
#if defined(__SANITIZE_ADDRESS__)
#define VANTREL_ALLOCATION_PROBE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_ALLOCATION_PROBE 0
#endif
#endif
#ifndef VANTREL_ALLOCATION_PROBE
#define VANTREL_ALLOCATION_PROBE 1
#endif

namespace {
std::atomic<bool> g_probeArmed{false};
std::atomic<size_t> g_largestRequest{0};

void Note(size_t size) {
    if (!g_probeArmed.load(std::memory_order_relaxed))
        return;
    size_t seen = g_largestRequest.load(std::memory_order_relaxed);
    while (size > seen && !g_largestRequest.compare_exchange_weak(seen, size))
        ;
}
} // namespace

#if VANTREL_ALLOCATION_PROBE
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_realloc(void* p, size_t size);
void* malloc(size_t size) {
    Note(size);
    return __libc_malloc(size);
}
void* realloc(void* p, size_t size) {
    Note(size);
    return __libc_realloc(p, size);
}
}
#endif

using namespace imaging;

namespace {

// Little-endian byte writer for the fixtures.
struct Bytes {
    std::vector<BYTE> v;
    Bytes& u8(unsigned x) {
        v.push_back(static_cast<BYTE>(x));
        return *this;
    }
    Bytes& u16(unsigned x) { return u8(x & 0xFF).u8(x >> 8); }
    Bytes& u32(std::uint32_t x) { return u16(x & 0xFFFF).u16(x >> 16); }
    Bytes& be32(std::uint32_t x) { return u8(x >> 24).u8((x >> 16) & 0xFF).u8((x >> 8) & 0xFF).u8(x & 0xFF); }
    Bytes& raw(const std::vector<BYTE>& b) {
        v.insert(v.end(), b.begin(), b.end());
        return *this;
    }
    Bytes& zeros(size_t n) {
        v.insert(v.end(), n, 0);
        return *this;
    }
};

// A BITMAPINFOHEADER of headerSize bytes (the fields past 40 are left zero).
Bytes InfoHeader(DWORD headerSize, LONG width, LONG height, WORD bits, DWORD compression, DWORD imageBytes,
                 DWORD colorsUsed = 0) {
    Bytes b;
    b.u32(headerSize).u32(static_cast<DWORD>(width)).u32(static_cast<DWORD>(height)).u16(1).u16(bits);
    b.u32(compression).u32(imageBytes).u32(2835).u32(2835).u32(colorsUsed).u32(0);
    return b.zeros(headerSize > 40 ? headerSize - 40 : 0);
}

// "BM", the file size, two reserved words and the offset of the rows.
std::vector<BYTE> BmpFile(const std::vector<BYTE>& dib, size_t rowsOffset) {
    Bytes f;
    f.u8('B').u8('M').u32(static_cast<DWORD>(14 + dib.size())).u16(0).u16(0);
    f.u32(static_cast<DWORD>(14 + rowsOffset));
    return f.raw(dib).v;
}

Bytes PngChunk(const char* type, const std::vector<BYTE>& data) {
    Bytes c;
    c.be32(static_cast<std::uint32_t>(data.size()));
    std::vector<BYTE> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    c.raw(body);
    c.be32(static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
    return c;
}

// A PNG of one IDAT holding the rows compressed as tightly as zlib can.
std::vector<BYTE> PngFile(std::uint32_t width, std::uint32_t height, int colorType,
                          const std::vector<BYTE>& rows) {
    Bytes ihdr;
    ihdr.be32(width).be32(height).u8(8).u8(static_cast<unsigned>(colorType)).u8(0).u8(0).u8(0);
    std::vector<BYTE> z(compressBound(static_cast<uLong>(rows.size())));
    uLongf zSize = static_cast<uLongf>(z.size());
    EXPECT_EQ(compress2(z.data(), &zSize, rows.data(), static_cast<uLong>(rows.size()), 9), Z_OK);
    z.resize(zSize);
    Bytes f;
    f.raw({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    f.raw(PngChunk("IHDR", ihdr.v).v).raw(PngChunk("IDAT", z).v).raw(PngChunk("IEND", {}).v);
    return f.v;
}

// GIF89a: a 3 x 2 screen with a table of four colours, one frame of the given size whose LZW data codes
// one pixel (clear, index 0, end in 3-bit codes), the trailer.
std::vector<BYTE> GifFile(unsigned width, unsigned height) {
    Bytes g;
    g.raw({'G', 'I', 'F', '8', '9', 'a'}).u16(3).u16(2).u8(0x81).u8(0).u8(0);
    g.raw({0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255});
    g.u8(0x2C).u16(0).u16(0).u16(width).u16(height).u8(0);
    g.u8(2).u8(2).u8(0x44).u8(0x01).u8(0);
    return g.u8(0x3B).v;
}

COLORREF At(const ImageRecord& r, int x, int y) {
    return GetPixelColor(r, y, x);
}

} // namespace

TEST(PictureInput, BitFieldMasksAreReadWhereverTheHeaderEnds) {
    // Two 16-bit 5-6-5 pixels, red then blue, after headers of every length around the masks' end.
    for (DWORD headerSize : {40u, 41u, 44u, 48u, 51u, 52u, 56u, 108u}) {
        SCOPED_TRACE(headerSize);
        Bytes dib = InfoHeader(headerSize, 2, 1, 16, BI_BITFIELDS, 4);
        // The masks take bytes 40 to 51, inside the header or after it.
        dib.v.resize(std::max<size_t>(headerSize, 52));
        const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 4; ++k)
                dib.v[40 + 4 * i + k] = static_cast<BYTE>(masks[i] >> (8 * k));
        size_t rowsAt = dib.v.size();
        dib.u16(0xF800).u16(0x001F);

        ImageRecord r;
        std::vector<BYTE> file = BmpFile(dib.v, rowsAt);
        ASSERT_EQ(LoadMemory(r, file.data(), file.size(), 0), kSuccess);
        EXPECT_EQ(At(r, 0, 0), RGB(255, 0, 0));
        EXPECT_EQ(At(r, 1, 0), RGB(0, 0, 255));

        // The header alone: the masks are not there, and nothing past the header is read.
        gfx::DibFormat f;
        EXPECT_EQ(gfx::ReadDibFormat(dib.v.data(), headerSize, &f), headerSize >= 52);
        std::vector<BYTE> cut = BmpFile({dib.v.begin(), dib.v.begin() + headerSize}, headerSize);
        EXPECT_NE(LoadMemory(r, cut.data(), cut.size(), 0), kSuccess);
    }
}

TEST(PictureInput, AColourMaskOfAllThirtyTwoBitsKeepsItsChannel) {
    struct Case {
        DWORD red, green, blue;
        std::uint32_t pixel;
        COLORREF expected;
    } cases[] = {
        {0xFFFFFFFF, 0x0000FF00, 0x000000FF, 0xAB00CD00, RGB(0xAB, 0xCD, 0x00)},
        {0x00FF0000, 0xFFFFFFFF, 0x000000FF, 0x12345678, RGB(0x34, 0x12, 0x78)},
        {0x00FF0000, 0x0000FF00, 0xFFFFFFFF, 0xEE000000, RGB(0x00, 0x00, 0xEE)},
        {0x80000000, 0x00000001, 0x000000FE, 0x80000001, RGB(0xFF, 0xFF, 0x00)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixel);
        Bytes dib = InfoHeader(40, 1, 1, 32, BI_BITFIELDS, 4);
        dib.u32(c.red).u32(c.green).u32(c.blue).u32(c.pixel);
        std::vector<BYTE> file = BmpFile(dib.v, 52);
        ImageRecord r;
        ASSERT_EQ(LoadMemory(r, file.data(), file.size(), 0), kSuccess);
        EXPECT_EQ(At(r, 0, 0), c.expected);
    }
}

TEST(PictureInput, ShortFilesClaimingLargePicturesAreDamagedBeforeTheirPixelsAreMade) {
    std::vector<BYTE> rle8 = InfoHeader(40, 65535, 4096, 8, BI_RLE8, 0, 2).zeros(8).v;
    Bytes runs;
    runs.u8(255).u8(1).u8(255).u8(2); // two runs, then the file ends on the first of 4096 rows
    rle8.insert(rle8.end(), runs.v.begin(), runs.v.end());
    struct Case {
        const char* name;
        std::vector<BYTE> file;
    } cases[] = {
        {"32-bit BMP", BmpFile(InfoHeader(40, 16384, 16384, 32, BI_RGB, 0).v, 40)},
        {"24-bit BMP", BmpFile(InfoHeader(40, 65535, 4096, 24, BI_RGB, 0).zeros(12).v, 40)},
        {"bit fields",
         BmpFile(InfoHeader(40, 16384, 16384, 16, BI_BITFIELDS, 0).u32(0xF800).u32(0x7E0).u32(0x1F).v, 52)},
        {"cut run lengths", BmpFile(rle8, 48)},
        {"only an end mark",
         BmpFile(InfoHeader(40, 65535, 4096, 8, BI_RLE8, 2, 2).zeros(8).u8(0).u8(1).v, 48)},
        {"RGBA PNG", PngFile(16384, 16384, 6, std::vector<BYTE>(100, 0))},
        {"grey PNG", PngFile(65535, 4096, 0, std::vector<BYTE>(100, 0))},
        {"GIF", GifFile(4000, 60000)},
    };
#if !VANTREL_ALLOCATION_PROBE
    GTEST_SKIP() << "the allocation probe is left out of sanitizer builds";
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LE(c.file.size(), 128u);
        ImageRecord r;
        g_largestRequest = 0;
        g_probeArmed = true;
        int rc = LoadMemory(r, c.file.data(), c.file.size(), 0);
        g_probeArmed = false;
        EXPECT_EQ(rc, kImageDamaged);
        EXPECT_LT(g_largestRequest.load(), size_t{1} << 20);
    }
}

TEST(PictureInput, TightlyPackedFilesStillLoad) {
    // Rows of one colour compress about as far as deflate goes: the size check must let them through.
    const std::uint32_t side = 3000;
    std::vector<BYTE> rows(static_cast<size_t>(side) * (side + 1), 0);
    std::vector<BYTE> png = PngFile(side, side, 0, rows);
    ImageRecord r;
    ASSERT_EQ(LoadMemory(r, png.data(), png.size(), 0), kSuccess);
    EXPECT_EQ(r.width, static_cast<int>(side));
    EXPECT_EQ(At(r, 2999, 2999), RGB(0, 0, 0));

    // Run lengths: rows of nothing but their end of line (the rest of each row is the first colour), and
    // an end mark after the first row.
    Bytes wide = InfoHeader(40, 65535, 64, 8, BI_RLE8, 0, 2).u32(0x0000FF).u32(0x00FF00);
    wide.u8(3).u8(1);
    for (int row = 0; row < 64; ++row)
        wide.u8(0).u8(0);
    std::vector<BYTE> bmp = BmpFile(wide.v, 48);
    ASSERT_EQ(LoadMemory(r, bmp.data(), bmp.size(), 0), kSuccess);
    EXPECT_EQ(At(r, 2, 63), RGB(0, 255, 0));
    EXPECT_EQ(At(r, 3, 63), RGB(0, 0, 255));
    EXPECT_EQ(At(r, 65534, 0), RGB(0, 0, 255));
    Bytes early = InfoHeader(40, 300, 300, 8, BI_RLE8, 0, 2).u32(0x0000FF).u32(0x00FF00);
    early.u8(3).u8(1).u8(0).u8(1);
    bmp = BmpFile(early.v, 48);
    ASSERT_EQ(LoadMemory(r, bmp.data(), bmp.size(), 0), kSuccess);
    EXPECT_EQ(At(r, 2, 299), RGB(0, 255, 0));
    EXPECT_EQ(At(r, 0, 0), RGB(0, 0, 255));
}

TEST(PictureInput, WhatABmpShowsIsWhatItSavesAs) {
    // 5-6-5 pixels (more greens than the engine's 5-5-5 pictures hold) and indexes past a short colour
    // table (drawn black) look the same after the picture is passed on as a DIB, a BMP and a PNG.
    Bytes fiveSixFive = InfoHeader(40, 3, 1, 16, BI_BITFIELDS, 8).u32(0xF800).u32(0x07E0).u32(0x001F);
    fiveSixFive.u16(0x07E0).u16(0x0020).u16(0xFFFF).u16(0);
    Bytes shortTable = InfoHeader(40, 3, 1, 8, BI_RGB, 4, 2).u32(0x102030).u32(0x405060);
    shortTable.u8(1).u8(7).u8(0).u8(0);
    struct Case {
        const char* name;
        std::vector<BYTE> file;
        COLORREF first, second;
    } cases[] = {
        {"5-6-5", BmpFile(fiveSixFive.v, 52), RGB(0, 255, 0), RGB(0, 4, 0)},
        {"short table", BmpFile(shortTable.v, 48), RGB(0x40, 0x50, 0x60), RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageRecord r;
        ASSERT_EQ(LoadMemory(r, c.file.data(), c.file.size(), 0), kSuccess);
        EXPECT_EQ(At(r, 0, 0), c.first);
        EXPECT_EQ(At(r, 1, 0), c.second);
        std::vector<BYTE> dib, bmp, png;
        ASSERT_EQ(ToDib(r, dib), kSuccess);
        ASSERT_EQ(SaveMemory(r, bmp, kFormatBmp, 0, 0), kSuccess);
        ASSERT_EQ(SaveMemory(r, png, kFormatPng, 0, 0), kSuccess);
        ImageRecord fromDib, fromBmp, fromPng;
        ASSERT_EQ(FromDib(fromDib, dib.data(), dib.size()), kSuccess);
        ASSERT_EQ(LoadMemory(fromBmp, bmp.data(), bmp.size(), 0), kSuccess);
        ASSERT_EQ(LoadMemory(fromPng, png.data(), png.size(), 0), kSuccess);
        for (const ImageRecord* back : {&fromDib, &fromBmp, &fromPng})
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(At(*back, x, 0), At(r, x, 0)) << x;
    }
}

TEST(PictureInput, TheTallestPictureLoadedIsOneThatCanBeSaved) {
    // One byte a row of a 1-pixel-wide 8-bit BMP (rows padded to four bytes): 65535 rows load and go
    // through a PNG file; one row more is past what any picture file holds, and is refused.
    for (LONG rows : {65535, 65536}) {
        SCOPED_TRACE(rows);
        Bytes dib = InfoHeader(40, 1, rows, 8, BI_RGB, 0, 2).u32(0x000000).u32(0xFFFFFF);
        dib.zeros(static_cast<size_t>(rows) * 4);
        std::vector<BYTE> file = BmpFile(dib.v, 48);
        ImageRecord r;
        int rc = LoadMemory(r, file.data(), file.size(), 0);
        if (rows > 65535) {
            EXPECT_EQ(rc, kImageDamaged);
            continue;
        }
        ASSERT_EQ(rc, kSuccess);
        std::vector<BYTE> png;
        ASSERT_EQ(SaveMemory(r, png, kFormatPng, 0, 0), kSuccess);
        ImageRecord back;
        ASSERT_EQ(LoadMemory(back, png.data(), png.size(), 0), kSuccess);
        EXPECT_EQ(back.height, rows);
    }
}
