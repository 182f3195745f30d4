#include "editor/text/OldTextRecord.h"

#include "editor/model/page/HyperLink.h"
#include "editor/model/page/TolvekDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"

CTextLinkTarget ReadOldRecordLink(CArchive& ar, CTolvekDoc* page) {
    CHyperLink link;
    link.Serialize(ar);
    if (page)
        link.SetDocument(page);
    CTextLinkTarget target;
    target.m_strName = link.GetName();
    target.m_strTitle = link.GetTitle();
    target.m_strPageId = link.GetPageId();
    target.m_strAnchor = link.GetAnchor();
    target.m_strHref = link.GetHref(2);
    target.m_strFilePath = link.GetFilePath();
    target.m_nKind = link.GetKind();
    target.m_bNewWindow = link.GetNewWindow();
    return target;
}

CString ReadOldRichTextRecord(CArchive& ar, CTolvekDoc* page) {
    const DWORD version = page ? page->GetFileVersion() : 53;
    CString html;
    // The record is read whole before it is converted, so a text that is no rich text leaves the archive
    // in step; the page is still refused rather than shown without its text.
    if (!ConvertRichTextRecord(
            ar, version, [page](CArchive& archive) { return ReadOldRecordLink(archive, page); }, html))
        AfxThrowArchiveException(CArchiveException::generic);
    return html;
}
