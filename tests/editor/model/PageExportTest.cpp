/*
 * Exports sample pages to HTML through WriteHtml and checks the page file, the pictures, the
 * progress lines and the error texts that come out. The fixture's ExportTo is the common path: it
 * runs one export, checks that the page object and the upload folder are as they were, and hands
 * back the result, which is 0 for a written page and 1 for a cancel or failure. Tests first fill a
 * site's project settings and a page, then export, then read the output folder. Some build a fresh
 * site per case, while the others share the fixture's site and change its project between exports.
 * The last test needs no export and checks the background's body attributes directly.
 */
#include "ExportTestSupport.h"
#include "SamplePages.h"

#include "editor/model/bitmaps/DIBObject.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/HyperLink.h"

#include "platform/core/Exceptions.h"
#include "platform/gfx/Dib.h"
#include "tests/platform/gfx/PicTool.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace exporttest;
using namespace samplepages;

namespace {

namespace fs = std::filesystem;

// Compares an exported page with its kept copy; VANTREL_UPDATE_GOLDEN=1 writes the copy instead, which
// is then read and checked by hand before it is kept.
void ExpectGolden(const std::string& actual, const std::string& name) {
    const std::string path = std::string(VANTREL_MODEL_GOLDEN_DIR) + "/" + name;
    // Only the exact value "1" switches to writing. Any other value, like an unset variable,
    // leaves the comparison on.
    if (const char* update = std::getenv("VANTREL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        WriteText(path, actual);
        return;
    }
    // A fatal assertion ends only this helper, so the calling test goes on to its next page.
    ASSERT_TRUE(fs::exists(path)) << "no golden file " << path;
    const std::string expected = ReadText(path);
    if (expected == actual)
        return;
    // Finds the first differing byte. If one text is the start of the other, this is the length of
    // the shorter one.
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    // Shows up to 120 bytes of each text, starting 40 before the difference: a difference at byte
    // 100 prints from byte 60, one at byte 10 prints from the start. The start never lies past the
    // end of either text, so substr does not throw.
    ADD_FAILURE() << name << " differs from byte " << at
                  << ":\nexpected: " << expected.substr(at > 40 ? at - 40 : 0, 120)
                  << "\nactual:   " << actual.substr(at > 40 ? at - 40 : 0, 120);
}

// Image maps take a generated name; the kept copies hold "LNKMAP" and the map's place on the page.
std::string WithStableMapNames(CTolvekDoc& page, std::string html) {
    int n = 0;
    // GetNext moves pos on before the object is looked at, so the continue below cannot stall the
    // loop.
    for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos;) {
        auto* picture =
            dynamic_cast<CGraphicObject*>(static_cast<CObject*>(page.GetObjectList().GetNext(pos)));
        if (!picture || !picture->GetLinkMap())
            continue;
        const std::string name = picture->GetLinkMap()->GetName().str();
        // Counts only pictures that have a link map, from 1 in list order, so a picture without a
        // map does not shift the numbers. Changing the order of the objects does change the text
        // that is compared.
        const std::string stable = "LNKMAP" + std::to_string(++n);
        for (size_t at = html.find(name); at != std::string::npos; at = html.find(name, at))
            html.replace(at, name.size(), stable);
    }
    return html;
}

// Holds one site and one set of services for a test. Tests that need several independent outputs
// make their own ExportSite and call ExportTo, which still applies the fixture's checks.
class PageExport : public ::testing::Test {
protected:
    // The scope object points at m_testServices, so it has to end before that member does.
    // TearDown sees to it, and the order of the member declarations would give the same result.
    void SetUp() override { m_services = std::make_unique<ScopedServices>(&m_testServices); }
    void TearDown() override { m_services.reset(); }

    // Exports the page and checks what every export leaves behind, whatever its outcome.
    int Export(CTolvekDoc& page, BOOL preview = FALSE, BOOL web = TRUE) {
        return ExportTo(m_site, page, preview, web);
    }
    int ExportTo(ExportSite& site, CTolvekDoc& page, BOOL preview, BOOL web) {
        // Counted before the export because a page with a single text gets a helper object while
        // it is written. The count afterwards must match on failed and cancelled exports too.
        const int before = page.GetObjectList().GetCount();
        int result = page.WriteHtml(site.output.c_str(), preview, web);
        // These checks do not stop the test, so the result is returned even if one fails. The
        // indent and the open anchor count are read through free functions, not from the page, so
        // a value left over would reach the next page exported.
        EXPECT_EQ(page.GetPreloadWriter(), nullptr);
        EXPECT_EQ(GetHtmlIndent(), 0);
        EXPECT_EQ(GetOpenAnchorCount(), 0);
        EXPECT_EQ(page.GetObjectList().GetCount(), before) << "the dummy text object stays behind";
        EXPECT_EQ(site.UploadFiles(), m_upload) << "scratch files stay behind or the user's are touched";
        return result;
    }

