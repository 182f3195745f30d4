// Font descriptors and their string form, the web-safety classes, the font list's order, default and
// look-ups (built from given faces and from what fontconfig reports), and the shadowed captions.
#include "editor/text/base/FontList.h"
#include "editor/text/base/ShadowedText.h"
#include "platform/core/CString.h"
#include "platform/core/StringTable.h"
#include "platform/gfx/DC.h"
#include "platform/gfx/GdiObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {
// Checks fonts from the single descriptor up to drawn text. A descriptor is built from its string
// form or from a face name with its family bits, and the tests compare its fields and the string
// it writes back. Lists are then built from faces made up here, which fixes their order, default
// and look-ups, before the program's own list is held against what fc-list prints. The last two
// tests draw and measure in memory device contexts and judge the result by pixels and by the
// measured widths.
struct SpecFields {
    int cls, nativeFamily, family, mode;
    const char* face;
};

// A wanted mode of 0 stands for a spec that holds no mode of its own: GetMode(FALSE) must then
// give the same answer as GetMode(TRUE). Any other value is compared as it is.
void ExpectFields(const CFontSpec& spec, const SpecFields& want, const std::string& what) {
    EXPECT_EQ(spec.GetClass(), want.cls) << what;
    EXPECT_EQ(spec.GetFamily(TRUE), want.nativeFamily) << what;
    EXPECT_EQ(spec.GetFamily(FALSE), want.family) << what;
    EXPECT_EQ(spec.GetMode(FALSE), want.mode ? want.mode : spec.GetMode(TRUE)) << what;
    EXPECT_EQ(spec.GetFaceName(), want.face) << what;
}

// The defaults describe an ordinary Western TrueType face, so a row spells out only what makes its
// face special.
CEnumeratedFace Face(const char* name, BYTE pitchAndFamily, bool western = true, bool symbol = false,
                     bool trueType = true) {
    return {name, pitchAndFamily, western, symbol, trueType};
}

// Keeps the list's order, which lets one comparison check both the order and what was left out.
std::vector<std::string> Names(const CFontList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetAt(i)->GetFaceName().str());
    return names;
}

