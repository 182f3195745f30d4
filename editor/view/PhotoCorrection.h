#pragma once
// The steps of the photo-correction wizard without its windows: introduction, automatic correction,
// brightness and contrast, hue, colour saturation and sharpness. Each step starts from the picture the
// step before it handed on, the first time it is shown, and hands on its own working picture; every
// slider change rebuilds the working picture from the step's starting picture, so amounts never add
// up, and a slider back at its start position gives the starting picture again.

#include "editor/model/bitmaps/ImageBitmap.h"
#include "platform/core/Geometry.h"

#include <array>
#include <memory>

class CPhotoCorrection {
public:
    enum Step { stepIntro, stepAuto, stepBrightness, stepHue, stepSaturation, stepSharpness, stepCount };
    enum Slider {
        sliderBrightness,
        sliderContrast,
        sliderHue,
        sliderSaturation,
        sliderSharpness,
        sliderCount
    };
    struct SliderRange {
        int minimum, maximum, start;
    };
    static SliderRange GetRange(Slider slider);

    // A copy of the picture is the introduction's picture; the caller's picture is not touched.
    explicit CPhotoCorrection(const CImageBitmap& picture);

    // The step is shown: the first time, it takes the picture the step before it hands on.
    void ShowStep(Step step);
    BOOL WasShown(Step step) const { return m_steps[step].shown; }
    // The picture the step shows (the introduction's, or the step's working picture); null before the
    // step was first shown.
    const CImageBitmap* GetPreview(Step step) const;

    // Automatic correction: equalises the working picture again; Undo returns to the starting picture.
    void AutoCorrect();
    void UndoAutoCorrect();
    // Moves a slider (clamped to its range) and rebuilds its step's working picture.
    void SetSlider(Slider slider, int position);
    int GetSlider(Slider slider) const { return m_sliders[slider]; }

    // The corrected picture: the sharpness step's working picture, or null when it was never shown.
    const CImageBitmap* GetResult() const { return GetPreview(stepSharpness); }

    // Where a picture of the size is painted in the preview area: the whole width (wider pictures) or
    // height, the other side scaled (halves rounded up) and centred; the other side when the first
    // would make the picture overflow the area. Pictures seen turned a quarter
    // (view perspectives 4 and 8) exchange width and height.
    static CRect FitPreview(int width, int height, int viewPerspective, const CRect& area);

private:
    struct StepPictures {
        BOOL shown = FALSE;
        std::unique_ptr<CImageBitmap> start;
        std::unique_ptr<CImageBitmap> working;
    };
    void Rebuild(Step step);

    std::array<StepPictures, stepCount> m_steps;
    std::array<int, sliderCount> m_sliders;
};
