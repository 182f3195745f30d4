// The page list's rules: which names a page may take (and the message when not), free names, row
// pictures, and where the buttons and the list lie on each side.
#include "editor/shell/PageListRules.h"
#include "editor/shell/DockedBarGeometry.h"

#include "editor/res/StringIds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {
// Other pages' names, compared without case as the list compares them.
std::function<BOOL(const CString&)> UsedBy(std::set<std::string> names) {
    // The set is captured by value because the returned function is used after this call has ended
    // and its parameter is gone.
    return [names](const CString& name) {
        for (const std::string& other : names) {
            if (name.CompareNoCase(other.c_str()) == 0)
                return TRUE;
        }
        return FALSE;
    };
}

TEST(PageListRulesTest, NamesAreCheckedInTheOrderTheMessagesAreGiven) {
    // Only the first rule broken is reported. "..\\secrets" has dots as well as a backslash and
    // gets the message about reserved characters, while "a\\b" gets the one about file names.
    // FALSE with message 0 is a silent refusal, used for an unchanged or empty name; "home" for
    // "Home" is a real change and is allowed.
    struct Case {
        const char* newName;
        const char* oldName;
        BOOL allowed;
        UINT message;
    } cases[] = {
        {"Index.HTM", "Home", FALSE, IDS_PAGE_NAME_INDEX},
        {"INDEX", "Home", FALSE, IDS_PAGE_NAME_INDEX},
        {"index.html", "Home", FALSE, IDS_PAGE_NAME_INDEX},
        {"index", "index", FALSE, IDS_PAGE_NAME_INDEX}, // before the unchanged-name rule
        {"index2", "Home", TRUE, 0},
        {"about.us", "Home", FALSE, IDS_PAGE_NAME_RESERVED_CHARS},
        {"Bob's page", "Home", FALSE, IDS_PAGE_NAME_RESERVED_CHARS},
        {"say \"hi\"", "Home", FALSE, IDS_PAGE_NAME_RESERVED_CHARS},
        {".", "Home", FALSE, IDS_PAGE_NAME_RESERVED_CHARS},
        {"..", "Home", FALSE, IDS_PAGE_NAME_RESERVED_CHARS},
        {"home", "Home", TRUE, 0}, // a change of case only
        {"Home", "Home", FALSE, 0},
        {"", "Home", FALSE, 0}, // a cancelled edit
        {"Contact", "Home", FALSE, IDS_PAGE_NAME_IN_USE},
        {"CONTACT", "Home", FALSE, IDS_PAGE_NAME_IN_USE},
        // Page names become file and folder names.
        {"news/2024", "Home", FALSE, IDS_PAGE_NAME_NOT_A_FILE_NAME},
        {"..\\secrets", "Home", FALSE, IDS_PAGE_NAME_RESERVED_CHARS},
        {"a\\b", "Home", FALSE, IDS_PAGE_NAME_NOT_A_FILE_NAME},
        {"/", "Home", FALSE, IDS_PAGE_NAME_NOT_A_FILE_NAME},
        {"   ", "Home", FALSE, IDS_PAGE_NAME_NOT_A_FILE_NAME},
        {"My Page 2", "Home", TRUE, 0},
        {"Señor Página", "Home", TRUE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newName);
        // The names in use are those of the other pages, so the page's own "Home" is not among
        // them. "contact" is in lower case here to make both "Contact" and "CONTACT" match only
        // when case is ignored.
        CPageNameCheck check = CheckPageName(c.newName, c.oldName, UsedBy({"contact", "About"}));
        EXPECT_EQ(check.m_bAllowed, c.allowed);
        EXPECT_EQ(check.m_nMessageId, c.message);
    }
}

