// Exported pages loaded by a real browser engine (Chromium, headless) from a local web server: every
// object's box stands where the page put it, as a positioned layer or in its cell of the layout table,
// every picture loads, the page asks for no file that is not there, and text the user typed shows as typed
// without running anything.

#include "BrowserSupport.h"
#include "ExportTestSupport.h"
#include "PageRecordBytes.h"
#include "SamplePages.h"

#include "editor/model/paths/FileHelpers.h"
#include "editor/model/paths/Paths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace browsercheck;
using namespace exporttest;
using namespace samplepages;

namespace {

constexpr char kChromium[] = "/usr/bin/chromium";
constexpr char kPython[] = "/usr/bin/python3";

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
    // The box a border of the given width puts round this one.
    Box WithBorder(int border) const { return {left, top, width + 2 * border, height + 2 * border}; }
    bool Contains(const Box& other) const {
        return other.left >= left && other.top >= top && other.left + other.width <= left + width &&
               other.top + other.height <= top + height;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "(" << box.left << ", " << box.top << ", " << box.width << " x " << box.height << ")";
}

// A picture's box and the width of its border.
struct Picture {
    Box box;
    int border = 0;
};

struct Measured {
    std::string title;                          // as the browser shows it
    std::map<std::string, Box> divs;            // by ID; "-" for the first DIV without one
    std::map<std::string, Picture> divPictures; // the first picture inside each of those DIVs
    std::optional<Box> table;                   // the first table directly in the body
    std::vector<std::pair<Box, Picture>> cells; // its object cells in document order: the TD and its content
    std::vector<std::string> images;            // "name complete naturalWidth"
    std::vector<std::string> handlers;          // "TAG attribute" of every event attribute
    std::multimap<std::string, std::string> attributes; // "TAG NAME" -> value as the browser reads it
    std::map<std::string, std::string> texts;           // element ID -> its text
    std::vector<std::string> comments;                  // comments before the document element
    std::map<std::string, int> tags;                    // elements by tag name
    bool scriptRan = false;                             // a payload's script set its mark
    std::vector<Request> requests;

