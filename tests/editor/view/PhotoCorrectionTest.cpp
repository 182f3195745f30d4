// The steps of the photo-correction wizard: each step starts from what the step before handed on when
// it was first shown, slider amounts never add up, a slider back at its start gives the starting
// picture again, brightness goes before contrast whichever moved last, and the preview fits the area.
#include "editor/view/PhotoCorrection.h"
#include "tests/editor/model/PictureTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Red runs from 40 to 157, green from 60 to 176 and blue from 120 to 169, so no channel wraps or
// touches 0 or 255. A failed load is reported with EXPECT, because ASSERT returns without a value
// and cannot stand in a function that returns one.
std::unique_ptr<CImageBitmap> Photo() {
    auto picture = std::make_unique<CImageBitmap>();
    const CPackedDIB dib = picturetest::MakeDib24(
        40, 30, [](int x, int y) { return RGB(40 + x * 3, 60 + y * 4, 120 + (x + y) % 50); });
    EXPECT_EQ(picture->FromDIB(dib), 1);
    return picture;
}

// Two null pictures do not count as the same, so a missing result fails a test that expects a
// match. Sizes are compared first, which keeps the loops inside both pictures. GetPixelColor takes
// the row before the column.
bool SamePixels(const CImageBitmap* a, const CImageBitmap* b) {
    if (!a || !b || a->GetWidth() != b->GetWidth() || a->GetHeight() != b->GetHeight())
        return false;
    for (int y = 0; y < a->GetHeight(); ++y)
        for (int x = 0; x < a->GetWidth(); ++x)
            if (a->GetPixelColor(y, x) != b->GetPixelColor(y, x))
                return false;
    return true;
}

// A slider without a case of its own falls to the sharpness step, so a new slider needs a case
// here or its moves are made on that page.
int StepOf(CPhotoCorrection::Slider slider) {
    switch (slider) {
    case CPhotoCorrection::sliderBrightness:
    case CPhotoCorrection::sliderContrast:
        return CPhotoCorrection::stepBrightness;
    case CPhotoCorrection::sliderHue:
        return CPhotoCorrection::stepHue;
    case CPhotoCorrection::sliderSaturation:
        return CPhotoCorrection::stepSaturation;
    default:
        return CPhotoCorrection::stepSharpness;
    }
}

// Goes upward, because a step takes its starting picture from its predecessor at its first
// showing.
void ShowAll(CPhotoCorrection& correction) {
    for (int s = CPhotoCorrection::stepAuto; s < CPhotoCorrection::stepCount; ++s)
        correction.ShowStep(static_cast<CPhotoCorrection::Step>(s));
}
} // namespace

TEST(PhotoCorrection, UntouchedStepsHandOnThePictureUnchanged) {
    auto photo = Photo();
    CPhotoCorrection correction(*photo);
    EXPECT_EQ(correction.GetResult(), nullptr);
    ShowAll(correction);
    EXPECT_TRUE(SamePixels(correction.GetResult(), photo.get()));
}

TEST(PhotoCorrection, SlidersRebuildFromTheStepsStartingPicture) {
    auto photo = Photo();
    struct Case {
        const char* name;
        // Within a step the moves are made in the order listed. Hue starts at 180, so 200 and then
        // 220 must end at 220 - 180 = 40, not at 20 + 40 = 60.
        std::vector<std::pair<CPhotoCorrection::Slider, int>> moves;
        std::function<void(CImageBitmap&)> expected; // applied to the original
    } cases[] = {
        {"hue there and back",
         {{CPhotoCorrection::sliderHue, 200}, {CPhotoCorrection::sliderHue, 180}},
         [](CImageBitmap&) {}},
        {"hue twice does not add up",
         {{CPhotoCorrection::sliderHue, 200}, {CPhotoCorrection::sliderHue, 220}},
         [](CImageBitmap& p) { p.ChangeHue(40); }},
        {"saturation back",
         {{CPhotoCorrection::sliderSaturation, 300}, {CPhotoCorrection::sliderSaturation, 200}},
         [](CImageBitmap&) {}},
        {"sharpness", {{CPhotoCorrection::sliderSharpness, 60}}, [](CImageBitmap& p) { p.Sharpen(200); }},
        {"brightness then contrast",
         {{CPhotoCorrection::sliderBrightness, 60}, {CPhotoCorrection::sliderContrast, 40}},
         [](CImageBitmap& p) {
             // The positions fit ten units per notch around 50: (60 - 50) x 10 = 100 and (40 - 50)
             // x 10 = -100.
             p.ChangeBrightness(100);
             p.ChangeContrast(-100);
         }},
        {"contrast then brightness: brightness still first",
         {{CPhotoCorrection::sliderContrast, 40}, {CPhotoCorrection::sliderBrightness, 60}},
         [](CImageBitmap& p) {
             p.ChangeBrightness(100);
             p.ChangeContrast(-100);
         }},
        {"out of range is clamped",
         {{CPhotoCorrection::sliderHue, 999}},
         [](CImageBitmap& p) { p.ChangeHue(180); }},
    };
    for (const Case& c : cases) {
        // Shown in order, with every move made on its own page before going on.
        CPhotoCorrection correction(*photo);
        for (int s = CPhotoCorrection::stepAuto; s < CPhotoCorrection::stepCount; ++s) {
            correction.ShowStep(static_cast<CPhotoCorrection::Step>(s));
            // A move is made before the later steps are first shown, so they still have to take
            // their starting picture and carry the change on to the result.
            for (const auto& [slider, position] : c.moves)
                if (StepOf(slider) == s)
                    correction.SetSlider(slider, position);
        }
        std::unique_ptr<CImageBitmap> expected(photo->Clone());
        c.expected(*expected);
        EXPECT_TRUE(SamePixels(correction.GetResult(), expected.get())) << c.name;
    }
}

