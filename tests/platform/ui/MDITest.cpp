// Document windows as tabs of the main window, the menus that follow the active one, closing, the
// control-bar layout and the saved visibility of the bars.
#include "WxTestSupport.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/Resources.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ViewWnd.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/weakref.h>

namespace {
// Counts the CTabDoc objects in existence. Tests wait on it because a closed document may be
// deleted only later, and its pointer must not be used to find out.
int g_docsAlive = 0;

class CTabDoc : public CDocument {
    DECLARE_DYNCREATE(CTabDoc)
public:
    CTabDoc() { ++g_docsAlive; }
    ~CTabDoc() override { --g_docsAlive; }
    bool m_refuseClose = false;
    // A document that cannot let go (a page its project could not write back) stays open.
    void OnCloseDocument() override {
        if (!m_refuseClose)
            CDocument::OnCloseDocument();
    }
};
IMPLEMENT_DYNCREATE(CTabDoc, CDocument)

class CTabView : public CViewWnd {
    DECLARE_DYNCREATE(CTabView)
public:
    int m_activations = 0;
    // Deactivations arrive through the same call with activate false and are not counted.
    void OnActivateView(BOOL activate, CViewWnd*, CViewWnd*) override {
        if (activate)
            ++m_activations;
    }
};
IMPLEMENT_DYNCREATE(CTabView, CViewWnd)

constexpr UINT kCloseCommand = 33200;
// Its event table turns kCloseCommand into Close(), so a menu command given to the main frame can
// close the active tab.
class CTabChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CTabChild)
    void OnCloseCommand(wxCommandEvent&) { Close(); }
    wxDECLARE_EVENT_TABLE();
};
IMPLEMENT_DYNCREATE(CTabChild, CMDIChildWnd)
wxBEGIN_EVENT_TABLE(CTabChild, CMDIChildWnd)
    ON_COMMAND(kCloseCommand, CTabChild::OnCloseCommand)
wxEND_EVENT_TABLE()

const CMenuRegistrar s_frameMenu(7101, {MenuPopup("&File", {MenuItem(ID_APP_EXIT, "E&xit")}),
                                        MenuPopup("&Window", {MenuItem(33201, "Close All")})});
// Only this menu has an Edit popup, which is how a test recognises it. Both menus have a Window
// popup, so WindowMenu works whichever one is up.
const CMenuRegistrar s_docMenu(7102, {MenuPopup("&File", {MenuItem(kCloseCommand, "Close\tCtrl+W")}),
                                      MenuPopup("&Edit", {MenuItem(ID_EDIT_UNDO, "&Undo")}),
                                      MenuPopup("&Window", {MenuItem(33201, "Close All")})});
// The 7102 string is a list of fields split at newlines. New documents are named from its "Tab"
// with a number added: Tab1, then Tab2.
const CStringTableRegistrar s_strings = {{7101, "Tabs"}, {7102, "\nTab\nTab\n\n\n"}};

// Gives every test a shown main frame with one document template and no open document, and checks
// afterwards that no document is left over.
class MDITest : public ::testing::Test {
protected:
    void SetUp() override {
        g_docsAlive = 0;
        m_frame = new CMDIFrameWnd;
        m_app.m_pMainWnd = m_frame;
        ASSERT_TRUE(m_frame->LoadFrame(7101));
        m_frame->SetSize(800, 600);
        m_frame->Show();
        m_template = new CMultiDocTemplate(7102, RUNTIME_CLASS(CTabDoc), RUNTIME_CLASS(CTabChild),
                                           RUNTIME_CLASS(CTabView));
        m_app.AddDocTemplate(m_template);
    }
    void TearDown() override {
        // A document still refusing to close would survive CloseAllDocuments and fail the count at
        // the end.
        for (CDocument* doc : m_template->GetDocuments())
            static_cast<CTabDoc*>(doc)->m_refuseClose = false;
        m_app.CloseAllDocuments(TRUE);
        // Documents are closed before their frame is destroyed. The frame's deletion is then
        // awaited, so that no window outlives the fixture's m_app.
        wxWeakRef<wxWindow> frame(m_frame);
        m_frame->DestroyWindow();
        PumpEventsUntil([&] { return !frame; });
        EXPECT_EQ(g_docsAlive, 0);
    }
    wxAuiNotebook* Tabs() { return m_frame->GetMDIClient()->GetTabs(); }
    // Lists the labels of the current menu bar's Window popup, with "-" for a separator.
    // GetItemLabelText drops mnemonics and shortcuts, so the labels compare as plain text.
    std::vector<std::string> WindowMenu() {
        std::vector<std::string> labels;
        wxMenuBar* bar = m_frame->GetMenuBar();
        wxMenu* menu = bar->GetMenu(bar->FindMenu("Window"));
        for (wxMenuItem* item : menu->GetMenuItems())
            labels.push_back(item->IsSeparator() ? "-" : std::string(item->GetItemLabelText().utf8_str()));
        return labels;
    }

