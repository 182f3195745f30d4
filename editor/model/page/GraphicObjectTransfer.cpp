// Pictures and groups as transfer data: what a drag or copy of one carries and how pasted data becomes a
// picture.
#include "editor/model/page/CompoundObject.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TransferData.h"

#include "platform/core/OleData.h"

COleDataSource* CGraphicObject::GetDataSource(CObject*, int hueShift) {
    CString wizardType = GetWizardType();
    wizardType.Trim();
    if (!wizardType.IsEmpty()) {
        // A gallery picture names its item: a keyword, then its argument after the first blank.
        CString keyword = wizardType;
        CString argument;
        const int blank = wizardType.Find(' ');
        if (blank >= 0) {
            keyword = wizardType.Left(blank);
            argument = wizardType.Mid(blank + 1);
            argument.Trim();
            argument.MakeUpper();
        }
        keyword.MakeUpper();
        CRect rect = GetRemoteFileRect();
        if (rect.IsRectEmpty())
            GetBounds(rect, FALSE);
        // Special objects, effects and page templates carry records the galleries build.
        return CreateGalleryItemDataSource(&GetContentType(), rect, keyword, argument).release();
    }
    CRect bounds;
    GetBounds(bounds, FALSE);
    std::unique_ptr<COleDataSource> source;
    if (GetRemoteFileName().IsEmpty()) {
        CObjectTransferData record(&GetContentType(), bounds, this, hueShift);
        source = record.BuildDataSource();
    } else {
        CGraphicFileTransferData record(&GetContentType(), GetRemoteFileRect(), GetRemoteFileName(),
                                        hueShift);
        source = record.BuildDataSource();
    }
    return source.release();
}

BOOL CGraphicObject::SetImageFromDataObject(COleDataObject* data) {
    if (!data || !data->IsDataAvailable(CF_DIB) || data->IsDataAvailable(CF_PALETTE))
        return FALSE;
    CPackedDIB dib;
    if (!data->GetData(CF_DIB, dib) || !IsPackedDIBComplete(dib))
        return FALSE;
    return SetImageFromDIB(std::move(dib)) == 0;
}

BOOL CanPasteBitmap(COleDataObject* data) {
    return data && (data->IsDataAvailable(CF_BITMAP) ||
                    (data->IsDataAvailable(CF_DIB) && !data->IsDataAvailable(CF_PALETTE)));
}

COleDataSource* CCompoundObject::GetDataSource(CObject*, int) {
    if (GetObjects().IsEmpty())
        return nullptr;
    CRect extent = GetExtent();
    CObjectListTransferData record(const_cast<CObList*>(&GetObjects()), &extent);
    return record.BuildDataSource().release();
}
