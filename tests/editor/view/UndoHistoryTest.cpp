// The undo history: adding drops the redo tail, Undo and Redo step through it and give the page back its
// modified flag, groups act as one step, a failing action leaves history and page as they were, and the
// history keeps no more steps than the user's undo depth.
#include "ViewTestSupport.h"

#include "editor/view/MoveResizeActions.h"
#include "editor/view/ObjectListActions.h"
#include "editor/view/UndoGroup.h"

#include "platform/core/Exceptions.h"

using namespace viewtest;

namespace {
// An action that records what ran and can be told to fail.
class ProbeAction : public CUndoAction {
public:
    // The log is held by reference, so it has to outlive the action; the tests declare it ahead of
    // the page, and locals are destroyed in reverse order.
    ProbeAction(const char* description, std::vector<std::string>& log)
        : CUndoAction(description), m_log(log) {}
    // The tag is set before the possible throw and the log line written after it, so a failing Do
    // has already called TagDone but leaves no entry. The log therefore lists only steps that went
    // through.
    CRect Do(CTolvekDoc* page) override {
        TagDone(page, 30);
        if (failDo)
            AfxThrowMemoryException();
        m_log.push_back(std::string("do ") + GetDescription().c_str());
        return rect;
    }
    // Mirrors Do, but fails with a different exception type, so the history's handling of a
    // failing undo is not tried with memory exceptions alone.
    CRect Undo(CTolvekDoc* page) override {
        TagUndone(page, 30);
        if (failUndo)
            AfxThrowNotSupportedException();
        m_log.push_back(std::string("undo ") + GetDescription().c_str());
        return rect;
    }
    bool failDo = false;
    bool failUndo = false;
    // Returned by both Do and Undo as the changed area; the scrolling test sets it to place a step
    // anywhere on the page without a real object there.
    CRect rect;

private:
    std::vector<std::string>& m_log;
};
} // namespace

using UndoHistoryTest = ViewFixture;

TEST_F(UndoHistoryTest, ANewPageHasNothingToUndoOrRedo) {
    CTolvekDoc page;
    TestPageView view(&page);
    CUndoHistory& history = HistoryOf(page);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.Undo().IsRectEmpty());
    EXPECT_TRUE(history.Redo().IsRectEmpty());
    // With no step to name, the description between the command and the tab is empty, which leaves
    // the single space before the tab.
    EXPECT_EQ(view.GetUndoMenuText(), "&Undo \tCtrl+Z");
    EXPECT_EQ(view.GetRedoMenuText(), "&Redo \tCtrl+Y");
    EXPECT_EQ(page.GetLastAction(), 0x8000u);
}

TEST_F(UndoHistoryTest, UndoGivesThePageBackTheModifiedFlagItHad) {
    // Both starting values are needed: a history that simply cleared the flag on Undo would pass
    // with FALSE and fail with TRUE.
    for (BOOL before : {FALSE, TRUE}) {
        SCOPED_TRACE(before);
        CTolvekDoc page;
        page.SetModifiedFlag(before);
        // The object goes in after the flag is set, so the FALSE round also relies on InsertObject
        // leaving the flag alone.
        CTolvekObj* object = AddObject(page, CRect(10, 10, 50, 50));
        CUndoHistory& history = HistoryOf(page);
        history.AddAndExecute(
            new CMoveResizeAction(object, "Move", CRect(10, 10, 50, 50), CRect(20, 20, 60, 60)), TRUE);
        EXPECT_TRUE(page.GetModifiedState());
        history.Undo();
        EXPECT_EQ(page.GetModifiedState(), before);
        history.Redo();
        EXPECT_TRUE(page.GetModifiedState());
        // The second Undo shows that the remembered flag survives a Redo and is not replaced by
        // the TRUE that the first run left behind.
        history.Undo();
        EXPECT_EQ(page.GetModifiedState(), before);
    }
}

TEST_F(UndoHistoryTest, ANewActionDropsTheRedoTail) {
    std::vector<std::string> log;
    CTolvekDoc page;
    CUndoHistory& history = HistoryOf(page);
    history.AddAndExecute(new ProbeAction("A", log), TRUE);
    history.AddAndExecute(new ProbeAction("B", log), TRUE);
    history.AddAndExecute(new ProbeAction("C", log), TRUE);
    history.Undo();
    history.Undo();
    EXPECT_EQ(history.GetRedoDescription(), "B");
    EXPECT_EQ(history.GetUndoDescription(), "A");
    // At this point A is done and B and C wait for Redo. Adding D discards those two, so the count
    // goes from 3 to 2, not to 4.
    history.AddAndExecute(new ProbeAction("D", log), TRUE);
    EXPECT_EQ(history.GetCount(), 2);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.GetUndoDescription(), "D");
    history.Undo();
    history.Undo();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.GetRedoDescription(), "A");
    // The dropped B and C do not show up again after "undo B": going all the way back touches D
    // and A alone.
    EXPECT_EQ(log, (std::vector<std::string>{"do A", "do B", "do C", "undo C", "undo B", "do D", "undo D",
                                             "undo A"}));
}

