// Command routing through the window layer: the order of the targets, paired update handlers, items
// without handlers, disabled commands, menus and accelerators built from the resources.
#include "WxTestSupport.h"

#include "platform/core/StringTable.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"
#include "platform/ui/ViewWnd.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

namespace {
// Level k of the route answers commands kFirst .. kFirst + k, so command kFirst + k reaches level k first.
constexpr UINT kFirst = 33100;
constexpr UINT kNobody = 33120;      // no handler anywhere
constexpr UINT kCommandOnly = 33121; // a command handler, no update handler
constexpr UINT kDisabled = 33122;    // a command handler and an update handler that disables it
constexpr UINT kCheckable = 33123;   // ticked by its update handler

// A handler that runs appends one "level:id" entry, such as "doc:33102", so the size of the log
// tells how many targets acted and the text tells which. The tests clear it before each send they
// count.
std::vector<std::string> g_log;

// The event carries the toolkit's id, so GetCommandId turns it back; the expected strings can then
// be written with the command numbers above.
void Note(const char* level, wxEvent& event) {
    g_log.push_back(std::string(level) + ":" + std::to_string(GetCommandId(event)));
}

// The ranges are inclusive at both ends, so kFirst to kFirst + 0 is a single id. It is no window:
// the frame asks it only after SetCommandHook.
class CHook : public wxEvtHandler {
    void OnCommand(wxCommandEvent& e) { Note("hook", e); }
    void OnUpdateRoute(CCmdUI& ui) { ui.SetText("hook"); }
    wxDECLARE_EVENT_TABLE();
};
wxBEGIN_EVENT_TABLE(CHook, wxEvtHandler)
    ON_COMMAND_RANGE(kFirst, kFirst + 0, CHook::OnCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kFirst, kFirst + 0, CHook::OnUpdateRoute)
wxEND_EVENT_TABLE()

class CRouteView : public CViewWnd {
    // The template creates the view, the document and the child frame through their runtime
    // classes, hence the dynamic creation macros on these three and not on the frame or the
    // application.
    DECLARE_DYNCREATE(CRouteView)
    void OnCommand(wxCommandEvent& e) { Note("view", e); }
    void OnUpdateRoute(CCmdUI& ui) { ui.SetText("view"); }
    wxDECLARE_EVENT_TABLE();
};
IMPLEMENT_DYNCREATE(CRouteView, CViewWnd)
wxBEGIN_EVENT_TABLE(CRouteView, CViewWnd)
    ON_COMMAND_RANGE(kFirst, kFirst + 1, CRouteView::OnCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kFirst, kFirst + 1, CRouteView::OnUpdateRoute)
wxEND_EVENT_TABLE()

class CRouteDoc : public CDocument, public wxEvtHandler {
    DECLARE_DYNCREATE(CRouteDoc)
    void OnCommand(wxCommandEvent& e) { Note("doc", e); }
    void OnUpdateRoute(CCmdUI& ui) { ui.SetText("doc"); }
    wxDECLARE_EVENT_TABLE();
};
// The two base classes serve different macros: dynamic creation follows CDocument, while the event
// table below chains to wxEvtHandler, which gives the document its handlers.
IMPLEMENT_DYNCREATE(CRouteDoc, CDocument)
wxBEGIN_EVENT_TABLE(CRouteDoc, wxEvtHandler)
    ON_COMMAND_RANGE(kFirst, kFirst + 2, CRouteDoc::OnCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kFirst, kFirst + 2, CRouteDoc::OnUpdateRoute)
wxEND_EVENT_TABLE()

class CRouteChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CRouteChild)
    void OnCommand(wxCommandEvent& e) { Note("child", e); }
    void OnUpdateRoute(CCmdUI& ui) { ui.SetText("child"); }
    wxDECLARE_EVENT_TABLE();
};
IMPLEMENT_DYNCREATE(CRouteChild, CMDIChildWnd)
wxBEGIN_EVENT_TABLE(CRouteChild, CMDIChildWnd)
    ON_COMMAND_RANGE(kFirst, kFirst + 3, CRouteChild::OnCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kFirst, kFirst + 3, CRouteChild::OnUpdateRoute)
wxEND_EVENT_TABLE()

