#pragma once
// The drawing surface every headless part of the editor draws through. A CDC draws off screen into a
// bitmap (a memory DC: every raster operation works there, pixel by pixel), into a PDF file, or into
// a cairo context that the user-interface layer hands over for the screen. Raster operations that
// read the destination (SRCAND, SRCINVERT, R2_NOTXORPEN ...) need pixels to read, so they work on
// memory DCs; on the other targets they draw as plain copies, or answer FALSE for blits.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/GdiTypes.h"

#include <memory>
#include <vector>

typedef struct _cairo cairo_t;
class CSafeSaveFile;

namespace gfx {
struct DCState;
}

// What screen DCs report. The user-interface layer sets the real display at start-up; tests may set a
// palette display.
class CDisplaySettings {
public:
    static int GetBitsPerPixel();
    static void SetBitsPerPixel(int bits);
    static CSize GetSize();
    static void SetSize(CSize size);
    static int GetDpi();
    static void SetDpi(int dpi);
};

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() { return this; }
    bool IsValid() const { return m_kind != Kind::None; }

    // A memory DC compatible with the given one (or the screen for nullptr). It starts with a 1 x 1
    // monochrome bitmap selected; select a bitmap to draw into it.
    BOOL CreateCompatibleDC(CDC* dc);
    // A PDF document of pages of the given size in points (device units are points). The file is
    // written beside its place and renamed over it when the document ends (EndDoc or DeleteDC);
    // AbortDoc removes it.
    BOOL CreatePdf(const char* path, double widthPoints, double heightPoints);
    // A context of the user-interface layer (on screen); the caller keeps it alive while attached.
    BOOL AttachCairo(cairo_t* cr, int width, int height, int bitsPerPixel = 32);
    void DetachCairo();
    // A DC that describes the screen; what is drawn into it is discarded.
    BOOL CreateScreenDC();
    BOOL DeleteDC();

    BOOL StartDoc(const char* = nullptr) { return m_kind == Kind::Pdf; }
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
    BOOL IsPrinting() const { return m_bPrinting; }
    BOOL m_bPrinting = FALSE;

    int GetDeviceCaps(int index) const;
    // TRUE for memory DCs: their pixels can be read and combined.
    bool HasPixels() const;

    // Coordinates.
    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(CPoint point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const;
    CPoint OffsetWindowOrg(int dx, int dy);
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(CPoint point) { return SetViewportOrg(point.x, point.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(CSize size) { return SetWindowExt(size.cx, size.cy); }
    CSize GetWindowExt() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(CSize size) { return SetViewportExt(size.cx, size.cy); }
    CSize GetViewportExt() const;
    void LPtoDP(CPoint* points, int count = 1) const;
    void LPtoDP(CRect* rect) const;
    void LPtoDP(CSize* size) const;
    void DPtoLP(CPoint* points, int count = 1) const;
    void DPtoLP(CRect* rect) const;
    void DPtoLP(CSize* size) const;

    // State.
    int SaveDC();
    BOOL RestoreDC(int savedDC);
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetROP2(int mode);
    int GetROP2() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(CPoint point) { return SetBrushOrg(point.x, point.y); }
    CPoint GetBrushOrg() const;
    int SetTextCharacterExtra(int extra);
    int GetTextCharacterExtra() const;

    // Objects. Each returns the object that was selected before (for restoring).
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    // A memory DC draws into the bitmap; nullptr when it cannot be selected (not a memory DC).
    CBitmap* SelectObject(CBitmap* bitmap);
    // Selects a region as the clip region; the region's complexity.
    int SelectObject(CRgn* region);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* GetCurrentPalette() const;
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    // Palettes only matter on palette displays; the number of entries mapped.
    UINT RealizePalette();
    void UpdateColors() {}
    COLORREF GetNearestColor(COLORREF color) const;

    // Lines and shapes (logical coordinates).
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint point) { return MoveTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;
    BOOL LineTo(int x, int y);
    BOOL LineTo(CPoint point) { return LineTo(point.x, point.y); }
    BOOL Polyline(const CPoint* points, int count);
    BOOL Polygon(const CPoint* points, int count);
    BOOL PolyPolygon(const CPoint* points, const int* counts, int polygons);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const CRect* rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Rectangle(const CRect& rect) { return Rectangle(&rect); }
    BOOL RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    BOOL RoundRect(const CRect* rect, CPoint ellipse) {
        return RoundRect(rect->left, rect->top, rect->right, rect->bottom, ellipse.x, ellipse.y);
    }
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(const CRect* rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Ellipse(const CRect& rect) { return Ellipse(&rect); }
    void FillRect(const CRect* rect, CBrush* brush);
    void FillSolidRect(const CRect* rect, COLORREF color);
    void FillSolidRect(const CRect& rect, COLORREF color) { FillSolidRect(&rect, color); }
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(const CRect* rect, CBrush* brush);
    void Draw3dRect(const CRect* rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    void InvertRect(const CRect* rect);
    // The dotted frame drawn by inverting; drawing it twice removes it.
    void DrawFocusRect(const CRect* rect);
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL PaintRgn(CRgn* region);
    BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height);
    BOOL InvertRgn(CRgn* region);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(CPoint point, COLORREF color) { return SetPixel(point.x, point.y, color); }
    BOOL SetPixelV(int x, int y, COLORREF color) { return SetPixel(x, y, color) != CLR_INVALID; }
    // CLR_INVALID outside the bitmap or the clip region, or on a DC without pixels.
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(CPoint point) const { return GetPixel(point.x, point.y); }

    // Text.
    BOOL TextOut(int x, int y, const char* text, int count);
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT options, const CRect* rect, const char* text, UINT count,
                    const int* dx = nullptr);
    BOOL ExtTextOut(int x, int y, UINT options, const CRect* rect, const CString& text,
                    const int* dx = nullptr) {
        return ExtTextOut(x, y, options, rect, text, static_cast<UINT>(text.GetLength()), dx);
    }
    // The height of the text drawn (or measured with DT_CALCRECT, which also sets the rectangle).
    int DrawText(const char* text, int count, CRect* rect, UINT format);
    int DrawText(const CString& text, CRect* rect, UINT format) {
        return DrawText(text, text.GetLength(), rect, format);
    }
    CSize GetTextExtent(const char* text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextExtentPoint32(const char* text, int count, CSize* size) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
    // Widths of the characters first to last (byte values, as the single-byte interface counts them).
    BOOL GetCharABCWidths(UINT first, UINT last, ABC* abc) const;
    BOOL GetCharWidth(UINT first, UINT last, int* widths) const;
    int GetTextFace(int count, char* faceName) const;
    CString GetTextFace() const;

    // Clipping (the clip region is kept in device coordinates, as the framework keeps it).
    int SelectClipRgn(CRgn* region);
    int SelectClipRgn(CRgn* region, int mode);
    int ExtSelectClipRgn(CRgn* region, int mode) { return SelectClipRgn(region, mode); }
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const CRect* rect) {
        return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom);
    }
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(const CRect* rect) {
        return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom);
    }
    int OffsetClipRgn(int dx, int dy);
    // The smallest rectangle around the visible area, in logical coordinates.
    int GetClipBox(CRect* rect) const;
    // 1 with a copy of the clip region, 0 without a clip region, -1 on error.
    int GetClipRgn(CRgn* region) const;
    BOOL PtVisible(int x, int y) const;
    BOOL RectVisible(const CRect* rect) const;

    // Block transfers. The source must be a DC with pixels unless the operation does not read it.
    BOOL BitBlt(int x, int y, int width, int height, CDC* srcDC, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* srcDC, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    // Copies the source with every pixel of the transparent colour left out.
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* srcDC, int xSrc, int ySrc, int srcWidth,
                        int srcHeight, COLORREF transparent);

    // For the layer's own use: the device the DC draws on.
    cairo_t* GetCairo();
    CSize GetDeviceSize() const;

protected:
    enum class Kind { None, Memory, Pdf, External, Screen };
    friend class CDCAccess;

    Kind m_kind = Kind::None;
    std::unique_ptr<gfx::DCState> m_state;
    std::vector<std::unique_ptr<gfx::DCState>> m_saved;
    cairo_t* m_cr = nullptr;
    bool m_ownCairo = false;
    int m_externalBits = 32;
    CSize m_deviceSize;
    std::unique_ptr<CSafeSaveFile> m_pdfFile; // the PDF until the document ends
    bool m_pdfAborted = false;

    void ResetState();
    void BindSurface();
};

