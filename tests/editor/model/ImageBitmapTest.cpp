/*
 * Checks CImageBitmap from creation through conversion, copying, saving, loading, painting and
 * effects. FourBit supplies a palette picture and Squares a 24-bit one, both with pixels known in
 * advance, so that a test can change or reload them and compare colours. GetPixelColor takes the
 * row before the column, while the device context's GetPixel takes x before y. The bitmap's own
 * operations report success as 1, but the PNG helpers RewritePalettePng and
 * ReadPngTransparentColor report it as 0. Save options are set through static calls and outlive a
 * single picture, so the GIF test puts the defaults back after saving.
 */
#include "editor/model/bitmaps/ImageBitmap.h"

#include "../../platform/gfx/PicTool.h"
#include "platform/gfx/DC.h"
#include "platform/gfx/PngPalette.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

// A 4-bit picture whose pixels use palette entries 0 to 15 in turn; entry i is (10 i, 255 - i, 3 i).
std::unique_ptr<CImageBitmap> FourBit() {
    RGBQUAD pal[16];
    // RGBQUAD holds blue, green, red in that order, the reverse of RGB(). Entry 5 is stored as
    // {15, 250, 50} and is therefore expected later as RGB(50, 250, 15).
    for (int i = 0; i < 16; ++i)
        pal[i] = {static_cast<BYTE>(3 * i), static_cast<BYTE>(255 - i), static_cast<BYTE>(10 * i), 0};
    auto b = std::make_unique<CImageBitmap>();
    EXPECT_EQ(b->Create(1, 8, 4, 4, 1, pal, 0), 1);
    auto* r = b->GetHandle();
    // The remainder keeps each index inside the 16-entry palette. The first row of eight pixels
    // gets 0 to 7, so row 0, column 3 shows entry 3, RGB(30, 252, 9), which a later test relies
    // on.
    for (size_t i = 0; i < r->indexes.size(); ++i)
        r->indexes[i] = static_cast<BYTE>(i % 16);
    return b;
}

// A 24-bit picture: white with a red square and a blue square.
std::unique_ptr<CImageBitmap> Squares(int w = 20, int h = 10) {
    auto b = std::make_unique<CImageBitmap>();
    EXPECT_EQ(b->Create(1, w, h, 24, 1, nullptr, 0), 1);
    b->Fill(RGB(255, 255, 255));
    CDC* dc = b->GetDC();
    EXPECT_NE(dc, nullptr);
    // The arguments are x, y, width, height: red covers columns and rows 2 to 5, blue covers
    // columns 10 to 13 of the same rows. Tests sample row 3, column 3 for red and row 3, column 11
    // for blue, well inside the squares.
    dc->FillSolidRect(2, 2, 4, 4, RGB(255, 0, 0));
    dc->FillSolidRect(10, 2, 4, 4, RGB(0, 0, 255));
    // The context goes back before the picture is returned, so callers get a picture with no
    // drawing in progress.
    EXPECT_EQ(b->ReleaseDC(dc), 1);
    return b;
}

TEST(ImageBitmap, StartsAsAnEmptyOneByOnePicture) {
    CImageBitmap b;
    EXPECT_EQ(b.GetWidth(), 1);
    EXPECT_EQ(b.GetHeight(), 1);
    EXPECT_EQ(b.GetBitsPerPixel(), 1);
    // A size of 1 by 1 does not mean there are pixels: HasData is what tells an empty picture
    // apart, and operations such as Invert answer kNoBitmap.
    EXPECT_FALSE(b.HasData());
    EXPECT_EQ(b.GetFlags() & 1, 0u);
    EXPECT_EQ(b.GetDataSize(), 0u);
    EXPECT_EQ(b.Invert(), imaging::kNoBitmap);
}

TEST(ImageBitmap, ResolveColorFollowsThePalette) {
    auto four = FourBit();
    // A high byte of 1 marks a palette index in the low bits instead of an RGB value, so
    // 0x01000005 means entry 5. Plain RGB values pass through unchanged.
    EXPECT_EQ(four->ResolveColor(0x01000005), RGB(50, 250, 15));
    EXPECT_EQ(four->ResolveColor(0x010000FF), RGB(150, 240, 45)) << "index limited to entry 15";
    EXPECT_EQ(four->ResolveColor(RGB(1, 2, 3)), RGB(1, 2, 3));
    auto tc = Squares();
    // Without a palette there is nothing to look up, so an index reference comes back as it was
    // given.
    EXPECT_EQ(tc->ResolveColor(0x01000005), 0x01000005u);
    // MatchPaletteColor goes the other way, from a colour to an index reference. For a 24-bit
    // picture it returns the colour itself, so its result can be passed on for either kind of
    // picture.
    EXPECT_EQ(four->MatchPaletteColor(RGB(50, 250, 15)), 0x01000005u);
    EXPECT_EQ(CImageBitmap::MatchPaletteColor(tc.get(), RGB(9, 9, 9)), RGB(9, 9, 9));
}

