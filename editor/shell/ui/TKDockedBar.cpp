/*
 * Keeps a bar docked to one side of the frame and turns mouse drags on it into a new size or a new
 * side. A press on the splitter or the gripper sets m_nTrackState (1 sizing, 2 moving, 0 none) and
 * captures the mouse; motion then moves only a ghost drawn over the frame. The release puts a size
 * into m_sizeRequested, with a new side first if the bar was moved, and asks the frame for a
 * layout. That layout reaches OnSizeParent, which cuts the bar's strip from the room left and uses
 * up the request. Code that wants a new size must therefore set the request, and empty
 * m_rectLastLayout, before RecalcLayout.
 */
#include "TKDockedBar.h"

#include "editor/res/BitmapIds.h"
#include "editor/shell/DockedBarGeometry.h"
#include "platform/core/StringTable.h"
#include "platform/ui/BitmapResources.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

namespace {
// The ids of the created bars in ascending order. SetDockSide tells docked bars from ordinary ones
// by looking an id up here.
std::vector<DWORD> g_registry;

// Colours for painting, read once.
struct BarColours {
    wxColour highlight, shadow, face, frame;
};
// A local static, because system colours can be asked for only once the toolkit runs, which is
// later than the start-up of namespace-level objects.
const BarColours& Colours() {
    static const BarColours colours{wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT),
                                    wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW),
                                    wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE),
                                    wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME)};
    return colours;
}

// The thickness of the docking frame drawn while moving.
constexpr int kDockingFrameThickness = 4;

enum CursorKind { kArrowCursor, kMoveCursor, kSplitCursor };

// A rectangle turned inside out gets width or height 0 instead of a negative size, which the
// toolkit could take as a default: left 30 and right 10 give width 0.
wxRect ToWxRect(const CRect& r) {
    return wxRect(r.left, r.top, std::max<LONG>(r.Width(), 0), std::max<LONG>(r.Height(), 0));
}

// The top and left lines stop one pixel short, so the top-right and bottom-left corners take the
// bottomRight colour. In a rectangle 10 wide the top line covers x 0 to 8 and the right line has x
// 9 over the full height.
void Draw3dRect(wxDC& dc, const CRect& r, const wxColour& topLeft, const wxColour& bottomRight) {
    int x = r.left, y = r.top, cx = r.Width(), cy = r.Height();
    if (cx <= 0 || cy <= 0)
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(topLeft));
    dc.DrawRectangle(x, y, cx - 1, 1);
    dc.DrawRectangle(x, y, 1, cy - 1);
    dc.SetBrush(wxBrush(bottomRight));
    dc.DrawRectangle(x + cx - 1, y, 1, cy);
    dc.DrawRectangle(x, y + cy - 1, cx, 1);
}

void FillRect(wxDC& dc, const CRect& r, const wxColour& colour) {
    if (r.IsRectEmpty())
        return;
    // With no pen the brush fills exactly the given width and height; a pen would draw an outline
    // in its own colour.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(ToWxRect(r));
}

// One piece of drag feedback: a window over the frame painted with a half-tone pattern.
class CFeedbackPiece : public wxWindow {
public:
    // The piece is a child of the frame, beside the bars, and must be raised to lie over them.
    CFeedbackPiece(wxWindow* parent, const wxRect& rect)
        : wxWindow(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CFeedbackPiece::OnPaint, this);
        Raise();
    }

private:
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        // A checkerboard of grey 160 and black: pixel (0,0) is grey, (1,0) black, (1,1) grey
        // again. It is built at the first paint and shared by later pieces.
        static const wxBitmap pattern = [] {
            wxImage image(8, 8);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    unsigned char v = ((x + y) % 2) ? 0 : 160;
                    image.SetRGB(x, y, v, v, v);
                }
            }
            return wxBitmap(image);
        }();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(pattern));
        wxSize size = GetClientSize();
        dc.DrawRectangle(0, 0, size.x, size.y);
    }
};
} // namespace

