// The format toolbar on the text being edited, in the running editor (in this process) with real input
// from xdotool under a window manager: its Bold button bolds the selection as one undo step named for the
// change; its buttons and boxes show the format of the text under the caret; Plain Text through the main
// window's command route takes the styles off again.
#include "tests/editor/text/TextPageFixture.h"

#include "editor/model/page/TextObjectEditor.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/res/CommandIds.h"
#include "editor/shell/ui/FormatToolBar.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/VantrelApp.h"
#include "editor/text/TextObject.h"
#include "editor/text/ui/TextControl.h"
#include "editor/text/ui/TextWebView.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"
#include "editor/view/ui/TolvekView.h"

#include "platform/core/UserPrompts.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ToolBar.h"

#include <wx/webview.h>

#include <dlfcn.h>
#include <glib-object.h>

using namespace textpage;

namespace {
// These tests open a page, double-click its first text to start editing, and then format it by
// three routes: real clicks and keys on the toolbar, menu command events sent to the main frame,
// and direct ApplyTextFormat calls on the view. They judge the result from the live web view's
// HTML, the HTML stored in the text object and the page's undo history. Real input takes effect
// through the event loop, so the tests poll with WaitForDisplay or pump events before relying on
// it. The helpers go down to GTK widgets to learn where a button is on the screen.
class TextFormatPageTest : public TextPageFixture {
protected:
    // The toolkit's toolbar inside the strip's widget.
    static void* FindToolbar(void* widget) {
        using ChildrenFn = GList* (*)(void*);
        // The GTK function is looked up by name among the libraries already loaded in the process,
        // once, because the pointer is static. A failed lookup leaves it null, which the check
        // below turns into "not found".
        static const auto children =
            reinterpret_cast<ChildrenFn>(::dlsym(RTLD_DEFAULT, "gtk_container_get_children"));
        if (!widget || !children)
            return nullptr;
        if (std::string(g_type_name(G_OBJECT_TYPE(widget))) == "GtkToolbar")
            return widget;
        const char* type = g_type_name(G_OBJECT_TYPE(widget));
        // The walk goes down through plain containers and stops at other widgets. A GtkBox is
        // searched, while a GtkLabel returns here, before the children call that is valid for a
        // GtkContainer and nothing else.
        if (std::string(type).find("Box") == std::string::npos &&
            std::string(type).find("Bin") == std::string::npos && std::string(type) != "wxPizza" &&
            std::string(type) != "GtkEventBox")
            return nullptr;
        GList* list = children(widget);
        void* found = nullptr;
        // Depth first: the test of found ends the loop at the first toolbar, so later siblings are
        // not visited.
        for (GList* l = list; l && !found; l = l->next)
            found = FindToolbar(l->data);
        // The call hands over a newly made list, so the list is freed here; the widgets in it
        // still belong to their parents.
        g_list_free(list);
        return found;
    }
    // The screen point of a button of the format toolbar: the toolkit's own item of the strip, whose
    // allocation is in the strip's window.
    wxPoint ToolPoint(UINT id) {
        // GTK writes through a pointer to this struct, so it must keep the layout of
        // GtkAllocation: four ints in the order x, y, width, height.
        struct Allocation {
            int x, y, width, height;
        };
        using NthItemFn = void* (*)(void*, int);
        using AllocationFn = void (*)(void*, Allocation*);
        static const auto nth =
            reinterpret_cast<NthItemFn>(::dlsym(RTLD_DEFAULT, "gtk_toolbar_get_nth_item"));
        static const auto allocation =
            reinterpret_cast<AllocationFn>(::dlsym(RTLD_DEFAULT, "gtk_widget_get_allocation"));
        CFormatToolBar* bar = FormatBar();
        if (!bar || !nth || !allocation)
            return wxDefaultPosition;
        CToolBar* strip = bar->GetToolBarCtrl();
        // The tool's position in the strip serves as the item index in the GTK toolbar, so both
        // must count the same items. A negative position is not passed on and ends as
        // wxDefaultPosition.
        const int pos = strip->GetToolPos(CommandToWxId(id));
        void* toolbar = FindToolbar(strip->GetHandle());
        void* item = pos >= 0 && toolbar ? nth(toolbar, pos) : nullptr;
        if (!item)
            return wxDefaultPosition;
        Allocation a{};
        allocation(item, &a);
        // The centre of the button, turned into screen coordinates because xdotool moves the
        // pointer on the screen. An item at x 60, y 2 that is 24 wide and 28 high gives (72, 16)
        // before the conversion.
        return strip->ClientToScreen(wxPoint(a.x + a.width / 2, a.y + a.height / 2));
    }
    // A missing toolbar counts as not ticked, so a wait for an unticked button proves something
    // only after the bar has been asserted, as the caller does.
    bool ToolTicked(UINT id) {
        auto* bar = dynamic_cast<CFormatToolBar*>(GetMainFrame()->GetFormatToolBar());
        return bar && bar->GetToolBarCtrl()->GetToolState(CommandToWxId(id));
    }
    // Used in failure messages: it asks the view itself for the format, which tells a wrong
    // reading apart from a toolbar that did not show it.
    static std::string DescribeFormat(CTolvekView* view) {
        CTextFormatState state(TFS_ALL);
        view->GetTextFormat(state);
        return "face " + std::to_string(state.GetState(TFS_FACE)) + " " + state.GetFaceName().str() +
               " size " + std::to_string(state.GetSize()) + "; ";
    }
    CFormatToolBar* FormatBar() { return dynamic_cast<CFormatToolBar*>(GetMainFrame()->GetFormatToolBar()); }
};
} // namespace

