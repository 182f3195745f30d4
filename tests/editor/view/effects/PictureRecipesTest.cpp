/*
 * Calls the single picture recipes directly, without a page or keywords, and checks exact sizes,
 * positions and colours. Most tests build a small picture whose result can be worked out by hand,
 * run one recipe in place and compare single pixels or the set of colours. The recipes that take a
 * file get a full path into the temporary underlay folder, some of them to files the test adds
 * itself. Success is the return value 1 for these, while the file lookup gives a path and the
 * 24-bit copy a new picture.
 */
#include "EffectsTestSupport.h"

#include "editor/view/effects/PictureRecipes.h"

using namespace effectstest;

namespace {
// Each test gets a folder of its own, so files added by one do not show up in another.
class PictureRecipes : public ::testing::Test {
protected:
    UnderlayFolder m_underlay;
};
} // namespace

TEST_F(PictureRecipes, DropShadowGrowsByTwiceTwoOffsetsAndKeepsThePictureAtTheTopLeft) {
    // Without a page colour the colour argument is ignored: the first row passes 0, which is
    // black, and still expects white.
    const struct {
        int width, height;
        BOOL hasColor;
        COLORREF color;
        COLORREF farCorner; // light parts of the shadow take the page's colour
    } cases[] = {
        {100, 50, FALSE, 0, RGB(255, 255, 255)},
        {100, 50, TRUE, RGB(0, 64, 255), RGB(0, 64, 255)},
        {1, 1, TRUE, RGB(200, 10, 10), RGB(200, 10, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto picture = MakeSolidPicture(c.width, c.height, RGB(10, 20, 30));
        ASSERT_EQ(AddDropShadow(picture.get(), c.hasColor, c.color), 1);
        // All of the growth is to the right and below, so the picture's own pixels keep their
        // coordinates.
        EXPECT_EQ(picture->GetWidth(), c.width + 16);
        EXPECT_EQ(picture->GetHeight(), c.height + 16);
        EXPECT_EQ(Pixel(*picture, 0, 0), RGB(10, 20, 30));
        EXPECT_EQ(Pixel(*picture, c.width - 1, c.height - 1), RGB(10, 20, 30));
        EXPECT_EQ(Pixel(*picture, c.width + 15, c.height + 15), c.farCorner);
        EXPECT_EQ(Pixel(*picture, c.width + 15, 0), c.farCorner);
        if (c.width > 1) {
            // Below the picture, past the offset, the shadow is darker than the page.
            COLORREF shade = Pixel(*picture, c.width / 2, c.height + 2);
            // The channels are added up because a page colour may have a channel at 0 that cannot
            // get darker. For RGB(0, 64, 255) the shade has to stay below 319.
            EXPECT_LT(GetRValue(shade) + GetGValue(shade) + GetBValue(shade),
                      GetRValue(c.farCorner) + GetGValue(c.farCorner) + GetBValue(c.farCorner));
        }
    }
}

TEST_F(PictureRecipes, PictureFrameScalesTheFrameToTheOpeningAndCentresThePicture) {
    m_underlay.Make("wide.bmp", "-size 260x180 xc:#204080");
    // The 260 x 180 frame is scaled separately in each direction. For 300 x 200 this gives 260 *
    // 300 / 200 = 390 and 180 * 200 / 140 = 257, and the margins are (390 - 300) / 2 = 45 and (257
    // - 200) / 2 = 28, rounded down.
    const struct {
        int width, height;
        int frameWidth, frameHeight;
        int left, top;
    } cases[] = {
        {300, 200, 390, 257, 45, 28}, // landscape: opening 200 x 140
        {200, 300, 257, 390, 28, 45}, // portrait: the frame turns, opening 140 x 200
        {200, 140, 260, 180, 30, 20}, // the reference size keeps the frame as it is
    };
    const std::string path = m_underlay.Path() + "/wide.bmp";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto picture = MakeTestPicture(c.width, c.height);
        auto before = MakeTestPicture(c.width, c.height);
        ASSERT_EQ(ApplyPictureFrame(path.c_str(), picture.get()), 1);
        EXPECT_EQ(picture->GetWidth(), c.frameWidth);
        EXPECT_EQ(picture->GetHeight(), c.frameHeight);
        // The picture's two opposite corners, and the frame pixels diagonally next to them, fix
        // its place to the pixel.
        EXPECT_EQ(Pixel(*picture, c.left, c.top), Pixel(*before, 0, 0));
        EXPECT_EQ(Pixel(*picture, c.left + c.width - 1, c.top + c.height - 1),
                  Pixel(*before, c.width - 1, c.height - 1));
        EXPECT_EQ(Pixel(*picture, c.left - 1, c.top - 1), RGB(0x20, 0x40, 0x80));
        EXPECT_EQ(Pixel(*picture, c.left + c.width, c.top + c.height), RGB(0x20, 0x40, 0x80));
    }
}

TEST_F(PictureRecipes, FillBlackWithPictureTilesOnlyTheBlackPixels) {
    // A black target of 100 x 40 with a white band at rows 10 to 12; a dropped picture of 30 x 30 whose
    // pixels name their place.
    auto target = std::make_unique<CImageBitmap>();
    ASSERT_EQ(target->FromDIB(picturetest::MakeDib24(
                  100, 40, [](int, int y) { return y >= 10 && y < 13 ? RGB(255, 255, 255) : RGB(0, 0, 0); })),
              1);
    auto dropped = std::make_unique<CImageBitmap>();
    // With 30 columns and rows the largest value is 8 * 29 = 232, so no channel overflows. Blue at
    // 99 marks a pixel as coming from the dropped picture.
    ASSERT_EQ(
        dropped->FromDIB(picturetest::MakeDib24(30, 30, [](int x, int y) { return RGB(8 * x, 8 * y, 99); })),
        1);
    ASSERT_EQ(FillBlackWithPicture(target.get(), dropped.get()), 1);
    // Tiles at x = 0, 30, 60, 90 on the rows y = 0 and 30.
    const struct {
        // The expected colour comes from the remainders by 30: (40, 13) falls on (10, 13) of the
        // tile, which is RGB(80, 104, 99). Points such as (99, 39) lie in tiles cut off by the
        // target's right and bottom edges.
        int x, y;
        COLORREF color;
    } cases[] = {
        {0, 0, RGB(0, 0, 99)},      {29, 29, RGB(232, 232, 99)},  {30, 0, RGB(0, 0, 99)},
        {65, 5, RGB(40, 40, 99)},   {95, 35, RGB(40, 40, 99)},    {90, 30, RGB(0, 0, 99)},
        {99, 39, RGB(72, 72, 99)},  {50, 10, RGB(255, 255, 255)}, {0, 12, RGB(255, 255, 255)},
        {40, 13, RGB(80, 104, 99)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pixel(*target, c.x, c.y), c.color) << c.x << ", " << c.y;
    EXPECT_EQ(target->GetWidth(), 100);
    EXPECT_EQ(target->GetHeight(), 40);
    // The recipe must not leave a region set on the target.
    EXPECT_FALSE(target->HasRegion());
    // Nothing dropped: nothing to do.
    EXPECT_EQ(FillBlackWithPicture(target.get(), nullptr), 1);
}

TEST_F(PictureRecipes, ColorizeLeavesEveryPictureAtTwentyFourBitsTintedByTheColour) {
    const std::vector<COLORREF> palette = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128)};
    auto picture = std::make_unique<CImageBitmap>();
    // The columns repeat black, white and grey, so pixel (1, 0) is white and has to take the tint
    // in full.
    ASSERT_EQ(picture->FromDIB(picturetest::MakeDib8(12, 4, palette, [](int x, int) { return BYTE(x % 3); })),
              1);
    ASSERT_EQ(picture->GetBitsPerPixel(), 8);
    ASSERT_EQ(ColorizeImage(picture.get(), RGB(255, 0, 100)), 1);
    EXPECT_EQ(picture->GetBitsPerPixel(), 24);
    EXPECT_EQ(Pixel(*picture, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(*picture, 1, 0), RGB(255, 0, 100));
    // The grey has to stay a colour of its own between black and the full tint.
    EXPECT_EQ(Colors(*picture).size(), 3u);
}

TEST_F(PictureRecipes, EdgeAndTextureFilesUnderlayThePicture) {
    // A white edge picture changes nothing under the picture; a mid-grey one darkens it twice over.
    m_underlay.Make("white.bmp", "-size 8x8 xc:white");
    m_underlay.Make("grey.bmp", "-size 8x8 xc:#808080");
    // The steps below work on this one picture in turn, so each expected colour builds on the one
    // before.
    auto picture = MakeSolidPicture(20, 10, RGB(200, 200, 200));
    ASSERT_EQ(ApplyEdgeFile((m_underlay.Path() + "/white.bmp").c_str(), picture.get()), 1);
    EXPECT_EQ(Colors(*picture), std::set<COLORREF>{RGB(200, 200, 200)});
    ASSERT_EQ(ApplyEdgeFile((m_underlay.Path() + "/grey.bmp").c_str(), picture.get()), 1);
    // Mid-grey is 128 of 255, about one half, so applying it twice takes 200 to 100 and then to
    // 50.
    EXPECT_EQ(Colors(*picture), std::set<COLORREF>{RGB(50, 50, 50)});
    EXPECT_EQ(ApplyTextureFile((m_underlay.Path() + "/grey.bmp").c_str(), picture.get(), 0), 1);
    // The texture is applied just once: 50 becomes 25.
    EXPECT_EQ(Colors(*picture), std::set<COLORREF>{RGB(25, 25, 25)});
    EXPECT_NE(ApplyTextureFile("", picture.get(), 0), 1);
    EXPECT_NE(ApplyEdgeFile((m_underlay.Path() + "/NOTAPIC.BMP").c_str(), picture.get()), 1);
    EXPECT_NE(ApplyPictureFrame((m_underlay.Path() + "/NOTAPIC.BMP").c_str(), picture.get()), 1);
    // None of the three failed calls may have touched the picture.
    EXPECT_EQ(Colors(*picture), std::set<COLORREF>{RGB(25, 25, 25)});
}

TEST_F(PictureRecipes, UnderlayFilesAreFoundWhateverTheCaseOfTheirNames) {
    const std::string folder = m_underlay.Path();
    // The path found has to carry the spelling on disk, not the one asked for. Dot names and names
    // with a slash or backslash give an empty path, just as a missing file does.
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"EDGE1.BMP", folder + "/EDGE1.bmp"},
        {"edge1.bmp", folder + "/EDGE1.bmp"},
        {"BRICK.BMP", folder + "/Brick.bmp"},
        {"FRAME1.BMP", folder + "/frame1.bmp"},
        {"NONE.BMP", ""},
        {"", ""},
        {"..", ""},
        {"../x", ""},
        {"sub\\x.bmp", ""},
        {".", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindUnderlayFile(folder.c_str(), c.name).str(), c.path) << c.name;
    // Without a folder even a name that exists elsewhere gives nothing.
    EXPECT_EQ(FindUnderlayFile("", "EDGE1.BMP"), "");
}