    CWinApp m_app;
    CMDIFrameWnd* m_frame = nullptr;
    CMultiDocTemplate* m_template = nullptr;
};
} // namespace

TEST_F(MDITest, EachDocumentOpensInATabAndTheMenuFollowsTheActiveOne) {
    EXPECT_FALSE(Tabs()->IsShown()); // the bare client area while nothing is open
    // Kept to check at the end that this same menu bar object comes back, not merely an equal one.
    wxMenuBar* own = m_frame->GetMenuBar();
    CDocument* first = m_template->OpenDocumentFile(nullptr);
    CDocument* second = m_template->OpenDocumentFile(nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Tabs()->GetPageCount(), 2u);
    EXPECT_TRUE(Tabs()->IsShown());
    EXPECT_EQ(Tabs()->GetPageText(0), "Tab1");
    EXPECT_EQ(Tabs()->GetPageText(1), "Tab2");

    CMDIChildWnd* active = m_frame->MDIGetActive();
    ASSERT_NE(active, nullptr);
    // The document opened last is the active one.
    EXPECT_EQ(active->GetActiveDocument(), second);
    EXPECT_EQ(m_frame->GetActiveView(), active->GetActiveView());
    EXPECT_EQ(m_frame->GetMenuBar(), m_template->GetSharedMenu());
    EXPECT_NE(m_frame->GetMenuBar()->FindMenu("Edit"), wxNOT_FOUND);
    // The window list follows the popup's fixed item after a separator, numbered from 1 in tab
    // order.
    EXPECT_EQ(WindowMenu(), (std::vector<std::string>{"Close All", "-", "1 Tab1", "2 Tab2"}));

    // The window list activates a tab.
    wxCommandEvent pick(wxEVT_MENU, CommandToWxId(AFX_IDM_FIRST_MDICHILD));
    m_frame->HandleWindowEvent(pick);
    EXPECT_EQ(m_frame->MDIGetActive()->GetActiveDocument(), first);
    EXPECT_EQ(Tabs()->GetSelection(), 0);
    auto* view = static_cast<CTabView*>(m_frame->GetActiveView());
    // At least one, not exactly one, since opening the document may already have activated its
    // view.
    EXPECT_GE(view->m_activations, 1);

    // Closing both goes back to the frame's own menu and the bare client.
    for (int i = 0; i < 2; ++i) {
        // The command is sent to the frame and has to find its way to the active child. Each round
        // closes whichever tab is active at that moment.
        wxCommandEvent close(wxEVT_MENU, CommandToWxId(kCloseCommand));
        m_frame->HandleWindowEvent(close);
    }
    EXPECT_TRUE(PumpEventsUntil([&] { return g_docsAlive == 0; }));
    EXPECT_EQ(Tabs()->GetPageCount(), 0u);
    EXPECT_EQ(m_frame->MDIGetActive(), nullptr);
    EXPECT_EQ(m_frame->GetMenuBar(), own);
    EXPECT_FALSE(Tabs()->IsShown());
    EXPECT_EQ(WindowMenu(), (std::vector<std::string>{"Close All"}));
}

