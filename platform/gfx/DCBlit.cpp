// Block transfers and packed-bitmap transfers of the drawing surface.

#include "platform/gfx/DC.h"

#include "platform/gfx/DCInternal.h"
#include "platform/gfx/Dib.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

using gfx::BitmapData;

namespace {

// The source of a transfer in device pixels. rect may be mirrored (negative width or height).
struct Source {
    // Borrowed: the pixels belong to the source DC's bitmap, or to a shared_ptr in the calling
    // function, and must stay alive until Transfer returns.
    BitmapData* data = nullptr;
    CRect rect;
    // Set for 1-bit bitmaps only. Sources decoded from packed bitmaps are 32 bits deep and leave
    // it false, so they are not recoloured with the text and background colours.
    bool mono = false;
    std::uint32_t bk = 0xFFFFFF; // the source DC's background colour (for colour to monochrome)
};

// Pixels of a source, copied out so that a transfer within one bitmap reads what was there before.
struct SourcePixels {
    // Empty when the source rectangle misses its bitmap altogether. At must not be called then,
    // because its clamps need a width and height of at least 1.
    std::vector<std::uint32_t> pixels;
    int left = 0, top = 0, width = 0, height = 0;
    // Takes coordinates of the source bitmap, not of the copy. Positions outside the copy repeat
    // its nearest edge pixel: with left 5 and width 3, x = 9 gives index 2, which is bitmap column
    // 7. The mask drops the unused fourth byte so that pixels compare equal by colour alone.
    std::uint32_t At(int x, int y) const {
        x = std::clamp(x - left, 0, width - 1);
        y = std::clamp(y - top, 0, height - 1);
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] &
               0xFFFFFF;
    }
};

SourcePixels CopySource(const Source& s) {
    SourcePixels sp;
    CRect r = s.rect;
    r.NormalizeRect();
    r &= CRect(0, 0, s.data->width, s.data->height);
    if (r.IsRectEmpty())
        return sp;
    sp.left = r.left;
    sp.top = r.top;
    sp.width = r.Width();
    sp.height = r.Height();
    sp.pixels.resize(static_cast<size_t>(sp.width) * static_cast<size_t>(sp.height));
    // Cairo may still hold back drawing for this surface, so it has to be flushed before the
    // pixels are read directly.
    cairo_surface_flush(s.data->surface);
    for (int y = 0; y < sp.height; ++y)
        std::memcpy(&sp.pixels[static_cast<size_t>(y) * static_cast<size_t>(sp.width)],
                    s.data->Row(r.top + y) + r.left, static_cast<size_t>(sp.width) * 4);
    return sp;
}

// A mirrored extent counts back from its first pixel: x = 3, width -4 covers pixels 0 to 3.
void Normalize(CRect& r) {
    // The pixel at left belongs to the extent and the one at right does not, so both edges move by
    // one when they swap: left 3, right -1 becomes left 0, right 4.
    if (r.right < r.left)
        r = CRect(r.right + 1, r.top, r.left + 1, r.bottom);
    if (r.bottom < r.top)
        r = CRect(r.left, r.bottom + 1, r.right, r.top + 1);
}

// Maps a destination pixel to the source pixel that lands on it (nearest), mirrored as needed.
struct Mapping {
    CRect dst, src; // dst normalised; src may be mirrored relative to dst
    double fx, fy;
    bool flipX, flipY;
    Mapping(CRect d, CRect s) {
        // The signs must be compared before Normalize removes them. Only a difference between the
        // two sides mirrors the picture; when both are mirrored, the effects cancel out.
        flipX = (d.Width() < 0) != (s.Width() < 0);
        flipY = (d.Height() < 0) != (s.Height() < 0);
        Normalize(d);
        Normalize(s);
        dst = d;
        src = s;
        // Source pixels per destination pixel, so values above 1 shrink the picture. An empty
        // destination gets 1 to avoid a division by zero.
        fx = d.Width() ? static_cast<double>(s.Width()) / d.Width() : 1;
        fy = d.Height() ? static_cast<double>(s.Height()) / d.Height() : 1;
    }
    // Samples at the centre of the destination pixel. With 4 source pixels on 2 destination pixels
    // fx is 2, so offsets 0 and 1 read source offsets 1 and 3, or 2 and 0 when mirrored. The clamp
    // needs a source that is not empty.
    int SrcX(int x) const {
        int u = static_cast<int>((x - dst.left + 0.5) * fx);
        u = std::clamp(u, 0, src.Width() - 1);
        return flipX ? src.right - 1 - u : src.left + u;
    }
    int SrcY(int y) const {
        int v = static_cast<int>((y - dst.top + 0.5) * fy);
        v = std::clamp(v, 0, src.Height() - 1);
        return flipY ? src.bottom - 1 - v : src.top + v;
    }
};