TEST_F(TextFormatPageTest, TheToolbarFormatsTheSelectionAndShowsTheCaretsFormat) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr) << "the page did not open";
    CTolvekDoc* page = view->GetPageDocument();
    CTextObject* text = FirstText(*page);
    ASSERT_NE(text, nullptr);
    Xdo("mousemove " + At(Screen(view, CPoint(kTextPlace.left + 20, kTextPlace.top + 8))) +
        " click --repeat 2 --delay 120 1");
    ASSERT_TRUE(WaitForDisplay([&] { return text->IsActiveText() != FALSE; })) << "the editor did not open";
    // The live view is fetched once the text reports that it is being edited; the checks below
    // read the text through it.
    CTextWebView* live = CTextControl::GetLiveView(nullptr);
    CUndoHistory* history = GetPageHistory(page);
    ASSERT_NE(history, nullptr);

    // The boxes show the face and size of the text under the caret.
    Xdo("key End");
    // The leading space makes a second word, so that later steps can format one word and compare
    // it with the other.
    Xdo("type --delay 40 ' plain'");
    ASSERT_TRUE(WaitForDisplay([&] { return live->GetHTML().Find("Hello plain") >= 0; }));
    CFormatToolBar* bar = FormatBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(WaitForDisplay([&] {
        return FromWx(bar->GetFontNameCombo()->GetValue()) == "Liberation Sans" &&
               FromWx(bar->GetFontSizeCombo()->GetValue()) == "14";
    })) << DescribeFormat(view)
        << "[" << FromWx(bar->GetFontNameCombo()->GetValue()).c_str() << "] "
        << FromWx(bar->GetFontSizeCombo()->GetValue()).c_str();

    // The word selected, the Bold button bolds it: one step named for the change.
    Xdo("key Home shift+ctrl+Right");
    // Lets the selection made by the keys be processed before the button is located and the steps
    // are counted.
    PumpEvents(20);
    const wxPoint bold = ToolPoint(ID_FORMAT_BOLD);
    ASSERT_NE(bold, wxDefaultPosition) << "no Bold button";
    const int steps = history->GetCount();
    EXPECT_TRUE(WaitForDisplay([&] {
        return FormatBar()->GetToolBarCtrl()->GetToolEnabled(CommandToWxId(ID_FORMAT_BOLD));
    })) << "Bold disabled with a selection: "
        << DescribeFormat(view);
    Xdo("mousemove " + At(bold) + " click 1");
    // The search leaves out the closing tag, so it holds whether or not the word selection took in
    // the space after Hello.
    EXPECT_TRUE(WaitForDisplay([&] { return live->GetHTML().Find("<B>Hello") >= 0; }))
        << live->GetHTML().c_str();
    EXPECT_TRUE(WaitForDisplay([&] { return history->GetUndoDescription() == "Text Style Change"; }))
        << history->GetUndoDescription().c_str();
    EXPECT_GT(history->GetCount(), steps);
    EXPECT_TRUE(text->IsActiveText()) << "formatting ended the editing";
    // The stored text must have the bold while the editor is still open, not just once it closes.
    EXPECT_GE(text->GetHTML().Find("<B>Hello"), 0) << text->GetHTML().c_str();

    // The caret in the bold word ticks Bold; in the plain word it does not.
    live->Focus();
    // One step in from the edge puts the caret between H and e, clearly inside the bold run. End
    // Left below does the same for the plain word.
    Xdo("key Home Right");
    EXPECT_TRUE(WaitForDisplay([&] { return ToolTicked(ID_FORMAT_BOLD); })) << "Bold not ticked in bold text";
    Shot("text-format-bold");
    EXPECT_TRUE(bar->GetFontSizeCombo()->IsEnabled());
    EXPECT_TRUE(bar->GetFontNameCombo()->IsEnabled());
    Xdo("key End Left");
    EXPECT_TRUE(WaitForDisplay([&] { return !ToolTicked(ID_FORMAT_BOLD); })) << "Bold ticked in plain text";

    // Undo takes the bold back and the editor shows the text without it.
    Xdo("key ctrl+z");
    EXPECT_TRUE(WaitForDisplay([&] { return live->GetHTML().Find("<B>") < 0; })) << live->GetHTML().c_str();
    // Redo is also needed by the Plain Text step further down: without the bold, its wait for a
    // missing <B> would pass at once.
    Xdo("key ctrl+y");
    EXPECT_TRUE(WaitForDisplay([&] { return live->GetHTML().Find("<B>Hello") >= 0; }))
        << live->GetHTML().c_str();

    // A size typed into the size box goes to the selected word.
    Xdo("key End shift+ctrl+Left");
    PumpEvents(20);
    const wxRect sizeBox = bar->GetFontSizeCombo()->GetScreenRect();
    // The toolkit's keyboard focus, which the window layer does not see while the editor has it.
    using FocusFn = void* (*)(void*);
    static const auto focusOf = reinterpret_cast<FocusFn>(::dlsym(RTLD_DEFAULT, "gtk_window_get_focus"));
    ASSERT_NE(focusOf, nullptr);
    // The name of the focused widget's type decides: GtkEntry means that typed keys go to a box
    // and not to the text.
    auto entryHasKeyboard = [&] {
        void* focus = focusOf(GetMainFrame()->GetHandle());
        return focus && std::string(g_type_name(G_OBJECT_TYPE(focus))) == "GtkEntry";
    };
    // Up to three clicks, ending as soon as an entry has the keyboard. The result of the wait is
    // not used, because the loop condition and the assertion below ask again.
    for (int attempt = 0; attempt < 3 && !entryHasKeyboard(); ++attempt) {
        Xdo("mousemove " + At(wxPoint(sizeBox.x + 20, sizeBox.y + sizeBox.height / 2)) + " click 1");
        WaitForDisplay(entryHasKeyboard);
    }
    ASSERT_TRUE(entryHasKeyboard()) << "a click on the size box left the keyboard in the text";
    // Three BackSpaces from the end clear up to three characters, so the 14 shown there is gone
    // before 20 is typed; otherwise the digits would run together.
    Xdo("key End BackSpace BackSpace BackSpace");
    Xdo("type --delay 40 20");
    Xdo("key Return");
    // The size must stand directly before the word, which shows that it went to the selection and
    // not to the whole text.
    EXPECT_TRUE(WaitForDisplay([&] { return live->GetHTML().Find("FONT-SIZE: 20pt\">plain") >= 0; }))
        << live->GetHTML().c_str();
    EXPECT_EQ(history->GetUndoDescription(), "Text Size");

    // Plain Text through the main window's commands, with nothing selected: the whole text loses its styles.
    Xdo("key End");
    PumpEvents(10);
    // The command goes straight to the frame's event handler, so this step does not depend on a
    // menu being open or on the pointer.
    wxCommandEvent plain(wxEVT_MENU, CommandToWxId(ID_PLAIN_TEXT));
    GetMainFrame()->GetEventHandler()->ProcessEvent(plain);
    EXPECT_TRUE(WaitForDisplay([&] { return live->GetHTML().Find("<B>") < 0; })) << live->GetHTML().c_str();
    // Bold, italic and underline: three changes in one step.
    EXPECT_EQ(history->GetUndoDescription(), "Font Changes");

    // Closing keeps it.
    Xdo("mousemove " + At(Screen(view, CPoint(500, 400))) + " click 1");
    ASSERT_TRUE(WaitForDisplay([&] { return !text->IsActiveText(); }));
    // Plain Text took off the bold but left the size: the 20pt run is still in the stored text
    // after the editor has closed.
    EXPECT_GE(text->GetHTML().Find("Hello <FONT style=\"FONT-SIZE: 20pt\">plain</FONT>"), 0)
        << text->GetHTML().c_str();
    EXPECT_LT(text->GetHTML().Find("<B>"), 0) << text->GetHTML().c_str();
}

