// The two picture colour dialogs on the display, driven by real input (xdotool under openbox): the
// reduction dialog's switches choose the palette and the dithering its preview is made with, OK gives
// the object a picture of at most 256 colours (counted by ImageMagick's identify); the transparency
// dialog picks the colour under the pointer from the picture and from its colour table, and the picked
// colour then shows the grey behind the picture. Screenshots are kept when VANTREL_VIEW_SHOTS names a
// folder.
#include "WxTestSupport.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/res/DialogIds.h"
#include "editor/view/UndoHistory.h"
#include "editor/view/ui/ColorReduceDialog.h"
#include "editor/view/ui/SelectionCompressionTarget.h"
#include "editor/view/ui/TransparencyColorDialog.h"
#include "tests/editor/model/PictureTestSupport.h"
#include "tests/editor/view/TestPageView.h"

#include "platform/core/UserPrompts.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// None of these four equals RGB(128, 128, 128), the grey expected for a cell beyond the palette,
// so waiting for one of them in the transparency dialog cannot be satisfied by that grey.
constexpr COLORREF kRed = RGB(200, 30, 30);
constexpr COLORREF kGreen = RGB(30, 160, 60);
constexpr COLORREF kBlue = RGB(40, 60, 210);
constexpr COLORREF kYellow = RGB(230, 210, 40);

// Four plain quarters: red, green / blue, yellow.
CPackedDIB Quarters(int size) {
    // Halves are split by integer division: at size 80, pixel (20, 60) has y >= 40 and x < 40 and
    // so is blue.
    return picturetest::MakeDib24(size, size, [size](int x, int y) {
        if (y < size / 2)
            return x < size / 2 ? kRed : kGreen;
        return x < size / 2 ? kBlue : kYellow;
    });
}

// Many colours: a smooth gradient both ways.
CPackedDIB Photo(int width, int height) {
    // The divisors are fixed for the 120 by 90 picture the tests ask for. There x = 119 gives
    // 30345 / 120 = 252, y = 89 gives 252 and their sum 208 gives 252, so the channels stay below
    // 256. A larger picture needs larger divisors.
    return picturetest::MakeDib24(width, height, [](int x, int y) {
        return RGB((x * 255) / 120, (y * 255) / 90, ((x + y) * 255) / 210);
    });
}

// The 10 by 10 rectangle is only a starting value. The picture has to be set before
// FitToImageSize, which needs an image to measure.
std::unique_ptr<CGraphicObject> PictureOf(const CPackedDIB& dib) {
    auto picture = std::make_unique<CGraphicObject>(CRect(0, 0, 10, 10));
    picture->SetImageFromDIB(dib);
    picture->FitToImageSize();
    return picture;
}

// The picture's pixels, row by row, as RGB values.
std::vector<COLORREF> Pixels(CGraphicObject* picture) {
    // The copy belongs to this function and is freed on return. An object without an image yields
    // an empty list.
    std::unique_ptr<CImageBitmap> image(picture->CopyImage());
    std::vector<COLORREF> pixels;
    // The mask drops the top byte, so colours compare by red, green and blue alone and equal plain
    // RGB() values. Resolving through the bitmap also makes palette pictures comparable whatever
    // the order of their palettes.
    for (int y = 0; image && y < image->GetHeight(); ++y)
        for (int x = 0; x < image->GetWidth(); ++x)
            pixels.push_back(image->ResolveColor(image->GetPixelColor(y, x)) & 0xFFFFFF);
    return pixels;
}

// What ImageMagick counts in the object's picture written as a BMP.
int IdentifiedColors(CGraphicObject* picture, const std::string& path) {
    // Returns -1 when there is no image, when saving does not report 1, or when identify prints
    // nothing. A caller that checks only an upper limit would let -1 through, so it must check for
    // a positive count as well.
    std::unique_ptr<CImageBitmap> image(picture->CopyImage());
    if (!image || image->SaveFile(path.c_str(), 6, image->GetBitsPerPixel(), 0) != 1)
        return -1;
    const std::string out = RunCommand("identify -format %k '" + path + "' 2>/dev/null");
    return out.empty() ? -1 : std::atoi(out.c_str());
}