    ExportSite m_site;
    TestServices m_testServices;
    std::unique_ptr<ScopedServices> m_services;
    // The names expected in the upload folder after an export. It stays empty unless a test puts
    // its own files there, and it is compared as an ordered list.
    std::vector<std::string> m_upload;
};

// One row per kept copy: golden names the copy and fileName the file the export writes, so the two
// may differ, as in "password.html" and "members.html". The builder must give the page that
// fileName, or the wrong file is read back.
struct GoldenCase {
    const char* golden;
    void (*build)(ExportSite&, CTolvekDoc&);
    const char* fileName;
    BOOL preview;
    BOOL web;
};

const GoldenCase kGoldenCases[] = {
    {"positioned.html", BuildPositionedPage, "index.html", FALSE, TRUE},
    {"centred.html", BuildCentredPage, "centred.html", FALSE, TRUE},
    {"table.html", BuildTablePage, "table.html", FALSE, TRUE},
    {"password.html", BuildPasswordPage, "members.html", FALSE, TRUE},
    {"notags.html", BuildNoTagsPage, "raw.html", FALSE, TRUE},
    {"shtml.shtml", BuildShtmlPage, "server.shtml", FALSE, TRUE},
    {"anchors.html", BuildAnchorRowsPage, "anchors.html", FALSE, TRUE},
    {"framed.html", BuildFramedPage, "framed.html", FALSE, FALSE},
    {"pictures.html", BuildPicturesPage, "pictures.html", FALSE, TRUE},
    {"picturetable.html", BuildPictureTablePage, "picturetable.html", FALSE, TRUE},
    {"imagemap.html", BuildImageMapPage, "imagemap.html", FALSE, TRUE},
    {"chapters.html", BuildChaptersPage, "chapters.html", FALSE, TRUE},
};

TEST_F(PageExport, SamplePagesMatchTheirKeptCopies) {
    // Each row gets a new site and page, so no settings or files carry over. A failed export ends
    // the whole loop, while a page that merely differs from its copy is reported and the next row
    // still runs.
    for (const GoldenCase& c : kGoldenCases) {
        SCOPED_TRACE(c.golden);
        ExportSite site;
        CTolvekDoc page;
        c.build(site, page);
        ASSERT_EQ(ExportTo(site, page, c.preview, c.web), 0) << page.GetBuildErrorText();
        EXPECT_EQ(page.GetBuildErrorText(), "");
        ExpectGolden(WithStableMapNames(page, site.Read(c.fileName)), c.golden);
    }
}

// Pages of real objects, written to a page file and read back, export exactly as before, in both
// layouts: nothing the export uses depends on what reading leaves different (such as the page size of an
// image map's areas).
TEST_F(PageExport, APageExportsTheSameAfterItIsSavedAndReadBack) {
    for (auto build : {BuildImageMapPage, BuildChaptersPage}) {
        // Exactly one of the two layouts is switched on in each round. They are set before the
        // builder runs, so it already sees the chosen layout.
        for (BOOL tables : {FALSE, TRUE}) {
            ExportSite site;
            site.project.html40 = !tables;
            site.project.tables = tables;
            CTolvekDoc page;
            build(site, page);
            // The builder's page is the last one entered in the project, and the second half of
            // that entry is its file name.
            const std::string fileName = site.project.pages.back().second;
            SCOPED_TRACE(fileName + (tables ? " in tables" : " positioned"));
            ASSERT_EQ(ExportTo(site, page, FALSE, TRUE), 0) << page.GetBuildErrorText();
            // Must be read now, because the second export writes to the same file name and
            // replaces it.
            const std::string before = site.Read(fileName);

            CTolvekDoc read;
            read.SetSiteDoc(&site.project);
            modeltest::ReadPage(modeltest::WritePage(page), read);
            // The project's list pairs page ids with file names, so a page read back under another
            // id would not be matched to this file.
            ASSERT_EQ(read.GetPageId(), page.GetPageId());
            ASSERT_EQ(ExportTo(site, read, FALSE, TRUE), 0) << read.GetBuildErrorText();
            // Map names are compared as they are, without WithStableMapNames, so a generated name
            // has to survive saving and reading.
            EXPECT_EQ(site.Read(fileName), before);
        }
    }
}

// What the page's pictures wrote, by file: the independent reader's format, size, depth and transparency.
struct PictureFile {
    const char* name;
    const char* format;
    int width;
    int height;
    int depth;
    bool transparent;
};

PictureFile ReadPictureFile(const std::string& path) {
    // identify answers "format width height depth alpha-or-not" for the first frame.
    const std::string cmd = "/usr/bin/identify -format '%m %w %h %z %A\\n' '" + path + "' 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    // These values come back if the tool cannot be started. The empty format matches no expected
    // picture, so the caller's comparison fails instead of passing unnoticed.
    PictureFile facts{"", "", 0, 0, 0, false};
    if (!pipe)
        return facts;
    // Static because the result keeps a pointer to it after the function returns. The next call
    // overwrites it, so a caller has to finish with one result's format before reading another
    // file. The 16 bytes hold the 15 characters that fscanf may store and the closing zero.
    static char format[16];
    char alpha[16] = "";
    // Format and transparency are taken only if all five fields were read, so the tool's failure,
    // whose message is discarded, leaves the format empty.
    if (fscanf(pipe, "%15s %d %d %d %15s", format, &facts.width, &facts.height, &facts.depth, alpha) == 5) {
        facts.format = format;
        facts.transparent = std::string(alpha) != "False" && std::string(alpha) != "Undefined";
    }
    pclose(pipe);
    return facts;
}

TEST_F(PageExport, PicturesArePublishedInTheirFormatsOncePerPicture) {
    // The positioned and the table page must publish the same three files, so one set of
    // expectations serves both.
    for (auto build : {BuildPicturesPage, BuildPictureTablePage}) {
        ExportSite site;
        CTolvekDoc page;
        build(site, page);
        ASSERT_EQ(ExportTo(site, page, FALSE, TRUE), 0) << page.GetBuildErrorText();
        const std::string folder = page.GetPageFolder().str();
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted before they are
        // compared.
        std::sort(files.begin(), files.end());
        // The photograph as JPEG, the transparent picture as GIF, the three striped ones as one GIF.
        ASSERT_EQ(files, (std::vector<std::string>{"IMAG000.JPG", "IMAG001.GIF", "IMAG002.GIF"}));
        const PictureFile expected[] = {{"IMAG000.JPG", "JPEG", 120, 80, 8, false},
                                        {"IMAG001.GIF", "GIF", 40, 40, 8, true},
                                        {"IMAG002.GIF", "GIF", 50, 50, 8, false}};
        for (const PictureFile& e : expected) {
            SCOPED_TRACE(e.name);
            PictureFile read = ReadPictureFile(folder + "/" + e.name);
            EXPECT_STREQ(read.format, e.format);
            EXPECT_EQ(read.width, e.width);
            EXPECT_EQ(read.height, e.height);
            EXPECT_EQ(read.depth, e.depth);
            EXPECT_EQ(read.transparent, e.transparent);
        }
        // The standard-library reader agrees on the GIFs: the transparent entry is the white of the
        // picture's border, and the striped picture has no transparent entry at all.
        PicFacts clear = ReadWithPicTool("gif", folder + "/IMAG001.GIF");
        ASSERT_EQ(clear.count("error"), 0u);
        // The transparent entry's place in the palette. A negative number stands for none, as the
        // striped picture shows below.
        const int index = FactInt(clear, "transparent");
        ASSERT_GE(index, 0);
        EXPECT_EQ(clear.at("palette").at(static_cast<size_t>(index)), "ffffff");
        // The first pixel belongs to the border, so it must hold the transparent index itself and
        // not merely some other white entry.
        EXPECT_EQ(clear.at("pixels").at(0), std::to_string(index));
        PicFacts stripes = ReadWithPicTool("gif", folder + "/IMAG002.GIF");
        ASSERT_EQ(stripes.count("error"), 0u);
        EXPECT_LT(FactInt(stripes, "transparent"), 0);
        EXPECT_EQ(FactInt(stripes, "image", 0), 50);
        // Records of the shared pictures: the size each file was written at.
        ASSERT_EQ(page.GetLayoutRows().GetSize(), 3);
        // The records stand in the order of the file numbers, so index 2 belongs to IMAG002.GIF.
        auto* striped = static_cast<CNamedRect*>(page.GetLayoutRows()[2]);
        const std::string sharedName = striped->GetName().str();
        // Compares only what follows the last slash. For a name without a slash, find_last_of
        // gives npos, and adding 1 wraps to 0, so the whole name is compared.
        EXPECT_EQ(sharedName.substr(sharedName.find_last_of('/') + 1), "IMAG002.GIF");
        EXPECT_EQ(CSize(striped->GetWidth(), striped->GetHeight()), CSize(50, 50));
    }
}

TEST_F(PageExport, PositionedPageWritesItsFolderAndSharedPictures) {
    CTolvekDoc page;
    BuildPositionedPage(m_site, page);
    // Placed in the page's folder before the export, so the exact list of files below shows that
    // the folder was emptied of it.
    WriteText(m_site.output + "/Welcome/stale.gif", "old");
    ASSERT_EQ(Export(page), 0);
    EXPECT_EQ(page.GetPageFolder(), CString(m_site.output.c_str()) + "/Welcome");
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(m_site.output + "/Welcome"))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    // Two identical pictures share one file; the stale file of an earlier build is gone.
    EXPECT_EQ(files, (std::vector<std::string>{"IMAG000.PNG", "IMAG001.PNG", "ROLL004.GIF", "ROLL004A.GIF",
                                               "ROLL004B.GIF"}));
    // Two records for five files: the numbered pictures are recorded as shared, and the rollover's
    // three files add nothing to the list.
    EXPECT_EQ(page.GetLayoutRows().GetSize(), 2);
}

