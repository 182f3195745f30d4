/*
 * Makes the project from its runtime class name, or an empty one when the class is unknown or is
 * no ISiteProject.
 */
#include "editor/shell/SiteProjectFactory.h"

#include "editor/model/paths/EmptySiteProject.h"
#include "platform/core/Object.h"

std::unique_ptr<ISiteProject> CreateSiteProject() {
    if (const CRuntimeClass* rtc = CRuntimeClass::FromName("CWebSiteDoc")) {
        std::unique_ptr<CObject> made(rtc->CreateObject());
        if (auto* project = dynamic_cast<ISiteProject*>(made.get())) {
            // Ownership passes on only after the cast succeeds; otherwise made deletes the object.
            made.release();
            return std::unique_ptr<ISiteProject>(project);
        }
    }
    return std::make_unique<CEmptySiteProject>();
}
