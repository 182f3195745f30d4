// The compound file: element names, the tree, what reaches the disk and when, the lock against a second
// editor, and files that are damaged. What is written is read back by python3-olefile, not by our code.
#include "platform/store/CompoundFile.h"

#include "CompoundFileBytes.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs oletool.py (beside this file) and returns its output lines; status receives its exit status.
std::vector<std::string> OleTool(const std::string& args, int* status = nullptr) {
    // The script is found from this source file's own path, not from the working directory. When
    // __FILE__ holds no slash, find_last_of gives npos, npos + 1 wraps to 0 and the folder part is
    // empty.
    std::string here = __FILE__;
    std::string tool = here.substr(0, here.find_last_of('/') + 1) + "oletool.py";
    // The shell sees args as written, so callers put single quotes around the paths they pass.
    // Error output is merged in, so a Python traceback comes back among the lines and can be shown
    // by a failing assertion.
    std::string cmd = "/usr/bin/python3 '" + tool + "' " + args + " 2>&1";
    std::vector<std::string> lines;
    // When the pipe cannot be opened, status is not touched. A caller that checks it has to preset
    // it to a value that means failure, such as -1.
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe)
        return lines;
    // fgets splits a line that is longer than the buffer. The longest line asked for here is 5000
    // bytes in hex, 10000 digits, which fits in one read.
    char buffer[65536];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(line);
    }
    int rc = ::pclose(pipe);
    // An exit status exists only when the shell ended by itself. After a signal the caller gets
    // -1, which no normal exit can yield.
    if (status)
        *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return lines;
}

// A pattern that can be rebuilt for comparison: Bytes(3, 0) is 0, 7, 14. Values wrap at 256, and
// because 7 is odd they repeat only after 256 bytes, so a sector put in the wrong order does not
// go unnoticed for 512-byte sectors alone by length but by seed and size as well.
std::vector<BYTE> Bytes(size_t count, BYTE seed) {
    std::vector<BYTE> data(count);
    for (size_t i = 0; i < count; ++i)
        data[i] = static_cast<BYTE>(seed + i * 7);
    return data;
}

// Two lower-case digits per byte, high half first, so 0x1F becomes "1f". This has to match the
// text that oletool.py prints for a stream, since the two are compared as strings.
std::string Hex(const std::vector<BYTE>& data) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (BYTE b : data) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// A tree with what a project holds: nested storages, a stream in the mini stream, one in big sectors and
// an empty one.
void FillSample(CStorage& root) {
    // Storage and stream share one name, so a lookup has to go by kind as well as by name. The 100
    // bytes lie below the format's 4096-byte limit for the mini stream; the 5000 bytes lie above
    // it and take ten sectors of 512 bytes.
    CStorage& info = root.CreateStorage("WebSiteInternalInfo");
    info.WriteStream("WebSiteInternalInfo", Bytes(100, 1));
    CStorage& page = root.CreateStorage("LVXDOC7E8C3F1A2B3C4D5");
    page.WriteStream("LVXDOC7E8C3F1A2B3C4D5", Bytes(5000, 2));
    root.WriteStream("Empty", {});
}

std::vector<BYTE> FileBytes(const std::string& path) {
    std::string text = ReadText(path);
    return std::vector<BYTE>(text.begin(), text.end());
}

void WriteBytes(const std::string& path, const std::vector<BYTE>& data) {
    WriteText(path, std::string(data.begin(), data.end()));
}

// The result is empty when the action throws nothing, so a search for a file name in it then fails
// and the missing exception is noticed.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CException& e) {
        return e.GetErrorText().c_str();
    }
    return "";
}

} // namespace