// Average of the source pixels under a destination pixel (the halftone stretch mode when shrinking).
std::uint32_t AverageAt(const SourcePixels& sp, const Mapping& m, int x, int y) {
    // Each destination pixel covers the source offsets from x0 up to but not including x1. At fx =
    // 2.5, offset 0 takes source offsets 0 and 1, and offset 1 takes 2 to 4, so neighbours neither
    // overlap nor leave gaps.
    int x0 = static_cast<int>((x - m.dst.left) * m.fx), x1 = static_cast<int>((x - m.dst.left + 1) * m.fx);
    int y0 = static_cast<int>((y - m.dst.top) * m.fy), y1 = static_cast<int>((y - m.dst.top + 1) * m.fy);
    // When one axis shrinks while the other grows, the growing one can yield an empty span (offset
    // 0 at 0.5 gives 0 to 0). At least one pixel is taken, which also keeps n from being zero in
    // the division.
    x1 = std::max(x1, x0 + 1);
    y1 = std::max(y1, y0 + 1);
    unsigned long r = 0, g = 0, b = 0, n = 0;
    for (int v = y0; v < y1; ++v)
        for (int u = x0; u < x1; ++u) {
            int sx = m.flipX ? m.src.right - 1 - u : m.src.left + u;
            int sy = m.flipY ? m.src.bottom - 1 - v : m.src.top + v;
            std::uint32_t p = sp.At(sx, sy);
            r += (p >> 16) & 0xFF;
            g += (p >> 8) & 0xFF;
            b += p & 0xFF;
            ++n;
        }
    return static_cast<std::uint32_t>(((r / n) << 16) | ((g / n) << 8) | (b / n));
}

// Gives the brush's colour at a device pixel, for the pattern operand of a raster operation. Gaps
// in a hatch take the background colour, and the background mode plays no part here. On a
// monochrome target the result is reduced by ToMono.
struct BrushAt {
    const gfx::BrushData* brush;
    CPoint origin;
    std::uint32_t bk;
    bool mono;
    std::uint32_t At(int x, int y) const {
        std::uint32_t p = 0;
        if (!brush)
            return 0;
        switch (brush->style) {
        case BS_SOLID:
            p = gfx::ToPixel(brush->color);
            break;
        case BS_HATCHED:
            p = gfx::HatchBit(brush->hatch, x - origin.x, y - origin.y) ? gfx::ToPixel(brush->color) : bk;
            break;
        case BS_PATTERN: {
            gfx::BitmapData* pat = brush->pattern.get();
            // The remainder of a negative number is negative in C++, so the width is added and the
            // remainder taken again: offset -3 with a pattern 8 wide gives 5. The pattern thus
            // repeats evenly on both sides of the brush origin.
            int px = ((x - origin.x) % pat->width + pat->width) % pat->width;
            int py = ((y - origin.y) % pat->height + pat->height) % pat->height;
            p = pat->Row(py)[px] & 0xFFFFFF;
            break;
        }
        default:
            p = 0;
        }
        return mono ? gfx::ToMono(p) : p;
    }
};

