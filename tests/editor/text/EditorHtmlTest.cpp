// The stored dialect of texts: the normaliser's rules, the outer DIV with the base style, the indented
// form the page writer takes, and what publishing rewrites (picture files and page links).

#include "editor/text/EditorHtml.h"
#include "editor/model/html/HtmlWriter.h"
#include "tests/editor/model/ModelTestSupport.h"
#include "tests/platform/store/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Checks the stored HTML form of a text step by step, from cleaning up to publishing. One table of
// rows drives two tests of the normaliser, so a row added for a rule is also held to staying
// unchanged on a second pass. The wrapper, indent and rewriting tests each have their own tables.
// Most calls change the CString they are given, so each row works on a fresh copy. The indent
// level outlives a call and has to be set before and read after it, and the picture tests share a
// folder tree on disk.
struct NormalizeCase {
    const char* what;
    const char* in;
    const char* out;
};

// Sizes step along the scale that the rows spell out: 3 is 12.0pt, 6 is 24.0pt and 7 is 36.0pt. So
// +1 after size 3 gives 13.5pt, and +4 after size 6 stops at 36.0pt instead of running off the
// end. An absolute size of 9 is not clamped like that; the tag stays as it was.
const NormalizeCase kNormalizeCases[] = {
    // Font sizes.
    {"absolute size", "<FONT size=3>a</FONT>", "<FONT style=\"font-size: 12.0pt\">a</FONT>"},
    {"upper-case attribute", "<FONT SIZE=7>a</FONT>", "<FONT style=\"font-size: 36.0pt\">a</FONT>"},
    {"quoted size", "<FONT size=\"5\">a</FONT>", "<FONT style=\"font-size: 18.0pt\">a</FONT>"},
    {"relative to the last size", "<FONT size=3>a</FONT><FONT size=+1>b</FONT>",
     "<FONT style=\"font-size: 12.0pt\">a</FONT><FONT style=\"font-size: 13.5pt\">b</FONT>"},
    {"relative without a size before", "<FONT size=-2>a</FONT>", "<FONT style=\"font-size: 7.5pt\">a</FONT>"},
    {"relative beyond the largest", "<FONT size=6>a</FONT><FONT size=+4>b</FONT>",
     "<FONT style=\"font-size: 24.0pt\">a</FONT><FONT style=\"font-size: 36.0pt\">b</FONT>"},
    {"size out of range", "<FONT size=9>a</FONT>", "<FONT size=9>a</FONT>"},
    {"size joins the tag's style", "<FONT color=red size=2 style=\"COLOR: red\">a</FONT>",
     "<FONT color=red style=\"font-size: 10.0pt; COLOR: red\">a</FONT>"},
    // Headings and the heading command's marker.
    {"heading", "<H2>Title</H2>", "<P><FONT style=\"font-size: 18.0pt\"><B>Title</B></FONT></P>"},
    {"smallest heading", "<H6>t</H6>", "<P><FONT style=\"font-size: 7.5pt\"><B>t</B></FONT></P>"},
    {"heading with attributes", "<H1 align=center>t</H1>",
     "<P><FONT style=\"font-size: 24.0pt\"><B>t</B></FONT></P>"},
    {"marked heading stays", "<H2 id=kv>Title</H2>", "<H2 id=kv>Title</H2>"},
    {"marker in any case", "<H3 ID=KV>t</H3>", "<H3 ID=KV>t</H3>"},
    {"rule and other H tags stay", "a<HR>b", "a<HR>b"},
    // Doubled tags.
    {"doubled bold", "<B><B>x</B></B>", "<B>x</B>"},
    {"tripled italic", "<I><I><I>x</I></I></I>", "<I>x</I>"},
    {"doubled strong and centre", "<STRONG><STRONG>x</STRONG></STRONG><CENTER><CENTER>y</CENTER></CENTER>",
     "<STRONG>x</STRONG><CENTER>y</CENTER>"},
    {"single tags stay", "<B>x</B><B>y</B>", "<B>x</B><B>y</B>"},
    // Entities.
    {"e acute", "caf\xC3\xA9", "caf&#233;"},
    {"euro sign", "\xE2\x82\xAC 5", "&#8364; 5"},
    {"beyond the basic plane", "\xF0\x9F\x98\x80", "&#128512;"},
    {"invalid UTF-8 byte",
     "a\xFF"
     "b",
     "a&#65533;b"},
    {"entities stay", "&amp;&#233;", "&amp;&#233;"},
    // Escapes: decoded in picture paths only.
    {"escapes in a picture path", "<IMG src=\"/u/My%2520Pic%20%2A%28x%29.png\">",
     "<IMG src=\"/u/My Pic *(x).png\">"},
    {"quote stays escaped in a path", "<IMG src=\"/u/a%22b.png\">", "<IMG src=\"/u/a%22b.png\">"},
    {"lower-case escape stays", "<IMG src=\"/u/a%2ab.png\">", "<IMG src=\"/u/a%2ab.png\">"},
    {"escape outside the list stays", "<IMG src=\"/u/%41.png\">", "<IMG src=\"/u/%41.png\">"},
    {"typed text keeps its escapes", "50%20 off%2C really", "50%20 off%2C really"},
    {"links keep their escapes", "<A href=\"http://x/a%20b?q=%2F\">l</A>",
     "<A href=\"http://x/a%20b?q=%2F\">l</A>"},
    // Document and clipboard leftovers.
    {"line breaks", "a\r\nb\nc", "abc"},
    {"blank page address", "<A href=\"about:blank#top\">t</A>", "<A href=\"#top\">t</A>"},
    {"body becomes the DIV", "<HTML><HEAD></HEAD><BODY style=\"X\">Hi</BODY></HTML>",
     "<DIV style=\"X\">Hi</DIV>"},
    {"text before the first tag stays", "Hello <B>you</B>", "Hello <B>you</B>"},
    {"body without its end", "x<BODY>Hi<P>there", "<DIV>Hi<P>there"},
    {"clipboard header", "Version:0.9StartHTML:1SourceURL:http://a/b<HTML><BODY>Hi</BODY></HTML>",
     "<DIV>Hi</DIV>"},
    {"PRE and DIR go", "<PRE>a</PRE><DIR>b</DIR>", "ab"},
    // Formatting at the start of a link moves out of it; what the link shows stays linked.
    {"FONT around a link", "<A href=\"x\"><FONT color=red>t</FONT></A>",
     "<FONT color=red><A href=\"x\">t</A></FONT>"},
    {"two tags, nesting kept", "<A href=\"x\"><B><I>t</I></B></A>", "<B><I><A href=\"x\">t</A></I></B>"},
    {"picture stays linked", "<A href=\"x\"><IMG src=\"p.png\"></A>",
     "<A href=\"x\"><IMG src=\"p.png\"></A>"},
    {"empty link", "<A name=\"n\"></A>", "<A name=\"n\"></A>"},
    {"address tag is no link", "<ADDRESS><B>a</B></ADDRESS>", "<ADDRESS><B>a</B></ADDRESS>"},
    // Bad input: tags without their end leave the rest alone.
    {"unclosed FONT tag", "<FONT size=3", "<FONT size=3"},
    {"unclosed heading", "<H2", "<H2"},
};

