/*
 * Handles the commands that insert a Flash movie or a stack from a file and the one that turns the
 * selected object into a protected graphic. The handlers hold no state beyond the view; the
 * insertion functions do the work and the matching Can functions drive the menu.
 */
#include "editor/view/ui/ObjectKindCommands.h"

#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/view/ObjectKindInsertion.h"
#include "editor/view/ui/SaveObjectCommands.h"
#include "editor/view/ui/TolvekView.h"

#include "platform/core/StringTable.h"

#include <wx/app.h>

wxBEGIN_EVENT_TABLE(CObjectKindCommands, CCmdTarget)
    ON_COMMAND(ID_INSERT_FLASH_FILE, CObjectKindCommands::OnInsertFlashFile)
    ON_UPDATE_COMMAND_UI(ID_INSERT_FLASH_FILE, CObjectKindCommands::OnUpdateInsertFlashFile)
    ON_COMMAND(ID_INSERT_STACK_FILE, CObjectKindCommands::OnInsertStackFile)
    ON_UPDATE_COMMAND_UI(ID_INSERT_STACK_FILE, CObjectKindCommands::OnUpdateInsertStackFile)
    ON_COMMAND(ID_CONVERT_TO_PROTECTED_GRAPHIC, CObjectKindCommands::OnConvertToProtectedGraphic)
    ON_UPDATE_COMMAND_UI(ID_CONVERT_TO_PROTECTED_GRAPHIC,
                         CObjectKindCommands::OnUpdateConvertToProtectedGraphic)
wxEND_EVENT_TABLE()

void CObjectKindCommands::OnInsertFlashFile(wxCommandEvent&) {
    InsertFlashFromFile(m_view);
}

void CObjectKindCommands::OnUpdateInsertFlashFile(CCmdUI& update) {
    // This state and the stack's do not depend on the view, whereas the conversion below looks at
    // what is selected in it.
    update.Enable(CanInsertFlashMovie());
}

void CObjectKindCommands::OnInsertStackFile(wxCommandEvent&) {
    InsertStackFromFile(m_view);
}

void CObjectKindCommands::OnUpdateInsertStackFile(CCmdUI& update) {
    update.Enable(CanInsertStack());
}

void CObjectKindCommands::OnConvertToProtectedGraphic(wxCommandEvent&) {
    // The same test as the menu state, repeated so that no save dialog opens for a selection that
    // cannot be converted.
    if (!CanTurnIntoProtectedGraphic(m_view))
        return;
    // The picture is saved where the user chooses; the protected graphic keeps a link to that file.
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : &m_view;
    // Saving must come first, since the conversion needs the path of the saved file.
    const CString path = CSaveObjectCommands::SaveSelectedObjectAs(
        m_view, parent, LoadStringById(IDS_PROTECTED_GRAPHIC_FILTER));
    TurnIntoProtectedGraphic(m_view, path);
}

void CObjectKindCommands::OnUpdateConvertToProtectedGraphic(CCmdUI& update) {
    update.Enable(CanTurnIntoProtectedGraphic(m_view));
}
