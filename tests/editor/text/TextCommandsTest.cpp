// The text editing commands' rules without a window: Search / Replace over a plain text, the HTML
// editor's formatted form and import, the clipboard formats read and written, and links as written
// into a text and read back.

#include "editor/model/page/HyperLink.h"
#include "editor/text/HtmlSourceText.h"
#include "editor/text/LinkMarkup.h"
#include "editor/text/SearchReplace.h"
#include "editor/text/TextClipboard.h"

#include "platform/core/UserPrompts.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// An edit box: a text and its selection.
class CEditBox : public ISearchTarget {
public:
    // The flag picks the route a replacement takes: TRUE accepts the finished text in one call,
    // FALSE refuses it, so that the replacements come one by one through ReplaceRange.
    explicit CEditBox(const char* text, BOOL wholeText = TRUE) : m_text(ToChars(text)), m_bWhole(wholeText) {}
    // Positions count whole characters and not UTF-8 bytes, so an accented letter takes one place
    // in every range below.
    std::u32string GetSearchText() override { return m_text; }
    void GetSelection(int& start, int& end) override {
        start = m_start;
        end = m_end;
    }
    void SelectFound(int start, int end) override {
        m_start = start;
        m_end = end;
    }
    // Returns the number of characters put in, which the caller needs to shift later positions,
    // and leaves the caret behind them. Replacing 0 to 1 of "aa" with "ba" gives "baa", returns 2
    // and puts the caret at 2, past the inserted "a". The range must lie within the text and start
    // must not exceed end.
    int ReplaceRange(int start, int end, const CString& replacement) override {
        const std::u32string chars = ToChars(replacement);
        m_text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), chars);
        ++m_nRangeReplacements;
        m_start = m_end = start + static_cast<int>(chars.size());
        return static_cast<int>(chars.size());
    }
    // A refusal must leave the text as it was, as the caller then goes on with single
    // replacements. On acceptance the selection is not adjusted.
    BOOL SetWholeText(const std::u32string& text) override {
        if (!m_bWhole)
            return FALSE;
        m_text = text;
        return TRUE;
    }
    CString Text() const { return FromChars(m_text); }
    // Needs a valid selection: a start behind the end of the text would make substr throw.
    CString Selected() const {
        return FromChars(m_text.substr(static_cast<size_t>(m_start), static_cast<size_t>(m_end - m_start)));
    }

    std::u32string m_text;
    int m_start = 0, m_end = 0;
    int m_nRangeReplacements = 0;
    BOOL m_bWhole;
};

class SearchReplaceTest : public ::testing::Test {
protected:
    CScriptedPrompts m_prompts;
    // Declared after the prompts it points to, so it is built after them and destroyed before
    // them. Reversing the two would leave prompts installed that no longer exist.
    CScopedPrompts m_scope{&m_prompts};
    // Empty when nothing has been asked, so a missing report fails a comparison and does not read
    // from an empty list.
    CString LastReport() const {
        return m_prompts.Asked().empty() ? CString() : m_prompts.Asked().back().text;
    }
};

// Shows that the search keeps its place between calls, that the report comes on the call after the
// last find, and that it resets the search.
TEST_F(SearchReplaceTest, FindNextWalksTheOccurrencesThenReports) {
    CEditBox box("A Table, a table and TABLES");
    CSearchReplace search(box);
    search.SetFind("TABLE");
    // "Table" starts at 2, "table" at 11 and "TABLES" at 21. The last one counts although the word
    // goes on, so a find is not tied to whole words.
    for (int expected : {2, 11, 21}) {
        search.FindNext();
        EXPECT_EQ(box.m_start, expected);
        EXPECT_EQ(box.m_end, expected + 5);
    }
    EXPECT_TRUE(m_prompts.Asked().empty());
    search.FindNext();
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_EQ(LastReport(), "All occurrences of \"TABLE\" have been found.");
    EXPECT_EQ(m_prompts.Asked().back().caption, "Search / Replace");
    // After the report the search starts again at the beginning.
    search.FindNext();
    EXPECT_EQ(box.m_start, 2);

    CEditBox exact("A Table, a table and TABLES");
    CSearchReplace matchCase(exact);
    matchCase.SetFind("TABLE");
    matchCase.SetMatchCase(TRUE);
    matchCase.FindNext();
    // With case matched, the first two are passed over and the first find is the one at 21.
    EXPECT_EQ(exact.m_start, 21);
}