TEST(ImageBitmap, ReduceTo8BitsAndRebuildPalette) {
    // An 8-bit picture answers at once and keeps its palette.
    auto eight = FourBit();
    ASSERT_EQ(eight->ChangeColorResolution(eight.get(), 8, 0), 1);
    auto before = eight->GetHandle()->palette;
    // The first argument asks for the 216-colour palette further down, yet a picture that already
    // has 8 bits must ignore it. Comparing palette sizes shows that no conversion took place.
    EXPECT_EQ(eight->ReduceTo8Bits(TRUE, TRUE), 1);
    EXPECT_EQ(eight->GetHandle()->palette.size(), before.size());

    auto tc = Squares();
    ASSERT_EQ(tc->ReduceTo8Bits(FALSE, TRUE), 1);
    EXPECT_EQ(tc->GetBitsPerPixel(), 8);
    EXPECT_EQ(tc->GetPixelColor(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(tc->GetPixelColor(3, 11), RGB(0, 0, 255));
    auto web = Squares();
    ASSERT_EQ(web->ReduceTo8Bits(TRUE, FALSE), 1);
    // 216 is 6 x 6 x 6, six levels for each of red, green and blue.
    EXPECT_EQ(web->GetHandle()->palette.size(), 216u);

    // Rebuilding keeps every pixel and the transparent colour's RGB value.
    tc->SetTransparent(TRUE);
    // On an 8-bit picture the transparent colour is kept as an index reference. Rebuilding may
    // move blue to another entry, so the check afterwards resolves the reference to RGB and does
    // not compare index numbers.
    tc->SetTransparentColor(tc->MatchPaletteColor(RGB(0, 0, 255)));
    ASSERT_EQ(tc->RebuildPalette(), 1);
    EXPECT_EQ(tc->GetBitsPerPixel(), 8);
    EXPECT_EQ(tc->ResolveColor(tc->GetTransparentColor()), RGB(0, 0, 255));
    EXPECT_EQ(tc->GetPixelColor(3, 3), RGB(255, 0, 0));
    // A 24-bit picture has no palette to rebuild; the call still succeeds and must leave the
    // pixels alone.
    auto unchanged = Squares();
    auto pixels = unchanged->GetHandle()->pixels;
    EXPECT_EQ(unchanged->RebuildPalette(), 1);
    EXPECT_EQ(unchanged->GetHandle()->pixels, pixels);
}

TEST(ImageBitmap, CopiesAndClones) {
    auto src = Squares();
    std::unique_ptr<CImageBitmap> clone(src->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetHandle()->pixels, src->GetHandle()->pixels);
    // Changing only the clone shows that the two pictures do not share pixel storage.
    clone->Invert();
    EXPECT_NE(clone->GetHandle()->pixels, src->GetHandle()->pixels);
    CImageBitmap target;
    // The target starts with a size and depth of its own, so a width of 20 after Copy can only
    // have come from the source.
    target.Initialize(1, 1, 1);
    ASSERT_EQ(target.Copy(*src), 1);
    EXPECT_EQ(target.GetWidth(), 20);
    EXPECT_EQ(target.Reset(), 1);
    EXPECT_FALSE(target.HasData());
}

TEST(ImageBitmap, PageFilePngRoundTripsThroughMemory) {
    // The unary plus turns each lambda into a plain function pointer. Two lambdas have different
    // types, and the braced list needs a single one.
    for (auto make : {+[] { return Squares(); }, +[] { return FourBit(); }}) {
        auto src = make();
        std::vector<BYTE> png;
        DWORD size = 0;
        ASSERT_EQ(src->SaveToMemory(&png, imaging::kFormatPng, 0, 0, &size), 1);
        EXPECT_EQ(size, png.size());
        CImageBitmap back;
        // With 0 as the requested depth the picture keeps the depth it was saved with, 24 bits for
        // the first and 4 for the second.
        ASSERT_EQ(back.LoadFromMemory(png.data(), 0, 1, png.size()), 1);
        EXPECT_EQ(back.GetBitsPerPixel(), src->GetBitsPerPixel());
        for (int y = 0; y < src->GetHeight(); ++y)
            for (int x = 0; x < src->GetWidth(); ++x)
                ASSERT_EQ(back.GetPixelColor(y, x), src->GetPixelColor(y, x));
    }
    CImageBitmap broken;
    // The data begins like a PNG but is only seven bytes long, shorter than the eight-byte PNG
    // signature, so the load has to fail.
    BYTE junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_NE(broken.LoadFromMemory(junk, 0, 1, sizeof junk), 1);
}

TEST(ImageBitmap, TransparentGifAsThePictureWriterMakesIt) {
    TempFolder dir;
    auto p = Squares();
    const COLORREF transparent = RGB(255, 255, 255);
    // Reduction comes first because GIF stores palette indexes, and the transparent colour can
    // only be matched to an entry once a palette exists.
    ASSERT_EQ(p->ReduceTo8Bits(FALSE, TRUE), 1);
    p->SetTransparent(TRUE);
    p->SetTransparentColor(p->MatchPaletteColor(transparent));
    imaging::SaveOptions options;
    // The current options are fetched and then changed, so fields not set here keep their present
    // values.
    ASSERT_EQ(CImageBitmap::GetSaveOptions(&options), 1);
    options.screenWidth = p->GetWidth();
    options.screenHeight = p->GetHeight();
    options.flags |= imaging::SaveOptions::kGlobalPalette | imaging::SaveOptions::kTransparentColor;
    ASSERT_EQ(p->GetPaletteColors(0, 256, options.palette), 1);
    options.transparentColor = p->MatchPaletteColor(transparent);
    ASSERT_EQ(CImageBitmap::SetSaveOptions(&options), 1);
    std::string path = dir.File("PIC.GIF");
    ASSERT_EQ(p->SaveFile(path.c_str(), imaging::kFormatGif, 0, 0), 1);
    // The options are not tied to this picture. Putting the defaults back keeps the GIF palette
    // and transparent colour out of later saves.
    const imaging::SaveOptions defaults;
    CImageBitmap::SetSaveOptions(&defaults);

    PicFacts f = ReadWithPicTool("gif", path);
    ASSERT_EQ(f.count("error"), 0u) << f["error"][0];
    int t = FactInt(f, "transparent");
    ASSERT_GE(t, 0);
    EXPECT_EQ(f["palette"][static_cast<size_t>(t)], "ffffff");
    // Pixel 0 is white background and must use the transparent index. Pixel 2 * 20 + 2 = 42 is row
    // 2, column 2, the corner of the red square, and must not.
    EXPECT_EQ(std::stoi(f["pixels"][0]), t);
    EXPECT_NE(std::stoi(f["pixels"][static_cast<size_t>(2 * 20 + 2)]), t);
}

TEST(ImageBitmap, TransparentPngAsThePictureWriterMakesIt) {
    TempFolder dir;
    auto p = Squares();
    ASSERT_EQ(p->ReduceTo8Bits(FALSE, TRUE), 1);
    std::string path = dir.File("PIC.PNG");
    ASSERT_EQ(p->SaveFile(path.c_str(), imaging::kFormatPng, 0, 0), 1);
    // The file is rewritten in place after saving, with blue as the transparent colour.
    ASSERT_EQ(RewritePalettePng(path.c_str(), RGB(0, 0, 255)), 0);
    PicFacts f = ReadWithPicTool("png", path);
    ASSERT_EQ(f.count("error"), 0u) << f["error"][0];
    // Colour type 3 is the PNG form with a palette.
    EXPECT_EQ(FactInt(f, "ctype"), 3);
    size_t entries = f["palette"].size();
    // One alpha value is expected for every palette entry: 0 for blue, 255 for the others.
    ASSERT_EQ(f["trns"].size(), entries);
    for (size_t i = 0; i < entries; ++i)
        EXPECT_EQ(std::stoi(f["trns"][i]), f["palette"][i] == "0000ff" ? 0 : 255) << i;
    // Loading it again: the pixels, and the transparent colour from the file.
    CImageBitmap back;
    imaging::FileInfo info;
    // The file's own depth is read first and then requested from LoadFile.
    ASSERT_EQ(CImageBitmap::GetFileInfo(path.c_str(), &info), 1);
    EXPECT_EQ(info.format, imaging::kFormatPng);
    ASSERT_EQ(back.LoadFile(path.c_str(), info.bitsPerPixel, 1), 1);
    EXPECT_EQ(back.GetPixelColor(3, 11), RGB(0, 0, 255));
    COLORREF c;
    ASSERT_EQ(ReadPngTransparentColor(path.c_str(), &c), 0);
    EXPECT_EQ(c, RGB(0, 0, 255));
}

TEST(ImageBitmap, DamagedFileGivesAFailureAndKeepsThePicture) {
    TempFolder dir;
    std::string path = dir.File("bad.jpg");
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before it is loaded. The first bytes are a JPEG start; the space after E0 also ends the hex
    // escape.
    std::ofstream(path, std::ios::binary) << "\xFF\xD8\xFF\xE0 this is not the rest of a picture";
    auto p = Squares();
    int rc = p->LoadFile(path.c_str(), 0, 1);
    EXPECT_NE(rc, 1);
    EXPECT_GT(std::string(CImageBitmap::GetErrorText(rc)).size(), 10u);
    // A failed load must not clear or half replace the picture that was there, so both its size
    // and a pixel are checked.
    EXPECT_EQ(p->GetWidth(), 20);
    EXPECT_EQ(p->GetPixelColor(3, 3), RGB(255, 0, 0));
    imaging::FileInfo info;
    EXPECT_NE(CImageBitmap::GetFileInfo(dir.File("none.png").c_str(), &info), 1);
}

TEST(ImageBitmap, PaintAtDrawsThePictureOrItsRegion) {
    auto p = Squares();
    // The region leaves out the white background, so painting with TRUE keeps the green
    // destination at (5, 5) while the red pixel (3, 3) lands at (8, 8). With FALSE the whole
    // rectangle is drawn, white included.
    ASSERT_EQ(p->SetColorRegion(RGB(255, 255, 255), 6), 1);
    CBitmapDC dc(40, 20, RGB(0, 128, 0));
    ASSERT_EQ(p->PaintAt(&dc, 5, 5, TRUE), 1);
    EXPECT_EQ(dc.GetPixel(5 + 3, 5 + 3), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 128, 0));
    ASSERT_EQ(p->PaintAt(&dc, 5, 5, FALSE), 1);
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(4, 4), RGB(0, 128, 0));
    // Paint stretches into the destination.
    CRect dest(0, 0, 40, 20);
    // The 20 by 10 picture doubles in size, so destination (7, 7) shows source pixel (3, 3) and
    // (23, 7) shows (11, 3).
    ASSERT_EQ(p->Paint(&dc, nullptr, nullptr, &dest, nullptr, SRCCOPY), 1);
    EXPECT_EQ(dc.GetPixel(7, 7), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(23, 7), RGB(0, 0, 255));
}

