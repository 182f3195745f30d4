/*
 * Runs a frame window from creation to closing, and sends its commands and arranges its bars in
 * between. TryBefore catches command events on their first arrival and passes them to
 * RouteCommand, while m_routing marks those already under way. The order of m_bars is both z-order
 * and layout order: RecalcLayout lets the bars cut strips off the client area one after another
 * and gives the rest to the client window. Docking and floating change a bar's style bits, its
 * dock context and its place in m_bars, and then lay out again. CalcDockSide relies on the room
 * and strip depths recorded by the last layout, and SaveBarState and LoadBarState carry the
 * arrangement through the application's profile.
 */
#include "FrameWnd.h"

#include "ControlBar.h"
#include "DocTemplate.h"
#include "DockContext.h"
#include "Menu.h"
#include "MiniDockFrameWnd.h"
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

namespace {
// Under a window manager the toolkit holds a new window back until the manager has told it the size of
// the decorations, and then shows it for a moment at a width of 2 pixels: too narrow for a menu bar or a
// toolbar, which fills the error output with warnings. A window made ready for drawing beforehand is
// shown at once at its own size. GTK is reached through the loaded library: its headers are not part
// of the build.
void RealizeTopLevel(wxWindow* window) {
    using RealizeFunction = void (*)(void*);
    // Looked up once, at the first call. When the symbol isn't in the process the pointer is null
    // and the window is left as it is.
    static const auto realize =
        reinterpret_cast<RealizeFunction>(::dlsym(RTLD_DEFAULT, "gtk_widget_realize"));
    if (realize && window->GetHandle())
        realize(window->GetHandle());
}

// Pairs each side with the dock bar id that stands for it in the saved bar state. SaveBarState
// goes from side to id, LoadBarState from id to side.
const std::pair<DWORD, UINT> kDockBars[] = {{CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
                                            {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
                                            {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT},
                                            {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM}};

// A side not in the table, such as 0, gives the top dock bar, so there is always an id to save.
UINT DockBarOfSide(DWORD side) {
    for (const auto& [s, id] : kDockBars) {
        if (s == side)
            return id;
    }
    return AFX_IDW_DOCKBAR_TOP;
}

// Returns 0 for an unknown id, which LoadBarState takes as "no side stored" and replaces by the
// side the bar's context remembers.
DWORD SideOfDockBar(UINT id) {
    for (const auto& [side, d] : kDockBars) {
        if (d == id)
            return side;
    }
    return 0;
}

// A coordinate that was never stored.
constexpr int kNoPosition = -32768;
} // namespace

void ShowTopLevelAtOnce(wxWindow* window) {
    RealizeTopLevel(window);
    window->Show();
}

// The view commands carry the ids of the bars themselves: OnBarCheck and OnUpdateControlBarMenu
// look up a bar by the command id. A bar whose id lies outside the range gets no show/hide command
// from here.
wxBEGIN_EVENT_TABLE(CFrameWnd, wxFrame)
    EVT_SIZE(CFrameWnd::OnSizeEvent)
    EVT_CLOSE(CFrameWnd::OnCloseWindow)
    ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, CFrameWnd::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, CFrameWnd::OnUpdateKeyIndicator)
wxEND_EVENT_TABLE()

CFrameWnd::CFrameWnd() = default;

// The bars must let go of the frame here, while m_bars and the rest of this class still exist; the
// toolkit's base destructor, which deletes child windows, runs only afterwards. The main window
// pointer is cleared too, for a frame that is deleted without passing through DestroyWindow.
CFrameWnd::~CFrameWnd() {
    for (CControlBar* bar : m_bars) {
        if (CMiniDockFrameWnd* floating = bar->GetFloatingFrame())
            floating->DetachFromFrame();
        bar->DetachFromFrame();
    }
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, wxWindow* parent) {
    m_nIDResource = resourceId;
    CString title = LoadStringById(resourceId);
    // Only the first line is the title: "Editor\nDocument" gives "Editor". A string without a line
    // break is used whole.
    int newline = title.Find('\n');
    if (newline >= 0)
        title = title.Left(newline);
    m_strTitle = title;

    // PreCreateWindow may change the title and the placement in cs before the window is made.
    // m_strTitle was set earlier, so GetDefaultTitle still answers with the resource's text.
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
    // When OnCreateClient refuses, OnCreate isn't run at all. Destroying a top-level window in the
    // toolkit queues it for deletion, so after FALSE the caller must neither use nor delete the
    // frame.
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

// All templates are asked before a single document is closed, so a refusal at the second template
// still leaves the documents of the first one open. Returning early leaves the window alive, which
// OnCloseWindow turns into a veto. A frame that isn't the main window goes straight to
// DestroyWindow.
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
    // Remembered now, because the application's pointer is cleared before the window goes and
    // could no longer answer the question at the end.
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
    // Must come before Show, since it readies the window for being shown at its own size.
    RealizeTopLevel(this);
    bool onScreen = false;
    // A private event loop keeps events flowing while this method waits, so handlers of other
    // windows can run before it returns.
    wxEventLoop wait;
    // The show event comes with the toolkit's own showing: at once without a window manager, later with
    // one.
    auto onShow = [&](wxShowEvent& event) {
        // Inside Show(true) the event can arrive before the loop runs. Then there is nothing to
        // exit, and onScreen alone tells the code below not to start waiting.
        if (event.IsShown()) {
            onScreen = true;
            if (wait.IsRunning())
                wait.Exit();
        }
        event.Skip();
    };
    // Bound before Show, or an event sent from within Show would be missed and the wait would last
    // until the timeout.
    Bind(wxEVT_SHOW, onShow);
    Show(true);
    if (!onScreen) {
        // Ends the wait if no show event comes, after 5000 milliseconds by default. The method
        // then carries on as if the window had appeared.
        wxTimer timeout;
        timeout.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { wait.Exit(); });
        timeout.StartOnce(timeoutMilliseconds);
        wait.Run();
    }
    // The handler refers to local variables, so it must be gone before they are. The toolkit finds
    // it again by the function object, hence the named onShow for both calls.
    Unbind(wxEVT_SHOW, onShow);
    // Small frames of floating bars open over their frame once it is on the screen.
    for (CControlBar* bar : m_bars) {
        if (bar->IsFloating() && bar->IsShown())
            ShowControlBar(bar, TRUE, TRUE);
    }
}

