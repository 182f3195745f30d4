/*
 * Draws a named shape in a swatch colour into a bitmap and wraps it in a picture object, which may
 * then go through a studio dialog. CreateButtonShapeObject is the full path: DrawButtonShape picks
 * key colour and size, draws at the origin and places the object at the point, and
 * OpenRolloverStudio then takes the object over. Bevel colours come from a stepwise brightness
 * search with grey defaults behind it. The studios are reached through one shared pointer, which
 * has to be set before a dialog can open.
 */
#include "editor/view/ButtonShapes.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/GraphicObject.h"

#include "platform/core/UserPrompts.h"
#include "platform/gfx/DC.h"

#include <memory>

namespace {

// Not owned and not deleted here, so whoever installs the studios must remove them with nullptr
// before destroying them.
IButtonStudios* g_studios = nullptr;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

int Sum(COLORREF color) {
    return GetRValue(color) + GetGValue(color) + GetBValue(color);
}

// One pass of the shade search: the colours met while brightening (or darkening) a one-pixel picture step
// by step, until the sum of the channels passes the limit.
std::vector<COLORREF> StepShades(COLORREF color, int step, int limit, BOOL lighter) {
    std::vector<COLORREF> shades;
    CImageBitmap pixel;
    if (pixel.Create(0, 1, 1, 24, 1, nullptr, 0) != imaging::kSuccess ||
        pixel.Fill(color) != imaging::kSuccess)
        return shades;
    // The same pixel is changed again in each round, so the shades add up step by step. The cap of
    // 100 ends the loop even if the limit is not reached.
    for (int i = 0; i < 100; ++i) {
        if (pixel.ChangeBrightness(lighter ? step : -step) != imaging::kSuccess)
            break;
        const COLORREF shade = pixel.GetPixelColor(0, 0) & 0xFFFFFF;
        // The limit is an average per channel: 204 means a channel sum of 612. The shade that
        // reaches it is not kept.
        if (lighter ? Sum(shade) >= 3 * limit : Sum(shade) <= 3 * limit)
            break;
        shades.push_back(shade);
    }
    return shades;
}

// Smaller steps and a limit further out until more than two shades are found.
std::vector<COLORREF> FindShades(COLORREF color, BOOL lighter) {
    int step = 150;
    int limit = lighter ? 204 : 51;
    for (;;) {
        std::vector<COLORREF> shades = StepShades(color, step, limit, lighter);
        if (shades.size() > 2)
            return shades;
        // The step runs 150, 112, 84, 63, 47, 35, 26, 19; the next value, 14, ends the search with
        // an empty list. The lighter limit climbs 204, 229, 242 and so on towards 255, the darker
        // one falls 51, 25, 12 towards 0.
        step = step * 3 / 4;
        limit = lighter ? limit + (255 - limit) / 2 : limit / 2;
        if (step < 15)
            return {};
    }
}

// The bitmap's pixels from the point outwards, as far as the border colour (four neighbours), take the
// fill colour.
void FloodFillToBorder(CDC& dc, CPoint start, CSize size, COLORREF border, COLORREF fill) {
    // Drawn pixels hold the nearest colour the device has, so the border must be converted the
    // same way before it is compared.
    border = dc.GetNearestColor(border);
    std::vector<char> seen(static_cast<size_t>(size.cx) * size.cy, 0);
    std::vector<CPoint> pending{start};
    while (!pending.empty()) {
        const CPoint p = pending.back();
        pending.pop_back();
        // Neighbours are pushed unchecked, so this test must come before seen is indexed.
        if (p.x < 0 || p.y < 0 || p.x >= size.cx || p.y >= size.cy)
            continue;
        char& mark = seen[static_cast<size_t>(p.y) * size.cx + p.x];
        // The mark stops a filled pixel from being handled again when the fill differs from the
        // border colour, so the loop ends.
        if (mark || (dc.GetPixel(p.x, p.y) & 0xFFFFFF) == border)
            continue;
        mark = 1;
        dc.SetPixel(p.x, p.y, fill);
        pending.push_back(CPoint(p.x + 1, p.y));
        pending.push_back(CPoint(p.x - 1, p.y));
        pending.push_back(CPoint(p.x, p.y + 1));
        pending.push_back(CPoint(p.x, p.y - 1));
    }
}

void DrawBevel(CDC& dc, CRect rect, COLORREF color) {
    dc.FillSolidRect(rect, color);
    const BevelShades shades = GetBevelShades(color);
    // Three one-pixel frames, each inside the one before; Draw3dRect takes the top and left colour
    // first, then the bottom and right one.
    for (int ring = 0; ring < 3; ++ring) {
        dc.Draw3dRect(&rect, shades.light[ring], shades.dark[ring]);
        rect.DeflateRect(1, 1);
    }
}

} // namespace

