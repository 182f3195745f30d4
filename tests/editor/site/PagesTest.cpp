// The project's pages: their output file names, renaming, deleting and moving, the modified flags the
// project keeps for them, releasing a page when its window closes, and the settings every page takes.
#include "SiteTestSupport.h"

#include <functional>

using namespace sitetest;

namespace {

// The pages are made in the order given, so a name's position in the list is its page index. A
// failed ASSERT leaves only this helper, not the test that called it.
void MakePages(CWebSiteDoc& project, std::initializer_list<const char*> names) {
    ASSERT_TRUE(project.OnNewDocument());
    for (const char* name : names)
        ASSERT_TRUE(project.CreateNewPage(name));
    // Making pages may mark the project. Clearing the flag last lets a test put any later mark
    // down to its own steps.
    project.SetModifiedFlag(FALSE);
}

// Copies the names into plain strings, so that one EXPECT_EQ compares both the count and the
// order.
std::vector<std::string> Names(const CWebSiteDoc& project) {
    std::vector<std::string> names;
    for (int i = 0; i < project.GetPageCount(); ++i)
        names.push_back(project.GetPageName(i).c_str());
    return names;
}

} // namespace

using PagesTest = SiteFixture;

TEST_F(PagesTest, OutputFileNamesFollowTheHomePageTheFramesAndTheBuild) {
    CWebSiteDoc project;
    MakePages(project, {"Home", "Our News"});
    // File names are asked for by page id, not by page name or index, so the ids are fetched
    // first.
    const CString home = project.GetPageIdAt(0);
    const CString news = project.GetPageIdAt(1);
    project.SetHomePage(home);
    // The entries' own defaults: ".html" on the web, ".htm" in the preview.
    project.SetAllPageFileTypes(0, 1);
    // The rows share one project and each setUp lasts for the rows after it, so their order
    // matters. Building for the web, set in row two, still gives ".html" at the end; the table
    // layout set in row five makes kind 1 answer "Home.html" while kind 0 stays at "default.html".
    struct {
        const char* what;
        std::function<void()> setUp;
        CString id;
        int kind;
        const char* expected;
    } cases[] = {
        {"home page previewed", [] {}, home, 0, "index.htm"},
        {"home page for the web", [&] { project.SetBuildingForWeb(TRUE); }, home, 0, "index.html"},
        {"named default", [&] { project.SetHomePageKind(1); }, home, 0, "default.html"},
        {"kind 1, layers and no tables", [] {}, home, 1, "default.html"},
        {"kind 1, both layouts", [&] { project.SetUseTableLayout(TRUE); }, home, 1, "Home.html"},
        {"kind 0, both layouts", [] {}, home, 0, "default.html"},
        {"kind 2", [] {}, home, 2, "[ Home ].html"},
        {"kind 3", [] {}, news, 3, "Our News"},
        {"another page, made web-safe", [] {}, news, 0, "Our_News.html"},
        {"frames give the home page its own name",
         [&] {
             // With a header frame in use, kind 0 no longer gives the home page "default.html" but
             // a name made from its own, "Home.html".
             project.GetFrameSettings().SetHeader(TRUE);
             project.GetFrameSettings().SetHeaderPage("Our News");
         },
         home, 0, "Home.html"},
        {"an empty id", [] {}, CString(), 0, ""},
        {"an id no page has", [] {}, CString("LVXDOCNONE"), 3, ""},
    };
    for (const auto& c : cases) {
        // Run just before its own check and not in a pass beforehand, or the first row would
        // already see the web build and the frames.
        c.setUp();
        EXPECT_STREQ(c.expected, project.GetPageFileName(c.id, c.kind)) << c.what;
    }
}

