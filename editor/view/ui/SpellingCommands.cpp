/*
 * Forwards the spelling command and its menu state to the spelling service with the view as
 * context; CanCheckSpelling alone decides whether the item is enabled, and the handler tests
 * nothing further.
 */
#include "editor/view/ui/SpellingCommands.h"

#include "editor/res/CommandIds.h"
#include "editor/view/SpellingService.h"
#include "editor/view/ui/TolvekView.h"

#include <wx/utils.h>

wxBEGIN_EVENT_TABLE(CSpellingCommands, CCmdTarget)
    ON_COMMAND(ID_CHECK_SPELLING, CSpellingCommands::OnCheckSpelling)
    ON_UPDATE_COMMAND_UI(ID_CHECK_SPELLING, CSpellingCommands::OnUpdateCheckSpelling)
wxEND_EVENT_TABLE()

void CSpellingCommands::OnCheckSpelling(wxCommandEvent&) {
    RunPageSpelling(m_view);
}

void CSpellingCommands::OnUpdateCheckSpelling(CCmdUI& update) {
    update.Enable(CanCheckSpelling(m_view));
}