    int Count(const std::string& tag) const {
        auto found = tags.find(tag);
        return found == tags.end() ? 0 : found->second;
    }
    std::vector<std::string> Attributes(const std::string& key) const {
        std::vector<std::string> values;
        for (auto [it, end] = attributes.equal_range(key); it != end; ++it)
            values.push_back(it->second);
        return values;
    }
};

// The harness frames the exported page unchanged and writes what it measured into its own document,
// which the browser prints. Texts go as base64 of their UTF-8, so any character survives.
const char kHarness[] = R"(<html><body><pre id="result"></pre>
<iframe id="page" src="%PAGE%" style="width:1400px;height:1000px;border:0"></iframe>
<script>
function box(e) {
  var r = e.getBoundingClientRect();
  return Math.round(r.left) + ' ' + Math.round(r.top) + ' ' + Math.round(r.width) + ' ' + Math.round(r.height);
}
function text(s) { return btoa(unescape(encodeURIComponent(s || ''))); }
document.getElementById('page').onload = function() {
  var d = this.contentDocument, out = [], i, j;
  out.push('TITLE ' + text(d.title));
  var divs = d.getElementsByTagName('DIV');
  for (i = 0; i < divs.length; i++) {
    var picture = divs[i].getElementsByTagName('IMG')[0];
    out.push('DIV ' + (divs[i].id ? text(divs[i].id) : '-') + ' ' + box(divs[i]) + ' ' +
             (picture ? box(picture) + ' ' + picture.clientLeft : '0 0 0 0 0'));
  }
  var layout = null;
  for (i = 0; d.body && i < d.body.children.length && !layout; i++)
    if (d.body.children[i].tagName == 'TABLE') layout = d.body.children[i];
  if (layout) {
    out.push('TABLE ' + box(layout));
    for (i = 0; i < layout.rows.length; i++)
      for (j = 0; j < layout.rows[i].cells.length; j++) {
        var cell = layout.rows[i].cells[j];
        if (cell.getAttribute('VALIGN') != 'TOP') continue;
        // A picture's box is its IMG's, also inside a link; other objects' is their first element's.
        var content = cell.getElementsByTagName('IMG')[0] || cell.firstElementChild;
        out.push('CELL ' + box(cell) + ' ' + (content ? box(content) + ' ' + content.clientLeft : '0 0 0 0 0'));
      }
  }
  for (i = 0; i < d.images.length; i++) {
    var img = d.images[i];
    out.push('IMG ' + img.src.replace(/.*\//, '') + ' ' + (img.complete ? 1 : 0) + ' ' + img.naturalWidth);
  }
  var all = d.getElementsByTagName('*');
  for (i = 0; i < all.length; i++) {
    for (j = 0; j < all[i].attributes.length; j++) {
      var a = all[i].attributes[j];
      if (/^on/i.test(a.name)) out.push('HANDLER ' + all[i].tagName + ' ' + a.name);
      if (/^(title|alt|href|src|name|content|id)$/i.test(a.name))
        out.push('ATTR ' + all[i].tagName + ' ' + a.name.toUpperCase() + ' ' + text(a.value));
    }
    if (all[i].id) out.push('ID ' + text(all[i].id) + ' ' + text(all[i].textContent));
  }
  for (i = 0; i < d.childNodes.length; i++)
    if (d.childNodes[i].nodeType == 8) out.push('COMMENT ' + text(d.childNodes[i].data));
  var tags = {};
  for (i = 0; i < all.length; i++) tags[all[i].tagName] = (tags[all[i].tagName] || 0) + 1;
  for (var tag in tags) out.push('TAG ' + tag + ' ' + tags[tag]);
  out.push('RAN ' + (window.pwned ? 1 : 0));
  // Links into the site are asked for too, so the server sees whether their files are there.
  if (%LINKS%) {
    var links = d.querySelectorAll('a[href], area[href]');
    for (i = 0; i < links.length; i++)
      if (links[i].href.indexOf(location.origin + '/') == 0) fetch(links[i].href, {method: 'HEAD'});
  }
  document.getElementById('result').textContent = out.join('\n');
};
</script></body></html>)";

std::string FromBase64(const std::string& text) {
    static const std::string kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const size_t value = kDigits.find(c);
        if (value == std::string::npos)
            continue;
        bits = (bits << 6) | static_cast<unsigned>(value);
        if ((count += 6) >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

// The text of the printed result element, its three escapes undone.
std::string ResultText(const std::string& dom) {
    const size_t start = dom.find("<pre id=\"result\">");
    const size_t end = dom.find("</pre>");
    if (start == std::string::npos || end == std::string::npos)
        return {};
    std::string text = dom.substr(start + 17, end - start - 17);
    for (auto [escaped, plain] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&amp;", "&"}})
        for (size_t at = text.find(escaped); at != std::string::npos; at = text.find(escaped, at + 1))
            text.replace(at, std::strlen(escaped), plain);
    return text;
}

Measured Parse(const std::string& dom) {
    Measured measured;
    std::istringstream lines(ResultText(dom));
    std::string line;
    auto readBox = [](std::istream& in) {
        Box box;
        in >> box.left >> box.top >> box.width >> box.height;
        return box;
    };
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "TITLE") {
            std::string title;
            in >> title;
            measured.title = FromBase64(title);
        } else if (kind == "DIV") {
            std::string id;
            in >> id;
            if (id != "-")
                id = FromBase64(id);
            Box box = readBox(in);
            Picture picture{readBox(in)};
            in >> picture.border;
            if (!measured.divs.count(id)) {
                measured.divs[id] = box;
                measured.divPictures[id] = picture;
            }
        } else if (kind == "TABLE") {
            measured.table = readBox(in);
        } else if (kind == "CELL") {
            Box cell = readBox(in);
            Picture content{readBox(in)};
            in >> content.border;
            measured.cells.emplace_back(cell, content);
        } else if (kind == "IMG") {
            std::string name, complete, width;
            in >> name >> complete >> width;
            measured.images.push_back(name + " " + complete + " " + width);
        } else if (kind == "HANDLER") {
            std::string tag, name;
            in >> tag >> name;
            measured.handlers.push_back(tag + " " + name);
        } else if (kind == "ATTR") {
            std::string tag, name, value;
            in >> tag >> name >> value;
            measured.attributes.emplace(tag + " " + name, FromBase64(value));
        } else if (kind == "ID") {
            std::string id, text;
            in >> id >> text;
            measured.texts[FromBase64(id)] = FromBase64(text);
        } else if (kind == "COMMENT") {
            std::string text;
            in >> text;
            measured.comments.push_back(FromBase64(text));
        } else if (kind == "TAG") {
            std::string tag;
            int count = 0;
            in >> tag >> count;
            measured.tags[tag] = count;
        } else if (kind == "RAN") {
            int ran = 0;
            in >> ran;
            measured.scriptRan = ran != 0;
        }
    }
    return measured;
}

bool Has(const std::vector<std::string>& values, const std::string& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The page's pictures, the layout's spacers left out.
std::vector<std::string> Pictures(const Measured& measured) {
    std::vector<std::string> pictures;
    for (const std::string& image : measured.images)
        if (image.rfind("SPACER.GIF ", 0) != 0)
            pictures.push_back(image);
    return pictures;
}

// A document's title as the browser gives it: blanks run together, none at either end.
std::string TitleShown(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// How the browser shows a text the page was given: each byte that starts no UTF-8 character as U+FFFD.
std::string Shown(const std::string& text) {
    std::string out;
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end) {
        const char* at = p;
        const UINT ch = NextUtf8CodePoint(p, end);
        if (ch == 0xFFFD && !(p - at == 3 && std::string(at, 3) == "\xEF\xBF\xBD"))
            out += "\xEF\xBF\xBD";
        else
            out.append(at, p);
    }
    return out;
}

struct LoadOptions {
    const char* expectError = ""; // the build error text the export leaves
    bool followLinks = false;     // also ask for the files the page's links name
    bool missingAllowed = false;  // requests for files that are not there are expected
};

class PageInBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::access(kChromium, X_OK), 0) << "Chromium is needed: run scripts/install-deps.sh";
        m_services = std::make_unique<ScopedServices>(&m_testServices);
    }

    // Exports the page the way a site build does (the spacer picture beside the pages), serves the output
    // folder and measures the page in the browser.
    Measured Load(ExportSite& site, CTolvekDoc& page, const char* fileName, const LoadOptions& options = {}) {
        EXPECT_EQ(page.WriteHtml(site.output.c_str(), FALSE, TRUE), 0) << page.GetBuildErrorText();
        EXPECT_EQ(page.GetBuildErrorText(), options.expectError);
        WriteBytes(site.output + "/SPACER.GIF", kOnePixelGif);
        // The icon the positioned sample's own head HTML names.
        WriteBytes(site.output + "/fav.ico", kOnePixelPng);
        std::string text = kHarness;
        text.replace(text.find("%PAGE%"), 6, fileName);
        text.replace(text.find("%LINKS%"), 7, options.followLinks ? "true" : "false");
        WriteText(site.output + "/harness.html", text);
        Measured measured;
        {
            WebServer server(site.output);
            EXPECT_NE(server.Port(), 0) << "the web server did not start";
            const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/harness.html";
            std::string dom = DumpDom(url, site.folder / "profile", site.folder / "dom.html");
            EXPECT_FALSE(dom.empty()) << "the browser did not run";
            measured = Parse(dom);
            measured.requests = server.Requests();
        }
        // Every picture of the page loaded.
        for (const std::string& image :
             options.missingAllowed ? std::vector<std::string>() : measured.images) {
            std::istringstream in(image);
            std::string name;
            int complete = 0, naturalWidth = 0;
            in >> name >> complete >> naturalWidth;
            EXPECT_EQ(complete, 1) << image;
            EXPECT_GT(naturalWidth, 0) << image;
        }
        // The page asked for no file that is not there (the browser's own icon request aside).
        for (const Request& request : measured.requests) {
            if (options.missingAllowed || request.path == "/favicon.ico")
                continue;
            EXPECT_TRUE(request.status == 200 || request.status == 304)
                << request.method << " " << request.path << " " << request.status;
        }
        return measured;
    }

    // Each object's DIV where the object stands, moved by the origin of the layer that holds it, and a
    // picture's IMG exactly on the object's rectangle.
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
            if (IsPictureObject(object)) {
                expected.width -= widthAdjustment;
                const Picture& picture = measured.divPictures.at(found->first);
                EXPECT_EQ(picture.box, expected.WithBorder(picture.border))
                    << "picture of " << object->GetName();
            }
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }

