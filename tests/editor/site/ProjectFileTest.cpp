// The project file: what Save writes (read back by python3-olefile and a decoder of our own in Python),
// round trips, the transacted root, the lock, the backup copy, and files that must be refused.
#include "SiteTestSupport.h"

#include "CompoundFileBytes.h"

#include "editor/shell/RecentFileList.h"

#include <functional>
#include <set>
#include <sys/stat.h>

using namespace sitetest;

namespace {

// A new project of three pages with a rectangle each: Home (the home page), News and Contact.
void MakeThreePages(CWebSiteDoc& project) {
    // The ASSERT macros need a function that returns void, and on failure they leave only this
    // helper, not the test that called it.
    ASSERT_TRUE(project.OnNewDocument());
    const char* names[] = {"Home", "News", "Contact"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(project.CreateNewPage(names[i]));
        CTolvekDoc* page = project.GetPageDocument(i, FALSE);
        ASSERT_NE(nullptr, page);
        // Each page's rectangle is shifted by its index, from 10,20,110,70 on Home to 12,22,112,72
        // on Contact, so pages that changed places would be noticed.
        AddRect(page, 10 + i, 20 + i, 110 + i, 70 + i);
        page->SetModifiedFlag(TRUE);
    }
    // The home page is kept by page id, not by name.
    project.SetHomePage(project.GetPageIdAt(0));
}

// Gives the bounds in the order of the object list, so comparing two results also compares the
// order of the objects. A page without objects gives an empty vector.
std::vector<CRect> RectsOf(CTolvekDoc* page) {
    std::vector<CRect> rects;
    // GetNext returns the object at pos and moves pos on; pos becomes null after the last one,
    // which ends the loop.
    for (POSITION pos = page->GetObjectList().GetHeadPosition(); pos;) {
        auto* object = static_cast<CTolvekObj*>(page->GetObjectList().GetNext(pos));
        CRect r;
        object->GetBounds(r, FALSE);
        rects.push_back(r);
    }
    return rects;
}

// The reader reports each storage and stream under the same key, "element". A set drops their
// order, so tests compare what the file holds and not how it is laid out.
std::set<std::string> Elements(const std::multimap<std::string, std::string>& fields) {
    std::set<std::string> elements;
    auto [from, to] = fields.equal_range("element");
    for (auto it = from; it != to; ++it)
        elements.insert(it->second);
    return elements;
}

} // namespace

using ProjectFileTest = SiteFixture;

