/*
 * Routes four menu commands to the settings of the site that the view's current page belongs to.
 * The handlers fetch the page anew at each call and do nothing when there is none. The update
 * handlers show the same state in the menu: the two grid items are enabled only when the page has
 * a site, and the check marks follow the current settings.
 */
#include "editor/view/ui/SiteSettingCommands.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/res/CommandIds.h"
#include "editor/shell/ui/dialogs/GridSizeDialog.h"
#include "editor/view/SiteSettings.h"
#include "editor/view/ui/TolvekView.h"

wxBEGIN_EVENT_TABLE(CSiteSettingCommands, CCmdTarget)
    ON_COMMAND(ID_SNAP_TO_GRID, CSiteSettingCommands::OnSnapToGrid)
    ON_UPDATE_COMMAND_UI(ID_SNAP_TO_GRID, CSiteSettingCommands::OnUpdateSnapToGrid)
    ON_COMMAND(ID_GRID_SETTINGS, CSiteSettingCommands::OnGridSettings)
    ON_UPDATE_COMMAND_UI(ID_GRID_SETTINGS, CSiteSettingCommands::OnUpdateGridSettings)
    ON_COMMAND(ID_USE_HOSTING_SERVICE, CSiteSettingCommands::OnUseHostingService)
    ON_UPDATE_COMMAND_UI(ID_USE_HOSTING_SERVICE, CSiteSettingCommands::OnUpdateUseHostingService)
    ON_COMMAND(ID_USE_OTHER_HOST, CSiteSettingCommands::OnUseOtherHost)
    ON_UPDATE_COMMAND_UI(ID_USE_OTHER_HOST, CSiteSettingCommands::OnUpdateUseOtherHost)
wxEND_EVENT_TABLE()

void CSiteSettingCommands::OnSnapToGrid(wxCommandEvent&) {
    if (CTolvekDoc* page = m_view.GetPageDocument())
        ToggleSnapToGrid(*page);
}

void CSiteSettingCommands::OnUpdateSnapToGrid(CCmdUI& update) {
    CTolvekDoc* page = m_view.GetPageDocument();
    ISiteProject* site = page ? page->GetSiteDoc() : nullptr;
    update.Enable(site != nullptr);
    // With no site the item is both disabled and unchecked, so the setting is read only when there
    // is one to ask.
    update.Check(site && site->GetSnapToGrid());
}

void CSiteSettingCommands::OnGridSettings(wxCommandEvent&) {
    CTolvekDoc* page = m_view.GetPageDocument();
    ISiteProject* site = page ? page->GetSiteDoc() : nullptr;
    // The dialog starts from the site's present spacing, so without a site there is nothing to
    // show. Past this test page is not null either, which is why it can be dereferenced below.
    if (!site)
        return;
    CGridSizeDialog dialog(&m_view);
    const CSize grid = site->GetGridSize();
    dialog.SetGridSize(grid.cx, grid.cy);
    // Cancel keeps the spacing the site had.
    if (dialog.DoModal() == IDOK)
        SetSiteGridSize(*page, dialog.GetGridSize());
}

void CSiteSettingCommands::OnUpdateGridSettings(CCmdUI& update) {
    CTolvekDoc* page = m_view.GetPageDocument();
    update.Enable(page && page->GetSiteDoc());
}

void CSiteSettingCommands::OnUseHostingService(wxCommandEvent&) {
    if (CTolvekDoc* page = m_view.GetPageDocument())
        UseHostingService(*page);
}

void CSiteSettingCommands::OnUpdateUseHostingService(CCmdUI& update) {
    CTolvekDoc* page = m_view.GetPageDocument();
    // The two host items stay enabled even with no page; choosing one then changes nothing.
    update.Enable(TRUE);
    update.Check(page && UsesHostingService(*page));
}

void CSiteSettingCommands::OnUseOtherHost(wxCommandEvent&) {
    if (CTolvekDoc* page = m_view.GetPageDocument())
        UseOtherHost(*page);
}

void CSiteSettingCommands::OnUpdateUseOtherHost(CCmdUI& update) {
    CTolvekDoc* page = m_view.GetPageDocument();
    update.Enable(TRUE);
    // This is the opposite of the test for the hosting service item, so with a page exactly one of
    // the two is checked, and with no page neither is.
    update.Check(page && !UsesHostingService(*page));
}
