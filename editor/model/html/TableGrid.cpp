/*
 * Turns the free positions of a page's objects into an HTML table. Build collects the sorted
 * edges, makes one cell between each pair of neighbouring edges, gives the cells their objects,
 * and then works out the spans; each step reads what the one before it stored. Write only walks
 * the finished matrix and changes nothing in it. The cells hold plain pointers to the page's
 * objects, so those must stay alive until the grid is cleared, built anew or no longer used.
 */
#include "editor/model/html/TableGrid.h"

#include "editor/model/html/HtmlWriter.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/res/StringIds.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StringTable.h"

#include <algorithm>
#include <new>
#include <unordered_set>

namespace {
constexpr LONG kLargestEdge = 0xFFFF;

CTolvekObj* AsObject(CObject* ob) {
    return static_cast<CTolvekObj*>(ob);
}

// Table edges are 16-bit values; an object reaching outside them cannot be given cells.
bool FitsEdges(const CTolvekObj* object) {
    CRect bounds;
    object->GetBounds(bounds, TRUE);
    return bounds.left >= 0 && bounds.top >= 0 && bounds.right <= kLargestEdge &&
           bounds.bottom <= kLargestEdge;
}

// The object the export adds for a page with a single text; it is not the user's.
bool IsExportHelper(const CTolvekObj* object) {
    return object->GetGroupName() == "DummyTextObject";
}
} // namespace

// Build makes an edge of the left and top of each object that takes part, so an object's corner
// can match a cell's corner exactly and no tolerance is needed.
BOOL CTableCell::IsTopLeftCell() const {
    if (!m_pObject)
        return FALSE;
    CRect bounds;
    m_pObject->GetBounds(bounds, TRUE);
    return bounds.TopLeft() == m_rect.TopLeft();
}

CTableMatrix::CTableMatrix(int rows, int columns) {
    if (rows <= 0 || columns <= 0)
        return;
    try {
        m_rows.assign(static_cast<size_t>(rows),
                      std::vector<CTableCell*>(static_cast<size_t>(columns), nullptr));
        // The counts are set only after the rows exist, so GetCell never indexes rows that were
        // not made.
        m_nRows = rows;
        m_nColumns = columns;
    } catch (const std::bad_alloc&) {
        m_rows.clear();
        m_nRows = m_nColumns = 0;
    }
}

// The matrix owns its cells but not the objects they point to.
CTableMatrix::~CTableMatrix() {
    for (auto& row : m_rows)
        for (CTableCell* cell : row)
            delete cell;
}