// OnClose either destroys the frame, which marks it as being deleted, or returns with it intact
// because saving was refused. In the second case the close is vetoed, provided the sender allows
// that.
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

// The event's address stays in m_routing while targets are tried, so if the same event reaches
// this frame's TryBefore again it isn't routed a second time. It is a stack because a handler may
// route another event before it returns; the push and the pop must stay paired.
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

// Asks the targets RouteCommand would try, without running a handler. The order differs from the
// real route, which doesn't matter since only existence counts.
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

// Sends a made-up update request along the route. A handler that calls Enable decides the answer;
// one that only sets a check mark, or none at all, leaves it to whether a command handler exists.
bool CFrameWnd::IsWxCommandEnabled(int wxId) {
    wxUpdateUIEvent state(wxId);
    state.SetEventObject(this);
    if (RouteCommand(state) && state.GetSetEnabled())
        return state.GetEnabled();
    return HasHandlerOnRoute(wxId);
}

bool CFrameWnd::TryBefore(wxEvent& event) {
    if (IsCommandEvent(event) && std::find(m_routing.begin(), m_routing.end(), &event) == m_routing.end()) {
        // A disabled menu command counts as handled and goes no further. This matters for senders
        // that don't look at the item's state, and it uses a separate update event, so the command
        // itself isn't routed yet.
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

// A null menu stands for the whole menu bar.
void CFrameWnd::DoMenuUpdates(wxMenu* menu) {
    if (menu)
        UpdateMenuTree(menu, this);
    else
        UpdateMenuItems();
}

// A bar is listed once; adding it again keeps its present place. New bars go to the end, so they
// take their strips after the earlier ones.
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

// With delay TRUE no layout is done, and the strips stay as they were until the caller or a later
// event runs RecalcLayout. A floating bar is shown or hidden together with its small frame.
void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay) {
    bar->Show(show != FALSE);
    if (CMiniDockFrameWnd* floating = bar->GetFloatingFrame()) {
        // A small frame waits for its frame to be on the screen.
        if (!show)
            floating->Hide();
        else if (IsShown() && !floating->IsShown())
            ShowTopLevelAtOnce(floating);
    }
    if (!delay)
        RecalcLayout();
}

// Bars without a dock context are left out because RecalcLayout places them itself.
std::vector<CControlBar*> CFrameWnd::DockedBarsOn(DWORD side) const {
    std::vector<CControlBar*> bars;
    for (CControlBar* bar : m_bars) {
        if (bar->GetDockContext() && !bar->IsFloating() && bar->GetAlignment() == side)
            bars.push_back(bar);
    }
    return bars;
}

void CFrameWnd::DockControlBar(CControlBar* bar, DWORD side, const wxPoint* clientPoint) {
    if (std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end())
        return;
    // Anything but exactly one known side, including 0 or a combination of sides, docks at the
    // top.
    side &= CBRS_ALIGN_ANY;
    if (side != CBRS_ALIGN_LEFT && side != CBRS_ALIGN_RIGHT && side != CBRS_ALIGN_BOTTOM)
        side = CBRS_ALIGN_TOP;
    // Having a context is what makes a bar one of those that LayoutDockedBars places, so it must
    // exist before the layout below.
    if (!bar->m_pDockContext)
        bar->m_pDockContext = std::make_unique<CDockContext>(bar);
    // Taken before the bar is hidden for its move out of the small frame, so that a bar the user
    // had hidden stays hidden after docking.
    bool visible = bar->IsShown();
    if (CMiniDockFrameWnd* floating = bar->m_pFloatFrame) {
        // Out of sight until it stands at its place: it comes back at the frame's corner.
        bar->Hide();
        bar->m_pFloatFrame = nullptr;
        floating->ReleaseBar();
    }
    // Its place among the side's bars, outermost first: in front of the first one lying beyond the point.
    std::vector<CControlBar*> others = DockedBarsOn(side);
    // The bar may already be docked on this side, and it must not be compared with itself.
    others.erase(std::remove(others.begin(), others.end(), bar), others.end());
    if (!others.empty()) {
        CControlBar* before = nullptr;
        if (clientPoint) {
            for (CControlBar* other : others) {
                wxRect r = other->GetRect();
                wxPoint centre(r.x + r.width / 2, r.y + r.height / 2);
                // Bars run from the edge inwards, so "beyond" means further from the edge and the
                // comparison turns round for bottom and right. On the left, with centres at x = 15
                // and 45 and a drop at x = 30, the bar goes between the two.
                bool beyond = side == CBRS_ALIGN_TOP      ? centre.y > clientPoint->y
                              : side == CBRS_ALIGN_BOTTOM ? centre.y < clientPoint->y
                              : side == CBRS_ALIGN_LEFT   ? centre.x > clientPoint->x
                                                          : centre.x < clientPoint->x;
                if (beyond) {
                    before = other;
                    break;
                }
            }
        }
        // The places are looked up only after the erase, which invalidates earlier iterators.
        // Without a bar beyond the point the new place is just after the last one of the side,
        // making the bar its innermost.
        m_bars.erase(std::find(m_bars.begin(), m_bars.end(), bar));
        auto at = before ? std::find(m_bars.begin(), m_bars.end(), before)
                         : std::find(m_bars.begin(), m_bars.end(), others.back()) + 1;
        m_bars.insert(at, bar);
    }
    bar->m_pDockContext->m_dwMRUDockSide = side;
    bar->SetBarStyle((bar->GetBarStyle() & ~static_cast<DWORD>(CBRS_ALIGN_ANY)) | side);
    bar->Show(visible);
    RecalcLayout();
    bar->Refresh();
}

void CFrameWnd::FloatControlBar(CControlBar* bar, wxPoint screenPoint) {
    if (std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end())
        return;
    if (!bar->m_pDockContext)
        bar->m_pDockContext = std::make_unique<CDockContext>(bar);
    CDockContext* context = bar->m_pDockContext.get();
    // Somewhere the user can reach it.
    wxRect screen(wxPoint(0, 0), wxGetDisplaySize());
    // Keeps the corner at least 40 pixels inside the right and lower edges: on a 1920 by 1080
    // screen x ends at 1879 and y at 1039. The inner max keeps the upper limit from falling below
    // the lower one, for which std::clamp is undefined.
    screenPoint.x = std::clamp(screenPoint.x, screen.x, std::max(screen.x, screen.GetRight() - 40));
    screenPoint.y = std::clamp(screenPoint.y, screen.y, std::max(screen.y, screen.GetBottom() - 40));
    if (!bar->IsFloating()) {
        // The side must be read before the alignment bits are cleared below, as it is where the
        // bar docks again later. A bar that already floats skips this and is only moved.
        if (DWORD side = bar->GetAlignment())
            context->m_dwMRUDockSide = side;
        bar->SetBarStyle(bar->GetBarStyle() & ~static_cast<DWORD>(CBRS_ALIGN_ANY));
        bar->m_pFloatFrame = new CMiniDockFrameWnd(this, bar, screenPoint);
    } else {
        bar->m_pFloatFrame->RecalcLayout();
        bar->m_pFloatFrame->Move(screenPoint);
    }
    context->m_ptMRUFloatPos = screenPoint;
    // Opens the new small frame if the bar is visible; the layout that follows closes the gap the
    // bar left.
    if (bar->IsShown())
        ShowControlBar(bar, TRUE, TRUE);
    RecalcLayout();
}

DWORD CFrameWnd::CalcDockSide(wxPoint p, DWORD barSides) const {
    // Beyond the bars of a side, the pointer still docks within this reach of them.
    constexpr int kReach = 24;
    const CRect& room = m_rectDockRoom;
    // The order must match LayoutDockedBars, because the index also selects the entry of
    // m_nSideDepth.
    const DWORD sides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    DWORD best = 0;
    int bestDistance = 0;
    for (int i = 0; i < 4; ++i) {
        DWORD side = sides[i];
        // The side has to be allowed by both the frame and the bar.
        if (!(side & m_dwDockSides & barSides))
            continue;
        bool along = (side == CBRS_ALIGN_TOP || side == CBRS_ALIGN_BOTTOM)
                         ? p.x >= room.left - kReach && p.x < room.right + kReach
                         : p.y >= room.top - kReach && p.y < room.bottom + kReach;
        // Measured inwards from the side's edge, negative outside it. With top bars 30 deep, a
        // pointer 40 below the edge still docks (40 < 30 + 24), one 54 below doesn't; outside the
        // room, 24 pixels away is the limit.
        int distance = side == CBRS_ALIGN_TOP      ? p.y - room.top
                       : side == CBRS_ALIGN_BOTTOM ? room.bottom - 1 - p.y
                       : side == CBRS_ALIGN_LEFT   ? p.x - room.left
                                                   : room.right - 1 - p.x;
        if (!along || distance < -kReach || distance >= m_nSideDepth[i] + kReach)
            continue;
        // The nearest edge wins. On a tie the earlier side in the list stays: at 5 pixels from
        // both top and left, the top is chosen.
        if (!best || distance < bestDistance) {
            best = side;
            bestDistance = distance;
        }
    }
    return best;
}

// The sides are served in a fixed order, so top and bottom bars get their strips first and left
// and right bars share the height that remains.
void CFrameWnd::LayoutDockedBars(CRect& remaining) {
    m_rectDockRoom = remaining;
    const DWORD sides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    for (int i = 0; i < 4; ++i) {
        CRect before = remaining;
        for (CControlBar* bar : DockedBarsOn(sides[i]))
            bar->OnSizeParent(remaining);
        // Top and bottom strips shrink the height, the others the width, and the larger loss is
        // the depth. If the top bars reduce 600 to 570, the depth is 30; a side whose bars take
        // nothing gets 0.
        m_nSideDepth[i] = static_cast<int>(
            std::max({before.Height() - remaining.Height(), before.Width() - remaining.Width(), LONG(0)}));
    }
}

// Changes the order only; the new arrangement appears at the next RecalcLayout. A bar that isn't
// registered is ignored.
void CFrameWnd::BringBarToTop(CControlBar* bar) {
    auto it = std::find(m_bars.begin(), m_bars.end(), bar);
    if (it == m_bars.end())
        return;
    m_bars.erase(it);
    m_bars.insert(m_bars.begin(), bar);
}

void CFrameWnd::RecalcLayout(BOOL) {
    // Resizing bars and the client can send size events that lead back here. The inner call
    // returns at once, so one pass finishes with its own rectangle.
    if (m_bInLayout)
        return;
    m_bInLayout = true;
    wxSize size = wxFrame::GetClientSize();
    CRect remaining(0, 0, size.x, size.y);
    // The bars the frame docks share one room, at the place of the first of them in z-order.
    bool docked = false;
    for (CControlBar* bar : m_bars) {
        if (!bar->GetDockContext())
            bar->OnSizeParent(remaining);
        else if (!docked) {
            LayoutDockedBars(remaining);
            docked = true;
        }
    }
    // Without docked bars the room is what the other bars left, so CalcDockSide still has edges to
    // measure a first drop against.
    if (!docked)
        m_rectDockRoom = remaining;
    // In a very small window the strips can exceed the space. The rest then becomes empty instead
    // of negative, since the toolkit reads a size of -1 as "default" and not as a width.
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
    // Lets the toolkit's own size handling go on after the layout.
    event.Skip();
}

void CFrameWnd::SaveBarState(const char* profileName) const {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    CString base = profileName;
    int n = 0;
    auto saveOne = [&](UINT id, bool visible, const CControlBar* bar) {
        CString section;
        section.Format("%s-Bar%d", base.c_str(), n++);
        // Empties the section before it is refilled, so a value not written this time, such as an
        // old XPos, can't come back with the next load.
        app->WriteProfileString(section, nullptr, nullptr);
        app->WriteProfileInt(section, "BarID", static_cast<int>(id));
        app->WriteProfileInt(section, "Visible", visible ? 1 : 0);
        if (const CDockContext* context = bar ? bar->GetDockContext() : nullptr) {
            app->WriteProfileInt(section, "Floating", bar->IsFloating() ? 1 : 0);
            app->WriteProfileInt(section, "MRUDockID",
                                 static_cast<int>(DockBarOfSide(context->m_dwMRUDockSide)));
            // A bar that has never floated has no position to save; on loading, the missing keys
            // read as kNoPosition.
            if (context->m_ptMRUFloatPos != wxDefaultPosition) {
                app->WriteProfileInt(section, "XPos", context->m_ptMRUFloatPos.x);
                app->WriteProfileInt(section, "YPos", context->m_ptMRUFloatPos.y);
            }
        }
    };
    for (CControlBar* bar : m_bars)
        saveOne(WxIdToCommand(bar->GetId()), bar->IsShown(), bar);
    // The status bar isn't in m_bars, so it is saved last, with no more than its id and
    // visibility.
    if (m_pStatusBar)
        saveOne(WxIdToCommand(m_pStatusBar->GetId()), m_pStatusBar->IsShown(), nullptr);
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
    // Nothing saved gives 0, and the bars keep their present arrangement.
    int count = static_cast<int>(app->GetProfileInt(base + "-Summary", "Bars", 0));
    for (int i = 0; i < count && i < 1000; ++i) {
        CString section;
        section.Format("%s-Bar%d", base.c_str(), i);
        UINT id = app->GetProfileInt(section, "BarID", 0);
        bool visible = app->GetProfileInt(section, "Visible", 1) != 0;
        if (CControlBar* bar = GetControlBar(id)) {
            // Set before the bar is placed: docking restores the visibility it finds, and floating
            // opens the small frame only for a visible bar.
            bar->Show(visible);
            if (CDockContext* context = bar->GetDockContext()) {
                // Taken in the saved order, each docked bar becomes its side's innermost so far: the
                // sides get their saved order.
                DWORD side = SideOfDockBar(app->GetProfileInt(section, "MRUDockID", 0));
                if (!side)
                    side = context->m_dwMRUDockSide;
                int x = static_cast<int>(app->GetProfileInt(section, "XPos", kNoPosition));
                int y = static_cast<int>(app->GetProfileInt(section, "YPos", kNoPosition));
                if (x != kNoPosition && y != kNoPosition)
                    context->m_ptMRUFloatPos = wxPoint(x, y);
                // A bar saved as floating but with no known position is docked instead.
                if (app->GetProfileInt(section, "Floating", 0) &&
                    context->m_ptMRUFloatPos != wxDefaultPosition)
                    FloatControlBar(bar, context->m_ptMRUFloatPos);
                else
                    DockControlBar(bar, side);
                // A floating bar docks again where it stood before it floated.
                context->m_dwMRUDockSide = side;
            }
        } else if (m_pStatusBar && WxIdToCommand(m_pStatusBar->GetId()) == id) {
            m_pStatusBar->Show(visible);
        }
    }
    // The toolkit first rearranges the frame for a status bar that came or went; RecalcLayout then
    // measures the client area again.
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

// The status bar is looked for first because GetControlBar doesn't know it. An id that belongs to
// neither does nothing.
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

// The indicator's enabled state stands for the key being on. Ids in the range other than the two
// tested here are read as Caps Lock.
void CFrameWnd::OnUpdateKeyIndicator(CCmdUI& ui) {
    wxKeyCode key = WXK_CAPITAL;
    if (GetCommandId(ui) == ID_INDICATOR_NUM)
        key = WXK_NUMLOCK;
    else if (GetCommandId(ui) == ID_INDICATOR_SCRL)
        key = WXK_SCROLL;
    bool on = false;
    // Not every display server can tell; an indicator it cannot read stays off.
    wxLogNull quiet;
    // While quiet lives, until the method returns, the toolkit's log messages are suppressed, so a
    // failed key query on each update doesn't fill the log.
    on = wxGetKeyState(key);
    ui.Enable(on);
}