TEST_F(ProjectFileTest, ASavedProjectIsWhatAnIndependentReaderExpectsFieldByField) {
    CWebSiteDoc project;
    MakeThreePages(project);
    project.SetAuthor("Pat Gardener");
    project.SetSearchKeywords("roses");
    project.SetSearchDescription("The club's site");
    project.SetUsePNG(TRUE);
    project.SetSuppressScriptErrors(FALSE);
    project.SetUploadLocation(FALSE);
    // The two margins differ, as do the two grid steps further down, so values written in the
    // wrong order would show.
    project.SetMarginGuides(22, 11);
    // The colour comes back as hexadecimal text without leading zeros: 0x00102030 is expected as
    // "102030".
    project.SetLinkColor(0x00102030);
    project.SetVisitedLinkColor(0x00405060);
    project.SetCenterPages(TRUE);
    project.SetHostKind(1);
    project.SetTargetSizeIndex(3);
    project.SetGridSize(20, 40);
    project.SetSnapToGrid(TRUE);
    project.SetHomePageKind(1);
    project.SetFileNamingRules(1);
    project.SetBackupFolder("/somewhere/safe");
    project.SetConvertRedFonts(FALSE);
    project.SetKeepThinGraphicsInPlace(TRUE);
    project.SetEmailPagePath("/mail/news.html");
    project.GetAttachedFiles().Add("/files/map.pdf");
    // Only some frame settings are changed. The two switches turned on here are the two ones among
    // the twelve expected in frameSwitches, and the navigation width 125 and footer depth 30 are
    // the values a new project starts with.
    CFrameObject& frames = project.GetFrameSettings();
    frames.SetHeader(TRUE);
    frames.SetHeaderPage("News");
    frames.SetHeaderDepth("95");
    frames.SetNavScrollbars(TRUE);
    frames.SetTitle("Garden frames");
    // Sets both file types for all the pages at once; they appear as the "3 2" in each page line
    // checked at the end.
    project.SetAllPageFileTypes(3, 2);

    const std::string path = Site("My Site.rnx");
    // The host answers the Save As dialog with a path from this list. With nothing left in it the
    // dialog counts as cancelled.
    host.saveAsPaths = {path};
    ASSERT_TRUE(project.OnFileSaveAs());
    EXPECT_STREQ("My Site", project.GetSiteTitle());
    EXPECT_FALSE(project.IsModified());
    struct stat st {};
    ASSERT_EQ(0, ::stat(path.c_str(), &st));
    // The mask keeps the set-user, set-group and sticky bits as well, so the file must have
    // exactly owner read and write and nothing more.
    EXPECT_EQ(0600u, st.st_mode & 07777) << "the file holds page passwords";

    int status = -1;
    auto fields = DecodeSiteInfo(path, &status);
    ASSERT_EQ(0, status) << Field(fields, "refused");
    // Builds the full list of storages and streams the file may hold. The set comparison below
    // then fails for a missing element and for an extra one.
    std::set<std::string> expected = {"storage WebSiteInternalInfo"};
    for (int i = 0; i < 3; ++i) {
        std::string id = project.GetPageIdAt(i).c_str();
        expected.insert("storage " + id);
        auto stream = Elements(fields);
        // A stream's line goes on after its name with text the test does not know beforehand, so
        // it is found by its beginning and the whole line is then added to the expected set. The
        // space closing the prefix stops a longer name from matching.
        auto found = std::find_if(stream.begin(), stream.end(), [&](const std::string& e) {
            return e.rfind("stream " + id + "/" + id + " ", 0) == 0;
        });
        ASSERT_NE(stream.end(), found) << id;
        expected.insert(*found);
    }
    auto info = Elements(fields);
    auto infoStream = std::find_if(info.begin(), info.end(), [](const std::string& e) {
        return e.rfind("stream WebSiteInternalInfo/WebSiteInternalInfo ", 0) == 0;
    });
    ASSERT_NE(info.end(), infoStream);
    expected.insert(*infoStream);
    EXPECT_EQ(expected, Elements(fields));

    // The values are compared as the text the reader prints, with strings in quotes. The home page
    // is the exception to the fixed texts, since page ids are given out while the test runs.
    const std::pair<const char*, std::string> values[] = {
        {"version", "24"},
        {"title", "\"My Site\""},
        {"reserved1", "0"},
        {"author", "\"Pat Gardener\""},
        {"keywords", "\"roses\""},
        {"description", "\"The club's site\""},
        {"html40", "1"},
        {"png", "1"},
        {"tables", "0"},
        {"suppress", "0"},
        {"uploadAsRoot", "0"},
        {"pageSize", "800 600"},
        {"margins", "22 11"},
        {"autoSize", "1"},
        {"link", "102030"},
        {"visited", "405060"},
        {"home", "\"" + std::string(project.GetPageIdAt(0)) + "\""},
        {"pages", "3"},
        {"frameVersion", "2"},
        {"frameSwitches", "0 0 0 0 0 0 0 0 1 0 1 0"},
        {"navWidth", "\"125\""},
        {"headerDepth", "\"95\""},
        {"footerDepth", "\"30\""},
        {"footerPage", "\"\""},
        {"headerPage", "\"News\""},
        {"navPage", "\"\""},
        {"frameTitle", "\"Garden frames\""},
        {"reserved3", "0"},
        {"center", "1"},
        {"host", "1"},
        {"target", "3"},
        {"grid", "20 40"},
        {"snap", "1"},
        {"homeKind", "1"},
        {"naming", "1"},
        {"backupFolder", "\"/somewhere/safe\""},
        {"backupOn", "0"},
        {"red", "0"},
        {"yellow", "1"},
        {"keepThin", "1"},
        {"reserved2", "1"},
        {"emailPath", "\"/mail/news.html\""},
        {"attachedCount", "1"},
        {"attached", "\"/files/map.pdf\""},
    };
    for (const auto& [name, value] : values)
        EXPECT_EQ(value, Field(fields, name)) << name;
    std::vector<std::string> pages;
    // Equal keys in a multimap keep the order in which they were inserted, so the lines can be
    // matched with the pages by index.
    auto [from, to] = fields.equal_range("page");
    for (auto it = from; it != to; ++it)
        pages.push_back(it->second);
    ASSERT_EQ(3u, pages.size());
    const char* names[] = {"Home", "News", "Contact"};
    // The leading 1 says that the page was open at the save; 3 and 2 are the file types set above.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ("1 \"" + std::string(names[i]) + "\" \"" + std::string(project.GetPageIdAt(i)) + "\" 3 2 1",
                  pages[static_cast<size_t>(i)]);
    std::string consumed = Field(fields, "consumed");
    size_t space = consumed.find(' ');
    EXPECT_EQ(consumed.substr(0, space), consumed.substr(space + 1)) << "every byte of the record is a field";
}