// The core of every transfer, in device coordinates.
BOOL Transfer(CDC& dc, CRect dst, const Source* src, DWORD rop,
              std::optional<std::uint32_t> key = std::nullopt) {
    const gfx::DCState& st = CDCAccess::State(dc);
    // Bits 16 to 23 of a raster operation hold its truth table over pattern, source and
    // destination. SRCCOPY (0x00CC0020) gives 0xCC, the value the two shortcuts below look for.
    unsigned table = (rop >> 16) & 0xFF;
    // A key colour turns the transfer into a copy with holes: the source is needed, and pattern
    // and destination are left out whatever the raster operation says.
    bool useS = gfx::Rop3UsesSource(table) || key.has_value();
    bool useP = gfx::Rop3UsesPattern(table) && !key.has_value();
    bool useD = gfx::Rop3UsesDest(table) && !key.has_value();
    if (useS && (!src || !src->data))
        return FALSE;
    // A null brush paints nothing, and that counts as success. Operations that do not use the
    // pattern go on, whichever brush is selected.
    if (useP && (!st.brushData || st.brushData->style == BS_NULL))
        return TRUE;
    // Without a source, a rectangle with the destination's signed size gives a mapping at scale 1
    // without mirroring.
    CRect srcRect = src ? src->rect : CRect(0, 0, dst.Width(), dst.Height());
    Mapping map(dst, srcRect);
    CRect area = map.dst;
    // Null for a device without pixels, which sends the transfer to the painting branches instead
    // of the direct pixel writes.
    BitmapData* target = CDCAccess::Raster(dc);
    bool targetMono = target && target->bitsPixel == 1;
    BrushAt brush{st.brushData.get(), st.brushOrg, gfx::ToPixel(st.bkColor), targetMono};
    // A plain copy at the same size from another bitmap copies rows, clip rectangle by clip rectangle.
    if (target && table == 0xCC && !key && useS && src->data != target && !src->mono &&
        target->bitsPixel != 1 && !map.flipX && !map.flipY && map.dst.Width() == map.src.Width() &&
        map.dst.Height() == map.src.Height() &&
        (map.src & CRect(0, 0, src->data->width, src->data->height)) == map.src) {
        // The source rectangle is known to lie wholly inside its bitmap here, so only the
        // destination needs clipping. Transfers within one bitmap do not get this far, since
        // memcpy cannot handle overlapping rows; they go through the copy made by CopySource.
        const CRect area = map.dst & CDCAccess::VisibleBounds(dc);
        if (area.IsRectEmpty())
            return TRUE;
        cairo_surface_flush(src->data->surface);
        cairo_surface_flush(target->surface);
        // Takes a part of the destination in device coordinates and finds its source by the offset
        // between the two rectangles: with dst.top 100 and src.top 10, row 103 is read from source
        // row 13.
        auto copyRows = [&](CRect part) {
            part &= area;
            // The unused fourth byte comes along; as with cairo's own drawing, readers mask it.
            for (int y = part.top; y < part.bottom; ++y)
                std::memcpy(target->Row(y) + part.left,
                            src->data->Row(y - map.dst.top + map.src.top) +
                                (part.left - map.dst.left + map.src.left),
                            static_cast<size_t>(part.Width()) * 4);
        };
        // The rectangles of a cairo region do not overlap, so no pixel is copied twice.
        if (cairo_region_t* clip = st.clip) {
            for (int i = 0, n = cairo_region_num_rectangles(clip); i < n; ++i) {
                cairo_rectangle_int_t r;
                cairo_region_get_rectangle(clip, i, &r);
                copyRows(CRect(r.x, r.y, r.x + r.width, r.y + r.height));
            }
        } else {
            copyRows(area);
        }
        // Cairo has to be told that the pixels changed behind its back, or it may go on using what
        // it has cached.
        cairo_surface_mark_dirty(target->surface);
        return TRUE;
    }
    // On a device without pixels (the screen), such a copy is the source surface painted in place.
    if (!target && table == 0xCC && !key && useS && !src->mono && !map.flipX && !map.flipY &&
        map.dst.Width() == map.src.Width() && map.dst.Height() == map.src.Height() &&
        (map.src & CRect(0, 0, src->data->width, src->data->height)) == map.src) {
        if (map.dst.IsRectEmpty())
            return TRUE;
        cairo_surface_flush(src->data->surface);
        if (cairo_t* cr = CDCAccess::Begin(dc)) {
            // The offset places the whole source surface so that its wanted part falls on the
            // destination: with dst.left 50 and src.left 20 it starts at 30, and source column 20
            // lands on 50. The rectangle below then limits what is painted.
            cairo_set_source_surface(cr, src->data->surface, map.dst.left - map.src.left,
                                     map.dst.top - map.src.top);
            // If the context scales, nearest sampling keeps pixels sharp instead of blending
            // neighbours.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_rectangle(cr, map.dst.left, map.dst.top, map.dst.Width(), map.dst.Height());
            cairo_fill(cr);
            CDCAccess::End(dc);
        }
        return TRUE;
    }
    SourcePixels sp;
    if (useS) {
        // The copy is made before the first write, so an overlapping move within one bitmap does
        // not read pixels it has already changed. A source rectangle entirely outside its bitmap
        // fails; one partly outside repeats the edge pixels.
        sp = CopySource(*src);
        if (sp.pixels.empty())
            return FALSE;
    }
    std::uint32_t textPixel = gfx::ToPixel(st.textColor), bkPixel = gfx::ToPixel(st.bkColor);
    // One shrinking axis is enough to turn averaging on. Transfers with a key colour do not use
    // it: an average would mix the key into its neighbours, and the result would no longer match
    // the key.
    bool average = st.stretchMode == HALFTONE && (map.fx > 1.0 || map.fy > 1.0);
    // What the source contributes at a destination pixel, in the destination's colours.
    auto sourceAt = [&](int x, int y) -> std::uint32_t {
        // A monochrome source on a colour target turns 0 into the text colour and anything else
        // into the background colour. In the other direction, pixels equal to the source DC's
        // background become white and the rest black. Sources and targets of the same kind pass
        // through unchanged.
        std::uint32_t s = average ? AverageAt(sp, map, x, y) : sp.At(map.SrcX(x), map.SrcY(y));
        if (src->mono && !targetMono)
            return s ? bkPixel : textPixel;
        if (!src->mono && targetMono)
            return s == (src->bk & 0xFFFFFF) ? 0xFFFFFFu : 0u;
        return s;
    };
    std::uint32_t keyPixel = key.value_or(0);

    if (target) {
        // Clipping to the visible bounds keeps the row writes inside the bitmap. The test for each
        // pixel below is still needed, because a clip region need not be a rectangle.
        area &= CDCAccess::VisibleBounds(dc);
        if (area.IsRectEmpty())
            return TRUE;
        cairo_surface_flush(target->surface);
        cairo_region_t* clip = st.clip;
        for (int y = area.top; y < area.bottom; ++y) {
            std::uint32_t* row = target->Row(y);
            for (int x = area.left; x < area.right; ++x) {
                if (clip && !cairo_region_contains_point(clip, x, y))
                    continue;
                if (key) {
                    // The key is compared with the source pixel as stored, before any reduction to
                    // monochrome.
                    std::uint32_t raw = sp.At(map.SrcX(x), map.SrcY(y));
                    if (raw == keyPixel)
                        continue;
                    row[x] = targetMono ? gfx::ToMono(raw) : raw;
                    continue;
                }
                std::uint32_t s = useS ? sourceAt(x, y) : 0;
                std::uint32_t p = useP ? brush.At(x, y) : 0;
                // The destination's fourth byte carries no colour and is masked off before the
                // operands are combined.
                row[x] = gfx::ApplyRop3(table, p, s, row[x] & 0xFFFFFF);
            }
        }
        cairo_surface_mark_dirty(target->surface);
        return TRUE;
    }

    // Devices without pixels to read take the result as a picture painted over them.
    if (useD)
        return FALSE;
    if (area.IsRectEmpty())
        return TRUE;
    // An alpha channel is needed so that key-coloured pixels can stay transparent. The format
    // wants colours already multiplied by alpha, which holds for the two kinds of value written
    // below: 0 is fully transparent, and 0xFF000000 with a colour is fully opaque.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.Width(), area.Height());
    // Cairo reports failure, such as a size it cannot handle, through the status of the returned
    // surface and not with a null pointer.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return FALSE;
    }
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    for (int y = area.top; y < area.bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<ptrdiff_t>(y - area.top) * stride);
        for (int x = area.left; x < area.right; ++x) {
            std::uint32_t out;
            if (key) {
                std::uint32_t raw = sp.At(map.SrcX(x), map.SrcY(y));
                out = raw == keyPixel ? 0u : (0xFF000000u | raw);
            } else {
                std::uint32_t s = useS ? sourceAt(x, y) : 0;
                std::uint32_t p = useP ? brush.At(x, y) : 0;
                // Operations that read the destination were turned away above, so the 0 passed in
                // its place cannot affect the result.
                out = 0xFF000000u | gfx::ApplyRop3(table, p, s, 0);
            }
            row[x - area.left] = out;
        }
    }
    cairo_surface_mark_dirty(image);
    cairo_t* cr = CDCAccess::Begin(dc);
    if (cr) {
        cairo_set_source_surface(cr, image, area.left, area.top);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, area.left, area.top, area.Width(), area.Height());
        cairo_fill(cr);
        CDCAccess::End(dc);
    }
    // The context holds its own reference to the image for as long as it needs it; this gives up
    // only ours.
    cairo_surface_destroy(image);
    return TRUE;
}

