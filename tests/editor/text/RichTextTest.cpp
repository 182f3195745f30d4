// Rich text to HTML: the reader (groups, tables, escapes, code pages, fields), the conversion's tags,
// rich text written by another program (pandoc), and damaged input.
#include "editor/text/base/RTFControl.h"
#include "editor/text/base/RTFReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// A document with two fonts and two colours around the given body.
std::string Rtf(const std::string& body) {
    // The colour table starts with an empty entry, so \cf0 is the automatic colour, \cf1 red and
    // \cf2 blue. The blank after \fs20 only ends that control word and is not part of the text.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\f0\\fs20 " +
           body + "}";
}

// The head every document of Rtf() starts with: left-aligned 10 point Times New Roman.
const std::string kHead =
    "<DIV style=\"TEXT-ALIGN: left; FONT-FAMILY: Times New Roman; FONT-SIZE: 10pt\"><P>";

// Sets the rich text directly, with no stored record and so no stored link ranges; links in the
// result come from the text's own fields. A failed conversion is reported with its input, and the
// test goes on.
std::string Html(const std::string& rtf) {
    CRTFControl converter;
    converter.m_strRTF = CString(rtf);
    CString html;
    EXPECT_TRUE(converter.ConvertToHTML(html)) << rtf;
    return html.str();
}

// The HTML of a body, without the head.
std::string Body(const std::string& body) {
    // The head is compared here once for each body, so the cases need only state what follows it.
    std::string html = Html(Rtf(body));
    EXPECT_EQ(html.substr(0, kHead.size()), kHead) << body;
    // The smaller of the two sizes keeps substr from throwing when the HTML is shorter than the
    // head; the result is then empty and the caller's comparison fails in the ordinary way.
    return html.substr(std::min(html.size(), kHead.size()));
}

// Uses the reader alone, so a case can check the plain text without the conversion's escapes and
// tags.
std::string TextOf(const std::string& rtf) {
    CRichTextDocument document;
    CRTFReader reader;
    EXPECT_TRUE(reader.Read(rtf, document)) << rtf;
    return document.GetText().str();
}

// Returns what the command writes to its standard output. The exit status is not looked at: a
// failed command shows as empty or unexpected text. The command goes through the shell, so a
// caller can add 2>&1 to catch error messages as well.
std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n;
    // A read may return less than the buffer holds, so the loop ends at zero bytes and not at the
    // first short read.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

// Owns a new folder and removes it with all its contents when it goes out of scope. It must
// therefore outlive each command that uses a path from Write; helpers take it by reference.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X characters in place, which needs a writable buffer, hence the
        // string. If it fails, the path stays empty, and the test checks for that before it writes
        // anything.
        std::string pattern = (fs::temp_directory_path() / "vantrel-rtf-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempFolder() {
        // Without a folder of its own there is nothing to remove.
        if (!m_path.empty())
            fs::remove_all(m_path);
    }
    fs::path Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the path is handed to another program. Binary mode keeps line ends as given.
        std::ofstream(m_path / name, std::ios::binary) << text;
        return m_path / name;
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// What Python's own HTML parser makes of the HTML: the text, then each start tag with its attributes.
std::string ParsedByPython(const TempFolder& folder, const std::string& html) {
    fs::path file = folder.Write("out.html", html);
    // The script turns character references back into characters and each br into a line break,
    // then prints the text, a line "--" and one line for each start tag. It opens the file as
    // ASCII, so a byte above 127 in the HTML stops it and the comparison fails.
    fs::path script = folder.Write("parse.py", R"(import sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.text = []
        self.tags = []
    def handle_starttag(self, tag, attrs):
        self.tags.append(tag + ''.join(' %s=%s' % (k, v) for k, v in attrs))
        if tag == 'br':
            self.text.append('\n')
    def handle_data(self, data):
        self.text.append(data)
p = P()
p.feed(open(sys.argv[1], encoding='ascii').read())
sys.stdout.write(''.join(p.text) + '\n--\n' + '\n'.join(p.tags) + '\n')
)");
    return RunCommand("/usr/bin/python3 " + script.string() + " " + file.string());
}
} // namespace

