#include "editor/model/paths/UniqueId.h"

#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {
// Installs a fixed clock for the life of a test. Each test uses times of its own, because the times
// identifiers were made at are remembered for the life of the process.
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

TEST_F(UniqueId, NoIdentifierRepeatsWhateverTheClockDoes) {
    // Times whose digits run together alike (second 1 and millisecond 16 against second 17 and
    // millisecond 0; day 1 and hour 17 against day 17 and hour 1), a clock that jumps back to times it
    // showed before, far more separate moments than the generator keeps apart, and prefixes of several
    // lengths, some ending in a hexadecimal digit.
    const std::vector<long long> moments = {
        0,   1 * 1000 + 16, 17 * 1000,       (1 * 24 + 17) * 3600000LL, (17 * 24 + 1) * 3600000LL,
        999, 60 * 1000 + 5, 61 * 1000 + 0x5, 3600000LL * 11 + 1000,     3600000LL + 17000};
    const char* const prefixes[] = {"LVXOBJ", "SGROBJ", "TXTANC", "LVXOB", "A1", "", "7"};
    At(2005, 1, 1, 0, 0, 0, 0);
    const long long base = GetClock().NowMilliseconds();
    std::mt19937 random(24);
    std::set<std::string> seen;
    for (int step = 0; step < 4000; ++step) {
        long long at;
        switch (random() % 4) {
        case 0:
            at = base + moments[random() % moments.size()];
            break;
        case 1:
            at = m_clock.NowMilliseconds() + 1;
            break;
        case 2:
            at = m_clock.NowMilliseconds() - static_cast<long long>(random() % 5000);
            break;
        default:
            at = base + static_cast<long long>(random() % (40LL * 24 * 3600000));
            break;
        }
        m_clock.Set(at);
        const int burst = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < burst; ++i) {
            const CString id = MakeUniqueId(prefixes[random() % std::size(prefixes)]);
            ASSERT_TRUE(seen.insert(id.str()).second) << id.c_str() << " at step " << step;
        }
    }
}

TEST_F(UniqueId, ManyCallsInOneMillisecondAreAllDifferent) {
    At(2004, 12, 31, 23, 59, 59, 999);
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i)
        EXPECT_TRUE(seen.insert(MakeUniqueId("TXTANC").str()).second);
}
} // namespace