// Frees the DC's objects when it goes out of scope: a memory DC with a bitmap of its own, for
// drawing off screen (32 bits per pixel, filled white).
class CBitmapDC : public CDC {
public:
    CBitmapDC(int width, int height, COLORREF fill = RGB(255, 255, 255));
    ~CBitmapDC() override;
    CBitmap& Bitmap() { return m_bitmap; }

private:
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
};

// The font families the drawing surface can use, sorted by name (fontconfig's list).
std::vector<CString> GetFontFamilies();

// Packed-bitmap transfers, as the window system offers them (lines are counted bottom-up for
// positive heights). They read no further than the given header and colour count describe; the
// pixel bytes must hold the rows that the header describes.
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT colorUse);
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT colorUse,
                  DWORD rop);
// Reads a bitmap's rows as a packed bitmap of the header's format. With bits null only fills in the
// header (biSizeImage) and the colour table. The number of lines copied, 0 on failure.
int GetDIBits(HDC dc, CBitmap* bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
              UINT colorUse);
// A device bitmap made from a packed bitmap; nullptr on failure (the caller owns the bitmap).
CBitmap* CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                        const BITMAPINFO* info, UINT colorUse);
// A bitmap whose rows the caller can write directly (32 bits per pixel only: BGRX bytes, top-down
// when the height is negative, bottom-up otherwise is not offered: the rows are always top-down).
CBitmap* CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT colorUse, void** bits);
