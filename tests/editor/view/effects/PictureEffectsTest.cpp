/*
 * Runs ApplyEffectToImage on in-memory pictures, with FakePage answering for colours, the wizard,
 * the Alt key and the underlay folder. A table holds one row per keyword with its argument, the
 * expected size and, where the outcome can be stated simply, a check on the pixels. The other
 * tests cover the three outcomes of a call: changed, succeeded without a change, and failed with
 * the picture intact. The last ones look at transparency and at files read back by ImageMagick.
 */
#include "EffectsTestSupport.h"

#include "editor/view/effects/EffectKeywords.h"
#include "editor/view/effects/PictureEffects.h"
#include "editor/view/effects/PictureRecipes.h"

#include <functional>

using namespace effectstest;

namespace {

BOOL AllGrey(const CImageBitmap& p) {
    // A set of distinct colours is enough, since a picture is grey when red, green and blue agree
    // in each of them.
    for (COLORREF c : Colors(p))
        if (GetRValue(c) != GetGValue(c) || GetGValue(c) != GetBValue(c))
            return FALSE;
    return TRUE;
}

// One row of the table. A null check means that only the size and the fact of a change are tested.
struct KeywordCase {
    const char* keyword;
    const char* argument;
    int width; // of the 40 x 30 test picture afterwards (the object showing it is 80 x 60)
    int height;
    std::function<void(const CImageBitmap& before, const CImageBitmap& after)> check;
};

// Every keyword of the effects list on one test picture.
const std::vector<KeywordCase>& KeywordCases() {
    // Several expectations follow from the test picture's black corner: a clockwise quarter turn
    // takes (0, 0) to (29, 0), FLIP takes it to (0, 29) and REVERSE to (39, 0). The shadow adds 16
    // to each side, hence 56 x 46. UNDER ends at 80 x 60, the size of the object and not of the
    // picture. POSTERIZE_n may leave n levels per channel and so n cubed colours, such as 27 for
    // 3. The mosaic rows compare two points that must fall into one tile.
    static const std::vector<KeywordCase> cases = {
        {"FILL", "", 40, 30,
         [](const CImageBitmap&, const CImageBitmap& a) {
             // This is the page's default m_chosenColor, and it has to be the only colour left.
             EXPECT_EQ(Colors(a), std::set<COLORREF>{RGB(30, 120, 220)});
             EXPECT_EQ(a.GetBitsPerPixel(), 24);
         }},
        {"BW", "", 40, 30,
         [](const CImageBitmap&, const CImageBitmap& a) {
             // One bit per pixel leaves room for two colours at most.
             EXPECT_EQ(a.GetBitsPerPixel(), 1);
             EXPECT_LE(Colors(a).size(), 2u);
         }},
        {"PICF", "FRAME1.BMP", 52, 38,
         [](const CImageBitmap& b, const CImageBitmap& a) {
             // The 260 x 180 frame is made for a 200 x 140 opening: 260 * 40 / 200 gives 52 and
             // 180 * 30 / 140 gives 38, rounded down.
             EXPECT_EQ(Pixel(a, 6, 4), Pixel(b, 0, 0)); // (52 - 40) / 2, (38 - 30) / 2
             // The colour of frame1.bmp, which has to show outside the picture.
             EXPECT_EQ(Pixel(a, 0, 0), RGB(0x80, 0x40, 0x20));
         }},
        {"ANTIQUE", "", 56, 46, nullptr},
        {"TEXTURIZE", "PAPER.BMP", 40, 30, nullptr},
        {"GRAFITTI", "", 40, 30, nullptr},
        {"SATURATION", "", 40, 30, nullptr},
        {"DESATURATE", "", 40, 30, nullptr},
        {"COLORIZE", "", 40, 30,
         [](const CImageBitmap&, const CImageBitmap& a) {
             EXPECT_EQ(a.GetBitsPerPixel(), 24);
             // Black stays black, and the white corner takes the chosen colour in full.
             EXPECT_EQ(Pixel(a, 0, 0), RGB(0, 0, 0));
             EXPECT_EQ(Pixel(a, 39, 29), RGB(30, 120, 220));
         }},
        {"ROTATE", "", 30, 40,
         [](const CImageBitmap& b, const CImageBitmap& a) { EXPECT_EQ(Pixel(a, 29, 0), Pixel(b, 0, 0)); }},
        {"SHADOW", "", 56, 46,
         [](const CImageBitmap& b, const CImageBitmap& a) { EXPECT_EQ(Pixel(a, 5, 5), Pixel(b, 5, 5)); }},
        {"FLIP", "", 40, 30,
         [](const CImageBitmap& b, const CImageBitmap& a) { EXPECT_EQ(Pixel(a, 0, 29), Pixel(b, 0, 0)); }},
        {"PHOTO", "", 40, 30,
         [](const CImageBitmap&, const CImageBitmap& a) { EXPECT_EQ(Pixel(a, 0, 0), RGB(255, 255, 255)); }},
        {"REVERSE", "", 40, 30,
         [](const CImageBitmap& b, const CImageBitmap& a) { EXPECT_EQ(Pixel(a, 39, 0), Pixel(b, 0, 0)); }},
        {"EMBOSS", "", 40, 30, nullptr},
        {"BLUR_LOW", "", 40, 30, nullptr},
        {"BLUR_MED", "", 40, 30, nullptr},
        {"BLUR_HI", "", 40, 30, nullptr},
        {"POSTERIZE_2", "", 40, 30,
         [](const CImageBitmap&, const CImageBitmap& a) { EXPECT_LE(Colors(a).size(), 8u); }},
        {"POSTERIZE_3", "", 40, 30,
         [](const CImageBitmap&, const CImageBitmap& a) { EXPECT_LE(Colors(a).size(), 27u); }},
        {"POSTERIZE_4", "", 40, 30,
         [](const CImageBitmap&, const CImageBitmap& a) { EXPECT_LE(Colors(a).size(), 64u); }},
        {"POSTERIZE_5", "", 40, 30,
         [](const CImageBitmap&, const CImageBitmap& a) { EXPECT_LE(Colors(a).size(), 125u); }},
        {"POSTERIZE_6", "", 40, 30,
         [](const CImageBitmap&, const CImageBitmap& a) { EXPECT_LE(Colors(a).size(), 216u); }},
        {"MOSAIC_SMALL", "", 40, 30,
         [](const CImageBitmap&, const CImageBitmap& a) { EXPECT_EQ(Pixel(a, 10, 10), Pixel(a, 11, 11)); }},
        {"MOSAIC_MED", "", 40, 30,
         [](const CImageBitmap&, const CImageBitmap& a) { EXPECT_EQ(Pixel(a, 9, 9), Pixel(a, 11, 11)); }},
        {"MOSAIC_LARGE", "", 40, 30,
         [](const CImageBitmap&, const CImageBitmap& a) { EXPECT_EQ(Pixel(a, 10, 10), Pixel(a, 14, 14)); }},
        {"SHARPEN", "", 40, 30, nullptr},
        {"NOISE", "", 40, 30, nullptr},
        {"COLOR_NOISE", "", 40, 30, nullptr},
        {"EDGE", "EDGE3.BMP", 40, 30, nullptr},
        {"UNDER", "BRICK.BMP", 80, 60, nullptr},
        {"HALFTONE_1", "", 40, 30,
         [](const CImageBitmap&, const CImageBitmap& a) { EXPECT_LE(Colors(a).size(), 2u); }},
        {"HALFTONE_2", "", 40, 30,
         [](const CImageBitmap&, const CImageBitmap& a) { EXPECT_LE(Colors(a).size(), 2u); }},
        {"GRAY", "", 40, 30,
         [](const CImageBitmap&, const CImageBitmap& a) {
             // Grey values alone are not enough: the result has to be a true-colour picture and
             // not a grey palette.
             EXPECT_TRUE(AllGrey(a));
             EXPECT_EQ(a.GetBitsPerPixel(), 24);
         }},
        {"HUE", "", 40, 30, nullptr},
        {"INVERT_COLOR", "", 40, 30,
         [](const CImageBitmap& b, const CImageBitmap& a) {
             EXPECT_EQ(Pixel(a, 0, 0), RGB(255, 255, 255));
             // The complement also sets the high byte, which the mask removes. RGB(140, 163, 125)
             // at this point has to become RGB(115, 92, 130).
             EXPECT_EQ(Pixel(a, 20, 20), ~Pixel(b, 20, 20) & 0xFFFFFF);
         }},
        {"EQUALIZE", "", 40, 30, nullptr},
        {"LIGHTEN", "", 40, 30,
         [](const CImageBitmap& b, const CImageBitmap& a) {
             // This point lies in the gradient with green at 130, so there is room to move both up
             // and down; black or white could be stuck at its limit.
             EXPECT_GT(GetGValue(Pixel(a, 20, 15)), GetGValue(Pixel(b, 20, 15)));
         }},
        {"DARKEN", "", 40, 30,
         [](const CImageBitmap& b, const CImageBitmap& a) {
             EXPECT_LT(GetGValue(Pixel(a, 20, 15)), GetGValue(Pixel(b, 20, 15)));
         }},
        {"CONTRAST_ADD", "", 40, 30, nullptr},
        {"CONTRAST_LESS", "", 40, 30, nullptr},
        {"OIL_PAINT", "", 40, 30, nullptr},
        {"SOLARIZE", "", 40, 30, nullptr},
        {"ENHANCE_EDGES", "", 40, 30, nullptr},
        {"PAINT_BY_NUMBERS", "", 40, 30, nullptr},
        {"PAINT_WITH_SPARKLES", "", 56, 46, nullptr},
    };
    return cases;
}

class PictureEffects : public ::testing::Test {
protected:
    // Has to be declared before m_host, which reads its path while being constructed. Both are new
    // for each test, so switches set on the page and damaged files do not carry over.
    UnderlayFolder m_underlay;
    FakePage m_host{m_underlay.Path()};
};

} // namespace

