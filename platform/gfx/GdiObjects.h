#pragma once
// Pens, brushes, fonts, bitmaps, palettes and regions. Each object shares its data with the device
// contexts it is selected into, so deleting an object that is still selected leaves no dangling data.

#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "platform/gfx/GdiTypes.h"

#include <memory>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_region cairo_region_t;

class CDC;

namespace gfx {
struct PenData {
    UINT style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};
struct BitmapData;
struct BrushData {
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    std::shared_ptr<BitmapData> pattern;
};
struct FontData {
    LOGFONT lf{};
};
struct PaletteData {
    std::vector<PALETTEENTRY> entries;
};
// Pixels of a device-dependent bitmap: always 32-bit xRGB rows (cairo's RGB24); bitsPixel is the depth
// the bitmap reports (1 for monochrome, whose pixels are only black or white).
struct BitmapData {
    BitmapData(int w, int h, int bpp);
    // Pixels that live elsewhere (rows of w 32-bit pixels); the caller keeps them alive and in place.
    static std::shared_ptr<BitmapData> Wrap(std::uint32_t* pixels, int w, int h);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;
    bool Valid() const { return surface != nullptr; }
    std::uint32_t* Row(int y);
    int Stride() const; // in pixels

    cairo_surface_t* surface = nullptr;
    int width = 0;
    int height = 0;
    int bitsPixel = 32;
};
} // namespace gfx

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    ~CGdiObject() override = default;
    // Releases this object's data; contexts that still have it selected keep using their share.
    virtual BOOL DeleteObject() = 0;
    // Identity of the data; nullptr when the object holds none.
    virtual const void* GetSafeHandle() const = 0;
    bool IsNull() const { return GetSafeHandle() == nullptr; }
    // Stock object by its index (WHITE_BRUSH ... DEFAULT_GUI_FONT); nullptr for an unknown index.
    static CGdiObject* GetStockObject(int index);

protected:
    CGdiObject() = default;
};

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL CreatePenIndirect(const LOGPEN* logPen);
    int GetLogPen(LOGPEN* logPen) const;
    BOOL DeleteObject() override;
    const void* GetSafeHandle() const override { return m_data.get(); }
    const std::shared_ptr<gfx::PenData>& Data() const { return m_data; }

private:
    std::shared_ptr<gfx::PenData> m_data;
};

class CBitmap;

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatchIndex, COLORREF color) { CreateHatchBrush(hatchIndex, color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int hatchIndex, COLORREF color);
    // A brush that repeats the bitmap; the bitmap's pixels are taken as they are now.
    BOOL CreatePatternBrush(CBitmap* bitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* logBrush);
    BOOL CreateStockObject(int index);
    int GetLogBrush(LOGBRUSH* logBrush) const;
    BOOL DeleteObject() override;
    const void* GetSafeHandle() const override { return m_data.get(); }
    const std::shared_ptr<gfx::BrushData>& Data() const { return m_data; }

private:
    std::shared_ptr<gfx::BrushData> m_data;
};

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    CFont() = default;
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, const char* faceName);
    // Height in tenths of a point on a 96 dpi device (the DC argument is accepted for the framework's
    // form; its resolution is used when given).
    BOOL CreatePointFont(int pointSize, const char* faceName, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* logFont) const;
    BOOL DeleteObject() override;
    const void* GetSafeHandle() const override { return m_data.get(); }
    const std::shared_ptr<gfx::FontData>& Data() const { return m_data; }

private:
    std::shared_ptr<gfx::FontData> m_data;
};

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() = default;
    // Bits, when given, are rows in the device-dependent layout: bmWidthBytes bytes per row (rows are
    // padded to 16 bits), top row first; 1, 8 (3-3-2 colours), 16 (5-6-5), 24 and 32 bits per pixel.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateBitmapIndirect(const BITMAP* bitmap);
    // A bitmap of the device's format: monochrome for a memory DC that holds its default bitmap.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    BOOL CreateDiscardableBitmap(CDC* dc, int width, int height) {
        return CreateCompatibleBitmap(dc, width, height);
    }
    int GetBitmap(BITMAP* bitmap) const;
    // Copies rows in the device-dependent layout; the number of bytes copied.
    DWORD GetBitmapBits(DWORD count, void* bits) const;
    DWORD SetBitmapBits(DWORD count, const void* bits);
    CSize GetSize() const;
    BOOL DeleteObject() override;
    const void* GetSafeHandle() const override { return m_data.get(); }

    const std::shared_ptr<gfx::BitmapData>& Data() const { return m_data; }
    // Takes pixel data made elsewhere (DIB sections, converted pictures).
    void Attach(std::shared_ptr<gfx::BitmapData> data) { m_data = std::move(data); }

    static LONG WidthBytes(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 15) / 16) * 2; }

private:
    std::shared_ptr<gfx::BitmapData> m_data;
};

class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    CPalette() = default;
    BOOL CreatePalette(const LOGPALETTE* logPalette);
    BOOL CreateHalftonePalette(CDC* dc);
    UINT GetEntryCount() const;
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries);
    UINT GetNearestPaletteIndex(COLORREF color) const;
    BOOL ResizePalette(UINT entries);
    BOOL DeleteObject() override;
    const void* GetSafeHandle() const override { return m_data.get(); }
    const std::shared_ptr<gfx::PaletteData>& Data() const { return m_data; }

private:
    std::shared_ptr<gfx::PaletteData> m_data;
};

// A set of pixels in device coordinates, held as rectangles.
class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    CRgn() = default;
    ~CRgn() override;
    CRgn(const CRgn&) = delete;
    CRgn& operator=(const CRgn&) = delete;

    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const CRect* rect);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    BOOL CreateEllipticRgnIndirect(const CRect* rect);
    BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    BOOL CreatePolygonRgn(const CPoint* points, int count, int polyFillMode);
    BOOL CreatePolyPolygonRgn(const CPoint* points, const int* counts, int polygons, int polyFillMode);
    // Combines two regions into this one (which must exist); NULLREGION, SIMPLEREGION, COMPLEXREGION or
    // ERROR.
    int CombineRgn(const CRgn* rgn1, const CRgn* rgn2, int combineMode);
    int CopyRgn(const CRgn* source);
    void SetRectRgn(int left, int top, int right, int bottom);
    void SetRectRgn(const CRect* rect) { SetRectRgn(rect->left, rect->top, rect->right, rect->bottom); }
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(CPoint point) { return OffsetRgn(point.x, point.y); }
    int GetRgnBox(CRect* rect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(CPoint point) const { return PtInRegion(point.x, point.y); }
    BOOL RectInRegion(const CRect* rect) const;
    BOOL EqualRgn(const CRgn* other) const;
    // The region's rectangles, top to bottom.
    std::vector<CRect> GetRects() const;
    BOOL DeleteObject() override;
    const void* GetSafeHandle() const override { return m_region; }

    cairo_region_t* Region() const { return m_region; }
    // Takes a region made elsewhere.
    void Attach(cairo_region_t* region);
    int Complexity() const;

private:
    cairo_region_t* m_region = nullptr;
};