void SetButtonStudios(IButtonStudios* studios) {
    g_studios = studios;
}

IButtonStudios* GetButtonStudios() {
    return g_studios;
}

CTolvekObj* OpenRolloverStudio(CTolvekObj* object) {
    CTolvekObj* made = nullptr;
    // With no studios installed the result is IDCANCEL, so the object is deleted and null
    // returned. The caller must not use its old pointer after this call, only the returned one.
    const int result = g_studios ? g_studios->RunRolloverStudio(object, made) : IDCANCEL;
    if (result == 0) {
        delete made;
        return object;
    }
    delete object;
    if (result == IDOK)
        return made;
    delete made;
    return nullptr;
}

CTolvekObj* OpenButtonStudio(CTolvekObj* object, COLORREF color) {
    CTolvekObj* made = nullptr;
    if (!g_studios || g_studios->RunButtonStudio(object, color, made) != IDOK) {
        delete made;
        return nullptr;
    }
    return made;
}

COLORREF GetShapeKeyColor(const char* shape, COLORREF color) {
    // Has to come before the general rule, which also catches black. In each case the key differs
    // from the shape's colour.
    if (color == kBlack && shape && CString(shape).CompareNoCase("OVAL") == 0)
        return RGB(230, 0, 0);
    // A shape in the key colour itself would vanish entirely: it takes pure red as its key instead.
    return color == kWhite || color == kBlack || color == RGB(20, 0, 0) ? RGB(255, 0, 0) : RGB(20, 0, 0);
}

CSize GetShapeSize(const CContentType& type) {
    return type.IsKind(1) ? CSize(100, 25) : CSize(100, 100);
}

std::vector<COLORREF> FindHighlightShades(COLORREF color) {
    return FindShades(color, TRUE);
}

std::vector<COLORREF> FindShadowShades(COLORREF color) {
    return FindShades(color, FALSE);
}

BevelShades GetBevelShades(COLORREF color) {
    static const COLORREF kLight[3] = {kWhite, RGB(0xCC, 0xCC, 0xCC), RGB(0x99, 0x99, 0x99)};
    static const COLORREF kDark[3] = {kBlack, RGB(0x33, 0x33, 0x33), RGB(0x66, 0x66, 0x66)};
    const std::vector<COLORREF> light = FindHighlightShades(color);
    const std::vector<COLORREF> dark = FindShadowShades(color);
    BevelShades shades;
    for (size_t ring = 0; ring < 3; ++ring) {
        // Read from the end, so ring 0 gets the shade furthest from the colour: of four shades,
        // rings 0, 1 and 2 take indexes 3, 2 and 1. FindShades returns either more than two shades
        // or none, so the defaults replace a whole side.
        shades.light[ring] = light.size() > ring ? light[light.size() - 1 - ring] : kLight[ring];
        shades.dark[ring] = dark.size() > ring ? dark[dark.size() - 1 - ring] : kDark[ring];
    }
    return shades;
}