    // Each object's cell of the layout table starts where the object stands, counted from the table's
    // corner; a picture fills its rectangle exactly; the table is as large as the objects reach. Cells
    // come in rows from the top, each row from the left.
    void ExpectInCells(CTolvekDoc& page, const Measured& measured) {
        ASSERT_TRUE(measured.table) << "no layout table";
        const Box table = *measured.table;
        std::vector<CTolvekObj*> objects;
        for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos;)
            objects.push_back(static_cast<CTolvekObj*>(page.GetObjectList().GetNext(pos)));
        auto corner = [](CTolvekObj* object) {
            CRect bounds;
            object->GetBounds(bounds, TRUE);
            return std::pair{bounds.top, bounds.left};
        };
        std::stable_sort(objects.begin(), objects.end(),
                         [&](CTolvekObj* a, CTolvekObj* b) { return corner(a) < corner(b); });
        ASSERT_EQ(measured.cells.size(), objects.size());
        const CRect all = page.GetObjectsBounds();
        EXPECT_EQ(table.width, all.right);
        EXPECT_EQ(table.height, all.bottom);
        for (size_t i = 0; i < objects.size(); ++i) {
            const CRect rect = objects[i]->GetRect();
            const auto& [cell, content] = measured.cells[i];
            const Box at{static_cast<int>(table.left + rect.left), static_cast<int>(table.top + rect.top),
                         static_cast<int>(rect.Width()), static_cast<int>(rect.Height())};
            EXPECT_EQ(cell.left, at.left) << objects[i]->GetName();
            EXPECT_EQ(cell.top, at.top) << objects[i]->GetName();
            if (IsPictureObject(objects[i])) {
                EXPECT_EQ(content.box, at.WithBorder(content.border))
                    << "picture of " << objects[i]->GetName();
            }
        }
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
        EXPECT_GT(content.box.width, 0);
        EXPECT_TRUE(cell.Contains(content.box)) << "cell " << cell << " content " << content.box;
    }
    // Rows in page order: the heading above the two pictures, the text below the smaller picture.
    EXPECT_LT(measured.cells[0].first.top, measured.cells[1].first.top);
    EXPECT_EQ(measured.cells[1].first.top, measured.cells[2].first.top);
    EXPECT_LT(measured.cells[1].first.left, measured.cells[2].first.left);
    EXPECT_GT(measured.cells[3].first.top, measured.cells[2].first.top);
    EXPECT_EQ(measured.cells[3].first.left, measured.cells[2].first.left);
    EXPECT_EQ(Pictures(measured).size(), 2u);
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
        if (content.box.width <= 0)
            continue;
        EXPECT_TRUE(cell.Contains(content.box)) << "cell " << cell << " content " << content.box;
        ++pictures;
    }
    EXPECT_GE(pictures, 6);
    EXPECT_EQ(Pictures(measured).size(), 5u);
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

