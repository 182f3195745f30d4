/*
 * Writes a copy of the view's page to a file the user picks, without changing how the page stands
 * in its project. Both menu commands run the same handler, which asks for the path and passes it
 * to SavePageAs; the update handler disables them when the view has no page document.
 */
#include "editor/view/ui/PageDocCommands.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/res/CommandIds.h"
#include "editor/view/ui/TolvekView.h"

#include "platform/ui/Menu.h"

#include <wx/filedlg.h>

wxBEGIN_EVENT_TABLE(CPageDocCommands, CCmdTarget)
    ON_COMMAND(ID_SAVE_PAGE, CPageDocCommands::OnSavePage)
    ON_COMMAND(ID_SAVE_ACTIVE_PAGE, CPageDocCommands::OnSavePage)
    ON_UPDATE_COMMAND_UI(ID_SAVE_PAGE, CPageDocCommands::OnUpdateSavePage)
    ON_UPDATE_COMMAND_UI(ID_SAVE_ACTIVE_PAGE, CPageDocCommands::OnUpdateSavePage)
wxEND_EVENT_TABLE()

BOOL CPageDocCommands::SavePageAs(CTolvekDoc& page, const char* path) {
    // A copy on disk: the page stays modified in its project as it was, with its name and path.
    const BOOL ownFlag = page.IsPageModified();
    const BOOL state = page.GetModifiedState();
    const BOOL saved = page.OnSaveDocument(path);
    // Both flags go back to their earlier values whether or not the save succeeded, so a page with
    // unsaved changes still counts as changed after its copy is written.
    page.SetPageModified(ownFlag);
    page.SetModifiedFlag(state);
    return saved;
}

void CPageDocCommands::OnSavePage(wxCommandEvent&) {
    CTolvekDoc* page = m_view.GetPageDocument();
    if (!page)
        return;
    wxFileDialog dialog(&m_view, "Save Page", wxEmptyString, ToWx(page->GetPageName() + ".lvx"),
                        "Vantrel Page (*.lvx)|*.lvx", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    SavePageAs(*page, FromWx(dialog.GetPath()));
}

void CPageDocCommands::OnUpdateSavePage(CCmdUI& update) {
    update.Enable(m_view.GetPageDocument() != nullptr);
}