CTableCell* CTableMatrix::GetCell(int row, int column) const {
    if (row < 0 || row >= m_nRows || column < 0 || column >= m_nColumns)
        return nullptr;
    return m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void CTableMatrix::SetCell(int row, int column, CTableCell* cell) {
    if (!cell || row < 0 || row >= m_nRows || column < 0 || column >= m_nColumns)
        return;
    CTableCell*& place = m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
    // Putting the same cell back in its place must not delete it, as the place would then point to
    // freed memory.
    if (place != cell)
        delete place;
    place = cell;
}

CTableGrid::~CTableGrid() {
    delete m_pMatrix;
}

void CTableGrid::Clear() {
    delete m_pMatrix;
    // Set to null because the grid stays in use after Clear, and a later Clear or the destructor
    // deletes the pointer again.
    m_pMatrix = nullptr;
    m_rowEdges.RemoveAll();
    m_columnEdges.RemoveAll();
    m_pPage = nullptr;
    m_bBuilt = FALSE;
    m_outOfRange.RemoveAll();
    m_leftOut.RemoveAll();
    m_covered.RemoveAll();
    m_leftOutOfRange.RemoveAll();
}

// Finds the first edge not below the value and inserts there: 120 goes into 0, 50, 200 at index 2.
// Because equal values are dropped, neighbouring edges differ and no row or column has zero size.
void CTableGrid::AddEdge(CWordArray& edges, WORD value) {
    auto it = std::lower_bound(edges.begin(), edges.end(), value);
    if (it != edges.end() && *it == value)
        return;
    try {
        edges.InsertAt(static_cast<int>(it - edges.begin()), value);
    } catch (const std::bad_alloc&) {
        // Turned into the platform's memory exception, the one type callers of this function have
        // to expect.
        AfxThrowMemoryException();
    }
}

// The answer is complete only after Build's first pass over the objects has filled the list.
bool CTableGrid::IsOutOfRange(const CTolvekObj* object) const {
    for (POSITION pos = m_outOfRange.GetHeadPosition(); pos;)
        if (m_outOfRange.GetNext(pos) == object)
            return true;
    return false;
}

// The export's empty helper text takes no cell: it would stand inside the cells of the object under it.
bool CTableGrid::TakesPart(const CTolvekObj* object) const {
    return !object->IsMergedAway() && !IsExportHelper(object) && !IsOutOfRange(object);
}

CTolvekObj* CTableGrid::ObjectAt(const CRect& rect) const {
    const CObList& objects = m_pPage->GetObjectList();
    // Goes from the tail because later objects are drawn over earlier ones, so the first hit is
    // the topmost.
    for (POSITION pos = objects.GetTailPosition(); pos;) {
        CTolvekObj* object = AsObject(objects.GetPrev(pos));
        if (!object)
            break;
        if (TakesPart(object) && object->Intersects(rect, TRUE))
            return object;
    }
    return nullptr;
}

int CTableGrid::Build(CTolvekDoc* page) {
    Clear();
    if (!page)
        return 0;
    m_pPage = page;
    const CObList& objects = page->GetObjectList();
    try {
        CRect all;
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            CTolvekObj* object = AsObject(objects.GetNext(pos));
            if (!object)
                continue;
            // Sorted out first, since the casts to WORD further down would wrap: a left edge of -1
            // would become 65535.
            if (!FitsEdges(object)) {
                m_outOfRange.AddTail(object);
                continue;
            }
            CRect rect = object->GetRect();
            rect.NormalizeRect();
            all.UnionRect(all, rect);
        }
        // The table starts at the page's origin, so the space left of and above the objects
        // becomes empty cells.
        all.left = 0;
        all.top = 0;
        AddEdge(m_columnEdges, 0);
        // The range check above looked at GetBounds while this extent comes from GetRect, so it is
        // clamped on its own before the cast.
        AddEdge(m_columnEdges, static_cast<WORD>(std::clamp<LONG>(all.right, 0, kLargestEdge)));
        AddEdge(m_rowEdges, 0);
        AddEdge(m_rowEdges, static_cast<WORD>(std::clamp<LONG>(all.bottom, 0, kLargestEdge)));
        // Only left and top edges are added. With objects at 10 to 60 and 100 to 150 the column
        // edges are 0, 10, 100 and 150, so the first object's cell runs on to 100.
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            CTolvekObj* object = AsObject(objects.GetNext(pos));
            if (!object || !TakesPart(object))
                continue;
            CRect bounds;
            object->GetBounds(bounds, TRUE);
            AddEdge(m_columnEdges, static_cast<WORD>(bounds.left));
            AddEdge(m_rowEdges, static_cast<WORD>(bounds.top));
        }

        // There is one cell fewer than there are edges. A page without objects has the single edge
        // 0 both ways, hence no rows or columns, and Build answers 1.
        const int rows = m_rowEdges.GetSize() - 1;
        const int columns = m_columnEdges.GetSize() - 1;
        m_pMatrix = new CTableMatrix(rows, columns);
        if (m_pMatrix->GetRowCount() <= 0 || m_pMatrix->GetColumnCount() <= 0) {
            Clear();
            return 1;
        }
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < columns; ++j) {
                auto* cell = new CTableCell;
                cell->SetRect(
                    CRect(m_columnEdges[j], m_rowEdges[i], m_columnEdges[j + 1], m_rowEdges[i + 1]));
                m_pMatrix->SetCell(i, j, cell);
            }
        }
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j) {
                CTableCell* cell = m_pMatrix->GetCell(i, j);
                cell->SetObject(ObjectAt(cell->GetRect()));
            }

        // Each object spans the cells it covers to the right of and below its top-left cell.
        std::unordered_set<const CTolvekObj*> placed;
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < columns; ++j) {
                CTableCell* cell = m_pMatrix->GetCell(i, j);
                if (!cell->IsTopLeftCell())
                    continue;
                CTolvekObj* object = cell->GetObject();
                placed.insert(object);
                int colSpan = 1;
                // Spans are counted along the corner cell's own row and column. An object holding
                // cells (1,1), (1,2) and (2,1) gets a column span of 2 and a row span of 2.
                while (j + colSpan < columns && m_pMatrix->GetCell(i, j + colSpan)->GetObject() == object)
                    ++colSpan;
                int rowSpan = 1;
                while (i + rowSpan < rows && m_pMatrix->GetCell(i + rowSpan, j)->GetObject() == object)
                    ++rowSpan;
                cell->SetColSpan(colSpan);
                cell->SetRowSpan(rowSpan);
            }
        }

        // Empty cells below the first row merge to the right; the first row keeps every column's width.
        for (int i = 1; i < rows; ++i) {
            for (int j = 0; j < columns;) {
                CTableCell* first = m_pMatrix->GetCell(i, j);
                if (first->GetObject() || first->GetColSpan() <= 0) {
                    ++j;
                    continue;
                }
                int k = j + 1;
                // With columns 1 to 3 of a row empty, column 1 gets a span of 3, columns 2 and 3
                // get 0, and the search goes on at column 4.
                for (; k < columns && !m_pMatrix->GetCell(i, k)->GetObject(); ++k)
                    m_pMatrix->GetCell(i, k)->SetColSpan(0);
                first->SetColSpan(k - j);
                j = k;
            }
        }

        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            CTolvekObj* object = AsObject(objects.GetNext(pos));
            if (!object || object->IsMergedAway() || IsExportHelper(object))
                continue;
            CRect bounds;
            object->GetBounds(bounds, TRUE);
            // An object without area has nothing to show, so it is not reported as left out.
            if (bounds.IsRectEmpty())
                continue;
            // An object is in this set when some cell matched its top-left corner; Write gives
            // HTML to just these objects.
            if (placed.count(object))
                continue;
            m_leftOut.AddTail(object);
            (IsOutOfRange(object) ? m_leftOutOfRange : m_covered).AddTail(object);
        }
    } catch (const CMemoryException&) {
        // Drops the half-made matrix and edges, so after a failure the grid is as empty as a new
        // one.
        Clear();
        return 1;
    } catch (const std::bad_alloc&) {
        Clear();
        return 1;
    }
    // Set last, so Write puts out nothing for a grid whose build did not reach the end.
    m_bBuilt = TRUE;
    return 0;
}

