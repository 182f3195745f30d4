// The page view's keys, the choice of its right-click menu, the object under a point and keeping the
// text caret in sight.
#include "ViewTestSupport.h"

#include "editor/model/page/InPlaceText.h"
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/view/PageViewInput.h"

#include "platform/core/StringTable.h"
#include "platform/ui/StandardIds.h"

using namespace viewtest;

namespace {
// Records the commands and colour reductions a key asks for without carrying them out. Delete
// therefore leaves the object in place, and it can serve all the rows of the key table.
class CommandView : public TestPageView {
public:
    using TestPageView::TestPageView;
    std::vector<UINT> commands;
    int reductions = 0;
    BOOL RunViewCommand(UINT id) override {
        commands.push_back(id);
        return TRUE;
    }
    void ReduceSelectionColors() override { ++reductions; }
};

// A text object as the page model sees one.
class TextStandIn : public CTolvekObj, public IInPlaceText {
public:
    // The two public flags below let a test switch between being edited and having text selected,
    // without a real editor.
    explicit TextStandIn(const CRect& rect) : CTolvekObj(rect) {}
    BOOL IsActiveText() override { return active; }
    void StopEditing() override { active = FALSE; }
    BOOL HasSelectedText() override { return selectedText; }
    CHyperLink* GetSelectedLink() override { return nullptr; }
    CHyperLink* GetSelectedAnchor() override { return nullptr; }
    void InsertHyperLink(CHyperLink*) override {}
    void InsertAnchor(CHyperLink*) override {}
    BOOL active = FALSE;
    BOOL selectedText = FALSE;
};

using PageViewInputTest = ViewFixture;
} // namespace

// Checks for each key whether it is handled, which command it sends and whether it reduces
// colours. 2 is handled with and without Shift, but reduces colours only with it; Q is not
// handled, yet it too resets the tool.
TEST_F(PageViewInputTest, TheViewsKeysAndWhatTheyDo) {
    CTolvekDoc page;
    CommandView view(&page);
    auto* object = AddObject(page, CRect(50, 50, 60, 60));
    // Something has to be selected, or the later check that no key moved the object would prove
    // nothing.
    view.Select(object, FALSE);
    struct Case {
        int key;
        bool shift;
        bool handled;
        std::vector<UINT> commands;
        int reductions;
    } cases[] = {
        {kKeyDelete, false, true, {ID_EDIT_CLEAR}, 0},
        {kKeyBack, false, true, {ID_EDIT_CLEAR}, 0},
        {'2', false, true, {}, 0},
        {'2', true, true, {}, 1},
        {kKeyF12, false, true, {}, 0},
        {'Q', false, false, {}, 0},
        {'P', false, true, {}, 0},
        {'U', false, true, {}, 0},
    };
    for (const Case& c : cases) {
        view.commands.clear();
        view.reductions = 0;
        // Starts from a shape other than 0, so that the reset by the key can be seen.
        CPageTool::s_currentShape = 9;
        // Set for each row, also to FALSE, so that Shift does not stay held after the row that
        // needs it.
        CHeldKeys::SetHeld(VK_SHIFT, c.shift);
        EXPECT_EQ(CPageViewInput::OnKeyDown(view, c.key, 1) != FALSE, c.handled) << c.key;
        EXPECT_EQ(view.commands, c.commands) << c.key;
        EXPECT_EQ(view.reductions, c.reductions) << c.key;
        EXPECT_EQ(CPageTool::s_currentShape, 0) << "every key goes back to the select tool";
    }
    EXPECT_EQ(object->GetRect(), CRect(50, 50, 60, 60)) << "2, F12 and a lone P or U move nothing";
    EXPECT_EQ(HistoryOf(page).GetCount(), 0);
}

// ChooseContextMenu not only picks a menu but also changes the selection to fit the click. The
// steps below build on the selection left by the one before, so their order matters.
TEST_F(PageViewInputTest, TheRightClickMenuDependsOnWhatIsUnderThePointer) {
    CTolvekDoc page;
    TestPageView view(&page);
    auto* picture = AddObject(page, CRect(0, 0, 50, 50));
    auto* text = new TextStandIn(CRect(100, 0, 150, 50));
    page.InsertObject(text, -1);
    auto* other = AddObject(page, CRect(200, 0, 250, 50));
    auto* third = AddObject(page, CRect(300, 0, 350, 50));

    // An unselected object under the pointer while others are selected: it alone is selected.
    for (CTolvekObj* o : {static_cast<CTolvekObj*>(picture), other, third})
        view.Select(o, TRUE);
    // The point hits the text, which is not among the three selected objects. The selection
    // shrinks from three to the text alone, and the menu is the one for a single text.
    EXPECT_EQ(CPageViewInput::ChooseContextMenu(view, CPoint(120, 20)), UINT(IDR_CONTEXT_TEXT));
    EXPECT_EQ(view.GetSelection().GetCount(), 1);
    EXPECT_TRUE(view.IsSelected(text));
    view.Select(nullptr, FALSE);
    EXPECT_EQ(CPageViewInput::ChooseContextMenu(view, CPoint(20, 20)), UINT(IDR_CONTEXT_NOT_TEXT));
    // The only selected object: its own menu.
    EXPECT_EQ(CPageViewInput::ChooseContextMenu(view, CPoint(20, 20)), UINT(IDR_CONTEXT_NOT_TEXT));

    // One of several selected: the selection stays; the menu follows the kinds selected.
    struct Multi {
        std::vector<CTolvekObj*> selected;
        CPoint at;
        UINT menu;
    } multis[] = {
        {{picture, text, other}, {20, 20}, IDR_CONTEXT_MIXED_MULTI},
        {{picture, other, third}, {220, 20}, IDR_CONTEXT_NOT_TEXT_MULTI},
    };
    for (const Multi& m : multis) {
        // Selecting null without adding clears the selection, so each row starts empty.
        view.Select(nullptr, FALSE);
        for (CTolvekObj* o : m.selected)
            view.Select(o, TRUE);
        EXPECT_EQ(CPageViewInput::ChooseContextMenu(view, m.at), m.menu);
        // The count shows that clicking a member of a multiple selection does not reduce it to
        // that member.
        EXPECT_EQ(view.GetSelection().GetCount(), static_cast<int>(m.selected.size()));
    }
    auto* text2 = new TextStandIn(CRect(100, 100, 150, 150));
    page.InsertObject(text2, -1);
    // FALSE replaces the old selection and TRUE adds to it, leaving exactly the two texts
    // selected.
    view.Select(text, FALSE);
    view.Select(text2, TRUE);
    EXPECT_EQ(CPageViewInput::ChooseContextMenu(view, CPoint(110, 110)), UINT(IDR_CONTEXT_TEXT_MULTI));

    // The background with objects selected: the selection goes.
    EXPECT_EQ(CPageViewInput::ChooseContextMenu(view, CPoint(500, 300)), UINT(IDR_CONTEXT_NO_SELECTION));
    EXPECT_TRUE(view.GetSelection().IsEmpty());
}

