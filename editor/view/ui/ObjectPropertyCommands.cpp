/*
 * Carries the commands that change properties of the selected objects and the page: transparency,
 * fill and text colours, sounds, background, merging, media insertion, resampling and compression.
 * Most handlers are thin: they ask the user if needed and then call a SelectionProperties function
 * with the view. Each command is paired with an update handler, which mostly asks the same Can
 * function that guards the command. The object keeps only the view reference, so every call works
 * from the selection as it is at that moment.
 */
#include "editor/view/ui/ObjectPropertyCommands.h"

#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/ui/FileChooser.h"
#include "editor/shell/ui/dialogs/CompressionDialog.h"
#include "editor/shell/ui/dialogs/CustomColorDialog.h"
#include "editor/view/ObjectValueActions.h"
#include "editor/view/PageTransferDrops.h"
#include "editor/view/SelectionProperties.h"
#include "editor/view/ui/EffectDialogs.h"
#include "editor/view/ui/SelectionCompressionTarget.h"
#include "editor/view/ui/TolvekView.h"
#include "editor/view/ui/TransparencyColorDialog.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"

#include <memory>

namespace sp = SelectionProperties;

wxBEGIN_EVENT_TABLE(CObjectPropertyCommands, CCmdTarget)
    ON_COMMAND(ID_TRANSPARENT, CObjectPropertyCommands::OnTransparent)
    ON_COMMAND(ID_TRANSPARENT_WHITE, CObjectPropertyCommands::OnTransparentWhite)
    ON_COMMAND(ID_CHOOSE_TRANSPARENT_COLOR, CObjectPropertyCommands::OnChooseTransparentColor)
    ON_COMMAND(ID_FILL_COLOR, CObjectPropertyCommands::OnFillColor)
    ON_COMMAND(ID_TEXT_BACKGROUND_COLOR, CObjectPropertyCommands::OnTextBackgroundColor)
    ON_COMMAND(ID_TRANSPARENT_TEXT_BACKGROUND, CObjectPropertyCommands::OnTransparentTextBackground)
    ON_COMMAND(ID_REMOVE_BACKGROUND_SOUND, CObjectPropertyCommands::OnRemoveSounds)
    ON_COMMAND(ID_OBJECT_PROPERTIES, CObjectPropertyCommands::OnObjectProperties)
    ON_COMMAND(ID_PAGE_PROPERTIES, CObjectPropertyCommands::OnPageProperties)
    ON_COMMAND(ID_REMOVE_BACKGROUND, CObjectPropertyCommands::OnRemoveBackground)
    ON_COMMAND(ID_MERGE_OBJECTS, CObjectPropertyCommands::OnMergeObjects)
    ON_UPDATE_COMMAND_UI(ID_TRANSPARENT, CObjectPropertyCommands::OnUpdateTransparent)
    ON_UPDATE_COMMAND_UI(ID_TRANSPARENT_WHITE, CObjectPropertyCommands::OnUpdateTransparentWhite)
    ON_UPDATE_COMMAND_UI(ID_CHOOSE_TRANSPARENT_COLOR, CObjectPropertyCommands::OnUpdateChooseTransparentColor)
    ON_UPDATE_COMMAND_UI(ID_FILL_COLOR, CObjectPropertyCommands::OnUpdateFillColor)
    ON_UPDATE_COMMAND_UI(ID_TEXT_BACKGROUND_COLOR, CObjectPropertyCommands::OnUpdateTextBackground)
    ON_UPDATE_COMMAND_UI(ID_TRANSPARENT_TEXT_BACKGROUND, CObjectPropertyCommands::OnUpdateTextBackground)
    ON_UPDATE_COMMAND_UI(ID_REMOVE_BACKGROUND_SOUND, CObjectPropertyCommands::OnUpdateRemoveSounds)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_PROPERTIES, CObjectPropertyCommands::OnUpdateObjectProperties)
    ON_UPDATE_COMMAND_UI(ID_PAGE_PROPERTIES, CObjectPropertyCommands::OnUpdatePageProperties)
    ON_UPDATE_COMMAND_UI(ID_REMOVE_BACKGROUND, CObjectPropertyCommands::OnUpdateRemoveBackground)
    ON_UPDATE_COMMAND_UI(ID_MERGE_OBJECTS, CObjectPropertyCommands::OnUpdateMergeObjects)
    ON_COMMAND(ID_INSERT_VIDEO_FILE, CObjectPropertyCommands::OnInsertVideo)
    ON_COMMAND(ID_SOUND_FILE, CObjectPropertyCommands::OnInsertSound)
    ON_UPDATE_COMMAND_UI(ID_INSERT_VIDEO_FILE, CObjectPropertyCommands::OnUpdateInsertMedia)
    ON_UPDATE_COMMAND_UI(ID_SOUND_FILE, CObjectPropertyCommands::OnUpdateInsertMedia)
    ON_COMMAND(ID_RESAMPLE_GRAPHIC, CObjectPropertyCommands::OnResampleGraphic)
    ON_COMMAND(ID_SET_COMPRESSION, CObjectPropertyCommands::OnSetCompression)
    ON_UPDATE_COMMAND_UI(ID_RESAMPLE_GRAPHIC, CObjectPropertyCommands::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_SET_COMPRESSION, CObjectPropertyCommands::OnUpdateAlwaysEnabled)
