#pragma once
// The commands that arrange the selected objects of a page view: nudge, push and pull, align, centre,
// make equal, space evenly and arrange in rows. Each is one undo step of the page, or nothing at all when
// it changes nothing or the selection does not suit it; the selection stays as it was.
//
// Position-locked objects are never moved and size-locked objects never resized by these commands, as by
// the select tool: an arrangement leaves them where they stand.

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

class CTolvekViewBase;

// The keyboard step: 10 pixels while Shift is held, else 1.
int GetKeyboardStep();

class CArrangement {
public:
    explicit CArrangement(CTolvekViewBase& view) : m_view(view) {}

    // Moves every selected object by (dx, dy); an object that a step toward the outside would take past
    // the page's left or top edge stays where it is while the others move.
    void NudgeSelection(int dx, int dy);
    // With exactly one object selected: every other object whose top after the step still lies at least
    // two pixels below the selected one's top moves by the step (down when positive).
    void PushPullObjects(int step);
    void PushObjectsDown();
    void PullObjectsUp();

    void AlignLeft();
    void AlignRight();
    void AlignTops();
    void AlignBottoms();
    // On the first selected object's centre, or on the page's horizontal centre.
    void CenterHorizontally();
    void CenterVertically();
    void CenterOnPage();
    // The first selected object's size, width or height goes to the others (pictures resampled when the
    // "Resample" preference is on).
    void MakeEqualSize();
    void MakeEqualWidth();
    void MakeEqualHeight();
    // Equal gaps between the objects, the outermost staying; overlapping objects (or with Ctrl held) are
    // laid edge to edge, one pixel apart with Shift.
    void SpaceEvenlyAcross();
    void SpaceEvenlyDown();
    // Cells of maxWidth x maxHeight in rows from the grid spacing; a larger object is fitted into its
    // cell with its proportions kept.
    void ArrangeObjects(int maxWidth, int maxHeight, int horizontalSpacing, int verticalSpacing);

    // Whether the command of this id may run with the view's selection; FALSE for ids of other families.
    BOOL CanRun(UINT commandId) const;
    // Runs the command of this id (not Arrange on Page, which asks first); FALSE for other ids.
    BOOL Run(UINT commandId);
    // The ids this family answers.
    static BOOL IsArrangeCommand(UINT commandId);

private:
    enum Edge { edgeLeft, edgeRight, edgeTop, edgeBottom };
    void Align(Edge edge, UINT descriptionId);
    void Center(bool horizontal, bool onPage, UINT descriptionId);
    void MakeEqual(bool width, bool height);
    void SpaceEvenly(bool across);

    CTolvekViewBase& m_view;
};
