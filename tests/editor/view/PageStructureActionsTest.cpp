// The actions that change a page's objects, their z-order, places and the page background: each does,
// undoes and redoes with its own tag, returns the area it touched, and keeps the objects it took off the
// page alive for as long as it stays in the history.
#include "ViewTestSupport.h"

#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/view/BackgroundActions.h"
#include "editor/view/MoveResizeActions.h"
#include "editor/view/ObjectListActions.h"
#include "editor/view/UndoGroup.h"
#include "tests/editor/model/PictureTestSupport.h"

#include "platform/gfx/DC.h"
#include "platform/gfx/GdiObjects.h"

#include <functional>
#include <memory>

using namespace viewtest;

namespace {
// A text object as the page model knows one.
class TextStandIn : public CTolvekObj, public IInPlaceText {
public:
    // Neither active nor holding a selection, so the move and resize cases act on a text that is
    // not being edited.
    explicit TextStandIn(const CRect& rect) : CTolvekObj(rect) {}
    BOOL IsActiveText() override { return FALSE; }
    void StopEditing() override {}
    BOOL HasSelectedText() override { return FALSE; }
    CHyperLink* GetSelectedLink() override { return nullptr; }
    CHyperLink* GetSelectedAnchor() override { return nullptr; }
    void InsertHyperLink(CHyperLink*) override {}
    void InsertAnchor(CHyperLink*) override {}
};

// Three swatches a, b, c from back to front.
struct ThreeObjects {
    CTolvekDoc page;
    Swatch* a = new Swatch(CRect(0, 0, 40, 40), RGB(255, 0, 0), "a");
    Swatch* b = new Swatch(CRect(20, 20, 60, 60), RGB(0, 255, 0), "b");
    Swatch* c = new Swatch(CRect(40, 40, 80, 80), RGB(0, 0, 255), "c");
    // Index -1 appends, so the list head is the back of the page and its tail the front. From here
    // on the page owns the three swatches; the raw members are just handles for the tests.
    ThreeObjects() {
        page.InsertObject(a, -1);
        page.InsertObject(b, -1);
        page.InsertObject(c, -1);
    }
    // Walks the list from head to tail and joins the names. Names of one letter make the result
    // read as the z-order from back to front: "bca" means that a is in front.
    std::string Order() const {
        std::string names;
        for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos;)
            names += static_cast<CTolvekObj*>(page.GetObjectList().GetNext(pos))->GetName().c_str();
        return names;
    }
};

// Returns a heap object whose picture has the size of rect and one colour. The pointer is raw, so
// each caller has to settle who owns it.
CGraphicObject* SolidPicture(const CRect& rect, COLORREF color) {
    auto* picture = new CGraphicObject(rect);
    picture->SetImageFromDIB(picturetest::SolidDib(rect.Width(), rect.Height(), color));
    return picture;
}
} // namespace

using PageStructureActionsTest = ViewFixture;