wxEND_EVENT_TABLE()

CObjectPropertyCommands::CObjectPropertyCommands(CTolvekView& view) : m_view(view) {
    // Effects dropped on a page need their dialogs, and creating a view's commands is the point
    // where they are installed. Repeated calls for further views change nothing.
    InstallEffectDialogs();
}

namespace {
wxWindow* MainWindow() {
    // Gives null when there is no main window or when it is not a wxWindow; the dialogs are then
    // opened without a parent.
    return dynamic_cast<wxWindow*>(AfxGetMainWnd());
}
} // namespace

void CObjectPropertyCommands::OnTransparent(wxCommandEvent&) {
    // A null colour pointer means that no particular colour is named, while the white command
    // below passes the address of one.
    sp::SetSelectionTransparency(m_view, nullptr);
}

void CObjectPropertyCommands::OnTransparentWhite(wxCommandEvent&) {
    const COLORREF white = RGB(255, 255, 255);
    sp::SetSelectionTransparency(m_view, &white);
}

void CObjectPropertyCommands::OnChooseTransparentColor(wxCommandEvent&) {
    ChooseTransparentColor();
}

// Lets the user pick the transparent colour on a copy of the picture. The target on the page
// changes only through ApplyTransparencyChoice after OK, so cancelling leaves nothing to undo.
void CObjectPropertyCommands::ChooseTransparentColor() {
    CGraphicObject* target = sp::GetTransparencyColorTarget(m_view);
    if (!target)
        return;
    std::unique_ptr<CGraphicObject> copy(dynamic_cast<CGraphicObject*>(target->Clone(FALSE)));
    if (!copy)
        return;
    // The copy is cut loose from the document before it is altered, so that work on it in the
    // dialog is not tied to the page.
    copy->SetDocument(nullptr);
    // Transparency is switched on in the copy before the dialog opens, whatever setting the target
    // has.
    copy->SetTransparency(1);
    CTransparencyColorDialog dialog(copy.get(), &m_view);
    if (dialog.DoModal() == IDOK)
        sp::ApplyTransparencyChoice(m_view, target, copy.get());
}

