/*
 * Creates, describes and releases pens, brushes, fonts, bitmaps, palettes and regions. Apart from
 * regions, which own a cairo region directly, each object holds its contents in a shared m_data;
 * the creating methods refuse to run while something is held, so DeleteObject must come before
 * creating again. Bitmap pixels are kept as 32-bit cairo pixels whatever depth the bitmap reports,
 * and are converted only when raw bits are read or written. Curved and polygonal regions are drawn
 * into a mask and gathered from its pixel runs. Stock objects are built once, with the same
 * creating methods, and shared by all callers.
 */
#include "platform/gfx/GdiObjects.h"

#include "platform/gfx/DCInternal.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace gfx {

// The depth is only recorded, as the surface has 32 bits per pixel in every case. Width and height
// stay set even when no surface could be made, so users ask Valid() before they touch rows.
BitmapData::BitmapData(int w, int h, int bpp) : width(w), height(h), bitsPixel(bpp) {
    // The limit of 32767 is also the largest side that cairo's image surfaces take.
    if (w <= 0 || h <= 0 || w > 32767 || h > 32767)
        return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    // On failure cairo hands back a surface in an error state, not a null pointer, so the status
    // has to be asked.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return;
    }
    // New bitmaps are black, as the window system makes them.
    cairo_surface_flush(s);
    std::memset(cairo_image_surface_get_data(s), 0,
                static_cast<size_t>(cairo_image_surface_get_stride(s)) * static_cast<size_t>(h));
    // cairo needs a flush before its memory is touched directly and this call afterwards, or it
    // may go on using older contents.
    cairo_surface_mark_dirty(s);
    surface = s;
}

// Lays a surface over the caller's pixels without copying them, so that memory must outlive the
// result. Failure gives an object without a surface and with size 0 by 0, never a null pointer.
std::shared_ptr<BitmapData> BitmapData::Wrap(std::uint32_t* pixels, int w, int h) {
    // A zero size makes the constructor return early, which gives an empty shell to fill in below.
    auto d = std::make_shared<BitmapData>(0, 0, 32);
    // The rows must be packed without gaps; cairo's stride of -1 for a width it cannot handle
    // fails the same test.
    if (!pixels || w <= 0 || h <= 0 || cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, w) != w * 4)
        return d;
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                             CAIRO_FORMAT_RGB24, w, h, w * 4);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return d;
    }
    d->surface = s;
    d->width = w;
    d->height = h;
    return d;
}

BitmapData::~BitmapData() {
    // Drops the surface only. Pixels passed to Wrap still belong to the caller.
    if (surface)
        cairo_surface_destroy(surface);
}

// Needs a surface and a y inside it, as neither is checked. The step between rows is cairo's
// stride in bytes, applied before the pointer is taken as pixels.
std::uint32_t* BitmapData::Row(int y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                            static_cast<ptrdiff_t>(y) *
                                                cairo_image_surface_get_stride(surface));
}

int BitmapData::Stride() const {
    // Counted in pixels, so it can be added to the pointer that Row returns.
    return cairo_image_surface_get_stride(surface) / 4;
}

// Tells whether a pixel of the repeating 8 by 8 hatch tile is drawn.
bool HatchBit(int hatch, int x, int y) {
    // Masking also works for negative coordinates: -1 becomes 7, so the pattern runs on unbroken
    // across the origin.
    x &= 7;
    y &= 7;
    switch (hatch) {
    case HS_HORIZONTAL:
        return y == 7;
    case HS_VERTICAL:
        return x == 7;
    case HS_FDIAGONAL:
        return x == y;
    case HS_BDIAGONAL:
        return x + y == 7;
    case HS_CROSS:
        return x == 7 || y == 7;
    case HS_DIAGCROSS:
        return x == y || x + y == 7;
    default:
        // An unknown hatch sets every pixel, which amounts to a solid fill.
        return true;
    }
}

// Lengths alternate between drawn and skipped, and total is the length of one full repeat. The
// cosmetic dash-dot gives 9, 6, 3, 6 and a total of 24.
DashPattern GetDashPattern(UINT style, bool geometric) {
    DashPattern d;
    auto set = [&d](std::initializer_list<int> runs) {
        for (int r : runs) {
            d.lengths[d.count++] = r;
            d.total += r;
        }
    };
    // The mask removes the pen type, cap and join bits, which share the same word as the style.
    switch (style & PS_STYLE_MASK) {
    case PS_DASH:
        geometric ? set({3, 1}) : set({18, 6});
        break;
    case PS_DOT:
        geometric ? set({1, 1}) : set({3, 3});
        break;
    case PS_DASHDOT:
        geometric ? set({3, 1, 1, 1}) : set({9, 6, 3, 6});
        break;
    case PS_DASHDOTDOT:
        geometric ? set({3, 1, 1, 1, 1, 1}) : set({9, 3, 3, 3, 3, 3});
        break;
    case PS_ALTERNATE:
        set({1, 1});
        break;
    // Solid, null and unknown styles add no runs.
    default:
        break;
    }
    return d;
}