TEST_F(PageExport, ProgressLinesInOrder) {
    CTolvekDoc page;
    BuildTablePage(m_site, page);
    ASSERT_EQ(Export(page), 0);
    // The whole list is compared, so an added, dropped or moved line fails the test. The order
    // shows the flow: the folder and the tables of pictures and sounds come first, then header and
    // body, and links are resolved last because that works on the written text.
    const std::vector<std::string> expected = {
        "-|Creating directory: Tables|-",
        "clear",
        "-|Merging overlapping objects...|-",
        "-|Building image table...|-",
        "-|Building audio table...|",
        "clear",
        "-|Generating HTML 4.0 version of this page...|",
        "-|-|Building page header.",
        "-|-|Building page body.",
        "clear",
        "clear",
        "-|-|Resolving page links.",
        "clear",
    };
    EXPECT_EQ(m_site.project.progress, expected);
}

// A project whose user cancels when a chosen progress step or cancel check is reached.
class CancellingProject : public modeltest::FakeProject {
public:
    int polls = 0;
    // No call has the number -1, so a project left at this value never cancels.
    int cancelAt = -1;
    // Compares the number of calls made before this one, so cancelAt 0 cancels at the first call.
    // It answers TRUE once and FALSE again afterwards, so the export has to act on that single
    // answer.
    BOOL PollBuildCancel() override { return polls++ == cancelAt; }
};

