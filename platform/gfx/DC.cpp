/*
 * Draws lines, shapes, regions and pixels for four kinds of device: memory bitmap, screen, PDF
 * file and a cairo context borrowed from the caller. A DC is given one device at a time and must
 * release it before taking another. Drawing settings live in one state object that can be saved
 * and restored as a stack, and coordinates pass from logical to device units before painting. Some
 * operations go through cairo and others write bitmap rows directly, so surfaces are flushed
 * before such access and marked dirty after writing.
 */
#include "platform/gfx/DC.h"

#include "platform/gfx/DCInternal.h"

#include "platform/core/SafeSaveFile.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>

using gfx::BitmapData;
using gfx::DCState;

// Display description.

namespace {
// Each value is atomic by itself; width and height are stored one after the other, not as a pair.
std::atomic<int> g_displayBits{32};
std::atomic<int> g_displayWidth{1920};
std::atomic<int> g_displayHeight{1080};
std::atomic<int> g_displayDpi{96};
} // namespace

int CDisplaySettings::GetBitsPerPixel() {
    return g_displayBits;
}
void CDisplaySettings::SetBitsPerPixel(int bits) {
    g_displayBits = bits;
}
CSize CDisplaySettings::GetSize() {
    return {g_displayWidth, g_displayHeight};
}
void CDisplaySettings::SetSize(CSize size) {
    g_displayWidth = size.cx;
    g_displayHeight = size.cy;
}
int CDisplaySettings::GetDpi() {
    return g_displayDpi;
}
void CDisplaySettings::SetDpi(int dpi) {
    // Zero or a negative value falls back to 96, because GetDeviceCaps divides by the resolution
    // to work out millimetres.
    g_displayDpi = dpi > 0 ? dpi : 96;
}

// State.

namespace gfx {

// Gives the one-pixel monochrome bitmap that a fresh memory DC holds. It is built on first use and
// never deleted, so DCs still alive while statics are being destroyed can go on pointing at it.
CBitmap* DefaultBitmap() {
    static CBitmap* bitmap = [] {
        auto* b = new CBitmap;
        b->CreateBitmap(1, 1, 1, 1, nullptr);
        return b;
    }();
    return bitmap;
}

// Starts from stock objects, so drawing works before anything is selected. Each object is kept
// twice: the raw pointer is what a later SelectObject hands back, while the drawing code reads the
// data handle beside it.
DCState::DCState() {
    pen = static_cast<CPen*>(CGdiObject::GetStockObject(BLACK_PEN));
    penData = pen->Data();
    brush = static_cast<CBrush*>(CGdiObject::GetStockObject(WHITE_BRUSH));
    brushData = brush->Data();
    font = static_cast<CFont*>(CGdiObject::GetStockObject(SYSTEM_FONT));
    fontData = font->Data();
    palette = static_cast<CPalette*>(CGdiObject::GetStockObject(DEFAULT_PALETTE));
    paletteData = palette->Data();
}

// The clip region needs a copy of its own: both states destroy their region, and sharing one would
// free it twice. A field added to the state must be listed here too, or SaveDC would lose its
// value.
DCState::DCState(const DCState& o)
    : pen(o.pen), penData(o.penData), brush(o.brush), brushData(o.brushData), font(o.font),
      fontData(o.fontData), bitmap(o.bitmap), bitmapData(o.bitmapData), palette(o.palette),
      paletteData(o.paletteData), textColor(o.textColor), bkColor(o.bkColor), bkMode(o.bkMode), rop2(o.rop2),
      stretchMode(o.stretchMode), polyFillMode(o.polyFillMode), textAlign(o.textAlign), brushOrg(o.brushOrg),
      charExtra(o.charExtra), mapMode(o.mapMode), windowOrg(o.windowOrg), viewportOrg(o.viewportOrg),
      windowExt(o.windowExt), viewportExt(o.viewportExt), currentPos(o.currentPos),
      styleOffset(o.styleOffset), clip(o.clip ? cairo_region_copy(o.clip) : nullptr) {}

DCState::~DCState() {
    if (clip)
        cairo_region_destroy(clip);
}

} // namespace gfx

// Access for the DC's sources.

BitmapData* CDCAccess::Raster(const CDC& dc) {
    // Yields the pixels for direct access, or null when the DC is not a memory DC or its bitmap
    // has none. Callers use that null to choose between writing rows and drawing through cairo.
    if (dc.m_kind != CDC::Kind::Memory)
        return nullptr;
    BitmapData* d = dc.m_state->bitmapData.get();
    return d && d->Valid() ? d : nullptr;
}

bool CDCAccess::IsMono(const CDC& dc) {
    BitmapData* d = Raster(dc);
    return d && d->bitsPixel == 1;
}

// Adds the clip rectangles, held in device pixels, to the context's clip as one path. It discards
// the current path, so it must run before the shape is built.
void CDCAccess::ApplyClip(const CDC& dc, cairo_t* cr) {
    cairo_region_t* clip = dc.m_state->clip;
    if (!clip)
        return;
    cairo_new_path(cr);
    int n = cairo_region_num_rectangles(clip);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(clip, i, &r);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    // A region without rectangles hides everything, unlike a null region, which sets no limit.
    if (n == 0)
        cairo_rectangle(cr, 0, 0, 0, 0);
    cairo_clip(cr);
}

