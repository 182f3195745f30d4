/*
 * Takes CPreloadScript through its life: Open creates a scratch file, AddImage appends a line for
 * a picture, Close ends the script and GetScriptText hands back the text. The tests check that
 * text, the scratch file and what remains in the folder once the writer is destroyed. The HTML
 * indent is state outside the writer that Open and Close change, so the fixture resets it around
 * each test and gives each test a folder of its own.
 */
#include "editor/model/html/PreloadWriter.h"
#include "editor/model/html/HtmlWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PreloadScript : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the run of X in the string itself, so the buffer must be writable and
        // afterwards holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "vantrel-pre-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        ResetHtmlIndent();
    }
    void TearDown() override {
        ResetHtmlIndent();
        fs::remove_all(m_dir);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives its entries in no fixed order; sorting lets a test compare
        // the whole list.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path m_dir;
};

// The script start as Open writes it: SCRIPT at level 2, the comment at 3, the block at 5.
const std::string kStart = "    <SCRIPT LANGUAGE=\"JavaScript\">\r\n"
                           "      <!--\r\n"
                           "          if (document.images) {\r\n";

} // namespace

TEST_F(PreloadScript, CollectsPicturesInOrder) {
    auto writer = std::make_unique<CPreloadScript>(m_dir.string());
    // Starting at 9 and finding 5 after Open shows that Open sets a fixed level instead of adding
    // to the current one.
    SetHtmlIndent(9);
    EXPECT_EQ(writer->Open(), 0);
    EXPECT_TRUE(writer->IsOpen());
    EXPECT_EQ(GetHtmlIndent(), 5);
    fs::path scratch = writer->GetScratchPath().c_str();
    EXPECT_EQ(scratch.parent_path(), m_dir);
    EXPECT_EQ(scratch.filename().string().rfind("PRELOAD-", 0), 0u);
    EXPECT_EQ(scratch.extension(), ".HTM");
    EXPECT_EQ(ReadAll(scratch), kStart);

    EXPECT_EQ(writer->AddImage("site/GOIM001A.GIF"), 0);
    EXPECT_EQ(writer->AddImage("site/GOIM001B.GIF"), 0);
    EXPECT_EQ(writer->AddImage("site/GOIM001.GIF"), 0);
    EXPECT_EQ(writer->GetImageCount(), 3);
    EXPECT_EQ(writer->Close(), 0);
    // The closing lines still stand at level 5, ten spaces in; the drop to 3 affects only what is
    // written afterwards.
    EXPECT_EQ(GetHtmlIndent(), 3);
    EXPECT_EQ(writer->GetScriptText(),
              kStart + "          Image0 = new Image(); Image0.src =\"site/GOIM001A.GIF\"\r\n"
                       "          Image1 = new Image(); Image1.src =\"site/GOIM001B.GIF\"\r\n"
                       "          Image2 = new Image(); Image2.src =\"site/GOIM001.GIF\"\r\n"
                       "          }\r\n"
                       "          -->\r\n"
                       "          </SCRIPT>\r\n");
    // One writer serves one Open and one Close.
    EXPECT_EQ(writer->Open(), 0);
    // The second Open reports success but does not start the script again, so this picture is
    // refused and the indent ends at 3 as before.
    EXPECT_NE(writer->AddImage("late.gif"), 0);
    EXPECT_EQ(writer->Close(), 0);
    EXPECT_EQ(GetHtmlIndent(), 3);

    writer.reset();
    EXPECT_FALSE(fs::exists(scratch));
    EXPECT_EQ(Names(), std::vector<std::string>{});
}

TEST_F(PreloadScript, NoPicturesGiveNoScript) {
    CPreloadScript writer(m_dir.string());
    ASSERT_EQ(writer.Open(), 0);
    writer.Close();
    EXPECT_EQ(writer.GetScriptText(), "");
    // The scratch file holds the start of the script all the same.
    EXPECT_EQ(ReadAll(writer.GetScratchPath().c_str()).substr(0, kStart.size()), kStart);
}

