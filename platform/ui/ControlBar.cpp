/*
 * Places bars along the edges of a frame: each bar cuts a strip from the rectangle it is given and
 * leaves the rest to the next. CreateBar ties a bar to its frame, and the destructor unties it
 * unless DetachFromFrame has already cleared the link.
 */
#include "ControlBar.h"

#include "DockContext.h"
#include "FrameWnd.h"

#include <algorithm>

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() {
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
}

void CControlBar::SetBarStyle(DWORD style) {
    DWORD old = m_dwStyle;
    m_dwStyle = style;
    // The new style is already stored, so the handler sees it through GetAlignment.
    if (old != style)
        OnBarStyleChange(old, style);
}

void CControlBar::OnBarStyleChange(DWORD, DWORD) {}

BOOL CControlBar::CreateBar(CFrameWnd* frame, DWORD style, UINT id) {
    if (!frame)
        return FALSE;
    if (!wxPanel::Create(frame, CommandToWxId(id), wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL))
        return FALSE;
    // Both fields are filled before AddControlBar, so the frame receives a bar whose style and
    // dock site are set.
    m_dwStyle = style;
    m_pDockSite = frame;
    frame->AddControlBar(this);
    if (!(style & WS_VISIBLE))
        Hide();
    return TRUE;
}

int CControlBar::GetThickness() const {
    wxSize best = GetBestSize();
    DWORD side = GetAlignment();
    return (side == CBRS_ALIGN_LEFT || side == CBRS_ALIGN_RIGHT) ? best.x : best.y;
}

void CControlBar::OnSizeParent(CRect& remaining) {
    if (!IsShown() || IsFloating())
        return;
    // A frame too small for the bars leaves them their thickness (the frame clips them): squeezed below
    // it the toolkit's widgets cannot lay themselves out.
    int thickness = GetThickness();
    CRect part = remaining;
    part.NormalizeRect();
    switch (GetAlignment()) {
    case CBRS_ALIGN_TOP:
        part.bottom = part.top + thickness;
        // The strip keeps its full thickness while the remainder stops at the opposite edge: with
        // top 0, bottom 20 and thickness 30, the bar spans 0 to 30 and remaining.top becomes 20.
        remaining.top = std::min<LONG>(remaining.top + thickness, remaining.bottom);
        break;
    case CBRS_ALIGN_BOTTOM:
        part.top = part.bottom - thickness;
        remaining.bottom = std::max<LONG>(remaining.bottom - thickness, remaining.top);
        break;
    case CBRS_ALIGN_LEFT:
        part.right = part.left + thickness;
        remaining.left = std::min<LONG>(remaining.left + thickness, remaining.right);
        break;
    case CBRS_ALIGN_RIGHT:
        part.left = part.right - thickness;
        remaining.right = std::max<LONG>(remaining.right - thickness, remaining.left);
        break;
    default:
        return; // a bar without a side lays itself out
    }
    SetSize(part.left, part.top, part.Width(), part.Height());
}