// The feedback of a drag, drawn over the frame's client area: a filled bar (the sizing ghost) or the
// outline of a rectangle (the docking frame). Showing it again in another place takes it from the old
// place; hiding it leaves nothing behind.
class CDragFeedback {
public:
    explicit CDragFeedback(wxWindow* frame) : m_pFrame(frame) {}
    ~CDragFeedback() { Hide(); }

    // Thickness 0 asks for a filled bar. Otherwise four strips that do not overlap form the
    // outline: for a rectangle of 100 by 50 and thickness 4, the top covers y 0 to 4, the bottom
    // 46 to 50, and the sides run from 4 to 46 between them. A rectangle no wider or higher than
    // twice the thickness has no hole and becomes one filled piece.
    void Show(const CRect& rect, int thickness) {
        std::vector<CRect> parts;
        if (thickness <= 0 || rect.Width() <= 2 * thickness || rect.Height() <= 2 * thickness) {
            parts.push_back(rect);
        } else {
            parts.push_back(CRect(rect.left, rect.top, rect.right, rect.top + thickness));
            parts.push_back(CRect(rect.left, rect.bottom - thickness, rect.right, rect.bottom));
            parts.push_back(
                CRect(rect.left, rect.top + thickness, rect.left + thickness, rect.bottom - thickness));
            parts.push_back(
                CRect(rect.right - thickness, rect.top + thickness, rect.right, rect.bottom - thickness));
        }
        // Surplus windows go first, when an outline turns into a filled piece; the rest are moved
        // and reused, so a drag of unchanged shape creates no windows.
        while (m_pieces.size() > parts.size()) {
            m_pieces.back()->Destroy();
            m_pieces.pop_back();
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i < m_pieces.size()) {
                m_pieces[i]->SetSize(ToWxRect(parts[i]));
                m_pieces[i]->Raise();
                m_pieces[i]->Refresh();
            } else {
                m_pieces.push_back(new CFeedbackPiece(m_pFrame, ToWxRect(parts[i])));
            }
        }
    }
    void Hide() {
        for (wxWindow* piece : m_pieces)
            piece->Destroy();
        // The windows are gone after Destroy, so their pointers must leave the list; a second
        // Hide, such as the destructor's, then finds nothing to do.
        m_pieces.clear();
    }

private:
    wxWindow* m_pFrame;
    std::vector<wxWindow*> m_pieces;
};

// The small close button in the bar's corner, with its up and down pictures.
class CLittleCloseButton : public wxWindow {
public:
    // The size here is only a start: the bar's size handler gives the button its place and size.
    CLittleCloseButton(CTKDockedBar* bar, int id)
        : wxWindow(bar, id, wxDefaultPosition, wxSize(12, 12), wxBORDER_NONE), m_pBar(bar) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        LoadResourceBitmap(IDB_LITTLE_CLOSE_UP, m_up);
        LoadResourceBitmap(IDB_LITTLE_CLOSE_DOWN, m_down);
        Bind(wxEVT_PAINT, &CLittleCloseButton::OnPaint, this);
        Bind(wxEVT_LEFT_DOWN, &CLittleCloseButton::OnLeftDown, this);
        Bind(wxEVT_LEFT_UP, &CLittleCloseButton::OnLeftUp, this);
        Bind(wxEVT_MOTION, &CLittleCloseButton::OnMotion, this);
        Bind(wxEVT_ENTER_WINDOW, &CLittleCloseButton::OnMotion, this);
        Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { SetPressed(false); });
    }

