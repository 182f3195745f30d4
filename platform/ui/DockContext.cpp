/*
 * Lets the user drag a bar by its gripper, or double-click it, to dock or float it. The handlers
 * are bound to the bar's own events: a press captures the mouse, motion moves an outline built
 * from four thin popup windows, and the release works out the side and place again from the final
 * point. The docking itself is queued on the frame, so the bar is not given a new parent while its
 * own mouse event is being handled. The tracking flag, the mouse capture and the outline belong
 * together and are cleared together when a drag ends, is cancelled or loses the mouse.
 */
#include "DockContext.h"

#include "ControlBar.h"
#include "FrameWnd.h"
#include "MiniDockFrameWnd.h"

#include <wx/dcclient.h>
#include <wx/popupwin.h>
#include <wx/settings.h>

#include <cstdlib>

namespace {
// The outline's thickness where the bar would dock, and where it would float.
constexpr int kDockOutline = 2;
constexpr int kFloatOutline = 4;
// How far the pointer moves before a press becomes a drag.
constexpr int kDragDistance = 4;

// True for the sides where the bar stands upright. Side 0, a floating drop, is false, so a
// floating bar is outlined lying flat.
bool IsAcross(DWORD side) {
    return side == CBRS_ALIGN_LEFT || side == CBRS_ALIGN_RIGHT;
}

// One side of the outline: a window of its own above everything, so the outline also shows outside the
// frame.
class COutlinePiece : public wxPopupWindow {
public:
    explicit COutlinePiece(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_NONE) {
        SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW));
    }
};
} // namespace

// The bar must outlive this object: the handlers are bound with this as their target, and the
// destructor goes back to the bar to release the mouse and unbind them.
CDockContext::CDockContext(CControlBar* bar) : m_pBar(bar) {
    bar->Bind(wxEVT_PAINT, &CDockContext::OnPaint, this);
    bar->Bind(wxEVT_LEFT_DOWN, &CDockContext::OnLeftDown, this);
    bar->Bind(wxEVT_LEFT_UP, &CDockContext::OnLeftUp, this);
    bar->Bind(wxEVT_LEFT_DCLICK, &CDockContext::OnDoubleClick, this);
    bar->Bind(wxEVT_MOTION, &CDockContext::OnMotion, this);
    bar->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CDockContext::OnCaptureLost, this);
}

CDockContext::~CDockContext() {
    if (m_bTracking && m_pBar->HasCapture())
        m_pBar->ReleaseMouse();
    HideOutline();
    m_pBar->Unbind(wxEVT_PAINT, &CDockContext::OnPaint, this);
    m_pBar->Unbind(wxEVT_LEFT_DOWN, &CDockContext::OnLeftDown, this);
    m_pBar->Unbind(wxEVT_LEFT_UP, &CDockContext::OnLeftUp, this);
    m_pBar->Unbind(wxEVT_LEFT_DCLICK, &CDockContext::OnDoubleClick, this);
    m_pBar->Unbind(wxEVT_MOTION, &CDockContext::OnMotion, this);
    m_pBar->Unbind(wxEVT_MOUSE_CAPTURE_LOST, &CDockContext::OnCaptureLost, this);
}

CRect CDockContext::GetGripperRect() const {
    wxSize size = m_pBar->GetClientSize();
    if (IsAcross(m_pBar->GetAlignment()))
        return CRect(0, 0, size.x, GRIPPER_SIZE);
    return CRect(0, 0, GRIPPER_SIZE, size.y);
}

void CDockContext::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(m_pBar);
    // Two raised lines along the gripper: a light edge and a dark one each.
    CRect g = GetGripperRect();
    bool across = IsAcross(m_pBar->GetAlignment());
    wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW).ChangeLightness(70);
    dc.SetPen(*wxTRANSPARENT_PEN);
    // Within the 8-pixel gripper the first line takes pixels 2 (light) and 3 (dark), the second 5
    // and 6. Both stop 3 pixels short of the gripper's ends, and a bar too small for that gets no
    // line.
    for (int at : {2, 5}) {
        for (int edge = 0; edge < 2; ++edge) {
            dc.SetBrush(wxBrush(edge ? dark : light));
            wxRect r = across ? wxRect(g.left + 3, at + edge, g.Width() - 6, 1)
                              : wxRect(at + edge, g.top + 3, 1, g.Height() - 6);
            if (r.width > 0 && r.height > 0)
                dc.DrawRectangle(r);
        }
    }
}

