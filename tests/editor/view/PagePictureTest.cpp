// The page as a picture and on paper, and the files written from a selected object: Save as Graphic
// leaves out grid and guides but keeps the handles of the active view's selection; the printed PDF
// shows the page (read back by pdftoppm) across as many pages as its height needs; pictures are
// written in the format their extension names whatever its letter case (read back by identify), texts
// get their extension only when the name lacks it; anchor links become same-page links; a page too
// large for one picture or a target that cannot be written gives a message and no file.
#include "ViewTestSupport.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/view/HtmlEmail.h"
#include "editor/view/ObjectSaving.h"
#include "editor/view/PagePicture.h"
#include "editor/view/PageSource.h"
#include "tests/editor/model/PictureTestSupport.h"

#include "platform/gfx/Imaging.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace viewtest;

namespace {
namespace fs = std::filesystem;
constexpr COLORREF kRed = RGB(255, 0, 0);

// Runs a command line and returns what it prints to standard output. The exit status is not looked
// at and a command that cannot be started gives an empty string, so a caller sees a failure only
// through the text it compares.
std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        ::pclose(pipe);
    }
    // pdfinfo piped through awk ends its answer with a newline; trimming lets the tests compare
    // with plain literals.
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

// A pixel of a picture file as ImageMagick reads it: "r,g,b".
std::string PixelOf(const fs::path& file, int x, int y) {
    // The fx channel values run from 0 to 1, hence the factor 255. The output name info: makes
    // convert print the format text instead of writing a picture, and the single quotes keep the
    // shell away from the braces and percent signs.
    return Shell("convert '" + file.string() + "' -format '%[fx:int(255*p{" + std::to_string(x) + "," +
                 std::to_string(y) + "}.r)],%[fx:int(255*p{" + std::to_string(x) + "," + std::to_string(y) +
                 "}.g)],%[fx:int(255*p{" + std::to_string(x) + "," + std::to_string(y) + "}.b)]' info:");
}

class PagePictureTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // The process id keeps test programs that run at the same time out of each other's files.
        // Tests within one process reuse the name, which works because TearDown removes the folder
        // after each.
        m_dir = fs::temp_directory_path() / ("vantrel-pagepicture-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        // With an error code remove_all reports a failure instead of throwing, so the base class's
        // TearDown still runs.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
        ViewFixture::TearDown();
    }
    fs::path m_dir;
};
} // namespace

TEST_F(PagePictureTest, SaveAsGraphicLeavesOutGridAndGuidesAndKeepsTheHandles) {
    // Declared before the page and the view, so it is destroyed after both; the page is given only
    // its address.
    SnappingSite site;
    site.grid = CSize(40, 40);
    CTolvekDoc page; // 780 x 600
    page.SetSiteDoc(&site);
    page.SetShowPageGuides(TRUE);
    auto* red = new Swatch(CRect(100, 100, 200, 160), kRed, "red");
    page.InsertObject(red, -1);
    TestPageView view(&page, TRUE);
    view.clientSize = CSize(900, 700);
    view.Select(red, FALSE);

    // The view itself shows the grid lines (at x = 40) and the page guides.
    ASSERT_TRUE(view.UpdateBackgroundBitmap());
    // Row 301 is no multiple of 40, so only the vertical line at x = 40 can colour this pixel.
    // Without this check the white pixel expected at the same place in the file would prove
    // nothing.
    ASSERT_NE(view.GetPageBitmap()->GetPixel(40, 301), RGB(255, 255, 255));

    const fs::path file = m_dir / "page.bmp";
    CString problem;
    ASSERT_TRUE(SavePageAsGraphic(view, file.c_str(), problem)) << problem.c_str();
    // The picture has the size of the page, 780 x 600, not that of the 900 x 700 window; the last
    // number is the depth of one channel.
    EXPECT_EQ(Shell("identify -format '%m %w %h %z' '" + file.string() + "'"), "BMP3 780 600 8");
    EXPECT_EQ(PixelOf(file, 40, 301), "255,255,255") << "no grid";
    // 15 and 300 both lie off the 40-pixel grid, so a coloured pixel here would come from a guide.
    EXPECT_EQ(PixelOf(file, 15, 300), "255,255,255") << "no margin guide";
    EXPECT_EQ(PixelOf(file, 150, 130), "255,0,0");
    // Two pixels outside the swatch's corner at (100, 100), where only a handle can be black.
    EXPECT_EQ(PixelOf(file, 98, 98), "0,0,0") << "the selection's handle";
    // The export state must end with the save, since the same view goes on drawing the screen.
    EXPECT_FALSE(view.IsExportDrawing());
    if (const char* shots = std::getenv("VANTREL_VIEW_SHOTS"))
        fs::copy_file(file, fs::path(shots) / "save-as-graphic.bmp", fs::copy_options::overwrite_existing);
    EXPECT_EQ(page.GetSiteDoc()->GetSnapToGrid(), TRUE);
}

