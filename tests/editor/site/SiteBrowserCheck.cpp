// A built site loaded by a real browser engine (Chromium, headless) from a local web server: every page,
// the frame set with the pages it frames, and each picture load, and nothing the pages ask for is missing.
#include "BrowserSupport.h"
#include "SiteBuildSupport.h"
#include "SiteTestSupport.h"

using namespace browsercheck;
using namespace sitetest;

namespace {

class SiteBrowserCheck : public SiteFixture {};

} // namespace

TEST_F(SiteBrowserCheck, EveryBuiltPageLoadsWithEveryFileItAsksFor) {
    CWebSiteDoc project;
    ASSERT_TRUE(project.OnNewDocument());
    project.SetSiteTitle("Garden Club");
    for (const char* name : {"Home", "News", "Menu"})
        ASSERT_TRUE(project.CreateNewPage(name));
    project.SetAllPageFileTypes(0, 1);
    project.SetHomePage(project.GetPageIdAt(0));
    project.GetFrameSettings().SetNav(TRUE);
    project.GetFrameSettings().SetNavPage("Menu");
    for (const char* name : {"Home", "News"})
        AddStripedPicture(project.GetPageDocByName(name, FALSE), CRect(20, 20, 70, 70));
    const fs::path output = m_root / "www" / "site";
    ASSERT_EQ(project.BuildSite(FALSE, output.c_str(), nullptr, FALSE), 0) << project.GetErrorText();

    WebServer server(output.string());
    ASSERT_NE(server.Port(), 0);
    std::vector<std::string> pages;
    for (const auto& entry : fs::directory_iterator(output))
        if (entry.path().extension() == ".htm" || entry.path().extension() == ".html")
            pages.push_back(entry.path().filename().string());
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(pages, (std::vector<std::string>{"Home.htm", "Menu.htm", "News.htm", "index.html"}));
    for (const std::string& page : pages) {
        const std::string dom = DumpDom("http://127.0.0.1:" + std::to_string(server.Port()) + "/" + page,
                                        (m_root / "profile").string(), (m_root / "dom.txt").string());
        EXPECT_FALSE(dom.empty()) << page;
    }
    std::set<std::string> asked;
    for (const Request& request : server.Requests()) {
        asked.insert(request.path);
        // The browser's own guess at a site icon is the only file a page may lack.
        if (request.path != "/favicon.ico") {
            EXPECT_TRUE(request.status == 200 || request.status == 304)
                << request.path << " " << request.status;
        }
    }
    // The frame set fetched what it frames, and both pages with the picture fetched their copy of it.
    for (const char* expected : {"/index.html", "/Menu.htm", "/Home.htm", "/News.htm"})
        EXPECT_TRUE(asked.count(expected)) << expected;
    for (const char* folder : {"/Home/", "/News/"})
        EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [&](const std::string& path) {
            return path.rfind(folder, 0) == 0;
        })) << folder;
}