TEST_F(PictureEffects, EveryKeywordChangesTheTestPictureAsItsRecipeSays) {
    // EffectKeywordsTest expects the same number from the list itself, so a new keyword means
    // changing both counts and adding a row here.
    EXPECT_EQ(KeywordCases().size(), 46u);
    for (const KeywordCase& c : KeywordCases()) {
        SCOPED_TRACE(c.keyword);
        EXPECT_TRUE(IsEffectKeyword(c.keyword));
        // The effect works in place, so the comparison needs a second picture; MakeTestPicture
        // gives identical pixels each time.
        auto before = MakeTestPicture();
        auto picture = MakeTestPicture();
        // Starts at the opposite of the expected value, so a flag that is never written fails the
        // test. The tests below start from TRUE for the same reason.
        BOOL changed = FALSE;
        // The object is twice as large as the picture in each direction, which shows whether a
        // recipe goes by the one or the other. An assertion that fails here ends the whole loop,
        // and later keywords go untested.
        ASSERT_EQ(ApplyEffectToImage(m_host, CSize(80, 60), picture.get(), c.keyword, c.argument, &changed),
                  1);
        EXPECT_TRUE(changed);
        EXPECT_EQ(picture->GetWidth(), c.width);
        EXPECT_EQ(picture->GetHeight(), c.height);
        EXPECT_FALSE(IsSamePicture(*before, *picture));
        if (c.check)
            c.check(*before, *picture);
    }
}

