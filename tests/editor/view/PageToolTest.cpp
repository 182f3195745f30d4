// The tool registry: the held keys that choose another tool, where messages go while the view is active
// or not, and the base button-up's answer.
#include "ViewTestSupport.h"

#include "editor/view/SelectionTool.h"

using namespace viewtest;

namespace {
// A tool that only records the messages it gets.
class RecordingTool : public CPageTool {
public:
    // The base constructor enters the tool in the registry under its shape and the destructor
    // takes it out, so a local variable is registered for exactly its scope. While it lives it is
    // found before the program's own tool of that shape.
    explicit RecordingTool(int shape) : CPageTool(shape) {}
    // Logs first and then lets the base class run, which takes the mouse capture that the
    // button-up later releases.
    void OnLButtonDown(CTolvekViewBase* view, UINT flags, CPoint point) override {
        log.push_back("down");
        CPageTool::OnLButtonDown(view, flags, point);
    }
    int OnLButtonUp(CTolvekViewBase* view, UINT flags, CPoint point) override {
        log.push_back("up");
        return CPageTool::OnLButtonUp(view, flags, point);
    }
    void OnMouseMove(CTolvekViewBase*, UINT, CPoint) override { log.push_back("move"); }
    std::vector<std::string> log;
};

// Releases everything before pressing the given keys, so no key is left over from an earlier case.
// An empty list means that nothing is held.
void Hold(std::initializer_list<int> keys) {
    CHeldKeys::ReleaseAll();
    for (int key : keys)
        CHeldKeys::SetHeld(key, TRUE);
}
} // namespace

using PageToolTest = ViewFixture;

// When several keys are held the first match wins: Alt with F gives 7 and not 9, F with B gives 9,
// B with G gives 10. Shift and C choose no tool, so shape 0 comes back.
TEST_F(PageToolTest, HeldKeysChooseTheToolInTheirOrder) {
    struct Case {
        std::initializer_list<int> keys;
        int shape;
    } cases[] = {
        {{}, 0},         {{VK_MENU}, 7},   {{VK_F4}, 8},    {{'F'}, 9},  {{'B'}, 10},
        {{'L'}, 11},     {{'R'}, 12},      {{'E'}, 15},     {{'G'}, 14}, {{VK_MENU, 'F'}, 7},
        {{'F', 'B'}, 9}, {{'B', 'G'}, 10}, {{VK_SHIFT}, 0}, {{'C'}, 0},
    };
    for (const Case& c : cases) {
        Hold(c.keys);
        EXPECT_EQ(CPageTool::ApplyKeyOverride(0), c.shape) << c.shape;
    }
    CHeldKeys::ReleaseAll();
    // Without a held key the shape passed in is returned as it is, whatever its number.
    EXPECT_EQ(CPageTool::ApplyKeyOverride(13), 13);
}

TEST_F(PageToolTest, TheSelectToolIsShapeZeroAndAnUnregisteredShapeFindsNothing) {
    EXPECT_NE(dynamic_cast<CSelectionTool*>(CPageTool::FindTool(0)), nullptr);
    // F4 turns the request for shape 0 into shape 8, which has no tool. Callers of FindTool
    // therefore have to expect null even when they ask for the select tool.
    Hold({VK_F4});
    EXPECT_EQ(CPageTool::FindTool(0), nullptr);
    CHeldKeys::ReleaseAll();
    EXPECT_EQ(CPageTool::FindTool(99), nullptr);
}

TEST_F(PageToolTest, HoldingF4DoesNothingAtAll) {
    CTolvekDoc page;
    CTolvekObj* object = AddObject(page, CRect(10, 10, 60, 60));
    TestPageView view(&page);
    Hold({VK_F4});
    // The point lies inside the object, so a select tool receiving the message would have
    // something to act on. With F4 held no tool is found and all three messages are dropped.
    view.OnLButtonDown(MK_LBUTTON, CPoint(20, 20));
    view.OnMouseMove(MK_LBUTTON, CPoint(40, 40));
    view.OnLButtonUp(0, CPoint(40, 40));
    EXPECT_TRUE(view.GetSelection().IsEmpty());
    EXPECT_FALSE(view.capture);
    EXPECT_EQ(object->GetRect(), CRect(10, 10, 60, 60));
}

