#include "editor/view/SiteSettings.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/shell/UserPreferences.h"

#include <algorithm>

namespace {
constexpr int kGridMin = 6;
constexpr int kGridMax = 144;
constexpr int kHostingService = 0;
constexpr int kOtherHost = 1;

// The choice goes into the site and into the user's preference for new sites, which is saved.
BOOL ChooseHost(CTolvekDoc& page, int kind) {
    ISiteProject* site = page.GetSiteDoc();
    if (!site)
        return FALSE;
    // The site's own choice decides: a site already on another host stays as it is, whatever the
    // preference for new sites says.
    if (kind == kOtherHost && !UsesHostingService(page))
        return FALSE;
    site->SetHostKind(kind);
    if (CUserPreferences* preferences = GetUserPreferences()) {
        preferences->m_nHostChoice = kind;
        preferences->Save();
    }
    return TRUE;
}
} // namespace

BOOL ToggleSnapToGrid(CTolvekDoc& page) {
    ISiteProject* site = page.GetSiteDoc();
    if (!site)
        return FALSE;
    site->SetSnapToGrid(!site->GetSnapToGrid());
    page.UpdatePageExtent();
    return TRUE;
}

BOOL SetSiteGridSize(CTolvekDoc& page, CSize size) {
    ISiteProject* site = page.GetSiteDoc();
    if (!site)
        return FALSE;
    site->SetGridSize(std::clamp<int>(size.cx, kGridMin, kGridMax),
                      std::clamp<int>(size.cy, kGridMin, kGridMax));
    page.UpdatePageExtent();
    return TRUE;
}

BOOL UsesHostingService(const CTolvekDoc& page) {
    const ISiteProject* site = page.GetSiteDoc();
    const int kind = site ? site->GetHostKind() : kHostingService;
    return kind == 0 || kind == 2;
}

BOOL UseHostingService(CTolvekDoc& page) {
    return ChooseHost(page, kHostingService);
}

BOOL UseOtherHost(CTolvekDoc& page) {
    return ChooseHost(page, kOtherHost);
}