void CTableGrid::Write(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl, int& number,
                       BOOL center, const CString& siteAddress) {
    if (!m_bBuilt || !m_pMatrix)
        return;
    const int rows = m_pMatrix->GetRowCount();
    const int columns = m_pMatrix->GetColumnCount();
    int width = 0;
    // The first row has a cell for each column, so the sum of its widths is the last column edge.
    for (int j = 0; j < columns; ++j)
        width += m_pMatrix->GetCell(0, j)->GetRect().Width();
    WriteTableStart(out, 0, 0, 0, width, nullptr, center);
    // Every column and row gets its size of its own: the first row and column cannot give it where an
    // object stands in them. A row of no height holds a spacer of each column's width, so no column can
    // be narrower than its width and a browser never shares an object's width out over the columns it
    // spans; every row states its height.
    WriteTrStart(out, 0, 0);
    for (int j = 0; j < columns; ++j) {
        WriteTdStart(out, FALSE, 0, 0, 0, 0, 1, 1);
        WriteHtmlIndent(out);
        WriteImgTag(out, LoadStringById(IDS_SPACER_GIF), nullptr, nullptr,
                    static_cast<int>(m_pMatrix->GetCell(0, j)->GetRect().Width()), 0, 0, nullptr, nullptr,
                    "HEIGHT=0");
        WriteNewLines(out, 1);
        WriteTdEnd(out);
    }
    WriteTrEnd(out);
    for (int i = 0; i < rows; ++i) {
        WriteTrStart(out, HTML_ALIGN_TOP, HTML_ALIGN_LEFT, m_pMatrix->GetCell(i, 0)->GetRect().Height());
        for (int j = 0; j < columns; ++j) {
            CTableCell* cell = m_pMatrix->GetCell(i, j);
            // Two kinds of cells are written: an object's corner cell and the first cell of an
            // empty run. The others already lie under a span, and a TD for them would push the
            // rest of the row to the right.
            if (cell->IsTopLeftCell()) {
                CTolvekObj* object = cell->GetObject();
                CRect own;
                object->GetBounds(own, FALSE);
                WriteTdStart(out, FALSE, HTML_ALIGN_TOP, HTML_ALIGN_LEFT, own.Width(), own.Height(),
                             cell->GetColSpan(), cell->GetRowSpan());
                // The number belongs to the caller and goes on from table to table: starting at 5,
                // three objects get 5, 6 and 7, and the caller finds 8.
                const int n = number++;
                object->WriteTableCellWrapper(out, pageFolder, folderUrl, n, siteAddress);
                WriteTdEnd(out);
            } else if (!cell->GetObject() && cell->GetColSpan() > 0) {
                const CRect& rect = cell->GetRect();
                // An empty cell states its width only in the first row and its height only in the
                // first column; elsewhere 0 is passed.
                WriteTdStart(out, FALSE, 0, 0, i == 0 ? rect.Width() : 0, j == 0 ? rect.Height() : 0,
                             cell->GetColSpan(), cell->GetRowSpan());
                if (i == 0) {
                    WriteHtmlIndent(out);
                    WriteSpacerImg(out, rect.Width(), 1);
                    WriteNewLines(out, 1);
                }
                WriteTdEnd(out);
            }
        }
        WriteTrEnd(out);
    }
    WriteTableEnd(out);
}
