// The format record and the editing layer's formatting: what a change asks the layer to do, the undo
// step the layer's report names, and the record filled from the layer's reading of a selection.

#include "editor/text/TextFormatScript.h"
#include "editor/res/CommandIds.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks the exchange between a format record and the scripted editing layer in both directions. A
// record built from a mask and some states becomes the script argument of a change. The layer's
// JSON answers are then turned into an undo step and back into a record. Later groups test the
// JSON readers and the string quoting, the search of a text's HTML for faces of a converted class,
// and an undo step that swaps a text object's whole HTML. The helper here fixes the mask first and
// lets the callback set states afterwards, so a case can also set a state that its mask leaves
// out.
CTextFormatState Change(DWORD mask, const std::function<void(CTextFormatState&)>& set) {
    CTextFormatState s(mask);
    set(s);
    return s;
}

// The argument is compared as one exact string, so the order of its members is part of what is
// checked: bold, italic, underline, and paragraphIndent before back.
TEST(TextFormatScript, ChangesBecomeTheLayersArgument) {
    const struct {
        const char* what;
        CTextFormatState change;
        BOOL ctrl;
        // The bullet choice is passed beside the record, and the bullets member is written from
        // it. With bullets set to 1, Square gives {bullets:'square'} but None, a cancelled choice,
        // gives {}.
        BulletChoice bullets;
        const char* script;
    } cases[] = {
        {"nothing set", CTextFormatState(TFS_ALL), FALSE, BulletChoice::None, "{}"},
        {"bold on", Change(TFS_BOLD, [](auto& s) { s.SetBold(1); }), FALSE, BulletChoice::None, "{bold:1}"},
        {"mixed bold is no request", Change(TFS_BOLD, [](auto& s) { s.SetBold(2); }), FALSE,
         BulletChoice::None, "{}"},
        {"plain text turns all three off",
         Change(TFS_BOLD | TFS_ITALIC | TFS_UNDERLINE,
                [](auto& s) {
                    // State 0 is a request too: it is written as bold:0 and turns the style off.
                    // That differs from a state that was never set, which leaves its member out,
                    // as the first case shows with every mask bit on.
                    s.SetBold(0);
                    s.SetItalic(0);
                    s.SetUnderline(0);
                }),
         FALSE, BulletChoice::None, "{bold:0,italic:0,underline:0}"},
        {"a state outside the mask is not asked for",
         Change(TFS_ITALIC,
                [](auto& s) {
                    // The record stores this state although the mask has no bold bit. The mask is
                    // applied when the script is made, so italic:1 is all that comes out.
                    s.SetBold(1);
                    s.SetItalic(1);
                }),
         FALSE, BulletChoice::None, "{italic:1}"},
        {"colour", Change(TFS_COLOR, [](auto& s) { s.SetColor(RGB(0x12, 0x34, 0xAB), 1); }), FALSE,
         BulletChoice::None, "{color:'#1234ab'}"},
        {"face quoted for the script", Change(TFS_FACE, [](auto& s) { s.SetFaceName("O'Brien Sans", 1); }),
         FALSE, BulletChoice::None, "{face:'O\\'Brien Sans'}"},
        {"size", Change(TFS_SIZE, [](auto& s) { s.SetSize(14, 1); }), FALSE, BulletChoice::None, "{size:14}"},
        {"mixed size is no request", Change(TFS_SIZE, [](auto& s) { s.SetSize(14, 2); }), FALSE,
         BulletChoice::None, "{}"},
        {"centre", Change(TFS_ALIGNMENT, [](auto& s) { s.SetAlignment(ID_FORMAT_ALIGN_CENTER, 1); }), FALSE,
         BulletChoice::None, "{align:'center'}"},
        {"full", Change(TFS_ALIGNMENT, [](auto& s) { s.SetAlignment(ID_FORMAT_ALIGN_FULL, 1); }), FALSE,
         BulletChoice::None, "{align:'justify'}"},
        {"another command aligns left", Change(TFS_ALIGNMENT, [](auto& s) { s.SetAlignment(1234, 1); }),
         FALSE, BulletChoice::None, "{align:'left'}"},
        {"first-line indent", Change(TFS_INDENT, [](auto& s) { s.SetIndentKind(INDENT_FIRST_LINE); }), FALSE,
         BulletChoice::None, "{firstIndent:true}"},
        {"paragraph indent back with Ctrl",
         Change(TFS_INDENT, [](auto& s) { s.SetIndentKind(INDENT_ALL_LINES); }), TRUE, BulletChoice::None,
         "{paragraphIndent:true,back:true}"},
        {"hanging indent steps the paragraph indent",
         Change(TFS_INDENT, [](auto& s) { s.SetIndentKind(INDENT_HANGING); }), FALSE, BulletChoice::None,
         "{paragraphIndent:true}"},
        {"heading larger", Change(TFS_HEADING, [](auto& s) { s.SetHeading(1); }), FALSE, BulletChoice::None,
         "{heading:false}"},
        {"heading smaller with Ctrl", Change(TFS_HEADING, [](auto& s) { s.SetHeading(0); }), TRUE,
         BulletChoice::None, "{heading:true}"},
        {"hyperlink removes links", Change(TFS_HYPERLINK, [](auto& s) { s.SetHyperlink(0); }), FALSE,
         BulletChoice::None, "{unlink:true}"},
        {"square bullets", Change(TFS_BULLETS, [](auto& s) { s.SetBullets(1); }), FALSE, BulletChoice::Square,
         "{bullets:'square'}"},
        {"bullets removed", Change(TFS_BULLETS, [](auto& s) { s.SetBullets(0); }), FALSE,
         BulletChoice::Remove, "{bullets:'remove'}"},
        {"bullets cancelled", Change(TFS_BULLETS, [](auto& s) { s.SetBullets(1); }), FALSE,
         BulletChoice::None, "{}"},
        {"paragraph indent in and out",
         Change(TFS_INCREASE_INDENT | TFS_DECREASE_INDENT,
                [](auto& s) {
                    // Increase is set to 0 and decrease to 1, yet both come out as true. For these
                    // two commands it counts that a state was set, not which one.
                    s.SetIncreaseIndent(0);
                    s.SetDecreaseIndent(1);
                }),
         FALSE, BulletChoice::None, "{indent:true,outdent:true}"},
    };
    // The loop leaves out the fourth argument, so these expectations also hold its default: no
    // whole member.
    for (const auto& c : cases)
        EXPECT_EQ(MakeFormatChangeScript(c.change, c.ctrl, c.bullets), c.script) << c.what;
    // With the fourth argument TRUE, whole:true is written ahead of the attributes, so the same
    // bold change applies to the whole text.
    EXPECT_EQ(MakeFormatChangeScript(Change(TFS_BOLD, [](auto& s) { s.SetBold(1); }), FALSE,
                                     BulletChoice::None, TRUE),
              "{whole:true,bold:1}");
}

