/*
 * Exercises the imaging functions on small synthetic pictures whose colours can be worked out by
 * hand. The helper builders make an ImageRecord, the function under test saves, converts or alters
 * it, and the result is compared with the source, mostly by colour through At. File tests write
 * into a TempFolder of their own, and GIF output is also checked with an outside decoder, so that
 * matching mistakes in writer and reader cannot hide each other. The save options are shared
 * state, so the test that changes them puts the defaults back.
 */
#include "platform/gfx/Imaging.h"

#include "PicTool.h"
#include "platform/gfx/DC.h"
#include "platform/gfx/Dib.h"

#include <Magick++.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>

using namespace imaging;

namespace {

// Takes x before y like the rest of the tests, while GetPixelColor wants the row first. The result
// is a COLORREF with red in the low byte, whereas the stored pixels are 0xRRGGBB, so the two forms
// must not be compared directly.
COLORREF At(const ImageRecord& r, int x, int y) {
    return GetPixelColor(r, y, x);
}

// A true-colour picture with a different colour in every pixel.
ImageRecord Gradient(int w, int h) {
    // Red follows x, green follows y and blue follows their sum, each modulo 256. Pixel (3, 3) is
    // red 111, green 159, blue 66. As 37 and 53 are odd, no colour repeats while both sides are at
    // most 256, so a swapped or shifted pixel shows up.
    ImageRecord r;
    EXPECT_EQ(Create(r, w, h, 24), kSuccess);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            r.pixels[r.Index(x, y)] = static_cast<std::uint32_t>(
                ((x * 37) & 0xFF) << 16 | ((y * 53) & 0xFF) << 8 | ((x + y) * 11 & 0xFF));
    return r;
}

// A palette picture whose pixels use the palette entries in turn.
ImageRecord PalettePicture(int w, int h, int bpp) {
    ImageRecord r;
    // Entries are in RGBQUAD order, blue first: entry 5 is blue 35, green 250, red 15. The index
    // step of 5 shares no factor with a power of two, so any n pixels in a row use every entry
    // once; at 4 bits the indexes run 0, 5, 10, 15, 4 and so on.
    int n = 1 << bpp;
    std::vector<RGBQUAD> pal;
    for (int i = 0; i < n; ++i)
        pal.push_back({static_cast<BYTE>(i * 7), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 3), 0});
    EXPECT_EQ(Create(r, w, h, bpp, pal.data(), n), kSuccess);
    for (size_t i = 0; i < r.indexes.size(); ++i)
        r.indexes[i] = static_cast<BYTE>((i * 5) % static_cast<size_t>(n));
    return r;
}

std::string ReadBytes(const std::string& path) {
    // Binary mode keeps the byte count exact. A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // caller opens the path again.
    std::ofstream(path, std::ios::binary) << bytes;
}

int CountFiles(const std::string& folder) {
    int n = 0;
    DIR* d = opendir(folder.c_str());
    // readdir also returns the folder itself and its parent, which are left out of the count;
    // subfolders do count.
    while (dirent* e = readdir(d))
        n += std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0;
    closedir(d);
    return n;
}

TEST(ImagingFiles, LosslessFormatsRoundTripEveryPixel) {
    TempFolder dir;
    struct Case {
        int format;
        const char* name;
        int bpp;
    };
    // A width of 13 makes rows end awkwardly: 13 bits leave three spare bits in the second byte,
    // 13 nibbles end in half a byte, and 39 bytes of 24-bit pixels need one byte of padding in a
    // BMP.
    for (Case c :
         {Case{kFormatPng, "a.png", 24}, Case{kFormatBmp, "a.bmp", 24}, Case{kFormatPng, "p8.png", 8},
          Case{kFormatPng, "p4.png", 4}, Case{kFormatPng, "p1.png", 1}, Case{kFormatBmp, "p8.bmp", 8},
          Case{kFormatBmp, "p4.bmp", 4}, Case{kFormatGif, "p8.gif", 8}, Case{kFormatGif, "p1.gif", 1},
          Case{kFormatBmp, "t32.bmp", 32}}) {
        ImageRecord src = c.bpp > 8 ? Gradient(13, 7) : PalettePicture(13, 7, c.bpp);
        if (c.bpp == 32) {
            // Source and destination are the same record, so the conversion has to finish reading
            // the old pixels before it replaces them.
            ASSERT_EQ(ChangeColorResolution(src, src, 32, 0), kSuccess);
        }
        std::string path = dir.File(c.name);
        ASSERT_EQ(SaveFile(src, path.c_str(), c.format, 0, 0), kSuccess) << c.name;
        FileInfo info;
        // The information call reads the file on its own, before any load, and must agree with
        // what LoadFile reports afterwards.
        ASSERT_EQ(GetFileInfo(path.c_str(), &info), kSuccess) << c.name;
        EXPECT_EQ(info.format, c.format) << c.name;
        EXPECT_EQ(info.width, 13);
        EXPECT_EQ(info.bitsPerPixel, c.bpp) << c.name;
        ImageRecord back;
        ASSERT_EQ(LoadFile(back, path.c_str(), 0), kSuccess) << c.name;
        EXPECT_EQ(back.bitsPerPixel, c.bpp) << c.name;
        ASSERT_EQ(back.width, 13);
        ASSERT_EQ(back.height, 7);
        // Colours are compared instead of indexes, so a reader may order the palette differently
        // and still pass.
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(At(back, x, y), At(src, x, y)) << c.name << " at " << x << "," << y;
    }
}