// Fills in a source from a DC, taking the rectangle in that DC's own logical coordinates. It fails
// for a null DC or one without pixels, and the borrowed data pointer relies on the DC keeping its
// bitmap during the transfer.
bool MakeSource(CDC* srcDC, int x, int y, int w, int h, Source* s) {
    if (!srcDC)
        return false;
    s->data = CDCAccess::Raster(*srcDC);
    if (!s->data)
        return false;
    s->rect = CDCAccess::ToDevice(*srcDC, CRect(x, y, x + w, y + h));
    s->mono = s->data->bitsPixel == 1;
    s->bk = gfx::ToPixel(srcDC->GetBkColor());
    return true;
}

} // namespace

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* srcDC, int xSrc, int ySrc, DWORD rop) {
    // The sizes are equal in logical units only. Each DC converts them with its own mapping, so a
    // plain BitBlt can still stretch when the two mappings differ.
    return StretchBlt(x, y, width, height, srcDC, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* srcDC, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop) {
    if (m_kind == Kind::None)
        return FALSE;
    CRect dst = CDCAccess::ToDevice(*this, CRect(x, y, x + width, y + height));
    unsigned table = (rop >> 16) & 0xFF;
    // Operations such as PATCOPY or BLACKNESS do not read the source, so srcDC is not looked at
    // and may be null.
    if (!gfx::Rop3UsesSource(table))
        return Transfer(*this, dst, nullptr, rop);
    Source src;
    if (!MakeSource(srcDC, xSrc, ySrc, srcWidth, srcHeight, &src))
        return FALSE;
    // Checked after the conversion to device pixels, where a small extent can shrink to nothing;
    // the mapping needs at least one source pixel on each axis.
    if (src.rect.IsRectNull() || src.rect.Width() == 0 || src.rect.Height() == 0)
        return FALSE;
    return Transfer(*this, dst, &src, rop);
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    if (m_kind == Kind::None)
        return FALSE;
    unsigned table = (rop >> 16) & 0xFF;
    // No source can be given here, so PATCOPY (table 0xF0) and DSTINVERT (0x55) are accepted while
    // SRCCOPY (0xCC) is refused.
    if (gfx::Rop3UsesSource(table))
        return FALSE;
    CRect dst = CDCAccess::ToDevice(*this, CRect(x, y, x + width, y + height));
    return Transfer(*this, dst, nullptr, rop);
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* srcDC, int xSrc, int ySrc, int srcWidth,
                         int srcHeight, COLORREF transparent) {
    // Unlike StretchBlt, this takes positive extents only, so a mirrored copy cannot be requested
    // through negative sizes.
    if (m_kind == Kind::None || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return FALSE;
    Source src;
    if (!MakeSource(srcDC, xSrc, ySrc, srcWidth, srcHeight, &src))
        return FALSE;
    CRect dst = CDCAccess::ToDevice(*this, CRect(x, y, x + width, y + height));
    // The colour is converted to the layout of stored pixels, because Transfer compares the two
    // directly.
    return Transfer(*this, dst, &src, SRCCOPY, gfx::ToPixel(transparent));
}

// Packed bitmaps.

namespace {

// The window system's forms carry no sizes: the header is trusted there. Callers that hold a block
// check it first (the DIB helpers do).
size_t KnownBytes(const void*) {
    // Half the range of size_t works as no limit at all, while leaving room to add to it without
    // wrapping round.
    return static_cast<size_t>(-1) / 2;
}

// Decodes a packed bitmap given as header and bits into a bitmap of 32-bit pixels.
std::shared_ptr<BitmapData> DecodeToBitmap(const BITMAPINFO* info, const void* bits, UINT colorUse,
                                           const std::vector<PALETTEENTRY>* palette, size_t bitsBytes,
                                           gfx::DibFormat* formatOut = nullptr) {
    gfx::DibFormat f;
    if (!info || !bits || !gfx::ReadDibFormat(info, KnownBytes(info), &f))
        return nullptr;
    auto colors = gfx::ReadDibColors(info, f, colorUse, palette);
    auto data = std::make_shared<BitmapData>(f.width, f.height, 32);
    if (!data->Valid())
        return nullptr;
    cairo_surface_flush(data->surface);
    // The rows are decoded straight into the new bitmap's memory, with its stride as the distance
    // between them.
    if (!gfx::DecodeDibPixels(f, colors, static_cast<const BYTE*>(bits),
                              std::min(bitsBytes, KnownBytes(bits)), data->Row(0),
                              static_cast<size_t>(data->Stride())))
        return nullptr;
    cairo_surface_mark_dirty(data->surface);
    // The format is handed out only when decoding succeeded; on failure the caller's variable
    // keeps its old value.
    if (formatOut)
        *formatOut = f;
    return data;
}

// Returns a pointer into the palette data the DC's state holds, or null when there is none. The DC
// itself must not be null, and the pointer should not be kept beyond the current call.
const std::vector<PALETTEENTRY>* SelectedPalette(HDC dc) {
    auto& st = CDCAccess::State(*dc);
    return st.paletteData ? &st.paletteData->entries : nullptr;
}

} // namespace

int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT colorUse) {
    if (!dc || !dc->IsValid() || !info || !bits)
        return 0;
    gfx::DibFormat f;
    if (!gfx::ReadDibFormat(info, KnownBytes(info), &f))
        return 0;
    if (startScan >= static_cast<UINT>(f.height) || scanLines == 0)
        return 0;
    // The check above ensures that startScan is below the height, so the subtraction cannot wrap.
    // With a height of 100, a start of 90 and 20 lines asked for, 10 remain.
    scanLines = std::min<UINT>(scanLines, static_cast<UINT>(f.height) - startScan);
    // The bits hold scanLines rows starting at startScan (counted from the bottom for bottom-up rows).
    gfx::DibFormat band = f;
    // Decoding works on a picture only as high as the band. For uncompressed rows its size follows
    // from the stride; for compressed ones the row count does not determine it, so the header's
    // size is kept.
    band.height = static_cast<int>(scanLines);
    band.imageBytes =
        f.compression == BI_RGB || f.compression == BI_BITFIELDS ? band.stride * scanLines : f.imageBytes;
    auto colors = gfx::ReadDibColors(info, f, colorUse, SelectedPalette(dc));
    auto data = std::make_shared<BitmapData>(band.width, band.height, 32);
    if (!data->Valid())
        return 0;
    cairo_surface_flush(data->surface);
    if (!gfx::DecodeDibPixels(band, colors, static_cast<const BYTE*>(bits), KnownBytes(bits), data->Row(0),
                              static_cast<size_t>(data->Stride())))
        return 0;
    cairo_surface_mark_dirty(data->surface);
    // Source rows of the whole picture, top-down: the band's first row.
    int bandTop =
        f.topDown ? static_cast<int>(startScan) : f.height - static_cast<int>(startScan + scanLines);
    // Both tops are turned into rows counted from the top of the whole picture, and their
    // difference is the position within the band. For a bottom-up picture of 100 rows, startScan
    // 20 with 10 lines gives bandTop 70; ySrc 20 with height 10 also gives 70, so reading starts
    // at band row 0.
    int srcTop = f.topDown ? ySrc : f.height - ySrc - static_cast<int>(height);
    Source src;
    src.data = data.get();
    src.rect = CRect(xSrc, srcTop - bandTop, xSrc + static_cast<int>(width),
                     srcTop - bandTop + static_cast<int>(height));
    // Only the part of the request that this band holds is drawn, so a picture can be sent in
    // several bands with the same destination. Without the cut, Transfer would repeat the band's
    // edge pixels over the rest.
    CRect clipped = src.rect & CRect(0, 0, data->width, data->height);
    if (clipped.IsRectEmpty())
        return 0;
    // The destination moves by as much as was cut from the source: if the source began 2 columns
    // before the band, drawing begins 2 units further right.
    CRect dst(xDest + (clipped.left - src.rect.left), yDest + (clipped.top - src.rect.top), 0, 0);
    dst.right = dst.left + clipped.Width();
    dst.bottom = dst.top + clipped.Height();
    src.rect = clipped;
    CRect devDst = CDCAccess::ToDevice(*dc, dst);
    if (!Transfer(*dc, devDst, &src, SRCCOPY))
        return 0;
    return static_cast<int>(scanLines);
}

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT colorUse,
                  DWORD rop) {
    if (!dc || !dc->IsValid())
        return 0;
    gfx::DibFormat f;
    // Decoding comes before the raster operation is looked at, so null or unreadable input gives 0
    // even for an operation that ignores the source.
    auto data = DecodeToBitmap(info, bits, colorUse, SelectedPalette(dc), static_cast<size_t>(-1) / 2, &f);
    if (!data)
        return 0;
    // In bottom-up pictures ySrc counts from the lower edge: with 100 rows, ySrc 0 and srcHeight
    // 30, the part starts at row 70 from the top.
    int top = f.topDown ? ySrc : f.height - ySrc - srcHeight;
    Source src;
    src.data = data.get();
    src.rect = CRect(xSrc, top, xSrc + srcWidth, top + srcHeight);
    if (srcWidth == 0 || srcHeight == 0)
        return 0;
    CRect dst = CDCAccess::ToDevice(*dc, CRect(xDest, yDest, xDest + destWidth, yDest + destHeight));
    if (!Transfer(*dc, dst, &src, rop))
        return 0;
    // The result is the height of the whole picture, not the number of rows drawn.
    return f.height;
}