TEST(ImageBitmap, DrawingIntoThePicture) {
    auto four = FourBit();
    CDC* dc = four->GetDC();
    ASSERT_NE(dc, nullptr);
    // Asking for a context turns the palette picture into a 24-bit one, which lets it hold RGB(9,
    // 8, 7), a colour its palette lacks. Pixels not drawn on keep the colours their entries had.
    EXPECT_EQ(four->GetBitsPerPixel(), 24);
    dc->FillSolidRect(0, 0, 2, 2, RGB(9, 8, 7));
    EXPECT_EQ(four->ReleaseDC(dc), 1);
    EXPECT_EQ(four->GetPixelColor(1, 1), RGB(9, 8, 7));
    EXPECT_EQ(four->GetPixelColor(0, 3), RGB(30, 252, 9));
    // A context can be given back once; a second release must be refused.
    EXPECT_NE(four->ReleaseDC(dc), 1);
}

TEST(ImageBitmap, PackedDibsAndDeviceBitmaps) {
    auto src = FourBit();
    std::vector<BYTE> dib = src->ToDIB();
    ASSERT_FALSE(dib.empty());
    CImageBitmap back;
    ASSERT_EQ(back.FromDIB(dib), 1);
    EXPECT_EQ(back.GetBitsPerPixel(), 4);
    EXPECT_EQ(back.GetPixelColor(0, 5), src->GetPixelColor(0, 5));
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    CImageBitmap parts;
    // The bits follow a 40-byte header and 16 palette entries of 4 bytes, so they start at offset
    // 40 + 64 = 104.
    ASSERT_EQ(parts.FromDIB(info, dib.data() + 40 + 16 * 4), 1);
    EXPECT_EQ(parts.GetPixelColor(2, 7), src->GetPixelColor(2, 7));
    // Eight pixels of 4 bits fill a 4-byte row. Losing three bytes leaves the last row incomplete,
    // which must be noticed.
    dib.resize(dib.size() - 3);
    EXPECT_NE(back.FromDIB(dib), 1);

    std::unique_ptr<CBitmap> ddb(src->ToDDB(nullptr));
    ASSERT_NE(ddb, nullptr);
    CImageBitmap fromDdb;
    ASSERT_EQ(fromDdb.FromDDB(nullptr, ddb.get(), nullptr), 1);
    // The device bitmap carries no palette back, so the result has 24 bits although the source had
    // 4; the colours still agree.
    EXPECT_EQ(fromDdb.GetBitsPerPixel(), 24);
    EXPECT_EQ(fromDdb.GetPixelColor(3, 7), src->GetPixelColor(3, 7));
    std::unique_ptr<CPalette> pal(src->CreatePalette(nullptr));
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(pal->GetEntryCount(), 16u);
    EXPECT_EQ(Squares()->CreatePalette(nullptr), nullptr);
}

