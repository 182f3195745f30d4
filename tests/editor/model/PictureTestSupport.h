#pragma once
// Small pictures built from the documented layouts (packed DIBs, BITMAP records), the pixels of a
// drawing surface, and a view that lets the page draw its grid and guides.

#include "editor/model/bitmaps/DIBObject.h"
#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/PageDrawing.h"
#include "editor/model/page/TolvekObj.h"

#include "platform/core/Document.h"
#include "platform/gfx/DC.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace picturetest {

using PixelFn = std::function<COLORREF(int x, int y)>;

// A 24-bit packed DIB, rows bottom-up as the format keeps them; x and y count from the top-left.
inline CPackedDIB MakeDib24(int width, int height, const PixelFn& pixel) {
    const int stride = ((24 * width + 31) / 32) * 4;
    CPackedDIB dib(40 + static_cast<size_t>(stride) * height, 0);
    BITMAPINFOHEADER header{40, width, height, 1, 24, BI_RGB, static_cast<DWORD>(stride * height),
                            0,  0,     0,      0};
    std::memcpy(dib.data(), &header, sizeof header);
    for (int y = 0; y < height; ++y) {
        BYTE* row = dib.data() + 40 + static_cast<size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            COLORREF c = pixel(x, y);
            row[3 * x] = GetBValue(c);
            row[3 * x + 1] = GetGValue(c);
            row[3 * x + 2] = GetRValue(c);
        }
    }
    return dib;
}

inline CPackedDIB SolidDib(int width, int height, COLORREF color) {
    return MakeDib24(width, height, [color](int, int) { return color; });
}

// An 8-bit packed DIB with the given palette; each pixel is an index.
inline CPackedDIB MakeDib8(int width, int height, const std::vector<COLORREF>& palette,
                           const std::function<BYTE(int, int)>& index) {
    const int stride = ((8 * width + 31) / 32) * 4;
    const size_t colors = palette.size();
    CPackedDIB dib(40 + 4 * colors + static_cast<size_t>(stride) * height, 0);
    BITMAPINFOHEADER header{40,
                            width,
                            height,
                            1,
                            8,
                            BI_RGB,
                            static_cast<DWORD>(stride * height),
                            0,
                            0,
                            static_cast<DWORD>(colors),
                            0};
    std::memcpy(dib.data(), &header, sizeof header);
    for (size_t i = 0; i < colors; ++i) {
        BYTE* q = dib.data() + 40 + 4 * i;
        q[0] = GetBValue(palette[i]);
        q[1] = GetGValue(palette[i]);
        q[2] = GetRValue(palette[i]);
    }
    for (int y = 0; y < height; ++y) {
        BYTE* row = dib.data() + 40 + 4 * colors + static_cast<size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x)
            row[x] = index(x, y);
    }
    return dib;
}

// The colour of a DIB pixel (x, y from the top-left) of an 8, 24 or 32-bit DIB.
inline COLORREF DibPixel(const CPackedDIB& dib, int x, int y) {
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    const int stride = ((header.biBitCount * header.biWidth + 31) / 32) * 4;
    const int row = header.biHeight > 0 ? header.biHeight - 1 - y : y;
    const size_t colors =
        header.biBitCount <= 8 ? (header.biClrUsed ? header.biClrUsed : 1u << header.biBitCount) : 0;
    const BYTE* p = dib.data() + header.biSize + 4 * colors + static_cast<size_t>(row) * stride;
    if (header.biBitCount == 8) {
        const BYTE* q = dib.data() + header.biSize + 4 * p[x];
        return RGB(q[2], q[1], q[0]);
    }
    if (header.biBitCount == 32)
        return RGB(p[4 * x + 2], p[4 * x + 1], p[4 * x]);
    return RGB(p[3 * x + 2], p[3 * x + 1], p[3 * x]);
}

// The PNG data stored for the first picture of a page record.
inline std::vector<BYTE> StoredPng(const std::vector<BYTE>& record) {
    static const BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto at = std::search(record.begin(), record.end(), std::begin(kSignature), std::end(kSignature));
    if (at == record.end() || at - record.begin() < 4)
        return {};
    DWORD size;
    std::memcpy(&size, &*(at - 4), 4);
    return std::vector<BYTE>(at, at + size);
}

// A view of the page that is active and selects nothing, so the page draws its grid and guides.
class DrawingView : public CView, public IPageViewDrawing {
public:
    BOOL clean = FALSE;
    BOOL active = TRUE;
    BOOL printing = FALSE;
    std::vector<CTolvekObj*> selected;

    BOOL TakeCleanDrawingRequest() override {
        BOOL was = clean;
        clean = FALSE;
        return was;
    }
    BOOL IsActiveView() override { return active; }
    BOOL IsSavingPagePicture() override { return FALSE; }
    BOOL IsPrintingPage() override { return printing; }
    BOOL IsObjectSelected(CTolvekObj* object) override {
        for (CTolvekObj* s : selected)
            if (s == object)
                return TRUE;
        return FALSE;
    }
    int GetVerticalScrollBarWidth() override { return 16; }
};

} // namespace picturetest
