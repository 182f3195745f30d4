// A process saving a project is killed (SIGKILL) at random moments, again and again; every time the
// project file opens whole, as the version before that save or the version it was writing.
#include "SiteTestSupport.h"

#include <csignal>
#include <fcntl.h>
#include <random>
#include <set>
#include <sstream>
#include <thread>

using namespace sitetest;

namespace {

// Starts the saver on the file; its output comes through the returned descriptor.
pid_t StartSaver(const std::string& path, int& output) {
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(VANTREL_PROJECT_SAVER, VANTREL_PROJECT_SAVER, path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    output = fds[0];
    return pid;
}

// What the saver said up to and with the text (everything, should it stop before).
std::string ReadUntil(int fd, const std::string& text) {
    std::string said;
    char ch;
    while (said.find(text) == std::string::npos && ::read(fd, &ch, 1) == 1)
        said += ch;
    return said;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return text;
}

} // namespace

using CrashSafetyTest = SiteFixture;

TEST_F(CrashSafetyTest, AProjectKilledWhileSavingIsAlwaysTheOldOrTheNewVersion) {
    const std::string path = Site("Crash.rnx");
    {
        CWebSiteDoc project;
        ASSERT_TRUE(project.OnNewDocument());
        for (int i = 0; i < 40; ++i) {
            CString name;
            name.Format("Page %d", i);
            ASSERT_TRUE(project.CreateNewPage(name));
            CTolvekDoc* page = project.GetPageDocument(i, FALSE);
            for (int r = 0; r < 30; ++r)
                AddRect(page, r * 3, r * 2, r * 3 + 40, r * 2 + 30);
        }
        project.SetAuthor("version 0");
        host.saveAsPaths = {path};
        ASSERT_TRUE(project.OnFileSaveAs());
    }

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay(0, 60000); // microseconds
    std::string current = "version 0";
    int rounds = 0, duringSave = 0;
    for (; rounds < 60; ++rounds) {
        int output = -1;
        pid_t pid = StartSaver(path, output);
        ASSERT_GT(pid, 0);
        // The moments are counted from the first save on, so that a slow start (a loaded machine, a
        // sanitizer) does not make the kills miss the saves.
        std::string said = ReadUntil(output, "saving 1\n");
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        said += ReadAll(output);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself: " << said;

        // The versions the file may hold: the last one saved whole, and the one being saved.
        std::istringstream lines(said);
        std::string word, lastSaved, lastSaving;
        int number;
        while (lines >> word >> number) {
            std::string version = "version " + std::to_string(number);
            (word == "saved" ? lastSaved : lastSaving) = version;
        }
        std::set<std::string> allowed = {lastSaved.empty() ? current : lastSaved};
        if (!lastSaving.empty() && lastSaving != lastSaved) {
            allowed.insert(lastSaving);
            ++duringSave;
        }

        CWebSiteDoc check;
        ASSERT_TRUE(check.OnOpenDocument(path.c_str()))
            << "round " << rounds << ": " << TakeMessages().back();
        current = check.GetAuthor().c_str();
        EXPECT_EQ(1u, allowed.count(current)) << "round " << rounds << " found " << current;
        EXPECT_EQ(40, check.GetPageCount());
        for (int i = 0; i < check.GetPageCount(); ++i)
            ASSERT_NE(nullptr, check.GetPageDocument(i, TRUE)) << "round " << rounds << " page " << i;
        check.OnCloseDocument();
    }
    EXPECT_EQ(60, rounds);
    // Enough of the kills fell inside a save for the test to mean something.
    EXPECT_GE(duringSave, 20) << "kills during a save: " << duringSave;
    // What a killed save leaves behind is hidden and never the project itself.
    for (auto& e : std::filesystem::directory_iterator(m_sites)) {
        std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "Crash.rnx" || name.rfind(".Crash.rnx-", 0) == 0) << name;
    }
}