TEST_F(PagesTest, RenamingNeedsAFreeNameAndTheNewNameStaysWithThePage) {
    CWebSiteDoc project;
    MakePages(project, {"Home", "News", "Contact"});
    // The navigation frame is tied to News before any renaming, so that the end of the test can
    // see whether it follows.
    project.GetFrameSettings().SetNav(TRUE);
    project.GetFrameSettings().SetNavPage("News");
    // A name that another page holds is refused, and so is a page that does not exist. Neither
    // attempt marks the project or changes the list.
    EXPECT_FALSE(project.RenamePage("News", "Contact"));
    EXPECT_FALSE(project.RenamePage("Nothing", "Other"));
    EXPECT_FALSE(project.IsModified());
    EXPECT_EQ((std::vector<std::string>{"Home", "News", "Contact"}), Names(project));

    // An open page takes the name as its title.
    ASSERT_TRUE(project.RenamePage("Home", "Welcome"));
    EXPECT_STREQ("Welcome", project.GetPageDocument(0, FALSE)->GetPageName());
    // A closed page is renamed in the list; it keeps that name when it opens again.
    ASSERT_TRUE(host.ClosePage(project.GetPageDocument(1, FALSE)));
    // Cleared again because the rename of Home may have marked the project. The check below then
    // speaks for the closed page's rename alone.
    project.SetModifiedFlag(FALSE);
    ASSERT_TRUE(project.RenamePage("News", "Latest"));
    EXPECT_TRUE(project.IsModified());
    // TRUE opens the closed page, which shows that the title in the document is the new one as
    // well as the name in the list.
    CTolvekDoc* latest = project.GetPageDocument(1, TRUE);
    ASSERT_NE(nullptr, latest);
    EXPECT_STREQ("Latest", latest->GetPageName());
    EXPECT_STREQ("Latest", project.GetPageName(1));
    // The frame follows its page by id.
    project.GetFrameSettings().RefreshPageNames();
    // Reads the name that RefreshPageNames has just looked up: the frame was given "News" and now
    // answers "Latest".
    EXPECT_STREQ("Latest", project.GetFrameSettings().GetNavPage());
    EXPECT_TRUE(project.GetFrameSettings().IsFramePage("Latest"));
}

TEST_F(PagesTest, DeletingAPageTakesItsStorageAndTheHomePageWithIt) {
    CWebSiteDoc project;
    MakePages(project, {"Home", "News", "Contact"});
    const CString home = project.GetPageIdAt(0);
    const CString news = project.GetPageIdAt(1);
    project.SetHomePage(home);
    ASSERT_TRUE(host.ClosePage(project.GetPageDocument(1, FALSE)));
    // Taken after News was closed, so a window made while deleting it would show as a higher
    // count.
    const int windows = host.windowsMade;

    EXPECT_FALSE(project.DeletePage("Nothing", TRUE));
    // A closed page is not opened just to be closed.
    EXPECT_TRUE(project.DeletePage("News", TRUE));
    EXPECT_EQ(windows, host.windowsMade);
    EXPECT_EQ(nullptr, project.GetStorage()->Root().OpenStorage(news));
    // An open page is closed without being written back.
    AddRect(project.GetPageDocument(0, FALSE), 1, 1, 9, 9);
    // The page now has changes that an ordinary close would write back. Its storage must still be
    // gone after the delete, not made again by the close.
    project.GetPageDocument(0, FALSE)->SetModifiedFlag(TRUE);
    EXPECT_TRUE(project.DeletePage("Home", TRUE));
    EXPECT_EQ(nullptr, project.GetStorage()->Root().OpenStorage(home));
    // The home page id is emptied along with its page, so it does not go on naming a page that has
    // left the list.
    EXPECT_TRUE(project.GetHomePage().IsEmpty());
    EXPECT_EQ(std::vector<std::string>{"Contact"}, Names(project));
    EXPECT_TRUE(project.IsModified());

    // Saves and decodes the project to check that the deletions reach the disk: one page is
    // counted, and neither deleted id has a storage element.
    const std::string path = Site("Left.rnx");
    host.saveAsPaths = {path};
    ASSERT_TRUE(project.OnFileSaveAs());
    // Starts at a value that is not success, so a decoder that never sets it fails the check.
    int status = -1;
    auto fields = DecodeSiteInfo(path, &status);
    ASSERT_EQ(0, status);
    EXPECT_EQ("1", Field(fields, "pages"));
    EXPECT_EQ(0u, fields.count("element storage " + std::string(home)));
    EXPECT_EQ(0u, fields.count("element storage " + std::string(news)));
}

