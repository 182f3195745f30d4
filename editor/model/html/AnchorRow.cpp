// The anchor rows of a page: a table beside a picture whose second column, one pixel wide, is cut into
// one row per anchor, each starting at the height of its object, so a jump to the anchor scrolls there.

#include "editor/model/html/AnchorRow.h"

#include "editor/model/html/HtmlWriter.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"

#include <algorithm>
#include <memory>

void CTolvekDoc::CollectAnchorRows(const CObList& objects) {
    CObArray& rows = GetAnchorRows();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        auto* object = static_cast<CTolvekObj*>(objects.GetNext(pos));
        if (!object || !object->HasAnchor())
            continue;
        CRect bounds;
        object->GetBounds(bounds, FALSE);
        auto row = std::make_unique<CAnchorRow>(object->GetAnchorName(), bounds);
        // After the last row (from the end) whose top is not below the new one: equal tops keep list order.
        int at = rows.GetSize();
        while (at > 0 && static_cast<CAnchorRow*>(rows[at - 1])->GetRect().top > bounds.top)
            --at;
        rows.InsertAt(at, row.get());
        row.release();
    }
}

void CTolvekDoc::BuildAnchorRows() {
    BuildAnchorRows(GetPageSize().cy);
}

void CTolvekDoc::BuildAnchorRows(LONG bottom) {
    ClearAnchorRows();
    if (GetObjectList().IsEmpty())
        return;
    CollectAnchorRows(GetObjectList());
    CObArray& rows = GetAnchorRows();
    if (rows.IsEmpty())
        return;
    for (int i = rows.GetSize() - 1; i >= 0; --i) {
        auto* row = static_cast<CAnchorRow*>(rows[i]);
        // A row starting at or below the next one's top takes the pixel above it: the rows stay one
        // strip after another and together never taller than the height they cut.
        LONG top = std::min(row->GetRect().top, std::max<LONG>(bottom - 1, 0));
        row->SetRect(CRect(0, top, 1, bottom));
        bottom = top;
    }
    if (bottom > 0) {
        auto filler = std::make_unique<CAnchorRow>(CString(), CRect(0, 0, 1, bottom));
        rows.InsertAt(0, filler.get());
        filler.release();
    }
}

void CTolvekDoc::WriteAnchorTableStart(CTextOutStream& out, int pictureWidth) {
    const int rows = GetAnchorRowCount();
    WriteTableStart(out, 0, 0, 0, rows > 0 ? pictureWidth + 1 : pictureWidth, nullptr, FALSE);
    WriteTrStart(out, 0, 0);
    // The picture's cell spans every anchor row, the picture at its top as the rows measure from there.
    WriteTdStart(out, FALSE, HTML_ALIGN_TOP, 0, 0, 0, 1, rows > 0 ? rows : 1);
}

void CTolvekDoc::WriteAnchorRows(CTextOutStream& out) {
    WriteTdEnd(out);
    CObArray& rows = GetAnchorRows();
    if (!rows.IsEmpty())
        WriteAnchorRow(out, *static_cast<CAnchorRow*>(rows[0]));
    WriteTrEnd(out);
    for (int i = 1; i < rows.GetSize(); ++i) {
        WriteTrStart(out, 0, 0);
        WriteAnchorRow(out, *static_cast<CAnchorRow*>(rows[i]));
        WriteTrEnd(out);
    }
    WriteTableEnd(out);
}

void CTolvekDoc::WriteAnchorRow(CTextOutStream& out, const CAnchorRow& row) {
    WriteTdStart(out, FALSE, 0, 0, 0, 0, 1, 1);
    const bool named = !row.GetName().IsEmpty();
    if (named)
        WriteAnchorStart(out, TRUE, nullptr, nullptr, row.GetName(), nullptr, nullptr);
    WriteHtmlIndent(out);
    WriteSpacerImg(out, row.GetRect().Width(), row.GetRect().Height());
    WriteNewLines(out, 1);
    if (named)
        WriteAnchorEnd(out, TRUE);
    WriteTdEnd(out);
}
