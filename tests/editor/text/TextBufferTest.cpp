/*
 * Pins down how CTextBuffer holds a text together with a selection, and how searching, line
 * reading, replacing, files and archives act on the two. A typical test sets or loads a text,
 * places the selection with a search or the setters, changes the text and then compares text,
 * length and selection. The selection carries over from one call to the next, so the order of
 * calls within a test matters. Replacing is also compared with a plain reference routine on random
 * texts, and archive records with bytes put together by hand. Tests that touch the disk work in a
 * temporary folder of their own.
 */
#include "editor/text/base/TextBuffer.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Reads the whole file with its zero bytes and line breaks unchanged. A file that cannot be opened
// gives an empty string, just like an empty file.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream closes when the function returns, so a test can load the file straight afterwards.
// The string's own length is used, so zero bytes are written too.
void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Also fails the test when the buffer holds no text at all, so comparing the result with "" proves
// an empty text rather than a missing one.
std::string TextOf(CTextBuffer& buffer) {
    CString text;
    EXPECT_TRUE(buffer.GetText(text));
    return text.str();
}

class TextBufferFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so it needs a writable string, which
        // afterwards holds the name of the new folder.
        std::string pattern = (fs::temp_directory_path() / "vantrel-tb-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

} // namespace

// A buffer that was never given a text differs from one holding an empty text: Lock answers null
// and GetText fails. These refusals leave no error text behind.
TEST(TextBuffer, NewBufferHasNoText) {
    CTextBuffer buffer;
    // Starts non-empty to show that a failing GetText still clears its output.
    CString out = "x";
    EXPECT_EQ(buffer.GetLength(), 0);
    EXPECT_EQ(buffer.Lock(), nullptr);
    EXPECT_FALSE(buffer.GetText(out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(buffer.GetNextLine(out));
    EXPECT_FALSE(buffer.FindFirst("a"));
    EXPECT_FALSE(buffer.SelectNextLine());
    EXPECT_FALSE(buffer.Save());
    EXPECT_FALSE(buffer.SaveAs("/nonexistent/x"));
    EXPECT_EQ(buffer.GetLastError(), "");
}

TEST(TextBuffer, SelectionIncludesTheByteAtItsEnd) {
    CTextBuffer buffer;
    ASSERT_TRUE(buffer.SetText("one $x$ two"));
    ASSERT_TRUE(buffer.FindFirst("$x$"));
    EXPECT_EQ(buffer.GetSelectionStart(), 4);
    EXPECT_EQ(buffer.GetSelectionEnd(), 7);
    EXPECT_EQ(buffer.GetSelectionLength(), 3);
    CString selected;
    EXPECT_TRUE(buffer.GetSelection(selected));
    // The length and the replacing functions treat the end as exclusive, but GetSelection also
    // returns the byte at the end. Here that is the space at 7, so four bytes come back for a
    // length of 3.
    EXPECT_EQ(selected, "$x$ ");
    EXPECT_EQ(TextOf(buffer), "one $x$ two");
    // GetText leaves the selection where it was.
    EXPECT_EQ(buffer.GetSelectionStart(), 4);
    EXPECT_EQ(buffer.GetSelectionEnd(), 7);
}

TEST(TextBuffer, FindNextGoesOnFromTheSelectionEnd) {
    CTextBuffer buffer;
    ASSERT_TRUE(buffer.SetText("ab ab Ab"));
    ASSERT_TRUE(buffer.FindFirst("ab"));
    EXPECT_EQ(buffer.GetSelectionStart(), 0);
    // The first match covers [0, 2), so the search goes on at 2 and finds the next one at 3. The
    // failing search after it leaves that selection, [3, 5), in place.
    ASSERT_TRUE(buffer.FindNext("ab"));
    EXPECT_EQ(buffer.GetSelectionStart(), 3);
    EXPECT_FALSE(buffer.FindNext("ab")); // the search is case-sensitive
    EXPECT_EQ(buffer.GetSelectionStart(), 3);
    EXPECT_EQ(buffer.GetSelectionEnd(), 5);
    EXPECT_FALSE(buffer.FindFirst(""));
    EXPECT_FALSE(buffer.FindFirst(nullptr));
    // One byte longer than the text, so it cannot match anywhere.
    EXPECT_FALSE(buffer.FindFirst("ab ab Ab!"));
}

// A carriage return and a line feed in either order make one break, while the same character twice
// makes two breaks with an empty line between them. A break at the very end starts no further
// line, and a zero byte is ordinary content.
TEST(TextBuffer, LinesAreSplitAtEachKindOfBreak) {
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, BOOL>> lines; // each GetNextLine with its answer
    };
    const Case cases[] = {
        {"a\r\nb", {{"a", 1}, {"b", 1}, {"", 0}}},
        {"a\r\rb", {{"a", 1}, {"", 1}, {"b", 1}, {"", 0}}},
        {"a\n\nb", {{"a", 1}, {"", 1}, {"b", 1}, {"", 0}}},
        {"a\n\rb", {{"a", 1}, {"b", 1}, {"", 0}}},
        {"a\nb\r\n", {{"a", 1}, {"b", 1}, {"", 0}}},
        {"\r\n", {{"", 1}, {"", 0}}},
        {"abc", {{"abc", 1}, {"", 0}}},
        {"", {{"", 0}}},
        {std::string("a\0b\nc", 5), {{std::string("a\0b", 3), 1}, {"c", 1}, {"", 0}}},
    };
    for (const Case& c : cases) {
        CTextBuffer buffer;
        ASSERT_TRUE(buffer.SetText(CString(c.text)));
        // Calls on the same buffer continue where the last one stopped, so the answers must be
        // listed in order, up to the FALSE that marks the end and leaves the output empty.
        for (const auto& [line, answer] : c.lines) {
            CString out;
            EXPECT_EQ(buffer.GetNextLine(out), answer) << testing::PrintToString(c.text);
            EXPECT_EQ(out.str(), line) << testing::PrintToString(c.text);
        }
    }
}

TEST(TextBuffer, PositionInLineSelectsTheWholeLine) {
    CTextBuffer buffer;
    ASSERT_TRUE(buffer.SetText("ab\r\ncd\nef"));
    // Lines with their breaks: [0, 4), [4, 7), [7, 9).
    const int lineOf[] = {0, 0, 0, 0, 4, 4, 4, 7, 7};
    // Both tables are indexed by position. The bytes of a break belong to the line they end:
    // positions 2 and 3 still select [0, 4), and position 4 is the first to select [4, 7).
    const int endOf[] = {4, 4, 4, 4, 7, 7, 7, 9, 9};
    for (int pos = 0; pos < 9; ++pos) {
        EXPECT_TRUE(buffer.IsPositionInLine(pos)) << pos;
        EXPECT_EQ(buffer.GetSelectionStart(), lineOf[pos]) << pos;
        EXPECT_EQ(buffer.GetSelectionEnd(), endOf[pos]) << pos;
    }
    EXPECT_FALSE(buffer.IsPositionInLine(-1));
    // The length itself is not a position in any line, although it is a valid selection end, as
    // for the last line.
    EXPECT_FALSE(buffer.IsPositionInLine(9));
}

// The setters take positions from 0 to length - 1 and ignore others. The end never comes to lie
// before the start: whichever setter would cause that, the end is moved to the start.
TEST(TextBuffer, SelectionSettersStayInsideTheText) {
    CTextBuffer buffer;
    ASSERT_TRUE(buffer.SetText("abcd"));
    buffer.SetSelStart(2);
    EXPECT_EQ(buffer.GetSelectionStart(), 2);
    EXPECT_EQ(buffer.GetSelectionEnd(), 2); // the end moved up to the start
    buffer.SetSelEnd(3);
    EXPECT_EQ(buffer.GetSelectionEnd(), 3);
    buffer.SetSelEnd(4); // the length itself is not taken
    buffer.SetSelStart(4);
    buffer.SetSelStart(-1);
    EXPECT_EQ(buffer.GetSelectionStart(), 2);
    EXPECT_EQ(buffer.GetSelectionEnd(), 3);
    buffer.SetSelEnd(1); // an end before the start moves up to it
    EXPECT_EQ(buffer.GetSelectionEnd(), 2);
    buffer.Rewind();
    EXPECT_EQ(buffer.GetSelectionStart(), 0);
    EXPECT_EQ(buffer.GetSelectionEnd(), 0);
    EXPECT_FALSE(buffer.HasSelection());
    EXPECT_EQ(buffer.GetSelectionLength(), 0);
}

// The bytes in [start, end) are replaced and the caret lands just after the new ones, at start
// plus the replacement's length. With 2 to 5 and "abcdefg", "234" goes and the caret is at 2 + 7 =
// 9.
TEST(TextBuffer, ReplaceSelectionMovesTheTailAndTheCaret) {
    struct Case {
        std::string text;
        int start, end;
        std::string replacement;
        std::string result;
        int caret;
    };
    const Case cases[] = {
        {"0123456789", 2, 5, "abc", "01abc56789", 5},         // same length
        {"0123456789", 2, 5, "a", "01a56789", 3},             // shorter
        {"0123456789", 2, 5, "", "0156789", 2},               // removed
        {"0123456789", 2, 5, "abcdefg", "01abcdefg56789", 9}, // longer
        {"0123456789", 0, 9, "x", "x9", 1},
        {"ab", 0, 2, "xyz", "xyz", 3}, // a match that ends the text (selected by a search)
        {std::string("a\0c", 3), 1, 2, std::string("\0\0", 2), std::string("a\0\0c", 4), 3},
    };
    for (const Case& c : cases) {
        CTextBuffer buffer;
        ASSERT_TRUE(buffer.SetText(CString(c.text)));
        // SetSelEnd refuses the length itself, so the setters cannot select up to the end of the
        // text. A search can, because its match may end there.
        if (c.end == static_cast<int>(c.text.size())) {
            ASSERT_TRUE(buffer.FindFirst(CString(c.text.substr(static_cast<size_t>(c.start)))));
        } else {
            buffer.SetSelStart(c.start);
            buffer.SetSelEnd(c.end);
        }
        ASSERT_TRUE(buffer.ReplaceSelection(CString(c.replacement))) << c.text;
        EXPECT_EQ(TextOf(buffer), c.result) << c.text;
        EXPECT_EQ(buffer.GetLength(), static_cast<int>(c.result.size()));
        EXPECT_EQ(buffer.GetSelectionStart(), c.caret) << c.text;
        EXPECT_EQ(buffer.GetSelectionEnd(), c.caret) << c.text;
    }
}

// Start and end must differ for a replacement. SetSelStart(1) pulls the end along to 1, which
// leaves only a caret.
TEST(TextBuffer, ReplaceSelectionNeedsASelection) {
    CTextBuffer buffer;
    EXPECT_FALSE(buffer.ReplaceSelection(CString("x"))); // no text at all
    ASSERT_TRUE(buffer.SetText("abc"));
    buffer.SetSelStart(1);
    EXPECT_FALSE(buffer.ReplaceSelection(CString("x"))); // a bare caret takes no insertion
    EXPECT_EQ(TextOf(buffer), "abc");
}

TEST(TextBuffer, ReplaceSelectionWithAnotherBuffer) {
    CTextBuffer buffer, other, empty;
    ASSERT_TRUE(buffer.SetText("a$p$b"));
    ASSERT_TRUE(other.SetText("123"));
    ASSERT_TRUE(buffer.FindFirst("$p$"));
    ASSERT_TRUE(buffer.ReplaceSelection(other));
    EXPECT_EQ(TextOf(buffer), "a123b");
    ASSERT_TRUE(buffer.FindFirst("123"));
    // The refusal must leave the selection on "123", since the next replacement relies on it.
    EXPECT_FALSE(buffer.ReplaceSelection(empty)); // a buffer without text cannot be locked
    // A buffer's own text as the replacement.
    ASSERT_TRUE(buffer.ReplaceSelection(buffer));
    // With "123" selected in "a123b", the buffer's whole former text takes its place: "a" +
    // "a123b" + "b". The replacement therefore has to be kept apart from the text while that is
    // being changed.
    EXPECT_EQ(TextOf(buffer), "aa123bb");
}

TEST(TextBuffer, ReplaceAllCases) {
    struct Case {
        std::string text, find, replacement, result;
    };
    // Whether results are searched again depends on the lengths. A shorter replacement is: "aabb"
    // without "ab" becomes "ab", which is removed in turn. One at least as long is not, or "-"
    // replaced by "--" would never end.
    const Case cases[] = {
        {"<a>$p$<b>$p$", "$p$", "", "<a><b>"},
        {"no placeholder", "$p$", "x", "no placeholder"},
        {"aabb", "ab", "", ""}, // occurrences formed by a removal are removed too
        {"a<<b>>c", "<", "", "ab>>c"},
        {"a-b-c", "-", "--", "a--b--c"}, // a replacement holding the text ends
        {"x$p$y", "$p$", "[$p$]", "x[$p$]y"},
        {"$p$$p$", "$p$", "LONGER TEXT", "LONGER TEXTLONGER TEXT"},
        {"aaa", "a", "b", "bbb"},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        CTextBuffer buffer;
        ASSERT_TRUE(buffer.SetText(CString(c.text)));
        // TRUE is also the answer when nothing was found or the text is empty.
        EXPECT_TRUE(buffer.ReplaceAll(c.find.c_str(), c.replacement.c_str())) << c.text;
        EXPECT_EQ(TextOf(buffer), c.result) << c.text << " / " << c.find;
    }
}

// What ReplaceAll promises, done the slow way: a shorter replacement is searched again from the start
// until nothing is left to replace; a replacement at least as long is never searched again.
std::string ReplaceAllSlowly(std::string text, const std::string& find, const std::string& replacement) {
    // Searching from the start again is sure to end, because each replacement makes the text
    // shorter.
    if (replacement.size() < find.size()) {
        for (size_t at; (at = text.find(find)) != std::string::npos;)
            text.replace(at, find.size(), replacement);
        return text;
    }
    // Matches are looked up in the unchanged text while the result grows in out, so replaced text
    // is not searched. from skips past each match, and the rest after the last one is added at the
    // end.
    std::string out;
    size_t from = 0;
    for (size_t at; (at = text.find(find, from)) != std::string::npos; from = at + find.size())
        out += text.substr(from, at - from) + replacement;
    return out + text.substr(from);
}

TEST(TextBuffer, ReplaceAllMatchesTheSlowWay) {
    // The fixed seed gives the same cases on each run, so a failure can be repeated.
    std::mt19937 random(11);
    // Two letters are enough: matches, overlaps and matches newly formed by a removal then turn up
    // often in short texts.
    auto word = [&random](size_t length) {
        std::string w;
        for (size_t i = 0; i < length; ++i)
            w += "ab"[random() % 2];
        return w;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string text = word(random() % 40);
        // At least one letter, as an empty search text would match everywhere in the slow way.
        // Replacements have 0 to 5 letters against 1 to 4 here, so both kinds of replacing are
        // reached.
        const std::string find = word(1 + random() % 4);
        const std::string replacement = word(random() % 6);
        CTextBuffer buffer;
        ASSERT_TRUE(buffer.SetText(CString(text)));
        ASSERT_TRUE(buffer.ReplaceAll(find.c_str(), replacement.c_str()));
        EXPECT_EQ(TextOf(buffer), ReplaceAllSlowly(text, find, replacement))
            << text << " / " << find << " / " << replacement;
    }
}

TEST(TextBuffer, ReplaceAllRewindsAndKeepsEveryByte) {
    CTextBuffer buffer;
    // The length 9 is given because the string would otherwise stop at its zero byte.
    ASSERT_TRUE(buffer.SetText(CString(std::string("x\0$p$y$p$", 9))));
    buffer.SetSelStart(3);
    buffer.SetSelEnd(5);
    ASSERT_TRUE(buffer.ReplaceAll("$p$", std::string("[\0]", 3).c_str())); // the text ends at its zero
    // The replacement arrives as a C string and ends at its zero, so only "[" is put in. The zero
    // inside the buffer's own text stays.
    EXPECT_EQ(TextOf(buffer), std::string("x\0[y[", 5));
    EXPECT_EQ(buffer.GetSelectionStart(), 0);
    EXPECT_EQ(buffer.GetSelectionEnd(), 0);
    // Nothing to replace: the text stays, the selection is rewound.
    buffer.SetSelEnd(2);
    ASSERT_TRUE(buffer.ReplaceAll("$q$", "z"));
    EXPECT_EQ(TextOf(buffer), std::string("x\0[y[", 5));
    EXPECT_EQ(buffer.GetSelectionEnd(), 0);
    // Everything replaced by nothing leaves an empty text.
    ASSERT_TRUE(buffer.SetText("$p$$p$"));
    // A null replacement works like an empty one.
    ASSERT_TRUE(buffer.ReplaceAll("$p$", nullptr));
    EXPECT_EQ(buffer.GetLength(), 0);
    EXPECT_EQ(TextOf(buffer), "");

    // Many placeholders in a template, replaced in one pass.
    std::string page, expected;
    for (int i = 0; i < 10000; ++i) {
        page += "<TD>$cell$</TD>\r\n";
        expected += "<TD>&nbsp;</TD>\r\n";
    }
    ASSERT_TRUE(buffer.SetText(CString(page)));
    ASSERT_TRUE(buffer.ReplaceAll("$cell$", "&nbsp;"));
    EXPECT_EQ(TextOf(buffer), expected);
    ASSERT_TRUE(buffer.ReplaceAll("&nbsp;", ""));
    // Each of the 10000 removals takes out the six bytes of "&nbsp;".
    EXPECT_EQ(buffer.GetLength(), static_cast<int>(expected.size()) - 6 * 10000);
}

TEST(TextBuffer, EmptyTextIsAText) {
    CTextBuffer buffer;
    ASSERT_TRUE(buffer.SetText(""));
    EXPECT_EQ(buffer.GetLength(), 0);
    // A length of 0 does not tell an empty text from none; the pointer from Lock does.
    EXPECT_NE(buffer.Lock(), nullptr);
    buffer.Unlock();
    EXPECT_EQ(TextOf(buffer), "");
    CString line;
    EXPECT_FALSE(buffer.GetNextLine(line));
}

TEST_F(TextBufferFiles, LoadAndSaveKeepTheBytes) {
    fs::path path = m_dir / "page.htm";
    // The s suffix keeps the zero byte and what follows. The length is 8 for the first line with
    // its break, 15 for the placeholder, 1 for the line feed and 4 for the rest, 28 in all.
    const std::string text = "<HTML>\r\n$preloadscript$\n\0end"s;
    WriteAll(path, text);
    CTextBuffer buffer;
    ASSERT_TRUE(buffer.LoadFile(path.c_str()));
    EXPECT_EQ(buffer.GetFileName(), path.string());
    EXPECT_EQ(buffer.GetLength(), 28);
    EXPECT_EQ(TextOf(buffer), text);
    ASSERT_TRUE(buffer.ReplaceAll("$preloadscript$", "<SCRIPT></SCRIPT>"));
    // Save writes to the name that LoadFile stored.
    ASSERT_TRUE(buffer.Save());
    EXPECT_EQ(ReadAll(path), "<HTML>\r\n<SCRIPT></SCRIPT>\n\0end"s);
}

TEST_F(TextBufferFiles, SavingOverALongerFileLeavesOnlyTheText) {
    fs::path path = m_dir / "out.htm";
    WriteAll(path, std::string(1000, 'z'));
    CTextBuffer buffer;
    ASSERT_TRUE(buffer.SetText("short"));
    // A missing file name makes Save answer FALSE but sets no error text.
    EXPECT_FALSE(buffer.Save()); // no file name yet
    EXPECT_EQ(buffer.GetLastError(), "");
    ASSERT_TRUE(buffer.SaveAs(path.c_str()));
    EXPECT_EQ(ReadAll(path), "short");
    EXPECT_EQ(buffer.GetFileName(), ""); // SaveAs does not take the name
    // Counts the entries of the folder: saving must leave no second file beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(TextBufferFiles, FailuresKeepTheirReason) {
    CTextBuffer buffer;
    ASSERT_TRUE(buffer.SetText("kept"));
    EXPECT_FALSE(buffer.LoadFile((m_dir / "missing.htm").c_str()));
    EXPECT_NE(buffer.GetLastError().Find("missing.htm"), -1) << buffer.GetLastError().c_str();
    EXPECT_EQ(TextOf(buffer), "kept"); // a file that cannot be opened changes nothing
    // A folder in place of a file has to fail with a reason too.
    EXPECT_FALSE(buffer.LoadFile(m_dir.c_str()));
    EXPECT_NE(buffer.GetLastError(), "");

    EXPECT_FALSE(buffer.SaveAs((m_dir / "no" / "such.htm").c_str()));
    EXPECT_NE(buffer.GetLastError(), "");
    // /dev/full is a device, not a folder, so no file can be opened below it.
    EXPECT_FALSE(buffer.SaveAs("/dev/full/x"));
    buffer.ClearError();
    EXPECT_EQ(buffer.GetLastError(), "");
}

// Loading an empty file gives the buffer a text of length 0, not the state without a text, so it
// can be saved again under the stored name.
TEST_F(TextBufferFiles, AnEmptyFileLoadsAsAnEmptyText) {
    fs::path path = m_dir / "empty.htm";
    WriteAll(path, "");
    CTextBuffer buffer;
    ASSERT_TRUE(buffer.LoadFile(path.c_str()));
    EXPECT_EQ(buffer.GetLength(), 0);
    EXPECT_EQ(TextOf(buffer), "");
    EXPECT_EQ(buffer.GetFileName(), path.string());
    ASSERT_TRUE(buffer.Save());
    EXPECT_EQ(ReadAll(path), "");
}

namespace {
// The record as the archive's documented byte format lays it out.
std::string Record(int version, DWORD start, DWORD end, const std::string& name, const std::string& text,
                   DWORD length) {
    std::string bytes;
    // Writes the lowest byte first, so version 1 becomes 01 00 00 00.
    auto put32 = [&bytes](DWORD v) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put32(static_cast<DWORD>(version));
    put32(start);
    put32(end);
    // The name's length takes a single byte here, so this helper suits short names only.
    bytes += static_cast<char>(name.size());
    bytes += name;
    // Passed separately from the text so that a record can claim more bytes than it holds.
    put32(length);
    bytes += text;
    return bytes;
}
} // namespace

TEST(TextBuffer, RecordBytes) {
    CTextBuffer buffer;
    ASSERT_TRUE(buffer.SetText("a$x$b"));
    ASSERT_TRUE(buffer.FindFirst("$x$"));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        buffer.Serialize(ar);
        // The archive is closed before the file's data is read, so that nothing is left in its
        // buffer.
        ar.Close();
    }
    std::string bytes(reinterpret_cast<const char*>(file.Data().data()), file.Data().size());
    // Version 1, the selection 1 to 4 around "$x$", an empty name, then the length 5 and the text.
    EXPECT_EQ(bytes, Record(1, 1, 4, "", "a$x$b", 5));
}