void CDockContext::OnLeftDown(wxMouseEvent& event) {
    // Presses outside the gripper are skipped, so they reach the bar's other handlers.
    if (!GetGripperRect().PtInRect(CPoint(event.GetX(), event.GetY()))) {
        event.Skip();
        return;
    }
    StartDrag(m_pBar->ClientToScreen(event.GetPosition()));
}

void CDockContext::OnDoubleClick(wxMouseEvent& event) {
    if (!GetGripperRect().PtInRect(CPoint(event.GetX(), event.GetY()))) {
        event.Skip();
        return;
    }
    // Ends any drag that a press of the double click began, so the release that follows finds no
    // tracking and does not drop the bar.
    CancelDrag();
    ToggleDocking();
}

void CDockContext::OnLeftUp(wxMouseEvent& event) {
    if (!m_bTracking) {
        event.Skip();
        return;
    }
    EndDrag(m_pBar->ClientToScreen(event.GetPosition()));
}

void CDockContext::OnMotion(wxMouseEvent& event) {
    CPoint p(event.GetX(), event.GetY());
    // The sizing cursor stays on during a drag even when the pointer has left the gripper; the
    // null cursor gives the bar its default one back.
    m_pBar->SetCursor(m_bTracking || GetGripperRect().PtInRect(p) ? wxCursor(wxCURSOR_SIZING) : wxNullCursor);
    if (m_bTracking)
        Track(m_pBar->ClientToScreen(event.GetPosition()));
    event.Skip();
}

// The capture is already gone here, so ReleaseMouse must not be called, unlike in CancelDrag. The
// toolkit requires a window that captures the mouse to handle this event.
void CDockContext::OnCaptureLost(wxMouseCaptureLostEvent&) {
    m_bTracking = false;
    HideOutline();
}

void CDockContext::StartDrag(wxPoint screenPoint) {
    // A second start during a drag would capture the mouse twice, and a bar without a docking
    // frame has nowhere to go.
    if (m_bTracking || !m_pBar->GetDockingFrame())
        return;
    m_bTracking = true;
    m_bMoved = false;
    m_ptPress = screenPoint;
    m_ptOffset = screenPoint - m_pBar->GetScreenPosition();
    m_pBar->CaptureMouse();
}

void CDockContext::Track(wxPoint screenPoint) {
    // Both distances must stay under 4 for the press to remain a click: a move of (3, 3) is
    // ignored, (4, 0) starts the drag. Once m_bMoved is set the test is skipped, so going back to
    // the press point does not hide the outline.
    if (!m_bMoved && std::abs(screenPoint.x - m_ptPress.x) < kDragDistance &&
        std::abs(screenPoint.y - m_ptPress.y) < kDragDistance)
        return;
    m_bMoved = true;
    DWORD side = DropSide(screenPoint);
    ShowOutline(OutlineRect(screenPoint, side), side ? kDockOutline : kFloatOutline);
}

void CDockContext::EndDrag(wxPoint screenPoint) {
    bool moved = m_bMoved;
    CancelDrag();
    CFrameWnd* frame = m_pBar->GetDockingFrame();
    if (!moved || !frame)
        return;
    // Side and outline are worked out now and captured by value, so the queued call needs nothing
    // from this object.
    DWORD side = DropSide(screenPoint);
    wxRect outline = OutlineRect(screenPoint, side);
    CControlBar* bar = m_pBar;
    // The bar changes its parent: not from inside its own mouse handler.
    frame->CallAfter([frame, bar, side, outline, screenPoint] {
        if (side) {
            wxPoint client = frame->ScreenToClient(screenPoint);
            frame->DockControlBar(bar, side, &client);
        } else {
            frame->FloatControlBar(bar, outline.GetPosition());
        }
    });
}