TEST(ImagingFiles, JpegKeepsTheSizeAndLooksAlikeAndQualityMatters) {
    TempFolder dir;
    ImageRecord src;
    ASSERT_EQ(Create(src, 64, 48, 24), kSuccess);
    // The edge at x = 32 falls on a border of the 8 x 8 JPEG blocks, and of 16 x 16 ones too, so
    // each block holds a single colour and loses little in compression.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            src.pixels[src.Index(x, y)] = x < 32 ? 0xC04020u : 0x2060E0u;
    std::string best = dir.File("best.jpg"), small = dir.File("small.jpg");
    // The last argument works as a loss factor: 2 must give a bigger file than 200.
    ASSERT_EQ(SaveFile(src, best.c_str(), kFormatJpeg, 24, 2), kSuccess);
    ASSERT_EQ(SaveFile(src, small.c_str(), kFormatJpeg, 24, 200), kSuccess);
    EXPECT_GT(ReadBytes(best).size(), ReadBytes(small).size());
    ImageRecord back;
    ASSERT_EQ(LoadFile(back, best.c_str(), 0), kSuccess);
    EXPECT_EQ(back.bitsPerPixel, 24);
    EXPECT_EQ(back.width, 64);
    // The sample lies well inside the left half, so the tolerance of 6 only has to absorb colour
    // conversion and rounding.
    COLORREF c = At(back, 10, 10);
    EXPECT_NEAR(GetRValue(c), 0xC0, 6);
    EXPECT_NEAR(GetGValue(c), 0x40, 6);
    EXPECT_NEAR(GetBValue(c), 0x20, 6);

    // A grey picture is written and read back as a grey 8-bit picture.
    ImageRecord grey = Gradient(16, 16);
    ASSERT_EQ(Grayscale(grey), kSuccess);
    std::string g = dir.File("grey.jpg");
    ASSERT_EQ(SaveFile(grey, g.c_str(), kFormatJpeg, 0, 2), kSuccess);
    // The record still holds the 24-bit picture from before, so the load must replace depth and
    // palette as well as pixels.
    ASSERT_EQ(LoadFile(back, g.c_str(), 0), kSuccess);
    EXPECT_EQ(back.bitsPerPixel, 8);
    EXPECT_TRUE(IsGrayscale(back));
}

TEST(ImagingFiles, PrintingColoursAreReadAsScreenColours) {
    TempFolder dir;
    std::string path = dir.File("cmyk.jpg");
    // Comes first because this test builds Magick objects itself instead of going through the
    // imaging functions.
    Startup();
    {
        // Pure red becomes no cyan, full magenta and full yellow. A reader that took those
        // channels for RGB would not return red. The prefix in the write call fixes the format
        // whatever the file extension.
        Magick::Image image(Magick::Geometry(8, 8), Magick::Color("#ff0000"));
        image.colorSpace(Magick::CMYKColorspace);
        image.quality(95);
        image.write("JPEG:" + path);
    }
    ImageRecord r;
    ASSERT_EQ(LoadFile(r, path.c_str(), 0), kSuccess);
    COLORREF c = At(r, 4, 4);
    // Wide limits, since both the change of colour space and the JPEG compression shift the values
    // a little.
    EXPECT_GT(GetRValue(c), 200);
    EXPECT_LT(GetGValue(c), 60);
    EXPECT_LT(GetBValue(c), 60);
}

TEST(ImagingFiles, MemoryImagesRoundTrip) {
    ImageRecord src = Gradient(9, 4);
    std::vector<BYTE> png;
    ASSERT_EQ(SaveMemory(src, png, kFormatPng, 0, 0), kSuccess);
    // A PNG signature alone is 8 bytes, so anything useful must be longer.
    ASSERT_GT(png.size(), 8u);
    ImageRecord back;
    ASSERT_EQ(LoadMemory(back, png.data(), png.size(), 0), kSuccess);
    // PNG is lossless at 24 bits, so the raw pixel vectors can be compared whole.
    EXPECT_EQ(back.pixels, src.pixels);
    FileInfo info;
    ASSERT_EQ(GetMemoryInfo(png.data(), png.size(), &info), kSuccess);
    EXPECT_EQ(info.format, kFormatPng);
}