TEST(TextBuffer, RecordLoadsAndClones) {
    const std::string bytes = Record(1, 2, 3, "c:/x.htm", "hello", 5);
    CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    CArchive ar(&file, CArchive::load);
    CTextBuffer buffer;
    buffer.Serialize(ar);
    EXPECT_EQ(TextOf(buffer), "hello");
    EXPECT_EQ(buffer.GetFileName(), "c:/x.htm");
    EXPECT_EQ(buffer.GetSelectionStart(), 2);
    EXPECT_EQ(buffer.GetSelectionEnd(), 3);

    // Clone hands over a new object that the caller has to delete. It takes the text, the file
    // name and the selection with it.
    std::unique_ptr<CTextBuffer> copy(buffer.Clone());
    EXPECT_EQ(TextOf(*copy), "hello");
    EXPECT_EQ(copy->GetFileName(), "c:/x.htm");
    EXPECT_EQ(copy->GetSelectionStart(), 2);
    EXPECT_EQ(copy->GetSelectionEnd(), 3);
    EXPECT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CTextBuffer)));
    EXPECT_EQ(CRuntimeClass::FromName("CTextBuffer"), RUNTIME_CLASS(CTextBuffer));
}

TEST(TextBuffer, DamagedRecordsAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        bool throws;
        std::string text;
        int start, end;
    };
    // A record whose text or header is cut short throws, while a bad selection is only pulled into
    // range: 9 and 99 in a text of three bytes become 3 and 3, and an end of 1 before a start of 2
    // becomes 2.
    const Case cases[] = {
        {"length beyond the data", Record(1, 0, 0, "", "abc", 1000), true, "", 0, 0},
        {"huge length", Record(1, 0, 0, "", "", 0xFFFFFFF0u), true, "", 0, 0},
        {"truncated header", Record(1, 0, 0, "", "", 0).substr(0, 6), true, "", 0, 0},
        {"selection outside the text", Record(1, 9, 99, "", "abc", 3), false, "abc", 3, 3},
        {"end before start", Record(1, 2, 1, "", "abc", 3), false, "abc", 2, 2},
    };
    for (const Case& c : cases) {
        CMemFile file(reinterpret_cast<const BYTE*>(c.bytes.data()), c.bytes.size());
        CArchive ar(&file, CArchive::load);
        CTextBuffer buffer;
        // The earlier text shows that a refused record leaves nothing of it behind: the buffer
        // ends up without a text, so Lock answers null.
        ASSERT_TRUE(buffer.SetText("previous"));
        if (c.throws) {
            EXPECT_THROW(buffer.Serialize(ar), CException) << c.what;
            EXPECT_EQ(buffer.GetLength(), 0) << c.what;
            EXPECT_EQ(buffer.Lock(), nullptr) << c.what;
            continue;
        }
        buffer.Serialize(ar);
        EXPECT_EQ(TextOf(buffer), c.text) << c.what;
        EXPECT_EQ(buffer.GetSelectionStart(), c.start) << c.what;
        EXPECT_EQ(buffer.GetSelectionEnd(), c.end) << c.what;
    }
}
