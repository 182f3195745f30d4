/*
 * Checks that saving replaces a file completely or leaves it untouched. For each way of failing, a
 * forked child arranges the failure through Break, attempts the save in RunCase and inspects the
 * folder; its exit code tells the parent which check failed. The other tests run in the parent and
 * cover file modes, the moment the target changes, and targets that cannot be created. They share
 * one fixed old content and a larger new one, so a mixture or a cut-off file would be noticed.
 */
#include "platform/core/SafeSaveFile.h"

#include "tests/platform/core/FailingWrites.h"
#include "tests/platform/store/TestFolder.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <iostream>
#include <sched.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kOld = "the page as it was saved last time";
// At 64 KiB this exceeds both the 4096-byte limit and the 16 KiB file system, so either one stops
// the save.
const std::string kNew(64 * 1024, 'n');

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets callers compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives 0 when the file cannot be examined, so a missing file also fails a comparison with the
// expected mode.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

void WriteOld(const std::string& path) {
    // The temporary stream closes at the end of this statement, so the content is on file before
    // the mode is set.
    std::ofstream(path, std::ios::binary) << kOld;
    ::chmod(path.c_str(), 0640);
}

// How a case makes the save fail, arranged in the child that runs it.
enum class Breakage { unwritableFolder, fileSizeLimit, fullFileSystem, writerThrows, failureSwallowed };

// The child's answers.
enum : int { kPassed = 0, kSaveSucceeded = 10, kOldFileChanged, kModeChanged, kLeftovers, kUnavailable = 77 };

const char* Explain(int code) {
    switch (code) {
    case kPassed:
        return "passed";
    case kSaveSucceeded:
        return "the save did not fail";
    case kOldFileChanged:
        return "the old file's content changed";
    case kModeChanged:
        return "the old file's mode changed";
    case kLeftovers:
        return "something besides the old file is in the folder";
    default:
        return "the child ended unexpectedly";
    }
}

// Prepares the failure, or returns kUnavailable when this system does not permit it. It changes
// the user or the mounts of the calling process for good, so it must run in the child.
int Break(Breakage how, const std::string& folder, const std::string& target) {
    switch (how) {
    case Breakage::unwritableFolder:
        // Permissions do not bind the super-user: the attempt runs as an ordinary one.
        if (::geteuid() == 0) {
            // The order matters: ownership is handed over while still super-user, and the groups
            // are dropped before the user id, since afterwards the process has no right to change
            // them.
            if (::chown(folder.c_str(), 65534, 65534) != 0 || ::chown(target.c_str(), 65534, 65534) != 0 ||
                ::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                return kUnavailable;
        }
        ::chmod(folder.c_str(), 0555);
        break;
    case Breakage::fullFileSystem:
        // A file system of four pages in a mount only this child sees, holding the old file.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") != 0)
            return kUnavailable;
        // The mount hides the folder's earlier content, so the old file is written again inside
        // it.
        WriteOld(target);
        break;
    case Breakage::fileSizeLimit:
    case Breakage::writerThrows:
    case Breakage::failureSwallowed:
        // Nothing to prepare: RunCase sets the size limit and the writer itself produces the other
        // failures.
        break;
    }
    return kPassed;
}

// Arranges one failure, tries to save, then checks content, mode and folder in turn. The first
// check that does not hold decides the exit code.
int RunCase(Breakage how, const std::string& folder) {
    const std::string target = folder + "/page.lvx";
    if (int code = Break(how, folder, target); code != kPassed)
        return code;
    // Declared outside the save so that the limit stays in force until the function returns, and
    // set just for the two cases that need it.
    std::optional<failtest::ScopedFileSizeLimit> limit;
    if (how == Breakage::fileSizeLimit || how == Breakage::failureSwallowed)
        limit.emplace(4096);
    bool failed = false;
    try {
        SaveFileSafely(target.c_str(), [how](CFile& file) {
            // Two writes of 32 KiB each, at offsets 0 and 32768, so the throwing writer gives up
            // after real data has gone out.
            for (size_t half = 0; half < 2; ++half) {
                if (half == 1 && how == Breakage::writerThrows)
                    throw std::runtime_error("the writer gave up half way");
                // A C library's write callback cannot pass the exception on and carries on.
                try {
                    file.Write(kNew.data() + half * kNew.size() / 2, static_cast<UINT>(kNew.size() / 2));
                } catch (const CFileException&) {
                    // In the swallowed case the callback returns as if it had succeeded, so
                    // SaveFileSafely has to notice the earlier failed write by itself and throw
                    // instead of replacing the target.
                    if (how != Breakage::failureSwallowed)
                        throw;
                }
            }
        });
    } catch (const CFileException&) {
        // A failure counts if it arrives as the expected type: the writer's own exception has to
        // pass through unchanged, and the other cases must give a CFileException.
        failed = how != Breakage::writerThrows;
    } catch (const std::runtime_error&) {
        failed = how == Breakage::writerThrows;
    }
    if (!failed)
        return kSaveSucceeded;
    if (ReadAll(target) != kOld)
        return kOldFileChanged;
    if (ModeOf(target) != 0640)
        return kModeChanged;
    if (Names(folder) != std::vector<std::string>{"page.lvx"})
        return kLeftovers;
    return kPassed;
}

TEST(SafeSave, EveryFailureKeepsTheOldFileAndLeavesNoTemporary) {
    const struct {
        const char* name;
        Breakage how;
    } cases[] = {
        {"unwritable folder", Breakage::unwritableFolder},
        {"write fails half way (file-size limit)", Breakage::fileSizeLimit},
        {"file system full half way", Breakage::fullFileSystem},
        {"the writer throws half way", Breakage::writerThrows},
        {"a failed write the writer swallowed", Breakage::failureSwallowed},
    };
    for (const auto& c : cases) {
        TestFolder folder;
        WriteOld(folder / "page.lvx");
        // The child reports through its exit code because expectations recorded there would be
        // lost with its memory.
        const int code = failtest::RunInChild([&] { return RunCase(c.how, folder.Path()); });
        if (code == kUnavailable) {
            std::cout << "[ SKIPPED  ] " << c.name << ": cannot be arranged here\n";
            // A case the system does not allow is reported and passed over, not counted as a
            // failure.
            continue;
        }
        EXPECT_EQ(code, kPassed) << c.name << ": " << Explain(code);
    }
}

TEST(SafeSave, TheReplacementKeepsTheModeAndANewFileGetsTheOneAsked) {
    TestFolder folder;
    const std::string old = folder / "page.lvx";
    WriteOld(old);
    SaveBytesSafely(old.c_str(), kNew.data(), kNew.size());
    EXPECT_EQ(ReadAll(old), kNew);
    // No mode is passed for the save above, so 0640 must come from the file being replaced.
    EXPECT_EQ(ModeOf(old), 0640u);

    // Fixed so the results can be worked out: 0666 without 022 is 0644, 0777 becomes 0755, and
    // 0600 loses nothing. The previous mask is put back after the loop.
    const mode_t mask = ::umask(022);
    const struct {
        const char* name;
        unsigned asked;
        unsigned expected;
    } cases[] = {{"plain", 0666, 0644}, {"private", 0600, 0600}, {"masked", 0777, 0755}};
    for (const auto& c : cases) {
        SaveBytesSafely((folder / c.name).c_str(), "x", 1, c.asked);
        EXPECT_EQ(ModeOf(folder / c.name), c.expected) << c.name;
    }
    ::umask(mask);
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"masked", "page.lvx", "plain", "private"}));
}