// The label is printed with a failure because the loop reports the same source line for each row.
TEST(EditorHtml, NormaliserRules) {
    for (const NormalizeCase& c : kNormalizeCases) {
        CString html = c.in;
        NormalizeHTML(html);
        EXPECT_EQ(html, c.out) << c.what;
    }
}

// The reference is the first result, not the row's expected text, so a failure here means the
// second pass itself changed something. That needs one call to go all the way: "My%2520Pic" has to
// become "My Pic" at once, since stopping at "My%20Pic" would leave work for the next call. The
// same holds for the tripled italic, which must lose two pairs in one pass.
TEST(EditorHtml, NormalisingTwiceChangesNothing) {
    for (const NormalizeCase& c : kNormalizeCases) {
        CString once = c.in;
        NormalizeHTML(once);
        // A copy is taken first because NormalizeHTML works in place and the first result is still
        // needed for the comparison.
        CString twice = once;
        NormalizeHTML(twice);
        EXPECT_EQ(twice, once) << c.what;
    }
}

TEST(EditorHtml, WrapperCarriesTheBaseStyle) {
    CTextBaseStyle style;
    CString html = "<DIV style=\"FONT-SIZE: 14pt; FONT-FAMILY: Arial, sans-serif; TEXT-ALIGN: center; "
                   "BACKGROUND-COLOR: #00ff00; COLOR: #ff0000\">Hello</DIV>";
    // Both arguments are changed: the DIV is taken off the text and its declarations go into the
    // style's fields.
    ReadWrapperStyles(html, style);
    EXPECT_EQ(html, "Hello");
    EXPECT_EQ(style.m_strFontSize, "14pt");
    EXPECT_EQ(style.m_strFaceName, "Arial, sans-serif");
    EXPECT_EQ(style.m_strTextAlign, "center");
    // The name COLOR is also the tail of BACKGROUND-COLOR, which comes first in the string. The
    // two checks with different colours fail if a plain search takes the background's value for
    // the text colour.
    EXPECT_EQ(style.m_crHTMLBack, RGB(0, 255, 0));
    EXPECT_EQ(style.m_crText, RGB(255, 0, 0));

    // What the stored form writes reads back as the same style.
    CTextBaseStyle back;
    // Starts from a size that differs from the stored one, so that the 14pt expected below can
    // only come from reading the DIV.
    back.m_strFontSize = "1pt";
    CString stored = MakeStoredHTML("<B>x</B>", style);
    ReadWrapperStyles(stored, back);
    EXPECT_EQ(stored, "<B>x</B>");
    EXPECT_EQ(back.m_strFontSize, "14pt");
    EXPECT_EQ(back.m_strFaceName, "Arial, sans-serif");
    EXPECT_EQ(back.m_strTextAlign, "center");
    EXPECT_EQ(back.m_crText, RGB(255, 0, 0));

    // A face name cannot end the attribute it is written into.
    style.m_strFaceName = "Evil\"><SCRIPT>";
    // Find gives -1 when the text does not occur. The quote and the bracket in the name would
    // close the attribute and the tag, so this pins that the tag does not come through intact, but
    // not how the name is changed.
    EXPECT_EQ(MakeStoredHTML("", style).Find("<SCRIPT>"), -1);
}

