#include "FrameWnd.h"

#include "ControlBar.h"
#include "DocTemplate.h"
#include "Menu.h"
#include "StatusBar.h"
#include "ViewWnd.h"
#include "WinApp.h"

#include "platform/core/StringTable.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>
#include <dlfcn.h>

IMPLEMENT_DYNAMIC(CFrameWnd, CObject)

wxBEGIN_EVENT_TABLE(CFrameWnd, wxFrame)
    EVT_SIZE(CFrameWnd::OnSizeEvent)
    EVT_CLOSE(CFrameWnd::OnCloseWindow)
    ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, CFrameWnd::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, CFrameWnd::OnUpdateKeyIndicator)
wxEND_EVENT_TABLE()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    for (CControlBar* bar : m_bars)
        bar->DetachFromFrame();
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, wxWindow* parent) {
    m_nIDResource = resourceId;
    CString title = LoadStringById(resourceId);
    int newline = title.Find('\n');
    if (newline >= 0)
        title = title.Left(newline);
    m_strTitle = title;

    CREATESTRUCT cs;
    cs.style = style;
    cs.title = title;
    if (!PreCreateWindow(cs))
        return FALSE;
    if (!wxFrame::Create(parent, wxID_ANY, wxString::FromUTF8(cs.title.c_str()), wxPoint(cs.x, cs.y),
                         wxSize(cs.cx, cs.cy), wxDEFAULT_FRAME_STYLE))
        return FALSE;
    if (wxMenuBar* menu = CreateMenuBar(resourceId))
        SetMenuBar(menu);
    wxAcceleratorTable accel;
    if (CreateAcceleratorTable(resourceId, accel))
        SetAcceleratorTable(accel);
    if (!OnCreateClient() || OnCreate() == -1) {
        wxFrame::Destroy();
        return FALSE;
    }
    RecalcLayout();
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

BOOL CFrameWnd::OnCreateClient() {
    return TRUE;
}

int CFrameWnd::OnCreate() {
    return 0;
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        for (CDocTemplate* t : app->GetDocTemplates()) {
            if (!t->SaveAllModified())
                return;
        }
        app->CloseAllDocuments(FALSE);
    }
    DestroyWindow();
}

BOOL CFrameWnd::DestroyWindow() {
    CWinApp* app = AfxGetApp();
    bool mainWindow = app && app->m_pMainWnd == this;
    if (mainWindow)
        app->m_pMainWnd = nullptr;
    wxFrame::Destroy();
    // The program ends with its main window, whatever other windows are still about.
    if (mainWindow && wxTheApp && wxTheApp->IsMainLoopRunning())
        wxTheApp->ExitMainLoop();
    return TRUE;
}

void CFrameWnd::ShowOnScreen(BOOL maximized, int timeoutMilliseconds) {
    if (maximized)
        Maximize(true);
    // Under a window manager the toolkit holds a window back until the manager has told it the size of
    // the decorations, and then shows it for a moment at a width of 2 pixels: too narrow for the menu
    // bar and the control bars, which fills the error output with warnings. A window made ready for
    // drawing beforehand is shown at once at its own size. GTK is reached through the loaded library:
    // its headers are not part of the build.
    using RealizeFunction = void (*)(void*);
    static const auto realize =
        reinterpret_cast<RealizeFunction>(::dlsym(RTLD_DEFAULT, "gtk_widget_realize"));
    if (realize && GetHandle())
        realize(GetHandle());
    bool onScreen = false;
    wxEventLoop wait;
    // The show event comes with the toolkit's own showing: at once without a window manager, later with
    // one.
    auto onShow = [&](wxShowEvent& event) {
        if (event.IsShown()) {
            onScreen = true;
            if (wait.IsRunning())
                wait.Exit();
        }
        event.Skip();
    };
    Bind(wxEVT_SHOW, onShow);
    Show(true);
    if (!onScreen) {
        wxTimer timeout;
        timeout.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { wait.Exit(); });
        timeout.StartOnce(timeoutMilliseconds);
        wait.Run();
    }
    Unbind(wxEVT_SHOW, onShow);
}

void CFrameWnd::OnCloseWindow(wxCloseEvent& event) {
    OnClose();
    if (!IsBeingDeleted() && event.CanVeto())
        event.Veto();
}