TEST(SafeSave, TheTargetChangesOnlyOnCommit) {
    TestFolder folder;
    const std::string target = folder / "page.lvx";
    WriteOld(target);
    // The uncommitted round comes first and leaves the old file in place, so the second starts
    // from the same state.
    for (bool commit : {false, true}) {
        {
            CSafeSaveFile file;
            ASSERT_TRUE(file.Create(target.c_str()));
            // The path reported is the target's, not that of the temporary being written.
            EXPECT_EQ(file.GetFilePath(), target.c_str());
            file.Write(kNew.data(), static_cast<UINT>(kNew.size()));
            // The temporary lies beside the target, so the rename never crosses file systems.
            EXPECT_EQ(Names(folder.Path()).size(), 2u);
            EXPECT_EQ(ReadAll(target), kOld);
            if (commit)
                file.Commit();
        }
        // Read after the object is gone: without Commit its destruction discards the temporary and
        // the old content stays.
        EXPECT_EQ(ReadAll(target), commit ? kNew : kOld);
        EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"page.lvx"});
    }
}

TEST(SafeSave, CreateRefusesWhatCannotBeReplaced) {
    TestFolder folder;
    const struct {
        std::string path;
        int cause;
    } cases[] = {
        {folder.Path(), CFileException::accessDenied},
        {folder / "missing/page.lvx", CFileException::fileNotFound},
        {"", CFileException::badPath},
    };
    for (const auto& c : cases) {
        CSafeSaveFile file;
        CFileException error;
        EXPECT_FALSE(file.Create(c.path.c_str(), &error)) << c.path;
        EXPECT_EQ(error.m_cause, c.cause) << c.path;
        // After a failed Create there is nothing to put in place, so Commit must throw and not
        // pass for a save.
        EXPECT_THROW(file.Commit(), CFileException) << c.path;
    }
    // The refused attempts leave no temporary and do not create the missing subfolder.
    EXPECT_TRUE(Names(folder.Path()).empty());
}

} // namespace
