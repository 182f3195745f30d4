// The scanner layer against SANE's test backend: the scanners it lists, pictures whose size is what the
// backend reports and whose colours are the pattern it draws, the same picture however the backend
// delivers it, its failures as result codes, and a cancel. Then frames no scanner should send.
#include "platform/gfx/Scanner.h"
#include "platform/gfx/ScanImageBuilder.h"
#include "tests/platform/gfx/SaneTestConfig.h"

#include <gtest/gtest.h>
#include <sane/sane.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using sanetest::CSaneTestConfig;

namespace {

// Collects the distinct colours as PixelAt gives them, with red in bits 16 to 23 and blue in the
// lowest byte, whatever the picture's own depth is. Tests can so compare a 1-bit or 8-bit picture
// with plain colour values.
std::set<std::uint32_t> Colors(const imaging::ImageRecord& picture) {
    std::set<std::uint32_t> colors;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            colors.insert(picture.PixelAt(x, y));
    return colors;
}

// Only the colour choice is set; the resolution and the rest stay at the defaults of ScanSettings,
// which the size checks rely on.
int Scan(imaging::ImageRecord& picture, bool color, const char* source = "test:0",
         scanning::IScanProgress* progress = nullptr) {
    scanning::ScanSettings settings;
    settings.color = color;
    return scanning::Acquire(source, settings, picture, progress);
}

// What the backend itself says it will send for the mode and resolution, asked without our layer.
SANE_Parameters ReportedParameters(bool color, int dpi) {
    // Stays zeroed if SANE does not start or the scanner does not open, so a comparison with a
    // real picture then fails instead of passing by chance.
    SANE_Parameters parameters{};
    SANE_Int version = 0;
    // SANE's start and exit count for the whole process. This session must therefore lie between
    // calls of the scanner layer, not inside a scan.
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
        return parameters;
    SANE_Handle handle = nullptr;
    if (sane_open("test:0", &handle) == SANE_STATUS_GOOD) {
        SANE_Int count = 0;
        // By SANE's convention option 0 holds the number of options, itself included, so the loops
        // below begin at 1.
        sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr);
        for (SANE_Int i = 1; i < count; ++i) {
            const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle, i);
            if (option && option->name && std::strcmp(option->name, "mode") == 0) {
                // A string option's size includes the closing zero, and the backend may use the
                // whole buffer, so the buffer is as long as the option says and not as long as the
                // word.
                std::vector<char> mode(static_cast<size_t>(option->size), '\0');
                std::strcpy(mode.data(), color ? "Color" : "Gray");
                sane_control_option(handle, i, SANE_ACTION_SET_VALUE, mode.data(), nullptr);
            }
        }
        // Setting one option may change which others a backend offers, so the count is asked for
        // again before the resolution is looked up.
        sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr);
        for (SANE_Int i = 1; i < count; ++i) {
            const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle, i);
            if (option && option->name && std::strcmp(option->name, "resolution") == 0) {
                // The value is passed in SANE's fixed-point form with 16 fraction bits: 150 dpi
                // becomes 150 x 65536 = 9830400.
                SANE_Word value = SANE_FIX(dpi);
                sane_control_option(handle, i, SANE_ACTION_SET_VALUE, &value, nullptr);
            }
        }
        sane_get_parameters(handle, &parameters);
        sane_close(handle);
    }
    sane_exit();
    return parameters;
}

// GoogleTest builds a new fixture for each test, so the configuration starts from its defaults
// every time and the environment variable is put back afterwards.
class ScannerTest : public ::testing::Test {
protected:
    CSaneTestConfig sane;
};

} // namespace

TEST_F(ScannerTest, ListsTheTestBackendsScanners) {
    std::vector<scanning::ScanSource> sources;
    ASSERT_EQ(scanning::ListSources(sources), scanning::kSuccess);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].name, CString("test:0"));
    EXPECT_EQ(sources[1].name, CString("test:1"));
    EXPECT_EQ(sources[0].vendor, CString("Noname"));
    EXPECT_EQ(sources[0].model, CString("frontend-tester"));

    // The same vector is passed again: expecting one entry, not three, shows that the list is
    // replaced and not added to.
    sane.Set("number_of_devices", "1");
    ASSERT_EQ(scanning::ListSources(sources), scanning::kSuccess);
    EXPECT_EQ(sources.size(), 1u);
}

