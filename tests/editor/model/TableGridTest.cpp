/*
 * Tests how objects placed freely on a page become an HTML table. Build gathers the objects' left
 * and top edges, together with 0 and the far right and bottom of the table, into sorted lists; the
 * gaps between neighbouring edges are the columns and rows of a matrix whose cells hold the
 * objects and their spans. Write then turns that matrix into HTML, so Build has to succeed first.
 * Objects that found no place are not written but reported in lists.
 */
#include "ExportTestSupport.h"

#include "editor/model/html/TableGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace exporttest;

namespace {

std::vector<int> Edges(const CWordArray& edges) {
    return std::vector<int>(edges.begin(), edges.end());
}

// The HTML defaults to the name, so finding a name in the output shows that its object was
// written. The page takes over the new object.
CTolvekObj* Add(CTolvekDoc& page, const CRect& rect, const char* name, const char* html = nullptr) {
    auto* object = new CTolvekObj(rect);
    object->SetName(name);
    object->SetHtmlInsideTag(html ? html : name);
    page.InsertObject(object, -1);
    return object;
}

// The number is passed by reference and goes up by one for each object written, which lets the
// tests count objects through it.
std::string Write(CTableGrid& grid, int& number, BOOL center = FALSE) {
    return Written([&](CTextOutStream& out) { grid.Write(out, "out/P", "P/", number, center, ""); });
}

class TableGrid : public ::testing::Test {
protected:
    // The indentation is shared between writers, so it is reset before each test for exact text
    // and after it for whatever runs next.
    void SetUp() override { ResetHtmlIndent(); }
    void TearDown() override { ResetHtmlIndent(); }
    CTolvekDoc m_page;
    CTableGrid m_grid;
};

TEST_F(TableGrid, OneObjectBesideAndBelowEmptyCells) {
    Add(m_page, CRect(10, 20, 110, 70), "A");
    ASSERT_EQ(m_grid.Build(&m_page), 0);
    EXPECT_EQ(Edges(m_grid.GetColumnEdges()), (std::vector<int>{0, 10, 110}));
    EXPECT_EQ(Edges(m_grid.GetRowEdges()), (std::vector<int>{0, 20, 70}));
    const CTableMatrix* matrix = m_grid.GetMatrix();
    ASSERT_EQ(matrix->GetRowCount(), 2);
    ASSERT_EQ(matrix->GetColumnCount(), 2);
    // Cells are addressed by row, then column. Row 1 spans 20 to 70 and column 1 spans 10 to 110,
    // just the object's rectangle.
    EXPECT_TRUE(matrix->GetCell(1, 1)->IsTopLeftCell());
    EXPECT_EQ(matrix->GetCell(1, 1)->GetColSpan(), 1);
    EXPECT_EQ(matrix->GetCell(1, 1)->GetRowSpan(), 1);
    // An empty place still has a cell; it is the object in it that is null.
    EXPECT_EQ(matrix->GetCell(1, 0)->GetObject(), nullptr);

    int number = 4;
    // The leading row has no height and fixes the column widths of 10 and 100 with spacers. The
    // row above the object is empty and gets spacers one pixel high; the object's own row needs
    // none.
    EXPECT_EQ(Write(m_grid, number), "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=110>\r\n"
                                     "\r\n"
                                     "  <TR>\r\n"
                                     "    <TD>\r\n"
                                     "      <IMG SRC=\"SPACER.GIF\" WIDTH=10 BORDER=0 HEIGHT=0>\r\n"
                                     "    </TD>\r\n"
                                     "    <TD>\r\n"
                                     "      <IMG SRC=\"SPACER.GIF\" WIDTH=100 BORDER=0 HEIGHT=0>\r\n"
                                     "    </TD>\r\n"
                                     "  </TR>\r\n"
                                     "\r\n"
                                     "  <TR VALIGN=\"TOP\" ALIGN=\"LEFT\" HEIGHT=20>\r\n"
                                     "    <TD WIDTH=10 HEIGHT=20>\r\n"
                                     "      <IMG SRC=\"SPACER.GIF\" WIDTH=10 HEIGHT=1 BORDER=0>\r\n"
                                     "    </TD>\r\n"
                                     "    <TD WIDTH=100>\r\n"
                                     "      <IMG SRC=\"SPACER.GIF\" WIDTH=100 HEIGHT=1 BORDER=0>\r\n"
                                     "    </TD>\r\n"
                                     "  </TR>\r\n"
                                     "\r\n"
                                     "  <TR VALIGN=\"TOP\" ALIGN=\"LEFT\" HEIGHT=50>\r\n"
                                     "    <TD HEIGHT=50>\r\n"
                                     "    </TD>\r\n"
                                     "    <TD VALIGN=\"TOP\" ALIGN=\"LEFT\" WIDTH=100 HEIGHT=50>\r\n"
                                     "      A\r\n"
                                     "    </TD>\r\n"
                                     "  </TR>\r\n"
                                     "\r\n"
                                     "</TABLE>\r\n"
                                     "\r\n");
    EXPECT_EQ(number, 5);
    EXPECT_TRUE(m_grid.GetLeftOutObjects().IsEmpty());
}

TEST_F(TableGrid, TouchingObjectsShareARowAndSpanTheCellsTheyCover) {
    Add(m_page, CRect(0, 0, 100, 50), "A");
    Add(m_page, CRect(100, 0, 200, 50), "B");
    Add(m_page, CRect(0, 50, 200, 80), "WIDE");
    Add(m_page, CRect(50, 100, 120, 130), "C");
    ASSERT_EQ(m_grid.Build(&m_page), 0);
    // C ends at 120 and WIDE at 80, yet neither value is an edge: right and bottom sides count
    // just where they are the table's outermost, here 200 and 130.
    EXPECT_EQ(Edges(m_grid.GetColumnEdges()), (std::vector<int>{0, 50, 100, 200}));
    EXPECT_EQ(Edges(m_grid.GetRowEdges()), (std::vector<int>{0, 50, 100, 130}));
    const CTableMatrix* m = m_grid.GetMatrix();
    // A covers two columns of the first row, B one; WIDE reaches down to the next top edge.
    EXPECT_EQ(m->GetCell(0, 0)->GetColSpan(), 2);
    EXPECT_EQ(m->GetCell(0, 0)->GetRowSpan(), 1);
    EXPECT_EQ(m->GetCell(0, 2)->GetObject()->GetName(), "B");
    EXPECT_EQ(m->GetCell(1, 0)->GetColSpan(), 3);
    EXPECT_EQ(m->GetCell(2, 0)->GetObject(), nullptr);
    EXPECT_EQ(m->GetCell(2, 0)->GetColSpan(), 1);
    EXPECT_EQ(m->GetCell(2, 1)->GetObject()->GetName(), "C");
    // C runs from 50 to 120 and so reaches into the column from 100 to 200, which makes its span
    // 2. The HTML still gives its own width of 70.
    EXPECT_EQ(m->GetCell(2, 1)->GetColSpan(), 2);

    int number = 1;
    std::string html = Write(m_grid, number);
    EXPECT_EQ(number, 5);
    EXPECT_NE(html.find("<TD VALIGN=\"TOP\" ALIGN=\"LEFT\" WIDTH=100 HEIGHT=50 COLSPAN=2>"),
              std::string::npos);
    EXPECT_NE(html.find("<TD VALIGN=\"TOP\" ALIGN=\"LEFT\" WIDTH=200 HEIGHT=30 COLSPAN=3>"),
              std::string::npos);
    EXPECT_NE(html.find("<TD HEIGHT=30>"), std::string::npos);
    EXPECT_NE(html.find("<TD VALIGN=\"TOP\" ALIGN=\"LEFT\" WIDTH=70 HEIGHT=30 COLSPAN=2>"),
              std::string::npos);
    // Objects fill the whole first row, so it needs no spacer picture; the row of no height before it
    // holds one for each column.
    EXPECT_EQ(html.find("HEIGHT=1 BORDER=0"), std::string::npos);
    // Counts the spacers of the leading row by their HEIGHT=0, which the pattern includes: three
    // columns, three spacers.
    size_t sizers = 0;
    for (size_t at = 0; (at = html.find("BORDER=0 HEIGHT=0>", at)) != std::string::npos; ++at)
        ++sizers;
    EXPECT_EQ(sizers, 3u);
}

TEST_F(TableGrid, EmptyCellsMergeToTheRightExceptInTheFirstRow) {
    // The three objects each fill one cell of a 3 x 3 grid: Y the middle of the first row, W the
    // end of the second, V the start of the third.
    Add(m_page, CRect(10, 0, 20, 10), "Y");
    Add(m_page, CRect(20, 10, 30, 20), "W");
    Add(m_page, CRect(0, 20, 10, 30), "V");
    ASSERT_EQ(m_grid.Build(&m_page), 0);
    const CTableMatrix* m = m_grid.GetMatrix();
    ASSERT_EQ(m->GetColumnCount(), 3);
    ASSERT_EQ(m->GetRowCount(), 3);
    // First row: the empty cells left and right of Y stay apart, each with its spacer.
    EXPECT_EQ(m->GetCell(0, 0)->GetColSpan(), 1);
    EXPECT_EQ(m->GetCell(0, 2)->GetColSpan(), 1);
    // Second row: two empty cells before W become one.
    EXPECT_EQ(m->GetCell(1, 0)->GetColSpan(), 2);
    // A cell merged into its left neighbour stays in the matrix with a span of 0 and gets no tag
    // of its own.
    EXPECT_EQ(m->GetCell(1, 1)->GetColSpan(), 0);
    // Third row: after V, the run reaches the end of the row.
    EXPECT_EQ(m->GetCell(2, 1)->GetColSpan(), 2);
    int number = 1;
    std::string html = Write(m_grid, number);
    // The row's height goes on its first cell. In the second row that is the merged one; in the
    // third it is V's, so the merged cell there has just its span.
    EXPECT_NE(html.find("<TD HEIGHT=10 COLSPAN=2>"), std::string::npos);
    EXPECT_NE(html.find("<TD COLSPAN=2>"), std::string::npos);
    size_t starts = 0, ends = 0;
    for (size_t at = 0; (at = html.find("<TD", at)) != std::string::npos; ++at)
        ++starts;
    for (size_t at = 0; (at = html.find("</TD>", at)) != std::string::npos; ++at)
        ++ends;
    // Seven cells, and the three of the row that sizes the columns.
    EXPECT_EQ(starts, 10u);
    EXPECT_EQ(ends, 10u);
}

TEST_F(TableGrid, CentredTableAndObjectNumbersInRowOrder) {
    // LOW is inserted first but lies lower on the page; the output follows the rows and not the
    // order of insertion.
    Add(m_page, CRect(0, 10, 10, 20), "LOW");
    Add(m_page, CRect(20, 0, 30, 10), "HIGH");
    ASSERT_EQ(m_grid.Build(&m_page), 0);

    int number = 1;
    std::string html = Write(m_grid, number, TRUE);
    // Searching backwards from position 0 can match just at the start, so this tests that the text
    // begins with the table tag.
    EXPECT_EQ(html.rfind("<TABLE BORDER=0 ALIGN=\"CENTER\" CELLSPACING=0 CELLPADDING=0 WIDTH=30>", 0), 0u);
    EXPECT_LT(html.find("HIGH"), html.find("LOW"));
    EXPECT_EQ(number, 3);
}

TEST_F(TableGrid, ObjectsOutOfTheLayoutAddNoEdges) {
    Add(m_page, CRect(0, 0, 50, 50), "KEEP");
    CTolvekObj* merged = Add(m_page, CRect(10, 10, 30, 30), "MERGED");
    // Without this mark the object would add edges at 10. It is skipped on purpose, so it is not
    // reported as left out, and neither is the object of no size.
    merged->SetMergedAway();
    Add(m_page, CRect(0, 0, 0, 0), "EMPTY");
    ASSERT_EQ(m_grid.Build(&m_page), 0);
    EXPECT_EQ(Edges(m_grid.GetColumnEdges()), (std::vector<int>{0, 50}));
    EXPECT_EQ(Edges(m_grid.GetRowEdges()), (std::vector<int>{0, 50}));
    EXPECT_TRUE(m_grid.GetLeftOutObjects().IsEmpty());
}

TEST_F(TableGrid, CoveredAndUnplaceableObjectsAreReported) {
    Add(m_page, CRect(0, 0, 100, 100), "UNDER");
    // Begins in the same cell as UNDER and takes it over. UNDER is no longer written, but its
    // sides still set the table's edges at 100.
    Add(m_page, CRect(0, 0, 40, 40), "OVER");
    // Edges are 16-bit values, in which -20 would turn into 65516 and the 70000 below into 4464,
    // both plausible but wrong places. Such objects are therefore kept out of the edges.
    Add(m_page, CRect(-20, 10, 10, 30), "LEFTOFPAGE");
    Add(m_page, CRect(10, 70000, 20, 70010), "FARDOWN");
    ASSERT_EQ(m_grid.Build(&m_page), 0);
    // Edges stay inside the table: nothing wrapped round from the negative or huge coordinates.
    EXPECT_EQ(Edges(m_grid.GetColumnEdges()), (std::vector<int>{0, 100}));
    EXPECT_EQ(Edges(m_grid.GetRowEdges()), (std::vector<int>{0, 100}));
    auto namesOf = [](const CObList& objects) {
        std::vector<std::string> list;
        for (POSITION pos = objects.GetHeadPosition(); pos;)
            list.push_back(static_cast<CTolvekObj*>(objects.GetNext(pos))->GetName().c_str());
        return list;
    };
    // This list holds both kinds of failure together; the two lists checked next split it by
    // reason.
    EXPECT_EQ(namesOf(m_grid.GetLeftOutObjects()),
              (std::vector<std::string>{"UNDER", "LEFTOFPAGE", "FARDOWN"}));
    // Each also with its reason: covered by another object, or out of the table's coordinates.
    EXPECT_EQ(namesOf(m_grid.GetCoveredObjects()), (std::vector<std::string>{"UNDER"}));
    EXPECT_EQ(namesOf(m_grid.GetOutOfRangeObjects()), (std::vector<std::string>{"LEFTOFPAGE", "FARDOWN"}));
    int number = 1;
    std::string html = Write(m_grid, number);
    EXPECT_EQ(html.find("UNDER"), std::string::npos);
    EXPECT_NE(html.find("OVER"), std::string::npos);
}

TEST_F(TableGrid, EmptyPageAndNoPage) {
    // No page is not an error: the result is 0, though nothing is built. Callers have to ask
    // IsBuilt before they rely on a matrix.
    EXPECT_EQ(m_grid.Build(nullptr), 0);
    EXPECT_FALSE(m_grid.IsBuilt());
    int number = 1;
    // Writing a grid that was not built gives no text at all.
    EXPECT_EQ(Write(m_grid, number), "");
    // A page without objects has one edge each way and so no cells.
    EXPECT_EQ(m_grid.Build(&m_page), 1);
    EXPECT_FALSE(m_grid.IsBuilt());
    EXPECT_EQ(m_grid.GetMatrix(), nullptr);
}

TEST(TableGridEdges, EdgesAreSortedAndUnique) {
    CWordArray edges;
    // Seven values leave five edges, since the second 10 and the second 30 are dropped. 0 and
    // 65535 are the ends of the WORD range.
    for (WORD value : {30, 10, 20, 10, 65535, 0, 30})
        CTableGrid::AddEdge(edges, value);
    EXPECT_EQ(Edges(edges), (std::vector<int>{0, 10, 20, 30, 65535}));
}

TEST(TableMatrix, CellsOutsideOrEmptyAreNull) {
    CTableMatrix matrix(2, 3);
    EXPECT_EQ(matrix.GetCell(0, 0), nullptr);
    auto* cell = new CTableCell;
    // The matrix owns a cell once it is stored, so the test does not delete it.
    matrix.SetCell(1, 2, cell);
    EXPECT_EQ(matrix.GetCell(1, 2), cell);
    // The new cell is allocated while the old one still exists, so the two addresses differ for
    // certain and the comparison below is reliable.
    matrix.SetCell(1, 2, new CTableCell); // the old cell is deleted
    EXPECT_NE(matrix.GetCell(1, 2), cell);
    EXPECT_EQ(matrix.GetCell(2, 0), nullptr);
    EXPECT_EQ(matrix.GetCell(-1, 0), nullptr);
    CTableCell outside;
    // A position outside the matrix is ignored and the cell stays with the caller. This one is on
    // the stack, so the matrix must not delete it.
    matrix.SetCell(5, 5, &outside);
    // With no rows the matrix reports no columns either, although four were asked for.
    CTableMatrix none(0, 4);
    EXPECT_EQ(none.GetRowCount(), 0);
    EXPECT_EQ(none.GetColumnCount(), 0);
}

} // namespace
