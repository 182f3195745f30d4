/*
 * Draws through device contexts and checks the outcome pixel by pixel, or by file contents for PDF
 * output. Most drawing goes to small in-memory bitmaps that start white unless a fill colour is
 * given, with a black pen and black text. Selected pens, brushes, colours, modes and clip regions
 * persist in a context until changed or restored, so each test makes its own contexts and the
 * order of selecting and drawing matters. The display depth is the exception: it is shared by
 * separate contexts, so the test that changes it sets it back.
 */
#include "platform/gfx/DC.h"

#include "tests/platform/core/FailingWrites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Counts the pixels of a rectangle that are not the given colour.
int CountNot(CDC& dc, const CRect& r, COLORREF colour) {
    // The right and bottom edges are excluded. A pixel outside the clip region reads as
    // CLR_INVALID and would be counted, so clipping has to be lifted before calling this.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += dc.GetPixel(x, y) != colour;
    return n;
}

TEST(DCLines, LineToLeavesOutItsLastPixel) {
    CBitmapDC dc(20, 20);
    dc.MoveTo(2, 5);
    dc.LineTo(10, 5);
    for (int x = 2; x < 10; ++x)
        EXPECT_EQ(dc.GetPixel(x, 5), kBlack) << x;
    EXPECT_EQ(dc.GetPixel(10, 5), kWhite);
    EXPECT_EQ(dc.GetPixel(1, 5), kWhite);
    dc.MoveTo(0, 10);
    dc.LineTo(5, 15);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dc.GetPixel(i, 10 + i), kBlack) << i;
    EXPECT_EQ(dc.GetPixel(5, 15), kWhite);
    // The position moves to the end point although that pixel is not drawn, so a following LineTo
    // starts there and paints it.
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(5, 15));
}

TEST(DCLines, DottedPenDrawsRunsAndFillsGapsWhenOpaque) {
    struct Case {
        int bkMode;
        COLORREF gap;
    };
    // In opaque mode the gaps take the background colour; in transparent mode the white page
    // stays. With x / 3 even the pen is on: columns 0 to 2 are red, 3 to 5 are gap, 6 to 8 red
    // again.
    for (Case c : {Case{OPAQUE, kBlue}, Case{TRANSPARENT, kWhite}}) {
        CBitmapDC dc(30, 4);
        CPen pen(PS_DOT, 1, kRed);
        dc.SelectObject(&pen);
        dc.SetBkColor(kBlue);
        dc.SetBkMode(c.bkMode);
        dc.MoveTo(0, 1);
        dc.LineTo(24, 1);
        // Three pixels on, three off.
        for (int x = 0; x < 24; ++x)
            EXPECT_EQ(dc.GetPixel(x, 1), (x / 3) % 2 == 0 ? kRed : c.gap)
                << "x " << x << " mode " << c.bkMode;
    }
}

TEST(DCLines, NotXorDrawingTwiceRestoresThePicture) {
    CBitmapDC dc(40, 40);
    dc.FillSolidRect(0, 0, 20, 40, RGB(10, 200, 30));
    const COLORREF guide = RGB(64, 64, 64);
    CPen pen(PS_SOLID, 1, guide);
    dc.SelectObject(&pen);
    dc.SetROP2(R2_NOTXORPEN);
    // The lines do not cross, so one call changes each touched pixel once. A pixel hit twice
    // within a call would already be restored by it.
    auto grid = [&] {
        for (int x = 0; x < 40; x += 8) {
            dc.MoveTo(x, 0);
            dc.LineTo(x, 40);
        }
    };
    grid();
    // On white the pen shows its own colour; elsewhere NOT(pen XOR destination).
    EXPECT_EQ(dc.GetPixel(24, 5), guide);
    // The mask drops the top byte that ~ sets. For red, 64 XOR 10 is 74, and its complement in 8
    // bits is 181; the whole result is RGB(181, 119, 161).
    COLORREF expected = ~(guide ^ RGB(10, 200, 30)) & 0xFFFFFF;
    EXPECT_EQ(dc.GetPixel(8, 5), expected);
    EXPECT_EQ(dc.GetPixel(9, 5), RGB(10, 200, 30));
    grid();
    EXPECT_EQ(CountNot(dc, CRect(20, 0, 40, 40), kWhite), 0);
    EXPECT_EQ(CountNot(dc, CRect(0, 0, 20, 40), RGB(10, 200, 30)), 0);
}

