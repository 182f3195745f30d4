// Arranging objects in the running editor with real input from xdotool under a window manager: the
// held-key tools replay their command after the click that selects, the arrow keys nudge by one and by
// ten with Shift, Delete removes and Ctrl+Z restores, Alt+arrows and the layout toolbar's buttons align
// the selection, Ctrl+Alt+A asks how to arrange, the right-click menu depends on what lies under the
// pointer and the status bar tells what the pointer is over. A screenshot of an open menu is kept when
// VANTREL_VIEW_SHOTS names a folder.
#include "tests/editor/view/PageWindowFixture.h"

#include "editor/res/MenuIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/ui/FrameToolBar.h"
#include "editor/view/UndoHistory.h"

#include "platform/core/StringTable.h"
#include "platform/ui/ToolBar.h"

#include <wx/menu.h>
#include <wx/timer.h>


using namespace pagewindow;

namespace {
// Presses Escape while a pop-up menu holds the event loop, once it has been open a moment.
class CMenuCloser : public wxTimer {
public:
    std::function<void()> whileOpen;
    // The key that ends the menu: Escape, or an item's underlined letter.
    std::string key = "Escape";
    void Notify() override {
        if (whileOpen)
            whileOpen();
        RunCommand("xdotool key " + key);
    }
};

class ArrangeWindowTest : public PageWindowFixture {
protected:
    void SetUp() override {
        PageWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_view = OpenThroughOpenPage();
        ASSERT_NE(m_view, nullptr);
    }

    CTolvekObj* Object(int index) { return PageWindowFixture::Object(m_view, index); }
    std::string At(CPoint page) { return PageWindowFixture::At(Screen(m_view, page)); }
    void Click(CPoint page, const char* modifier = nullptr) {
        if (modifier)
            Xdo(std::string("keydown ") + modifier);
        Xdo("mousemove " + At(page) + " click 1");
        if (modifier)
            Xdo(std::string("keyup ") + modifier);
        PumpEvents(10);
    }
    // A click with a tool key held: the key goes to the page view, which has the keyboard.
    void ClickHolding(const char* key, CPoint page) {
        Xdo(std::string("keydown ") + key);
        PumpEvents(5);
        Xdo("mousemove " + At(page) + " click 1");
        PumpEvents(10);
        Xdo(std::string("keyup ") + key);
        PumpEvents(10);
    }
    void SelectOnly(std::initializer_list<CPoint> points) {
        Click(m_empty);
        bool first = true;
        for (CPoint p : points) {
            Click(p, first ? nullptr : "shift");
            first = false;
        }
        ASSERT_TRUE(WaitForDisplay([&] { return m_view->GetSelection().GetCount() == int(points.size()); }));
    }
    CUndoHistory& History() {
        return *static_cast<CUndoHistory*>(m_view->GetPageDocument()->GetUndoHistory());
    }
    bool Handles(UINT id) { return m_view->HasHandlerFor(CommandToWxId(id)); }
    // Right-clicks the page point and answers the menu that opened, closing it again.
    UINT RightClick(CPoint page, const char* shot = nullptr, const char* key = "Escape") {
        CMenuCloser closer;
        closer.key = key;
        closer.whileOpen = [&] {
            if (const char* folder = std::getenv("VANTREL_VIEW_SHOTS"); folder && *folder && shot) {
                fs::create_directories(folder);
                RunCommand(std::string("/usr/bin/import -window root '") + folder + "/" + shot +
                           ".png' 2>/dev/null");
            }
        };
        closer.StartOnce(700);
        Xdo("mousemove " + At(page) + " click 3");
        PumpEventsUntil([&] { return !closer.IsRunning(); }, 2000);
        PumpEvents(20);
        return m_view->GetLastContextMenu();
    }

    CTolvekView* m_view = nullptr;
    CPoint m_empty{600, 400};
};
} // namespace