TEST_F(SearchReplaceTest, ReplaceAndReplaceAll) {
    struct Case {
        const char* text;
        const char* find;
        const char* replace;
        BOOL matchCase;
        BOOL wholeText; // the owner takes the result at once, or one replacement at a time
        const char* result;
        const char* report;
    };
    // The first two rows guard against finding the replacement's own "a" again: "aa" becomes
    // "baba" on either route, with two replacements counted. The rows with dots, stars, brackets
    // and "$1\" show that neither the search nor the replacement is read as a pattern. A search
    // longer than the text must end without a match, and an empty replacement deletes.
    const Case cases[] = {
        {"aa", "a", "ba", FALSE, TRUE, "baba", "2 occurrences of \"a\" were replaced with \"ba\"."},
        {"aa", "a", "ba", FALSE, FALSE, "baba", "2 occurrences of \"a\" were replaced with \"ba\"."},
        {"cat Cat CAT", "cat", "dog", FALSE, TRUE, "dog dog dog",
         "3 occurrences of \"cat\" were replaced with \"dog\"."},
        {"cat Cat CAT", "cat", "dog", TRUE, FALSE, "dog Cat CAT",
         "1 occurrences of \"cat\" were replaced with \"dog\"."},
        {"x.y*z", ".*", "-", FALSE, TRUE, "x.y*z", "No matches found."},
        {"x.y*z", ".", "(", FALSE, FALSE, "x(y*z", "1 occurrences of \".\" were replaced with \"(\"."},
        {"[a](b)", "[a]", "$1\\", FALSE, TRUE, "$1\\(b)",
         "1 occurrences of \"[a]\" were replaced with \"$1\\\"."},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89", "e", FALSE, TRUE, "ete",
         "2 occurrences of \"\xC3\x89\" were replaced with \"e\"."},
        {"short", "a much longer search", "x", FALSE, TRUE, "short", "No matches found."},
        {"abab", "ab", "", FALSE, FALSE, "", "2 occurrences of \"ab\" were replaced with \"\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" / ") + c.find);
        // Without this a case that reports nothing would pass on the report of the one before.
        m_prompts.Clear();
        CEditBox box(c.text, c.wholeText);
        CSearchReplace search(box);
        search.SetFind(c.find);
        search.SetReplace(c.replace);
        search.SetMatchCase(c.matchCase);
        search.ReplaceAll();
        EXPECT_EQ(box.Text(), c.result);
        EXPECT_EQ(LastReport(), c.report);
        // The flag must follow what happened to the text: it stays false for the rows that end
        // without a match.
        EXPECT_EQ(search.IsReplaced(), CString(c.result) != c.text);
    }
}

// Follows three calls of Replace. Each one replaces the selection if it is an occurrence and then
// selects the next, so the first call here just finds.
TEST_F(SearchReplaceTest, ReplaceTakesOnlyASelectedOccurrence) {
    CEditBox box("one two one");
    box.m_start = 4; // "t" of "two" selected: it is no occurrence and stays
    box.m_end = 5;
    CSearchReplace search(box);
    search.SetFind("one");
    search.SetReplace("1");
    search.Replace();
    EXPECT_EQ(box.Text(), "one two one");
    EXPECT_EQ(box.Selected(), "one");
    // The first search begins at the start of the text and not at the selection, which stood at 4.
    EXPECT_EQ(box.m_start, 0);
    search.Replace();
    EXPECT_EQ(box.Text(), "1 two one");
    // "one" shrank to "1", so the second occurrence moved from 8 to 6. The next position has to be
    // worked out in the changed text.
    EXPECT_EQ(box.m_start, 6);
    EXPECT_TRUE(m_prompts.Asked().empty());
    search.Replace();
    EXPECT_EQ(box.Text(), "1 two 1");
    // The count covers the single replacements since the search began, and the report comes when
    // no further occurrence is left.
    EXPECT_EQ(LastReport(), "2 occurrences of \"one\" were replaced with \"1\".");
}