wxColour ScreenPixel(wxPoint p) {
    // The process id keeps test programs running at the same time from overwriting each other's
    // pixel file.
    const std::string file =
        fs::temp_directory_path() / ("vantrel-dialog-pixel-" + std::to_string(::getpid()) + ".png");
    // The crop is taken from the root window, so the point must be in screen coordinates, not
    // those of a dialog.
    RunCommand("import -window root -crop 1x1+" + std::to_string(p.x) + "+" + std::to_string(p.y) + " '" +
               file + "' 2>/dev/null");
    // wxImage reads PNG only once a handler is registered, and it takes ownership of the handler.
    // The lookup keeps repeated calls from adding a second one.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image;
    wxLogNull quiet;
    // A failed capture gives an invalid wxColour, which equals no real colour, so the caller's
    // comparison fails. wxLogNull keeps wxWidgets from reporting the load error itself.
    if (!image.LoadFile(file, wxBITMAP_TYPE_PNG))
        return wxColour();
    fs::remove(file);
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

void Shot(const char* name) {
    // An empty variable counts as unset, so no screenshot is taken then either.
    const char* folder = std::getenv("VANTREL_VIEW_SHOTS");
    if (!folder || !*folder)
        return;
    fs::create_directories(folder);
    RunCommand("import -window root '" + std::string(folder) + "/" + name + ".png' 2>/dev/null");
}

// Takes screen coordinates. The dialog reacts only when it handles its events, so callers wait for
// the resulting state before reading it.
void Click(wxPoint screen) {
    Xdo("mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y) + " click 1");
}

wxPoint CentreOf(wxWindow* window) {
    const wxSize size = window->GetClientSize();
    return window->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
}

// Runs the dialog modally; the script runs once it is on the display.
int RunWith(CDialog& dialog, const std::function<void()>& script) {
    // The script is queued before DoModal blocks and runs inside the modal loop. It must close the
    // dialog itself, normally by clicking OK or Cancel, because DoModal returns only then. Holding
    // the dialog by reference works since it outlives that loop.
    wxTheApp->CallAfter([&dialog, script] {
        WaitForDisplay([&] { return dialog.IsShownOnScreen(); });
        PumpEvents(30);
        script();
    });
    return dialog.DoModal();
}

// Gives each test its own temporary folder and window manager. A skipped test never creates the
// manager, and resetting the empty pointer in TearDown does nothing.
class ColorDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "command -v" prints where a program is found, so empty output means it is not installed.
        if (RunCommand("command -v xdotool").empty() || RunCommand("command -v openbox").empty() ||
            RunCommand("command -v identify").empty())
            GTEST_SKIP() << "xdotool, openbox and ImageMagick are needed";
        m_wm = std::make_unique<CWindowManager>();
    }
    void TearDown() override { m_wm.reset(); }
    CTempFolder m_temp{"colour-dialogs"};
    std::unique_ptr<CWindowManager> m_wm;
};
} // namespace

