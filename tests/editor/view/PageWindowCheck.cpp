// The page window in the running editor (in this process), driven by real input from xdotool under a
// window manager: a page with objects opens from Open Page and from the page list into the page view; a
// drag moves an object and the status bar follows the pointer; Ctrl+Z and Ctrl+Y take the move back and
// repeat it; a rubber band selects two objects; Shift+click adds and Shift+double-click removes; a
// handle drag resizes. The screen is read back with ImageMagick's import, and a screenshot of a
// selection with its handles is kept when VANTREL_VIEW_SHOTS names a folder.
#include "tests/editor/view/PageWindowFixture.h"

#include "editor/res/StringIds.h"
#include "editor/shell/ui/PageListBar.h"

#include "platform/core/StringTable.h"

#include <wx/listctrl.h>
#include <wx/menu.h>


using namespace pagewindow;

namespace {
class PageWindowTest : public PageWindowFixture {};
} // namespace

TEST_F(PageWindowTest, OpenPageShowsThePageInThePageView) {
    CTolvekView* view = OpenThroughOpenPage();
    ASSERT_NE(view, nullptr) << "Open Page opened no page view";
    EXPECT_EQ(view->GetPageDocument()->GetObjectList().GetCount(), 3);
    EXPECT_TRUE(view->IsActive());
    EXPECT_EQ(CTolvekViewBase::GetActivePageView(), view);
    EXPECT_EQ(ScreenPixel(view, CPoint(90, 75)), Colour(kRed));
    EXPECT_EQ(ScreenPixel(view, CPoint(260, 100)), Colour(kBlue));
    EXPECT_EQ(ScreenPixel(view, CPoint(320, 280)), *wxWHITE);
    Shot(GetMainFrame(), "page-window");
}

TEST_F(PageWindowTest, TheMouseMovesSelectsAndResizesAndUndoRedoFollow) {
    CTolvekView* view = OpenThroughOpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekObj* red = Object(view, 0);
    CTolvekObj* blue = Object(view, 1);
    CTolvekObj* green = Object(view, 2);
    const std::string background = LoadStringById(IDS_PAGE_BACKGROUND_STATUS).c_str();
    // Empty page near the view's bottom-right corner.
    const CPoint empty(view->GetClientSize().x - 30, view->GetClientSize().y - 30);
    ASSERT_GT(empty.x, 320);
    ASSERT_GT(empty.y, 300);

    // The status bar follows the pointer.
    Xdo("mousemove " + At(Screen(view, empty)));
    EXPECT_TRUE(WaitForDisplay([&] { return Status() == background; })) << Status();
    Xdo("mousemove " + At(Screen(view, CPoint(90, 75))));
    EXPECT_TRUE(WaitForDisplay([&] { return Status() == red->GetStatusText().c_str(); })) << Status();

    // A drag moves the object; over it, now selected, the status bar says so.
    Drag(view, CPoint(90, 75), CPoint(150, 105));
    EXPECT_TRUE(WaitForDisplay([&] { return red->GetRect() == CRect(100, 70, 200, 140); }));
    EXPECT_TRUE(WaitForDisplay([&] { return Status() == red->GetSelectedStatusText().c_str(); })) << Status();
    EXPECT_EQ(ScreenPixel(view, CPoint(180, 130)), Colour(kRed));
    EXPECT_EQ(ScreenPixel(view, CPoint(50, 50)), *wxWHITE);

    // Ctrl+Z puts it back, Ctrl+Y moves it again.
    Xdo("key ctrl+z");
    EXPECT_TRUE(WaitForDisplay([&] { return red->GetRect() == kRedPlace; }));
    EXPECT_EQ(ScreenPixel(view, CPoint(50, 50)), Colour(kRed));
    Xdo("key ctrl+y");
    EXPECT_TRUE(WaitForDisplay([&] { return red->GetRect() == CRect(100, 70, 200, 140); }));

    // A rubber band over the red and blue pictures shows while it is dragged and selects the two.
    Xdo("mousemove " + At(Screen(view, CPoint(330, 50))) + " mousedown 1");
    for (CPoint p : {CPoint(300, 60), CPoint(240, 80), CPoint(150, 100)})
        Xdo("mousemove " + At(Screen(view, p)));
    ASSERT_TRUE(WaitForDisplay(
        [&] { return view->HasFeedback() && view->GetFeedback() == CRect(150, 50, 330, 100); }));
    EXPECT_GT(DarkPixels(view, CRect(160, 50, 320, 51)), 40) << "the band's dotted top edge";
    Shot(view, "rubber-band-dragged");
    Xdo("mouseup 1");
    EXPECT_TRUE(WaitForDisplay([&] { return !view->HasFeedback(); }));
    EXPECT_EQ(DarkPixels(view, CRect(160, 50, 220, 51)), 0) << "the band's place is painted again";
    std::vector<CTolvekObj*> selected;
    for (POSITION pos = view->GetSelection().GetHeadPosition(); pos;)
        selected.push_back(static_cast<CTolvekObj*>(view->GetSelection().GetNext(pos)));
    EXPECT_EQ(selected, (std::vector<CTolvekObj*>{red, blue}));
    Shot(view, "rubber-band-selection");

    // Shift+click adds; Shift+double-click removes.
    Xdo("keydown shift");
    Xdo("mousemove " + At(Screen(view, CPoint(110, 230))) + " click 1");
    Xdo("keyup shift");
    EXPECT_TRUE(WaitForDisplay([&] { return view->GetSelection().GetCount() == 3; }));
    Xdo("keydown shift");
    Xdo("mousemove " + At(Screen(view, CPoint(260, 100))) + " click --repeat 2 --delay 80 1");
    Xdo("keyup shift");
    EXPECT_TRUE(WaitForDisplay([&] { return !view->IsSelected(blue); }));
    EXPECT_TRUE(view->IsSelected(red));
    EXPECT_TRUE(view->IsSelected(green));

    // A click on the page and one on the green picture select it alone; its bottom-right handle resizes
    // it, keeping its shape.
    Drag(view, empty, empty);
    Drag(view, CPoint(110, 230), CPoint(110, 230));
    EXPECT_EQ(view->GetSingleSelection(), green);
    Shot(view, "selection-with-handles");
    Drag(view, CPoint(160, 260), CPoint(210, 290));
    EXPECT_TRUE(WaitForDisplay([&] { return green->GetRect() == CRect(60, 200, 210, 290); }));
    EXPECT_EQ(ScreenPixel(view, CPoint(200, 280)), Colour(kGreen));
    Xdo("key ctrl+z");
    EXPECT_TRUE(WaitForDisplay([&] { return green->GetRect() == kGreenPlace; }));
}

TEST_F(PageWindowTest, ThePageListOpensItsPageIntoThePageView) {
    GetMainFrame()->OpenProject((m_root / "garden.rnx").c_str());
    PumpEvents(20);
    auto* bar = dynamic_cast<CPageListBar*>(GetMainFrame()->GetPageListBar());
    ASSERT_NE(bar, nullptr);
    wxListCtrl* list = bar->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 1);
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(0, row));
    const wxPoint on = list->ClientToScreen(row.GetPosition() + wxPoint(row.width / 3, row.height / 2));
    Xdo("mousemove " + At(on) + " click 1");
    ASSERT_TRUE(PumpEventsUntil([&] { return ActiveView() != nullptr; }));
    CTolvekView* view = ActiveView();
    EXPECT_EQ(view->GetPageDocument(), g_listPage);
    EXPECT_EQ(ScreenPixel(view, CPoint(110, 230)), Colour(kGreen));
}
