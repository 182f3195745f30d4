#include "editor/model/paths/UniqueId.h"

#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {
// Installs a fixed clock for the life of a test. Each test uses times of its own, because the issued
// identifiers are remembered for the life of the process.
class FixedClockTest : public ::testing::Test {
protected:
    void SetUp() override { SetClock(&m_clock); }
    void TearDown() override { SetClock(nullptr); }
    void At(int year, int month, int day, int hour, int minute, int second, int ms) {
        m_clock.Set(year, month, day, hour, minute, second, ms);
    }
    CFixedClock m_clock;
};

using UniqueId = FixedClockTest;

TEST_F(UniqueId, NamesTheTimeAndSequenceInHexadecimal) {
    // 9 March 2001 was a Friday (day of week 5); the millisecond before makes the sequence start afresh.
    At(2001, 3, 9, 14, 5, 7, 249);
    MakeUniqueId("LVXOBJ");
    At(2001, 3, 9, 14, 5, 7, 250);
    EXPECT_EQ(MakeUniqueId("LVXOBJ"), "LVXOBJ7D1359E57FA0");
    // Within the same millisecond the sequence counts on.
    EXPECT_EQ(MakeUniqueId("LVXOBJ"), "LVXOBJ7D1359E57FA1");
    EXPECT_EQ(MakeUniqueId("LVXDOC"), "LVXDOC7D1359E57FA2");
    // A new millisecond starts at 0 again.
    At(2001, 3, 9, 14, 5, 7, 251);
    EXPECT_EQ(MakeUniqueId("SGROBJ"), "SGROBJ7D1359E57FB0");
}

TEST_F(UniqueId, AClockSetBackNeverRepeatsAnIdentifier) {
    At(2002, 6, 1, 10, 0, 0, 500);
    CString first = MakeUniqueId("LVXOBJ");
    At(2002, 6, 1, 10, 0, 0, 501);
    CString second = MakeUniqueId("LVXOBJ");
    // Back to the first time: the sequence restarts at 0, which would repeat the first identifier.
    At(2002, 6, 1, 10, 0, 0, 500);
    CString third = MakeUniqueId("LVXOBJ");
    EXPECT_EQ(first, "LVXOBJ7D2661A001F40");
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(third, "LVXOBJ7D2661A001F41");
}

TEST_F(UniqueId, TwoTimesWithTheSameDigitsGiveDifferentIdentifiers) {
    // Second 1 and millisecond 16 give "1" "10"; second 17 and millisecond 0 give "11" "0": the same digits.
    At(2003, 4, 2, 9, 5, 1, 16);
    CString early = MakeUniqueId("LVXOBJ");
    At(2003, 4, 2, 9, 5, 17, 0);
    CString late = MakeUniqueId("LVXOBJ");
    EXPECT_EQ(early, "LVXOBJ7D3432951100");
    EXPECT_NE(late, early);
    EXPECT_EQ(late, "LVXOBJ7D3432951101");
}

TEST_F(UniqueId, ManyCallsInOneMillisecondAreAllDifferent) {
    At(2004, 12, 31, 23, 59, 59, 999);
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i)
        EXPECT_TRUE(seen.insert(MakeUniqueId("TXTANC").str()).second);
}
} // namespace