TEST_F(PictureRecipes, CopyAs24BitsGivesATrueColourCopyAndFreesTheSource) {
    const std::vector<COLORREF> palette = {RGB(1, 2, 3), RGB(200, 100, 50)};
    CImageBitmap source;
    ASSERT_EQ(source.FromDIB(picturetest::MakeDib8(7, 5, palette, [](int x, int) { return BYTE(x & 1); })),
              1);
    // The source gives up its pixels to save memory, so callers must go on with the copy alone.
    auto copy = CopyAs24Bits(&source);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetBitsPerPixel(), 24);
    EXPECT_EQ(copy->GetWidth(), 7);
    EXPECT_EQ(copy->GetHeight(), 5);
    // Odd columns hold index 1, so this shows that palette entries were turned into colours.
    EXPECT_EQ(Pixel(*copy, 1, 0), RGB(200, 100, 50));
    EXPECT_FALSE(source.HasData());
}

TEST_F(PictureRecipes, AntiqueAndGrafittiUseTheFixedUnderlayFiles) {
    auto picture = MakeTestPicture();
    ASSERT_EQ(ApplyAntiqueEffect(picture.get(), m_underlay.Path().c_str(), FALSE, 0), 1);
    // The size grows by 16 in each direction, the same as for the drop shadow.
    EXPECT_EQ(picture->GetWidth(), 56);
    EXPECT_EQ(picture->GetHeight(), 46);
    auto graffiti = MakeTestPicture();
    ASSERT_EQ(ApplyGrafittiEffect(graffiti.get(), m_underlay.Path().c_str()), 1);
    EXPECT_EQ(graffiti->GetWidth(), 40);
    // Without the files both fail.
    auto other = MakeTestPicture();
    // The missing folder has to be reported by the recipes themselves, since no keyword handling
    // stands before them here.
    EXPECT_NE(ApplyGrafittiEffect(other.get(), "/nonexistent"), 1);
    EXPECT_NE(ApplyAntiqueEffect(other.get(), "/nonexistent", FALSE, 0), 1);
}
