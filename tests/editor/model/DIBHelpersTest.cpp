/*
 * Checks the drawing, conversion, loading and storing of packed DIBs, each held as one block of
 * header, colour table and rows. MakeDib builds that block by hand, so the expected pixels follow
 * from a formula and not from the code under test. A DIB is painted directly or put into a
 * CDIBObject first, and the result is read back pixel by pixel from a bitmap that starts out white
 * unless a colour is given. Return codes differ: SetDIB and LoadDIBFile answer 0 on success, the
 * CImageBitmap calls answer 1, and PaintDIB answers 0 when it paints nothing.
 */
#include "editor/model/bitmaps/DIBHelpers.h"

#include "../../platform/gfx/PicTool.h"
#include "editor/model/bitmaps/ImageBitmap.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/gfx/DC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>

namespace {

// A packed DIB built from the documented layout: 40-byte header, colour table, bottom-up rows.
CPackedDIB MakeDib(int w, int h, int bpp, const std::vector<RGBQUAD>& table, DWORD clrUsed,
                   const std::function<std::uint32_t(int, int)>& value) {
    // Rows are padded to whole DWORDs: 9 pixels at 4 bits are 36 bits, so (36 + 31) / 32 = 2
    // DWORDs or 8 bytes.
    size_t stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
    size_t rows = stride * static_cast<size_t>(std::abs(h));
    CPackedDIB dib(40 + table.size() * 4 + rows, 0);
    BITMAPINFOHEADER hd{40, w, h, 1, static_cast<WORD>(bpp), BI_RGB, 0, 0, 0, clrUsed, 0};
    std::memcpy(dib.data(), &hd, 40);
    if (!table.empty())
        std::memcpy(dib.data() + 40, table.data(), table.size() * 4);
    BYTE* bits = dib.data() + 40 + table.size() * 4;
    for (int y = 0; y < std::abs(h); ++y) {
        // A positive height stores the bottom row first, so with h = 5 picture row 0 goes to
        // stored row 4; a negative height stores rows from the top.
        BYTE* row = bits + stride * static_cast<size_t>(h > 0 ? std::abs(h) - 1 - y : y);
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = value(x, y);
            switch (bpp) {
            case 1:
                // The leftmost pixel is the highest bit: x = 0 is shifted by 7, x = 8 starts the
                // next byte. The OR relies on the block starting zeroed.
                row[x / 8] |= static_cast<BYTE>((v & 1) << (7 - x % 8));
                break;
            case 4:
                row[x / 2] |= static_cast<BYTE>((v & 15) << (x % 2 ? 0 : 4));
                break;
            case 8:
                row[x] = static_cast<BYTE>(v);
                break;
            default:
                // For 24 bits the value reads 0xRRGGBB, and its low byte, blue, is stored first.
                row[3 * x] = static_cast<BYTE>(v);
                row[3 * x + 1] = static_cast<BYTE>(v >> 8);
                row[3 * x + 2] = static_cast<BYTE>(v >> 16);
            }
        }
    }
    return dib;
}

// RGBQUAD lists blue, green, red, so entry i has blue i * 15 and red i * 7. With 256 entries the
// casts wrap, as 18 * 15 = 270 becomes 14.
std::vector<RGBQUAD> Table(int n) {
    std::vector<RGBQUAD> t;
    for (int i = 0; i < n; ++i)
        t.push_back(
            {static_cast<BYTE>(i * 15), static_cast<BYTE>(255 - i * 15), static_cast<BYTE>(i * 7), 0});
    return t;
}

// The same colour as entry i of Table, in the red, green, blue order of RGB. The formulas stay
// within a byte up to i = 17; the painted 9 x 5 picture reaches 8 + 2 * 4 = 16.
COLORREF TableColour(int i) {
    return RGB(i * 7, 255 - i * 15, i * 15);
}

