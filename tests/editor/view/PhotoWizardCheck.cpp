// The photo-correction wizard on the display, driven by real clicks and keys from xdotool under a window
// manager: each of its six pages shows its preview of the picture (read back from the screen with
// ImageMagick's import), the hue slider moved by the keyboard turns the picture, Finish puts the
// corrected picture on the page as one "Special Effect" step, and Cancel leaves the picture and the
// history alone. Screenshots of every page are kept when VANTREL_VIEW_SHOTS names a folder.
#include "editor/view/effects/EffectDrop.h"
#include "editor/view/ui/PhotoWizard.h"
#include "tests/editor/view/effects/EffectsTestSupport.h"

#include "WxTestSupport.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/slider.h>
#include <wx/utils.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sys/wait.h>

namespace {
using effectstest::FakePage;
using effectstest::MakeTestPicture;

// The page whose PHOTO effect runs the real wizard; script runs while the wizard is open.
class CWizardPage : public FakePage {
public:
    using FakePage::FakePage;
    std::function<void(CPhotoWizard&)> script;
    int RunPhotoWizard(CImageBitmap* picture) override {
        ++m_wizards;
        wxTheApp->CallAfter([this] {
            CPhotoWizard* wizard = nullptr;
            PumpEventsUntil([&] {
                for (wxWindow* w : wxTopLevelWindows)
                    if ((wizard = dynamic_cast<CPhotoWizard*>(w)) && w->IsShownOnScreen())
                        return true;
                return false;
            });
            if (wizard)
                script(*wizard);
        });
        return ::RunPhotoWizard(nullptr, picture);
    }
};

// A loaded machine may take a while to map and paint a window: up to ten seconds of the display's
// three-second waits.
bool WaitLong(const std::function<bool()>& done) {
    for (int i = 0; i < 4; ++i)
        if (WaitForDisplay(done))
            return true;
    return done();
}

bool SamePixels(const CImageBitmap& a, const CImageBitmap& b) {
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetPixelColor(y, x) != b.GetPixelColor(y, x))
                return false;
    return true;
}

class PhotoWizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (RunCommand("command -v xdotool").empty() || RunCommand("command -v openbox").empty())
            GTEST_SKIP() << "xdotool and openbox are needed";
        m_wm = std::make_unique<CWindowManager>();
    }
    void TearDown() override { m_wm.reset(); }
    static std::string At(wxPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    static void Click(wxWindow* window) {
        const wxPoint p =
            window->GetScreenPosition() + wxPoint(window->GetSize().x / 2, window->GetSize().y / 2);
        Xdo("mousemove " + At(p) + " click 1");
    }
    // The colour of the screen at a point, "r,g,b".
    std::string ScreenPixel(wxPoint p) {
        const std::string file = (m_folder.Path() / "pixel.png").string();
        RunCommand("/usr/bin/import -window root -crop 1x1+" + std::to_string(p.x) + "+" +
                   std::to_string(p.y) + " " + file);
        std::string out = RunCommand("convert " + file +
                                     " -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:");
        while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
            out.pop_back();
        return out;
    }
    void Shot(const std::string& name) {
        if (const char* folder = std::getenv("VANTREL_VIEW_SHOTS"))
            RunCommand("/usr/bin/import -window root " + std::string(folder) + "/photo-" + name + ".png");
    }
    // The preview of the page shows the picture: its black corner square at the top-left of the
    // fitted picture, the picture's colours at its centre.
    void ExpectPreview(CPhotoWizard& wizard, size_t page, const std::string& name) {
        wxWindow* preview = wizard.GetPages()[page]->GetChildren().GetFirst()->GetData();
        preview->Update();
        PumpEvents(10);
        const CRect place = CPhotoCorrection::FitPreview(
            120, 80, 1, CRect(0, 0, preview->GetClientSize().x, preview->GetClientSize().y));
        const wxPoint corner = preview->ClientToScreen(wxPoint(place.left + 3, place.top + 3));
        WaitLong([&] { return ScreenPixel(corner) == "0,0,0"; });
        EXPECT_EQ(ScreenPixel(corner), "0,0,0") << name;
        const wxPoint centre = preview->ClientToScreen(wxPoint(place.CenterPoint().x, place.CenterPoint().y));
        EXPECT_NE(ScreenPixel(centre), ScreenPixel(preview->ClientToScreen(wxPoint(1, 1)))) << name;
        Shot(std::to_string(page) + "-" + name);
    }
    void Next(CPhotoWizard& wizard, size_t toPage) {
        Click(wizard.FindWindow(wxID_FORWARD));
        EXPECT_TRUE(WaitLong([&] { return wizard.GetCurrentPage() == wizard.GetPages()[toPage]; }))
            << "page " << toPage;
        PumpEvents(10);
    }

    std::unique_ptr<CWindowManager> m_wm;
    CTempFolder m_folder{"photowizard"};
};
} // namespace

