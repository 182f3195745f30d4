// Take Object Apart: a selected object that can be taken apart gives way to its parts as one undo step
// named "Take Apart Object", the parts selected; undo brings the object back at its place in the
// z-order; other objects, a multiple selection and no selection leave the command disabled.
#include "ViewTestSupport.h"

#include "editor/view/TakeApart.h"

#include <cstring>

using namespace viewtest;

namespace {
// An object made of two coloured halves, which it gives as parts.
class Halves : public Swatch {
public:
    Halves(const CRect& rect) : Swatch(rect, RGB(0, 0, 255), "halves") {}
    BOOL CanTakeApart() const override { return TRUE; }
    void TakeApart(CObArray& parts) override {
        CRect r = GetRect();
        parts.Add(new Swatch(CRect(r.left, r.top, r.CenterPoint().x, r.bottom), RGB(255, 0, 0), "left"));
        parts.Add(new Swatch(CRect(r.CenterPoint().x, r.top, r.right, r.bottom), RGB(0, 255, 0), "right"));
    }
};
} // namespace

using TakeApartTest = ViewFixture;

TEST_F(TakeApartTest, TheObjectGivesWayToItsPartsAsOneStep) {
    CTolvekDoc page;
    CTolvekObj* below = AddObject(page, CRect(0, 0, 10, 10));
    auto* halves = new Halves(CRect(20, 20, 120, 60));
    page.InsertObject(halves, -1);
    CTolvekObj* above = AddObject(page, CRect(200, 0, 210, 10));
    TestPageView view(&page, TRUE);

    struct Case {
        const char* name;
        std::vector<CTolvekObj*> selected;
        BOOL enabled;
    } cases[] = {{"nothing selected", {}, FALSE},
                 {"a plain object", {below}, FALSE},
                 {"with another object", {halves, above}, FALSE},
                 {"alone", {halves}, TRUE}};
    for (const Case& c : cases) {
        view.Select(nullptr, FALSE);
        for (CTolvekObj* o : c.selected)
            view.Select(o, TRUE);
        EXPECT_EQ(CanTakeObjectApart(view), c.enabled) << c.name;
    }
    ASSERT_TRUE(TakeObjectApart(view));
    ASSERT_EQ(page.GetObjectList().GetCount(), 4);
    EXPECT_EQ(IndexOf(page, halves), -1);
    EXPECT_EQ(view.GetSelection().GetCount(), 2);
    EXPECT_STREQ(view.GetUndoMenuText().c_str(), "&Undo Take Apart Object\tCtrl+Z");

    view.OnEditUndo();
    EXPECT_EQ(page.GetObjectList().GetCount(), 3);
    EXPECT_EQ(IndexOf(page, below), 0);
    EXPECT_EQ(IndexOf(page, halves), 1) << "back at its place";
    EXPECT_EQ(IndexOf(page, above), 2);
    view.OnEditRedo();
    EXPECT_EQ(page.GetObjectList().GetCount(), 4);
    EXPECT_EQ(IndexOf(page, halves), -1);
}
