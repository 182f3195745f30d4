// The tips file: which lines are tips, long lines in pieces, going round at the end, and a file with
// no tip at all.
#include "editor/shell/TipFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Writes small text files and reads them back through CTipFile to pin down which lines are served
// as tips and in what order. A test calls Write first, then opens a CTipFile on m_path, and Read
// collects a fixed number of tips for comparison. The tips are compared with their line ends,
// since those belong to the returned text. The file at m_path is the only state the helpers share,
// and TearDown removes it.
class TipFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from using one another's
        // file.
        m_path = fs::temp_directory_path() / ("vantrel-tips-" + std::to_string(::getpid()) + ".txt");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove(m_path, ignored);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // test opens it.
    void Write(const std::string& text) { std::ofstream(m_path, std::ios::binary) << text; }
    // A failed read is reported but still adds an entry, so the result has count entries and
    // callers may index it.
    std::vector<std::string> Read(CTipFile& file, int count) {
        std::vector<std::string> tips;
        for (int i = 0; i < count; ++i) {
            CString tip;
            EXPECT_EQ(file.ReadNextTip(tip), CTipFile::TipRead);
            tips.push_back(tip.str());
        }
        return tips;
    }
    fs::path m_path;
};
} // namespace

TEST(TipLines, CommentsBlanksAndIndentedLinesAreNoTips) {
    const std::pair<const char*, BOOL> cases[] = {
        {"A tip.\n", TRUE},
        {"; a note\n", FALSE},
        {" indented\n", FALSE},
        {"\tindented\n", FALSE},
        {"\n", FALSE},
        {"\r\n", FALSE},
        {"", FALSE},
        {"x", TRUE},
        {"#not a comment\n", TRUE},
    };
    for (const auto& [line, isTip] : cases)
        EXPECT_EQ(CTipFile::IsTipLine(line), isTip) << "'" << line << "'";
}

TEST_F(TipFileTest, TipsComeInOrderWithTheirLineEndsAndTheFirstFollowsTheLast) {
    // The last tip has no line end, so going round must not join it to the first one.
    Write("; tips\n\nFirst tip.\n  not this\nSecond tip.\r\n;end\nThird tip.");
    CTipFile file;
    ASSERT_TRUE(file.Open(m_path.c_str()));
    EXPECT_EQ(Read(file, 5), (std::vector<std::string>{"First tip.\n", "Second tip.\r\n", "Third tip.",
                                                       "First tip.\n", "Second tip.\r\n"}));
}

TEST_F(TipFileTest, ThePositionCarriesOverToAnotherReader) {
    Write("One\nTwo\nThree\n");
    long position = 0;
    {
        CTipFile file;
        ASSERT_TRUE(file.Open(m_path.c_str()));
        EXPECT_EQ(Read(file, 2).back(), "Two\n");
        position = file.Tell();
    }
    CTipFile again;
    ASSERT_TRUE(again.Open(m_path.c_str()));
    // The first two lines take 8 bytes, so reading goes on at "Three" and then wraps to "One".
    ASSERT_TRUE(again.Seek(position));
    EXPECT_EQ(Read(again, 2), (std::vector<std::string>{"Three\n", "One\n"}));
}

TEST_F(TipFileTest, ALineLongerThanTheBufferGivesSeveralTips) {
    std::string longLine(2500, 'x');
    Write(longLine + "\nShort.\n");
    CTipFile file;
    ASSERT_TRUE(file.Open(m_path.c_str()));
    std::vector<std::string> tips = Read(file, 4);
    // A piece holds at most 999 characters: 2500 = 999 + 999 + 502, and the last piece also
    // carries the line end.
    EXPECT_EQ(tips[0], std::string(999, 'x'));
    EXPECT_EQ(tips[1], std::string(999, 'x'));
    EXPECT_EQ(tips[2], std::string(502, 'x') + "\n");
    EXPECT_EQ(tips[3], "Short.\n");
}

TEST_F(TipFileTest, AFileWithoutTipsEndsTheSearchWithNoTip) {
    Write("; only notes\n\n   \n");
    CTipFile file;
    ASSERT_TRUE(file.Open(m_path.c_str()));
    // Starting past the beginning makes the search wrap once and still come to an end.
    ASSERT_TRUE(file.Seek(13)); // the start of the second line
    CString tip = "left over";
    EXPECT_EQ(file.ReadNextTip(tip), CTipFile::NoTip);
    EXPECT_TRUE(tip.IsEmpty());
}

TEST_F(TipFileTest, TheTimeStampIsTheModificationTimeAsCtimeWritesIt) {
    Write("Tip\n");
    fs::last_write_time(m_path, fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    CTipFile file;
    // Without an open file the stamp is empty.
    EXPECT_EQ(file.GetTimeStamp(), "");
    ASSERT_TRUE(file.Open(m_path.c_str()));
    CString stamp = file.GetTimeStamp();
    // "Www Mmm dd hh:mm:ss yyyy", no line end.
    EXPECT_EQ(stamp.GetLength(), 24) << stamp.c_str();
    EXPECT_NE(stamp[stamp.GetLength() - 1], '\n');
    CTipFile missing;
    EXPECT_FALSE(missing.Open((m_path.string() + ".none").c_str()));
    CString tip;
    EXPECT_EQ(missing.ReadNextTip(tip), CTipFile::NoTip);
}
