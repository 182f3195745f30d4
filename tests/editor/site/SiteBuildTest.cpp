// The site build: the tree a project builds into, how the home page is named, Cancel at every point the
// build looks for it, and the inputs that must fail clearly without harming anything.
#include "SiteTestSupport.h"

#include "SiteBuildSupport.h"

#include "editor/model/page/ObjectServices.h"
#include "editor/model/paths/Paths.h"
#include "editor/shell/PreviewUrl.h"
#include "editor/site/HardDriveFolder.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <sys/resource.h>

using namespace sitetest;

namespace {

std::string ReadText(const fs::path& path) {
    std::vector<BYTE> bytes = FileBytes(path.string());
    return std::string(bytes.begin(), bytes.end());
}

// Every file and folder under the root, relative, folders with a trailing '/'.
std::set<std::string> Tree(const fs::path& root) {
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string name = fs::relative(entry.path(), root).string();
        entries.insert(entry.is_directory() ? name + "/" : name);
    }
    return entries;
}

// A host whose Building Site dialog records what it showed and answers Cancel at the given poll.
class BuildHost : public RecordingHost {
public:
    int cancelAtPoll = 0; // 0: never
    int polls = 0;
    int steps = 0, dialogs = 0, open = 0;
    std::vector<std::string> lines;
    void CreateBuildProgress(int) override {
        ++dialogs;
        ++open;
    }
    void SetBuildProgressText(const char* line1, const char*, const char*) override {
        if (line1)
            lines.push_back(line1);
    }
    void StepBuildProgress() override { ++steps; }
    BOOL PollBuildCancel() override { return ++polls == cancelAtPoll; }
    void DestroyBuildProgress() override { --open; }
    // The Save to Hard Drive picker: the folder chosen (none: cancelled) and the test box.
    std::string chosenFolder;
    BOOL testAfterSaving = FALSE;
    std::vector<std::string> opened;
    BOOL AskBuildFolder(CString& folder, BOOL& test) override {
        folder = chosenFolder.c_str();
        test = testAfterSaving;
        return !chosenFolder.empty();
    }
    void OpenInBrowser(const char* path) override { opened.push_back(path); }
};

// The missing-file question answered from a script; "Locate" gives the path queued with it.
class ScriptedMissingFiles : public IMissingFileService {
public:
    std::deque<std::pair<int, std::string>> answers;
    std::vector<std::string> asked;
    int LocateMissingFile(CTolvekDoc*, CString& path) override {
        asked.push_back(path.c_str());
        if (answers.empty())
            return IDCANCEL;
        auto [answer, located] = answers.front();
        answers.pop_front();
        if (answer == IDOK)
            path = located.c_str();
        return answer;
    }
};

class SiteBuildTest : public SiteFixture {
protected:
    void SetUp() override {
        SiteFixture::SetUp();
        SetProjectHost(&buildHost);
        SetMissingFileService(&missing);
        ASSERT_TRUE(project.OnNewDocument());
        project.SetSiteTitle("Garden Club");
        for (const char* name : {"Home", "News", "Menu"})
            ASSERT_TRUE(project.CreateNewPage(name));
        project.SetAllPageFileTypes(0, 1);
        project.SetHomePage(project.GetPageIdAt(0));
        // One striped picture on two pages.
        for (const char* name : {"Home", "News"}) {
            CTolvekDoc* page = project.GetPageDocByName(name, FALSE);
            ASSERT_NE(page, nullptr);
            AddStripedPicture(page, CRect(20, 20, 70, 70));
        }
        output = GetSiteOutputFolder(FALSE, project.GetSiteTitle(), project.GetFileNamingRules()).c_str();
    }
    void TearDown() override {
        SetMissingFileService(nullptr);
        SiteFixture::TearDown();
    }

    void UseFrames() {
        CFrameObject& frames = project.GetFrameSettings();
        frames.SetNav(TRUE);
        frames.SetNavPage("Menu");
    }
    fs::path Attach(const std::string& relative, const std::string& content) {
        fs::path path = m_root / "files" / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << content;
        project.GetAttachedFiles().Add(path.c_str());
        return path;
    }

    BuildHost buildHost;
    ScriptedMissingFiles missing;
    CWebSiteDoc project;
    fs::path output;
};

} // namespace

