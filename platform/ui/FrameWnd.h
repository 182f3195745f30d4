#pragma once
// A frame window: title, menu and accelerators from one resource id, control bars laid out around a
// client window, the status bar, and the routing of commands and update requests. Commands from menus,
// accelerators and toolbars are offered first to the command hook (a toolbar with a command table of its
// own), then along the frame's route (see OnCmdMsg), then to the application. An update request that
// nothing answers disables its menu item or button when no command handler exists for the id anywhere
// on the route, and enables it otherwise.

#include "CmdTarget.h"
#include "StandardIds.h"

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <wx/frame.h>

#include <vector>

class CControlBar;
class CDocument;
class CStatusBar;
class CViewWnd;

enum : DWORD {
    WS_OVERLAPPEDWINDOW = 0x00CF0000,
    WS_CHILD = 0x40000000,
    WS_VISIBLE = 0x10000000,
    FWS_ADDTOTITLE = 0x00008000,
};

// What a frame is created with; PreCreateWindow may change it. A coordinate of wxDefaultCoord keeps the
// toolkit's default.
struct CREATESTRUCT {
    int x = wxDefaultCoord;
    int y = wxDefaultCoord;
    int cx = wxDefaultCoord;
    int cy = wxDefaultCoord;
    DWORD style = WS_OVERLAPPEDWINDOW;
    CString title;
};

// Shows a top-level window at its own size at once, also under a window manager (see FrameWnd.cpp).
void ShowTopLevelAtOnce(wxWindow* window);

class CFrameWnd : public wxFrame, public CObject {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    // The framework's run-time class test, not the toolkit's.
    using CObject::IsKindOf;
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window: its title from string resourceId (up to the first '\n'), its menu and
    // accelerators from the resources of that id when they exist. FALSE when PreCreateWindow or
    // OnCreate refuses; the window is destroyed again then.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           wxWindow* parent = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Makes the client window, before OnCreate.
    virtual BOOL OnCreateClient();
    // Runs once the window exists, before it is shown: creates the bars. 0 lets the window be made, -1
    // refuses it (the BOOL functions here answer TRUE for success).
    virtual int OnCreate();
    // The close request (the close box, File Exit): the main window asks to save and closes every
    // document first; then the window is destroyed.
    virtual void OnClose();
    BOOL DestroyWindow();
    // Shows the window, maximised or at its normal size, and returns once the toolkit has put it on
    // the screen (or after the timeout): a dialog opened before would be managed before its owner and
    // stacked below it. The small frames of floating bars follow.
    void ShowOnScreen(BOOL maximized, int timeoutMilliseconds = 5000);

    UINT GetResourceId() const { return m_nIDResource; }
    const CString& GetDefaultTitle() const { return m_strTitle; }

    // Command routing: the hook, then OnCmdMsg's route, then the application.
    void SetCommandHook(wxEvtHandler* hook) { m_pCommandHook = hook; }
    wxEvtHandler* GetCommandHook() const { return m_pCommandHook; }
    // This frame's own route after the hook: its active view (and the view's document), then itself.
    virtual bool OnCmdMsg(wxEvent& event);
    // Offers the event along the whole route; what a menu, accelerator or button goes through.
    bool RouteCommand(wxEvent& event);
    // TRUE when some target on the route has a command handler for the toolkit id.
    virtual bool HasHandlerOnRoute(int wxId) const;
    // Runs the update handlers of every item of the current menu bar (as opening each menu would).
    void UpdateMenuItems();
    // The state the command's update handler gives it (enabled when a command handler exists and no
    // update handler answers); a disabled command is not carried out, whatever sent it.
    bool IsCommandEnabled(UINT command);
    bool IsWxCommandEnabled(int wxId);

    virtual CViewWnd* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CViewWnd* view) { m_pViewActive = view; }
    virtual CDocument* GetActiveDocument() const;

    // Control bars, in z-order (front first); the front bar takes its strip first.
    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);
    CControlBar* GetControlBar(UINT id) const;
    const std::vector<CControlBar*>& GetControlBars() const { return m_bars; }
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    // Moves the bar to the front of the z-order (it then takes its strip first).
    void BringBarToTop(CControlBar* bar);
    // Docking of the bars the frame lays out on its sides itself (toolbars): the sides they may take.
    void EnableDocking(DWORD sides) { m_dwDockSides = sides & CBRS_ALIGN_ANY; }
    DWORD GetDockingSides() const { return m_dwDockSides; }
    // Docks the bar on the side (a CBRS_ALIGN_ bit): in front of that side's bar whose strip lies beyond
    // the client point, else as the side's innermost bar. A floating bar comes back from its small frame.
    void DockControlBar(CControlBar* bar, DWORD side = CBRS_ALIGN_TOP, const wxPoint* clientPoint = nullptr);
    // Takes the bar out into a small frame of its own with its top-left corner at the screen point.
    void FloatControlBar(CControlBar* bar, wxPoint screenPoint);
    // The side a bar dropped at the client point docks to, 0 for none (it floats): the pointer lies over
    // the bars of a side, or near the edge of the room the docked bars share, on a side the bar and the
    // frame allow.
    DWORD CalcDockSide(wxPoint clientPoint, DWORD barSides) const;
    // The room the docked bars shared at the last layout, in client coordinates.
    const CRect& GetDockRoom() const { return m_rectDockRoom; }
    // The window that takes what the bars leave (the MDI client of an MDI frame).
    void SetClientWindow(wxWindow* client) { m_pClient = client; }
    wxWindow* GetClientWindow() const { return m_pClient; }
    virtual void RecalcLayout(BOOL notify = TRUE);
    // The rectangle the client window got at the last layout.
    const CRect& GetClientRect() const { return m_rectClient; }

    // The control bars and the status bar under "<name>-Bar<n>" (one section a bar, in z-order) and
    // "<name>-Summary": whether each is visible and, for the bars the frame docks, its side, whether it
    // floats and where its small frame stands.
    void SaveBarState(const char* profileName) const;
    void LoadBarState(const char* profileName);

    CStatusBar* GetMessageBar() const { return m_pStatusBar; }
    void SetMessageBar(CStatusBar* bar) { m_pStatusBar = bar; }
    void SetMessageText(const char* text);
    void SetMessageText(UINT stringId);

protected:
    void OnSizeEvent(wxSizeEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnBarCheck(wxCommandEvent& event);
    void OnUpdateControlBarMenu(CCmdUI& ui);
    void OnUpdateKeyIndicator(CCmdUI& ui);
    bool TryBefore(wxEvent& event) override;
    void DoMenuUpdates(wxMenu* menu = nullptr) override;

    UINT m_nIDResource = 0;
    CString m_strTitle;
    CViewWnd* m_pViewActive = nullptr;

private:
    // Lays out every bar the frame docks: the top's, the bottom's, the left's, then the right's.
    void LayoutDockedBars(CRect& remaining);
    // Bars the frame docks on the side, in z-order.
    std::vector<CControlBar*> DockedBarsOn(DWORD side) const;

    wxEvtHandler* m_pCommandHook = nullptr;
    std::vector<CControlBar*> m_bars;
    wxWindow* m_pClient = nullptr;
    CRect m_rectClient;
    CStatusBar* m_pStatusBar = nullptr;
    std::vector<const wxEvent*> m_routing; // events on their way along the route
    bool m_bInLayout = false;
    DWORD m_dwDockSides = 0;
    CRect m_rectDockRoom;
    // The strips the docked bars took on each side at the last layout (top, bottom, left, right).
    int m_nSideDepth[4] = {};
    wxDECLARE_EVENT_TABLE();
};