class CRouteFrame : public CMDIFrameWnd {
public:
    // Read anew at each update request, so a test can flip it and see the tick follow after the
    // next UpdateMenuItems.
    bool m_ticked = true;
    void OnCommand(wxCommandEvent& e) { Note("frame", e); }
    void OnUpdateRoute(CCmdUI& ui) { ui.SetText("frame"); }
    void OnCommandOnly(wxCommandEvent& e) { Note("frame", e); }
    void OnDisabled(wxCommandEvent& e) { Note("frame", e); }
    void OnUpdateDisabled(CCmdUI& ui) { ui.Enable(false); }
    void OnCheckable(wxCommandEvent& e) { Note("frame", e); }
    void OnUpdateCheckable(CCmdUI& ui) { ui.Check(m_ticked); }
    wxDECLARE_EVENT_TABLE();
};
// The range stops at kFirst + 4, which leaves kFirst + 5 to the application. kCommandOnly has no
// update entry on purpose: ItemsFollowTheirHandlers needs a command whose command handler alone
// decides.
wxBEGIN_EVENT_TABLE(CRouteFrame, CMDIFrameWnd)
    ON_COMMAND_RANGE(kFirst, kFirst + 4, CRouteFrame::OnCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kFirst, kFirst + 4, CRouteFrame::OnUpdateRoute)
    ON_COMMAND(kCommandOnly, CRouteFrame::OnCommandOnly)
    ON_COMMAND(kDisabled, CRouteFrame::OnDisabled)
    ON_UPDATE_COMMAND_UI(kDisabled, CRouteFrame::OnUpdateDisabled)
    ON_COMMAND(kCheckable, CRouteFrame::OnCheckable)
    ON_UPDATE_COMMAND_UI(kCheckable, CRouteFrame::OnUpdateCheckable)
wxEND_EVENT_TABLE()

class CRouteApp : public CWinApp {
    void OnCommand(wxCommandEvent& e) { Note("app", e); }
    void OnUpdateRoute(CCmdUI& ui) { ui.SetText("app"); }
    wxDECLARE_EVENT_TABLE();
};
// The widest range of all: the application could answer each of the six commands, so an "app"
// entry for anything below kFirst + 5 would show that an earlier target was passed over.
wxBEGIN_EVENT_TABLE(CRouteApp, CWinApp)
    ON_COMMAND_RANGE(kFirst, kFirst + 5, CRouteApp::OnCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kFirst, kFirst + 5, CRouteApp::OnUpdateRoute)
wxEND_EVENT_TABLE()

const CMenuRegistrar
    s_routeMenu(7001, {
                          MenuPopup("&Test",
                                    {
                                        MenuItem(kFirst + 0, "Zero\tCtrl+Q"),
                                        MenuItem(kFirst + 1, "One"),
                                        MenuItem(kFirst + 2, "Two"),
                                        MenuItem(kFirst + 3, "Three"),
                                        MenuItem(kFirst + 4, "Four"),
                                        MenuItem(kFirst + 5, "Five"),
                                        MenuSeparator(),
                                        MenuItem(kNobody, "Nobody"),
                                        MenuItem(kCommandOnly, "Command only"),
                                        MenuItem(kDisabled, "Disabled"),
                                        MenuPopup("More", {MenuItem(kCheckable, "Tick", MF_CHECKABLE)}),
                                    }),
                          MenuPopup("&Window", {}),
                      });
// Menu, keys and title share the id 7001, the one given to LoadFrame. The Accelerators test reads
// this table by the same id without any frame.
const CAcceleratorRegistrar s_routeKeys(7001, {{FVIRTKEY | FCONTROL, 'Q', kFirst + 0},
                                               {FVIRTKEY, VK_F5, kFirst + 5}});
// The string of 7001 becomes the frame's title. In a command's string the part before the line
// break is the prompt, so kFirst + 2 gives its menu item the help text "Second item".
const CStringTableRegistrar s_routeStrings = {{7001, "Routing"}, {kFirst + 2, "Second item\nTwo"}};

