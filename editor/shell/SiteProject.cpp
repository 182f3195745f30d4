/*
 * Supplies the project object, using the registered factory when there is one and otherwise an
 * empty project that refuses to open, create or build.
 */
#include "SiteProject.h"

#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"

namespace {
SiteProjectFactory g_factory = nullptr;
} // namespace

CString CEmptySiteProject::GetSiteTitle() const {
    return LoadStringById(IDS_UNTITLED);
}

BOOL CEmptySiteProject::OnOpenDocument(const char* path) {
    CString text;
    text.Format("Vantrel cannot open the project %s: this edition has no site projects.", path ? path : "");
    GetUserPrompts().ShowError(text);
    return FALSE;
}

BOOL CEmptySiteProject::OnNewDocument() {
    GetUserPrompts().ShowError(GetErrorText());
    return FALSE;
}

int CEmptySiteProject::BuildSite(BOOL, const char*, const CStringArray*) {
    // Nonzero means failure; no message is shown here, and the reason is left to GetErrorText. The
    // class's publishing calls also end here.
    return 1;
}

CString CEmptySiteProject::GetErrorText() const {
    return "Vantrel cannot make or build web site projects: this edition has no site projects.";
}

void SetSiteProjectFactory(SiteProjectFactory factory) {
    g_factory = factory;
}

std::unique_ptr<ISiteProject> CreateSiteProject() {
    if (g_factory) {
        // A factory that answers null also leads to the empty project, so the caller always gets
        // an object.
        if (std::unique_ptr<ISiteProject> project = g_factory())
            return project;
    }
    return std::make_unique<CEmptySiteProject>();
}