TEST(DCLines, DottedNotXorGuideLines) {
    CBitmapDC dc(30, 3);
    CPen pen(PS_DOT, 1, RGB(64, 64, 64));
    dc.SelectObject(&pen);
    dc.SetROP2(R2_NOTXORPEN);
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(0, 1);
    dc.LineTo(30, 1);
    EXPECT_EQ(dc.GetPixel(0, 1), RGB(64, 64, 64));
    EXPECT_EQ(dc.GetPixel(3, 1), kWhite);
    // The second line must start its dot pattern at the same place as the first. Shifted by even
    // one pixel, some dots would not cancel.
    dc.MoveTo(0, 1);
    dc.LineTo(30, 1);
    EXPECT_EQ(CountNot(dc, CRect(0, 0, 30, 3), kWhite), 0);
}

TEST(DCShapes, RectangleFillsInsideAndFramesEdges) {
    CBitmapDC dc(20, 20);
    CBrush brush(kRed);
    dc.SelectObject(&brush);
    // Right and bottom are excluded, so the black frame runs through columns 2 and 9 and rows 2
    // and 7, with the red fill inside it.
    dc.Rectangle(2, 2, 10, 8);
    EXPECT_EQ(dc.GetPixel(2, 2), kBlack);
    EXPECT_EQ(dc.GetPixel(9, 7), kBlack);
    EXPECT_EQ(dc.GetPixel(10, 7), kWhite);
    EXPECT_EQ(dc.GetPixel(5, 5), kRed);
    EXPECT_EQ(dc.GetPixel(5, 8), kWhite);

    // Without a pen the filled area leaves out the right column and the bottom row.
    dc.SelectStockObject(NULL_PEN);
    dc.Rectangle(12, 12, 16, 16);
    EXPECT_EQ(dc.GetPixel(12, 12), kRed);
    EXPECT_EQ(dc.GetPixel(14, 14), kRed);
    EXPECT_EQ(dc.GetPixel(15, 14), kWhite);
    EXPECT_EQ(dc.GetPixel(14, 15), kWhite);
}

TEST(DCShapes, InsideFramePenStaysInsideTheRectangle) {
    CBitmapDC dc(30, 30);
    // The whole width of 4 goes inward from the edge: columns 5 to 8 on the left and 21 to 24 on
    // the right. A pen centred on the edge would also mark column 4.
    CPen pen(PS_INSIDEFRAME, 4, kBlue);
    dc.SelectObject(&pen);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(5, 5, 25, 25);
    // Wide pens join with round corners.
    EXPECT_EQ(dc.GetPixel(6, 6), kBlue);
    EXPECT_EQ(dc.GetPixel(5, 15), kBlue);
    EXPECT_EQ(dc.GetPixel(8, 15), kBlue);
    EXPECT_EQ(dc.GetPixel(9, 15), kWhite);
    EXPECT_EQ(dc.GetPixel(24, 15), kBlue);
    EXPECT_EQ(dc.GetPixel(25, 15), kWhite);
    EXPECT_EQ(dc.GetPixel(4, 15), kWhite);
}

