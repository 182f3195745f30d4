#pragma once
// The dragging of a bar its frame docks: a press on the gripper starts it, an outline follows the pointer
// (thin where the bar would dock, thick where it would float), and the release docks the bar on the side
// under the pointer or floats it in a small frame of its own there. A double click on the gripper floats
// a docked bar where it last floated and docks a floating one where it last stood. Another window taking
// the mouse cancels a drag.

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <wx/gdicmn.h>

#include <vector>

class CControlBar;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxPaintEvent;
class wxWindow;

class CDockContext {
public:
    enum { GRIPPER_SIZE = 8 };
    // Takes over the bar's gripper: its painting, cursor and mouse presses.
    explicit CDockContext(CControlBar* bar);
    ~CDockContext();
    CDockContext(const CDockContext&) = delete;
    CDockContext& operator=(const CDockContext&) = delete;

    // The gripper in the bar's client coordinates: a strip at the start of the bar along its length.
    CRect GetGripperRect() const;
    BOOL IsTracking() const { return m_bTracking ? TRUE : FALSE; }
    // Starts a drag from a press at the screen point.
    void StartDrag(wxPoint screenPoint);
    void ToggleDocking();

    // The side the bar last stood on, and the screen place of its small frame when it last floated
    // (wxDefaultPosition before it ever floated): kept in the saved bar state.
    DWORD m_dwMRUDockSide = 0x2000;
    wxPoint m_ptMRUFloatPos = wxDefaultPosition;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    void Track(wxPoint screenPoint);
    void EndDrag(wxPoint screenPoint);
    void CancelDrag();
    // The side a release at the screen point docks to, or 0 to float.
    DWORD DropSide(wxPoint screenPoint) const;
    // Where the bar's outline stands for a drop at the screen point on that side (0: floating), on the
    // screen.
    wxRect OutlineRect(wxPoint screenPoint, DWORD side) const;
    void ShowOutline(const wxRect& rect, int thickness);
    void HideOutline();

    CControlBar* m_pBar;
    bool m_bTracking = false;
    bool m_bMoved = false;
    wxPoint m_ptPress;
    // The press point's offset from the bar's top-left corner.
    wxPoint m_ptOffset;
    std::vector<wxWindow*> m_outline;
};