// Gives each test a shown main frame and an application with one document template, but no open
// document. The view, document and child levels therefore exist only in a test that opens one.
class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        m_frame = new CRouteFrame;
        m_app.m_pMainWnd = m_frame;
        // A fatal failure here skips the rest of SetUp and the test body, while TearDown still
        // runs.
        ASSERT_TRUE(m_frame->LoadFrame(7001));
        m_frame->Show();
        m_template = new CMultiDocTemplate(7002, RUNTIME_CLASS(CRouteDoc), RUNTIME_CLASS(CRouteChild),
                                           RUNTIME_CLASS(CRouteView));
        m_app.AddDocTemplate(m_template);
    }
    // Documents are closed while their frames still exist, and the main frame goes last.
    void TearDown() override {
        m_app.CloseAllDocuments(TRUE);
        // Destruction of a top-level window may be deferred to the event loop. The weak reference
        // turns null once the frame is really deleted, which m_frame would not show; waiting for
        // it keeps the frame from outliving m_app, a member of this fixture.
        wxWeakRef<wxWindow> frame(m_frame);
        m_frame->DestroyWindow();
        PumpEventsUntil([&] { return !frame; });
    }
    // What happens when the command arrives as a menu item sends it.
    void Send(UINT id) {
        // The event needs the toolkit's id, not the command's, and names the first menu as its
        // source. Handling is synchronous, so the log can be read as soon as Send returns.
        wxCommandEvent event(wxEVT_MENU, CommandToWxId(id));
        event.SetEventObject(m_frame->GetMenuBar()->GetMenu(0));
        m_frame->HandleWindowEvent(event);
    }
    // The search covers submenus too, which is how kCheckable inside "More" is found. An id
    // without an item gives null.
    wxMenuItem* Item(UINT id) { return m_frame->GetMenuBar()->FindItem(CommandToWxId(id)); }

    CRouteApp m_app;
    CRouteFrame* m_frame = nullptr;
    CMultiDocTemplate* m_template = nullptr;
};
} // namespace

TEST_F(RoutingTest, EachCommandReachesTheFirstTargetOnTheRoute) {
    CHook hook;
    m_frame->SetCommandHook(&hook);
    // A null path makes a new, empty document; with it come the view, the document and the child
    // frame, the three middle levels of the route.
    ASSERT_NE(m_template->OpenDocumentFile(nullptr), nullptr);
    // The index is the level. For k = 2 the command is 33102: the hook stops at 33100 and the view
    // at 33101, so the document answers, although child, frame and application handle it as well.
    const char* expected[] = {"hook", "view", "doc", "child", "frame", "app"};
    for (UINT k = 0; k < 6; ++k) {
        g_log.clear();
        Send(kFirst + k);
        // Exactly one entry: a handled command must not travel on to the later levels that also
        // have a handler for it.
        ASSERT_EQ(g_log.size(), 1u) << "command " << kFirst + k;
        EXPECT_EQ(g_log[0], std::string(expected[k]) + ":" + std::to_string(kFirst + k));
    }
    // The update requests take the same road.
    m_frame->UpdateMenuItems();
    // Each update handler writes its own level's name as the item's text, so the label shows who
    // answered. From here on the menu no longer has the texts of the resource.
    for (UINT k = 0; k < 6; ++k)
        EXPECT_EQ(Item(kFirst + k)->GetItemLabelText(), expected[k]) << "update " << kFirst + k;
    // The frame lives until TearDown, longer than the local hook, so it must not keep the pointer.
    m_frame->SetCommandHook(nullptr);
}

// With no hook and no document, the first four commands fall through to the frame, whose range
// covers k = 0 to 4. Only k = 5 lies beyond it and reaches the application.
TEST_F(RoutingTest, WithoutAnActiveChildTheFrameAndTheApplicationAnswer) {
    const char* expected[] = {"frame", "frame", "frame", "frame", "frame", "app"};
    for (UINT k = 0; k < 6; ++k) {
        g_log.clear();
        Send(kFirst + k);
        ASSERT_EQ(g_log.size(), 1u);
        EXPECT_EQ(g_log[0], std::string(expected[k]) + ":" + std::to_string(kFirst + k));
    }
}

TEST_F(RoutingTest, ItemsFollowTheirHandlers) {
    m_frame->UpdateMenuItems();
    // The three cases of enabling: no handler at all disables the item, a command handler alone
    // enables it, and an update handler overrides the command handler that is there.
    EXPECT_FALSE(Item(kNobody)->IsEnabled());
    EXPECT_TRUE(Item(kCommandOnly)->IsEnabled());
    EXPECT_FALSE(Item(kDisabled)->IsEnabled());
    EXPECT_TRUE(Item(kCheckable)->IsChecked()); // items of submenus too
    m_frame->m_ticked = false;
    m_frame->UpdateMenuItems();
    EXPECT_FALSE(Item(kCheckable)->IsChecked());

    // The same verdicts asked for directly, by command and not through a menu item.
    EXPECT_FALSE(m_frame->IsCommandEnabled(kNobody));
    EXPECT_TRUE(m_frame->IsCommandEnabled(kCommandOnly));
    EXPECT_FALSE(m_frame->IsCommandEnabled(kDisabled));
}