private:
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        wxSize size = GetClientSize();
        FillRect(dc, CRect(0, 0, size.x, size.y), Colours().face);
        const wxBitmap& picture = m_bPressed ? m_down : m_up;
        // A picture that could not be loaded leaves a plain square in the face colour, which still
        // takes clicks.
        if (picture.IsOk())
            dc.DrawBitmap(picture, 0, 0, true);
    }
    void OnLeftDown(wxMouseEvent&) {
        // With the mouse captured, the release arrives here even when the pointer has left the
        // button.
        CaptureMouse();
        m_bTracking = true;
        SetPressed(true);
    }
    void OnLeftUp(wxMouseEvent& event) {
        // A release whose press was not made on this button must not close the bar.
        if (!m_bTracking)
            return;
        m_bTracking = false;
        if (HasCapture())
            ReleaseMouse();
        // The press is fully ended before the bar is told, because closing hides the bar and this
        // button with it. A release outside the button closes nothing.
        SetPressed(false);
        if (GetClientRect().Contains(event.GetPosition()))
            m_pBar->OnCloseButton();
    }
    void OnMotion(wxMouseEvent& event) {
        // While pressed, the picture follows the pointer: up when it leaves the button, down again
        // when it returns.
        if (m_bTracking)
            SetPressed(GetClientRect().Contains(event.GetPosition()));
        // Hint 0 means none, and the status line then keeps its text.
        if (UINT hint = m_pBar->GetCloseHintId())
            m_pBar->SetStatusText(LoadStringById(hint));
        event.Skip();
    }
    void SetPressed(bool pressed) {
        if (pressed != m_bPressed) {
            m_bPressed = pressed;
            Refresh();
        }
    }

    // The button answers to the bar alone, not to the update rule of the command that shares its id.
    void UpdateWindowUI(long) override {}

    CTKDockedBar* m_pBar;
    wxBitmap m_up, m_down;
    bool m_bPressed = false;
    bool m_bTracking = false;
};

wxBEGIN_EVENT_TABLE(CTKDockedBar, CControlBar)
    EVT_PAINT(CTKDockedBar::OnPaint)
    EVT_ERASE_BACKGROUND(CTKDockedBar::OnEraseBackground)
    EVT_SIZE(CTKDockedBar::OnSizeEvent)
    EVT_LEFT_DOWN(CTKDockedBar::OnLeftDown)
    // A quick second press is a press all the same: the bar has no use for double clicks.
    EVT_LEFT_DCLICK(CTKDockedBar::OnLeftDown)
    EVT_LEFT_UP(CTKDockedBar::OnLeftUp)
    EVT_MOTION(CTKDockedBar::OnMotion)
    EVT_MOUSE_CAPTURE_LOST(CTKDockedBar::OnCaptureLost)
    EVT_IDLE(CTKDockedBar::OnIdle)
wxEND_EVENT_TABLE()

CTKDockedBar::CTKDockedBar(UINT moveHintId, UINT sizeHintId)
    : m_nMoveHintId(moveHintId), m_nSizeHintId(sizeHintId) {
    // Fills the colour cache before the first paint needs it.
    Colours();
}

CTKDockedBar::~CTKDockedBar() {
    // The toolkit does not allow a window to be destroyed while it holds the mouse, which can
    // happen when the bar goes in the middle of a drag.
    if (HasCapture())
        ReleaseMouse();
    // The ghost's windows are children of the frame, so they would not go with the bar's own
    // children.
    m_pFeedback.reset();
    DWORD id = WxIdToCommand(GetId());
    auto it = std::find(g_registry.begin(), g_registry.end(), id);
    // A bar whose creation failed has no entry. With equal ids only one entry goes, and the others
    // stay for their bars.
    if (it != g_registry.end())
        g_registry.erase(it);
}

// The bar starts with an empty rectangle and gets its real one from the frame's next layout. When
// CreateBar fails, nothing has been registered.
BOOL CTKDockedBar::Create(CFrameWnd* frame, UINT id) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!CreateBar(frame, WS_CHILD | WS_VISIBLE | m_dwDockSide, id))
        return FALSE;
    SetSize(0, 0, 0, 0);
    // Without its close button the bar still works.
    m_pCloseButton = new CLittleCloseButton(this, CommandToWxId(GetToggleCommandId()));
    m_pCloseButton->Show();
    DWORD barId = id;
    // Inserting at the upper bound keeps the ids sorted: 5 put into 3, 7 gives 3, 5, 7.
    g_registry.insert(std::upper_bound(g_registry.begin(), g_registry.end(), barId), barId);
    return TRUE;
}

// This is the live list, not a copy: creating or destroying a bar while walking it makes the
// iterators invalid.
const std::vector<DWORD>& CTKDockedBar::GetRegistry() {
    return g_registry;
}

