/*
 * Runs the path and folder helpers against a real scratch tree and then looks at the disk itself,
 * through std::filesystem, stat or ReadText, to see what changed. Tests of the fixture start from
 * the same few files; they delete, recreate, copy or count them, and check which entries outside
 * the named folder survived. Where an error code matters it is read with GetLastError straight
 * after the call, since the next helper may replace it. The last tests need no tree: one
 * classifies bare path strings, the other writes GIFs assembled byte by byte by MakeGif.
 */
#include "editor/model/paths/FileHelpers.h"
#include "editor/model/paths/Paths.h"
#include "platform/store/LastError.h"
#include "tests/platform/store/TestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace std::string_literals;

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so one test may delete or chmod the tree
// without affecting the next.
class FileHelpersTest : public ::testing::Test {
protected:
    // root/site/page/{a.gif, sub/b.gif}, root/outside/keep.txt
    void SetUp() override {
        // No folder is made beforehand, so WriteText has to create the parents. The lengths matter
        // too: the counting test adds up one byte here and two in b.gif.
        WriteText(m_folder / "site/page/a.gif", "a");
        WriteText(m_folder / "site/page/sub/b.gif", "bb");
        WriteText(m_folder / "outside/keep.txt", "keep");
    }

    // A path built with / is a temporary that lives to the end of the full expression, so its
    // c_str() may be passed straight to a helper but not kept in a variable.
    TestFolder m_folder;
};

TEST_F(FileHelpersTest, DeleteFolderTreeRemovesEverythingBelowEvenWhatIsReadOnly) {
    ::chmod((m_folder / "site/page/a.gif").c_str(), 0444);
    ::chmod((m_folder / "site/page/sub").c_str(), 0555);
    // On POSIX, removing an entry needs write permission on its folder, not on the file. The 0555
    // on sub is therefore the real obstacle: b.gif can't be unlinked by an ordinary user until the
    // helper makes sub writable again.
    ASSERT_TRUE(DeleteFolderTree((m_folder / "site/page").c_str()));
    EXPECT_EQ(ERROR_SUCCESS, GetLastError());
    EXPECT_FALSE(fs::exists(m_folder / "site/page"));
    EXPECT_TRUE(fs::exists(m_folder / "site"));
}

// A missing folder already is the wanted end state, so it counts as success; a plain file is
// refused and must still be there afterwards.
TEST_F(FileHelpersTest, DeleteFolderTreeOfAMissingFolderSucceedsAndOfAFileFails) {
    EXPECT_TRUE(DeleteFolderTree((m_folder / "nothing").c_str()));
    EXPECT_EQ(ERROR_SUCCESS, GetLastError());
    EXPECT_FALSE(DeleteFolderTree((m_folder / "site/page/a.gif").c_str()));
    EXPECT_EQ(ERROR_PATH_NOT_FOUND, GetLastError());
    EXPECT_TRUE(fs::exists(m_folder / "site/page/a.gif"));
}

TEST_F(FileHelpersTest, DeleteFolderTreeNeverFollowsALinkOutOfTheFolder) {
    fs::create_directory_symlink(m_folder / "outside", m_folder / "site/page/link-to-outside");
    fs::create_symlink(m_folder / "outside/keep.txt", m_folder / "site/page/sub/file-link");
    // The walk has to unlink a symbolic link instead of descending into it; following
    // link-to-outside would delete keep.txt.
    ASSERT_TRUE(DeleteFolderTree((m_folder / "site/page").c_str()));
    EXPECT_FALSE(fs::exists(m_folder / "site/page"));
    EXPECT_EQ("keep", ReadText(m_folder / "outside/keep.txt"));

    // A path that is itself a link loses only the link.
    fs::create_directory_symlink(m_folder / "outside", m_folder / "site/linked");
    ASSERT_TRUE(DeleteFolderTree((m_folder / "site/linked").c_str()));
    // symlink_status looks at the link entry itself, whereas exists on the plain path would report
    // on the target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_folder / "site/linked")));
    EXPECT_EQ("keep", ReadText(m_folder / "outside/keep.txt"));
}