// Asks fontconfig through its command-line tool, independently of the list under test. The pattern
// goes to the shell in single quotes and so must not contain one. If the pipe cannot be opened the
// set is empty, which the caller has to check for.
std::set<std::string> FcListFamilies(const char* pattern) {
    std::set<std::string> families;
    std::string command = std::string("fc-list '") + pattern + "' family";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return families;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        // Every name a font answers to, separated by commas.
        size_t start = 0;
        // One line can name several families: "A,B" gives the two entries "A" and "B". The
        // condition allows start to equal the length, as it does after a closing comma; substr
        // accepts that position and gives an empty name, and the loop then ends at the break.
        while (start <= text.size()) {
            size_t comma = text.find(',', start);
            families.insert(
                text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    ::pclose(pipe);
    return families;
}
} // namespace

// The second character is the class plus one, the third the native family, the fourth the family,
// the fifth the mode, and the rest is the face. "03222Liberation Sans" is thus class 2, both
// families 2 and mode 2. In "0x1y2Face" the x reads as 0 and gives class 3, the y gives family 0,
// and the string is written back as "04102Face".
TEST(FontSpec, StringFormsReadAndWrite) {
    struct Case {
        const char* text;
        SpecFields fields;
        const char* written;
    };
    const Case cases[] = {
        {"01111Times New Roman", {0, 1, 1, 1, "Times New Roman"}, "01111Times New Roman"},
        {"01221Arial", {0, 2, 2, 1, "Arial"}, "01221Arial"},
        {"03222Liberation Sans", {2, 2, 2, 2, "Liberation Sans"}, "03222Liberation Sans"},
        {"04002Odd Face", {3, 0, 0, 2, "Odd Face"}, "04002Odd Face"},
        // Out of range: the mode 5 reads as 0; class digits 9 and 0 give class 3.
        {"03215Courier", {2, 2, 1, 0, "Courier"}, "03210Courier"},
        {"09215Courier", {3, 2, 1, 0, "Courier"}, "04210Courier"},
        {"00215Courier", {3, 2, 1, 0, "Courier"}, "04210Courier"},
        {"01991X", {0, 0, 0, 1, "X"}, "01001X"},
        // Characters that are no digits read as 0.
        {"0x1y2Face", {3, 1, 0, 2, "Face"}, "04102Face"},
        // Too short: the missing positions as non-digits, no face.
        {"012", {0, 2, 0, 0, ""}, "01200"},
        {"", {3, 0, 0, 0, ""}, "04000"},
        {"01111", {0, 1, 1, 1, ""}, "01111"},
        {"01111 Spaced  ", {0, 1, 1, 1, " Spaced  "}, "01111 Spaced  "},
    };
    for (const Case& c : cases) {
        CFontSpec spec(c.text);
        ExpectFields(spec, c.fields, c.text);
        // Writing gives the corrected form, not the input: "012" comes back as "01200", with the
        // missing positions filled by zeros.
        EXPECT_EQ(spec.Format(), c.written) << c.text;
        // What is written reads back as the same spec.
        EXPECT_EQ(CFontSpec(spec.Format()).Format(), spec.Format()) << c.text;
    }
}

// The written digits show the whole decision. Impact is found in the second table, so it has class
// 1, written as 2, then family 5 twice and mode 1: "02551Impact". Liberation Sans is in neither
// table but has a family, which makes it class 2 with mode 2. Odd Face has neither and ends in
// class 3.
TEST(FontSpec, InstalledFacesAreClassifiedByNameAndFamily) {
    struct Case {
        const char* face;
        BYTE pitchAndFamily;
        const char* written;
        COLORREF color;
        BYTE pitchBack;
    };
    const Case cases[] = {
        {"Arial", FF_SWISS | VARIABLE_PITCH, "01221Arial", RGB(0, 0, 0), FF_SWISS},
        {"Times New Roman", FF_ROMAN, "01111Times New Roman", RGB(0, 0, 0), FF_ROMAN},
        {"Courier New", FF_MODERN | FIXED_PITCH, "01331Courier New", RGB(0, 0, 0), FF_MODERN},
        {"Verdana", FF_SWISS, "02221Verdana", RGB(0, 0, 128), FF_SWISS},
        {"Impact", FF_DECORATIVE, "02551Impact", RGB(0, 0, 128), FF_DECORATIVE},
        {"Helvetica", FF_DONTCARE, "02001Helvetica", RGB(0, 0, 128), FF_DONTCARE},
        // Outside the tables a family makes the face cautionary, none makes it a picture.
        {"Liberation Sans", FF_SWISS, "03222Liberation Sans", RGB(192, 128, 0), FF_SWISS},
        {"Zapf Script", FF_SCRIPT, "03442Zapf Script", RGB(192, 128, 0), FF_SCRIPT},
        {"Odd Face", FF_DONTCARE, "04002Odd Face", RGB(128, 0, 0), FF_DONTCARE},
        // Only the exact name counts.
        {"arial", FF_SWISS, "03222arial", RGB(192, 128, 0), FF_SWISS},
        {"Arial ", FF_SWISS, "03222Arial ", RGB(192, 128, 0), FF_SWISS},
        // Pitch bits do not matter, and unknown family bits give no family.
        {"Strange", 0x60 | FIXED_PITCH, "04002Strange", RGB(128, 0, 0), FF_DONTCARE},
    };
    for (const Case& c : cases) {
        CFontSpec spec(c.face, c.pitchAndFamily);
        EXPECT_EQ(spec.Format(), c.written) << c.face;
        EXPECT_EQ(spec.GetClassColor(), c.color) << c.face;
        // Only the family bits come back. Arial goes in with VARIABLE_PITCH and returns plain
        // FF_SWISS, so the pitch cannot be recovered from a spec.
        EXPECT_EQ(spec.GetPitchAndFamily(), c.pitchBack) << c.face;
        // The mode follows from the class alone: 1 for classes 0 and 1, and 2 for classes 2 and 3.
        EXPECT_EQ(spec.GetMode(TRUE), spec.GetClass() >= 2 ? 2 : 1) << c.face;
        // The descriptions have consecutive ids in class order, from 427 for class 0 to 430 for
        // class 3. Renumbering the classes or the strings breaks this; the two texts checked below
        // pin both ends of the range.
        EXPECT_EQ(spec.GetClassDescriptionId(), 427u + static_cast<UINT>(spec.GetClass())) << c.face;
    }
    EXPECT_STREQ(StringTable::Find(427), "This font is from the Web Safe group of fonts.");
    EXPECT_STREQ(StringTable::Find(430),
                 "Use of this font will turn the text object into a graphic on your web page.");

    int family = -1;
    EXPECT_TRUE(IsWebSafeFont("Courier New"));
    EXPECT_FALSE(IsWebSafeFont("Verdana"));
    EXPECT_TRUE(IsReasonablyWebSafeFont("Arial Black"));
    EXPECT_FALSE(IsReasonablyWebSafeFont(nullptr));
    EXPECT_EQ(FamilyFromPitchAndFamily(FF_DECORATIVE | FIXED_PITCH), FONT_FAMILY_FANTASY);
    EXPECT_STREQ(GetGenericFamilyName(FONT_FAMILY_MONOSPACE), "monospace");
    EXPECT_STREQ(GetGenericFamilyName(9), "");
    const FontTableEntry table[] = {{"One", 4}, {"", 0}};
    EXPECT_TRUE(LookupFontTable("One", table, &family));
    EXPECT_EQ(family, 4);
    // The look-up is case-sensitive, and a miss still writes the output: family goes from 4 to 0,
    // so a caller cannot rely on its old value.
    EXPECT_FALSE(LookupFontTable("one", table, &family));
    EXPECT_EQ(family, 0);

    // A copy takes all five fields; copying onto itself changes nothing.
    CFontSpec copy("04002Other");
    // The two specs differ in each of the five fields, so a field left out of the assignment would
    // show in the written form.
    copy = CFontSpec("03215Courier");
    EXPECT_EQ(copy.Format(), "03210Courier");
    CFontSpec& same = copy;
    // Assigns the object to itself through the reference. An assignment that cleared the face
    // before copying it would lose the name here.
    copy = same;
    EXPECT_EQ(copy.Format(), "03210Courier");
}

// Faces sort by class first and then by name, upper case before lower case: Zeta comes before
// alpha within class 2, and Odd follows as class 3 although its name would sort earlier. The two
// long names mark the limit: 31 characters are listed, 32 are not.
TEST(FontList, OrderDefaultAndWhatIsLeftOut) {
    const std::vector<CEnumeratedFace> faces = {
        Face("Zeta", FF_SWISS),
        Face("alpha", FF_ROMAN),
        Face("Verdana", FF_SWISS),
        Face("Times New Roman", FF_ROMAN),
        Face("Arial Black", FF_SWISS),
        Face("Arial", FF_SWISS),
        Face("Odd", FF_DONTCARE),
        // The first report of a face wins.
        Face("Twice", FF_SWISS),
        Face("Twice", FF_ROMAN),
        // Never listed: a symbol face, a name of 32 characters.
        Face("Dingbats", FF_DECORATIVE, true, true),
        Face("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", FF_SWISS),
        // Listed only for a language other than English.
        Face("Eastern", FF_ROMAN, false),
        Face("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", FF_SWISS, true, false, false),
    };
    CFontList english(faces, TRUE);
    EXPECT_EQ(Names(english),
              (std::vector<std::string>{"Arial", "Times New Roman", "Arial Black", "Verdana",
                                        "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "Twice", "Zeta", "alpha", "Odd"}));
    // The default is not simply the first entry, which is Arial here.
    EXPECT_EQ(english.GetDefault()->GetFaceName(), "Times New Roman");
    // FindByName ignores case, unlike FindByPrefix. The sans-serif family shows that the first
    // report of Twice was kept; the second one was FF_ROMAN.
    EXPECT_EQ(english.FindByName("TWICE")->GetFamily(TRUE), FONT_FAMILY_SANS_SERIF);
    EXPECT_EQ(english.FindByName("Dingbats"), nullptr);
    EXPECT_EQ(english.GetAt(-1), nullptr);
    // The position just past the end is answered with null like a negative one, so a caller can
    // test the pointer instead of the index.
    EXPECT_EQ(english.GetAt(english.GetCount()), nullptr);

    CFontList other(faces, FALSE);
    EXPECT_NE(other.FindByName("Eastern"), nullptr);
    // Exactly one more than in English, namely Eastern: the symbol face and the overlong name stay
    // out for either setting.
    EXPECT_EQ(other.GetCount(), english.GetCount() + 1);

    // The font dialog offers the TrueType faces, without regard to case.
    EXPECT_EQ(english.GetTrueTypeFaceNames(),
              (std::vector<CString>{"alpha", "Arial", "Arial Black", "Odd", "Times New Roman", "Twice",
                                    "Verdana", "Zeta"}));
    EXPECT_TRUE(english.IsTrueTypeFace("arial black"));
    // The face is in the list, but it was reported as not TrueType, so the dialog's names leave it
    // out.
    EXPECT_FALSE(english.IsTrueTypeFace("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"));
}

// A prefix that matches nothing gives the list's default, so callers get a face in either case.
// "Arial B" is such a miss when only Arial and Zeta are listed, because the face has to begin with
// the whole prefix. Without Times New Roman the expected default is the first face in sorted
// order: Beta, although Zeta was given first.
TEST(FontList, LookUpsNeverAnswerNothingForTheDefault) {
    struct Case {
        std::vector<CEnumeratedFace> faces;
        const char* defaultFace;
        const char* prefix;
        const char* byPrefix;
    };
    const Case cases[] = {
        {{Face("Arial", FF_SWISS), Face("Arial Black", FF_SWISS), Face("Times New Roman", FF_ROMAN)},
         "Times New Roman",
         "Arial",
         "Arial"}, // the web-safe Arial sorts before Arial Black
        {{Face("Arial", FF_SWISS), Face("Arial Black", FF_SWISS), Face("Times New Roman", FF_ROMAN)},
         "Times New Roman",
         "arial",
         "Times New Roman"}, // case-sensitive; no match gives Times New Roman
        {{Face("Arial", FF_SWISS), Face("Zeta", FF_SWISS)}, "Arial", "Arial B", "Arial"},
        {{Face("Zeta", FF_SWISS), Face("Beta", FF_ROMAN)}, "Beta", "Q", "Beta"},
        {{Face("Zeta", FF_SWISS), Face("Beta", FF_ROMAN)}, "Beta", "", "Beta"},
        {{}, "Times New Roman", "Anything", "Times New Roman"},
    };
    for (const Case& c : cases) {
        CFontList list(c.faces, TRUE);
        // Asserted, not merely expected, because the next line reads through the pointer.
        ASSERT_NE(list.GetDefault(), nullptr);
        EXPECT_EQ(list.GetDefault()->GetFaceName(), c.defaultFace) << c.prefix;
        const CFontSpec* found = list.FindByPrefix(c.prefix);
        ASSERT_NE(found, nullptr) << c.prefix;
        EXPECT_EQ(found->GetFaceName(), c.byPrefix) << c.prefix;
    }
    // An empty list's default is a face that fontconfig always draws.
    CFontList empty(std::vector<CEnumeratedFace>{}, TRUE);
    EXPECT_EQ(empty.GetDefault()->Format(), "01111Times New Roman");
    // The default of an empty list is no entry of it, so it cannot be reached by index.
    EXPECT_EQ(empty.GetCount(), 0);
}

// Depends on the machine: fc-list has to be there, and so do the Liberation and DejaVu families
// looked up by name below.
TEST(FontList, InstalledFacesAreThoseFontconfigReports) {
    const std::set<std::string> scalable = FcListFamilies(":scalable=true");
    // Stops the test when fc-list gave nothing, as the comparisons below would then blame the font
    // list for a missing tool.
    ASSERT_FALSE(scalable.empty());
    ASSERT_GT(theFontList.GetCount(), 0);
    std::set<std::string> listed;
    for (int i = 0; i < theFontList.GetCount(); ++i) {
        const CFontSpec* spec = theFontList.GetAt(i);
        listed.insert(spec->GetFaceName().str());
        if (i > 0) {
            // Strictly less, so this proves more than sorting: two equal neighbours, that is a
            // face listed twice, fail as well.
            EXPECT_LT(theFontList.GetAt(i - 1)->Compare(*spec), 0) << spec->GetFaceName().c_str();
        }
        const std::string name = spec->GetFaceName().str();
        // These three names may be listed without fontconfig reporting a family so called, because
        // other fonts are drawn in their place. For the rest, fc-list has to know the name.
        const bool standIn = name == "Times New Roman" || name == "Arial" || name == "Courier New";
        EXPECT_TRUE(scalable.count(name) || standIn) << name;
    }
    // The web-safe faces stand in through the Liberation fonts the set-up script installs.
    struct Expected {
        const char* face;
        int cls, family;
    };
    const Expected expected[] = {
        {"Times New Roman", 0, FONT_FAMILY_SERIF},      {"Arial", 0, FONT_FAMILY_SANS_SERIF},
        {"Courier New", 0, FONT_FAMILY_MONOSPACE},      {"Liberation Serif", 2, FONT_FAMILY_SERIF},
        {"Liberation Sans", 2, FONT_FAMILY_SANS_SERIF}, {"Liberation Mono", 2, FONT_FAMILY_MONOSPACE},
        {"DejaVu Sans", 2, FONT_FAMILY_SANS_SERIF},     {"DejaVu Sans Mono", 2, FONT_FAMILY_MONOSPACE},
    };
    for (const Expected& e : expected) {
        const CFontSpec* spec = theFontList.FindByName(e.face);
        ASSERT_NE(spec, nullptr) << e.face;
        EXPECT_EQ(spec->GetClass(), e.cls) << e.face;
        EXPECT_EQ(spec->GetFamily(TRUE), e.family) << e.face;
    }
    EXPECT_EQ(theFontList.GetDefault()->Format(), "01111Times New Roman");
    // A null string gives the default face, whereas an empty one gives class 3 with no face,
    // written as "04000".
    EXPECT_EQ(CFontSpec(nullptr).Format(), "01111Times New Roman");
    EXPECT_EQ(theFontList.FindByPrefix("No Such Face")->GetFaceName(), "Times New Roman");
    // Bitmap fonts are never listed.
    for (const std::string& name : FcListFamilies(":scalable=false")) {
        // One family name can have both bitmap and scalable fonts. Such a name may be listed, so
        // only names that exist as bitmaps alone are checked.
        if (!scalable.count(name)) {
            EXPECT_FALSE(listed.count(name)) << name;
        }
    }
}

// Gives the two copies, the text and the background a colour each, so counting pixels by colour
// tells what was drawn. Presence is compared, not amounts, since the copies and the text cover
// parts of each other.
TEST(ShadowedText, CopiesAreDrawnAtTheirOffsetsBehindTheText) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(160, 60, 1, 32, nullptr));
    // Selected before any drawing, as the bitmap is the surface that the fills, the text and
    // GetPixel work on.
    dc.SelectObject(&bitmap);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(240, "Liberation Sans"));
    dc.SelectObject(&font);
    const COLORREF white = RGB(255, 255, 255), red = RGB(255, 0, 0), blue = RGB(0, 0, 255),
                   green = RGB(0, 255, 0);
    // Pixels near a colour: the edges of drawn text are smoothed.
    auto count = [&dc](COLORREF color) {
        int n = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 160; ++x) {
                COLORREF pixel = dc.GetPixel(x, y);
                // Each channel may be off by less than 60. Against red, a pixel of (255, 50, 50)
                // counts and a half-blended (255, 128, 128) does not, which keeps the pure colours
                // apart from each other and from white.
                n += std::abs(GetRValue(pixel) - GetRValue(color)) < 60 &&
                     std::abs(GetGValue(pixel) - GetGValue(color)) < 60 &&
                     std::abs(GetBValue(pixel) - GetBValue(color)) < 60;
            }
        }
        return n;
    };
    struct Case {
        int dx1, dy1, dx2, dy2;
        bool opaque;
        bool red, blue;
    };
    const Case cases[] = {
        {-1, -1, 0, 0, false, true, false}, // the second copy has no offset: not drawn
        {0, 0, 2, 2, false, false, true},
        {-2, -2, 2, 2, false, true, true},
        {-2, -2, 2, 2, true, true, true},
    };
    for (const Case& c : cases) {
        // Wipes the previous row's pixels; a red copy left standing would otherwise be counted for
        // a row that draws none.
        dc.FillSolidRect(0, 0, 160, 60, white);
        dc.SetTextColor(RGB(0, 0, 0));
        // Green can reach the bitmap only as text background, so it shows whether the background
        // mode was respected.
        dc.SetBkColor(green);
        dc.SetBkMode(c.opaque ? OPAQUE : TRANSPARENT);
        EXPECT_TRUE(DrawShadowedText(&dc, 20, 10, "Hill", 4, c.dx1, c.dy1, red, c.dx2, c.dy2, blue));
        EXPECT_EQ(count(red) > 0, c.red) << c.dx1 << c.dx2;
        EXPECT_EQ(count(blue) > 0, c.blue) << c.dx1 << c.dx2;
        EXPECT_GT(count(RGB(0, 0, 0)), 0);
        // The mode and the colour are as they were.
        EXPECT_EQ(dc.GetBkMode(), c.opaque ? OPAQUE : TRANSPARENT);
        EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
        if (c.opaque) {
            // The background covers every copy, and nothing outside them.
            CRect bounds;
            ASSERT_TRUE(GetTextBounds(&dc, "Hill", 4, &bounds, 20, 10));
            // The opaque row shifts its copies by two pixels up and left and two down and right.
            // The background therefore begins at left - 2 and, as right and bottom are exclusive,
            // ends with the pixel at right + 1. Points four pixels out must still be white. Other
            // offsets in that row would need other numbers here.
            EXPECT_EQ(dc.GetPixel(bounds.left - 2, bounds.top - 2), green);
            EXPECT_EQ(dc.GetPixel(bounds.right + 1, bounds.bottom + 1), green);
            EXPECT_EQ(dc.GetPixel(bounds.left - 4, bounds.top), white);
            EXPECT_EQ(dc.GetPixel(bounds.right + 4, bounds.bottom), white);
        } else {
            EXPECT_EQ(count(green), 0);
        }
    }
}