TEST_F(UndoHistoryTest, RecordingWithoutDoingStillCountsAndMarksThePage) {
    std::vector<std::string> log;
    CTolvekDoc page;
    CUndoHistory& history = HistoryOf(page);
    // FALSE records a change that has already been made, such as typed text: Do is not called, yet
    // the step counts as done and can be undone.
    history.AddAndExecute(new ProbeAction("typed", log), FALSE);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(history.GetDoneCount(), 1);
    EXPECT_TRUE(page.GetModifiedState());
    history.Undo();
    EXPECT_EQ(log, std::vector<std::string>{"undo typed"});
}

TEST_F(UndoHistoryTest, AHistoryWithoutAPageRefusesEverything) {
    std::vector<std::string> log;
    CUndoHistory history;
    // The action can live on the stack only because a history that refuses it does not take it
    // over; the other tests hand over actions made with new.
    ProbeAction action("A", log);
    history.AddAndExecute(&action, TRUE);
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(history.Undo().IsRectEmpty());
}

TEST_F(UndoHistoryTest, AGroupIsOneStepAndGivesBackTheFlagOfBeforeTheGesture) {
    CTolvekDoc page;
    CTolvekObj* a = AddObject(page, CRect(0, 0, 10, 10));
    CTolvekObj* b = AddObject(page, CRect(20, 0, 30, 10));
    // Cleared before the group is built, so FALSE is the state the single Undo below has to
    // restore, whichever of the following calls marks the page.
    page.SetModifiedFlag(FALSE);
    auto* group = new CUndoGroup(&page, "Move");
    group->Add(new CMoveResizeAction(a, "Move", a->GetRect(), CRect(5, 5, 15, 15)), TRUE);
    group->Add(new CMoveResizeAction(b, "Move", b->GetRect(), CRect(25, 5, 35, 15)), TRUE);
    EXPECT_EQ(group->GetCount(), 2);
    CUndoHistory& history = HistoryOf(page);
    history.AddAndExecute(group, TRUE);
    EXPECT_EQ(page.GetLastAction(), 7u);
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_EQ(history.GetUndoDescription(), "Move");

    const CRect changed = history.Undo();
    EXPECT_EQ(a->GetRect(), CRect(0, 0, 10, 10));
    EXPECT_EQ(b->GetRect(), CRect(20, 0, 30, 10));
    // The union of the two restored rectangles, (0,0,10,10) and (20,0,30,10). The places the
    // objects moved away from, which reach to (35,15), are not part of it.
    EXPECT_EQ(changed, CRect(0, 0, 30, 10));
    // The group tags the page before its members, which tag it after it: the last one taken back counts.
    EXPECT_EQ(page.GetLastAction(), 0x8003u);
    EXPECT_FALSE(page.GetModifiedState());
    history.Redo();
    EXPECT_EQ(a->GetRect(), CRect(5, 5, 15, 15));
    EXPECT_EQ(b->GetRect(), CRect(25, 5, 35, 15));
    EXPECT_TRUE(page.GetModifiedState());
}

TEST_F(UndoHistoryTest, AnEmptyGroupNeverEntersTheHistory) {
    CTolvekDoc page;
    // The group is handed over without keeping a pointer, so the caller has no way to delete it
    // after the refusal. The refusal must not mark the page either.
    EXPECT_FALSE(AddGroupToHistory(&page, new CUndoGroup(&page, "Move")));
    EXPECT_EQ(HistoryOf(page).GetCount(), 0);
    EXPECT_FALSE(page.GetModifiedState());
}

