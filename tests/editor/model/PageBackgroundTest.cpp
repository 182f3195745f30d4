/*
 * Checks a page's background from its defaults to the HTML, files, sound and pixels it produces.
 * Each test sets up a page, then reads back getters, stream text, files in a test folder or pixels
 * of a bitmap DC. The pixel tests rely on a two-colour tile whose colour at a point follows from x
 * modulo 10: 0 to 4 is red, 5 to 9 blue. The last test also connects a project and a view, which
 * decide whether grid and guides appear, and updates the page extent before each drawing.
 */
#include "ExportTestSupport.h"
#include "PictureTestSupport.h"

#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/SoundPlayer.h"
#include "editor/res/StringIds.h"

#include "platform/gfx/DC.h"
#include "tests/platform/gfx/PicTool.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace modeltest;
using namespace exporttest;
using namespace picturetest;
namespace fs = std::filesystem;

namespace {
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Ten by ten: red on the left half, blue on the right.
CPackedDIB Tile() {
    return MakeDib24(10, 10, [](int x, int) { return x < 5 ? kRed : kBlue; });
}

// A small project whose page snaps to a 20-pixel grid.
class GridProject : public FakeProject {
public:
    GridProject() {
        // Page size and margins feed the expected pixels below: the tile is cut at 120 by 80, and
        // the left margin of 10 is the column searched for a guide.
        pageSize = CSize(120, 80);
        margins = CSize(10, 10);
    }
    int targetScreen = 7;
    CSize GetGridSize() const override { return {20, 20}; }
    BOOL GetSnapToGrid() const override { return TRUE; }
    int GetTargetScreen() const override { return targetScreen; }
};

TEST(PageBackground, ANewPageIsWhiteWithoutPictureOrSound) {
    CTolvekDoc page;
    CBackgroundObject* background = page.GetBackground();
    EXPECT_EQ(background->GetName().Left(6), "BKGOBJ");
    EXPECT_EQ(page.GetBackgroundColor(), kWhite);
    EXPECT_FALSE(background->HasImage());
    EXPECT_FALSE(background->HasSound());
    EXPECT_EQ(background->GetPlaySoundOnHover(), 2);
    EXPECT_EQ(background->GetTransparency(), 0);
    background->SetTransparency(1);
    EXPECT_EQ(background->GetTransparency(), 0); // never drawn with a transparent colour
    EXPECT_FALSE(background->AcceptsThumbnail());
    EXPECT_FALSE(background->CanResample());
    EXPECT_FALSE(background->AcceptsFillColor());
    EXPECT_TRUE(background->IsPictureKind());
    EXPECT_EQ(background->GetPropertiesTitleId(), IDS_BACKGROUND_PROPERTIES_TITLE);
    // The number is padded to three digits and the name has no extension; the written file adds
    // ".GIF".
    EXPECT_EQ(background->GetImageFileName(3), "BKIM003");
    // The background keeps its sound, which other objects read from a file drop.
    background->SetSound(new CSoundObject);
    background->RemoveSoundIfOwned();
    EXPECT_TRUE(background->HasSound());
}

TEST(PageBackground, APictureIsWrittenAsTheBodyBackgroundEvenWithAColour) {
    TestFolder folder;
    CTolvekDoc page;
    // The colour is set first so that the exact match on the body text proves no colour attribute
    // is written beside the picture.
    page.SetBackgroundColor(RGB(1, 2, 3));
    CGraphicObject picture(CRect(0, 0, 1, 1));
    ASSERT_EQ(picture.SetImageFromDIB(Tile()), 0);
    page.SetBackgroundPicture(&picture);
    CBackgroundObject* background = page.GetBackground();
    ASSERT_TRUE(background->HasImage());
    EXPECT_EQ(background->GetRect(), page.GetPageRect());
    background->SetOutputFormat(2);
    const std::string body = Written([&](CTextOutStream& out) {
        background->WriteTableCellWrapper(out, folder.Path().c_str(), "Home/", 7, "");
    });
    EXPECT_EQ(body, " BACKGROUND=\"Home/BKIM007.GIF\"");
    // Written at its own size: a background is never resampled.
    EXPECT_EQ(FactInt(ReadWithPicTool("gif", folder / "BKIM007.GIF"), "image", 0), 10);
    // The positioned layout writes the same attributes.
    const std::string positioned = Written([&](CTextOutStream& out) {
        background->WritePositionedWrapper(out, folder.Path().c_str(), "Home/", 7, "", 0);
    });
    EXPECT_EQ(positioned, body);

    // Passing null takes the picture away, and the earlier RGB(1, 2, 3) does not come back: the
    // page is white again.
    page.SetBackgroundPicture(nullptr);
    EXPECT_FALSE(background->HasImage());
    EXPECT_EQ(page.GetBackgroundColor(), kWhite);
}

TEST(PageBackground, TheBackgroundSoundIsWrittenAndPlayedOnDoubleClick) {
    TestFolder folder;
    WriteText(folder / "bells.wav", "RIFFbells");
    CTolvekDoc page;
    auto* sound = new CSoundObject;
    ASSERT_TRUE(sound->LoadFile((folder / "bells.wav").c_str()));
    sound->SetPlayMode(CSoundObject::PlayLoop);
    page.GetBackground()->SetSound(sound);
    // The page's folder is out/Home, but the sound is expected one level up in out/_RefFiles, so
    // its address in the HTML has no "Home/" prefix.
    fs::create_directories(folder / "out/Home");
    ResetHtmlIndent();
    const std::string html = Written([&](CTextOutStream& out) {
        page.GetBackground()->WriteBackgroundSound(out, (folder / "out/Home").c_str(), "Home/");
    });
    EXPECT_NE(html.find("<EMBED SRC=\"_RefFiles/bells.wav\" autostart=true loop=TRUE hidden=true>"),
              std::string::npos)
        << html;
    EXPECT_EQ(ReadText(folder / "out/_RefFiles/bells.wav"), "RIFFbells");

    struct Player : ISoundPlayer {
        int played = 0;
        // The incremented count doubles as the return value, so it is nonzero and reads as
        // success.
        BOOL PlayMemory(const BYTE*, size_t) override { return ++played; }
        void Stop() override {}
    } player;
    SetSoundPlayer(&player);
    {
        ScopedPlaySounds playSounds(TRUE);
        page.GetBackground()->OnDoubleClick();
    }
    // The player is a local object, so the global pointer to it must be cleared before the test
    // ends, or a later sound would reach a dead object.
    SetSoundPlayer(nullptr);
    EXPECT_EQ(player.played, 1);
}

TEST(PageBackground, APictureIsTiledFromTheTopLeftAndCutAtThePageEdge) {
    CTolvekDoc page;
    CGraphicObject picture(CRect(0, 0, 1, 1));
    ASSERT_EQ(picture.SetImageFromDIB(Tile()), 0);
    page.SetBackgroundPicture(&picture);
    CBackgroundObject* background = page.GetBackground();
    // The rectangle is smaller than the 30 by 20 surface, so a strip at the right and one at the
    // bottom must stay green.
    background->SetRect(CRect(0, 0, 25, 15));
    CBitmapDC dc(30, 20, kGreen);
    const CRect clip(0, 0, 30, 20);
    background->Draw(&dc, &clip, TRUE);
    // Tiles repeat every 10 pixels: x = 17 gives 7, blue, and x = 24 gives 4, red. Right and
    // bottom edges are exclusive, so (24, 14) is the last painted pixel, while x = 25 or y = 15 is
    // already outside.
    const struct {
        int x, y;
        COLORREF color;
    } points[] = {{2, 2, kRed},   {7, 2, kBlue},  {12, 2, kRed},   {17, 12, kBlue},
                  {22, 14, kRed}, {24, 14, kRed}, {25, 5, kGreen}, {5, 15, kGreen}};
    for (const auto& p : points)
        EXPECT_EQ(dc.GetPixel(p.x, p.y), p.color) << p.x << "," << p.y;
    // Without a picture the clip rectangle takes the colour.
    page.SetBackgroundColor(kYellow);
    background->SetRect(CRect(0, 0, 25, 15));
    const CRect part(0, 0, 10, 10);
    background->Draw(&dc, &part, TRUE);
    EXPECT_EQ(dc.GetPixel(5, 5), kYellow);
    // This point is inside the background's rectangle but outside the clip, so it keeps the red of
    // the first drawing.
    EXPECT_EQ(dc.GetPixel(12, 2), kRed);
}

// A page drawn off screen: tiled background, the grid, an opaque picture and one with a transparent
// colour, checked pixel by pixel.
TEST(PageDrawing, BackgroundGridAndPicturesLandWhereThePageSays) {
    GridProject project;
    CTolvekDoc page;
    page.SetSiteDoc(&project);
    // Zero for both sides makes the page take the project's size, as the next check shows.
    page.SetPageSize(0, 0);
    ASSERT_EQ(page.GetPageSize(), CSize(120, 80));
    CGraphicObject tile(CRect(0, 0, 1, 1));
    ASSERT_EQ(tile.SetImageFromDIB(Tile()), 0);
    page.SetBackgroundPicture(&tile);
    // The rectangle starts as one pixel and takes the picture's size, so the object covers 30 to
    // 39 both ways.
    auto* opaque = new CGraphicObject(CRect(30, 30, 31, 31));
    ASSERT_EQ(opaque->SetImageFromDIB(SolidDib(10, 10, kGreen)), 0);
    auto* clear = new CGraphicObject(CRect(50, 30, 51, 31));
    // Placed at x = 50, the white half covers 50 to 59 and the yellow half 60 to 69; only the
    // white half lets the tile through.
    ASSERT_EQ(clear->SetImageFromDIB(MakeDib24(20, 10, [](int x, int) { return x < 10 ? kWhite : kYellow; })),
              0);
    clear->SetTransparency(1);
    clear->SetTransparentColor(kWhite);
    page.InsertObject(opaque);
    page.InsertObject(clear);

    DrawingView view;
    page.AddView(&view);
    CBitmapDC dc(120, 80);
    // Drawing leaves the drawing extent empty, as checked below, so every later drawing in this
    // test calls this again first.
    page.UpdatePageExtent();
    page.DrawBackgroundAndGrid(&dc, &view);
    EXPECT_TRUE(page.GetDrawingExtent().IsRectEmpty());

    // The grid's guide colour over a picture background is dark grey, drawn not-xor.
    const COLORREF gridOverRed = RGB(64, 191, 191);
    // Not-xor gives ~(pen ^ pixel) per channel. With a pen of 64, a channel of 255 becomes 64 and
    // one of 0 becomes 191, so red turns into (64, 191, 191) and blue into (191, 191, 64).
    const struct {
        int x, y;
        COLORREF color;
        const char* what;
    } points[] = {
        {2, 2, kRed, "tile"},
        {7, 2, kBlue, "tile"},
        {12, 7, kRed, "second tile"},
        {117, 77, kBlue, "last tile, cut at the page edge"},
        {20, 17, gridOverRed, "grid cross at (20, 20), vertical arm"},
        {22, 20, gridOverRed, "grid cross, horizontal arm"},
        {18, 20, RGB(191, 191, 64), "grid cross over the blue half"},
        {20, 26, kRed, "beyond the cross's arm"},
        {35, 35, kGreen, "opaque picture"},
        {39, 39, kGreen, "its last pixel, over the grid"},
        {52, 35, kRed, "transparent part: the background shows"},
        {57, 33, kBlue, "transparent part: the background shows"},
        {65, 35, kYellow, "the other picture's opaque part"},
    };
    for (const auto& p : points)
        EXPECT_EQ(dc.GetPixel(p.x, p.y), p.color) << p.what << " at " << p.x << "," << p.y;

    // An inactive view draws no grid.
    view.active = FALSE;
    // This surface without grid or guides is also the reference that the guide counts below
    // compare against.
    CBitmapDC plain(120, 80);
    page.UpdatePageExtent();
    page.DrawBackgroundAndGrid(&plain, &view);
    EXPECT_EQ(plain.GetPixel(20, 17), kRed);
    EXPECT_EQ(plain.GetPixel(65, 35), kYellow);

    // With a target screen the page guides are drawn too; a clean drawing leaves them out.
    project.targetScreen = 1;
    view.active = TRUE;
    auto guided = [&](BOOL clean) {
        view.clean = clean;
        auto surface = std::make_unique<CBitmapDC>(120, 80);
        page.UpdatePageExtent();
        page.DrawBackgroundAndGrid(surface.get(), &view);
        int changed = 0;
        // Column 10 lies midway between grid crosses, whose arms end before it, so a changed pixel
        // here comes from the margin guide. Rows 11 to 69 keep clear of the top and bottom
        // margins.
        for (int y = 11; y < 70; ++y)
            changed += surface->GetPixel(10, y) != plain.GetPixel(10, y);
        return changed;
    };
    EXPECT_GT(guided(FALSE), 10);
    EXPECT_EQ(guided(TRUE), 0);
    // The view is declared after the page and so destroyed before it; it has to leave the page
    // first, or the page would hold a dangling pointer.
    page.RemoveView(&view);
    page.SetSiteDoc(nullptr);
}

} // namespace
