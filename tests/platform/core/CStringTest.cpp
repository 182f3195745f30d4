/*
 * Checks the CString operations against literal results, above all at the edges: out-of-range
 * positions, text with multi-byte characters, direct buffer access and missing string-table
 * entries.
 */
#include "platform/core/CString.h"
#include "platform/core/StringTable.h"

#include <gtest/gtest.h>

TEST(CString, SubstringsClampLikeTheFramework) {
    CString s = "Hello";
    EXPECT_EQ(s.Left(2), "He");
    EXPECT_EQ(s.Left(99), "Hello");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Right(3), "llo");
    EXPECT_EQ(s.Mid(1, 3), "ell");
    EXPECT_EQ(s.Mid(4, 99), "o");
    EXPECT_EQ(s.Mid(9), "");
    // A negative start is moved to 0 and the count stays 2, so the result is "He" and not empty.
    EXPECT_EQ(s.Mid(-2, 2), "He");
}

TEST(CString, SearchAndEdit) {
    CString s = "a/b/c";
    EXPECT_EQ(s.Find('/'), 1);
    EXPECT_EQ(s.Find('/', 2), 3);
    EXPECT_EQ(s.Find('/', 10), -1);
    EXPECT_EQ(s.Find("b/"), 2);
    EXPECT_EQ(s.ReverseFind('/'), 3);
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    // The replacement is two backslashes, so 2 replacements leave the 4 that Remove then counts.
    EXPECT_EQ(s.Replace("/", "\\\\"), 2);
    EXPECT_EQ(s, "a\\\\b\\\\c");
    EXPECT_EQ(s.Remove('\\'), 4);
    EXPECT_EQ(s, "abc");
    s.Insert(1, "XY");
    EXPECT_EQ(s, "aXYbc");
    s.Delete(1, 2);
    EXPECT_EQ(s, "abc");
    s.MakeUpper();
    EXPECT_EQ(s, "ABC");
    EXPECT_EQ(s.CompareNoCase("abc"), 0);
    EXPECT_LT(CString("a").Compare("b"), 0);
}

TEST(CString, CaseMappingLeavesMultiByteTextAlone) {
    // The accented letters are bytes C3 A9 and must stay; the ASCII t alone changes.
    CString s = "\xC3\xA9t\xC3\xA9";
    s.MakeUpper();
    EXPECT_EQ(s, "\xC3\xA9T\xC3\xA9");
}

TEST(CString, TrimAndSpan) {
    CString s = "  x y \t";
    s.Trim();
    EXPECT_EQ(s, "x y");
    CString t = "--x--";
    t.TrimLeft('-');
    EXPECT_EQ(t, "x--");
    EXPECT_EQ(CString("abc123").SpanIncluding("abc"), "abc");
    EXPECT_EQ(CString("abc123").SpanExcluding("0123456789"), "abc");
}

TEST(CString, FormatAndBuffer) {
    CString s;
    s.Format("%s%X%X", "ID", 2001, 0);
    // 2001 is 7D1 in hex, and the 0 is appended to it.
    EXPECT_EQ(s, "ID7D10");
    char* p = s.GetBuffer(10);
    p[0] = 'Z';
    p[1] = '\0';
    // Takes the new length from the terminator written above, so "Z" remains of "ID7D10".
    s.ReleaseBuffer();
    EXPECT_EQ(s, "Z");
}

TEST(CString, StringTable) {
    StringTable::Register({{90001, "Ninety thousand and one"}});
    CString s;
    EXPECT_TRUE(s.LoadString(90001));
    EXPECT_EQ(s, "Ninety thousand and one");
    EXPECT_FALSE(s.LoadString(90002));
    EXPECT_EQ(LoadStringById(90002), "");
}
