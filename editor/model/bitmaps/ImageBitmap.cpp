/*
 * Holds one picture record and hands it to the imaging engine, adding the argument checks,
 * defaults and Windows objects those calls need. Pictures come in through Create, Copy, the
 * loaders, FromDIB, FromDDB or CaptureDC, can be changed in place, and go out through the savers,
 * ToDIB, ToDDB or painting. GetDC does more than forward: it keeps a DC and a bitmap laid over the
 * record's pixels until ReleaseDC, so these two calls bracket any drawing and the pixel storage
 * must stay where it is between them.
 */
#include "editor/model/bitmaps/ImageBitmap.h"

#include "platform/gfx/DC.h"
#include "platform/gfx/Dib.h"
#include "platform/gfx/GdiObjects.h"

#include <cstring>
#include <new>

using namespace imaging;

CImageBitmap::CImageBitmap() {
    m_bitmap.flags &= ~DWORD{1};
    imaging::Initialize(m_bitmap, 1, 1, 1);
}

CImageBitmap::~CImageBitmap() {
    // The DC draws into the record's own pixels, so it has to go before the engine frees them.
    if (m_pDC)
        ReleaseDC(m_pDC.get());
    imaging::Free(m_bitmap);
}

// Changes only the flag; the transparent colour is kept, so transparency can be turned off and on
// again without setting the colour anew.
void CImageBitmap::SetTransparent(BOOL transparent) {
    if (transparent)
        m_bitmap.flags |= kFlagTransparent;
    else
        m_bitmap.flags &= ~kFlagTransparent;
}

void CImageBitmap::SetTransparentColor(COLORREF color) {
    // Both entries are written together because GetTransparentColor reads only the first, and a
    // difference between them would go unnoticed there.
    m_bitmap.transparentColor[0] = color;
    m_bitmap.transparentColor[1] = color;
}

void CImageBitmap::Initialize(int width, int height, int bitsPerPixel) {
    imaging::Initialize(m_bitmap, width, height, bitsPerPixel);
}

int CImageBitmap::Create(int, int width, int height, int bitsPerPixel, int, const RGBQUAD* palette,
                         int viewPerspective) {
    // Tells the engine how many palette entries there are: 4 bits per pixel gives 1 << 4 = 16 and
    // 8 gives 256, while a missing palette or a deeper picture gives 0. The caller's array must be
    // at least that long.
    int count = palette && bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
    int rc = imaging::Create(m_bitmap, width, height, bitsPerPixel, palette, count);
    // A view perspective of 0 or less leaves the record's value as it is after the engine's
    // Create.
    if (rc == kSuccess && viewPerspective > 0)
        m_bitmap.viewPerspective = viewPerspective;
    return rc;
}

void CImageBitmap::Free() {
    imaging::Free(m_bitmap);
}

int CImageBitmap::Copy(const CImageBitmap& source) {
    return imaging::Copy(m_bitmap, source.m_bitmap);
}

