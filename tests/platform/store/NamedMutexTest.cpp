/*
 * Checks the named mutex in one process and across a fork: how names are converted, when a name
 * can be opened, who may release, and what closing gives up. Separate CNamedMutex objects on one
 * name act as rival holders even within a process.
 */
#include "platform/store/NamedMutex.h"
#include "platform/store/LastError.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The process id keeps test programs running side by side from sharing a mutex.
std::string UniqueName(const char* stem) {
    return std::string(stem) + "-" + std::to_string(::getpid());
}

TEST(NamedMutexTest, NamesAreMadeFitForSemOpen) {
    EXPECT_EQ("/7B366029-42CA-75b8-3FF3-35217C9CE0E0",
              CNamedMutex::MakeSemaphoreName("7B366029-42CA-75b8-3FF3-35217C9CE0E0"));
    EXPECT_EQ("/Global_a_b", CNamedMutex::MakeSemaphoreName("Global\\a/b"));
    // A long name is cut: the leading slash and 250 of the 400 characters remain.
    EXPECT_EQ(251, CNamedMutex::MakeSemaphoreName(std::string(400, 'x').c_str()).GetLength());
}

TEST(NamedMutexTest, OpenFindsOnlyAMutexThatItsCreatorStillHoldsOpen) {
    std::string name = UniqueName("vantrel-test-open");
    CNamedMutex other;
    EXPECT_FALSE(other.Open(name.c_str()));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetLastError());
    {
        CNamedMutex creator;
        ASSERT_TRUE(creator.Create(name.c_str()));
        EXPECT_FALSE(creator.AlreadyExisted());
        CNamedMutex second;
        ASSERT_TRUE(second.Create(name.c_str()));
        EXPECT_TRUE(second.AlreadyExisted());
        EXPECT_TRUE(other.Open(name.c_str()));
        // Closed before the block ends, so that only the creators' objects keep the name alive and
        // their destruction must remove it.
        other.Close();
    }
    EXPECT_FALSE(other.Open(name.c_str()));
}

TEST(NamedMutexTest, OneHolderAtATimeWithNestedWaitsAndReleaseOnClose) {
    std::string name = UniqueName("vantrel-test-hold");
    CNamedMutex a, b;
    ASSERT_TRUE(a.Create(name.c_str()));
    ASSERT_TRUE(b.Open(name.c_str()));

    // Waits are counted per object: after two waits by a, one release still leaves b shut out, and
    // a third release fails because a no longer owns the mutex.
    EXPECT_EQ(WAIT_OBJECT_0, a.Wait());
    EXPECT_EQ(WAIT_OBJECT_0, a.Wait(0)); // the holder may wait again
    EXPECT_EQ(WAIT_TIMEOUT, b.Wait(0));
    EXPECT_TRUE(a.Release());
    EXPECT_EQ(WAIT_TIMEOUT, b.Wait(10)); // still held once
    EXPECT_TRUE(a.Release());
    EXPECT_FALSE(a.Release());
    EXPECT_EQ(ERROR_NOT_OWNER, GetLastError());
    EXPECT_EQ(WAIT_OBJECT_0, b.Wait(0));
    b.Close(); // closing gives up what it held
    EXPECT_EQ(WAIT_OBJECT_0, a.Wait(0));
    EXPECT_TRUE(a.Release());

    CNamedMutex closed;
    EXPECT_EQ(WAIT_FAILED, closed.Wait(0));
}

// The pipes fix the order of events: the child reports that it timed out while the parent holds
// the mutex, and only then does the parent release it and send the go byte.
TEST(NamedMutexTest, AnotherProcessWaitsUntilTheHolderReleases) {
    std::string name = UniqueName("vantrel-test-proc");
    CNamedMutex creator;
    ASSERT_TRUE(creator.Create(name.c_str()));
    ASSERT_EQ(WAIT_OBJECT_0, creator.Wait());
    int toChild[2], fromChild[2];
    ASSERT_EQ(0, ::pipe(toChild));
    ASSERT_EQ(0, ::pipe(fromChild));
    pid_t child = ::fork();
    if (child == 0) {
        CNamedMutex m;
        if (!m.Open(name.c_str()))
            _exit(1);
        char report = m.Wait(0) == WAIT_TIMEOUT ? 't' : 'x';
        if (::write(fromChild[1], &report, 1) != 1)
            _exit(2);
        char go;
        if (::read(toChild[0], &go, 1) != 1)
            _exit(3);
        // Each exit code names the step that failed; 0 means the child both obtained and released
        // the mutex.
        _exit(m.Wait() == WAIT_OBJECT_0 && m.Release() ? 0 : 4);
    }
    char report = 0;
    ASSERT_EQ(1, ::read(fromChild[0], &report, 1));
    EXPECT_EQ('t', report);
    EXPECT_TRUE(creator.Release());
    ASSERT_EQ(1, ::write(toChild[1], "g", 1));
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_EQ(WAIT_OBJECT_0, creator.Wait(0));
    creator.Release();
}

} // namespace
