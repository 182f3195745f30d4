/*
 * Flips the page's own guide switch and shows its state as the command's check mark. The handler
 * works on the page the view holds at that moment and does nothing without one.
 */
#include "editor/view/ui/PageGuideCommands.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/res/CommandIds.h"
#include "editor/view/ui/TolvekView.h"

wxBEGIN_EVENT_TABLE(CPageGuideCommands, CCmdTarget)
    ON_COMMAND(ID_SHOW_PAGE_GUIDES, CPageGuideCommands::OnShowPageGuides)
    ON_UPDATE_COMMAND_UI(ID_SHOW_PAGE_GUIDES, CPageGuideCommands::OnUpdateShowPageGuides)
wxEND_EVENT_TABLE()

void CPageGuideCommands::TogglePageGuides(CTolvekDoc& page) {
    page.SetShowPageGuides(!page.GetShowPageGuides());
    page.UpdatePageExtent();
    // Flipping the switch twice still leaves the page marked as changed.
    page.SetModifiedFlag(TRUE);
}

void CPageGuideCommands::OnShowPageGuides(wxCommandEvent&) {
    if (CTolvekDoc* page = m_view.GetPageDocument())
        TogglePageGuides(*page);
}

void CPageGuideCommands::OnUpdateShowPageGuides(CCmdUI& update) {
    CTolvekDoc* page = m_view.GetPageDocument();
    update.Enable(page != nullptr);
    update.Check(page && page->GetShowPageGuides());
}