// Both halves are needed: a full mask with no state set asks for nothing, and a bullets state
// under a bold mask asks for nothing either. State 0 counts as asking, because removing bullets
// also needs the choice.
TEST(TextFormatScript, BulletsAreAskedForByEitherListAttribute) {
    EXPECT_FALSE(WantsBullets(CTextFormatState(TFS_ALL)));
    EXPECT_TRUE(WantsBullets(Change(TFS_BULLETS, [](auto& s) { s.SetBullets(0); })));
    EXPECT_TRUE(WantsBullets(Change(TFS_NUMBERING, [](auto& s) { s.SetNumbering(1); })));
    EXPECT_FALSE(WantsBullets(Change(TFS_BOLD, [](auto& s) { s.SetBullets(1); })));
}

// The names in the report's "ran" list choose the undo step. A single name gives the step of its
// kind, several kinds share 206, and the list of three gives the general 487. An empty list or an
// unreadable report gives 0, whose text is empty.
TEST(TextFormatScript, TheReportNamesTheUndoStep) {
    const struct {
        // The report may hold a second "ran" inside "base". The case with an empty inner list
        // still gives 206, so the outer list decides.
        const char* report;
        UINT id;
        const char* text;
    } cases[] = {
        {"{\"ran\":[\"face\"]}", 202, "Font Change"},
        {"{\"ran\":[\"color\"]}", 203, "Text Color"},
        {"{\"ran\":[\"indentKind\"]}", 205, "Indentation Change"},
        {"{\"ran\":[\"bold\"]}", 206, "Text Style Change"},
        {"{\"ran\":[\"list\"]}", 206, "Text Style Change"},
        {"{\"ran\":[\"heading\"]}", 206, "Text Style Change"},
        {"{\"ran\":[\"outdent\"]}", 206, "Text Style Change"},
        {"{\"ran\":[\"align\"]}", 207, "Justification Change"},
        {"{\"ran\":[\"size\"]}", 208, "Text Size"},
        {"{\"ran\":[\"hyperlink\"]}", 242, "Remove Links"},
        {"{\"ran\":[\"face\",\"size\",\"bold\"]}", 487, "Font Changes"},
        {"{\"ran\":[]}", 0, ""},
        {"{\"height\":20,\"ran\":[\"bold\"],\"base\":{\"ran\":[]}}", 206, "Text Style Change"},
        {"", 0, ""},
        {"not an answer", 0, ""},
        {"{\"ran\":[\"unclosed", 0, ""},
    };
    // The text is looked up from the expected id, not from the returned one, so a wrong id fails
    // its own check without upsetting the second.
    for (const auto& c : cases) {
        EXPECT_EQ(GetFormatAnswer(c.report), c.id) << c.report;
        EXPECT_STREQ(GetFormatStepText(c.id), c.text) << c.report;
    }
}

