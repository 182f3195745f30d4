#pragma once
// Paints the background of the main window's client area (shown while no page window is open) with the
// picture "BackTile.BMP" of the program folder, tiled from the top-left corner. Without the picture, or on
// a palette display, the client keeps its own background.

#include "platform/core/Geometry.h"

#include <wx/bitmap.h>
#include <wx/event.h>

#include <vector>

class wxWindow;

class CTiledBackgroundWnd : public wxEvtHandler {
public:
    // Loads the picture.
    CTiledBackgroundWnd();
    ~CTiledBackgroundWnd() override;

    // Takes over the painting of the window's background; the window's own handlers run after this one.
    BOOL SubclassWindow(wxWindow* window);
    void UnsubclassWindow();
    bool HasPicture() const { return m_tile.IsOk(); }

    // The places of the tiles that cover the rectangle: columns from its left edge, rows from its top
    // edge, each the picture's size (the last ones clipped by the painter).
    static std::vector<CRect> TileRects(const CRect& client, CSize tile);

private:
    void OnPaint(wxPaintEvent& event);
    wxWindow* m_pWindow = nullptr;
    wxBitmap m_tile;
    wxDECLARE_EVENT_TABLE();
};
