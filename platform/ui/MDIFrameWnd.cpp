/*
 * Keeps several documents as tabs of one main window, with the menu bar, accelerators and Window
 * menu following the selected tab. LoadFrame makes a child, ActivateFrame adds its tab through
 * AddChild and selects it through MDIActivate. Tab changes end in ActivateChild, which tells the
 * old and new child and then has OnUpdateFrameMenu swap the menus. Closing goes from OnClose
 * through DestroyWindow to DetachChild, which removes the tab and activates the next one.
 * OnCreateClient must run first, as LoadFrame refuses a frame without a client. Once m_bDestroying
 * is set, ActivateChild and DetachChild do nothing.
 */
#include "MDIFrameWnd.h"

#include "DocTemplate.h"
#include "Menu.h"
#include "ViewWnd.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <algorithm>

namespace {
constexpr int kWindowListFirst = CommandToWxId(AFX_IDM_FIRST_MDICHILD);
// The separator takes the id just below the list, so UpdateWindowList can clear it and the entries
// in one loop over consecutive ids.
constexpr int kWindowListSeparator = kWindowListFirst - 1;
// Nine entries, so the number in front of a title stays a single digit and can serve as its
// mnemonic; the event table's id range is derived from this too.
constexpr int kWindowListMax = 9;

// Compares without mnemonics, accelerator text or case, so "&Window" and "WINDOW" both match. A
// menu bar whose title is translated gets no window list.
bool IsWindowMenuTitle(const wxString& title) {
    wxString plain = wxMenuItem::GetLabelText(title);
    return plain.CmpNoCase("Window") == 0;
}
} // namespace

wxBEGIN_EVENT_TABLE(CMDIClientWnd, wxPanel)
    EVT_SIZE(CMDIClientWnd::OnSize)
wxEND_EVENT_TABLE()

CMDIClientWnd::CMDIClientWnd(wxWindow* parent)
    : wxPanel(parent, CommandToWxId(AFX_IDW_PANE_FIRST), wxDefaultPosition, wxDefaultSize,
              wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE) {
    // The desktop themes give no colour of their own for an empty document area; this is the usual grey.
    SetBackgroundColour(wxColour(171, 171, 171));
    m_pTabs =
        new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_TAB_SPLIT | wxAUI_NB_SCROLL_BUTTONS |
                              wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_MIDDLE_CLICK_CLOSE);
    // Hidden until UpdateTabsVisibility finds a page, so that the background shows while no
    // document is open.
    m_pTabs->Hide();
}

void CMDIClientWnd::UpdateTabsVisibility() {
    bool any = m_pTabs->GetPageCount() > 0;
    if (m_pTabs->IsShown() != any) {
        m_pTabs->Show(any);
        Refresh();
    }
    // A strip that has just been shown gets the client size here, without waiting for the next
    // size event.
    if (any)
        m_pTabs->SetSize(GetClientSize());
}

void CMDIClientWnd::OnSize(wxSizeEvent& event) {
    m_pTabs->SetSize(GetClientSize());
    Refresh();
    // Skipped so that the default size handling still runs.
    event.Skip();
}

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

wxBEGIN_EVENT_TABLE(CMDIFrameWnd, CFrameWnd)
    EVT_MENU_RANGE(kWindowListFirst, kWindowListFirst + kWindowListMax - 1, CMDIFrameWnd::OnWindowListCommand)
    EVT_AUINOTEBOOK_PAGE_CHANGED(wxID_ANY, CMDIFrameWnd::OnTabChanged)
    EVT_AUINOTEBOOK_PAGE_CLOSE(wxID_ANY, CMDIFrameWnd::OnTabClose)
wxEND_EVENT_TABLE()

CMDIFrameWnd::CMDIFrameWnd() = default;

CMDIFrameWnd::~CMDIFrameWnd() {
    // Must come before DestroyChildren: the child destructors read this flag and then leave the
    // frame's half-dismantled state alone.
    m_bDestroying = true;
    m_pActiveChild = nullptr;
    ReleaseMenus();
    // The children go while this is still an MDI frame: they tell it when they leave.
    DestroyChildren();
}

