/*
 * Passes a dropped gallery record to the free function DropGalleryItem and tells the drop target
 * whether the page changed. A static object installs the service at program start.
 */
#include "editor/view/GalleryDropService.h"

#include "editor/model/page/ContentType.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TransferData.h"
#include "editor/view/DropRecord.h"
#include "editor/view/GalleryItemDrop.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/TransferReader.h"
#include "editor/view/UndoHistory.h"

namespace {
CGalleryDropService g_service;
// Defined after g_service, so it is destroyed first. It clears the pointer only if this service is
// still the installed one, leaving a replacement alone.
struct CInstall {
    CInstall() { SetGalleryDrops(&g_service); }
    ~CInstall() {
        if (GetGalleryDrops() == &g_service)
            SetGalleryDrops(nullptr);
    }
} g_install;
} // namespace

BOOL CGalleryDropService::DropGalleryItem(CTolvekViewBase& view, const CDropRecord& record, CPoint point) {
    auto* history = dynamic_cast<CUndoHistory*>(
        view.GetPageDocument() ? view.GetPageDocument()->GetUndoHistory() : nullptr);
    // Kept only to compare addresses after the drop.
    const CUndoAction* before = history ? history->GetLastDone() : nullptr;
    int result = 0;
    if (const CTransferData* item = record.reader ? record.reader->GetGalleryItemData() : nullptr) {
        result = ::DropGalleryItem(item, &view, point);
    } else {
        // A record made by hand: built again from what the drop target read.
        const CContentType type(record.contentCode, record.contentFlags);
        CGalleryItemTransferData made(record.hasContentType ? &type : nullptr, record.header.rect,
                                      record.GetString(0), record.GetString(1));
        result = ::DropGalleryItem(&made, &view, point);
    }
    // A shape answers 0, but its new step makes GetLastDone differ from before, so the result is
    // TRUE.
    return result != 0 || (history && history->GetLastDone() != before);
}

BOOL CGalleryDropService::RunPageWizard(const CDropRecord&) {
    return FALSE;
}