// Text is measured in three parts across: a left part, the inner width and a right part. The outer
// two are negative where a glyph reaches beyond its advance width, so the expected edges have to
// handle both signs.
TEST(ShadowedText, BoundsFollowTheTextAlignment) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(200, "Liberation Serif"));
    dc.SelectObject(&font);
    int height = 0, widths[3];
    ASSERT_TRUE(MeasureTextOverhang(&dc, "fjord", 5, &height, widths));
    CSize extent = dc.GetTextExtent("fjord", 5);
    EXPECT_EQ(height, extent.cy);
    // The three parts add up to the plain text extent whatever their signs, which ties the
    // overhangs to a second, independent measurement.
    EXPECT_EQ(widths[0] + widths[1] + widths[2], extent.cx);
    TEXTMETRIC tm{};
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    struct Case {
        UINT align;
        int left, top; // expected, before the overhangs
    };
    // Right and centre alignment shift by the inner width alone, not by the full extent. With an
    // inner width of 41, centring at 100 starts at 80, since the division drops the half.
    const int inner = widths[1];
    const Case cases[] = {
        {TA_LEFT | TA_TOP, 100, 50},
        {TA_RIGHT | TA_TOP, 100 - inner, 50},
        {TA_CENTER | TA_TOP, 100 - inner / 2, 50},
        {TA_LEFT | TA_BOTTOM, 100, 50 - height},
        {TA_LEFT | TA_BASELINE, 100, 50 - tm.tmAscent},
    };
    for (const Case& c : cases) {
        // GetTextBounds is not passed an alignment, so it has to be set on the device context
        // before the call.
        dc.SetTextAlign(c.align);
        CRect rect;
        ASSERT_TRUE(GetTextBounds(&dc, "fjord", 5, &rect, 100, 50));
        // Only a negative left part moves the edge: with -3 the rectangle starts at 97 for a start
        // of 100, with 2 it stays at 100.
        EXPECT_EQ(rect.left, c.left + std::min(widths[0], 0)) << c.align;
        // The right part counts only when positive. Starting at 100 with parts -3, 60 and -2 the
        // edge is 157; with 4 as the last part it is 161.
        EXPECT_EQ(rect.right, c.left + widths[0] + widths[1] + std::max(widths[2], 0)) << c.align;
        EXPECT_EQ(rect.top, c.top) << c.align;
        EXPECT_EQ(rect.bottom, c.top + height) << c.align;
    }
    // A missing device context is reported as failure, even when there is no rectangle to fill
    // either.
    EXPECT_FALSE(GetTextBounds(nullptr, "x", 1, nullptr, 0, 0));
    CDC none;
    // The object exists but no device context was created in it. The output arguments are valid,
    // so the failure has to come from the context.
    EXPECT_FALSE(MeasureTextOverhang(&none, "x", 1, &height, widths));
}