TEST_F(TextFormatPageTest, SelectedTextsChangeTogetherAsOneStep) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr) << "the page did not open";
    CTolvekDoc* page = view->GetPageDocument();
    CTextObject* first = FirstText(*page);
    ASSERT_NE(first, nullptr);
    auto* second = new CTextObject(CRect(40, 120, 340, 140));
    // The text has its own size, face and an italic run, so the check below can show that the
    // change keeps all three.
    second->LoadHTML("<DIV style=\"FONT-SIZE: 12pt; FONT-FAMILY: Liberation Serif\">World <I>wide</I></DIV>");
    page->InsertObject(second, -1);
    // Read back from the object rather than taken from the literal, so the comparison after Undo
    // holds even if loading rewrites the markup.
    const CString secondBefore = second->GetHTML();
    Xdo("mousemove " + At(Screen(view, CPoint(kTextPlace.left + 20, kTextPlace.top + 8))) +
        " click --repeat 2 --delay 120 1");
    ASSERT_TRUE(WaitForDisplay([&] { return first->IsActiveText() != FALSE; })) << "the editor did not open";
    // Selecting comes after the editing has started, so the first text is both edited and
    // selected. The second call adds to the selection, as the count of 2 confirms.
    view->Select(first, FALSE);
    view->Select(second, TRUE);
    ASSERT_EQ(view->GetSelection().GetCount(), 2);
    CUndoHistory* history = GetPageHistory(page);
    ASSERT_NE(history, nullptr);
    const int steps = history->GetCount();

    // Nothing is selected inside the edited text, so both texts change whole.
    Xdo("key End");
    PumpEvents(10);
    // The mask names the properties to change. Size and face are not in it, so the second text
    // keeps its 12pt Liberation Serif.
    CTextFormatState change(TFS_BOLD | TFS_ALIGNMENT);
    change.SetBold(1);
    change.SetAlignment(ID_FORMAT_ALIGN_CENTER, 1);
    view->ApplyTextFormat(change);
    PumpEvents(10);
    CTextWebView* live = CTextControl::GetLiveView(nullptr);
    EXPECT_GE(live->GetHTML().Find("<B>Hello</B>"), 0) << live->GetHTML().c_str();
    EXPECT_GE(live->GetHTML().Find("TEXT-ALIGN: center"), 0) << live->GetHTML().c_str();
    // Alignment goes into the wrapper's style and bold becomes one element around the whole
    // content, with the italic run inside it.
    EXPECT_EQ(second->GetHTML(), "<DIV style=\"FONT-SIZE: 12pt; FONT-FAMILY: Liberation Serif; TEXT-ALIGN: "
                                 "center\"><B>World <I>wide</I></B></DIV>");
    EXPECT_EQ(second->GetTextAlign(), "center");
    // Two texts and two properties still add exactly one step, so a single Undo can restore both
    // texts.
    EXPECT_EQ(history->GetCount(), steps + 1);
    EXPECT_EQ(history->GetUndoDescription(), "Text Style Change");
    EXPECT_TRUE(first->IsActiveText());

    // One Undo takes both back.
    static_cast<CTolvekViewBase*>(view)->OnEditUndo();
    PumpEvents(10);
    EXPECT_EQ(second->GetHTML(), secondBefore);
    EXPECT_TRUE(WaitForDisplay([&] { return live->GetHTML().Find("<B>") < 0; })) << live->GetHTML().c_str();
}

