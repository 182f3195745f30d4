#include "editor/text/spelling/HtmlPlainText.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(HtmlPlainText, PlainFormOfMarkup) {
    struct Case {
        const char* html;
        const char* plain;
    } cases[] = {
        {"", ""},
        {"plain words", "plain words"},
        {"<P>One</P><P>Two</P>", "\nOne\n\nTwo\n"},
        {"spe<B>ll</B>ing", "spelling"}, // inline markup does not split a word
        {"a<BR>b", "a\nb"},
        {"<FONT face=\"a > b\">x</FONT>", "x"}, // '>' inside a quoted value is not the tag's end
        {"<!-- teh comment -->word", "word"},
        {"<SCRIPT>var teh = 1;</SCRIPT>after<style>p{}</STYLE>", "after"},
        {"caf&eacute; &amp; &lt;b&gt; &#233;&#xE9; &nbsp;", "caf\xC3\xA9 & <b> \xC3\xA9\xC3\xA9 \xC2\xA0"},
        {"&bogus; & &#xZZ;", "&bogus; & &#xZZ;"}, // not entities: kept as they are
        {"a < b", "a < b"},
        {"bad\xFF\xFEutf", "bad\xEF\xBF\xBD\xEF\xBF\xBDutf"}, // broken bytes are U+FFFD
        {"<B>unclosed", "unclosed"},
        {"<A href='x", ""}, // a tag that never ends hides the rest, as in a browser
    };
    for (const Case& c : cases) {
        CHtmlPlainText text(c.html);
        EXPECT_EQ(text.GetPlain(), c.plain) << c.html;
        EXPECT_EQ(text.GetHtml(), c.html);
    }
}

TEST(HtmlPlainText, ReplacingKeepsTheMarkup) {
    struct Case {
        const char* html;
        const char* word; // found in the plain form
        const char* with;
        const char* result;
    } cases[] = {
        {"<P>a teh cat</P>", "teh", "the", "<P>a the cat</P>"},
        {"spe<B>lll</B>ing", "spellling", "spelling", "spelling<B></B>"},
        {"caf&eacute;s", "caf\xC3\xA9s", "cafes", "cafes"},
        {"x teh", "teh", "<b>&", "x &lt;b&gt;&amp;"},         // the new text is text, never markup
        {"bad\xFFword teh", "teh", "the", "bad\xFFword the"}, // broken bytes elsewhere stay as they were
        {"one two", "two", "", "one "},
    };
    for (const Case& c : cases) {
        CHtmlPlainText text(c.html);
        const size_t at = text.GetPlain().find(c.word);
        ASSERT_NE(at, std::string::npos) << c.html;
        EXPECT_EQ(text.ReplacePlain(at, std::strlen(c.word), c.with), c.result) << c.html;
    }
}