// Every sample page of the export tests, in both layouts: each object at its rectangle.
struct Sample {
    const char* name;
    void (*build)(ExportSite&, CTolvekDoc&);
    const char* fileName;
};

// The page built without tags holds no objects to place; every other sample is here.
const Sample kSamples[] = {
    {"positioned", BuildPositionedPage, "index.html"},
    {"centred", BuildCentredPage, "centred.html"},
    {"table", BuildTablePage, "table.html"},
    {"password", BuildPasswordPage, "members.html"},
    {"shtml", BuildShtmlPage, "server.shtml"},
    {"anchors", BuildAnchorRowsPage, "anchors.html"},
    {"framed", BuildFramedPage, "framed.html"},
    {"pictures", BuildPicturesPage, "pictures.html"},
    {"picturetable", BuildPictureTablePage, "picturetable.html"},
    {"imagemap", BuildImageMapPage, "imagemap.html"},
    {"chapters", BuildChaptersPage, "chapters.html"},
};

class LayoutCheck : public PageInBrowser {
protected:
    // Exports the page with positioned layers or the layout table and checks every object's place.
    Measured ExpectInPlace(ExportSite& site, CTolvekDoc& page, const char* fileName, bool tables,
                           const LoadOptions& options = {}) {
        site.project.html40 = !tables;
        site.project.tables = tables;
        Measured measured = Load(site, page, fileName, options);
        if (tables) {
            ExpectInCells(page, measured);
            return measured;
        }
        // Centred pages hold their layers in a centred layer of their own.
        CPoint origin(0, 0);
        if (site.project.centerPages) {
            EXPECT_TRUE(measured.divs.count("-"));
            origin = CPoint(measured.divs["-"].left, measured.divs["-"].top);
        }
        ExpectPositioned(page, measured, origin);
        return measured;
    }
};