TEST(RichTextReader, TextEscapesAndCodePages) {
    struct Case {
        const char* what;
        std::string rtf;
        // The breaks \par, \line and \sect come out as a carriage return and a line feed, which
        // makes each count as two positions.
        std::string text;
    };
    const Case cases[] = {
        {"plain", "{\\rtf1 Hello}", "Hello"},
        {"control symbols", "{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d"},
        {"named characters", "{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~}",
         "\u2014\u2013\u2022\u2018\u2019\u201C\u201D\u00A0"},
        {"breaks and tabs", "{\\rtf1 a\\par b\\line c\\tab d\\sect e}", "a\r\nb\r\nc\td\r\ne"},
        {"raw line breaks are not text", "{\\rtf1 a\r\nb\nc}", "abc"},
        {"unicode with its fallback", "{\\rtf1 Caf\\u233?s}", "Caf\u00E9s"},
        {"fallback count", "{\\rtf1 \\uc2\\u8364 EUx\\uc0\\u8364 y}", "\u20ACx\u20ACy"},
        {"fallback of an escaped byte", "{\\rtf1 \\u20013\\'3f!}", "\u4E2D!"},
        {"negative unicode", "{\\rtf1 \\u-3913?}", "\uF0B7"},
        {"surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", "\U0001F600"},
        {"lone surrogate", "{\\rtf1 \\u-10179?x}", "\uFFFDx"},
        {"fallback ends with its group", "{\\rtf1 {\\uc3\\u233}abc}", "\u00E9abc"},
        {"windows-1252", "{\\rtf1\\ansi \\'e9\\'80}", "\u00E9\u20AC"},
        {"document code page", "{\\rtf1\\ansi\\ansicpg1251 \\'e9}", "\u0439"},
        {"font character set",
         "{\\rtf1{\\fonttbl{\\f0 Times;}{\\f1\\fcharset128 MS Gothic;}}\\f1\\'82\\'a0\\f0\\'e9}",
         "\u3042\u00E9"},
        {"double-byte code page with a raw trail byte",
         "{\\rtf1{\\fonttbl{\\f1\\fcharset134 SimSun;}}\\f1\\'d6\\'d0\\'ce\\'c4 \\'95\\\\}",
         "\u4E2D\u6587 \u661E"},
        {"font code page", "{\\rtf1{\\fonttbl{\\f1\\cpg1253 Greek;}}\\f1\\'e1}", "\u03B1"},
        {"symbol bullet", "{\\rtf1{\\fonttbl{\\f3\\fcharset2 Symbol;}}{\\f3\\'b7}}", "\u2022"},
        {"left out",
         "{\\rtf1{\\info{\\title T}}{\\*\\generator G;}{\\stylesheet{\\s0 Normal;}}{\\header H}"
         "{\\pict\\pngblip 89504e47}{\\*\\unknown U}{\\object{\\result R}}a}",
         "a"},
        {"unknown words keep their text", "{\\rtf1 {\\foo shown}}", "shown"},
        {"hidden text", "{\\rtf1 a{\\v hidden\\par}b}", "ab"},
        {"binary data", "{\\rtf1 a{\\*\\blob\\bin3 {}}}b}", "ab"},
        {"list markers stay", "{\\rtf1{\\listtext\\'b7\\tab}item{\\*\\pn\\pnlvlblt{\\pntxtb X}}}",
         "\u00B7\titem"},
        {"unicode pairs read once", "{\\rtf1{\\upr{ansi}{\\*\\ud{uni}}}}", "uni"},
        {"control characters are no text", "{\\rtf1 a\\u1?\\u13?b\\'07c}", "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOf(c.rtf), c.text) << c.what;
}

// Formats are asked for by character position, so the text is compared first and the numbers below
// depend on it.
TEST(RichTextReader, FormatsOfCharactersAndParagraphs) {
    CRichTextDocument document;
    CRTFReader reader;
    ASSERT_TRUE(
        reader.Read(Rtf("a{\\b\\i\\ul b}{\\f1\\fs28\\cf2 c}{\\ulnone\\ul0 d}\\par\\pard\\qc\\li720\\fi-360 e"
                        "{\\plain f}\\par"),
                    document));
    // Positions: a to d are 0 to 3, the break is 4 and 5, e is 6 and f is 7. A mismatch stops the
    // test, because the checks after it would ask for the wrong characters.
    ASSERT_EQ(document.GetText(), "abcd\r\nef\r\n");
    EXPECT_STREQ(document.GetCharFormat(0).szFaceName, "Times New Roman");
    // Heights are in twips, twenty to the point, while \fs counts half points: \fs20 is 10 points
    // or 200, and \fs28 further down is 14 points or 280.
    EXPECT_EQ(document.GetCharFormat(0).yHeight, 200);
    EXPECT_EQ(document.GetCharFormat(0).dwEffects, 0u);
    EXPECT_EQ(document.GetCharFormat(1).dwEffects, CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE);
    EXPECT_STREQ(document.GetCharFormat(2).szFaceName, "Arial");
    EXPECT_EQ(document.GetCharFormat(2).yHeight, 280);
    EXPECT_EQ(document.GetCharFormat(2).crTextColor, RGB(0, 0, 255));
    EXPECT_EQ(document.GetCharFormat(3).dwEffects, 0u);
    // \plain goes back to the default font at 12 points.
    EXPECT_EQ(document.GetCharFormat(7).yHeight, 240);
    EXPECT_EQ(document.GetParaFormat(0).wAlignment, PFA_LEFT);
    EXPECT_EQ(document.GetParaFormat(5).wAlignment, PFA_LEFT); // the break belongs to its paragraph
    EXPECT_EQ(document.GetParaFormat(6).wAlignment, PFA_CENTER);
    // The start indent is that of the first line, 720 - 360 = 360. The offset is how much further
    // in the later lines stand, again 360, which brings them to 720.
    EXPECT_EQ(document.GetParaFormat(6).dxStartIndent, 360);
    EXPECT_EQ(document.GetParaFormat(6).dxOffset, 360);
    EXPECT_TRUE(document.GetFields().empty());
}

TEST(RichTextReader, HyperlinkFieldsBecomeLinkRanges) {
    CRichTextDocument document;
    CRTFReader reader;
    // The instruction passes through two layers. Rich text writes a backslash as two, so the C++
    // literal \\\\o is the switch \o. Within a quoted argument, a backslash before a quote keeps
    // that quote in the value. \o gives the title, \t with "_blank" a new window and \l a place.
    ASSERT_TRUE(reader.Read(
        "{\\rtf1 See {\\field{\\*\\fldinst{HYPERLINK \"http://example.com/a b\" \\\\o \"Tip \\\\\"q\\\\\"\" "
        "\\\\t \"_blank\"}}{\\fldrslt{\\ul here}}} or {\\field{\\*\\fldinst HYPERLINK \\\\l \"part2\"}"
        "{\\fldrslt there}}{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}.}",
        document));
    EXPECT_EQ(document.GetText(), "See here or there3.");
    // Two and not three: the PAGE field adds its result "3" to the text but no link.
    ASSERT_EQ(document.GetFields().size(), 2u);
    const CRichTextField& first = document.GetFields()[0];
    EXPECT_EQ(first.start, 4);
    // The end is the position after the last character, so "here" is 4 to 8.
    EXPECT_EQ(first.end, 8);
    EXPECT_EQ(first.url, "http://example.com/a b");
    EXPECT_EQ(first.title, "Tip \"q\"");
    EXPECT_TRUE(first.newWindow);
    const CRichTextField& second = document.GetFields()[1];
    // An instruction with \l alone leaves the address empty and fills only the anchor.
    EXPECT_EQ(second.url, "");
    EXPECT_EQ(second.anchor, "part2");
    EXPECT_EQ(second.start, 12);
    EXPECT_EQ(second.end, 17);
    // A link's text shows underlined even when the rich text does not say so.
    EXPECT_TRUE(document.GetCharFormat(12).dwEffects & CFE_UNDERLINE);
    // Position 17 is the "3" of the PAGE field, right behind the link, so the added underline must
    // end exactly with the link.
    EXPECT_FALSE(document.GetCharFormat(17).dwEffects & CFE_UNDERLINE);
}

// The body's tag takes the first paragraph's and first character's format, and tags inside it
// appear where the text departs from that.
TEST(RichTextToHtml, TheTagsOfEachChange) {
    struct Case {
        const char* what;
        std::string body;
        std::string html; // after the head
    };
    // Tags still open at the end of the text are not closed; the last </DIV> ends the body. A FONT
    // style lists just what differs, and without a face it begins with a semicolon. An inch is
    // 1440 twips or 96 pixels, so \li720 gives 48px and \fi-360 gives -24px. A colour number
    // beyond the table, such as \cf9, counts as automatic. A paragraph's break lies inside its own
    // DIV, after its text.
    const Case cases[] = {
        {"plain text", "Hello", "Hello</DIV>"},
        {"one break is a line break", "a\\par b", "a<BR>b</DIV>"},
        {"two breaks end the paragraph", "a\\par\\par b", "a</P><P>b</DIV>"},
        {"trailing breaks are dropped", "abc\\par\\par\\par", "abc</DIV>"},
        {"trailing characters above 127 stay", "abc\\'e9\\'ff", "abc&#233;&#255;</DIV>"},
        {"bold", "a{\\b bc}d", "a<B>bc</B>d</DIV>"},
        {"bold to the end stays open", "a\\b bc", "a<B>bc</DIV>"},
        {"italic inside bold", "{\\b a{\\i b}c}", "<B>a<I>b</I>c</DIV>"},
        {"underline without links", "a{\\ul b}c", "a<U>b</U>c</DIV>"},
        {"size alone", "a{\\fs28 b}c", "a<FONT style=\"; FONT-SIZE: 14pt\">b</FONT>c</DIV>"},
        {"face", "a{\\f1 b}c", "a<FONT style=\"FONT-FAMILY: Arial\">b</FONT>c</DIV>"},
        {"colour", "a{\\cf1 b}c", "a<FONT style=\"; COLOR: red\">b</FONT>c</DIV>"},
        {"colour by number", "a{\\cf2 b}", "a<FONT style=\"; COLOR: blue\">b</DIV>"},
        {"automatic colour", "a{\\cf0 b}{\\cf9 c}", "abc</DIV>"},
        // Each change is stated against the body's font, and a return to it needs no tag.
        {"one change after another", "a{\\fs28 b}{\\fs28\\cf1 c}d{\\f1 e}",
         "a<FONT style=\"; FONT-SIZE: 14pt\">b</FONT><FONT style=\"; FONT-SIZE: 14pt; COLOR: red\">c</FONT>d"
         "<FONT style=\"FONT-FAMILY: Arial\">e</DIV>"},
        {"markup characters", "a<b&c>d\"e", "a&lt;b&amp;c&gt;d\"e</DIV>"},
        {"characters above 127", "\\u8364?\\u20013?\\u-10179?\\u-8704?", "&#8364;&#20013;&#128512;</DIV>"},
        {"a paragraph of its own alignment", "a\\par\\pard\\qc b\\par\\pard\\qr c",
         "a<BR><DIV style=\"TEXT-ALIGN: center\">b<BR></DIV><DIV style=\"TEXT-ALIGN: right\">c</DIV></DIV>"},
        {"an indented paragraph", "a\\par\\pard\\li720 b\\par\\pard c",
         "a<BR><DIV style=\"MARGIN-LEFT: 48px\">b<BR></DIV>c</DIV>"},
        {"a hanging indent", "a\\par\\pard\\li720\\fi-360 b",
         "a<BR><DIV style=\"MARGIN-LEFT: 48px; TEXT-INDENT: -24px\">b</DIV></DIV>"},
        {"a first-line indent", "a\\par\\pard\\fi360 b",
         "a<BR><DIV style=\"TEXT-INDENT: 24px\">b</DIV></DIV>"},
        {"a justified paragraph", "a\\par\\pard\\qj b",
         "a<BR><DIV style=\"TEXT-ALIGN: justify\">b</DIV></DIV>"},
        {"a tab", "a\\tab b", "a\tb</DIV>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Body(c.body), c.html) << c.what;

    // Paragraphs of changing formats stand side by side in the body, however many there are.
    std::string body;
    // Even rounds are centred and odd ones indented, starting with a centred one, which therefore
    // sets the body's format. Each \pard clears what the paragraph before it set.
    for (int i = 0; i < 300; ++i)
        body += i % 2 ? "\\pard\\li720 x\\par " : "\\pard\\qc y\\par ";
    const std::string html = Html(Rtf(body));
    int depth = 0, deepest = 0, opened = 0;
    // Finds each "DIV" and tells opening from closing by the character before it. The HTML starts
    // with "<DIV", so there is a character to look at even for the first match.
    for (size_t at = 0; (at = html.find("DIV", at)) != std::string::npos; at += 3) {
        if (html[at - 1] == '<') {
            deepest = std::max(deepest, ++depth);
            ++opened;
        } else if (html[at - 1] == '/') {
            --depth;
        }
    }
    EXPECT_EQ(depth, 0);
    // The body and one paragraph at most. A greater depth would mean that a paragraph's DIV was
    // left open when the next one began.
    EXPECT_EQ(deepest, 2);
    // Half of the 300 paragraphs are indented, which makes 150 and the body.
    EXPECT_EQ(opened, 151); // the body, and a DIV for each paragraph not in the body's format

    // The first paragraph's indents and the first character's colour stand in the body's tag.
    EXPECT_EQ(Html("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green128\\blue0;}\\li720\\fi-360\\qc"
                   "\\f0\\fs24\\cf1 x}"),
              "<DIV style=\"TEXT-ALIGN: center; MARGIN-LEFT: 48px; TEXT-INDENT: -24px; FONT-FAMILY: Arial; "
              "FONT-SIZE: 12pt; COLOR: green\"><P>x</DIV>");
    // No font table at all: no family.
    EXPECT_EQ(Html("{\\rtf1 x}"), "<DIV style=\"TEXT-ALIGN: left; ; FONT-SIZE: 12pt\"><P>x</DIV>");
    // A face that could end the attribute is escaped.
    EXPECT_EQ(
        Html("{\\rtf1{\\fonttbl{\\f0 Bad\"><B>;}}\\f0 x}"),
        "<DIV style=\"TEXT-ALIGN: left; FONT-FAMILY: Bad&#34;&gt;&lt;B&gt;; FONT-SIZE: 12pt\"><P>x</DIV>");
}

// Empty input succeeds, and input that does not begin as rich text fails; both have to replace
// what the output string held.
TEST(RichTextToHtml, EmptyAndForeignText) {
    struct Case {
        std::string rtf;
        BOOL converted;
        std::string html;
    };
    // An empty text gives the closing tag without an opening one. Text made of breaks alone keeps
    // one <BR>. White space before the first brace is passed over, but rich text inside other
    // markup is refused.
    const Case cases[] = {
        {"", TRUE, "</DIV>"},
        {"{\\rtf1}", TRUE, "</DIV>"},
        {"{\\rtf1 \\par\\par}", TRUE, "<DIV style=\"TEXT-ALIGN: left; ; FONT-SIZE: 12pt\"><P><BR></DIV>"},
        {"  \r\n{\\rtf1 x}", TRUE, "<DIV style=\"TEXT-ALIGN: left; ; FONT-SIZE: 12pt\"><P>x</DIV>"},
        {"Hello", FALSE, ""},
        {"{\\rt", FALSE, ""},
        {"<html>{\\rtf1 x}</html>", FALSE, ""},
    };
    for (const Case& c : cases) {
        CRTFControl converter;
        converter.m_strRTF = CString(c.rtf);
        // An earlier value shows that the result is replaced and not added to, also when the
        // conversion fails.
        CString html = "previous";
        EXPECT_EQ(converter.ConvertToHTML(html), c.converted) << c.rtf;
        EXPECT_EQ(html.str(), c.html) << c.rtf;
        // The error text is empty exactly when the conversion succeeded, so a caller can tell the
        // outcome from either.
        EXPECT_EQ(converter.GetLastError().IsEmpty(), c.converted != FALSE) << c.rtf;
    }
    CRTFControl converter;
    converter.m_strRTF = "plain words";
    CString html;
    converter.ConvertToHTML(html);
    EXPECT_EQ(converter.GetLastError(), "The text is not in Rich Text Format.");
}

// These links come from HYPERLINK fields in the text itself, with no stored ranges to match.
TEST(RichTextToHtml, PastedLinksBecomeAnchors) {
    struct Case {
        const char* what;
        std::string body;
        std::string html;
    };
    // An address and a place are joined with "#", and without an address the "#" comes first, as
    // in "#top". Adjoining links keep their own anchors even with no text between them. In the
    // last case <U> stays open because the run reaches the end of the text.
    const Case cases[] = {
        {"address",
         "a {\\field{\\*\\fldinst{HYPERLINK \"http://x.org/?a=1&b=<2>\"}}{\\fldrslt{\\ul link}}} b",
         "a <A href=\"http://x.org/?a=1&amp;b=&lt;2&gt;\">link</A> b</DIV>"},
        {"a link's text need not be underlined",
         "{\\field{\\*\\fldinst HYPERLINK \"http://x.org\"}{\\fldrslt go}}!",
         "<A href=\"http://x.org\">go</A>!</DIV>"},
        {"title and new window",
         "{\\field{\\*\\fldinst HYPERLINK \"http://x.org\" \\\\o \"Say \\\\\"hi\\\\\" & go\" \\\\t "
         "\"_blank\"}"
         "{\\fldrslt go}}",
         "<A href=\"http://x.org\" title=\"Say &#34;hi&#34; &amp; go\" target=_blank>go</A></DIV>"},
        {"a place in this page", "{\\field{\\*\\fldinst HYPERLINK \\\\l \"top\"}{\\fldrslt up}}",
         "<A href=\"#top\">up</A></DIV>"},
        {"a place in another page", "{\\field{\\*\\fldinst HYPERLINK \"p.htm\" \\\\l \"top\"}{\\fldrslt up}}",
         "<A href=\"p.htm#top\">up</A></DIV>"},
        {"colour changes inside a link write no colour",
         "{\\field{\\*\\fldinst HYPERLINK \"http://x.org\"}{\\fldrslt a{\\cf1 b}c}}",
         "<A href=\"http://x.org\">abc</A></DIV>"},
        {"bold inside a link", "{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt a{\\b b}c}}",
         "<A href=\"u\">a<B>b</B>c</A></DIV>"},
        {"underlined text before a link is no part of it",
         "{\\ul under} {\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt link}}",
         "<U>under</U> <A href=\"u\">link</A></DIV>"},
        {"two links side by side",
         "{\\field{\\*\\fldinst HYPERLINK \"one\"}{\\fldrslt a}}{\\field{\\*\\fldinst HYPERLINK "
         "\"two\"}{\\fldrslt b}}",
         "<A href=\"one\">a</A><A href=\"two\">b</A></DIV>"},
        {"other fields are plain text", "{\\field{\\*\\fldinst PAGE}{\\fldrslt{\\ul 3}}}", "<U>3</DIV>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Body(c.body), c.html) << c.what;
}

TEST(RichTextToHtml, RichTextWrittenByPandoc) {
    // Holds the files passed to pandoc and Python, and is removed when the test ends, also when an
    // assertion leaves it early.
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // pandoc writes no colours of its own; its document's colour table has red as colour 1, used here
    // through a piece of raw rich text.
    fs::path markdown = folder.Write("in.md", "Plain **bold** *italic* [underlined]{.underline} "
                                              "`{\\cf1 red}`{=rtf} text.\n\n"
                                              "- one\n- two\n\n"
                                              "1. first\n2. second\n\n"
                                              "A [link](http://example.com/?a=1&b=2) here. "
                                              "Caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD <&>.\n\n"
                                              "# Heading\n");
    // The option -s asks for a whole document with its header; without it pandoc writes a fragment
    // that does not begin with {\rtf. Error output is joined to the result so that the message
    // below can show why pandoc did not run.
    std::string rtf = RunCommand("pandoc -s -f markdown -t rtf " + markdown.string() + " 2>&1");
    // Stops here when pandoc is missing, since its error message is no rich text and each later
    // check would fail for that reason alone.
    ASSERT_EQ(rtf.substr(0, 5), "{\\rtf") << "pandoc is needed (scripts/install-deps.sh): " << rtf;
    std::string html = Html(rtf);
    // Looks for pieces and not the whole HTML, so the parts of pandoc's layout that are not named
    // here do not matter. <B>Heading is looked for without an end tag, as tags open at the end of
    // the text are not closed.
    for (const char* tag :
         {"<B>bold</B>", "<I>italic</I>", "<U>underlined</U>", "<FONT style=\"; COLOR: red\">red</FONT>",
          "&#8226;\tone<BR>&#8226;\ttwo", "1.\tfirst<BR>2.\tsecond", "MARGIN-LEFT: 24px; TEXT-INDENT: -24px",
          "<A href=\"http://example.com/?a=1&amp;b=2\">link</A>", "Caf&#233; &#8364; &#20013; &lt;&amp;&gt;.",
          "FONT-SIZE: 18pt", "<B>Heading"})
        EXPECT_NE(html.find(tag), std::string::npos) << tag << "\n" << html;

    // A parser of its own reads the text and the tags back.
    std::string parsed = ParsedByPython(folder, html);
    // The script prints a line break for each br, so this also shows that paragraphs and list
    // items are parted by <BR>. The "--" at the end pins "Heading" as the last of the text.
    EXPECT_NE(parsed.find(
                  "Plain bold italic underlined red text.\n\u2022\tone\n\u2022\ttwo\n1.\tfirst\n2.\tsecond\n"
                  "A link here. Caf\u00E9 \u20AC \u4E2D <&>.\nHeading\n--\n"),
              std::string::npos)
        << parsed;
    // The line breaks on both sides make this a whole line of the tag list, so the anchor has its
    // href and no other attribute, with the &amp; read back as a plain &.
    EXPECT_NE(parsed.find("\na href=http://example.com/?a=1&b=2\n"), std::string::npos) << parsed;

    // The same text written from HTML, with a link to a place in the page.
    fs::path page = folder.Write("in.html", "<p>x <a href=\"#top\">top</a> <b>y</b></p><p>z</p>");
    rtf = RunCommand("pandoc -s -f html -t rtf " + page.string());
    html = Html(rtf);
    // Ends with </DIV>, so nothing may follow the last paragraph's text, not even its trailing
    // break.
    EXPECT_NE(html.find("x <A href=\"#top\">top</A> <B>y</B><BR>z</DIV>"), std::string::npos) << html;
}

// Damage inside a text that begins as rich text is no error: the reader keeps what it understood
// so far, and the conversion still succeeds.
TEST(RichTextToHtml, DamagedRichTextReadsAsFarAsItGoes) {
    struct Case {
        const char* what;
        std::string rtf;
        std::string text;
    };
    std::string deep = "{\\rtf1 a";
    // Ten thousand nested groups must still be read in full, with "deep" kept and "z" read after
    // all of them have closed.
    for (int i = 0; i < 10000; ++i)
        deep += "{\\b ";
    deep += "deep";
    deep += std::string(10000, '}');
    deep += "z}";
    // Ten groups more than the limit. The text inside them is dropped, but their braces must still
    // be counted, or the "z" behind them would not be read at the right level.
    std::string deeper = "{\\rtf1 a" + std::string(CRTFReader::kMaxDepth + 10, '{') + "lost" +
                         std::string(CRTFReader::kMaxDepth + 10, '}') + "z}";
    const Case cases[] = {
        {"truncated", "{\\rtf1 abc{\\b de", "abcde"},
        {"truncated in a control word", "{\\rtf1 abc\\par", "abc\r\n"},
        {"truncated in an escape", "{\\rtf1 abc\\'e", "abc"},
        {"a backslash at the end", "{\\rtf1 abc\\", "abc"},
        {"a closing brace too many", "{\\rtf1 abc}}def", "abc"},
        {"braces left open", "{\\rtf1 {{{abc", "abc"},
        {"huge numbers",
         "{\\rtf1\\fs99999999999999999999 a\\li-99999999999999\\fi999999999999 b"
         "\\u99999999999999 c\\uc99999999999 d\\bin99999999999999}",
         "ab\uFFFDd"},
        {"no font names", "{\\rtf1{\\fonttbl}\\f5 text}", "text"},
        {"an empty font name", "{\\rtf1{\\fonttbl{\\f0;}{\\f1\\fcharset999 ;}}\\f1 text}", "text"},
        {"a font table that never ends", "{\\rtf1{\\fonttbl{\\f0 Arial;}text", ""},
        {"deep nesting", deep, "adeepz"},
        {"nesting beyond the limit", deeper, "az"},
        {"stray escapes", "{\\rtf1 \\'zz\\'a\\u\\uc\\*x}", "zzx"},
    };
    for (const Case& c : cases) {
        // The same input goes through the reader alone and then through the whole conversion,
        // since tags and ranges are worked out only in the second.
        EXPECT_EQ(TextOf(c.rtf), c.text) << c.what;
        CRTFControl converter;
        converter.m_strRTF = CString(c.rtf);
        CString html;
        EXPECT_TRUE(converter.ConvertToHTML(html)) << c.what;
        EXPECT_NE(html.Find("</DIV>"), -1) << c.what;
    }
    // Huge sizes and indents are kept within bounds.
    EXPECT_NE(Html("{\\rtf1\\fs99999999999 a}").find("FONT-SIZE: 1638pt"), std::string::npos);
    // At 15 twips to the pixel, -2112px is -31680 twips. The sign is kept, so a huge negative
    // indent stops at a lower bound and does not wrap round to a positive one.
    EXPECT_NE(Html("{\\rtf1\\li-99999999999 a}").find("MARGIN-LEFT: -2112px"), std::string::npos);
}

TEST(RichTextToHtml, ArbitraryBytesConvert) {
    // A fixed seed, and the remainder in place of a library distribution, give the same bytes on
    // each run, so a failing round can be repeated.
    std::mt19937 random(7);
    // Mostly braces, backslashes, digits and letters that occur in control words, so that groups,
    // escapes and numbers turn up often by chance. The two bytes above 127 test raw characters of
    // a code page.
    const char alphabet[] = "{}\\'uc0123456789abfilrtpq -;\"*\r\n\x80\xff";
    for (int round = 0; round < 300; ++round) {
        // The header is fixed so that the input counts as rich text and reaches the reader. What
        // follows need not balance its braces, and nothing closes the first group.
        std::string rtf = "{\\rtf1 ";
        int length = static_cast<int>(random() % 2000);
        // One less than the size of the alphabet leaves out the literal's closing zero, so no zero
        // byte gets into the text.
        for (int i = 0; i < length; ++i)
            rtf += alphabet[random() % (sizeof alphabet - 1)];
        CRTFControl converter;
        converter.m_strRTF = CString(rtf);
        CString html;
        EXPECT_TRUE(converter.ConvertToHTML(html));
        // Whatever the bytes held, the HTML must end by closing the body.
        EXPECT_EQ(html.Right(6), "</DIV>");
    }
}
