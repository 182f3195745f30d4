/*
 * Holds one unowned project pointer, null until set; access takes no lock.
 */
#include "editor/model/paths/SiteProject.h"

namespace {
ISiteProject* g_openProject = nullptr;
} // namespace

void SetOpenProject(ISiteProject* project) {
    g_openProject = project;
}

ISiteProject* GetOpenProject() {
    return g_openProject;
}
