#include "ControlBar.h"

#include "FrameWnd.h"

#include <algorithm>

CControlBar::~CControlBar() {
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
}

BOOL CControlBar::CreateBar(CFrameWnd* frame, DWORD style, UINT id) {
    if (!frame)
        return FALSE;
    if (!wxPanel::Create(frame, CommandToWxId(id), wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL))
        return FALSE;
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
    if (!IsShown())
        return;
    int thickness = GetThickness();
    CRect part = remaining;
    switch (GetAlignment()) {
    case CBRS_ALIGN_TOP:
        thickness = std::min<int>(thickness, remaining.Height());
        part.bottom = part.top + thickness;
        remaining.top += thickness;
        break;
    case CBRS_ALIGN_BOTTOM:
        thickness = std::min<int>(thickness, remaining.Height());
        part.top = part.bottom - thickness;
        remaining.bottom -= thickness;
        break;
    case CBRS_ALIGN_LEFT:
        thickness = std::min<int>(thickness, remaining.Width());
        part.right = part.left + thickness;
        remaining.left += thickness;
        break;
    case CBRS_ALIGN_RIGHT:
        thickness = std::min<int>(thickness, remaining.Width());
        part.left = part.right - thickness;
        remaining.right -= thickness;
        break;
    default:
        return; // a bar without a side lays itself out
    }
    SetSize(part.left, part.top, part.Width(), part.Height());
}
