#pragma once
// The main window's toolbars: a control bar holding one strip of buttons loaded from a toolbar
// resource. Each button's tooltip is the text after the first newline of its command's string (the
// whole string when it has none); while the pointer rests on a button the status bar shows the
// command's prompt.

#include "platform/core/CString.h"
#include "platform/ui/ControlBar.h"

class CFrameWnd;
class CMainFrame;
class CToolBar;

class CFrameToolBar : public CControlBar {
public:
    CFrameToolBar();
    ~CFrameToolBar() override;

    // Creates the bar and its button strip in the frame.
    BOOL CreateEx(CFrameWnd* frame, DWORD style, UINT id);
    // FALSE when the resource or the picture of one of its buttons is missing. Check buttons show the
    // tick their update rules give them, and a click toggles it.
    BOOL LoadToolBar(UINT resourceId, bool checkButtons = false);
    CToolBar* GetToolBarCtrl() const { return m_pStrip; }

    // The tooltip of a tool: what the string table gives, cut to the 79 characters a tip holds.
    static CString GetToolTipText(UINT id);

    // Across the frame (docked left or right) the buttons run downwards.
    void OnBarStyleChange(DWORD oldStyle, DWORD newStyle) override;

    // The bar's own update request changes nothing: it is no command.
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;
    // The strip's idle update of its buttons; the format toolbar throttles it.
    virtual void OnUpdateCmdUI(long flags);
    // The strip's own update, without any throttling.
    void UpdateButtons(long flags);

protected:
    void OnToolEnter(wxCommandEvent& event);
    // The strip after the gripper, along the bar or across it.
    void LayOutStrip(bool across);

    CToolBar* m_pStrip = nullptr;
    wxDECLARE_EVENT_TABLE();
};

// Creates the main, format and layout toolbars of the main window in this order, at the top one below the
// other, dockable on any side, with their floating titles; the format toolbar becomes the frame's
// command hook. FALSE when one of them cannot be made.
BOOL CreateFrameToolBars(CMainFrame& frame, CControlBar*& mainBar, CControlBar*& formatBar,
                         CControlBar*& layoutBar);