// Takes the shown bar off first, because a wxFrame deletes the bar still attached to it when it
// dies; a template's bar would then be deleted by the wrong owner, and the default bar twice.
void CMDIFrameWnd::ReleaseMenus() {
    wxMenuBar* shown = GetMenuBar();
    if (shown)
        SetMenuBar(nullptr);
    // Template menus belong to their templates; only the frame's own is deleted here.
    delete m_pDefaultMenu;
    m_pDefaultMenu = nullptr;
}

BOOL CMDIFrameWnd::OnCreateClient() {
    // The menu bar and accelerators must already be set on the frame here: what is found now is
    // what OnUpdateFrameMenu falls back to later. The table is copied because the frame's own one
    // is replaced whenever a template brings another.
    m_pDefaultMenu = GetMenuBar();
    m_defaultAccel = GetAcceleratorTable() ? *GetAcceleratorTable() : wxAcceleratorTable();
    m_pClient = new CMDIClientWnd(this);
    SetClientWindow(m_pClient);
    return TRUE;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    return m_pActiveChild;
}

// Reads the notebook afresh on each call, so the order follows tabs the user has dragged. Empty
// before OnCreateClient.
std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildren() const {
    std::vector<CMDIChildWnd*> children;
    if (!m_pClient)
        return children;
    wxAuiNotebook* tabs = m_pClient->GetTabs();
    for (size_t i = 0; i < tabs->GetPageCount(); ++i) {
        if (auto* child = dynamic_cast<CMDIChildWnd*>(tabs->GetPage(i)))
            children.push_back(child);
    }
    return children;
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child) {
    if (!child || !m_pClient)
        return;
    wxAuiNotebook* tabs = m_pClient->GetTabs();
    int index = tabs->GetPageIndex(child);
    // A child that AddChild has not yet made a page cannot be activated.
    if (index == wxNOT_FOUND)
        return;
    // ChangeSelection sends no page-changed event, unlike SetSelection, so ActivateChild is called
    // directly below. That call is also needed when the tab was already selected but its child not
    // yet active.
    if (tabs->GetSelection() != index)
        tabs->ChangeSelection(static_cast<size_t>(index));
    ActivateChild(child);
}

// Null means that no child is left. Repeating the active child does nothing, so a tab event
// arriving after MDIActivate is harmless.
void CMDIFrameWnd::ActivateChild(CMDIChildWnd* child) {
    if (child == m_pActiveChild || m_bDestroying)
        return;
    CMDIChildWnd* old = m_pActiveChild;
    // Set before the notifications, so that a handler asking MDIGetActive already gets the new
    // child. The old child hears first, then the new one, and the menus change last.
    m_pActiveChild = child;
    if (old)
        old->OnMDIActivate(FALSE, child, old);
    if (child)
        child->OnMDIActivate(TRUE, child, old);
    OnUpdateFrameMenu();
}

bool CMDIFrameWnd::OnCmdMsg(wxEvent& event) {
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(event))
        return true;
    return OfferCommand(this, event);
}

// Asks in the same order as OnCmdMsg, so the answer matches where a command would go.
bool CMDIFrameWnd::HasHandlerOnRoute(int id) const {
    if (CMDIChildWnd* child = MDIGetActive(); child && child->HasHandlerFor(id))
        return true;
    return CFrameWnd::HasHandlerOnRoute(id);
}