// Answers the side the bar had before. Docking to the same side is not skipped: the bar still
// becomes the outermost one and goes back to its default size.
DWORD CTKDockedBar::SetDockSide(DWORD side, BOOL) {
    DWORD old = m_dwDockSide;
    // Without this, a layout with the same room as last time would reuse the strip of the old
    // side.
    m_rectLastLayout.SetRectEmpty();
    StoreDockSide(side);
    // The re-docked bar becomes the outermost docked bar: it goes right before the first other docked bar
    // in the frame's order, behind the ordinary bars that precede that one.
    if (CFrameWnd* frame = GetFrame()) {
        std::vector<CControlBar*> passed;
        // The loop only collects; the order is changed after it ends, not under its iterator.
        for (CControlBar* bar : frame->GetControlBars()) {
            if (bar == this)
                continue;
            DWORD id = WxIdToCommand(bar->GetId());
            if (std::find(g_registry.begin(), g_registry.end(), id) != g_registry.end())
                break;
            passed.push_back(bar);
        }
        // The bar goes to the front, then the passed bars are put before it, last one first, to
        // keep their order. From A, B, D, this, with A and B ordinary and D docked, come this, A,
        // B, D, then B, this, A, D, and finally A, B, this, D.
        frame->BringBarToTop(this);
        for (auto it = passed.rbegin(); it != passed.rend(); ++it)
            frame->BringBarToTop(*it);
    }
    // The old size was made for the old side, so the new side's default is requested; it must be
    // set before the layout that uses it.
    m_sizeRequested = GetDefaultSize(side);
    if (CFrameWnd* frame = GetFrame())
        frame->RecalcLayout();
    Refresh();
    return old;
}

CSize CTKDockedBar::GetContentSize() {
    CRect rect;
    GetContentRect(rect);
    return rect.Size();
}

void CTKDockedBar::CalcContentRect(CRect&) {}

void CTKDockedBar::AdjustContentRect(BOOL, CRect&) {}

// Passes the size through AdjustContentRect as a rectangle at the origin, so sizes and rectangles
// follow one rule. TRUE goes from the content outwards, FALSE inwards.
void CTKDockedBar::AdjustContentSize(BOOL larger, CSize& size) {
    CRect rect(0, 0, size.cx, size.cy);
    AdjustContentRect(larger, rect);
    size = rect.Size();
}

// Works inwards from the window's rectangle: first the dock borders come off, then the content's
// own margins. The result is in the same terms as m_sizeRequested.
CSize CTKDockedBar::GetCurrentContentSize() {
    wxRect w = GetRect();
    CRect rect(w.x, w.y, w.x + w.width, w.y + w.height);
    ShrinkByDockBorders(m_dwDockSide, rect);
    AdjustContentRect(FALSE, rect);
    return rect.Size();
}

void CTKDockedBar::HideBar() {
    // The size must be read before the window is shrunk to nothing, or ShowBar would have no size
    // to bring back.
    m_sizeSaved = GetCurrentContentSize();
    Hide();
    SetSize(0, 0, 0, 0);
    if (CFrameWnd* frame = GetFrame())
        frame->RecalcLayout(FALSE);
}

// The bar must be shown before the layout, because OnSizeParent passes over hidden bars. A saved
// size of (0, 0) is no request, so the content's size is used then.
void CTKDockedBar::ShowBar() {
    Show();
    m_sizeRequested = m_sizeSaved;
    if (CFrameWnd* frame = GetFrame())
        frame->RecalcLayout();
}

void CTKDockedBar::ToggleBar() {
    if (IsShown())
        HideBar();
    else
        ShowBar();
}

BOOL CTKDockedBar::IsBarVisible() const {
    return IsShown() ? TRUE : FALSE;
}

// Replaces only the alignment bits of the bar style and keeps the others. No layout follows;
// SetDockSide does that itself.
void CTKDockedBar::StoreDockSide(DWORD side) {
    m_dwDockSide = side;
    SetBarStyle((GetBarStyle() & ~CBRS_ALIGN_ANY) | (side & CBRS_ALIGN_ANY));
}