// Opens a drawing bracket that End must close, since the saved cairo state is what later removes
// the clip and settings made here. Null means the DC has no context, and there is then nothing to
// close.
cairo_t* CDCAccess::Begin(CDC& dc) {
    cairo_t* cr = dc.m_cr;
    if (!cr)
        return nullptr;
    cairo_save(cr);
    // Shapes arrive already converted to device units, so a leftover matrix would transform them a
    // second time. A borrowed context keeps the matrix its owner set.
    if (dc.m_kind != CDC::Kind::External)
        cairo_identity_matrix(cr);
    cairo_new_path(cr);
    ApplyClip(dc, cr);
    // Without antialiasing a memory bitmap receives the source colour itself and no blended edge
    // pixels; the other devices get smooth edges.
    cairo_set_antialias(cr, dc.m_kind == CDC::Kind::Memory ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    return cr;
}

// Drops the clip and settings that Begin made, then lets pending cairo output reach the bitmap
// before its rows are read.
void CDCAccess::End(CDC& dc) {
    cairo_t* cr = dc.m_cr;
    if (!cr)
        return;
    cairo_restore(cr);
    if (BitmapData* d = Raster(dc)) {
        cairo_surface_flush(d->surface);
        if (d->bitsPixel == 1) {
            // A monochrome bitmap keeps only black and white.
            for (int y = 0; y < d->height; ++y) {
                std::uint32_t* row = d->Row(y);
                for (int x = 0; x < d->width; ++x)
                    row[x] = gfx::ToMono(row[x]);
            }
            // Cairo may keep cached data about the surface, so it has to be told that the rows
            // were changed directly.
            cairo_surface_mark_dirty(d->surface);
        }
    }
}

// Device units per logical unit, negative when the axis is flipped; a zero window extent gives 1
// instead of a division by zero.
double CDCAccess::ScaleX(const CDC& dc) {
    const DCState& s = *dc.m_state;
    return s.windowExt.cx ? static_cast<double>(s.viewportExt.cx) / s.windowExt.cx : 1.0;
}

double CDCAccess::ScaleY(const CDC& dc) {
    const DCState& s = *dc.m_state;
    return s.windowExt.cy ? static_cast<double>(s.viewportExt.cy) / s.windowExt.cy : 1.0;
}

void CDCAccess::ToDevice(const CDC& dc, double x, double y, double* dx, double* dy) {
    // With window origin 10, scale 2 and viewport origin 5, logical 13 becomes (13 - 10) * 2 + 5 =
    // 11.
    const DCState& s = *dc.m_state;
    *dx = (x - s.windowOrg.x) * ScaleX(dc) + s.viewportOrg.x;
    *dy = (y - s.windowOrg.y) * ScaleY(dc) + s.viewportOrg.y;
}

// Halves are rounded upwards, so -0.5 becomes 0 and 0.5 becomes 1. Rounding away from zero would
// give -1 and 1 and leave a gap in the pixel grid at the origin.
CPoint CDCAccess::ToDevice(const CDC& dc, CPoint p) {
    double x, y;
    ToDevice(dc, p.x, p.y, &x, &y);
    return {static_cast<LONG>(std::floor(x + 0.5)), static_cast<LONG>(std::floor(y + 0.5))};
}

// Converts the two corners without reordering them: a negative scale can leave top below bottom,
// so callers that need an ordered rectangle normalise the result.
CRect CDCAccess::ToDevice(const CDC& dc, const CRect& r) {
    return CRect(ToDevice(dc, r.TopLeft()), ToDevice(dc, r.BottomRight()));
}

CRect CDCAccess::VisibleBounds(const CDC& dc) {
    CRect bounds(0, 0, dc.m_deviceSize.cx, dc.m_deviceSize.cy);
    // A borrowed context is not limited to its nominal size, so its bounds are very large. Their
    // width, 2 * 0x3FFFFFFF = 0x7FFFFFFE, still fits a signed 32-bit integer.
    if (dc.m_kind == CDC::Kind::External)
        bounds = CRect(-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF);
    if (cairo_region_t* clip = dc.m_state->clip) {
        cairo_rectangle_int_t e;
        cairo_region_get_extents(clip, &e);
        bounds &= CRect(e.x, e.y, e.x + e.width, e.y + e.height);
    }
    return bounds;
}

bool CDCAccess::Visible(const CDC& dc, int x, int y) {
    if (x < 0 || y < 0 || x >= dc.m_deviceSize.cx || y >= dc.m_deviceSize.cy)
        return dc.m_kind == CDC::Kind::External;
    cairo_region_t* clip = dc.m_state->clip;
    return !clip || cairo_region_contains_point(clip, x, y);
}

// Devices.

CDC::CDC() : m_state(std::make_unique<DCState>()) {}

CDC::~CDC() {
    DeleteDC();
}

// Returns the settings to their defaults and forgets the saved stack, so a reused DC inherits
// nothing from its previous device.
void CDC::ResetState() {
    m_state = std::make_unique<DCState>();
    m_saved.clear();
}

// Ties the cairo context to the selected bitmap. It must run whenever a memory DC's bitmap
// changes, or drawing would go on into the old surface; a bitmap without pixels leaves the DC with
// no context and size zero.
void CDC::BindSurface() {
    if (m_kind != Kind::Memory)
        return;
    if (m_cr && m_ownCairo)
        cairo_destroy(m_cr);
    m_cr = nullptr;
    BitmapData* d = m_state->bitmapData.get();
    if (!d || !d->Valid()) {
        m_deviceSize = CSize();
        return;
    }
    m_cr = cairo_create(d->surface);
    m_ownCairo = true;
    m_deviceSize = CSize(d->width, d->height);
}

// The given DC is ignored, as a memory DC answers for the display settings. The kind is set before
// BindSurface, which does nothing for other kinds.
BOOL CDC::CreateCompatibleDC(CDC*) {
    if (m_kind != Kind::None)
        return FALSE;
    ResetState();
    m_kind = Kind::Memory;
    m_state->bitmap = gfx::DefaultBitmap();
    m_state->bitmapData = m_state->bitmap->Data();
    BindSurface();
    return TRUE;
}

BOOL CDC::CreateScreenDC() {
    if (m_kind != Kind::None)
        return FALSE;
    ResetState();
    // The one-pixel surface just gives the DC a working context. The size it reports comes from
    // the display settings, and drawing outside that pixel has no effect.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    m_cr = cairo_create(s);
    // The context holds its own reference, so the surface lives until the context is destroyed.
    cairo_surface_destroy(s);
    m_ownCairo = true;
    m_kind = Kind::Screen;
    m_deviceSize = CDisplaySettings::GetSize();
    return TRUE;
}

namespace {
// Cairo's C code calls this with the file as its closure. An exception must not unwind through
// that code, so a failed write becomes a status, which the surface then reports.
cairo_status_t WriteToFile(void* file, const unsigned char* data, unsigned int length) {
    try {
        static_cast<CFile*>(file)->Write(data, length);
    } catch (const CFileException&) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

BOOL CDC::CreatePdf(const char* path, double widthPoints, double heightPoints) {
    if (m_kind != Kind::None || !path || !*path || widthPoints <= 0 || heightPoints <= 0)
        return FALSE;
    auto file = std::make_unique<CSafeSaveFile>();
    if (!file->Create(path))
        return FALSE;
    // The surface writes through this raw pointer until it is finished, so the file must outlive
    // it. Moving the unique_ptr into m_pdfFile below does not change the address.
    cairo_surface_t* s =
        cairo_pdf_surface_create_for_stream(WriteToFile, file.get(), widthPoints, heightPoints);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return FALSE;
    }
    ResetState();
    m_cr = cairo_create(s);
    cairo_surface_destroy(s);
    m_ownCairo = true;
    m_kind = Kind::Pdf;
    m_bPrinting = TRUE;
    m_pdfFile = std::move(file);
    m_pdfAborted = false;
    // PDF space is measured in points, so one device unit is one point: a width of 595.28 is
    // reported as 595.
    m_deviceSize =
        CSize(static_cast<LONG>(std::lround(widthPoints)), static_cast<LONG>(std::lround(heightPoints)));
    return TRUE;
}

// Borrows the caller's context, which must stay alive until DetachCairo or DeleteDC; neither of
// them destroys it.
BOOL CDC::AttachCairo(cairo_t* cr, int width, int height, int bitsPerPixel) {
    if (m_kind != Kind::None || !cr)
        return FALSE;
    ResetState();
    m_cr = cr;
    m_ownCairo = false;
    m_kind = Kind::External;
    m_externalBits = bitsPerPixel;
    m_deviceSize = CSize(width, height);
    return TRUE;
}

void CDC::DetachCairo() {
    if (m_kind == Kind::External) {
        m_cr = nullptr;
        m_kind = Kind::None;
        ResetState();
    }
}

// Nothing needs preparing, because cairo has a page ready at the start and again after each
// cairo_show_page.
int CDC::StartPage() {
    return m_kind == Kind::Pdf ? 1 : 0;
}

int CDC::EndPage() {
    if (m_kind != Kind::Pdf)
        return 0;
    cairo_show_page(m_cr);
    // Errors stay set in a cairo context, so a failure in earlier drawing also makes this answer
    // 0.
    return cairo_status(m_cr) == CAIRO_STATUS_SUCCESS ? 1 : 0;
}

int CDC::EndDoc() {
    if (m_kind != Kind::Pdf)
        return 0;
    // Finishing writes the rest of the document through WriteToFile, so it has to come before the
    // status is read and the file is committed. The surface pointer is borrowed from the context
    // and must not be used once that is destroyed.
    cairo_surface_t* s = cairo_get_target(m_cr);
    cairo_surface_finish(s);
    bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && !m_pdfAborted;
    cairo_destroy(m_cr);
    m_cr = nullptr;
    m_kind = Kind::None;
    m_bPrinting = FALSE;
    if (ok) {
        try {
            // Reached when cairo reported no error and the document was not aborted; a commit that
            // fails turns the result into 0 as well.
            m_pdfFile->Commit();
        } catch (const CFileException&) {
            ok = false;
        }
    }
    m_pdfFile.reset(); // an unfinished document takes its temporary with it
    ResetState();
    return ok ? 1 : 0;
}

int CDC::AbortDoc() {
    if (m_kind != Kind::Pdf)
        return 0;
    // The flag makes EndDoc finish the surface and tidy up as usual but leave the file
    // uncommitted.
    m_pdfAborted = true;
    EndDoc();
    return 1;
}

// Releasing a PDF DC ends its document and so commits the file; AbortDoc has to come first when
// the output is unwanted. The destructor takes this path too.
BOOL CDC::DeleteDC() {
    if (m_kind == Kind::None)
        return FALSE;
    if (m_kind == Kind::Pdf)
        return EndDoc() != 0;
    if (m_cr && m_ownCairo)
        cairo_destroy(m_cr);
    m_cr = nullptr;
    m_kind = Kind::None;
    m_deviceSize = CSize();
    ResetState();
    return TRUE;
}

bool CDC::HasPixels() const {
    return CDCAccess::Raster(*this) != nullptr;
}

cairo_t* CDC::GetCairo() {
    return m_cr;
}

CSize CDC::GetDeviceSize() const {
    return m_deviceSize;
}

int CDC::GetDeviceCaps(int index) const {
    int bits = 32;
    int dpi = 96;
    switch (m_kind) {
    case Kind::Memory:
        // A memory DC answers for the device it is compatible with (the display), whatever bitmap it
        // holds; a bitmap compatible with it follows the bitmap it holds (CreateCompatibleBitmap).
    case Kind::Screen:
        bits = CDisplaySettings::GetBitsPerPixel();
        dpi = CDisplaySettings::GetDpi();
        break;
    case Kind::External:
        bits = m_externalBits;
        dpi = CDisplaySettings::GetDpi();
        break;
    case Kind::Pdf:
        bits = 24;
        // Matches the PDF's device unit of one point, 72 to the inch.
        dpi = 72;
        break;
    case Kind::None:
        return 0;
    }
    // Palette behaviour applies from 2 to 8 bits per pixel; one-bit and deeper devices have none.
    bool palette = bits <= 8 && bits > 1 && m_kind != Kind::Pdf;
    switch (index) {
    case DRIVERVERSION:
        return 0x400;
    case TECHNOLOGY:
        return m_kind == Kind::Pdf ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZSIZE:
        // Pixels to millimetres: 1920 pixels at 96 per inch give 1920 * 25.4 / 96 = 508.
        return static_cast<int>(m_deviceSize.cx * 25.4 / dpi);
    case VERTSIZE:
        return static_cast<int>(m_deviceSize.cy * 25.4 / dpi);
    case HORZRES:
    case PHYSICALWIDTH:
        return m_deviceSize.cx;
    case VERTRES:
    case PHYSICALHEIGHT:
        return m_deviceSize.cy;
    case BITSPIXEL:
        return bits;
    case PLANES:
        return 1;
    case NUMCOLORS:
        // Eight bits give 1 << 8 = 256 colours; deeper devices answer -1, as GDI does.
        return bits <= 8 ? (1 << bits) : -1;
    case RASTERCAPS: {
        int caps = RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
                   RC_STRETCHDIB;
        if (palette)
            caps |= RC_PALETTE;
        return caps;
    }
    case LOGPIXELSX:
    case LOGPIXELSY:
        return dpi;
    case SIZEPALETTE:
        return palette ? (1 << bits) : 0;
    case NUMRESERVED:
        return palette ? 20 : 0;
    case COLORRES:
        return bits <= 8 ? 18 : 24;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY:
        return 0;
    default:
        return 0;
    }
}

// Coordinates.

int CDC::SetMapMode(int mode) {
    // The fixed modes set both extents, while the isotropic and anisotropic modes keep the current
    // ones until the extent setters change them. A mode out of range changes nothing and answers
    // 0.
    DCState& s = *m_state;
    int old = s.mapMode;
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    s.mapMode = mode;
    int dpiX = GetDeviceCaps(LOGPIXELSX), dpiY = GetDeviceCaps(LOGPIXELSY);
    // One inch is unitsPerInch logical units and the device's dpi in pixels. The vertical extent
    // is negative because y grows upwards in these modes. In MM_TWIPS at 96 dpi, 1440 units cover
    // 96 pixels, so 15 twips make one pixel.
    auto fixed = [&](int unitsPerInch) {
        s.windowExt = CSize(unitsPerInch, unitsPerInch);
        s.viewportExt = CSize(dpiX, -dpiY);
    };
    switch (mode) {
    case MM_TEXT:
        s.windowExt = s.viewportExt = CSize(1, 1);
        break;
    case MM_LOMETRIC:
        fixed(254);
        break;
    case MM_HIMETRIC:
        fixed(2540);
        break;
    case MM_LOENGLISH:
        fixed(100);
        break;
    case MM_HIENGLISH:
        fixed(1000);
        break;
    case MM_TWIPS:
        fixed(1440);
        break;
    default:
        break;
    }
    return old;
}

int CDC::GetMapMode() const {
    return m_state->mapMode;
}

// Takes effect from the next conversion on. The clip does not move with it, as it is held in
// device pixels.
CPoint CDC::SetWindowOrg(int x, int y) {
    CPoint old = m_state->windowOrg;
    m_state->windowOrg = CPoint(x, y);
    return old;
}
CPoint CDC::GetWindowOrg() const {
    return m_state->windowOrg;
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    CPoint old = m_state->windowOrg;
    m_state->windowOrg.Offset(dx, dy);
    return old;
}
CPoint CDC::SetViewportOrg(int x, int y) {
    CPoint old = m_state->viewportOrg;
    m_state->viewportOrg = CPoint(x, y);
    return old;
}
CPoint CDC::GetViewportOrg() const {
    return m_state->viewportOrg;
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    CPoint old = m_state->viewportOrg;
    m_state->viewportOrg.Offset(dx, dy);
    return old;
}

namespace {
// The isotropic mode keeps one scale for both axes, fitted into the viewport.
void FitIsotropic(DCState& s) {
    // Applies the smaller of the two scales to both axes by shrinking the viewport. A window of
    // 100 by 100 in a viewport of 300 by 200 has scales 3 and 2, so the viewport becomes 200 by
    // 200.
    if (s.mapMode != MM_ISOTROPIC || !s.windowExt.cx || !s.windowExt.cy)
        return;
    double sx = std::abs(static_cast<double>(s.viewportExt.cx) / s.windowExt.cx);
    double sy = std::abs(static_cast<double>(s.viewportExt.cy) / s.windowExt.cy);
    double scale = std::min(sx, sy);
    // The scale carries no sign, so each axis's direction is worked out apart. Once both factors
    // are applied, the viewport extent has the sign it came in with.
    int signX = (s.viewportExt.cx < 0) != (s.windowExt.cx < 0) ? -1 : 1;
    int signY = (s.viewportExt.cy < 0) != (s.windowExt.cy < 0) ? -1 : 1;
    s.viewportExt.cx = static_cast<LONG>(std::lround(signX * scale * std::abs(s.windowExt.cx))) *
                       (s.windowExt.cx < 0 ? -1 : 1);
    s.viewportExt.cy = static_cast<LONG>(std::lround(signY * scale * std::abs(s.windowExt.cy))) *
                       (s.windowExt.cy < 0 ? -1 : 1);
}
} // namespace

CSize CDC::SetWindowExt(int cx, int cy) {
    CSize old = m_state->windowExt;
    // The other modes fix their own extents, and a zero could not be divided by, so such calls are
    // ignored. The old extent is returned in either case.
    if ((m_state->mapMode == MM_ISOTROPIC || m_state->mapMode == MM_ANISOTROPIC) && cx && cy) {
        m_state->windowExt = CSize(cx, cy);
        FitIsotropic(*m_state);
    }
    return old;
}
CSize CDC::GetWindowExt() const {
    return m_state->windowExt;
}
CSize CDC::SetViewportExt(int cx, int cy) {
    CSize old = m_state->viewportExt;
    // In isotropic mode the stored extent may end up smaller than the one asked for, since
    // FitIsotropic trims it right away.
    if ((m_state->mapMode == MM_ISOTROPIC || m_state->mapMode == MM_ANISOTROPIC) && cx && cy) {
        m_state->viewportExt = CSize(cx, cy);
        FitIsotropic(*m_state);
    }
    return old;
}
CSize CDC::GetViewportExt() const {
    return m_state->viewportExt;
}

void CDC::LPtoDP(CPoint* points, int count) const {
    for (int i = 0; points && i < count; ++i)
        points[i] = CDCAccess::ToDevice(*this, points[i]);
}
void CDC::LPtoDP(CRect* rect) const {
    if (rect)
        *rect = CDCAccess::ToDevice(*this, *rect);
}
void CDC::LPtoDP(CSize* size) const {
    if (!size)
        return;
    // A size is scaled without the origins and takes the sign of a flipped axis: a height of 1440
    // in MM_TWIPS at 96 dpi becomes -96.
    size->cx = static_cast<LONG>(std::lround(size->cx * CDCAccess::ScaleX(*this)));
    size->cy = static_cast<LONG>(std::lround(size->cy * CDCAccess::ScaleY(*this)));
}
// Inverse of LPtoDP: removes the viewport origin, divides by the scale and adds the window origin.
// A round trip may not give back the starting value when several logical units share a pixel.
void CDC::DPtoLP(CPoint* points, int count) const {
    const DCState& s = *m_state;
    double sx = CDCAccess::ScaleX(*this), sy = CDCAccess::ScaleY(*this);
    for (int i = 0; points && i < count; ++i) {
        double x = (points[i].x - s.viewportOrg.x) / sx + s.windowOrg.x;
        double y = (points[i].y - s.viewportOrg.y) / sy + s.windowOrg.y;
        points[i] = CPoint(static_cast<LONG>(std::floor(x + 0.5)), static_cast<LONG>(std::floor(y + 0.5)));
    }
}
void CDC::DPtoLP(CRect* rect) const {
    if (!rect)
        return;
    CPoint pts[2] = {rect->TopLeft(), rect->BottomRight()};
    DPtoLP(pts, 2);
    *rect = CRect(pts[0], pts[1]);
}
void CDC::DPtoLP(CSize* size) const {
    if (!size)
        return;
    size->cx = static_cast<LONG>(std::lround(size->cx / CDCAccess::ScaleX(*this)));
    size->cy = static_cast<LONG>(std::lround(size->cy / CDCAccess::ScaleY(*this)));
}

// State.

int CDC::SaveDC() {
    // Pushes a copy of the state and returns its one-based position, which RestoreDC accepts. Zero
    // means that nothing was saved.
    if (m_kind == Kind::None)
        return 0;
    m_saved.push_back(std::make_unique<DCState>(*m_state));
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int savedDC) {
    int n = static_cast<int>(m_saved.size());
    // Negative numbers count back from the newest and positive ones name a level. With three saved
    // states, -1 gives index 2 and 1 gives index 0.
    int index = savedDC < 0 ? n + savedDC : savedDC - 1;
    if (index < 0 || index >= n)
        return FALSE;
    auto bitmapBefore = m_state->bitmapData;
    // The chosen state is moved out, and it and those saved after it leave the stack, so a saved
    // level can be restored just once.
    m_state = std::move(m_saved[static_cast<size_t>(index)]);
    m_saved.resize(static_cast<size_t>(index));
    // The cairo context belongs to one bitmap's surface and is not part of the saved state, so it
    // is rebuilt when the restored state holds another bitmap.
    if (m_state->bitmapData != bitmapBefore)
        BindSurface();
    return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    COLORREF old = m_state->textColor;
    // Keeps the three colour channels and drops any flags in the top byte.
    m_state->textColor = color & 0xFFFFFF;
    return old;
}
COLORREF CDC::GetTextColor() const {
    return m_state->textColor;
}
COLORREF CDC::SetBkColor(COLORREF color) {
    COLORREF old = m_state->bkColor;
    m_state->bkColor = color & 0xFFFFFF;
    return old;
}
COLORREF CDC::GetBkColor() const {
    return m_state->bkColor;
}
int CDC::SetBkMode(int mode) {
    // An unknown mode leaves the setting alone; 0 is no valid mode, so it tells the caller of the
    // refusal.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    int old = m_state->bkMode;
    m_state->bkMode = mode;
    return old;
}
int CDC::GetBkMode() const {
    return m_state->bkMode;
}
int CDC::SetROP2(int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    int old = m_state->rop2;
    m_state->rop2 = mode;
    return old;
}
int CDC::GetROP2() const {
    return m_state->rop2;
}
int CDC::SetStretchBltMode(int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    int old = m_state->stretchMode;
    m_state->stretchMode = mode;
    return old;
}
int CDC::GetStretchBltMode() const {
    return m_state->stretchMode;
}
int CDC::SetPolyFillMode(int mode) {
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    int old = m_state->polyFillMode;
    m_state->polyFillMode = mode;
    return old;
}
int CDC::GetPolyFillMode() const {
    return m_state->polyFillMode;
}
UINT CDC::SetTextAlign(UINT flags) {
    UINT old = m_state->textAlign;
    m_state->textAlign = flags;
    return old;
}
UINT CDC::GetTextAlign() const {
    return m_state->textAlign;
}
// Moves the starting point of hatches and patterns. BrushSource subtracts it from device
// coordinates, so it is in device pixels.
CPoint CDC::SetBrushOrg(int x, int y) {
    CPoint old = m_state->brushOrg;
    m_state->brushOrg = CPoint(x, y);
    return old;
}
CPoint CDC::GetBrushOrg() const {
    return m_state->brushOrg;
}
int CDC::SetTextCharacterExtra(int extra) {
    int old = m_state->charExtra;
    m_state->charExtra = extra;
    return old;
}
int CDC::GetTextCharacterExtra() const {
    return m_state->charExtra;
}

// Objects.

CPen* CDC::SelectObject(CPen* pen) {
    // Returns the previous pen so the caller can put it back, or null when the call is refused.
    // The data handle is taken at this moment, and drawing uses that handle.
    if (!pen || !pen->Data() || m_kind == Kind::None)
        return nullptr;
    CPen* old = m_state->pen;
    m_state->pen = pen;
    m_state->penData = pen->Data();
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (!brush || !brush->Data() || m_kind == Kind::None)
        return nullptr;
    CBrush* old = m_state->brush;
    m_state->brush = brush;
    m_state->brushData = brush->Data();
    return old;
}

CFont* CDC::SelectObject(CFont* font) {
    if (!font || !font->Data() || m_kind == Kind::None)
        return nullptr;
    CFont* old = m_state->font;
    m_state->font = font;
    m_state->fontData = font->Data();
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    if (m_kind != Kind::Memory || !bitmap || !bitmap->Data() || !bitmap->Data()->Valid())
        return nullptr;
    CBitmap* old = m_state->bitmap;
    m_state->bitmap = bitmap;
    m_state->bitmapData = bitmap->Data();
    // Until this runs, the cairo context still draws into the old bitmap.
    BindSurface();
    return old;
}

// Answers the complexity code of the new clip, not a previous object.
int CDC::SelectObject(CRgn* region) {
    return SelectClipRgn(region);
}

// Finds the concrete type at run time and forwards to the matching overload. Null, or a type not
// tried here, selects nothing and gives null.
CGdiObject* CDC::SelectObject(CGdiObject* object) {
    if (auto* p = dynamic_cast<CPen*>(object))
        return SelectObject(p);
    if (auto* b = dynamic_cast<CBrush*>(object))
        return SelectObject(b);
    if (auto* f = dynamic_cast<CFont*>(object))
        return SelectObject(f);
    if (auto* bm = dynamic_cast<CBitmap*>(object))
        return SelectObject(bm);
    if (auto* pal = dynamic_cast<CPalette*>(object))
        return SelectPalette(pal, FALSE);
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) {
    CGdiObject* stock = CGdiObject::GetStockObject(index);
    return stock ? SelectObject(stock) : nullptr;
}

CPen* CDC::GetCurrentPen() const {
    return m_state->pen;
}
CBrush* CDC::GetCurrentBrush() const {
    return m_state->brush;
}
CFont* CDC::GetCurrentFont() const {
    return m_state->font;
}
CBitmap* CDC::GetCurrentBitmap() const {
    return m_kind == Kind::Memory ? m_state->bitmap : nullptr;
}
CPalette* CDC::GetCurrentPalette() const {
    return m_state->palette;
}

// The second argument has no effect.
CPalette* CDC::SelectPalette(CPalette* palette, BOOL) {
    if (!palette || !palette->Data() || m_kind == Kind::None)
        return nullptr;
    CPalette* old = m_state->palette;
    m_state->palette = palette;
    m_state->paletteData = palette->Data();
    return old;
}

// Remaps no colours: it answers the entry count on a palette device and 0 elsewhere.
UINT CDC::RealizePalette() {
    if (!(GetDeviceCaps(RASTERCAPS) & RC_PALETTE) || !m_state->paletteData)
        return 0;
    return static_cast<UINT>(m_state->paletteData->entries.size());
}

COLORREF CDC::GetNearestColor(COLORREF color) const {
    color &= 0xFFFFFF;
    // A monochrome bitmap is tested before the palette, because it can store just black or white
    // whatever depth the display has.
    if (CDCAccess::IsMono(*this))
        return gfx::ToColorRef(gfx::ToMono(gfx::ToPixel(color)));
    if ((GetDeviceCaps(RASTERCAPS) & RC_PALETTE) && m_state->paletteData &&
        !m_state->paletteData->entries.empty()) {
        const auto& e = m_state->paletteData->entries;
        const PALETTEENTRY& p = e[static_cast<size_t>(
            gfx::NearestIndex(e.data(), static_cast<int>(e.size()), gfx::ToPixel(color)))];
        return RGB(p.peRed, p.peGreen, p.peBlue);
    }
    return color;
}

// Drawing of lines and shapes.

namespace {

// The selected pen reduced to what drawing needs, in device units. The defaults describe a solid
// black line one pixel wide.
struct PenInfo {
    bool null = false;
    bool cosmetic = true; // one device pixel wide, styled pixel by pixel
    double width = 1;     // device units
    UINT style = PS_SOLID;
    bool insideFrame = false;
    COLORREF color = 0;
    UINT cap = PS_ENDCAP_ROUND;
    UINT join = PS_JOIN_ROUND;
};

PenInfo GetPenInfo(const CDC& dc) {
    const DCState& s = CDCAccess::State(dc);
    PenInfo info;
    const gfx::PenData* p = s.penData.get();
    if (!p || (p->style & PS_STYLE_MASK) == PS_NULL) {
        info.null = true;
        return info;
    }
    info.style = p->style & PS_STYLE_MASK;
    info.insideFrame = info.style == PS_INSIDEFRAME;
    info.color = p->color;
    info.cap = p->style & PS_ENDCAP_MASK;
    info.join = p->style & PS_JOIN_MASK;
    // The horizontal scale alone sets the thickness, so a line is equally wide in both directions
    // even when the axes are scaled differently.
    double scale = std::abs(CDCAccess::ScaleX(dc));
    double w = p->width * scale;
    // A pen that comes out no wider than one pixel is treated as cosmetic: a width of 3 at scale
    // 0.25 is 0.75 pixels and becomes 1.
    if (p->width <= 1 || w <= 1.0) {
        info.cosmetic = true;
        info.width = 1;
    } else {
        info.cosmetic = false;
        info.width = w;
    }
    return info;
}

// The colour of a brush at a device pixel; false where a hatch leaves the pixel alone.
struct BrushSource {
    const gfx::BrushData* brush = nullptr;
    CPoint origin;
    std::uint32_t bk = 0xFFFFFF;
    bool opaque = true;

    // At dereferences the brush without a test, so callers check this first.
    bool IsNull() const { return !brush || brush->style == BS_NULL; }
    bool IsSolid() const { return brush && brush->style == BS_SOLID; }
    bool At(int x, int y, std::uint32_t* pixel) const {
        switch (brush->style) {
        case BS_SOLID:
            *pixel = gfx::ToPixel(brush->color);
            return true;
        case BS_HATCHED:
            if (gfx::HatchBit(brush->hatch, x - origin.x, y - origin.y)) {
                *pixel = gfx::ToPixel(brush->color);
                return true;
            }
            *pixel = bk;
            // In a hatch gap the background colour is reported either way, and the result says
            // whether to paint it: opaque mode does, transparent mode leaves the pixel alone.
            return opaque;
        case BS_PATTERN: {
            gfx::BitmapData* pat = brush->pattern.get();
            // C++ remainders keep the sign of the dividend, so adding the width and taking the
            // remainder again brings pixels left of the origin into range: -1 with width 8 gives
            // 7.
            int px = ((x - origin.x) % pat->width + pat->width) % pat->width;
            int py = ((y - origin.y) % pat->height + pat->height) % pat->height;
            *pixel = pat->Row(py)[px] & 0xFFFFFF;
            return true;
        }
        default:
            return false;
        }
    }
};

// Captures the settings the brush depends on. It keeps a raw brush pointer, so the result must not
// outlive the brush data.
BrushSource MakeBrushSource(const CDC& dc, const gfx::BrushData* brush) {
    const DCState& s = CDCAccess::State(dc);
    BrushSource src;
    src.brush = brush;
    src.origin = s.brushOrg;
    src.bk = gfx::ToPixel(s.bkColor);
    src.opaque = s.bkMode == OPAQUE;
    return src;
}

void SetSourceColor(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Sets a cairo source that shows the brush; false for the null brush.
bool SetBrushSource(cairo_t* cr, const BrushSource& src) {
    if (src.IsNull())
        return false;
    if (src.IsSolid()) {
        SetSourceColor(cr, src.brush->color);
        return true;
    }
    // Hatches are rendered to an 8 by 8 tile, which joins up when repeated as long as a hatch has
    // that period; patterns use their own size.
    int w = 8, h = 8;
    if (src.brush->style == BS_PATTERN) {
        w = src.brush->pattern->width;
        h = src.brush->pattern->height;
    }
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    int stride = cairo_image_surface_get_stride(tile);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p;
            // The origin is added because At subtracts it, so the tile begins at the brush's own
            // corner. Gaps become fully transparent, and painted pixels get full alpha.
            row[x] = src.At(x + src.origin.x, y + src.origin.y, &p) ? (0xFF000000u | p) : 0u;
        }
    }
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_matrix_t m;
    // A pattern matrix maps drawing coordinates to tile coordinates, hence the minus signs: a
    // pixel at the brush origin reads tile pixel (0, 0).
    cairo_matrix_init_translate(&m, -src.origin.x, -src.origin.y);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(tile);
    return true;
}

using PathBuilder = std::function<void(cairo_t*)>;

// Paints the pixels that a path covers (filled, or stroked with the settings the builder makes)
// with a colour source under the DC's binary raster operation, pixel by pixel.
void PaintCoverage(CDC& dc, const PathBuilder& build, bool stroke,
                   const std::function<bool(int, int, std::uint32_t*)>& colorAt) {
    // Works in three passes: measure the path, render its visible part to a mask, then combine
    // source and destination where the mask is set. The builder runs twice and must produce the
    // same path both times.
    BitmapData* d = CDCAccess::Raster(dc);
    cairo_t* cr = CDCAccess::Begin(dc);
    if (!cr || !d)
        return;
    build(cr);
    double x1, y1, x2, y2;
    if (stroke)
        cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    else
        cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    CDCAccess::End(dc);
    // The box is widened to whole pixels plus one, then cut to the visible bounds, which also
    // keeps the row indexes below inside the bitmap.
    CRect box(static_cast<LONG>(std::floor(x1)), static_cast<LONG>(std::floor(y1)),
              static_cast<LONG>(std::ceil(x2)) + 1, static_cast<LONG>(std::ceil(y2)) + 1);
    box &= CDCAccess::VisibleBounds(dc);
    if (box.IsRectEmpty())
        return;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, box.Width(), box.Height());
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(mask);
        return;
    }
    cairo_t* mc = cairo_create(mask);
    cairo_set_antialias(mc, CAIRO_ANTIALIAS_NONE);
    // Puts device pixel (left, top) at mask pixel (0, 0). It has to precede the clip, whose
    // rectangles are in device coordinates as well.
    cairo_translate(mc, -box.left, -box.top);
    CDCAccess::ApplyClip(dc, mc);
    cairo_set_fill_rule(mc, CDCAccess::State(dc).polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING
                                                                         : CAIRO_FILL_RULE_EVEN_ODD);
    build(mc);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    if (stroke)
        cairo_stroke(mc);
    else
        cairo_fill(mc);
    cairo_destroy(mc);
    cairo_surface_flush(mask);
    const unsigned char* m = cairo_image_surface_get_data(mask);
    int ms = cairo_image_surface_get_stride(mask);
    int rop2 = CDCAccess::State(dc).rop2;
    bool mono = d->bitsPixel == 1;
    cairo_surface_flush(d->surface);
    for (int y = 0; y < box.Height(); ++y) {
        const unsigned char* mrow = m + static_cast<ptrdiff_t>(y) * ms;
        std::uint32_t* row = d->Row(box.top + y);
        for (int x = 0; x < box.Width(); ++x) {
            // With antialiasing off a pixel is either covered or not, so the threshold merely
            // separates the two.
            if (mrow[x] < 128)
                continue;
            std::uint32_t p;
            if (!colorAt(box.left + x, box.top + y, &p))
                continue;
            if (mono)
                p = gfx::ToMono(p);
            std::uint32_t& dst = row[box.left + x];
            // The unused top byte is masked off so that it cannot reach the raster operation.
            dst = gfx::ApplyRop2(rop2, p, dst & 0xFFFFFF);
        }
    }
    cairo_surface_mark_dirty(d->surface);
    cairo_surface_destroy(mask);
}