CViewWnd* CMDIFrameWnd::GetActiveView() const {
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

void CMDIFrameWnd::AddChild(CMDIChildWnd* child) {
    if (!m_pClient || child->m_bAdded)
        return;
    // Makes a second call a no-op, as ActivateFrame calls this each time. The page is added
    // unselected; the MDIActivate that follows selects it.
    child->m_bAdded = true;
    m_pClient->GetTabs()->AddPage(child, ToWx(child->GetTitle()), false);
    m_pClient->UpdateTabsVisibility();
    UpdateWindowList();
}

// Called from DestroyWindow and again from the child's destructor; m_bAdded lets the first call do
// the work and the second return.
void CMDIFrameWnd::DetachChild(CMDIChildWnd* child) {
    if (!m_pClient || !child->m_bAdded || m_bDestroying)
        return;
    child->m_bAdded = false;
    wxAuiNotebook* tabs = m_pClient->GetTabs();
    int index = tabs->GetPageIndex(child);
    // RemovePage takes the tab out but leaves the window alive, where DeletePage would destroy it
    // under its own running handler.
    if (index != wxNOT_FOUND)
        tabs->RemovePage(static_cast<size_t>(index));
    m_pClient->UpdateTabsVisibility();
    CMDIChildWnd* next = nullptr;
    int selection = tabs->GetSelection();
    if (selection != wxNOT_FOUND)
        next = dynamic_cast<CMDIChildWnd*>(tabs->GetPage(static_cast<size_t>(selection)));
    // Null counts as well, because the child's destructor clears the pointer before it calls this.
    // When another child stays active, its menus are right already and just the list needs
    // rebuilding.
    if (m_pActiveChild == child || m_pActiveChild == nullptr)
        ActivateChild(next);
    else
        UpdateWindowList();
}

void CMDIFrameWnd::OnChildTitleChanged(CMDIChildWnd* child) {
    if (!m_pClient)
        return;
    wxAuiNotebook* tabs = m_pClient->GetTabs();
    int index = tabs->GetPageIndex(child);
    if (index != wxNOT_FOUND)
        tabs->SetPageText(static_cast<size_t>(index), ToWx(child->GetTitle()));
    UpdateWindowList();
}

void CMDIFrameWnd::OnUpdateFrameMenu() {
    if (m_bDestroying)
        return;
    // Menu and accelerators are chosen independently: a template with a menu but no accelerators
    // shows its menu together with the frame's own table.
    wxMenuBar* menu = m_pDefaultMenu;
    const wxAcceleratorTable* accel = &m_defaultAccel;
    if (m_pActiveChild) {
        if (CDocTemplate* t = m_pActiveChild->GetDocTemplate()) {
            if (wxMenuBar* shared = t->GetSharedMenu())
                menu = shared;
            if (const wxAcceleratorTable* sharedAccel = t->GetSharedAccelerators())
                accel = sharedAccel;
        }
    }
    if (menu && GetMenuBar() != menu)
        SetMenuBar(menu);
    SetAcceleratorTable(*accel);
    // Comes after the swap because UpdateWindowList works on the bar being shown. A bar that was
    // off screen may hold an old list, and this refreshes it.
    UpdateWindowList();
}

void CMDIFrameWnd::UpdateWindowList() {
    wxMenuBar* bar = GetMenuBar();
    if (!bar || m_bDestroying)
        return;
    wxMenu* windowMenu = nullptr;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        if (IsWindowMenuTitle(bar->GetMenuLabel(i))) {
            windowMenu = bar->GetMenu(i);
            break;
        }
    }
    if (!windowMenu)
        return;
    for (int id = kWindowListSeparator; id < kWindowListFirst + kWindowListMax; ++id) {
        // Loops until the id is gone, so duplicates go too. This also runs with no children open,
        // which is how the last entry disappears.
        while (wxMenuItem* item = windowMenu->FindChildItem(id))
            windowMenu->Destroy(item);
    }
    std::vector<CMDIChildWnd*> children = GetChildren();
    if (children.empty())
        return;
    // A menu with nothing but the window list needs no separator above it.
    if (windowMenu->GetMenuItemCount() > 0)
        windowMenu->Append(
            new wxMenuItem(windowMenu, kWindowListSeparator, wxEmptyString, wxEmptyString, wxITEM_SEPARATOR));
    for (size_t i = 0; i < children.size() && i < static_cast<size_t>(kWindowListMax); ++i) {
        wxString title = ToWx(children[i]->GetTitle());
        // Doubled so that an ampersand in a title is shown rather than taken as a mnemonic: "R&D"
        // in the first tab gives "&1 R&&D".
        title.Replace("&", "&&");
        wxMenuItem* item =
            windowMenu->AppendCheckItem(kWindowListFirst + static_cast<int>(i),
                                        wxString::Format("&%d %s", static_cast<int>(i + 1), title));
        item->Check(children[i] == m_pActiveChild);
    }
}