TEST_F(FileHelpersTest, DeleteFolderTreeRefusesPathsThatClimbOrNameNothing) {
    const std::string refused[] = {"",
                                   "/",
                                   "//",
                                   m_folder / "site/page/..",
                                   m_folder / "site/./page",
                                   m_folder / "site//page",
                                   m_folder / "site/page/../../outside",
                                   "."};
    // The refusal goes by the spelling of the path: site/./page and site//page name a folder that
    // exists, yet are turned down like the climbing ones.
    for (const std::string& path : refused) {
        EXPECT_FALSE(DeleteFolderTree(path.c_str())) << path;
        EXPECT_EQ(ERROR_INVALID_NAME, GetLastError()) << path;
    }
    // Resolved, site/page/.. would be site and the longer climb would be outside, so these two
    // files show that neither was deleted.
    EXPECT_TRUE(fs::exists(m_folder / "site/page/sub/b.gif"));
    EXPECT_TRUE(fs::exists(m_folder / "outside/keep.txt"));
    // One trailing separator is fine.
    EXPECT_TRUE(DeleteFolderTree((m_folder / "site/page/").c_str()));
    EXPECT_FALSE(fs::exists(m_folder / "site/page"));
}

// Backslashes count as separators as well as slashes, and blanks around the dots do not hide them.
TEST_F(FileHelpersTest, AFolderMadeFromANameMustBeAChildOfItsParent) {
    const char* refused[] = {"",         " ",         ".", "..",          " .. ",
                             "page/sub", "page\\sub", "/", "..\\outside", "../outside"};
    std::string parent = m_folder / "site";
    for (const char* name : refused) {
        EXPECT_FALSE(IsValidChildName(name)) << name;
        // An empty name joined to the parent would mean site itself, so the name has to be
        // rejected before anything on disk is touched.
        EXPECT_FALSE(DeleteChildFolderTree(parent.c_str(), name)) << name;
        EXPECT_EQ(ERROR_INVALID_NAME, GetLastError()) << name;
        // Recreating empties an existing folder, which makes a wrongly accepted name as
        // destructive here as in the delete.
        EXPECT_FALSE(RecreateChildFolder(parent.c_str(), name)) << name;
    }
    EXPECT_TRUE(fs::exists(m_folder / "site/page/sub/b.gif"));
    EXPECT_TRUE(fs::exists(m_folder / "outside/keep.txt"));
    EXPECT_FALSE(DeleteChildFolderTree("", "page"));

    EXPECT_TRUE(IsValidChildName("page"));
    // page still holds a.gif and sub at this point, so the empty folder found below proves that
    // the old contents went first.
    ASSERT_TRUE(RecreateChildFolder(parent.c_str(), "page"));
    EXPECT_TRUE(fs::is_directory(m_folder / "site/page"));
    EXPECT_TRUE(fs::is_empty(m_folder / "site/page"));
    ASSERT_TRUE(DeleteChildFolderTree(parent.c_str(), "page"));
    EXPECT_FALSE(fs::exists(m_folder / "site/page"));
}

TEST_F(FileHelpersTest, CopyFolderTreeReplacesSubfoldersWholeAndKeepsOtherFilesOfTheDestination) {
    WriteText(m_folder / "dest/extra.txt", "extra");
    WriteText(m_folder / "dest/a.gif", "old");
    // sub exists on both sides. It is replaced as a whole, not merged, so stale.gif must vanish
    // while extra.txt, which lies directly in dest, stays.
    WriteText(m_folder / "dest/sub/stale.gif", "stale");
    ::chmod((m_folder / "site/page/a.gif").c_str(), 0640);
    ASSERT_TRUE(CopyFolderTree((m_folder / "site/page").c_str(), (m_folder / "dest").c_str()));
    EXPECT_EQ("a", ReadText(m_folder / "dest/a.gif"));
    EXPECT_EQ("bb", ReadText(m_folder / "dest/sub/b.gif"));
    EXPECT_EQ("extra", ReadText(m_folder / "dest/extra.txt"));
    EXPECT_FALSE(fs::exists(m_folder / "dest/sub/stale.gif"));
    struct stat st {};
    ASSERT_EQ(0, ::stat((m_folder / "dest/a.gif").c_str(), &st));
    // The mask drops the file type bits of st_mode and leaves the permissions, which must be those
    // of the source and not of the old a.gif.
    EXPECT_EQ(0640u, st.st_mode & 0777);
    // No temp files remain.
    for (const auto& entry : fs::recursive_directory_iterator(m_folder / "dest"))
        EXPECT_NE('.', entry.path().filename().string()[0]) << entry.path();
}