TEST(DCShapes, EllipsePolygonAndRoundRect) {
    CBitmapDC dc(60, 60);
    CBrush brush(kRed);
    dc.SelectObject(&brush);
    // Without an outline, the pixels checked below come from the fill alone.
    dc.SelectStockObject(NULL_PEN);
    dc.Ellipse(0, 0, 20, 20);
    EXPECT_EQ(dc.GetPixel(10, 10), kRed);
    EXPECT_EQ(dc.GetPixel(1, 1), kWhite);
    EXPECT_EQ(dc.GetPixel(18, 1), kWhite);

    // The slanted side joins (50, 0) and (30, 20), so a point is inside while (x - 30) + y is
    // below 20: 4 for (32, 2), but 36 for (48, 18).
    CPoint tri[] = {CPoint(30, 0), CPoint(50, 0), CPoint(30, 20)};
    dc.Polygon(tri, 3);
    EXPECT_EQ(dc.GetPixel(32, 2), kRed);
    EXPECT_EQ(dc.GetPixel(48, 18), kWhite);

    // A corner ellipse of 20 by 20 rounds off 10 pixels each way, so the corner at (0, 30) stays
    // white while (15, 30) lies on the straight part of the top edge.
    dc.RoundRect(0, 30, 30, 60, 20, 20);
    EXPECT_EQ(dc.GetPixel(15, 45), kRed);
    EXPECT_EQ(dc.GetPixel(0, 30), kWhite);
    EXPECT_EQ(dc.GetPixel(15, 30), kRed);
}

TEST(DCShapes, HatchedBrushLeavesGapsWhenTransparent) {
    CBitmapDC dc(16, 16);
    CBrush hatch(HS_HORIZONTAL, kBlue);
    dc.SetBkMode(TRANSPARENT);
    CRect r(0, 0, 16, 16);
    dc.FillRect(&r, &hatch);
    int blueRows = 0;
    for (int y = 0; y < 16; ++y)
        blueRows += dc.GetPixel(3, y) == kBlue;
    // One row in eight is hatched, so 16 rows hold two lines. At 16 pixels each they make the 32
    // non-white pixels checked next.
    EXPECT_EQ(blueRows, 2);
    EXPECT_EQ(CountNot(dc, r, kWhite), 32);
}

TEST(DCClip, ClipRegionLimitsDrawingAndIsReported) {
    CBitmapDC dc(40, 40);
    dc.IntersectClipRect(10, 10, 20, 20);
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(10, 10, 20, 20));
    dc.FillSolidRect(0, 0, 40, 40, kRed);
    // Lifting the clip comes before the checks because GetPixel cannot read outside the region.
    EXPECT_EQ(dc.SelectClipRgn(nullptr), SIMPLEREGION);
    EXPECT_EQ(CountNot(dc, CRect(10, 10, 20, 20), kRed), 0);
    EXPECT_EQ(dc.GetPixel(9, 9), kWhite);
    EXPECT_EQ(dc.GetPixel(20, 20), kWhite);

    // An elliptic clip lets a line through only where the ellipse is.
    CRgn ellipse;
    ellipse.CreateEllipticRgn(0, 0, 40, 40);
    dc.SelectClipRgn(&ellipse);
    // Row 1 is close to the top of the circle, where it is only some dozen pixels wide around x =
    // 20; the rest of the line is cut away.
    dc.MoveTo(0, 1);
    dc.LineTo(40, 1);
    EXPECT_FALSE(dc.PtVisible(0, 0));
    EXPECT_TRUE(dc.PtVisible(20, 20));
    EXPECT_EQ(dc.GetPixel(0, 1), CLR_INVALID) << "outside the clip region";
    dc.SelectClipRgn(nullptr);
    EXPECT_EQ(dc.GetPixel(0, 1), kWhite);
    EXPECT_EQ(dc.GetPixel(20, 1), kBlack);
}

TEST(DCClip, WindowOriginMovesDrawingAndClipBox) {
    CBitmapDC dc(30, 30);
    // Logical (100, 200) now falls on the first pixel of the bitmap. The clip box is reported in
    // logical units too, hence 100 + 30 and 200 + 30.
    dc.SetWindowOrg(100, 200);
    dc.FillSolidRect(100, 200, 5, 5, kBlue);
    EXPECT_EQ(dc.GetPixel(100, 200), kBlue);
    CRect box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(100, 200, 130, 230));
    // Moving the origin back leaves the pixels where they are, so the 5 by 5 square is now found
    // at columns and rows 0 to 4.
    dc.SetWindowOrg(0, 0);
    EXPECT_EQ(dc.GetPixel(4, 4), kBlue);
    EXPECT_EQ(dc.GetPixel(5, 5), kWhite);
}

