/*
 * Sends six edit commands to the text editor that is open on the view's page. GetEditor is the
 * gate for both routing overrides: when it finds no active editor they answer false, and the view
 * offers the event to its next command family. With an editor active, the one handler passes on
 * the command's id and the editor does the work.
 */
#include "editor/view/ui/TextEditCommands.h"

#include "editor/model/page/TextObjectEditor.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/res/CommandIds.h"
#include "editor/view/ui/TolvekView.h"

wxBEGIN_EVENT_TABLE(CTextEditCommands, CCmdTarget)
    ON_COMMAND(ID_EDIT_CUT, CTextEditCommands::OnTextCommand)
    ON_COMMAND(ID_EDIT_COPY, CTextEditCommands::OnTextCommand)
    ON_COMMAND(ID_EDIT_PASTE, CTextEditCommands::OnTextCommand)
    ON_COMMAND(ID_EDIT_CLEAR, CTextEditCommands::OnTextCommand)
    ON_COMMAND(ID_EDIT_HTML_SOURCE, CTextEditCommands::OnTextCommand)
    ON_COMMAND(ID_SEARCH_REPLACE, CTextEditCommands::OnTextCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, CTextEditCommands::OnUpdateTextCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, CTextEditCommands::OnUpdateTextCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, CTextEditCommands::OnUpdateTextCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, CTextEditCommands::OnUpdateTextCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_HTML_SOURCE, CTextEditCommands::OnUpdateTextCommand)
    ON_UPDATE_COMMAND_UI(ID_SEARCH_REPLACE, CTextEditCommands::OnUpdateTextCommand)
wxEND_EVENT_TABLE()

ITextObjectEditor* CTextEditCommands::GetEditor() const {
    CTolvekDoc* page = m_view.GetPageDocument();
    ITextObjectEditor* editor = page ? page->GetActiveTextControl() : nullptr;
    // A text control that is present but not active counts as no editor.
    return editor && editor->IsActive() ? editor : nullptr;
}

bool CTextEditCommands::OnCmdMsg(wxEvent& event) {
    return GetEditor() && CCmdTarget::OnCmdMsg(event);
}

bool CTextEditCommands::HasHandlerFor(int id) const {
    // This uses the same gate as OnCmdMsg, so the two agree on whether these commands are handled
    // here.
    return GetEditor() && CCmdTarget::HasHandlerFor(id);
}

void CTextEditCommands::OnTextCommand(wxCommandEvent& event) {
    if (ITextObjectEditor* editor = GetEditor())
        editor->DoCommand(GetCommandId(event));
}

void CTextEditCommands::OnUpdateTextCommand(CCmdUI& update) {
    // Routing gets here only with an active editor, so no further test is made.
    update.Enable(true);
}