TEST_F(SiteBuildTest, AFramedSiteWithASharedPictureAndAttachedFilesBuildsIntoItsTree) {
    UseFrames();
    Attach("a/notes.txt", "first");
    Attach("b/notes.txt", "second");
    fs::path readOnly = Attach("prices.txt", "cheap");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    // A page closed before the build is opened for it and closed again, and the project stays unchanged.
    buildHost.trackWindows = true;
    for (const char* name : {"Home", "News", "Menu"})
        buildHost.windows.insert(project.GetPageDocByName(name, FALSE));
    ASSERT_TRUE(buildHost.ClosePage(project.GetPageDocByName("News", FALSE)));
    for (int i = 0; i < project.GetPageCount(); ++i)
        project.SetEntryModified(i, FALSE);
    project.SetModifiedFlag(FALSE);

    ASSERT_EQ(project.BuildSite(FALSE, nullptr, nullptr), 0) << project.GetErrorText();

    EXPECT_EQ(output.filename(), "Garden_Club");
    const std::set<std::string> tree = Tree(output);
    for (const char* expected : {"Home.htm", "Home/", "News.htm", "News/", "Menu.htm", "Menu/", "SPACER.GIF",
                                 "index.html", "notes.txt", "notes_2.txt", "prices.txt"})
        EXPECT_TRUE(tree.count(expected)) << expected;
    // The shared picture is written into each page's folder, and each page shows its own copy.
    for (const char* page : {"Home", "News"}) {
        auto pictures = std::count_if(tree.begin(), tree.end(), [&](const std::string& entry) {
            return entry.rfind(std::string(page) + "/", 0) == 0 && entry.back() != '/';
        });
        EXPECT_EQ(pictures, 1) << page;
        std::string html = ReadText(output / (std::string(page) + ".htm"));
        for (const std::string& entry : tree)
            if (entry.rfind(std::string(page) + "/", 0) == 0 && entry.back() != '/') {
                EXPECT_NE(html.find(entry), std::string::npos) << entry;
            }
    }
    EXPECT_EQ(ReadText(output / "notes.txt"), "first");
    EXPECT_EQ(ReadText(output / "notes_2.txt"), "second");
    EXPECT_TRUE((fs::status(output / "prices.txt").permissions() & fs::perms::owner_write) !=
                fs::perms::none);
    // The frame set holds the menu and the home page; it is the home page of the build.
    std::string frameset = ReadText(output / "index.html");
    EXPECT_NE(frameset.find("SRC=\"Menu.htm\""), std::string::npos) << frameset;
    EXPECT_NE(frameset.find("SRC=\"Home.htm\""), std::string::npos) << frameset;
    EXPECT_EQ(CWebSiteDoc::GetHomePageFileName(), "index.html");
    EXPECT_EQ(project.GetPreviewFileName(), "Home.htm");
    EXPECT_EQ(std::string(GetPreviewUrl().c_str()), (output / "index.html").string());
    EXPECT_EQ(std::string(project.GetBuildFolder().c_str()), output.string());
    // What the dialog showed, and that it went away.
    EXPECT_EQ(buildHost.dialogs, 1);
    EXPECT_EQ(buildHost.open, 0);
    EXPECT_NE(std::find(buildHost.lines.begin(), buildHost.lines.end(), "Building web page: News"),
              buildHost.lines.end());
    EXPECT_FALSE(project.IsPageLoaded(project.FindPage("News")));
    EXPECT_TRUE(project.IsPageLoaded(project.FindPage("Home")));
    EXPECT_FALSE(project.IsModified());
    EXPECT_FALSE(project.IsBuildingForWeb());
}

