#pragma once
// The frame of the preview window: a tab of the main window with the preview toolbar above the view.

#include "platform/ui/MDIFrameWnd.h"

class CToolBar;

class CWebChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CWebChildFrame)
public:
    CWebChildFrame() = default;

    // Made only with its toolbar: a preview view without its toolbar refuses the frame.
    int OnCreate(CCreateContext* context) override;
    CToolBar* GetToolBar() const { return m_pToolBar; }

protected:
    void OnClosePreview(wxCommandEvent& event);
    wxDECLARE_EVENT_TABLE();

private:
    CToolBar* m_pToolBar = nullptr;
};