TEST_F(ProjectFileTest, ThreePagesWithFramesAndAttachedFilesComeBackFieldByField) {
    const std::string path = Site("Club.rnx");
    // The ids and rectangles are collected outside the block, because the first project has to be
    // gone before its file is opened by a second one.
    std::vector<CString> ids;
    std::vector<std::vector<CRect>> rects;
    {
        CWebSiteDoc project;
        MakeThreePages(project);
        CTolvekDoc* news = project.GetPageDocument(1, FALSE);
        news->SetPageTitle("Latest news");
        news->SetPassword("s3cret");
        news->SetKeywords("events");
        CFrameObject& frames = project.GetFrameSettings();
        frames.SetHeader(TRUE);
        frames.SetHeaderPage("Home");
        frames.SetNav(TRUE);
        frames.SetNavPage("News");
        frames.SetNavWidth("180");
        frames.SetFooter(TRUE);
        frames.SetFooterPage("Contact");
        frames.SetFooterResizable(TRUE);
        project.GetAttachedFiles().Add("/files/a.pdf");
        project.GetAttachedFiles().Add("/files/b.zip");
        project.SetAuthor("Pat");
        for (int i = 0; i < 3; ++i) {
            ids.push_back(project.GetPageIdAt(i));
            // Taken while all three pages are open, since the contact page is closed just below.
            rects.push_back(RectsOf(project.GetPageDocument(i, FALSE)));
        }
        // The contact page is closed before the save: it is copied from the project, not rewritten.
        ASSERT_TRUE(host.ClosePage(project.GetPageDocument(2, FALSE)));
        host.saveAsPaths = {path};
        ASSERT_TRUE(project.OnFileSaveAs());
        project.OnCloseDocument();
        EXPECT_TRUE(project.IsClosed());
        EXPECT_TRUE(TakeMessages().empty()) << "a saved project closes without a question";
    }

    CWebSiteDoc project;
    ASSERT_TRUE(project.OnOpenDocument(path.c_str()));
    EXPECT_FALSE(project.IsModified());
    EXPECT_STREQ(path.c_str(), project.GetProjectPath());
    EXPECT_STREQ("Club", project.GetSiteTitle());
    EXPECT_STREQ("Pat", project.GetAuthor());
    ASSERT_EQ(3, project.GetPageCount());
    const char* names[] = {"Home", "News", "Contact"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(names[i], project.GetPageName(i));
        // Pages keep their ids through a save and a load; the home page and the frame pages depend
        // on that.
        EXPECT_EQ(ids[static_cast<size_t>(i)], project.GetPageIdAt(i));
        // With the opening preference off only the first page, open at the save, opens again.
        EXPECT_EQ(i == 0, project.IsPageLoaded(i) != 0) << names[i];
        // TRUE loads a page that is not open, so the check of which pages opened by themselves has
        // to come before this call.
        CTolvekDoc* page = project.GetPageDocument(i, TRUE);
        ASSERT_NE(nullptr, page);
        // For Contact this also proves the copy made without rewriting, as that page was closed at
        // the save.
        EXPECT_EQ(rects[static_cast<size_t>(i)], RectsOf(page)) << names[i];
        EXPECT_STREQ(names[i], page->GetPageName());
    }
    CTolvekDoc* news = project.GetPageDocument(1, FALSE);
    EXPECT_STREQ("Latest news", news->GetPageTitle());
    EXPECT_STREQ("s3cret", news->GetPassword());
    EXPECT_STREQ("events", news->GetKeywords());
    EXPECT_EQ(ids[0], project.GetHomePage());
    const CFrameObject& frames = project.GetFrameSettings();
    EXPECT_TRUE(frames.HasHeader() && frames.HasNav() && frames.HasFooter());
    EXPECT_STREQ("Home", frames.GetHeaderPage());
    // The navigation page was set by its name, News, and is found here by the id of that page.
    EXPECT_EQ(ids[1], frames.GetNavPageId());
    EXPECT_STREQ("Contact", frames.GetFooterPage());
    EXPECT_STREQ("180", frames.GetNavWidth());
    EXPECT_TRUE(frames.IsFooterResizable());
    ASSERT_EQ(2, project.GetAttachedFiles().GetSize());
    EXPECT_STREQ("/files/b.zip", project.GetAttachedFiles()[1]);
    // The newest project stands first in the recent list.
    EXPECT_EQ(path, std::string((*GetUserPreferences()->GetRecentFileList())[0]));
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ProjectFileTest, AClosedPageGoesIntoTheProjectButOnlySaveWritesTheDiskAndNoKeepsTheFile) {
    const std::string path = Site("Club.rnx");
    CWebSiteDoc project;
    MakeThreePages(project);
    host.saveAsPaths = {path};
    ASSERT_TRUE(project.OnFileSaveAs());
    // The bytes on disk after the first save, against which each later step is compared.
    const std::vector<BYTE> saved = FileBytes(path);

    // Editing and closing a page writes it into the open project, not onto the disk.
    CTolvekDoc* news = project.GetPageDocument(1, FALSE);
    // A second rectangle on News tells the two states apart: one rectangle in the saved file, two
    // in the open project.
    AddRect(news, 200, 200, 300, 260);
    news->SetModifiedFlag(TRUE);
    // Changing a page is enough to make the whole project count as changed.
    EXPECT_TRUE(project.IsModified());
    ASSERT_TRUE(host.ClosePage(news));
    EXPECT_FALSE(project.IsPageLoaded(1));
    EXPECT_EQ(saved, FileBytes(path));
    // The page is no longer loaded, so TRUE has to read it back from the open project's storage,
    // where closing put it.
    ASSERT_EQ(2u, RectsOf(project.GetPageDocument(1, TRUE)).size())
        << "the page was written into the project";

    // Close, answering No: the file is exactly as it was saved.
    prompts.Answer(IDNO);
    project.OnCloseDocument();
    EXPECT_TRUE(project.IsClosed());
    std::vector<std::string> asked = TakeMessages();
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ("Save the Project \"Club\" before closing?", asked[0]);
    EXPECT_EQ(saved, FileBytes(path));
    EXPECT_EQ(0, project.GetPageCount());

    // The same object is used again after closing. With one rectangle on News it shows that the
    // edit answered with No is gone.
    ASSERT_TRUE(project.OnOpenDocument(path.c_str()));
    EXPECT_EQ(1u, RectsOf(project.GetPageDocument(1, TRUE)).size());

    // Save puts the change on disk; Cancel keeps the project open.
    AddRect(project.GetPageDocument(1, FALSE), 200, 200, 300, 260);
    project.GetPageDocument(1, FALSE)->SetModifiedFlag(TRUE);
    // Cancel must stop the closing entirely: the project stays open with its three pages, and the
    // save that follows still works.
    prompts.Answer(IDCANCEL);
    project.OnCloseDocument();
    EXPECT_FALSE(project.IsClosed());
    EXPECT_EQ(3, project.GetPageCount());
    ASSERT_TRUE(project.OnFileSave());
    EXPECT_NE(saved, FileBytes(path));
    EXPECT_FALSE(project.IsModified());
}