// The layer's reading with the given members, the rest as the caret in plain text gives them.
CString Reading(const std::string& members) {
    // The comma is added only when there are members, which keeps the object valid JSON for an
    // empty argument.
    return CString("{\"textLength\":11,\"selLength\":5,\"start\":0,\"end\":5,\"height\":20,\"bold\":0,"
                   "\"italic\":0,\"underline\":0,\"face\":\"Arial\",\"size\":10,\"color\":\"#000000\","
                   "\"align\":\"left\",\"heading\":-1,\"link\":false,\"list\":false" +
                   (members.empty() ? std::string() : "," + members) + "}");
}

TEST(TextFormatScript, TheReadingFillsTheRecord) {
    // The defaults are what the plain reading must give: five characters selected, Arial 10,
    // black, left aligned. A case therefore names just the fields that differ from it.
    struct Expected {
        int bold = 0, italic = 0, underline = 0, hyperlink = 0;
        // One value stands for all of these because they move together in every case: 0 with a
        // selection, -1 with a caret only.
        int others = 0; // first indent, bullets, heading, increase and decrease indent
        UINT alignment = ID_FORMAT_ALIGN_LEFT;
        int alignmentState = 1;
        const char* face = "Arial";
        int faceState = 1;
        int size = 10, sizeState = 1;
        COLORREF color = 0;
        int colorState = 1;
    };
    // Starts from the defaults, applies the case's changes and returns the result by value, so
    // that an expectation can stand inside the table.
    auto with = [](auto set) {
        Expected e;
        set(e);
        return e;
    };
    const struct {
        const char* what;
        std::string members;
        Expected expected;
    } cases[] = {
        {"plain selection", "", Expected{}},
        {"all bold and italic", "\"bold\":1,\"italic\":1", with([](Expected& e) { e.bold = e.italic = 1; })},
        {"some of it bold: mixed", "\"bold\":2,\"underline\":2",
         with([](Expected& e) { e.bold = e.underline = 2; })},
        {"a heading's bold does not count", "\"bold\":1,\"heading\":2", Expected{}},
        {"in a link: underline off, hyperlink on", "\"underline\":1,\"link\":true",
         with([](Expected& e) { e.hyperlink = 1; })},
        {"caret only: paragraph commands undetermined", "\"selLength\":0,\"link\":true,\"bold\":1",
         with([](Expected& e) {
             // Bold is still read at a caret. The paragraph commands go to -1 since selLength is
             // 0, and hyperlink stays 0 although the reading says link:true.
             e.bold = 1;
             e.others = -1;
         })},
        {"centred", "\"align\":\"center\"", with([](Expected& e) { e.alignment = ID_FORMAT_ALIGN_CENTER; })},
        {"justified", "\"align\":\"justify\"", with([](Expected& e) { e.alignment = ID_FORMAT_ALIGN_FULL; })},
        {"paragraphs of several alignments", "\"align\":\"mixed\"", with([](Expected& e) {
             // State 2 means mixed. A value is kept only with state 1, so the alignment falls back
             // to 0 and not to left.
             e.alignment = 0;
             e.alignmentState = 2;
         })},
        {"several faces, sizes and colours", "\"face\":null,\"size\":null,\"color\":null",
         with([](Expected& e) {
             // A null in the reading stands for several values. Each of the three attributes gets
             // state 2 and loses its value; the colour's 0 is already the default.
             e.face = "";
             e.faceState = e.sizeState = e.colorState = 2;
             e.size = 0;
         })},
        {"a colour", "\"color\":\"#ff8000\"", with([](Expected& e) { e.color = RGB(0xFF, 0x80, 0); })},
        {"a colour that is no colour", "\"color\":\"#ff0+00\"", with([](Expected& e) { e.colorState = 2; })},
        {"a size beyond any font", "\"size\":7e84", with([](Expected& e) {
             // 7e84 is a valid JSON number but far outside an int, so it must be refused before
             // any conversion. The state becomes 0, not the 2 that several sizes give.
             e.size = 0;
             e.sizeState = 0;
         })},
        {"a face with a quote", "\"face\":\"O\\\"Neil \\u00e9\"",
         with([](Expected& e) { e.face = "O\"Neil \xC3\xA9"; })},
    };
    for (const auto& c : cases) {
        // Later keys win in the layer's JSON; the reader takes the first, so the case's members go first.
        std::string json = Reading("").str();
        // Dropping the first character removes the default object's opening brace. For bold the
        // text becomes {"bold":1,"italic":1,"textLength":11, and so on, with the default "bold":0
        // further back.
        if (!c.members.empty())
            json = "{" + c.members + "," + json.substr(1);
        // The mask names two attributes, but the checks below cover all of them: a reading sets
        // states outside the mask as well and leaves the mask itself alone.
        CTextFormatState s(TFS_BOLD | TFS_FACE);
        ReadFormatAnswer(CString(json), s);
        const Expected& e = c.expected;
        EXPECT_EQ(s.GetMask(), static_cast<DWORD>(TFS_BOLD | TFS_FACE)) << c.what;
        EXPECT_EQ(s.GetState(TFS_BOLD), e.bold) << c.what;
        EXPECT_EQ(s.GetState(TFS_ITALIC), e.italic) << c.what;
        EXPECT_EQ(s.GetState(TFS_UNDERLINE), e.underline) << c.what;
        EXPECT_EQ(s.GetState(TFS_HYPERLINK), e.hyperlink) << c.what;
        for (DWORD bit : {TFS_BULLETS, TFS_NUMBERING, TFS_HEADING, TFS_INCREASE_INDENT, TFS_DECREASE_INDENT})
            EXPECT_EQ(s.GetState(bit), e.others) << c.what << " bit " << bit;
        // The first indent is a value and not a state, yet it follows the same rule: 0 with a
        // selection, -1 at a caret.
        EXPECT_EQ(s.GetFirstIndent(), e.others) << c.what;
        EXPECT_EQ(s.GetAlignment(), e.alignment) << c.what;
        EXPECT_EQ(s.GetState(TFS_ALIGNMENT), e.alignmentState) << c.what;
        EXPECT_EQ(s.GetFaceName(), e.face) << c.what;
        EXPECT_EQ(s.GetState(TFS_FACE), e.faceState) << c.what;
        EXPECT_EQ(s.GetSize(), e.size) << c.what;
        EXPECT_EQ(s.GetState(TFS_SIZE), e.sizeState) << c.what;
        EXPECT_EQ(s.GetColor(), e.color) << c.what;
        // "#ff0+00" has the length of a colour, but '+' is no hex digit. It must give state 2 with
        // the value 0, not a partly read colour.
        EXPECT_EQ(s.GetState(TFS_COLOR), e.colorState) << c.what;
    }
}

