/*
 * Leads the user through correcting a photo in a chain of wizard pages, from an introduction to
 * sharpness. One CPhotoCorrection is shared by the pages: buttons and sliders change it, and each
 * preview asks it for its own step's picture when it paints. A change repaints only the preview of
 * its step; the other previews catch up when their pages are shown. RunPhotoWizard runs the dialog
 * and replaces the caller's picture only after Finish.
 */
#include "editor/view/ui/PhotoWizard.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/res/StringIds.h"

#include "platform/core/StringTable.h"
#include "platform/gfx/DC.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cairo.h>

namespace {
// The blank lines in these texts space the paragraphs on the page; AddPage wraps the long lines to
// the label's width.
const char* const kIntroText =
    "\nYou can correct many common problems with your pictures with this wizard. For example:\n\n  Too "
    "Light\n\n  Too Dark\n\n  Color is off\n\n  Color's too drab\n\n  Photo not sharp\n\n\nPress Next and "
    "the wizard will guide you to a nice photo.";
const char* const kAutoText =
    "\n\nIf your photo has problems with brightness or contrast, give the wizard's automatic correction a "
    "try. \n\nIf it doesn't do the trick, press Undo and then press Next to do it yourself.\n\nIf it does "
    "the trick, press Next.";
const char* const kBrightnessText =
    "\n\nThese two work together to give you a good picture, or a bad one. \n\nFirst set the Brightness so "
    "you can just see in the shadows.\n\nThen adjust the Contrast so the darkest shadow is black.\n\nThen "
    "press Next.";
const char* const kHueText =
    "\n\nSometimes the film you are using doesn't like the light that was available when you took the "
    "picture. Changing the Hue, or the color balance, will correct this problem.\n\nMove the Hue until the "
    "photo looks good.\n\nThen press Next.\n\n";
const char* const kSaturationText =
    "\nDoes your photo look washed out, drab, not much color? If so, you're at the right place. Drag the "
    "slider to the right to increase the color saturation, drag to the left to decrease or even make it a "
    "black and white photo.\n\n\nThen press Next.\n\n";
const char* const kSharpnessText =
    "\n\nSometimes a picture is not as sharp as you would like it to be. It may be caused by the light, "
    "haze, or the camera itself.\n\nThis last adjustment will help improve your photo's sharpness. Adjust "
    "it until it looks good.\n\nThen press Finish.\n\n";

// The preview area of a page: the step's picture fitted into it, grey around it.
class CPhotoPreview : public wxPanel {
public:
    // The size is in dialog units, so the preview area scales with the dialog's font.
    CPhotoPreview(wxWindow* parent, CPhotoCorrection& correction, CPhotoCorrection::Step step)
        : wxPanel(parent, wxID_ANY, wxDefaultPosition, parent->ConvertDialogToPixels(wxSize(155, 151))),
          m_correction(correction), m_step(step) {
        // With this style the toolkit does not erase the background, so OnPaint has to cover the
        // whole area itself.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CPhotoPreview::OnPaint, this);
    }

private:
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        const wxSize size = GetClientSize();
        auto* cr = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
        if (!cr)
            return;
        CDC target;
        if (!target.AttachCairo(cr, size.x, size.y))
            return;
        const CRect area(0, 0, size.x, size.y);
        const wxColour face = GetParent()->GetBackgroundColour();
        // Filling comes first because the fitted picture may leave margins, and because nothing
        // else is drawn when the step has no picture.
        target.FillSolidRect(area, RGB(face.Red(), face.Green(), face.Blue()));
        if (const CImageBitmap* picture = m_correction.GetPreview(m_step)) {
            const CRect place = CPhotoCorrection::FitPreview(picture->GetWidth(), picture->GetHeight(),
                                                             picture->GetViewPerspective(), area);
            picture->Paint(&target, nullptr, nullptr, &place, nullptr, SRCCOPY);
        }
        // The context is borrowed from the paint DC, so it is released before the CDC goes.
        target.DetachCairo();
    }

    CPhotoCorrection& m_correction;
    CPhotoCorrection::Step m_step;
};