TEST_F(ProjectFileTest, TheOpenProjectIsLockedAgainstASecondEditor) {
    const std::string path = Site("Club.rnx");
    CWebSiteDoc first;
    MakeThreePages(first);
    host.saveAsPaths = {path};
    ASSERT_TRUE(first.OnFileSaveAs());
    // Empties the message list, so the single message counted below belongs to the second project.
    TakeMessages();

    CWebSiteDoc second;
    EXPECT_FALSE(second.OnOpenDocument(path.c_str()));
    std::vector<std::string> shown = TakeMessages();
    ASSERT_EQ(1u, shown.size());
    EXPECT_NE(std::string::npos, shown[0].find("Club.rnx"));
    EXPECT_NE(std::string::npos, shown[0].find("open in another Vantrel window"));
    // Nor can it save over it.
    CWebSiteDoc third;
    // The third project was never opened from the file, so this covers the lock on the way out as
    // well as on the way in.
    MakeThreePages(third);
    host.saveAsPaths = {path};
    EXPECT_FALSE(third.OnFileSaveAs());
    EXPECT_EQ(3, first.GetPageCount());
    // Closing the first project frees the lock. The second object, refused a moment ago, can then
    // open the file, so a refusal leaves it usable.
    first.OnCloseDocument();
    EXPECT_TRUE(second.OnOpenDocument(path.c_str()));
}