TEST(PageListRulesTest, AFreeNameIsNeverOneInUseHoweverManyAreTaken) {
    // A start of 0 tries the bare base first and then 1, 2 and so on; a higher start begins with
    // that number and skips the bare name. So "News" from 3 with 3 and 4 taken gives "News 5".
    // When the base is replaced by "Untitled" the start is kept: ".." from 2 gives "Untitled 2".
    struct Case {
        const char* base;
        int start;
        std::set<std::string> taken;
        const char* expected;
    } cases[] = {
        {nullptr, 0, {"Untitled", "Untitled 1"}, "Untitled 2"},
        {nullptr, 0, {}, "Untitled"},
        {nullptr, 1, {}, "Untitled 1"},
        {nullptr, 4, {"untitled 4"}, "Untitled 5"},
        {"News", 3, {}, "News 3"},
        {"News", 3, {"News 3", "news 4"}, "News 5"},
        {"News", 0, {"NEWS"}, "News 1"},
        // A base that could not be a file name gives way to "Untitled".
        {"", 0, {}, "Untitled"},
        {"a/b", 0, {}, "Untitled"},
        {"..", 2, {}, "Untitled 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto used = UsedBy(c.taken);
        // UsedBy answers whether a name is taken, whereas the search asks whether it is free,
        // hence the negation.
        EXPECT_EQ(MakeUniquePageName(c.base, c.start, [&](const CString& n) { return !used(n); }),
                  c.expected);
    }
    // Past the first thousand candidates the search goes on.
    std::set<std::string> many{"Untitled"};
    // Takes 1 to 1500 as well as the bare name, 1501 names together, so the first free one is
    // "Untitled 1501".
    for (int i = 1; i <= 1500; ++i)
        many.insert("Untitled " + std::to_string(i));
    int asked = 0;
    CString name = MakeUniquePageName(nullptr, 0, [&](const CString& n) {
        ++asked;
        return many.count(n.str()) == 0 ? TRUE : FALSE;
    });
    EXPECT_EQ(name, "Untitled 1501");
    // One question for the bare name and one for each number from 1 to 1501. A higher count would
    // mean that a candidate was asked about twice.
    EXPECT_EQ(asked, 1502);
}

// The first flag beats the others and gives picture 0; after it the second, third and fourth give
// 2, 3 and 4 in that order. With no flag set the picture is 1, so the numbers do not follow the
// order of the arguments.
TEST(PageListRulesTest, TheHomePageWinsOverTheFramePages) {
    EXPECT_EQ(ChoosePageImage(FALSE, FALSE, FALSE, FALSE), 1);
    EXPECT_EQ(ChoosePageImage(TRUE, FALSE, FALSE, FALSE), 0);
    EXPECT_EQ(ChoosePageImage(TRUE, TRUE, TRUE, TRUE), 0);
    EXPECT_EQ(ChoosePageImage(FALSE, TRUE, TRUE, TRUE), 2);
    EXPECT_EQ(ChoosePageImage(FALSE, FALSE, TRUE, TRUE), 3);
    EXPECT_EQ(ChoosePageImage(FALSE, FALSE, FALSE, TRUE), 4);
}

TEST(PageListRulesTest, ButtonsAndListFollowTheSide) {
    const int w = 100, h = 24;
    // In "left, tall" the first button takes 14 to 38 and the other three stack up from the
    // bottom: 676 to 700, 650 to 674, 624 to 648. The list fills 40 to 622, with gaps of 2
    // throughout. At the top or bottom the buttons form one column and the list starts at 14 + 100
    // + 2 = 116.
    struct Case {
        const char* name;
        DWORD side;
        CRect area;
        CPageListLayout expected;
        CRect content;
    } cases[] = {
        {"left, tall",
         kDockLeft,
         {0, 14, 193, 700},
         {{0, 14, 100, 38}, {0, 624, 100, 648}, {0, 650, 100, 674}, {0, 676, 100, 700}, {0, 40, 193, 622}},
         {0, 14, 193, 700}},
        {"right, short: the list keeps 52 pixels",
         kDockRight,
         {8, 14, 108, 150},
         {{8, 14, 108, 38}, {8, 94, 108, 118}, {8, 120, 108, 144}, {8, 146, 108, 170}, {8, 40, 108, 92}},
         {8, 14, 108, 170}},
        {"left, narrower than a button",
         kDockLeft,
         {0, 14, 60, 700},
         {{0, 14, 100, 38}, {0, 624, 100, 648}, {0, 650, 100, 674}, {0, 676, 100, 700}, {0, 40, 100, 622}},
         {0, 14, 100, 700}},
        {"top",
         kDockTop,
         {14, 3, 1000, 123},
         {{14, 3, 114, 27}, {14, 29, 114, 53}, {14, 55, 114, 79}, {14, 81, 114, 105}, {116, 3, 1000, 123}},
         {14, 3, 1000, 123}},
        {"bottom, low: the list keeps 52 pixels",
         kDockBottom,
         {14, 8, 1000, 38},
         {{14, 8, 114, 32}, {14, 34, 114, 58}, {14, 60, 114, 84}, {14, 86, 114, 110}, {116, 8, 1000, 60}},
         {14, 8, 1000, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // When space is short the layout outgrows its area. In "right, short" the list keeps 40 to
        // 92, which pushes the lower buttons to 94, 120 and 146, so the last ends at 170 although
        // the area ends at 150.
        CPageListLayout l = LayoutPageList(c.side, c.area, w, h);
        EXPECT_EQ(l.m_pageListButton, c.expected.m_pageListButton);
        EXPECT_EQ(l.m_addButton, c.expected.m_addButton);
        EXPECT_EQ(l.m_deleteButton, c.expected.m_deleteButton);
        EXPECT_EQ(l.m_duplicateButton, c.expected.m_duplicateButton);
        EXPECT_EQ(l.m_list, c.expected.m_list);
        // The content rectangle encloses what was laid out, not the area given: it reaches 170 in
        // the short case and widens from 60 to 100 when the area is narrower than a button.
        EXPECT_EQ(GetPageListContentRect(c.side, l), c.content);
    }
    // Its default content is the smallest it takes.
    EXPECT_EQ(GetPageListContentSize(kDockLeft, w, h), CSize(100, 260));
    EXPECT_EQ(GetPageListContentSize(kDockRight, w, h), CSize(100, 260));
    EXPECT_EQ(GetPageListContentSize(kDockTop, w, h), CSize(202, 104));
    // Buttons 10 high need 4 * (10 + 2) = 48, less than the list's 52, so the list decides the
    // height. With 24 it is 4 * 26 = 104 and the buttons decide.
    EXPECT_EQ(GetPageListContentSize(kDockBottom, w, 10), CSize(202, 52));
    // The result is the same 100 by 24 that the layouts above receive as w and h.
    EXPECT_EQ(GetPageListButtonSize(CSize(86, 16)), CSize(100, 24));
}
} // namespace