TEST(CompoundFileTest, ElementNamesAreCheckedBeforeTheyReachTheFile) {
    const std::string emoji = "\xF0\x9F\x98\x80"; // outside the basic plane: two UTF-16 units
    // Fifteen of these make 30 UTF-16 units. With "a" that is 31, the longest name that fits
    // beside the terminator in the 64-byte field; with "ab" it is 32. Counting UTF-8 bytes would
    // refuse the first, and counting characters would accept the second.
    std::string fifteenEmoji;
    for (int i = 0; i < 15; ++i)
        fifteenEmoji += emoji;
    // The last name ends in a UTF-8 lead byte without its continuation byte, so it cannot be
    // turned into UTF-16.
    struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"WebSiteInternalInfo", true},
        {std::string(31, 'x'), true},
        {std::string(32, 'x'), false},
        {"", false},
        {"a/b", false},
        {"page:1!", true},
        {fifteenEmoji + "a", true},
        {fifteenEmoji + "ab", false},
        {"bad\xC3", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.accepted, CheckElementName(c.name.c_str()) == nullptr) << c.name;
        CStorage storage;
        bool thrown = false;
        try {
            storage.CreateStorage(c.name.c_str());
            // For a good name this replaces the storage just made, which is why the list holds one
            // element and not two. For a bad name CreateStorage has already thrown and the list
            // stays empty.
            storage.WriteStream(c.name.c_str(), Bytes(3, 0));
        } catch (const CStorageException& e) {
            thrown = true;
            EXPECT_EQ(CStorageException::badName, e.m_cause);
        }
        EXPECT_EQ(!c.accepted, thrown) << c.name;
        EXPECT_EQ(c.accepted ? 1u : 0u, storage.List().size()) << c.name;
    }
}

TEST(CompoundFileTest, NamesAreUniqueWithoutRegardToCaseAndANewElementReplacesTheOld) {
    CStorage root;
    root.CreateStorage("Page").WriteStream("Page", Bytes(10, 0));
    // A stream takes the place of a storage here: the match ignores case and also the kind of the
    // old element.
    root.WriteStream("PAGE", Bytes(4, 9));
    ASSERT_EQ(1u, root.List().size());
    // The spelling of the newest element is kept, not that of the one it replaced.
    EXPECT_EQ("PAGE", std::string(root.List()[0].name));
    // The name exists, but now as a stream, so asking for a storage gives null.
    EXPECT_EQ(nullptr, root.OpenStorage("page"));
    ASSERT_NE(nullptr, root.OpenStream("pAgE"));
    EXPECT_EQ(Bytes(4, 9), *root.OpenStream("page"));
    EXPECT_TRUE(root.DestroyElement("page"));
    EXPECT_FALSE(root.DestroyElement("page"));
    EXPECT_TRUE(root.List().empty());
}

TEST(CompoundFileTest, WhatIsWrittenIsAVersion3FileThatOlefileListsExactly) {
    TestFolder folder;
    std::string path = folder / "Site.rnx";
    auto file = CCompoundFile::Create(path.c_str());
    FillSample(file->Root());
    file->Commit();

    int status = -1;
    std::vector<std::string> lines = OleTool("list '" + path + "'", &status);
    ASSERT_EQ(0, status) << (lines.empty() ? "" : lines[0]);
    std::vector<std::string> expected = {
        "header 3 62 512 64",
        "storage LVXDOC7E8C3F1A2B3C4D5",
        "storage WebSiteInternalInfo",
        "stream Empty 0",
        "stream LVXDOC7E8C3F1A2B3C4D5/LVXDOC7E8C3F1A2B3C4D5 5000",
        "stream WebSiteInternalInfo/WebSiteInternalInfo 100",
    };
    // The header line stays first and only the elements are sorted, so the test does not depend on
    // the order in which the tool walks the tree.
    std::sort(lines.begin() + 1, lines.end());
    EXPECT_EQ(expected, lines);
    // The whole stream is expected as a single line of hex; any additional line, such as a
    // warning, makes the vectors differ.
    EXPECT_EQ(std::vector<std::string>{Hex(Bytes(5000, 2))},
              OleTool("read '" + path + "' LVXDOC7E8C3F1A2B3C4D5/LVXDOC7E8C3F1A2B3C4D5"));
    EXPECT_EQ(std::vector<std::string>{Hex(Bytes(100, 1))},
              OleTool("read '" + path + "' WebSiteInternalInfo/WebSiteInternalInfo"));
}