void CMDIFrameWnd::OnWindowListCommand(wxCommandEvent& event) {
    std::vector<CMDIChildWnd*> children = GetChildren();
    // The inverse of the numbering in UpdateWindowList: kWindowListFirst + 2 is the entry "3" and
    // index 2. The bound check covers a child that has gone since.
    size_t index = static_cast<size_t>(event.GetId() - kWindowListFirst);
    if (index < children.size())
        MDIActivate(children[index]);
}

void CMDIFrameWnd::OnTabChanged(wxAuiNotebookEvent& event) {
    // Notebook events travel up the window tree, so one from a notebook inside a view can arrive
    // here; it is passed on.
    if (!m_pClient || event.GetEventObject() != m_pClient->GetTabs()) {
        event.Skip();
        return;
    }
    int selection = m_pClient->GetTabs()->GetSelection();
    CMDIChildWnd* child = nullptr;
    if (selection != wxNOT_FOUND)
        child = dynamic_cast<CMDIChildWnd*>(m_pClient->GetTabs()->GetPage(static_cast<size_t>(selection)));
    ActivateChild(child);
}

void CMDIFrameWnd::OnTabClose(wxAuiNotebookEvent& event) {
    if (!m_pClient || event.GetEventObject() != m_pClient->GetTabs()) {
        event.Skip();
        return;
    }
    // The tab goes only when its frame agrees to close.
    event.Veto();
    // Close reaches OnCloseWindow and OnClose; if the child agrees, DetachChild removes the tab,
    // which the veto has left in place.
    int index = event.GetSelection();
    if (index == wxNOT_FOUND)
        return;
    if (auto* child = dynamic_cast<CMDIChildWnd*>(m_pClient->GetTabs()->GetPage(static_cast<size_t>(index))))
        child->Close();
}

IMPLEMENT_DYNCREATE(CMDIChildWnd, CObject)

wxBEGIN_EVENT_TABLE(CMDIChildWnd, wxPanel)
    EVT_CLOSE(CMDIChildWnd::OnCloseWindow)
    EVT_SIZE(CMDIChildWnd::OnSize)
wxEND_EVENT_TABLE()

CMDIChildWnd::~CMDIChildWnd() {
    // Covers a child deleted without DestroyWindow. The active pointer is cleared first, so that
    // DetachChild does not lead to OnMDIActivate on an object being destroyed.
    if (m_pMDIFrame && !m_pMDIFrame->m_bDestroying) {
        if (m_pMDIFrame->m_pActiveChild == this)
            m_pMDIFrame->m_pActiveChild = nullptr;
        m_pMDIFrame->DetachChild(this);
    }
}

BOOL CMDIChildWnd::LoadFrame(UINT, CMDIFrameWnd* frame, CCreateContext* context) {
    if (!frame || !frame->GetMDIClient())
        return FALSE;
    m_pMDIFrame = frame;
    // Document and template are stored before OnCreate runs, so an override can already use them.
    if (context) {
        m_pDocument = context->m_pCurrentDoc;
        m_pTemplate = context->m_pNewDocTemplate;
    }
    if (!wxPanel::Create(frame->GetMDIClient()->GetTabs(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxBORDER_NONE))
        return FALSE;
    // The notebook is the parent from the start, but the window is no page yet and would otherwise
    // show over the other tabs.
    Hide();
    return OnCreate(context) == -1 ? FALSE : TRUE;
}

int CMDIChildWnd::OnCreate(CCreateContext* context) {
    // A frame without a view class is allowed: it succeeds with no view, and m_pViewActive stays
    // null.
    if (!context || !context->m_pNewViewClass)
        return 0;
    CObject* made = context->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CViewWnd*>(made);
    // Reached when nothing was created and when the class is no CViewWnd; deleting null is
    // harmless.
    if (!view) {
        delete made;
        return -1;
    }
    if (!view->Create(this, context)) {
        delete view;
        return -1;
    }
    m_pViewActive = view;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view, 1, wxEXPAND);
    SetSizer(sizer);
    return 0;
}

