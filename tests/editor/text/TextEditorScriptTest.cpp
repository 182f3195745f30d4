// The editing layer in a real web view (WebKitGTK under wx): the serializer writes fixed documents in the
// stored dialect, which the program's normaliser leaves as it is; nothing in a loaded text runs; and the
// document operations each answer in one script round trip.

#include "EditingLayerFixture.h"

#include "editor/text/EditorHtml.h"
#include "editor/text/TextFormatScript.h"
#include "editor/text/ui/TextWebView.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include <string>
#include <vector>

namespace {

class TextEditorScript : public EditingLayerFixture {
protected:
    static std::string Quote(const std::string& text) { return QuoteScriptString(text.c_str()).str(); }
    std::string Load(const std::string& content,
                     const std::string& base = "{fontSize:'10pt',fontFamily:'Arial'}") {
        return Run("VantrelText.load(" + Quote(content) + ", " + base + ")");
    }
    std::string Html() { return Run("VantrelText.html()"); }
};

// The undo units' names in order, from the layer's answer.
std::vector<std::string> UnitNames(const std::string& units) {
    std::vector<std::string> names;
    for (size_t at = units.find("\"name\":\""); at != std::string::npos;
         at = units.find("\"name\":\"", at + 1)) {
        const size_t start = at + 8;
        names.push_back(units.substr(start, units.find('"', start) - start));
    }
    return names;
}

constexpr char kWrap[] = "<DIV style=\"FONT-SIZE: 10pt; FONT-FAMILY: Arial\">";

TEST_F(TextEditorScript, SerializerWritesTheStoredDialect) {
    const struct {
        const char* in;
        const char* out;                  // the content inside the wrapper
        const char* normalised = nullptr; // what the normaliser makes of it, when it changes it
    } cases[] = {
        {"Hello <b>world</b>", "Hello <B>world</B>"},
        {"a<br>b", "a<BR>b"},
        {"<font size=\"3\" color=\"#ff0000\">x</font>", "<FONT size=3 color=#ff0000>x</FONT>",
         "<FONT style=\"font-size: 12.0pt\" color=#ff0000>x</FONT>"},
        {"<p style=\"text-align: center; color: rgb(255, 0, 0)\">c</p>",
         "<P style=\"TEXT-ALIGN: center; COLOR: #ff0000\">c</P>"},
        {"<a href=\"http://x/a b?c=1&amp;d=2\">l</a>", "<A href=\"http://x/a b?c=1&amp;d=2\">l</A>"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf&#233; &#8364; &#128512;"},
        {"1 &lt; 2 &amp; 3 &gt; 0", "1 &lt; 2 &amp; 3 &gt; 0"},
        {"<h2 id=\"kv\">H</h2>", "<H2 id=kv>H</H2>"},
        {"<span style=\"font-family: 'Times New Roman', serif\">t</span>",
         "<SPAN style=\"FONT-FAMILY: Times New Roman, serif\">t</SPAN>"},
        {"<img src=\"/tmp/p q.png\" width=\"10\">", "<IMG src=\"/tmp/p q.png\" width=10>"},
        {"<a title='say \"hi\"' href=\"#top\">q</a>", "<A title=\"say &quot;hi&quot;\" href=#top>q</A>"},
        // Bad input: nothing runs, nothing embeds, the rest stays.
        {"<img src=\"/none.png\" onerror=\"window.ran=1\">", "<IMG src=\"/none.png\">"},
        {"<script>window.ran=1</script>t", "t"},
        // A link's address stays as typed; links never run in the editor.
        {"<a href=\"javascript:window.ran=1\">x</a>", "<A href=\"javascript:window.ran=1\">x</A>"},
        {"<iframe src=\"about:blank\"></iframe><b>kept", "<B>kept</B>"},
        {"<b>unbalanced <i>tags</b> here", "<B>unbalanced <I>tags</I></B><I> here</I>"},
    };
    for (const auto& c : cases) {
        Load(c.in);
        const std::string html = Html();
        EXPECT_EQ(html, std::string(kWrap) + c.out + "</DIV>") << c.in;
        // The program's normaliser changes nothing else in what the serializer writes.
        CString normalised = html.c_str();
        NormalizeHTML(normalised);
        EXPECT_EQ(normalised.str(), c.normalised ? std::string(kWrap) + c.normalised + "</DIV>" : html)
            << c.in;
    }
    PumpEvents(20);
    EXPECT_EQ(Run("String(window.ran)"), "undefined") << "a loaded text ran a script";
}

TEST_F(TextEditorScript, BaseStyleTravelsInTheWrapper) {
    Load("x", "{fontSize:'12pt',fontFamily:'\"Liberation Serif\"',textAlign:'center',color:'#0000ff'}");
    const std::string html = Html();
    EXPECT_EQ(html, "<DIV style=\"FONT-SIZE: 12pt; FONT-FAMILY: Liberation Serif; TEXT-ALIGN: center; "
                    "COLOR: #0000ff\">x</DIV>");
    CString content = html.c_str();
    CTextBaseStyle style;
    ReadWrapperStyles(content, style);
    EXPECT_EQ(content, "x");
    EXPECT_EQ(style.m_strFontSize, "12pt");
    EXPECT_EQ(style.m_strFaceName, "Liberation Serif");
    EXPECT_EQ(style.m_strTextAlign, "center");
    EXPECT_EQ(style.m_crText, RGB(0, 0, 255));
}

TEST_F(TextEditorScript, OperationsAreOneRoundTripEach) {
    EXPECT_NE(Load("Hello world").find("\"textLength\":11"), std::string::npos);
    EXPECT_NE(Run("VantrelText.select(0, 5)").find("\"text\":\"Hello\""), std::string::npos);
    EXPECT_NE(Run("VantrelText.wrap('B')").find("\"selLength\":5"), std::string::npos);
    EXPECT_EQ(Html(), std::string(kWrap) + "<B>Hello</B> world</DIV>");
    // Bolding again inside the bold text does not double it.
    Run("VantrelText.select(0, 11)");
    Run("VantrelText.wrap('B')");
    EXPECT_EQ(Html(), std::string(kWrap) + "<B>Hello world</B></DIV>");
    Run("VantrelText.select(0, 5)");
    Run("VantrelText.unwrap('B')");
    EXPECT_EQ(Html(), std::string(kWrap) + "Hello world</DIV>");

    const std::string found = Run("VantrelText.find('world', true)");
    EXPECT_NE(found.find("\"found\":true"), std::string::npos) << found;
    EXPECT_NE(found.find("\"start\":6,\"end\":11"), std::string::npos) << found;
    EXPECT_NE(Run("VantrelText.find('absent', true)").find("\"found\":false"), std::string::npos);

    // The units recorded since loading: the three format changes, each with the text before it.
    const std::string units = Run("VantrelText.takeUnits()");
    EXPECT_NE(units.find("Hello world</DIV>\",\"before\":{\"html\":\"Hello world\",\"start\":0,\"end\":5}}"),
              std::string::npos)
        << units;
    EXPECT_EQ(UnitNames(units), (std::vector<std::string>{"Format", "Format", "Format"}));
    EXPECT_EQ(Run("VantrelText.takeUnits()"), "[]");
    Run("VantrelText.restore({html:'Hello <b>world</b>',start:6,end:11})");
    EXPECT_EQ(Html(), std::string(kWrap) + "Hello <B>world</B></DIV>");
    EXPECT_NE(Run("VantrelText.selection()").find("\"text\":\"world\""), std::string::npos);
}

TEST_F(TextEditorScript, EnterGivesALineBreakAndASecondOneAParagraph) {
    Load("ab");
    Run("VantrelText.focus()");
    Run("VantrelText.select(1, 1)");
    const std::string first = Run("VantrelText.enter()");
    EXPECT_NE(first.find("\"paragraph\":false"), std::string::npos) << first;
    EXPECT_EQ(Html(), std::string(kWrap) + "a<BR>b</DIV>");
    const std::string second = Run("VantrelText.enter()");
    EXPECT_NE(second.find("\"paragraph\":true"), std::string::npos) << second;
    const std::string html = Html();
    EXPECT_EQ(html.find("<BR>"), std::string::npos) << html;
    EXPECT_NE(html.find("<P>"), std::string::npos) << html;
}

TEST_F(TextEditorScript, EnterTwiceAtTheEndOfTheTextStartsAParagraph) {
    Load("ab");
    Run("VantrelText.focus()");
    Run("VantrelText.select(2, 2)");
    Run("VantrelText.enter()");
    const std::string second = Run("VantrelText.enter()");
    EXPECT_NE(second.find("\"paragraph\":true"), std::string::npos) << second << " " << Html();
    // The new paragraph is empty: only its placeholder break is left.
    const std::string html = Html();
    EXPECT_EQ(html.find("ab<BR>"), std::string::npos) << html;
    EXPECT_NE(html.find("<P><BR></P>"), std::string::npos) << html;
}

TEST_F(TextEditorScript, TypingIsOneUnitAndTheDocumentKeepsNoUndoOfItsOwn) {
    Load("x");
    wxUIActionSimulator input;
    input.MouseMove(m_view->GetScreenRect().GetPosition() + wxPoint(40, 8));
    input.MouseClick();
    PumpEvents(20);
    Run("VantrelText.select(1, 1)");
    input.Text("ab");
    ASSERT_TRUE(PumpEventsUntil([&] { return Html().find("xab") != std::string::npos; }, 400)) << Html();
    const std::string units = Run("VantrelText.takeUnits()");
    // The text as stored before the unit, as a JSON string.
    std::string stored = std::string(kWrap) + "x</DIV>";
    for (size_t at = stored.find('"'); at != std::string::npos; at = stored.find('"', at + 2))
        stored.insert(at, "\\");
    EXPECT_EQ(units, "[{\"name\":\"Typing\",\"stored\":\"" + stored +
                         "\",\"before\":{\"html\":\"x\",\"start\":1,\"end\":1}}]");
    // Ctrl+Z reaches the program, never the document's own history.
    input.Char('z', wxMOD_CONTROL);
    PumpEvents(20);
    EXPECT_EQ(Html(), std::string(kWrap) + "xab</DIV>");
}

} // namespace

TEST_F(TextEditorScript, APasteIsAUnitOfItsOwnNamedPasteText) {
    if (RunCommand("command -v xclip").empty())
        GTEST_SKIP() << "xclip is needed";
    Load("x");
    wxUIActionSimulator input;
    input.MouseMove(m_view->GetScreenRect().GetPosition() + wxPoint(40, 8));
    input.MouseClick();
    PumpEvents(20);
    Run("VantrelText.select(1, 1)");
    Run("VantrelText.takeUnits()");
    // Typing, a paste from another program, typing again: three units, the typing on either side of the
    // paste not merged across it.
    input.Text("ab");
    ASSERT_TRUE(PumpEventsUntil([&] { return Html().find("xab") != std::string::npos; }, 400)) << Html();
    RunCommand("printf '<b>pasted</b>' | xclip -selection clipboard -t text/html >/dev/null 2>&1");
    PumpEvents(20);
    input.Char('v', wxMOD_CONTROL);
    ASSERT_TRUE(PumpEventsUntil([&] { return Html().find("pasted") != std::string::npos; }, 1000)) << Html();
    input.Text("cd");
    ASSERT_TRUE(PumpEventsUntil([&] { return Html().find("cd") != std::string::npos; }, 400)) << Html();
    const std::vector<std::string> names = UnitNames(Run("VantrelText.takeUnits()"));
    EXPECT_EQ(names, (std::vector<std::string>{"Typing", "Paste Text", "Typing"}));
    // The document keeps no undo of its own: the paste stays until the page's history takes it back.
    input.Char('z', wxMOD_CONTROL);
    PumpEvents(20);
    EXPECT_NE(Html().find("pasted"), std::string::npos) << Html();
}