TEST_F(PagePictureTest, APageTooLargeOrAnUnwritableTargetIsToldAndWritesNothing) {
    CTolvekDoc page;
    page.InsertObject(new Swatch(CRect(0, 0, 40, 40), kRed, "red"), -1);
    TestPageView view(&page, TRUE);
    CString problem;

    // Unwritable: a folder that cannot hold a file, even for the administrator.
    EXPECT_FALSE(SavePageAsGraphic(view, "/proc/vantrel-page.bmp", problem));
    EXPECT_NE(problem.Find("/proc/vantrel-page.bmp"), -1) << problem.c_str();
    EXPECT_FALSE(PrintPageToPdf(view, "/proc/vantrel-page.pdf", problem));
    EXPECT_FALSE(problem.IsEmpty());

    // This time the folder can be written, so the size alone must cause the refusal: 20000 x 20000
    // pixels at three bytes each would take 1.2 billion bytes.
    page.SetPageSize(20000, 20000);
    const fs::path file = m_dir / "huge.bmp";
    EXPECT_FALSE(SavePageAsGraphic(view, file.c_str(), problem));
    EXPECT_FALSE(problem.IsEmpty());
    EXPECT_FALSE(PrintPageToPdf(view, (m_dir / "huge.pdf").c_str(), problem));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(m_dir / "huge.pdf"));
    EXPECT_EQ(page.GetObjectList().GetCount(), 1);
}