TEST_F(TextFormatPageTest, BulletsGoThroughTheBulletDialog) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr) << "the page did not open";
    CTolvekDoc* page = view->GetPageDocument();
    CTextObject* text = FirstText(*page);
    ASSERT_NE(text, nullptr);
    Xdo("mousemove " + At(Screen(view, CPoint(kTextPlace.left + 20, kTextPlace.top + 8))) +
        " click --repeat 2 --delay 120 1");
    ASSERT_TRUE(WaitForDisplay([&] { return text->IsActiveText() != FALSE; })) << "the editor did not open";
    CTextWebView* live = CTextControl::GetLiveView(nullptr);
    CUndoHistory* history = GetPageHistory(page);
    ASSERT_NE(history, nullptr);
    // Return inside the text gives a line break and not a new paragraph, so the list below has to
    // be made by splitting at the BR.
    Xdo("key End Return");
    Xdo("type --delay 40 'two'");
    ASSERT_TRUE(WaitForDisplay([&] { return live->GetHTML().Find("Hello<BR>two") >= 0; }));
    Xdo("key ctrl+a");
    PumpEvents(10);

    // The value 1 just asks for bullets. The kind comes from the dialog or the chooser, which is
    // why the same object leads to no change, a disc list and a removal below.
    CTextFormatState bullets(TFS_BULLETS);
    bullets.SetBullets(1);
    {
        // Cancel: no list, and no step.
        CDialogAnswerer answers(IDCANCEL);
        const int steps = history->GetCount();
        view->ApplyTextFormat(bullets);
        ASSERT_EQ(answers.m_seen.size(), 1u);
        EXPECT_EQ(answers.m_seen[0].title, "Bullets and Numbering");
        EXPECT_LT(live->GetHTML().Find("<UL"), 0) << live->GetHTML().c_str();
        EXPECT_EQ(history->GetCount(), steps);
    }
    {
        CDialogAnswerer answers(IDOK);
        view->ApplyTextFormat(bullets);
        EXPECT_GE(live->GetHTML().Find("<UL type=disc><LI>Hello</LI><LI>two</LI></UL>"), 0)
            << live->GetHTML().c_str();
        EXPECT_EQ(history->GetUndoDescription(), "Text Style Change");
    }
    // Remove Bullets: the items become the lines of one paragraph again.
    CTextControl::SetBulletChooser([] { return BulletChoice::Remove; });
    Xdo("key ctrl+a");
    PumpEvents(10);
    view->ApplyTextFormat(bullets);
    CTextControl::SetBulletChooser(nullptr);
    EXPECT_GE(live->GetHTML().Find("<P>Hello<BR>two</P>"), 0) << live->GetHTML().c_str();
}