CString Caption(const char* step) {
    return CString("VirarOzevu...") + step;
}
} // namespace

// Pages must be added in the order of the Step values, because a page's index is later used as its
// step number.
CPhotoWizard::CPhotoWizard(wxWindow* parent, const CImageBitmap& picture)
    : wxWizard(parent, wxID_ANY, wxString::FromUTF8(LoadStringById(IDS_PHOTO_WIZARD_CAPTION).c_str())),
      m_correction(picture) {
    AddPage(CPhotoCorrection::stepIntro, " Welcome to the Photo Correct Wizard ", kIntroText);

    wxWizardPageSimple* automatic = AddPage(CPhotoCorrection::stepAuto, " Automatic Correction ", kAutoText);
    // The buttons live in the page's group, as its other controls do.
    auto* group = static_cast<wxStaticBoxSizer*>(automatic->GetSizer()->GetItem(1)->GetSizer());
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* tryIt = new wxButton(group->GetStaticBox(), wxID_ANY, "Give It a Try");
    auto* undo = new wxButton(group->GetStaticBox(), wxID_ANY, "Undo");
    buttons->AddStretchSpacer();
    buttons->Add(tryIt, 0, wxALL, 5);
    buttons->AddStretchSpacer();
    buttons->Add(undo, 0, wxALL, 5);
    buttons->AddStretchSpacer();
    group->Add(buttons, 0, wxEXPAND);
    // Only this page's preview is refreshed here, since moving on to another page refreshes that
    // page's own.
    tryIt->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_correction.AutoCorrect();
        RefreshPreview(CPhotoCorrection::stepAuto);
    });
    undo->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_correction.UndoAutoCorrect();
        RefreshPreview(CPhotoCorrection::stepAuto);
    });

    wxWizardPageSimple* brightness =
        AddPage(CPhotoCorrection::stepBrightness, " Brightness and Contrast ", kBrightnessText);
    AddSlider(brightness, CPhotoCorrection::sliderBrightness, " Brightness ");
    AddSlider(brightness, CPhotoCorrection::sliderContrast, " Contrast ");
    AddSlider(AddPage(CPhotoCorrection::stepHue, " Color Hue ", kHueText), CPhotoCorrection::sliderHue,
              " Hue ");
    AddSlider(AddPage(CPhotoCorrection::stepSaturation, " Color Saturation", kSaturationText),
              CPhotoCorrection::sliderSaturation, "Saturation");
    AddSlider(AddPage(CPhotoCorrection::stepSharpness, " Sharpness ", kSharpnessText),
              CPhotoCorrection::sliderSharpness, " Sharpness ");

    // Chaining links neighbours in both directions for Back and Next: six pages give five links,
    // with i running from 1 to 5.
    for (size_t i = 1; i < m_pages.size(); ++i)
        wxWizardPageSimple::Chain(m_pages[i - 1], m_pages[i]);
    // The wizard sizes its page area from this first page and the pages chained to it.
    GetPageAreaSizer()->Add(m_pages.front());
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &CPhotoWizard::OnPageChanged, this);
}

// Builds a row with the preview as item 0 and the text group as item 1. The constructor and
// AddSlider fetch the group by that index to add their controls, so the order must stay. The label
// takes the spare height, which keeps those controls below the text.
wxWizardPageSimple* CPhotoWizard::AddPage(CPhotoCorrection::Step step, const char* title, const char* text) {
    auto* page = new wxWizardPageSimple(this);
    // Indexed by step, so the names must follow the order of the Step values.
    static const char* const kTitles[] = {"Introduction", "Auto Correct",     "Brightness and Contrast",
                                          "Hue",          "Color Saturation", "Sharpness"};
    page->SetName(wxString::FromUTF8(Caption(kTitles[step]).c_str()));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* preview = new CPhotoPreview(page, m_correction, step);
    row->Add(preview, 0, wxALL, 5);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxString::FromUTF8(title));
    auto* label = new wxStaticText(group->GetStaticBox(), wxID_ANY, wxString::FromUTF8(text));
    label->Wrap(page->ConvertDialogToPixels(wxSize(216, 0)).x);
    group->Add(label, 1, wxALL | wxEXPAND, 5);
    row->Add(group, 1, wxALL | wxEXPAND, 5);
    page->SetSizer(row);
    // Both lists grow together, so one index finds a step's page and its preview.
    m_pages.push_back(page);
    m_previews.push_back(preview);
    return page;
}

