// The property commands in the running editor's page window: Ctrl+T from the keyboard switches the
// selected picture's transparency and Ctrl+Z takes it back; the menu shows the state; Choose Color
// opens the transparency dialog where a click on the picture picks the colour and OK records one step;
// Merge asks first when a link would be lost and Cancel leaves the page alone.
#include "tests/editor/view/PageWindowFixture.h"

#include "editor/model/page/HyperLink.h"
#include "editor/res/StringIds.h"
#include "editor/view/UndoHistory.h"
#include "editor/view/ui/TransparencyColorDialog.h"

#include "platform/core/StringTable.h"

#include <wx/app.h>
#include <wx/menu.h>


using namespace pagewindow;

namespace {
// These tests send real mouse clicks and keystrokes to the editor's page window and then check the
// objects, the undo history and the prompts. WritePage saves the two-picture page that each test
// reopens through OpenThroughOpenPage. A test then selects with ClickOn and runs a command, either
// by key or through Command. Input sent by Xdo is handled only once the window processes its
// events, so its results are awaited with WaitForDisplay before anything that depends on them.
class PropertyCommandsTest : public PageWindowFixture {
protected:
    // Two pictures; the blue one links somewhere.
    void WritePage(const std::string& path) override {
        CTolvekDoc page;
        page.SetPageName("Garden");
        auto* red = new CGraphicObject(kRedPlace);
        red->SetImageFromDIB(picturetest::SolidDib(kRedPlace.Width(), kRedPlace.Height(), kRed));
        // Both pictures start with transparency 0, so the tests can see the switch to 1 and the
        // undo back to 0.
        red->SetTransparency(0);
        // Red goes in first, which makes it the picture the tests fetch with Object(view, 0).
        page.InsertObject(red, -1);
        auto* blue = new CGraphicObject(kBluePlace);
        blue->SetImageFromDIB(picturetest::SolidDib(kBluePlace.Width(), kBluePlace.Height(), kBlue));
        blue->SetTransparency(0);
        // Only blue carries a link. That is what makes Merge ask, while the transparency tests
        // work on a picture without one.
        auto* link = new CHyperLink;
        link->SetURL("http://example.com/");
        blue->SetLink(link);
        page.InsertObject(blue, -1);
        ASSERT_TRUE(page.OnSaveDocument(path.c_str()));
    }
    // What the menu shows for the command after the window updated it.
    wxMenuItem* MenuItem(UINT id) {
        CMainFrame* frame = GetMainFrame();
        // Enabled and checked states are set by update events, so the menus are refreshed here;
        // otherwise the item could still show the state from before the last click or command.
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxMenuBar* bar = frame->GetMenuBar();
        for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
            bar->GetMenu(i)->UpdateUI(frame);
        // The result is null without a menu bar or when the command has no item. The command id
        // has to be translated first, because the menu knows its items by wx id.
        return bar ? bar->FindItem(CommandToWxId(id)) : nullptr;
    }
    // Clicks at a point given in page coordinates, holding the named key down around the click
    // when there is one. With "shift" the order is keydown, click, keyup, so the key cannot stay
    // pressed for the next click.
    void ClickOn(CTolvekView* view, CPoint page, const char* keys = nullptr) {
        if (keys)
            Xdo(std::string("keydown ") + keys);
        Xdo("mousemove " + At(Screen(view, page)) + " click 1");
        if (keys)
            Xdo(std::string("keyup ") + keys);
        PumpEvents(20);
    }
};
} // namespace

TEST_F(PropertyCommandsTest, CtrlTSwitchesTransparencyAndCtrlZTakesItBack) {
    CTolvekView* view = OpenThroughOpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekObj* red = Object(view, 0);
    ClickOn(view, CPoint(90, 75));
    // The click travels through the display, so the selection may not exist yet when ClickOn
    // returns; Ctrl+T needs it in place.
    ASSERT_TRUE(WaitForDisplay([&] { return view->IsSelected(red); }));
    wxMenuItem* item = MenuItem(ID_TRANSPARENT);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsEnabled());
    EXPECT_FALSE(item->IsChecked());

    Xdo("key ctrl+t");
    EXPECT_TRUE(WaitForDisplay([&] { return red->GetTransparency() == 1; }));
    // The item is fetched again because MenuItem also runs the update; the earlier pointer alone
    // would not refresh the check mark.
    EXPECT_TRUE(MenuItem(ID_TRANSPARENT)->IsChecked());
    auto* history = static_cast<CUndoHistory*>(view->GetPageDocument()->GetUndoHistory());
    EXPECT_EQ(std::string(history->GetUndoDescription().c_str()), "Change transparency");
    Xdo("key ctrl+z");
    EXPECT_TRUE(WaitForDisplay([&] { return red->GetTransparency() == 0; }));
}

