/*
 * Runs the correction steps as a chain of picture copies. ShowStep copies the picture of the
 * nearest shown step before it, and Rebuild derives the working picture from that copy and the
 * slider positions. A step keeps the start it took when first shown, so a later change in an
 * earlier step does not reach it. Sliders can be set before their step is shown; the positions are
 * applied when it is.
 */
#include "editor/view/PhotoCorrection.h"

#include <algorithm>

namespace {
// A null picture gives an empty bitmap, so the result can be used without a null check.
std::unique_ptr<CImageBitmap> CopyOf(const CImageBitmap* picture) {
    auto copy = std::make_unique<CImageBitmap>();
    if (picture)
        copy->Copy(*picture);
    return copy;
}

// Scales and rounds halves up: value * numerator / denominator.
LONG ScaleRounded(LONG value, LONG numerator, LONG denominator) {
    if (denominator <= 0)
        return 0;
    // Doubling both sides adds the half before the division: 5 * 1 / 2 becomes (10 + 2) / 4 = 3.
    // The 64-bit constant keeps the product from overflowing a LONG.
    return static_cast<LONG>((2LL * value * numerator + denominator) / (2LL * denominator));
}
} // namespace

CPhotoCorrection::SliderRange CPhotoCorrection::GetRange(Slider slider) {
    switch (slider) {
    case sliderBrightness:
    case sliderContrast:
        return {1, 100, 50};
    case sliderHue:
        return {0, 360, 180};
    case sliderSaturation:
        return {0, 400, 200};
    case sliderSharpness:
    default:
        return {0, 100, 50};
    }
}

CPhotoCorrection::CPhotoCorrection(const CImageBitmap& picture) {
    for (int s = 0; s < sliderCount; ++s)
        m_sliders[s] = GetRange(static_cast<Slider>(s)).start;
    m_steps[stepIntro].shown = TRUE;
    m_steps[stepIntro].start = CopyOf(&picture);
}

void CPhotoCorrection::ShowStep(Step step) {
    if (step <= stepIntro || step >= stepCount || m_steps[step].shown)
        return;
    // A step after one never shown takes what the last shown step hands on.
    const CImageBitmap* previous = nullptr;
    // If hue is opened when just the introduction and the automatic step were shown, the loop
    // passes over brightness and takes the automatic step's working picture.
    for (int s = step - 1; s >= stepIntro && !previous; --s)
        previous = GetPreview(static_cast<Step>(s));
    StepPictures& pictures = m_steps[step];
    pictures.start = CopyOf(previous);
    // Must be set before Rebuild, which returns at once for a step not shown and would leave the
    // working picture null.
    pictures.shown = TRUE;
    Rebuild(step);
}

const CImageBitmap* CPhotoCorrection::GetPreview(Step step) const {
    if (step < stepIntro || step >= stepCount || !m_steps[step].shown)
        return nullptr;
    // The introduction has a starting picture but no working one.
    return step == stepIntro ? m_steps[step].start.get() : m_steps[step].working.get();
}

void CPhotoCorrection::AutoCorrect() {
    if (m_steps[stepAuto].working)
        m_steps[stepAuto].working->HistogramEqualize();
}

void CPhotoCorrection::UndoAutoCorrect() {
    // Copies again instead of handing over the start, which must remain for the next undo.
    if (m_steps[stepAuto].shown)
        m_steps[stepAuto].working = CopyOf(m_steps[stepAuto].start.get());
}

void CPhotoCorrection::SetSlider(Slider slider, int position) {
    if (slider < 0 || slider >= sliderCount)
        return;
    const SliderRange range = GetRange(slider);
    m_sliders[slider] = std::clamp(position, range.minimum, range.maximum);
    switch (slider) {
    case sliderBrightness:
    case sliderContrast:
        Rebuild(stepBrightness);
        break;
    case sliderHue:
        Rebuild(stepHue);
        break;
    case sliderSaturation:
        Rebuild(stepSaturation);
        break;
    case sliderSharpness:
        Rebuild(stepSharpness);
        break;
    default:
        break;
    }
}

void CPhotoCorrection::Rebuild(Step step) {
    StepPictures& pictures = m_steps[step];
    if (!pictures.shown)
        return;
    auto working = CopyOf(pictures.start.get());
    // The imaging library's amounts: the slider's distance from its start, scaled as each operation
    // wants it; brightness always goes before contrast. Failures leave the picture as the operation did.
    auto offset = [this](Slider s) { return m_sliders[s] - GetRange(s).start; };
    // A brightness slider at 60 is 10 from its start and gives 100; sharpness at 75 gives 25 * 20
    // = 500. At offset 0 the operation is left out. The automatic step has no case, so its working
    // picture begins as a plain copy.
    switch (step) {
    case stepBrightness:
        if (offset(sliderBrightness))
            working->ChangeBrightness(offset(sliderBrightness) * 10);
        if (offset(sliderContrast))
            working->ChangeContrast(offset(sliderContrast) * 10);
        break;
    case stepHue:
        if (offset(sliderHue))
            working->ChangeHue(offset(sliderHue));
        break;
    case stepSaturation:
        if (offset(sliderSaturation))
            working->ChangeSaturation(offset(sliderSaturation));
        break;
    case stepSharpness:
        if (offset(sliderSharpness))
            working->Sharpen(offset(sliderSharpness) * 20);
        break;
    default:
        break;
    }
    // Frees the previous working picture, so a pointer from GetPreview or GetResult must be
    // fetched again after a rebuild.
    pictures.working = std::move(working);
}

CRect CPhotoCorrection::FitPreview(int width, int height, int viewPerspective, const CRect& area) {
    if (viewPerspective == 4 || viewPerspective == 8)
        std::swap(width, height);
    if (width <= 0 || height <= 0)
        return CRect(area.left, area.top, area.left, area.top);
    // In an area of 200 x 100, a 400 x 100 picture takes the full width, 50 high with top offset
    // 25. A 300 x 200 picture would be 133 high at that width, so it takes the full height
    // instead, 150 wide with left offset 25.
    const LONG areaWidth = area.Width(), areaHeight = area.Height();
    // The longer side fills the area, unless the other side would then not fit in it.
    if (height < width ? ScaleRounded(height, areaWidth, width) <= areaHeight
                       : ScaleRounded(width, areaHeight, height) > areaWidth) {
        const LONG h = ScaleRounded(height, areaWidth, width);
        const LONG top = area.top + (areaHeight - h) / 2;
        return CRect(area.left, top, area.right, top + h);
    }
    const LONG w = ScaleRounded(width, areaHeight, height);
    const LONG left = area.left + (areaWidth - w) / 2;
    return CRect(left, area.top, left + w, area.bottom);
}