// For a bar that is hidden, whose request no layout has used up: ShowBar overwrites the request
// with the saved size, so the request has to be stored there first.
void CTKDockedBar::RequestSavedSize() {
    m_sizeSaved = m_sizeRequested;
}

void CTKDockedBar::RaiseToTop() {
    if (CFrameWnd* frame = GetFrame())
        frame->BringBarToTop(this);
}

void CTKDockedBar::AdjustBorders(BOOL grow, CRect& rect) const {
    if (grow)
        GrowByDockBorders(m_dwDockSide, rect);
    else
        ShrinkByDockBorders(m_dwDockSide, rect);
}

// The rectangle is the room the earlier bars left. This bar takes its strip from it and leaves the
// rest for the next ones; a hidden bar takes nothing.
void CTKDockedBar::OnSizeParent(CRect& remaining) {
    if (!IsShown())
        return;
    CRect bar;
    // The same room as last time gives the same strip, and a pending request is dropped unused.
    // That is why SetDockSide and EndSizing empty m_rectLastLayout first.
    if (remaining == m_rectLastLayout) {
        bar = m_rectLastBar;
        TakeKeptBarStrip(m_dwDockSide, remaining, bar);
    } else {
        // Stored before the strip is cut, because the next layout compares the room as it comes
        // in.
        m_rectLastLayout = remaining;
        if (m_sizeRequested == CSize(0, 0))
            m_sizeRequested = GetContentSize();
        CRect inner = remaining;
        ShrinkByDockBorders(m_dwDockSide, inner);
        CalcContentRect(inner);
        bar = CutDockedBarRect(m_dwDockSide, remaining, inner, m_sizeRequested);
        m_rectLastBar = bar;
    }
    // A request serves one layout only.
    m_sizeRequested = CSize(0, 0);
    SetSize(ToWxRect(bar));
}

void CTKDockedBar::UpdateWindowUI(long) {
    // The bar and its controls keep their state themselves (OnIdleUpdate); an update request under the
    // bar's id would find no command and disable the whole bar.
}

void CTKDockedBar::OnBarSize(int, int) {}

void CTKDockedBar::OnIdleUpdate() {}

// 0 stands for no hint; the close button then leaves the status line alone.
UINT CTKDockedBar::GetCloseHintId() const {
    return 0;
}

void CTKDockedBar::SetStatusText(const char* text) {
    if (CFrameWnd* frame = GetFrame())
        frame->SetMessageText(text);
}

// Closing only hides the bar: the window and its size are kept, and ToggleBar brings it back.
void CTKDockedBar::OnCloseButton() {
    HideBar();
}

void CTKDockedBar::OnEraseBackground(wxEraseEvent&) {
    // The paint handler fills the whole client area with the button face.
}

void CTKDockedBar::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const BarColours& c = Colours();
    wxSize s = GetClientSize();
    CSize client(s.x, s.y);
    FillRect(dc, CRect(0, 0, s.x, s.y), c.face);
    DWORD side = m_dwDockSide;
    if (side == kDockTop)
        Draw3dRect(dc, CRect(0, 0, s.x, 2), c.shadow, c.highlight);

    // The gripper: two raised lines along it.
    CRect g = GetGripperRect(side, client);
    // Both lines are 3 pixels thick with 1 pixel between them: a gripper with top 10 gets them at
    // 11 to 14 and 15 to 18.
    if (IsVerticalDockSide(side)) {
        CRect first(g.left, g.top + 1, g.right, g.top + 4);
        CRect second(g.left, first.bottom + 1, g.right, first.bottom + 4);
        Draw3dRect(dc, first, c.highlight, c.shadow);
        Draw3dRect(dc, second, c.highlight, c.shadow);
    } else {
        CRect first(g.left + 1, g.top, g.left + 4, g.bottom);
        CRect second(first.right + 1, g.top, first.right + 4, g.bottom);
        Draw3dRect(dc, first, c.highlight, c.shadow);
        Draw3dRect(dc, second, c.highlight, c.shadow);
    }

    // The splitter.
    CRect strip = GetSplitterStrip(side, client);
    // The lines start 3 pixels into the strip. The left and top bars get a single light line, the
    // right and bottom ones a shadow line with a frame-coloured line after it.
    switch (side) {
    case kDockLeft:
        FillRect(dc, CRect(strip.left + 3, strip.top, strip.left + 4, strip.bottom), c.highlight);
        break;
    case kDockTop:
        FillRect(dc, CRect(strip.left, strip.top + 3, strip.right, strip.top + 4), c.highlight);
        break;
    case kDockRight:
        FillRect(dc, CRect(strip.left + 3, strip.top, strip.left + 4, strip.bottom), c.shadow);
        FillRect(dc, CRect(strip.left + 4, strip.top, strip.left + 5, strip.bottom), c.frame);
        break;
    default:
        FillRect(dc, CRect(strip.left, strip.top + 3, strip.right, strip.top + 4), c.shadow);
        FillRect(dc, CRect(strip.left, strip.top + 4, strip.right, strip.top + 5), c.frame);
        break;
    }
}