TEST(DIBHelpers, PaintsEveryDepthOneToOne) {
    struct Case {
        int bpp;
        int colours;
        DWORD clrUsed;
    };
    // clrUsed 0 means the full table for the depth; the third case has 8 bits but only 16 colours,
    // so its table is 16 * 4 = 64 bytes.
    for (Case c : {Case{1, 2, 0}, Case{4, 16, 0}, Case{8, 16, 16}, Case{8, 256, 0}}) {
        CPackedDIB dib = MakeDib(9, 5, c.bpp, Table(c.colours), c.clrUsed, [&](int x, int y) {
            return static_cast<std::uint32_t>((x + 2 * y) % c.colours);
        });
        CDIBObject holder;
        ASSERT_EQ(holder.SetDIB(dib), 0) << c.bpp;
        if (c.clrUsed == 16) {
            EXPECT_EQ(GetDIBColorTableSize(holder.GetHandle()), 64u);
            ASSERT_NE(holder.GetPalette(), nullptr);
            EXPECT_EQ(holder.GetPalette()->palPalEntry.size(), 16u);
        }
        CBitmapDC dc(20, 20);
        EXPECT_EQ(PaintDIB(&dc, CRect(5, 5, 14, 10), holder.GetHandle(), CRect(0, 0, 9, 5),
                           holder.GetPalette(), FALSE, SRCCOPY),
                  5)
            << c.bpp;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x)
                ASSERT_EQ(dc.GetPixel(5 + x, 5 + y), TableColour((x + 2 * y) % c.colours)) << c.bpp;
        EXPECT_EQ(dc.GetPixel(4, 4), RGB(255, 255, 255));
    }
    // A 24-bit DIB has no colour table and no palette, and paints without one.
    CPackedDIB tc = MakeDib(3, 2, 24, {}, 0,
                            [](int x, int y) { return static_cast<std::uint32_t>(0x102030 * (x + y + 1)); });
    EXPECT_EQ(GetDIBColorTableSize(tc), 0u);
    EXPECT_EQ(MakeDIBLogPalette(tc), nullptr);
    CBitmapDC dc(4, 4);
    EXPECT_EQ(PaintDIB(&dc, CRect(0, 0, 3, 2), tc, CRect(0, 0, 3, 2), nullptr, FALSE, SRCCOPY), 2);
    // (1, 1) gives 0x102030 * 3 = 0x306090.
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(0x30, 0x60, 0x90));
}

TEST(DIBHelpers, EqualSizesCopyWhateverTheRasterOperationAndOthersStretch) {
    CPackedDIB dib = MakeDib(2, 2, 24, {}, 0, [](int x, int) { return x ? 0x0000FFu : 0xFF0000u; });
    CBitmapDC dc(8, 8, RGB(255, 255, 255));
    PaintDIB(&dc, CRect(0, 0, 2, 2), dib, CRect(0, 0, 2, 2), nullptr, FALSE, SRCINVERT);
    // An XOR would have given (0, 255, 255) on white; the plain copy leaves red.
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(1, 0), RGB(0, 0, 255));
    // Stretched, the raster operation applies: XOR onto white inverts.
    PaintDIB(&dc, CRect(2, 2, 6, 6), dib, CRect(0, 0, 2, 2), nullptr, FALSE, SRCINVERT);
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 255, 255));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 255, 0));
    // The unscaled flag copies one to one where the sizes differ: a narrower rectangle takes the left
    // column only, it is not squeezed.
    CBitmapDC dc2(8, 8);
    PaintDIB(&dc2, CRect(0, 0, 1, 2), dib, CRect(0, 0, 2, 2), nullptr, TRUE, SRCCOPY);
    EXPECT_EQ(dc2.GetPixel(0, 1), RGB(255, 0, 0));
    EXPECT_EQ(dc2.GetPixel(1, 1), RGB(255, 255, 255));
}