// A wrapper has to close at the very end of the text. The second row starts and ends like a
// wrapped text, but its first DIV closes after "a"; cutting the first and last tag would leave
// "a</DIV><DIV>b". In the third row the only end tag belongs to the inner DIV, so the outer one
// encloses nothing and both stay.
TEST(EditorHtml, OnlyAnEnclosingDivIsAWrapper) {
    const struct {
        const char* in;
        const char* content;
        const char* wrappers;
    } cases[] = {
        {"<DIV style=\"A\"><DIV style=\"B\">x</DIV></DIV>", "x", "<DIV style=\"A\"><DIV style=\"B\">"},
        {"<DIV>a</DIV><DIV>b</DIV>", "<DIV>a</DIV><DIV>b</DIV>", ""},
        {"<DIV>a<DIV>b</DIV>", "<DIV>a<DIV>b</DIV>", ""},
        {"plain", "plain", ""},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so the tags reported for one row cannot show up in the next.
        // They are expected as one string, outermost first.
        CString wrappers;
        EXPECT_EQ(StripWrappers(c.in, &wrappers), c.content) << c.in;
        EXPECT_EQ(wrappers, c.wrappers) << c.in;
    }
}

// The expected texts indent by one space at level 0, two at level 1 and four at level 2. In the
// third row the DIV therefore stands at two spaces and its content at four. A closing P goes on a
// line of its own after plain text, but stays on the line when an inline end tag comes right
// before it.
TEST(EditorHtml, IndentedForm) {
    const struct {
        int level;
        const char* in;
        const char* out;
        int levelAfter;
    } cases[] = {
        {0, "<P>a</P>", " <P>\n  a\n </P>\n", 0},
        {0, "<P><B>b</B></P>", " <P>\n  <B>b</B></P>\n", 0},
        {1, "<DIV>x<BR>y</DIV>", "  <DIV>\n    x<BR>\n    y\n  </DIV>\n", 1},
        {0, "<A href=\"a\">l</A>", " <A href=\"a\">l</A>", 0},
        {0, "<P>open", " <P>\n  open", 1},
        // Pictures, rules and comments open no level.
        {0, "<P><IMG src=a>x<HR><!-- c -->y</P>", " <P>\n  <IMG src=a>\n  x<HR>\n  <!-- c -->\n  y\n </P>\n",
         0},
    };
    for (const auto& c : cases) {
        // Each row sets its own starting level because the previous one may have left another:
        // "<P>open" ends at 1, and the row after it expects to begin at 0.
        SetHtmlIndent(c.level);
        EXPECT_EQ(GetIndentedHTML(c.in), c.out) << c.in;
        // Has to come after GetIndentedHTML, which moves the level as it meets opening and closing
        // tags.
        EXPECT_EQ(GetHtmlIndent(), c.levelAfter) << c.in;
    }
    // The level is shared by the whole process, so it is reset here and not left for whichever
    // test runs next.
    ResetHtmlIndent();
}