// Runs each table row on a page of its own through Do, Undo and Redo, and after each step compares
// the z-order and the page's last-action tag. The returned areas are compared for Undo and Redo;
// the one from Do is not read.
TEST_F(PageStructureActionsTest, EveryActionDoesUndoesAndRedoesWithItsTag) {
    struct Case {
        const char* name;
        // The tag expected after Do and Redo. Undo gives the same number plus 0x8000, so replacing
        // (25, or 0x19) is undone as 0x8019.
        DWORD code;
        // A factory and not a finished action, because an action needs the object pointers of the
        // page that the loop builds for its row.
        std::function<CUndoAction*(ThreeObjects&)> make;
        std::string done;   // z-order after Do and Redo
        std::string undone; // after Undo
        // The area that Redo returns. Deleting gives an empty one, while a z-order change gives
        // the moved object's rectangle even if the object already was at that end.
        std::function<CRect(ThreeObjects&)> doneRect;
        // Undoing the insertion returns an empty rectangle; the other rows return a real area when
        // undone.
        bool undoRectEmpty;
    };
    // The lambdas capture this variable by reference, so it has to be declared before the table
    // and outlive it.
    Swatch* inserted = nullptr;
    const Case cases[] = {
        {"insert", 1,
         [&](ThreeObjects& t) {
             inserted = new Swatch(CRect(5, 5, 9, 9), 0, "x");
             (void)t;
             return new CInsertObjectAction(inserted, "Insert");
         },
         "abcx", "abc", [&](ThreeObjects&) { return CRect(5, 5, 9, 9); }, true},
        {"delete the front-most", 2, [](ThreeObjects& t) { return new CDeleteObjectAction(t.c, "Clear"); },
         "ab", "abc", [](ThreeObjects&) { return CRect(); }, false},
        {"delete the middle", 2, [](ThreeObjects& t) { return new CDeleteObjectAction(t.b, "Clear"); }, "ac",
         "abc", [](ThreeObjects&) { return CRect(); }, false},
        {"send to front", 8,
         [](ThreeObjects& t) { return new CChangeZOrderAction(t.a, "Send To &Front", 1); }, "bca", "abc",
         [](ThreeObjects&) { return CRect(0, 0, 40, 40); }, false},
        {"send to back", 8, [](ThreeObjects& t) { return new CChangeZOrderAction(t.c, "Send To back", 2); },
         "cab", "abc", [](ThreeObjects&) { return CRect(40, 40, 80, 80); }, false},
        {"move forward", 8, [](ThreeObjects& t) { return new CChangeZOrderAction(t.a, "Move Forward", 3); },
         "bac", "abc", [](ThreeObjects&) { return CRect(0, 0, 40, 40); }, false},
        {"move forward at the front", 8,
         [](ThreeObjects& t) { return new CChangeZOrderAction(t.c, "Move Forward", 3); }, "abc", "abc",
         [](ThreeObjects&) { return CRect(40, 40, 80, 80); }, false},
        {"move back", 8, [](ThreeObjects& t) { return new CChangeZOrderAction(t.c, "Move Back", 4); }, "acb",
         "abc", [](ThreeObjects&) { return CRect(40, 40, 80, 80); }, false},
        {"move back at the back", 8,
         [](ThreeObjects& t) { return new CChangeZOrderAction(t.a, "Move Back", 4); }, "abc", "abc",
         [](ThreeObjects&) { return CRect(0, 0, 40, 40); }, false},
        {"replace", 25,
         [&](ThreeObjects& t) {
             // Lies apart from b, so the expected area shows a union: (20,20,60,60) joined with
             // (100,100,110,110) gives (20,20,110,110).
             inserted = new Swatch(CRect(100, 100, 110, 110), 0, "x");
             return new CReplaceObjectAction(&t.page, "Convert", t.b, inserted);
         },
         "axc", "abc", [](ThreeObjects&) { return CRect(20, 20, 110, 110); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh page and history for each row, so an object inserted or deleted by one row
        // cannot change the order expected in the next.
        ThreeObjects t;
        CUndoHistory& history = HistoryOf(t.page);
        history.AddAndExecute(c.make(t), TRUE);
        EXPECT_EQ(t.Order(), c.done);
        EXPECT_EQ(t.page.GetLastAction(), c.code);
        // Kept in a variable because the order and the tag are checked first, and a second Undo
        // would no longer answer for this step.
        const CRect undone = history.Undo();
        EXPECT_EQ(t.Order(), c.undone);
        EXPECT_EQ(t.page.GetLastAction(), 0x8000 + c.code);
        EXPECT_EQ(undone.IsRectEmpty(), c.undoRectEmpty);
        EXPECT_EQ(history.Redo(), c.doneRect(t));
        EXPECT_EQ(t.Order(), c.done);
        EXPECT_EQ(t.page.GetLastAction(), c.code);
    }
}

// The rectangle after Undo is listed apart from the starting one, since the two differ for a text:
// 15 pixels high before the move, 14 after undoing it. Redo still sets the exact target rectangle.
TEST_F(PageStructureActionsTest, MovingAndResizingRestoreTheRectangle) {
    CTolvekDoc page;
    CTolvekObj* plain = AddObject(page, CRect(10, 10, 50, 30));
    auto* text = new TextStandIn(CRect(100, 100, 300, 115));
    page.InsertObject(text, -1);
    struct Case {
        CTolvekObj* object;
        CRect from, to, undone;
    } cases[] = {
        {plain, CRect(10, 10, 50, 30), CRect(30, 40, 90, 70), CRect(10, 10, 50, 30)},
        // A text fits its height again: one pixel less comes back.
        {text, CRect(100, 100, 300, 115), CRect(120, 130, 320, 145), CRect(100, 100, 300, 114)},
    };
    // Both rows share one history. The first row ends redone, so the second adds its step on top
    // and its Undo touches the text alone.
    CUndoHistory& history = HistoryOf(page);
    for (const Case& c : cases) {
        history.AddAndExecute(new CMoveResizeAction(c.object, "Move", c.from, c.to), TRUE);
        EXPECT_EQ(c.object->GetRect(), c.to);
        EXPECT_EQ(page.GetLastAction(), 3u);
        // Undo returns the restored rectangle by itself, not joined with the place the object
        // leaves.
        EXPECT_EQ(history.Undo(), c.undone);
        EXPECT_EQ(c.object->GetRect(), c.undone);
        EXPECT_EQ(page.GetLastAction(), 0x8003u);
        EXPECT_EQ(history.Redo(), c.to);
    }
}

// The offset is added to both corners without clamping to the page: a goes from (0,0,40,40) to
// (7,-3,47,37), with its top above the page's edge.
TEST_F(PageStructureActionsTest, MovingAllObjectsShiftsEveryObjectAndGivesThePage) {
    ThreeObjects t;
    CUndoHistory& history = HistoryOf(t.page);
    history.AddAndExecute(new CMoveAllObjectsAction(&t.page, "Move", 7, -3), TRUE);
    EXPECT_EQ(t.page.GetLastAction(), 4u);
    EXPECT_EQ(t.a->GetRect(), CRect(7, -3, 47, 37));
    EXPECT_EQ(t.c->GetRect(), CRect(47, 37, 87, 77));
    // The whole page is returned as the touched area, not a union of the objects' rectangles.
    EXPECT_EQ(history.Undo(), t.page.GetPageRect());
    EXPECT_EQ(t.page.GetLastAction(), 0x8004u);
    EXPECT_EQ(t.a->GetRect(), CRect(0, 0, 40, 40));
}

TEST_F(PageStructureActionsTest, MergingDrawsTheMembersBackToFrontAndUndoingRestoresThem) {
    ThreeObjects t;
    // Not selected, so it has to survive the merge. It also shows where the result goes: "abcd"
    // becomes "dm", with the merged picture in front.
    t.page.InsertObject(new Swatch(CRect(200, 0, 210, 10), 0, "d"), -1);
    CObList selection;
    // Selected front, back, middle: drawn back to front all the same.
    selection.AddTail(t.c);
    selection.AddTail(t.a);
    selection.AddTail(t.b);
    // The merged picture is ready once the constructor returns, before the action is executed.
    // That lets the test name it first, so that Order() can show it as "m".
    auto* merge = new CMergeObjectsAction(&t.page, selection, "Object Merge");
    ASSERT_NE(merge->GetMergedObject(), nullptr);
    CGraphicObject* merged = merge->GetMergedObject();
    merged->SetName("m");
    CUndoHistory& history = HistoryOf(t.page);
    history.AddAndExecute(merge, TRUE);
    EXPECT_EQ(t.Order(), "dm");
    EXPECT_EQ(t.page.GetLastAction(), 0x8000u) << "merging never tags the page";
    // The union of the three members: (0,0) comes from a and (80,80) from c. As its corner is the
    // page's origin, page and picture coordinates are the same for the pixel checks below.
    EXPECT_EQ(merged->GetRect(), CRect(0, 0, 80, 80));
    // CopyImage hands over a bitmap that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<CImageBitmap> picture(merged->CopyImage());
    ASSERT_TRUE(picture);
    struct Pixel {
        int x, y;
        COLORREF color;
    } pixels[] = {
        {5, 5, RGB(255, 0, 0)},      // only a
        {30, 30, RGB(0, 255, 0)},    // b over a
        {50, 50, RGB(0, 0, 255)},    // c over b
        {75, 5, RGB(255, 255, 255)}, // none: white
    };
    // GetPixelColor takes the row before the column, so y is passed first. The last probe, x 75
    // and y 5, lies right of a and b and above c, where the merged picture is filled with white.
    for (const Pixel& p : pixels)
        EXPECT_EQ(picture->GetPixelColor(p.y, p.x), p.color) << p.x << "," << p.y;
    // The members return to their old places behind d, not to the front.
    history.Undo();
    EXPECT_EQ(t.Order(), "abcd");
    history.Redo();
    EXPECT_EQ(t.Order(), "dm");
}

// Setting a colour also drops the background picture, so one Undo has two things to restore.
// Bringing back just the old colour would lose the picture.
TEST_F(PageStructureActionsTest, ABackgroundColourOverAPictureIsUndoneToBoth) {
    CTolvekDoc page;
    // The test keeps ownership here and lends the page a raw pointer. Being declared after the
    // page, the picture is destroyed before it.
    std::unique_ptr<CGraphicObject> picture(SolidPicture(CRect(0, 0, 8, 8), RGB(10, 20, 30)));
    page.SetBackgroundColor(RGB(200, 100, 50));
    page.SetBackgroundPicture(picture.get());
    CUndoHistory& history = HistoryOf(page);
    history.AddAndExecute(new CBackgroundColorAction(RGB(0, 0, 128), "Background Object Properties"), TRUE);
    EXPECT_EQ(page.GetLastAction(), 6u);
    EXPECT_FALSE(page.GetBackground()->HasImage());
    EXPECT_EQ(page.GetBackgroundColor(), RGB(0, 0, 128));
    history.Undo();
    EXPECT_EQ(page.GetLastAction(), 0x8006u);
    EXPECT_TRUE(page.GetBackground()->HasImage());
    EXPECT_EQ(page.GetBackgroundColor(), RGB(200, 100, 50));
}

// The opposite start: a colour and no picture. Undo has to leave the page without an image, not
// with an empty one, and the old colour has to show again.
TEST_F(PageStructureActionsTest, ABackgroundPictureIsUndoneToTheColourBefore) {
    CTolvekDoc page;
    page.SetBackgroundColor(RGB(200, 100, 50));
    CUndoHistory& history = HistoryOf(page);
    history.AddAndExecute(
        new CBackgroundPictureAction(SolidPicture(CRect(0, 0, 8, 8), RGB(1, 2, 3)), "Paste"), TRUE);
    EXPECT_EQ(page.GetLastAction(), 5u);
    EXPECT_TRUE(page.GetBackground()->HasImage());
    history.Undo();
    EXPECT_EQ(page.GetLastAction(), 0x8005u);
    EXPECT_FALSE(page.GetBackground()->HasImage());
    EXPECT_EQ(page.GetBackgroundColor(), RGB(200, 100, 50));
    // The picture has left the page by now, so Redo works only if the action still holds it after
    // being undone.
    history.Redo();
    EXPECT_TRUE(page.GetBackground()->HasImage());
}

// Follows the count of destroyed swatches through a history that is extended, undone, cut and
// cleared. An object may be destroyed only when neither the page nor a remaining action holds it:
// too early leaves a dangling pointer for Undo, too late a leak.
TEST_F(PageStructureActionsTest, ObjectsOffThePageLiveExactlyAsLongAsAnActionUsesThem) {
    // The counter is static and shared by the tests, so it has to start from zero here.
    Swatch::s_deleted = 0;
    {
        // The inner block ends the life of the page and its history before the last count is read.
        ThreeObjects t;
        CUndoHistory& history = HistoryOf(t.page);
        auto* x = new Swatch(CRect(0, 0, 5, 5), 0, "x");
        history.AddAndExecute(new CInsertObjectAction(x, "Insert"), TRUE);
        history.AddAndExecute(new CDeleteObjectAction(t.b, "Clear"), TRUE);
        // b is off the page, alive through its delete action.
        EXPECT_EQ(Swatch::s_deleted, 0);
        history.Undo(); // b back
        history.Undo(); // x off the page, alive through the undone insertion
        EXPECT_EQ(Swatch::s_deleted, 0);
        // A new step cuts the tail: x was only ever inserted by an undone action and goes; b is on the
        // page and stays.
        history.AddAndExecute(new CDeleteObjectAction(t.a, "Clear"), TRUE);
        EXPECT_EQ(Swatch::s_deleted, 1);
        EXPECT_EQ(t.Order(), "bc");
        // An older action that names the deleted a goes too, yet a lives on in the newer one.
        history.AddAndExecute(new CInsertObjectAction(new Swatch(CRect(), 0, "y"), "Insert"), TRUE);
        EXPECT_EQ(Swatch::s_deleted, 1);
        history.Undo(); // y off
        history.Undo(); // a back
        EXPECT_EQ(t.Order(), "abc");
        // The history still holds the undone steps for a and y. a is back on the page and
        // survives; y is held by nothing else, so the count rises from 1 to 2.
        history.Clear();
        EXPECT_EQ(Swatch::s_deleted, 2) << "y, off the page, went with the history";
    }
    EXPECT_EQ(Swatch::s_deleted, 5) << "a, b and c went with their page";
}

// Deleting, reordering and replacing look the object up on the page first. If it is not there,
// doing them changes nothing, and undoing them must not insert it.
TEST_F(PageStructureActionsTest, AnObjectThatWasNotOnThePageIsNotPutThere) {
    ThreeObjects t;
    auto* stranger = new Swatch(CRect(0, 0, 5, 5), 0, "s");
    CUndoHistory& history = HistoryOf(t.page);
    history.AddAndExecute(new CDeleteObjectAction(stranger, "Clear"), TRUE);
    history.AddAndExecute(new CChangeZOrderAction(stranger, "Move Forward", 3), TRUE);
    // The replacement must stay away too: an order of "abc" shows neither "s" nor "r".
    history.AddAndExecute(new CReplaceObjectAction(&t.page, "Convert", stranger, new Swatch(CRect(), 0, "r")),
                          TRUE);
    EXPECT_EQ(t.Order(), "abc");
    // Three undos for three steps: an action without effect still takes its place in the history.
    history.Undo();
    history.Undo();
    history.Undo();
    EXPECT_EQ(t.Order(), "abc");
}