TEST(DCState, SaveAndRestoreBringBackObjectsAndColours) {
    CBitmapDC dc(10, 10);
    int saved = dc.SaveDC();
    CPen pen(PS_SOLID, 1, kRed);
    CPen* old = dc.SelectObject(&pen);
    EXPECT_NE(old, nullptr);
    dc.SetTextColor(kBlue);
    dc.SetROP2(R2_XORPEN);
    dc.IntersectClipRect(0, 0, 2, 2);
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetCurrentPen(), old);
    EXPECT_EQ(dc.GetTextColor(), kBlack);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_TRUE(dc.PtVisible(8, 8));
    // Restoring a saved state uses it up, so the same number fails the second time.
    EXPECT_FALSE(dc.RestoreDC(saved));
}

TEST(DCState, DeletingASelectedObjectKeepsTheDCWorking) {
    CBitmapDC dc(10, 10);
    {
        CBrush brush(kRed);
        // The brush is destroyed at the end of this block while still selected, yet the fill below
        // must still be red. The context therefore cannot depend on the CBrush object staying
        // alive.
        dc.SelectObject(&brush);
    }
    CRect r(0, 0, 5, 5);
    dc.Rectangle(&r);
    EXPECT_EQ(dc.GetPixel(2, 2), kRed);
}

TEST(DCCaps, DepthAndPaletteCapabilities) {
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    // A memory DC answers for the display, whatever it holds...
    EXPECT_EQ(mem.GetDeviceCaps(BITSPIXEL), 32);
    EXPECT_EQ(mem.GetDeviceCaps(PLANES), 1);
    EXPECT_FALSE(mem.GetDeviceCaps(RASTERCAPS) & RC_PALETTE);
    EXPECT_TRUE(mem.GetDeviceCaps(RASTERCAPS) & RC_BITBLT);
    // ...while a bitmap compatible with it is like the bitmap it holds: monochrome at first.
    CBitmap mono;
    ASSERT_TRUE(mono.CreateCompatibleBitmap(&mem, 4, 4));
    BITMAP bm;
    mono.GetBitmap(&bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    CBitmap colour;
    // Created with an explicit depth, because a bitmap compatible with this context would be
    // monochrome until a colour bitmap is selected.
    colour.CreateBitmap(4, 4, 1, mem.GetDeviceCaps(BITSPIXEL), nullptr);
    mem.SelectObject(&colour);
    CBitmap second;
    ASSERT_TRUE(second.CreateCompatibleBitmap(&mem, 4, 4));
    second.GetBitmap(&bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // Four pixels of 32 bits take 4 x 4 = 16 bytes a row.
    EXPECT_EQ(bm.bmWidthBytes, 16);

    CDC screen;
    ASSERT_TRUE(screen.CreateScreenDC());
    EXPECT_FALSE(screen.GetDeviceCaps(RASTERCAPS) & RC_PALETTE);
    // The change is seen at once by contexts that already exist, the memory one included. At 8
    // bits the palette has 2^8 = 256 entries.
    CDisplaySettings::SetBitsPerPixel(8);
    EXPECT_TRUE(screen.GetDeviceCaps(RASTERCAPS) & RC_PALETTE);
    EXPECT_TRUE(mem.GetDeviceCaps(RASTERCAPS) & RC_PALETTE);
    EXPECT_EQ(screen.GetDeviceCaps(SIZEPALETTE), 256);
    // The setting outlives this test, so it has to go back to 32 for the tests that follow. The
    // checks before it use EXPECT, which does not return early and skip this line.
    CDisplaySettings::SetBitsPerPixel(32);
    EXPECT_EQ(screen.GetDeviceCaps(BITSPIXEL), 32);
}

// Block transfers.

struct RopCase {
    DWORD rop;
    COLORREF src, dst, expected;
};

TEST(DCBlit, RasterOperationsCombineSourceAndDestination) {
    // The operations work on bits, channel by channel. SRCINVERT on red gives F0 XOR 3C = CC. The
    // row with the numeric code 0x00220326 expects the destination with the source's bits cleared:
    // 3C AND NOT F0 = 0C.
    const RopCase cases[] = {
        {SRCCOPY, RGB(1, 2, 3), RGB(200, 100, 50), RGB(1, 2, 3)},
        {SRCAND, RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0x3C, 0x3C), RGB(0x30, 0x0C, 0x3C)},
        {SRCINVERT, RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0x3C, 0x3C), RGB(0xCC, 0x33, 0xC3)},
        {SRCPAINT, RGB(0xF0, 0x0F, 0x00), RGB(0x0C, 0x30, 0x00), RGB(0xFC, 0x3F, 0x00)},
        {0x00220326, RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0x3C, 0x3C), RGB(0x0C, 0x30, 0x00)},
        {NOTSRCCOPY, RGB(0xF0, 0x0F, 0xFF), RGB(0, 0, 0), RGB(0x0F, 0xF0, 0x00)},
        {DSTINVERT, RGB(1, 1, 1), RGB(0x10, 0x20, 0x30), RGB(0xEF, 0xDF, 0xCF)},
        {BLACKNESS, RGB(1, 1, 1), RGB(9, 9, 9), kBlack},
        {WHITENESS, RGB(1, 1, 1), RGB(9, 9, 9), kWhite},
    };
    for (const RopCase& c : cases) {
        CBitmapDC src(4, 4, c.src);
        CBitmapDC dst(4, 4, c.dst);
        EXPECT_TRUE(dst.BitBlt(1, 1, 2, 2, &src, 0, 0, c.rop)) << std::hex << c.rop;
        EXPECT_EQ(dst.GetPixel(1, 1), c.expected) << std::hex << c.rop;
        // The transfer covers columns and rows 1 and 2, so the corner must keep its old colour.
        EXPECT_EQ(dst.GetPixel(0, 0), c.dst) << std::hex << c.rop;
    }
}