// The point (60,60) lies in both rectangles. FindObjectAt answers with the back one, ObjectAtPoint
// and the status text with the front one, so the two lookups cannot be exchanged where objects
// overlap.
TEST_F(PageViewInputTest, OverlappingObjectsTheStatusTextTakesTheFrontOneFindObjectAtTheBackOne) {
    CTolvekDoc page;
    TestPageView view(&page);
    auto* back = AddObject(page, CRect(0, 0, 100, 100));
    auto* front = AddObject(page, CRect(50, 50, 150, 150));
    EXPECT_EQ(CPageViewInput::FindObjectAt(view, CPoint(60, 60)), back);
    EXPECT_EQ(page.ObjectAtPoint(CPoint(60, 60), FALSE), front);
    EXPECT_EQ(view.GetStatusTextAt(CPoint(60, 60)), front->GetStatusText());
    EXPECT_EQ(CPageViewInput::FindObjectAt(view, CPoint(300, 300)), nullptr);
}

// An axis on which the caret is out of sight gets the caret's own coordinate as its new origin,
// which puts the caret at the left or top edge. One call moves one axis: for the caret at
// (380,500) x is corrected and y stays at 0.
TEST_F(PageViewInputTest, TheCaretIsBroughtIntoSightOneAxisAtATimeHorizontalFirst) {
    CTolvekDoc page;
    page.SetPageSize(2000, 2000);
    TestPageView view(&page);
    // Has to follow SetPageSize, as the scroll range is taken from the page. The large page leaves
    // room for the origins used below.
    view.SetScrollSizesFromPage();
    struct Case {
        CPoint origin;
        CPoint caret;
        CPoint after;
    } cases[] = {
        {{0, 0}, {100, 100}, {0, 0}},         // in sight
        {{0, 0}, {380, 500}, {380, 0}},       // below, and within 32 of the right edge: horizontal only
        {{0, 0}, {100, 500}, {0, 500}},       // below
        {{0, 0}, {100, 300}, {0, 300}},       // on the bottom edge, which lies outside
        {{300, 300}, {100, 400}, {100, 300}}, // left of the visible part
        {{300, 300}, {400, 100}, {300, 100}}, // above
    };
    for (const Case& c : cases) {
        // Set directly, so a row does not depend on where the one before it scrolled to.
        view.origin = c.origin;
        CPageViewInput::ScrollCaretIntoView(view, c.caret);
        EXPECT_EQ(view.origin, c.after) << c.caret.x << "," << c.caret.y;
    }
}

TEST_F(PageViewInputTest, OverTheTextBeingEditedTheHelpSaysWhetherTextIsSelected) {
    CTolvekDoc page;
    TestPageView view(&page);
    auto* text = new TextStandIn(CRect(100, 100, 300, 160));
    page.InsertObject(text, -1);
    text->active = TRUE;
    EXPECT_EQ(CPageViewInput::GetTextEditorStatus(view), LoadStringById(IDS_TEXT_EDITING_STATUS));
    text->selectedText = TRUE;
    EXPECT_EQ(CPageViewInput::GetTextEditorStatus(view), LoadStringById(IDS_TEXT_SELECTED_STATUS));
    // Compares the first 17 characters, the length of that sentence, so the help text after it may
    // change freely.
    EXPECT_EQ(CString(LoadStringById(IDS_TEXT_SELECTED_STATUS)).Left(17), CString("Text is selected."));

    // The caret in the text's own coordinates: the text's corner is added.
    page.SetPageSize(2000, 2000);
    view.SetScrollSizesFromPage();
    // With the text's corner at (100,100) the caret is at (110,500) on the page. x is in sight and
    // y is below, so the origin becomes (0,500).
    CPageViewInput::EnsureCaretVisible(view, CPoint(10, 400));
    EXPECT_EQ(view.origin, CPoint(0, 500));
    text->active = FALSE;
    // Back to the origin from which the same caret made the view scroll, so staying there can only
    // come from the text no longer being edited.
    view.origin = CPoint(0, 0);
    CPageViewInput::EnsureCaretVisible(view, CPoint(10, 400));
    EXPECT_EQ(view.origin, CPoint(0, 0)) << "no text being edited: nothing moves";
}
