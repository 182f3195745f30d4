/*
 * Installs, during static initialization, the service through which page objects end a mouse
 * gesture or run a drag.
 */
#include "editor/view/MouseActionService.h"

#include "editor/view/TolvekViewBase.h"

#include "platform/core/OleData.h"

#include <memory>

namespace {
// Installed for the whole run of the program.
struct Installer {
    CMouseActionService service;
    Installer() { SetMouseActionService(&service); }
    ~Installer() {
        // A different service installed meanwhile stays in place.
        if (GetMouseActionService() == &service)
            SetMouseActionService(nullptr);
    }
} s_installer;
} // namespace

void CMouseActionService::EndMouseAction() {
    if (CTolvekViewBase* view = CTolvekViewBase::GetActivePageView())
        view->PostButtonUp();
}

int CMouseActionService::DoDragDrop(COleDataSource* source) {
    // Owns the source from the start, so it is deleted on return even without a drag service.
    std::unique_ptr<COleDataSource> owned(source);
    IDragSource* drag = GetDragSourceService();
    return owned && drag ? static_cast<int>(drag->DoDragDrop(*owned, TRUE)) : 0;
}