TEST(ImagingFiles, TransparentGifIsReadByAnIndependentDecoder) {
    TempFolder dir;
    ImageRecord p = PalettePicture(10, 6, 4);
    p.flags |= kFlagTransparent;
    // The index bit marks the value as palette entry 2 and not as an RGB colour. Both slots are
    // set alike, together with the flag.
    p.transparentColor[0] = p.transparentColor[1] = kPaletteIndexBit | 2;
    std::string path = dir.File("t.gif");
    ASSERT_EQ(SaveFile(p, path.c_str(), kFormatGif, 0, 0), kSuccess);
    PicFacts f = ReadWithPicTool("gif", path);
    // The message is only evaluated when the check fails, so the error entry is not touched on a
    // good decode.
    ASSERT_EQ(f.count("error"), 0u) << f["error"][0];
    EXPECT_EQ(FactInt(f, "transparent"), 2);
    EXPECT_EQ(FactInt(f, "image", 0), 10);
    // Raw indexes are compared here, so the writer must keep the palette order and not merely the
    // colours.
    ASSERT_EQ(f["pixels"].size(), p.indexes.size());
    for (size_t i = 0; i < p.indexes.size(); ++i)
        ASSERT_EQ(std::stoi(f["pixels"][i]), p.indexes[i]) << i;
    // Read back: transparent, colour as a palette index.
    ImageRecord back;
    ASSERT_EQ(LoadFile(back, path.c_str(), 0), kSuccess);
    EXPECT_TRUE(back.IsTransparent());
    EXPECT_EQ(back.transparentColor[0], kPaletteIndexBit | 2);

    // The save options' transparent colour, an RGB value, picks the entry of that colour; an opaque
    // picture writes no transparency at all.
    SaveOptions opt;
    GetSaveOptions(&opt);
    opt.flags |= SaveOptions::kTransparentColor;
    // Entry 5 resolves to RGB(15, 250, 35). The picture itself still names entry 2, so getting 5
    // back shows that the option takes precedence.
    opt.transparentColor = ResolveColor(p, kPaletteIndexBit | 5);
    SetSaveOptions(opt);
    ASSERT_EQ(SaveFile(p, path.c_str(), kFormatGif, 0, 0), kSuccess);
    EXPECT_EQ(FactInt(ReadWithPicTool("gif", path), "transparent"), 5);
    // The option stays set, yet nothing transparent is written: it only chooses the colour for a
    // picture that carries the flag.
    p.flags = 0;
    ASSERT_EQ(SaveFile(p, path.c_str(), kFormatGif, 0, 0), kSuccess);
    EXPECT_EQ(FactInt(ReadWithPicTool("gif", path), "transparent"), -1);
    // The options outlive this test, and later saves would pick them up.
    SetSaveOptions(SaveOptions());
}

TEST(ImagingFiles, LargeGifCompressesAndDecodes) {
    // Enough pixels to fill the code table several times.
    TempFolder dir;
    ImageRecord src = Gradient(300, 200);
    ASSERT_EQ(ChangeColorResolution(src, src, 8, kColorOptimizedPalette | 0x10000), kSuccess);
    std::string path = dir.File("big.gif");
    ASSERT_EQ(SaveFile(src, path.c_str(), kFormatGif, 0, 0), kSuccess);
    PicFacts f = ReadWithPicTool("gif", path);
    ASSERT_EQ(f.count("error"), 0u) << f["error"][0];
    ASSERT_EQ(f["pixels"].size(), src.indexes.size());
    // GIF codes stop at 12 bits, so a table holds at most 4096 entries. With 60,000 pixels, a slip
    // in the code width or a table reset would spoil the indexes that follow.
    for (size_t i = 0; i < src.indexes.size(); ++i)
        ASSERT_EQ(std::stoi(f["pixels"][i]), src.indexes[i]) << i;
}

TEST(ImagingFiles, DamagedFilesFailCleanlyAndLeaveThePictureAlone) {
    TempFolder dir;
    ImageRecord good = Gradient(20, 20);
    std::vector<BYTE> png, gif, jpg, bmp;
    ImageRecord pal = PalettePicture(20, 20, 8);
    ASSERT_EQ(SaveMemory(good, png, kFormatPng, 0, 0), kSuccess);
    ASSERT_EQ(SaveMemory(pal, gif, kFormatGif, 0, 0), kSuccess);
    ASSERT_EQ(SaveMemory(good, jpg, kFormatJpeg, 0, 20), kSuccess);
    ASSERT_EQ(SaveMemory(good, bmp, kFormatBmp, 0, 0), kSuccess);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Returns the first n bytes; n must not exceed the size of the vector.
    auto cut = [](const std::vector<BYTE>& v, size_t n) {
        return std::string(v.begin(), v.begin() + static_cast<long>(n));
    };
    std::string garbage(3000, '\0');
    // The bytes come from a formula, so each run sees the same ones. They start 00 DD BB, which
    // matches no picture signature.
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919) >> 3);
    // Keeps the 14-byte file header and the 40-byte information header. Bytes 18 to 21 are the
    // width, low byte first, so 20 turns into 0x7F0000FF, which must be refused without trying to
    // hold such a picture.
    std::string hugeBmp = cut(bmp, 54);
    hugeBmp[18] = '\xFF'; // width 0x7FFF.. far beyond what the file holds
    hugeBmp[21] = '\x7F';
    std::string corruptPng(png.begin(), png.end());
    corruptPng[40] ^= 0x55; // a changed byte in the compressed rows
    // The cuts fall at different stages of reading: 30 bytes end inside the PNG header chunk,
    // which runs to byte 33; 6 bytes are a bare GIF signature; and the BMP without its last 100
    // bytes lacks almost two of its 60-byte rows.
    const Case cases[] = {
        {"empty.png", ""},
        {"header-only.png", cut(png, 30)},
        {"half.png", cut(png, png.size() / 2)},
        {"crc.png", corruptPng},
        {"half.gif", cut(gif, gif.size() / 2)},
        {"signature.gif", cut(gif, 6)},
        {"half.jpg", cut(jpg, 100)},
        {"short.bmp", cut(bmp, 30)},
        {"rows-missing.bmp", cut(bmp, bmp.size() - 100)},
        {"huge.bmp", hugeBmp},
        {"garbage.bin", garbage},
        {"text.gif", "GIF89a but not really a picture"},
    };
    for (const Case& c : cases) {
        std::string path = dir.File(c.name);
        WriteBytes(path, c.bytes);
        // Differs from the damaged pictures in size, and from most in depth, so a load that stored
        // its header fields before failing would be noticed.
        ImageRecord r = PalettePicture(3, 3, 4);
        ImageRecord before = r;
        int rc = LoadFile(r, path.c_str(), 0);
        EXPECT_NE(rc, kSuccess) << c.name;
        EXPECT_STRNE(ResultText(rc), "") << c.name;
        EXPECT_EQ(r.indexes, before.indexes) << c.name;
        EXPECT_EQ(r.width, 3) << c.name;
        FileInfo info;
        (void)GetFileInfo(path.c_str(), &info); // must not crash either
    }
    ImageRecord r;
    EXPECT_EQ(LoadFile(r, dir.File("missing.png").c_str(), 0), kFileNotFound);
    // The folder exists, so this must count as a read failure and not as a missing file.
    EXPECT_EQ(LoadFile(r, dir.path.c_str(), 0), kFileRead);
}

