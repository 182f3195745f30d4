/*
 * Runs the HTML writers against a stream in memory and compares the exact bytes and the
 * indentation level they leave behind. WriteFrom sets the level, runs one writer, closes the
 * stream and collects both results; CheckCases repeats this for tables of cases from three
 * starting levels. The level and the count of open anchors are shared by the writers and do not
 * belong to a stream, so a run has to begin from a known level. Later tests cover the escaping of
 * text, attributes, script strings and addresses, and the creation date, which is read from a
 * clock that the tests replace.
 */
#include "editor/model/html/HtmlWriter.h"
#include "editor/model/page/HTMLColor.h"
#include "editor/text/base/TextBuffer.h"

#include "platform/core/Clock.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Writer = std::function<void(CTextOutStream&)>;

// The level is kept beside the bytes because a writer can put out the right text and still shift
// everything written after it.
struct Output {
    std::string bytes;
    int level;
};

// Runs a writer from the given indentation level into memory: its bytes and the level it leaves.
Output WriteFrom(int level, const Writer& write) {
    ResetHtmlIndent();
    // The level is set directly because -1 cannot be reached by counting down: DecHtmlIndent stops
    // at 0.
    SetHtmlIndent(level);
    CMemFile file;
    CTextOutStream out(&file);
    write(out);
    // Closing comes before the read, so that anything the stream still holds is in the file when
    // its bytes are copied.
    out.Close();
    // The size is passed with the pointer, so a zero byte inside the output does not cut the
    // string short; the UTF-8 test needs this for its text with an embedded zero. The level has to
    // be read here, before the reset below wipes it out.
    Output result{std::string(reinterpret_cast<const char*>(file.Data().data()), file.Data().size()),
                  GetHtmlIndent()};
    // A writer that throws, as with a missing file, skips this line. The reset at the start of the
    // next run makes up for that.
    ResetHtmlIndent();
    return result;
}

// Shorthand for checks in which only the text from level 0 counts; the level left behind is
// dropped.
std::string Bytes(const Writer& write) {
    return WriteFrom(0, write).bytes;
}

// Has the same shape as Output but holds the wanted result, so that a table row can give it as a
// short pair such as {"  ", 1}.
struct Expect {
    std::string bytes;
    int level;
};

// One writer with what it writes from the levels 0, 1 and -1.
struct WriterCase {
    const char* name;
    Writer write;
    // Level -1 prints like level 0 but still counts. A start writer such as WriteDivStart run from
    // -1 puts no spaces before its tag and leaves 0, where the same call from 0 leaves 1.
    Expect at0, at1, atMinus1;
};

void CheckCases(const std::vector<WriterCase>& cases) {
    for (const WriterCase& c : cases) {
        // The pointers refer to members of c, which stays in the caller's vector during the loop,
        // so the expected strings are not copied for the three runs.
        const std::pair<int, const Expect*> levels[] = {{0, &c.at0}, {1, &c.at1}, {-1, &c.atMinus1}};
        for (const auto& [level, expect] : levels) {
            Output out = WriteFrom(level, c.write);
            // EXPECT lets the remaining levels and cases run after a mismatch, and the case name
            // with the level tells which run went wrong.
            EXPECT_EQ(out.bytes, expect->bytes) << c.name << " at level " << level;
            EXPECT_EQ(out.level, expect->level) << c.name << " at level " << level;
        }
    }
}

} // namespace

TEST(HtmlWriter, IndentationLevel) {
    ResetHtmlIndent();
    EXPECT_EQ(GetHtmlIndent(), 0);
    EXPECT_EQ(DecHtmlIndent(), 0); // never below 0 by lowering
    EXPECT_EQ(IncHtmlIndent(), 1);
    // SetHtmlIndent takes a negative level as it is and returns it. Lowering from there changes
    // nothing: DecHtmlIndent neither goes further down nor lifts the level back to 0.
    EXPECT_EQ(SetHtmlIndent(-3), -3);
    EXPECT_EQ(DecHtmlIndent(), -3);
    // A writer that does nothing gives no bytes, so whatever the other tests see comes from the
    // writer itself. The call also brings the level back from -3 to 0.
    EXPECT_EQ(Bytes([](CTextOutStream&) {}), "");
    struct Case {
        int level;
        std::string indent;
    };
    // One level is worth two spaces, so level 3 gives six; 0 and the negative levels give none.
    for (const Case& c : {Case{-3, ""}, Case{-1, ""}, Case{0, ""}, Case{1, "  "}, Case{3, "      "}})
        EXPECT_EQ(WriteFrom(c.level, [](CTextOutStream& out) { WriteHtmlIndent(out); }).bytes, c.indent)
            << c.level;
    // Raised from -3, the level writes nothing until it is above 0 again.
    Output out = WriteFrom(-3, [](CTextOutStream& s) {
        // The four rounds reach the levels -2, -1, 0 and 1. The first three print the bare bar,
        // and the fourth puts two spaces before it.
        for (int i = 0; i < 4; ++i) {
            IncHtmlIndent();
            WriteHtmlIndent(s);
            s << '|';
        }
    });
    EXPECT_EQ(out.bytes, "|||  |");
    EXPECT_EQ(out.level, 1);
    ResetHtmlIndent();
}

TEST(HtmlWriter, SmallHelpers) {
    // Two spaces make one level and an odd space is dropped: 5 gives 2, and 1 gives 0.
    const std::pair<int, int> spaces[] = {{0, 0}, {1, 0}, {2, 1}, {5, 2}, {8, 4}};
    for (auto [count, level] : spaces)
        EXPECT_EQ(SpacesToIndentLevel(count), level) << count;
    // Codes outside 1 to 4 give an empty name and no error. That is why a table row written with
    // code 5 shows VALIGN="" in the table test below.
    const std::pair<int, const char*> names[] = {{0, ""},      {1, "TOP"}, {2, "LEFT"}, {3, "CENTER"},
                                                 {4, "RIGHT"}, {5, ""},    {-1, ""}};
    for (auto [code, name] : names)
        EXPECT_EQ(GetAlignName(code), name) << code;
}

TEST(HtmlWriter, LineWriters) {
    // None of these writers changes the level. Line breaks, the tag close and BR ignore it too,
    // because they finish a line that has already begun. WriteHtmlLine puts the indentation before
    // its text but leaves it out for an empty line, so no line consists of spaces alone. A break
    // count of 0 or -2 writes nothing.
    CheckCases({
        {"indent", [](CTextOutStream& o) { WriteHtmlIndent(o); }, {"", 0}, {"  ", 1}, {"", -1}},
        {"three new lines",
         [](CTextOutStream& o) { WriteNewLines(o, 3); },
         {"\r\n\r\n\r\n", 0},
         {"\r\n\r\n\r\n", 1},
         {"\r\n\r\n\r\n", -1}},
        {"no new lines",
         [](CTextOutStream& o) { WriteNewLines(o, 0), WriteNewLines(o, -2); },
         {"", 0},
         {"", 1},
         {"", -1}},
        {"tag close",
         [](CTextOutStream& o) { WriteTagClose(o, 2); },
         {">\r\n\r\n", 0},
         {">\r\n\r\n", 1},
         {">\r\n\r\n", -1}},
        {"line",
         [](CTextOutStream& o) { WriteHtmlLine(o, "<P>x</P>"); },
         {"<P>x</P>\r\n", 0},
         {"  <P>x</P>\r\n", 1},
         {"<P>x</P>\r\n", -1}},
        {"empty line",
         [](CTextOutStream& o) { WriteHtmlLine(o, ""); },
         {"\r\n", 0},
         {"\r\n", 1},
         {"\r\n", -1}},
        {"br", [](CTextOutStream& o) { WriteBr(o); }, {"<BR>\r\n", 0}, {"<BR>\r\n", 1}, {"<BR>\r\n", -1}},
    });
}