void CDockContext::CancelDrag() {
    if (m_bTracking && m_pBar->HasCapture())
        m_pBar->ReleaseMouse();
    m_bTracking = false;
    HideOutline();
}

// The current state, target side and place are read at once and only the change is queued. With no
// remembered side the bar docks at the top; with no remembered place it floats 32 pixels right of
// and below where it stands now.
void CDockContext::ToggleDocking() {
    CFrameWnd* frame = m_pBar->GetDockingFrame();
    if (!frame)
        return;
    CControlBar* bar = m_pBar;
    DWORD side = m_dwMRUDockSide ? m_dwMRUDockSide : static_cast<DWORD>(CBRS_ALIGN_TOP);
    wxPoint place = m_ptMRUFloatPos;
    if (place == wxDefaultPosition)
        place = bar->GetScreenPosition() + wxPoint(GRIPPER_SIZE * 4, GRIPPER_SIZE * 4);
    bool floating = bar->IsFloating();
    frame->CallAfter([frame, bar, side, place, floating] {
        if (floating)
            frame->DockControlBar(bar, side);
        else
            frame->FloatControlBar(bar, place);
    });
}

DWORD CDockContext::DropSide(wxPoint screenPoint) const {
    CFrameWnd* frame = m_pBar->GetDockingFrame();
    if (!frame)
        return 0;
    return frame->CalcDockSide(frame->ScreenToClient(screenPoint), m_pBar->GetDockingSides());
}

wxRect CDockContext::OutlineRect(wxPoint screenPoint, DWORD side) const {
    // The bar's own shape lying along the side (or as it floats), held where the pointer took it.
    wxSize size = m_pBar->GetBestSize();
    // The size is first turned to its flat form, then to the form for the target side. A bar of
    // 200x30 docked at the top and dragged to the left side gets the shape 30x200.
    bool across = IsAcross(m_pBar->GetAlignment());
    wxSize lying = across ? wxSize(size.y, size.x) : size;
    wxSize shape = IsAcross(side) ? wxSize(lying.y, lying.x) : lying;
    // Limiting the offset to the shape keeps the pointer inside the outline. When the bar turns,
    // the offset turns with it: a grip at (50, 10) on the 200x30 bar becomes (10, 50) on the
    // 30x200 outline.
    wxPoint offset(std::min(m_ptOffset.x, shape.x - 1), std::min(m_ptOffset.y, shape.y - 1));
    if (across != IsAcross(side))
        offset = wxPoint(std::min(m_ptOffset.y, shape.x - 1), std::min(m_ptOffset.x, shape.y - 1));
    return wxRect(screenPoint - offset, shape);
}

void CDockContext::ShowOutline(const wxRect& rect, int thickness) {
    // Top and bottom take the full width and the two sides fit between them, so the pieces do not
    // overlap. For a height of 30 and thickness 4 the bottom piece covers rows 26 to 29 and the
    // sides are 22 high.
    wxRect pieces[] = {
        wxRect(rect.x, rect.y, rect.width, thickness),
        wxRect(rect.x, rect.GetBottom() - thickness + 1, rect.width, thickness),
        wxRect(rect.x, rect.y + thickness, thickness, rect.height - 2 * thickness),
        wxRect(rect.GetRight() - thickness + 1, rect.y + thickness, thickness, rect.height - 2 * thickness),
    };
    // The pieces are made at the first outline of a drag, then only moved and resized until
    // HideOutline.
    while (m_outline.size() < std::size(pieces))
        m_outline.push_back(new COutlinePiece(m_pBar->GetDockingFrame()));
    for (size_t i = 0; i < std::size(pieces); ++i) {
        // A rectangle no higher than twice the thickness leaves nothing for the sides, so those
        // pieces are hidden rather than given an empty size.
        if (pieces[i].width > 0 && pieces[i].height > 0) {
            m_outline[i]->SetSize(pieces[i]);
            m_outline[i]->Show();
        } else {
            m_outline[i]->Hide();
        }
    }
}

// Clearing the list makes a repeated call harmless and lets the next drag create new pieces.
void CDockContext::HideOutline() {
    for (wxWindow* piece : m_outline)
        piece->Destroy();
    m_outline.clear();
}