TEST(ImagingFiles, AFailedSaveLeavesNoFileBehind) {
    TempFolder dir;
    ImageRecord src = Gradient(4, 4);
    EXPECT_EQ(SaveFile(src, dir.File("no/such/folder/x.png").c_str(), kFormatPng, 0, 0), kFileWrite);
    // An unsupported format has to be turned down without leaving an empty file under the name.
    EXPECT_EQ(SaveFile(src, dir.File("x.tif").c_str(), kFormatTiff, 0, 0), kNotSupported);
    ImageRecord empty;
    EXPECT_EQ(SaveFile(empty, dir.File("e.png").c_str(), kFormatPng, 0, 0), kNoBitmap);
    // Covers all three failed saves at once, including leftover temporary files or folders made on
    // the way.
    EXPECT_EQ(CountFiles(dir.path), 0);
}

// Colours.

TEST(ImagingColor, ReductionKeepsExactColoursWhenTheyFit) {
    ImageRecord src;
    ASSERT_EQ(Create(src, 8, 8, 24), kSuccess);
    const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF};
    for (size_t i = 0; i < src.pixels.size(); ++i)
        src.pixels[i] = colours[i % 5];
    ImageRecord out;
    ASSERT_EQ(ChangeColorResolution(src, out, 8, kColorOptimizedPalette), kSuccess);
    EXPECT_EQ(out.bitsPerPixel, 8);
    // The palette holds only the colours in use and is not padded to 256 entries.
    EXPECT_EQ(out.palette.size(), 5u);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(At(out, x, y), At(src, x, y));
    // Back to true colour: the same pixels.
    ImageRecord tc;
    ASSERT_EQ(ChangeColorResolution(out, tc, 24, 0), kSuccess);
    // Nothing was approximated on the way down to 8 bits, so the way back restores the source
    // exactly.
    EXPECT_EQ(tc.pixels, src.pixels);
}

TEST(ImagingColor, ManyColoursGetAPaletteAndTheTransparentColourKeepsItsEntry) {
    ImageRecord src = Gradient(40, 40);
    src.pixels[0] = 0xFF00FF;
    src.pixels[1] = 0xFE00FE; // near the transparent colour, yet not it
    src.flags |= kFlagTransparent;
    // The reduction must reserve an entry for this colour. The neighbour 0xFE00FE differs by only
    // 1 in red and blue, and would turn transparent if it were mapped to that entry.
    src.transparentColor[0] = src.transparentColor[1] = RGB(255, 0, 255);
    for (DWORD options :
         {DWORD{kColorOptimizedPalette}, DWORD{kColorOptimizedPalette | 0x10000}, DWORD{kColorWebPalette},
          DWORD{kColorWebPalette | 0x10000}, DWORD{kColorFixedPalette}}) {
        ImageRecord out;
        ASSERT_EQ(ChangeColorResolution(src, out, 8, options), kSuccess) << options;
        EXPECT_LE(out.palette.size(), 256u);
        EXPECT_EQ(At(out, 0, 0), RGB(255, 0, 255)) << options;
        EXPECT_NE(At(out, 1, 0), RGB(255, 0, 255)) << options;
        // Returns a palette index with the index bit set, which ResolveColor turns back into the
        // colour.
        COLORREF m = MatchPaletteColor(out, RGB(255, 0, 255));
        EXPECT_TRUE(m & kPaletteIndexBit);
        EXPECT_EQ(ResolveColor(out, m), RGB(255, 0, 255));
        // Columns 0 and 1 are skipped because of the two planted pixels. Of the other 1520, fewer
        // than 40 may be off by more than 64 in red or green; blue is not checked.
        int mismatch = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 2; x < 40; ++x) {
                COLORREF a = At(out, x, y), b = At(src, x, y);
                mismatch +=
                    std::abs(GetRValue(a) - GetRValue(b)) > 64 || std::abs(GetGValue(a) - GetGValue(b)) > 64;
            }
        EXPECT_LT(mismatch, 40) << options;
    }
    ImageRecord web;
    ASSERT_EQ(ChangeColorResolution(Gradient(4, 4), web, 8, kColorWebPalette), kSuccess);
    // The web palette is a cube of 6 x 6 x 6 colours, and without a transparent colour nothing is
    // added to it.
    EXPECT_EQ(web.palette.size(), 216u);
}

