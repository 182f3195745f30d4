// Exported pages with text objects, shown by a real browser engine (Chromium, headless): the text shows
// where its object stands, in its font, in the positioned layout and in the layout table, and its
// picture loads from the page's own files.

#include "editor/model/paths/Paths.h"
#include "editor/text/TextObject.h"
#include "tests/editor/model/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

// POSIX leaves the declaration of environ to the program. posix_spawn gets it so that the browser
// runs with this process's environment.
extern char** environ;

namespace {

constexpr char kChromium[] = "/usr/bin/chromium";

// Measures every text's outer DIV (the one whose style names its face) and prints it into the body.
const char kMeasure[] = R"(<SCRIPT>
window.addEventListener('load', function() {
  var out = [], divs = document.getElementsByTagName('DIV');
  for (var i = 0; i < divs.length; i++) {
    var style = divs[i].getAttribute('style') || '';
    if (style.indexOf('FONT-FAMILY') < 0) continue;
    var r = divs[i].getBoundingClientRect(), cs = getComputedStyle(divs[i]);
    out.push('TEXT ' + Math.round(r.left) + ' ' + Math.round(r.top) + ' ' + Math.round(r.width) + ' ' +
             cs.fontSize + ' ' + cs.fontFamily.replace(/ /g, '_') + ' ' + divs[i].innerText.replace(/\s+/g, '_'));
  }
  var table = document.body.getElementsByTagName('TABLE')[0];
  if (table)
    out.push('TABLE ' + Math.round(table.getBoundingClientRect().left) + ' ' +
             Math.round(table.getBoundingClientRect().top));
  for (var j = 0; j < document.images.length; j++) {
    var img = document.images[j];
    if (img.src.indexOf('SPACER') < 0)
      out.push('IMG ' + img.src.replace(/.*\//, '') + ' ' + img.naturalWidth);
  }
  var pre = document.createElement('pre');
  pre.id = 'result';
  pre.textContent = out.join('\n');
  document.body.appendChild(pre);
});
</SCRIPT>)";

// The smallest PNG: one transparent pixel.
const unsigned char kPixel[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
    0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01,
    0x0D, 0x0A, 0x2D, 0xB4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Runs the browser once with its standard output sent to the file output, then returns that file's
// text. A failed start or a run longer than 90 seconds returns an empty string, which Show reports
// as a missing result block.
std::string RunChromium(const std::string& url, const std::string& profile, const std::string& output) {
    // --dump-dom prints the document as it stands after its scripts have run, so the block that
    // kMeasure appends on load is part of the output.
    std::vector<std::string> args = {kChromium,
                                     "--headless",
                                     "--no-sandbox",
                                     "--disable-gpu",
                                     "--no-first-run",
                                     "--allow-file-access-from-files",
                                     "--disable-background-networking",
                                     "--user-data-dir=" + profile,
                                     "--virtual-time-budget=5000",
                                     "--dump-dom",
                                     url};
    // These pointers lead into the strings of args, so args must stay unchanged until posix_spawn
    // has returned. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC matters because both layouts write to the same dom.txt: without it, a shorter second
    // dump would keep the tail of the first.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    // With WNOHANG, waitpid answers 0 while the browser still runs, so the loop looks again every
    // 50 milliseconds. After the kill, the blocking waitpid collects the ended process, so it does
    // not stay behind as a zombie.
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

// One TEXT line of the script, with positions in rounded CSS pixels. Spaces in family and text
// arrive as underscores, so that each can be read as a single word.
struct Shown {
    int left = 0, top = 0, width = 0;
    std::string fontSize, family, text;
};

class TextInBrowser : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. The open project is a member of
    // m_site, so TearDown resets it before the fixture is destroyed.
    void SetUp() override {
        ASSERT_EQ(::access(kChromium, X_OK), 0) << "Chromium is needed: run scripts/install-deps.sh";
        SetOpenProject(&m_site.project);
        m_site.project.siteTitle = "Browser Site";
    }
    void TearDown() override { SetOpenProject(nullptr); }

    // Exports the page, adds the measuring script and answers what the browser showed.
    // Positions are answered relative to the layout table when there is one.
    void Show(CTolvekDoc& page, const std::string& fileName, std::vector<Shown>& texts,
              std::map<std::string, int>& pictures) {
        int originLeft = 0, originTop = 0;
        // A failed ASSERT leaves only Show, not the test that called it. texts then stays empty,
        // and the caller's check of its size stops the test.
        ASSERT_EQ(page.WriteHtml(m_site.output.c_str(), FALSE, TRUE), 0) << page.GetBuildErrorText().c_str();
        std::string html = m_site.Read(fileName);
        const size_t body = html.rfind("</BODY>");
        ASSERT_NE(body, std::string::npos) << html;
        html.insert(body, kMeasure);
        // The copy lies beside the exported page, so relative picture addresses lead to the same
        // files.
        const std::string measured = m_site.output + "/measured-" + fileName;
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the browser opens it.
        std::ofstream(measured, std::ios::binary) << html;
        const std::string dom =
            RunChromium("file://" + measured, m_site.folder / "profile", m_site.folder / "dom.txt");
        // The script builds its block with createElement, so its own source does not match this
        // tag. The tag is 17 characters long, which is the offset used below.
        const size_t start = dom.find("<pre id=\"result\">"), end = dom.find("</pre>");
        ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << dom;
        std::istringstream lines(dom.substr(start + 17, end - start - 17));
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream in(line);
            std::string kind;
            in >> kind;
            if (kind == "TEXT") {
                Shown shown;
                in >> shown.left >> shown.top >> shown.width >> shown.fontSize >> shown.family >> shown.text;
                // The dump writes the & of the shown text as &amp;, so "Second_&amp;_big" is
                // turned back into "Second_&_big".
                for (size_t at = shown.text.find("&amp;"); at != std::string::npos;
                     at = shown.text.find("&amp;"))
                    shown.text.replace(at, 5, "&");
                texts.push_back(shown);
            } else if (kind == "TABLE") {
                in >> originLeft >> originTop;
            } else if (kind == "IMG") {
                std::string name;
                int width = 0;
                in >> name >> width;
                pictures[name] = width;
            }
        }
        // The script prints TABLE after the TEXT lines, so the origin is known only once the lines
        // are read. Without a table it stays 0, 0 and the positions do not change.
        for (Shown& shown : texts) {
            shown.left -= originLeft;
            shown.top -= originTop;
        }
    }

    exporttest::ExportSite m_site;
};

TEST_F(TextInBrowser, TextShowsWhereItsObjectStands) {
    std::filesystem::create_directories(GetPath(PATH_UPLOAD).str() + "/image");
    const std::string images = GetSiteImageFolder(FALSE).str();
    {
        std::ofstream png(images + "dot.png", std::ios::binary);
        png.write(reinterpret_cast<const char*>(kPixel), sizeof kPixel);
    }
    for (BOOL tables : {FALSE, TRUE}) {
        SCOPED_TRACE(tables ? "table layout" : "positioned layout");
        m_site.project.tables = tables;
        m_site.project.pages.clear();
        CTolvekDoc page;
        const std::string fileName = tables ? "table.html" : "index.html";
        m_site.AddPage(page, "Home", fileName.c_str());
        auto* first = new CTextObject(CRect(40, 60, 300, 100));
        first->LoadHTML(("<DIV style=\"FONT-SIZE: 14pt; FONT-FAMILY: Liberation Serif\">Hello <B>there</B> "
                         "<IMG src=\"" +
                         images + "dot.png\"></DIV>")
                            .c_str());
        page.InsertObject(first);
        auto* second = new CTextObject(CRect(100, 200, 400, 240));
        second->LoadHTML("<DIV style=\"FONT-SIZE: 10pt; FONT-FAMILY: Liberation Sans\"><P>Second &amp; "
                         "<FONT size=5>big</FONT></P></DIV>");
        page.InsertObject(second);

        std::vector<Shown> texts;
        std::map<std::string, int> pictures;
        Show(page, fileName, texts, pictures);
        ASSERT_EQ(texts.size(), 2u);
        // The last underscore is the space before the picture; the picture itself adds no text.
        EXPECT_EQ(texts[0].text, "Hello_there_");
        // CSS counts 96 pixels to 72 points: 14 * 96 / 72 = 18.6667.
        EXPECT_EQ(texts[0].fontSize, "18.6667px"); // 14pt
        EXPECT_EQ(texts[0].family, "\"Liberation_Serif\"");
        EXPECT_EQ(texts[0].left, 40);
        EXPECT_EQ(texts[0].top, 60);
        EXPECT_EQ(texts[1].text, "Second_&_big");
        EXPECT_EQ(texts[1].left, 100);
        EXPECT_EQ(texts[1].top, 200);
        // operator[] gives 0 for a name that was not reported, and naturalWidth is 0 for a picture
        // that failed to load, so both cases fail here. The loaded pixel gives 1.
        EXPECT_EQ(pictures["dot.png"], 1) << "the text's picture does not load";
    }
}

} // namespace
