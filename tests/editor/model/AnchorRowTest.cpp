/*
 * Checks how the anchors on a page become table rows, and the HTML written for them. Tests place
 * objects with AddAnchored, call BuildAnchorRows and compare the row rectangles from Rows or the
 * text from Table; the last one writes a row made by hand. Built rows stack from 0 down to the
 * page height, with an unnamed filler above the first anchor unless that anchor stands at the top.
 */
#include "ExportTestSupport.h"

#include "editor/model/html/AnchorRow.h"
#include "editor/model/page/HyperLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace exporttest;

namespace {

// Plain copy of a CAnchorRow, so that whole lists compare with == and print readably when a check
// fails.
struct Row {
    std::string name;
    int top, bottom;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{" << row.name << " " << row.top << "-" << row.bottom << "}";
}

class AnchorRows : public ::testing::Test {
protected:
    // The HTML indent outlives a single test; resetting it on both sides keeps the expected
    // leading spaces exact and leaves nothing for the next test.
    void SetUp() override { ResetHtmlIndent(); }
    void TearDown() override { ResetHtmlIndent(); }

    // A null anchor makes an object without a link, which should produce no row.
    CTolvekObj* AddAnchored(int top, const char* anchor) {
        auto* object = new CTolvekObj(CRect(10, top, 60, top + 20));
        if (anchor) {
            auto* link = new CHyperLink;
            link->SetKind(CHyperLink::ANCHOR);
            link->SetName(anchor);
            object->SetAnchor(link);
        }
        m_page.InsertObject(object, -1);
        return object;
    }
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        for (CObject* ob : m_page.GetAnchorRows()) {
            auto* row = static_cast<CAnchorRow*>(ob);
            EXPECT_EQ(row->GetRect().left, 0);
            EXPECT_EQ(row->GetRect().right, 1);
            rows.push_back({row->GetName().c_str(), static_cast<int>(row->GetRect().top),
                            static_cast<int>(row->GetRect().bottom)});
        }
        return rows;
    }
    // Start and rows go together: the start opens the picture's cell, and WriteAnchorRows closes
    // it and the table, even without anchors.
    std::string Table(int width) {
        return Written([&](CTextOutStream& out) {
            m_page.WriteAnchorTableStart(out, width);
            WriteHtmlLine(out, "<IMG>");
            m_page.WriteAnchorRows(out);
        });
    }

    CTolvekDoc m_page; // 780 x 600
};

TEST_F(AnchorRows, NoAnchorsGiveAPlainTable) {
    AddAnchored(50, nullptr);
    m_page.BuildAnchorRows();
    EXPECT_EQ(m_page.GetAnchorRowCount(), 0);
    EXPECT_EQ(Table(200), "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=200>\r\n"
                          "\r\n"
                          "  <TR>\r\n"
                          "    <TD VALIGN=\"TOP\">\r\n"
                          "      <IMG>\r\n"
                          "    </TD>\r\n"
                          "  </TR>\r\n"
                          "\r\n"
                          "</TABLE>\r\n"
                          "\r\n");
}

TEST_F(AnchorRows, OneAnchorCutsThePageIntoAFillerAndItsRow) {
    AddAnchored(100, "middle");
    m_page.BuildAnchorRows();
    EXPECT_EQ(Rows(), (std::vector<Row>{{"", 0, 100}, {"middle", 100, 600}}));
    // The picture's cell spans both rows, and the filler shares the first of them. The spacer
    // heights are the row heights, 100 - 0 and 600 - 100, and the width is 200 plus the one pixel
    // column of anchors.
    EXPECT_EQ(Table(200), "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=201>\r\n"
                          "\r\n"
                          "  <TR>\r\n"
                          "    <TD VALIGN=\"TOP\" ROWSPAN=2>\r\n"
                          "      <IMG>\r\n"
                          "    </TD>\r\n"
                          "    <TD>\r\n"
                          "      <IMG SRC=\"SPACER.GIF\" WIDTH=1 HEIGHT=100 BORDER=0>\r\n"
                          "    </TD>\r\n"
                          "  </TR>\r\n"
                          "\r\n"
                          "  <TR>\r\n"
                          "    <TD>\r\n"
                          "      <A class=a NAME=\"middle\">\r\n"
                          "        <IMG SRC=\"SPACER.GIF\" WIDTH=1 HEIGHT=500 BORDER=0>\r\n"
                          "      </A>\r\n"
                          "    </TD>\r\n"
                          "  </TR>\r\n"
                          "\r\n"
                          "</TABLE>\r\n"
                          "\r\n");
    EXPECT_EQ(GetOpenAnchorCount(), 0);
}

