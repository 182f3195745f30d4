/*
 * Stands in for a site project where none can be made: opening or creating one shows an error and
 * returns FALSE. CreateSiteProject decides at run time which implementation the caller gets.
 */
#include "EmptySiteProject.h"

#include "editor/res/StringIds.h"
#include "platform/core/Object.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"

CString CEmptySiteProject::GetSiteTitle() const {
    return LoadStringById(IDS_UNTITLED);
}

BOOL CEmptySiteProject::OnOpenDocument(const char* path) {
    CString text;
    // A null path must not reach the %s conversion.
    text.Format("Vantrel cannot open the project %s: this edition has no site projects.", path ? path : "");
    GetUserPrompts().ShowError(text);
    return FALSE;
}

BOOL CEmptySiteProject::OnNewDocument() {
    GetUserPrompts().ShowError(GetErrorText());
    return FALSE;
}

CString CEmptySiteProject::GetErrorText() const {
    return "Vantrel cannot make or build web site projects: this edition has no site projects.";
}

std::unique_ptr<ISiteProject> CreateSiteProject() {
    if (const CRuntimeClass* rtc = CRuntimeClass::FromName("CWebSiteDoc")) {
        std::unique_ptr<CObject> made(rtc->CreateObject());
        // The object may be of a class that does not implement ISiteProject; the cast then gives
        // null, made deletes the object and the fallback below is used. Ownership is released only
        // after the cast has succeeded.
        if (auto* project = dynamic_cast<ISiteProject*>(made.get())) {
            made.release();
            return std::unique_ptr<ISiteProject>(project);
        }
    }
    return std::make_unique<CEmptySiteProject>();
}