TEST_F(SearchReplaceTest, BadSearchesEndWithAnAnswer) {
    // An empty search finds nothing and changes nothing.
    CEditBox box("text");
    CSearchReplace search(box);
    search.SetFind("");
    search.SetReplace("x");
    search.FindNext();
    // Finding tells the user that nothing matches, while the two replacing calls below return
    // without a prompt.
    EXPECT_EQ(LastReport(), "No matches found.");
    m_prompts.Clear();
    search.Replace();
    search.ReplaceAll();
    EXPECT_TRUE(m_prompts.Asked().empty());
    EXPECT_EQ(box.Text(), "text");

    // A replacement that would grow the text past the limit is refused whole, in both kinds of owner.
    for (BOOL whole : {TRUE, FALSE}) {
        m_prompts.Clear();
        // 200000 occurrences growing to six characters each would give 1200000, above the limit of
        // 1024000.
        CEditBox big(std::string(200000, 'a').c_str(), whole);
        CSearchReplace grow(big);
        grow.SetFind("a");
        grow.SetReplace("aaaaaa");
        const auto started = std::chrono::steady_clock::now();
        grow.ReplaceAll();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
        ASSERT_EQ(m_prompts.Asked().size(), 1u);
        EXPECT_EQ(LastReport(), "The text would grow beyond 1024000 characters. Nothing more was replaced.");
        // The owner that takes the whole text must still have its original length. For the other
        // one just the limit itself is checked.
        if (whole) {
            EXPECT_EQ(big.Text().GetLength(), 200000);
        }
        EXPECT_LE(big.Text().GetLength(), CSearchReplace::kTextLimit);
    }

    // Many occurrences in a large text are replaced in one pass.
    m_prompts.Clear();
    // A million characters stay below the limit, and replacing one character by one does not
    // change the length.
    CEditBox many(std::string(1000000, 'b').c_str());
    CSearchReplace all(many);
    all.SetFind("b");
    all.SetReplace("c");
    all.ReplaceAll();
    EXPECT_EQ(many.Text(), CString(std::string(1000000, 'c')));
    EXPECT_EQ(LastReport(), "1000000 occurrences of \"b\" were replaced with \"c\".");
}

TEST_F(SearchReplaceTest, TheSelectionFillsTheSearch) {
    CEditBox box("pick \xC3\xA9lan here");
    // The word covers 5 to 9 when counted in characters. Its first letter is two bytes long, so a
    // count in bytes would cut the word short.
    box.m_start = 5;
    box.m_end = 9;
    CSearchReplace search(box);
    EXPECT_EQ(search.GetInitialSearch(), "\xC3\xA9lan");
    // A caret without a selection offers nothing to search for.
    box.m_start = box.m_end = 3;
    EXPECT_EQ(search.GetInitialSearch(), "");
}