// Fills a path with the selected brush.
void FillPath(CDC& dc, const PathBuilder& build, const gfx::BrushData* brushData) {
    BrushSource src = MakeBrushSource(dc, brushData);
    if (src.IsNull() || CDCAccess::State(dc).rop2 == R2_NOP)
        return;
    bool raster = CDCAccess::Raster(dc) != nullptr;
    // Cairo paints a solid brush in copy mode by itself. On a bitmap, another raster operation, a
    // hatch or a pattern goes pixel by pixel through PaintCoverage.
    if (raster && (CDCAccess::State(dc).rop2 != R2_COPYPEN || !src.IsSolid())) {
        PaintCoverage(dc, build, false, [&](int x, int y, std::uint32_t* p) { return src.At(x, y, p); });
        return;
    }
    cairo_t* cr = CDCAccess::Begin(dc);
    if (!cr)
        return;
    cairo_set_fill_rule(cr, CDCAccess::State(dc).polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING
                                                                         : CAIRO_FILL_RULE_EVEN_ODD);
    build(cr);
    // Devices without readable pixels can still honour black and white, which do not depend on
    // what lies beneath; other operations paint the brush as if copying.
    int rop2 = CDCAccess::State(dc).rop2;
    if (rop2 == R2_BLACK)
        cairo_set_source_rgb(cr, 0, 0, 0);
    else if (rop2 == R2_WHITE)
        cairo_set_source_rgb(cr, 1, 1, 1);
    else
        SetBrushSource(cr, src);
    cairo_fill(cr);
    CDCAccess::End(dc);
}

