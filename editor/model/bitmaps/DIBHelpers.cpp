/*
 * Draws packed DIBs on a device context and converts between them, device bitmaps and picture
 * files. PaintFitted leads to PaintHueShifted, which draws from a cached device bitmap where it
 * can and otherwise falls back to PaintDIB; PaintTop goes through PaintRect to the same PaintDIB.
 * Loading decodes a file, reduces it to 8 bits and hands the block to the holder. A palette
 * selected for a call is put back before the temporary palette object is destroyed.
 */
#include "editor/model/bitmaps/DIBHelpers.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/bitmaps/RectHelpers.h"

#include "platform/gfx/DC.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Builds a GDI palette from the colour table copy; a null result means there is none to select,
// and callers then carry on without one.
std::unique_ptr<CPalette> MakePalette(const CDIBPalette* palette) {
    if (!palette || palette->palPalEntry.empty())
        return nullptr;
    // LOGPALETTE already contains one entry, so the buffer has room for one more than is filled.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * palette->palPalEntry.size());
    auto* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
    lp->palVersion = palette->palVersion;
    // The count field is 16 bits wide, so it is capped at 65535, and the loop runs to the capped
    // count.
    lp->palNumEntries = static_cast<WORD>(std::min<size_t>(palette->palPalEntry.size(), 0xFFFF));
    for (size_t i = 0; i < lp->palNumEntries; ++i) {
        const CDIBPaletteEntry& e = palette->palPalEntry[i];
        lp->palPalEntry[i] = {e.peRed, e.peGreen, e.peBlue, e.peFlags};
    }
    auto p = std::make_unique<CPalette>();
    if (!p->CreatePalette(lp))
        return nullptr;
    return p;
}

} // namespace

int PaintDIB(CDC* dc, const CRect& r, const CPackedDIB& dib, const CRect& s, const CDIBPalette* palette,
             BOOL unscaled, DWORD rop) {
    // The completeness check comes first because the drawing calls get bare pointers and no block
    // length.
    if (!dc || dib.empty() || !IsPackedDIBComplete(dib))
        return 0;
    const BYTE* bits = FindDIBBits(dib);
    if (!bits)
        return 0;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    std::unique_ptr<CPalette> gdiPalette = MakePalette(palette);
    CPalette* old = nullptr;
    if (gdiPalette) {
        old = dc->SelectPalette(gdiPalette.get(), TRUE);
        dc->RealizePalette();
    }
    LONG height = GetDIBHeight(dib);
    // With 100 rows, a source starting at row 10 and 20 high gives ySrc 70 for a bottom-up DIB and
    // 10 for a top-down one.
    LONG rows = std::labs(height);
    // Rows of a bottom-up DIB are counted from its bottom edge; a top-down DIB counts from the top.
    LONG ySrc = height < 0 ? s.top : rows - s.top - s.Height();
    int result;
    // In the unscaled case the destination's width and height set how much is copied; the source
    // gives only the starting point.
    if ((r.Width() == s.Width() && r.Height() == s.Height()) || unscaled)
        result = SetDIBitsToDevice(dc, r.left, r.top, static_cast<DWORD>(r.Width()),
                                   static_cast<DWORD>(r.Height()), s.left, ySrc, 0, static_cast<UINT>(rows),
                                   bits, info, DIB_RGB_COLORS);
    else
        result = StretchDIBits(dc, r.left, r.top, r.Width(), r.Height(), s.left, ySrc, s.Width(), s.Height(),
                               bits, info, DIB_RGB_COLORS, rop);
    // The old palette must go back while gdiPalette is still alive, since it is deleted on return.
    if (old)
        dc->SelectPalette(old, TRUE);
    return result;
}