TEST(DCBlit, MonochromeConversionsFollowTheBackgroundAndTextColours) {
    // Colour to monochrome: the source's background colour becomes white, everything else black.
    CBitmapDC colour(4, 1, kRed);
    colour.SetPixel(1, 0, kBlue);
    // This conversion uses the background colour of the source context; the opposite one below
    // uses the colours set on the target.
    colour.SetBkColor(kRed);
    CBitmap maskBits;
    maskBits.CreateBitmap(4, 1, 1, 1, nullptr);
    CDC mask;
    mask.CreateCompatibleDC(nullptr);
    mask.SelectObject(&maskBits);
    ASSERT_TRUE(mask.BitBlt(0, 0, 4, 1, &colour, 0, 0, SRCCOPY));
    EXPECT_EQ(mask.GetPixel(0, 0), kWhite);
    EXPECT_EQ(mask.GetPixel(1, 0), kBlack);

    // Monochrome to colour: black takes the text colour, white the background colour.
    CBitmapDC target(4, 1, RGB(7, 7, 7));
    target.SetTextColor(RGB(10, 20, 30));
    target.SetBkColor(RGB(40, 50, 60));
    target.BitBlt(0, 0, 4, 1, &mask, 0, 0, SRCCOPY);
    EXPECT_EQ(target.GetPixel(0, 0), RGB(40, 50, 60));
    EXPECT_EQ(target.GetPixel(1, 0), RGB(10, 20, 30));
}