TEST(ImagingColor, OneBitAndSixteenBit) {
    ImageRecord src = Gradient(16, 16);
    ImageRecord bw;
    ASSERT_EQ(ChangeColorResolution(src, bw, 1, 0), kSuccess);
    EXPECT_EQ(bw.bitsPerPixel, 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            COLORREF c = At(bw, x, y);
            EXPECT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 255));
        }
    ImageRecord hi;
    ASSERT_EQ(ChangeColorResolution(src, hi, 16, 0), kSuccess);
    EXPECT_EQ(hi.bitsPerPixel, 16);
    // Five-bit red is widened by repeating its top three bits at the bottom: 13 becomes 104 + 3 =
    // 107, whose low three bits and high three bits are both 3. Filling with zeros would give 104
    // and never reach 255.
    EXPECT_EQ(GetRValue(At(hi, 3, 3)) & 7, GetRValue(At(hi, 3, 3)) >> 5);
    EXPECT_EQ(ChangeColorResolution(src, hi, 7, 0), kInvalidParameter);
}

TEST(ImagingColor, PaletteQueries) {
    ImageRecord p = PalettePicture(4, 4, 4);
    EXPECT_EQ(ResolveColor(p, kPaletteIndexBit | 5), RGB(5 * 3, 255 - 5, 5 * 7));
    // An index past the end resolves to the last entry, here 15.
    EXPECT_EQ(ResolveColor(p, kPaletteIndexBit | 255), ResolveColor(p, kPaletteIndexBit | 15));
    // Without a palette there is nothing to look up, so the value comes back unchanged, index bit
    // included.
    EXPECT_EQ(ResolveColor(Gradient(2, 2), kPaletteIndexBit | 5), kPaletteIndexBit | 5);
    EXPECT_EQ(MatchPaletteColor(p, RGB(5 * 3, 250, 35)), kPaletteIndexBit | 5);
    RGBQUAD q[2];
    // Starts at entry 3 and copies two, so q[0] is entry 3 with red 9.
    ASSERT_EQ(GetPaletteColors(p, 3, 2, q), kSuccess);
    EXPECT_EQ(q[0].rgbRed, 3 * 3);
    EXPECT_FALSE(IsGrayscale(p));
    ImageRecord g = p;
    ASSERT_EQ(Grayscale(g), kSuccess);
    EXPECT_TRUE(IsGrayscale(g));
    EXPECT_EQ(g.bitsPerPixel, 8);
    ASSERT_EQ(Fill(g, RGB(10, 10, 10)), kSuccess);
    EXPECT_EQ(At(g, 2, 2), RGB(10, 10, 10));
}

// Packed bitmaps.

TEST(ImagingDib, EveryDepthRoundTripsThroughAPackedDib) {
    for (int bpp : {1, 4, 8, 16, 24, 32}) {
        ImageRecord src = bpp <= 8 ? PalettePicture(11, 5, bpp) : Gradient(11, 5);
        if (bpp > 8) {
            ASSERT_EQ(ChangeColorResolution(src, src, bpp, 0), kSuccess);
        }
        std::vector<BYTE> dib;
        ASSERT_EQ(ToDib(src, dib), kSuccess);
        const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
        EXPECT_EQ(h->biSize, 40u);
        EXPECT_EQ(h->biBitCount, bpp);
        EXPECT_EQ(h->biHeight, 5);
        size_t stride = gfx::DibStride(11, bpp);
        EXPECT_EQ(h->biSizeImage, stride * 5);
        // Rows are padded to four bytes and the colour table is always full size. At 1 bit, 11
        // pixels take a 4-byte row, giving 40 + 8 + 20 = 68; at 24 bits a row is 36 bytes, giving
        // 40 + 180 = 220.
        EXPECT_EQ(dib.size(), 40 + (bpp <= 8 ? (size_t{1} << bpp) * 4 : 0) + stride * 5) << bpp;
        ImageRecord back;
        ASSERT_EQ(FromDib(back, dib.data(), dib.size()), kSuccess) << bpp;
        EXPECT_EQ(back.bitsPerPixel, bpp);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 11; ++x)
                ASSERT_EQ(At(back, x, y), At(src, x, y)) << bpp;
        // One byte short of the rows is refused.
        EXPECT_NE(FromDib(back, dib.data(), dib.size() - 1), kSuccess) << bpp;
    }
}

