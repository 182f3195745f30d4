/*
 * Routes the page view's edit and insertion commands to the functions that carry them out. The
 * plain edit commands share one handler pair, which passes the command id on to RunEditCommand and
 * GetEditCommandState. Insertions from files go through InsertFromFiles, which differs per command
 * only in its arguments, and scans go straight to the scanner function. Constructing the object
 * also installs the clipboard, drag source and question dialogs, so these are in place before a
 * command can arrive here.
 */
#include "editor/view/ui/EditCommands.h"

#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/ui/FileChooser.h"
#include "editor/shell/ui/dialogs/ResizeGraphicsDialog.h"
#include "editor/view/EditCommandRules.h"
#include "editor/view/ObjectKindInsertion.h"
#include "editor/view/PictureInsertion.h"
#include "editor/view/ui/ItemColorDialog.h"
#include "editor/view/ui/ScannerQuestions.h"
#include "editor/view/ui/TolvekView.h"

#include "platform/core/StringTable.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OleClipboard.h"
#include "platform/ui/OleDragSource.h"

#include <wx/app.h>

// Binds an id to the shared run and update handlers together, so a command cannot be listed here
// without its menu state.
#define EDIT_COMMAND(id)                                                                                     \
    ON_COMMAND(id, CEditCommands::OnEditCommand)                                                             \
    ON_UPDATE_COMMAND_UI(id, CEditCommands::OnUpdateEditCommand)

wxBEGIN_EVENT_TABLE(CEditCommands, CCmdTarget)
    EDIT_COMMAND(ID_EDIT_CUT)
    EDIT_COMMAND(ID_EDIT_COPY)
    EDIT_COMMAND(ID_EDIT_PASTE)
    EDIT_COMMAND(ID_PASTE_IN_PLACE)
    EDIT_COMMAND(ID_PASTE_AS_BACKGROUND)
    EDIT_COMMAND(ID_COPY_BACKGROUND)
    EDIT_COMMAND(ID_EDIT_CLEAR)
    EDIT_COMMAND(ID_EDIT_SELECT_ALL)
    EDIT_COMMAND(ID_BRING_TO_FRONT)
    EDIT_COMMAND(ID_SEND_TO_BACK)
    EDIT_COMMAND(ID_MOVE_FORWARD)
    EDIT_COMMAND(ID_MOVE_BACKWARD)
    EDIT_COMMAND(ID_REMOVE_LINK)
    EDIT_COMMAND(ID_REMOVE_ANCHOR)
    EDIT_COMMAND(ID_CHANGE_LINK)
    ON_COMMAND(ID_PICTURE_FROM_FILE, CEditCommands::OnPictureFromFile)
    ON_COMMAND(ID_BACKGROUND_FROM_FILE, CEditCommands::OnBackgroundFromFile)
    ON_COMMAND(ID_INSERT_PROTECTED_GRAPHIC, CEditCommands::OnProtectedGraphicFromFile)
    ON_UPDATE_COMMAND_UI(ID_INSERT_PROTECTED_GRAPHIC, CEditCommands::OnUpdateProtectedGraphicFromFile)
    ON_UPDATE_COMMAND_UI(ID_PICTURE_FROM_FILE, CEditCommands::OnUpdateFromFile)
    ON_UPDATE_COMMAND_UI(ID_BACKGROUND_FROM_FILE, CEditCommands::OnUpdateFromFile)
    ON_COMMAND(ID_PICTURE_FROM_SCAN, CEditCommands::OnPictureFromScan)
    ON_COMMAND(ID_BACKGROUND_FROM_SCAN, CEditCommands::OnBackgroundFromScan)
    ON_UPDATE_COMMAND_UI(ID_PICTURE_FROM_SCAN, CEditCommands::OnUpdateFromFile)
    ON_UPDATE_COMMAND_UI(ID_BACKGROUND_FROM_SCAN, CEditCommands::OnUpdateFromFile)
wxEND_EVENT_TABLE()