TEST_F(PagePictureTest, PrintingGivesThePageAcrossAsManyPagesAsItsHeightNeeds) {
    struct Case {
        CSize pageSize;
        // Scaled by 540 / 780, a height of 600 becomes about 415 points and fits one sheet. 2600
        // becomes 1800 points, which at 720 points between the margins of a Letter sheet is 2.5
        // sheets, so three pages.
        int pages;
    } cases[] = {{{780, 600}, 1}, {{780, 2600}, 3}};
    for (const Case& c : cases) {
        SnappingSite site;
        CTolvekDoc page;
        page.SetSiteDoc(&site);
        auto* red = new Swatch(CRect(0, 0, 390, 100), kRed, "red");
        page.InsertObject(red, -1);
        page.InsertObject(new Swatch(CRect(400, 200, 500, 300), RGB(0, 0, 255), "blue"), -1);
        page.SetPageSize(c.pageSize.cx, c.pageSize.cy);
        // Building the page may mark it as modified; clearing the flag here makes the check at the
        // end speak of printing alone.
        page.SetModifiedFlag(FALSE);
        TestPageView view(&page, TRUE);
        // A selection of the view is no part of the printed page.
        view.Select(static_cast<CTolvekObj*>(page.GetObjectList().GetTail()), FALSE);
        const fs::path pdf = m_dir / "page.pdf";
        CString problem;
        ASSERT_TRUE(PrintPageToPdf(view, pdf.c_str(), problem)) << problem.c_str();
        EXPECT_EQ(Shell("pdfinfo '" + pdf.string() + "' | awk '/^Pages:/ {print $2}'"),
                  std::to_string(c.pages));
        // At 72 dots an inch: the half-inch margin, then the page scaled to the 540 points between the
        // margins, so the red half of the width ends at 36 + 270.
        ASSERT_EQ(
            Shell("pdftoppm -r 72 -f 1 -l 1 -png '" + pdf.string() + "' '" + (m_dir / "p").string() + "'"),
            "");
        // pdftoppm adds the page number to the prefix it is given, with a width that can depend on
        // the page count, so the file is found by its extension rather than by name.
        fs::path png;
        for (const auto& entry : fs::directory_iterator(m_dir))
            if (entry.path().extension() == ".png")
                png = entry.path();
        ASSERT_FALSE(png.empty());
        EXPECT_EQ(PixelOf(png, 100, 60), "255,0,0");
        // 320 is 284 points right of the margin, which is about 410 on the page: past the red edge
        // at 390, and still above the blue square.
        EXPECT_EQ(PixelOf(png, 320, 60), "255,255,255");
        EXPECT_EQ(PixelOf(png, 20, 60), "255,255,255") << "the margin";
        // The blue square's top-left handle would stand just outside its corner (400, 200), that is
        // at 36 + 398 x 540 / 780 across and 36 + 198 x 540 / 780 down.
        EXPECT_EQ(PixelOf(png, 36 + 398 * 540 / 780, 36 + 198 * 540 / 780), "255,255,255") << "no handle";
        EXPECT_EQ(PixelOf(png, 36 + 450 * 540 / 780, 36 + 250 * 540 / 780), "0,0,255");
        // The next case searches the same folder and must not find this picture again.
        fs::remove(png);
        EXPECT_FALSE(page.GetModifiedState());
    }
}

TEST_F(PagePictureTest, PicturesAreWrittenInTheFormatTheirExtensionNames) {
    struct Case {
        const char* name;
        const char* format; // as identify names it; null: nothing written
    } cases[] = {{"a.gif", "GIF"},  {"b.JPG", "JPEG"}, {"c.jpeg", "JPEG"}, {"d.Bmp", "BMP3"},
                 {"e.dib", "BMP3"}, {"f.PNG", "PNG"},  {"g.tif", nullptr}, {"noextension", nullptr}};
    CGraphicObject picture(CRect(0, 0, 30, 20));
    ASSERT_EQ(picture.SetImageFromDIB(picturetest::SolidDib(30, 20, RGB(10, 200, 30))), 0);
    for (const Case& c : cases) {
        // Each case takes a fresh copy because writing can change the bitmap it is given, as the
        // GIF case does by reducing its colours.
        std::unique_ptr<CImageBitmap> copy(picture.CopyImage());
        ASSERT_TRUE(copy);
        const fs::path file = m_dir / c.name;
        EXPECT_EQ(SavePictureCopy(&picture, *copy, file.c_str()), c.format ? TRUE : FALSE) << c.name;
        if (c.format)
            EXPECT_EQ(Shell("identify -format '%m %w %h' '" + file.string() + "'"),
                      std::string(c.format) + " 30 20")
                << c.name;
        else
            EXPECT_FALSE(fs::exists(file)) << c.name;
    }
    // The GIF reduced only the copy.
    EXPECT_EQ(picture.GetBitsPerPixel(), 24);
    // Both extensions are known formats, so here the refusal comes from the target that cannot be
    // written.
    std::unique_ptr<CImageBitmap> copy(picture.CopyImage());
    EXPECT_FALSE(SavePictureCopy(&picture, *copy, "/proc/vantrel.png"));
    EXPECT_FALSE(SavePictureCopy(&picture, *copy, "/proc/vantrel.jpg"));
}

