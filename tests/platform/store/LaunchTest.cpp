/*
 * Starts real programs through the launch calls and checks the arguments they received, the output
 * captured and the exit code handed back. The last test puts a script first on PATH in place of
 * the desktop's opener and reads the file that the script leaves.
 */
#include "platform/store/Launch.h"
#include "TestFolder.h"
#include "platform/store/LastError.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>

namespace {

TEST(LaunchTest, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
    CString output;
    int exitCode = -1;
    // printf repeats its format for each argument left, so three arguments give three '|' marks; a
    // shell would have expanded "$HOME" and "*".
    ASSERT_TRUE(RunProgram({"printf", "%s|", "a b", "$HOME;`id`", "*"}, output, &exitCode));
    EXPECT_EQ(0, exitCode);
    EXPECT_EQ("a b|$HOME;`id`|*|", output);
}

TEST(LaunchTest, ReportsTheExitCodeAndAProgramThatCannotStart) {
    CString output;
    int exitCode = -1;
    ASSERT_TRUE(RunProgram({"/bin/sh", "-c", "exit 3"}, output, &exitCode));
    EXPECT_EQ(3, exitCode);

    pid_t pid = 0;
    ASSERT_TRUE(SpawnProgram({"/bin/true"}, &pid));
    ASSERT_TRUE(WaitForProgram(pid, &exitCode));
    EXPECT_EQ(0, exitCode);

    EXPECT_FALSE(RunProgram({"/nonexistent/program"}, output, &exitCode));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetLastError());
    EXPECT_FALSE(LaunchProgram({}));
}

TEST(LaunchTest, KeepsOnlyAsMuchOutputAsAsked) {
    CString output;
    int exitCode = -1;
    // Reaching the limit is no failure: the call succeeds with the first 4 characters.
    ASSERT_TRUE(RunProgram({"printf", "0123456789"}, output, &exitCode, 4));
    EXPECT_EQ("0123", output);
}

// The desktop's handler cannot exist here; a stand-in records what it was given.
TEST(LaunchTest, OpenDocumentHandsTheTargetToXdgOpenAsOneArgument) {
    TestFolder folder;
    std::string bin = folder / "bin";
    std::string record = folder / "args";
    WriteText(bin + "/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > \"" + record +
                                     ".tmp\"\nmv \"" + record + ".tmp\" \"" + record + "\"\n");
    ::chmod((bin + "/xdg-open").c_str(), 0755);
    std::string path = bin + ":" + (::getenv("PATH") ? ::getenv("PATH") : "");
    ScopedEnv env("PATH", path.c_str());

    struct {
        const char* target;
        std::string expected;
    } cases[] = {
        {"http://example.com/?a=1&b=2;x", "[http://example.com/?a=1&b=2;x]"},
        {"-rf page.htm", "[./-rf page.htm]"},
        {"/home/anna/My Site/index.htm", "[/home/anna/My Site/index.htm]"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(record);
        ASSERT_TRUE(OpenDocument(c.target));
        // OpenDocument does not report when the script is done, so this waits up to 500 x 10 ms.
        // The script renames its finished file into place, so the record is complete once it
        // exists.
        for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(c.expected, ReadText(record)) << c.target;
    }
    EXPECT_FALSE(OpenDocument(""));
}

} // namespace
