#pragma once
// The layout table of a page built with HTML tables: every distinct left and top edge of an object
// becomes a column or row boundary, each cell takes the topmost object over it, each object stands in
// the cell at its top-left corner spanning the cells it covers, and runs of empty cells are merged. The
// grid then writes itself as TABLE, TR and TD elements, each object writing its own HTML into its cell.

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

#include <vector>

class CTextOutStream;
class CTolvekDoc;
class CTolvekObj;

class CTableCell : public CObject {
public:
    CTolvekObj* GetObject() const { return m_pObject; }
    void SetObject(CTolvekObj* object) { m_pObject = object; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    int GetRowSpan() const { return m_nRowSpan; }
    void SetRowSpan(int span) { m_nRowSpan = span; }
    // 0 marks an empty cell merged into the empty cell to its left.
    int GetColSpan() const { return m_nColSpan; }
    void SetColSpan(int span) { m_nColSpan = span; }
    // The cell holds the top-left corner of its object's layout rectangle.
    BOOL IsTopLeftCell() const;

private:
    CTolvekObj* m_pObject = nullptr;
    CRect m_rect;
    int m_nRowSpan = 1;
    int m_nColSpan = 1;
};

class CTableMatrix : public CObject {
public:
    // With both counts above 0 the rows are made, every place empty; when memory runs out both counts
    // become 0.
    CTableMatrix(int rows, int columns);
    ~CTableMatrix() override;
    CTableMatrix(const CTableMatrix&) = delete;
    CTableMatrix& operator=(const CTableMatrix&) = delete;

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nColumns; }
    // Null outside the matrix or for an empty place.
    CTableCell* GetCell(int row, int column) const;
    // Deletes the cell already there and keeps the new one; an index outside the matrix or a null cell is
    // ignored (the cell stays the caller's).
    void SetCell(int row, int column, CTableCell* cell);

private:
    int m_nRows = 0;
    int m_nColumns = 0;
    std::vector<std::vector<CTableCell*>> m_rows;
};

class CTableGrid : public CObject {
public:
    CTableGrid() = default;
    ~CTableGrid() override;
    CTableGrid(const CTableGrid&) = delete;
    CTableGrid& operator=(const CTableGrid&) = delete;

    void Clear();
    // 0 on success (also for a null page, which builds nothing), 1 when the grid could not be made.
    int Build(CTolvekDoc* page);
    // Writes the table; nothing unless built. The running object number counts every object written.
    void Write(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl, int& number,
               BOOL center, const CString& siteAddress);

    BOOL IsBuilt() const { return m_bBuilt; }
    const CTableMatrix* GetMatrix() const { return m_pMatrix; }
    const CWordArray& GetRowEdges() const { return m_rowEdges; }
    const CWordArray& GetColumnEdges() const { return m_columnEdges; }
    // The objects the table cannot show, in drawing order: those whose top-left cell another object
    // covers, and those that lie outside the coordinates a table edge can hold. Objects merged into
    // another object's picture are not among them. The two kinds also each on their own.
    const CObList& GetLeftOutObjects() const { return m_leftOut; }
    const CObList& GetCoveredObjects() const { return m_covered; }
    const CObList& GetOutOfRangeObjects() const { return m_leftOutOfRange; }

    // Inserts the value into the sorted array unless it is there; CMemoryException passes on.
    static void AddEdge(CWordArray& edges, WORD value);

private:
    // The topmost object over the cell that takes part in the layout.
    CTolvekObj* ObjectAt(const CRect& rect) const;
    bool TakesPart(const CTolvekObj* object) const;
    bool IsOutOfRange(const CTolvekObj* object) const;

    CTableMatrix* m_pMatrix = nullptr;
    CWordArray m_rowEdges;
    CWordArray m_columnEdges;
    CTolvekDoc* m_pPage = nullptr;
    BOOL m_bBuilt = FALSE;
    CObList m_outOfRange;
    CObList m_leftOut;
    CObList m_covered;
    CObList m_leftOutOfRange;
};