TEST_F(ScannerTest, WithoutABackendFindsNoScannerAndCannotOpenOne) {
    sane.LoadBackend(false);
    // The stale entry has to go even though nothing is found. No scanner is a successful, empty
    // listing; only opening one by name gives kNoSource.
    std::vector<scanning::ScanSource> sources{{"stale", "", "", ""}};
    EXPECT_EQ(scanning::ListSources(sources), scanning::kSuccess);
    EXPECT_TRUE(sources.empty());
    imaging::ImageRecord picture;
    EXPECT_EQ(Scan(picture, true, "nosuch:0"), scanning::kNoSource);
    EXPECT_FALSE(picture.HasData());
}

TEST_F(ScannerTest, PicturesHaveTheReportedSizeAndThePatternsColours) {
    // Grey and colour at the layer's resolution, against the backend's own parameters.
    for (const bool color : {false, true}) {
        SCOPED_TRACE(color ? "colour" : "grey");
        imaging::ImageRecord picture;
        ASSERT_EQ(Scan(picture, color), scanning::kSuccess);
        // Asked after the scan has ended, because both use SANE's single session in this process.
        const SANE_Parameters reported = ReportedParameters(color, scanning::ScanSettings().resolution);
        EXPECT_EQ(picture.width, reported.pixels_per_line);
        EXPECT_EQ(picture.height, reported.lines);
        // 80 x 100 mm at 150 dpi.
        EXPECT_NEAR(picture.width, 472, 1);
        // 100 mm at 150 dpi is 100 / 25.4 x 150 = 590.55 lines, so 590 and 591 are both accepted,
        // however the backend rounds.
        EXPECT_NEAR(picture.height, 590, 1);
        EXPECT_EQ(picture.bitsPerPixel, color ? 24 : 8);
        // The pattern: ramps of every channel between grey bars, starting with a bar.
        EXPECT_EQ(picture.PixelAt(0, 0), 0x555555u);
        const std::set<std::uint32_t> colors = Colors(picture);
        // A grey picture can hold at most 256 colours, so more than 150 shows that the ramps kept
        // their fine steps.
        EXPECT_GT(colors.size(), 150u);
        bool redOnly = false;
        bool blueOnly = false;
        for (std::uint32_t c : colors) {
            if (!color) {
                EXPECT_TRUE((c >> 16) == (c & 0xFF) && ((c >> 8) & 0xFF) == (c & 0xFF)) << std::hex << c;
            }
            // Pure red has a high byte and nothing below it, such as 0x7F0000; the lower bound
            // keeps black out. The next line does the same for blue, such as 0x00007F.
            redOnly |= c > 0xFFFF && (c & 0xFFFF) == 0;
            blueOnly |= (c & 0xFF) != 0 && (c & 0xFFFF00) == 0;
        }
        // Works in both directions: a colour scan must contain pure red, and a grey one must not.
        EXPECT_EQ(redOnly, color);
        EXPECT_EQ(blueOnly, color);
    }
}