TEST(HtmlWriter, MultiLineTextIsIndentedLineByLine) {
    struct Case {
        std::string text;
        std::string at2;
    };
    // CRLF, LF and a lone CR each end a line, and the output uses CRLF whatever came in. A last
    // line without a break gets one, while a break at the very end adds no further empty line. In
    // "a\n\nb\n" the empty middle line stays without spaces even at level 2. Empty text writes
    // nothing, unlike WriteHtmlLine, which puts out a break for it.
    const Case cases[] = {
        {"<B>a</B>\r\n<I>b</I>", "    <B>a</B>\r\n    <I>b</I>\r\n"},
        {"a\n\nb\n", "    a\r\n\r\n    b\r\n"},
        {"a\rb", "    a\r\n    b\r\n"},
        {"\r\n", "\r\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        Output out = WriteFrom(2, [&](CTextOutStream& o) { WriteHtmlText(o, CString(c.text)); });
        // PrintToString shows the control characters as escapes; printed raw, the line breaks in
        // these texts would garble the message.
        EXPECT_EQ(out.bytes, c.at2) << testing::PrintToString(c.text);
        EXPECT_EQ(out.level, 2);
    }
    EXPECT_EQ(WriteFrom(-1, [](CTextOutStream& o) { WriteHtmlText(o, "a\nb"); }).bytes, "a\r\nb\r\n");

    // The search leaves the buffer positioned on its second line, so a write that went on from
    // there would lose the x line.
    CTextBuffer buffer;
    ASSERT_TRUE(buffer.SetText("x\ny"));
    ASSERT_TRUE(buffer.FindFirst("y")); // the buffer is rewound before it is written
    EXPECT_EQ(WriteFrom(1, [&](CTextOutStream& o) { WriteTextBuffer(o, buffer); }).bytes, "  x\r\n  y\r\n");
}

TEST(HtmlWriter, FileIsWrittenLineByLine) {
    // mkdtemp replaces the six X characters in place. It therefore needs a writable string, and
    // the directory's real name is taken from pattern only after the call.
    std::string pattern = (fs::temp_directory_path() / "vantrel-hw-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    fs::path dir = pattern;
    {
        // Binary mode keeps the mixed line ends as they are, CRLF after the first line and a bare
        // LF after the second. Both streams are temporaries that close at the end of their
        // statement, so the files are complete before they are read.
        std::ofstream(dir / "head.htm", std::ios::binary) << "<META a>\r\n<META b>\n";
        std::ofstream(dir / "empty.htm", std::ios::binary);
    }
    // The path built inside the lambda lives until the call returns, which is long enough for the
    // pointer from c_str. Both line ends come out as CRLF, as they do with WriteHtmlText.
    EXPECT_EQ(WriteFrom(1, [&](CTextOutStream& o) { WriteHtmlFile(o, (dir / "head.htm").c_str()); }).bytes,
              "  <META a>\r\n  <META b>\r\n");
    EXPECT_EQ(WriteFrom(1, [&](CTextOutStream& o) { WriteHtmlFile(o, (dir / "empty.htm").c_str()); }).bytes,
              "");
    // A file that cannot be opened is reported by an exception, not by empty output, which would
    // look the same as an empty file. The exception carries the full path for a message to the
    // user.
    try {
        Bytes([&](CTextOutStream& o) { WriteHtmlFile(o, (dir / "missing.htm").c_str()); });
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::generic);
        EXPECT_EQ(e.m_strFileName, (dir / "missing.htm").string());
    }
    fs::remove_all(dir);
}

TEST(HtmlWriter, DocumentFrame) {
    const std::string dt32 = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">";
    const std::string dt401 = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">";
    const std::string dtFrames = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Frameset//EN\">";
    // The doctype writers also open the document: after the doctype comes the same text that
    // WriteHtmlStart gives, with its leading breaks, and the level goes up by one. The two end
    // writers differ below zero. WriteHeadEnd lowers the level and so leaves -1 as it is, while
    // WriteHtmlEnd leaves 0 from all three starting levels, so that the next page begins at the
    // left edge.
    CheckCases({
        {"3.2",
         [](CTextOutStream& o) { WriteHtml32DocType(o); },
         {dt32 + "\r\n\r\n<HTML>\r\n\r\n", 1},
         {"  " + dt32 + "\r\n\r\n  <HTML>\r\n\r\n", 2},
         {dt32 + "\r\n\r\n<HTML>\r\n\r\n", 0}},
        {"4.01",
         [](CTextOutStream& o) { WriteHtml401DocType(o); },
         {dt401 + "\r\n\r\n<HTML>\r\n\r\n", 1},
         {"  " + dt401 + "\r\n\r\n  <HTML>\r\n\r\n", 2},
         {dt401 + "\r\n\r\n<HTML>\r\n\r\n", 0}},
        {"frameset",
         [](CTextOutStream& o) { WriteFramesetDocType(o); },
         {dtFrames + "\r\n\r\n<HTML>\r\n\r\n", 1},
         {"  " + dtFrames + "\r\n\r\n  <HTML>\r\n\r\n", 2},
         {dtFrames + "\r\n\r\n<HTML>\r\n\r\n", 0}},
        {"html start",
         [](CTextOutStream& o) { WriteHtmlStart(o); },
         {"\r\n\r\n<HTML>\r\n\r\n", 1},
         {"\r\n\r\n  <HTML>\r\n\r\n", 2},
         {"\r\n\r\n<HTML>\r\n\r\n", 0}},
        {"html end",
         [](CTextOutStream& o) { WriteHtmlEnd(o); },
         {"</HTML>\r\n", 0},
         {"</HTML>\r\n", 0},
         {"</HTML>\r\n", 0}},
        {"head start",
         [](CTextOutStream& o) { WriteHeadStart(o); },
         {"<HEAD>\r\n\r\n", 1},
         {"  <HEAD>\r\n\r\n", 2},
         {"<HEAD>\r\n\r\n", 0}},
        {"head end",
         [](CTextOutStream& o) { WriteHeadEnd(o); },
         {"</HEAD>\r\n\r\n", 0},
         {"</HEAD>\r\n\r\n", 0},
         {"</HEAD>\r\n\r\n", -1}},
        {"title",
         [](CTextOutStream& o) { WriteTitle(o, "My Page"); },
         {"<TITLE>My Page</TITLE>\r\n\r\n", 0},
         {"  <TITLE>My Page</TITLE>\r\n\r\n", 1},
         {"<TITLE>My Page</TITLE>\r\n\r\n", -1}},
        {"no title",
         [](CTextOutStream& o) { WriteTitle(o, ""), WriteTitle(o, nullptr); },
         {"", 0},
         {"", 1},
         {"", -1}},
        {"meta",
         [](CTextOutStream& o) { WriteMeta(o, "generator", "Vantrel"); },
         {"<META NAME=\"generator\" CONTENT=\"Vantrel\">\r\n", 0},
         {"  <META NAME=\"generator\" CONTENT=\"Vantrel\">\r\n", 1},
         {"<META NAME=\"generator\" CONTENT=\"Vantrel\">\r\n", -1}},
        {"no meta",
         [](CTextOutStream& o) {
             // A meta tag needs both parts. An empty or null name or content drops the whole tag,
             // and no indentation is left behind either.
             WriteMeta(o, "", "x"), WriteMeta(o, "author", ""), WriteMeta(o, nullptr, "x"),
                 WriteMeta(o, "author", nullptr);
         },
         {"", 0},
         {"", 1},
         {"", -1}},
    });
    // The closing tag of the head stands one level below the head's contents.
    EXPECT_EQ(WriteFrom(3, [](CTextOutStream& o) { WriteHeadEnd(o); }).bytes, "    </HEAD>\r\n\r\n");
}

// A start writer prints its tag at the current level and then raises it; an end writer lowers it
// first and then prints, so that both tags line up. From 0 or -1 an end writer leaves the level
// where it was. Table start, table end and row end are followed by an empty line, while row start
// and the cell tags are followed by a plain break.
TEST(HtmlWriter, TableWriters) {
    // White has an HTML name and the custom colour has none, so the two cover both forms that
    // BGCOLOR can take. A null pointer leaves the attribute out.
    const CHTMLColor white(RGB(255, 255, 255));
    const CHTMLColor custom(RGB(0x12, 0x34, 0x56));
    // The same tag text serves all three levels, since the level adds spaces in front of the tag
    // and changes nothing inside it.
    const std::string centred =
        "<TABLE BORDER=0 ALIGN=\"CENTER\" CELLSPACING=0 CELLPADDING=0 WIDTH=600>\r\n\r\n";
    // The numbers after the stream are border, cell spacing, cell padding and width. The first
    // three are written even when 0, but a width of 0 or -5 is left out. For rows and cells the
    // vertical alignment code comes before the horizontal one: 0 leaves the attribute out, while
    // the unknown code 5 keeps it with an empty value. A cell then takes width, height, column
    // span and row span, and a span of 1 is not written because it is what HTML assumes anyway.
    CheckCases({
        {"table centred",
         [](CTextOutStream& o) { WriteTableStart(o, 0, 0, 0, 600, nullptr, TRUE); },
         {centred, 1},
         {"  " + centred, 2},
         {centred, 0}},
        {"table with colour",
         [&](CTextOutStream& o) { WriteTableStart(o, 1, 2, 3, 0, &custom, FALSE); },
         {"<TABLE BORDER=1 CELLSPACING=2 CELLPADDING=3 BGCOLOR=\"#123456\">\r\n\r\n", 1},
         {"  <TABLE BORDER=1 CELLSPACING=2 CELLPADDING=3 BGCOLOR=\"#123456\">\r\n\r\n", 2},
         {"<TABLE BORDER=1 CELLSPACING=2 CELLPADDING=3 BGCOLOR=\"#123456\">\r\n\r\n", 0}},
        {"table white",
         [&](CTextOutStream& o) { WriteTableStart(o, 0, 0, 0, -5, &white, FALSE); },
         {"<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 BGCOLOR=\"white\">\r\n\r\n", 1},
         {"  <TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 BGCOLOR=\"white\">\r\n\r\n", 2},
         {"<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 BGCOLOR=\"white\">\r\n\r\n", 0}},
        {"table end",
         [](CTextOutStream& o) { WriteTableEnd(o); },
         {"</TABLE>\r\n\r\n", 0},
         {"</TABLE>\r\n\r\n", 0},
         {"</TABLE>\r\n\r\n", -1}},
        {"row",
         [](CTextOutStream& o) { WriteTrStart(o, 1, 2); },
         {"<TR VALIGN=\"TOP\" ALIGN=\"LEFT\">\r\n", 1},
         {"  <TR VALIGN=\"TOP\" ALIGN=\"LEFT\">\r\n", 2},
         {"<TR VALIGN=\"TOP\" ALIGN=\"LEFT\">\r\n", 0}},
        {"plain row",
         [](CTextOutStream& o) { WriteTrStart(o, 0, 0); },
         {"<TR>\r\n", 1},
         {"  <TR>\r\n", 2},
         {"<TR>\r\n", 0}},
        {"row with a height",
         [](CTextOutStream& o) { WriteTrStart(o, 1, 2, 30), WriteTrStart(o, 0, 0, -4); },
         {"<TR VALIGN=\"TOP\" ALIGN=\"LEFT\" HEIGHT=30>\r\n  <TR>\r\n", 2},
         {"  <TR VALIGN=\"TOP\" ALIGN=\"LEFT\" HEIGHT=30>\r\n    <TR>\r\n", 3},
         {"<TR VALIGN=\"TOP\" ALIGN=\"LEFT\" HEIGHT=30>\r\n<TR>\r\n", 1}},
        {"row with unknown code",
         [](CTextOutStream& o) { WriteTrStart(o, 5, 0); },
         {"<TR VALIGN=\"\">\r\n", 1},
         {"  <TR VALIGN=\"\">\r\n", 2},
         {"<TR VALIGN=\"\">\r\n", 0}},
        {"row end",
         [](CTextOutStream& o) { WriteTrEnd(o); },
         {"</TR>\r\n\r\n", 0},
         {"</TR>\r\n\r\n", 0},
         {"</TR>\r\n\r\n", -1}},
        {"plain cell",
         [](CTextOutStream& o) { WriteTdStart(o, FALSE, 0, 0, 0, 0, 1, 1); },
         {"<TD>\r\n", 1},
         {"  <TD>\r\n", 2},
         {"<TD>\r\n", 0}},
        {"spanning cell",
         [](CTextOutStream& o) { WriteTdStart(o, FALSE, 0, 0, 0, 0, 2, 1); },
         {"<TD COLSPAN=2>\r\n", 1},
         {"  <TD COLSPAN=2>\r\n", 2},
         {"<TD COLSPAN=2>\r\n", 0}},
        {"full cell",
         [](CTextOutStream& o) { WriteTdStart(o, TRUE, 1, 3, 100, 50, 2, 3); },
         {"<TD NOWRAP VALIGN=\"TOP\" ALIGN=\"CENTER\" WIDTH=100 HEIGHT=50 COLSPAN=2 ROWSPAN=3>\r\n", 1},
         {"  <TD NOWRAP VALIGN=\"TOP\" ALIGN=\"CENTER\" WIDTH=100 HEIGHT=50 COLSPAN=2 ROWSPAN=3>\r\n", 2},
         {"<TD NOWRAP VALIGN=\"TOP\" ALIGN=\"CENTER\" WIDTH=100 HEIGHT=50 COLSPAN=2 ROWSPAN=3>\r\n", 0}},
        {"cell end",
         [](CTextOutStream& o) { WriteTdEnd(o); },
         {"</TD>\r\n", 0},
         {"</TD>\r\n", 0},
         {"</TD>\r\n", -1}},
    });
    // From the levels 0, 1 and -1 a closing tag lands at the left edge, which would hide a wrong
    // order of steps. From 2 it shows that the level drops to 1 before the tag is printed: two
    // spaces, not four.
    EXPECT_EQ(WriteFrom(2, [](CTextOutStream& o) { WriteTrEnd(o); }).bytes, "  </TR>\r\n\r\n");
    // A nested table comes out indented by two spaces per level.
    Output nested = WriteFrom(0, [](CTextOutStream& o) {
        // The three start writers raise the level to 3, so the text line gets six spaces, and the
        // three end writers bring it back down in reverse order.
        WriteTableStart(o, 0, 0, 0, 0, nullptr, FALSE);
        WriteTrStart(o, 0, 0);
        WriteTdStart(o, FALSE, 0, 0, 10, 0, 1, 1);
        WriteHtmlLine(o, "x");
        WriteTdEnd(o);
        WriteTrEnd(o);
        WriteTableEnd(o);
    });
    EXPECT_EQ(nested.bytes, "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0>\r\n\r\n"
                            "  <TR>\r\n"
                            "    <TD WIDTH=10>\r\n"
                            "      x\r\n"
                            "    </TD>\r\n"
                            "  </TR>\r\n\r\n"
                            "</TABLE>\r\n\r\n");
    // Back at the starting level, so a table can be put inside a cell of another without shifting
    // what follows it.
    EXPECT_EQ(nested.level, 0);
}

// For the DIV attributes null and empty differ: null leaves an attribute out, and an empty string
// keeps it with an empty value. The last argument is added as it stands after a space, which is
// why empty values leave a space before the closing bracket. A param, in contrast, is dropped as a
// whole when its name or value is empty. An applet's width and height are left out when 0.
TEST(HtmlWriter, BlockWriters) {
    // Script and style starts raise the level twice, once for the tag and once for the comment
    // mark that hides the content from old browsers. Their end writers lower it twice. Run alone
    // from level 1, an end writer reaches 0 on the first step and stays there on the second.
    CheckCases({
        {"div",
         [](CTextOutStream& o) { WriteDivStart(o, "TXTOBJ1", "c1", "position:absolute", "onclick=x()"); },
         {"<DIV ID=\"TXTOBJ1\" CLASS=\"c1\" STYLE=\"position:absolute\" onclick=x()>\r\n", 1},
         {"  <DIV ID=\"TXTOBJ1\" CLASS=\"c1\" STYLE=\"position:absolute\" onclick=x()>\r\n", 2},
         {"<DIV ID=\"TXTOBJ1\" CLASS=\"c1\" STYLE=\"position:absolute\" onclick=x()>\r\n", 0}},
        {"plain div",
         [](CTextOutStream& o) { WriteDivStart(o, nullptr, nullptr, nullptr, nullptr); },
         {"<DIV>\r\n", 1},
         {"  <DIV>\r\n", 2},
         {"<DIV>\r\n", 0}},
        {"div of empty values",
         [](CTextOutStream& o) { WriteDivStart(o, "", "", "", ""); },
         {"<DIV ID=\"\" CLASS=\"\" STYLE=\"\" >\r\n", 1},
         {"  <DIV ID=\"\" CLASS=\"\" STYLE=\"\" >\r\n", 2},
         {"<DIV ID=\"\" CLASS=\"\" STYLE=\"\" >\r\n", 0}},
        {"div end",
         [](CTextOutStream& o) { WriteDivEnd(o); },
         {"</DIV>\r\n", 0},
         {"</DIV>\r\n", 0},
         {"</DIV>\r\n", -1}},
        {"script",
         [](CTextOutStream& o) { WriteScriptStart(o, "JavaScript"); },
         {"<SCRIPT LANGUAGE=\"JavaScript\">\r\n  <!--\r\n", 2},
         {"  <SCRIPT LANGUAGE=\"JavaScript\">\r\n    <!--\r\n", 3},
         {"<SCRIPT LANGUAGE=\"JavaScript\">\r\n<!--\r\n", 1}},
        {"script end",
         [](CTextOutStream& o) { WriteScriptEnd(o); },
         {"//-->\r\n</SCRIPT>\r\n\r\n", 0},
         {"//-->\r\n</SCRIPT>\r\n\r\n", 0},
         {"//-->\r\n</SCRIPT>\r\n\r\n", -1}},
        {"style",
         [](CTextOutStream& o) { WriteStyleStart(o, "text/css"); },
         {"<STYLE TYPE=\"text/css\">\r\n  <!--\r\n", 2},
         {"  <STYLE TYPE=\"text/css\">\r\n    <!--\r\n", 3},
         {"<STYLE TYPE=\"text/css\">\r\n<!--\r\n", 1}},
        {"style end",
         [](CTextOutStream& o) { WriteStyleEnd(o); },
         {"-->\r\n</STYLE>\r\n\r\n", 0},
         {"-->\r\n</STYLE>\r\n\r\n", 0},
         {"-->\r\n</STYLE>\r\n\r\n", -1}},
        {"applet",
         [](CTextOutStream& o) { WriteAppletStart(o, "classes/", "Ticker.class", "tick", 200, 40, "t.jar"); },
         {"<APPLET CODEBASE=\"classes/\" CODE=\"Ticker.class\" NAME=\"tick\" WIDTH=200 HEIGHT=40 "
          "ARCHIVE=\"t.jar\">\r\n",
          1},
         {"  <APPLET CODEBASE=\"classes/\" CODE=\"Ticker.class\" NAME=\"tick\" WIDTH=200 HEIGHT=40 "
          "ARCHIVE=\"t.jar\">\r\n",
          2},
         {"<APPLET CODEBASE=\"classes/\" CODE=\"Ticker.class\" NAME=\"tick\" WIDTH=200 HEIGHT=40 "
          "ARCHIVE=\"t.jar\">\r\n",
          0}},
        {"plain applet",
         [](CTextOutStream& o) { WriteAppletStart(o, nullptr, nullptr, nullptr, 0, 0, nullptr); },
         {"<APPLET>\r\n", 1},
         {"  <APPLET>\r\n", 2},
         {"<APPLET>\r\n", 0}},
        {"applet end",
         [](CTextOutStream& o) { WriteAppletEnd(o); },
         {"</APPLET>\r\n\r\n", 0},
         {"</APPLET>\r\n\r\n", 0},
         {"</APPLET>\r\n\r\n", -1}},
        {"param",
         [](CTextOutStream& o) { WriteParam(o, "speed", "5"); },
         {"<PARAM NAME=\"speed\" VALUE=\"5\">\r\n", 0},
         {"  <PARAM NAME=\"speed\" VALUE=\"5\">\r\n", 1},
         {"<PARAM NAME=\"speed\" VALUE=\"5\">\r\n", -1}},
        {"no param",
         [](CTextOutStream& o) { WriteParam(o, "", "5"), WriteParam(o, "speed", ""); },
         {"", 0},
         {"", 1},
         {"", -1}},
    });
    // Start and end writers pair up: the script block at level 1 comes back to level 1.
    Output script = WriteFrom(1, [](CTextOutStream& o) {
        // The tag stands at level 1, the comment mark at 2 and the statement at 3, which gives
        // two, four and six spaces. The end writer then prints its mark at 2 and its tag at 1. The
        // two slashes before the closing mark make that line a comment for the script as well.
        WriteScriptStart(o, "JavaScript");
        WriteHtmlLine(o, "go();");
        WriteScriptEnd(o);
    });
    EXPECT_EQ(script.bytes, "  <SCRIPT LANGUAGE=\"JavaScript\">\r\n    <!--\r\n      go();\r\n    //-->\r\n"
                            "  </SCRIPT>\r\n\r\n");
    EXPECT_EQ(script.level, 1);
}

TEST(HtmlWriter, InlineWriters) {
    // Moving over the image and releasing the button show the picture with an A after its stem,
    // pressing shows the one with a B, and leaving goes back to the bare stem. The last three
    // arguments are the suffixes for the normal, hovered and pressed picture, here .PNG, .GIF and
    // .JPG, so the states may use different file types.
    const std::string rollover0 = "<IMG SRC=\"GOIM001.GIF\" WIDTH=80 HEIGHT=20 BORDER=0 NAME=\"GOIM001\""
                                  "\r\n onmouseover='GOIM001.src=\"GOIM001A.GIF\"'"
                                  "\r\n onmousedown='GOIM001.src=\"GOIM001B.JPG\"'"
                                  "\r\n onmouseout='GOIM001.src=\"GOIM001.PNG\"'"
                                  "\r\n onmouseup='GOIM001.src=\"GOIM001A.GIF\"' ALT=\"Go\">";
    // The tag itself is not indented, because an image can follow other text on its line. The
    // handlers do start new lines, and at level 1 each gets the two spaces of the level besides
    // the one that separates attributes.
    const std::string rollover1 = "<IMG SRC=\"GOIM001.GIF\" WIDTH=80 HEIGHT=20 BORDER=0 NAME=\"GOIM001\""
                                  "\r\n   onmouseover='GOIM001.src=\"GOIM001A.GIF\"'"
                                  "\r\n   onmousedown='GOIM001.src=\"GOIM001B.JPG\"'"
                                  "\r\n   onmouseout='GOIM001.src=\"GOIM001.PNG\"'"
                                  "\r\n   onmouseup='GOIM001.src=\"GOIM001A.GIF\"' ALT=\"Go\">";
    auto rollover = [](CTextOutStream& o) {
        // The first GOIM001 is the name that the handlers use to reach the image, and the second
        // is the stem of the picture files. The two may differ, as the rollover case in the
        // quoting test shows.
        WriteRolloverImgTag(o, "GOIM001.GIF", nullptr, nullptr, 80, 20, 0, "Go", nullptr, nullptr, "GOIM001",
                            "GOIM001", ".PNG", ".GIF", ".JPG");
    };
    // Shared by the cases for WriteImgTag and WriteImgTagEx, which have to give identical bytes
    // for the same leading arguments.
    const std::string fullImg = "<IMG SRC=\"a.gif\" STYLE=\"s\" CLASS=\"c\" WIDTH=10 HEIGHT=20 BORDER=1 "
                                "ALT=\"Logo\" USEMAP=\"#map1\" onload=\"x()\">";
    // These tags go into running text, so they add no indentation or break and leave the level
    // alone; the area tag is the exception and fills a line of its own. BORDER is written even
    // when 0, while a width or height of 0 is left out. The map name gets its # from the writer.
    // Extra text for an image is set off by a space, but WriteAreaTag adds none, so its caller has
    // to begin the text with one, as " TARGET=_top" does.
    CheckCases({
        {"span",
         [](CTextOutStream& o) { WriteSpanStart(o, "c", "color:red"), WriteSpanEnd(o); },
         {"<SPAN CLASS=\"c\" STYLE=\"color:red\"></SPAN>", 0},
         {"<SPAN CLASS=\"c\" STYLE=\"color:red\"></SPAN>", 1},
         {"<SPAN CLASS=\"c\" STYLE=\"color:red\"></SPAN>", -1}},
        {"plain span",
         [](CTextOutStream& o) { WriteSpanStart(o, nullptr, nullptr); },
         {"<SPAN>", 0},
         {"<SPAN>", 1},
         {"<SPAN>", -1}},
        {"img",
         [](CTextOutStream& o) {
             // After the source come style, class, width, height, border, alternative text, map
             // name and extra text. The pointers that are null here leave their attributes out.
             WriteImgTag(o, "GOIM001.PNG", nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr);
         },
         {"<IMG SRC=\"GOIM001.PNG\" BORDER=0>", 0},
         {"<IMG SRC=\"GOIM001.PNG\" BORDER=0>", 1},
         {"<IMG SRC=\"GOIM001.PNG\" BORDER=0>", -1}},
        {"full img",
         [](CTextOutStream& o) {
             WriteImgTag(o, "a.gif", "s", "c", 10, 20, 1, "Logo", "map1", "onload=\"x()\"");
         },
         {fullImg, 0},
         {fullImg, 1},
         {fullImg, -1}},
        {"img ex",
         [](CTextOutStream& o) {
             // The five arguments after the extra text leave no trace in the output.
             WriteImgTagEx(o, "a.gif", "s", "c", 10, 20, 1, "Logo", "map1", "onload=\"x()\"", "n", "b", ".a",
                           ".b", ".c");
         },
         {fullImg, 0},
         {fullImg, 1},
         {fullImg, -1}},
        {"empty alt",
         [](CTextOutStream& o) { WriteImgTag(o, "", nullptr, nullptr, 0, 0, 2, "", "", ""); },
         {"<IMG SRC=\"\" BORDER=2 ALT=\"\" USEMAP=\"#\" >", 0},
         {"<IMG SRC=\"\" BORDER=2 ALT=\"\" USEMAP=\"#\" >", 1},
         {"<IMG SRC=\"\" BORDER=2 ALT=\"\" USEMAP=\"#\" >", -1}},
        {"rollover", rollover, {rollover0, 0}, {rollover1, 1}, {rollover0, -1}},
        {"rollover without name",
         [](CTextOutStream& o) {
             // Without an image name the handlers would have nothing to refer to, so a null name
             // gives the plain image tag, although a stem and suffixes are passed.
             WriteRolloverImgTag(o, "a.gif", nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                 "a", ".gif", ".gif", ".gif");
         },
         {"<IMG SRC=\"a.gif\" BORDER=0>", 0},
         {"<IMG SRC=\"a.gif\" BORDER=0>", 1},
         {"<IMG SRC=\"a.gif\" BORDER=0>", -1}},
        {"spacer",
         [](CTextOutStream& o) { WriteSpacerImg(o, 10, 20); },
         {"<IMG SRC=\"SPACER.GIF\" WIDTH=10 HEIGHT=20 BORDER=0>", 0},
         {"<IMG SRC=\"SPACER.GIF\" WIDTH=10 HEIGHT=20 BORDER=0>", 1},
         {"<IMG SRC=\"SPACER.GIF\" WIDTH=10 HEIGHT=20 BORDER=0>", -1}},
        {"area",
         [](CTextOutStream& o) { WriteAreaTag(o, "RECT", "0,0,10,10", "a.htm", nullptr); },
         {"<AREA SHAPE=\"RECT\" COORDS=\"0,0,10,10\" HREF=\"a.htm\">\r\n", 0},
         {"  <AREA SHAPE=\"RECT\" COORDS=\"0,0,10,10\" HREF=\"a.htm\">\r\n", 1},
         {"<AREA SHAPE=\"RECT\" COORDS=\"0,0,10,10\" HREF=\"a.htm\">\r\n", -1}},
        {"area with extra",
         [](CTextOutStream& o) { WriteAreaTag(o, "CIRCLE", "5,5,5", "b.htm", " TARGET=_top"); },
         {"<AREA SHAPE=\"CIRCLE\" COORDS=\"5,5,5\" HREF=\"b.htm\" TARGET=_top>\r\n", 0},
         {"  <AREA SHAPE=\"CIRCLE\" COORDS=\"5,5,5\" HREF=\"b.htm\" TARGET=_top>\r\n", 1},
         {"<AREA SHAPE=\"CIRCLE\" COORDS=\"5,5,5\" HREF=\"b.htm\" TARGET=_top>\r\n", -1}},
    });
    // The spacer stays the plain tag with an image of zero size too.
    EXPECT_EQ(Bytes([](CTextOutStream& o) { WriteSpacerImg(o, 0, 0); }), "<IMG SRC=\"SPACER.GIF\" BORDER=0>");
}

TEST(HtmlWriter, AnchorsOpenAndClose) {
    // The flag chooses between an anchor within a line, which leaves the level alone, and one on
    // lines of its own, which indents its content. The matching end must be given the same flag,
    // or the level and the line breaks no longer fit the start. An end with no open anchor writes
    // nothing and does not touch the level, whichever flag it gets.
    CheckCases({
        {"anchor in line",
         [](CTextOutStream& o) {
             WriteAnchorStart(o, FALSE, "a.htm", nullptr, nullptr, nullptr, nullptr);
             o << "text";
             WriteAnchorEnd(o, FALSE);
         },
         {"<A class=a HREF=\"a.htm\">text</A>", 0},
         {"<A class=a HREF=\"a.htm\">text</A>", 1},
         {"<A class=a HREF=\"a.htm\">text</A>", -1}},
        {"anchor on its own line",
         [](CTextOutStream& o) {
             WriteAnchorStart(o, TRUE, nullptr, nullptr, "row1", nullptr, nullptr);
             WriteHtmlLine(o, "x");
             // From -1 the start raises the level to 0 and this end cannot lower it again, so the
             // pair finishes at 0 and not at -1.
             WriteAnchorEnd(o, TRUE);
         },
         {"<A class=a NAME=\"row1\">\r\n  x\r\n</A>\r\n", 0},
         {"  <A class=a NAME=\"row1\">\r\n    x\r\n  </A>\r\n", 1},
         {"<A class=a NAME=\"row1\">\r\nx\r\n</A>\r\n", 0}},
        {"every part",
         [](CTextOutStream& o) {
             // The target text is inserted as it stands, so its own spaces separate it from HREF;
             // its trailing space and the one written before NAME give the double space in the
             // result. The event text has no leading space and gets one from the writer.
             WriteAnchorStart(o, FALSE, "x.htm", " Target =\"first_window\" ", "top", "onclick=y()", "Tip");
             WriteAnchorEnd(o, FALSE);
         },
         {"<A class=a HREF=\"x.htm\" Target =\"first_window\"  NAME=\"top\" onclick=y() TITLE=\"Tip\"></A>",
          0},
         {"<A class=a HREF=\"x.htm\" Target =\"first_window\"  NAME=\"top\" onclick=y() TITLE=\"Tip\"></A>",
          1},
         {"<A class=a HREF=\"x.htm\" Target =\"first_window\"  NAME=\"top\" onclick=y() TITLE=\"Tip\"></A>",
          -1}},
        {"end without start",
         [](CTextOutStream& o) { WriteAnchorEnd(o, TRUE), WriteAnchorEnd(o, FALSE); },
         {"", 0},
         {"", 1},
         {"", -1}},
    });
    // Only as many ends as starts are written; a new page starts with none open.
    Output twice = WriteFrom(0, [](CTextOutStream& o) {
        WriteAnchorStart(o, FALSE, "a", nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(GetOpenAnchorCount(), 1);
        WriteAnchorEnd(o, FALSE);
        // The count is already 0 here, so this call writes nothing and the first link keeps a
        // single closing tag.
        WriteAnchorEnd(o, FALSE);
        EXPECT_EQ(GetOpenAnchorCount(), 0);
        WriteAnchorStart(o, FALSE, "b", nullptr, nullptr, nullptr, nullptr);
        // Ending the page clears the count without closing the link b. The late WriteAnchorEnd
        // below is then silent, and the output has one closing tag for two starts. Without the
        // clearing, that tag would land after the end of the document.
        WriteHtmlEnd(o);
        EXPECT_EQ(GetOpenAnchorCount(), 0);
        WriteAnchorEnd(o, FALSE);
    });
    EXPECT_EQ(twice.bytes, "<A class=a HREF=\"a\"></A><A class=a HREF=\"b\"></HTML>\r\n");
}

TEST(HtmlWriter, LinkStyles) {
    // Red and maroon are written by name and the visited colour in hex, so both forms occur in the
    // style rules.
    const CHTMLColor red(RGB(255, 0, 0)), visited(RGB(0x12, 0x34, 0x56)), maroon(RGB(128, 0, 0));
    // The three flags follow the order of the colours, link, visited and hover, and choose between
    // underline and none.
    auto write = [&](CTextOutStream& o) { WriteLinkStyles(o, red, visited, maroon, TRUE, FALSE, TRUE); };
    // The rules stand one step deeper than the level that the style start leaves: from 0 that
    // level is 2, and the rules get six spaces. After the block the indentation for the next tag
    // is written already, which shows as two trailing spaces at level 1 and as nothing at 0. From
    // -1 the start raises the level to 1, and the two lowering steps end at 0.
    CheckCases({
        {"link styles",
         write,
         {"<STYLE TYPE=\"text/css\">\r\n"
          "  <!--\r\n"
          "      a:link { text-decoration:underline; color: red;}\r\n"
          "      a:visited { text-decoration:none; color: #123456;}\r\n"
          "      a:hover { text-decoration:underline; color: maroon;}\r\n"
          "  -->\r\n"
          "</STYLE>\r\n\r\n",
          0},
         {"  <STYLE TYPE=\"text/css\">\r\n"
          "    <!--\r\n"
          "        a:link { text-decoration:underline; color: red;}\r\n"
          "        a:visited { text-decoration:none; color: #123456;}\r\n"
          "        a:hover { text-decoration:underline; color: maroon;}\r\n"
          "    -->\r\n"
          "  </STYLE>\r\n\r\n"
          "  ",
          1},
         {"<STYLE TYPE=\"text/css\">\r\n"
          "<!--\r\n"
          "    a:link { text-decoration:underline; color: red;}\r\n"
          "    a:visited { text-decoration:none; color: #123456;}\r\n"
          "    a:hover { text-decoration:underline; color: maroon;}\r\n"
          "-->\r\n"
          "</STYLE>\r\n\r\n",
          0}},
    });
}

TEST(HtmlWriter, CharactersAsReferences) {
    struct Case {
        UINT ch;
        std::string out;
    };
    // ASCII goes out as it is, apart from the characters with a meaning in HTML and the line feed,
    // which becomes CRLF. From 128 on a decimal reference is written, so the page does not depend
    // on its character set: 0x20AC is 8364. A surrogate such as 0xD800 and values above 0x10FFFF
    // are not characters and become 65533, the replacement character.
    const Case cases[] = {
        {'a', "a"},
        {'<', "&#60;"},
        {'>', "&#62;"},
        {'&', "&#38;"},
        {'"', "&#34;"},
        {'\'', "'"},
        {'\n', "\r\n"},
        {127, "\x7f"},
        {128, "&#128;"},
        {159, "&#159;"},
        {160, "&#160;"},
        {233, "&#233;"},
        {255, "&#255;"},
        {256, "&#256;"},
        {0x20AC, "&#8364;"},
        {0x1F600, "&#128512;"},
        {0xD800, "&#65533;"},
        {0x110000, "&#65533;"},
        {0xFFFFFFFF, "&#65533;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes([&](CTextOutStream& o) { WriteHtmlChar(o, c.ch); }), c.out) << c.ch;
    // A signed value and a byte of UTF-8 text handed over as a char are no characters.
    EXPECT_EQ(Bytes([](CTextOutStream& o) {
                  WriteHtmlChar(o, -1), WriteHtmlChar(o, '\xC3'), WriteHtmlChar(o, 'z');
              }),
              "&#65533;&#65533;z");
}

TEST(HtmlWriter, Utf8TextAsReferences) {
    struct Case {
        std::string text;
        std::string out;
    };
    // Valid sequences are decoded to one code point and written as WriteHtmlChar would: E2 82 AC
    // gives 8364. Broken input gives one replacement per byte, not per sequence, so E2 82 before a
    // z gives two and the z survives. The literal after "a\xFF" is split because the hex escape
    // would otherwise take in the b. The last text needs its explicit length, since the zero byte
    // would end it early.
    const Case cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"caf\xC3\xA9 \xE2\x82\xAC<b>", "caf&#233; &#8364;&#60;b&#62;"},
        {"\xC2\xA0\xC3\xBF\xC4\x80", "&#160;&#255;&#256;"},
        {"\xF0\x9F\x98\x80!", "&#128512;!"},
        {"a\xFF"
         "b",
         "a&#65533;b"},                                           // a byte that starts nothing
        {"\x80z", "&#65533;z"},                                   // a stray continuation byte
        {"x\xC3", "x&#65533;"},                                   // cut off at the end
        {"\xE2\x82z", "&#65533;&#65533;z"},                       // cut off before another character
        {"\xC0\xAF", "&#65533;&#65533;"},                         // overlong
        {"\xED\xA0\x80", "&#65533;&#65533;&#65533;"},             // surrogate
        {"\xF4\x90\x80\x80", "&#65533;&#65533;&#65533;&#65533;"}, // beyond U+10FFFF
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes([&](CTextOutStream& o) { WriteHtmlChars(o, CString(c.text)); }), c.out)
            << testing::PrintToString(c.text);
}

TEST(HtmlWriter, UserValuesCannotBreakTheirAttribute) {
    struct Case {
        const char* what;
        Writer write;
        std::string out;
    };
    // The quote after the x would end the attribute and turn the rest into a new one. Written as
    // &#34; it stays part of the value.
    const char* hostile = "x\" onmouseover=\"alert(1)";
    // Attribute values get references for the double quote, the ampersand and characters beyond
    // ASCII; angle brackets may stay, as they cannot end a tag inside quotes. The page title is
    // element text, so there it is the other way round: brackets are replaced and quotes stay.
    const std::vector<Case> cases = {
        {"img alt and source",
         [&](CTextOutStream& o) {
             WriteImgTag(o, "a\".gif", nullptr, nullptr, 0, 0, 0, hostile, "m\"1", nullptr);
         },
         "<IMG SRC=\"a&#34;.gif\" BORDER=0 ALT=\"x&#34; onmouseover=&#34;alert(1)\" USEMAP=\"#m&#34;1\">"},
        {"anchor href, name and title",
         [&](CTextOutStream& o) {
             WriteAnchorStart(o, FALSE, hostile, nullptr, "n\"", nullptr, "\"><SCRIPT>");
         },
         "<A class=a HREF=\"x&#34; onmouseover=&#34;alert(1)\" NAME=\"n&#34;\" TITLE=\"&#34;><SCRIPT>\">"},
        {"area href", [&](CTextOutStream& o) { WriteAreaTag(o, "RECT", "1,2,3,4", hostile, nullptr); },
         "<AREA SHAPE=\"RECT\" COORDS=\"1,2,3,4\" HREF=\"x&#34; onmouseover=&#34;alert(1)\">\r\n"},
        {"meta content", [&](CTextOutStream& o) { WriteMeta(o, "description", "A \"great\" site"); },
         "<META NAME=\"description\" CONTENT=\"A &#34;great&#34; site\">\r\n"},
        {"page title", [&](CTextOutStream& o) { WriteTitle(o, "</TITLE><SCRIPT>alert(1)</SCRIPT>"); },
         "<TITLE>&#60;/TITLE&#62;&#60;SCRIPT&#62;alert(1)&#60;/SCRIPT&#62;</TITLE>\r\n\r\n"},
        {"div id", [&](CTextOutStream& o) { WriteDivStart(o, "a\"b", nullptr, nullptr, nullptr); },
         "<DIV ID=\"a&#34;b\">\r\n"},
        {"applet", [&](CTextOutStream& o) { WriteAppletStart(o, "\"", "\"", "\"", 0, 0, "\""); },
         "<APPLET CODEBASE=\"&#34;\" CODE=\"&#34;\" NAME=\"&#34;\" ARCHIVE=\"&#34;\">\r\n"},
        {"param", [&](CTextOutStream& o) { WriteParam(o, "t\"", "say \"hi\""); },
         "<PARAM NAME=\"t&#34;\" VALUE=\"say &#34;hi&#34;\">\r\n"},
        {"rollover name and picture",
         [&](CTextOutStream& o) {
             // The handlers put script strings inside single-quoted attributes, so a value is
             // escaped twice. The apostrophe in n'm first becomes \' for the script and then
             // \&#39; for the attribute. In NAME, which has double quotes around it, the same
             // apostrophe stays as typed.
             WriteRolloverImgTag(o, "p.gif", nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, "n'm",
                                 "it's\"\\x", ".gif", ".gif", ".gif");
         },
         "<IMG SRC=\"p.gif\" BORDER=0 NAME=\"n'm\""
         "\r\n onmouseover='n\\&#39;m.src=\"it\\&#39;s\\&#34;\\\\xA.gif\"'"
         "\r\n onmousedown='n\\&#39;m.src=\"it\\&#39;s\\&#34;\\\\xB.gif\"'"
         "\r\n onmouseout='n\\&#39;m.src=\"it\\&#39;s\\&#34;\\\\x.gif\"'"
         "\r\n onmouseup='n\\&#39;m.src=\"it\\&#39;s\\&#34;\\\\xA.gif\"'>"},
        // Ordinary values show as typed: "&" as a reference, so "&lt;" typed is not read as "<"; "'" as it
        // is; characters beyond ASCII as references.
        {"ordinary values",
         [&](CTextOutStream& o) {
             // A browser turns &#38; back into & before it uses the address, so the query string
             // still reaches the server with both parameters.
             WriteImgTag(o, "pics/a.gif?x=1&y=2", nullptr, nullptr, 0, 0, 0, "Tom & Jerry's <page> &lt;",
                         nullptr, nullptr);
         },
         "<IMG SRC=\"pics/a.gif?x=1&#38;y=2\" BORDER=0 ALT=\"Tom &#38; Jerry's <page> &#38;lt;\">"},
        {"non-ASCII values",
         [&](CTextOutStream& o) {
             // The two writers run one after the other to show that attributes and element text
             // treat accented letters alike but differ over the quote.
             WriteImgTag(o, "caf\xC3\xA9.gif", nullptr, nullptr, 0, 0, 0, "\xE2\x82\xAC 5", nullptr, nullptr);
             WriteTitle(o, "Caf\xC3\xA9 \"&\"");
         },
         "<IMG SRC=\"caf&#233;.gif\" BORDER=0 ALT=\"&#8364; 5\"><TITLE>Caf&#233; \"&#38;\"</TITLE>\r\n\r\n"},
        // The extra and raw texts are HTML on purpose and stay as they come.
        {"extra texts",
         [&](CTextOutStream& o) {
             WriteImgTag(o, "a.gif", nullptr, nullptr, 0, 0, 0, nullptr, nullptr, "onclick=\"go('x')\"");
         },
         "<IMG SRC=\"a.gif\" BORDER=0 onclick=\"go('x')\">"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(c.write), c.out) << c.what;
    ResetHtmlIndent();
}

TEST(HtmlWriter, ScriptStrings) {
    struct Case {
        std::string text, out;
    };
    const Case cases[] = {
        {"GOIM001A.GIF", "GOIM001A.GIF"},       {"a\"b\\c", "a\\\"b\\\\c"}, {"it's", "it\\'s"},
        {"</SCRIPT>", "\\x3C/SCRIPT>"},         {"a\r\nb", "a\\r\\nb"},     {"caf\xC3\xA9", "caf\\u00E9"},
        {"\xF0\x9F\x98\x80", "\\uD83D\\uDE00"}, {"\xFF", "\\uFFFD"},        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeScriptString(c.text.c_str()).str(), c.out) << c.text;
    // Null counts as empty text, so an unset value gives an empty string literal in the script.
    EXPECT_EQ(EscapeScriptString(nullptr), "");
}

TEST(HtmlWriter, ScriptStringsInsideEventAttributes) {
    struct Case {
        std::string text, out;
    };
    // The script escaping comes first and the attribute escaping second, because a browser undoes
    // them in the opposite order: it decodes it\&#39;s to it\'s and only then runs the script. A
    // bare &#39; would turn back into a quote and end the string. The < is already \x3C after the
    // first step, so it needs no reference.
    const Case cases[] = {
        {"play1", "play1"},
        {"a\"b", "a\\&#34;b"},
        {"it's", "it\\&#39;s"},
        {"x\"><SCRIPT>alert(1)</SCRIPT>", "x\\&#34;>\\x3CSCRIPT>alert(1)\\x3C/SCRIPT>"},
        {"a&b", "a&amp;b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeScriptInAttribute(c.text.c_str()).str(), c.out) << c.text;
}

TEST(HtmlWriter, NamesInAddressesAreUrlEncoded) {
    struct Case {
        std::string name, out;
    };
    // Bytes are encoded one at a time as % and two hex digits, while letters, digits and the dot
    // stay. The percent sign has to be encoded too, or the one in "100% sure?" would be read as
    // the start of an escape. A # or ? left alone would cut the file name off at a fragment or
    // query.
    const Case cases[] = {
        {"IMAG000.JPG", "IMAG000.JPG"},
        {"News #1", "News%20%231"},
        {"100% sure?", "100%25%20sure%3F"},
        {"a\"b<c>'d", "a%22b%3Cc%3E%27d"},
        {"Caf\xC3\xA9", "Caf%C3%A9"},
        {"Caf\xE9", "Caf%E9"}, // a name that is not UTF-8 finds its file byte for byte
        {"tab\there", "tab%09here"},
        {"back\\slash|{x}", "back%5Cslash%7C%7Bx%7D"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeUrlName(c.name.c_str()).str(), c.out) << c.name;
    // Null gives an empty name, the same as the empty text in the last row.
    EXPECT_EQ(EncodeUrlName(nullptr), "");
}

TEST(HtmlWriter, CreationDateIsUsPacificTime) {
    struct Case {
        int y, mo, d, h, mi, s; // UTC
        const char* out;
    };
    // Standard time is eight hours behind UTC and daylight time seven, so the first row falls on
    // the evening before and its weekday moves with it. In spring 01:59:59 is followed by
    // 03:00:00. In autumn the hour from 01:00 comes twice, and only the label tells the two apart.
    // From 2007 the changes fall on the second Sunday in March and the first in November; before
    // that, the first Sunday in April and the last in October.
    const Case cases[] = {
        {2001, 3, 3, 2, 30, 5, "Fri, 02 Mar, 2001 18:30:05 PST"},
        {2024, 7, 4, 19, 0, 0, "Thu, 04 Jul, 2024 12:00:00 PDT"},
        {2024, 3, 10, 9, 59, 59, "Sun, 10 Mar, 2024 01:59:59 PST"}, // daylight time starts at 02:00
        {2024, 3, 10, 10, 0, 0, "Sun, 10 Mar, 2024 03:00:00 PDT"},
        {2024, 11, 3, 8, 59, 59, "Sun, 03 Nov, 2024 01:59:59 PDT"}, // and ends at 02:00 daylight time
        {2024, 11, 3, 9, 0, 0, "Sun, 03 Nov, 2024 01:00:00 PST"},
        {2006, 4, 2, 10, 0, 0, "Sun, 02 Apr, 2006 03:00:00 PDT"}, // the rules before 2007
        {2006, 10, 29, 9, 0, 0, "Sun, 29 Oct, 2006 01:00:00 PST"},
        {2000, 1, 1, 7, 59, 59, "Fri, 31 Dec, 1999 23:59:59 PST"},
        {2024, 2, 29, 8, 0, 0, "Thu, 29 Feb, 2024 00:00:00 PST"},
    };
    CFixedClock clock;
    // The clock is a local object passed by pointer, so SetClock(nullptr) has to run before the
    // test ends, or later date calls would use a dead object.
    SetClock(&clock);
    for (const Case& c : cases) {
        clock.Set(c.y, c.mo, c.d, c.h, c.mi, c.s, 0);
        EXPECT_EQ(FormatCreationDate(), c.out);
    }
    SetClock(nullptr);
}

TEST(HtmlWriter, CreationDateAgreesWithTheTimeZoneDatabase) {
    // Without the zone file the C library would quietly fall back to UTC, and the comparison would
    // fail for a reason that has nothing to do with FormatCreationDate.
    if (!fs::exists("/usr/share/zoneinfo/America/Los_Angeles"))
        GTEST_SKIP() << "no time zone database";
    const char* oldZone = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer from getenv. After that oldZone
    // only tells whether the variable was set.
    std::string saved = oldZone ? oldZone : "";
    ::setenv("TZ", "America/Los_Angeles", 1);
    ::tzset();
    CFixedClock clock;
    SetClock(&clock);
    // Every 97 minutes from 1990 to 2030, which crosses every change of those years at varying times.
    for (long long t = 631152000LL; t < 1893456000LL; t += 97 * 60) {
        // t counts seconds, whereas this form of Set takes milliseconds.
        clock.Set(t * 1000);
        std::time_t tt = static_cast<std::time_t>(t);
        // localtime_r follows the TZ set above and thus gives an answer worked out independently
        // of the writer's own rules.
        std::tm local{};
        ::localtime_r(&tt, &local);
        char expected[64];
        // The format ends in a space so that the label can be appended directly. The names of days
        // and months are English as long as the program stays in the C locale.
        std::strftime(expected, sizeof expected, "%a, %d %b, %Y %H:%M:%S ", &local);
        std::string label = local.tm_isdst ? "PDT" : "PST";
        // ASSERT stops at the first difference; with more than 200,000 steps, one wrong rule would
        // otherwise fill the log. The printed t is enough to repeat the failing moment.
        ASSERT_EQ(FormatCreationDate().str(), expected + label) << t;
    }
    SetClock(nullptr);
    // An unset TZ and an empty one mean different things to the C library, so a variable that was
    // not there is removed and not set to "". The tzset at the end makes the restored zone take
    // effect for later tests.
    if (oldZone)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}