void CTKDockedBar::OnSizeEvent(wxSizeEvent& event) {
    wxSize s = GetClientSize();
    // Size events can come while the window is being created, before there is a close button.
    if (m_pCloseButton) {
        CRect r = GetCloseButtonRect(m_dwDockSide, CSize(s.x, s.y));
        m_pCloseButton->SetSize(ToWxRect(r));
        m_pCloseButton->Refresh();
    }
    Refresh();
    OnBarSize(s.x, s.y);
    event.Skip();
}

void CTKDockedBar::OnIdle(wxIdleEvent& event) {
    OnIdleUpdate();
    event.Skip();
}

void CTKDockedBar::OnLeftDown(wxMouseEvent& event) {
    // Another press during a drag must not start a second one.
    if (m_nTrackState != 0)
        return;
    CPoint p(event.GetX(), event.GetY());
    wxSize s = GetClientSize();
    CSize client(s.x, s.y);
    // The splitter is asked before the gripper, in the same order as in UpdateCursorAndHint, so
    // the cursor shown tells which drag a press will start.
    if (GetSplitterHitStrip(m_dwDockSide, client).PtInRect(p)) {
        BeginSizing(p);
    } else if (GetGripperRect(m_dwDockSide, client).PtInRect(p)) {
        // Moving works in screen coordinates, since the target is a place in the frame; sizing
        // stays in the bar's own.
        wxPoint screen = ClientToScreen(event.GetPosition());
        BeginMoving(CPoint(screen.x, screen.y));
    } else {
        event.Skip();
    }
}

void CTKDockedBar::OnLeftUp(wxMouseEvent& event) {
    CPoint p(event.GetX(), event.GetY());
    if (m_nTrackState == 1) {
        EndSizing(p);
    } else if (m_nTrackState == 2) {
        wxPoint screen = ClientToScreen(event.GetPosition());
        EndMoving(CPoint(screen.x, screen.y));
    } else {
        event.Skip();
    }
}

void CTKDockedBar::OnMotion(wxMouseEvent& event) {
    CPoint p(event.GetX(), event.GetY());
    if (m_nTrackState != 0 && !HasCapture()) {
        // Someone else took the mouse: the drag is over.
        CancelTracking();
        return;
    }
    if (m_nTrackState == 1) {
        TrackSizing(p);
    } else if (m_nTrackState == 2) {
        wxPoint screen = ClientToScreen(event.GetPosition());
        TrackMoving(CPoint(screen.x, screen.y));
    }
    UpdateCursorAndHint(p);
    event.Skip();
}

// The toolkit demands a handler for this event from a window that captures the mouse. The drag is
// dropped without changing size or side.
void CTKDockedBar::OnCaptureLost(wxMouseCaptureLostEvent&) {
    CancelTracking();
}

