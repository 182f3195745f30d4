/*
 * Keeps the main window in step with its page windows: a new page frame clears the main frame's
 * preview view, and a change of activation asks for a new title.
 */
#include "ChildFrame.h"

#include "MainFrame.h"

#include "editor/res/CommandIds.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

wxBEGIN_EVENT_TABLE(CChildFrame, CMDIChildWnd)
    ON_COMMAND(ID_CLOSE_WINDOW, CChildFrame::OnClosePage)
wxEND_EVENT_TABLE()

int CChildFrame::OnCreate(CCreateContext* context) {
    // A failed base creation stops here, before the main frame is touched.
    if (CMDIChildWnd::OnCreate(context) == -1)
        return -1;
    if (CMainFrame* main = GetMainFrame())
        main->SetPreviewView(nullptr);
    return 0;
}

void CChildFrame::OnClosePage(wxCommandEvent&) {
    Close();
}

void CChildFrame::OnMDIActivate(BOOL activate, CMDIChildWnd* activateWnd, CMDIChildWnd* deactivateWnd) {
    CMDIChildWnd::OnMDIActivate(activate, activateWnd, deactivateWnd);
    // Follows the base handling, so the title request is posted after the activation was
    // processed.
    if (CMainFrame* main = GetMainFrame())
        main->PostUpdateTitle(0);
}