// Anchors go in out of order to show the sorting. Working up from the bottom, e is held to 599, d
// keeps 300, c moves to 299, and each row ends where the next begins.
TEST_F(AnchorRows, RowsFollowTheTopsAndShareEqualOnesInListOrder) {
    AddAnchored(300, "c");
    AddAnchored(0, "a");
    AddAnchored(300, "d");
    AddAnchored(600, "e");
    AddAnchored(100, "b");
    m_page.BuildAnchorRows();
    // Equal tops: the earlier anchor gets the pixel above; a top at the page's bottom gets the last pixel.
    // No filler, since an anchor stands at the top.
    EXPECT_EQ(Rows(),
              (std::vector<Row>{
                  {"a", 0, 100}, {"b", 100, 299}, {"c", 299, 300}, {"d", 300, 599}, {"e", 599, 600}}));
}

// The last of the three keeps 200 and the ones before it step up to 199 and 198, so the filler
// ends at 198 rather than 200.
TEST_F(AnchorRows, ThreeEqualTopsTakeAPixelEachAbove) {
    AddAnchored(200, "x");
    AddAnchored(200, "y");
    AddAnchored(200, "z");
    m_page.BuildAnchorRows();
    // No row turns upside down (a browser would give it a height of its own and make the table taller).
    EXPECT_EQ(Rows(), (std::vector<Row>{{"", 0, 198}, {"x", 198, 199}, {"y", 199, 200}, {"z", 200, 600}}));
    std::string table = Table(50);
    EXPECT_NE(
        table.find("<A class=a NAME=\"x\">\r\n        <IMG SRC=\"SPACER.GIF\" WIDTH=1 HEIGHT=1 BORDER=0>"),
        std::string::npos)
        << table;
}

// A picture cuts the rows at its own height, whatever size the page of its areas has, so the table beside
// it is never taller than the picture.
TEST_F(AnchorRows, RowsEndAtThePicturesHeight) {
    struct Case {
        std::vector<std::pair<int, const char*>> anchors;
        int height;
        std::vector<Row> rows;
    };
    // In the second case c is held to 299 and b to 298, one pixel above it, so a runs from 40 to
    // 298. In the third no filler is needed, and the single pixel goes to a.
    const Case cases[] = {
        {{{40, "a"}, {120, "b"}}, 300, {{"", 0, 40}, {"a", 40, 120}, {"b", 120, 300}}},
        // Anchors at and beyond the bottom take the last pixels, one each.
        {{{40, "a"}, {300, "b"}, {500, "c"}},
         300,
         {{"", 0, 40}, {"a", 40, 298}, {"b", 298, 299}, {"c", 299, 300}}},
        {{{0, "a"}}, 1, {{"a", 0, 1}}},
    };
    for (const Case& c : cases) {
        // The page is shared by all cases, so the anchors of the previous one must go first.
        m_page.DeleteAllObjects();
        for (auto [top, name] : c.anchors)
            AddAnchored(top, name);
        m_page.BuildAnchorRows(c.height);
        EXPECT_EQ(Rows(), c.rows) << c.height;
        int total = 0;
        for (const Row& row : Rows())
            total += row.bottom - row.top;
        // For the first case the sum is 40 + 80 + 180 = 300.
        EXPECT_EQ(total, c.height);
    }
}

// The row is made by hand so that its bottom lies above its top: 10 - 20 gives -10, and the HEIGHT
// attribute is left out while the name is still written.
TEST_F(AnchorRows, NamedRowOfNegativeHeightWritesNoHeight) {
    CAnchorRow row("odd", CRect(0, 20, 1, 10));
    EXPECT_EQ(Written([&](CTextOutStream& out) { m_page.WriteAnchorRow(out, row); }),
              "<TD>\r\n"
              "  <A class=a NAME=\"odd\">\r\n"
              "    <IMG SRC=\"SPACER.GIF\" WIDTH=1 BORDER=0>\r\n"
              "  </A>\r\n"
              "</TD>\r\n");
}

} // namespace
