// Text dropped from other programs: plain text becomes the stored HTML of a text with its characters
// escaped and its lines broken, HTML and text arrive as UTF-8 whatever form they were dragged in, and a
// text object takes files, links, effects and anchors dragged over it but not page objects.
#include "editor/text/TextDrops.h"
#include "editor/text/TextObject.h"
#include "editor/view/DropRecord.h"
#include "editor/view/PageDropTarget.h"

#include <gtest/gtest.h>

TEST(TextDrops, PlainTextIsEscapedAndBrokenIntoLines) {
    const std::pair<std::string, std::string> cases[] = {
        {"one", "one"},
        {"a < b & c > d", "a &#60; b &#38; c &#62; d"},
        {"first\r\nsecond\nthird", "first<BR>second<BR>third"},
        {"<script>alert(1)</script>", "&#60;script&#62;alert(1)&#60;/script&#62;"},
        {"caf\xC3\xA9", "caf&#233;"},
        // Not UTF-8: read as Latin-1.
        {"caf\xE9", "caf&#233;"},
        {"", ""},
    };
    for (const auto& [text, html] : cases)
        EXPECT_EQ(std::string(CTextDrops::PlainTextToHtml(text).c_str()), html) << text;
}

TEST(TextDrops, DraggedTextArrivesAsUtf8) {
    const std::pair<std::vector<BYTE>, std::string> cases[] = {
        {{'h', 'i', 0}, "hi"},
        // UTF-16 with its mark, as browsers drag HTML; a pair, and a lone half replaced.
        {{0xFF, 0xFE, 'h', 0, 0xE9, 0}, "h\xC3\xA9"},
        {{0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}, "\xF0\x9F\x98\x80"},
        {{0xFF, 0xFE, 0x3D, 0xD8, 'x', 0}, "\xEF\xBF\xBDx"},
        {{0xE9, 't', 0xE9}, "\xC3\xA9t\xC3\xA9"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(CTextDrops::DraggedText(bytes), text);
}

TEST(TextDrops, ATextTakesFilesLinksEffectsAndAnchorsButNotObjects) {
    CTextObject text(CRect(0, 0, 100, 20));
    const std::pair<int, DWORD> cases[] = {
        {HEADER_LINK_FOLDER, DROPEFFECT_COPY},
        {HEADER_LINK, DROPEFFECT_COPY},
        {HEADER_EFFECT, DROPEFFECT_COPY},
        {HEADER_ANCHOR_LINK, DROPEFFECT_COPY},
        {HEADER_PAGE_TEMPLATE, DROPEFFECT_COPY},
        {HEADER_OBJECT, DROPEFFECT_COPY},
        {0, DROPEFFECT_NONE},
    };
    for (const auto& [kind, effect] : cases) {
        CDropHeader header;
        header.kind = kind;
        EXPECT_EQ(CPageDropTarget::EffectFor(header, &text, FALSE), effect) << kind;
    }
    // Page objects are dropped beside the text, not into it.
    EXPECT_FALSE(text.AcceptsDropKind(HEADER_OBJECT));
    EXPECT_TRUE(text.AcceptsDropKind(HEADER_LINK));
}

TEST(TextDrops, DraggedHtmlKeepsItsTextAndBreaksAndNothingThatRuns) {
    const std::pair<std::string, std::string> cases[] = {
        {"<b>bold</b> and <i>more</i>", "bold and more"},
        {"<p>one</p><p>two</p>", "one<BR>two"},
        {"a<br>b<BR/>c", "a<BR>b<BR>c"},
        {"<script>alert(1)</script>safe", "safe"},
        {"<SCRIPT type=x>document.write('<b>x</b>')</SCRIPT>after", "after"},
        {"<style>p{color:red}</style><p onclick=\"steal()\">text</p>", "text"},
        {"<a href=\"javascript:alert(1)\">link</a>", "link"},
        {"Tom &amp; Jerry &lt;3", "Tom &amp; Jerry &lt;3"},
        {"line\r\nwrapped", "line wrapped"},
        {"<b>cut", "cut"},
        {"text <unclosed", "text "},
        {"<script>never closed", ""},
    };
    for (const auto& [html, text] : cases)
        EXPECT_EQ(std::string(CTextDrops::HtmlToSafeText(html).c_str()), text) << html;
}