TEST_F(PhotoWizardTest, StepsThroughItsPagesWithPreviewsAndFinishesAsOneStep) {
    CWizardPage page(m_folder.Path().string());
    auto original = MakeTestPicture(120, 80);
    CGraphicObject* object = page.AddPicture(CRect(10, 10, 130, 90), *original);
    const std::unique_ptr<CImageBitmap> before(object->CopyImage());
    static const char* const kNames[] = {"intro", "auto", "brightness", "hue", "saturation", "sharpness"};
    page.script = [&](CPhotoWizard& wizard) {
        wizard.Raise();
        PumpEvents(20);
        EXPECT_EQ(wizard.FindWindow(wxID_BACKWARD)->IsEnabled(), false) << "no Back on the first page";
        ExpectPreview(wizard, 0, kNames[0]);
        for (size_t i = 1; i < wizard.GetPages().size(); ++i) {
            Next(wizard, i);
            if (i == 3) {
                // The hue slider, by the keyboard: twenty steps to the right.
                wxSlider* hue = wizard.GetSlider(CPhotoCorrection::sliderHue);
                Click(hue);
                hue->SetFocus();
                PumpEvents(5);
                hue->SetValue(180);
                Xdo("key --repeat 20 Right");
                EXPECT_TRUE(WaitLong([&] {
                    return wizard.GetCorrection().GetSlider(CPhotoCorrection::sliderHue) == 200;
                })) << hue->GetValue();
            }
            ExpectPreview(wizard, i, kNames[i]);
        }
        Click(wizard.FindWindow(wxID_FORWARD)); // Finish
    };
    ASSERT_TRUE(ApplyEffectDrop(page, "PHOTO", "", CPoint(50, 50)));
    EXPECT_EQ(page.m_wizards, 1);
    ASSERT_EQ(page.m_steps.size(), 1u) << "one undo step";
    const std::unique_ptr<CImageBitmap> after(object->CopyImage());
    std::unique_ptr<CImageBitmap> turned(before->Clone());
    turned->ChangeHue(20);
    EXPECT_TRUE(SamePixels(*after, *turned)) << "the picture turned by the hue the slider shows";
}

TEST_F(PhotoWizardTest, CancelLeavesThePictureAndTheHistoryAlone) {
    CWizardPage page(m_folder.Path().string());
    auto original = MakeTestPicture(120, 80);
    CGraphicObject* object = page.AddPicture(CRect(10, 10, 130, 90), *original);
    const std::unique_ptr<CImageBitmap> before(object->CopyImage());
    page.script = [&](CPhotoWizard& wizard) {
        wizard.Raise();
        PumpEvents(20);
        Next(wizard, 1);
        wxWindow* tryIt = wxWindow::FindWindowByLabel("Give It a Try", wizard.GetPages()[1]);
        ASSERT_TRUE(tryIt);
        wxWindow* preview = wizard.GetPages()[1]->GetChildren().GetFirst()->GetData();
        EXPECT_FALSE(tryIt->GetScreenRect().Intersects(preview->GetScreenRect()))
            << "the button beside the preview";
        Click(tryIt);
        EXPECT_TRUE(WaitLong([&] {
            return !SamePixels(*wizard.GetCorrection().GetPreview(CPhotoCorrection::stepAuto), *before);
        })) << "the automatic correction shows";
        Shot("1-auto-tried");
        Click(wizard.FindWindow(wxID_CANCEL));
    };
    EXPECT_FALSE(ApplyEffectDrop(page, "PHOTO", "", CPoint(50, 50)));
    EXPECT_EQ(page.m_wizards, 1);
    EXPECT_TRUE(page.m_steps.empty());
    EXPECT_TRUE(page.m_failures.empty()) << "a cancel is no failure";
    const std::unique_ptr<CImageBitmap> after(object->CopyImage());
    EXPECT_TRUE(SamePixels(*after, *before));
}