TEST(DCBlit, MaskDrawingLeavesTheTransparentColourOut) {
    // The sequence a drawer uses without a colour-keyed transfer.
    const COLORREF key = RGB(255, 0, 255);
    CBitmapDC object(6, 6, key);
    object.FillSolidRect(2, 2, 2, 2, kBlue);
    object.SetBkColor(key);
    CBitmap maskBits;
    maskBits.CreateBitmap(6, 6, 1, 1, nullptr);
    CDC mask;
    mask.CreateCompatibleDC(nullptr);
    mask.SelectObject(&maskBits);
    // The mask becomes white where the object has the key colour and black where it has the blue
    // square.
    mask.BitBlt(0, 0, 6, 6, &object, 0, 0, SRCCOPY);
    CBitmapDC image(6, 6);
    image.BitBlt(0, 0, 6, 6, &object, 0, 0, SRCCOPY);
    // Clears the image wherever the mask is white: the key colour turns black and the blue square
    // is kept. The XOR step below needs that black, since it then leaves the page as it was.
    image.BitBlt(0, 0, 6, 6, &mask, 0, 0, 0x00220326);
    EXPECT_EQ(image.GetPixel(0, 0), kBlack);
    EXPECT_EQ(image.GetPixel(2, 2), kBlue);

    CBitmapDC page(10, 10, RGB(0, 128, 0));
    // AND with the mask keeps the page under white and blackens the square's place; XOR then puts
    // the blue into that hole. Without the hole, blue would mix with the green. Drawn at (2, 2),
    // the square's pixel (2, 2) lands on (4, 4).
    page.BitBlt(2, 2, 6, 6, &mask, 0, 0, SRCAND);
    page.BitBlt(2, 2, 6, 6, &image, 0, 0, SRCINVERT);
    EXPECT_EQ(page.GetPixel(2, 2), RGB(0, 128, 0));
    EXPECT_EQ(page.GetPixel(4, 4), kBlue);
    EXPECT_EQ(page.GetPixel(7, 7), RGB(0, 128, 0));
}

TEST(DCBlit, TransparentBltAndStretching) {
    const COLORREF key = RGB(255, 0, 255);
    CBitmapDC src(4, 4, key);
    src.SetPixel(0, 0, kRed);
    src.SetPixel(3, 0, kBlue);
    CBitmapDC dst(8, 8, RGB(1, 1, 1));
    // Each source pixel becomes a 2 by 2 block, so red covers (0, 0) to (1, 1) and blue takes
    // columns 6 and 7. Destination (4, 4) comes from source (2, 2), which has the key colour and
    // is skipped.
    ASSERT_TRUE(dst.TransparentBlt(0, 0, 8, 8, &src, 0, 0, 4, 4, key));
    EXPECT_EQ(dst.GetPixel(0, 0), kRed);
    EXPECT_EQ(dst.GetPixel(1, 1), kRed);
    EXPECT_EQ(dst.GetPixel(7, 0), kBlue);
    EXPECT_EQ(dst.GetPixel(4, 4), RGB(1, 1, 1));

    // A negative width mirrors.
    CBitmapDC mirrored(4, 4);
    // Starting at x = 3 and running left over 4 pixels, source column 0 lands on 3 and source
    // column 3 on 0.
    mirrored.StretchBlt(3, 0, -4, 4, &src, 0, 0, 4, 4, SRCCOPY);
    EXPECT_EQ(mirrored.GetPixel(0, 0), kBlue);
    EXPECT_EQ(mirrored.GetPixel(3, 0), kRed);
}

TEST(DCBlit, PatternTransfersAndInversion) {
    CBitmapDC dc(8, 8, RGB(0x10, 0x20, 0x30));
    CBrush brush(kRed);
    dc.SelectObject(&brush);
    dc.PatBlt(0, 0, 4, 4, PATCOPY);
    EXPECT_EQ(dc.GetPixel(3, 3), kRed);
    // Red XOR red is black inside the first square. Outside it just the red channel flips: 0x10
    // XOR 0xFF = 0xEF.
    dc.PatBlt(0, 0, 8, 8, PATINVERT);
    EXPECT_EQ(dc.GetPixel(3, 3), kBlack);
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0xEF, 0x20, 0x30));
    CRect r(0, 0, 8, 8);
    dc.InvertRect(&r);
    EXPECT_EQ(dc.GetPixel(3, 3), kWhite);
    dc.DrawFocusRect(&r);
    // The focus frame is drawn by inversion, so a second call removes it.
    dc.DrawFocusRect(&r);
    EXPECT_EQ(dc.GetPixel(0, 0), kWhite);
}

