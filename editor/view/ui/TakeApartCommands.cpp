/*
 * Forwards the take-apart command to TakeObjectApart and lets CanTakeObjectApart decide, for the
 * same view, whether the menu item is enabled.
 */
#include "editor/view/ui/TakeApartCommands.h"

#include "editor/res/CommandIds.h"
#include "editor/view/TakeApart.h"
#include "editor/view/ui/TolvekView.h"

wxBEGIN_EVENT_TABLE(CTakeApartCommands, CCmdTarget)
    ON_COMMAND(ID_TAKE_APART, CTakeApartCommands::OnTakeApart)
    ON_UPDATE_COMMAND_UI(ID_TAKE_APART, CTakeApartCommands::OnUpdateTakeApart)
wxEND_EVENT_TABLE()

void CTakeApartCommands::OnTakeApart(wxCommandEvent&) {
    TakeObjectApart(m_view);
}

void CTakeApartCommands::OnUpdateTakeApart(CCmdUI& update) {
    update.Enable(CanTakeObjectApart(m_view));
}