TEST_F(FileHelpersTest, CopyFolderTreeEdgeCases) {
    // A missing source is nothing to copy and counts as success, even though dest does not exist
    // either.
    EXPECT_TRUE(CopyFolderTree((m_folder / "missing").c_str(), (m_folder / "dest").c_str()));
    EXPECT_FALSE(CopyFolderTree((m_folder / "site/page/a.gif").c_str(), (m_folder / "outside").c_str()));
    EXPECT_EQ(ERROR_PATH_NOT_FOUND, GetLastError());
    // Onto itself: nothing happens, nothing is lost.
    EXPECT_TRUE(CopyFolderTree((m_folder / "site/page").c_str(), (m_folder / "site/page/").c_str()));
    // The two spellings differ by a trailing slash, so comparing the strings would not be enough.
    // Since subfolders are replaced whole, a copy onto itself could delete sub before reading it.
    EXPECT_EQ("bb", ReadText(m_folder / "site/page/sub/b.gif"));
    // Into one of its own subfolders: refused.
    EXPECT_FALSE(CopyFolderTree((m_folder / "site").c_str(), (m_folder / "site/page/sub").c_str()));
    // Replacing page inside the destination would mean copying a tree into a part of itself, so
    // the call is rejected as a bad parameter.
    EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
    // Into a folder that does not exist: the first file fails.
    EXPECT_FALSE(CopyFolderTree((m_folder / "site/page").c_str(), (m_folder / "nowhere").c_str()));
}

TEST_F(FileHelpersTest, CopyFolderTreeCopiesLinkedFilesAndLeavesLinkedFoldersOut) {
    fs::create_symlink(m_folder / "outside/keep.txt", m_folder / "site/page/linked.txt");
    // The link points to site, which contains page and thus the link again; following it would
    // never end.
    fs::create_directory_symlink(m_folder / "site", m_folder / "site/page/loop");
    fs::create_directories(m_folder / "dest");
    ASSERT_TRUE(CopyFolderTree((m_folder / "site/page").c_str(), (m_folder / "dest").c_str()));
    EXPECT_EQ("keep", ReadText(m_folder / "dest/linked.txt"));
    // The file arrives as a regular file with the target's contents, so it no longer depends on
    // outside.
    EXPECT_FALSE(fs::is_symlink(m_folder / "dest/linked.txt"));
    EXPECT_FALSE(fs::exists(m_folder / "dest/loop"));
}

TEST_F(FileHelpersTest, CollectFilesCountsIntoCountersThatGrowUntilReset) {
    WriteText(m_folder / "site/page/c.txt", "ccc");
    ResetFileCounters();
    CStringArray folders, files;
    // Without recursion sub is counted as a folder but not entered: a.gif and c.txt give 2 files
    // and 1 + 3 = 4 bytes.
    EXPECT_EQ(2, CollectFiles((m_folder / "site/page").c_str(), 0, &folders, &files, FALSE));
    EXPECT_EQ(1, GetCollectedFolderCount());
    EXPECT_EQ(2, GetCollectedFileCount());
    EXPECT_EQ(4u, GetCollectedBytes());
    ASSERT_EQ(2, files.GetSize());
    EXPECT_EQ("a.gif", files[0]);
    EXPECT_EQ("c.txt", files[1]);
    ASSERT_EQ(1, folders.GetSize());
    // Folders are listed with their full path, files by bare name.
    EXPECT_EQ(CString((m_folder / "site/page/sub").c_str()), folders[0]);

    // A second count without a reset adds to the counters and continues the lists.
    EXPECT_EQ(3, CollectFiles((m_folder / "site/page").c_str(), 0, nullptr, &files, TRUE));
    // The return value covers this call alone (3 files), while the counters add up: folders 1 + 1
    // = 2, files 2 + 3 = 5, bytes 4 + 1 + 3 + 2 = 10.
    EXPECT_EQ(2, GetCollectedFolderCount());
    EXPECT_EQ(5, GetCollectedFileCount());
    EXPECT_EQ(10u, GetCollectedBytes());
    // The inner count of the subfolder lists nothing; the outer one stores its names after the first two.
    ASSERT_EQ(4, files.GetSize());
    EXPECT_EQ("a.gif", files[2]);
    EXPECT_EQ("c.txt", files[3]);

    ResetFileCounters();
    EXPECT_EQ(0, GetCollectedFileCount());
    // A missing folder and a path to a file both count as empty.
    EXPECT_EQ(0, CollectFiles((m_folder / "missing").c_str(), 0, nullptr, nullptr, TRUE));
    EXPECT_EQ(0, CollectFiles((m_folder / "site/page/a.gif").c_str(), 0, nullptr, nullptr, TRUE));
}