TEST_F(RoutingTest, ADisabledCommandIsNotCarriedOut) {
    // An accelerator or a stale menu may still send it; its update handler has the last word.
    Send(kDisabled);
    Send(kNobody);
    Send(kCommandOnly);
    // Three sends, one entry. The last command proves that sending works, so the silence of
    // kDisabled, which does have a logging handler, comes from its update handler.
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(g_log[0], "frame:" + std::to_string(kCommandOnly));
}

TEST_F(RoutingTest, MenuBarIsBuiltFromTheResource) {
    wxMenuBar* bar = m_frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    // The "&Window" popup counts although the resource gives it no items.
    ASSERT_EQ(bar->GetMenuCount(), 2u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&Test");
    // GetItemLabel keeps the accelerator text after the tab, unlike GetItemLabelText used for the
    // routed labels.
    EXPECT_EQ(Item(kFirst)->GetItemLabel(), "Zero\tCtrl+Q");
    EXPECT_EQ(Item(kFirst + 2)->GetHelp(), "Second item"); // the status prompt of the command's string
    EXPECT_TRUE(Item(kCheckable)->IsCheckable());
    EXPECT_FALSE(Item(kFirst)->IsCheckable());
    EXPECT_EQ(m_frame->GetTitle(), "Routing");
    // An unknown resource id gives null, and so does a popup index past the end: 7001 has only the
    // popups 0 and 1.
    EXPECT_EQ(CreateMenuBar(9999), nullptr);
    EXPECT_EQ(CreatePopupMenu(7001, 5), nullptr);
    // The popup belongs to no menu bar, so the caller has to delete it.
    std::unique_ptr<wxMenu> popup(CreatePopupMenu(7001, 0));
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->FindItem(CommandToWxId(kNobody)), nullptr);
}

TEST(Accelerators, KeysAndFlagsOfTheResourceMapToTheToolkit) {
    wxAcceleratorTable table;
    ASSERT_TRUE(CreateAcceleratorTable(7001, table));
    EXPECT_TRUE(table.IsOk());
    EXPECT_FALSE(CreateAcceleratorTable(9999, table));
    // Letters and digits keep their code, named keys change to the toolkit's constants, and
    // bracket and plus keys become the character they type unshifted. The last row has no
    // counterpart and expects 0.
    struct {
        WORD vk;
        int key;
    } cases[] = {{'A', 'A'},
                 {'7', '7'},
                 {VK_F1, WXK_F1},
                 {VK_F12, WXK_F12},
                 {VK_PRIOR, WXK_PAGEUP},
                 {VK_NEXT, WXK_PAGEDOWN},
                 {VK_DELETE, WXK_DELETE},
                 {VK_INSERT, WXK_INSERT},
                 {VK_OEM_4, '['},
                 {VK_OEM_6, ']'},
                 {VK_OEM_PLUS, '='},
                 {VK_SPACE, WXK_SPACE},
                 {VK_HOME, WXK_HOME},
                 {VK_END, WXK_END},
                 {0x07, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(KeyCodeFromVirtualKey(c.vk), c.key) << "virtual key " << c.vk;
}

TEST(CommandIds, EveryCommandIdSurvivesTheToolkitAndBack) {
    // Ids the toolkit refuses are moved below 0x7FFF, one to one.
    for (UINT id : {1u, 251u, 1571u, 16383u, 32768u, 32845u, 33085u, 40959u, 57344u, 57665u, 59137u, 59392u,
                    59648u, 61439u, 65280u, 65288u}) {
        // The strict upper bound makes 32766 the largest toolkit id allowed, so an id such as
        // 65288 has to be moved and found again on the way back.
        int wxId = CommandToWxId(id);
        EXPECT_GE(wxId, 0) << id;
        EXPECT_LT(wxId, 0x7FFF) << id;
        EXPECT_EQ(WxIdToCommand(wxId), id) << id;
    }
    // Two large ids sharing one toolkit id would leave the way back ambiguous.
    EXPECT_NE(CommandToWxId(32768), CommandToWxId(57344));
}