// Picks the entry with the smallest squared distance over red, green and blue. The pixel has red
// in bits 16 to 23, unlike a COLORREF. With no entries the result is still 0, so callers have to
// rule out an empty palette.
int NearestIndex(const PALETTEENTRY* entries, int count, std::uint32_t pixel) {
    int r = static_cast<int>((pixel >> 16) & 0xFF), g = static_cast<int>((pixel >> 8) & 0xFF),
        b = static_cast<int>(pixel & 0xFF);
    int best = 0;
    // Negative means that nothing has been measured yet, so the first entry is taken whatever its
    // distance.
    long bestDist = -1;
    for (int i = 0; i < count; ++i) {
        long dr = entries[i].peRed - r, dg = entries[i].peGreen - g, db = entries[i].peBlue - b;
        long dist = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index among equally near entries.
        if (bestDist < 0 || dist < bestDist) {
            bestDist = dist;
            best = i;
            if (dist == 0)
                break;
        }
    }
    return best;
}

} // namespace gfx

// Stock objects live for the whole program.
CGdiObject* CGdiObject::GetStockObject(int index) {
    struct Stock {
        CBrush brushes[5];
        CBrush nullBrush;
        CPen whitePen, blackPen, nullPen;
        CFont fonts[8];
        CPalette palette;
        Stock() {
            // The order follows the stock numbers from WHITE_BRUSH to BLACK_BRUSH, because the
            // lookup below uses the number itself as the array index.
            const COLORREF greys[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                       RGB(64, 64, 64), RGB(0, 0, 0)};
            for (int i = 0; i < 5; ++i)
                brushes[i].CreateSolidBrush(greys[i]);
            LOGBRUSH lb{BS_NULL, 0, 0};
            nullBrush.CreateBrushIndirect(&lb);
            whitePen.CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
            blackPen.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
            nullPen.CreatePen(PS_NULL, 0, 0);
            auto font = [](CFont& f, int height, int weight, BYTE pitch, const char* face) {
                // Starts zeroed, so copying at most LF_FACESIZE - 1 characters leaves the name
                // terminated.
                LOGFONT lf{};
                lf.lfHeight = height;
                lf.lfWeight = weight;
                lf.lfCharSet = DEFAULT_CHARSET;
                lf.lfPitchAndFamily = pitch;
                std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
                f.CreateFontIndirect(&lf);
            };
            font(fonts[0], 12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Liberation Mono");   // OEM_FIXED_FONT
            font(fonts[1], 13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Liberation Mono");   // ANSI_FIXED_FONT
            font(fonts[2], 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "Liberation Sans"); // ANSI_VAR_FONT
            font(fonts[3], 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "Liberation Sans");   // SYSTEM_FONT
            font(fonts[4], 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "Liberation Sans"); // DEVICE_DEFAULT_FONT
            // Slot 5 is passed over: counted from OEM_FIXED_FONT it would be the number of the
            // default palette, which is not a font.
            font(fonts[6], 16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Liberation Mono"); // SYSTEM_FIXED_FONT
            // A negative height means the height of the characters rather than of the whole cell.
            font(fonts[7], -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "Liberation Sans"); // DEFAULT_GUI_FONT
            // The default palette: the twenty static colours.
            static const BYTE statics[20][3] = {
                {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
                {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
                {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
                {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
            // LOGPALETTE ends in an array declared with one entry, so the further entries need
            // room behind it. CreatePalette copies them, and the buffer can go afterwards.
            std::vector<BYTE> buf(sizeof(LOGPALETTE) + 20 * sizeof(PALETTEENTRY));
            auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
            lp->palVersion = 0x300;
            lp->palNumEntries = 20;
            for (int i = 0; i < 20; ++i)
                lp->palPalEntry[i] = {statics[i][0], statics[i][1], statics[i][2], 0};
            palette.CreatePalette(lp);
        }
    };
    // Built on the first call and never deleted, so the pointers handed out stay valid even while
    // other static objects are torn down. Callers share these objects and do not own them.
    static Stock* stock = new Stock;
    switch (index) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
        return &stock->brushes[index];
    case NULL_BRUSH:
        return &stock->nullBrush;
    case WHITE_PEN:
        return &stock->whitePen;
    case BLACK_PEN:
        return &stock->blackPen;
    case NULL_PEN:
        return &stock->nullPen;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        // The numbers run on from OEM_FIXED_FONT, which is 10: SYSTEM_FONT, 13, picks slot 3.
        return &stock->fonts[index - OEM_FIXED_FONT];
    case SYSTEM_FIXED_FONT:
        return &stock->fonts[6];
    case DEFAULT_GUI_FONT:
        return &stock->fonts[7];
    case DEFAULT_PALETTE:
        return &stock->palette;
    default:
        // An unknown number gives null, which CBrush::CreateStockObject turns into a failure.
        return nullptr;
    }
}

// Pens.

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    // An object that already holds a pen is left as it is and the call fails.
    if (m_data)
        return FALSE;
    auto d = std::make_shared<gfx::PenData>();
    d->style = static_cast<UINT>(style);
    // Negative widths are taken as zero.
    d->width = width < 0 ? 0 : width;
    // Keeps the three colour bytes and drops the top byte, where a COLORREF can carry palette
    // flags.
    d->color = color & 0xFFFFFF;
    m_data = std::move(d);
    return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* logPen) {
    // Only the x part of the width point counts; GetLogPen accordingly reports y as 0.
    return logPen && CreatePen(static_cast<int>(logPen->lopnStyle), logPen->lopnWidth.x, logPen->lopnColor);
}

// Returns the number of bytes filled in, or 0 when there is no pen or no place to write it.
int CPen::GetLogPen(LOGPEN* logPen) const {
    if (!m_data || !logPen)
        return 0;
    logPen->lopnStyle = m_data->style;
    logPen->lopnWidth = CPoint(m_data->width, 0);
    logPen->lopnColor = m_data->color;
    return sizeof(LOGPEN);
}

BOOL CPen::DeleteObject() {
    BOOL had = m_data != nullptr;
    // Gives up this object's share only; the data lives on for as long as another holder keeps it.
    // The result tells whether there was anything to release.
    m_data.reset();
    return had;
}

// Brushes.

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    if (m_data)
        return FALSE;
    auto d = std::make_shared<gfx::BrushData>();
    d->style = BS_SOLID;
    d->color = color & 0xFFFFFF;
    m_data = std::move(d);
    return TRUE;
}

BOOL CBrush::CreateHatchBrush(int hatchIndex, COLORREF color) {
    // The range test admits just the six hatches that HatchBit draws, so its solid fallback is not
    // reached from here.
    if (m_data || hatchIndex < HS_HORIZONTAL || hatchIndex > HS_DIAGCROSS)
        return FALSE;
    auto d = std::make_shared<gfx::BrushData>();
    d->style = BS_HATCHED;
    d->color = color & 0xFFFFFF;
    d->hatch = hatchIndex;
    m_data = std::move(d);
    return TRUE;
}

// Takes a copy of the pixels, so the bitmap can be changed or deleted afterwards without altering
// the brush.
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
    if (m_data || !bitmap || !bitmap->Data() || !bitmap->Data()->Valid())
        return FALSE;
    const auto& src = bitmap->Data();
    auto copy = std::make_shared<gfx::BitmapData>(src->width, src->height, src->bitsPixel);
    if (!copy->Valid())
        return FALSE;
    // Drawing that cairo still holds back has to reach the memory before the rows are read.
    cairo_surface_flush(src->surface);
    // Copied row by row, because each surface has its own stride and only the width is sure to
    // match.
    for (int y = 0; y < src->height; ++y)
        std::memcpy(copy->Row(y), src->Row(y), static_cast<size_t>(src->width) * 4);
    cairo_surface_mark_dirty(copy->surface);
    auto d = std::make_shared<gfx::BrushData>();
    d->style = BS_PATTERN;
    d->pattern = std::move(copy);
    m_data = std::move(d);
    return TRUE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush) {
    if (!logBrush || m_data)
        return FALSE;
    switch (logBrush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(logBrush->lbColor);
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(logBrush->lbHatch), logBrush->lbColor);
    // A null brush still holds data, so it counts as created and a further create call on it
    // fails.
    case BS_NULL: {
        auto d = std::make_shared<gfx::BrushData>();
        d->style = BS_NULL;
        m_data = std::move(d);
        return TRUE;
    }
    // Pattern styles end here; a pattern brush is made from a bitmap through CreatePatternBrush.
    default:
        return FALSE;
    }
}

BOOL CBrush::CreateStockObject(int index) {
    // A number that belongs to a pen, font or palette fails the cast and gives null, just as an
    // unknown number does.
    auto* stock = dynamic_cast<CBrush*>(CGdiObject::GetStockObject(index));
    if (!stock || m_data)
        return FALSE;
    // Shares the stock brush's data instead of copying it. DeleteObject on this brush then leaves
    // the stock brush intact.
    m_data = stock->m_data;
    return TRUE;
}

// For a pattern brush the style is reported, but the bitmap itself is not handed out.
int CBrush::GetLogBrush(LOGBRUSH* logBrush) const {
    if (!m_data || !logBrush)
        return 0;
    logBrush->lbStyle = m_data->style;
    logBrush->lbColor = m_data->color;
    logBrush->lbHatch = static_cast<std::uintptr_t>(m_data->hatch);
    return sizeof(LOGBRUSH);
}

BOOL CBrush::DeleteObject() {
    BOOL had = m_data != nullptr;
    m_data.reset();
    return had;
}

// Fonts.

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
    if (!logFont || m_data)
        return FALSE;
    auto d = std::make_shared<gfx::FontData>();
    d->lf = *logFont;
    // The caller's name may fill the whole field, so the last character is forced to be the
    // terminator.
    d->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    m_data = std::move(d);
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const char* faceName) {
    // Gathers the arguments into a LOGFONT and leaves the checks to CreateFontIndirect. A null
    // face name leaves the name empty.
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// The size is in tenths of a point, and a point is 1/72 inch, hence the 720: 120 at 96 dots per
// inch gives 16, stored as -16 to mean character height.
BOOL CFont::CreatePointFont(int pointSize, const char* faceName, CDC* dc) {
    // Without a device context a resolution of 96 dots per inch is assumed.
    int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    LOGFONT lf{};
    lf.lfHeight = -static_cast<LONG>(std::lround(pointSize * dpi / 720.0));
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* logFont) const {
    if (!m_data || !logFont)
        return 0;
    *logFont = m_data->lf;
    return sizeof(LOGFONT);
}

BOOL CFont::DeleteObject() {
    BOOL had = m_data != nullptr;
    m_data.reset();
    return had;
}

// Bitmaps.

namespace {

// Reads pixel x of a packed row at the given depth and returns it as 0x00RRGGBB. XrgbToDdbPixel is
// the way back, and the two must agree on each layout.
std::uint32_t DdbPixelToXrgb(const BYTE* row, int x, int bpp) {
    switch (bpp) {
    case 1:
        return (row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFFu : 0u;
    case 8: {
        // 3-3-2 colours, widened by repeating their bits.
        BYTE v = row[x];
        std::uint32_t r = (v >> 5) & 7, g = (v >> 2) & 7, b = v & 3;
        // A red of 5, bits 101, becomes 10110110, or 182. The top bits are the original ones, so
        // writing the pixel back gives the same byte.
        r = (r << 5) | (r << 2) | (r >> 1);
        g = (g << 5) | (g << 2) | (g >> 1);
        b = (b << 6) | (b << 4) | (b << 2) | b;
        return (r << 16) | (g << 8) | b;
    }
    case 16: {
        std::uint32_t v = static_cast<std::uint32_t>(row[2 * x] | (row[2 * x + 1] << 8));
        // Green has six bits here. This is 5-6-5, not the 5-5-5 that a 16-bit DIB without masks
        // uses.
        std::uint32_t r = (v >> 11) & 0x1F, g = (v >> 5) & 0x3F, b = v & 0x1F;
        r = (r << 3) | (r >> 2);
        g = (g << 2) | (g >> 4);
        b = (b << 3) | (b >> 2);
        return (r << 16) | (g << 8) | b;
    }
    case 24:
        return static_cast<std::uint32_t>(row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16));
    default:
        // The fourth byte is not read, so the top byte of the result is 0.
        return static_cast<std::uint32_t>(row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16));
    }
}

void XrgbToDdbPixel(BYTE* row, int x, int bpp, std::uint32_t p) {
    BYTE r = static_cast<BYTE>(p >> 16), g = static_cast<BYTE>(p >> 8), b = static_cast<BYTE>(p);
    switch (bpp) {
    case 1:
        // Each colour other than pure black turns white. The bit is set or cleared on its own, so
        // the seven neighbours in the byte keep their values.
        if (p & 0xFFFFFF)
            row[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
        else
            row[x >> 3] &= static_cast<BYTE>(~(0x80 >> (x & 7)));
        break;
    case 8:
        // Keeps the top three bits of red and green and the top two of blue: white gives 0xE0,
        // 0x1C and 3, together 0xFF.
        row[x] = static_cast<BYTE>((r & 0xE0) | ((g >> 3) & 0x1C) | (b >> 6));
        break;
    case 16: {
        unsigned v = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
        row[2 * x] = static_cast<BYTE>(v);
        row[2 * x + 1] = static_cast<BYTE>(v >> 8);
        break;
    }
    case 24:
        row[3 * x] = b;
        row[3 * x + 1] = g;
        row[3 * x + 2] = r;
        break;
    default:
        row[4 * x] = b;
        row[4 * x + 1] = g;
        row[4 * x + 2] = r;
        row[4 * x + 3] = 0;
        break;
    }
}

// Depths such as 4 must be turned away here, since both converters would treat them as 32 bits in
// their default branch.
bool SupportedDdbDepth(UINT bpp) {
    return bpp == 1 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

} // namespace

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (m_data || planes != 1 || !SupportedDdbDepth(bitsPerPixel))
        return FALSE;
    auto d = std::make_shared<gfx::BitmapData>(width, height, static_cast<int>(bitsPerPixel));
    if (!d->Valid())
        return FALSE;
    // Stored before the bits are set, because SetBitmapBits works on m_data.
    m_data = std::move(d);
    // The caller's buffer must hold height rows of WidthBytes each, as the count passed on is
    // worked out and not supplied.
    if (bits)
        SetBitmapBits(static_cast<DWORD>(WidthBytes(width, static_cast<int>(bitsPerPixel)) * height), bits);
    return TRUE;
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* bitmap) {
    if (!bitmap)
        return FALSE;
    // The structure's own bmWidthBytes is not passed on; rows are taken to be as long as
    // WidthBytes says.
    return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel,
                        bitmap->bmBits);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    // Compatible with a memory DC means like the bitmap it holds: monochrome while it holds its
    // default bitmap.
    UINT bpp = dc && CDCAccess::IsMemory(*dc) && CDCAccess::IsMono(*dc) ? 1 : 32;
    return CreateBitmap(width, height, 1, bpp, nullptr);
}

int CBitmap::GetBitmap(BITMAP* bitmap) const {
    if (!m_data || !bitmap)
        return 0;
    bitmap->bmType = 0;
    bitmap->bmWidth = m_data->width;
    bitmap->bmHeight = m_data->height;
    bitmap->bmWidthBytes = WidthBytes(m_data->width, m_data->bitsPixel);
    bitmap->bmPlanes = 1;
    bitmap->bmBitsPixel = static_cast<WORD>(m_data->bitsPixel);
    // The pixels are not stored at the reported depth, so there is no pointer to give;
    // GetBitmapBits makes a converted copy.
    bitmap->bmBits = nullptr;
    return sizeof(BITMAP);
}

// Converts one row at a time and copies as many bytes as the count allows, cutting the last row if
// need be. With 4-byte rows and a count of 10 it writes 4, 4 and 2.
DWORD CBitmap::GetBitmapBits(DWORD count, void* bits) const {
    if (!m_data || !m_data->Valid() || !bits)
        return 0;
    auto* d = m_data.get();
    cairo_surface_flush(d->surface);
    LONG wb = WidthBytes(d->width, d->bitsPixel);
    BYTE* out = static_cast<BYTE*>(bits);
    DWORD done = 0;
    std::vector<BYTE> row(static_cast<size_t>(wb));
    for (int y = 0; y < d->height && done < count; ++y) {
        // Clearing the row makes its padding bytes come out as zero instead of leftovers.
        std::fill(row.begin(), row.end(), 0);
        const std::uint32_t* src = d->Row(y);
        for (int x = 0; x < d->width; ++x)
            XrgbToDdbPixel(row.data(), x, d->bitsPixel, src[x] & 0xFFFFFF);
        DWORD n = std::min<DWORD>(static_cast<DWORD>(wb), count - done);
        std::memcpy(out + done, row.data(), n);
        done += n;
    }
    return done;
}

// Takes whole rows only, unlike GetBitmapBits: with 4-byte rows and a count of 10 it stores two
// rows and returns 8. Rows beyond the data keep their pixels.
DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits) {
    if (!m_data || !m_data->Valid() || !bits)
        return 0;
    auto* d = m_data.get();
    LONG wb = WidthBytes(d->width, d->bitsPixel);
    const BYTE* in = static_cast<const BYTE*>(bits);
    cairo_surface_flush(d->surface);
    DWORD done = 0;
    for (int y = 0; y < d->height && done + static_cast<DWORD>(wb) <= count; ++y) {
        std::uint32_t* dst = d->Row(y);
        for (int x = 0; x < d->width; ++x)
            dst[x] = DdbPixelToXrgb(in + done, x, d->bitsPixel);
        done += static_cast<DWORD>(wb);
    }
    // Tells cairo that the pixels changed behind its back, the counterpart of the flush above.
    cairo_surface_mark_dirty(d->surface);
    return done;
}

CSize CBitmap::GetSize() const {
    return m_data ? CSize(m_data->width, m_data->height) : CSize();
}

BOOL CBitmap::DeleteObject() {
    BOOL had = m_data != nullptr;
    m_data.reset();
    return had;
}

// Palettes.

BOOL CPalette::CreatePalette(const LOGPALETTE* logPalette) {
    if (!logPalette || m_data || logPalette->palNumEntries == 0)
        return FALSE;
    auto d = std::make_shared<gfx::PaletteData>();
    // The entries are copied, so the caller may free its structure. There must really be
    // palNumEntries of them behind it, as nothing here can check that.
    d->entries.assign(logPalette->palPalEntry, logPalette->palPalEntry + logPalette->palNumEntries);
    m_data = std::move(d);
    return TRUE;
}

BOOL CPalette::CreateHalftonePalette(CDC*) {
    if (m_data)
        return FALSE;
    auto d = std::make_shared<gfx::PaletteData>();
    // Gives 216 colours in steps of 51, with a colour at index 36r + 6g + b, the same order as the
    // start of the 8-bit table in DefaultDibPalette.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                d->entries.push_back(
                    {static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51), 0});
    m_data = std::move(d);
    return TRUE;
}

