/*
 * Asks the user what to do about a file that cannot be found. A static object registers the
 * service with the page model, whose questions then reach the free function LocateMissingFile.
 * That function shows the question first and a file chooser only if the user wants to browse.
 */
#include "MissingFilePrompt.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/shell/ui/FileChooser.h"
#include "editor/shell/ui/dialogs/MissingFileDialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"

#include <algorithm>

namespace {
// Stored paths may use either separator.
int LastSeparator(const CString& path) {
    // Without a separator this is -1, so callers adding 1 get the whole path as the name and an
    // empty folder. In "pics\a/b.gif" the last separator is at 6 and the name starts at 7.
    return std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
}

// The program answers the page model's question from its start to its end.
struct CPromptInstaller {
    CMissingFilePrompt prompt;
    CPromptInstaller() { SetMissingFileService(&prompt); }
    ~CPromptInstaller() {
        // Leaves a service installed later by someone else in place.
        if (GetMissingFileService() == &prompt)
            SetMissingFileService(nullptr);
    }
};
const CPromptInstaller s_installer;
} // namespace

int LocateMissingFile(CTolvekDoc* page, CString& path) {
    ISiteProject* project = GetOpenProject();
    // Without a page the question is asked even while missing files are being ignored.
    if (page && project && project->IsIgnoringMissingFiles())
        return CMissingFileDialog::RESULT_IGNORE;

    CMissingFileDialog dialog(nullptr);
    dialog.m_strPreviousLocation = path;
    dialog.m_strFileName = path.Mid(LastSeparator(path) + 1);
    if (page)
        dialog.m_strPageFileLocation = page->GetPageName();
    else if (project)
        dialog.m_strPageFileLocation = project->GetSiteTitle();
    int answer = dialog.DoModal();
    if (answer != IDOK)
        return answer == CMissingFileDialog::RESULT_IGNORE || answer == CMissingFileDialog::RESULT_IGNORE_ALL
                   ? answer
                   : IDCANCEL;

    CString folder = path.Left(LastSeparator(path) + 1);
    CString chosen;
    if (!ChooseFileToOpen(AfxGetMainWnd(), "Open", "", "", folder, chosen))
        return IDCANCEL;
    path = chosen;
    return IDOK;
}

int CMissingFilePrompt::LocateMissingFile(CTolvekDoc* page, CString& path) {
    return ::LocateMissingFile(page, path);
}