TEST_F(ArrangeWindowTest, ArrowKeysNudgeAndUndoTakesEachStepBack) {
    CTolvekObj* red = Object(0);
    SelectOnly({CPoint(90, 75)});
    Xdo("key Left");
    EXPECT_TRUE(WaitForDisplay([&] { return red->GetRect() == CRect(39, 40, 139, 110); }))
        << red->GetRect().left;
    Xdo("key shift+Right");
    EXPECT_TRUE(WaitForDisplay([&] { return red->GetRect() == CRect(49, 40, 149, 110); }));
    Xdo("key shift+Down");
    EXPECT_TRUE(WaitForDisplay([&] { return red->GetRect() == CRect(49, 50, 149, 120); }));
    EXPECT_EQ(History().GetUndoDescription(), CString("Move"));
    for (int i = 0; i < 3; ++i)
        Xdo("key ctrl+z");
    EXPECT_TRUE(WaitForDisplay([&] { return red->GetRect() == kRedPlace; })) << red->GetRect().left;

    // P pushes what lies below the selected object's top down, Shift+P by ten; U pulls it up.
    CTolvekObj* blue = Object(1);
    CTolvekObj* green = Object(2);
    SelectOnly({CPoint(90, 75)});
    Xdo("key p");
    EXPECT_TRUE(WaitForDisplay([&] { return green->GetRect().top == 201; })) << green->GetRect().top;
    Xdo("key shift+p");
    EXPECT_TRUE(WaitForDisplay([&] { return green->GetRect().top == 211; })) << green->GetRect().top;
    EXPECT_EQ(blue->GetRect().top, 71);
    Xdo("key u");
    EXPECT_TRUE(WaitForDisplay([&] { return green->GetRect().top == 210; })) << green->GetRect().top;
    EXPECT_EQ(red->GetRect(), kRedPlace);

    // Delete removes the selection and Ctrl+Z brings it back, once the Clear command is there.
    if (!Handles(ID_EDIT_CLEAR))
        return;
    SelectOnly({CPoint(90, 75)});
    Xdo("key Delete");
    EXPECT_TRUE(WaitForDisplay([&] { return m_view->GetPageDocument()->GetObjectList().GetCount() == 2; }));
    Xdo("key ctrl+z");
    EXPECT_TRUE(WaitForDisplay([&] { return m_view->GetPageDocument()->GetObjectList().GetCount() == 3; }));
}

TEST_F(ArrangeWindowTest, HeldKeyToolsReplayTheirCommandAfterTheClickThatSelects) {
    CTolvekObj* red = Object(0);
    CTolvekObj* blue = Object(1);
    CTolvekObj* green = Object(2);
    // L: the click on the blue picture keeps the two selected, then their left sides line up.
    SelectOnly({CPoint(90, 75), CPoint(260, 100)});
    ClickHolding("l", CPoint(260, 100));
    EXPECT_TRUE(WaitForDisplay([&] { return blue->GetRect() == CRect(40, 60, 120, 140); }));
    EXPECT_EQ(History().GetUndoDescription(), CString("Align left sides"));
    // R: the right sides, to the largest right.
    ClickHolding("r", CPoint(60, 100));
    EXPECT_TRUE(WaitForDisplay([&] { return blue->GetRect() == CRect(60, 60, 140, 140); }));
    EXPECT_EQ(red->GetRect(), kRedPlace);
    // E: the red picture's size goes to the green one (the blue one now covers the red one's middle).
    SelectOnly({CPoint(50, 50), CPoint(110, 230)});
    ClickHolding("e", CPoint(110, 230));
    EXPECT_TRUE(WaitForDisplay([&] { return green->GetRect() == CRect(60, 200, 160, 270); }));
    EXPECT_EQ(History().GetUndoDescription(), CString("Resize Objects"));
    // F: a click on an unselected object (the blue one, below the others) selects it and brings it to
    // the front.
    if (Handles(ID_BRING_TO_FRONT)) {
        ClickHolding("f", CPoint(100, 130));
        EXPECT_TRUE(WaitForDisplay([&] { return Object(2) == blue; }));
    }
}