// The tool is looked up again for each message and not fixed at button-down. The tool that took
// the capture may thus miss the button-up, and another tool has to be able to release it.
TEST_F(PageToolTest, AKeyReleasedMidGestureSendsTheButtonUpToTheSelectTool) {
    RecordingTool front(9);
    CTolvekDoc page;
    TestPageView view(&page);
    Hold({'F'});
    view.OnLButtonDown(MK_LBUTTON, CPoint(20, 20));
    view.OnMouseMove(MK_LBUTTON, CPoint(30, 20));
    CHeldKeys::SetHeld('F', FALSE);
    view.OnLButtonUp(0, CPoint(30, 20));
    EXPECT_EQ(front.log, (std::vector<std::string>{"down", "move"}));
    EXPECT_FALSE(view.capture) << "the select tool's button-up released the capture";
}

TEST_F(PageToolTest, AToolThatGoesAwayLeavesTheRegistry) {
    {
        RecordingTool back(10);
        Hold({'B'});
        EXPECT_EQ(CPageTool::FindTool(0), &back);
    }
    // B is still held from the block above, so asking for shape 0 again leads to shape 10.
    CPageTool* program = CPageTool::FindTool(0);
    ASSERT_NE(program, nullptr) << "the program's own tool of the shape is found again";
    EXPECT_EQ(program->GetShape(), 10);
    EXPECT_NE(dynamic_cast<CSelectionTool*>(program), nullptr);
}

// Coming up at the same point answers 1 and sets the shape back to 0. One pixel to the side, at
// (51,50), answers 0 and leaves the shape at 5. The capture is released in both cases.
TEST_F(PageToolTest, TheBaseButtonUpAnswersWhetherTheButtonCameUpWhereItWentDown) {
    RecordingTool tool(20);
    CTolvekDoc page;
    TestPageView view(&page);
    struct Case {
        CPoint up;
        int answer;
        int shapeAfter;
    } cases[] = {{{50, 50}, 1, 0}, {{51, 50}, 0, 5}};
    for (const Case& c : cases) {
        tool.OnLButtonDown(&view, MK_LBUTTON, CPoint(50, 50));
        EXPECT_TRUE(view.capture);
        CPageTool::s_currentShape = 5;
        // The qualified name skips the recording override and calls the base method directly.
        EXPECT_EQ(tool.CPageTool::OnLButtonUp(&view, 0, c.up), c.answer);
        EXPECT_EQ(CPageTool::s_currentShape, c.shapeAfter);
        EXPECT_FALSE(view.capture);
    }
}

TEST_F(PageToolTest, OnlyTheActiveViewHandsMessagesOnAndEveryButtonUpEndsTheShape) {
    RecordingTool tool(20);
    CTolvekDoc page;
    TestPageView inactive(&page, FALSE);
    CPageTool::s_currentShape = 20;
    inactive.OnLButtonDown(MK_LBUTTON, CPoint(5, 5));
    inactive.OnLButtonUp(0, CPoint(5, 5));
    EXPECT_TRUE(tool.log.empty());
    EXPECT_EQ(CPageTool::s_currentShape, 20);

    inactive.ActivateView(TRUE);
    inactive.OnLButtonDown(MK_LBUTTON, CPoint(5, 5));
    // Comes up away from (5,5), where the base tool's button-up leaves the shape alone. The return
    // to 0 checked below is therefore the view's own doing.
    inactive.OnLButtonUp(0, CPoint(9, 9));
    EXPECT_EQ(tool.log, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(CPageTool::s_currentShape, 0);

    CPageTool::s_currentShape = 20;
    inactive.OnKeyDown();
    EXPECT_EQ(CPageTool::s_currentShape, 0);
}