CGraphicObject* DrawButtonShape(const CContentType& type, const char* shapeName, COLORREF color,
                                CPoint point) {
    const CString shape(shapeName ? shapeName : "");
    auto is = [&](const char* name) { return shape.CompareNoCase(name) == 0; };
    const COLORREF key = GetShapeKeyColor(shape, color);
    const CSize size = GetShapeSize(type);
    CRect rect(CPoint(0, 0), size);

    CDC screen;
    CDC dc;
    CBitmap bitmap;
    // The bitmap is made compatible with the screen, because a new memory DC holds a monochrome
    // bitmap and would give a monochrome one.
    if (!screen.CreateScreenDC() || !dc.CreateCompatibleDC(nullptr) ||
        !bitmap.CreateCompatibleBitmap(&screen, size.cx, size.cy))
        return nullptr;
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    if (!oldBitmap)
        return nullptr;

    BOOL transparent = FALSE;
    BOOL drawn = TRUE;
    if (is("OUTLINEFILLET") || is("FILLET") || is("OUTLINEROUNDED") || is("ROUNDED")) {
        dc.FillSolidRect(rect, key);
        transparent = TRUE;
        CPen pen(PS_SOLID, 1, color);
        CPen* oldPen = dc.SelectObject(&pen);
        // With the null brush RoundRect draws only the outline, leaving the inside to the flood
        // fill.
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        const int corner = is("OUTLINEFILLET") || is("FILLET") ? 6 : 25;
        dc.RoundRect(rect.left, rect.top, rect.right, rect.bottom, corner, corner);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        const BOOL outline = is("OUTLINEFILLET") || is("OUTLINEROUNDED");
        FloodFillToBorder(dc, rect.CenterPoint(), size, color, outline ? kWhite : color);
    } else if (is("OUTLINEFLAT")) {
        dc.FillSolidRect(rect, kWhite);
        dc.Draw3dRect(&rect, color, color);
    } else if (is("OVAL")) {
        dc.FillSolidRect(rect, key);
        transparent = TRUE;
        CPen pen;
        CBrush brush;
        if (!pen.CreatePen(PS_INSIDEFRAME, 1, color) || !brush.CreateSolidBrush(color)) {
            // No return here: the bitmap still has to be taken out of the DC below.
            drawn = FALSE;
        } else {
            CPen* oldPen = dc.SelectObject(&pen);
            CBrush* oldBrush = dc.SelectObject(&brush);
            dc.Ellipse(rect);
            dc.SelectObject(oldPen);
            dc.SelectObject(oldBrush);
        }
    } else if (is("3D") || is("3DROLLOVER")) {
        DrawBevel(dc, rect, color);
    } else {
        dc.FillSolidRect(rect, color);
    }
    // The bitmap is deselected before its pixels are read, as GDI requires for GetDIBits and for
    // selecting it into another DC.
    dc.SelectObject(oldBitmap);
    if (!drawn)
        return nullptr;

    // Drawing used a rectangle at the origin; only the object is placed at the point.
    rect.OffsetRect(point);
    auto object = std::make_unique<CGraphicObject>(rect);
    if (object->SetImageFromBitmap(&bitmap) != 0)
        return nullptr;
    if (transparent) {
        object->SetTransparency(1);
        object->SetTransparentColor(key);
    }
    return object.release();
}

CTolvekObj* CreateButtonShapeObject(const CContentType& type, const char* shape, COLORREF color, CPoint point,
                                    BOOL rollover) {
    CGraphicObject* object = DrawButtonShape(type, shape, color, point);
    if (!object)
        return nullptr;
    // The studio takes over the picture, so it is not deleted here. Null can thus mean a cancelled
    // dialog as well as a failed drawing.
    if (rollover || (shape && CString(shape).CompareNoCase("3DROLLOVER") == 0))
        return OpenRolloverStudio(object);
    return object;
}
