#pragma once
// The one wrapper through which the page model holds a picture in the imaging engine's form and asks
// the engine to load, convert, resize, filter, paint and save it. Each operation forwards to one engine
// call and answers its code: 1 for success, another value for a failure (imaging::ResultText gives
// the sentence for it). Nothing here throws.

#include "platform/core/Geometry.h"
#include "platform/gfx/GdiTypes.h"
#include "platform/gfx/Imaging.h"

#include <memory>
#include <vector>

class CDC;
class CBitmap;
class CPalette;
class CRgn;

class CImageBitmap {
public:
    // An empty 1 x 1 picture of 1 bit per pixel, without pixel data.
    CImageBitmap();
    ~CImageBitmap();
    CImageBitmap(const CImageBitmap&) = delete;
    CImageBitmap& operator=(const CImageBitmap&) = delete;

    // The engine's record of the picture.
    imaging::ImageRecord* GetHandle() { return &m_bitmap; }
    const imaging::ImageRecord* GetHandle() const { return &m_bitmap; }

    // The record's values the editor reads and sets.
    int GetWidth() const { return m_bitmap.width; }
    int GetHeight() const { return m_bitmap.height; }
    int GetBitsPerPixel() const { return m_bitmap.bitsPerPixel; }
    DWORD GetFlags() const { return m_bitmap.flags; }
    void SetFlags(DWORD flags) { m_bitmap.flags = flags; }
    BOOL IsTransparent() const { return m_bitmap.IsTransparent(); }
    void SetTransparent(BOOL transparent);
    // The transparent colour (the engine keeps two equal values); may be in palette-index form.
    COLORREF GetTransparentColor() const { return m_bitmap.transparentColor[0]; }
    void SetTransparentColor(COLORREF color);
    int GetTransparencyMode() const { return m_bitmap.transparencyMode; }
    void SetTransparencyMode(int mode) { m_bitmap.transparencyMode = mode; }
    size_t GetDataSize() const { return m_bitmap.HasData() ? m_bitmap.DataSize() : 0; }
    BOOL HasData() const { return m_bitmap.HasData(); }
    int GetViewPerspective() const { return m_bitmap.viewPerspective; }
    void SetViewPerspective(int view) { m_bitmap.viewPerspective = view; }
    int GetDelay() const { return m_bitmap.delay; }
    void SetDelay(int delay) { m_bitmap.delay = delay; }

    // Lifetime and copies.
    void Initialize(int width, int height, int bitsPerPixel);
    // Allocates pixel data; the palette, when given, has 2^bitsPerPixel entries.
    int Create(int memoryKind, int width, int height, int bitsPerPixel, int pixelOrder,
               const RGBQUAD* palette, int viewPerspective);
    void Free();
    int Copy(const CImageBitmap& source);
    // A new copy owned by the caller, or nullptr.
    CImageBitmap* Clone() const;
    // Empties the record before another picture is copied into it.
    int Reset();

    // Files and memory.
    static int GetFileInfo(const char* path, imaging::FileInfo* info);
    int LoadFile(const char* path, int bitsPerPixel = 0, int pixelOrder = 1);
    int LoadFromMemory(const BYTE* buffer, int bitsPerPixel, int pixelOrder, size_t count);
    // Format codes: imaging::kFormatPng (75), kFormatGif (2), kFormatJpeg (10), kFormatBmp (6). Quality
    // matters for JPEG: 2 best to 255 smallest.
    int SaveFile(const char* path, int format, int bitsPerPixel, int quality);
    int SaveToMemory(std::vector<BYTE>* out, int format, int bitsPerPixel, int quality, DWORD* size);
    static int GetSaveOptions(imaging::SaveOptions* options);
    static int SetSaveOptions(const imaging::SaveOptions* options);

