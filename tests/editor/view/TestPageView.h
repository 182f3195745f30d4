/*
 * Mouse calls such as Down or Drag set the held modifier keys, then pass the event to the view's
 * own handlers. What those handlers ask of a window is answered from public fields or recorded in
 * them: the scroll origin, the capture, the cursor and the repaint counts. A test sets the fields
 * it needs, drives the mouse and reads the fields back. PostButtonUp only counts the request, so
 * no button-up follows unless the test sends one.
 */
#pragma once
// A page view without a window, which keeps what it asks of a window so tests and benchmarks can read it.

#include "editor/model/page/TolvekDoc.h"
#include "editor/view/HeldKeys.h"
#include "editor/view/TolvekViewBase.h"

#include "platform/core/Document.h"

#include <algorithm>
#include <vector>

namespace viewtest {

class TestPageView : public CView, public CTolvekViewBase {
public:
    CSize clientSize{400, 300};
    CPoint origin;
    bool capture = false;
    UINT cursor = 0;
    CPoint cursorPoint;
    int postedUps = 0;
    int repaints = 0;
    int wholeRepaints = 0;
    std::vector<CRect> invalidated;

    // The page may be null. Attaching, sizing and activating can ask for repaints, so both records
    // of them are cleared last.
    explicit TestPageView(CTolvekDoc* page, BOOL active = TRUE) {
        if (page)
            page->AddView(this);
        SetScrollSizesFromPage();
        ActivateView(active);
        invalidated.clear();
        wholeRepaints = 0;
    }
    // Deactivating here lets virtual calls still reach this class's overrides; from a base
    // destructor they no longer would.
    ~TestPageView() override { ActivateView(FALSE); }

    CView* GetViewObject() override { return this; }
    void OnUpdate(CView* sender, LPARAM hint, CObject* object) override {
        OnUpdateHint(sender, hint, object);
    }
    CRect GetClientArea() const override { return CRect(CPoint(0, 0), clientSize); }
    CPoint GetScrollOrigin() const override { return origin; }
    void ScrollToOrigin(CPoint to) override {
        const CSize total = GetTotalSize();
        // A total width of 1000 with a client width of 400 allows 0 to 600. A page smaller than
        // the client gives a negative limit, which max raises to 0.
        to.x = std::max<LONG>(0, std::min<LONG>(to.x, total.cx - clientSize.cx));
        to.y = std::max<LONG>(0, std::min<LONG>(to.y, total.cy - clientSize.cy));
        if (to != origin)
            ++wholeRepaints;
        origin = to;
    }
    void ApplyScrollSizes(CSize, CSize, CSize) override {}
    void InvalidateClient(const CRect* rect) override {
        if (rect)
            invalidated.push_back(*rect);
        else
            ++wholeRepaints;
    }
    void RepaintNow() override { ++repaints; }
    void BeginCapture() override { capture = true; }
    void EndCapture() override { capture = false; }
    BOOL HoldsCapture() const override { return capture; }
    void SetToolCursor(UINT id) override { cursor = id; }
    CPoint GetCursorClientPoint() const override { return cursorPoint; }
    void PostButtonUp() override { ++postedUps; }
    int GetVerticalScrollBarWidth() override { return 16; }

    // Mouse messages as the window hands them on, with Shift and Ctrl from the flags.
    void Down(int x, int y, UINT flags = 0) {
        Modifiers(flags);
        cursorPoint = CPoint(x, y);
        OnLButtonDown(flags | MK_LBUTTON, cursorPoint);
    }
    void Move(int x, int y, UINT flags = MK_LBUTTON) {
        Modifiers(flags);
        cursorPoint = CPoint(x, y);
        OnMouseMove(flags, cursorPoint);
    }
    void Up(int x, int y, UINT flags = 0) {
        Modifiers(flags);
        cursorPoint = CPoint(x, y);
        OnLButtonUp(flags, cursorPoint);
    }
    void DoubleClick(int x, int y, UINT flags = 0) {
        Modifiers(flags);
        OnLButtonDblClk(flags, CPoint(x, y));
    }
    // Down, moves in steps of at most 3 pixels to the point, up.
    void Drag(CPoint from, CPoint to, UINT flags = 0) {
        Down(from.x, from.y, flags);
        CPoint at = from;
        // From (0,0) to (7,2) the moves are (3,2), (6,2) and (7,2). With equal points there is no
        // move, only down and up.
        while (at != to) {
            at.x += std::clamp<LONG>(to.x - at.x, -3, 3);
            at.y += std::clamp<LONG>(to.y - at.y, -3, 3);
            Move(at.x, at.y, flags | MK_LBUTTON);
        }
        Up(to.x, to.y, flags);
    }

private:
    static void Modifiers(UINT flags) {
        CHeldKeys::SetModifiers((flags & MK_SHIFT) != 0, (flags & MK_CONTROL) != 0, FALSE);
    }
};

} // namespace viewtest
