// The colour a gallery swatch asks for, through the standard colour dialog on the display (openbox and
// xdotool): Return takes the colour the dialog opened with, which is the last one chosen, and Escape
// cancels, so the swatch's drop adds nothing. Screenshots are kept when VANTREL_VIEW_SHOTS names a folder.
#include "WxTestSupport.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TransferData.h"
#include "editor/view/GalleryItemDrop.h"
#include "editor/view/GalleryItems.h"
#include "editor/view/HeldKeys.h"
#include "editor/view/ui/ItemColorDialog.h"
#include "tests/editor/view/TestPageView.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/utils.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An unset and an empty variable both leave the function before it runs anything, so an ordinary
// run takes no screenshot.
void Shot(const char* name) {
    const char* folder = std::getenv("VANTREL_VIEW_SHOTS");
    if (!folder || !*folder)
        return;
    std::filesystem::create_directories(folder);
    RunCommand("import -window root '" + std::string(folder) + "/" + name + ".png' 2>/dev/null");
}

// Once a colour dialog is on the display, the key goes to it.
void AnswerColorDialogWith(const char* key, const char* shot) {
    // Has to be called before ChooseItemColor or DropGalleryItem, because those wait in the modal
    // dialog. The queued call then runs from the dialog's own event loop. It keeps the two bare
    // pointers, so callers must pass strings that outlive the call, such as literals.
    wxTheApp->CallAfter([key, shot] {
        const bool shown = WaitForDisplay(
            [] { return !RunCommand("xdotool search --onlyvisible --name '[Cc]olo' 2>/dev/null").empty(); });
        EXPECT_TRUE(shown) << "the colour dialog came up";
        // The window can be found before it is drawn and ready for keys, so some events and a
        // short pause come before the screenshot and the key.
        PumpEvents(30);
        wxMilliSleep(300);
        Shot(shot);
        Xdo(std::string("key ") + key);
    });
}

class GalleryDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip leaves SetUp here with m_wm still null. TearDown runs all the same, and resetting
        // a null pointer does no harm.
        if (RunCommand("command -v xdotool").empty() || RunCommand("command -v openbox").empty())
            GTEST_SKIP() << "xdotool and openbox are needed";
        m_wm = std::make_unique<CWindowManager>();
        SetItemColorDialog(nullptr);
        CItemColorDialog::Install();
        // A Ctrl key left held would make ChooseItemColor take the last colour without a dialog,
        // and the queued key would wait for a window that does not come.
        CHeldKeys::ReleaseAll();
    }
    void TearDown() override {
        SetItemColorDialog(nullptr);
        SetLastItemColor(0);
        m_wm.reset();
    }
    std::unique_ptr<CWindowManager> m_wm;
};

} // namespace

TEST_F(GalleryDialogTest, ReturnTakesTheLastColourAndEscapeCancels) {
    const COLORREF blue = RGB(0, 0, 255);
    SetLastItemColor(blue);
    // This start value differs from blue, so the result tells a taken colour (0, 0, 255) from an
    // untouched one (1, 2, 3).
    COLORREF color = RGB(1, 2, 3);
    AnswerColorDialogWith("Return", "gallery-colour-dialog");
    EXPECT_EQ(ChooseItemColor(color), 1);
    EXPECT_EQ(color, blue);
    EXPECT_EQ(GetLastItemColor(), blue);

    AnswerColorDialogWith("Escape", "gallery-colour-dialog-cancel");
    color = RGB(1, 2, 3);
    EXPECT_EQ(ChooseItemColor(color), 0);
    EXPECT_EQ(color, RGB(1, 2, 3));
}

TEST_F(GalleryDialogTest, ASwatchDropAsksOnTheDisplayAndDrawsInTheChosenColour) {
    CTolvekDoc page;
    page.SetPageSize(800, 600);
    viewtest::TestPageView view(&page);
    const COLORREF green = RGB(0, 160, 0);
    SetLastItemColor(green);
    CGalleryItemTransferData swatch(nullptr, CRect(), "RGB?", "FLAT");

    AnswerColorDialogWith("Escape", "gallery-swatch-cancel");
    EXPECT_EQ(DropGalleryItem(&swatch, &view, CPoint(50, 60)), 0);
    EXPECT_EQ(page.GetObjectList().GetCount(), 0) << "a cancelled colour adds nothing";

    AnswerColorDialogWith("Return", "gallery-swatch-ok");
    DropGalleryItem(&swatch, &view, CPoint(50, 60));
    ASSERT_EQ(page.GetObjectList().GetCount(), 1);
    auto* shape = dynamic_cast<CGraphicObject*>(static_cast<CObject*>(page.GetObjectList().GetTail()));
    ASSERT_TRUE(shape);
    // A FLAT swatch is 100 by 100 with its corner at the drop point: 50 + 100 = 150 and 60 + 100 =
    // 160. The empty rectangle in the record plays no part in it.
    EXPECT_EQ(shape->GetRect(), CRect(50, 60, 150, 160));
    std::unique_ptr<CImageBitmap> image(shape->CopyImage());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->ResolveColor(image->GetPixelColor(50, 50)) & 0xFFFFFF, green);
}