int GetDIBits(HDC dc, CBitmap* bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
              UINT colorUse) {
    if (!bitmap || !bitmap->Data() || !bitmap->Data()->Valid() || !info)
        return 0;
    BitmapData* d = bitmap->Data().get();
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    // A bit count of 0 asks for a description only: the header is filled in, while the colour
    // table and bits stay untouched even if bits is given.
    if (h.biBitCount == 0) {
        h.biWidth = d->width;
        h.biHeight = d->height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(d->bitsPixel == 1 ? 1 : 32);
        h.biCompression = BI_RGB;
        h.biSizeImage =
            static_cast<DWORD>(gfx::DibStride(d->width, h.biBitCount) * static_cast<size_t>(d->height));
        h.biClrUsed = 0;
        h.biClrImportant = 0;
        return d->height;
    }
    int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return 0;
    if (h.biCompression != BI_RGB)
        return 0;
    // The caller's size is replaced by the bitmap's own; only the sign of the height survives, as
    // the choice of row order. biSizeImage is for the whole bitmap, even when fewer lines are
    // requested.
    h.biWidth = d->width;
    bool topDown = h.biHeight < 0;
    h.biHeight = topDown ? -d->height : d->height;
    h.biPlanes = 1;
    size_t stride = gfx::DibStride(d->width, bpp);
    h.biSizeImage = static_cast<DWORD>(stride * static_cast<size_t>(d->height));
    // Stays empty above 8 bits, where pixels hold colours and not indices.
    std::vector<PALETTEENTRY> table;
    if (bpp <= 8) {
        if (d->bitsPixel == 1 && bpp == 1)
            table = gfx::DefaultDibPalette(1);
        else if (dc && bpp == 8 && SelectedPalette(dc) && SelectedPalette(dc)->size() > 20)
            table = *SelectedPalette(dc);
        else
            table = gfx::DefaultDibPalette(bpp);
        // The table gets exactly one entry for each possible index, 16 at 4 bits and 256 at 8, so
        // info must have room for that many colours. Missing entries become black.
        table.resize(static_cast<size_t>(1) << bpp, PALETTEENTRY{0, 0, 0, 0});
        if (colorUse == DIB_RGB_COLORS)
            for (size_t i = 0; i < table.size(); ++i)
                info->bmiColors[i] = {table[i].peBlue, table[i].peGreen, table[i].peRed, 0};
    }
    // Everything a caller needs to size its buffer has been filled in by now.
    if (!bits)
        return d->height;
    if (startScan >= static_cast<UINT>(d->height))
        return 0;
    scanLines = std::min<UINT>(scanLines, static_cast<UINT>(d->height) - startScan);
    cairo_surface_flush(d->surface);
    // Remembers the index found for each colour, so the palette is searched once per distinct
    // colour and not once per pixel. It holds only for this call's table.
    std::unordered_map<std::uint32_t, int> cache;
    auto indexOf = [&](int, std::uint32_t p) {
        p &= 0xFFFFFF;
        auto it = cache.find(p);
        if (it != cache.end())
            return it->second;
        int i = gfx::NearestIndex(table.data(), static_cast<int>(table.size()), p);
        cache.emplace(p, i);
        return i;
    };
    BYTE* out = static_cast<BYTE*>(bits);
    for (UINT line = 0; line < scanLines; ++line) {
        UINT dibRow = startScan + line; // counted from the bottom for bottom-up rows
        // Output starts at the beginning of bits whatever startScan is. In a bottom-up result from
        // a bitmap 100 rows high, DIB row 0 comes from bitmap row 99.
        int y = topDown ? static_cast<int>(dibRow) : d->height - 1 - static_cast<int>(dibRow);
        gfx::EncodeDibRow(d->Row(y), d->width, bpp, out + static_cast<size_t>(line) * stride, indexOf);
    }
    return static_cast<int>(scanLines);
}

