#pragma once
// The imaging engine: a picture record and the operations the editor asks of it (loading, saving,
// colour depth and palettes, geometry, regions, effects, painting). Every operation answers
// imaging::kSuccess (1) or one of the failure codes below, and never throws. Picture files are read
// by format signature (never by a name the file gives itself); PNG, GIF writing, BMP and the pixel
// work are our own code, JPEG, GIF reading and the other formats go through GraphicsMagick.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/gfx/GdiTypes.h"

#include <cstdint>
#include <vector>

class CDC;
class CBitmap;
class CRgn;

namespace imaging {

enum Result : int {
    kSuccess = 1,
    kFailure = 0,
    kNoMemory = -1,
    kNoBitmap = -2,
    kFileRead = -7,
    kFileWrite = -8,
    kFileFormat = -9,
    kFileNotFound = -10,
    kInvalidParameter = -13,
    kNotSupported = -14,
    kImageDamaged = -15,
};
// Starts GraphicsMagick once; every operation does it itself, code that also calls GraphicsMagick
// directly calls this first.
void Startup();

// A sentence for a failure code, for the caller's message.
const char* ResultText(int code);

// File formats by their codes.
enum Format : int {
    kFormatUnknown = 0,
    kFormatPcx = 1,
    kFormatGif = 2,
    kFormatTiff = 3,
    kFormatTga = 4,
    kFormatBmp = 6,
    kFormatJpeg = 10,
    kFormatPnm = 13,
    kFormatPng = 75,
    kFormatWebp = 100,
};

constexpr DWORD kFlagTransparent = 0x80;
// A colour with this bit is a palette index in its low 24 bits.
constexpr COLORREF kPaletteIndexBit = 0x01000000;

// Colour-resolution options.
enum : DWORD {
    kColorOptimizedPalette = 0x00002, // a palette made for the picture
    kColorFixedPalette = 0x00008,     // a fixed palette of evenly spread colours
    kColorWebPalette = 0x00040,       // the 216 web-safe colours
    kColorDitherMask = 0x70000,       // any of these bits: error-diffusion dithering
};

// Combine codes.
enum : int {
    kCombineAdd = 768,
    kCombineCopy = 800,
    kCombineMultiply = 1536,
    kCombineCopyInRegion = 2848,
};

// Region combine modes.
enum : int {
    kRegionAnd = 0,
    kRegionSet = 1,
    kRegionAndNotRegion = 2, // the new area without the current region
    kRegionAndNotNew = 3,    // the current region without the new area
    kRegionOr = 4,
    kRegionXor = 5,
    kRegionSetNot = 6, // everything but the new area
};

struct ImageRecord {
    int width = 1;
    int height = 1;
    int bitsPerPixel = 1;
    DWORD flags = 0;
    int viewPerspective = 1; // 4 and 8 show the picture turned: displayed width and height swap
    int delay = 0;           // frame delay of a picture in a list of frames
    COLORREF transparentColor[2] = {0, 0};
    int transparencyMode = 0;
    std::vector<RGBQUAD> palette;      // pictures of 8 bits or fewer
    std::vector<BYTE> indexes;         // one byte per pixel, top row first (8 bits or fewer)
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, top row first (more than 8 bits)
    std::vector<BYTE> region;          // 1 where selected; empty: no region

    bool HasData() const { return !indexes.empty() || !pixels.empty(); }
    bool IsPalette() const { return bitsPerPixel <= 8; }
    bool IsTransparent() const { return (flags & kFlagTransparent) != 0; }
    // Bytes the pixel rows take in packed form.
    size_t DataSize() const {
        return ((static_cast<size_t>(width) * static_cast<size_t>(bitsPerPixel) + 31) / 32) * 4 *
               static_cast<size_t>(height);
    }
    // The colour of a pixel as 0x00RRGGBB.
    std::uint32_t PixelAt(int x, int y) const;
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    }
};

struct FileInfo {
    int format = kFormatUnknown;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    size_t fileSize = 0;
};

// Options of the next saves, kept by the engine (the GIF writer's screen, palette and transparency).
struct SaveOptions {
    enum : DWORD { kTransparentColor = 0x4, kGlobalPalette = 0x8 };
    DWORD flags = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    RGBQUAD palette[256] = {};
    COLORREF transparentColor = 0;
};
void GetSaveOptions(SaveOptions* options);
void SetSaveOptions(const SaveOptions& options);

// Lifetime.
void Initialize(ImageRecord& r, int width, int height, int bitsPerPixel);
int Create(ImageRecord& r, int width, int height, int bitsPerPixel, const RGBQUAD* palette = nullptr,
           int paletteCount = 0);
void Free(ImageRecord& r);
int Copy(ImageRecord& dst, const ImageRecord& src);

