// Opens a project and saves it again and again, each time with a new author, until it is killed. It says
// "saving N" before each save and "saved N" after it, so the crash-safety test knows which versions the
// file may hold when the process dies.
#include "editor/site/WebSiteDoc.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/shell/AppProfile.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    GetAppProfile().SetRegistryKey("Orlinsk");
    GetAppProfile().SetApplicationName("Vantrel 4.0");
    CWebSiteDoc project;
    if (!project.OnOpenDocument(argv[1]))
        return 1;
    for (int n = 1;; ++n) {
        CString author;
        author.Format("version %d", n);
        project.SetAuthor(author);
        // A page changes too, so that pages are rewritten as well as the site information.
        if (CTolvekDoc* page = project.GetPageDocument(n % project.GetPageCount(), TRUE))
            page->SetModifiedFlag(TRUE);
        std::printf("saving %d\n", n);
        std::fflush(stdout);
        if (!project.OnFileSave())
            return 1;
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}