CImageBitmap* CImageBitmap::Clone() const {
    // The nothrow form turns a failed allocation of the object into nullptr, the same answer as a
    // failed copy, so callers have one case to test.
    auto* copy = new (std::nothrow) CImageBitmap;
    if (!copy)
        return nullptr;
    if (copy->Copy(*this) != kSuccess) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// Puts the record back to the 1 x 1, 1-bit state the constructor gives it. Free comes first so
// that the old pixels are released before the new values are set.
int CImageBitmap::Reset() {
    imaging::Free(m_bitmap);
    imaging::Initialize(m_bitmap, 1, 1, 1);
    return kSuccess;
}

int CImageBitmap::GetFileInfo(const char* path, FileInfo* info) {
    return imaging::GetFileInfo(path, info);
}

int CImageBitmap::LoadFile(const char* path, int bitsPerPixel, int) {
    return imaging::LoadFile(m_bitmap, path, bitsPerPixel);
}

int CImageBitmap::LoadFromMemory(const BYTE* buffer, int bitsPerPixel, int, size_t count) {
    // The engine takes the byte count before the depth, the reverse of this method's order; the
    // pixel order is ignored.
    return imaging::LoadMemory(m_bitmap, buffer, count, bitsPerPixel);
}

int CImageBitmap::SaveFile(const char* path, int format, int bitsPerPixel, int quality) {
    return imaging::SaveFile(m_bitmap, path, format, bitsPerPixel, quality);
}

int CImageBitmap::SaveToMemory(std::vector<BYTE>* out, int format, int bitsPerPixel, int quality,
                               DWORD* size) {
    if (!out)
        return kInvalidParameter;
    int rc = imaging::SaveMemory(m_bitmap, *out, format, bitsPerPixel, quality);
    // The size is written only on success and may be left out. After a failure the caller's
    // variable keeps its old value, so test the return code first.
    if (rc == kSuccess && size)
        *size = static_cast<DWORD>(out->size());
    return rc;
}

int CImageBitmap::GetSaveOptions(SaveOptions* options) {
    if (!options)
        return kInvalidParameter;
    imaging::GetSaveOptions(options);
    return kSuccess;
}

// No picture record is passed, so the options belong to the engine and not to one picture. A
// caller that wants them for a single save can read the present ones with GetSaveOptions and put
// them back afterwards.
int CImageBitmap::SetSaveOptions(const SaveOptions* options) {
    if (!options)
        return kInvalidParameter;
    imaging::SetSaveOptions(*options);
    return kSuccess;
}

int CImageBitmap::ChangeColorResolution(CImageBitmap* destination, int bitsPerPixel, DWORD options,
                                        const RGBQUAD* palette, int paletteCount, int, int) {
    // Without a destination the record is both source and target, so the conversion is done in
    // place.
    CImageBitmap* dst = destination ? destination : this;
    // A positive paletteCount wins; otherwise the count follows from the depth. A palette with
    // count 0 means 16 entries at 4 bits and 0 at 24 bits, and without a palette the count is 0
    // whatever the caller passed.
    int count = palette ? (paletteCount > 0 ? paletteCount : (bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0)) : 0;
    return imaging::ChangeColorResolution(m_bitmap, dst->m_bitmap, bitsPerPixel, options, palette, count);
}

int CImageBitmap::ReduceTo8Bits(BOOL webPalette, BOOL dither) {
    // A picture already at 8 bits is left alone, so neither webPalette nor dither has an effect on
    // it.
    if (m_bitmap.bitsPerPixel == 8)
        return kSuccess;
    // Dithering is a separate bit added to the palette choice: web palette with dithering gives
    // 0x10040, neither gives 0x02.
    DWORD options = (webPalette ? 0x40 : 0x02) | (dither ? 0x10000 : 0);
    return ChangeColorResolution(this, 8, options, nullptr);
}

int CImageBitmap::FromDDB(CDC*, CBitmap* bitmap, CPalette*) {
    if (!bitmap)
        return kInvalidParameter;
    return imaging::FromBitmap(m_bitmap, *bitmap);
}

int CImageBitmap::FromDIB(const BITMAPINFO* header, const BYTE* bits) {
    if (!header || !bits)
        return kInvalidParameter;
    gfx::DibFormat f;
    // The caller gives no buffer length, so a very large limit is passed and the header alone
    // decides the sizes. The colour table must directly follow the header, and bits must hold at
    // least f.imageBytes bytes.
    if (!gfx::ReadDibFormat(header, static_cast<size_t>(-1) / 2, &f))
        return kImageDamaged;
    return imaging::FromDibParts(m_bitmap, header, f.headerSize + f.colorBytes, bits, f.imageBytes);
}

int CImageBitmap::FromDIB(const std::vector<BYTE>& packedDib) {
    if (packedDib.empty())
        return kInvalidParameter;
    return imaging::FromDib(m_bitmap, packedDib.data(), packedDib.size());
}

std::vector<BYTE> CImageBitmap::ToDIB() const {
    std::vector<BYTE> dib;
    // Anything written before a failure is dropped, so an empty vector is a reliable sign of
    // failure.
    if (imaging::ToDib(m_bitmap, dib) != kSuccess)
        dib.clear();
    return dib;
}

CBitmap* CImageBitmap::ToDDB(CDC*) const {
    return imaging::ToBitmap(m_bitmap);
}

CPalette* CImageBitmap::CreatePalette(CDC*) const {
    if (m_bitmap.bitsPerPixel > 8 || m_bitmap.palette.empty())
        return nullptr;
    // LOGPALETTE already contains one entry, so the buffer has room for one more than is used: 256
    // colours get space for 257.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * m_bitmap.palette.size());
    auto* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
    // Windows requires the version number 0x300 in a logical palette.
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(m_bitmap.palette.size());
    for (size_t i = 0; i < m_bitmap.palette.size(); ++i) {
        const RGBQUAD& q = m_bitmap.palette[i];
        // RGBQUAD stores blue first and PALETTEENTRY red first, so the channels are copied one by
        // one and not as a block.
        lp->palPalEntry[i] = {q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
    }
    auto* palette = new (std::nothrow) CPalette;
    if (palette && !palette->CreatePalette(lp)) {
        delete palette;
        palette = nullptr;
    }
    return palette;
}

int CImageBitmap::GetPaletteColors(int first, int count, RGBQUAD* colors) const {
    return imaging::GetPaletteColors(m_bitmap, first, count, colors);
}

COLORREF CImageBitmap::MatchPaletteColor(const CImageBitmap* bitmap, COLORREF color) {
    // Without a bitmap there is no palette to match against, and the colour comes back unchanged.
    return bitmap ? imaging::MatchPaletteColor(bitmap->m_bitmap, color) : color;
}

COLORREF CImageBitmap::ResolveColor(COLORREF color) const {
    return imaging::ResolveColor(m_bitmap, color);
}

int CImageBitmap::RebuildPalette() {
    if (m_bitmap.bitsPerPixel != 8)
        return kSuccess;
    BOOL transparent = IsTransparent();
    // The transparent colour may be a palette index, whose meaning changes with the palette, so
    // its RGB value is taken while the old palette is still in force.
    COLORREF rgb = ResolveColor(GetTransparentColor());
    // Going up to 24 bits replaces the indexes by colours, so the step back down to 8 bits has to
    // choose a palette afresh.
    int rc = ChangeColorResolution(this, 24, 0);
    if (rc != kSuccess)
        return rc;
    rc = ChangeColorResolution(this, 8, 0x02);
    // The colour is matched again only when the stored value now resolves to something else. If
    // index 5 was red and is blue in the new palette, the value that stands for red is looked up
    // and stored instead.
    if (transparent && ResolveColor(GetTransparentColor()) != rgb)
        SetTransparentColor(MatchPaletteColor(rgb));
    return rc;
}

BOOL CImageBitmap::IsGrayscale() const {
    return imaging::IsGrayscale(m_bitmap);
}

COLORREF CImageBitmap::GetPixelColor(int row, int column) const {
    return imaging::GetPixelColor(m_bitmap, row, column);
}

int CImageBitmap::Fill(COLORREF color) {
    return imaging::Fill(m_bitmap, color);
}

int CImageBitmap::Resample(int width, int height) {
    return imaging::Resample(m_bitmap, width, height);
}

int CImageBitmap::Resize(int width, int height, int flag) {
    return imaging::Resize(m_bitmap, width, height, flag);
}

int CImageBitmap::Rotate(int degrees, int flag) {
    // A transparent colour held as a palette index is resolved first, so that the engine gets a
    // real colour for the fill.
    COLORREF fill = IsTransparent() ? ResolveColor(GetTransparentColor()) : RGB(255, 255, 255);
    return imaging::Rotate(m_bitmap, degrees, flag, fill);
}

int CImageBitmap::Flip() {
    return imaging::Flip(m_bitmap);
}
int CImageBitmap::Reverse() {
    return imaging::Reverse(m_bitmap);
}

int CImageBitmap::Trim(int left, int top, int width, int height) {
    return imaging::Trim(m_bitmap, left, top, width, height);
}

int CImageBitmap::CopyRectTo(CImageBitmap* destination, int left, int top, int width, int height) const {
    if (!destination)
        return kInvalidParameter;
    return imaging::CopyRect(m_bitmap, destination->m_bitmap, left, top, width, height);
}

int CImageBitmap::Combine(int left, int top, int width, int height, const CImageBitmap* source,
                          int sourceLeft, int sourceTop, int code) {
    if (!source)
        return kInvalidParameter;
    return imaging::Combine(m_bitmap, left, top, width, height, source->m_bitmap, sourceLeft, sourceTop,
                            code);
}

int CImageBitmap::Underlay(const CImageBitmap* texture, int flags) {
    if (!texture)
        return kInvalidParameter;
    return imaging::Underlay(m_bitmap, texture->m_bitmap, flags);
}

int CImageBitmap::PaintToHDC(HDC dc, const CRect* source, const CRect* sourceClip, const CRect* destination,
                             const CRect* destinationClip, DWORD rop) const {
    if (!destination)
        return kInvalidParameter;
    // PaintRegionToHDC makes the same call with true as the last argument; PaintAt chooses between
    // the two by regionOnly.
    return imaging::Paint(m_bitmap, dc, source, sourceClip, *destination, destinationClip, rop, false);
}

int CImageBitmap::Paint(CDC* dc, const CRect* source, const CRect* sourceClip, const CRect* destination,
                        const CRect* destinationClip, DWORD rop) const {
    return PaintToHDC(dc, source, sourceClip, destination, destinationClip, rop);
}

int CImageBitmap::PaintRegionToHDC(HDC dc, const CRect* source, const CRect* sourceClip,
                                   const CRect* destination, const CRect* destinationClip, DWORD rop) const {
    if (!destination)
        return kInvalidParameter;
    return imaging::Paint(m_bitmap, dc, source, sourceClip, *destination, destinationClip, rop, true);
}

int CImageBitmap::PaintRegion(CDC* dc, const CRect* source, const CRect* sourceClip, const CRect* destination,
                              const CRect* destinationClip, DWORD rop) const {
    return PaintRegionToHDC(dc, source, sourceClip, destination, destinationClip, rop);
}

int CImageBitmap::PaintAt(HDC dc, int x, int y, BOOL regionOnly) const {
    if (!dc)
        return kInvalidParameter;
    // Pictures deeper than 8 bits get no palette here and skip the selection.
    std::unique_ptr<CPalette> palette(CreatePalette(dc));
    CPalette* old = nullptr;
    if (palette) {
        old = dc->SelectPalette(palette.get(), TRUE);
        dc->RealizePalette();
    }
    // The picture is drawn at its own size: at 10, 20 a 200 x 100 picture covers 10, 20 to 210,
    // 120. The same rectangle serves as destination and as clip.
    CRect dest(x, y, x + GetWidth(), y + GetHeight());
    dest.NormalizeRect();
    int rc = regionOnly ? PaintRegionToHDC(dc, nullptr, nullptr, &dest, &dest, SRCCOPY)
                        : PaintToHDC(dc, nullptr, nullptr, &dest, &dest, SRCCOPY);
    // The DC must let go of the palette before the unique_ptr deletes it at the end of the method.
    // A null old means there is nothing to put back.
    if (old)
        dc->SelectPalette(old, TRUE);
    return rc;
}

CDC* CImageBitmap::GetDC() {
    // While a DC is open, each call gives the same one. Calls are not counted, so the first
    // successful ReleaseDC ends it for every holder.
    if (m_pDC)
        return m_pDC.get();
    if (!m_bitmap.HasData())
        return nullptr;
    // The surface below works on one 32-bit value per pixel, so palette and 16-bit pictures are
    // converted first. The new depth stays after ReleaseDC.
    if (m_bitmap.bitsPerPixel <= 8 || m_bitmap.bitsPerPixel == 16) {
        if (imaging::ChangeColorResolution(m_bitmap, m_bitmap, 24, 0) != kSuccess)
            return nullptr;
    }
    // Wraps the record's own storage, so drawing lands in the picture without a copy back.
    // Reallocating the pixels while the DC is open would leave the bitmap pointing at old memory.
    auto data = gfx::BitmapData::Wrap(m_bitmap.pixels.data(), m_bitmap.width, m_bitmap.height);
    if (!data->Valid())
        return nullptr;
    m_pDCBitmap = std::make_unique<CBitmap>();
    m_pDCBitmap->Attach(std::move(data));
    m_pDC = std::make_unique<CDC>();
    m_pDC->CreateCompatibleDC(nullptr);
    m_pDCOldBitmap = m_pDC->SelectObject(m_pDCBitmap.get());
    return m_pDC.get();
}

int CImageBitmap::ReleaseDC(CDC* dc) {
    if (!m_pDC || dc != m_pDC.get())
        return kInvalidParameter;
    // The order matters: the DC's first bitmap is put back, then the DC goes, and only then the
    // bitmap it drew on.
    m_pDC->SelectObject(m_pDCOldBitmap);
    m_pDC.reset();
    m_pDCBitmap.reset();
    // The drawing surface leaves its own bits in the unused top byte.
    for (std::uint32_t& p : m_bitmap.pixels)
        p &= 0xFFFFFF;
    return kSuccess;
}

int CImageBitmap::CaptureDC(CDC* dc, const CRect& rect) {
    return imaging::Capture(m_bitmap, dc, rect);
}

int CImageBitmap::SetColorRegion(COLORREF color, int mode) {
    return imaging::SetColorRegion(m_bitmap, color, mode);
}

int CImageBitmap::SetRectRegion(const CRect& rect, int mode) {
    return imaging::SetRectRegion(m_bitmap, rect, mode);
}

int CImageBitmap::SetRegionFromRgn(const CRgn& region, int dx, int dy, int mode) {
    return imaging::SetRegionFromRgn(m_bitmap, region, dx, dy, mode);
}

int CImageBitmap::GetRegion(CRgn* region) const {
    if (!region)
        return kInvalidParameter;
    return imaging::GetRegionRgn(m_bitmap, *region);
}

int CImageBitmap::RegionToMask(CImageBitmap* mask) const {
    if (!mask)
        return kInvalidParameter;
    // The result is written into the mask's record; this picture stays as it is.
    return imaging::RegionToMask(m_bitmap, mask->m_bitmap);
}

int CImageBitmap::SetRegionFromMask(int mode, const CImageBitmap* mask, int) {
    if (!mask)
        return kInvalidParameter;
    return imaging::SetRegionFromMask(m_bitmap, mode, mask->m_bitmap);
}

void CImageBitmap::FreeRegion() {
    imaging::FreeRegion(m_bitmap);
}
BOOL CImageBitmap::HasRegion() const {
    return imaging::HasRegion(m_bitmap);
}

// Like the effects below, this changes the picture in place and passes its numbers on without a
// range check here. Take a Clone first if the unchanged picture is needed again.
int CImageBitmap::AddNoise(int range, int channel) {
    return imaging::AddNoise(m_bitmap, range, channel);
}
int CImageBitmap::Blur(int size) {
    return imaging::Blur(m_bitmap, size);
}
int CImageBitmap::ChangeContrast(int amount) {
    return imaging::ChangeContrast(m_bitmap, amount);
}
int CImageBitmap::ChangeHue(int degrees) {
    return imaging::ChangeHue(m_bitmap, degrees);
}
int CImageBitmap::ChangeBrightness(int amount) {
    return imaging::ChangeBrightness(m_bitmap, amount);
}
int CImageBitmap::ChangeSaturation(int amount) {
    return imaging::ChangeSaturation(m_bitmap, amount);
}
int CImageBitmap::Emboss(int direction, int depth) {
    return imaging::Emboss(m_bitmap, direction, depth);
}
int CImageBitmap::HistogramEqualize() {
    return imaging::HistogramEqualize(m_bitmap);
}
int CImageBitmap::Invert() {
    return imaging::Invert(m_bitmap);
}
int CImageBitmap::Mosaic(int size) {
    return imaging::Mosaic(m_bitmap, size);
}
int CImageBitmap::Posterize(int levels) {
    return imaging::Posterize(m_bitmap, levels);
}
int CImageBitmap::Sharpen(int amount) {
    return imaging::Sharpen(m_bitmap, amount);
}
int CImageBitmap::EdgeFilter(int strength) {
    return imaging::EdgeFilter(m_bitmap, strength);
}
int CImageBitmap::Grayscale() {
    return imaging::Grayscale(m_bitmap);
}
int CImageBitmap::Halftone(int kind) {
    return imaging::Halftone(m_bitmap, kind);
}
int CImageBitmap::OilPaint(int size) {
    return imaging::OilPaint(m_bitmap, size);
}
int CImageBitmap::Solarize(int threshold) {
    return imaging::Solarize(m_bitmap, threshold);
}
