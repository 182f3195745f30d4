// Print Page through the toolkit's printing (GTK's print operation), to a PDF file instead of a
// printer: the PDF (read by pdftoppm) shows the page without its grid, and the page is unchanged.
#include "editor/view/ui/PageGuideCommands.h"
#include "editor/view/ui/PagePrintCommands.h"
#include "tests/editor/view/TestPageView.h"
#include "tests/editor/view/ViewTestSupport.h"

#include "WxTestSupport.h"

#include "platform/core/UserPrompts.h"

#include <wx/app.h>
#include <wx/print.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}
} // namespace

using PagePrintTest = viewtest::ViewFixture;

TEST_F(PagePrintTest, ThePagePrintsToAPdfFileThroughTheToolkit) {
    CTempFolder folder("pageprint");
    viewtest::SnappingSite site;
    site.grid = CSize(40, 40);
    CTolvekDoc page;
    page.SetSiteDoc(&site);
    page.InsertObject(new viewtest::Swatch(CRect(0, 0, 390, 100), RGB(255, 0, 0), "red"), -1);
    page.SetModifiedFlag(FALSE);
    viewtest::TestPageView view(&page, TRUE);

    // Only the file printer: no printing system runs here to be asked for its printers.
    // The toolkit's settings object is reached through the toolkit the window layer loaded.
    using GetSettings = void* (*)();
    using SetProperty = void (*)(void*, const char*, ...);
    auto getSettings = reinterpret_cast<GetSettings>(::dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    auto setProperty = reinterpret_cast<SetProperty>(::dlsym(RTLD_DEFAULT, "g_object_set"));
    ASSERT_TRUE(getSettings && setProperty);
    setProperty(getSettings(), "gtk-print-backends", "file", nullptr);
    // The print dialog, answered by real keys: its one printer prints to a file, by default
    // output.pdf in the current folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const std::string pdf = (folder.Path() / "output.pdf").string();
    wxTheApp->CallAfter([] {
        // The dialog is up once the display lists it; a loaded machine may take a while.
        for (int i = 0; i < 200 && RunCommand("xdotool search --onlyvisible --name '^Print$'").empty(); ++i) {
            PumpEvents(2);
            wxMilliSleep(50);
        }
        for (int i = 0; i < 10; ++i) {
            PumpEvents(2);
            wxMilliSleep(50);
        }
        if (const char* shots = std::getenv("VANTREL_VIEW_SHOTS"))
            RunCommand("/usr/bin/import -window root " + std::string(shots) + "/print-dialog.png");
        // Without a window manager the dialog sits at the screen's corner: a double click on its one
        // printer chooses it and prints.
        Xdo("mousemove 82 86 click --repeat 2 --delay 80 1");
    });
    const BOOL printed = CPagePrintCommands::PrintPage(view, nullptr, nullptr, TRUE);
    std::filesystem::current_path(before);
    ASSERT_TRUE(printed) << wxPrinter::GetLastError();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(Trimmed(RunCommand("pdfinfo '" + pdf + "' | awk '/^Pages:/ {print $2}'")), "1");
    RunCommand("pdftoppm -r 72 -png -singlefile '" + pdf + "' '" + (folder.Path() / "p").string() + "'");
    const std::string png = (folder.Path() / "p.png").string();
    auto pixel = [&](int x, int y) {
        return Trimmed(RunCommand("convert '" + png + "' -format '%[fx:int(255*p{" + std::to_string(x) + "," +
                                  std::to_string(y) + "}.r)],%[fx:int(255*p{" + std::to_string(x) + "," +
                                  std::to_string(y) + "}.g)],%[fx:int(255*p{" + std::to_string(x) + "," +
                                  std::to_string(y) + "}.b)]' info:"));
    };
    // The printing path may shift a colour by a step.
    auto near = [](const std::string& rgb, int r, int g, int b) {
        int pr = -1, pg = -1, pb = -1;
        std::sscanf(rgb.c_str(), "%d,%d,%d", &pr, &pg, &pb);
        return std::abs(pr - r) <= 3 && std::abs(pg - g) <= 3 && std::abs(pb - b) <= 3;
    };
    EXPECT_PRED4(near, pixel(100, 60), 255, 0, 0) << "the page, scaled between half-inch margins";
    EXPECT_PRED4(near, pixel(320, 60), 255, 255, 255);
    EXPECT_PRED4(near, pixel(36 + 30, 36 + 120), 255, 255, 255) << "no grid line at page x = 40";
    EXPECT_FALSE(page.GetModifiedState());
    EXPECT_TRUE(prompts.Asked().empty());
}

TEST_F(PagePrintTest, ShowPageGuidesTurnsThePagesSwitchAndMarksItChanged) {
    viewtest::SnappingSite site;
    CTolvekDoc page;
    page.SetSiteDoc(&site);
    page.SetShowPageGuides(FALSE);
    page.SetModifiedFlag(FALSE);
    viewtest::TestPageView view(&page, TRUE);
    for (BOOL expected : {TRUE, FALSE}) {
        view.wholeRepaints = 0;
        CPageGuideCommands::TogglePageGuides(page);
        EXPECT_EQ(page.GetShowPageGuides(), expected);
        EXPECT_TRUE(page.GetModifiedState());
        EXPECT_GT(view.wholeRepaints, 0);
        page.SetModifiedFlag(FALSE);
    }
    EXPECT_EQ(site.snap, TRUE) << "the site's switches stay";
}
