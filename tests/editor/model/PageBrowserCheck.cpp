// Exported sample pages loaded by a real browser engine (Chromium, headless): every object's box stands
// where the page put it in positioned layout, or inside its table cell in table layout, and every
// picture loads. A harness page frames the exported page unchanged and writes what it measured into its
// own document, which the browser prints.

#include "ExportTestSupport.h"
#include "SamplePages.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

using namespace exporttest;
using namespace samplepages;

namespace {

constexpr char kChromium[] = "/usr/bin/chromium";

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
    bool Contains(const Box& other) const {
        return other.left >= left && other.top >= top && other.left + other.width <= left + width &&
               other.top + other.height <= top + height;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "(" << box.left << ", " << box.top << ", " << box.width << " x " << box.height << ")";
}

struct Measured {
    std::map<std::string, Box> divs;        // by ID; "-" for the first DIV without one
    std::vector<std::pair<Box, Box>> cells; // object cells in document order: the TD and its content
    std::vector<std::string> images;        // "name complete naturalWidth"
};

const char kHarness[] = R"(<html><body><pre id="result"></pre>
<iframe id="page" src="%PAGE%" style="width:1400px;height:1000px;border:0"></iframe>
<script>
function box(e) {
  var r = e.getBoundingClientRect();
  return Math.round(r.left) + ' ' + Math.round(r.top) + ' ' + Math.round(r.width) + ' ' + Math.round(r.height);
}
document.getElementById('page').onload = function() {
  var d = this.contentDocument, out = [], i;
  var divs = d.getElementsByTagName('DIV');
  for (i = 0; i < divs.length; i++) out.push('DIV ' + (divs[i].id || '-') + ' ' + box(divs[i]));
  var cells = d.getElementsByTagName('TD');
  for (i = 0; i < cells.length; i++) {
    if (cells[i].getAttribute('VALIGN') != 'TOP') continue;
    // A picture's box is its IMG's, also inside a link; other objects' is their first element's.
    var content = cells[i].getElementsByTagName('IMG')[0] || cells[i].firstElementChild;
    out.push('CELL ' + box(cells[i]) + ' ' + (content ? box(content) : '0 0 0 0'));
  }
  for (i = 0; i < d.images.length; i++) {
    var img = d.images[i];
    out.push('IMG ' + img.src.replace(/.*\//, '') + ' ' + (img.complete ? 1 : 0) + ' ' + img.naturalWidth);
  }
  document.getElementById('result').textContent = out.join('\n');
};
</script></body></html>)";

// Runs the browser on the harness and answers what it printed; empty when it could not run.
std::string DumpDom(const std::string& harness, const std::string& profile) {
    std::string output = harness + ".dom";
    std::vector<std::string> args = {kChromium,
                                     "--headless",
                                     "--no-sandbox",
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--allow-file-access-from-files",
                                     "--user-data-dir=" + profile,
                                     "--virtual-time-budget=5000",
                                     "--dump-dom",
                                     "file://" + harness};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, kChromium, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ReadText(output);
}

Measured Parse(const std::string& dom) {
    Measured measured;
    size_t start = dom.find("<pre id=\"result\">");
    size_t end = dom.find("</pre>");
    if (start == std::string::npos || end == std::string::npos)
        return measured;
    std::istringstream lines(dom.substr(start + 17, end - start - 17));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "DIV") {
            std::string id;
            Box box;
            in >> id >> box.left >> box.top >> box.width >> box.height;
            if (!measured.divs.count(id))
                measured.divs[id] = box;
        } else if (kind == "CELL") {
            Box cell, content;
            in >> cell.left >> cell.top >> cell.width >> cell.height >> content.left >> content.top >>
                content.width >> content.height;
            measured.cells.emplace_back(cell, content);
        } else if (kind == "IMG") {
            std::string name, complete, width;
            in >> name >> complete >> width;
            measured.images.push_back(name + " " + complete + " " + width);
        }
    }
    return measured;
}

class PageInBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::access(kChromium, X_OK), 0) << "Chromium is needed: run scripts/install-deps.sh";
        m_services = std::make_unique<ScopedServices>(&m_testServices);
    }

    // Exports the page the way a site build does (the spacer picture beside the pages) and measures it.
    Measured Load(ExportSite& site, CTolvekDoc& page, const char* fileName) {
        EXPECT_EQ(page.WriteHtml(site.output.c_str(), FALSE, TRUE), 0) << page.GetBuildErrorText();
        WriteBytes(site.output + "/SPACER.GIF", kOnePixelGif);
        std::string harness = site.output + "/harness.html";
        std::string text = kHarness;
        text.replace(text.find("%PAGE%"), 6, fileName);
        WriteText(harness, text);
        std::string dom = DumpDom(harness, site.folder / "profile");
        EXPECT_FALSE(dom.empty()) << "the browser did not run";
        Measured measured = Parse(dom);
        // Every picture of the page loaded.
        for (const std::string& image : measured.images) {
            std::istringstream in(image);
            std::string name;
            int complete = 0, naturalWidth = 0;
            in >> name >> complete >> naturalWidth;
            EXPECT_EQ(complete, 1) << image;
            EXPECT_GT(naturalWidth, 0) << image;
        }
        return measured;
    }

    // Each object's DIV where the object stands, moved by the origin of the layer that holds it.
    void ExpectPositioned(CTolvekDoc& page, const Measured& measured, CPoint origin) {
        int checked = 0;
        for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos;) {
            auto* object = static_cast<CTolvekObj*>(page.GetObjectList().GetNext(pos));
            CRect rect = object->GetRect();
            const int widthAdjustment = IsTextObject(object) ? -1 : 0;
            Box expected{static_cast<int>(rect.left + origin.x), static_cast<int>(rect.top + origin.y),
                         static_cast<int>(rect.Width()) + widthAdjustment, static_cast<int>(rect.Height())};
            auto found = measured.divs.find(object->GetName().c_str());
            ASSERT_NE(found, measured.divs.end()) << object->GetName();
            EXPECT_EQ(found->second, expected) << object->GetName();
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }

    TestServices m_testServices;
    std::unique_ptr<ScopedServices> m_services;
};