CDocument* CFrameWnd::GetActiveDocument() const {
    CViewWnd* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

bool CFrameWnd::OnCmdMsg(wxEvent& event) {
    if (CViewWnd* view = GetActiveView(); view && view->OnCmdMsg(event))
        return true;
    return OfferCommand(this, event);
}

bool CFrameWnd::RouteCommand(wxEvent& event) {
    m_routing.push_back(&event);
    bool handled = OfferCommand(m_pCommandHook, event) || OnCmdMsg(event);
    if (!handled) {
        if (CWinApp* app = AfxGetApp())
            handled = app->OnCmdMsg(event);
    }
    m_routing.pop_back();
    return handled;
}

bool CFrameWnd::HasHandlerOnRoute(int id) const {
    if (HasCommandHandler(m_pCommandHook, id) || HasCommandHandler(this, id))
        return true;
    if (CViewWnd* view = GetActiveView(); view && view->HasHandlerFor(id))
        return true;
    CWinApp* app = AfxGetApp();
    return app && app->HasHandlerFor(id);
}

bool CFrameWnd::IsCommandEnabled(UINT command) {
    return IsWxCommandEnabled(CommandToWxId(command));
}

bool CFrameWnd::IsWxCommandEnabled(int wxId) {
    wxUpdateUIEvent state(wxId);
    state.SetEventObject(this);
    if (RouteCommand(state) && state.GetSetEnabled())
        return state.GetEnabled();
    return HasHandlerOnRoute(wxId);
}

bool CFrameWnd::TryBefore(wxEvent& event) {
    if (IsCommandEvent(event) && std::find(m_routing.begin(), m_routing.end(), &event) == m_routing.end()) {
        if (event.GetEventType() == wxEVT_MENU && !IsWxCommandEnabled(event.GetId()))
            return true;
        if (RouteCommand(event))
            return true;
        // Menu items and bar buttons without an answer follow their command handler's existence; other
        // windows' own update requests are theirs to answer.
        if (event.GetEventType() == wxEVT_UPDATE_UI) {
            wxObject* source = event.GetEventObject();
            // A bar's request about itself (its own id) is no button's: the bar stays as it is.
            auto* window = wxDynamicCast(source, wxWindow);
            bool ownRequest = window && window->GetId() == event.GetId();
            // CControlBar has no class record of the toolkit's own (the toolkit's cast would take any
            // panel, the page windows' client among them), so the language's cast decides.
            if (source && !ownRequest &&
                (wxDynamicCast(source, wxMenu) || dynamic_cast<CControlBar*>(source) ||
                 wxDynamicCast(source, wxToolBar))) {
                static_cast<wxUpdateUIEvent&>(event).Enable(HasHandlerOnRoute(event.GetId()));
                return true;
            }
        }
    }
    return wxFrame::TryBefore(event);
}

void CFrameWnd::UpdateMenuItems() {
    wxMenuBar* bar = GetMenuBar();
    if (!bar)
        return;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        UpdateMenuTree(bar->GetMenu(i), this);
}

void CFrameWnd::DoMenuUpdates(wxMenu* menu) {
    if (menu)
        UpdateMenuTree(menu, this);
    else
        UpdateMenuItems();
}

void CFrameWnd::AddControlBar(CControlBar* bar) {
    if (std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end())
        m_bars.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar) {
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), bar), m_bars.end());
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
    for (CControlBar* bar : m_bars) {
        if (WxIdToCommand(bar->GetId()) == id)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay) {
    bar->Show(show != FALSE);
    if (!delay)
        RecalcLayout();
}

void CFrameWnd::BringBarToTop(CControlBar* bar) {
    auto it = std::find(m_bars.begin(), m_bars.end(), bar);
    if (it == m_bars.end())
        return;
    m_bars.erase(it);
    m_bars.insert(m_bars.begin(), bar);
}

void CFrameWnd::RecalcLayout(BOOL) {
    if (m_bInLayout)
        return;
    m_bInLayout = true;
    wxSize size = wxFrame::GetClientSize();
    CRect remaining(0, 0, size.x, size.y);
    for (CControlBar* bar : m_bars)
        bar->OnSizeParent(remaining);
    if (remaining.right < remaining.left)
        remaining.right = remaining.left;
    if (remaining.bottom < remaining.top)
        remaining.bottom = remaining.top;
    m_rectClient = remaining;
    if (m_pClient)
        m_pClient->SetSize(remaining.left, remaining.top, remaining.Width(), remaining.Height());
    m_bInLayout = false;
}