UINT CPalette::GetEntryCount() const {
    return m_data ? static_cast<UINT>(m_data->entries.size()) : 0;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const {
    if (!m_data || !entries)
        return 0;
    UINT n = 0;
    // Stops at the end of the palette: with 20 entries, a start of 18 and a count of 5, two are
    // copied and 2 is returned.
    for (; n < count && start + n < m_data->entries.size(); ++n)
        entries[n] = m_data->entries[start + n];
    return n;
}

UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries) {
    if (!m_data || !entries)
        return 0;
    UINT n = 0;
    // Overwrites existing entries and never adds any; ResizePalette is the way to make room.
    for (; n < count && start + n < m_data->entries.size(); ++n)
        m_data->entries[start + n] = entries[n];
    return n;
}

UINT CPalette::GetNearestPaletteIndex(COLORREF color) const {
    if (!m_data || m_data->entries.empty())
        return CLR_INVALID;
    // The colour is converted first, because NearestIndex expects pixel order and not COLORREF
    // order.
    return static_cast<UINT>(gfx::NearestIndex(
        m_data->entries.data(), static_cast<int>(m_data->entries.size()), gfx::ToPixel(color)));
}

BOOL CPalette::ResizePalette(UINT entries) {
    if (!m_data || entries == 0)
        return FALSE;
    // Growing keeps the present entries and adds black ones; shrinking cuts off the tail.
    m_data->entries.resize(entries, PALETTEENTRY{0, 0, 0, 0});
    return TRUE;
}