// Adds a titled slider below the page's text, with its limits and starting position taken from the
// correction's range. Creating it sends no value to the correction; that happens only when the
// user moves it.
void CPhotoWizard::AddSlider(wxWizardPageSimple* page, CPhotoCorrection::Slider slider, const char* title) {
    auto* group = static_cast<wxStaticBoxSizer*>(page->GetSizer()->GetItem(1)->GetSizer());
    const CPhotoCorrection::SliderRange range = CPhotoCorrection::GetRange(slider);
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, group->GetStaticBox(), wxString::FromUTF8(title));
    auto* control = new wxSlider(box->GetStaticBox(), wxID_ANY, range.start, range.minimum, range.maximum,
                                 wxDefaultPosition, page->ConvertDialogToPixels(wxSize(148, 15)));
    box->Add(control, 1, wxALL | wxEXPAND, 2);
    group->Add(box, 0, wxALL | wxEXPAND, 3);
    m_sliders[slider] = control;
    // Brightness and contrast share one page, so moving either repaints the stepBrightness
    // preview. Sharpness is the fallback, so a slider added for another step needs its own branch
    // here.
    const CPhotoCorrection::Step step =
        slider == CPhotoCorrection::sliderBrightness || slider == CPhotoCorrection::sliderContrast
            ? CPhotoCorrection::stepBrightness
        : slider == CPhotoCorrection::sliderHue        ? CPhotoCorrection::stepHue
        : slider == CPhotoCorrection::sliderSaturation ? CPhotoCorrection::stepSaturation
                                                       : CPhotoCorrection::stepSharpness;
    // The locals are captured by value because the handler runs long after AddSlider has returned.
    control->Bind(wxEVT_SLIDER, [this, slider, step, control](wxCommandEvent&) {
        m_correction.SetSlider(slider, control->GetValue());
        RefreshPreview(step);
    });
}

void CPhotoWizard::OnPageChanged(wxWizardEvent& event) {
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == event.GetPage()) {
            // The correction learns of the step before the repaint asks it for that step's
            // picture.
            m_correction.ShowStep(static_cast<CPhotoCorrection::Step>(i));
            RefreshPreview(static_cast<CPhotoCorrection::Step>(i));
        }
    event.Skip();
}

// Refresh only queues the repaint, and without erasing, as OnPaint fills the area. A step outside
// the list is ignored.
void CPhotoWizard::RefreshPreview(CPhotoCorrection::Step step) {
    if (step >= 0 && static_cast<size_t>(step) < m_previews.size())
        m_previews[step]->Refresh(false);
}

BOOL CPhotoWizard::Run() {
    // RunWizard returns true only when the user finishes, so a cancel gives FALSE.
    return RunWizard(m_pages.front()) ? TRUE : FALSE;
}

// Returns 1 when the corrected picture was copied into the caller's, and 0 for a null or empty
// picture, a cancel, a missing result or a failed copy. Until Finish the wizard sees the picture
// only as const.
int RunPhotoWizard(wxWindow* parent, CImageBitmap* picture) {
    if (!picture || !picture->HasData())
        return 0;
    auto* wizard = new CPhotoWizard(parent, *picture);
    const BOOL finished = wizard->Run();
    int result = 0;
    if (finished) {
        // The sharpness step is shown before Finish can be pressed.
        wizard->GetCorrection().ShowStep(CPhotoCorrection::stepSharpness);
        if (const CImageBitmap* corrected = wizard->GetCorrection().GetResult()) {
            picture->Free();
            picture->Reset();
            result = picture->Copy(*corrected) == 1 ? 1 : 0;
        }
    }
    // The correction goes with the wizard, so its result has to be copied out before this call.
    wizard->Destroy();
    return result;
}