TEST_F(PageInBrowser, PositionedObjectsStandWhereThePagePutThem) {
    ExportSite site;
    CTolvekDoc page;
    BuildPositionedPage(site, page);
    Measured measured = Load(site, page, "index.html");
    ExpectPositioned(page, measured, CPoint(0, 0));
    // The dummy text object was written too, at (1, 1).
    EXPECT_EQ(measured.divs["TXTOBJDUMMY"], (Box{1, 1, 0, 1}));
    EXPECT_EQ(measured.images.size(), 4u);
}

TEST_F(PageInBrowser, ServerPageWithoutDocTypeKeepsItsLayers) {
    ExportSite site;
    CTolvekDoc page;
    BuildShtmlPage(site, page);
    ExpectPositioned(page, Load(site, page, "server.shtml"), CPoint(0, 0));
}

TEST_F(PageInBrowser, AnchorRowsStandBesideThePicture) {
    ExportSite site;
    CTolvekDoc page;
    BuildAnchorRowsPage(site, page);
    Measured measured = Load(site, page, "anchors.html");
    ExpectPositioned(page, measured, CPoint(0, 0));
    // The picture and the three spacers of the anchor column.
    EXPECT_EQ(measured.images.size(), 4u);
}

TEST_F(PageInBrowser, CentredObjectsKeepTheirPlacesInTheCentredLayer) {
    ExportSite site;
    CTolvekDoc page;
    BuildCentredPage(site, page);
    Measured measured = Load(site, page, "centred.html");
    ASSERT_TRUE(measured.divs.count("-"));
    const Box layer = measured.divs["-"];
    // The layer is centred: its 779 pixels leave the same room on both sides of the 1400-pixel frame.
    EXPECT_EQ(layer.width, 779);
    EXPECT_NEAR(layer.left, (1400 - 779) / 2, 1);
    ExpectPositioned(page, measured, CPoint(layer.left, layer.top));
}

TEST_F(PageInBrowser, TableObjectsSitInsideTheirCells) {
    ExportSite site;
    CTolvekDoc page;
    BuildTablePage(site, page);
    Measured measured = Load(site, page, "table.html");
    ASSERT_EQ(measured.cells.size(), 4u);
    for (const auto& [cell, content] : measured.cells) {
        EXPECT_GT(content.width, 0);
        EXPECT_TRUE(cell.Contains(content)) << "cell " << cell << " content " << content;
    }
    // Rows in page order: the heading above the two pictures, the text below the smaller picture.
    EXPECT_LT(measured.cells[0].first.top, measured.cells[1].first.top);
    EXPECT_EQ(measured.cells[1].first.top, measured.cells[2].first.top);
    EXPECT_LT(measured.cells[1].first.left, measured.cells[2].first.left);
    EXPECT_GT(measured.cells[3].first.top, measured.cells[2].first.top);
    EXPECT_EQ(measured.cells[3].first.left, measured.cells[2].first.left);
    EXPECT_EQ(measured.images.size(), 2u);
}

TEST_F(PageInBrowser, RealPicturesLoadWhereThePagePutThem) {
    ExportSite site;
    CTolvekDoc page;
    BuildPicturesPage(site, page);
    Measured measured = Load(site, page, "pictures.html");
    ExpectPositioned(page, measured, CPoint(0, 0));
    // The JPEG, the transparent GIF and the shared GIF three times; each loaded (checked by Load).
    ASSERT_EQ(measured.images.size(), 5u);
    EXPECT_EQ(measured.images[0], "IMAG000.JPG 1 120");
    EXPECT_EQ(measured.images[1], "IMAG001.GIF 1 40");
    for (size_t i = 2; i < 5; ++i)
        EXPECT_EQ(measured.images[i], "IMAG002.GIF 1 50");
}

TEST_F(PageInBrowser, RealPicturesSitInsideTheirCells) {
    ExportSite site;
    CTolvekDoc page;
    BuildPictureTablePage(site, page);
    Measured measured = Load(site, page, "picturetable.html");
    int pictures = 0;
    for (const auto& [cell, content] : measured.cells) {
        if (content.width <= 0)
            continue;
        EXPECT_TRUE(cell.Contains(content)) << "cell " << cell << " content " << content;
        ++pictures;
    }
    EXPECT_GE(pictures, 6);
    EXPECT_EQ(measured.images.size(), 5u);
}

TEST_F(PageInBrowser, PictureWithAnImageMapLoads) {
    ExportSite site;
    CTolvekDoc page;
    BuildImageMapPage(site, page);
    Measured measured = Load(site, page, "imagemap.html");
    ExpectPositioned(page, measured, CPoint(0, 0));
    ASSERT_EQ(measured.images.size(), 1u);
    EXPECT_EQ(measured.images[0], "IMAG000.JPG 1 200");
}

} // namespace