// Calls GetDIBits twice: first without a pixel buffer to complete the header, then with a block of
// the right size to fetch the rows.
CPackedDIB BitmapToDIB(CBitmap* bitmap) {
    BITMAP bm;
    if (!bitmap || !bitmap->GetBitmap(&bm))
        return {};
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = bm.bmWidth;
    h.biHeight = bm.bmHeight;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bm.bmPlanes * bm.bmBitsPixel);
    h.biCompression = BI_RGB;
    // Only depths up to 8 bits have a colour table: 2 entries for 1 bit, 256 for 8 bits, none for
    // 32.
    DWORD colors = h.biBitCount <= 8 ? (1u << h.biBitCount) : 0;
    CDC screen;
    if (!screen.CreateScreenDC())
        return {};
    CPalette* oldPalette =
        screen.SelectPalette(static_cast<CPalette*>(CGdiObject::GetStockObject(DEFAULT_PALETTE)), TRUE);
    screen.RealizePalette();
    CPackedDIB dib;
    try {
        dib.assign(sizeof h + colors * sizeof(RGBQUAD), 0);
        std::memcpy(dib.data(), &h, sizeof h);
        auto* info = reinterpret_cast<BITMAPINFO*>(dib.data());
        GetDIBits(&screen, bitmap, 0, static_cast<UINT>(bm.bmHeight), nullptr, info, DIB_RGB_COLORS);
        // If the device left the size at 0 it is computed with rows padded to 4 bytes: 33 pixels
        // at 1 bit give (33 + 31) / 32 * 4 = 8 bytes a row.
        if (info->bmiHeader.biSizeImage == 0)
            info->bmiHeader.biSizeImage =
                static_cast<DWORD>(((h.biBitCount * h.biWidth + 31) / 32) * 4 * h.biHeight);
        BITMAPINFOHEADER filled = info->bmiHeader;
        size_t tableBytes = colors * sizeof(RGBQUAD);
        CPackedDIB full(sizeof h + tableBytes + filled.biSizeImage, 0);
        std::memcpy(full.data(), &filled, sizeof filled);
        auto* fullInfo = reinterpret_cast<BITMAPINFO*>(full.data());
        int lines = GetDIBits(&screen, bitmap, 0, static_cast<UINT>(bm.bmHeight),
                              full.data() + sizeof h + tableBytes, fullInfo, DIB_RGB_COLORS);
        dib = lines ? std::move(full) : CPackedDIB();
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes an empty result here, so the palette is still restored
        // below.
        dib.clear();
    }
    if (oldPalette)
        screen.SelectPalette(oldPalette, TRUE);
    return dib;
}

// Accepts only the 40-byte header, because the fields are read through a BITMAPINFOHEADER.
CBitmap* DIBToBitmap(const CPackedDIB& dib) {
    if (dib.size() < sizeof(BITMAPINFOHEADER) || GetDIBHeaderSize(dib) != sizeof(BITMAPINFOHEADER) ||
        !IsPackedDIBComplete(dib))
        return nullptr;
    CDC screen;
    if (!screen.CreateScreenDC())
        return nullptr;
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib.data(), sizeof h);
    DWORD colors = h.biClrUsed ? h.biClrUsed : (h.biBitCount <= 8 ? (1u << h.biBitCount) : 0);
    size_t offset = sizeof h;
    // Above 8 bits a table exists only if biClrUsed says so, and BI_BITFIELDS adds 12 bytes of
    // masks. An 8-bit DIB with biClrUsed 0 has its pixels at 40 + 1024 = 1064, a plain 24-bit one
    // at 40.
    if (h.biBitCount <= 8)
        offset += static_cast<size_t>(colors) * sizeof(RGBQUAD);
    else
        offset +=
            static_cast<size_t>(h.biClrUsed) * sizeof(RGBQUAD) + (h.biCompression == BI_BITFIELDS ? 12 : 0);
    if (offset > dib.size())
        return nullptr;
    std::unique_ptr<CPalette> palette;
    CPalette* old = nullptr;
    // A palette matters only on a palette device, and such a table has at most 256 colours.
    if (colors && colors <= 256 && (screen.GetDeviceCaps(RASTERCAPS) & RC_PALETTE)) {
        CDIBPalette table;
        for (DWORD i = 0; i < colors; ++i) {
            const BYTE* q = dib.data() + sizeof h + i * 4;
            // Table entries are stored blue, green, red, so the order is turned round.
            table.palPalEntry.push_back({q[2], q[1], q[0], 0});
        }
        palette = MakePalette(&table);
        if (palette) {
            old = screen.SelectPalette(palette.get(), TRUE);
            screen.RealizePalette();
        }
    }
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    CBitmap* bitmap =
        CreateDIBitmap(&screen, &info->bmiHeader, CBM_INIT, dib.data() + offset, info, DIB_RGB_COLORS);
    if (old)
        screen.SelectPalette(old, TRUE);
    return bitmap;
}

// Makes the device bitmap on first use and keeps it; the holder owns it, so callers must not
// delete it. A DIB of 2048 by 2048 pixels just meets the limit, and a larger one gets null unless
// a copy already exists.
CBitmap* CDIBObject::GetScreenCopy() const {
    constexpr long long kMaxScreenCopyPixels = 4LL * 1024 * 1024;
    if (m_pScreenCopy || m_dib.empty() ||
        static_cast<long long>(m_size.cx) * m_size.cy > kMaxScreenCopyPixels)
        return m_pScreenCopy.get();
    const BYTE* bits = FindDIBBits(m_dib);
    if (!bits)
        return nullptr;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(m_dib.data());
    m_pScreenCopy.reset(CreateDIBitmap(nullptr, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS));
    return m_pScreenCopy.get();
}

