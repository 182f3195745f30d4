// Print Page through the toolkit's printing (GTK's print operation), to a PDF file instead of a
// printer: the PDF (read by pdftoppm) shows the page without its grid, and the page is unchanged.
#include "editor/view/ui/PagePrintCommands.h"
#include "tests/editor/view/TestPageView.h"
#include "tests/editor/view/ViewTestSupport.h"

#include "WxTestSupport.h"

#include "platform/core/UserPrompts.h"

#include <wx/cmndata.h>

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

    const std::string pdf = (folder.Path() / "page.pdf").string();
    wxPrintData data;
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(pdf);
    data.SetPaperId(wxPAPER_LETTER);
    ASSERT_TRUE(CPagePrintCommands::PrintPage(view, nullptr, &data, FALSE));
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
    EXPECT_EQ(pixel(100, 60), "255,0,0") << "the page, scaled between half-inch margins";
    EXPECT_EQ(pixel(320, 60), "255,255,255");
    EXPECT_EQ(pixel(36 + 30, 36 + 120), "255,255,255") << "no grid line at page x = 40";
    EXPECT_FALSE(page.IsModified());
    EXPECT_TRUE(prompts.Asked().empty());
}