TEST_F(ProjectFileTest, BadFilesAreRefusedNamingTheFileAndTheOpenProjectStaysOpen) {
    const std::string good = Site("Good.rnx");
    // A record for two pages that agrees with the storages below. Each bad file differs from it in
    // one respect, so a refusal can be put down to that difference.
    RecordFields f;
    f.home = "LVXDOCA1";
    f.pages = {{0, "Home", "LVXDOCA1", 0, 1, 1}, {0, "News", "LVXDOCA2", 0, 1, 1}};
    f.headerPage = "Home";
    f.navPage = "News";
    // Each entry gives the storage's name, the id of the page held in it and the page's name. The
    // first two are equal in a current file.
    const std::vector<StoredPage> pages = {{"LVXDOCA1", "LVXDOCA1", "Home"},
                                           {"LVXDOCA2", "LVXDOCA2", "News"}};
    WriteProjectFile(good, BuildRecord(f), pages);
    // These bytes are the raw material for the cases that damage the file itself, and are compared
    // with the file again at the end.
    const std::vector<BYTE> goodBytes = FileBytes(good);

    RecordFields newer = f;
    // One above 24, the version that Save writes.
    newer.version = 25;
    RecordFields ghost = f;
    // The list now names three pages while the file is still given storages for two.
    ghost.pages.push_back({0, "Ghost", "LVXDOCA3", 0, 1, 1});
    RecordFields twice = f;
    // Both entries carry one id, so the second storage is left without an entry in the list.
    twice.pages[1].id = "LVXDOCA1";
    auto truncated = goodBytes;
    truncated.resize(goodBytes.size() / 2);

    // Each case is a function that writes its bad file at the given path. std::function lets
    // lambdas with different captures share one array.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"not a compound file",
         [](const std::string& p) {
             WriteBytes(p, {'n', 'o', 'p', 'e'});
         }},
        {"truncated", [&](const std::string& p) { WriteBytes(p, truncated); }},
        {"a newer record", [&](const std::string& p) { WriteProjectFile(p, BuildRecord(newer), pages); }},
        {"a page list naming a page that does not exist",
         [&](const std::string& p) { WriteProjectFile(p, BuildRecord(ghost), pages); }},
        {"a page storage missing",
         [&](const std::string& p) { WriteProjectFile(p, BuildRecord(f), {pages[0]}); }},
        {"one page listed twice",
         [&](const std::string& p) { WriteProjectFile(p, BuildRecord(twice), pages); }},
        {"a storage holding another page",
         [&](const std::string& p) {
             // The storage has the name the page list expects, but the page inside it has another
             // id, so finding the storage is not enough.
             WriteProjectFile(p, BuildRecord(f), {pages[0], {"LVXDOCA2", "LVXDOCA9", "News"}});
         }},
        {"no site information",
         [&](const std::string& p) {
             // A well-formed compound file that simply lacks the WebSiteInternalInfo storage.
             auto file = CCompoundFile::Create(p.c_str());
             file->Root().CreateStorage("Other").WriteStream("Other", {1, 2, 3});
             file->Commit();
         }},
        {"a stream that claims more bytes than it holds",
         [&](const std::string& p) {
             WriteBytes(p, cfbbytes::WithStreamSize(goodBytes, "LVXDOCA2", 100000));
         }},
        {"two page storages of one name",
         [&](const std::string& p) {
             // After the renaming, two storages are called LVXDOCA1 and none LVXDOCA2.
             WriteBytes(p, cfbbytes::WithStorageRenamed(goodBytes, "LVXDOCA2", "LVXDOCA1"));
         }},
        {"a site-information record cut short",
         [&](const std::string& p) {
             auto record = BuildRecord(f);
             // Only the record loses its last three bytes. The compound file around it stays
             // whole, so the shortage has to be noticed while the record is read.
             record.resize(record.size() - 3);
             WriteProjectFile(p, record, pages);
         }},
    };

    CWebSiteDoc project;
    MakeThreePages(project);
    const std::string mine = Site("Mine.rnx");
    host.saveAsPaths = {mine};
    ASSERT_TRUE(project.OnFileSaveAs());
    // An unsaved second rectangle on Home, which must survive all the refusals below.
    AddRect(project.GetPageDocument(0, FALSE), 1, 1, 5, 5);
    project.GetPageDocument(0, FALSE)->SetModifiedFlag(TRUE);
    TakeMessages();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bad = Site("Bad.rnx");
        c.make(bad);
        // Refusing a file must not change it, so its bytes are compared before and after the
        // attempt.
        const std::vector<BYTE> before = FileBytes(bad);
        EXPECT_FALSE(project.OnOpenDocument(bad.c_str()));
        std::vector<std::string> shown = TakeMessages();
        ASSERT_FALSE(shown.empty());
        // Only the last message has to name the file; others may come before it.
        EXPECT_NE(std::string::npos, shown.back().find("Bad.rnx")) << shown.back();
        EXPECT_EQ(before, FileBytes(bad));
        // The project that was open is still open, unchanged, under its own name.
        EXPECT_STREQ(mine.c_str(), project.GetProjectPath());
        ASSERT_EQ(3, project.GetPageCount());
        EXPECT_STREQ("Home", project.GetPageName(0));
        // Two rectangles: the edit that was never saved is still in memory.
        EXPECT_EQ(2u, RectsOf(project.GetPageDocument(0, FALSE)).size());
        EXPECT_TRUE(project.IsModified());
        // And the refused file is not left locked.
        try {
            // Opening may well fail, as some of these files are damaged. The one failure not
            // accepted is the lock, which would mean that the refused attempt still holds the
            // file.
            CCompoundFile::Open(bad.c_str());
        } catch (const CStorageException& e) {
            EXPECT_NE(CStorageException::locked, e.m_cause);
        }
        std::filesystem::remove(bad);
    }
    // Saving now shows that the project can still write its own file after all the refused ones.
    ASSERT_TRUE(project.OnFileSave());
    CWebSiteDoc reread;
    // Closed before the reread, because an open project keeps its file locked.
    project.OnCloseDocument();
    ASSERT_TRUE(reread.OnOpenDocument(mine.c_str()));
    EXPECT_EQ(2u, RectsOf(reread.GetPageDocument(0, TRUE)).size());
    EXPECT_EQ(goodBytes, FileBytes(good));
}