TEST_F(PagesTest, MovingStopsAtTheEndsAndLeavesTheProjectUnmarked) {
    CWebSiteDoc project;
    MakePages(project, {"A", "B", "C"});
    // The first page cannot go up, the last cannot go down, and the indexes 5 and -1 lie outside
    // the list. These four calls change nothing.
    project.MovePageUp(0);
    project.MovePageDown(2);
    project.MovePageUp(5);
    project.MovePageDown(-1);
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), Names(project));
    // Each move swaps two neighbours: taking index 2 up turns A B C into A C B, and taking index 0
    // down then gives C A B.
    project.MovePageUp(2);
    EXPECT_EQ((std::vector<std::string>{"A", "C", "B"}), Names(project));
    project.MovePageDown(0);
    EXPECT_EQ((std::vector<std::string>{"C", "A", "B"}), Names(project));
    EXPECT_FALSE(project.IsModified());
}

TEST_F(PagesTest, TheProjectKeepsTheModifiedStateOfItsPages) {
    CWebSiteDoc project;
    MakePages(project, {"A", "B"});
    CTolvekDoc* a = project.GetPageDocument(0, FALSE);
    EXPECT_FALSE(a->IsModified()) << "a page of a project never reports itself modified";
    EXPECT_FALSE(project.IsPageModified(a));
    // Set on the page but kept by the project: IsPageModified and the page's GetModifiedState both
    // show it, and the project itself now counts as modified.
    a->SetModifiedFlag(TRUE);
    EXPECT_TRUE(project.IsPageModified(a));
    EXPECT_TRUE(a->GetModifiedState());
    EXPECT_TRUE(project.IsModified());
    CTolvekDoc outside;
    // A document that is not in the list is reported as modified, and clearing its flag through
    // the project has no effect. ReleasePage likewise refuses it, and null as well.
    EXPECT_TRUE(project.IsPageModified(&outside));
    project.SetPageModified(&outside, FALSE);
    EXPECT_TRUE(project.IsPageModified(&outside));
    EXPECT_FALSE(project.ReleasePage(&outside));
    EXPECT_FALSE(project.ReleasePage(nullptr));
}

TEST_F(PagesTest, APageThatCannotBeWrittenBackStaysOpenWithItsChanges) {
    CWebSiteDoc project;
    MakePages(project, {"A"});
    // A page whose id cannot name a storage (read from a damaged file elsewhere).
    std::vector<BYTE> stream = PageStreamBytes("LVXDOC-an-id-far-too-long-to-name-a-storage", "Odd");
    auto* odd = new CTolvekDoc;
    {
        // Locals are destroyed in reverse order, so the archive goes before the memory file it
        // reads, and both are gone before the page joins the project.
        CMemFile memory(stream.data(), stream.size());
        CArchive ar(&memory, CArchive::load);
        ar.m_pDocument = odd;
        odd->Serialize(ar);
    }
    // Joins the list after A, which is why index 1 is checked below.
    project.AddPage(odd, FALSE);
    odd->SetModifiedFlag(TRUE);
    // Closing writes the page back first. As that fails, the close is refused, and the page stays
    // loaded and marked so that its changes are not lost.
    EXPECT_FALSE(host.ClosePage(odd));
    EXPECT_TRUE(project.IsPageLoaded(1));
    EXPECT_TRUE(project.IsPageModified(odd));
    // The whole project cannot be saved with it either, and says so.
    host.saveAsPaths = {Site("Odd.rnx")};
    // One page that cannot be written fails the whole save: no file is left at the path, and the
    // user gets a message.
    EXPECT_FALSE(project.OnFileSaveAs());
    EXPECT_FALSE(std::filesystem::exists(Site("Odd.rnx")));
    EXPECT_FALSE(TakeMessages().empty());
    // Deleting it is the way out.
    EXPECT_TRUE(project.DeletePage("Odd", FALSE));
}

TEST_F(PagesTest, AnotherDocumentOfAPageTakesItsPlaceInTheList) {
    CWebSiteDoc project;
    MakePages(project, {"A"});
    CTolvekDoc* first = project.GetPageDocument(0, FALSE);
    // Clone(TRUE) keeps the page id, and AddPage goes by that id. The copy therefore replaces the
    // entry of the first document, and the count stays at 1 instead of growing to 2.
    std::unique_ptr<CTolvekDoc> copy(first->Clone(TRUE));
    copy->SetTitle("A again");
    // The smart pointer gives the copy up before the project takes it in, so that it is not
    // deleted a second time when the test ends.
    CTolvekDoc* second = copy.release();
    project.AddPage(second, FALSE);
    EXPECT_EQ(1, project.GetPageCount());
    EXPECT_EQ(second, project.GetPageDocument(0, FALSE));
    EXPECT_STREQ("A again", project.GetPageName(0));
    EXPECT_EQ(&project, static_cast<CWebSiteDoc*>(second->GetSiteDoc()));
}

