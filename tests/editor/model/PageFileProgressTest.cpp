// Saving and loading a page of many objects reports its progress and can be cancelled: a cancelled save
// leaves the file as it was and says nothing, a cancelled load opens nothing; small pages and the lists
// inside groups report nothing.
#include "editor/model/page/PageFileProgress.h"
#include "editor/model/page/CompoundObject.h"
#include "editor/model/page/DrawRect.h"
#include "editor/model/page/TolvekDoc.h"

#include "platform/core/UserPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Records every report; answers Cancel at the report given.
class CRecordingProgress : public IPageFileProgress {
public:
    // The arguments of one Step call, with done and total counted in objects of the page's list.
    struct Report {
        BOOL saving;
        DWORD done, total;
    };
    std::vector<Report> reports;
    // Counts over the whole test. Clearing the reports between a save and a load does not reset
    // it, so the expected numbers add up.
    int ends = 0;
    // A zero-based index into reports. The default is never reached, so nothing is cancelled
    // unless a test sets it.
    size_t cancelAt = SIZE_MAX;

    // The report is stored first, so size() - 1 is its own index. With cancelAt at 1, the second
    // call finds 2 - 1 = 1 and answers FALSE, which means cancel.
    BOOL Step(BOOL saving, DWORD done, DWORD total) override {
        reports.push_back({saving, done, total});
        return reports.size() - 1 != cancelAt;
    }
    void End() override { ++ends; }
};

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PageFileProgress : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        m_folder = fs::temp_directory_path() / ("vantrel-pageprogress-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        SetPageFileProgress(&m_progress);
    }
    void TearDown() override {
        // The progress is registered by address and m_progress dies with the fixture, so it has to
        // be taken out here.
        SetPageFileProgress(nullptr);
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    // A page of plain rectangles, and a group of the given size at its end.
    static void Fill(CTolvekDoc& page, int objects, int grouped = 0) {
        // The remainders keep positions below 700 and 500 however many objects are asked for. Each
        // rectangle stays 10 by 10, since reading purges objects without a size.
        for (int i = 0; i < objects; ++i)
            page.InsertObject(new CDrawRect(CRect(i % 700, i % 500, i % 700 + 10, i % 500 + 10)));
        if (grouped) {
            CObList members;
            for (int i = 0; i < grouped; ++i)
                members.AddTail(new CDrawRect(CRect(i % 300, 0, i % 300 + 5, 5)));
            page.InsertObject(new CCompoundObject(members));
        }
    }
    std::string Path(const char* name) const { return (m_folder / name).string(); }

    fs::path m_folder;
    CRecordingProgress m_progress;
    CScriptedPrompts m_prompts;
    CScopedPrompts m_scope{&m_prompts};
};

} // namespace

TEST_F(PageFileProgress, ALargePageReportsEachRunOfObjectsBothWays) {
    CTolvekDoc page;
    // The five objects left over after three full runs must not cause a fourth report.
    Fill(page, 3 * kObjectsBetweenFileProgress + 5);
    ASSERT_TRUE(page.OnSaveDocument(Path("large.vtp").c_str()));
    const DWORD total = 3 * kObjectsBetweenFileProgress + 5;
    ASSERT_EQ(m_progress.reports.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(m_progress.reports[i].saving);
        EXPECT_EQ(m_progress.reports[i].done, (i + 1) * kObjectsBetweenFileProgress);
        EXPECT_EQ(m_progress.reports[i].total, total);
    }
    EXPECT_EQ(m_progress.ends, 1);

    m_progress.reports.clear();
    CTolvekDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(Path("large.vtp").c_str()));
    EXPECT_EQ(static_cast<DWORD>(reread.GetObjectList().GetCount()), total);
    ASSERT_EQ(m_progress.reports.size(), 3u);
    EXPECT_FALSE(m_progress.reports[2].saving);
    EXPECT_EQ(m_progress.reports[2].done, 3 * kObjectsBetweenFileProgress);
    // Two by now: one End for the save and one for the load.
    EXPECT_EQ(m_progress.ends, 2);
    EXPECT_TRUE(m_prompts.Asked().empty());
}

TEST_F(PageFileProgress, SmallPagesAndTheListsInsideGroupsReportNothing) {
    // The group's own list is larger than a run, but only the page's list of two objects counts.
    CTolvekDoc page;
    // Two entries in the page's list, one rectangle and one group, though the group holds more
    // than a full run.
    Fill(page, 1, kObjectsBetweenFileProgress + 1);
    ASSERT_TRUE(page.OnSaveDocument(Path("grouped.vtp").c_str()));
    CTolvekDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(Path("grouped.vtp").c_str()));
    EXPECT_EQ(reread.GetObjectList().GetCount(), 2);
    EXPECT_TRUE(m_progress.reports.empty());
    // End belongs to a run that has reported; without any Step it is not called either.
    EXPECT_EQ(m_progress.ends, 0);
}

TEST_F(PageFileProgress, ACancelledSaveLeavesTheFileAsItWasAndSaysNothing) {
    CTolvekDoc small;
    Fill(small, 3);
    ASSERT_TRUE(small.OnSaveDocument(Path("page.vtp").c_str()));
    const std::string before = Bytes(Path("page.vtp"));

    CTolvekDoc page;
    Fill(page, 2 * kObjectsBetweenFileProgress);
    page.SetModifiedFlag(TRUE);
    // Cancels at the first of two reports, when half the objects have been handled and a good file
    // already stands at the path.
    m_progress.cancelAt = 0;
    EXPECT_FALSE(page.OnSaveDocument(Path("page.vtp").c_str()));
    EXPECT_EQ(Bytes(Path("page.vtp")), before);
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(m_progress.ends, 1);
    EXPECT_TRUE(m_prompts.Asked().empty());
    // Nothing of the cancelled save is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
}

TEST_F(PageFileProgress, ACancelledLoadOpensNothingAndSaysNothing) {
    CTolvekDoc page;
    Fill(page, 2 * kObjectsBetweenFileProgress);
    ASSERT_TRUE(page.OnSaveDocument(Path("page.vtp").c_str()));
    m_progress.reports.clear();
    // The reports were cleared, so index 1 is the load's second report. It comes at the last of
    // the 2 * kObjectsBetweenFileProgress objects, and even then the page must stay empty.
    m_progress.cancelAt = 1;
    CTolvekDoc reread;
    EXPECT_FALSE(reread.OnOpenDocument(Path("page.vtp").c_str()));
    EXPECT_EQ(reread.GetObjectList().GetCount(), 0);
    EXPECT_EQ(m_progress.reports.size(), 2u);
    EXPECT_EQ(m_progress.ends, 2);
    EXPECT_TRUE(m_prompts.Asked().empty());
}