TEST_F(ProjectFileTest, AMissingFileIsReportedAndNothingChanges) {
    CWebSiteDoc project;
    MakeThreePages(project);
    EXPECT_FALSE(project.OnOpenDocument(Site("Nowhere.rnx").c_str()));
    // The host is told the file's name without its folder, through a report of its own.
    EXPECT_EQ(std::vector<std::string>{"Nowhere.rnx"}, host.notFound);
    EXPECT_EQ(3, project.GetPageCount());
}

TEST_F(ProjectFileTest, OpeningAnotherProjectAsksAboutTheChangedOneFirst) {
    const std::string other = Site("Other.rnx");
    {
        // This project only leaves a saved file behind. It is destroyed at the end of the block,
        // so its lock cannot stand in the way of the opening below.
        CWebSiteDoc project;
        MakeThreePages(project);
        host.saveAsPaths = {other};
        ASSERT_TRUE(project.OnFileSaveAs());
    }
    CWebSiteDoc project;
    MakeThreePages(project);
    // Marks the project by a value that exists nowhere on disk, so it is easy to see whether it is
    // still the same project after Cancel.
    project.SetAuthor("Unsaved");
    prompts.Answer(IDCANCEL);
    EXPECT_FALSE(project.OnOpenDocument(other.c_str()));
    EXPECT_STREQ("Unsaved", project.GetAuthor());
    EXPECT_TRUE(project.GetProjectPath().IsEmpty());
    // With No the changes are dropped and the other project takes this one's place.
    prompts.Answer(IDNO);
    EXPECT_TRUE(project.OnOpenDocument(other.c_str()));
    EXPECT_STREQ("Other", project.GetSiteTitle());
}