TEST_F(PagesTest, ACopyAddedWithoutAWindowOpensFromTheProjectIntoOne) {
    host.trackWindows = true;
    CWebSiteDoc project;
    MakePages(project, {"A"});
    CTolvekDoc* original = project.GetPageDocument(0, FALSE);
    AddRect(original, 5, 5, 50, 50);
    // Duplicate Page: a copy with an id of its own, a document without a window.
    CTolvekDoc* copy = original->Clone(FALSE);
    copy->SetTitle("A copy");
    // The page has a document now but no window, and IsPageLoaded answers FALSE for it.
    ASSERT_TRUE(project.AddPage(copy, TRUE));
    EXPECT_FALSE(project.IsPageLoaded(1));
    const int windows = host.windowsMade;
    ASSERT_TRUE(project.OpenPage(1));
    EXPECT_EQ(windows + 1, host.windowsMade);
    // OpenPage put another document in place of the copy, so from here on the old pointer serves
    // only for comparing addresses. The title and the one rectangle, drawn before cloning, must
    // have come across.
    CTolvekDoc* shown = project.GetPageDocument(1);
    ASSERT_NE(nullptr, shown);
    EXPECT_NE(copy, shown) << "the copy without a window gave way to one with a window";
    EXPECT_TRUE(project.IsPageLoaded(1));
    EXPECT_STREQ("A copy", shown->GetPageName());
    EXPECT_EQ(1, shown->GetObjectList().GetCount());
    EXPECT_EQ(2, project.GetPageCount());
}

TEST_F(PagesTest, ANewPageTakesTheSiteSizesAndTheLinkStyleOfThePreferences) {
    CUserPreferences* prefs = GetUserPreferences();
    // Each colour fills a different byte, so two colours exchanged on the way to the page would
    // show up. The underline flags do the same for hover against the other two.
    prefs->m_crLink = 0x000000AA;
    prefs->m_crVisitedLink = 0x0000BB00;
    prefs->m_crHoverLink = 0x00CC0000;
    prefs->m_bUnvisitedLinkUnderline = 1;
    prefs->m_bHoverLinkUnderline = 0;
    prefs->m_bVisitedLinkUnderline = 1;
    CWebSiteDoc project;
    ASSERT_TRUE(project.OnNewDocument());
    // Index 2 is the 1024 by 768 target. The project's page size and the new page's layout size
    // both follow it.
    project.SetTargetSizeIndex(2);
    project.SetMarginGuides(30, 25);
    ASSERT_TRUE(project.CreateNewPage("Wide"));
    CTolvekDoc* page = project.GetPageDocument(0, FALSE);
    EXPECT_EQ(CSize(1024, 768), project.GetPageSize());
    EXPECT_EQ(CSize(1024, 768), page->GetLayoutSize());
    // Only a lower bound: the page may be wider than its layout, but not narrower.
    EXPECT_GE(page->GetPageSize().cx, 1024);
    // The page's grid comes from the project's margin guides, 30 by 25, set before the page was
    // made.
    EXPECT_EQ(CSize(30, 25), page->GetGrid());
    EXPECT_EQ(0x000000AAu, page->GetLinkColor().GetColor());
    EXPECT_EQ(0x0000BB00u, page->GetVisitedLinkColor().GetColor());
    EXPECT_EQ(0x00CC0000u, page->GetHoverLinkColor().GetColor());
    EXPECT_TRUE(page->GetLinkUnderline());
    EXPECT_FALSE(page->GetHoverLinkUnderline());
    EXPECT_TRUE(page->GetVisitedLinkUnderline());
    // The page is in the project's file at once.
    EXPECT_NE(nullptr, project.GetStorage()->Root().OpenStorage(page->GetPageId()));
    // Being stored already, the new page has nothing left to save.
    EXPECT_FALSE(project.IsPageModified(page));
}

