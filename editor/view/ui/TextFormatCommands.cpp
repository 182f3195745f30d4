/*
 * Turns the font, colour and plain text commands into a CTextFormatState holding the wanted change
 * and gives it to the view. The font dialog opens on the format the view reports, the colour
 * dialog gets no current colour from it, and plain text applies a fixed record. The update
 * handlers read the view's state afresh.
 */
#include "editor/view/ui/TextFormatCommands.h"

#include "editor/res/CommandIds.h"
#include "editor/shell/ui/dialogs/CustomColorDialog.h"
#include "editor/shell/ui/dialogs/TKFontDialog.h"
#include "editor/text/base/TextFormatState.h"
#include "editor/view/ui/TolvekView.h"

#include "platform/ui/Menu.h"
#include "platform/ui/StandardIds.h"

wxBEGIN_EVENT_TABLE(CTextFormatCommands, CCmdTarget)
    ON_COMMAND(ID_FORMAT_FONT, CTextFormatCommands::OnFont)
    ON_COMMAND(ID_TEXT_COLOR, CTextFormatCommands::OnTextColor)
    ON_COMMAND(ID_FORMAT_TEXT_COLOR, CTextFormatCommands::OnTextColor)
    ON_COMMAND(ID_PLAIN_TEXT, CTextFormatCommands::OnPlainText)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_FONT, CTextFormatCommands::OnUpdateFont)
    ON_UPDATE_COMMAND_UI(ID_TEXT_COLOR, CTextFormatCommands::OnUpdateTextColor)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_TEXT_COLOR, CTextFormatCommands::OnUpdateTextColor)
    ON_UPDATE_COMMAND_UI(ID_PLAIN_TEXT, CTextFormatCommands::OnUpdatePlainText)
wxEND_EVENT_TABLE()

CTextFormatState CTextFormatCommands::MakePlainTextChange() {
    // The mask names the three properties to change and the setters give their values; a property
    // left out of the mask is not part of the change.
    CTextFormatState change(TFS_BOLD | TFS_ITALIC | TFS_UNDERLINE);
    change.SetBold(0);
    change.SetItalic(0);
    change.SetUnderline(0);
    return change;
}

void CTextFormatCommands::OnFont(wxCommandEvent&) {
    // All properties are asked for, since the dialog is built from this state.
    CTextFormatState state(TFS_ALL);
    m_view.GetTextFormat(state);
    CTKFontDialog dialog(state, &m_view);
    // Cancel applies nothing, so it leaves no undo step.
    if (dialog.DoModal() == IDOK)
        m_view.ApplyTextFormat(dialog.GetFormat());
}

void CTextFormatCommands::OnTextColor(wxCommandEvent&) {
    CCustomColorDialog dialog(0, 0, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    // Only the colour is in the mask, so face and style of the text are kept.
    CTextFormatState change(TFS_COLOR);
    change.SetColor(dialog.GetColor(), 1);
    m_view.ApplyTextFormat(change);
}

void CTextFormatCommands::OnPlainText(wxCommandEvent&) {
    m_view.ApplyTextFormat(MakePlainTextChange());
}

void CTextFormatCommands::OnUpdateFont(CCmdUI& update) {
    CTextFormatState state(TFS_FACE);
    m_view.GetTextFormat(state);
    // A state of -1 for the face disables the item; the colour item below follows the same rule
    // with its own property.
    update.Enable(state.GetState(TFS_FACE) != -1);
}

void CTextFormatCommands::OnUpdateTextColor(CCmdUI& update) {
    CTextFormatState state(TFS_COLOR);
    m_view.GetTextFormat(state);
    update.Enable(state.GetState(TFS_COLOR) != -1);
}

void CTextFormatCommands::OnUpdatePlainText(CCmdUI& update) {
    // This item depends on a text being edited, not on a format the view reports.
    update.Enable(m_view.IsActiveTextEditing());
}