TEST_F(SiteBuildTest, TheHomePageIsNamedByFramesTheHomePageAndTheList) {
    struct Case {
        const char* what;
        bool frames, noHome, html40, tables, forWeb;
        std::vector<const char*> list; // page names; empty for the whole site
        const char* homeFile;          // the last build's home page file name
        const char* previewFile;
    };
    // Pages build as ".htm" for preview and ".html" for the web.
    const Case cases[] = {
        {"whole site, HTML 4.0", false, false, true, false, false, {}, "index.htm", "index.htm"},
        {"whole site, tables", false, false, false, true, false, {}, "index.htm", "index.htm"},
        {"both layouts: the home page keeps its own name",
         false,
         false,
         true,
         true,
         false,
         {},
         "Home.htm",
         "Home.htm"},
        {"no home page: the first page", false, true, true, false, false, {}, "Home.htm", "Home.htm"},
        {"frames: the frame set", true, false, true, false, false, {}, "index.html", "Home.htm"},
        {"one page for preview", false, false, true, false, false, {"News"}, "News.htm", "News.htm"},
        {"one page for the web that is not the home page", false, false, true, false, true, {"News"}, "", ""},
        {"the home page alone for the web",
         false,
         false,
         true,
         false,
         true,
         {"Home"},
         "index.html",
         "index.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWebSiteDoc& p = project;
        if (c.frames)
            UseFrames();
        else
            p.GetFrameSettings().SetNav(FALSE);
        p.SetHomePage(c.noHome ? "" : p.GetPageIdAt(0));
        p.SetUseHTML40(c.html40);
        p.SetUseTableLayout(c.tables);
        CStringArray ids;
        for (const char* name : c.list)
            ids.Add(p.GetPageIDByName(name));
        ASSERT_EQ(p.BuildSite(c.forWeb, output.c_str(), c.list.empty() ? nullptr : &ids, TRUE), 0)
            << p.GetErrorText();
        EXPECT_EQ(std::string(CWebSiteDoc::GetHomePageFileName().c_str()), c.homeFile);
        EXPECT_EQ(std::string(p.GetPreviewFileName().c_str()), c.previewFile);
        if (*c.homeFile) {
            EXPECT_TRUE(fs::is_regular_file(output / c.homeFile));
        }
    }
}

TEST_F(SiteBuildTest, CancelAtEveryPointStopsWithTheBuildsOwnMessageAndNoHalfWrittenPage) {
    UseFrames();
    Attach("a/notes.txt", "first");
    ASSERT_EQ(project.BuildSite(FALSE, nullptr, nullptr), 0) << project.GetErrorText();
    const int pollsOfAWholeBuild = buildHost.polls;
    ASSERT_GT(pollsOfAWholeBuild, 6);
    for (int at = 1; at <= pollsOfAWholeBuild; ++at) {
        SCOPED_TRACE("cancelled at poll " + std::to_string(at));
        buildHost.polls = 0;
        buildHost.cancelAtPoll = at;
        EXPECT_NE(project.BuildSite(FALSE, nullptr, nullptr), 0);
        EXPECT_EQ(std::string(project.GetErrorText().c_str()),
                  "Building of the web site has been canceled by the user.");
        EXPECT_EQ(buildHost.lines.back(), "Canceling web site build...");
        EXPECT_EQ(buildHost.open, 0);
        EXPECT_TRUE(project.GetBuildFolder().IsEmpty());
        // Whatever page file is there is whole; no temporary is left beside it.
        if (fs::exists(output))
            for (const auto& entry : fs::recursive_directory_iterator(output)) {
                const std::string name = entry.path().filename().string();
                EXPECT_NE(name[0], '.') << name;
                if (entry.path().extension() == ".html") {
                    std::string text = ReadText(entry.path());
                    std::transform(text.begin(), text.end(), text.begin(), ::toupper);
                    EXPECT_NE(text.find("</HTML>"), std::string::npos) << name;
                }
            }
    }
    buildHost.cancelAtPoll = 0;
    EXPECT_EQ(project.BuildSite(FALSE, nullptr, nullptr), 0);
}

TEST_F(SiteBuildTest, BadInputFailsNamingThePageAndHarmsNothingOutsideTheBuild) {
    // A page that cannot be exported: neither layout chosen.
    project.SetUseHTML40(FALSE);
    project.SetUseTableLayout(FALSE);
    EXPECT_NE(project.BuildSite(FALSE, nullptr, nullptr), 0);
    std::string text = project.GetErrorText().c_str();
    EXPECT_EQ(text.rfind("Error creating your web site: The page \"Home\"", 0), 0u) << text;
    EXPECT_NE(text.find("neither HTML 4.0 nor HTML tables"), std::string::npos) << text;
    EXPECT_TRUE(project.GetBuildFolder().IsEmpty());
    project.SetUseHTML40(TRUE);

    // An output folder that cannot be made: the system's reason, nothing built.
    fs::path file = m_root / "plain-file";
    std::ofstream(file) << "x";
    EXPECT_NE(project.BuildSite(FALSE, (file / "site").c_str(), nullptr), 0);
    text = project.GetErrorText().c_str();
    EXPECT_NE(text.find((file / "site").string()), std::string::npos) << text;

    // A disk that fills: no file may grow past a few bytes, so the page files cannot be written. Each
    // file is either whole or not there.
    {
        struct Limit {
            rlimit old{};
            void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
            Limit() {
                ::getrlimit(RLIMIT_FSIZE, &old);
                rlimit small = old;
                small.rlim_cur = 64;
                ::setrlimit(RLIMIT_FSIZE, &small);
            }
            ~Limit() {
                ::setrlimit(RLIMIT_FSIZE, &old);
                std::signal(SIGXFSZ, oldHandler);
            }
        } limit;
        EXPECT_NE(project.BuildSite(FALSE, nullptr, nullptr), 0);
    }
    text = project.GetErrorText().c_str();
    EXPECT_EQ(text.rfind("Error creating your web site: The page \"Home\"", 0), 0u) << text;
    EXPECT_FALSE(fs::exists(output / "Home.htm"));
    EXPECT_TRUE(project.GetBuildFolder().IsEmpty());

    // A page whose name would leave the output folder.
    fs::path userFolder = m_root / "mine";
    fs::create_directories(userFolder / "site");
    std::ofstream(userFolder / "keep.txt") << "keep";
    ASSERT_TRUE(project.RenamePage("Menu", ".."));
    const std::string renamed = project.GetPageName(2).c_str();
    EXPECT_NE(project.BuildSite(FALSE, (userFolder / "site").c_str(), nullptr), 0);
    text = project.GetErrorText().c_str();
    EXPECT_NE(text.find("\"" + renamed + "\""), std::string::npos) << text;
    EXPECT_EQ(ReadText(userFolder / "keep.txt"), "keep");
    EXPECT_EQ(Tree(userFolder).count("keep.txt"), 1u);
}

TEST_F(SiteBuildTest, OnlyAFolderInsideThePreviewOrUploadFolderIsClearedAndAnUnsafeTitleBuildsUntitled) {
    // A folder the user chose keeps what it held.
    fs::path mine = m_root / "mine";
    fs::create_directories(mine);
    std::ofstream(mine / "letter.txt") << "dear";
    ASSERT_EQ(project.BuildSite(FALSE, mine.c_str(), nullptr, TRUE), 0) << project.GetErrorText();
    EXPECT_TRUE(fs::exists(mine / "letter.txt"));
    // The site's own preview folder starts empty.
    fs::create_directories(output);
    std::ofstream(output / "old.html") << "old";
    ASSERT_EQ(project.BuildSite(FALSE, nullptr, nullptr), 0);
    EXPECT_FALSE(fs::exists(output / "old.html"));
    EXPECT_TRUE(fs::exists(output / "index.htm"));
    // The preview folder itself is never cleared, nor is a title of only unsafe characters allowed to
    // name it.
    project.SetSiteTitle("***");
    const fs::path preview = GetPath(PATH_PREVIEW).c_str();
    std::ofstream(preview / "other-site.txt") << "x";
    ASSERT_EQ(project.BuildSite(FALSE, nullptr, nullptr), 0) << project.GetErrorText();
    EXPECT_TRUE(fs::exists(preview / "Untitled" / "index.htm"));
    EXPECT_TRUE(fs::exists(preview / "other-site.txt"));
    EXPECT_TRUE(fs::exists(output / "index.htm"));
}

TEST_F(SiteBuildTest, AMissingAttachedFileIsAskedForAndALocatedOneIsCopiedInTheSameBuild) {
    fs::path gone = Attach("gone.txt", "");
    fs::remove(gone);
    fs::path elsewhere = m_root / "found" / "gone.txt";
    fs::create_directories(elsewhere.parent_path());
    std::ofstream(elsewhere) << "found";
    missing.answers.push_back({IDOK, elsewhere.string()});
    ASSERT_EQ(project.BuildSite(FALSE, nullptr, nullptr), 0) << project.GetErrorText();
    EXPECT_EQ(missing.asked, std::vector<std::string>{gone.string()});
    EXPECT_EQ(ReadText(output / "gone.txt"), "found");
    EXPECT_EQ(std::string(project.GetAttachedFiles()[0].c_str()), elsewhere.string());

    // Ignore All goes on and tells the page writers; Cancel stops the build as a cancel.
    fs::path lost = Attach("lost.txt", "");
    fs::remove(lost);
    missing.answers.push_back({28, ""});
    ASSERT_EQ(project.BuildSite(FALSE, nullptr, nullptr), 0) << project.GetErrorText();
    EXPECT_TRUE(project.IsIgnoringMissingFiles());
    EXPECT_NE(project.BuildSite(FALSE, nullptr, nullptr), 0);
    EXPECT_EQ(std::string(project.GetErrorText().c_str()),
              "Building of the web site has been canceled by the user.");
}

TEST_F(SiteBuildTest, SaveToHardDriveBuildsForTheWebIntoTheChosenFolderAndKeepsWhatItHeld) {
    // No folder chosen: nothing is built.
    EXPECT_EQ(project.OnSaveWebSiteToHardDrive(), 0);
    EXPECT_EQ(buildHost.dialogs, 0);
    EXPECT_TRUE(buildHost.opened.empty());

    const fs::path chosen = m_root / "mine" / "club";
    fs::create_directories(chosen);
    std::ofstream(chosen / "keep.txt") << "the user's own";
    buildHost.chosenFolder = chosen.string();
    buildHost.testAfterSaving = TRUE;
    ASSERT_EQ(project.OnSaveWebSiteToHardDrive(), 0) << project.GetErrorText();
    EXPECT_EQ(ReadText(chosen / "keep.txt"), "the user's own");
    const fs::path home = CWebSiteDoc::GetHomePagePath().c_str();
    EXPECT_EQ(home.parent_path(), chosen);
    EXPECT_TRUE(fs::exists(home)) << home;
    EXPECT_TRUE(fs::exists(chosen / "SPACER.GIF"));
    EXPECT_EQ(project.GetBuildFolder(), chosen.c_str());
    // The test opens the page the build made the home page, which the browser can find.
    EXPECT_EQ(buildHost.opened, std::vector<std::string>{home.string()});

    // A build that fails still opens the home page of an earlier save, when there is one.
    buildHost.opened.clear();
    const fs::path other = m_root / "mine" / "other";
    fs::create_directories(other);
    std::ofstream(other / "index.html") << "<html></html>";
    fs::permissions(other, fs::perms::owner_read | fs::perms::owner_exec);
    buildHost.chosenFolder = other.string();
    if (::geteuid() != 0) {
        EXPECT_NE(project.OnSaveWebSiteToHardDrive(), 0);
        // A folder that cannot be written fails at the first page, naming it.
        const std::string text = project.GetErrorText().c_str();
        EXPECT_EQ(text.rfind("Error creating your web site: The page \"Home\"", 0), 0u) << text;
        EXPECT_EQ(buildHost.opened, std::vector<std::string>{(other / "index.html").string()});
        EXPECT_TRUE(fs::exists(other / "index.html"));
    }
    fs::permissions(other, fs::perms::owner_all);
}

TEST_F(SiteBuildTest, TheHardDriveFolderPickerTakesFoldersOffersToCreateAndRefusesFiles) {
    const fs::path base = m_root / "picker";
    fs::create_directories(base / "existing");
    std::ofstream(base / "afile") << "x";
    struct Case {
        const char* typed;
        int answer; // to the creation question; 0: none is expected
        bool accepted;
        const char* folder; // relative to base, when accepted
    } cases[] = {
        {"", 0, false, nullptr},
        {"   ", 0, false, nullptr},
        {"pic*", 0, false, nullptr},
        {"what?", 0, false, nullptr},
        {"ends.", 0, false, nullptr},
        {"existing/", 0, false, nullptr},
        {"existing", 0, true, "existing"},
        {"afile", 0, false, nullptr},
        {"new one", IDYES, true, "new one"},
        {"declined", IDNO, false, nullptr},
        {"deep/er", IDYES, false, nullptr},
    };
    for (const Case& c : cases) {
        prompts.Clear();
        if (c.answer)
            prompts.Answer(c.answer);
        CString folder;
        EXPECT_EQ(AcceptHardDriveFolder(base.c_str(), c.typed, folder) != FALSE, c.accepted) << c.typed;
        const bool asked = std::any_of(prompts.Asked().begin(), prompts.Asked().end(),
                                       [](const auto& q) { return q.caption == "Folder Open"; });
        EXPECT_EQ(asked, c.answer != 0) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(folder, (base / c.folder).c_str()) << c.typed;
            EXPECT_TRUE(fs::is_directory(base / c.folder)) << c.typed;
        }
    }
    EXPECT_FALSE(fs::exists(base / "declined"));
    EXPECT_FALSE(fs::exists(base / "deep"));
    // The question names the whole path; a folder that cannot be made says why.
    prompts.Clear();
    prompts.Answer(IDYES);
    CString folder;
    EXPECT_FALSE(AcceptHardDriveFolder(base.c_str(), "deep/er", folder));
    ASSERT_EQ(prompts.Asked().size(), 2u);
    EXPECT_EQ(prompts.Asked()[0].text, CString("The folder name:\n\n") + (base / "deep/er").c_str() +
                                           "\n\ndoes not exist. Do you want to create it?");
    EXPECT_TRUE(prompts.Asked()[1].isError);
    // A whole path typed stands alone.
    EXPECT_TRUE(AcceptHardDriveFolder("/nowhere", (base / "existing").c_str(), folder));
    EXPECT_EQ(folder, (base / "existing").c_str());
}