TEST_F(PageExport, CancelAtAnyStepLeavesThePageAsItWas) {
    // Twelve progress steps and cancel checks; only the last comes after the page file is in place.
    for (int step = 0; step < 12; ++step) {
        SCOPED_TRACE(step);
        // Declared before the page, so the page is destroyed first and its site pointer never
        // outlives the project.
        CancellingProject project;
        project.pages = {};
        CTolvekDoc page;
        BuildPositionedPage(m_site, page);
        // The builder entered the page in the fixture's project. Its id has to be entered here
        // too, before SetSiteDoc moves the page over, so that the export finds its file name.
        project.pages.emplace_back(page.GetPageId().c_str(), "index.html");
        page.SetSiteDoc(&project);
        project.cancelAt = step;
        // The output folder is shared by all rounds, so a page file left from an earlier run would
        // spoil the check below.
        fs::remove(m_site.output + "/index.html");
        EXPECT_EQ(Export(page), 1);
        // A cancel returns 1 just as a failure does. The empty error text is what tells them
        // apart.
        EXPECT_EQ(page.GetBuildErrorText(), "");
        // Steps 0 to 10 come before the page file is put in place. At step 11 the file may already
        // exist, yet the export still reports the cancel.
        if (step < 11) {
            EXPECT_FALSE(fs::exists(m_site.output + "/index.html"))
                << "an unfinished page is not put in place";
        }
    }
}

TEST_F(PageExport, SiteWithNeitherLayoutReportsThatItWroteNoPage) {
    CTolvekDoc page;
    BuildPositionedPage(m_site, page);
    m_site.project.html40 = FALSE;
    m_site.project.tables = FALSE;
    EXPECT_EQ(Export(page), 1);
    EXPECT_EQ(page.GetBuildErrorText(),
              "No page was written: the web site is set to use neither HTML 4.0 nor HTML tables.");
    // The page's folder is made before the choice of layout fails, so it exists although no page
    // file does.
    EXPECT_TRUE(fs::is_directory(m_site.output + "/Welcome"));
    EXPECT_FALSE(fs::exists(m_site.output + "/index.html"));

    // This page is given no site at all, and it must end with the same kind of message.
    CTolvekDoc outside;
    outside.SetPageName("Alone");
    EXPECT_EQ(Export(outside), 1);
    EXPECT_NE(outside.GetBuildErrorText().Find("neither"), -1);
}