TEST_F(PagePictureTest, TheOfferedNameAndFilterFollowThePicture) {
    // Transparency decides before depth: a transparent 24-bit picture is still offered as GIF,
    // because JPEG has no transparency. Without it, 8 bits fit the 256 colours of a GIF and deeper
    // pictures go to JPEG.
    struct Case {
        int transparency, bits;
        const char* name;
    } cases[] = {
        {1, 24, "untitled.gif"}, {0, 8, "untitled.gif"}, {0, 24, "untitled.jpg"}, {0, 32, "untitled.jpg"}};
    for (const Case& c : cases) {
        const CPictureSaveOffer offer = GetPictureSaveOffer(c.transparency, c.bits);
        EXPECT_STREQ(offer.initialName.c_str(), c.name);
        // The filter alternates descriptions and patterns between bars. Both searches give the
        // same position only when the default extension's pattern follows the very first bar.
        EXPECT_EQ(offer.filter.Find("|*" + offer.defaultExtension + "|"), offer.filter.Find('|'))
            << "its filter first";
        // Every pattern of the filter is a format the writer knows.
        const std::string filter = offer.filter.str();
        for (size_t star = filter.find("*."); star != std::string::npos; star = filter.find("*.", star + 1)) {
            const size_t end = filter.find_first_of(";|)", star);
            // The star is dropped and the dot kept: from "*.gif)" the substring is ".gif". The
            // result 0 stands for an unknown format.
            EXPECT_NE(GetPictureFormatOfExtension(filter.substr(star + 1, end - star - 1).c_str()), 0)
                << filter.substr(star, end - star);
        }
    }
}

TEST_F(PagePictureTest, TextNamesGetTheirExtensionOnlyWhenTheyLackIt) {
    // Only the end of the name counts, in any letter case: "my.txt.old" still gets ".txt", and
    // ".htm" does not pass for ".html".
    struct Case {
        const char* path;
        const char* extension;
        const char* result;
    } cases[] = {{"notes", ".txt", "notes.txt"},           {"notes.txt", ".txt", "notes.txt"},
                 {"notes.TXT", ".txt", "notes.TXT"},       {"my.txt.old", ".txt", "my.txt.old.txt"},
                 {"notes.htm", ".html", "notes.htm.html"}, {"notes.html", ".html", "notes.html"}};
    for (const Case& c : cases)
        EXPECT_STREQ(EnsureExtension(c.path, c.extension).c_str(), c.result) << c.path;

    const fs::path file = m_dir / "text.txt";
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // it is overwritten. Being longer than the new text, it would show in the size if the file
    // were not cut.
    std::ofstream(file) << "an older and longer content";
    // The explicit length carries the zero byte into the string: 3 + 1 + 4 = 8 bytes, where the
    // literal alone would stop after "new".
    ASSERT_TRUE(WriteWholeFile(file.c_str(), std::string("new\0text", 8)));
    EXPECT_EQ(fs::file_size(file), 8u);
    EXPECT_FALSE(WriteWholeFile("/proc/vantrel.txt", "x"));
    EXPECT_FALSE(WriteWholeFile("", "x"));
}

TEST_F(PagePictureTest, AnchorLinksOfThisPageBecomeSamePageLinks) {
    // Every occurrence is replaced and letter case must match. In the last case the first attempt
    // breaks off at the "h" where "#" was due, and the real match starts at that same "h", so the
    // search must not skip past it.
    struct Case {
        const char* html;
        const char* pattern;
        const char* result;
    } cases[] = {
        {"<a href=\"index.htm#news\">", "href=\"index.htm#", "<a href=\"#news\">"},
        {"<a href=\"garden.html#a\"><a href=\"garden.html#b\">", "href=\"garden.html#",
         "<a href=\"#a\"><a href=\"#b\">"},
        {"<a href=\"Garden.html#a\">", "href=\"garden.html#", "<a href=\"Garden.html#a\">"},
        {"<a href=\"other.html#a\">", "href=\"garden.html#", "<a href=\"other.html#a\">"},
        {"href=\"index.htmlhref=\"index.html#x", "href=\"index.html#", "href=\"index.htmlhref=\"#x"},
    };
    for (const Case& c : cases) {
        CString html = c.html;
        ReplaceAnchorLinks(html, c.pattern);
        EXPECT_STREQ(html.c_str(), c.result) << c.html;
    }
}