BOOL CPalette::DeleteObject() {
    BOOL had = m_data != nullptr;
    m_data.reset();
    return had;
}

// Regions.

namespace {

// Rasterises a path (built in device coordinates by the callback) into rectangles, one run at a time.
template <class Build>
cairo_region_t* RasterRegion(const CRect& bounds, Build build, cairo_fill_rule_t rule) {
    // The result is always a new region that the caller owns. It stays empty when the bounds are
    // empty or the mask cannot be made.
    cairo_region_t* region = cairo_region_create();
    if (bounds.IsRectEmpty())
        return region;
    int w = bounds.Width(), h = bounds.Height();
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(mask);
        return region;
    }
    cairo_t* cr = cairo_create(mask);
    // Without smoothing a pixel is either fully in or fully out, so the test against 128 below is
    // clear-cut.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, rule);
    // Moves the corner of the bounds to mask pixel 0,0, so the callback can draw in its own
    // coordinates and the mask need only be as large as the shape.
    cairo_translate(cr, -bounds.left, -bounds.top);
    build(cr);
    cairo_fill(cr);
    cairo_destroy(cr);
    // The drawing must have reached the mask's memory before its bytes are read.
    cairo_surface_flush(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    int stride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
        int x = 0;
        while (x < w) {
            // Skips the gap, then measures the run after it. With bounds.left at 10 and pixels 2
            // to 4 set, start is 2 and the rectangle begins at 12 with width 3.
            while (x < w && row[x] < 128)
                ++x;
            int start = x;
            while (x < w && row[x] >= 128)
                ++x;
            // A gap that reaches the right edge leaves no run, and nothing is added.
            if (x > start) {
                cairo_rectangle_int_t r{bounds.left + start, bounds.top + y, x - start, 1};
                cairo_region_union_rectangle(region, &r);
            }
        }
    }
    cairo_surface_destroy(mask);
    return region;
}

