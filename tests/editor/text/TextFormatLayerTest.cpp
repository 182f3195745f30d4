// The editing layer's formatting in a real web view (WebKitGTK under wx): each change writes the stored
// dialect itself (never the engine's own markup), which the program's normaliser keeps as it is; the
// indent and heading cycles; lists; and the format read back for a selection, a caret and a mix.

#include "EditingLayerFixture.h"

#include "editor/res/CommandIds.h"
#include "editor/text/EditorHtml.h"
#include "editor/text/TextFormatScript.h"
#include "editor/text/ui/TextWebView.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/webview.h>

namespace {

constexpr char kWrap[] = "<DIV style=\"FONT-SIZE: 10pt; FONT-FAMILY: Arial\">";

class TextFormatLayer : public EditingLayerFixture {
protected:
    void SetUp() override {
        EditingLayerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(Run("typeof VantrelText.applyFormat"), "function") << "the formatting layer did not start";
    }

    void Load(const std::string& content) {
        Run("VantrelText.load(" + QuoteScriptString(content.c_str()).str() +
            ", {fontSize:'10pt',fontFamily:'Arial'})");
    }
    // Selects the plain-text range; a negative start leaves nothing selected.
    void Select(int start, int end) {
        if (start < 0)
            Run("VantrelText.clearSelection()");
        else
            Run("VantrelText.select(" + std::to_string(start) + "," + std::to_string(end) + ")");
    }
    std::string Apply(const std::string& change) { return Run("VantrelText.applyFormat(" + change + ")"); }
    std::string Html() { return Run("VantrelText.html()"); }
    // The content inside the wrapper, which must be the usual one.
    std::string Content() {
        const std::string html = Html();
        if (html.rfind(kWrap, 0) != 0 || html.size() < sizeof kWrap + 5)
            return "wrapper changed: " + html;
        return html.substr(sizeof kWrap - 1, html.size() - (sizeof kWrap - 1) - 6);
    }
    // The stored text must come through the program's normaliser unchanged.
    void ExpectStable(const std::string& what) {
        CString html = Html().c_str();
        const CString before = html;
        NormalizeHTML(html);
        EXPECT_EQ(html, before) << what;
    }
    CTextFormatState Read(DWORD mask = TFS_ALL) {
        CTextFormatState state(mask);
        ReadFormatAnswer(Run("VantrelText.readFormat()").c_str(), state);
        return state;
    }
};

TEST_F(TextFormatLayer, ChangesWriteTheStoredDialect) {
    const struct {
        const char* content;
        int start, end; // -1: nothing selected, so the whole text changes
        const char* change;
        const char* result; // the content, or the whole stored text when it starts with "<DIV"
        const char* ran;
    } cases[] = {
        {"Hello world", 0, 5, "{bold:1}", "<B>Hello</B> world", "bold"},
        {"<B>Hello world</B>", 0, 5, "{bold:0}", "Hello<B> world</B>", "bold"},
        {"<B>Hello</B> world", 0, 11, "{bold:1}", "<B>Hello world</B>", "bold"},
        {"<U>He</U>llo", 1, 4, "{underline:1}", "<U>Hell</U>o", "underline"},
        {"<B><I>Hi</I></B> there", 0, 8, "{bold:0,italic:0,underline:0}", "Hi there", "bold"},
        {"Hello world", 6, 11, "{color:'#ffffff'}", "Hello <FONT color=#fefefe>world</FONT>", "color"},
        {"Hello world", 0, 5, "{size:14}", "<FONT style=\"FONT-SIZE: 14pt\">Hello</FONT> world", "size"},
        {"Hello world", 0, 5, "{face:'Liberation Serif',size:9}",
         "<FONT face=\"Liberation Serif\" style=\"FONT-SIZE: 9pt\">Hello</FONT> world", "face"},
        {"<FONT color=#ff0000>ab</FONT>cd", 0, 4, "{color:'#00ff00'}", "<FONT color=#00ff00>abcd</FONT>",
         "color"},
        {"<P>one</P><P>two</P>", 4, 6, "{align:'center'}", "<P>one</P><P align=center>two</P>", "align"},
        {"loose text", 0, 5, "{align:'right'}", "<DIV align=right>loose text</DIV>", "align"},
        {"<P align=center>x</P>", -1, 0, "{align:'justify'}",
         "<DIV style=\"FONT-SIZE: 10pt; FONT-FAMILY: Arial; TEXT-ALIGN: justify\"><P>x</P></DIV>", "align"},
        {"<FONT style=\"font-size: 8pt\">a</FONT>b", -1, 0, "{size:14}",
         "<DIV style=\"FONT-SIZE: 14pt; FONT-FAMILY: Arial\">ab</DIV>", "size"},
        {"<FONT color=#123456>a</FONT>b", -1, 0, "{color:'#FFFFFF'}",
         "<DIV style=\"FONT-SIZE: 10pt; FONT-FAMILY: Arial; COLOR: #fefefe\">ab</DIV>", "color"},
        {"ab", -1, 0, "{bold:1}", "<B>ab</B>", "bold"},
        {"<A href=\"http://x/\">link</A> text", 0, 9, "{unlink:true}", "link text", "hyperlink"},
        {"<A name=top href=\"http://x/\">a</A>b", -1, 0, "{unlink:true}", "<A name=top>a</A>b", "hyperlink"},
        {"<P>x</P>", 0, 1, "{indent:true}",
         "<BLOCKQUOTE dir=ltr style=\"MARGIN-RIGHT: 0px\"><P>x</P></BLOCKQUOTE>", "indent"},
        {"<BLOCKQUOTE dir=ltr><P>x</P></BLOCKQUOTE>", 0, 1, "{outdent:true}", "<P>x</P>", "outdent"},
        {"<P>a<BR>b<BR>c</P>", 0, 3, "{bullets:'disc'}", "<UL type=disc><LI>a</LI><LI>b</LI><LI>c</LI></UL>",
         "list"},
        {"<UL type=disc><LI>a</LI><LI>b</LI></UL>", 0, 1, "{bullets:'square'}",
         "<UL type=square><LI>a</LI><LI>b</LI></UL>", "list"},
        {"<UL type=disc><LI>a</LI><LI>b</LI></UL>", 0, 1, "{bullets:'remove'}", "<P>a<BR>b</P>", "list"},
        // Nested lists: every item's text stays, in order.
        {"<UL><LI>a<UL><LI>b</LI></UL></LI><LI><P>c</P></LI></UL>", 0, 1, "{bullets:'remove'}",
         "<P>a<BR>b<BR>c</P>", "list"},
        {"<P>Title</P>", 0, 5, "{heading:false}", "<H6 id=kv>Title</H6>", "heading"},
        {"Title", 0, 5, "{heading:false}", "<H6 id=kv>Title</H6>", "heading"},
        {"<H1 id=kv>Title</H1>", 0, 5, "{heading:false}", "<P>Title</P>", "heading"},
        {"<H1 id=kv>Title</H1>", 0, 5, "{heading:true}", "<H2 id=kv>Title</H2>", "heading"},
        {"<H6 id=kv>Title</H6>", 0, 5, "{heading:true}", "<P>Title</P>", "heading"},
        // Bad input: a face that would end its attribute or the script stays one value.
        {"ab", 0, 2, "{face:'a\" onclick=\"x'}", "<FONT face=\"a&quot; onclick=&quot;x\">ab</FONT>", "face"},
    };
    for (const auto& c : cases) {
        Load(c.content);
        Select(c.start, c.end);
        const std::string answer = Apply(c.change);
        const std::string what = std::string(c.content) + " " + c.change;
        if (std::string(c.result).rfind("<DIV style", 0) == 0)
            EXPECT_EQ(Html(), c.result) << what;
        else
            EXPECT_EQ(Content(), c.result) << what;
        EXPECT_NE(answer.find(std::string("\"ran\":[\"") + c.ran + "\""), std::string::npos)
            << what << answer;
        ExpectStable(what);
    }
}

TEST_F(TextFormatLayer, TheSelectionStaysAndAWholeTextChangeLeavesNone) {
    Load("Hello world");
    Select(0, 5);
    Apply("{bold:1,size:12}");
    EXPECT_NE(Run("VantrelText.selection()").find("\"text\":\"Hello\""), std::string::npos);
    Select(-1, 0);
    const std::string answer = Apply("{italic:1}");
    EXPECT_NE(answer.find("\"selLength\":0"), std::string::npos) << answer;
    EXPECT_EQ(Content(), "<I><B><FONT style=\"FONT-SIZE: 12pt\">Hello</FONT></B> world</I>");
    // With only a caret the whole text changes and the caret stays where it was.
    Select(3, 3);
    const std::string caret = Apply("{underline:1}");
    EXPECT_NE(caret.find("\"selLength\":0,\"start\":3,\"end\":3"), std::string::npos) << caret;
    EXPECT_EQ(Content(), "<U><I><B><FONT style=\"FONT-SIZE: 12pt\">Hello</FONT></B> world</I></U>");
}

TEST_F(TextFormatLayer, SeveralChangesAtOnceAreFontChanges) {
    Load("Hello");
    Select(0, 5);
    EXPECT_EQ(GetFormatAnswer(Apply("{face:'Arial',size:14,bold:1}").c_str()), 487u);
    Select(0, 5);
    EXPECT_EQ(GetFormatAnswer(Apply("{size:18}").c_str()), 208u);
    // Alignment and indents of an empty text do nothing.
    Load("");
    EXPECT_EQ(GetFormatAnswer(Apply("{align:'center',firstIndent:true}").c_str()), 0u);
    EXPECT_EQ(Content(), "");
}

TEST_F(TextFormatLayer, IndentsCycleBy18Pixels) {
    for (const char* kind : {"firstIndent", "paragraphIndent"}) {
        const std::string property = std::string(kind) == "firstIndent" ? "TEXT-INDENT" : "PADDING-LEFT";
        Load("<P>text</P>");
        std::vector<std::string> seen;
        for (int i = 0; i < 5; ++i) {
            Select(0, 4);
            Apply(std::string("{") + kind + ":true}");
            seen.push_back(Content());
        }
        const std::vector<std::string> forwards = {
            "<P style=\"" + property + ": 18px\">text</P>", "<P style=\"" + property + ": 36px\">text</P>",
            "<P style=\"" + property + ": 54px\">text</P>", "<P style=\"" + property + ": 72px\">text</P>",
            "<P>text</P>"};
        EXPECT_EQ(seen, forwards) << kind;
        // With Ctrl the cycle runs back: 0 goes to 72.
        Select(0, 4);
        Apply(std::string("{") + kind + ":true,back:true}");
        EXPECT_EQ(Content(), forwards[3]) << kind;
        Select(0, 4);
        Apply(std::string("{") + kind + ":true,back:true}");
        EXPECT_EQ(Content(), forwards[2]) << kind;
        ExpectStable(kind);
    }
}

TEST_F(TextFormatLayer, HeadingsCycleBothWays) {
    Load("<P>Title</P>");
    std::vector<std::string> larger;
    for (int i = 0; i < 7; ++i) {
        Select(0, 5);
        Apply("{heading:false}");
        larger.push_back(Content());
    }
    EXPECT_EQ(larger,
              (std::vector<std::string>{"<H6 id=kv>Title</H6>", "<H5 id=kv>Title</H5>",
                                        "<H4 id=kv>Title</H4>", "<H3 id=kv>Title</H3>",
                                        "<H2 id=kv>Title</H2>", "<H1 id=kv>Title</H1>", "<P>Title</P>"}));
    Load("<H1 id=kv>Title</H1>");
    std::vector<std::string> smaller;
    for (int i = 0; i < 6; ++i) {
        Select(0, 5);
        Apply("{heading:true}");
        smaller.push_back(Content());
    }
    EXPECT_EQ(smaller.back(), "<P>Title</P>");
    EXPECT_EQ(smaller.front(), "<H2 id=kv>Title</H2>");
    // A heading of ours survives storing and loading; the reading gives its level.
    Load("<H3 id=kv>Title</H3>");
    ExpectStable("marked heading");
    Select(1, 3);
    EXPECT_NE(Run("VantrelText.readFormat()").find("\"heading\":3"), std::string::npos);
}

TEST_F(TextFormatLayer, TheReadingGivesTriStates) {
    Load("<B>Hello</B> <FONT face=Courier color=#ff0000>world</FONT>");
    Select(0, 5);
    CTextFormatState s = Read();
    EXPECT_EQ(s.GetState(TFS_BOLD), 1);
    EXPECT_EQ(s.GetState(TFS_ITALIC), 0);
    EXPECT_EQ(s.GetFaceName(), "Arial");
    EXPECT_EQ(s.GetSize(), 10);
    EXPECT_EQ(s.GetState(TFS_SIZE), 1);
    EXPECT_EQ(s.GetColor(), RGB(0, 0, 0));
    EXPECT_EQ(s.GetAlignment(), ID_FORMAT_ALIGN_LEFT);
    EXPECT_EQ(s.GetState(TFS_HEADING), 0);

    // Across the bold and the plain text, and across two faces and colours: mixed.
    Select(0, 11);
    s = Read();
    EXPECT_EQ(s.GetState(TFS_BOLD), 2);
    EXPECT_EQ(s.GetState(TFS_FACE), 2);
    EXPECT_EQ(s.GetState(TFS_COLOR), 2);
    EXPECT_EQ(s.GetState(TFS_SIZE), 1);

    // The caret inside the coloured word reads that word's format; paragraph commands need a selection.
    Select(8, 8);
    s = Read();
    EXPECT_EQ(s.GetState(TFS_BOLD), 0);
    EXPECT_EQ(s.GetFaceName(), "Courier");
    EXPECT_EQ(s.GetColor(), RGB(0xFF, 0, 0));
    EXPECT_EQ(s.GetState(TFS_HEADING), -1);
    EXPECT_EQ(s.GetFirstIndent(), -1);
    Select(2, 2);
    EXPECT_EQ(Read().GetState(TFS_BOLD), 1);

    // Inside a link with a selection: hyperlink 1, underline 0.
    Load("<A href=\"http://x/\"><U>link</U></A> <P align=center>c</P>");
    Select(0, 4);
    s = Read();
    EXPECT_EQ(s.GetState(TFS_HYPERLINK), 1);
    EXPECT_EQ(s.GetState(TFS_UNDERLINE), 0);
    Select(5, 6);
    s = Read();
    EXPECT_EQ(s.GetAlignment(), ID_FORMAT_ALIGN_CENTER);
    EXPECT_EQ(s.GetState(TFS_HYPERLINK), 0);
    Select(0, 6);
    EXPECT_EQ(Read().GetState(TFS_ALIGNMENT), 2);
}

TEST_F(TextFormatLayer, ALongTextIsFormattedWhole) {
    // Thousands of runs in one inline element and thousands of paragraphs: each change is one pass.
    std::string runs = "<FONT color=#102030>";
    for (int i = 0; i < 3000; ++i)
        runs += i % 2 ? "<I>x</I>" : "y";
    runs += "</FONT>";
    for (int i = 0; i < 3000; ++i)
        runs += "<P>p</P>";
    Load(runs);
    Select(-1, 0);
    Apply("{bold:1}");
    const std::string html = Html();
    EXPECT_EQ(html.find("<B><FONT color=#102030>y<I>x</I>"), sizeof kWrap - 1) << html.substr(0, 200);
    EXPECT_NE(html.find("<P><B>p</B></P><P><B>p</B></P>"), std::string::npos);
    Apply("{bold:0}");
    EXPECT_EQ(Html().find("<B>"), std::string::npos);
}

} // namespace
