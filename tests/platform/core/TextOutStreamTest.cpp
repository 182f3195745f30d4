/*
 * Checks a text output stream by writing through it and comparing the bytes that arrive. In-memory
 * targets show the line-break translation, number formatting and what reaches the target on Flush,
 * Close or destruction. The device /dev/full opens normally but refuses written data, so it shows
 * at which call a write error surfaces. The tests that use the fixture work in a private folder
 * and also compare its listing, which reveals a hidden file left behind by replaceOnClose. In that
 * mode text goes to a second file first, and Close puts it in place of the old one.
 */
#include "platform/core/TextOutStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened yields an empty string rather than an error, so expect some content
// when the file's existence matters.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The explicit length keeps NUL bytes, which a conversion from a plain C string would cut off.
std::string Bytes(const CMemFile& file) {
    return std::string(reinterpret_cast<const char*>(file.Data().data()), file.Data().size());
}

// Gives each test its own new folder, so Names() lists just what that test made, and removes it
// with its contents afterwards.
class TextOutStreamFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vantrel-tos-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // holds the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order; sorting lets tests compare against a literal
        // list. Names starting with a dot are listed too, so a hidden temporary file shows up.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path m_dir;
};

} // namespace

TEST(TextOutStream, LineFeedsReachTheFileAsCrLf) {
    struct Case {
        std::vector<std::string> writes;
        std::string expected;
    };
    // The stream has to remember a CR that ends one write. With "x\r" then "y\n", the next byte is
    // y, so that CR stays alone and the later LF gets a CR of its own. The NUL case passes its
    // lengths, 4 bytes in and 5 out, because the literal alone would end at the NUL.
    const Case cases[] = {
        {{"a\nb"}, "a\r\nb"},
        {{"\n\n"}, "\r\n\r\n"},
        {{"a\r\nb"}, "a\r\nb"},     // a break that is already CR LF stays one break
        {{"a\r", "\nb"}, "a\r\nb"}, // also when it is split between two writes
        {{"a\r\r\n"}, "a\r\r\n"},   // a lone CR is written unchanged
        {{"x\r", "y\n"}, "x\ry\r\n"},
        {{""}, ""},
        {{std::string("a\0b\n", 4)}, std::string("a\0b\r\n", 5)},
    };
    for (const Case& c : cases) {
        // A new stream for each case keeps a remembered CR from leaking into the next one. The
        // file is declared first, so it outlives the stream that points to it.
        CMemFile file;
        CTextOutStream out(&file);
        for (const std::string& w : c.writes)
            out << w;
        out.Close();
        EXPECT_EQ(Bytes(file), c.expected) << testing::PrintToString(c.writes);
        EXPECT_FALSE(out.IsOpen());
    }
}

TEST(TextOutStream, NumbersAndTextPieces) {
    CMemFile file;
    CTextOutStream out(&file);
    // 4000000000 does not fit a signed 32-bit integer and -9000000000 needs 64 bits, so a
    // narrowing overload would show here. The null pointer adds no text: "sv" is followed directly
    // by the line break.
    out << "n=" << 42 << ' ' << -7 << ' ' << 4000000000u << ' ' << -9000000000LL << ' ' << CString("s")
        << std::string_view("v") << static_cast<const char*>(nullptr) << '\n';
    out.Flush();
    EXPECT_EQ(Bytes(file), "n=42 -7 4000000000 -9000000000 sv\r\n");
}

TEST(TextOutStream, BinaryModeWritesBytesUnchanged) {
    CTextOutStream out;
    std::string pattern = (fs::temp_directory_path() / "vantrel-tosb-XXXXXX").string();
    // mkstemp creates the file and so reserves the name; its descriptor is closed because the
    // stream opens the path itself.
    int fd = ::mkstemp(pattern.data());
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_TRUE(out.Open(pattern.c_str(), CTextOutStream::binaryMode));
    // Five bytes go in and five must come out; text mode would add a CR before the first LF.
    out << "a\nb\r\n";
    out.Close();
    EXPECT_EQ(ReadAll(pattern), "a\nb\r\n");
    fs::remove(pattern);
}

TEST(TextOutStream, WriteToFullDiskIsReported) {
    CTextOutStream out;
    // Opening succeeds because the device reports a full disk on writing, not on opening.
    ASSERT_TRUE(out.Open("/dev/full"));
    out << "line\n"; // buffered
    try {
        out.Flush();
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
        EXPECT_EQ(e.m_strFileName, "/dev/full");
    }
    // The stream stays failed: nothing written later can look like success.
    EXPECT_THROW(out << "more", CFileException);
    // Close throws and still leaves the stream closed, so a caller need not close it again after
    // the exception.
    EXPECT_THROW(out.Close(), CFileException);
    EXPECT_FALSE(out.IsOpen());
}