TEST_F(ArrangeWindowTest, AltArrowsTheLayoutToolbarAndCtrlAltAReachTheArrangement) {
    CTolvekObj* red = Object(0);
    CTolvekObj* blue = Object(1);
    CTolvekObj* green = Object(2);
    SelectOnly({CPoint(90, 75), CPoint(260, 100)});
    Xdo("key alt+Up");
    EXPECT_TRUE(WaitForDisplay([&] { return blue->GetRect() == CRect(220, 40, 300, 120); }));
    EXPECT_EQ(History().GetUndoDescription(), CString("Align tops"));

    // The layout toolbar's Align Bottoms button, clicked with the mouse.
    auto* bar = dynamic_cast<CFrameToolBar*>(GetMainFrame()->GetLayoutToolBar());
    ASSERT_NE(bar, nullptr);
    if (!bar->IsShown()) {
        wxCommandEvent show(wxEVT_MENU, CommandToWxId(ID_VIEW_LAYOUT_TOOLBAR));
        GetMainFrame()->HandleWindowEvent(show);
        PumpEvents(20);
    }
    CToolBar* strip = bar->GetToolBarCtrl();
    ASSERT_NE(strip, nullptr);
    // The pointer runs along the strip until the status bar shows the button's prompt.
    strip->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    PumpEvents(20);
    const std::string prompt = "Lines up the bottoms of the selected objects";
    const wxSize size = strip->GetClientSize();
    bool found = false;
    for (int x = 4; x < size.x && !found; x += 6) {
        const wxPoint on = strip->ClientToScreen(wxPoint(x, size.y / 2));
        Xdo("mousemove " + std::to_string(on.x) + " " + std::to_string(on.y));
        found = PumpEventsUntil([&] { return Status() == prompt; }, 10);
    }
    ASSERT_TRUE(found) << "no button of the layout toolbar tells " << prompt;
    Xdo("click 1");
    EXPECT_TRUE(WaitForDisplay([&] { return red->GetRect() == CRect(40, 50, 140, 120); }))
        << red->GetRect().top;
    EXPECT_EQ(blue->GetRect(), CRect(220, 40, 300, 120));
    EXPECT_EQ(History().GetUndoDescription(), CString("Align bottoms"));
    EXPECT_EQ(green->GetRect(), kGreenPlace);

    // Ctrl+Alt+A asks for the cells of Arrange on Page.
    m_view->SetFocus();
    CDialogAnswerer answers(IDCANCEL);
    Xdo("mousemove " + At(CPoint(600, 400)));
    Xdo("key ctrl+alt+a");
    EXPECT_TRUE(WaitForDisplay([&] { return !answers.m_seen.empty(); }));
    if (!answers.m_seen.empty()) {
        EXPECT_EQ(answers.m_seen.front().title, "Arrange Objects on Page");
    }
}

TEST_F(ArrangeWindowTest, TheRightClickMenuFollowsWhatLiesUnderThePointer) {
    CTolvekObj* red = Object(0);
    CTolvekObj* green = Object(2);
    // Nothing selected, nothing hit.
    Click(m_empty);
    EXPECT_EQ(RightClick(m_empty, "menu-no-selection"), UINT(IDR_CONTEXT_NO_SELECTION));
    // An unselected object while two others are selected: it alone is selected.
    SelectOnly({CPoint(90, 75), CPoint(260, 100)});
    EXPECT_EQ(RightClick(CPoint(110, 230), "menu-one-object"), UINT(IDR_CONTEXT_NOT_TEXT));
    EXPECT_EQ(m_view->GetSingleSelection(), green);
    // One of several selected objects: the selection stays.
    SelectOnly({CPoint(90, 75), CPoint(260, 100)});
    EXPECT_EQ(RightClick(CPoint(90, 75), "menu-several"), UINT(IDR_CONTEXT_NOT_TEXT_MULTI));
    EXPECT_EQ(m_view->GetSelection().GetCount(), 2);
    // An item chosen from it (Align &Bottoms by its letter) acts on the selection like the main menu's.
    EXPECT_EQ(RightClick(CPoint(90, 75), nullptr, "b"), UINT(IDR_CONTEXT_NOT_TEXT_MULTI));
    EXPECT_TRUE(WaitForDisplay([&] { return red->GetRect() == CRect(40, 70, 140, 140); }))
        << red->GetRect().top;
    // The only selected object.
    SelectOnly({CPoint(90, 110)});
    EXPECT_EQ(RightClick(CPoint(90, 110)), UINT(IDR_CONTEXT_NOT_TEXT));
    EXPECT_EQ(m_view->GetSingleSelection(), red);
    // The background with objects selected: the selection goes.
    EXPECT_EQ(RightClick(m_empty), UINT(IDR_CONTEXT_NO_SELECTION));
    EXPECT_TRUE(m_view->GetSelection().IsEmpty());
}

TEST_F(ArrangeWindowTest, TheStatusBarTellsWhatThePointerIsOver) {
    CTolvekObj* red = Object(0);
    const std::string background = LoadStringById(IDS_PAGE_BACKGROUND_STATUS).c_str();
    // A pointer that is there already does not move: it comes from beside the spot.
    Xdo("mousemove " + At(CPoint(m_empty.x + 4, m_empty.y + 4)));
    Xdo("mousemove " + At(m_empty));
    EXPECT_TRUE(WaitForDisplay([&] { return Status() == background; })) << Status();
    Xdo("mousemove " + At(CPoint(90, 75)));
    EXPECT_TRUE(WaitForDisplay([&] { return Status() == red->GetStatusText().c_str(); })) << Status();
    Click(CPoint(90, 75));
    Xdo("mousemove " + At(CPoint(91, 76)));
    EXPECT_TRUE(WaitForDisplay([&] { return Status() == red->GetSelectedStatusText().c_str(); })) << Status();
}