TEST_F(PageExport, FolderThatCannotBeMadeGivesTheSystemsReason) {
    CTolvekDoc page;
    BuildPositionedPage(m_site, page);
    // A file where the page's folder belongs cannot be replaced by the folder.
    WriteText(m_site.output + "/Welcome", "a file");
    EXPECT_EQ(Export(page), 1);
    EXPECT_EQ(page.GetBuildErrorText(),
              CString(m_site.output.c_str()) + "/Welcome contains an invalid path.");
    // The export may not delete or empty the file that stands in the folder's way.
    EXPECT_EQ(ReadText(m_site.output + "/Welcome"), "a file");
    fs::remove(m_site.output + "/Welcome");

    // An output folder the user may not write into.
    ASSERT_EQ(::chmod(m_site.output.c_str(), 0555), 0);
    // A user such as root can write in spite of the mode 0555, so the denied case is checked only
    // where the mode takes effect. The mode is put back afterwards so that the folder can be used
    // and removed.
    const bool writable = ::access(m_site.output.c_str(), W_OK) == 0;
    if (!writable) {
        EXPECT_EQ(Export(page), 1);
        EXPECT_EQ(page.GetBuildErrorText(),
                  "Access to " + CString(m_site.output.c_str()) + "/Welcome was denied.");
    }
    ::chmod(m_site.output.c_str(), 0755);
}

TEST_F(PageExport, PageNamesThatLeaveTheOutputFolderAreRefused) {
    const struct {
        const char* pageName;
        const char* fileName;
        const char* error;
    } cases[] = {
        {"..", "index.html", "/. contains an invalid path."},
        {"Fine", "../escape.html", "/../escape.html contains an invalid path."},
        {"Fine", "", "/ contains an invalid path."},
    };
    for (const auto& c : cases) {
        CTolvekDoc page;
        m_site.project.namingRules = 0;
        m_site.AddPage(page, c.pageName, c.fileName);
        EXPECT_EQ(Export(page), 1);
        EXPECT_EQ(page.GetBuildErrorText(), CString(m_site.output.c_str()) + c.error);
    }
    // Seen from the output folder, "../escape.html" would land one level up, in the site's own
    // folder, so that is where to look for it.
    EXPECT_FALSE(fs::exists(m_site.folder / "escape.html"));
}

TEST_F(PageExport, PageFileThatCannotBeWrittenSaysWhy) {
    CTolvekDoc page;
    BuildPositionedPage(m_site, page);
    // A folder with the page file's name blocks the last step, so the pictures' folder can be made
    // and only putting the page in place fails.
    fs::create_directories(m_site.output + "/index.html");
    EXPECT_EQ(Export(page), 1);
    EXPECT_EQ(page.GetBuildErrorText(),
              "Access to " + CString(m_site.output.c_str()) + "/index.html was denied.");
}

TEST_F(PageExport, ScratchFilesAreUniqueAndRemoved) {
    // The user's own files in the upload folder keep their contents.
    WriteText(m_site.program + "/Upload/PRELOAD.HTM", "mine");
    WriteText(m_site.program + "/Upload/temp.png", "mine too");
    // ExportTo compares this list with the folder afterwards, so exactly these two names must
    // remain: neither may vanish, and no scratch file may join them.
    m_upload = {"PRELOAD.HTM", "temp.png"};
    std::sort(m_upload.begin(), m_upload.end());
    CTolvekDoc page;
    BuildPositionedPage(m_site, page);
    ASSERT_EQ(Export(page), 0);
    EXPECT_EQ(ReadText(m_site.program + "/Upload/PRELOAD.HTM"), "mine");
    EXPECT_EQ(ReadText(m_site.program + "/Upload/temp.png"), "mine too");
    // The rollover's pictures reached the page through the scratch file.
    EXPECT_NE(m_site.Read("index.html").find("Image1 = new Image(); Image1.src =\"Welcome/ROLL004B.GIF\""),
              std::string::npos);
}

