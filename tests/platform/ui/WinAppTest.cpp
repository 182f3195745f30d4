// The application base as a program: ExitInstance runs on every exit, and a start-up that InitInstance
// ends gives a non-zero exit code.
#include "WxTestSupport.h"

#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {
// exitCode is -1 when the probe could not be started or did not end by itself.
struct RunResult {
    int exitCode;
    std::string output;
};

RunResult RunProbe(const char* mode) {
    std::string command = std::string(WINAPP_PROBE) + " " + mode + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    RunResult result{-1, ""};
    if (!pipe)
        return result;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        result.output += buffer;
    int status = ::pclose(pipe);
    // The status from pclose packs exit code and signal together; only a normal exit has a code to
    // take out.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
} // namespace

TEST(WinApp, ExitThroughTheMenuEndsCleanly) {
    RunResult r = RunProbe("exit");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "ExitInstance\n");
}

// The output proves that ExitInstance ran although InitInstance returned FALSE. The probe's
// ExitInstance answers 0, so the 1 must come from the failed start-up.
TEST(WinApp, AFailedStartUpRunsExitInstanceAndEndsNonZero) {
    RunResult r = RunProbe("fail");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output, "ExitInstance\n");
}

TEST(CommandLine, SwitchesAndFilesAreToldApart) {
    // The first argument is the program's name and is skipped. Switches take "/" or "-" and either
    // case, yet "/pages/site.rnx" is a file: a leading "/p" alone does not make a switch.
    // "/Automation" only turns the splash off, so the "/p" after it still sets the command.
    struct Case {
        std::vector<CString> args;
        CCommandLineInfo::ShellCommand command;
        const char* file;
        BOOL splash;
    } cases[] = {
        {{"vantrel"}, CCommandLineInfo::FileNew, "", TRUE},
        {{"vantrel", "/home/me/site.rnx"}, CCommandLineInfo::FileOpen, "/home/me/site.rnx", TRUE},
        {{"vantrel", "/p", "/home/me/site.rnx"}, CCommandLineInfo::FilePrint, "/home/me/site.rnx", TRUE},
        {{"vantrel", "-pt", "site.rnx", "printer"}, CCommandLineInfo::FilePrintTo, "site.rnx", TRUE},
        {{"vantrel", "/dde"}, CCommandLineInfo::FileDDE, "", TRUE},
        {{"vantrel", "-Embedding"}, CCommandLineInfo::FileNew, "", FALSE},
        {{"vantrel", "/Automation", "/p"}, CCommandLineInfo::FilePrint, "", FALSE},
        {{"vantrel", "/PT"}, CCommandLineInfo::FilePrintTo, "", TRUE},
        {{"vantrel", "/pages/site.rnx"}, CCommandLineInfo::FileOpen, "/pages/site.rnx", TRUE},
    };
    // A fresh application and info for each row keep one row's switches out of the next.
    for (const Case& c : cases) {
        CWinApp app;
        app.SetArguments(c.args);
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.m_nShellCommand, c.command) << c.args.back().c_str();
        EXPECT_EQ(info.m_strFileName, c.file) << c.args.back().c_str();
        EXPECT_EQ(info.m_bShowSplash, c.splash) << c.args.back().c_str();
    }
}