void CMDIChildWnd::OnSize(wxSizeEvent& event) {
    Layout();
    event.Skip();
}

void CMDIChildWnd::OnMDIActivate(BOOL activate, CMDIChildWnd* activateWnd, CMDIChildWnd* deactivateWnd) {
    // Focus moves just on activation, so the child losing its place does not pull it back.
    if (!m_pViewActive)
        return;
    CViewWnd* activeView = activateWnd ? activateWnd->GetActiveView() : nullptr;
    CViewWnd* oldView = deactivateWnd ? deactivateWnd->GetActiveView() : nullptr;
    m_pViewActive->OnActivateView(activate, activeView, oldView);
    if (activate)
        m_pViewActive->SetFocus();
}

void CMDIChildWnd::ActivateFrame() {
    if (!m_pMDIFrame)
        return;
    Show();
    m_pMDIFrame->AddChild(this);
    m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::OnCloseWindow(wxCloseEvent& event) {
    OnClose();
    // DestroyWindow is what sets m_bClosing, so a flag still false means the close was refused.
    // Reading it here relies on the deletion being deferred.
    if (!m_bClosing && event.CanVeto())
        event.Veto();
}

void CMDIChildWnd::OnClose() {
    if (m_bClosing)
        return;
    CDocument* doc = m_pDocument;
    // With two frames on the document, closing one asks nothing and destroys that frame alone; the
    // last one offers to save and hands the closing to the template.
    if (doc && m_pTemplate && m_pTemplate->GetFrames(doc).size() <= 1) {
        if (!m_pTemplate->SaveModified(doc))
            return;
        m_pTemplate->CloseDocument(doc);
        return;
    }
    DestroyWindow();
}

BOOL CMDIChildWnd::DestroyWindow() {
    if (m_bClosing)
        return TRUE;
    // Set before the calls below, so that one leading back here or to OnClose returns at once.
    m_bClosing = true;
    if (m_pViewActive && m_pViewActive->GetDocument())
        m_pViewActive->GetDocument()->RemoveView(m_pViewActive);
    m_pDocument = nullptr;
    if (m_pMDIFrame)
        m_pMDIFrame->DetachChild(this);
    Hide();
    // The close may come from one of this window's own handlers: delete it once that is over.
    wxWeakRef<wxWindow> self(this);
    // The weak reference turns null if the parent deletes the window before the call runs, and the
    // delete then does nothing.
    if (wxTheApp)
        wxTheApp->CallAfter([self] { delete self.get(); });
    else
        delete this;
    return TRUE;
}

bool CMDIChildWnd::OnCmdMsg(wxEvent& event) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(event))
        return true;
    return OfferCommand(this, event);
}

bool CMDIChildWnd::HasHandlerFor(int id) const {
    return (m_pViewActive && m_pViewActive->HasHandlerFor(id)) || HasCommandHandler(this, id);
}

void CMDIChildWnd::SetTitle(const char* title) {
    // An unchanged title would rebuild the Window menu for nothing. Before the tab exists the
    // title is just stored, and AddChild reads it.
    if (m_strTitle == title)
        return;
    m_strTitle = title;
    if (m_pMDIFrame && m_bAdded)
        m_pMDIFrame->OnChildTitleChanged(this);
}

void CMDIChildWnd::OnUpdateFrameTitle() {
    if (m_pDocument)
        SetTitle(m_pDocument->GetTitle());
}