void PaintHueShifted(const CDIBObject& holder, CDC* dc, const CRect& rect, int hueAngle) {
    if (!dc || !holder.HasDIB())
        return;
    // The remainder keeps its sign: 370 becomes 10, -370 becomes -10, and 360 becomes 0, which
    // skips the decoding.
    int angle = hueAngle % 360;
    // Stays empty when no turn is needed or an imaging step fails; the picture is then drawn with
    // its own colours.
    CPackedDIB turned;
    if (angle != 0) {
        CImageBitmap picture;
        if (picture.FromDIB(holder.GetHandle()) == imaging::kSuccess &&
            picture.ChangeHue(angle) == imaging::kSuccess)
            turned = picture.ToDIB();
    }
    CRect r = rect;
    r.NormalizeRect();
    int mode = dc->SetStretchBltMode(COLORONCOLOR);
    // Off screen the decoded copy is drawn; it shows the same pixels.
    if (CBitmap* copy = turned.empty() && dc->HasPixels() ? holder.GetScreenCopy() : nullptr) {
        // One memory surface serves every picture drawn on this thread.
        thread_local CDC memory;
        // The surface is created once per thread; if that fails, control falls through to
        // PaintDIB.
        if (memory.IsValid() || memory.CreateCompatibleDC(nullptr)) {
            CBitmap* old = memory.SelectObject(copy);
            const CSize size = holder.GetSize();
            dc->StretchBlt(r.left, r.top, r.Width(), r.Height(), &memory, 0, 0, size.cx, size.cy, SRCCOPY);
            // The surface outlives this call, so the holder's bitmap must be taken out before the
            // holder can delete it.
            memory.SelectObject(old);
            if (mode)
                dc->SetStretchBltMode(mode);
            return;
        }
    }
    // The source height uses the absolute value because a top-down DIB stores it as negative.
    const CPackedDIB& dib = turned.empty() ? holder.GetHandle() : turned;
    CRect source(0, 0, GetDIBWidth(dib), std::labs(GetDIBHeight(dib)));
    PaintDIB(dc, r, dib, source, holder.GetPalette(), FALSE, SRCCOPY);
    if (mode)
        dc->SetStretchBltMode(mode);
}

void PaintFitted(const CDIBObject& holder, CDC* dc, const CRect& rect, int hueAngle) {
    CSize size = holder.GetSize();
    CRect fitted(0, 0, size.cx, size.cy);
    // A holder without a DIB has size 0 by 0 and stops here.
    if (fitted.IsRectEmpty())
        return;
    FitRectKeepAspect(fitted, rect, TRUE);
    PaintHueShifted(holder, dc, fitted, hueAngle);
}

int PaintRect(const CDIBObject& holder, CDC* dc, const CRect& destination, const CRect& source) {
    CRect d = destination, s = source;
    d.NormalizeRect();
    s.NormalizeRect();
    return PaintDIB(dc, d, holder.GetHandle(), s, holder.GetPalette(), TRUE, SRCCOPY);
}

void PaintTop(const CDIBObject& holder, CDC* dc, const CRect& rect) {
    const CPackedDIB& dib = holder.GetHandle();
    LONG height = std::labs(GetDIBHeight(dib));
    // The limit keeps the source inside the DIB: a 30-row DIB in a rectangle 50 high would
    // otherwise start at row 30 - 50 = -20.
    CRect source(0, 0, GetDIBWidth(dib), std::min<LONG>(rect.Height(), height));
    PaintRect(holder, dc, rect, source);
}

// The holder is untouched until the last step, so a file that cannot be decoded leaves its present
// picture in place.
int LoadDIBFile(CDIBObject& holder, const char* path) {
    imaging::FileInfo info;
    if (CImageBitmap::GetFileInfo(path, &info) != imaging::kSuccess)
        return 1;
    CImageBitmap picture;
    if (picture.LoadFile(path, info.bitsPerPixel, 1) != imaging::kSuccess)
        return 1;
    if (picture.ChangeColorResolution(&picture, 8, 0x10040) != imaging::kSuccess)
        return 1;
    CPackedDIB dib = picture.ToDIB();
    if (dib.empty())
        return 1;
    // A refusal at this point has already replaced the previous picture.
    return holder.SetDIB(std::move(dib)) == 0 ? 0 : 1;
}