void CFrameWnd::OnSizeEvent(wxSizeEvent& event) {
    RecalcLayout();
    event.Skip();
}

void CFrameWnd::SaveBarState(const char* profileName) const {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    CString base = profileName;
    int n = 0;
    auto saveOne = [&](UINT id, bool visible) {
        CString section;
        section.Format("%s-Bar%d", base.c_str(), n++);
        app->WriteProfileString(section, nullptr, nullptr);
        app->WriteProfileInt(section, "BarID", static_cast<int>(id));
        app->WriteProfileInt(section, "Visible", visible ? 1 : 0);
    };
    for (CControlBar* bar : m_bars)
        saveOne(WxIdToCommand(bar->GetId()), bar->IsShown());
    if (m_pStatusBar)
        saveOne(WxIdToCommand(m_pStatusBar->GetId()), m_pStatusBar->IsShown());
    // Sections of bars that no longer exist go.
    for (int stale = n;; ++stale) {
        CString section;
        section.Format("%s-Bar%d", base.c_str(), stale);
        if (app->GetProfileInt(section, "BarID", -1) == static_cast<UINT>(-1))
            break;
        app->WriteProfileString(section, nullptr, nullptr);
    }
    CString summary = base + "-Summary";
    wxSize screen = wxGetDisplaySize();
    app->WriteProfileInt(summary, "Bars", n);
    app->WriteProfileInt(summary, "ScreenCX", screen.x);
    app->WriteProfileInt(summary, "ScreenCY", screen.y);
}

void CFrameWnd::LoadBarState(const char* profileName) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    CString base = profileName;
    int count = static_cast<int>(app->GetProfileInt(base + "-Summary", "Bars", 0));
    for (int i = 0; i < count && i < 1000; ++i) {
        CString section;
        section.Format("%s-Bar%d", base.c_str(), i);
        UINT id = app->GetProfileInt(section, "BarID", 0);
        bool visible = app->GetProfileInt(section, "Visible", 1) != 0;
        if (CControlBar* bar = GetControlBar(id))
            bar->Show(visible);
        else if (m_pStatusBar && WxIdToCommand(m_pStatusBar->GetId()) == id)
            m_pStatusBar->Show(visible);
    }
    SendSizeEvent();
    RecalcLayout();
}

void CFrameWnd::SetMessageText(const char* text) {
    if (m_pStatusBar && m_pStatusBar->GetCount() > 0)
        m_pStatusBar->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT stringId) {
    SetMessageText(LoadStringById(stringId));
}

void CFrameWnd::OnBarCheck(wxCommandEvent& event) {
    UINT id = GetCommandId(event);
    if (m_pStatusBar && WxIdToCommand(m_pStatusBar->GetId()) == id) {
        m_pStatusBar->Show(!m_pStatusBar->IsShown());
        SendSizeEvent();
        RecalcLayout();
        return;
    }
    if (CControlBar* bar = GetControlBar(id))
        ShowControlBar(bar, !bar->IsShown(), FALSE);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI& ui) {
    UINT id = GetCommandId(ui);
    if (m_pStatusBar && WxIdToCommand(m_pStatusBar->GetId()) == id) {
        ui.Enable(true);
        ui.Check(m_pStatusBar->IsShown());
    } else if (CControlBar* bar = GetControlBar(id)) {
        ui.Enable(true);
        ui.Check(bar->IsShown());
    } else {
        ui.Enable(false);
        ui.Check(false);
    }
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI& ui) {
    wxKeyCode key = WXK_CAPITAL;
    if (GetCommandId(ui) == ID_INDICATOR_NUM)
        key = WXK_NUMLOCK;
    else if (GetCommandId(ui) == ID_INDICATOR_SCRL)
        key = WXK_SCROLL;
    bool on = false;
    // Not every display server can tell; an indicator it cannot read stays off.
    wxLogNull quiet;
    on = wxGetKeyState(key);
    ui.Enable(on);
}