    // Conversions and colours.
    int ChangeColorResolution(CImageBitmap* destination, int bitsPerPixel, DWORD options,
                              const RGBQUAD* palette = nullptr, int paletteCount = 0, int unused1 = 0,
                              int unused2 = 0);
    int ReduceTo8Bits(BOOL webPalette, BOOL dither);
    int FromDDB(CDC* dc, CBitmap* bitmap, CPalette* palette);
    // A packed DIB given as header (with its colour table) and rows; the sizes come from the header.
    int FromDIB(const BITMAPINFO* header, const BYTE* bits);
    // A packed DIB whose bytes are all given: nothing past them is read.
    int FromDIB(const std::vector<BYTE>& packedDib);
    // A new packed DIB of the picture; empty on failure.
    std::vector<BYTE> ToDIB() const;
    // A new device bitmap owned by the caller, or nullptr.
    CBitmap* ToDDB(CDC* dc) const;
    // A new palette of the picture's colours owned by the caller; nullptr when it needs none.
    CPalette* CreatePalette(CDC* dc) const;
    CPalette* CreateCPalette(CDC* dc) const { return CreatePalette(dc); }
    int GetPaletteColors(int first, int count, RGBQUAD* colors) const;
    // The value that stands for the colour in a bitmap (palette-index form for palette pictures).
    static COLORREF MatchPaletteColor(const CImageBitmap* bitmap, COLORREF color);
    COLORREF MatchPaletteColor(COLORREF color) const { return MatchPaletteColor(this, color); }
    COLORREF ResolveColor(COLORREF color) const;
    int RebuildPalette();
    BOOL IsGrayscale() const;
    COLORREF GetPixelColor(int row, int column) const;
    int Fill(COLORREF color);

    // Geometry.
    int Resample(int width, int height);
    // Flag 0 repeats pixels (the palette stays), flag 2 resamples.
    int Resize(int width, int height, int flag);
    // Clockwise by whole degrees; flag 1 grows the picture to hold the turned one. The corners take the
    // transparent colour of a transparent picture, else white.
    int Rotate(int degrees, int flag);
    int Flip();
    int Reverse();
    int Trim(int left, int top, int width, int height);
    int CopyRectTo(CImageBitmap* destination, int left, int top, int width, int height) const;
    int Combine(int left, int top, int width, int height, const CImageBitmap* source, int sourceLeft,
                int sourceTop, int code);
    int Underlay(const CImageBitmap* texture, int flags);

    // Drawing and regions.
    int PaintToHDC(HDC dc, const CRect* source, const CRect* sourceClip, const CRect* destination,
                   const CRect* destinationClip, DWORD rop) const;
    int Paint(CDC* dc, const CRect* source, const CRect* sourceClip, const CRect* destination,
              const CRect* destinationClip, DWORD rop) const;
    int PaintRegionToHDC(HDC dc, const CRect* source, const CRect* sourceClip, const CRect* destination,
                         const CRect* destinationClip, DWORD rop) const;
    int PaintRegion(CDC* dc, const CRect* source, const CRect* sourceClip, const CRect* destination,
                    const CRect* destinationClip, DWORD rop) const;
    int PaintAt(HDC dc, int x, int y, BOOL regionOnly) const;
    // A DC that draws into the picture (brought to 24 bits per pixel first); nullptr on failure.
    // The picture must not be changed otherwise until ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* dc);
    int CaptureDC(CDC* dc, const CRect& rect);
    // Mode 6 selects every pixel that is not the colour; the other modes are imaging::kRegion...
    int SetColorRegion(COLORREF color, int mode);
    int SetRectRegion(const CRect& rect, int mode);
    int SetRegionFromRgn(const CRgn& region, int dx, int dy, int mode);
    int GetRegion(CRgn* region) const;
    int RegionToMask(CImageBitmap* mask) const;
    int SetRegionFromMask(int mode, const CImageBitmap* mask, int flag);
    void FreeRegion();
    BOOL HasRegion() const;

    // Effects.
    int AddNoise(int range, int channel);
    int Blur(int size);
    int ChangeContrast(int amount);
    int ChangeHue(int degrees);
    int ChangeBrightness(int amount);
    int ChangeSaturation(int amount);
    int Emboss(int direction, int depth);
    int HistogramEqualize();
    int Invert();
    int Mosaic(int size);
    int Posterize(int levels);
    int Sharpen(int amount);
    int EdgeFilter(int strength);
    int Grayscale();
    int Halftone(int kind);
    int OilPaint(int size);
    int Solarize(int threshold);

    static const char* GetErrorText(int code) { return imaging::ResultText(code); }

private:
    imaging::ImageRecord m_bitmap;
    std::unique_ptr<CDC> m_pDC;
    std::unique_ptr<CBitmap> m_pDCBitmap;
    CBitmap* m_pDCOldBitmap = nullptr;
};