TEST(PhotoCorrection, AStepKeepsThePictureItTookWhenFirstShown) {
    auto photo = Photo();
    CPhotoCorrection correction(*photo);
    ShowAll(correction);
    // Back to the automatic correction: trying it there no longer reaches the later steps.
    correction.AutoCorrect();
    // Makes sure the correction really changes this photo; otherwise the matches that follow would
    // prove nothing.
    EXPECT_FALSE(SamePixels(correction.GetPreview(CPhotoCorrection::stepAuto), photo.get()));
    correction.SetSlider(CPhotoCorrection::sliderHue, 200);
    EXPECT_TRUE(SamePixels(correction.GetResult(), photo.get())) << "a later step keeps what it took";
    EXPECT_TRUE(SamePixels(correction.GetPreview(CPhotoCorrection::stepBrightness), photo.get()));
    correction.UndoAutoCorrect();
    EXPECT_TRUE(SamePixels(correction.GetPreview(CPhotoCorrection::stepAuto), photo.get()));

    // Shown in order after an automatic correction, the later steps start from it.
    CPhotoCorrection corrected(*photo);
    // The later steps stay unshown until both corrections are made, so they have not yet taken a
    // picture.
    corrected.ShowStep(CPhotoCorrection::stepAuto);
    corrected.AutoCorrect();
    // Unlike slider moves, repeated automatic corrections do add up: two calls must equal two
    // equalizations of the original.
    corrected.AutoCorrect();
    std::unique_ptr<CImageBitmap> twice(photo->Clone());
    twice->HistogramEqualize();
    twice->HistogramEqualize();
    ShowAll(corrected);
    EXPECT_TRUE(SamePixels(corrected.GetResult(), twice.get()));
}

TEST(PhotoCorrection, ThePreviewFillsTheLongerSideAndIsCentred) {
    struct Case {
        // Weighs the height against the width: 200 x 100 with perspective 4 is fitted like 50 x
        // 100, which fills the height and leaves 25 free on both sides.
        int width, height, perspective;
        CRect area, expected;
    } cases[] = {
        {200, 100, 1, {0, 0, 100, 100}, {0, 25, 100, 75}},
        {100, 200, 1, {0, 0, 100, 100}, {25, 0, 75, 100}},
        {100, 100, 1, {10, 10, 60, 110}, {10, 35, 60, 85}},
        {200, 100, 4, {0, 0, 100, 100}, {25, 0, 75, 100}},
        {3, 2, 1, {0, 0, 5, 5}, {0, 1, 5, 4}}, // 2 x 5 / 3 = 3.33 -> 3
        {2, 1, 1, {0, 0, 5, 5}, {0, 1, 5, 4}}, // 2.5 rounds up to 3
        {0, 10, 1, {0, 0, 5, 5}, {0, 0, 0, 0}},
    };
    // For 100 x 100 in the area from (10, 10) to (60, 110), the width of 50 limits the size to 50
    // x 50. Of the height 50 is left over, half of it goes above, and the top lands at 10 + 25 =
    // 35. A picture without width answers the all-zero rectangle.
    for (const Case& c : cases)
        EXPECT_EQ(CPhotoCorrection::FitPreview(c.width, c.height, c.perspective, c.area), c.expected)
            << c.width << "x" << c.height;
}
