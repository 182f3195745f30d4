#pragma once
// The page's default mouse tool (shape 0) and the base of every other tool: selects by clicking and by
// rubber band, moves the selection, resizes one object by its handles, crops a picture while C is held
// and copies the selection in place with Ctrl. Moves and resizes happen live and are recorded as one
// undo step when the button comes up.

#include "editor/view/PageTool.h"

class CTolvekObj;
class CUndoGroup;

class CSelectionTool : public CPageTool {
public:
    enum Mode { modeNone = 0, modeRubberBand = 1, modeMove = 2, modeResize = 3, modeCrop = 4 };

    CSelectionTool();
    explicit CSelectionTool(int shape);
    ~CSelectionTool() override;

    void OnLButtonDown(CTolvekViewBase* view, UINT flags, CPoint point) override;
    void OnLButtonDblClk(CTolvekViewBase* view, UINT flags, CPoint point) override;
    int OnLButtonUp(CTolvekViewBase* view, UINT flags, CPoint point) override;
    void OnMouseMove(CTolvekViewBase* view, UINT flags, CPoint point) override;
    void OnAltButtonDown(CTolvekViewBase* view, UINT flags, CPoint point) override;
    int OnAltButtonUp(CTolvekViewBase* view, UINT flags, CPoint point) override;

    int GetMode() const { return m_mode; }
    int GetHandle() const { return m_handle; }
    const CRect& GetCropRect() const { return m_cropRect; }

    // The point on the grid nearest to (x, y) when the page snaps to its site's grid, else the point.
    static CPoint SnapPoint(CTolvekViewBase* view, int x, int y);
    // The offset that brings whichever edge of the rectangle lies nearer to a grid line onto it (the
    // bottom-right one on a tie); (0, 0) without snapping.
    static CPoint SnapRectOffset(CTolvekViewBase* view, const CRect& rect);
    // Scrolls the view while the pointer is outside it during a move or resize.
    static void AutoScroll(CTolvekViewBase* view);

protected:
    // Records the move or resize of the selection as one undo step ("Move" or "Resize").
    void RecordGesture(CTolvekViewBase* view, UINT flags);
    // Applies one step of a move or resize; FALSE while the drag threshold is not passed.
    BOOL TrackMoveOrResize(CTolvekViewBase* view, UINT flags, CPoint point);
    void MoveSelection(CTolvekViewBase* view, CPoint docPoint, CSize step, CPoint& adjustment);
    void TrackCrop(CTolvekViewBase* view, CPoint point);
    void RecordCrop(CTolvekViewBase* view);

    int m_handle = 0;
    int m_mode = modeNone;
    CPoint m_lastDocPoint;
    CPoint m_thresholdOrigin;
    CPoint m_startPoint;
    // The button-down point in page coordinates: the axis lock measures travel there, whatever scrolled.
    CPoint m_startDocPoint;
    int m_axisLock = 0;
    CRect m_cropRect;
};

// step x (a / step), plus a step when the remainder is more than half of it; toward zero for negatives.
int RoundToGrid(int a, int step);
// Where the cropped part starts in the object's picture resampled to its saved size, from its top-left
// corner: the edges the handle moved are cut off.
CPoint CropSourceOffset(int handle, const CRect& saved, const CRect& crop);
// Only plain pictures and animations can be cropped; pictures, Flash, animations, backgrounds and HTML
// objects have a picture that can be replaced.
BOOL CanCropObject(const CTolvekObj* object);
BOOL HasReplaceablePicture(const CTolvekObj* object);