TEST_F(PreloadScript, AddressesAreQuotedForTheScript) {
    CPreloadScript writer(m_dir.string());
    ASSERT_EQ(writer.Open(), 0);
    writer.AddImage("a\"b\\c.gif");
    writer.AddImage("</SCRIPT><b>");
    writer.AddImage("caf\xC3\xA9.gif");
    writer.Close();
    std::string text = writer.GetScriptText().str();
    EXPECT_NE(text.find("Image0.src =\"a\\\"b\\\\c.gif\"\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Image1.src =\"\\x3C/SCRIPT>\\x3Cb>\"\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Image2.src =\"caf\\u00E9.gif\"\r\n"), std::string::npos) << text;
}

TEST_F(PreloadScript, NeverTouchesAnotherFile) {
    std::ofstream(m_dir / "PRELOAD.HTM") << "the user's own page";
    {
        CPreloadScript first(m_dir.string()), second(m_dir.string());
        ASSERT_EQ(first.Open(), 0);
        // The first Open left the shared indent at 5; the second writer starts from the reset
        // level.
        ResetHtmlIndent();
        ASSERT_EQ(second.Open(), 0);
        EXPECT_NE(first.GetScratchPath(), second.GetScratchPath());
        first.AddImage("1.gif");
        second.AddImage("2.gif");
        first.Close();
        second.Close();
        EXPECT_NE(first.GetScriptText().Find("1.gif"), -1);
        EXPECT_EQ(first.GetScriptText().Find("2.gif"), -1);
        EXPECT_EQ(Names().size(), 3u);
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"PRELOAD.HTM"});
    EXPECT_EQ(ReadAll(m_dir / "PRELOAD.HTM"), "the user's own page");
}

TEST_F(PreloadScript, AFolderThatCannotTakeTheFileLeavesTheWriterClosed) {
    CPreloadScript writer((m_dir / "missing").string());
    SetHtmlIndent(1);
    EXPECT_NE(writer.Open(), 0);
    EXPECT_FALSE(writer.IsOpen());
    // The page is indented as it would be with the script.
    EXPECT_EQ(GetHtmlIndent(), 5);
    EXPECT_NE(writer.AddImage("a.gif"), 0);
    EXPECT_EQ(writer.GetImageCount(), 0);
    // Close after a failed Open still lowers the indent to 3, so the rest of the page is indented
    // alike with or without the script.
    EXPECT_EQ(writer.Close(), 0);
    EXPECT_EQ(GetHtmlIndent(), 3);
    EXPECT_EQ(writer.GetScriptText(), "");
    EXPECT_EQ(Names(), std::vector<std::string>{});
}

TEST_F(PreloadScript, AClosedWriterWithoutOpenDoesNothing) {
    {
        CPreloadScript writer(m_dir.string());
        // Without any Open, Close must leave the indent alone: 4 stays 4, unlike after a failed
        // Open.
        SetHtmlIndent(4);
        EXPECT_NE(writer.AddImage("a.gif"), 0);
        EXPECT_EQ(writer.Close(), 0);
        EXPECT_EQ(GetHtmlIndent(), 4);
        EXPECT_EQ(writer.GetScriptText(), "");
    }
    EXPECT_EQ(Names(), std::vector<std::string>{});
}

namespace {
// Makes writes beyond a file size fail (EFBIG) while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Crossing the limit raises SIGXFSZ, whose default action ends the process; with the
        // signal ignored, the write returns an error instead.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. An unprivileged process may raise it again up to the
        // hard limit, which the destructor relies on.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};
} // namespace

TEST_F(PreloadScript, AWriteFailureGivesNoScriptAndRemovesTheFile) {
    fs::path scratch;
    {
        CPreloadScript writer(m_dir.string());
        ASSERT_EQ(writer.Open(), 0);
        scratch = writer.GetScratchPath().c_str();
        EXPECT_EQ(writer.AddImage("first.gif"), 0);
        {
            // Ten more bytes cannot hold a line with an address of 100 characters, so this write
            // must hit the limit.
            FileSizeLimit limit(fs::file_size(scratch) + 10);
            EXPECT_NE(writer.AddImage(std::string(100, 'x').c_str()), 0);
        }
        // The limit is lifted by now, yet the writer still refuses: one failed write spoils the
        // whole script.
        EXPECT_NE(writer.AddImage("after.gif"), 0);
        EXPECT_EQ(writer.Close(), 0);
        EXPECT_EQ(GetHtmlIndent(), 3);
        // Half a script is never handed out.
        EXPECT_EQ(writer.GetScriptText(), "");
    }
    EXPECT_FALSE(fs::exists(scratch));
    EXPECT_EQ(Names(), std::vector<std::string>{});
}