TEST_F(PictureEffects, RotateTurnsByFifteenWhileAltIsHeld) {
    auto picture = MakeTestPicture(300, 100);
    // The keyword is given in lower case as well, since case must not matter here.
    m_host.m_alt = TRUE;
    ASSERT_EQ(ApplyEffectToImage(m_host, CSize(300, 100), picture.get(), "rotate", ""), 1);
    // The turned picture's bounding box: 300 cos 15 + 100 sin 15 by 300 sin 15 + 100 cos 15.
    EXPECT_NEAR(picture->GetWidth(), 316, 2);
    // The exact values are about 315.7 and 174.2; the tolerance leaves room for the way the box is
    // rounded.
    EXPECT_NEAR(picture->GetHeight(), 174, 2);
}

TEST_F(PictureEffects, EffectsThatChangeNothingSaySo) {
    const struct {
        const char* keyword;
        BOOL cancel;
        COLORREF color;
    } cases[] = {
        {"FLIP", FALSE, 0},            // a picture of one colour looks the same upside down
        {"REVERSE", FALSE, 0},         //
        {"COLORIZE", TRUE, 0},         // the colour dialog was cancelled
        {"FILL", TRUE, 0},             //
        {"FILL", FALSE, RGB(9, 8, 7)}, // filled with the colour it already has
        {"ROLLOVER", FALSE, 0},        // no recipe
        {"", FALSE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        auto picture = MakeSolidPicture(20, 10, RGB(9, 8, 7));
        // Both settings are written for every row, so none inherits a cancelled dialog from the
        // row before.
        m_host.m_cancelColor = c.cancel;
        m_host.m_chosenColor = c.color;
        BOOL changed = TRUE;
        // A cancelled colour dialog counts as success without a change, and so does an unknown or
        // empty keyword. A cancelled photo wizard, tested below, is a failure instead.
        EXPECT_EQ(ApplyEffectToImage(m_host, CSize(20, 10), picture.get(), c.keyword, "", &changed), 1);
        EXPECT_FALSE(changed);
        EXPECT_TRUE(IsSamePicture(*picture, *MakeSolidPicture(20, 10, RGB(9, 8, 7))));
    }
}

TEST_F(PictureEffects, AFailingEffectLeavesThePictureAsItWas) {
    const struct {
        const char* keyword;
        const char* argument;
        BOOL cancelWizard;
    } cases[] = {
        {"EDGE", "", FALSE},             // the underlay folder itself is no picture
        {"PICF", "", FALSE},             //
        {"UNDER", "", FALSE},            //
        {"EDGE", "MISSING.BMP", FALSE},  // no such file
        {"PICF", "NOTAPIC.BMP", FALSE},  // not a picture
        {"UNDER", "NOTAPIC.BMP", FALSE}, //
        {"TEXTURIZE", "NOTAPIC.BMP", FALSE},
        {"EDGE", "../EDGE1.BMP", FALSE}, // names never leave the folder
        {"EDGE", "/etc/passwd", FALSE},  //
        {"PHOTO", "", TRUE},             // the wizard was cancelled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + c.argument);
        // Reset for each row, so that only the PHOTO row meets a cancelled wizard.
        m_host.m_cancelWizard = c.cancelWizard;
        auto picture = MakeTestPicture();
        BOOL changed = TRUE;
        EXPECT_NE(ApplyEffectToImage(m_host, CSize(40, 30), picture.get(), c.keyword, c.argument, &changed),
                  1);
        EXPECT_FALSE(changed);
        // Being reported as unchanged is not enough: the pixels have to match a freshly made test
        // picture.
        EXPECT_TRUE(IsSamePicture(*picture, *MakeTestPicture()));
    }
}

TEST_F(PictureEffects, PicturesTooLargeForTheResultFailCleanly) {
    // The shadow would pass the largest side a picture may have.
    auto wide = MakeSolidPicture(65530, 1, RGB(1, 2, 3));
    BOOL changed = TRUE;
    EXPECT_NE(ApplyEffectToImage(m_host, CSize(65530, 1), wide.get(), "SHADOW", "", &changed), 1);
    EXPECT_FALSE(changed);
    EXPECT_EQ(wide->GetWidth(), 65530);
    // A picture of 20,000 x 20,000 pixels is refused when it is made, and an effect on the empty
    // picture left behind changes nothing.
    CImageBitmap huge;
    // At 24 bits such a picture would need about 1.2 billion bytes.
    EXPECT_NE(huge.Create(0, 20000, 20000, 24, 1, nullptr, 1), 1);
    // The empty picture counts as success without a change, not as an error.
    EXPECT_EQ(ApplyEffectToImage(m_host, CSize(20000, 20000), &huge, "BLUR_HI", "", &changed), 1);
    EXPECT_FALSE(changed);
}

TEST_F(PictureEffects, DamagedAndHugeUnderlayFilesGiveAnErrorAndChangeNothing) {
    // A PNG whose header claims 20,000 x 20,000 pixels, followed by nothing; and a BMP cut short.
    std::string png = m_underlay.Path() + "/HUGE.PNG";
    m_underlay.Make("small.png", "-size 4x4 xc:red");
    // The header chunk gets its correct length and checksum, so a reader cannot reject the file
    // for those and has to deal with the claimed size.
    std::string out = RunCommand("/usr/bin/python3 -c \"import struct,zlib;"
                                 "h=struct.pack('>IIBBBBB',20000,20000,8,2,0,0,0);"
                                 "c=b'IHDR'+h;"
                                 "open('" +
                                 png +
                                 "','wb').write(b'\\x89PNG\\r\\n\\x1a\\n'+struct.pack('>I',13)+c+"
                                 "struct.pack('>I',zlib.crc32(c)))\" && echo ok");
    // RunCommand hides the exit status; the echo runs only if the script succeeded.
    ASSERT_EQ(out, "ok\n");
    std::string bmp = m_underlay.Path() + "/EDGE1.bmp";
    // After the 54 header bytes, 146 remain. A row of 32 pixels takes 96 bytes, so the header
    // still promises 32 rows while the data ends within the second.
    std::filesystem::resize_file(bmp, 200);
    // ANTIQUE names no file and still has to fail: the one file of the folder damaged here is
    // EDGE1.bmp, which it reads by a fixed name.
    for (const auto& [keyword, argument] :
         std::vector<std::pair<const char*, const char*>>{{"PICF", "HUGE.PNG"},
                                                          {"EDGE", "HUGE.PNG"},
                                                          {"UNDER", "HUGE.PNG"},
                                                          {"EDGE", "EDGE1.BMP"},
                                                          {"ANTIQUE", ""}}) {
        SCOPED_TRACE(std::string(keyword) + " " + argument);
        auto picture = MakeTestPicture();
        BOOL changed = TRUE;
        int rc = ApplyEffectToImage(m_host, CSize(40, 30), picture.get(), keyword, argument, &changed);
        EXPECT_NE(rc, 1);
        EXPECT_FALSE(changed);
        EXPECT_TRUE(IsSamePicture(*picture, *MakeTestPicture()));
    }
}

TEST_F(PictureEffects, TransparentPicturesStayTransparent) {
    // A palette picture whose transparent colour is stored as index 1 (magenta).
    const std::vector<COLORREF> palette = {RGB(0, 0, 0), RGB(255, 0, 255), RGB(0, 200, 0),
                                           RGB(250, 250, 250)};
    // Index 1 fills the four left columns and turns up again in the pattern to their right, so
    // transparent pixels lie next to opaque ones.
    auto make = [&] {
        auto p = std::make_unique<CImageBitmap>();
        EXPECT_EQ(
            p->FromDIB(picturetest::MakeDib8(
                16, 8, palette, [](int x, int y) { return static_cast<BYTE>(x < 4 ? 1 : (x + y) % 4); })),
            1);
        p->SetTransparent(TRUE);
        // The transparent colour is stored as a palette position with a marker bit, not as an RGB
        // value.
        p->SetTransparentColor(imaging::kPaletteIndexBit | 1);
        return p;
    };
    // FLIP and REVERSE only move pixels, so the stored index has to survive exactly. For the other
    // effects it is enough that the transparent colour, in whatever form it is stored, still
    // resolves to magenta.
    const struct {
        const char* keyword;
        BOOL sameIndex;
    } cases[] = {
        {"FLIP", TRUE}, {"REVERSE", TRUE}, {"INVERT_COLOR", FALSE}, {"BLUR_HI", FALSE}, {"SHADOW", FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        auto picture = make();
        ASSERT_EQ(ApplyEffectToImage(m_host, CSize(16, 8), picture.get(), c.keyword, ""), 1);
        EXPECT_TRUE(picture->IsTransparent());
        if (c.sameIndex)
            EXPECT_EQ(picture->GetTransparentColor(), imaging::kPaletteIndexBit | 1);
        else
            EXPECT_EQ(picture->ResolveColor(picture->GetTransparentColor()) & 0xFFFFFF, RGB(255, 0, 255));
    }
}

TEST_F(PictureEffects, WrittenResultsReadBackWithTheirGeometryAndColours) {
    const struct {
        const char* keyword;
        const char* identify; // width, height, number of colours
    } cases[] = {{"SHADOW", "56 46"}, {"BW", "40 30 2"}, {"FILL", "40 30 1"}, {"ROTATE", "30 40"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        auto picture = MakeTestPicture();
        ASSERT_EQ(ApplyEffectToImage(m_host, CSize(40, 30), picture.get(), c.keyword, ""), 1);
        // Each row overwrites the same file, and the folder's destructor removes it.
        std::string path = m_underlay.Path() + "/out.png";
        ASSERT_EQ(picture->SaveFile(path.c_str(), imaging::kFormatPng, 24, 0), 1);
        std::string out = RunCommand("/usr/bin/identify -format '%w %h %k' " + path);
        // Only as many characters as expected are compared, which leaves the number of colours
        // open for SHADOW and ROTATE.
        EXPECT_EQ(out.substr(0, std::string(c.identify).size()), c.identify) << out;
    }
}