// Lays out a small disk: one folder that pictures may be published from, an empty output folder,
// and files outside the permitted folder that must stay where they are.
class PublishingRewrites : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(images);
        std::filesystem::create_directories(output);
        std::filesystem::create_directories(elsewhere);
        // Each file holds its own path as content, so comparing contents tells which file was
        // copied. The copy of secret.png at the top of the tree is what "../../../secret.png"
        // resolves to from the picture folder; because it exists, a refusal cannot be put down to
        // a missing file. The picture unused.png is named by no row and would show up if a whole
        // folder were copied.
        for (const std::string& file : {images + "/pic.png", images + "/a b.png", images + "/unused.png",
                                        elsewhere + "/secret.png", folder / "secret.png"})
            std::ofstream(file) << "picture " << file;
        // The permitted folder is listed with its closing slash, the same form the rows use as
        // their prefix.
        folders.Add((images + "/").c_str());
    }
    // Sorted because directory_iterator gives entries in no fixed order, while the rows compare
    // whole lists.
    std::vector<std::string> Output() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(output))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Must stay the first member: the three paths below are built from it, and members are
    // initialised in the order they are declared.
    TestFolder folder;
    std::string images = folder / "Upload/image/Site";
    std::string output = folder / "out";
    std::string elsewhere = folder / "home";
    CStringArray folders;
};

// Each row checks the text and the disk together. In "a%2520b.png" the escapes decode to "a
// b.png", the name of the copied file, while the new src is written with the space escaped again
// as "a%20b.png". Rows with an empty list must leave the text untouched as well as copy nothing.
TEST_F(PublishingRewrites, PicturePaths) {
    const std::string img = images + "/";
    const struct {
        std::string in, out;
        std::vector<std::string> copied;
    } cases[] = {
        {"<IMG src=\"" + img + "pic.png\">", "<IMG src=\"site_files/pic.png\">", {"pic.png"}},
        {"<IMG src=\"file://" + img + "pic.png\">", "<IMG src=\"site_files/pic.png\">", {"pic.png"}},
        {"<IMG src=\"file://" + img + "a%20b.png\">", "<IMG src=\"site_files/a%20b.png\">", {"a b.png"}},
        {"<IMG src=\"" + img + "a%2520b.png\">", "<IMG src=\"site_files/a%20b.png\">", {"a b.png"}},
        // Other files of the machine are never published, whatever the text names.
        {"<IMG src=\"file://" + elsewhere + "/secret.png\">",
         "<IMG src=\"file://" + elsewhere + "/secret.png\">",
         {}},
        {"<IMG src=\"" + img + "../../../secret.png\">", "<IMG src=\"" + img + "../../../secret.png\">", {}},
        {"<A href=\"file://" + img + "pic.png\">p</A>", "<A href=\"file://" + img + "pic.png\">p</A>", {}},
        // A path ending in the folder names no picture.
        {"<IMG src=\"" + img + "\">", "<IMG src=\"" + img + "\">", {}},
        // Typed text stays as typed.
        {"50%20 off " + img + "pic.png", "50%20 off " + img + "pic.png", {}},
        {"<IMG src=\"" + img + "pic.png\"><IMG src=\"http://x/y%20z.png\">",
         "<IMG src=\"site_files/pic.png\"><IMG src=\"http://x/y%20z.png\">",
         {"pic.png"}},
    };
    for (const auto& c : cases) {
        // Emptied for each row, since a pic.png left by an earlier one would hide a missing copy
        // or spoil a row that expects none.
        std::filesystem::remove_all(output);
        std::filesystem::create_directories(output);
        CString html = c.in.c_str();
        RewritePicturePaths(html, folders, output.c_str(), "site_files/", nullptr);
        EXPECT_EQ(html, c.out.c_str()) << c.in;
        EXPECT_EQ(Output(), c.copied) << c.in;
    }
    // Reads what the last row left behind, so whichever row stands last has to copy pic.png.
    EXPECT_EQ(ReadText(output + "/pic.png"), ReadText(images + "/pic.png"));
}