TEST(ImageBitmap, EffectsAndGeometryThroughTheWrapper) {
    auto p = Squares(300, 100);
    ASSERT_EQ(p->Rotate(90, 1), 1);
    EXPECT_EQ(p->GetWidth(), 100);
    EXPECT_EQ(p->GetHeight(), 300);
    std::unique_ptr<CImageBitmap> copy(p->Clone());
    ASSERT_EQ(copy->EdgeFilter(16), 1);
    // The second picture must match the area being combined, which is why the copy is made after
    // the rotation.
    ASSERT_EQ(p->Combine(0, 0, copy->GetWidth(), copy->GetHeight(), copy.get(), 0, 0, 768), 1);
    ASSERT_EQ(p->Grayscale(), 1);
    ASSERT_EQ(p->ChangeContrast(1000), 1);
    ASSERT_EQ(p->ChangeColorResolution(p.get(), 1, 0), 1);
    EXPECT_EQ(p->GetBitsPerPixel(), 1);
    auto t = Squares();
    t->SetTransparent(TRUE);
    t->SetTransparentColor(RGB(255, 255, 255));
    // Unlike a quarter turn, 15 degrees leaves corners that no source pixel covers.
    ASSERT_EQ(t->Rotate(15, 1), 1);
    EXPECT_EQ(t->GetPixelColor(0, 0), RGB(255, 255, 255)) << "corners take the transparent colour";
    for (auto op :
         {+[](CImageBitmap& b) { return b.AddNoise(100, 0); }, +[](CImageBitmap& b) { return b.Blur(8); },
          +[](CImageBitmap& b) { return b.ChangeHue(45); }, +[](CImageBitmap& b) { return b.Emboss(1, 500); },
          +[](CImageBitmap& b) { return b.Mosaic(3); }, +[](CImageBitmap& b) { return b.Posterize(4); },
          +[](CImageBitmap& b) { return b.Sharpen(900); }, +[](CImageBitmap& b) { return b.Halftone(1); },
          +[](CImageBitmap& b) { return b.HistogramEqualize(); },
          +[](CImageBitmap& b) { return b.ChangeSaturation(-25); },
          +[](CImageBitmap& b) { return b.ChangeBrightness(-100); },
          +[](CImageBitmap& b) { return b.OilPaint(5); }, +[](CImageBitmap& b) { return b.Solarize(90); },
          +[](CImageBitmap& b) { return b.Resample(7, 3); },
          +[](CImageBitmap& b) { return b.Resize(7, 3, 0); }, +[](CImageBitmap& b) { return b.Flip(); },
          +[](CImageBitmap& b) { return b.Reverse(); },
          +[](CImageBitmap& b) { return b.Trim(1, 1, 3, 3); }}) {
        // Each operation gets a fresh picture, so a smaller or altered result cannot affect the
        // next one.
        auto b = Squares();
        EXPECT_EQ(op(*b), 1);
    }
}

} // namespace