TEST_F(PageExport, ObjectsTheLayoutTableCannotPlaceAreNamed) {
    CTolvekDoc page;
    m_site.project.html40 = FALSE;
    m_site.project.tables = TRUE;
    m_site.AddPage(page, "Crowded", "crowded.html");
    // Neither kind can be merged into a picture, so the lower one loses its cell.
    page.InsertObject(NamedText(CRect(0, 0, 200, 100), "UNDER", "hidden text"), -1);
    // Inserted later, so it lies above UNDER and covers its corner from 0,0 to 50,50. That overlap
    // is enough for UNDER to lose its whole text, not just the covered part.
    page.InsertObject(NamedText(CRect(0, 0, 50, 50), "OVER", "shown text"), -1);
    // Its left edge is at -30. Part of it reaches onto the page, up to x = 20, but it is still
    // reported as one the table cannot place.
    auto* outside = new CTolvekObj(CRect(-30, 10, 20, 40));
    outside->SetName("OUTSIDE");
    page.InsertObject(outside, -1);
    // Objects left out do not make the export fail: the result is 0 and the error text carries the
    // warning. A caller that looks only at the result would not notice them.
    ASSERT_EQ(Export(page), 0);
    // Each is named with its reason.
    EXPECT_EQ(page.GetBuildErrorText(),
              "The page was written, but these objects overlap others and could not be "
              "placed in its layout table: UNDER\n"
              "The page was written, but these objects lie left of or above the page, or further than 65535 "
              "pixels from its corner, where its layout table cannot place them: OUTSIDE");
    std::string html = m_site.Read("crowded.html");
    EXPECT_NE(html.find("shown text"), std::string::npos);
    EXPECT_EQ(html.find("hidden text"), std::string::npos);
}

TEST_F(PageExport, PlaceholdersAndStylesAreResolvedAfterWriting) {
    CTolvekDoc page;
    m_site.project.siteTitle = "My Fine Site";
    m_site.project.homePageUrl = "http://www.example.com/";
    m_site.AddPage(page, "Links", "links.html");
    // Covers three placeholders at once: the page's file name, the home page address followed by
    // the page's folder, and the site title, whose blanks become underscores under the naming
    // rules in force here.
    page.SetBodyStartHTML("<P>$shtmlpageurl$ in $thisfolderurl$ of $thissitename$</P>");
    // Each distinct style is given a numbered class in order of insertion. The style block stands
    // in the head but depends on the objects in the body, so it can be filled in only after they
    // are written.
    page.InsertObject(new StyledObject(CRect(0, 0, 10, 10), "color: red"), -1);
    page.InsertObject(new StyledObject(CRect(20, 0, 30, 10), "color: blue"), -1);
    ASSERT_EQ(Export(page), 0);
    std::string html = m_site.Read("links.html");
    EXPECT_NE(html.find("<P>links.html in http://www.example.com/Links/ of My_Fine_Site</P>"),
              std::string::npos);
    // No dollar sign may remain, which also catches placeholders that this test does not name.
    EXPECT_EQ(html.find("$"), std::string::npos);
    EXPECT_NE(html.find("\r\n"
                        "        <STYLE TYPE=\"text/css\">\r\n"
                        "          <!--\r\n"
                        "            .posstyle0 {color: red}\r\n"
                        "            .posstyle1 {color: blue}\r\n"
                        "          -->\r\n"
                        "        </STYLE>\r\n"
                        "\r\n"
                        "\r\n"
                        "  </HEAD>"),
              std::string::npos)
        << html;
    // The list of classes is emptied after the export. Otherwise the next export would number its
    // classes on from these.
    EXPECT_TRUE(page.GetCssClasses().IsEmpty());
}

// The values behind placeholders may stand in text, in either quotes or in the page's own HTML: markup,
// quotes, "&" and "$" in them show as typed and start nothing.
TEST_F(PageExport, PlaceholderValuesAreEscapedWhereverTheyStand) {
    CTolvekDoc page;
    m_site.project.namingRules = 0;
    // The title contains a placeholder of its own. Its dollar signs have to become &#36;, or a
    // later replacement would take the typed text for a real placeholder.
    m_site.project.siteTitle = "\"<b>'&$preloadscript$";
    m_site.project.homePageUrl = "http://x/?a=1&b='2'\"><script>alert(1)</script>/";
    m_site.AddPage(page, "News #1", "news page.html");
    // Puts one value in single quotes, one in double quotes and one in plain text, so the escaping
    // has to hold in all three places.
    page.SetBodyStartHTML("<A HREF='$thisfolderurl$' TITLE=\"$thissitename$\">$shtmlpageurl$</A>");
    ASSERT_EQ(Export(page), 0);
    const std::string html = m_site.Read("news page.html");
    // Two kinds of escaping meet here. The page's names are made fit for an address, so "News #1"
    // becomes News%20%231, while markup characters in the home page address become character
    // references and its "?" and "=" stay.
    EXPECT_NE(
        html.find(
            "<A HREF='http://x/?a=1&#38;b=&#39;2&#39;&#34;&#62;&#60;script&#62;alert(1)&#60;/script&#62;/"
            "News%20%231/' TITLE=\"&#34;&#60;b&#62;&#39;&#38;&#36;preloadscript&#36;\">"
            "news%20page.html</A>"),
        std::string::npos)
        << html;
    EXPECT_EQ(html.find("<script>"), std::string::npos);
}

