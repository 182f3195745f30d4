/*
 * Builds the preview tab's frame around the view the main frame currently holds as its preview
 * view. With such a view the frame gets a toolbar or creation fails; without one it stays bare.
 * Both close commands take the same path through Close.
 */
#include "WebChildFrame.h"

#include "MainFrame.h"

#include "editor/res/BarIds.h"
#include "editor/res/CommandIds.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/ViewWnd.h"

#include <wx/settings.h>
#include <wx/sizer.h>

IMPLEMENT_DYNCREATE(CWebChildFrame, CMDIChildWnd)

wxBEGIN_EVENT_TABLE(CWebChildFrame, CMDIChildWnd)
    ON_COMMAND(ID_CLOSE_WINDOW, CWebChildFrame::OnClosePreview)
    ON_COMMAND(ID_CLOSE_PREVIEW_WINDOW, CWebChildFrame::OnClosePreview)
wxEND_EVENT_TABLE()

int CWebChildFrame::OnCreate(CCreateContext* context) {
    if (CMDIChildWnd::OnCreate(context) == -1)
        return -1;
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    CMainFrame* main = GetMainFrame();
    if (main && main->GetPreviewView()) {
        auto* bar = new CToolBar;
        if (!bar->CreateEx(this, IDW_SECOND_TOOLBAR) || !bar->LoadToolBar(IDR_PREVIEW_TOOLBAR)) {
            // A bar that already has a window must go through Destroy; one without has only its
            // C++ object to free.
            if (bar->GetHandle())
                bar->Destroy();
            else
                delete bar;
            return -1;
        }
        m_pToolBar = bar;
        if (wxSizer* sizer = GetSizer())
            sizer->Insert(0, bar, 0, wxEXPAND);
        else {
            auto* column = new wxBoxSizer(wxVERTICAL);
            column->Add(bar, 0, wxEXPAND);
            SetSizer(column);
        }
    }
    // Clearing the view here keeps the next frame from taking it as its own and adding a toolbar.
    if (main)
        main->SetPreviewView(nullptr);
    return 0;
}

void CWebChildFrame::OnClosePreview(wxCommandEvent&) {
    Close();
}