// Files and memory.
int GetFileInfo(const char* path, FileInfo* info);
int GetMemoryInfo(const BYTE* data, size_t size, FileInfo* info);
int LoadFile(ImageRecord& r, const char* path, int bitsPerPixel);
int LoadMemory(ImageRecord& r, const BYTE* data, size_t size, int bitsPerPixel);
// Writes through a file beside the target that replaces it when complete.
int SaveFile(const ImageRecord& r, const char* path, int format, int bitsPerPixel, int quality);
int SaveMemory(const ImageRecord& r, std::vector<BYTE>& out, int format, int bitsPerPixel, int quality);

// Colours and palettes.
int ChangeColorResolution(const ImageRecord& src, ImageRecord& dst, int bitsPerPixel, DWORD options,
                          const RGBQUAD* palette = nullptr, int paletteCount = 0);
int GetPaletteColors(const ImageRecord& r, int first, int count, RGBQUAD* colors);
COLORREF MatchPaletteColor(const ImageRecord& r, COLORREF color);
COLORREF ResolveColor(const ImageRecord& r, COLORREF color);
bool IsGrayscale(const ImageRecord& r);
COLORREF GetPixelColor(const ImageRecord& r, int row, int column);
int Fill(ImageRecord& r, COLORREF color);

// Packed bitmaps and device bitmaps.
// Reads a packed DIB: header, colour table and rows in `size` bytes.
int FromDib(ImageRecord& r, const BYTE* dib, size_t size);
// Reads a DIB given as header (with its colour table) and separate rows.
int FromDibParts(ImageRecord& r, const void* header, size_t headerBytes, const BYTE* bits, size_t bitsBytes);
// A packed DIB (40-byte header, bottom-up rows) of the picture at its own depth.
int ToDib(const ImageRecord& r, std::vector<BYTE>& out);
int FromBitmap(ImageRecord& r, const CBitmap& bitmap);
// A new device bitmap (32 bits per pixel) of the picture; nullptr on failure. The caller owns it.
CBitmap* ToBitmap(const ImageRecord& r);

// Geometry.
int Resample(ImageRecord& r, int width, int height);
int Resize(ImageRecord& r, int width, int height, int flags);
int Rotate(ImageRecord& r, int degrees, int resize, COLORREF fill);
int Flip(ImageRecord& r);
int Reverse(ImageRecord& r);
int Trim(ImageRecord& r, int left, int top, int width, int height);
int CopyRect(const ImageRecord& src, ImageRecord& dst, int left, int top, int width, int height);
int Combine(ImageRecord& dst, int left, int top, int width, int height, const ImageRecord& src, int srcLeft,
            int srcTop, int code);
int Underlay(ImageRecord& r, const ImageRecord& texture, int flags);

// Regions.
int SetColorRegion(ImageRecord& r, COLORREF color, int mode);
int SetRectRegion(ImageRecord& r, const CRect& rect, int mode);
int SetRegionFromRgn(ImageRecord& r, const CRgn& rgn, int dx, int dy, int mode);
int GetRegionRgn(const ImageRecord& r, CRgn& rgn);
int RegionToMask(const ImageRecord& r, ImageRecord& mask);
int SetRegionFromMask(ImageRecord& r, int mode, const ImageRecord& mask);
void FreeRegion(ImageRecord& r);
bool HasRegion(const ImageRecord& r);

// Drawing.
// Paints the picture (or only its region) scaled into dst on the DC. src and srcClip are in picture
// pixels, dst and dstClip in the DC's logical units.
int Paint(const ImageRecord& r, CDC* dc, const CRect* src, const CRect* srcClip, const CRect& dst,
          const CRect* dstClip, DWORD rop, bool regionOnly);
// Fills the picture from a rectangle of a DC with pixels (24 bits per pixel).
int Capture(ImageRecord& r, CDC* dc, const CRect& rect);

// Effects; in place, limited to the region when the picture has one.
int AddNoise(ImageRecord& r, int range, int channel);
int Blur(ImageRecord& r, int size);
int ChangeContrast(ImageRecord& r, int amount);
int ChangeHue(ImageRecord& r, int degrees);
int ChangeBrightness(ImageRecord& r, int amount);
int ChangeSaturation(ImageRecord& r, int amount);
int Emboss(ImageRecord& r, int direction, int depth);
int HistogramEqualize(ImageRecord& r);
int Invert(ImageRecord& r);
int Mosaic(ImageRecord& r, int size);
int Posterize(ImageRecord& r, int levels);
int Sharpen(ImageRecord& r, int amount);
int EdgeFilter(ImageRecord& r, int strength);
int Grayscale(ImageRecord& r);
int Halftone(ImageRecord& r, int kind);
int OilPaint(ImageRecord& r, int size);
int Solarize(ImageRecord& r, int threshold);

// Pixel helpers shared by the engine's sources.
// Brings a palette picture to 24 bits per pixel (transparent colour resolved); true-colour stays.
void PromoteToTrueColor(ImageRecord& r);

} // namespace imaging
