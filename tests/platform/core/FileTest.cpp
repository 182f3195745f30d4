/*
 * Checks disk and memory files: reading, seeking, error causes, and an archive working through a
 * small buffer on a real file.
 */
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(File, WriteSeekReadOnDisk) {
    fs::path path = fs::temp_directory_path() / ("vantrel-file-" + std::to_string(::getpid()));
    {
        // The scope closes the written file before it is opened again for reading.
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write("hello world", 11);
    }
    CFile f(path.c_str(), CFile::modeRead);
    EXPECT_EQ(f.GetLength(), 11u);
    f.Seek(6, CFile::begin);
    char buf[16] = {};
    // Reading from offset 6 of 11 returns the 5 bytes left, not the 16 asked for; the zeroed
    // buffer ends the string.
    EXPECT_EQ(f.Read(buf, sizeof buf), 5u);
    EXPECT_STREQ(buf, "world");
    f.Close();
    fs::remove(path);
}

// Open reports failure by its result and fills in the cause, whereas the constructor throws.
TEST(File, OpenFailuresCarryTheirCause) {
    struct Case {
        const char* path;
        int cause;
    };
    const Case cases[] = {
        {"/nonexistent-folder/x", CFileException::fileNotFound},
        {"", CFileException::badPath},
        {"/", CFileException::accessDenied},
    };
    for (const Case& c : cases) {
        CFile f;
        CFileException e;
        EXPECT_FALSE(f.Open(c.path, CFile::modeRead, &e)) << c.path;
        EXPECT_EQ(e.m_cause, c.cause) << c.path;
    }
    EXPECT_THROW(CFile("/nonexistent-folder/x", CFile::modeRead), CFileException);
}

TEST(File, ArchiveOverDiskFileReadsBack) {
    fs::path path = fs::temp_directory_path() / ("vantrel-ar-" + std::to_string(::getpid()));
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        // Each record is 4 + 1 + 4 bytes, so 9000 bytes pass through the 512-byte buffer and some
        // records straddle its boundary.
        CArchive ar(&f, CArchive::store, 512);
        for (DWORD i = 0; i < 1000; ++i)
            ar << i << CString("text");
        ar.Close();
    }
    CFile f(path.c_str(), CFile::modeRead);
    CArchive ar(&f, CArchive::load, 512);
    for (DWORD i = 0; i < 1000; ++i) {
        DWORD v;
        CString s;
        ar >> v >> s;
        ASSERT_EQ(v, i);
        ASSERT_EQ(s, "text");
    }
    EXPECT_EQ(ar.BytesRemaining(), 0u);
    fs::remove(path);
}

TEST(File, MemoryFileSeeksPastEndAndGrows) {
    CMemFile m;
    m.Write("ab", 2);
    m.Seek(4, CFile::begin);
    m.Write("c", 1);
    // Writing at offset 4 of a 2-byte file extends it over the gap to 5 bytes.
    EXPECT_EQ(m.GetLength(), 5u);
    // From position 5 this would lead to -5.
    EXPECT_THROW(m.Seek(-10, CFile::current), CFileException);
}
