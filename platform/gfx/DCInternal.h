#pragma once
// What the drawing surface's sources share: the selected state of a DC and pixel helpers.

#include "platform/gfx/DC.h"

#include <cairo.h>

#include <cstdint>
#include <memory>

namespace gfx {

// Pixels are 0x00RRGGBB; colour values are 0x00BBGGRR.
inline std::uint32_t ToPixel(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF ToColorRef(std::uint32_t p) {
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}
// Monochrome devices keep only black and white.
inline std::uint32_t ToMono(std::uint32_t p) {
    int sum = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
    return sum >= 384 ? 0xFFFFFFu : 0u;
}

// Binary raster operation: code 1..16 over pen P and destination D.
inline std::uint32_t ApplyRop2(int rop2, std::uint32_t p, std::uint32_t d) {
    unsigned t = static_cast<unsigned>(rop2 - 1) & 0xF;
    std::uint32_t r = 0;
    if (t & 1)
        r |= ~p & ~d;
    if (t & 2)
        r |= ~p & d;
    if (t & 4)
        r |= p & ~d;
    if (t & 8)
        r |= p & d;
    return r & 0xFFFFFFu;
}

// Ternary raster operation: the truth table in bits 16-23 of the code over pattern, source, destination.
inline std::uint32_t ApplyRop3(unsigned table, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    switch (table) {
    case 0xCC:
        return s;
    case 0x88:
        return s & d;
    case 0x66:
        return s ^ d;
    case 0xEE:
        return s | d;
    case 0xF0:
        return p;
    case 0x55:
        return ~d & 0xFFFFFFu;
    case 0x00:
        return 0;
    case 0xFF:
        return 0xFFFFFFu;
    default:
        break;
    }
    std::uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(table & (1u << i)))
            continue;
        std::uint32_t term = 0xFFFFFFu;
        term &= (i & 4) ? p : ~p;
        term &= (i & 2) ? s : ~s;
        term &= (i & 1) ? d : ~d;
        r |= term;
    }
    return r & 0xFFFFFFu;
}
inline bool Rop3UsesSource(unsigned t) {
    return ((t >> 2) & 0x33) != (t & 0x33);
}
inline bool Rop3UsesPattern(unsigned t) {
    return ((t >> 4) & 0x0F) != (t & 0x0F);
}
inline bool Rop3UsesDest(unsigned t) {
    return ((t >> 1) & 0x55) != (t & 0x55);
}

struct DCState {
    DCState();
    DCState(const DCState& other);
    DCState& operator=(const DCState&) = delete;
    ~DCState();

    CPen* pen = nullptr;
    std::shared_ptr<PenData> penData;
    CBrush* brush = nullptr;
    std::shared_ptr<BrushData> brushData;
    CFont* font = nullptr;
    std::shared_ptr<FontData> fontData;
    CBitmap* bitmap = nullptr;
    std::shared_ptr<BitmapData> bitmapData;
    CPalette* palette = nullptr;
    std::shared_ptr<PaletteData> paletteData;

    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    UINT textAlign = TA_LEFT | TA_TOP;
    CPoint brushOrg;
    int charExtra = 0;

    int mapMode = MM_TEXT;
    CPoint windowOrg;
    CPoint viewportOrg;
    CSize windowExt{1, 1};
    CSize viewportExt{1, 1};

    CPoint currentPos;
    // Position in the pen's dash pattern, carried from one line to the next.
    int styleOffset = 0;
    // Device coordinates; nullptr: no clip region.
    cairo_region_t* clip = nullptr;
};

// The default objects of a new DC.
CBitmap* DefaultBitmap();

// A pixel of an 8 x 8 hatch pattern.
bool HatchBit(int hatch, int x, int y);

// Dash pattern of a styled pen: lengths of on and off runs, starting with on; empty for solid pens.
struct DashPattern {
    int count = 0;
    int lengths[6] = {};
    int total = 0;
};
DashPattern GetDashPattern(UINT style, bool geometric);

// Adds a rectangle with elliptic corners of radii rx, ry (cut to half the sides) as a closed sub-path.
void RoundRectSubPath(cairo_t* cr, double l, double t, double r, double b, double rx, double ry);

// Nearest palette index by squared distance.
int NearestIndex(const PALETTEENTRY* entries, int count, std::uint32_t pixel);

} // namespace gfx

// The DC's sources reach its members through this one friend.
class CDCAccess {
public:
    static gfx::DCState& State(CDC& dc) { return *dc.m_state; }
    static const gfx::DCState& State(const CDC& dc) { return *dc.m_state; }
    // The bitmap a memory DC draws into (its pixels can be read); nullptr for other DCs.
    static gfx::BitmapData* Raster(const CDC& dc);
    static bool IsMemory(const CDC& dc) { return dc.m_kind == CDC::Kind::Memory; }
    static bool IsMono(const CDC& dc);
    // Starts a cairo drawing in device coordinates with the clip region applied; End finishes it.
    static cairo_t* Begin(CDC& dc);
    static void End(CDC& dc);
    static double ScaleX(const CDC& dc);
    static double ScaleY(const CDC& dc);
    static void ToDevice(const CDC& dc, double x, double y, double* dx, double* dy);
    static CPoint ToDevice(const CDC& dc, CPoint p);
    static CRect ToDevice(const CDC& dc, const CRect& r);
    // The device area that drawing may touch: the device's bounds cut to the clip region's extents.
    static CRect VisibleBounds(const CDC& dc);
    static bool Visible(const CDC& dc, int x, int y);
    // Adds the clip region's rectangles to the path and clips to them.
    static void ApplyClip(const CDC& dc, cairo_t* cr);
};
