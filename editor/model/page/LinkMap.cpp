#include "editor/model/page/LinkMap.h"

#include "editor/model/html/HtmlWriter.h"
#include "editor/model/page/DrawPoly.h"
#include "editor/model/page/DrawRect.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/paths/UniqueId.h"
#include "platform/core/ArchiveCopy.h"

#include "platform/core/Archive.h"
#include "platform/core/TextOutStream.h"

#include <memory>

IMPLEMENT_SERIAL(CLinkMap, CTolvekObj, 0)

CLinkMap::CLinkMap() {
    m_strName = MakeUniqueId("LNKMAP");
}

CLinkMap::CLinkMap(CSize size) : CLinkMap() {
    m_areaDoc.SetLayoutSize(size);
}

CLinkMap::~CLinkMap() {
    m_areaDoc.DeleteAllObjects();
}

void CLinkMap::Serialize(CArchive& ar) {
    CTolvekObj::Serialize(ar);
    if (ar.IsLoading())
        m_areaDoc.DeleteAllObjects();
    m_areaDoc.Serialize(ar);
}

CTolvekObj* CLinkMap::Clone(BOOL) {
    CRect bounds;
    GetBounds(bounds, FALSE);
    auto copy = std::make_unique<CLinkMap>(bounds.Size());
    CopyThroughArchive(*this, *copy, m_pDocument);
    return copy.release();
}

void CLinkMap::SetRect(const CRect& rect) {
    const LONG dx = rect.left - m_rect.left;
    const LONG dy = rect.top - m_rect.top;
    const CObList& areas = m_areaDoc.GetObjectList();
    for (POSITION pos = areas.GetHeadPosition(); pos;)
        if (auto* area = static_cast<CTolvekObj*>(areas.GetNext(pos)))
            area->MoveBy(dx, dy);
    RecalcBounds();
}

BOOL CLinkMap::AddArea(CTolvekObj* area) {
    if (!area)
        return FALSE;
    if (auto* other = DYNAMIC_DOWNCAST(CLinkMap, area)) {
        if (other != this)
            AddAreasFrom(other);
        return FALSE;
    }
    const bool isArea = DYNAMIC_DOWNCAST(CDrawRect, area) || DYNAMIC_DOWNCAST(CDrawPoly, area);
    if (!isArea || !(area->HasLink() || area->HasAnchor() || area->HasSound()))
        return FALSE;
    m_areaDoc.InsertObject(area, -1);
    RecalcBounds();
    return TRUE;
}

void CLinkMap::AddAreasFrom(CLinkMap* other) {
    if (!other)
        return;
    const CObList& areas = other->m_areaDoc.GetObjectList();
    for (POSITION pos = areas.GetHeadPosition(); pos;) {
        auto* area = static_cast<CTolvekObj*>(areas.GetNext(pos));
        if (!area)
            continue;
        std::unique_ptr<CTolvekObj> copy(area->Clone(FALSE));
        if (AddArea(copy.get()))
            copy.release();
    }
}

void CLinkMap::RecalcBounds() {
    CRect all;
    const CObList& areas = m_areaDoc.GetObjectList();
    for (POSITION pos = areas.GetHeadPosition(); pos;) {
        auto* area = static_cast<CTolvekObj*>(areas.GetNext(pos));
        if (!area)
            continue;
        CRect bounds;
        area->GetBounds(bounds, FALSE);
        all.UnionRect(all, bounds);
    }
    m_rect = all;
    m_areaDoc.SetLayoutSize(all.Width(), all.Height());
    m_areaDoc.SetPageSize(all.Width(), all.Height());
}

int CLinkMap::GetAreaContentFlags() const {
    int flags = 0;
    const CObList& areas = m_areaDoc.GetObjectList();
    for (POSITION pos = areas.GetHeadPosition(); pos;) {
        auto* area = static_cast<CTolvekObj*>(areas.GetNext(pos));
        if (!area)
            continue;
        if (area->HasLink())
            flags |= areaHasLink;
        if (area->HasAnchor())
            flags |= areaHasAnchor;
        if (area->HasSound())
            flags |= areaHasSound;
    }
    return flags;
}

void CLinkMap::WriteMap(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl, int mode) {
    const CObList& areas = m_areaDoc.GetObjectList();
    if (areas.IsEmpty())
        return;
    WriteHtmlIndent(out);
    IncHtmlIndent();
    out << "<MAP NAME=\"" << EscapeHtmlAttribute(m_strName) << "\">";
    WriteNewLines(out, 1);
    for (POSITION pos = areas.GetHeadPosition(); pos;) {
        auto* area = static_cast<CTolvekObj*>(areas.GetNext(pos));
        if (!area)
            continue;
        // The area writes as part of the page being exported.
        CTolvekDoc* own = area->GetDocument();
        area->SetDocument(m_pDocument);
        try {
            area->WriteMapArea(out, folderUrl, mode);
            if (area->HasLink() && !area->GetLink()->GetFilePath().IsEmpty())
                CopyLinkedFile(pageFolder, area->GetLink()->GetFilePath(), *area);
        } catch (...) {
            area->SetDocument(own);
            throw;
        }
        area->SetDocument(own);
    }
    DecHtmlIndent();
    WriteHtmlIndent(out);
    out << "</MAP>";
    WriteNewLines(out, 1);
}

void CLinkMap::CopyLinkedFile(const CString& pageFolder, const CString& linkPath, CTolvekObj& area) {
    CString path = linkPath;
    path.Replace("%20", " ");
    area.CopyDownloadFile(pageFolder, path);
}

void CLinkMap::WriteDHTMLObjectContents(CTextOutStream& out, const CString& pageFolder,
                                        const CString& folderUrl, int, const CString&) {
    WriteMap(out, pageFolder, folderUrl, 1);
}

void CLinkMap::WriteTableCellContents(CTextOutStream& out, const CString& pageFolder,
                                      const CString& folderUrl, int, const CString&) {
    WriteMap(out, pageFolder, folderUrl, 0);
}