void EllipsePath(cairo_t* cr, double left, double top, double right, double bottom) {
    double cx = (left + right) / 2, cy = (top + bottom) / 2, rx = (right - left) / 2, ry = (bottom - top) / 2;
    // A scale of zero would put the cairo context into an error state and spoil the later calls,
    // so a flat ellipse adds nothing.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Undoes the move and scale only. The path is not part of the saved state, so the ellipse
    // remains for the caller to fill.
    cairo_restore(cr);
}

} // namespace

CRgn::~CRgn() {
    DeleteObject();
}

// Takes over ownership: the previous region is released, and the caller must not destroy the one
// it passed in.
void CRgn::Attach(cairo_region_t* region) {
    DeleteObject();
    m_region = region;
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    if (m_region)
        return FALSE;
    CRect r(left, top, right, bottom);
    // Swapped corners are put in order first, so the width and height below are not negative.
    r.NormalizeRect();
    cairo_rectangle_int_t rect{r.left, r.top, r.Width(), r.Height()};
    // A rectangle without area still succeeds and gives an empty region, which Complexity reports
    // as NULLREGION and not as ERROR.
    m_region = r.IsRectEmpty() ? cairo_region_create() : cairo_region_create_rectangle(&rect);
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const CRect* rect) {
    return rect && CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom) {
    if (m_region)
        return FALSE;
    CRect r(left, top, right, bottom);
    r.NormalizeRect();
    // The lambda draws from the ordered rectangle, not from the raw arguments, which may be
    // swapped.
    m_region = RasterRegion(
        r, [&](cairo_t* cr) { EllipsePath(cr, r.left, r.top, r.right, r.bottom); }, CAIRO_FILL_RULE_WINDING);
    return TRUE;
}

