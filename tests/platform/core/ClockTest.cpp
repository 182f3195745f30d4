/*
 * Checks how times are split into calendar fields, with a fixed clock and before 1970.
 */
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, FixedClockBreaksDownUtc) {
    CFixedClock clock;
    clock.Set(2001, 3, 9, 14, 5, 7, 250);
    SetClock(&clock);
    SYSTEMTIME st = GetSystemTimeNow();
    // Removes the local clock before it goes out of scope.
    SetClock(nullptr);
    EXPECT_EQ(st.wYear, 2001);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 9);
    EXPECT_EQ(st.wDayOfWeek, 5); // Friday
    EXPECT_EQ(st.wHour, 14);
    EXPECT_EQ(st.wMinute, 5);
    EXPECT_EQ(st.wSecond, 7);
    EXPECT_EQ(st.wMilliseconds, 250);
}

TEST(Clock, TimesBefore1970) {
    // One millisecond before 1970 must borrow from the year down.
    SYSTEMTIME st = ToSystemTime(-1);
    EXPECT_EQ(st.wYear, 1969);
    EXPECT_EQ(st.wMonth, 12);
    EXPECT_EQ(st.wDay, 31);
    EXPECT_EQ(st.wMilliseconds, 999);
}