TEST_F(TextFormatPageTest, TextColorAsksForTheColour) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr) << "the page did not open";
    CTolvekDoc* page = view->GetPageDocument();
    CTextObject* text = FirstText(*page);
    ASSERT_NE(text, nullptr);
    Xdo("mousemove " + At(Screen(view, CPoint(kTextPlace.left + 20, kTextPlace.top + 8))) +
        " click --repeat 2 --delay 120 1");
    ASSERT_TRUE(WaitForDisplay([&] { return text->IsActiveText() != FALSE; })) << "the editor did not open";
    // The text is the single word Hello, so selecting back from the end by one word takes all of
    // it.
    Xdo("key End shift+ctrl+Left");
    PumpEvents(20);
    CTextWebView* live = CTextControl::GetLiveView(nullptr);
    CUndoHistory* history = GetPageHistory(page);
    ASSERT_NE(history, nullptr);
    const int steps = history->GetCount();
    {
        // Cancel: nothing.
        CDialogAnswerer answers(IDCANCEL);
        // The two blocks send different command ids, ID_TEXT_COLOR here and ID_FORMAT_TEXT_COLOR
        // below, and both must open exactly one dialog.
        wxCommandEvent color(wxEVT_MENU, CommandToWxId(ID_TEXT_COLOR));
        GetMainFrame()->GetEventHandler()->ProcessEvent(color);
        EXPECT_EQ(answers.m_seen.size(), 1u);
        EXPECT_EQ(history->GetCount(), steps);
    }
    {
        // OK: the dialog's colour (it starts at black) goes to the selected word.
        CDialogAnswerer answers(IDOK);
        wxCommandEvent color(wxEVT_MENU, CommandToWxId(ID_FORMAT_TEXT_COLOR));
        GetMainFrame()->GetEventHandler()->ProcessEvent(color);
        EXPECT_EQ(answers.m_seen.size(), 1u);
    }
    // Black is written out as an explicit colour on the word, so choosing it is not treated as
    // having no colour.
    EXPECT_TRUE(WaitForDisplay([&] { return live->GetHTML().Find("<FONT color=#000000>Hello</FONT>") >= 0; }))
        << live->GetHTML().c_str();
    EXPECT_EQ(history->GetUndoDescription(), "Text Color");
}