TEST_F(ProjectFileTest, AProjectOfVersion13MovesEachPageToAStorageNamedByItsId) {
    const std::string path = Site("Old.rnx");
    RecordFields f;
    // In this version a page's storage has the page's name, while the page list and the page
    // itself already carry the id.
    f.version = 13;
    f.home = "LVXDOCB1";
    f.pages = {{0, "Home", "LVXDOCB1", 0, 1, 1}, {0, "What's New", "LVXDOCB2", 0, 1, 1}};
    WriteProjectFile(path, BuildRecord(f),
                     {{"Home", "LVXDOCB1", "Home"}, {"What's New", "LVXDOCB2", "What's New"}});

    CWebSiteDoc project;
    ASSERT_TRUE(project.OnOpenDocument(path.c_str()));
    EXPECT_EQ(1, host.conversionQuestions);
    // The conversion happens in the open project only. It counts as changed because the disk keeps
    // the old form until Save.
    EXPECT_TRUE(project.IsModified());
    // Looks at the open project's own storage, before anything is saved.
    const CStorage& root = project.GetStorage()->Root();
    EXPECT_EQ(nullptr, root.OpenStorage("Home"));
    EXPECT_EQ(nullptr, root.OpenStorage("What's New"));
    ASSERT_NE(nullptr, root.OpenStorage("LVXDOCB2"));
    // The stream inside has to be named by the id as well, not only the storage around it.
    EXPECT_NE(nullptr, root.OpenStorage("LVXDOCB2")->OpenStream("LVXDOCB2"));
    // The rectangle shows that the page's content moved along with the name.
    EXPECT_EQ(1u, RectsOf(project.GetPageDocument(1, TRUE)).size());
    ASSERT_TRUE(project.OnFileSave());

    int status = -1;
    auto fields = DecodeSiteInfo(path, &status);
    ASSERT_EQ(0, status);
    EXPECT_EQ("24", Field(fields, "version"));
    // Streams are left out here. The exact set of storages proves that those named after pages are
    // gone from the saved file too.
    std::set<std::string> storages;
    for (const std::string& e : Elements(fields))
        if (e.rfind("storage ", 0) == 0)
            storages.insert(e);
    EXPECT_EQ((std::set<std::string>{"storage LVXDOCB1", "storage LVXDOCB2", "storage WebSiteInternalInfo"}),
              storages);
}

TEST_F(ProjectFileTest, AFailedSaveAsNeverRemovesAFileAndLeavesThePagesChanged) {
    CWebSiteDoc project;
    MakeThreePages(project);
    // A folder stands where the file would go.
    const std::string folder = Site("Taken.rnx");
    // A folder at the target path makes the save fail at a place where an overwrite would cost the
    // user something.
    std::filesystem::create_directory(folder);
    // With a file inside, the test also notices a folder that was removed and made again.
    WriteBytes(folder + "/keep.txt", {'k'});
    host.saveAsPaths = {folder};
    EXPECT_FALSE(project.OnFileSaveAs());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(std::vector<BYTE>{'k'}, FileBytes(folder + "/keep.txt"));
    std::vector<std::string> shown = TakeMessages();
    ASSERT_EQ(1u, shown.size());
    EXPECT_NE(std::string::npos, shown[0].find("Taken.rnx"));
    // After a failed save the project and its pages must still count as changed, or their edits
    // could later be closed without a question.
    EXPECT_TRUE(project.IsModified());
    EXPECT_TRUE(project.IsPageModified(project.GetPageDocument(0, FALSE)));
    EXPECT_TRUE(project.GetProjectPath().IsEmpty());

    // Cancelling the dialog saves nothing.
    EXPECT_FALSE(project.OnFileSaveAs());
    // A later Save As into a good place works, and nothing else was left in the folder.
    host.saveAsPaths = {Site("Good.rnx")};
    ASSERT_TRUE(project.OnFileSaveAs());
    std::set<std::string> left;
    // Lists the whole folder, so that a temporary file left by either attempt would show.
    for (auto& e : std::filesystem::directory_iterator(m_sites))
        left.insert(e.path().filename().string());
    EXPECT_EQ((std::set<std::string>{"Good.rnx", "Taken.rnx"}), left);
}

TEST_F(ProjectFileTest, TheSuggestedNameIsTheSiteTitleCutAtItsFirstMarkInTheLastFolder) {
    GetUserPreferences()->SetLastDir(m_sites.c_str(), FALSE);
    CWebSiteDoc project;
    MakeThreePages(project);
    // The first mark is the space: "Garden Club-2024" is cut to "Garden", and the extension makes
    // it Garden.rnx.
    project.SetSiteTitle("Garden Club-2024");
    // No path is scripted, so the dialog is cancelled and nothing is saved, but the host has
    // already noted the name suggested.
    EXPECT_FALSE(project.OnFileSaveAs());
    ASSERT_EQ(1u, host.suggested.size());
    EXPECT_EQ(Site("Garden.rnx"), host.suggested[0]);
}

