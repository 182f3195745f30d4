#pragma once
// The frame of a page window (a tab of the main window).

#include "platform/ui/MDIFrameWnd.h"

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame() = default;

    int OnCreate(CCreateContext* context) override;
    // Activating a page window refreshes the main window's title.
    void OnMDIActivate(BOOL activate, CMDIChildWnd* activateWnd, CMDIChildWnd* deactivateWnd) override;

protected:
    void OnClosePage(wxCommandEvent& event);
    wxDECLARE_EVENT_TABLE();
};