namespace {
// Answers the resize question with a modal dialog over the top window.
class CResizeGraphicsQuestion : public IResizeGraphicsQuestion {
public:
    int AskResizeGraphics() override {
        CResizeGraphicsDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        // -1 stands for a dismissed dialog and is kept apart from the choice the dialog reports.
        if (dialog.DoModal() != IDOK)
            return -1;
        return dialog.m_nChoice;
    }
};
} // namespace

// Runs once for each page view. A clipboard or drag source that is already set stays, so a second
// view does not replace the first one's services.
CEditCommands::CEditCommands(CTolvekView& view) : m_view(view) {
    if (!GetClipboardService())
        CWxClipboard::Install();
    if (!GetDragSourceService())
        CWxDragSource::Install();
    // The question is static because its address is handed out and must stay valid after this view
    // is gone. Later views set the same address again.
    static CResizeGraphicsQuestion question;
    SetResizeGraphicsQuestion(&question);
    CScannerQuestions::Install();
    CItemColorDialog::Install();
}

void CEditCommands::OnEditCommand(wxCommandEvent& event) {
    // The id in the event is the only thing that tells the shared commands apart.
    RunEditCommand(m_view, GetCommandId(event));
}

void CEditCommands::OnUpdateEditCommand(CCmdUI& update) {
    const EditCommandState state = GetEditCommandState(m_view, GetCommandId(update));
    update.Enable(state.enabled);
    // The menu text is touched only when the state brings one; otherwise the item keeps the
    // wording it has.
    if (state.hasText)
        update.SetText(ToWx(state.text));
}

void CEditCommands::OnPictureFromFile(wxCommandEvent&) {
    // Content kind 0, several files at once, and the offer to shrink is passed on.
    InsertFromFiles(0, TRUE, graphicLinkedAnimation, TRUE, IDS_ALL_PICTURE_FILES);
}

void CEditCommands::OnBackgroundFromFile(wxCommandEvent&) {
    // Content kind 2 takes a single file and makes no shrink offer.
    InsertFromFiles(2, FALSE, graphicPlain, FALSE, IDS_ALL_PICTURE_FILES);
}

void CEditCommands::OnPictureFromScan(wxCommandEvent&) {
    // A scanned picture is placed from the current scroll origin, so a scrolled page receives it
    // at the part in view; the background scan below uses the page origin instead.
    InsertGraphicFromScanner(&m_view, CContentType(0, 0), m_view.GetScrollOrigin());
}

void CEditCommands::OnBackgroundFromScan(wxCommandEvent&) {
    InsertGraphicFromScanner(&m_view, CContentType(2, 0), CPoint(0, 0));
}

void CEditCommands::OnProtectedGraphicFromFile(wxCommandEvent&) {
    InsertFromFiles(0, TRUE, graphicProtected, FALSE, IDS_PROTECTED_GRAPHIC_FILTER);
}

void CEditCommands::OnUpdateProtectedGraphicFromFile(CCmdUI& update) {
    // Needs more than an open page: CanMakeProtectedGraphics must agree too, unlike the other
    // insertions from file.
    update.Enable(m_view.GetPageDocument() != nullptr && CanMakeProtectedGraphics());
}

void CEditCommands::OnUpdateFromFile(CCmdUI& update) {
    update.Enable(m_view.GetPageDocument() != nullptr);
}

// Asks for one or several files and inserts them. Both branches fill the same list, so a single
// file is just a list of one, and a cancelled dialog returns before the page is touched.
void CEditCommands::InsertFromFiles(DWORD contentKind, BOOL multiple, int kindFlag, BOOL offerShrink,
                                    UINT filterId) {
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : &m_view;
    const CString filter = LoadStringById(filterId);
    std::vector<CString> paths;
    if (multiple) {
        if (!ChooseFilesToOpen(parent, "", filter, paths))
            return;
    } else {
        CString path;
        if (!ChooseFileToOpen(parent, "", filter, "", "", path))
            return;
        paths.push_back(path);
    }
    InsertGraphicsFromPaths(&m_view, CContentType(contentKind, 0), m_view.GetScrollOrigin(), paths, kindFlag,
                            offerShrink);
}
