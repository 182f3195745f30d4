/*
 * Checks the list, array and map classes through short edit sequences whose results are worked out
 * by hand, including positions that must stay valid while neighbours come and go.
 */
#include "platform/core/Collections.h"

#include <gtest/gtest.h>

TEST(Collections, ListPositionsSurviveInsertions) {
    CStringList list;
    POSITION b = list.AddTail("b");
    list.AddHead("a");
    list.InsertAfter(b, "c");
    list.InsertBefore(b, "ab");
    CString joined;
    // GetNext returns the current element and advances p, which becomes null after the tail. The
    // order is a, ab, b, c.
    for (POSITION p = list.GetHeadPosition(); p;)
        joined += list.GetNext(p);
    EXPECT_EQ(joined, "aabbc");
    EXPECT_EQ(list.GetAt(b), "b");
    list.RemoveAt(b);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.Find("b"), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(2)), "c");
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.RemoveTail(), "c");
    EXPECT_EQ(list.RemoveHead(), "a");
    // One element, "ab", is left, so head and tail agree.
    EXPECT_EQ(list.GetHead(), list.GetTail());
}

TEST(Collections, ListWalksBackwards) {
    CObList list;
    CObList a, b;
    list.AddTail(&a);
    list.AddTail(&b);
    POSITION p = list.GetTailPosition();
    EXPECT_EQ(list.GetPrev(p), &b);
    EXPECT_EQ(list.GetPrev(p), &a);
    EXPECT_EQ(p, nullptr);
}

TEST(Collections, ArrayGrowsAndShifts) {
    CStringArray a;
    // Grows the array to 3; the two skipped elements are the ones RemoveAt(1, 2) later takes out.
    a.SetAtGrow(2, "c");
    EXPECT_EQ(a.GetSize(), 3);
    a.InsertAt(0, "z");
    a.RemoveAt(1, 2);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[1], "c");
    EXPECT_THROW(a.GetAt(5), std::out_of_range);
}

TEST(Collections, MapLookup) {
    CMapStringToString m;
    m["k"] = "v";
    CString v;
    EXPECT_TRUE(m.Lookup("k", v));
    EXPECT_FALSE(m.Lookup("K", v));
    EXPECT_TRUE(m.RemoveKey("k"));
    EXPECT_TRUE(m.IsEmpty());
}