// The header decides the size, while the DC decides the depth: 1 bit for a monochrome DC,
// otherwise 32, also when dc is null. Bits and info are read only with CBM_INIT.
CBitmap* CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                        const BITMAPINFO* info, UINT colorUse) {
    if (!header)
        return nullptr;
    gfx::DibFormat f;
    if (!gfx::ReadDibFormat(header, KnownBytes(header), &f))
        return nullptr;
    int bpp = dc && CDCAccess::IsMono(*dc) ? 1 : 32;
    auto* bitmap = new CBitmap;
    if (!bitmap->CreateBitmap(f.width, f.height, 1, static_cast<UINT>(bpp), nullptr)) {
        delete bitmap;
        return nullptr;
    }
    if (init & CBM_INIT) {
        // A header is the first member of BITMAPINFO, so it can serve as one when info is null;
        // any colour table is then expected right behind it.
        auto data = DecodeToBitmap(info ? info : reinterpret_cast<const BITMAPINFO*>(header), bits, colorUse,
                                   dc ? SelectedPalette(dc) : nullptr, static_cast<size_t>(-1) / 2);
        if (!data) {
            delete bitmap;
            return nullptr;
        }
        BitmapData* d = bitmap->Data().get();
        cairo_surface_flush(d->surface);
        for (int y = 0; y < f.height; ++y) {
            std::uint32_t* dst = d->Row(y);
            const std::uint32_t* s = data->Row(y);
            // Copied pixel by pixel because a monochrome bitmap needs each colour reduced by
            // ToMono.
            for (int x = 0; x < f.width; ++x)
                dst[x] = bpp == 1 ? gfx::ToMono(s[x]) : s[x];
        }
        cairo_surface_mark_dirty(d->surface);
    }
    return bitmap;
}

CBitmap* CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits) {
    // The caller writes into the bitmap's own pixels with no conversion step, so only the layout
    // those pixels already have is accepted.
    if (!info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || info->bmiHeader.biBitCount != 32 ||
        info->bmiHeader.biCompression != BI_RGB)
        return nullptr;
    // The sign is dropped: heights of 200 and -200 both give 200 rows.
    LONG w = info->bmiHeader.biWidth, h = std::abs(info->bmiHeader.biHeight);
    auto* bitmap = new CBitmap;
    if (!bitmap->CreateBitmap(w, h, 1, 32, nullptr)) {
        delete bitmap;
        return nullptr;
    }
    // The address leads into the bitmap's pixel memory, so it must not be used once that memory is
    // freed.
    if (bits)
        *bits = bitmap->Data()->Row(0);
    return bitmap;
}