class SampleInBrowser : public LayoutCheck, public ::testing::WithParamInterface<std::tuple<Sample, bool>> {};

TEST_P(SampleInBrowser, EveryObjectStandsAtItsRectangle) {
    const auto& [sample, tables] = GetParam();
    ExportSite site;
    CTolvekDoc page;
    sample.build(site, page);
    ExpectInPlace(site, page, sample.fileName, tables);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleInBrowser,
                         ::testing::Combine(::testing::ValuesIn(kSamples), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "InTables" : "Positioned");
                         });

// Three hundred pictures of many sizes, each in a slot of its own but at offsets that cut the slots into
// many columns and rows: objects in the first row and column, objects spanning several cells.
class PageInBothLayouts : public LayoutCheck, public ::testing::WithParamInterface<bool> {};

TEST_P(PageInBothLayouts, ThreeHundredObjectsKeepTheirPlacesAndGaps) {
    ExportSite site;
    CTolvekDoc page;
    site.AddPage(page, "Many", "many.html");
    for (int i = 0; i < 300; ++i) {
        const int column = i % 20, row = i / 20;
        const int left = column * 64 + (column == 0 && row % 2 == 0 ? 0 : i * 7 % 23);
        const int top = row * 48 + (row == 0 && column % 2 == 0 ? 0 : i * 11 % 17);
        const CRect rect(left, top, left + 12 + i * 13 % 30, top + 10 + i * 5 % 20);
        CString name;
        name.Format("SGROBJ%d", i);
        page.InsertObject(NamedPicture(rect, name, 1 + i % 3, {60, 40}), -1);
    }
    ExpectInPlace(site, page, "many.html", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Layouts, PageInBothLayouts, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InTables" : "Positioned"; });

// Names that hold "#", "%", "?" and blanks: the page's folder and the files its links name are found.
struct NamedPage {
    const char* name;
    int namingRules;
};

class NamesInAddresses : public LayoutCheck,
                         public ::testing::WithParamInterface<std::tuple<NamedPage, bool>> {};

TEST_P(NamesInAddresses, PicturesAndDownloadsAreFound) {
    const auto& [named, tables] = GetParam();
    ExportSite site;
    CTolvekDoc page;
    site.project.namingRules = named.namingRules;
    site.AddPage(page, named.name, "news.html");
    TestFolder files;
    WriteText(files / "Price list #2 (50% off?).pdf", "PDF");
    WriteText(files / "Map #3.pdf", "PDF");
    auto download = [](const std::string& path) {
        auto* link = new CHyperLink;
        link->SetKind(CHyperLink::DOWNLOAD);
        link->SetName("Download");
        link->SetURL("file.pdf");
        link->SetFilePath(path.c_str());
        return link;
    };
    CGraphicObject* photo = RealPicture(CRect(10, 10, 130, 90), "GRAOBJ1", Photograph(120, 80));
    photo->SetLink(download(files / "Price list #2 (50% off?).pdf"));
    page.InsertObject(photo, -1);
    CGraphicObject* mapped = RealPicture(CRect(150, 10, 250, 60), "GRAOBJ2", Stripes(100, 50));
    auto* area = new CDrawRect(CRect(0, 0, 50, 50));
    // Image-map areas keep a blank of their file's name as "%20".
    area->SetLink(download(files / "Map%20#3.pdf"));
    EXPECT_TRUE(mapped->AttachArea(area));
    page.InsertObject(mapped, -1);
    page.InsertObject(RealPicture(CRect(10, 100, 60, 150), "GRAOBJ3", Stripes(50, 50)), -1);
    LoadOptions options;
    options.followLinks = true;
    Measured measured = ExpectInPlace(site, page, "news.html", tables, options);
    EXPECT_EQ(Pictures(measured).size(), 3u);
    // Both downloads were asked for by their addresses and found (Load checks every answer).
    int downloads = 0;
    for (const Request& request : measured.requests)
        downloads += request.method == "HEAD" && request.path.find(".pdf") != std::string::npos;
    EXPECT_EQ(downloads, 2);
}

const NamedPage kNamedPages[] = {{"News #1", 2}, {"News #1, 100% sure?", 0}};

INSTANTIATE_TEST_SUITE_P(Names, NamesInAddresses,
                         ::testing::Combine(::testing::ValuesIn(kNamedPages), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string("Rules") +
                                    std::to_string(std::get<0>(info.param).namingRules) +
                                    (std::get<1>(info.param) ? "InTables" : "Positioned");
                         });

// Text the user typed, built to break out of where it stands: it shows as typed and nothing runs.
struct Payload {
    const char* name;
    std::string text;
};

std::string LongName() {
    std::string text;
    for (int i = 0; i < 255; ++i)
        text += "ab<\"'&-"[i % 7];
    return text;
}

const Payload kPayloads[] = {
    {"ScriptElement", "\"><script>top.pwned=1</script>"},
    {"PictureHandler", "'><img src=x onerror=top.pwned=1>"},
    {"CommentEnd", "--><svg onload=top.pwned=1>"},
    {"References", "&lt;b&gt; & \"q\" 'a' -- &#60;"},
    {"InvalidUtf8", "\xC3(\xFF<i>x</i>\xE2\x82"},
    {"Long", LongName()},
};

class PayloadInBrowser : public PageInBrowser, public ::testing::WithParamInterface<Payload> {
protected:
    // Nothing of the payload ran or became markup: no event attribute, no script but the page's own, no
    // element the payload names.
    static void ExpectNothingRan(const Measured& measured) {
        EXPECT_FALSE(measured.scriptRan);
        EXPECT_TRUE(measured.handlers.empty()) << measured.handlers.front();
        EXPECT_EQ(measured.Count("SCRIPT"), 1);
        for (const char* tag : {"svg", "I", "B"})
            EXPECT_EQ(measured.Count(tag), 0) << tag;
        EXPECT_FALSE(Has(measured.Attributes("IMG SRC"), "x"));
    }
};

// In the page's title, its META texts, the password, a picture's name, ALT text and link (address and
// title), an anchor's name, and the site's title and address behind placeholders of the page's own HTML.
TEST_P(PayloadInBrowser, ShowsAsTypedWhereverItStands) {
    const std::string& text = GetParam().text;
    const std::string shown = Shown(text);
    ExportSite site;
    CTolvekDoc page;
    site.project.namingRules = 0;
    site.project.hostKind = 0;
    site.project.siteTitle = text;
    site.project.homePageUrl = text;
    site.project.author = text;
    site.AddPage(page, "Payload", "payload.html");
    page.SetPageTitle(text.c_str());
    page.SetDescription(text.c_str());
    page.SetKeywords(text.c_str());
    page.SetPassword(text.c_str());
    page.SetBodyStartHTML("<P ID=\"sitename\">$thissitename$</P><P ID=\"folderurl\">$thisfolderurl$</P>");
    TestPicture* picture = NamedPicture(CRect(10, 10, 110, 60), text.c_str(), 1, {100, 50});
    picture->SetAltText(text.c_str());
    picture->SetLink(NormalLink(text.c_str(), "Link", text.c_str()));
    page.InsertObject(picture, -1);
    auto* anchored = new CTolvekObj(CRect(10, 80, 110, 100));
    anchored->SetName("ANCHORED");
    anchored->SetAnchor(Anchor(text.c_str()));
    page.InsertObject(anchored, -1);
    // The pictures stand under the site's address, which is the payload: they are not there.
    LoadOptions options;
    options.missingAllowed = true;
    Measured measured = Load(site, page, "payload.html", options);
    ExpectNothingRan(measured);

    EXPECT_EQ(measured.title, TitleShown(shown));
    const std::vector<std::string> metas = measured.Attributes("META CONTENT");
    EXPECT_EQ(std::count(metas.begin(), metas.end(), shown), 3); // author, description, keywords
    EXPECT_TRUE(measured.divs.count(shown));
    EXPECT_EQ(measured.Attributes("IMG ALT"), std::vector<std::string>{shown});
    EXPECT_TRUE(Has(measured.Attributes("A HREF"), shown));
    EXPECT_TRUE(Has(measured.Attributes("A TITLE"), shown));
    EXPECT_TRUE(Has(measured.Attributes("A NAME"), shown));
    CString siteName = text.c_str();
    MakeWebSafeName(siteName, 0);
    EXPECT_EQ(measured.texts["sitename"], Shown(siteName.str()));
    EXPECT_EQ(measured.texts["folderurl"], shown + "Payload/");
    // The password's marker stays one comment that holds the whole password.
    ASSERT_EQ(measured.comments.size(), 1u);
    const std::string& marker = measured.comments[0];
    EXPECT_EQ(marker.rfind(" __password__challenge__\"", 0), 0u) << marker;
    EXPECT_EQ(marker.substr(marker.size() - 2), "\" ") << marker;
    EXPECT_EQ(marker.find('>'), std::string::npos) << marker;
}

// As the page's name (its title and its folder) and as the name of a file it offers for download: the
// pictures and the file are found. A name no folder can have is refused with the system's reason.
TEST_P(PayloadInBrowser, AsPageAndFileNameKeepsPicturesAndDownloads) {
    const std::string& text = GetParam().text;
    ExportSite site;
    CTolvekDoc page;
    site.project.namingRules = 0;
    site.AddPage(page, text.c_str(), "payload.html");
    TestFolder files;
    std::string fileName = text.substr(0, 250) + ".pdf";
    std::erase(fileName, '/');
    // The page keeps its name without the characters no page name holds.
    CString webName = page.GetPageName();
    MakeWebSafeName(webName, 0);
    const bool nameFitsAFolder = IsValidChildName(webName);
    CGraphicObject* photo = RealPicture(CRect(10, 10, 130, 90), "GRAOBJ1", Photograph(120, 80));
    if (nameFitsAFolder) {
        WriteText(files / fileName, "PDF");
        auto* link = new CHyperLink;
        link->SetKind(CHyperLink::DOWNLOAD);
        link->SetName("Download");
        link->SetURL("file.pdf");
        link->SetFilePath((files / fileName).c_str());
        photo->SetLink(link);
    }
    page.InsertObject(photo, -1);
    page.InsertObject(RealPicture(CRect(10, 100, 60, 150), "GRAOBJ2", Stripes(50, 50)), -1);
    if (!nameFitsAFolder) {
        EXPECT_EQ(page.WriteHtml(site.output.c_str(), FALSE, TRUE), 1);
        EXPECT_NE(page.GetBuildErrorText(), "");
        EXPECT_FALSE(std::filesystem::exists(site.output + "/payload.html"));
        return;
    }
    LoadOptions options;
    options.followLinks = true;
    Measured measured = Load(site, page, "payload.html", options);
    ExpectNothingRan(measured);
    EXPECT_EQ(Pictures(measured).size(), 2u);
    CString title = page.GetPageName();
    StripExtension(title);
    EXPECT_EQ(measured.title, TitleShown(Shown(title.str())));
    int downloads = 0;
    for (const Request& request : measured.requests)
        downloads += request.method == "HEAD";
    EXPECT_EQ(downloads, 1);
}

INSTANTIATE_TEST_SUITE_P(Payloads, PayloadInBrowser, ::testing::ValuesIn(kPayloads),
                         [](const auto& info) { return std::string(info.param.name); });

// A page file of the Windows program: its strings are 8-bit text in code page 1252. Built byte by byte,
// read, exported: the characters are right and the pictures are found under the accented folder.
TEST_F(PageInBrowser, WindowsPageFileShowsItsCharactersAndPictures) {
    using namespace pagebytes;
    PageFields fields;
    fields.version = 45;
    fields.name = "Caf\xE9 \x80 Men\xFC";
    fields.title = "\x93Sp\xE9"
                   "cial\x94 \x96 Prix \x80 5";
    fields.description = "D\xE9j\xE0 vu \xAB\xE0 la carte\xBB";
    ObjectFields object;
    object.name = "SGROBJ1";
    object.l = 10, object.t = 20, object.r = 90, object.b = 80;
    object.alt = "Cr\xE8me br\xFBl\xE9"
                 "e";
    LinkFields link;
    link.name = "Details";
    link.title = "D\xE9tails \x85";
    link.url = "http://example.com/";
    object.link = link;
    PictureFields picture;
    picture.kind = 2;
    picture.data = DibRecord(8, 6);
    fields.objects.push_back(PictureObject(object, picture));
    ObjectFields second = object;
    second.name = "SGROBJ2";
    second.l = 100, second.r = 140;
    second.link.reset();
    second.alt = "\x80";
    fields.objects.push_back(PictureObject(second, picture));

    ExportSite site;
    CTolvekDoc page;
    modeltest::ReadPage(PageRecord(fields).data, page);
    page.SetSiteDoc(&site.project);
    site.project.pages.emplace_back(page.GetPageId().c_str(), "cafe.html");
    EXPECT_EQ(page.GetPageName(), "Caf\xC3\xA9 \xE2\x82\xAC Men\xC3\xBC");
    Measured measured = Load(site, page, "cafe.html");
    ExpectPositioned(page, measured, CPoint(0, 0));
    EXPECT_EQ(measured.title, "\xE2\x80\x9CSp\xC3\xA9"
                              "cial\xE2\x80\x9D \xE2\x80\x93 Prix \xE2\x82\xAC 5");
    EXPECT_TRUE(
        Has(measured.Attributes("META CONTENT"), "D\xC3\xA9j\xC3\xA0 vu \xC2\xAB\xC3\xA0 la carte\xC2\xBB"));
    EXPECT_EQ(measured.Attributes("IMG ALT"), (std::vector<std::string>{"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                                                                        "e",
                                                                        "\xE2\x82\xAC"}));
    EXPECT_EQ(measured.Attributes("A TITLE"), std::vector<std::string>{"D\xC3\xA9tails \xE2\x80\xA6"});
    // The page's folder has its accented name, and both pictures were found in it (Load checks that).
    EXPECT_TRUE(std::filesystem::exists(site.output + "/Caf\xC3\xA9_\xE2\x82\xAC_Men\xC3\xBC"));
    EXPECT_EQ(Pictures(measured).size(), 2u);
    for (const std::string& source : measured.Attributes("IMG SRC"))
        EXPECT_EQ(source.rfind("Caf%C3%A9_%E2%82%AC_Men%C3%BC/IMAG00", 0), 0u) << source;
}

} // namespace