void CTKDockedBar::UpdateCursorAndHint(CPoint p) {
    wxSize s = GetClientSize();
    CSize client(s.x, s.y);
    bool overSplitter = GetSplitterHitStrip(m_dwDockSide, client).PtInRect(p);
    bool overGripper = !overSplitter && GetGripperRect(m_dwDockSide, client).PtInRect(p);
    // The cursor is left alone during a drag, even when the pointer leaves the splitter or
    // gripper; the hint below still follows the pointer.
    if (m_nTrackState == 0) {
        int kind = overSplitter ? kSplitCursor : overGripper ? kMoveCursor : kArrowCursor;
        // The value after kSplitCursor stands for the up-and-down cursor of a top or bottom bar,
        // so that m_nCursor can tell the two splitter cursors apart.
        if (overSplitter && !IsVerticalDockSide(m_dwDockSide))
            kind = kSplitCursor + 1;
        if (kind != m_nCursor) {
            m_nCursor = kind;
            switch (kind) {
            case kMoveCursor:
                SetCursor(wxCursor(wxCURSOR_SIZING));
                break;
            case kSplitCursor:
                SetCursor(wxCursor(wxCURSOR_SIZEWE));
                break;
            case kSplitCursor + 1:
                SetCursor(wxCursor(wxCURSOR_SIZENS));
                break;
            default:
                SetCursor(wxNullCursor);
                break;
            }
        }
    }
    if (overSplitter)
        SetStatusText(LoadStringById(m_nSizeHintId));
    else if (overGripper)
        SetStatusText(LoadStringById(m_nMoveHintId));
    else
        SetStatusText("");
}

// While sizing, m_rectGhost is in the bar's coordinates and must be shifted for the feedback: with
// the bar at (600, 40), a ghost at (0, 0) is drawn at (600, 40). While moving, m_rectGhost is
// already in the frame's coordinates and does not pass through here.
CRect CTKDockedBar::GhostInFrame() const {
    CRect ghost = m_rectGhost;
    wxPoint origin = GetPosition();
    ghost.OffsetRect(origin.x, origin.y);
    return ghost;
}

void CTKDockedBar::BeginSizing(CPoint p) {
    CFrameWnd* frame = GetFrame();
    if (!frame)
        return;
    m_nTrackState = 1;
    CaptureMouse();
    wxSize s = GetClientSize();
    CSize bar(s.x, s.y);
    CRect hit = GetSplitterHitStrip(m_dwDockSide, bar);
    m_rectGhost = CalcSizingGhost(m_dwDockSide, hit);
    // m_ptLast advances with each step of the ghost; m_ptPress stays, and EndSizing measures the
    // whole travel from it.
    m_ptLast = p;
    m_ptPress = p;
    // The minimum is a content size. Margins and then dock borders are added, so that it can be
    // compared with the size of the whole bar.
    CSize minimum = GetMinimumSize(m_dwDockSide);
    AdjustContentSize(TRUE, minimum);
    CSize minOuter = GrowByDockBorders(m_dwDockSide, minimum);
    CSize mdi = frame->GetClientRect().Size();
    if (wxWindow* client = frame->GetClientWindow()) {
        wxSize size = client->GetClientSize();
        mdi = CSize(size.x, size.y);
    }
    // Worked out once for the whole drag, which is enough because the bar itself keeps its size
    // until the release.
    m_rectTrackLimits = CalcTrackLimits(m_dwDockSide, p, bar, minOuter, mdi, hit);
    m_pFeedback = std::make_unique<CDragFeedback>(frame);
    m_pFeedback->Show(GhostInFrame(), 0);
}

// Steps are measured between clamped points, so the ghost stops at the limit and does not run on
// with the pointer. With a limit at x 400, going from 390 to 450 moves it by 10, and going on to
// 470 moves it by 0.
void CTKDockedBar::TrackSizing(CPoint p) {
    CPoint clamped = ClampToTrackLimits(p, m_rectTrackLimits);
    int travel = SizingAxisTravel(m_dwDockSide, m_ptLast, clamped);
    if (travel == 0)
        return;
    if (IsVerticalDockSide(m_dwDockSide))
        m_rectGhost.OffsetRect(travel, 0);
    else
        m_rectGhost.OffsetRect(0, travel);
    if (m_pFeedback)
        m_pFeedback->Show(GhostInFrame(), 0);
    m_ptLast = clamped;
}