TEST_F(PropertyCommandsTest, ChooseColorPicksTheColourClickedInTheDialog) {
    CTolvekView* view = OpenThroughOpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekObj* red = Object(view, 0);
    ClickOn(view, CPoint(90, 75));
    ASSERT_TRUE(WaitForDisplay([&] { return view->IsSelected(red); }));
    ASSERT_TRUE(MenuItem(ID_CHOOSE_TRANSPARENT_COLOR)->IsEnabled());
    auto* history = static_cast<CUndoHistory*>(view->GetPageDocument()->GetUndoHistory());
    // Counting the steps beforehand lets the later check ask for exactly one more, whatever the
    // history already holds.
    const int steps = history->GetCount();

    bool sawDialog = false;
    // Queued before the command is issued, because Command returns only after the dialog has
    // closed. The function runs from the dialog's own event loop, and the locals it captures by
    // reference are still alive then.
    wxTheApp->CallAfter([&] {
        CTransparencyColorDialog* dialog = nullptr;
        WaitForDisplay([&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* d = dynamic_cast<CTransparencyColorDialog*>(window); d && d->IsShownOnScreen())
                    dialog = d;
            return dialog != nullptr;
        });
        // If the dialog never came up, sawDialog stays false and the test fails on that
        // expectation.
        if (!dialog)
            return;
        sawDialog = true;
        PumpEvents(30);
        const CRect preview = dialog->GetPreviewRect();
        Xdo("mousemove " +
            At(dialog->ClientToScreen(wxPoint(preview.CenterPoint().x, preview.CenterPoint().y))) +
            " click 1");
        // OK must wait until the dialog has taken the clicked colour, or it could confirm the
        // colour that was current before.
        WaitForDisplay([&] { return dialog->GetCurrentColor() == kRed; });
        wxWindow* ok = dialog->GetDlgItem(IDOK);
        Xdo("mousemove " +
            At(ok->ClientToScreen(wxPoint(ok->GetClientSize().x / 2, ok->GetClientSize().y / 2))) +
            " click 1");
    });
    Command(ID_CHOOSE_TRANSPARENT_COLOR);
    PumpEvents(20);
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(red->GetTransparentColor(), kRed);
    EXPECT_EQ(red->GetTransparency(), 1);
    // The command changes both the colour and the transparency, yet the history grows by one, so
    // the single undo below has to restore both: 0 and white.
    ASSERT_EQ(history->GetCount(), steps + 1) << "one step";
    EXPECT_EQ(std::string(history->GetUndoDescription().c_str()), "Transparent Color");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(red->GetTransparency(), 0);
    EXPECT_EQ(red->GetTransparentColor(), RGB(255, 255, 255));
}

TEST_F(PropertyCommandsTest, MergeAsksBeforeALinkIsLost) {
    CTolvekView* view = OpenThroughOpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekDoc* page = view->GetPageDocument();
    ClickOn(view, CPoint(90, 75));
    // Shift adds blue to the selection that the first click made, giving the two objects Merge
    // needs.
    ClickOn(view, CPoint(260, 100), "shift");
    ASSERT_TRUE(WaitForDisplay([&] { return view->GetSelection().GetCount() == 2; }));
    EXPECT_TRUE(MenuItem(ID_MERGE_OBJECTS)->IsEnabled());

    // The answer is set before the command because the prompt is answered while the command runs.
    m_prompts.Answer(IDCANCEL);
    Command(ID_MERGE_OBJECTS);
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_EQ(m_prompts.Asked()[0].text, LoadStringById(IDS_MERGE_WARNING));
    EXPECT_EQ(page->GetObjectList().GetCount(), 2) << "Cancel leaves everything";

    m_prompts.Answer(IDOK);
    Command(ID_MERGE_OBJECTS);
    // The list of prompts is not cleared between the two merges, so the cancelled one accounts for
    // the first entry and this one for the second.
    EXPECT_EQ(m_prompts.Asked().size(), 2u) << "asked once more, not twice";
    EXPECT_EQ(page->GetObjectList().GetCount(), 1);
    EXPECT_FALSE(Object(view, 0)->HasLink()) << "the merged picture carries no link";
    EXPECT_EQ(view->GetSelection().GetCount(), 0);
    // One undo brings back both originals in place of the merged picture.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(page->GetObjectList().GetCount(), 2);
}