TEST(DCBlit, DevicesWithoutPixelsRefuseOperationsThatReadThem) {
    char path[] = "/tmp/gfx-pdf-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    CDC pdf;
    ASSERT_TRUE(pdf.CreatePdf(path, 200, 200));
    CBitmapDC src(4, 4, kRed);
    EXPECT_TRUE(pdf.BitBlt(0, 0, 4, 4, &src, 0, 0, SRCCOPY));
    // SRCCOPY needs the source alone, but SRCAND has to read what is already on the page, which a
    // PDF cannot supply. GetPixel fails for the same reason.
    EXPECT_FALSE(pdf.BitBlt(0, 0, 4, 4, &src, 0, 0, SRCAND));
    EXPECT_EQ(pdf.GetPixel(0, 0), CLR_INVALID);
    EXPECT_TRUE(pdf.IsPrinting());
    pdf.AbortDoc();
    std::remove(path);
}

// Text.

TEST(DCText, TextIsDrawnInsideItsExtent) {
    CBitmapDC dc(200, 60);
    CFont font;
    LOGFONT lf{};
    // A negative height asks for a character height of 20 without the leading; the cell measured
    // below includes it and may therefore be a little taller.
    lf.lfHeight = -20;
    lf.lfWeight = FW_NORMAL;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "Arial");
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    CSize extent = dc.GetTextExtent("Hello");
    EXPECT_GT(extent.cx, 30);
    EXPECT_LT(extent.cx, 80);
    EXPECT_GE(extent.cy, 20);
    EXPECT_LE(extent.cy, 26);
    dc.TextOut(10, 10, "Hello");
    CRect box(10, 10, 10 + extent.cx, 10 + extent.cy);
    EXPECT_GT(CountNot(dc, box, kWhite), 40);
    // Nothing outside the cell (one pixel of slack for antialiasing).
    CRect outer = box;
    outer.InflateRect(1, 1);
    // Equal counts for the whole bitmap and the slightly enlarged box mean that no ink lies
    // outside that box.
    EXPECT_EQ(CountNot(dc, CRect(0, 0, 200, 60), kWhite), CountNot(dc, outer, kWhite));

    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, extent.cy);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(dc.GetTextFace(), CString("Arial"));
}