// Failures take two routes. When adding fails, the exception reaches the caller, who owns the
// action again; when Undo or Redo fails, the history catches it, reports it through the prompts
// and returns an empty rectangle, with the step staying on the side it was on.
TEST_F(UndoHistoryTest, AFailingStepLeavesHistoryAndPageAsTheyWereAndIsReportedOnce) {
    struct Case {
        const char* name;
        bool failDo;   // when it is added
        bool failUndo; // when it is taken back
        bool failRedo; // when it is repeated
    } cases[] = {
        {"adding", true, false, false},
        {"undoing", false, true, false},
        {"redoing", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        CTolvekDoc page;
        CUndoHistory& history = HistoryOf(page);
        history.AddAndExecute(new ProbeAction("A", log), TRUE);
        auto* b = new ProbeAction("B", log);
        b->failDo = c.failDo;
        if (c.failDo) {
            EXPECT_THROW(history.AddAndExecute(b, TRUE), CMemoryException);
            EXPECT_EQ(history.GetCount(), 1);
            EXPECT_EQ(history.GetUndoDescription(), "A");
            delete b; // the caller's again
            continue;
        }
        history.AddAndExecute(b, TRUE);
        // The scripted prompts belong to the fixture and collect across the cases, so each case
        // compares with the count taken here instead of with zero.
        const size_t reportsBefore = prompts.Asked().size();
        b->failUndo = c.failUndo;
        if (c.failRedo) {
            history.Undo();
            // Redo repeats an action through its Do, so this is the switch that makes it fail. It
            // is set only now because the first Do and the Undo have to succeed.
            b->failDo = true;
            EXPECT_TRUE(history.Redo().IsRectEmpty());
            EXPECT_EQ(history.GetRedoDescription(), "B");
            EXPECT_EQ(history.GetDoneCount(), 1);
        } else {
            EXPECT_TRUE(history.Undo().IsRectEmpty());
            EXPECT_EQ(history.GetUndoDescription(), "B");
            EXPECT_EQ(history.GetDoneCount(), 2);
        }
        EXPECT_EQ(prompts.Asked().size(), reportsBefore + 1);
        EXPECT_TRUE(prompts.Asked().back().isError);
    }
}

// A group is undone completely or not at all: when a member throws, the members already undone are
// done again, so the page does not stay half way between two steps.
TEST_F(UndoHistoryTest, AGroupWhoseMemberFailsIsPutBackWhole) {
    std::vector<std::string> log;
    CTolvekDoc page;
    auto* group = new CUndoGroup(&page, "Several");
    auto* first = new ProbeAction("first", log);
    auto* second = new ProbeAction("second", log);
    group->Add(first, TRUE);
    group->Add(second, TRUE);
    CUndoHistory& history = HistoryOf(page);
    history.AddAndExecute(group, TRUE);
    first->failUndo = true; // the members are undone newest first: second, then first fails
    log.clear();
    history.Undo();
    // The failing undo of "first" throws before it logs, so the entry after "undo second" is the
    // repair. The step then still counts as done, and the same Undo works once the cause is gone.
    EXPECT_EQ(log, (std::vector<std::string>{"undo second", "do second"}));
    EXPECT_EQ(history.GetDoneCount(), 1);
    first->failUndo = false;
    log.clear();
    history.Undo();
    EXPECT_EQ(log, (std::vector<std::string>{"undo second", "undo first"}));
}

// The user's limit applies only with both the undo type and the limit non-zero; otherwise the
// default depth holds. The rows that add and keep 5 need that default to be at least 5.
TEST_F(UndoHistoryTest, TheHistoryKeepsNoMoreStepsThanTheUndoDepth) {
    struct Case {
        int undoType;
        int limit;
        int added;
        int kept;
    } cases[] = {
        {1, 3, 5, 3}, // the user's limit
        {0, 3, 5, 5}, // the limit counts only with the undo type set
        {1, 0, 5, 5}, // no limit of the user's: the default depth
        {0, 0, kDefaultUndoDepth + 4, kDefaultUndoDepth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // Set before the page and its history exist; a limit changed while steps are already
        // recorded is not covered here.
        GetUserPreferences()->m_nUndoType = c.undoType;
        GetUserPreferences()->m_nUndoLimit = c.limit;
        std::vector<std::string> log;
        CTolvekDoc page;
        CUndoHistory& history = HistoryOf(page);
        for (int i = 0; i < c.added; ++i)
            history.AddAndExecute(new ProbeAction(std::to_string(i).c_str(), log), TRUE);
        EXPECT_EQ(history.GetCount(), c.kept);
        EXPECT_EQ(history.GetUndoDescription(), std::to_string(c.added - 1).c_str());
        while (history.CanUndo())
            history.Undo();
        // After undoing everything, the next step to redo is the oldest one kept. With 5 added and
        // 3 kept, steps "2", "3" and "4" remain, so it is "2" (5 - 3): the oldest steps are the
        // ones dropped.
        EXPECT_EQ(history.GetRedoDescription(), std::to_string(c.added - c.kept).c_str());
    }
}

TEST_F(UndoHistoryTest, AStepOutOfSightScrollsTheViewToItAndOneInSightDoesNot) {
    // The first row centres the step: its middle is (1020, 820), and the origin (820, 670) lies
    // 200 and 150 before it, half of a 400 by 300 view. The second row overlaps that view by only
    // 10 pixels each way, which is enough to leave it where it is.
    struct Case {
        CRect changed;
        CPoint origin; // of the view afterwards
    } cases[] = {
        {CRect(1000, 800, 1040, 840), CPoint(820, 670)}, // centred
        {CRect(390, 290, 500, 400), CPoint(0, 0)},       // partly visible
        {CRect(10, 10, 20, 20), CPoint(0, 0)},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        CTolvekDoc page;
        AddObject(page, CRect(1900, 1900, 1950, 1950)); // a page large enough to scroll
        page.RecalcPageSize();
        TestPageView view(&page);
        auto* action = new ProbeAction("far", log);
        action->rect = c.changed;
        HistoryOf(page).AddAndExecute(action, TRUE);
        // Do and Undo return the same rectangle, and the origin is checked only after both.
        HistoryOf(page).Undo();
        EXPECT_EQ(view.origin, c.origin) << c.changed.left;
    }
}