// A match must end where the id ends: LVXDOC1A7 begins with LVXDOC1A, and replacing that part
// would give "index.html7". In the second row the file name's space is escaped and the "#top"
// after the id is kept. The last row shows that ids are replaced outside links too, and at each
// occurrence.
TEST(PageLinkRewrites, PageIdsBecomeFileNames) {
    modeltest::FakeProject project;
    project.pages = {{"LVXDOC1A", "index.html"}, {"LVXDOC2B", "our news.html"}};
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<A href=\"LVXDOC1A\">Home</A>", "<A href=\"index.html\">Home</A>"},
        {"<A href=\"LVXDOC2B#top\">N</A>", "<A href=\"our%20news.html#top\">N</A>"},
        // A longer id is another page, and a page that no longer exists keeps its id.
        {"<A href=\"LVXDOC1A7\">x</A>", "<A href=\"LVXDOC1A7\">x</A>"},
        {"<A href=\"LVXDOC9F\">x</A>", "<A href=\"LVXDOC9F\">x</A>"},
        {"LVXDOC1A LVXDOC1A", "index.html index.html"},
    };
    for (const auto& c : cases) {
        CString html = c.in;
        ReplacePageIds(html, &project);
        EXPECT_EQ(html, c.out) << c.in;
    }
}

} // namespace

namespace {

// A megabyte of markup of every kind the normaliser rewrites: every tag is rewritten, none is lost.
TEST(EditorHtml, AMegabyteOfMarkup) {
    // Each rewritten part carries its own letter or path, so the patterns counted below each occur
    // once per piece and the counts can be compared with the number of pieces.
    std::string piece = "<FONT size=2>a</FONT><H3>h</H3><A href=\"x\"><B>l</B></A><B><B>d</B></B>\xC3\xA9"
                        "<IMG src=\"/u/p%20q.png\"><P>p</P>";
    std::string text;
    while (text.size() < 1024 * 1024)
        text += piece;
    // Divides without remainder, as the text is built from whole pieces only; the loop stops with
    // the piece that reaches 1048576 bytes.
    const size_t pieces = text.size() / piece.size();
    CString html = text;
    NormalizeHTML(html);
    // Moves on by one character after each hit. The patterns cannot overlap themselves, so no
    // occurrence is counted twice.
    auto count = [&](const char* what) {
        size_t n = 0;
        for (size_t at = html.str().find(what); at != std::string::npos; at = html.str().find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("<FONT style=\"font-size: 10.0pt\">a</FONT>"), pieces);
    EXPECT_EQ(count("<P><FONT style=\"font-size: 13.5pt\"><B>h</B></FONT></P>"), pieces);
    EXPECT_EQ(count("<B><A href=\"x\">l</A></B>"), pieces);
    EXPECT_EQ(count("<B>d</B>"), pieces);
    EXPECT_EQ(count("&#233;"), pieces);
    EXPECT_EQ(count("src=\"/u/p q.png\""), pieces);
    SetHtmlIndent(0);
    const CString indented = GetIndentedHTML(html);
    // Back at the starting level because each P in the text is closed; a tag lost on the way would
    // leave the level off by one or more.
    EXPECT_EQ(GetHtmlIndent(), 0);
    EXPECT_GT(indented.GetLength(), html.GetLength());
}

} // namespace