TEST_F(PagePictureTest, PageSourceRebuildsOnlyTheSitesOwnFolderInsideThePreviewFolder) {
    const fs::path root = m_dir / "Preview";
    struct Case {
        const char* title;
        // A title of ".." would lead to the parent of the preview folder and an empty one to the
        // preview folder itself, so clearing the site's folder would delete foreign files. Both
        // fall back to "Untitled".
        const char* folder; // the site's folder inside the preview folder
    } cases[] = {{"My Site", "My_Site"}, {"..", "Untitled"}, {"", "Untitled"}};
    for (const Case& c : cases) {
        fs::create_directories(root / "Other");
        std::ofstream(root / "keep.txt") << "kept";
        std::ofstream(root / "Other" / "keep.htm") << "kept";
        modeltest::FakeProject site;
        site.siteTitle = c.title;
        CTolvekDoc page;
        page.SetSiteDoc(&site);
        page.SetPageName("garden");
        site.pages = {{page.GetPageId().c_str(), "garden.htm"}};

        const CString html = GetPageSourceText(page, root.c_str());
        EXPECT_NE(html.Find("<HTML"), -1) << c.title << ": " << html.c_str();
        EXPECT_TRUE(fs::exists(root / "keep.txt")) << c.title;
        EXPECT_TRUE(fs::exists(root / "Other" / "keep.htm")) << c.title;
        EXPECT_EQ(fs::exists(root / c.folder / "garden.htm"), true) << c.title;
        // A stale file of an earlier preview is gone the next time.
        std::ofstream(root / c.folder / "stale.htm") << "old";
        // Called only for its effect on the disk: the second run must clear the folder the first
        // one made.
        GetPageSourceText(page, root.c_str());
        EXPECT_FALSE(fs::exists(root / c.folder / "stale.htm")) << c.title;
        fs::remove_all(root);
    }
    // A page without a site yields empty text and leaves the preview folder untouched.
    CTolvekDoc alone;
    fs::create_directories(root);
    std::ofstream(root / "keep.txt") << "kept";
    EXPECT_TRUE(GetPageSourceText(alone, root.c_str()).IsEmpty());
    EXPECT_TRUE(fs::exists(root / "keep.txt"));
}

TEST_F(PagePictureTest, AnEmailsLinkBaseAndSamePageLinks) {
    // The base is the address, a slash if it lacks one, the last folder of the path and a closing
    // slash. A slash at the end of the path, as in the third case, must not yield an empty folder
    // name.
    struct Case {
        const char* address;
        const char* folder;
        const char* base;
    } cases[] = {{"http://www.example.com", "/home/pat/Preview/My_Site", "http://www.example.com/My_Site/"},
                 {"http://www.example.com/", "/home/pat/Preview/My_Site", "http://www.example.com/My_Site/"},
                 {"http://www.example.com/pat/", "/home/pat/Preview/My_Site/", "http://www.example.com/pat/My_Site/"}};
    for (const Case& c : cases)
        EXPECT_STREQ(MakeEmailLinkBase(c.address, c.folder).c_str(), c.base) << c.address;

    CString html = "<a href=\"Our_News.html#top\">1</a><a href=\"Our_News.htm#a\">2</a>"
                   "<a href=\"index.htm#news\">3</a><a href=\"default.asp#x\">4</a>"
                   "<a href=\"other.html#y\">5</a><a href=\"Our_News.html\">6</a>";
    // The space in the page name matches the underscore in the links, with either .html or .htm.
    // The index and default names are shortened too, while another page's link and a link without
    // an anchor stay as they are.
    MakeSamePageLinks(html, "Our News", 2);
    EXPECT_STREQ(html.c_str(), "<a href=\"#top\">1</a><a href=\"#a\">2</a><a href=\"#news\">3</a>"
                               "<a href=\"#x\">4</a><a href=\"other.html#y\">5</a><a href=\"Our_News.html\">6</a>");
}
