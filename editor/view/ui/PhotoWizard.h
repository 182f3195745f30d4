#pragma once
// The photo-correction wizard: six pages (introduction, automatic correction, brightness and contrast,
// hue, colour saturation, sharpness), each with a preview of the picture as that step makes it. Finish
// puts the corrected picture into the caller's picture; Cancel leaves it untouched.

#include "editor/view/PhotoCorrection.h"

#include <wx/wizard.h>

#include <memory>
#include <vector>

class CImageBitmap;
class wxSlider;

class CPhotoWizard : public wxWizard {
public:
    CPhotoWizard(wxWindow* parent, const CImageBitmap& picture);

    // Runs the wizard modally from its first page; TRUE after Finish.
    BOOL Run();
    CPhotoCorrection& GetCorrection() { return m_correction; }
    // The pages in order, for a scripted run.
    const std::vector<wxWizardPageSimple*>& GetPages() const { return m_pages; }
    wxSlider* GetSlider(CPhotoCorrection::Slider slider) const { return m_sliders[slider]; }

private:
    wxWizardPageSimple* AddPage(CPhotoCorrection::Step step, const char* title, const char* text);
    void AddSlider(wxWizardPageSimple* page, CPhotoCorrection::Slider slider, const char* title);
    void OnPageChanged(wxWizardEvent& event);
    void RefreshPreview(CPhotoCorrection::Step step);

    CPhotoCorrection m_correction;
    std::vector<wxWizardPageSimple*> m_pages;
    std::vector<wxWindow*> m_previews;
    wxSlider* m_sliders[CPhotoCorrection::sliderCount] = {};
};

// 1 when the user finished the wizard and the picture now holds the corrected picture; 0 when there is
// no picture or the user cancelled.
int RunPhotoWizard(wxWindow* parent, CImageBitmap* picture);