TEST_F(ProjectFileTest, APlainSaveMakesTheBackupCopyAsTheSettingsSay) {
    const std::string path = Site("Club.rnx");
    // Not created here, because the save has to make it. Its parent exists, whereas the a/b/c of
    // the last case lacks its parents too, and that folder is reported as missing.
    const std::string backups = (m_root / "backups").string();
    // In the project's own folder a copy of the same name would overwrite the project, so there
    // Club.rnx becomes ClubBU.rnx.
    struct {
        const char* what;
        std::string folder;
        std::string expectedFile; // empty: none made
        std::string message;      // part of the message shown, empty: none
    } cases[] = {
        {"a folder elsewhere, made on the way", backups, backups + "/Club.rnx", ""},
        {"the project's own folder", m_sites.string(), Site("ClubBU.rnx"), ""},
        {"no folder", "", "", "you haven't specified a location"},
        {"a folder that cannot be made", (m_root / "a/b/c").string(), "",
         "The folder to backup to doesn't exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CWebSiteDoc project;
        MakeThreePages(project);
        project.SetBackupOnSave(TRUE);
        project.SetBackupFolder(c.folder.c_str());
        host.saveAsPaths = {path};
        ASSERT_TRUE(project.OnFileSaveAs());
        EXPECT_TRUE(TakeMessages().empty()) << "Save As makes no backup";
        // A change made after Save As, by which the copy can be told from the first version of the
        // file.
        project.SetAuthor("changed");
        // The save succeeds in each case, also when no backup could be made; the backup then only
        // causes a message.
        ASSERT_TRUE(project.OnFileSave());
        std::vector<std::string> shown = TakeMessages();
        if (c.message.empty()) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(1u, shown.size());
            EXPECT_NE(std::string::npos, shown[0].find(c.message)) << shown[0];
        }
        if (!c.expectedFile.empty()) {
            int status = -1;
            auto fields = DecodeSiteInfo(c.expectedFile, &status);
            ASSERT_EQ(0, status) << c.expectedFile;
            // The copy already holds the new author, so it shows the file after the save and not
            // the version it replaced.
            EXPECT_EQ("\"changed\"", Field(fields, "author"));
            EXPECT_EQ(FileBytes(path), FileBytes(c.expectedFile));
        }
        // Closing frees the lock, as the next round saves to the same path.
        project.OnCloseDocument();
        // The copies are removed after each round, so a later case cannot pass on a file made by
        // an earlier one.
        std::filesystem::remove_all(backups);
        std::filesystem::remove(Site("ClubBU.rnx"));
    }
}

TEST_F(ProjectFileTest, PagesOpenAtSaveTimeOpenAgainAsThePreferenceAndShiftSay) {
    const std::string path = Site("Club.rnx");
    {
        CWebSiteDoc project;
        MakeThreePages(project);
        // News is stored as closed, so it must stay closed in all the cases, whatever the
        // preference says.
        ASSERT_TRUE(host.ClosePage(project.GetPageDocument(1, FALSE)));
        host.saveAsPaths = {path};
        ASSERT_TRUE(project.OnFileSaveAs());
    }
    struct {
        int preference;
        bool shift;
        // The expected state of Home, News and Contact. Home opens each time; Contact, open at the
        // save, opens only with the preference on and Shift up.
        std::vector<bool> open;
    } cases[] = {
        {1, false, {true, false, true}},
        {1, true, {true, false, false}},
        {0, false, {true, false, false}},
    };
    for (const auto& c : cases) {
        // Both the preference and the Shift key are set before the project is opened, since
        // opening is what consults them.
        GetUserPreferences()->m_bReopenPages = c.preference;
        host.shiftDown = c.shift;
        CWebSiteDoc project;
        ASSERT_TRUE(project.OnOpenDocument(path.c_str()));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.open[static_cast<size_t>(i)], project.IsPageLoaded(i) != 0)
                << "page " << i << " preference " << c.preference << " shift " << c.shift;
        project.OnCloseDocument();
    }
}