TEST(DCText, DrawTextAlignsAndMeasures) {
    CBitmapDC dc(200, 100);
    dc.SetBkMode(TRANSPARENT);
    CRect calc(0, 0, 0, 0);
    // DT_CALCRECT measures without drawing: it sets the rectangle to the size of the text, so the
    // bitmap is still blank for the drawing below.
    int height = dc.DrawText("Centre", &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(calc.Width(), 20);
    EXPECT_EQ(calc.Height(), height);
    CRect r(0, 0, 200, 100);
    dc.DrawText("Centre", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The limits start reversed. If nothing is drawn they stay so, and the check that left is
    // below right fails instead of averaging meaningless values.
    int left = 200, right = 0, top = 100, bottom = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (dc.GetPixel(x, y) != kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_LT(left, right);
    EXPECT_NEAR((left + right) / 2.0, 100, 4);
    // The tolerance is needed because the whole cell is centred, not the ink; "Centre" has no
    // descenders, so its ink need not sit in the middle of the cell.
    EXPECT_NEAR((top + bottom) / 2.0, 50, 6);

    // Word wrapping makes several lines in a narrow rectangle.
    CRect narrow(0, 0, 60, 0);
    // The width of 60 is the limit for wrapping, while the height of 0 is just a starting value
    // that the call replaces.
    int wrapped = dc.DrawText("one two three four five", &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GT(wrapped, 2 * height);
    EXPECT_LE(narrow.Width(), 60);
}

TEST(DCText, OpaqueTextFillsItsCell) {
    CBitmapDC dc(100, 40);
    dc.SetBkColor(kBlue);
    dc.SetBkMode(OPAQUE);
    // Spaces have no ink, so blue can come only from the background fill. Two pixels past the
    // extent the page must still be white.
    dc.TextOut(0, 0, "  ");
    CSize extent = dc.GetTextExtent("  ");
    EXPECT_EQ(dc.GetPixel(1, 1), kBlue);
    EXPECT_EQ(dc.GetPixel(extent.cx + 2, 1), kWhite);
}

TEST(DCText, TheLiberationFamiliesAreListed) {
    std::vector<CString> families = GetFontFamilies();
    for (const char* name : {"Liberation Sans", "Liberation Serif", "Liberation Mono"})
        EXPECT_NE(std::find(families.begin(), families.end(), CString(name)), families.end()) << name;
}

// PDF.

std::string ReadAll(const char* path) {
    // A missing file gives an empty string, which the size check on the finished PDF would catch.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DCPdf, APdfDocumentIsWrittenWhenItEnds) {
    char dir[] = "/tmp/gfx-pdfdir-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/page.pdf";
    {
        CDC pdf;
        ASSERT_TRUE(pdf.CreatePdf(path.c_str(), 300, 200));
        EXPECT_EQ(pdf.GetDeviceCaps(HORZRES), 300);
        pdf.FillSolidRect(10, 10, 50, 50, kRed);
        pdf.TextOut(20, 100, "Printed");
        pdf.MoveTo(0, 0);
        pdf.LineTo(100, 100);
        EXPECT_NE(access(path.c_str(), F_OK), 0) << "nothing at the target before the document ends";
        EXPECT_EQ(pdf.EndPage(), 1);
        EXPECT_EQ(pdf.EndDoc(), 1);
    }
    std::string bytes = ReadAll(path.c_str());
    ASSERT_GT(bytes.size(), 100u);
    // The header stands at the start and the end marker near the end, so finding both shows that
    // the document was not cut short.
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
    std::remove(path.c_str());

    CDC aborted;
    // The earlier document was removed from this path, so a file found here after AbortDoc could
    // come only from the aborted one.
    ASSERT_TRUE(aborted.CreatePdf(path.c_str(), 100, 100));
    aborted.AbortDoc();
    EXPECT_NE(access(path.c_str(), F_OK), 0);
    rmdir(dir);
}

TEST(DCPdf, ADocumentThatCannotBeWrittenWholeKeepsTheOldFile) {
    char dir[] = "/tmp/gfx-pdfdir-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/page.pdf";
    std::ofstream(path) << "the document printed last time";
    {
        // Taken after the old document is written, so that one is not affected. Being declared
        // before the PDF context, the limit is also still in force while that context is
        // destroyed.
        failtest::ScopedFileSizeLimit limit(512);
        CDC pdf;
        ASSERT_TRUE(pdf.CreatePdf(path.c_str(), 300, 200));
        pdf.TextOut(20, 100, "Printed");
        pdf.EndPage();
        // Zero reports the failure, where a completed document gives 1; the caller learns of it
        // here, not from an exception.
        EXPECT_EQ(pdf.EndDoc(), 0);
    }
    EXPECT_EQ(ReadAll(path.c_str()), "the document printed last time");
    std::remove(path.c_str());
    // rmdir refuses a folder that is not empty, so its success shows that the document was the one
    // file there.
    EXPECT_EQ(rmdir(dir), 0) << "a temporary file was left beside the document";
}

// Regions.

TEST(DCRegion, PolygonRegionsAndCombining) {
    CRgn tri;
    CPoint pts[] = {CPoint(0, 0), CPoint(10, 0), CPoint(0, 10)};
    ASSERT_TRUE(tri.CreatePolygonRgn(pts, 3, ALTERNATE));
    EXPECT_TRUE(tri.PtInRegion(1, 1));
    EXPECT_FALSE(tri.PtInRegion(9, 9));
    CRect inside(0, 0, 3, 3), outside(8, 8, 10, 10);
    // Any overlap is enough for RectInRegion: the corner square lies within the triangle, while
    // the other has no point with x + y below 10.
    EXPECT_TRUE(tri.RectInRegion(&inside));
    EXPECT_FALSE(tri.RectInRegion(&outside));

    CRgn a, b, c;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    // CombineRgn writes its result into an existing region, so an empty one is created first; the
    // second call below replaces that result.
    c.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    c.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    // Taking the overlap from 5 to 10 out of the first square leaves an L shape, which a single
    // rectangle cannot describe. (7, 7) lies in the part removed, (2, 7) in the part kept.
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(c.PtInRegion(7, 7));
    EXPECT_TRUE(c.PtInRegion(2, 7));
}

} // namespace
