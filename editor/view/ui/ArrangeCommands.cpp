/*
 * Connects the arrange commands of menus and toolbars to CArrangement, which does the work on the
 * view. The event table sends the alignment, centring, sizing, spacing and push or pull commands
 * to one handler that passes the command id on, while arranging on the page opens a dialog first.
 * A single update handler enables or disables all of them. No arrangement state is kept here: each
 * call builds a temporary CArrangement on the view.
 */
#include "editor/view/ui/ArrangeCommands.h"

#include "editor/res/CommandIds.h"
#include "editor/view/Arrangement.h"
#include "editor/view/HeldKeys.h"
#include "editor/view/ui/TolvekView.h"

#include <wx/utils.h>

namespace {
// Toolbar buttons and menus are clicked outside the view, which sees no key messages meanwhile.
void TakeModifiersFromKeyboard() {
    CHeldKeys::SetModifiers(wxGetKeyState(WXK_SHIFT), wxGetKeyState(WXK_CONTROL), wxGetKeyState(WXK_ALT));
}
} // namespace

// A new arrange command needs two entries, one to run it and one to update its enabled state, and
// its id must be known to CArrangement.
wxBEGIN_EVENT_TABLE(CArrangeCommands, CCmdTarget)
    ON_COMMAND(ID_ALIGN_LEFT, CArrangeCommands::OnArrange)
    ON_COMMAND(ID_ALIGN_RIGHT, CArrangeCommands::OnArrange)
    ON_COMMAND(ID_ALIGN_TOPS, CArrangeCommands::OnArrange)
    ON_COMMAND(ID_ALIGN_BOTTOMS, CArrangeCommands::OnArrange)
    ON_COMMAND(ID_CENTER_HORIZONTALLY, CArrangeCommands::OnArrange)
    ON_COMMAND(ID_CENTER_VERTICALLY, CArrangeCommands::OnArrange)
    ON_COMMAND(ID_CENTER_ON_PAGE, CArrangeCommands::OnArrange)
    ON_COMMAND(ID_EQUAL_SIZE, CArrangeCommands::OnArrange)
    ON_COMMAND(ID_EQUAL_WIDTH, CArrangeCommands::OnArrange)
    ON_COMMAND(ID_EQUAL_HEIGHT, CArrangeCommands::OnArrange)
    ON_COMMAND(ID_SPACE_ACROSS, CArrangeCommands::OnArrange)
    ON_COMMAND(ID_SPACE_DOWN, CArrangeCommands::OnArrange)
    ON_COMMAND(ID_PUSH_OBJECTS_DOWN, CArrangeCommands::OnArrange)
    ON_COMMAND(ID_PULL_OBJECTS_UP, CArrangeCommands::OnArrange)
    ON_COMMAND(ID_ARRANGE_ON_PAGE, CArrangeCommands::OnArrangeOnPage)
    ON_UPDATE_COMMAND_UI(ID_ALIGN_LEFT, CArrangeCommands::OnUpdateArrange)
    ON_UPDATE_COMMAND_UI(ID_ALIGN_RIGHT, CArrangeCommands::OnUpdateArrange)
    ON_UPDATE_COMMAND_UI(ID_ALIGN_TOPS, CArrangeCommands::OnUpdateArrange)
    ON_UPDATE_COMMAND_UI(ID_ALIGN_BOTTOMS, CArrangeCommands::OnUpdateArrange)
    ON_UPDATE_COMMAND_UI(ID_CENTER_HORIZONTALLY, CArrangeCommands::OnUpdateArrange)
    ON_UPDATE_COMMAND_UI(ID_CENTER_VERTICALLY, CArrangeCommands::OnUpdateArrange)
    ON_UPDATE_COMMAND_UI(ID_CENTER_ON_PAGE, CArrangeCommands::OnUpdateArrange)
    ON_UPDATE_COMMAND_UI(ID_EQUAL_SIZE, CArrangeCommands::OnUpdateArrange)
    ON_UPDATE_COMMAND_UI(ID_EQUAL_WIDTH, CArrangeCommands::OnUpdateArrange)
    ON_UPDATE_COMMAND_UI(ID_EQUAL_HEIGHT, CArrangeCommands::OnUpdateArrange)
    ON_UPDATE_COMMAND_UI(ID_SPACE_ACROSS, CArrangeCommands::OnUpdateArrange)
    ON_UPDATE_COMMAND_UI(ID_SPACE_DOWN, CArrangeCommands::OnUpdateArrange)
    ON_UPDATE_COMMAND_UI(ID_PUSH_OBJECTS_DOWN, CArrangeCommands::OnUpdateArrange)
    ON_UPDATE_COMMAND_UI(ID_PULL_OBJECTS_UP, CArrangeCommands::OnUpdateArrange)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_ON_PAGE, CArrangeCommands::OnUpdateArrange)
wxEND_EVENT_TABLE()

void CArrangeCommands::OnArrange(wxCommandEvent& event) {
    // Must come before Run, so that code reading the held keys during the arrangement sees their
    // state at the click and not what the view last noted.
    TakeModifiersFromKeyboard();
    CArrangement(m_view).Run(GetCommandId(event));
}

void CArrangeCommands::OnArrangeOnPage(wxCommandEvent&) {
    // With fewer than two objects selected the command ends without showing the dialog.
    if (m_view.GetSelection().GetCount() < 2)
        return;
    // The dialog receives this object along with the view, which gives it access to
    // ArrangeObjects; DoModal returns once it is closed.
    CArrangeObjectsDialog dialog(this, &m_view);
    dialog.DoModal();
}

void CArrangeCommands::ArrangeObjects(int maxWidth, int maxHeight, UINT horizontalSpacing,
                                      UINT verticalSpacing) {
    // The spacings are cast to int, so they must stay within its positive range.
    CArrangement(m_view).ArrangeObjects(maxWidth, maxHeight, static_cast<int>(horizontalSpacing),
                                        static_cast<int>(verticalSpacing));
}

void CArrangeCommands::OnUpdateArrange(CCmdUI& update) {
    // Asks CArrangement with the same id that Run would get, so the rule for when a command is
    // available stays in one place.
    update.Enable(CArrangement(m_view).CanRun(GetCommandId(update)) != FALSE);
}