TEST_F(ColorDialogsTest, TheSwitchesChooseThePaletteAndTheDithering) {
    auto photo = PictureOf(Photo(120, 90));
    ASSERT_GT(IdentifiedColors(photo.get(), (m_temp.Path() / "photo.bmp").string()), 256);
    struct Case {
        int netscape;
        int dither;
        DWORD flags;
    };
    // The palette switch selects 0x02 or 0x40 and dithering adds 0x10000, so with both on the
    // reference uses 0x40 + 0x10000 = 0x10040.
    const Case cases[] = {{0, 0, 0x02}, {0, 1, 0x10002}, {1, 0, 0x40}, {1, 1, 0x10040}};
    CColorReduceDialog dialog(photo.get());
    // Create builds the dialog without a modal loop, so the test can set the members and call
    // Rebuild directly, and must call Destroy itself.
    ASSERT_TRUE(dialog.Create(IDD_COLOR_REDUCE));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        dialog.m_nNetscapePalette = c.netscape;
        dialog.m_nDither = c.dither;
        // Rebuild returns false on success; the test without a picture expects true.
        ASSERT_FALSE(dialog.Rebuild());
        // The reduction changes the bitmap in place, so each case starts from a fresh copy of the
        // photo. Otherwise the second case would reduce an already reduced picture.
        std::unique_ptr<CImageBitmap> expected(photo->CopyImage());
        ASSERT_EQ(expected->ChangeColorResolution(expected.get(), 8, c.flags), 1);
        auto reference = std::make_unique<CGraphicObject>();
        // release() hands the bitmap to the reference object. Success is 0 here, but 1 for
        // ChangeColorResolution above.
        ASSERT_EQ(reference->AttachImage(expected.release()), 0);
        EXPECT_EQ(dialog.GetPreview()->GetBitsPerPixel(), 8);
        EXPECT_EQ(Pixels(dialog.GetPreview()), Pixels(reference.get()));
        if (c.netscape) {
            // Every colour of the web-safe reduction lies on the 216-colour cube.
            std::set<COLORREF> used;
            for (COLORREF p : Pixels(dialog.GetPreview()))
                used.insert(p);
            EXPECT_LE(used.size(), 216u);
            // 0x33 is 51, so a channel may be 0, 51, 102, 153, 204 or 255: six levels, and 6 * 6 *
            // 6 = 216 colours.
            for (COLORREF p : used)
                EXPECT_TRUE(GetRValue(p) % 0x33 == 0 && GetGValue(p) % 0x33 == 0 && GetBValue(p) % 0x33 == 0)
                    << std::hex << p;
        }
    }
    dialog.Destroy();

    // OK before the first paint still converts.
    auto unseen = PictureOf(Photo(120, 90));
    CColorReduceDialog quick(unseen.get());
    ASSERT_TRUE(quick.Create(IDD_COLOR_REDUCE));
    wxWindow* ok = quick.GetDlgItem(IDOK);
    // The event goes straight to the button's handler, with no real click and no event pumping in
    // between, so the dialog has had no chance to paint first.
    wxCommandEvent click(wxEVT_BUTTON, ok->GetId());
    click.SetEventObject(ok);
    ok->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(quick.GetReturnCode(), IDOK);
    EXPECT_EQ(unseen->GetBitsPerPixel(), 8);
    quick.Destroy();
}

