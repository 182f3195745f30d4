/*
 * Writes small PNG files with libpng and checks how RewritePalettePng makes one palette colour
 * transparent in place and how ReadPngTransparentColor finds it again. Results are read back
 * through the separate reader of PicTool.h, through libpng itself or as raw bytes, so the code
 * under test does not vouch for its own output. Both functions answer 0 for done or found and 1
 * for refused or nothing found. Each test works in its own TempFolder, and counting that folder's
 * entries shows that no scratch file stays behind.
 */
#include "platform/gfx/PngPalette.h"

#include "PicTool.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

// The palette must hold at least one entry unless truecolour is set, because WritePng takes the
// pixel indexes modulo its size. An empty trns leaves the tRNS chunk out.
struct PngLayout {
    std::vector<png_color> palette;
    std::vector<BYTE> trns;
    bool interlaced = false;
    bool truecolour = false;
    int width = 7, height = 5;
    bool withText = false;
};

// Writes a small PNG with libpng directly, as another program would.
void WritePng(const std::string& path, const PngLayout& layout) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, layout.width, layout.height, 8,
                 layout.truecolour ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!layout.truecolour)
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    if (!layout.trns.empty())
        png_set_tRNS(png, info, layout.trns.data(), static_cast<int>(layout.trns.size()), nullptr);
    // Key and value are local arrays because png_text takes non-const pointers; png_set_text
    // copies them into info.
    png_text text{};
    char key[] = "Comment", value[] = "made by the test";
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = key;
    text.text = value;
    if (layout.withText)
        png_set_text(png, info, &text, 1);
    png_set_pHYs(png, info, 2835, 2835, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // The result is 7 for Adam7 and 1 without interlacing. The full rows are handed over once per
    // pass, and libpng picks the pixels belonging to that pass.
    int passes = png_set_interlace_handling(png);
    size_t rowBytes = layout.truecolour ? layout.width * 3 : layout.width;
    std::vector<std::vector<BYTE>> rows(layout.height, std::vector<BYTE>(rowBytes));
    // Neighbouring pixels get different indexes, so shifted or mixed rows show up. With five
    // colours, pixel (4,3) gets 7 % 5 = 2. InterlacedFilesStayInterlaced repeats this formula, so
    // the two must change together.
    for (int y = 0; y < layout.height; ++y)
        for (size_t x = 0; x < rowBytes; ++x)
            rows[y][x] = static_cast<BYTE>(layout.truecolour ? (x * 30 + y) : (x + y) % layout.palette.size());
    for (int p = 0; p < passes; ++p)
        for (int y = 0; y < layout.height; ++y)
            png_write_row(png, rows[y].data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each comparison adds 0 or 1, which leaves the folder's own "." and ".." out of the count.
int EntriesIn(const std::string& folder) {
    int n = 0;
    DIR* d = opendir(folder.c_str());
    while (dirent* e = readdir(d))
        n += std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0;
    closedir(d);
    return n;
}

// White stands at entries 0 and 3 on purpose: a search that stops at the first match would miss
// the second.
const std::vector<png_color> kPalette = {
    {255, 255, 255}, {255, 0, 0}, {0, 0, 255}, {255, 255, 255}, {0, 128, 0}};

TEST(PngPalette, EveryEntryOfTheTransparentColourBecomesTransparent) {
    struct Case {
        COLORREF colour;
        std::vector<int> alpha;
    };
    // A colour without a match is still a successful rewrite: the expected result is 0 and a tRNS
    // chunk of five opaque entries.
    const Case cases[] = {
        {RGB(255, 255, 255), {0, 255, 255, 0, 255}}, // two entries of that colour
        {RGB(1, 2, 3), {255, 255, 255, 255, 255}},   // no entry of that colour
        {0x01000000 | 2, {255, 255, 0, 255, 255}},   // a palette index
        {0x01000000 | 9, {255, 255, 255, 255, 255}}, // an index past the palette is a colour
    };
    TempFolder dir;
    for (const Case& c : cases) {
        std::string path = dir.File("p.png");
        PngLayout layout;
        layout.palette = kPalette;
        layout.trns = {10, 20}; // an old tRNS chunk is replaced
        layout.withText = true;
        WritePng(path, layout);
        PicFacts before = ReadWithPicTool("png", path);
        ASSERT_EQ(RewritePalettePng(path.c_str(), c.colour), 0);
        PicFacts after = ReadWithPicTool("png", path);
        // The message is built only when the check fails, so the "error" key exists whenever its
        // first value is taken.
        ASSERT_EQ(after.count("error"), 0u) << after["error"][0];
        ASSERT_EQ(after["trns"].size(), c.alpha.size());
        for (size_t i = 0; i < c.alpha.size(); ++i)
            EXPECT_EQ(std::stoi(after["trns"][i]), c.alpha[i]) << std::hex << c.colour << " entry " << i;
        EXPECT_EQ(after["pixels"], before["pixels"]);
        EXPECT_EQ(after["palette"], before["palette"]);
        auto& chunks = after["chunks"];
        EXPECT_NE(std::find(chunks.begin(), chunks.end(), "pHYs"), chunks.end());
        EXPECT_NE(std::find(chunks.begin(), chunks.end(), "tEXt"), chunks.end());
        EXPECT_EQ(EntriesIn(dir.path), 1) << "the scratch file is gone";
        COLORREF found = 0;
        // A table of nothing but 255 counts as having no transparent colour, so reading it back
        // must give 1 although a tRNS chunk is there.
        bool any = std::find(c.alpha.begin(), c.alpha.end(), 0) != c.alpha.end();
        EXPECT_EQ(ReadPngTransparentColor(path.c_str(), &found), any ? 0 : 1);
    }
}

TEST(PngPalette, InterlacedFilesStayInterlaced) {
    TempFolder dir;
    std::string path = dir.File("i.png");
    PngLayout layout;
    layout.palette = kPalette;
    layout.interlaced = true;
    // Neither side is a multiple of Adam7's 8-pixel block, so the passes also have to deal with
    // partial blocks at the right and bottom edges.
    layout.width = 13;
    layout.height = 11;
    WritePng(path, layout);
    ASSERT_EQ(RewritePalettePng(path.c_str(), RGB(255, 0, 0)), 0);
    PicFacts f = ReadWithPicTool("png", path);
    EXPECT_EQ(FactInt(f, "interlace"), 1);
    EXPECT_EQ(FactInt(f, "trns", 1), 0);
    // The rows are whole: libpng reads the rewritten file without complaint and with the same indexes.
    FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, in);
    // The identity transform keeps the palette indexes as stored, one byte a pixel. The rows
    // belong to info and must be compared before the read struct is destroyed.
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_bytepp rows = png_get_rows(png, info);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x)
            ASSERT_EQ(rows[y][x], (x + y) % kPalette.size()) << x << "," << y;
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
}

