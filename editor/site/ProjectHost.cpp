/*
 * Gives project code one place to reach its user interface. GetProjectHost returns the host set by
 * SetProjectHost, or a built-in one that works without windows, so callers need no null test. The
 * built-in host creates and closes real page documents, ignores progress and title calls, and
 * answers questions with fixed values.
 */
#include "ProjectHost.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/SiteProject.h"

#include "platform/core/UserPrompts.h"

namespace {

// Pages are bare documents and nothing is shown; the old-project question is answered Continue.
class CWindowlessHost : public IProjectHost {
public:
    CTolvekDoc* CreatePageWindow() override {
        auto* page = new CTolvekDoc;
        page->OnNewDocument();
        return page;
    }
    BOOL ClosePage(CTolvekDoc* page) override {
        if (!page)
            return TRUE;
        if (ISiteProject* project = page->GetSiteDoc()) {
            // The project may refuse to let go of the page; it then stays attached and open. Once
            // released, the link is cleared before the document closes.
            if (!project->ReleasePage(page))
                return FALSE;
            page->SetSiteDoc(nullptr);
        }
        page->CloseDocument();
        return TRUE;
    }
    void ShowPage(CTolvekDoc*) override {}
    // Without windows every page the project holds counts as shown.
    BOOL HasPageWindow(const CTolvekDoc*) override { return TRUE; }
    void BeginProjectProgress(int, const char*, BOOL) override {}
    void StepProjectProgress(const char*) override {}
    void EndProjectProgress() override {}
    void CreateStatusProgress(int) override {}
    void StepStatusProgress() override {}
    void DestroyStatusProgress() override {}
    void LockMainWindow(BOOL) override {}
    int AskConvertOldProject() override { return IDOK; }
    void ShowProjectNotFound(const char* fileName, const char* path) override {
        CString text;
        text.Format("Vantrel cannot find the project file \"%s\" at %s.", fileName, path);
        GetUserPrompts().ShowError(text);
    }
    // FALSE means that no path was chosen, and the path argument is left untouched.
    BOOL AskSaveAsPath(const char*, CString&) override { return FALSE; }
    void UpdateTitle(int) override {}
    BOOL IsShiftDown() override { return FALSE; }
};

CWindowlessHost g_windowless;
IProjectHost* g_host = nullptr;

} // namespace

// Only the pointer is kept, so the host must outlive its use here; null brings back the windowless
// host.
void SetProjectHost(IProjectHost* host) {
    g_host = host;
}

IProjectHost& GetProjectHost() {
    return g_host ? *g_host : g_windowless;
}