TEST_F(PagesTest, SettingsPushedToAllPagesReachClosedPagesToo) {
    CWebSiteDoc project;
    MakePages(project, {"A", "B", "C"});
    // B, at index 1, is closed while A and C stay open, so both ways of reaching a page are tried.
    ASSERT_TRUE(host.ClosePage(project.GetPageDocument(1, FALSE)));
    project.SetModifiedFlag(FALSE);

    // Marks each entry as modified but does not open B.
    project.ApplySettingsToAllPages();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(project.GetPageEntry(i)->m_bModified) << i;
    EXPECT_FALSE(project.IsPageLoaded(1)) << "a closed page takes the settings when it next opens";

    const int windows = host.windowsMade;
    // Unlike the settings above, the file types go into the closed page at once. B is opened for
    // it and closed again, hence exactly one more window.
    project.SetAllPageFileTypes(5, 3);
    EXPECT_EQ(windows + 1, host.windowsMade);
    EXPECT_FALSE(project.IsPageLoaded(1)) << "the closed page was opened and closed again";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(5, project.GetPageEntry(i)->m_nWebFileType);
        EXPECT_EQ(3, project.GetPageEntry(i)->m_nPreviewFileType);
    }
    // Opens B once more to see that type 5 was stored in the page itself and not just in its list
    // entry.
    CTolvekDoc* b = project.GetPageDocument(1, TRUE);
    EXPECT_EQ(5, b->GetWebFileType());
    EXPECT_EQ(".shtml", project.GetPageEntry(1)->GetPreviewExtension());
}

TEST_F(PagesTest, SettersKeepTheirRules) {
    CWebSiteDoc project;
    ASSERT_TRUE(project.OnNewDocument());
    // Each side is held between 6 and 144 on its own: 3 becomes 6 and 200 becomes 144. This setter
    // leaves the project unmarked.
    project.SetGridSize(3, 200);
    EXPECT_EQ(CSize(6, 144), project.GetGridSize());
    EXPECT_FALSE(project.IsModified());
    // A negative value rejects the pair, not just one side: the valid 10 is dropped too and both
    // guides become 15. Here the project is marked.
    project.SetMarginGuides(-1, 10);
    EXPECT_EQ(CSize(15, 15), project.GetMarginGuides());
    EXPECT_TRUE(project.IsModified());
    // Again the pair falls back together: a width of 0 also discards the height of 500.
    project.SetPageSize(0, 500);
    EXPECT_EQ(CSize(780, 600), project.GetPageSize());
    project.SetHomePage("LVXDOCNOPAGE");
    EXPECT_TRUE(project.GetHomePage().IsEmpty());
    // The characters < > / & and the double quotes are removed and nothing is put in their place.
    // The tags leave their letters behind, and two spaces remain where the ampersand stood.
    project.SetSiteTitle("A <b>bold</b> & \"quoted\" title");
    EXPECT_STREQ("A bboldb  quoted title", project.GetSiteTitle());
    EXPECT_STREQ(project.GetSiteTitle(), project.GetTitle());

    // Indexes 0 to 6 name fixed sizes and 7 gives an empty size. The outside values 9 and -1 fall
    // back to 800 by 600.
    const struct {
        int index;
        CSize size;
    } targets[] = {{0, {640, 480}},  {1, {800, 600}},   {2, {1024, 768}},  {3, {1152, 864}},
                   {4, {1280, 768}}, {5, {1280, 1024}}, {6, {1600, 1200}}, {7, {0, 0}},
                   {9, {800, 600}},  {-1, {800, 600}}};
    for (const auto& t : targets) {
        project.SetTargetSizeIndex(t.index);
        EXPECT_EQ(t.size, project.GetTargetPageSize()) << t.index;
    }
    // A target fits when its width less 20 holds the wanted width. For 700 by 900 that is index 1:
    // 800 - 20 = 780, and the greater height, 900, is kept. 1200 passes over 1152 and gives 1260.
    // 600 gets the full 640, and 2000, too wide for the largest target, keeps its own width with
    // index 6.
    const struct {
        int width, height, index;
        CSize size;
    } fits[] = {{600, 100, 0, {640, 480}},  {700, 900, 1, {780, 900}},   {1000, 10, 2, {1004, 768}},
                {1200, 10, 4, {1260, 768}}, {1500, 10, 6, {1580, 1200}}, {2000, 10, 6, {2000, 1200}}};
    for (const auto& f : fits) {
        // This check comes first because the call also switches the project to the target it
        // picked, which the next line reads back.
        EXPECT_EQ(f.size, project.FitWidthToTargetSize(f.width, f.height)) << f.width;
        EXPECT_EQ(f.index, project.GetTargetSizeIndex()) << f.width;
    }
}