TEST_F(ColorDialogsTest, OkGivesThePictureAtMost256ColoursAndCancelLeavesIt) {
    auto photo = PictureOf(Photo(120, 90));
    const std::vector<COLORREF> before = Pixels(photo.get());
    {
        // The inner block destroys the cancelled dialog before a second one opens on the same
        // picture.
        CColorReduceDialog dialog(photo.get());
        const int result = RunWith(dialog, [&] {
            Shot("reduce-dialog");
            Click(CentreOf(dialog.GetDlgItem(IDCANCEL)));
        });
        EXPECT_EQ(result, IDCANCEL);
    }
    EXPECT_EQ(Pixels(photo.get()), before) << "Cancel leaves the picture untouched";

    CColorReduceDialog dialog(photo.get());
    const int result = RunWith(dialog, [&] {
        auto* dither = wxDynamicCast(dialog.GetDlgItem(IDC_REDUCE_DITHER), wxCheckBox);
        // Aims 6 pixels from the left edge, at the box itself, since the middle of the control may
        // lie on or past its label.
        Click(dither->ClientToScreen(wxPoint(6, dither->GetClientSize().y / 2)));
        // OK must wait until the switch has arrived in m_nDither, or the conversion could run
        // without dithering.
        WaitForDisplay([&] { return dialog.m_nDither == 1; });
        Shot("reduce-dialog-dithered");
        Click(CentreOf(dialog.GetDlgItem(IDOK)));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_nDither, 1) << "the check box was clicked";
    EXPECT_EQ(photo->GetBitsPerPixel(), 8);
    const int colors = IdentifiedColors(photo.get(), (m_temp.Path() / "reduced.bmp").string());
    // Rules out the -1 of a failed count, which the check against 256 would accept.
    EXPECT_GT(colors, 0);
    EXPECT_LE(colors, 256);
}

TEST_F(ColorDialogsTest, APickTakesTheColourUnderThePointer) {
    auto picture = PictureOf(Quarters(80));
    picture->SetTransparency(1);
    CTransparencyColorDialog dialog(picture.get());
    ASSERT_EQ(dialog.GetPictureObject(), picture.get());
    // The quarters start as a 24-bit picture, so constructing the dialog alone has already
    // converted the object itself.
    EXPECT_EQ(picture->GetBitsPerPixel(), 8) << "the dialog works on a palette picture";
    EXPECT_EQ(dialog.GetSelectedCell(), dialog.FindPaletteIndex(RGB(255, 255, 255)));
    wxColour underBlue;
    wxColour swatch;
    COLORREF fromPicture = 0, fromTable = 0, beyond = 0;
    // Starts as true so that the final check fails if the script stops before trying the margin.
    bool marginPicked = true;
    const int result = RunWith(dialog, [&] {
        const CRect preview = dialog.GetPreviewRect();
        ASSERT_FALSE(preview.IsRectEmpty());
        // The blue quarter: bottom left.
        const wxPoint blue = dialog.ClientToScreen(
            wxPoint(preview.left + preview.Width() / 4, preview.top + 3 * preview.Height() / 4));
        Click(blue);
        WaitForDisplay([&] { return dialog.GetCurrentColor() == kBlue; });
        fromPicture = dialog.GetCurrentColor();
        // Lets the dialog repaint before the screen is read; the new current colour is set before
        // its effect is visible.
        PumpEvents(20);
        Shot("transparency-dialog-blue");
        underBlue = ScreenPixel(blue);
        swatch = ScreenPixel(CentreOf(dialog.GetDlgItem(IDC_TRANSPARENCY_SWATCH)));

        // The green cell of the table.
        const int green = dialog.FindPaletteIndex(kGreen);
        // A negative index means the colour is not in the palette, and there would be no cell to
        // click.
        ASSERT_GE(green, 0);
        const CRect cell = dialog.GetCellRect(green);
        Click(dialog.ClientToScreen(wxPoint(cell.CenterPoint().x, cell.CenterPoint().y)));
        WaitForDisplay([&] { return dialog.GetCurrentColor() == kGreen; });
        fromTable = dialog.GetCurrentColor();
        PumpEvents(20);
        Shot("transparency-dialog-green");

        // The margin above the first cell picks nothing.
        const CRect first = dialog.GetCellRect(0);
        // Calls PickAt directly because a click that picks nothing changes no state the script
        // could wait for. Two pixels above the first cell is outside the table.
        marginPicked = dialog.PickAt(CPoint(first.left + 1, first.top - 2));

        // A cell beyond the palette is grey.
        const CRect last = dialog.GetCellRect(255);
        Click(dialog.ClientToScreen(wxPoint(last.CenterPoint().x, last.CenterPoint().y)));
        WaitForDisplay([&] { return dialog.GetCurrentColor() == RGB(128, 128, 128); });
        beyond = dialog.GetCurrentColor();
        Click(CentreOf(dialog.GetDlgItem(IDOK)));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(fromPicture, kBlue);
    EXPECT_EQ(underBlue, wxColour(128, 128, 128)) << "the transparent blue shows the grey behind it";
    EXPECT_EQ(swatch, wxColour(GetRValue(kBlue), GetGValue(kBlue), GetBValue(kBlue)));
    EXPECT_EQ(fromTable, kGreen);
    EXPECT_FALSE(marginPicked);
    // Shows that cell 255, clicked above, really lay beyond the palette.
    EXPECT_LT(dialog.GetPaletteSize(), 256);
    EXPECT_EQ(beyond, RGB(128, 128, 128));
    EXPECT_EQ(picture->GetTransparentColor(), RGB(128, 128, 128)) << "the object carries the last pick";
}

TEST_F(ColorDialogsTest, WithoutAPictureTheDialogPicksNothing) {
    CGraphicObject empty(CRect(0, 0, 10, 10));
    CTransparencyColorDialog dialog(&empty);
    EXPECT_EQ(dialog.GetPictureObject(), nullptr);
    ASSERT_TRUE(dialog.Create(IDD_TRANSPARENCY_COLOR));
    EXPECT_EQ(dialog.GetCellColor(0), RGB(128, 128, 128));
    const CRect cell = dialog.GetCellRect(0);
    // The point is inside a cell, unlike the margin in the test above, so the refusal comes from
    // the absent picture and not from the position.
    EXPECT_FALSE(dialog.PickAt(cell.CenterPoint()));
    dialog.Destroy();

    CColorReduceDialog reduce(&empty);
    ASSERT_TRUE(reduce.Create(IDD_COLOR_REDUCE));
    EXPECT_TRUE(reduce.Rebuild()) << "no picture, no preview";
    EXPECT_EQ(reduce.GetPreview(), nullptr);
    reduce.Destroy();
}

TEST_F(ColorDialogsTest, TheCompressionDialogSetsTheSelectedPicturesInOneStep) {
    CTolvekDoc page;
    viewtest::TestPageView view(&page);
    auto* first = new CGraphicObject(CRect(0, 0, 20, 20));
    first->SetImageFromDIB(picturetest::SolidDib(20, 20, kRed));
    // Only the first picture gets a level; the second keeps its default of 1. The different
    // starting levels let the undo check show that each picture gets its own level back.
    first->SetCompression(4);
    auto* second = new CGraphicObject(CRect(30, 0, 50, 20));
    second->SetImageFromDIB(picturetest::SolidDib(20, 20, kBlue));
    page.InsertObject(first, -1);
    page.InsertObject(second, -1);
    view.Select(first, TRUE);
    view.Select(second, TRUE);
    auto* history = static_cast<CUndoHistory*>(page.GetUndoHistory());
    // The history may be null or already hold steps, so the test compares against this count
    // instead of a fixed number.
    const int steps = history ? history->GetCount() : 0;

    CSelectionCompressionTarget target(view);
    CCompressionDialog dialog(&target);
    int shown = -1;
    const int result = RunWith(dialog, [&] {
        auto* levels = wxDynamicCast(dialog.GetDlgItem(IDC_COMPRESSION_LEVEL), wxChoice);
        shown = levels->GetSelection();
        // wxChoice::SetSelection sends no event, so the dialog has to read level 7 from the
        // control when OK is clicked. List positions and levels coincide here: level 4 shows as
        // entry 4.
        levels->SetSelection(7);
        Click(CentreOf(dialog.GetDlgItem(IDOK)));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown, 4) << "the dialog opens at the first picture's level";
    EXPECT_EQ(first->GetCompression(), 7);
    EXPECT_EQ(second->GetCompression(), 7);
    if (history) {
        // Two pictures changed but only one step was added, so a single Undo must bring back both
        // levels, 4 and 1.
        ASSERT_EQ(history->GetCount(), steps + 1);
        history->Undo();
        EXPECT_EQ(first->GetCompression(), 4);
        EXPECT_EQ(second->GetCompression(), 1);
    }

    // A discarded group leaves the pictures as they were.
    target.BeginUndoGroup("Set Graphic Compression");
    target.AddSetCompressionAction(0, "Set Graphic Compression", 2);
    target.DiscardUndoGroup();
    EXPECT_EQ(first->GetCompression(), 4);
}
