#include "editor/view/PageSource.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/FileHelpers.h"
#include "editor/model/paths/Paths.h"
#include "editor/model/paths/SiteProject.h"

#include "platform/store/AtomicFile.h"

#include <filesystem>
#include <string>

CString GetPageSourceText(CTolvekDoc& page, const CString& previewRoot) {
    const ISiteProject* site = page.GetSiteDoc();
    if (!site)
        return CString();
    const CString root = previewRoot.IsEmpty() ? GetPath(PATH_PREVIEW) : previewRoot;
    if (root.IsEmpty())
        return CString();
    // The site's folder is a child of the preview folder by construction; its name is checked again
    // before anything is deleted, so no title can reach the preview folder itself or outside it.
    CString name = site->GetSiteTitle();
    MakeWebSafeName(name, site->GetFileNamingRules());
    if (!IsValidChildName(name))
        name = "Untitled";
    std::error_code ignored;
    std::filesystem::create_directories(root.c_str(), ignored);
    if (!RecreateChildFolder(root, name))
        return CString();
    const CString folder = JoinPath(root, name);
    page.WriteHtml(folder, TRUE, FALSE);

    // The file the page's build writes: the site's output name of the page.
    const CString file = site->GetPageFileName(page.GetPageId(), 1);
    if (!IsValidChildName(file))
        return CString();
    std::string text;
    if (ReadWholeFile(JoinPath(folder, file), text) != ReadResult::ok)
        return CString();
    return CString(text.data(), static_cast<int>(text.size()));
}