TEST(CompoundFileTest, AFileReadBackHoldsTheSameTree) {
    TestFolder folder;
    std::string path = folder / "Site.rnx";
    {
        // The inner scope ends the first object and with it the lock; otherwise the Open below
        // would be refused.
        auto file = CCompoundFile::Create(path.c_str());
        FillSample(file->Root());
        file->Commit();
    }
    auto file = CCompoundFile::Open(path.c_str());
    EXPECT_FALSE(file->IsReadOnly());
    // Looked up in lower case, so the tree built from the disk is shown to ignore case like one
    // built in memory.
    const CStorage* info = file->Root().OpenStorage("websiteinternalinfo");
    ASSERT_NE(nullptr, info);
    ASSERT_NE(nullptr, info->OpenStream("WebSiteInternalInfo"));
    EXPECT_EQ(Bytes(100, 1), *info->OpenStream("WebSiteInternalInfo"));
    const CStorage* page = file->Root().OpenStorage("LVXDOC7E8C3F1A2B3C4D5");
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(Bytes(5000, 2), *page->OpenStream("LVXDOC7E8C3F1A2B3C4D5"));
    ASSERT_NE(nullptr, file->Root().OpenStream("Empty"));
    EXPECT_TRUE(file->Root().OpenStream("Empty")->empty());
    EXPECT_EQ(3u, file->Root().List().size());
}