TEST(ImagingDib, TopDownAndRunLengthDibs) {
    // A 2 x 2 top-down 24-bit DIB: first row red, blue.
    std::vector<BYTE> dib(40 + 16, 0);
    // The negative height means that the top row is stored first. Each row is 6 bytes of blue,
    // green, red padded to 8. Read bottom-up, the picture would have green instead of red at (0,
    // 0).
    BITMAPINFOHEADER h{40, 2, -2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(dib.data(), &h, 40);
    BYTE rows[16] = {0, 0, 255, 255, 0, 0, 0, 0, 0, 255, 0, 0, 255, 255, 0, 0};
    std::memcpy(dib.data() + 40, rows, 16);
    ImageRecord r;
    ASSERT_EQ(FromDib(r, dib.data(), dib.size()), kSuccess);
    EXPECT_EQ(At(r, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(At(r, 1, 0), RGB(0, 0, 255));
    EXPECT_EQ(At(r, 0, 1), RGB(0, 255, 0));

    // RLE8, 4 x 2: bottom row runs of 1 and 2, top row a literal run.
    BYTE rle[] = {4, 1, 0, 0, 0, 4, 2, 2, 2, 2, 0, 1};
    std::vector<BYTE> d2(40 + 3 * 4 + sizeof rle, 0);
    // Only three colours are declared, so the compressed data starts at 40 + 12 = 52 and not after
    // 256 entries. Rows run from the bottom: {4, 1} fills y = 1 with entry 1, {0, 0} ends the
    // line, {0, 4} introduces four literal indexes for y = 0, and {0, 1} ends the bitmap.
    BITMAPINFOHEADER h2{40, 4, 2, 1, 8, BI_RLE8, sizeof rle, 0, 0, 3, 0};
    std::memcpy(d2.data(), &h2, 40);
    // Blue comes first, so entry 1 is red and entry 2 is blue.
    RGBQUAD pal[3] = {{0, 0, 0, 0}, {0, 0, 255, 0}, {255, 0, 0, 0}};
    std::memcpy(d2.data() + 40, pal, 12);
    std::memcpy(d2.data() + 52, rle, sizeof rle);
    ASSERT_EQ(FromDib(r, d2.data(), d2.size()), kSuccess);
    EXPECT_EQ(r.bitsPerPixel, 8);
    EXPECT_EQ(At(r, 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(At(r, 3, 0), RGB(0, 0, 255));
}

// Geometry.

TEST(ImagingGeometry, TurnsMirrorsAndCuts) {
    ImageRecord src = Gradient(30, 10);
    ImageRecord r = src;
    // A quarter turn moves (x, y) to (9 - y, x), so (29, 9) ends at (0, 29).
    ASSERT_EQ(Rotate(r, 90, 1, RGB(255, 255, 255)), kSuccess);
    EXPECT_EQ(r.width, 10);
    EXPECT_EQ(r.height, 30);
    // Clockwise: the top-left pixel goes to the top-right corner.
    EXPECT_EQ(At(r, 9, 0), At(src, 0, 0));
    EXPECT_EQ(At(r, 0, 29), At(src, 29, 9));
    r = src;
    // With 1 the canvas grows to hold the turned picture, about 31.6 pixels wide here; with 0
    // below it keeps its size.
    ASSERT_EQ(Rotate(r, 15, 1, RGB(255, 255, 255)), kSuccess);
    EXPECT_GT(r.width, 30);
    r = src;
    ASSERT_EQ(Rotate(r, 15, 0, RGB(255, 255, 255)), kSuccess);
    EXPECT_EQ(r.width, 30);
    EXPECT_EQ(r.height, 10);

    r = src;
    ASSERT_EQ(Flip(r), kSuccess);
    EXPECT_EQ(At(r, 4, 0), At(src, 4, 9));
    // Applied on top of the flip, so the two together make a half turn and the last pixel comes
    // first.
    ASSERT_EQ(Reverse(r), kSuccess);
    EXPECT_EQ(At(r, 0, 0), At(src, 29, 9));

    r = src;
    ASSERT_EQ(Trim(r, 5, 2, 10, 3), kSuccess);
    EXPECT_EQ(r.width, 10);
    EXPECT_EQ(At(r, 0, 0), At(src, 5, 2));
    // The picture is now 10 x 3, so the same rectangle no longer fits inside it.
    EXPECT_EQ(Trim(r, 5, 2, 10, 3), kInvalidParameter);
    ImageRecord part;
    ASSERT_EQ(CopyRect(src, part, 1, 1, 2, 2), kSuccess);
    EXPECT_EQ(At(part, 1, 1), At(src, 2, 2));
}

TEST(ImagingGeometry, ResizeAndResample) {
    ImageRecord p = PalettePicture(8, 8, 8);
    ImageRecord r = p;
    ASSERT_EQ(Resize(r, 16, 4, 0), kSuccess);
    EXPECT_EQ(r.bitsPerPixel, 8) << "a plain resize keeps the palette";
    // Each target pixel copies one source pixel: x = 3 at double width comes from 1, y = 1 at half
    // height from 2.
    EXPECT_EQ(At(r, 3, 1), At(p, 1, 2));
    ImageRecord big;
    ASSERT_EQ(Create(big, 100, 100, 24), kSuccess);
    ASSERT_EQ(Fill(big, RGB(200, 100, 50)), kSuccess);
    // Averaging a flat colour must give that colour again, apart from rounding.
    ASSERT_EQ(Resample(big, 25, 40), kSuccess);
    EXPECT_EQ(big.width, 25);
    EXPECT_EQ(big.height, 40);
    COLORREF c = At(big, 12, 20);
    EXPECT_NEAR(GetRValue(c), 200, 2);
    EXPECT_NEAR(GetBValue(c), 50, 2);
    EXPECT_EQ(Resample(big, 0, 10), kInvalidParameter);
    EXPECT_EQ(Resize(big, 70000, 10, 0), kInvalidParameter);
}

TEST(ImagingGeometry, CombineCodesAndUnderlay) {
    ImageRecord dst, src;
    Create(dst, 4, 4, 24);
    Create(src, 4, 4, 24);
    Fill(dst, RGB(100, 100, 100));
    Fill(src, RGB(50, 200, 128));
    ImageRecord add = dst;
    ASSERT_EQ(Combine(add, 0, 0, 4, 4, src, 0, 0, kCombineAdd), kSuccess);
    // Sums stop at 255: green would be 300.
    EXPECT_EQ(At(add, 1, 1), RGB(150, 255, 228));
    ImageRecord mul = dst;
    ASSERT_EQ(Combine(mul, 1, 1, 2, 2, src, 0, 0, kCombineMultiply), kSuccess);
    // Products are divided by 255 and rounded: 100 * 50 / 255 = 19.6 gives 20. Only the 2 x 2
    // target rectangle changes, so (0, 0) keeps its value.
    EXPECT_EQ(At(mul, 1, 1), RGB(20, 78, 50));
    EXPECT_EQ(At(mul, 0, 0), RGB(100, 100, 100));
    ImageRecord cp = dst;
    // The right edge is exclusive, so the region covers columns 0 and 1 and the copy skips column
    // 3.
    ASSERT_EQ(SetRectRegion(cp, CRect(0, 0, 2, 4), kRegionSet), kSuccess);
    ASSERT_EQ(Combine(cp, 0, 0, 4, 4, src, 0, 0, kCombineCopyInRegion), kSuccess);
    EXPECT_EQ(At(cp, 1, 1), RGB(50, 200, 128));
    EXPECT_EQ(At(cp, 3, 1), RGB(100, 100, 100));
    EXPECT_EQ(Combine(cp, 0, 0, 4, 4, src, 0, 0, 12345), kInvalidParameter);

    ImageRecord tex;
    Create(tex, 2, 2, 24);
    Fill(tex, RGB(128, 128, 128));
    tex.pixels[0] = 0xFFFFFF;
    ImageRecord u = dst;
    // The 2 x 2 texture repeats across the picture and multiplies it. White leaves a pixel as it
    // was, at x = 0 and again at x = 2, while 128 halves 100 to 50.
    ASSERT_EQ(Underlay(u, tex, 0), kSuccess);
    EXPECT_EQ(At(u, 0, 0), RGB(100, 100, 100));
    EXPECT_EQ(At(u, 2, 0), RGB(100, 100, 100));
    EXPECT_EQ(At(u, 1, 0), RGB(50, 50, 50));
}

// Regions and painting.

TEST(ImagingRegion, ColourRegionsMasksAndPainting) {
    ImageRecord r;
    Create(r, 6, 6, 24);
    Fill(r, RGB(255, 255, 255));
    r.pixels[r.Index(2, 2)] = 0xFF0000;
    r.pixels[r.Index(3, 2)] = 0x00FF00;
    // Selects the pixels that are not white, which are just the two planted ones.
    ASSERT_EQ(SetColorRegion(r, RGB(255, 255, 255), kRegionSetNot), kSuccess);
    EXPECT_TRUE(HasRegion(r));
    ImageRecord mask;
    ASSERT_EQ(RegionToMask(r, mask), kSuccess);
    EXPECT_EQ(mask.bitsPerPixel, 1);
    EXPECT_EQ(At(mask, 2, 2), RGB(255, 255, 255));
    EXPECT_EQ(At(mask, 0, 0), RGB(0, 0, 0));
    CRgn rgn;
    ASSERT_EQ(GetRegionRgn(r, rgn), kSuccess);
    EXPECT_TRUE(rgn.PtInRegion(3, 2));
    EXPECT_FALSE(rgn.PtInRegion(1, 1));

    // Painting the region only leaves the background where the picture is white.
    CBitmapDC dc(12, 12, RGB(0, 0, 128));
    // The picture is drawn at twice its size, so (2, 2) covers 4 to 5 in both directions and (3,
    // 2) starts at x = 6.
    ASSERT_EQ(Paint(r, &dc, nullptr, nullptr, CRect(0, 0, 12, 12), nullptr, SRCCOPY, true), kSuccess);
    EXPECT_EQ(dc.GetPixel(4, 4), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(6, 5), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 128));
    ASSERT_EQ(Paint(r, &dc, nullptr, nullptr, CRect(0, 0, 12, 12), nullptr, SRCCOPY, false), kSuccess);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 255, 255));

    // Fill works inside the region only; a region rebuilt from the mask is the same.
    ImageRecord f = r;
    ASSERT_EQ(Fill(f, RGB(1, 2, 3)), kSuccess);
    EXPECT_EQ(At(f, 2, 2), RGB(1, 2, 3));
    EXPECT_EQ(At(f, 0, 0), RGB(255, 255, 255));
    ImageRecord g = r;
    // Drops the copied region first, so that the result can only come from the mask.
    FreeRegion(g);
    ASSERT_EQ(SetRegionFromMask(g, kRegionSet, mask), kSuccess);
    EXPECT_EQ(g.region, r.region);
    // The rectangle covers the whole picture, so taking the old region out of it inverts the
    // selection.
    ASSERT_EQ(SetRectRegion(g, CRect(0, 0, 6, 6), kRegionAndNotRegion), kSuccess);
    EXPECT_FALSE(g.region[g.Index(2, 2)]);
    EXPECT_TRUE(g.region[g.Index(0, 0)]);
}

TEST(ImagingRegion, DeviceBitmapsAndCapture) {
    ImageRecord src = Gradient(5, 5);
    // The bitmap belongs to the caller, who deletes it after use.
    CBitmap* bmp = ToBitmap(src);
    ASSERT_NE(bmp, nullptr);
    ImageRecord back;
    ASSERT_EQ(FromBitmap(back, *bmp), kSuccess);
    EXPECT_EQ(back.pixels, src.pixels);
    delete bmp;
    CBitmapDC dc(10, 10, RGB(9, 8, 7));
    // Right and bottom are exclusive: 4 x 3 pixels, of which (3, 2) is the last.
    ASSERT_EQ(Capture(back, &dc, CRect(2, 2, 6, 5)), kSuccess);
    EXPECT_EQ(back.width, 4);
    EXPECT_EQ(At(back, 3, 2), RGB(9, 8, 7));
}

// Effects.

TEST(ImagingEffects, EachEffectDoesWhatItSays) {
    ImageRecord flat;
    Create(flat, 9, 9, 24);
    // A flat picture makes effects that look at neighbours predictable: there are no differences
    // to find, so embossing gives mid grey, edges give black and sharpening changes nothing.
    Fill(flat, RGB(100, 150, 200));
    ImageRecord r = flat;
    ASSERT_EQ(Invert(r), kSuccess);
    EXPECT_EQ(At(r, 4, 4), RGB(155, 105, 55));
    r = flat;
    ASSERT_EQ(ChangeBrightness(r, 1000), kSuccess);
    EXPECT_EQ(At(r, 4, 4), RGB(255, 255, 255));
    r = flat;
    ASSERT_EQ(ChangeContrast(r, -100), kSuccess);
    EXPECT_EQ(At(r, 4, 4), RGB(128, 128, 128));
    r = flat;
    ASSERT_EQ(Posterize(r, 2), kSuccess);
    // Two levels leave only 0 and 255, and each channel goes to the nearer one: 100 down, 150 and
    // 200 up.
    EXPECT_EQ(At(r, 4, 4), RGB(0, 255, 255));
    r = flat;
    ASSERT_EQ(ChangeSaturation(r, -100), kSuccess);
    COLORREF grey = At(r, 4, 4);
    EXPECT_EQ(GetRValue(grey), GetBValue(grey));
    r = flat;
    ASSERT_EQ(Emboss(r, 1, 500), kSuccess);
    EXPECT_EQ(At(r, 4, 4), RGB(128, 128, 128));
    r = flat;
    ASSERT_EQ(EdgeFilter(r, 16), kSuccess);
    EXPECT_EQ(At(r, 4, 4), RGB(0, 0, 0));
    r = flat;
    ASSERT_EQ(Sharpen(r, 700), kSuccess);
    EXPECT_EQ(At(r, 4, 4), RGB(100, 150, 200));
    r = flat;
    ASSERT_EQ(Solarize(r, 90), kSuccess);
    // All three channels lie above the threshold of 90, so each is inverted.
    EXPECT_EQ(At(r, 4, 4), RGB(155, 105, 55));

    // Red turned by 120 degrees becomes green.
    ImageRecord red;
    Create(red, 2, 2, 24);
    Fill(red, RGB(255, 0, 0));
    ASSERT_EQ(ChangeHue(red, 120), kSuccess);
    EXPECT_EQ(At(red, 0, 0), RGB(0, 255, 0));

    // A single white dot spreads under a blur and averages under a mosaic.
    ImageRecord dot;
    Create(dot, 9, 9, 24);
    dot.pixels[dot.Index(4, 4)] = 0xFFFFFF;
    r = dot;
    ASSERT_EQ(Blur(r, 3), kSuccess);
    // The 3 x 3 window around (3, 3) just takes in the dot: 255 / 9 = 28. The window around (1, 1)
    // ends at 2 and misses it.
    EXPECT_EQ(At(r, 3, 3), RGB(28, 28, 28));
    EXPECT_EQ(At(r, 1, 1), RGB(0, 0, 0));
    r = dot;
    ASSERT_EQ(Mosaic(r, 3), kSuccess);
    // Cells start at multiples of 3, so (3, 5) shares the cell 3 to 5 with the dot and gets the
    // cell's average.
    EXPECT_EQ(At(r, 3, 5), RGB(28, 28, 28));
    r = Gradient(16, 16);
    ASSERT_EQ(Halftone(r, 0), kSuccess);
    EXPECT_EQ(r.bitsPerPixel, 1);
    r = Gradient(16, 16);
    ImageRecord r2 = r;
    ASSERT_EQ(AddNoise(r, 100, 2), kSuccess);
    ASSERT_EQ(AddNoise(r2, 100, 2), kSuccess);
    EXPECT_EQ(r.pixels, r2.pixels) << "noise is repeatable";
    // Green is the middle byte of a COLORREF; the mask removes it and leaves red and blue to
    // compare.
    EXPECT_EQ(At(r, 3, 3) & 0xFF00FF, At(Gradient(16, 16), 3, 3) & 0xFF00FF) << "only green changes";
    ASSERT_EQ(HistogramEqualize(r), kSuccess);
    ASSERT_EQ(OilPaint(r, 5), kSuccess);
    EXPECT_EQ(r.width, 16);

    EXPECT_EQ(Blur(r, 0), kInvalidParameter);
    EXPECT_EQ(Posterize(r, 1), kInvalidParameter);
    ImageRecord none;
    EXPECT_EQ(Invert(none), kNoBitmap);
}

TEST(ImagingEffects, PalettePicturesKeepTheirIndexesAndRegionsLimitEffects) {
    ImageRecord p = PalettePicture(6, 6, 4);
    std::vector<BYTE> before = p.indexes;
    ASSERT_EQ(ChangeHue(p, 45), kSuccess);
    EXPECT_EQ(p.bitsPerPixel, 4);
    // A change that depends on the colour alone is made in the palette.
    EXPECT_EQ(p.indexes, before);
    ASSERT_EQ(Blur(p, 3), kSuccess);
    // A blur mixes neighbouring pixels into colours that the palette may lack, so the picture
    // becomes true colour.
    EXPECT_EQ(p.bitsPerPixel, 24);

    ImageRecord r;
    Create(r, 4, 4, 24);
    Fill(r, RGB(10, 20, 30));
    SetRectRegion(r, CRect(0, 0, 2, 4), kRegionSet);
    ASSERT_EQ(Invert(r), kSuccess);
    EXPECT_EQ(At(r, 0, 0), RGB(245, 235, 225));
    EXPECT_EQ(At(r, 3, 0), RGB(10, 20, 30));
}

} // namespace