// The password's marker is one comment the host reads: nothing in the password can end its quoted value
// or the comment, and "%" stays readable as the start of an escape.
TEST_F(PageExport, PasswordMarkerHoldsThePasswordWhateverItIs) {
    // The percent sign is escaped too, so 50% becomes 50%25 and decoding is unambiguous. Blanks
    // and hyphens stay: "--" cannot close the comment once the ">" after it is written as %3E.
    const struct {
        const char* password;
        const char* marker;
    } cases[] = {
        {"s3cret", "s3cret"},
        {"a--><script>alert(1)</script>", "a--%3E%3Cscript%3Ealert(1)%3C/script%3E"},
        {"50% \"off\"", "50%25 %22off%22"},
        {"two\r\nlines", "two%0D%0Alines"},
    };
    for (const auto& c : cases) {
        CTolvekDoc page;
        m_site.project.hostKind = 0;
        m_site.AddPage(page, "Members", "members.html");
        page.SetPassword(c.password);
        ASSERT_EQ(Export(page), 0);
        const std::string html = m_site.Read("members.html");
        // With a start of 0, rfind looks only at the beginning, so this demands that the marker is
        // the very first thing in the file.
        EXPECT_EQ(html.rfind(std::string("<!-- __password__challenge__\"") + c.marker + "\" -->\r\n", 0), 0u)
            << html.substr(0, 80);
    }
}

// In table layout the helper text of a page with one text takes no cell: it would stand inside the text's
// own cells.
TEST_F(PageExport, TheHelperTextTakesNoCellOfTheLayoutTable) {
    CTolvekDoc page;
    m_site.project.html40 = FALSE;
    m_site.project.tables = TRUE;
    m_site.AddPage(page, "Texts", "texts.html");
    page.InsertObject(NamedText(CRect(0, 0, 100, 40), "TXT1", "Only"), -1);
    ASSERT_EQ(Export(page), 0);
    const std::string html = m_site.Read("texts.html");
    // The helper text is one pixel in size, so a cell of 1 by 1 would show that it had been placed
    // in the table.
    EXPECT_EQ(html.find("WIDTH=1 HEIGHT=1>"), std::string::npos) << html;
    EXPECT_NE(html.find("<TD VALIGN=\"TOP\" ALIGN=\"LEFT\" WIDTH=100 HEIGHT=40>"), std::string::npos) << html;
}

TEST_F(PageExport, HeadFallsBackToTheSitesTextsAndTheCreationDateIsPacificTime) {
    CTolvekDoc page;
    m_site.project.searchDescription = "Site description";
    m_site.project.searchKeywords = "site, words";
    m_site.AddPage(page, "About us.htm", "about.html");
    // Set as universal time: 20:00 in July less the seven hours of Pacific daylight time gives
    // 13:00 PDT. A winter date would differ by eight hours and read PST.
    m_site.clock.Set(2001, 7, 4, 20, 0, 0, 0);
    ASSERT_EQ(Export(page), 0);
    std::string html = m_site.Read("about.html");
    EXPECT_NE(html.find("<TITLE>About us</TITLE>"), std::string::npos);
    EXPECT_NE(html.find("<META NAME=\"description\" CONTENT=\"Site description\">"), std::string::npos);
    EXPECT_NE(html.find("<META NAME=\"keywords\" CONTENT=\"site, words\">"), std::string::npos);
    EXPECT_NE(html.find("<META NAME=\"creation-date\" CONTENT=\"Wed, 04 Jul, 2001 13:00:00 PDT\">"),
              std::string::npos);
    // Neither the page nor the site sets an author here, so the tag is left out and not written
    // empty.
    EXPECT_EQ(html.find("author"), std::string::npos);
}