TEST(TextFormatScript, AFailedReadingLeavesTheRecord) {
    // The answers are an empty one, one that reports no text, a single member without the rest,
    // and text that is no JSON. For {"bold":1} the kept face and the italic state are the proof,
    // as bold would be 1 either way.
    for (const char* answer : {"", "{\"none\":true,\"selLength\":0}", "{\"bold\":1}", "garbage"}) {
        CTextFormatState s(TFS_BOLD);
        s.SetBold(1);
        s.SetFaceName("Kept", 1);
        ReadFormatAnswer(answer, s);
        EXPECT_EQ(s.GetState(TFS_BOLD), 1) << answer;
        EXPECT_EQ(s.GetFaceName(), "Kept") << answer;
        EXPECT_EQ(s.GetState(TFS_ITALIC), -1) << answer;
    }
}

TEST(TextFormatScript, JsonReadersTakeTopLevelKeysOnly) {
    // The nested "key" stands before the top-level one, so a reader that merely searched the text
    // for the name would return "nested".
    const CString json = "{\"inner\":{\"key\":\"nested\"},\"text\":\"a \\\"q\\\" \\\\ b\",\"key\":\"top\","
                         "\"n\":-12.5,\"flag\":true,\"list\":[\"x\",\"y\\\"\"],\"nothing\":null}";
    CString s;
    ASSERT_TRUE(ReadJsonString(json, "key", s));
    EXPECT_EQ(s, "top");
    ASSERT_TRUE(ReadJsonString(json, "text", s));
    EXPECT_EQ(s, "a \"q\" \\ b");
    // A null is no string, so it fails just as a missing key does.
    EXPECT_FALSE(ReadJsonString(json, "nothing", s));
    EXPECT_FALSE(ReadJsonString(json, "absent", s));
    double n = 0;
    ASSERT_TRUE(ReadJsonNumber(json, "n", n));
    EXPECT_DOUBLE_EQ(n, -12.5);
    // The key exists but holds a string, and the number reader does not convert it.
    EXPECT_FALSE(ReadJsonNumber(json, "key", n));
    BOOL b = FALSE;
    ASSERT_TRUE(ReadJsonBool(json, "flag", b));
    EXPECT_TRUE(b);
    std::vector<CString> list;
    ASSERT_TRUE(ReadJsonStrings(json, "list", list));
    ASSERT_EQ(list.size(), 2u);
    // The escaped quote belongs to the element and must not end it, or the list would break off
    // inside "y".
    EXPECT_EQ(list[1], "y\"");
    // Cut-off answers never read past their end.
    EXPECT_FALSE(ReadJsonString("{\"key\":\"unclosed", "key", s));
    EXPECT_FALSE(ReadJsonString("{\"key\":\"\\", "key", s));
    EXPECT_FALSE(ReadJsonString("{\"key\":", "key", s));
    EXPECT_FALSE(ReadJsonStrings("{\"list\":[\"a\"", "list", list));
    EXPECT_FALSE(ReadJsonNumber("{\"n\":-", "n", n));
}