TEST_F(MDITest, ADocumentThatRefusesToCloseKeepsItsTab) {
    auto* doc = static_cast<CTabDoc*>(m_template->OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    doc->m_refuseClose = true;
    m_frame->MDIGetActive()->Close();
    // Lets any pending deletion run first; otherwise the checks below could pass merely because
    // nothing had happened yet.
    PumpEvents();
    EXPECT_EQ(Tabs()->GetPageCount(), 1u);
    EXPECT_EQ(g_docsAlive, 1);
    // The earlier refusal must leave the window usable: once the flag is cleared, the same tab
    // closes normally.
    doc->m_refuseClose = false;
    m_frame->MDIGetActive()->Close();
    EXPECT_TRUE(PumpEventsUntil([&] { return g_docsAlive == 0; }));
    EXPECT_EQ(Tabs()->GetPageCount(), 0u);
}

TEST_F(MDITest, AChangedDocumentAsksBeforeItsLastWindowCloses) {
    CScriptedPrompts prompts;
    CScopedPrompts scope(&prompts);
    CDocument* doc = m_template->OpenDocumentFile(nullptr);
    doc->SetModifiedFlag(TRUE);
    // The answer is queued before Close, because the question is asked while the window is
    // closing.
    prompts.Answer(IDCANCEL);
    m_frame->MDIGetActive()->Close();
    PumpEvents();
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].text, "Save changes to Tab1?");
    EXPECT_EQ(g_docsAlive, 1);
    // IDNO closes without saving, so no file path is needed. The first Close was cancelled, and
    // the document is still marked as changed.
    prompts.Answer(IDNO);
    m_frame->MDIGetActive()->Close();
    EXPECT_TRUE(PumpEventsUntil([&] { return g_docsAlive == 0; }));
}

TEST_F(MDITest, AFailedOpenLeavesNoWindowAndNoDocument) {
    CScriptedPrompts prompts;
    CScopedPrompts scope(&prompts);
    // With the folder missing the load fails. The document made for it must be gone again, both
    // from the template's list and from memory.
    EXPECT_EQ(m_template->OpenDocumentFile("/nonexistent/folder/page.lvx"), nullptr);
    PumpEvents();
    EXPECT_EQ(Tabs()->GetPageCount(), 0u);
    EXPECT_EQ(g_docsAlive, 0);
    EXPECT_TRUE(m_template->GetDocuments().empty());
    ASSERT_EQ(prompts.Asked().size(), 1u); // the document reported why
}

namespace {
// A bar of fixed thickness: its height when docked at the top or bottom, its width at the left or
// right.
class CSizedBar : public CControlBar {
public:
    CSizedBar(CFrameWnd* frame, DWORD side, UINT id, int thickness) : m_thickness(thickness) {
        // m_thickness is already set here, so GetThickness gives the right value even if creating
        // the bar asks for it.
        CreateBar(frame, side | WS_VISIBLE, id);
    }
    int GetThickness() const override { return m_thickness; }
    CRect Rect() const {
        wxRect r = GetRect();
        // CRect wants edges rather than sizes, with right and bottom just past the last pixel.
        // wxRect's own GetRight would be one less.
        return CRect(r.x, r.y, r.x + r.width, r.y + r.height);
    }

private:
    int m_thickness;
};
} // namespace