TEST_F(FileHelpersTest, ExistenceTests) {
    struct {
        std::string path;
        BOOL file;
        BOOL folder;
    } cases[] = {
        {"", FALSE, FALSE},
        {m_folder / "site/page/a.gif", TRUE, FALSE},
        {m_folder / "site\\page\\a.gif", TRUE, FALSE},
        {m_folder / "site/page", FALSE, TRUE},
        {m_folder / "site/page/missing.gif", FALSE, FALSE},
    };
    // The comparison is with exact TRUE and FALSE, so each helper must return 1 or 0 and must say
    // no to the other's kind of entry.
    for (const auto& c : cases) {
        EXPECT_EQ(c.file, FileExists(c.path.c_str())) << c.path;
        EXPECT_EQ(c.folder, FolderExists(c.path.c_str())) << c.path;
    }
}

TEST_F(FileHelpersTest, ForcedDeleteAndReadOnly) {
    std::string file = m_folder / "site/page/a.gif";
    ::chmod(file.c_str(), 0444);
    EXPECT_EQ(0u, ClearReadOnly(file.c_str()));
    struct stat st {};
    ASSERT_EQ(0, ::stat(file.c_str(), &st));
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    // A missing file has nothing to clear and returns 0, the success value, as well.
    EXPECT_EQ(0u, ClearReadOnly((m_folder / "missing").c_str()));

    ::chmod(file.c_str(), 0444);
    EXPECT_TRUE(DeleteFileForced(file.c_str()));
    EXPECT_FALSE(fs::exists(file));
    // The file is gone by now; deleting it again succeeds and leaves no error behind. A folder is
    // refused below, contents intact.
    EXPECT_TRUE(DeleteFileForced(file.c_str()));
    EXPECT_EQ(ERROR_SUCCESS, GetLastError());
    EXPECT_FALSE(DeleteFileForced((m_folder / "site/page").c_str()));
    EXPECT_TRUE(fs::exists(m_folder / "site/page/sub/b.gif"));
}

// A name without an extension counts as web text. In /x.v2/page the dot belongs to the folder, so
// the extension must be looked for after the last separator.
TEST(HtmlFileTest, KnowsTheWebTextTypes) {
    struct {
        const char* path;
        BOOL expected;
    } cases[] = {{"page.HTM", TRUE},     {"/a/b/index.html", TRUE}, {"README", TRUE},    {"style.css", TRUE},
                 {"picture.gif", FALSE}, {"clip.WAV", FALSE},       {"/x.v2/page", TRUE}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, IsHtmlFile(c.path)) << c.path;
}

// A GIF built from the format: header, screen descriptor, then image descriptors with one data block.
std::string MakeGif(int frames, bool cutLastFrame = false) {
    // The s suffix keeps the embedded zero bytes; a plain literal would end at the first one.
    // Sizes are little-endian, so 02 00 is 2.
    std::string gif = "GIF89a"s + "\x02\x00\x02\x00"s + "\x80\x00\x00"s; // 2 x 2, global table of 2 colours
    gif += "\x00\x00\x00\xFF\xFF\xFF"s;
    // The looping extension is present even with one frame, so one.gif shows that it does not make
    // a picture animated by itself.
    gif += "\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"s;
    for (int i = 0; i < frames; ++i) {
        gif += "\x21\xF9\x04\x00\x0A\x00\x00\x00"s;         // graphic control
        gif += "\x2C\x00\x00\x00\x00\x02\x00\x02\x00\x00"s; // image descriptor
        gif += "\x02\x02\x44\x01\x00"s;                     // LZW data
    }
    // The last frame ends in 02 02 44 01 00. Dropping three bytes leaves a block that announces
    // two data bytes and has none, so of two frames one is complete.
    if (cutLastFrame)
        gif.resize(gif.size() - 3);
    else
        gif += "\x3B";
    return gif;
}

TEST(AnimatedImageTest, CountsTheFramesOfAGif) {
    TestFolder folder;
    struct {
        const char* name;
        std::string bytes;
        BOOL expected;
    } cases[] = {
        {"one.gif", MakeGif(1), FALSE},       {"two.gif", MakeGif(2), TRUE},
        {"five.gif", MakeGif(5), TRUE},       {"cut.gif", MakeGif(2, true), FALSE},
        {"fake.gif", "not a picture", FALSE}, {"empty.gif", "", FALSE},
    };
    // The names all end in .gif, so the answer has to come from the bytes: text, an empty file and
    // a cut second frame are all not animated.
    for (const auto& c : cases) {
        WriteText(folder / c.name, c.bytes);
        EXPECT_EQ(c.expected, IsAnimatedImageFile((folder / c.name).c_str())) << c.name;
    }
    EXPECT_FALSE(IsAnimatedImageFile((folder / "missing.gif").c_str()));
}

} // namespace