TEST(TextFormatScript, ScriptStringsCannotEndEarly) {
    // The quote and the backslash get a backslash in front, and the line break becomes \x0a
    // because a raw one would end the literal. The closing script tag passes through unchanged.
    EXPECT_EQ(QuoteScriptString("a'b\\c\n</script>"), "'a\\'b\\\\c\\x0a</script>'");
    // Bytes of a UTF-8 character are copied as they are, not escaped one by one.
    EXPECT_EQ(QuoteScriptString("caf\xC3\xA9"), "'caf\xC3\xA9'");
}

} // namespace

#include "editor/text/ConvertedFonts.h"
#include "editor/text/base/FontList.h"

namespace {

// A face counts when its class is 2 and yellow is asked for, or its class is 3 and red is asked
// for. Class 0, as for Arial, never counts.
TEST(ConvertedFonts, OnlyFacesOfAConvertedClassCount) {
    const CFontList fonts({{"Arial", 0x20, true, false, true},
                           {"Liberation Sans", 0x20, true, false, true},
                           {"Quirky Display", 0x00, true, false, true}},
                          TRUE);
    // The table below rests on these three classes, so a change in how they are assigned stops the
    // test here. Arial and Liberation Sans have equal numbers and flags, so the name plays a part
    // in the class.
    ASSERT_EQ(fonts.FindByName("Arial")->GetClass(), 0);
    ASSERT_EQ(fonts.FindByName("Liberation Sans")->GetClass(), 2);
    ASSERT_EQ(fonts.FindByName("Quirky Display")->GetClass(), 3);
    const struct {
        const char* html;
        // The two flags choose which classes are looked for, and uses is the expected answer.
        // Names must match in full: face=Quirky is not "Quirky Display". In a style's list of
        // faces the first one is found.
        BOOL yellow, red, uses;
    } cases[] = {
        {"<DIV style=\"FONT-SIZE: 10pt; FONT-FAMILY: Arial\">x</DIV>", TRUE, TRUE, FALSE},
        // The base face is the last property of the wrapper's style: it counts all the same.
        {"<DIV style=\"FONT-SIZE: 10pt; FONT-FAMILY: Quirky Display\">x</DIV>", FALSE, TRUE, TRUE},
        {"<DIV style=\"FONT-SIZE: 10pt; FONT-FAMILY: Quirky Display\">x</DIV>", TRUE, FALSE, FALSE},
        {"<DIV style=\"FONT-FAMILY: Arial; FONT-SIZE: 10pt\"><FONT face=\"Liberation Sans\">x</FONT></DIV>",
         TRUE, FALSE, TRUE},
        {"<DIV style=\"FONT-FAMILY: Arial\"><FONT face=\"Liberation Sans\">x</FONT></DIV>", FALSE, TRUE,
         FALSE},
        {"<FONT face=Arial>a</FONT><FONT face=Quirky>b</FONT>", TRUE, TRUE, FALSE},
        {"<SPAN style=\"FONT-FAMILY: Liberation Sans, sans-serif\">a</SPAN>", TRUE, FALSE, TRUE},
        {"<DIV style=\"FONT-FAMILY: Unknown Face\"><FONT face=\"Not Listed\">x</FONT></DIV>", TRUE, TRUE,
         FALSE},
        {"<FONT face=\"unterminated", TRUE, TRUE, FALSE},
        {"FONT-FAMILY:", TRUE, TRUE, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UsesConvertedFonts(c.html, c.yellow, c.red, fonts), c.uses) << c.html;
}

} // namespace

#include "editor/model/page/TolvekDoc.h"
#include "editor/text/TextChangeAction.h"
#include "editor/text/TextObject.h"

namespace {

TEST(TextFormatUndo, TakingBackABaseChangeRestoresTheText) {
    // The whole-text alignment and colour live in the wrapper; before the change it named neither.
    CTolvekDoc page;
    auto* text = new CTextObject(CRect(0, 0, 100, 20));
    page.InsertObject(text, -1);
    const CString plain = "<DIV style=\"FONT-SIZE: 10pt; FONT-FAMILY: Arial\">a</DIV>";
    const CString changed = "<DIV style=\"FONT-SIZE: 10pt; FONT-FAMILY: Arial; TEXT-ALIGN: center; COLOR: "
                            "#fefefe\"><B>a</B></DIV>";
    text->LoadHTML(plain);
    // Each side of the step is the HTML with its rectangle. The rectangle is the same in both, so
    // whatever differs after Do or Undo comes from the text.
    CTextChangeAction step("Font Changes", text, {plain, text->GetRect()}, {changed, text->GetRect()});
    step.Do(&page);
    EXPECT_EQ(text->GetHTML(), changed);
    EXPECT_EQ(text->GetTextAlign(), "center");
    step.Undo(&page);
    EXPECT_EQ(text->GetHTML(), plain);
    // Alignment and colour are read from the wrapper's style. Undo must therefore clear them along
    // with the text: the alignment is empty again and the colour is 0, not the #fefefe of the
    // changed text.
    EXPECT_EQ(text->GetTextAlign(), "");
    EXPECT_EQ(text->GetTextColor(), 0u);
    // Doing the step a second time shows that Undo left it able to run again.
    step.Do(&page);
    EXPECT_EQ(text->GetHTML(), changed);
}

} // namespace