TEST_F(PageExport, FramePagesGetABaseTargetAndPreviewsNoRedirect) {
    CTolvekDoc page;
    BuildFramedPage(m_site, page);
    // A page listed here is shown inside a frame, so its links need a target and it must not send
    // the reader to the frame set again.
    m_site.project.framePages = {"Framed"};
    ASSERT_EQ(Export(page), 0);
    std::string html = m_site.Read("framed.html");
    EXPECT_NE(html.find("\r\n    <BASE TARGET=\"CENTER\">\r\n"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);

    // Now the page belongs to a site with frames but is not listed as a frame page. Only the web
    // export then gets the script that leads to index.html, while the preview shows the page by
    // itself.
    m_site.project.framePages = {};
    m_site.project.usesFrames = TRUE;
    ASSERT_EQ(Export(page, TRUE, FALSE), 0);
    EXPECT_EQ(m_site.Read("framed.html").find("parent.location"), std::string::npos);
    ASSERT_EQ(Export(page, FALSE, TRUE), 0);
    EXPECT_NE(m_site.Read("framed.html").find("window.location.href = 'index.html'"), std::string::npos);
}

TEST_F(PageExport, DocTypeFollowsThePageFileTypes) {
    const struct {
        int web, preview;
        bool docType;
    } cases[] = {{0, 0, true}, {3, 0, false}, {3, 1, true}, {1, 3, false}, {2, 1, true}};
    for (const auto& c : cases) {
        CTolvekDoc page;
        m_site.AddPage(page, "Types", "types.html");
        page.SetWebFileType(c.web);
        page.SetPreviewFileType(c.preview);
        ASSERT_EQ(Export(page), 0);
        std::string html = m_site.Read("types.html");
        EXPECT_EQ(html.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">", 0) == 0,
                  c.docType)
            << c.web << " " << c.preview;
    }
}

TEST_F(PageExport, SingleTextGetsADummyCompanionOnlyWhileWritten) {
    CTolvekDoc page;
    m_site.AddPage(page, "Texts", "texts.html");
    page.InsertObject(NamedText(CRect(10, 10, 100, 40), "TXT1", "Only"), -1);
    ASSERT_EQ(Export(page), 0);
    std::string html = m_site.Read("texts.html");
    // The helper is in the written page, yet the object count below is still 1, so it was taken
    // out of the list again.
    EXPECT_NE(html.find("top:1px; left:1px; width:0px; height:1px; z-index:1;"), std::string::npos);
    EXPECT_EQ(page.GetObjectList().GetCount(), 1);

    // With two texts no helper is needed. The same page is exported again, which also shows that
    // the first export left nothing behind.
    page.InsertObject(NamedText(CRect(10, 50, 100, 90), "TXT2", "Second"), -1);
    ASSERT_EQ(Export(page), 0);
    EXPECT_EQ(m_site.Read("texts.html").find("top:1px; left:1px"), std::string::npos);
}

} // namespace

namespace {

// A 2 x 2 24-bit picture in the packed form: 40-byte header and two padded rows.
CPackedDIB TwoByTwoDib() {
    // Two pixels of 3 bytes make 6, and rows are padded to a multiple of 4, so each row takes 8
    // bytes and the whole picture 40 + 16 = 56. The zero fill makes all the pixels black.
    CPackedDIB dib(40 + 2 * 8, 0);
    BITMAPINFOHEADER header{40, 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(dib.data(), &header, sizeof header);
    return dib;
}

TEST(BackgroundInBody, ColourOrTheSharedPictureFile) {
    CTolvekDoc page;
    CBackgroundObject& background = *page.GetBackground();
    // Writes the attributes afresh on each call, so the same expression shows the effect of each
    // change made to the background between calls.
    auto body = [&] {
        return Written(
            [&](CTextOutStream& out) { background.WriteTableCellWrapper(out, "out/P", "P/", 0, ""); });
    };
    EXPECT_EQ(body(), " BGCOLOR=\"white\"");
    page.SetBackgroundColor(RGB(0x12, 0xAB, 0xEF));
    // RGB keeps red in the lowest byte, while HTML wants red first, so the bytes must be
    // reordered: 0x12, 0xAB, 0xEF gives 12abef.
    EXPECT_EQ(body(), " BGCOLOR=\"#12abef\"");

    ASSERT_EQ(background.SetImageFromDIB(TwoByTwoDib()), 0);
    // Stands in for the record that an export makes for a shared picture. It is the first in the
    // list, so the shared index 0 below refers to it, and its quotes must be escaped to stay
    // inside the attribute.
    auto* record = new CNamedRect;
    record->SetName("site \"x\"/P/IMAG000.JPG");
    page.GetLayoutRows().Add(record);
    background.SetSharedIndex(0);
    EXPECT_EQ(body(), " BACKGROUND=\"site &#34;x&#34;/P/IMAG000.JPG\"");
    // A picture that was not written as a shared file is written by the background itself, here into a
    // folder that does not exist.
    background.SetSharedIndex(-1);
    EXPECT_THROW(body(), CFileException);
}

} // namespace