TEST(CompoundFileTest, NothingReachesTheDiskBeforeCommitAndTheFileIsPrivate) {
    TestFolder folder;
    std::string path = folder / "Site.rnx";
    auto file = CCompoundFile::Create(path.c_str());
    FillSample(file->Root());
    EXPECT_FALSE(std::filesystem::exists(path));
    file->Commit();
    struct stat st {};
    ASSERT_EQ(0, ::stat(path.c_str(), &st));
    // The mask drops the file type but keeps the set-id and sticky bits, so those must be clear
    // too.
    EXPECT_EQ(0600u, st.st_mode & 07777);
    std::vector<BYTE> committed = FileBytes(path);

    // Changes after the commit stay in memory until the next one.
    file->Root().DestroyElement("Empty");
    file->Root().OpenStorage("WebSiteInternalInfo")->WriteStream("WebSiteInternalInfo", Bytes(30, 5));
    EXPECT_EQ(committed, FileBytes(path));
    // A file that someone else made readable for all becomes private again when it is saved.
    ::chmod(path.c_str(), 0644);
    file->Commit();
    ASSERT_EQ(0, ::stat(path.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 07777);
    EXPECT_NE(committed, FileBytes(path));
    // No temporary file is left beside it.
    int entries = 0;
    // Counted while the file is still open, so a separate lock file in this folder would also
    // raise the count above one.
    for (auto& e : std::filesystem::directory_iterator(folder.Path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(1, entries);
}

TEST(CompoundFileTest, ACommitThroughASymbolicLinkReplacesTheLinkedFile) {
    TestFolder folder;
    std::string real = folder / "real.rnx";
    std::string link = folder / "link.rnx";
    {
        auto file = CCompoundFile::Create(real.c_str());
        FillSample(file->Root());
        file->Commit();
    }
    ASSERT_EQ(0, ::symlink(real.c_str(), link.c_str()));
    auto file = CCompoundFile::Open(link.c_str());
    file->Root().DestroyElement("Empty");
    file->Commit();
    // A rename onto the link's own path would have turned the link into a regular file and left
    // real.rnx with the old content.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // The file is held through either name.
    EXPECT_THROW(CCompoundFile::Open(real.c_str()), CStorageException);
    file.reset();
    // FillSample puts three elements in the root and Empty was destroyed. Finding two under the
    // real name shows that the commit reached the linked file.
    EXPECT_EQ(2u, CCompoundFile::Open(real.c_str())->Root().List().size());
}

TEST(CompoundFileTest, AnOpenFileIsLockedAgainstASecondEditorAlsoAfterItIsSaved) {
    TestFolder folder;
    std::string path = folder / "Site.rnx";
    {
        auto file = CCompoundFile::Create(path.c_str());
        FillSample(file->Root());
        file->Commit();
    }
    auto first = CCompoundFile::Open(path.c_str());
    // True only for the locked cause with the file's name in the message; success or another cause
    // gives false.
    auto refusedOpen = [&] {
        try {
            CCompoundFile::Open(path.c_str());
        } catch (const CStorageException& e) {
            return e.m_cause == CStorageException::locked && e.GetErrorText().Find("Site.rnx") >= 0;
        }
        return false;
    };
    EXPECT_TRUE(refusedOpen());
    EXPECT_THROW(CCompoundFile::Create(path.c_str()), CStorageException);
    // Saving replaces the file; the new one is held as the old one was.
    first->Commit();
    // A lock belongs to the file and not to its path. If Commit swapped in a new file without
    // locking it, a second Open would succeed from here on.
    EXPECT_TRUE(refusedOpen());
    EXPECT_TRUE(first->IsSameFile(path.c_str()));
    first.reset();
    EXPECT_NO_THROW(CCompoundFile::Open(path.c_str()));
}

TEST(CompoundFileTest, DamagedFilesAreRefusedWithTheirNameAndNeverHalfRead) {
    TestFolder folder;
    std::string good = folder / "good.rnx";
    {
        auto file = CCompoundFile::Create(good.c_str());
        FillSample(file->Root());
        // This name has the same length as the page's and differs only in its last character, so
        // it can be overwritten in place without touching the stored name length.
        file->Root().CreateStorage("LVXDOC7E8C3F1A2B3C4D6").WriteStream("LVXDOC7E8C3F1A2B3C4D6", Bytes(8, 3));
        file->Commit();
    }
    const std::vector<BYTE> sound = FileBytes(good);
    // The helper edits a copy, so sound stays intact for the next case. If it does not find the
    // name it returns the bytes unchanged; the file then opens and the case fails at the refused
    // check.
    auto withSize = [&](const char* name, DWORD size) { return cfbbytes::WithStreamSize(sound, name, size); };
    auto renamed = [&](const char* from, const char* to) {
        return cfbbytes::WithStorageRenamed(sound, from, to);
    };
    const char* page = "LVXDOC7E8C3F1A2B3C4D5";
    // A cause of -1 accepts any CStorageException. Keeping 1536 bytes leaves the header and two
    // sectors. A size of 9000 needs 18 sectors where the chain has 10. A size of 4000 stays below
    // 4096, so the stream is still sought in the mini stream, which holds only 100 and 8 bytes of
    // data.
    struct {
        const char* what;
        std::vector<BYTE> bytes;
        int cause;
    } cases[] = {
        {"not a compound file", std::vector<BYTE>{'h', 'e', 'l', 'l', 'o'},
         CStorageException::notCompoundFile},
        {"empty", {}, CStorageException::notCompoundFile},
        {"truncated in its header", std::vector<BYTE>(sound.begin(), sound.begin() + 300),
         CStorageException::notCompoundFile},
        {"truncated after the header", std::vector<BYTE>(sound.begin(), sound.begin() + 1536), -1},
        {"a stream claims more than the file", withSize(page, 0x7FFFFFF0), CStorageException::damaged},
        {"a stream claims more than its sectors", withSize(page, 9000), CStorageException::damaged},
        {"a mini stream claims more than it holds", withSize("WebSiteInternalInfo", 4000), -1},
        {"two elements with one name", renamed("LVXDOC7E8C3F1A2B3C4D6", page), CStorageException::damaged},
    };
    for (const auto& c : cases) {
        std::string path = folder / "damaged.rnx";
        WriteBytes(path, c.bytes);
        bool refused = false;
        try {
            CCompoundFile::Open(path.c_str());
        } catch (const CStorageException& e) {
            refused = true;
            if (c.cause >= 0) {
                EXPECT_EQ(c.cause, e.m_cause) << c.what << ": " << e.GetErrorText().c_str();
            }
            EXPECT_GE(e.GetErrorText().Find("damaged.rnx"), 0) << c.what;
        }
        EXPECT_TRUE(refused) << c.what;
        // Refusing it leaves the file as it was and unlocked.
        EXPECT_EQ(c.bytes, FileBytes(path)) << c.what;
    }
}

TEST(CompoundFileTest, AFailedReplaceLeavesTheOldFileAndNoTemporary) {
    TestFolder folder;
    std::string path = folder / "Site.rnx";
    WriteText(path, "old");
    // A folder where the file's folder should be: the temporary cannot be made.
    EXPECT_THROW(ReplaceFileContents((folder / "Site.rnx/inner.rnx").c_str(), Bytes(10, 0), 0600),
                 CFileException);
    // The rename fails: a folder stands at the target.
    std::filesystem::create_directory(folder / "taken.rnx");
    // Unlike the case above, the temporary has been written by the time the rename fails, so it
    // must be removed on the way out.
    EXPECT_THROW(ReplaceFileContents((folder / "taken.rnx").c_str(), Bytes(10, 0), 0600), CFileException);
    EXPECT_EQ("old", ReadText(path));
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(folder.Path())) {
        (void)e;
        ++entries;
    }
    // Site.rnx and the folder taken.rnx; a temporary left behind would make it three.
    EXPECT_EQ(2, entries);
}

TEST(CompoundFileTest, AFileThatCannotBeWrittenOpensForReadingOnly) {
    // Permission bits do not stop the superuser, so the file would open for writing and the checks
    // below would fail.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write every file";
    TestFolder folder;
    std::string path = folder / "Site.rnx";
    {
        auto file = CCompoundFile::Create(path.c_str());
        FillSample(file->Root());
        file->Commit();
    }
    std::vector<BYTE> before = FileBytes(path);
    ::chmod(path.c_str(), 0400);
    auto file = CCompoundFile::Open(path.c_str());
    EXPECT_TRUE(file->IsReadOnly());
    // The tree in memory can still be changed; the refusal comes at Commit.
    file->Root().DestroyElement("Empty");
    try {
        file->Commit();
        ADD_FAILURE() << "a read-only file was written";
    } catch (const CStorageException& e) {
        EXPECT_EQ(CStorageException::readOnly, e.m_cause);
    }
    EXPECT_EQ(before, FileBytes(path));
}

TEST(CompoundFileTest, ACopyGoesToAnotherFileAndLeavesThisOneAsItIs) {
    TestFolder folder;
    std::string path = folder / "Site.rnx";
    std::string copy = folder / "Copy.rnx";
    auto file = CCompoundFile::Create(path.c_str());
    FillSample(file->Root());
    file->Commit();
    file->SaveCopyAs(copy.c_str());
    // Opening the copy while file is alive shows that SaveCopyAs keeps no lock on it.
    EXPECT_EQ(3u, CCompoundFile::Open(copy.c_str())->Root().List().size());
    EXPECT_TRUE(file->IsSameFile(path.c_str()));
    EXPECT_FALSE(file->IsSameFile(copy.c_str()));
    // Copying onto itself would take the file from under its own lock.
    EXPECT_NE(std::string::npos, MessageOf([&] { file->SaveCopyAs(path.c_str()); }).find("Site.rnx"));
}
