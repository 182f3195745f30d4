/*
 * Covers a window's client area with copies of one bitmap by sitting in front of that window's own
 * event handlers. The constructor loads the bitmap once, SubclassWindow puts the object on the
 * handler chain, and paint events then reach it first. The destructor calls into the window, so
 * the window must still exist then or have been released through UnsubclassWindow.
 */
#include "TiledBackgroundWnd.h"

#include "editor/model/paths/Paths.h"
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"
#include "platform/gfx/DC.h"
#include "platform/ui/Menu.h"

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/window.h>

wxBEGIN_EVENT_TABLE(CTiledBackgroundWnd, wxEvtHandler)
    EVT_PAINT(CTiledBackgroundWnd::OnPaint)
wxEND_EVENT_TABLE()

CTiledBackgroundWnd::CTiledBackgroundWnd() {
    CString path = GetProgramPath(LoadStringById(IDS_BACKGROUND_TILE));
    if (CDisplaySettings::GetBitsPerPixel() <= 8 || path.IsEmpty() || !wxFileExists(ToWx(path)))
        return;
    wxLogNull quiet; // an unreadable picture leaves the default background, without a message
    wxImage image;
    if (image.LoadFile(ToWx(path), wxBITMAP_TYPE_ANY) && image.IsOk())
        m_tile = wxBitmap(image);
}

CTiledBackgroundWnd::~CTiledBackgroundWnd() {
    UnsubclassWindow();
}

BOOL CTiledBackgroundWnd::SubclassWindow(wxWindow* window) {
    if (!window || m_pWindow)
        return FALSE;
    m_pWindow = window;
    window->PushEventHandler(this);
    return TRUE;
}

void CTiledBackgroundWnd::UnsubclassWindow() {
    if (!m_pWindow)
        return;
    m_pWindow->RemoveEventHandler(this);
    m_pWindow = nullptr;
}

// Works down each column before moving right. A 100 by 50 client with a 40 by 30 tile gives
// columns at 0, 40 and 80 and rows at 0 and 30: six rectangles reaching to 120 by 60.
std::vector<CRect> CTiledBackgroundWnd::TileRects(const CRect& client, CSize tile) {
    std::vector<CRect> rects;
    // A zero step would keep the loops below from ever ending.
    if (tile.cx <= 0 || tile.cy <= 0)
        return rects;
    for (LONG x = client.left; x < client.right; x += tile.cx) {
        for (LONG y = client.top; y < client.bottom; y += tile.cy)
            rects.emplace_back(x, y, x + tile.cx, y + tile.cy);
    }
    return rects;
}

void CTiledBackgroundWnd::OnPaint(wxPaintEvent& event) {
    if (!m_pWindow || !m_tile.IsOk()) {
        // Skipping passes the event on, so the window paints itself.
        event.Skip();
        return;
    }
    wxPaintDC dc(m_pWindow);
    wxSize size = m_pWindow->GetClientSize();
    dc.SetClippingRegion(0, 0, size.x, size.y);
    for (const CRect& r :
         TileRects(CRect(0, 0, size.x, size.y), CSize(m_tile.GetWidth(), m_tile.GetHeight())))
        dc.DrawBitmap(m_tile, r.left, r.top, false);
}