TEST_F(MDITest, BarsTakeTheirStripsInZOrderAndTheClientGetsTheRest) {
    // Taken from the frame, since the 800 by 600 of SetUp includes its borders and menu.
    wxSize client = m_frame->GetClientSize();
    auto* top = new CSizedBar(m_frame, CBRS_ALIGN_TOP, 59392, 30);
    auto* left = new CSizedBar(m_frame, CBRS_ALIGN_LEFT, 59646, 100);
    auto* bottom = new CSizedBar(m_frame, CBRS_ALIGN_BOTTOM, 531, 20);
    auto* right = new CSizedBar(m_frame, CBRS_ALIGN_RIGHT, 59645, 50);
    // Strips are cut in order of creation: top takes the full width, left starts below it at 30,
    // bottom starts at x 100 beside left, and right fits between top and bottom.
    m_frame->RecalcLayout();
    EXPECT_EQ(top->Rect(), CRect(0, 0, client.x, 30));
    EXPECT_EQ(left->Rect(), CRect(0, 30, 100, client.y));
    EXPECT_EQ(bottom->Rect(), CRect(100, client.y - 20, client.x, client.y));
    EXPECT_EQ(right->Rect(), CRect(client.x - 50, 30, client.x, client.y - 20));
    EXPECT_EQ(m_frame->GetClientRect(), CRect(100, 30, client.x - 50, client.y - 20));

    // The bar in front takes its strip first: the left bar now spans the whole height.
    m_frame->BringBarToTop(left);
    m_frame->RecalcLayout();
    EXPECT_EQ(left->Rect(), CRect(0, 0, 100, client.y));
    EXPECT_EQ(top->Rect(), CRect(100, 0, client.x, 30));

    // A hidden bar takes nothing.
    m_frame->ShowControlBar(top, FALSE, FALSE);
    // No RecalcLayout comes before this, so hiding the bar must itself update the layout. No other
    // bar sits at the top, so the client starts at 0.
    EXPECT_EQ(m_frame->GetClientRect().top, 0);
    EXPECT_EQ(m_frame->GetControlBar(531), bottom);
    EXPECT_EQ(m_frame->GetControlBar(1), nullptr);
}

TEST_F(MDITest, TheBarsVisibilityIsSavedAndRestored) {
    CTempFolder folder("barstate");
    CSettingsStore& store = CSettingsStore::Get();
    // The store is shared, so its file is remembered here and put back at the end; in between,
    // settings go to the scratch folder.
    CString oldFile = store.GetHiveFile(HKEY_CURRENT_USER);
    store.SetHiveFile(HKEY_CURRENT_USER, (folder.Path() / "user.reg").c_str());
    m_app.m_pszAppName = "Tabs Test";
    m_app.SetRegistryKey("Orlinsk");

    auto* toolbar = new CSizedBar(m_frame, CBRS_ALIGN_TOP, 59392, 30);
    auto* status = new CStatusBar;
    ASSERT_TRUE(status->Create(m_frame, AFX_IDW_STATUS_BAR));
    const UINT panes[] = {ID_SEPARATOR};
    ASSERT_TRUE(status->SetIndicators(panes, 1));
    m_frame->ShowControlBar(toolbar, FALSE, FALSE);
    m_frame->SaveBarState("ToolBarState");
    // Hidden bars are saved too: the toolbar is off, yet both count, numbered in the order they
    // were created.
    EXPECT_EQ(m_app.GetProfileInt("ToolBarState-Summary", "Bars", 0), 2u);
    EXPECT_EQ(m_app.GetProfileInt("ToolBarState-Bar0", "BarID", 0), 59392u);
    EXPECT_EQ(m_app.GetProfileInt("ToolBarState-Bar1", "BarID", 0), 59393u);

    // The live toolbar is now the opposite of what was saved, so only a working load can hide it
    // again. For the status bar the stored value is changed to hidden instead, and the load must
    // not bring the bar back.
    m_frame->ShowControlBar(toolbar, TRUE, FALSE);
    status->Hide();
    m_app.WriteProfileInt("ToolBarState-Bar1", "Visible", 0);
    m_frame->LoadBarState("ToolBarState");
    EXPECT_FALSE(toolbar->IsShown());
    EXPECT_FALSE(status->IsShown());

    // The View menu's toggles work on the same bars.
    wxCommandEvent toggle(wxEVT_MENU, CommandToWxId(ID_VIEW_STATUS_BAR));
    // The status bar is hidden at this point, so one toggle has to show it.
    m_frame->HandleWindowEvent(toggle);
    EXPECT_TRUE(status->IsShown());
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_VIEW_TOOLBAR));
    store.SetHiveFile(HKEY_CURRENT_USER, oldFile);
}