BOOL CRgn::CreateEllipticRgnIndirect(const CRect* rect) {
    return rect && CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    if (m_region)
        return FALSE;
    CRect r(left, top, right, bottom);
    r.NormalizeRect();
    // The arguments are full ellipse sizes, so they are halved, and each radius is capped at half
    // the side: an ellipse width of 40 on a rectangle 30 wide gives 15, not 20.
    double rx = std::min(std::abs(ellipseWidth) / 2.0, r.Width() / 2.0);
    double ry = std::min(std::abs(ellipseHeight) / 2.0, r.Height() / 2.0);
    m_region = RasterRegion(
        r,
        [&](cairo_t* cr) { gfx::RoundRectSubPath(cr, r.left, r.top, r.right, r.bottom, rx, ry); },
        CAIRO_FILL_RULE_WINDING);
    return TRUE;
}

BOOL CRgn::CreatePolygonRgn(const CPoint* points, int count, int polyFillMode) {
    // One polygon is passed as a list of length one, so the checks are all made by the other
    // method.
    return CreatePolyPolygonRgn(points, &count, 1, polyFillMode);
}

BOOL CRgn::CreatePolyPolygonRgn(const CPoint* points, const int* counts, int polygons, int polyFillMode) {
    if (m_region || !points || !counts || polygons <= 0)
        return FALSE;
    CRect bounds;
    bool first = true;
    int total = 0;
    // The counts are checked before any point is read, since their sum says how many points the
    // caller has supplied.
    for (int p = 0; p < polygons; ++p) {
        if (counts[p] < 0)
            return FALSE;
        total += counts[p];
    }
    for (int i = 0; i < total; ++i) {
        // The first point sets the bounds; starting from a default rectangle would wrongly draw in
        // the origin.
        if (first) {
            bounds = CRect(points[i].x, points[i].y, points[i].x, points[i].y);
            first = false;
        }
        bounds.left = std::min(bounds.left, points[i].x);
        bounds.top = std::min(bounds.top, points[i].y);
        bounds.right = std::max(bounds.right, points[i].x);
        bounds.bottom = std::max(bounds.bottom, points[i].y);
    }
    // All polygons go into a single path, so the fill mode also decides about overlaps: with
    // even-odd, a polygon inside another cuts a hole.
    m_region = RasterRegion(
        bounds,
        [&](cairo_t* cr) {
            int k = 0;
            for (int p = 0; p < polygons; ++p) {
                // Fewer than three points enclose no area. They are still stepped over, or the
                // next polygon would start at the wrong point: counts of 4, 2 and 3 put the third
                // at index 6.
                if (counts[p] < 3) {
                    k += counts[p];
                    continue;
                }
                cairo_move_to(cr, points[k].x, points[k].y);
                for (int i = 1; i < counts[p]; ++i)
                    cairo_line_to(cr, points[k + i].x, points[k + i].y);
                cairo_close_path(cr);
                k += counts[p];
            }
        },
        polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    return TRUE;
}

// Sorts the region by its number of rectangles; the methods that change a region return this as
// their result.
int CRgn::Complexity() const {
    if (!m_region)
        return ERROR;
    int n = cairo_region_num_rectangles(m_region);
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CRgn::CombineRgn(const CRgn* rgn1, const CRgn* rgn2, int combineMode) {
    if (!rgn1 || !rgn1->m_region)
        return ERROR;
    // Copying needs no second region, so it alone may leave it out.
    if (combineMode != RGN_COPY && (!rgn2 || !rgn2->m_region))
        return ERROR;
    // Works on a copy, so this object may itself be one of the two sources; its old region is
    // released only in Attach, after both have been read.
    cairo_region_t* result = cairo_region_copy(rgn1->m_region);
    switch (combineMode) {
    case RGN_AND:
        cairo_region_intersect(result, rgn2->m_region);
        break;
    case RGN_OR:
        cairo_region_union(result, rgn2->m_region);
        break;
    case RGN_XOR:
        cairo_region_xor(result, rgn2->m_region);
        break;
    case RGN_DIFF:
        // The order matters here: what remains is the part of the first region outside the second.
        cairo_region_subtract(result, rgn2->m_region);
        break;
    case RGN_COPY:
        break;
    default:
        // The copy is not attached yet and has to be freed here; this object keeps the region it
        // had.
        cairo_region_destroy(result);
        return ERROR;
    }
    Attach(result);
    return Complexity();
}

int CRgn::CopyRgn(const CRgn* source) {
    if (!source || !source->m_region)
        return ERROR;
    // The copy is made before Attach releases the old region, so copying a region onto itself
    // works.
    Attach(cairo_region_copy(source->m_region));
    return Complexity();
}

void CRgn::SetRectRgn(int left, int top, int right, int bottom) {
    // CreateRectRgn refuses while a region is held, so the old one has to go first.
    DeleteObject();
    CreateRectRgn(left, top, right, bottom);
}

int CRgn::OffsetRgn(int dx, int dy) {
    if (!m_region)
        return ERROR;
    cairo_region_translate(m_region, dx, dy);
    return Complexity();
}

int CRgn::GetRgnBox(CRect* rect) const {
    if (!m_region || !rect)
        return ERROR;
    cairo_rectangle_int_t r;
    cairo_region_get_extents(m_region, &r);
    *rect = CRect(r.x, r.y, r.x + r.width, r.y + r.height);
    return Complexity();
}

BOOL CRgn::PtInRegion(int x, int y) const {
    return m_region && cairo_region_contains_point(m_region, x, y);
}

// A partial overlap is enough; the rectangle need not lie wholly inside. One without area never
// counts as inside.
BOOL CRgn::RectInRegion(const CRect* rect) const {
    if (!m_region || !rect)
        return FALSE;
    CRect r = *rect;
    r.NormalizeRect();
    if (r.IsRectEmpty())
        return FALSE;
    cairo_rectangle_int_t cr{r.left, r.top, r.Width(), r.Height()};
    return cairo_region_contains_rectangle(m_region, &cr) != CAIRO_REGION_OVERLAP_OUT;
}

BOOL CRgn::EqualRgn(const CRgn* other) const {
    // Two objects that both lack a region are not equal; an empty region on each side is.
    return m_region && other && other->m_region && cairo_region_equal(m_region, other->m_region);
}

std::vector<CRect> CRgn::GetRects() const {
    std::vector<CRect> out;
    if (!m_region)
        return out;
    int n = cairo_region_num_rectangles(m_region);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(m_region, i, &r);
        // cairo gives a corner and a size, while CRect wants right and bottom edges, which lie
        // just outside the area.
        out.emplace_back(r.x, r.y, r.x + r.width, r.y + r.height);
    }
    return out;
}

BOOL CRgn::DeleteObject() {
    if (!m_region)
        return FALSE;
    cairo_region_destroy(m_region);
    // Cleared so that the create methods work again and the destructor does not release the region
    // a second time.
    m_region = nullptr;
    return TRUE;
}