TEST(DIBHelpers, PartOfADibAndTopDownRows) {
    // Source rectangles count from the top for both row orders.
    auto value = [](int x, int y) { return static_cast<std::uint32_t>(y * 0x40 + x); };
    // Height 4 and -4 describe the same picture in opposite row orders, so both must give the same
    // pixels.
    for (int h : {4, -4}) {
        CPackedDIB dib = MakeDib(4, h, 24, {}, 0, value);
        CBitmapDC dc(10, 10);
        ASSERT_GT(PaintDIB(&dc, CRect(0, 0, 2, 2), dib, CRect(1, 2, 3, 4), nullptr, TRUE, SRCCOPY), 0);
        // The value goes into the blue byte: source (1, 2) gives 2 * 0x40 + 1 = 129.
        EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 2 * 0x40 + 1)) << h;
        EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 0, 3 * 0x40 + 2)) << h;
        CBitmapDC big(10, 10);
        ASSERT_GT(PaintDIB(&big, CRect(0, 0, 4, 4), dib, CRect(1, 2, 3, 4), nullptr, FALSE, SRCCOPY), 0);
        EXPECT_EQ(big.GetPixel(0, 0), RGB(0, 0, 2 * 0x40 + 1)) << h;
        // Each source pixel fills 2 x 2 target pixels, so (3, 3) still shows source (2, 3).
        EXPECT_EQ(big.GetPixel(3, 3), RGB(0, 0, 3 * 0x40 + 2)) << h;
    }
    CPackedDIB cut = MakeDib(4, 4, 24, {}, 0, value);
    // Rows of 12 bytes have no padding, so the missing five bytes are pixel data, and PaintDIB
    // must refuse the DIB instead of reading past its end.
    cut.resize(cut.size() - 5);
    CBitmapDC dc(4, 4);
    EXPECT_EQ(PaintDIB(&dc, CRect(0, 0, 4, 4), cut, CRect(0, 0, 4, 4), nullptr, FALSE, SRCCOPY), 0);
    EXPECT_EQ(PaintDIB(&dc, CRect(0, 0, 4, 4), CPackedDIB(), CRect(0, 0, 4, 4), nullptr, FALSE, SRCCOPY), 0);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 255, 255));
}

TEST(DIBHelpers, DeviceBitmapsAndDibsConvertBothWays) {
    CBitmapDC dc(6, 3, RGB(10, 20, 30));
    // A single odd pixel in the last column and row shows up a flipped or shifted conversion.
    dc.SetPixel(5, 2, RGB(200, 100, 0));
    CPackedDIB dib = BitmapToDIB(&dc.Bitmap());
    ASSERT_FALSE(dib.empty());
    EXPECT_EQ(GetDIBBitCount(dib), 32);
    EXPECT_EQ(GetDIBWidth(dib), 6);
    EXPECT_EQ(GetDIBHeight(dib), 3);
    EXPECT_TRUE(IsPackedDIBComplete(dib));
    std::unique_ptr<CBitmap> back(DIBToBitmap(dib));
    ASSERT_NE(back, nullptr);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    mem.SelectObject(back.get());
    EXPECT_EQ(mem.GetPixel(5, 2), RGB(200, 100, 0));
    EXPECT_EQ(mem.GetPixel(0, 0), RGB(10, 20, 30));

    CBitmap mono;
    mono.CreateBitmap(9, 2, 1, 1, nullptr);
    CDC mdc;
    mdc.CreateCompatibleDC(nullptr);
    mdc.SelectObject(&mono);
    mdc.SetPixel(8, 1, RGB(255, 255, 255));
    CPackedDIB monoDib = BitmapToDIB(&mono);
    EXPECT_EQ(GetDIBBitCount(monoDib), 1);
    EXPECT_EQ(GetDIBColorCount(monoDib), 2u);
    std::unique_ptr<CBitmap> monoBack(DIBToBitmap(monoDib));
    ASSERT_NE(monoBack, nullptr);
    mem.SelectObject(monoBack.get());
    EXPECT_EQ(mem.GetPixel(8, 1), RGB(255, 255, 255));
    EXPECT_EQ(mem.GetPixel(0, 0), RGB(0, 0, 0));

    for (int bpp : {4, 8}) {
        CPackedDIB pal =
            MakeDib(5, 2, bpp, Table(1 << bpp), 0, [](int x, int) { return static_cast<std::uint32_t>(x); });
        std::unique_ptr<CBitmap> b(DIBToBitmap(pal));
        ASSERT_NE(b, nullptr);
        mem.SelectObject(b.get());
        EXPECT_EQ(mem.GetPixel(3, 1), TableColour(3)) << bpp;
    }
    EXPECT_EQ(DIBToBitmap(CPackedDIB(10, 0)), nullptr);
    EXPECT_TRUE(BitmapToDIB(nullptr).empty());
}