TEST_F(ScannerTest, SolidAndGridPicturesHaveTheirColours) {
    struct Case {
        const char* picture;
        bool color;
        std::set<std::uint32_t> colors;
    } cases[] = {
        {"\"Solid black\"", false, {0x000000}},
        {"\"Solid white\"", true, {0xFFFFFF}},
        {"\"Grid\"", true, {0x000000, 0xFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        sane.Set("test-picture", c.picture);
        imaging::ImageRecord picture;
        ASSERT_EQ(Scan(picture, c.color), scanning::kSuccess);
        // The sets must be equal, so a single in-between shade or a missing colour fails the case.
        EXPECT_EQ(Colors(picture), c.colors);
    }
    // The grid is half black, half white, and starts white at the top-left corner.
    imaging::ImageRecord grid;
    // The loop's last case left the test picture at "Grid", so this scan draws the grid again, now
    // in grey. Moving that case would change what is scanned here.
    ASSERT_EQ(Scan(grid, false), scanning::kSuccess);
    EXPECT_EQ(grid.PixelAt(0, 0), 0xFFFFFFu);
    size_t black = 0;
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            black += grid.PixelAt(x, y) == 0;
    // The page edges can cut through squares, so the black share is only near one half and gets a
    // margin.
    const double share = static_cast<double>(black) / (grid.width * grid.height);
    EXPECT_GT(share, 0.4);
    EXPECT_LT(share, 0.6);
}

// However the backend sends the picture (separate colour frames, line art, a few bytes a read, with an
// unknown size before the start), the picture is the one an ordinary scan gives. (The backend's reads
// without waiting are left out: while its pipe is still empty it answers a read of -1 bytes, which the
// layer takes for the failed scan it is.) Its
// 16-bit pattern is drawn differently: a grey frame round ramps of many levels (its low bytes alone
// would be nearly one colour).
TEST_F(ScannerTest, EveryWayOfDeliveringGivesTheSamePicture) {
    // Each case lays its settings over the defaults. The seven bytes a read do not divide by the
    // three bytes of a colour pixel, so pixels are split between reads and have to be joined
    // again.
    struct Case {
        const char* what;
        bool color;
        const char* picture;
        std::vector<std::pair<const char*, const char*>> settings;
        int bitsPerPixel;
        bool sameRamps; // false: the backend draws another pattern
    } cases[] = {
        {"16-bit grey", false, "\"Color pattern\"", {{"depth", "16"}}, 8, false},
        {"16-bit colour", true, "\"Color pattern\"", {{"depth", "16"}}, 24, false},
        {"three frames", true, "\"Color pattern\"", {{"three-pass", "true"}}, 24, true},
        {"three frames, blue first",
         true,
         "\"Color pattern\"",
         {{"three-pass", "true"}, {"three-pass-order", "\"BGR\""}},
         24,
         true},
        {"line art", false, "\"Grid\"", {{"depth", "1"}}, 1, true},
        {"colour line art", true, "\"Grid\"", {{"depth", "1"}}, 24, true},
        {"seven bytes a read",
         true,
         "\"Color pattern\"",
         {{"read-limit", "true"}, {"read-limit-size", "7"}},
         24,
         true},
        {"uncertain size before the start",
         false,
         "\"Color pattern\"",
         {{"fuzzy-parameters", "true"}},
         8,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Settings stay until they are reset; without this, the three-pass setting of one case
        // would still hold in the next.
        sane.Reset();
        sane.Set("test-picture", c.picture);
        imaging::ImageRecord expected;
        // The reference is scanned with the same picture and colour choice, before the case's own
        // settings go in.
        ASSERT_EQ(Scan(expected, c.color), scanning::kSuccess);
        for (const auto& [key, value] : c.settings)
            sane.Set(key, value);
        imaging::ImageRecord picture;
        ASSERT_EQ(Scan(picture, c.color), scanning::kSuccess);
        EXPECT_EQ(picture.bitsPerPixel, c.bitsPerPixel);
        // Equal sizes are required before the comparison, since the loops below use the same
        // coordinates in both pictures.
        ASSERT_EQ(picture.width, expected.width);
        ASSERT_EQ(picture.height, expected.height);
        // The 16-bit pattern has no 8-bit counterpart to compare with, so its corner colour and
        // its number of shades stand in for the pixel comparison.
        if (!c.sameRamps) {
            EXPECT_EQ(picture.PixelAt(0, 0), 0x555555u);
            EXPECT_GT(Colors(picture).size(), 150u);
            continue;
        }
        // Differences are counted and checked once, because a check on each of some 278,000 pixels
        // would flood the output on failure. Colours are compared rather than stored bytes, so a
        // 1-bit picture can match an 8-bit one.
        int differing = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                differing += picture.PixelAt(x, y) != expected.PixelAt(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(ScannerTest, AHandScannerSendsAsManyLinesAsItHas) {
    sane.Set("hand-scanner", "true");
    // SANE reports -1 lines when the length is unknown, so the height can only come from the data
    // that arrives. This check makes sure the case is really the open-ended one.
    ASSERT_EQ(ReportedParameters(true, 150).lines, -1) << "the length is not known before";
    imaging::ImageRecord picture;
    ASSERT_EQ(Scan(picture, true), scanning::kSuccess);
    // The backend's hand scanner is 110 x 170 mm.
    EXPECT_EQ(picture.width, 649);
    // 170 / 25.4 x 150 = 1003.9, cut down to 1003 lines; the width is 110 / 25.4 x 150 = 649.6,
    // cut down to 649. The 80 x 100 mm page of the other tests does not apply here.
    EXPECT_EQ(picture.height, 1003);
}

TEST_F(ScannerTest, ScannerFailuresBecomeResultCodes) {
    struct Case {
        const char* status;
        int result;
    } cases[] = {
        {"SANE_STATUS_DEVICE_BUSY", scanning::kSourceBusy},
        {"SANE_STATUS_NO_MEM", scanning::kNoMemory},
        {"SANE_STATUS_CANCELLED", scanning::kScanCancelled},
        {"SANE_STATUS_IO_ERROR", scanning::kScanFailed},
        {"SANE_STATUS_JAMMED", scanning::kScanFailed},
        {"SANE_STATUS_COVER_OPEN", scanning::kScanFailed},
        // An end before the first line is a scan that failed, not an empty picture.
        {"SANE_STATUS_EOF", scanning::kScanFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The backend's configuration wants string values in double quotes, so they are part of
        // the value itself.
        sane.Set("read-status-code", std::string("\"") + c.status + "\"");
        imaging::ImageRecord picture;
        EXPECT_EQ(Scan(picture, true), c.result);
        // A failed scan must leave the caller's picture empty, with no partial rows in it.
        EXPECT_FALSE(picture.HasData());
    }
    // Clears the forced read status, which would otherwise make the last scan below fail as well.
    sane.Reset();
    imaging::ImageRecord picture;
    // The defaults offer two scanners, test:0 and test:1, so the number 7 names none.
    EXPECT_EQ(Scan(picture, true, "test:7"), scanning::kNoSource);
    EXPECT_EQ(Scan(picture, true, ""), scanning::kSuccess) << "no name: SANE's first scanner";
}

TEST_F(ScannerTest, ProgressCountsToTheExpectedBytesAndCanCancel) {
    struct Recorder : scanning::IScanProgress {
        std::vector<std::pair<size_t, size_t>> calls;
        // The highest value lets every scan run to its end; a test lowers it to stop one early.
        size_t cancelAfter = SIZE_MAX;
        bool Continue(size_t read, size_t expected) override {
            // The call is recorded before the answer is given, so after a cancel the last entry is
            // the report that caused it.
            calls.emplace_back(read, expected);
            return read < cancelAfter;
        }
    } progress;
    sane.Set("read-limit", "true");
    sane.Set("read-limit-size", "4096");
    imaging::ImageRecord picture;
    ASSERT_EQ(Scan(picture, true, "test:0", &progress), scanning::kSuccess);
    const size_t total = static_cast<size_t>(picture.width) * picture.height * 3;
    // For 472 x 590 pixels the total is 835,440 bytes. Divided by 4096 that is 203 whole reads and
    // a rest, so at least 204 reports are due. The check also ensures that there is a last entry
    // to look at next.
    ASSERT_GT(progress.calls.size(), total / 4096);
    // The last report must have reached the expected count exactly, so a progress bar ends full.
    EXPECT_EQ(progress.calls.back(), std::make_pair(total, total));
    for (size_t i = 1; i < progress.calls.size(); ++i)
        EXPECT_GE(progress.calls[i].first, progress.calls[i - 1].first);

    // Drops the first scan's reports; its final one equals the total and would spoil the check on
    // the cancelled scan.
    progress.calls.clear();
    // With full reads of 4096 bytes the counts run 4096, 8192, 12288, and the third one stops the
    // scan.
    progress.cancelAfter = 10000;
    imaging::ImageRecord cancelled;
    EXPECT_EQ(Scan(cancelled, true, "test:0", &progress), scanning::kScanCancelled);
    EXPECT_FALSE(cancelled.HasData());
    EXPECT_LT(progress.calls.back().first, total);
    // The scanner is free again afterwards.
    EXPECT_EQ(Scan(cancelled, true), scanning::kSuccess);
}

// Frames that no scanner should send are refused before any memory is taken for them.
TEST(ScanImageBuilder, RefusesFramesThatMakeNoPicture) {
    using scanning::FrameParameters;
    // Builds one frame description; unless told otherwise it is the picture's last frame, as in a
    // scan that sends everything in one.
    auto frame = [](int format, int depth, int width, int lines, int bytesPerLine, bool last = true) {
        FrameParameters f;
        f.format = format;
        f.depth = depth;
        f.pixelsPerLine = width;
        f.lines = lines;
        f.bytesPerLine = bytesPerLine;
        f.lastFrame = last;
        return f;
    };
    // Each case breaks one rule and keeps the rest plausible: at depth 12 the 15 bytes do hold 10
    // pixels, and 29 bytes are one short of 10 x 3. Colour line art takes whole bytes per channel,
    // so 10 pixels need 2 x 3 = 6 bytes, not 5. Malformed frames give kScanFailed, while
    // well-formed but oversized ones give kNoMemory.
    struct Case {
        const char* what;
        std::vector<FrameParameters> frames;
        int result;
    } cases[] = {
        {"depth 12", {frame(scanning::kFrameGray, 12, 10, 10, 15)}, scanning::kScanFailed},
        {"an unknown frame kind", {frame(7, 8, 10, 10, 10)}, scanning::kScanFailed},
        {"lines shorter than their pixels",
         {frame(scanning::kFrameRgb, 8, 10, 10, 29)},
         scanning::kScanFailed},
        {"colour line art too short", {frame(scanning::kFrameRgb, 1, 10, 10, 5)}, scanning::kScanFailed},
        {"no pixels", {frame(scanning::kFrameGray, 8, 0, 10, 10)}, scanning::kScanFailed},
        {"no lines", {frame(scanning::kFrameGray, 8, 10, 0, 10)}, scanning::kScanFailed},
        {"negative lines", {frame(scanning::kFrameGray, 8, 10, -5, 10)}, scanning::kScanFailed},
        {"a line of gigabytes", {frame(scanning::kFrameGray, 8, 10, 10, 1 << 30)}, scanning::kScanFailed},
        {"wider than any picture", {frame(scanning::kFrameGray, 8, 70000, 10, 70000)}, scanning::kNoMemory},
        {"more pixels than any picture",
         {frame(scanning::kFrameRgb, 8, 60000, 60000, 180000)},
         scanning::kNoMemory},
        {"a grey frame after a red one",
         {frame(scanning::kFrameRed, 8, 4, 2, 4, false), frame(scanning::kFrameGray, 8, 4, 2, 4)},
         scanning::kScanFailed},
        {"green twice",
         {frame(scanning::kFrameGreen, 8, 4, 2, 4, false), frame(scanning::kFrameGreen, 8, 4, 2, 4)},
         scanning::kScanFailed},
        {"a blue frame of another width",
         {frame(scanning::kFrameRed, 8, 4, 2, 4, false), frame(scanning::kFrameBlue, 8, 5, 2, 5)},
         scanning::kScanFailed},
        {"a blue frame of another height",
         {frame(scanning::kFrameRed, 8, 4, 2, 4, false), frame(scanning::kFrameBlue, 8, 4, 3, 4)},
         scanning::kScanFailed},
        {"the last frame with green missing",
         {frame(scanning::kFrameRed, 8, 4, 2, 4, false), frame(scanning::kFrameBlue, 8, 4, 2, 4, true)},
         scanning::kScanFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scanning::CScanImageBuilder builder;
        int result = scanning::kSuccess;
        // The first code other than success ends the case, whichever step gives it; frames before
        // the faulty one are sent in full.
        for (const FrameParameters& f : c.frames) {
            result = builder.BeginFrame(f);
            // Leaving here also protects the test itself: the buffer below would take 10.8 GB for
            // 60000 lines of 180000 bytes, and -5 lines would turn into a huge unsigned size.
            if (result != scanning::kSuccess)
                break;
            // Every frame sends all its lines.
            const std::vector<std::uint8_t> data(static_cast<size_t>(f.bytesPerLine) * f.lines, 0x80);
            if ((result = builder.AddData(data.data(), data.size())) != scanning::kSuccess ||
                (result = builder.EndFrame()) != scanning::kSuccess)
                break;
        }
        EXPECT_EQ(result, c.result);
        imaging::ImageRecord picture;
        // After a refusal the builder must not hand out a picture either, and the record passed in
        // stays empty.
        EXPECT_NE(builder.TakePicture(picture), scanning::kSuccess);
        EXPECT_FALSE(picture.HasData());
    }
}

TEST(ScanImageBuilder, AFrameCutShortIsAFailedScan) {
    // Covers both ways of ending short: fewer lines than announced, and an open length, where the
    // data alone decides the height.
    for (const int lines : {3, -1}) {
        SCOPED_TRACE(lines);
        scanning::CScanImageBuilder builder;
        scanning::FrameParameters frame;
        frame.format = scanning::kFrameGray;
        frame.pixelsPerLine = 4;
        frame.bytesPerLine = 4;
        frame.lines = lines;
        ASSERT_EQ(builder.BeginFrame(frame), scanning::kSuccess);
        // Two lines and a half when three were announced; nothing at all when the length is open.
        const std::vector<std::uint8_t> data(lines > 0 ? 10 : 3, 0x10);
        // Adding data succeeds even when it stops in the middle of a line, since the rest could
        // still come with the next call. Only EndFrame can tell that something is missing.
        ASSERT_EQ(builder.AddData(data.data(), data.size()), scanning::kSuccess);
        // The first case has 10 of 3 x 4 = 12 bytes. The second has 3 bytes, one short of a single
        // line, so no whole line exists to make a picture from.
        EXPECT_EQ(builder.EndFrame(), scanning::kScanFailed);
    }
}