TEST(PngPalette, OtherFilesAreLeftAlone) {
    TempFolder dir;
    std::string path = dir.File("rgb.png");
    PngLayout layout;
    layout.truecolour = true;
    WritePng(path, layout);
    std::string before = Bytes(path);
    EXPECT_EQ(RewritePalettePng(path.c_str(), RGB(255, 255, 255)), 1);
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(EntriesIn(dir.path), 1);
    COLORREF c;
    EXPECT_EQ(ReadPngTransparentColor(path.c_str(), &c), 1);

    std::string junk = dir.File("junk.png");
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // next call reads them.
    std::ofstream(junk) << "not a png at all";
    EXPECT_EQ(RewritePalettePng(junk.c_str(), 0), 1);
    EXPECT_EQ(Bytes(junk), "not a png at all");
    EXPECT_EQ(ReadPngTransparentColor(junk.c_str(), &c), 1);
    EXPECT_EQ(RewritePalettePng(dir.File("missing.png").c_str(), 0), 1);
    EXPECT_EQ(ReadPngTransparentColor(dir.File("missing.png").c_str(), &c), 1);
    // Still two entries, rgb.png and junk.png: asking for a missing file must not create it.
    EXPECT_EQ(EntriesIn(dir.path), 2);

    // A truncated palette file is refused and kept as it was.
    std::string cut = dir.File("cut.png");
    PngLayout pal;
    pal.palette = kPalette;
    WritePng(cut, pal);
    std::string whole = Bytes(cut);
    // The closing IEND chunk takes 12 of the 30 bytes, so the cut also removes the last 18 bytes
    // of the pixel data chunk. Header and palette stay intact, and the damage shows only further
    // on.
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() - 30);
    EXPECT_EQ(RewritePalettePng(cut.c_str(), RGB(255, 0, 0)), 1);
    EXPECT_EQ(Bytes(cut), whole.substr(0, whole.size() - 30));
    EXPECT_EQ(EntriesIn(dir.path), 3);
}

TEST(PngPalette, AReadOnlyFileIsNotReplaced) {
    TempFolder dir;
    std::string path = dir.File("ro.png");
    PngLayout layout;
    layout.palette = kPalette;
    WritePng(path, layout);
    std::string before = Bytes(path);
    // Putting a new file in the old one's place needs write permission on the folder, not on the
    // file, so the file's own mode has to be respected separately.
    chmod(path.c_str(), 0444);
    EXPECT_EQ(RewritePalettePng(path.c_str(), RGB(255, 0, 0)), 1);
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(EntriesIn(dir.path), 1);
}

TEST(PngPalette, TheFirstFullyTransparentEntryIsReported) {
    TempFolder dir;
    std::string path = dir.File("t.png");
    PngLayout layout;
    layout.palette = kPalette;
    // Entry 1 is only half transparent and does not count; entries 2 and 3 are both 0, and the
    // lower one, blue, is the answer.
    layout.trns = {255, 128, 0, 0};
    WritePng(path, layout);
    COLORREF c = 0;
    ASSERT_EQ(ReadPngTransparentColor(path.c_str(), &c), 0);
    EXPECT_EQ(c, RGB(0, 0, 255));
    // Palette entries past the end of a tRNS chunk are opaque, so two values without a 0 leave
    // nothing to report.
    layout.trns = {255, 128};
    WritePng(path, layout);
    EXPECT_EQ(ReadPngTransparentColor(path.c_str(), &c), 1);
}

} // namespace