TEST(DIBHelpers, HolderPaintingHueFittingAndTiles) {
    CPackedDIB red = MakeDib(4, 2, 24, {}, 0, [](int, int) { return 0xFF0000u; });
    CDIBObject holder;
    ASSERT_EQ(holder.SetDIB(red), 0);
    CBitmapDC dc(20, 20);
    // A turn of 360 degrees comes back to the same red; 120 degrees leads to green and -120 to
    // blue.
    PaintHueShifted(holder, &dc, CRect(0, 0, 8, 4), 360);
    EXPECT_EQ(dc.GetPixel(7, 3), RGB(255, 0, 0));
    PaintHueShifted(holder, &dc, CRect(0, 0, 8, 4), 120);
    EXPECT_EQ(dc.GetPixel(7, 3), RGB(0, 255, 0));
    PaintHueShifted(holder, &dc, CRect(8, 4, 0, 0), -120);
    EXPECT_EQ(dc.GetPixel(7, 3), RGB(0, 0, 255)) << "a mirrored rectangle is normalised";

    CBitmapDC fit(20, 20);
    // 4 x 2 fits the 20 x 20 square as 20 x 10, centred on rows 5 to 14, so row 3 stays white and
    // row 5 is red.
    PaintFitted(holder, &fit, CRect(0, 0, 20, 20), 0);
    EXPECT_EQ(fit.GetPixel(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(fit.GetPixel(10, 3), RGB(255, 255, 255));
    EXPECT_EQ(fit.GetPixel(0, 5), RGB(255, 0, 0));

    CPackedDIB stripes = MakeDib(2, 4, 24, {}, 0, [](int, int y) { return y < 2 ? 0x0000FFu : 0x00FF00u; });
    CDIBObject tiles;
    ASSERT_EQ(tiles.SetDIB(stripes), 0);
    CBitmapDC bg(6, 6);
    PaintTop(tiles, &bg, CRect(0, 0, 2, 3));
    // Rows 0 and 1 of the stripes are blue and row 2 is green; row 3 lies below the rectangle and
    // stays white.
    EXPECT_EQ(bg.GetPixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(bg.GetPixel(1, 2), RGB(0, 255, 0));
    EXPECT_EQ(bg.GetPixel(0, 3), RGB(255, 255, 255));
}

TEST(DIBHelpers, LoadingAPictureFileIntoAHolder) {
    TempFolder dir;
    CImageBitmap picture;
    ASSERT_EQ(picture.Create(1, 12, 7, 24, 1, nullptr, 0), 1);
    picture.Fill(RGB(0, 128, 255));
    std::string path = dir.File("p.png");
    ASSERT_EQ(picture.SaveFile(path.c_str(), imaging::kFormatPng, 0, 0), 1);
    CDIBObject holder;
    ASSERT_EQ(LoadDIBFile(holder, path.c_str()), 0);
    EXPECT_EQ(holder.GetSize(), CSize(12, 7));
    EXPECT_EQ(holder.GetBitCount(), 8);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir.File("bad.png")) << "\x89PNG nothing";
    CDIBObject other;
    EXPECT_EQ(LoadDIBFile(other, dir.File("bad.png").c_str()), 1);
    EXPECT_FALSE(other.HasDIB());
}

TEST(DIBHelpers, ARunLengthRecordWithoutItsSizeKeepsAndDrawsItsRows) {
    // A 4 x 2 RLE8 DIB whose size field is 0: bottom row four of colour 1, top row four of colour 2.
    const BYTE runs[] = {4, 1, 0, 0, 4, 2, 0, 1};
    // In blue, green, red order colour 1 is red and colour 2 is blue.
    const RGBQUAD table[3] = {{0, 0, 0, 0}, {0, 0, 255, 0}, {255, 0, 0, 0}};
    CPackedDIB dib(40 + sizeof table + sizeof runs, 0);
    // Field order puts 0 into the image size and 3 into the colours used, so the header does not
    // tell how long the runs are.
    BITMAPINFOHEADER hd{40, 4, 2, 1, 8, BI_RLE8, 0, 0, 0, 3, 0};
    std::memcpy(dib.data(), &hd, 40);
    std::memcpy(dib.data() + 40, table, sizeof table);
    std::memcpy(dib.data() + 40 + sizeof table, runs, sizeof runs);
    // The record: its length, then the .bmp file image.
    std::vector<BYTE> record(4 + 14);
    // 40 + 12 + 8 = 60 bytes of DIB give n = 74 and a pixel offset of 66. The length in front does
    // not count its own four bytes.
    DWORD n = static_cast<DWORD>(14 + dib.size()), offBits = 14 + 40 + sizeof table;
    std::memcpy(record.data(), &n, 4);
    record[4] = 'B';
    record[5] = 'M';
    // The file image starts at record byte 4, so its size at file offset 2 is byte 6 and its pixel
    // offset at 10 is byte 14.
    std::memcpy(record.data() + 6, &n, 4);
    std::memcpy(record.data() + 14, &offBits, 4);
    record.insert(record.end(), dib.begin(), dib.end());

    CDIBObject holder;
    {
        CMemFile in(record.data(), record.size());
        CArchive ar(&in, CArchive::load);
        holder.Serialize(ar);
    }
    // Saved and read again, the rows are still there.
    CMemFile file;
    {
        // The inner scope ends the archive, which writes out what it still buffers, before
        // file.Data() is read.
        CArchive ar(&file, CArchive::store);
        holder.Serialize(ar);
    }
    std::vector<BYTE> saved = file.Data();
    CDIBObject back;
    {
        CMemFile in(saved.data(), saved.size());
        CArchive ar(&in, CArchive::load);
        back.Serialize(ar);
    }
    for (const CDIBObject* h : {&holder, &back}) {
        CBitmapDC dc(4, 2);
        PaintRect(*h, &dc, CRect(0, 0, 4, 2), CRect(0, 0, 4, 2));
        EXPECT_EQ(dc.GetPixel(3, 0), RGB(0, 0, 255));
        EXPECT_EQ(dc.GetPixel(0, 1), RGB(255, 0, 0));
    }
}

TEST(DIBHelpers, EveryDepthSurvivesTheArchiveRecordAndTruncationIsAnArchiveError) {
    for (int bpp : {1, 4, 8, 16, 24, 32}) {
        CImageBitmap picture;
        ASSERT_EQ(picture.Create(1, 7, 3, 24, 1, nullptr, 0), 1);
        picture.Fill(RGB(40, 80, 120));
        ASSERT_EQ(picture.ChangeColorResolution(&picture, bpp, 0x02), 1);
        CDIBObject holder;
        ASSERT_EQ(holder.SetDIB(picture.ToDIB()), 0) << bpp;
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            holder.Serialize(ar);
        }
        std::vector<BYTE> bytes = file.Data();
        DWORD n;
        std::memcpy(&n, bytes.data(), 4);
        EXPECT_EQ(n + 4, bytes.size()) << bpp;
        EXPECT_EQ(bytes[4], 'B');
        CMemFile in(bytes.data(), bytes.size());
        CDIBObject back;
        {
            CArchive ar(&in, CArchive::load);
            back.Serialize(ar);
        }
        EXPECT_EQ(back.GetHandle(), holder.GetHandle()) << bpp;
        // Two bytes short, the length promises more than the stream holds, so reading must end in
        // an exception.
        CMemFile cut(bytes.data(), bytes.size() - 2);
        CDIBObject broken;
        CArchive ar(&cut, CArchive::load);
        EXPECT_THROW(broken.Serialize(ar), CArchiveException) << bpp;
    }
}

} // namespace