TEST(TextOutStream, LargeWriteToFullDiskFailsAtTheWrite) {
    CTextOutStream out;
    ASSERT_TRUE(out.Open("/dev/full"));
    // The block has to be larger than what the stream buffers; otherwise the error would appear at
    // Flush or Close instead of at the write.
    std::string block(200000, 'x');
    EXPECT_THROW(out << block, CFileException);
}

TEST(TextOutStream, CloseReportsWhatWasStillBuffered) {
    CTextOutStream out;
    ASSERT_TRUE(out.Open("/dev/full"));
    out << "short";
    EXPECT_THROW(out.Close(), CFileException);
    EXPECT_FALSE(out.IsOpen());
    out.Close(); // closing a closed stream does nothing
}

TEST(TextOutStream, WritingToAClosedStreamThrows) {
    struct Case {
        const char* what;
        void (*act)(CTextOutStream&);
    };
    const Case cases[] = {
        {"write", [](CTextOutStream& s) { s << "x"; }},
        {"number", [](CTextOutStream& s) { s << 1; }},
        {"flush", [](CTextOutStream& s) { s.Flush(); }},
    };
    // Each action runs on a stream that was never opened and on one that was closed. ADD_FAILURE,
    // unlike FAIL, does not return, so the remaining cases still run.
    for (const Case& c : cases) {
        CTextOutStream never;
        try {
            c.act(never);
            ADD_FAILURE() << c.what;
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::invalidFile) << c.what;
        }
        CMemFile file;
        CTextOutStream closed(&file);
        closed << "a";
        closed.Close();
        EXPECT_THROW(c.act(closed), CFileException) << c.what;
        // The refused write must not add to what was there before Close.
        EXPECT_EQ(Bytes(file), "a");
    }
}

TEST(TextOutStream, AbortDropsBufferedText) {
    CMemFile file;
    {
        CTextOutStream out(&file);
        out << "kept\n";
        out.Flush();
        out << "dropped";
    } // the destructor abandons the stream
    EXPECT_EQ(Bytes(file), "kept\r\n");
}

TEST_F(TextOutStreamFolder, CreateAlwaysTruncatesAnExistingFile) {
    fs::path path = m_dir / "page.htm";
    // The old text is longer than the new 8 bytes, so without truncation 92 of its characters
    // would remain at the end.
    WriteAll(path, std::string(100, 'o'));
    CTextOutStream out;
    ASSERT_TRUE(out.Open(path.c_str()));
    out << "<HTML>\n";
    out.Close();
    EXPECT_EQ(ReadAll(path), "<HTML>\r\n");
}

TEST_F(TextOutStreamFolder, OpenFailuresCarryTheirCause) {
    struct Case {
        fs::path path;
        UINT flags;
        int cause;
    };
    // Both modes must give the same cause for the same bad path, although replaceOnClose writes to
    // another file first. Passing m_dir itself tries to open a folder as a file.
    const Case cases[] = {
        {m_dir / "missing" / "a.htm", CTextOutStream::createAlways, CFileException::fileNotFound},
        {m_dir / "missing" / "a.htm", CTextOutStream::replaceOnClose, CFileException::fileNotFound},
        {m_dir, CTextOutStream::createAlways, CFileException::accessDenied},
        {m_dir, CTextOutStream::replaceOnClose, CFileException::accessDenied},
        {"", CTextOutStream::createAlways, CFileException::badPath},
    };
    for (const Case& c : cases) {
        CTextOutStream out;
        CFileException error;
        EXPECT_FALSE(out.Open(c.path.c_str(), c.flags, &error)) << c.path;
        EXPECT_EQ(error.m_cause, c.cause) << c.path << " flags " << c.flags;
        EXPECT_FALSE(out.IsOpen());
    }
    // A failed open must not leave a file behind, hidden or not.
    EXPECT_EQ(Names(), std::vector<std::string>{});
}