TEST(HtmlSourceTextTest, FormattedFormHasOneTagPerLine) {
    // A break that is already there is not doubled, and empty lines between tags are dropped, so
    // formatting an already formatted text adds nothing. Text without tags gets no break.
    const std::pair<const char*, const char*> cases[] = {
        {"<B>x</B>", "<B>\r\nx\r\n</B>"},
        {"<P>\r\n\r\n<B>x</B>\r\n</P>", "<P>\r\n<B>\r\nx\r\n</B>\r\n</P>"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(FormatHTMLSource(in), out) << in;
}

TEST(HtmlSourceTextTest, ImportKeepsTheBodysContent) {
    // Tag names match in any case and may carry attributes or a line break. Divs around the
    // content are taken off from both ends without being paired: the second row loses the opening
    // tag of "A" and the closing one of "B". A name that merely begins with DIV is kept, and so is
    // a text without a body.
    const std::pair<const char*, const char*> cases[] = {
        {"<html><head><title>t</title></head><body bgcolor=white><div><DIV class=x>Hi "
         "<b>there</b></div></DIV>"
         "</body></html>",
         "Hi <b>there</b>"},
        {"<HTML>\r\n<Body\r\n style=\"x\">\r\n<div>A</div><div>B</div>\r\n</BODY>", "A</div><div>B\r\n"},
        {"<p>no body</p>", "<p>no body</p>"},
        {"<BODY><DIVISION>kept</DIVISION></BODY>", "<DIVISION>kept</DIVISION>"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ExtractBodyContent(in), out) << in;
    // The byte E9 alone is not valid UTF-8, so the file is read as a single-byte encoding and the
    // letter converted.
    EXPECT_EQ(ImportedBytesToText("caf\xE9"), "caf\xC3\xA9");
    // The length is passed explicitly so that the zero byte becomes part of the string. The
    // imported text ends there.
    EXPECT_EQ(ImportedBytesToText(std::string("ok\0rest", 7)), "ok");
}

TEST(TextClipboardTest, HtmlFormatBlock) {
    const CString html = "<B>bold</B>";
    const std::string block = MakeHTMLFormatBlock(html);
    // The block is a header of 174 bytes, the HTML and four zero bytes. The 11 bytes of this HTML
    // end at 174 + 11 = 185, the value the end offsets below must give.
    EXPECT_EQ(block.size(), static_cast<size_t>(html.GetLength() + 174 + 4));
    // The offsets are padded to nine digits, which keeps the header's length the same whatever the
    // size of the HTML.
    EXPECT_EQ(block.substr(0, 174).find("EndHTML:000000185\r\n"), 34u);
    EXPECT_NE(block.find("EndFragment:000000185\r\n"), std::string::npos);
    EXPECT_NE(block.find("EndSelection:000000185\r\n"), std::string::npos);
    EXPECT_EQ(block.substr(174, html.GetLength()), html.str());
    EXPECT_EQ(block.substr(block.size() - 4), std::string(4, '\0'));
    // Read back, the block gives the HTML.
    EXPECT_EQ(ClipboardDataToHTML(ClipboardTextFormat::Html, ClipboardBytesToText(block), nullptr, nullptr),
              html);
}

TEST(TextClipboardTest, WhatEachFormatBecomes) {
    // Stands in for the RTF converter and puts brackets around its input, so a result shows both
    // that it was called and with what.
    auto rtf = [](const CString& text) { return "[" + text + "]"; };
    struct Case {
        ClipboardTextFormat format;
        const char* data;
        const char* html;
    };
    // Relative addresses are completed from the block's SourceURL and the text is cut to the
    // fragment between the two marks. HTML with the office namespace is passed over in favour of
    // the clipboard's rich text. In rich text a single \par becomes \line and a doubled one a
    // single \par, so "a" and "b" stay in one paragraph and "c" starts a new one.
    const Case cases[] = {
        {ClipboardTextFormat::PlainText, "one\r\ntwo\nthree", "one<BR>two<BR>three"},
        {ClipboardTextFormat::PlainText, "a <b> & c", "a &lt;b&gt; &amp; c"},
        {ClipboardTextFormat::Url, "http://x.org/a?b=1&c=\"2\"",
         "<a href=\"http://x.org/a?b=1&amp;c=&quot;2&quot;\"></a>"},
        {ClipboardTextFormat::Html, "<p>x</p>", "<p>x</p>"},
        {ClipboardTextFormat::Html,
         "Version:1.0\r\nSourceURL:http://host.org/dir/page.html\r\n<!--StartFragment--><img src=pic.gif>"
         "<img src=\"/top.gif\"><a href=\"http://other.org/\">o</a><!--EndFragment-->",
         "<img src=http://host.org/dir/pic.gif><img src=\"http://host.org/top.gif\"><a "
         "href=\"http://other.org/\">o</a>"},
        {ClipboardTextFormat::Html, "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\">x</html>",
         "[{\\rtf1 a\\line b\\par \r\nc}]"},
        {ClipboardTextFormat::RichText, "{\\rtf1 a\\par \r\nb\\par \r\n\\par \r\nc}",
         "[{\\rtf1 a\\line b\\par \r\nc}]"},
        {ClipboardTextFormat::None, "x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(
            ClipboardDataToHTML(
                c.format, c.data, [] { return CString("{\\rtf1 a\\par \r\nb\\par \r\n\\par \r\nc}"); }, rtf),
            c.html);
    }
}

TEST(TextClipboardTest, AbsoluteAddresses) {
    // The base's page name and query are dropped: "pic.gif" is put into /dir/, while "/pic.gif"
    // starts at the host. An address with a scheme of its own stays, quotes are kept as found, and
    // a second tag is still handled after the first has grown.
    const std::pair<const char*, const char*> cases[] = {
        {"<img src=\"pic.gif\">", "<img src=\"http://h.com/dir/pic.gif\">"},
        {"<img src=\"/pic.gif\">", "<img src=\"http://h.com/pic.gif\">"},
        {"<a HREF=\"mailto:x@y\">", "<a HREF=\"mailto:x@y\">"},
        {"<a href=sub/p.html>x</a>", "<a href=http://h.com/dir/sub/p.html>x</a>"},
        {"<img src=\"a.gif\"><img src=\"b.gif\">",
         "<img src=\"http://h.com/dir/a.gif\"><img src=\"http://h.com/dir/b.gif\">"},
    };
    for (const auto& [in, out] : cases) {
        CString html = in;
        MakeURLsAbsolute("http://h.com/dir/page.htm?q=1", html);
        EXPECT_EQ(html, out);
    }
    CString untouched = "<img src=\"a.gif\">";
    // With a base that is not an address there is nothing to complete from, so the HTML must stay
    // as it is.
    MakeURLsAbsolute("not an address", untouched);
    EXPECT_EQ(untouched, "<img src=\"a.gif\">");
}

// Builds a link from its main parts. An empty address is not set at all, so kinds that take their
// address from elsewhere keep their initial state.
CHyperLink Link(int kind, const char* url, const char* name = "", const char* title = "") {
    CHyperLink link;
    link.SetKind(kind);
    if (*url)
        link.SetURL(url);
    link.SetName(name);
    link.SetTitle(title);
    return link;
}

TEST(LinkMarkupTest, TagsAndTheHtmlThatReplacesTheSelection) {
    CHyperLink normal = Link(CHyperLink::NORMAL, "http://x.org/?a=1&b=\"q\"", "", "Say \"hi\" <now>");
    EXPECT_EQ(MakeLinkTag(normal),
              "<A href=\"http://x.org/?a=1&amp;b=&quot;q&quot;\" TITLE=\"Say &quot;hi&quot; &lt;now&gt;\">");
    normal.SetNewWindow(TRUE);
    // The blank at the end of the selected text moves behind the closing tag, so the underline
    // does not run on past the word.
    EXPECT_EQ(MakeLinkHTML(normal, "text ", "text x", false),
              "<A href=\"http://x.org/?a=1&amp;b=&quot;q&quot;\" TARGET=_blank TITLE=\"Say &quot;hi&quot; "
              "&lt;now&gt;\">text</A> ");

    CHyperLink script = Link(CHyperLink::NORMAL, "javascript:alert(1)");
    // Writing does not filter the address. Keeping such a link from running is left to the view
    // that shows it.
    EXPECT_EQ(MakeLinkHTML(script, "go", "go", false), "<A href=\"javascript:alert(1)\">go</A>");

    CHyperLink download = Link(CHyperLink::DOWNLOAD, "", "file name");
    download.SetFilePath("/home/u/a b.zip");
    // The file's path becomes a file address with its blank left as it is, and the name is written
    // as a second attribute.
    EXPECT_EQ(MakeLinkTag(download), "<A href=\"file:///home/u/a b.zip\" NAME=\"file name\">");

    // An anchor at a caret with no word stands centred, showing its name.
    CHyperLink anchor = Link(CHyperLink::ANCHOR, "", "top\"x");
    EXPECT_EQ(MakeLinkTag(anchor), "<A name=\"top&quot;x\">");
    // With no selected text the name doubles as the visible text, and it is escaped there as well
    // as in the attribute.
    EXPECT_EQ(MakeLinkHTML(anchor, "", "", true), "<CENTER><A name=\"top&quot;x\">top&quot;x</A></CENTER>");

    CHyperLink site;
    site.SetKind(CHyperLink::SITE);
    site.SetPageId("LVXDOC1A2B");
    site.SetAnchor("part");
    // A link within the site is written as the page's id, with the anchor after a '#'.
    EXPECT_EQ(MakeLinkTag(site), "<A href=\"LVXDOC1A2B#part\">");

    // A paragraph's end stays outside the link.
    EXPECT_EQ(MakeLinkHTML(Link(CHyperLink::NORMAL, "http://a.b/"), "word", "word</P>", false),
              "<A href=\"http://a.b/\">word</A></P>");
    EXPECT_EQ(MakeLinkHTML(Link(CHyperLink::NORMAL, "http://a.b/"), "<P>word", "<P>word</P>", false),
              "<A href=\"http://a.b/\"><P>word</A>");
}

// Writes a tag and parses it again, so the escaping on one side and the decoding on the other are
// held together. A change to either alone breaks the round trip.
TEST(LinkMarkupTest, WrittenLinksReadBackAsTyped) {
    const char* titles[] = {"plain", "Say \"hi\" & <go>", "caf\xC3\xA9"};
    for (const char* title : titles) {
        CHyperLink link = Link(CHyperLink::NORMAL, "http://x.org/?a=1&b=2", "", title);
        CHyperLink back(MakeLinkTag(link).c_str(), nullptr);
        EXPECT_EQ(back.GetURL(), "http://x.org/?a=1&b=2");
        EXPECT_EQ(back.GetTitle(), title);
        EXPECT_EQ(back.GetKind(), CHyperLink::NORMAL);
    }
    CHyperLink site;
    site.SetKind(CHyperLink::SITE);
    site.SetPageId("LVXDOC00FF");
    CHyperLink back(MakeLinkTag(site).c_str(), nullptr);
    // The kind is not written into the tag. It is recognised again from the form of the address.
    EXPECT_EQ(back.GetKind(), CHyperLink::SITE);
    // The editor's serializer writes characters beyond ASCII as numeric references.
    CHyperLink encoded("<A href=\"http://x/\" TITLE=\"caf&#233; &#x41;&bogus;\">", nullptr);
    // Decimal 233 gives the accented letter and hexadecimal 41 the letter A. An unknown name is no
    // error and stays as written.
    EXPECT_EQ(encoded.GetTitle(), "caf\xC3\xA9 A&bogus;");
}

} // namespace
