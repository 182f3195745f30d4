/*
 * Checks a content type's code, flags and stored form, and the removal of characters from text by
 * mode. Both tests run tables of cases; the record is compared with fixed bytes first, then read
 * back from bytes with another version number.
 */
#include "ModelTestSupport.h"

#include "editor/model/page/ContentType.h"
#include "editor/model/paths/UnsafeChars.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace {
TEST(ContentType, KindsFlagsAndRecord) {
    // The kind is the low byte: 0x0D06 gives 6 and 0x050A gives 10. The case 0x8006 has a high
    // byte and still no tab properties.
    const struct {
        CContentType type;
        DWORD kind;
        BOOL tab;
    } cases[] = {
        {{0x0D06, 0}, 6, TRUE}, {{0x050A, 0}, 10, TRUE}, {{0x0006, 1}, 6, FALSE}, {{0x8006, 0}, 6, FALSE}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.type.GetKind(), c.kind);
        EXPECT_TRUE(c.type.IsKind(c.kind));
        EXPECT_EQ(c.type.HasTabProperties(), c.tab);
    }
    EXPECT_TRUE(CContentType(0x0D06, 0).IsSameKind(CContentType(0x0006, 5)));
    // 6 is 4 + 2, so bit 2 is set and bit 1 is not.
    EXPECT_TRUE(CContentType(0, 6).HasFlags(2));
    EXPECT_FALSE(CContentType(0, 6).HasFlags(1));

    // Its own version 1, the code and the flags; the version is ignored when read.
    CContentType type(0x0305, 2);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        type.Serialize(ar);
        ar.Close();
    }
    // Three little-endian DWORDs: 0x0305 is stored as 5, 3, 0, 0.
    const BYTE expected[] = {1, 0, 0, 0, 5, 3, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(file.Data(), std::vector<BYTE>(std::begin(expected), std::end(expected)));
    const BYTE otherVersion[] = {9, 0, 0, 0, 5, 3, 0, 0, 2, 0, 0, 0};
    CMemFile in(otherVersion, sizeof otherVersion);
    CArchive ar(&in, CArchive::load);
    CContentType read;
    read.Serialize(ar);
    EXPECT_EQ(read, type);
}

TEST(RemoveUnsafeChars, RemovesTheCharactersOfEachMode) {
    const struct {
        const char* text;
        int mode;
        const char* safe;
    } cases[] = {
        {"a<b>&c", 0, "abc"},
        {"say \"hi\"", 0, "say hi"},
        {"x/y:z", 0, "x/y:z"},
        {"x/y:z", 2, "xyz"},
        {"a-b", 1, "ab"},
        {"a-b", 2, "a-b"},
        {"50%|*?'\\", 3, "50"},
        {"(a)[b]{c};!", 1, "abc"},
        {"Caf\xC3\xA9", 2, "Caf\xC3\xA9"},
    };
    for (auto [text, mode, safe] : cases) {
        // RemoveUnsafeChars edits its argument, so each case works on a fresh CString.
        CString s = text;
        RemoveUnsafeChars(s, mode);
        EXPECT_EQ(s, safe) << text << " mode " << mode;
    }
}
} // namespace