TEST_F(TextOutStreamFolder, ReplaceOnCloseLeavesTheOldFileUntilClose) {
    fs::path path = m_dir / "index.htm";
    WriteAll(path, "old contents");
    ::chmod(path.c_str(), 0640);
    CTextOutStream out;
    ASSERT_TRUE(out.Open(path.c_str(), CTextOutStream::replaceOnClose));
    // The reported path is the requested target, not the hidden file being written.
    EXPECT_EQ(out.GetFilePath(), path.string());
    out << "new\n";
    out.Flush();
    EXPECT_EQ(ReadAll(path), "old contents");
    EXPECT_EQ(Names().size(), 2u); // the old file and the hidden new one
    out.Close();
    EXPECT_EQ(ReadAll(path), "new\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"index.htm"});
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type and keeps the permission bits. The new file must take over the
    // 0640 set on the old one.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(TextOutStreamFolder, ReplaceOnCloseAbandonedKeepsTheOldFile) {
    fs::path path = m_dir / "index.htm";
    WriteAll(path, "old contents");
    {
        CTextOutStream out;
        ASSERT_TRUE(out.Open(path.c_str(), CTextOutStream::replaceOnClose));
        out << "half a page";
        // Flushing puts the text into the hidden file, so abandoning the stream has to delete a
        // file that already has contents.
        out.Flush();
    }
    EXPECT_EQ(ReadAll(path), "old contents");
    EXPECT_EQ(Names(), std::vector<std::string>{"index.htm"});

    CTextOutStream out;
    ASSERT_TRUE(out.Open(path.c_str(), CTextOutStream::replaceOnClose));
    out << "other half";
    out.Abort();
    EXPECT_EQ(ReadAll(path), "old contents");
    EXPECT_EQ(Names(), std::vector<std::string>{"index.htm"});
}

TEST_F(TextOutStreamFolder, ReplaceOnCloseMakesANewFile) {
    fs::path path = m_dir / "new.htm";
    CTextOutStream out;
    ASSERT_TRUE(out.Open(path.c_str(), CTextOutStream::replaceOnClose));
    out << "x\n";
    out.Close();
    EXPECT_EQ(ReadAll(path), "x\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"new.htm"});
}

TEST_F(TextOutStreamFolder, ReplaceOnCloseFailingRenameKeepsTheOldFolderEntry) {
    // A folder at the path cannot be replaced by the rename; the failure is reported and the hidden
    // file removed.
    fs::path path = m_dir / "page";
    CTextOutStream out;
    // The path is still free here, so Open succeeds; the folder made afterwards moves the failure
    // to Close.
    ASSERT_TRUE(out.Open(path.c_str(), CTextOutStream::replaceOnClose));
    fs::create_directory(path);
    fs::create_directory(path / "inner");
    out << "x";
    EXPECT_THROW(out.Close(), CFileException);
    EXPECT_EQ(Names(), std::vector<std::string>{"page"});
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(TextOutStreamFolder, OpenUniqueNeverReusesAName) {
    WriteAll(m_dir / "PRELOAD.HTM", "the user's own file");
    CTextOutStream first, second;
    ASSERT_TRUE(first.OpenUnique(m_dir.c_str(), "PRELOAD-", ".HTM"));
    // A trailing slash on the folder must make no difference to the resulting parent path.
    ASSERT_TRUE(second.OpenUnique((m_dir.string() + "/").c_str(), "PRELOAD-", ".HTM"));
    EXPECT_NE(first.GetFilePath(), second.GetFilePath());
    for (CTextOutStream* s : {&first, &second}) {
        fs::path made = s->GetFilePath().c_str();
        EXPECT_EQ(made.parent_path(), m_dir);
        EXPECT_EQ(made.filename().string().rfind("PRELOAD-", 0), 0u);
        EXPECT_EQ(made.extension(), ".HTM");
        // Eight characters stand between prefix and extension: 8 + 8 + 4 = 20 in all.
        EXPECT_EQ(made.filename().string().size(), std::string("PRELOAD-12345678.HTM").size());
    }
    first << "1\n";
    first.Close();
    second.Close();
    EXPECT_EQ(ReadAll(first.GetFilePath().c_str()), "1\r\n");
    EXPECT_EQ(ReadAll(m_dir / "PRELOAD.HTM"), "the user's own file");
    EXPECT_EQ(Names().size(), 3u);

    CTextOutStream missing;
    CFileException error;
    EXPECT_FALSE(missing.OpenUnique((m_dir / "none").c_str(), "P", ".HTM", &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

TEST_F(TextOutStreamFolder, ReplaceOnCloseKeepsASymbolicLink) {
    fs::create_directory(m_dir / "real");
    WriteAll(m_dir / "real" / "page.htm", "old");
    // The relative link target is resolved from the link's own folder. Renaming the new file onto
    // the link path would turn the link into a plain file and leave real/page.htm old.
    fs::create_symlink("real/page.htm", m_dir / "link.htm");
    CTextOutStream out;
    ASSERT_TRUE(out.Open((m_dir / "link.htm").c_str(), CTextOutStream::replaceOnClose));
    out << "new";
    out.Close();
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.htm"));
    EXPECT_EQ(ReadAll(m_dir / "real" / "page.htm"), "new");
    EXPECT_EQ(Names(), (std::vector<std::string>{"link.htm", "real"}));
}