void CObjectPropertyCommands::OnFillColor(wxCommandEvent&) {
    // Checked before the dialog so that the user is not asked for a colour that nothing would
    // receive.
    if (m_view.GetSelection().IsEmpty())
        return;
    // The dialog starts at black whatever fill the selected objects have, since a selection may
    // hold several.
    CCustomColorDialog dialog(RGB(0, 0, 0), 0, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    sp::FillSelection(m_view, dialog.GetColor());
}

void CObjectPropertyCommands::OnTextBackgroundColor(wxCommandEvent&) {
    // The text being edited, else the first selected text: the command is enabled for either.
    CTolvekObj* text = m_view.GetActiveTextObject();
    // The loop is skipped when a text is being edited and stops at the first text found. With a
    // picture, text A and text B selected in that order, A supplies the starting colour.
    for (POSITION pos = m_view.GetSelection().GetHeadPosition(); pos && !text;) {
        auto* object = static_cast<CTolvekObj*>(m_view.GetSelection().GetNext(pos));
        if (sp::IsTextObject(object))
            text = object;
    }
    if (!text)
        return;
    // A text without a colour of its own shows white.
    const COLORREF initial = text->HasBackgroundColor() ? text->GetBackgroundColor() : RGB(255, 255, 255);
    CCustomColorDialog dialog(initial, 0, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    // The text found above only sets the starting colour; the view is passed here, so the choice
    // is not limited to that one object.
    sp::SetTextBackground(m_view, dialog.GetColor(), IDS_TEXT_BACKGROUND_COLOR);
}

void CObjectPropertyCommands::OnTransparentTextBackground(wxCommandEvent&) {
    // Removing the background is the same operation as colouring it, with kNoColor as the colour
    // and its own string id.
    if (sp::CountSelectedText(m_view) != 0)
        sp::SetTextBackground(m_view, CSetObjectBackColorAction::kNoColor, IDS_TRANSPARENT_TEXT_BACKGROUND);
}

void CObjectPropertyCommands::OnRemoveSounds(wxCommandEvent&) {
    sp::RemoveSounds(m_view);
}

void CObjectPropertyCommands::OnObjectProperties(wxCommandEvent&) {
    if (!sp::CanEditObjectProperties(m_view))
        return;
    // Only the head of the selection is edited. The test above has to come first, because GetHead
    // needs a selection that is not empty.
    static_cast<CTolvekObj*>(m_view.GetSelection().GetHead())->EditProperties(MainWindow());
}

void CObjectPropertyCommands::OnPageProperties(wxCommandEvent&) {
    // The page's properties are those of its background object, so without a page the command does
    // nothing.
    if (CTolvekDoc* page = m_view.GetPageDocument())
        page->GetBackground()->EditProperties(MainWindow());
}

void CObjectPropertyCommands::OnRemoveBackground(wxCommandEvent&) {
    sp::RemoveBackground(m_view);
}

void CObjectPropertyCommands::OnMergeObjects(wxCommandEvent&) {
    if (!sp::CanMerge(m_view))
        return;
    // The warning appears only if the merge would lose something; the && keeps the message box
    // closed otherwise. Any answer but OK stops before the objects change.
    if (sp::MergeLosesSomething(m_view) && AfxMessageBox(IDS_MERGE_WARNING, MB_OKCANCEL) != IDOK)
        return;
    sp::MergeSelection(m_view);
}

void CObjectPropertyCommands::OnUpdateTransparent(CCmdUI& update) {
    // Starts at 0 so that the item is unchecked if the call does not set it.
    int check = 0;
    update.Enable(sp::CanSetTransparent(m_view, &check));
    update.Check(check != 0);
}

void CObjectPropertyCommands::OnUpdateTransparentWhite(CCmdUI& update) {
    // The white command has no check mark, so it passes no place for one.
    update.Enable(sp::CanSetTransparent(m_view, nullptr));
}

void CObjectPropertyCommands::OnUpdateChooseTransparentColor(CCmdUI& update) {
    update.Enable(sp::CanChooseTransparentColor(m_view));
}

void CObjectPropertyCommands::OnUpdateFillColor(CCmdUI& update) {
    update.Enable(sp::CanFill(m_view));
}

void CObjectPropertyCommands::OnUpdateTextBackground(CCmdUI& update) {
    // Serves both text background commands, so the two are enabled and disabled together.
    update.Enable(sp::CountSelectedText(m_view) != 0);
}

void CObjectPropertyCommands::OnUpdateRemoveSounds(CCmdUI& update) {
    BOOL pageSound = FALSE;
    update.Enable(sp::CanRemoveSounds(m_view, &pageSound));
    // The item is renamed when the call reports a page sound, so that the menu says which sound
    // will go. Otherwise its text is left alone. The string is UTF-8 and must be converted as such
    // for wxString.
    if (pageSound)
        update.SetText(wxString::FromUTF8(LoadStringById(IDS_REMOVE_PAGE_SOUND).c_str()));
}

void CObjectPropertyCommands::OnUpdateObjectProperties(CCmdUI& update) {
    update.Enable(sp::CanEditObjectProperties(m_view));
}

void CObjectPropertyCommands::OnUpdatePageProperties(CCmdUI& update) {
    update.Enable(true);
}

void CObjectPropertyCommands::OnUpdateRemoveBackground(CCmdUI& update) {
    update.Enable(sp::CanRemoveBackground(m_view));
}

void CObjectPropertyCommands::OnUpdateMergeObjects(CCmdUI& update) {
    update.Enable(sp::CanMerge(m_view));
}

void CObjectPropertyCommands::OnInsertVideo(wxCommandEvent&) {
    InsertMedia(IDS_VIDEO_FILE_FILTER);
}

void CObjectPropertyCommands::OnInsertSound(wxCommandEvent&) {
    InsertMedia(IDS_SOUND_FILE_FILTER);
}

// Shared by video and sound, which differ only in the file filter. The permission test comes
// before the file dialog, and a cancelled dialog leaves the page as it was.
void CObjectPropertyCommands::InsertMedia(UINT filterId) {
    if (!CanInsertMediaFile(m_view))
        return;
    CString path;
    if (!ChooseFileToOpen(MainWindow(), "", LoadStringById(filterId), "", "", path))
        return;
    InsertMediaFile(m_view, path);
    // The view is repainted in full after the insertion.
    m_view.Refresh();
}

void CObjectPropertyCommands::OnUpdateInsertMedia(CCmdUI& update) {
    // Comparing with FALSE turns the BOOL, which is an integer, into a plain bool for Enable.
    update.Enable(CanInsertMediaFile(m_view) != FALSE);
}

void CObjectPropertyCommands::OnResampleGraphic(wxCommandEvent&) {
    sp::ResampleSelection(m_view);
}

void CObjectPropertyCommands::OnSetCompression(wxCommandEvent&) {
    // The dialog applies its choice to the selected pictures itself, as one step.
    CSelectionCompressionTarget target(m_view);
    CCompressionDialog dialog(&target, MainWindow());
    dialog.DoModal();
    // The result of DoModal is not looked at, so the view is repainted after a cancel as well.
    m_view.Refresh();
}

void CObjectPropertyCommands::OnUpdateAlwaysEnabled(CCmdUI& update) {
    // Resampling and compression stay available whatever is selected, so their handlers can run
    // with an empty selection.
    update.Enable(true);
}