void CTKDockedBar::EndSizing(CPoint p) {
    if (HasCapture())
        ReleaseMouse();
    m_pFeedback.reset();
    m_rectGhost.SetRectEmpty();
    m_nTrackState = 0;
    // The release point is clamped again and the travel taken from the press, so the result does
    // not depend on the motion events in between: a press at 300 and a release at 340 give 40. A
    // plain click gives 0 and causes no layout.
    CPoint clamped = ClampToTrackLimits(p, m_rectTrackLimits);
    int travel = SizingAxisTravel(m_dwDockSide, m_ptPress, clamped);
    if (travel == 0)
        return;
    m_sizeRequested = ApplySizingTravel(m_dwDockSide, GetCurrentContentSize(), travel);
    // The room has not changed, so without this OnSizeParent would take the kept strip and drop
    // the new size.
    m_rectLastLayout.SetRectEmpty();
    if (CFrameWnd* frame = GetFrame())
        frame->RecalcLayout();
}

void CTKDockedBar::BeginMoving(CPoint screen) {
    CFrameWnd* frame = GetFrame();
    if (!frame)
        return;
    m_nTrackState = 2;
    CaptureMouse();
    // Emptied so that the first frame is not compared with a leftover one. The TrackMoving call
    // below then chooses the first drop side, even if the mouse does not move again.
    m_rectGhost.SetRectEmpty();
    m_pFeedback = std::make_unique<CDragFeedback>(frame);
    TrackMoving(screen);
}

void CTKDockedBar::TrackMoving(CPoint screen) {
    CFrameWnd* frame = GetFrame();
    if (!frame)
        return;
    wxPoint point = frame->ScreenToClient(wxPoint(screen.x, screen.y));
    // The qualified call goes straight to the toolkit's client size and passes by any version that
    // the frame class defines itself.
    wxSize size = frame->wxFrame::GetClientSize();
    CSize client(size.x, size.y);
    wxRect own = GetRect();
    CRect barRect(own.x, own.y, own.x + own.width, own.y + own.height);
    m_dwDropSide = CalcDropSide(CPoint(point.x, point.y), client, barRect, m_dwDockSide);
    // The minimum is asked for the side under the pointer, not the current one, because the bar
    // may need another shape there.
    CSize minimum = GetMinimumSize(m_dwDropSide);
    AdjustContentSize(TRUE, minimum);
    CRect frameRect = CalcDockingFrame(m_dwDropSide, m_dwDockSide, barRect, client, minimum);
    // Motion that leads to the same docking frame does not touch the feedback windows.
    if (frameRect == m_rectGhost)
        return;
    m_rectGhost = frameRect;
    if (m_pFeedback) {
        if (frameRect.IsRectEmpty())
            m_pFeedback->Hide();
        else
            m_pFeedback->Show(frameRect, kDockingFrameThickness);
    }
}

void CTKDockedBar::EndMoving(CPoint screen) {
    if (HasCapture())
        ReleaseMouse();
    m_nTrackState = 0;
    // Tracks once more with the release point, so the drop side fits where the button went up.
    // This can show the feedback again, so it is removed only afterwards.
    TrackMoving(screen);
    m_pFeedback.reset();
    m_rectGhost.SetRectEmpty();
    SetDockSide(m_dwDropSide, FALSE);
}

// Ends a drag without applying it. Outside a drag it does nothing, so it can be called twice.
void CTKDockedBar::CancelTracking() {
    if (m_nTrackState == 0)
        return;
    // The capture may already be gone, and the toolkit does not accept a release from a window
    // that does not hold it.
    if (HasCapture())
        ReleaseMouse();
    m_pFeedback.reset();
    m_rectGhost.SetRectEmpty();
    m_nTrackState = 0;
    // Kept in step with the cursor set below, so the next motion over the splitter or gripper sees
    // a change and sets its cursor again.
    m_nCursor = kArrowCursor;
    SetCursor(wxNullCursor);
}