void ApplyStrokeSettings(cairo_t* cr, const PenInfo& pen) {
    cairo_set_line_width(cr, pen.width);
    switch (pen.cap) {
    case PS_ENDCAP_SQUARE:
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
        break;
    case PS_ENDCAP_FLAT:
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        break;
    default:
        // Wide pens end round by default, but a round cap on a one-pixel line would reach past its
        // end points.
        cairo_set_line_cap(cr, pen.cosmetic ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
        break;
    }
    switch (pen.join) {
    case PS_JOIN_BEVEL:
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
        break;
    case PS_JOIN_MITER:
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        break;
    default:
        cairo_set_line_join(cr, pen.cosmetic ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
        break;
    }
    gfx::DashPattern dash = gfx::GetDashPattern(pen.style, !pen.cosmetic);
    // Wide pens stretch the dashes along with the line: a length of 3 under a width of 4 becomes
    // 12. The array limits a pattern to six lengths.
    if (dash.count) {
        double lengths[6];
        double unit = pen.cosmetic ? 1.0 : pen.width;
        for (int i = 0; i < dash.count; ++i)
            lengths[i] = dash.lengths[i] * unit;
        cairo_set_dash(cr, lengths, dash.count, 0);
    }
}

// Strokes a path with the selected pen (shapes drawn by cairo: ellipses, wide lines, vector targets).
void StrokePath(CDC& dc, const PathBuilder& build, const PenInfo& pen) {
    const DCState& s = CDCAccess::State(dc);
    if (pen.null || s.rop2 == R2_NOP)
        return;
    // The pen settings travel with the path builder because PaintCoverage runs it on two different
    // contexts, and both need them.
    PathBuilder withPen = [&](cairo_t* cr) {
        ApplyStrokeSettings(cr, pen);
        build(cr);
    };
    if (CDCAccess::Raster(dc) && s.rop2 != R2_COPYPEN) {
        std::uint32_t colour = gfx::ToPixel(pen.color);
        PaintCoverage(dc, withPen, true, [&](int, int, std::uint32_t* p) {
            *p = colour;
            return true;
        });
        return;
    }
    cairo_t* cr = CDCAccess::Begin(dc);
    if (!cr)
        return;
    withPen(cr);
    if (s.rop2 == R2_BLACK)
        cairo_set_source_rgb(cr, 0, 0, 0);
    else if (s.rop2 == R2_WHITE)
        cairo_set_source_rgb(cr, 1, 1, 1);
    else
        SetSourceColor(cr, pen.color);
    cairo_stroke(cr);
    CDCAccess::End(dc);
}

// One-pixel lines drawn pixel by pixel on memory DCs: styled runs, the background colour in the gaps
// when the background mode is opaque, and the binary raster operation on every pixel. The last point
// is left out unless asked for.
void PixelLine(CDC& dc, CPoint a, CPoint b, bool includeLast, const PenInfo& pen) {
    // The bitmap pointer is used unchecked, so this may be called just for a DC with pixels.
    // Callers also flush the surface before and mark it dirty after.
    BitmapData* d = CDCAccess::Raster(dc);
    DCState& s = CDCAccess::State(dc);
    gfx::DashPattern dash = gfx::GetDashPattern(pen.style, false);
    std::uint32_t on = gfx::ToPixel(pen.color), off = gfx::ToPixel(s.bkColor);
    bool mono = d->bitsPixel == 1;
    if (mono) {
        on = gfx::ToMono(on);
        off = gfx::ToMono(off);
    }
    bool paintGaps = s.bkMode == OPAQUE;
    // Integer line stepping, where err balances the two axes and dy is kept negative. From (0, 0)
    // to (3, 1), dx is 3, dy is -1 and err starts at 2; the pixels are (0, 0), (1, 0) and (2, 1),
    // and the end point is left out.
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    int x = a.x, y = a.y;
    int steps = std::max(dx, -dy) + (includeLast ? 1 : 0);
    for (int i = 0; i < steps; ++i) {
        bool isOn = true;
        if (dash.count) {
            // Finds the dash entry this pixel falls in; even entries are drawn and odd ones are
            // gaps. The walk stays inside the array because the position is below the total, which
            // must equal the sum of the lengths.
            int pos = s.styleOffset % dash.total;
            int k = 0;
            while (pos >= dash.lengths[k]) {
                pos -= dash.lengths[k];
                ++k;
            }
            isOn = (k % 2) == 0;
            // Advances on hidden pixels too, so the dashes do not shift when the clip changes, and
            // carries over to the next connected line.
            s.styleOffset = (s.styleOffset + 1) % dash.total;
        }
        if ((isOn || paintGaps) && CDCAccess::Visible(dc, x, y)) {
            std::uint32_t& dst = d->Row(y)[x];
            dst = gfx::ApplyRop2(s.rop2, isOn ? on : off, dst & 0xFFFFFF);
        }
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// A run of connected lines through device points, one pixel wide, on a memory DC.
void PixelPolyline(CDC& dc, const std::vector<CPoint>& pts, bool closed, const PenInfo& pen) {
    BitmapData* d = CDCAccess::Raster(dc);
    if (!d || pts.empty() || CDCAccess::State(dc).rop2 == R2_NOP)
        return;
    cairo_surface_flush(d->surface);
    size_t n = pts.size();
    size_t segments = closed ? n : n - 1;
    // A closed run of one point has a segment of zero steps, so its pixel is drawn here by asking
    // for the last point.
    if (n == 1 && closed) {
        PixelLine(dc, pts[0], pts[0], true, pen);
    }
    for (size_t i = 0; i < segments; ++i) {
        // A segment stops short of its end, where the next one begins, so a shared corner is not
        // painted by both; a second pass would undo an inverting operation. The modulo leads a
        // closed run back to its first point.
        CPoint a = pts[i], b = pts[(i + 1) % n];
        // An open run draws its own last point only where the caller asks (LineTo never does).
        PixelLine(dc, a, b, false, pen);
    }
    cairo_surface_mark_dirty(d->surface);
}

bool UsePixelLines(const CDC& dc, const PenInfo& pen) {
    return pen.cosmetic && !pen.null && CDCAccess::Raster(dc) != nullptr;
}

void DrawPolylineDevice(CDC& dc, const std::vector<CPoint>& pts, bool closed, const PenInfo& pen) {
    if (pen.null || pts.empty())
        return;
    if (UsePixelLines(dc, pen)) {
        PixelPolyline(dc, pts, closed, pen);
        return;
    }
    StrokePath(
        dc,
        [&](cairo_t* cr) {
            // Half a pixel moves the line to pixel centres; on the boundary, a one-pixel stroke
            // would straddle two rows or columns.
            cairo_move_to(cr, pts[0].x + 0.5, pts[0].y + 0.5);
            for (size_t i = 1; i < pts.size(); ++i)
                cairo_line_to(cr, pts[i].x + 0.5, pts[i].y + 0.5);
            if (closed)
                cairo_close_path(cr);
        },
        pen);
}

void EllipseSubPath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A radius of zero would make the scaling matrix singular, which puts a cairo context into a
    // lasting error state.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    // A unit circle under the scaled matrix gives the ellipse. Restoring the matrix before the
    // stroke keeps the pen from being stretched as well.
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// How far the centre line of an outline lies inside the bounding rectangle.
double OutlineInset(const PenInfo& pen) {
    // An inside-frame pen 6 wide moves in by 3, so its outer edge meets the rectangle. Other pens
    // run along the middle of the outermost pixels, and a wide one spills outside.
    return pen.insideFrame && !pen.cosmetic ? pen.width / 2 : 0.5;
}

} // namespace

namespace gfx {

void RoundRectSubPath(cairo_t* cr, double l, double t, double r, double b, double rx, double ry) {
    // Radii are limited to half the side, so opposite corners meet but do not cross: with a width
    // of 10, a radius of 8 becomes 5. Zero or less gives square corners.
    rx = std::min(rx, (r - l) / 2);
    ry = std::min(ry, (b - t) / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, l, t, r - l, b - t);
        return;
    }
    // Adds a quarter ellipse from angle a0. Cairo joins each arc to the end of the previous one
    // with a line, which forms the straight sides.
    auto corner = [&](double cx, double cy, double a0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
        cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    corner(r - rx, t + ry, -M_PI / 2);
    corner(r - rx, b - ry, 0);
    corner(l + rx, b - ry, M_PI / 2);
    corner(l + rx, t + ry, M_PI);
    cairo_close_path(cr);
}

} // namespace gfx

// Restarting the dash pattern here lets the LineTo calls that follow share one continuous run of
// dashes.
CPoint CDC::MoveTo(int x, int y) {
    CPoint old = m_state->currentPos;
    m_state->currentPos = CPoint(x, y);
    m_state->styleOffset = 0;
    return old;
}

CPoint CDC::GetCurrentPosition() const {
    return m_state->currentPos;
}

BOOL CDC::LineTo(int x, int y) {
    if (m_kind == Kind::None)
        return FALSE;
    CPoint from = CDCAccess::ToDevice(*this, m_state->currentPos);
    CPoint to = CDCAccess::ToDevice(*this, CPoint(x, y));
    // The position moves even when a null pen draws nothing, so the next line still starts from
    // this point.
    m_state->currentPos = CPoint(x, y);
    PenInfo pen = GetPenInfo(*this);
    if (pen.null)
        return TRUE;
    if (UsePixelLines(*this, pen)) {
        BitmapData* d = CDCAccess::Raster(*this);
        cairo_surface_flush(d->surface);
        PixelLine(*this, from, to, false, pen);
        cairo_surface_mark_dirty(d->surface);
        return TRUE;
    }
    DrawPolylineDevice(*this, {from, to}, false, pen);
    return TRUE;
}

BOOL CDC::Polyline(const CPoint* points, int count) {
    if (m_kind == Kind::None || !points || count < 2)
        return FALSE;
    std::vector<CPoint> pts;
    for (int i = 0; i < count; ++i)
        pts.push_back(CDCAccess::ToDevice(*this, points[i]));
    // The run starts its own dashes and leaves the current position as it was.
    m_state->styleOffset = 0;
    DrawPolylineDevice(*this, pts, false, GetPenInfo(*this));
    return TRUE;
}

BOOL CDC::Polygon(const CPoint* points, int count) {
    if (m_kind == Kind::None || !points || count < 2)
        return FALSE;
    return PolyPolygon(points, &count, 1);
}

BOOL CDC::PolyPolygon(const CPoint* points, const int* counts, int polygons) {
    if (m_kind == Kind::None || !points || !counts || polygons <= 0)
        return FALSE;
    std::vector<std::vector<CPoint>> polys;
    int k = 0;
    for (int p = 0; p < polygons; ++p) {
        // Counts are checked while the points are gathered, so a bad polygon is refused before
        // anything is drawn.
        if (counts[p] < 2)
            return FALSE;
        std::vector<CPoint> pts;
        for (int i = 0; i < counts[p]; ++i)
            pts.push_back(CDCAccess::ToDevice(*this, points[k + i]));
        k += counts[p];
        polys.push_back(std::move(pts));
    }
    // The polygons share one path, so the fill mode decides on overlaps: under ALTERNATE a polygon
    // inside another becomes a hole.
    FillPath(
        *this,
        [&](cairo_t* cr) {
            for (const auto& pts : polys) {
                cairo_move_to(cr, pts[0].x, pts[0].y);
                for (size_t i = 1; i < pts.size(); ++i)
                    cairo_line_to(cr, pts[i].x, pts[i].y);
                cairo_close_path(cr);
            }
        },
        m_state->brushData.get());
    PenInfo pen = GetPenInfo(*this);
    for (const auto& pts : polys) {
        m_state->styleOffset = 0;
        DrawPolylineDevice(*this, pts, true, pen);
    }
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    if (m_kind == Kind::None)
        return FALSE;
    CRect r = CDCAccess::ToDevice(*this, CRect(left, top, right, bottom));
    r.NormalizeRect();
    PenInfo pen = GetPenInfo(*this);
    // The filled area leaves out the right and bottom edges; the outline covers them.
    if (r.Width() > 1 && r.Height() > 1)
        FillPath(
            *this, [&](cairo_t* cr) { cairo_rectangle(cr, r.left, r.top, r.Width() - 1, r.Height() - 1); },
            m_state->brushData.get());
    if (pen.null || r.IsRectEmpty())
        return TRUE;
    m_state->styleOffset = 0;
    if (UsePixelLines(*this, pen)) {
        // Right and bottom are exclusive, so a rectangle from 0 to 10 has its outline at 0 and 9.
        std::vector<CPoint> pts = {CPoint(r.left, r.top), CPoint(r.right - 1, r.top),
                                   CPoint(r.right - 1, r.bottom - 1), CPoint(r.left, r.bottom - 1)};
        PixelPolyline(*this, pts, true, pen);
        return TRUE;
    }
    double inset = OutlineInset(pen);
    StrokePath(
        *this,
        [&](cairo_t* cr) {
            // The inset comes off both sides, and a pen wider than the rectangle leaves a size of
            // zero instead of a negative one.
            cairo_rectangle(cr, r.left + inset, r.top + inset, std::max(0.0, r.Width() - 2 * inset),
                            std::max(0.0, r.Height() - 2 * inset));
        },
        pen);
    return TRUE;
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    if (m_kind == Kind::None)
        return FALSE;
    CRect r = CDCAccess::ToDevice(*this, CRect(left, top, right, bottom));
    r.NormalizeRect();
    // The arguments are full ellipse axes in logical units, so they are scaled and halved to give
    // radii.
    double rx = std::abs(ellipseWidth * CDCAccess::ScaleX(*this)) / 2;
    double ry = std::abs(ellipseHeight * CDCAccess::ScaleY(*this)) / 2;
    PenInfo pen = GetPenInfo(*this);
    double inset = pen.null ? 0 : OutlineInset(pen);
    FillPath(
        *this,
        [&](cairo_t* cr) {
            gfx::RoundRectSubPath(cr, r.left + inset, r.top + inset, r.right - inset, r.bottom - inset, rx,
                                  ry);
        },
        m_state->brushData.get());
    if (!pen.null)
        StrokePath(
            *this,
            [&](cairo_t* cr) {
                // The outline's centre line lies inside the edge by the inset, so its radii shrink
                // by the same amount.
                gfx::RoundRectSubPath(cr, r.left + inset, r.top + inset, r.right - inset, r.bottom - inset,
                                      rx - inset, ry - inset);
            },
            pen);
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    if (m_kind == Kind::None)
        return FALSE;
    CRect r = CDCAccess::ToDevice(*this, CRect(left, top, right, bottom));
    r.NormalizeRect();
    PenInfo pen = GetPenInfo(*this);
    // Without a pen the fill takes the whole rectangle; with one it stops at the outline's centre
    // line, where the stroke covers its edge.
    double inset = pen.null ? 0 : OutlineInset(pen);
    double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    double rx = r.Width() / 2.0 - inset, ry = r.Height() / 2.0 - inset;
    FillPath(
        *this, [&](cairo_t* cr) { EllipseSubPath(cr, cx, cy, rx, ry); }, m_state->brushData.get());
    if (!pen.null)
        StrokePath(
            *this, [&](cairo_t* cr) { EllipseSubPath(cr, cx, cy, rx, ry); }, pen);
    return TRUE;
}

void CDC::FillRect(const CRect* rect, CBrush* brush) {
    if (!rect || !brush || !brush->Data() || m_kind == Kind::None)
        return;
    CRect r = CDCAccess::ToDevice(*this, *rect);
    if (r.IsRectEmpty())
        return;
    // Fills copy the brush whatever the binary raster operation.
    int rop2 = m_state->rop2;
    // FillPath reads the operation from the state, so it is swapped for the call and put back
    // afterwards.
    m_state->rop2 = R2_COPYPEN;
    FillPath(
        *this, [&](cairo_t* cr) { cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height()); },
        brush->Data().get());
    m_state->rop2 = rop2;
}

void CDC::FillSolidRect(const CRect* rect, COLORREF color) {
    if (!rect || m_kind == Kind::None)
        return;
    CRect r = CDCAccess::ToDevice(*this, *rect);
    r.NormalizeRect();
    if (r.IsRectEmpty())
        return;
    // The colour stays behind as the background colour and so affects later hatches and dashed
    // lines.
    m_state->bkColor = color & 0xFFFFFF;
    if (BitmapData* d = CDCAccess::Raster(*this)) {
        std::uint32_t p = gfx::ToPixel(color);
        if (d->bitsPixel == 1)
            p = gfx::ToMono(p);
        // The rows are written directly, and this intersection keeps the loop inside the bitmap.
        CRect area = r & CDCAccess::VisibleBounds(*this);
        if (area.IsRectEmpty())
            return;
        cairo_surface_flush(d->surface);
        cairo_region_t* clip = m_state->clip;
        for (int y = area.top; y < area.bottom; ++y) {
            std::uint32_t* row = d->Row(y);
            // The area was cut to the clip's extents alone, so a region with several parts still
            // needs a test per pixel.
            for (int x = area.left; x < area.right; ++x)
                if (!clip || cairo_region_contains_point(clip, x, y))
                    row[x] = p;
        }
        cairo_surface_mark_dirty(d->surface);
        return;
    }
    cairo_t* cr = CDCAccess::Begin(*this);
    if (!cr)
        return;
    cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
    SetSourceColor(cr, color);
    cairo_fill(cr);
    CDCAccess::End(*this);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, color);
}

void CDC::FrameRect(const CRect* rect, CBrush* brush) {
    if (!rect || !brush)
        return;
    CRect r = *rect;
    if (r.IsRectEmpty())
        return;
    // Four strips one logical unit thick. They overlap at the corners, which does not show because
    // FillRect copies the brush.
    CRect edges[4] = {
        CRect(r.left, r.top, r.right, r.top + 1), CRect(r.left, r.bottom - 1, r.right, r.bottom),
        CRect(r.left, r.top, r.left + 1, r.bottom), CRect(r.right - 1, r.top, r.right, r.bottom)};
    for (const CRect& e : edges)
        FillRect(&e, brush);
}

void CDC::Draw3dRect(const CRect* rect, COLORREF topLeft, COLORREF bottomRight) {
    if (rect)
        Draw3dRect(rect->left, rect->top, rect->Width(), rect->Height(), topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    // The top and left strips stop one short and leave the top right and bottom left corners to
    // the other colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // The negative width reaches back from the right edge and relies on FillSolidRect to normalise
    // it: with x 0 and cx 10 it covers column 9.
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

void CDC::InvertRect(const CRect* rect) {
    if (rect)
        PatBlt(rect->left, rect->top, rect->Width(), rect->Height(), DSTINVERT);
}

void CDC::DrawFocusRect(const CRect* rect) {
    BitmapData* d = CDCAccess::Raster(*this);
    if (!rect || !d)
        return;
    CRect r = CDCAccess::ToDevice(*this, *rect);
    r.NormalizeRect();
    if (r.IsRectEmpty())
        return;
    cairo_surface_flush(d->surface);
    // Every other pixel of the frame is inverted, so a second call restores it.
    auto flip = [&](int x, int y) {
        // The chequer test uses absolute device coordinates, so the same rectangle picks the same
        // pixels on both calls.
        if (((x + y) & 1) == 0 && CDCAccess::Visible(*this, x, y))
            d->Row(y)[x] ^= 0xFFFFFF;
    };
    for (int x = r.left; x < r.right; ++x) {
        flip(x, r.top);
        // In a frame one pixel high the two rows coincide, and flipping them twice would cancel
        // the drawing.
        if (r.bottom - 1 != r.top)
            flip(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        flip(r.left, y);
        if (r.right - 1 != r.left)
            flip(r.right - 1, y);
    }
    cairo_surface_mark_dirty(d->surface);
}

namespace {
void RegionPath(cairo_t* cr, cairo_region_t* region) {
    // Region rectangles are taken as device pixels, without the logical mapping.
    int n = cairo_region_num_rectangles(region);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
}
} // namespace

BOOL CDC::FillRgn(CRgn* region, CBrush* brush) {
    if (!region || !region->Region() || !brush || !brush->Data() || m_kind == Kind::None)
        return FALSE;
    int rop2 = m_state->rop2;
    m_state->rop2 = R2_COPYPEN;
    FillPath(
        *this, [&](cairo_t* cr) { RegionPath(cr, region->Region()); }, brush->Data().get());
    m_state->rop2 = rop2;
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* region) {
    if (!region || !region->Region() || m_kind == Kind::None)
        return FALSE;
    // Uses the selected brush and, unlike FillRgn, the current raster operation.
    FillPath(
        *this, [&](cairo_t* cr) { RegionPath(cr, region->Region()); }, m_state->brushData.get());
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height) {
    if (!region || !region->Region() || !brush || width <= 0 || height <= 0)
        return FALSE;
    // The frame is the region minus the region shrunk by the given width and height.
    cairo_region_t* inner = cairo_region_copy(region->Region());
    cairo_region_t* moved = cairo_region_copy(region->Region());
    // A pixel stays in inner when those width to either side and height above and below are in the
    // region too. A 10 by 10 square with width 2 and height 1 keeps an inner part of 6 by 8.
    for (auto [dx, dy] :
         {std::pair{width, 0}, std::pair{-width, 0}, std::pair{0, height}, std::pair{0, -height}}) {
        cairo_region_t* t = cairo_region_copy(region->Region());
        cairo_region_translate(t, dx, dy);
        cairo_region_intersect(inner, t);
        cairo_region_destroy(t);
    }
    cairo_region_subtract(moved, inner);
    cairo_region_destroy(inner);
    CRgn frame;
    // Attach hands the region over, which is why moved is not destroyed here as inner is.
    frame.Attach(moved);
    return FillRgn(&frame, brush);
}

BOOL CDC::InvertRgn(CRgn* region) {
    if (!region || !region->Region())
        return FALSE;
    for (const CRect& r : region->GetRects()) {
        CRect lr = r;
        // The region's rectangles are in device pixels while PatBlt takes logical units, so each
        // is mapped back first.
        DPtoLP(&lr);
        PatBlt(lr.left, lr.top, lr.Width(), lr.Height(), DSTINVERT);
    }
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    CPoint p = CDCAccess::ToDevice(*this, CPoint(x, y));
    if (BitmapData* d = CDCAccess::Raster(*this)) {
        if (!CDCAccess::Visible(*this, p.x, p.y))
            return CLR_INVALID;
        cairo_surface_flush(d->surface);
        std::uint32_t v = gfx::ToPixel(color);
        if (d->bitsPixel == 1)
            v = gfx::ToMono(v);
        d->Row(p.y)[p.x] = v;
        cairo_surface_mark_dirty(d->surface);
        // Answers the colour that was stored, which on a monochrome bitmap may differ from the one
        // asked for.
        return gfx::ToColorRef(v);
    }
    cairo_t* cr = CDCAccess::Begin(*this);
    if (!cr)
        return CLR_INVALID;
    // Without direct pixel access the point becomes a filled square of one device unit.
    cairo_rectangle(cr, p.x, p.y, 1, 1);
    SetSourceColor(cr, color);
    cairo_fill(cr);
    CDCAccess::End(*this);
    return color & 0xFFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const {
    BitmapData* d = CDCAccess::Raster(*this);
    // The same answer marks a device without pixels and a point that is clipped or outside.
    if (!d)
        return CLR_INVALID;
    CPoint p = CDCAccess::ToDevice(*this, CPoint(x, y));
    if (!CDCAccess::Visible(*this, p.x, p.y))
        return CLR_INVALID;
    cairo_surface_flush(d->surface);
    return gfx::ToColorRef(d->Row(p.y)[p.x] & 0xFFFFFF);
}

// Clipping.

int CDC::SelectClipRgn(CRgn* region) {
    return SelectClipRgn(region, RGN_COPY);
}

int CDC::SelectClipRgn(CRgn* region, int mode) {
    if (m_kind == Kind::None)
        return ERROR;
    DCState& s = *m_state;
    // Copying a null region removes the clip, while the combining modes need a region. The DC
    // stores its own copy, so the caller's region stays independent.
    if (mode == RGN_COPY) {
        if (s.clip)
            cairo_region_destroy(s.clip);
        s.clip = region && region->Region() ? cairo_region_copy(region->Region()) : nullptr;
    } else {
        if (!region || !region->Region())
            return ERROR;
        // No clip means the whole device, so that is spelled out as a rectangle before being
        // combined; RGN_DIFF then gives the device minus the region.
        if (!s.clip) {
            CRect all(0, 0, m_deviceSize.cx, m_deviceSize.cy);
            if (m_kind == Kind::External)
                all = CRect(-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF);
            cairo_rectangle_int_t r{all.left, all.top, all.Width(), all.Height()};
            s.clip = cairo_region_create_rectangle(&r);
        }
        switch (mode) {
        case RGN_AND:
            cairo_region_intersect(s.clip, region->Region());
            break;
        case RGN_OR:
            cairo_region_union(s.clip, region->Region());
            break;
        case RGN_XOR:
            cairo_region_xor(s.clip, region->Region());
            break;
        case RGN_DIFF:
            cairo_region_subtract(s.clip, region->Region());
            break;
        default:
            return ERROR;
        }
    }
    if (!s.clip)
        return SIMPLEREGION;
    int n = cairo_region_num_rectangles(s.clip);
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    CRgn r;
    CRect dev = CDCAccess::ToDevice(*this, CRect(left, top, right, bottom));
    dev.NormalizeRect();
    // The temporary region is built in device pixels, the unit the clip is kept in, so a later
    // change of mapping does not move it.
    r.CreateRectRgnIndirect(&dev);
    return SelectClipRgn(&r, RGN_AND);
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
    CRgn r;
    CRect dev = CDCAccess::ToDevice(*this, CRect(left, top, right, bottom));
    dev.NormalizeRect();
    r.CreateRectRgnIndirect(&dev);
    return SelectClipRgn(&r, RGN_DIFF);
}

int CDC::OffsetClipRgn(int dx, int dy) {
    if (!m_state->clip)
        return SIMPLEREGION;
    CSize d(dx, dy);
    LPtoDP(&d);
    cairo_region_translate(m_state->clip, d.cx, d.cy);
    int n = cairo_region_num_rectangles(m_state->clip);
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::GetClipBox(CRect* rect) const {
    if (!rect || m_kind == Kind::None)
        return ERROR;
    CRect box(0, 0, m_deviceSize.cx, m_deviceSize.cy);
    int result = SIMPLEREGION;
    if (m_state->clip) {
        cairo_rectangle_int_t e;
        cairo_region_get_extents(m_state->clip, &e);
        CRect clip(e.x, e.y, e.x + e.width, e.y + e.height);
        // A borrowed context may reach beyond its nominal size, so its clip is reported uncut.
        box = m_kind == Kind::External ? clip : (box & clip);
        int n = cairo_region_num_rectangles(m_state->clip);
        result = n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
    }
    if (box.IsRectEmpty()) {
        // Intersecting separate rectangles can leave reversed coordinates, which NormalizeRect
        // below would turn into a real area; zeros prevent that.
        box.SetRectEmpty();
        result = NULLREGION;
    }
    DPtoLP(&box);
    box.NormalizeRect();
    *rect = box;
    return result;
}

int CDC::GetClipRgn(CRgn* region) const {
    if (!region)
        return -1;
    // Zero says that no clip is set. A clip that exists but is empty is copied and answers 1.
    if (!m_state->clip)
        return 0;
    region->Attach(cairo_region_copy(m_state->clip));
    return 1;
}

BOOL CDC::PtVisible(int x, int y) const {
    CPoint p = CDCAccess::ToDevice(*this, CPoint(x, y));
    return CDCAccess::Visible(*this, p.x, p.y);
}

BOOL CDC::RectVisible(const CRect* rect) const {
    if (!rect)
        return FALSE;
    CRect r = CDCAccess::ToDevice(*this, *rect);
    r.NormalizeRect();
    // VisibleBounds takes in the clip's extents, so this rejects rectangles outside them; the
    // exact region test below handles clips with holes or several parts.
    CRect vis = r & CDCAccess::VisibleBounds(*this);
    if (vis.IsRectEmpty())
        return FALSE;
    if (!m_state->clip)
        return TRUE;
    cairo_rectangle_int_t cr{vis.left, vis.top, vis.Width(), vis.Height()};
    return cairo_region_contains_rectangle(m_state->clip, &cr) != CAIRO_REGION_OVERLAP_OUT;
}

// A memory DC with a bitmap of its own.

CBitmapDC::CBitmapDC(int width, int height, COLORREF fill) {
    // If the bitmap cannot be created, the DC goes on holding its default one-pixel bitmap.
    CreateCompatibleDC(nullptr);
    if (m_bitmap.CreateBitmap(width, height, 1, 32, nullptr)) {
        m_oldBitmap = SelectObject(&m_bitmap);
        FillSolidRect(0, 0, width, height, fill);
        // FillSolidRect has left the fill colour as the background colour, so white is set again.
        SetBkColor(RGB(255, 255, 255));
    }
}

CBitmapDC::~CBitmapDC() {
    // The DC's own bitmap is deselected first, so the DC no longer draws into it when the member
    // is destroyed.
    if (m_oldBitmap)
        SelectObject(m_oldBitmap);
    DeleteDC();
}
