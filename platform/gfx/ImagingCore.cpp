// The picture record, colour depth and palettes, packed bitmaps, regions and painting.

#include "platform/gfx/Imaging.h"

#include "platform/gfx/DC.h"
#include "platform/gfx/DCInternal.h"
#include "platform/gfx/Dib.h"
#include "platform/gfx/ImagingInternal.h"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace imaging {

using namespace detail;

// Answers a string literal for whatever code comes in, so the result is never null and must not be
// freed. An unlisted code gets the same sentence as kFailure.
const char* ResultText(int code) {
    switch (code) {
    case kSuccess:
        return "The operation succeeded.";
    case kFailure:
        return "The picture operation failed.";
    case kNoMemory:
        return "There is not enough memory for the picture.";
    case kNoBitmap:
        return "There is no picture to work on.";
    case kFileRead:
        return "The picture file could not be read.";
    case kFileWrite:
        return "The picture file could not be written.";
    case kFileFormat:
        return "The file is not a picture in a format that can be read.";
    case kFileNotFound:
        return "The picture file was not found.";
    case kInvalidParameter:
        return "A value given for the picture operation is out of range.";
    case kNotSupported:
        return "The picture operation is not supported for this picture.";
    case kImageDamaged:
        return "The picture file is damaged.";
    default:
        return "The picture operation failed.";
    }
}

// Does no range check: the caller must ensure that the picture has data and that x and y lie
// inside it. An index beyond a short palette reads as black, and for true colour the unused high
// byte is masked off, so results can be compared directly.
std::uint32_t ImageRecord::PixelAt(int x, int y) const {
    if (bitsPerPixel <= 8) {
        BYTE i = indexes[Index(x, y)];
        return i < palette.size() ? QuadToPixel(palette[i]) : 0;
    }
    return pixels[Index(x, y)] & 0xFFFFFF;
}

namespace {
// Guards g_options. Both accessors copy the whole structure while holding it, so a reader never
// sees half of a change. Reading, altering and writing back are still two separate locks, so two
// threads doing that can overwrite each other's change.
std::mutex g_optionsLock;
SaveOptions g_options;
} // namespace

void GetSaveOptions(SaveOptions* options) {
    if (!options)
        return;
    std::lock_guard guard(g_optionsLock);
    *options = g_options;
}

void SetSaveOptions(const SaveOptions& options) {
    std::lock_guard guard(g_optionsLock);
    g_options = options;
}

void Startup() {
    detail::EnsureMagick();
}

namespace detail {

// The arguments are long long so that the product cannot overflow: 65535 x 65535 does not fit in
// 32 signed bits. The pixel limit is 2^28, so 16384 x 16384 just passes, while 65535 x 4097 fails
// although each side is allowed.
bool SizeAllowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= 65535 && height <= 65535 && width * height <= (1LL << 28);
}

// Callers that arrive together wait until the first one has finished the start-up; after that the
// call costs next to nothing, which is why it can stand at the head of an operation.
void EnsureMagick() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Without its signal handlers: a crash elsewhere is reported as what it is.
        MagickLib::ExceptionInfo exception;
        MagickLib::GetExceptionInfo(&exception);
        MagickLib::InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &exception);
        MagickLib::DestroyExceptionInfo(&exception);
        // These limits repeat the ones in SizeAllowed, so a picture the library agrees to decode
        // is also one that FromMagick accepts. Change the two places together.
        MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, 65535);
        MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, 65535);
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, 1UL << 28);
    });
}

// A true-colour pixel 0x00RRGGBB lies in memory as blue, green, red and a pad byte on a little-endian
// machine: GraphicsMagick then takes and gives the pixel rows as they are, without a copy in between.
constexpr bool kPixelsAreBgrp = std::endian::native == std::endian::little;

// Hands the picture to GraphicsMagick as colour values, so palette indexes, region and
// transparency do not travel with it. Memory failures leave as std::bad_alloc for the caller to
// catch.
Magick::Image ToMagick(const ImageRecord& r) {
    EnsureMagick();
    const size_t count = static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
    // The size test matters because the library is given a bare pointer and reads width x height
    // pixels from it. Palette pictures, and machines of the other byte order, take the path below,
    // which unpacks three bytes per pixel through PixelAt.
    if (kPixelsAreBgrp && !r.IsPalette() && r.pixels.size() == count)
        return Magick::Image(static_cast<unsigned>(r.width), static_cast<unsigned>(r.height), "BGRP",
                             Magick::CharPixel, r.pixels.data());
    std::vector<BYTE> rgb(count * 3);
    size_t k = 0;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            std::uint32_t p = r.PixelAt(x, y);
            rgb[k++] = static_cast<BYTE>(Red(p));
            rgb[k++] = static_cast<BYTE>(Green(p));
            rgb[k++] = static_cast<BYTE>(Blue(p));
        }
    Magick::Image image(static_cast<unsigned>(r.width), static_cast<unsigned>(r.height), "RGB",
                        Magick::CharPixel, rgb.data());
    return image;
}

// Turns r into a 24-bit picture and drops its palette, indexes and region, but leaves flags, delay
// and transparent colours as they were. A size that SizeAllowed refuses returns false before r is
// touched.
bool FromMagick(const Magick::Image& image, ImageRecord& r) {
    int w = static_cast<int>(image.columns()), h = static_cast<int>(image.rows());
    if (!SizeAllowed(w, h))
        return false;
    // The cast is needed because the library's pixel-exporting write is a non-const member,
    // although here it just copies pixels out of the image.
    auto& source = const_cast<Magick::Image&>(image);
    const bool matte = source.matte();
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    r.width = w;
    r.height = h;
    r.bitsPerPixel = 24;
    r.palette.clear();
    r.indexes.clear();
    r.region.clear();
    r.pixels.resize(count);
    // Pictures with an alpha channel are shown on white.
    auto onWhite = [](int c, int alpha) { return (c * alpha + 255 * (255 - alpha) + 127) / 255; };
    if (kPixelsAreBgrp) {
        source.write(0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), matte ? "BGRA" : "BGRP",
                     Magick::CharPixel, r.pixels.data());
        // Read as one number, the fourth byte of BGRA is the top byte, so p >> 24 is the alpha.
        // Blending black at alpha 128 gives (0 x 128 + 255 x 127 + 127) / 255 = 127, and white
        // stays 255 at whatever alpha. The result has a clear high byte again, as the pixel format
        // asks.
        if (matte)
            for (std::uint32_t& p : r.pixels) {
                const int alpha = static_cast<int>(p >> 24);
                p = alpha < 255
                        ? MakePixel(onWhite(Red(p), alpha), onWhite(Green(p), alpha), onWhite(Blue(p), alpha))
                        : p & 0xFFFFFF;
            }
        return true;
    }
    // The way for big-endian machines: bytes are fetched in a fixed order and assembled one pixel
    // at a time, so the order of bytes within a word plays no part. Alpha is looked at just when
    // the image says it has one.
    std::vector<BYTE> rgba(count * 4);
    source.write(0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), "RGBA", Magick::CharPixel,
                 rgba.data());
    for (size_t i = 0; i < count; ++i) {
        int red = rgba[4 * i], green = rgba[4 * i + 1], blue = rgba[4 * i + 2], alpha = rgba[4 * i + 3];
        if (matte && alpha < 255) {
            red = onWhite(red, alpha);
            green = onWhite(green, alpha);
            blue = onWhite(blue, alpha);
        }
        r.pixels[i] = MakePixel(red, green, blue);
    }
    return true;
}

// Six levels per channel in steps of 51, from 0 to 255, give 6 x 6 x 6 = 216 entries. Red changes
// slowest, so a colour sits at r x 36 + g x 6 + b; pure red is entry 5 x 36 = 180.
std::vector<std::uint32_t> WebPalette() {
    std::vector<std::uint32_t> p;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                p.push_back(MakePixel(r * 51, g * 51, b * 51));
    return p;
}

namespace {

// Median cut over a histogram of 5-bit channels: the box with the widest spread of pixels is cut at
// its median until there are enough boxes; each box gives the mean of its pixels.
std::vector<std::uint32_t> MedianCut(const ImageRecord& tc, int colors) {
    // One histogram cell. The key holds the colour cut to five bits per channel, while the sums
    // keep the full eight-bit values, so the final mean is not limited to 32 levels.
    struct Bin {
        std::uint32_t key;
        std::uint32_t count;
        std::uint64_t r, g, b;
    };
    std::vector<std::uint32_t> counts(32768, 0);
    std::vector<std::uint64_t> sums(32768 * 3, 0);
    for (int y = 0; y < tc.height; ++y)
        for (int x = 0; x < tc.width; ++x) {
            std::uint32_t p = tc.PixelAt(x, y);
            // Builds a 15-bit key with red on top. For 0xFF8040 the channels become 31, 16 and 8,
            // and the key is 31 x 1024 + 16 x 32 + 8 = 32264, within the 32768 cells.
            std::uint32_t key =
                static_cast<std::uint32_t>(((Red(p) >> 3) << 10) | ((Green(p) >> 3) << 5) | (Blue(p) >> 3));
            ++counts[key];
            sums[key * 3] += static_cast<std::uint64_t>(Red(p));
            sums[key * 3 + 1] += static_cast<std::uint64_t>(Green(p));
            sums[key * 3 + 2] += static_cast<std::uint64_t>(Blue(p));
        }
    std::vector<Bin> bins;
    for (std::uint32_t k = 0; k < 32768; ++k)
        if (counts[k])
            bins.push_back({k, counts[k], sums[k * 3], sums[k * 3 + 1], sums[k * 3 + 2]});
    // A half-open range of bins. The boxes always divide the bin array between them without gaps
    // or overlap, so a cut needs no more than sorting its own range and choosing a position.
    struct Box {
        size_t begin, end;
    };
    auto channel = [](std::uint32_t key, int c) { return static_cast<int>((key >> (10 - 5 * c)) & 31); };
    // Finds the channel with the largest range inside a box and counts the box's pixels. On a tie
    // red wins over green and green over blue, because a later channel must be strictly wider.
    auto spread = [&](const Box& b, int* axis, std::uint64_t* weight) {
        int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
        std::uint64_t n = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            for (int c = 0; c < 3; ++c) {
                lo[c] = std::min(lo[c], channel(bins[i].key, c));
                hi[c] = std::max(hi[c], channel(bins[i].key, c));
            }
            n += bins[i].count;
        }
        int best = 0;
        for (int c = 1; c < 3; ++c)
            if (hi[c] - lo[c] > hi[best] - lo[best])
                best = c;
        *axis = best;
        *weight = n;
        return hi[best] - lo[best];
    };
    std::vector<Box> boxes{{0, bins.size()}};
    // Each round replaces one box by two, so the loop ends at the wanted number or when no box can
    // be divided any further. The palette may therefore come out shorter than asked.
    while (static_cast<int>(boxes.size()) < colors) {
        int pick = -1, pickAxis = 0;
        double pickScore = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin < 2)
                continue;
            int axis;
            std::uint64_t n;
            int range = spread(boxes[i], &axis, &n);
            // The square root keeps a large flat area from taking all the cuts, yet still lets the
            // pixel count matter: range 10 with 400 pixels scores 200 and beats range 20 with 64
            // pixels, which scores 160.
            double score = static_cast<double>(range) * std::sqrt(static_cast<double>(n));
            if (range > 0 && score > pickScore) {
                pickScore = score;
                pick = static_cast<int>(i);
                pickAxis = axis;
            }
        }
        if (pick < 0)
            break;
        // This must be a copy. The slot in boxes is overwritten below before b.end is read again,
        // and push_back may move the array.
        Box b = boxes[static_cast<size_t>(pick)];
        std::sort(
            bins.begin() + static_cast<long>(b.begin), bins.begin() + static_cast<long>(b.end),
            [&](const Bin& a, const Bin& c) { return channel(a.key, pickAxis) < channel(c.key, pickAxis); });
        std::uint64_t total = 0, half = 0;
        for (size_t i = b.begin; i < b.end; ++i)
            total += bins[i].count;
        // Walks to the first bin at which half of the pixels are reached. Stopping before the last
        // bin leaves at least one bin on each side: counts 5, 1, 1, 1 are cut after the first, and
        // counts 1, 1, 1, 5 after the third.
        size_t cut = b.begin + 1;
        for (size_t i = b.begin; i < b.end - 1; ++i) {
            half += bins[i].count;
            cut = i + 1;
            if (half * 2 >= total)
                break;
        }
        boxes[static_cast<size_t>(pick)] = {b.begin, cut};
        boxes.push_back({cut, b.end});
    }
    std::vector<std::uint32_t> pal;
    for (const Box& b : boxes) {
        std::uint64_t n = 0, r = 0, g = 0, bl = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            n += bins[i].count;
            r += bins[i].r;
            g += bins[i].g;
            bl += bins[i].b;
        }
        // Adding n / 2 rounds the mean to the nearest value instead of down. The test also avoids
        // a division by zero for a box without bins.
        if (n)
            pal.push_back(MakePixel(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                                    static_cast<int>((bl + n / 2) / n)));
    }
    return pal;
}

} // namespace

// Tries first whether the picture has few enough colours to keep them unchanged; then the palette
// lists them in order of first appearance. Otherwise MedianCut computes one. exact may be null;
// ChangeColorResolution uses it to leave out dithering when each colour has its own entry.
std::vector<std::uint32_t> MakePalette(const ImageRecord& tc, int colors, bool* exact) {
    std::vector<std::uint32_t> order;
    std::unordered_set<std::uint32_t> seen;
    bool fits = true;
    for (int y = 0; y < tc.height && fits; ++y)
        for (int x = 0; x < tc.width; ++x) {
            std::uint32_t p = tc.PixelAt(x, y);
            if (seen.insert(p).second) {
                // Tested before the insertion, so a picture with precisely the allowed number of
                // colours still fits. The break leaves just the inner loop; the fits test in the
                // outer one ends the scan, which saves time on large photographs.
                if (static_cast<int>(order.size()) >= colors) {
                    fits = false;
                    break;
                }
                order.push_back(p);
            }
        }
    if (fits) {
        if (exact)
            *exact = true;
        return order;
    }
    if (exact)
        *exact = false;
    std::vector<std::uint32_t> pal = MedianCut(tc, colors);
    if (!pal.empty())
        return pal;
    std::vector<std::uint32_t> fixed;
    for (const PALETTEENTRY& e : gfx::DefaultDibPalette(colors >= 256 ? 8 : colors >= 16 ? 4 : 1))
        fixed.push_back(MakePixel(e.peRed, e.peGreen, e.peBlue));
    return fixed;
}

// Lets an operation that knows nothing of regions work on the whole picture, then puts back the
// pixels outside the selection. Without a region the operation simply runs.
int WithinRegion(ImageRecord& r, const std::function<int(ImageRecord&)>& op) {
    if (r.region.empty())
        return op(r);
    // The comparison needs colours, not indexes, since an operation may change the palette. A
    // palette picture with a region is therefore at 24 bits from here on, even when the operation
    // then fails.
    PromoteToTrueColor(r);
    std::vector<std::uint32_t> before = r.pixels;
    // Kept as a copy because an operation may drop the region on its way; FromMagick, for one,
    // clears it.
    std::vector<BYTE> region = r.region;
    int w = r.width, h = r.height;
    int result = op(r);
    if (result != kSuccess)
        return result;
    // After a change of size the saved pixels and the selection no longer line up with the new
    // ones, so nothing is put back.
    if (r.width != w || r.height != h || r.pixels.size() != before.size())
        return result;
    if (r.bitsPerPixel <= 8)
        PromoteToTrueColor(r);
    for (size_t i = 0; i < before.size(); ++i)
        if (!region[i])
            r.pixels[i] = before[i];
    r.region = std::move(region);
    return result;
}

// Carries over what describes the picture but not its size, depth, palette, pixels or region. The
// transparent colours are copied as they stand and may be palette indexes, so a caller that
// changes the palette has to resolve them first, as ChangeColorResolution does.
void CopyAttributes(ImageRecord& dst, const ImageRecord& src) {
    dst.flags = src.flags;
    dst.viewPerspective = src.viewPerspective;
    dst.delay = src.delay;
    dst.transparentColor[0] = src.transparentColor[0];
    dst.transparentColor[1] = src.transparentColor[1];
    dst.transparencyMode = src.transparencyMode;
}

} // namespace detail

void PromoteToTrueColor(ImageRecord& r) {
    if (r.bitsPerPixel > 8 || !r.HasData())
        return;
    // Pixels and transparent colours must both be resolved before anything is cleared: PixelAt and
    // ResolveColor look at bitsPerPixel and the palette to decide how to read a value. The region
    // stays valid because the size does not change.
    std::vector<std::uint32_t> px(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            px[r.Index(x, y)] = r.PixelAt(x, y);
    for (COLORREF& c : r.transparentColor)
        c = ResolveColor(r, c);
    r.pixels = std::move(px);
    r.indexes.clear();
    r.palette.clear();
    r.bitsPerPixel = 24;
}

// Lifetime.

void Initialize(ImageRecord& r, int width, int height, int bitsPerPixel) {
    // Resets the record to its defaults and stores the dimensions without checking them. No pixels
    // are allocated, so HasData stays false until Create or a loading function fills the record.
    r = ImageRecord();
    r.width = width;
    r.height = height;
    r.bitsPerPixel = bitsPerPixel;
}

// Makes a blank picture while keeping the record's flags, delay and transparent colours; an
// earlier region is dropped. The new picture is built aside and moved in at the end, so r is
// unchanged when a parameter is refused or memory runs out.
int Create(ImageRecord& r, int width, int height, int bitsPerPixel, const RGBQUAD* palette,
           int paletteCount) {
    if (!SizeAllowed(width, height))
        return kInvalidParameter;
    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return kInvalidParameter;
    }
    try {
        ImageRecord n;
        CopyAttributes(n, r);
        n.width = width;
        n.height = height;
        n.bitsPerPixel = bitsPerPixel;
        size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        if (bitsPerPixel <= 8) {
            // At 4 bits there is room for 16 entries, and further colours in a longer palette are
            // ignored. A shorter palette stays short; PixelAt answers black for indexes beyond it.
            size_t entries = size_t{1} << bitsPerPixel;
            if (palette && paletteCount > 0) {
                n.palette.assign(palette,
                                 palette + std::min<size_t>(entries, static_cast<size_t>(paletteCount)));
            } else {
                // The fields are named one by one because the default palette is stored red first
                // and RGBQUAD blue first.
                for (const PALETTEENTRY& e : gfx::DefaultDibPalette(bitsPerPixel))
                    n.palette.push_back({e.peBlue, e.peGreen, e.peRed, 0});
            }
            // A blank palette picture is filled with index 0, so it shows whatever colour the
            // palette has first; a true-colour one starts black.
            n.indexes.assign(count, 0);
        } else {
            n.pixels.assign(count, 0);
        }
        r = std::move(n);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return kSuccess;
}

// Releases the large buffers; shrink_to_fit is there because clear alone keeps the capacity.
// Dimensions, depth, palette and attributes remain, so test HasData and not the width to learn
// whether a picture is present.
void Free(ImageRecord& r) {
    r.pixels.clear();
    r.pixels.shrink_to_fit();
    r.indexes.clear();
    r.indexes.shrink_to_fit();
    r.region.clear();
    r.region.shrink_to_fit();
}

int Copy(ImageRecord& dst, const ImageRecord& src) {
    if (&dst == &src)
        return kSuccess;
    try {
        dst = src;
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return kSuccess;
}

// Colours and palettes.

namespace {

// Linear search by squared distance, all channels weighted alike. Equal distances go to the lower
// index, and an exact match ends the search. skip excludes one entry, -1 excludes none; when
// nothing is left to choose from the answer is 0, so a caller that indexes the palette with it
// must have at least one entry.
int NearestIn(const std::vector<std::uint32_t>& pal, std::uint32_t p, int skip) {
    int best = -1;
    long bestDist = 0;
    for (int i = 0; i < static_cast<int>(pal.size()); ++i) {
        if (i == skip)
            continue;
        long dr = Red(pal[static_cast<size_t>(i)]) - Red(p),
             dg = Green(pal[static_cast<size_t>(i)]) - Green(p),
             db = Blue(pal[static_cast<size_t>(i)]) - Blue(p);
        long d = dr * dr + dg * dg + db * db;
        if (best < 0 || d < bestDist) {
            best = i;
            bestDist = d;
            if (d == 0)
                break;
        }
    }
    return best < 0 ? 0 : best;
}

// The same depths that Create accepts; extend both together.
bool ValidDepth(int bpp) {
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

// Cuts each channel to five bits and spreads it back over eight by repeating the top bits below:
// 200 gives 200 | 6 = 206, and 255 stays 255. Applying it twice changes nothing more, so 16-bit
// pictures can pass through repeatedly.
std::uint32_t To555(std::uint32_t p) {
    auto c = [](int v) { return ((v >> 3) << 3) | (v >> 5); };
    return MakePixel(c(Red(p)), c(Green(p)), c(Blue(p)));
}

} // namespace

// Converts in one of three ways: to plain pixels above 8 bits, by keeping the indexes when the old
// palette still fits, or by choosing a palette and mapping each pixel to it. dst is assigned just
// at the end, so it may be the source itself and keeps its old content on failure.
int ChangeColorResolution(const ImageRecord& srcIn, ImageRecord& dst, int bpp, DWORD options,
                          const RGBQUAD* palette, int paletteCount) {
    if (!srcIn.HasData())
        return kNoBitmap;
    if (!ValidDepth(bpp))
        return kInvalidParameter;
    try {
        ImageRecord src = srcIn;
        ImageRecord out;
        CopyAttributes(out, src);
        out.width = src.width;
        out.height = src.height;
        out.region = src.region;
        out.bitsPerPixel = bpp;
        size_t count = static_cast<size_t>(src.width) * static_cast<size_t>(src.height);
        // The transparent colour as RGB; indexes of the old palette mean nothing in the new one.
        for (COLORREF& c : out.transparentColor)
            c = ResolveColor(src, c);
        // Above 8 bits no palette is involved and the dithering options have no effect; at 16 bits
        // the colours are reduced by To555, at 24 and 32 they are copied.
        if (bpp > 8) {
            out.pixels.resize(count);
            for (int y = 0; y < src.height; ++y)
                for (int x = 0; x < src.width; ++x) {
                    std::uint32_t p = src.PixelAt(x, y);
                    out.pixels[src.Index(x, y)] = bpp == 16 ? To555(p) : p;
                }
            dst = std::move(out);
            return kSuccess;
        }
        size_t maxColors = size_t{1} << bpp;
        // A palette picture that fits keeps its indexes when no new palette is asked for.
        if (src.bitsPerPixel <= 8 && !palette && (options & (kColorWebPalette | kColorFixedPalette)) == 0 &&
            src.palette.size() <= maxColors) {
            bool fits = true;
            // The palette length alone does not settle it, because an index may point past a short
            // palette. Ten entries would fit 4 bits, but a pixel with index 20 would not.
            for (BYTE i : src.indexes)
                if (i >= maxColors) {
                    fits = false;
                    break;
                }
            if (fits) {
                out.palette = src.palette;
                out.indexes = src.indexes;
                // The palette is unchanged here, so an index given as transparent colour still
                // means the same entry; the original value replaces the one resolved above.
                out.transparentColor[0] = srcIn.transparentColor[0];
                out.transparentColor[1] = srcIn.transparentColor[1];
                dst = std::move(out);
                return kSuccess;
            }
        }
        std::vector<std::uint32_t> pal;
        bool exact = false;
        // The order is the precedence: a given palette, then the web colours, the fixed palette,
        // and last one computed from the picture. The web palette needs 216 entries, so below 8
        // bits that option falls through to the next cases. Without options, a 1-bit result keeps
        // the picture's own two colours if it has no more, and otherwise uses black and white.
        if (palette && paletteCount > 0) {
            for (int i = 0; i < paletteCount && pal.size() < maxColors; ++i)
                pal.push_back(QuadToPixel(palette[i]));
        } else if ((options & kColorWebPalette) && bpp == 8) {
            pal = WebPalette();
        } else if (options & kColorFixedPalette) {
            for (const PALETTEENTRY& e : gfx::DefaultDibPalette(bpp))
                pal.push_back(MakePixel(e.peRed, e.peGreen, e.peBlue));
        } else if (bpp == 1 && options == 0) {
            pal = MakePalette(src, 2, &exact);
            if (!exact)
                pal = {0x000000, 0xFFFFFF};
        } else {
            pal = MakePalette(src, static_cast<int>(maxColors), &exact);
        }
        if (pal.empty())
            pal.push_back(0);
        // A transparent picture keeps its transparent colour as an entry of its own that only the
        // pixels of exactly that colour use.
        int keyIndex = -1;
        std::uint32_t key = ColorToPixel(out.transparentColor[0]);
        // A palette given by the caller is not altered: if it lacks the transparent colour,
        // keyIndex stays -1 and those pixels go to the nearest entry. In a palette made here the
        // colour is added, or takes the place of the last entry when the table is full.
        if (src.IsTransparent()) {
            auto it = std::find(pal.begin(), pal.end(), key);
            if (it != pal.end()) {
                keyIndex = static_cast<int>(it - pal.begin());
            } else if (!(palette && paletteCount > 0)) {
                if (pal.size() < maxColors)
                    pal.push_back(key);
                else
                    pal.back() = key;
                keyIndex = static_cast<int>(pal.size()) - 1;
            }
        }
        out.palette.clear();
        for (std::uint32_t p : pal)
            out.palette.push_back(PixelToQuad(p));
        out.indexes.resize(count);
        bool dither = (options & kColorDitherMask) != 0 && !exact;
        // NearestIn walks the whole palette, so its answer is remembered per colour. The cache is
        // valid for this one palette and this one keyIndex.
        std::unordered_map<std::uint32_t, int> cache;
        auto nearest = [&](std::uint32_t p) {
            if (keyIndex >= 0 && p == key)
                return keyIndex;
            auto it = cache.find(p);
            if (it != cache.end())
                return it->second;
            // Passing keyIndex leaves the transparent entry out of the search; otherwise a visible
            // colour close to it would turn into a hole.
            int i = NearestIn(pal, p, keyIndex);
            cache.emplace(p, i);
            return i;
        };
        if (!dither) {
            for (int y = 0; y < src.height; ++y)
                for (int x = 0; x < src.width; ++x)
                    out.indexes[src.Index(x, y)] = static_cast<BYTE>(nearest(src.PixelAt(x, y)));
        } else {
            // Floyd-Steinberg error diffusion.
            std::vector<int> err(static_cast<size_t>(src.width + 2) * 3 * 2, 0);
            // Two rows of error sums, each with a spare cell at both ends. Pixel x uses cell x +
            // 1, so the neighbours of the first and last pixel stay inside the buffer without
            // tests. A picture 4 wide has 6 cells of 3 channels, 18 numbers per row.
            int* cur = err.data();
            int* next = err.data() + (src.width + 2) * 3;
            for (int y = 0; y < src.height; ++y) {
                // After the swap this row still holds sums already used two lines earlier and must
                // start from zero.
                std::fill(next, next + (src.width + 2) * 3, 0);
                for (int x = 0; x < src.width; ++x) {
                    std::uint32_t p = src.PixelAt(x, y);
                    int i;
                    if (keyIndex >= 0 && p == key) {
                        // A transparent pixel neither takes up error nor passes it on, which keeps
                        // its index exact.
                        i = keyIndex;
                    } else {
                        // The sums are kept in sixteenths and divided here, on use, so small
                        // shares add up instead of being lost one by one.
                        int e[3] = {cur[(x + 1) * 3] / 16, cur[(x + 1) * 3 + 1] / 16,
                                    cur[(x + 1) * 3 + 2] / 16};
                        std::uint32_t want = MakePixel(Red(p) + e[0], Green(p) + e[1], Blue(p) + e[2]);
                        i = nearest(want);
                        std::uint32_t got = pal[static_cast<size_t>(i)];
                        int d[3] = {Red(want) - Red(got), Green(want) - Green(got), Blue(want) - Blue(got)};
                        for (int c = 0; c < 3; ++c) {
                            // The shares are 7, 3, 5 and 1, together 16. An error of 10 puts 70 to
                            // the right, 30 below left, 50 below and 10 below right: 160 in all,
                            // which is 10 after the division.
                            cur[(x + 2) * 3 + c] += d[c] * 7;
                            next[x * 3 + c] += d[c] * 3;
                            next[(x + 1) * 3 + c] += d[c] * 5;
                            next[(x + 2) * 3 + c] += d[c];
                        }
                    }
                    out.indexes[src.Index(x, y)] = static_cast<BYTE>(i);
                }
                std::swap(cur, next);
            }
        }
        dst = std::move(out);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return kSuccess;
}

int GetPaletteColors(const ImageRecord& r, int first, int count, RGBQUAD* colors) {
    if (!colors || first < 0 || count < 0)
        return kInvalidParameter;
    if (r.bitsPerPixel > 8)
        return kNotSupported;
    for (int i = 0; i < count; ++i) {
        // Entries beyond the palette are answered as black, so a caller can ask for all 256
        // colours of a short palette and get a completely filled array.
        size_t k = static_cast<size_t>(first + i);
        colors[i] = k < r.palette.size() ? r.palette[k] : RGBQUAD{0, 0, 0, 0};
    }
    return kSuccess;
}

// Turns a colour into the form the picture uses. True-colour pictures get a plain colour back.
// Palette pictures get an index with kPaletteIndexBit set, such as 0x01000005 for entry 5; a
// colour already given as an index passes unchanged. An exact match is looked for first, then the
// nearest entry.
COLORREF MatchPaletteColor(const ImageRecord& r, COLORREF color) {
    if (r.bitsPerPixel > 8 || r.palette.empty())
        return (color & kPaletteIndexBit) ? ResolveColor(r, color) : (color & 0xFFFFFF);
    if (color & kPaletteIndexBit)
        return color;
    std::uint32_t p = ColorToPixel(color);
    for (size_t i = 0; i < r.palette.size(); ++i)
        if (QuadToPixel(r.palette[i]) == p)
            return kPaletteIndexBit | static_cast<COLORREF>(i);
    std::vector<std::uint32_t> pal;
    for (const RGBQUAD& q : r.palette)
        pal.push_back(QuadToPixel(q));
    return kPaletteIndexBit | static_cast<COLORREF>(NearestIn(pal, p, -1));
}

// The opposite of MatchPaletteColor. Colours without the index bit come back as they are, and so
// does everything for a true-colour picture, so this must run before the palette is dropped.
COLORREF ResolveColor(const ImageRecord& r, COLORREF color) {
    if (r.bitsPerPixel > 8 || !(color & kPaletteIndexBit))
        return color;
    // The index is limited to the depth, so 20 in a 4-bit picture becomes 15. If the palette is
    // shorter than even that, the answer is black.
    size_t index = std::min<size_t>(color & 0xFFFFFF, (size_t{1} << r.bitsPerPixel) - 1);
    if (index >= r.palette.size())
        return 0;
    const RGBQUAD& q = r.palette[index];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// Judges the palette, whether or not its entries are used by pixels. A true-colour picture answers
// false even if it shows nothing but greys.
bool IsGrayscale(const ImageRecord& r) {
    if (r.bitsPerPixel > 8 || r.palette.empty())
        return false;
    for (const RGBQUAD& q : r.palette)
        if (q.rgbRed != q.rgbGreen || q.rgbGreen != q.rgbBlue)
            return false;
    return true;
}

// Takes the row before the column, the reverse of PixelAt's x and y, hence the swapped arguments
// below. A position outside the picture is answered with CLR_INVALID instead of being read.
COLORREF GetPixelColor(const ImageRecord& r, int row, int column) {
    if (!r.HasData() || row < 0 || column < 0 || row >= r.height || column >= r.width)
        return CLR_INVALID;
    return PixelToColor(r.PixelAt(column, row));
}

// Fills the selected pixels, or the whole picture when there is no region. In a palette picture
// the colour becomes the nearest existing entry; the palette itself does not change.
int Fill(ImageRecord& r, COLORREF color) {
    if (!r.HasData())
        return kNoBitmap;
    if (r.bitsPerPixel <= 8) {
        COLORREF m = MatchPaletteColor(r, color);
        BYTE idx = static_cast<BYTE>(m & 0xFF);
        for (size_t i = 0; i < r.indexes.size(); ++i)
            if (r.region.empty() || r.region[i])
                r.indexes[i] = idx;
        return kSuccess;
    }
    std::uint32_t p = ColorToPixel(color & 0xFFFFFF);
    // Keeps a 16-bit picture to colours that five bits per channel can hold.
    if (r.bitsPerPixel == 16)
        p = To555(p);
    for (size_t i = 0; i < r.pixels.size(); ++i)
        if (r.region.empty() || r.region[i])
            r.pixels[i] = p;
    return kSuccess;
}

// Packed bitmaps.

int FromDibParts(ImageRecord& r, const void* header, size_t headerBytes, const BYTE* bits, size_t bitsBytes) {
    // Header and row data are checked before anything is decoded, and the picture is built aside,
    // so r keeps its content on failure. On success it is replaced entirely, with attributes back
    // at their defaults and no region.
    gfx::DibFormat f;
    if (!header || !bits || !gfx::ReadDibFormat(header, headerBytes, &f) ||
        !gfx::DibBitsPresent(f, bits, bitsBytes))
        return kImageDamaged;
    try {
        ImageRecord n;
        n.width = f.width;
        n.height = f.height;
        size_t count = static_cast<size_t>(f.width) * static_cast<size_t>(f.height);
        if (f.bitCount <= 8) {
            auto colors = gfx::ReadDibColors(header, f);
            size_t entries = std::min<size_t>(colors.size(), size_t{1} << f.bitCount);
            for (size_t i = 0; i < entries; ++i)
                n.palette.push_back(PixelToQuad(colors[i]));
            n.indexes.resize(count);
            if (!gfx::DecodeDibIndexes(f, bits, bitsBytes, n.indexes.data(), static_cast<size_t>(f.width)))
                return kImageDamaged;
            // Indexes past a short colour table draw black; black entries keep them so when the
            // picture is saved or converted.
            BYTE highest = *std::max_element(n.indexes.begin(), n.indexes.end());
            // With a table of 10 colours and a highest index of 12 the palette grows to 13
            // entries, the last three black.
            if (highest >= n.palette.size())
                n.palette.resize(size_t{highest} + 1, RGBQUAD{0, 0, 0, 0});
            n.bitsPerPixel = f.bitCount;
        } else {
            n.pixels.resize(count);
            if (!gfx::DecodeDibPixels(f, {}, bits, bitsBytes, n.pixels.data(), static_cast<size_t>(f.width)))
                return kImageDamaged;
            // The engine's 16-bit pictures are 5-5-5; other masks (5-6-5 and the like) are kept whole.
            bool is555 = f.masks[0] == 0x7C00 && f.masks[1] == 0x03E0 && f.masks[2] == 0x001F;
            // Marking a 5-6-5 picture as 16 bits would cost it the sixth bit of green as soon as
            // To555 is applied, so it counts as 24 bits. Other depths keep their number.
            n.bitsPerPixel = f.bitCount == 16 && !is555 ? 24 : f.bitCount;
        }
        r = std::move(n);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return kSuccess;
}

int FromDib(ImageRecord& r, const BYTE* dib, size_t size) {
    gfx::DibFormat f;
    if (!dib || !gfx::ReadDibFormat(dib, size, &f))
        return kImageDamaged;
    // A packed bitmap has no file header to say where the rows begin; they follow directly after
    // the header and the colour table.
    size_t offset = f.headerSize + f.colorBytes;
    return FromDibParts(r, dib, offset, dib + offset, size - offset);
}

// Lays out header, colour table and rows in one block, with the region and transparency left out.
// Rows are padded to four bytes: 3 x 2 pixels at 24 bits need rows of 12 bytes, and 40 + 24 = 64
// bytes in total. The block starts zeroed, and its former content is lost.
int ToDib(const ImageRecord& r, std::vector<BYTE>& out) {
    if (!r.HasData())
        return kNoBitmap;
    int bpp = r.bitsPerPixel;
    size_t stride = gfx::DibStride(r.width, bpp);
    size_t colors = bpp <= 8 ? r.palette.size() : 0;
    size_t size = sizeof(BITMAPINFOHEADER) + colors * 4 + stride * static_cast<size_t>(r.height);
    try {
        out.assign(size, 0);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = r.width;
    h.biHeight = r.height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bpp);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(stride * static_cast<size_t>(r.height));
    // Zero means a full table, so the count is written just for a short one: 10 colours at 8 bits
    // store 10, 256 colours store 0. A reader would otherwise look for the rows at the wrong
    // offset.
    h.biClrUsed = bpp <= 8 && colors != (size_t{1} << bpp) ? static_cast<DWORD>(colors) : 0;
    std::memcpy(out.data(), &h, sizeof h);
    BYTE* table = out.data() + sizeof h;
    for (size_t i = 0; i < colors; ++i)
        std::memcpy(table + 4 * i, &r.palette[i], 4);
    BYTE* bits = table + colors * 4;
    std::vector<std::uint32_t> row(static_cast<size_t>(r.width));
    for (int y = 0; y < r.height; ++y) {
        // Row 0 is the top of the picture but goes to the end of the block, since a positive
        // height means bottom row first.
        BYTE* dst = bits + static_cast<size_t>(r.height - 1 - y) * stride;
        if (bpp <= 8) {
            const BYTE* idx = r.indexes.data() + r.Index(0, y);
            gfx::EncodeDibRow(row.data(), r.width, bpp, dst, [idx](int x, std::uint32_t) { return idx[x]; });
        } else {
            gfx::EncodeDibRow(r.pixels.data() + r.Index(0, y), r.width, bpp, dst,
                              [](int, std::uint32_t) { return 0; });
        }
    }
    return kSuccess;
}

int FromBitmap(ImageRecord& r, const CBitmap& bitmap) {
    const auto& data = bitmap.Data();
    if (!data || !data->Valid())
        return kNoBitmap;
    try {
        ImageRecord n;
        n.width = data->width;
        n.height = data->height;
        // Drawing that cairo still holds back has to reach the memory before the rows are read
        // directly.
        cairo_surface_flush(data->surface);
        size_t count = static_cast<size_t>(n.width) * static_cast<size_t>(n.height);
        if (data->bitsPixel == 1) {
            n.bitsPerPixel = 1;
            // Even a 1-bit device bitmap is read here through 32-bit pixels, so it is brought back
            // to indexes: black becomes 0, and whatever is not black becomes 1.
            n.palette = {{0, 0, 0, 0}, {255, 255, 255, 0}};
            n.indexes.resize(count);
            for (int y = 0; y < n.height; ++y)
                for (int x = 0; x < n.width; ++x)
                    n.indexes[n.Index(x, y)] = (data->Row(y)[x] & 0xFFFFFF) ? 1 : 0;
        } else {
            n.bitsPerPixel = 24;
            n.pixels.resize(count);
            for (int y = 0; y < n.height; ++y)
                for (int x = 0; x < n.width; ++x)
                    n.pixels[n.Index(x, y)] = data->Row(y)[x] & 0xFFFFFF;
        }
        r = std::move(n);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return kSuccess;
}

// The region is not taken into account and transparent pixels are copied with their colour; the
// whole picture is written.
CBitmap* ToBitmap(const ImageRecord& r) {
    if (!r.HasData())
        return nullptr;
    auto* bitmap = new CBitmap;
    if (!bitmap->CreateBitmap(r.width, r.height, 1, 32, nullptr)) {
        delete bitmap;
        return nullptr;
    }
    gfx::BitmapData* d = bitmap->Data().get();
    // Flush before and mark dirty after frame the direct writes: without the first, pending
    // drawing could land on top of them, and without the second cairo might go on using older
    // content.
    cairo_surface_flush(d->surface);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            d->Row(y)[x] = r.PixelAt(x, y);
    cairo_surface_mark_dirty(d->surface);
    return bitmap;
}

// Regions.

namespace {

// Joins a new area with the current selection; the area must have one byte per pixel. Having no
// region counts as nothing selected, so kRegionAnd then yields a region of zeros. That is still a
// region: HasRegion answers true, and an operation run through WithinRegion changes no pixel.
int ApplyRegion(ImageRecord& r, const std::vector<BYTE>& area, int mode) {
    if (!r.HasData())
        return kNoBitmap;
    size_t count = static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
    bool had = !r.region.empty();
    std::vector<BYTE> cur = had ? r.region : std::vector<BYTE>(count, 0);
    for (size_t i = 0; i < count; ++i) {
        // Both sides are reduced to 0 or 1 first, so the bit operations below act as logic and the
        // stored region holds just those two values, which RegionToMask relies on.
        BYTE a = area[i] ? 1 : 0, c = cur[i] ? 1 : 0;
        switch (mode) {
        case kRegionAnd:
            cur[i] = a & c;
            break;
        case kRegionSet:
            cur[i] = a;
            break;
        case kRegionAndNotRegion:
            cur[i] = a & !c;
            break;
        case kRegionAndNotNew:
            cur[i] = c & !a;
            break;
        case kRegionOr:
            cur[i] = a | c;
            break;
        case kRegionXor:
            cur[i] = a ^ c;
            break;
        case kRegionSetNot:
            cur[i] = !a;
            break;
        default:
            // Returns before r.region is assigned, so an unknown mode leaves the selection as it
            // was.
            return kInvalidParameter;
        }
    }
    r.region = std::move(cur);
    return kSuccess;
}

} // namespace

int SetColorRegion(ImageRecord& r, COLORREF color, int mode) {
    if (!r.HasData())
        return kNoBitmap;
    size_t count = static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
    std::vector<BYTE> area(count, 0);
    // An index selects by entry, so two entries with the same colour are told apart. A plain
    // colour goes to the other branch, which compares the shown colours and selects the pixels of
    // both.
    if (r.bitsPerPixel <= 8 && (color & kPaletteIndexBit)) {
        BYTE idx = static_cast<BYTE>(color & 0xFF);
        for (size_t i = 0; i < count; ++i)
            area[i] = r.indexes[i] == idx;
    } else {
        std::uint32_t p = ColorToPixel(ResolveColor(r, color) & 0xFFFFFF);
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                area[r.Index(x, y)] = r.PixelAt(x, y) == p;
    }
    return ApplyRegion(r, area, mode);
}

int SetRectRegion(ImageRecord& r, const CRect& rect, int mode) {
    if (!r.HasData())
        return kNoBitmap;
    CRect n = rect;
    // Corners given in reverse order are put right before the clipping. Right and bottom are
    // exclusive, and a rectangle wholly outside the picture gives an empty area, not an error.
    n.NormalizeRect();
    n &= CRect(0, 0, r.width, r.height);
    std::vector<BYTE> area(static_cast<size_t>(r.width) * static_cast<size_t>(r.height), 0);
    for (int y = n.top; y < n.bottom; ++y)
        for (int x = n.left; x < n.right; ++x)
            area[r.Index(x, y)] = 1;
    return ApplyRegion(r, area, mode);
}

int SetRegionFromRgn(ImageRecord& r, const CRgn& rgn, int dx, int dy, int mode) {
    if (!r.HasData())
        return kNoBitmap;
    if (!rgn.Region())
        return kInvalidParameter;
    std::vector<BYTE> area(static_cast<size_t>(r.width) * static_cast<size_t>(r.height), 0);
    // rc is a copy on purpose, since it is moved and clipped. The shift comes first because the
    // clipping is against the picture's own bounds.
    for (CRect rc : rgn.GetRects()) {
        rc.OffsetRect(dx, dy);
        rc &= CRect(0, 0, r.width, r.height);
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                area[r.Index(x, y)] = 1;
    }
    return ApplyRegion(r, area, mode);
}

int GetRegionRgn(const ImageRecord& r, CRgn& rgn) {
    if (r.region.empty())
        return kNoBitmap;
    // Collects the selected runs of each row as rectangles one pixel high: a row 0 1 1 0 1 adds
    // one at 1 with width 2 and one at 4 with width 1. cairo merges what touches, so a solid area
    // does not stay a pile of lines.
    cairo_region_t* region = cairo_region_create();
    for (int y = 0; y < r.height; ++y) {
        int x = 0;
        while (x < r.width) {
            while (x < r.width && !r.region[r.Index(x, y)])
                ++x;
            int start = x;
            while (x < r.width && r.region[r.Index(x, y)])
                ++x;
            // False when the rest of the row held nothing selected; then start has reached the
            // width and there is no run.
            if (x > start) {
                cairo_rectangle_int_t rc{start, y, x - start, 1};
                cairo_region_union_rectangle(region, &rc);
            }
        }
    }
    // The region is handed to rgn here and for that reason not destroyed in this function.
    rgn.Attach(region);
    return kSuccess;
}

int RegionToMask(const ImageRecord& r, ImageRecord& mask) {
    if (r.region.empty())
        return kNoBitmap;
    ImageRecord m;
    m.width = r.width;
    m.height = r.height;
    m.bitsPerPixel = 1;
    m.palette = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    // The region can serve directly as indexes: both use one byte per pixel with the top row
    // first, and its values 0 and 1 name the black and white entries. Selected pixels thus appear
    // white.
    m.indexes = r.region;
    mask = std::move(m);
    return kSuccess;
}

int SetRegionFromMask(ImageRecord& r, int mode, const ImageRecord& mask) {
    if (!r.HasData() || !mask.HasData())
        return kNoBitmap;
    // The mask is not scaled, so it must have the picture's exact size. Each pixel that is not
    // black counts as selected, whatever the mask's depth, and a mask from RegionToMask gives back
    // the same selection.
    if (mask.width != r.width || mask.height != r.height)
        return kInvalidParameter;
    std::vector<BYTE> area(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            area[r.Index(x, y)] = mask.PixelAt(x, y) != 0;
    return ApplyRegion(r, area, mode);
}

// Afterwards there is no region at all, which stands for the whole picture, unlike a region in
// which nothing is selected.
void FreeRegion(ImageRecord& r) {
    r.region.clear();
    r.region.shrink_to_fit();
}

bool HasRegion(const ImageRecord& r) {
    return !r.region.empty();
}

// Drawing.

int Paint(const ImageRecord& r, CDC* dc, const CRect* srcIn, const CRect* srcClip, const CRect& dstIn,
          const CRect* dstClip, DWORD rop, bool regionOnly) {
    if (!dc || !dc->IsValid())
        return kInvalidParameter;
    if (!r.HasData())
        return kNoBitmap;
    CRect src = srcIn ? *srcIn : CRect(0, 0, r.width, r.height);
    // Just the source is put in order. A destination with reversed edges keeps its negative size
    // through the scaling below.
    src.NormalizeRect();
    CRect dst = dstIn;
    // A source clip narrows the source; the destination shrinks in proportion.
    CRect visible = src & CRect(0, 0, r.width, r.height);
    if (srcClip)
        visible &= *srcClip;
    // Nothing visible counts as success. Leaving here also keeps the divisions by the source size
    // below from meeting zero.
    if (visible.IsRectEmpty() || src.IsRectEmpty())
        return kSuccess;
    if (visible != src) {
        // With a source of 0 to 100 shown in 0 to 200, the factor is 2; if 25 to 100 remains
        // visible, the left edge moves to 50. The edges are rounded, not the sizes, so
        // neighbouring parts painted separately meet without a gap.
        double fx = static_cast<double>(dst.Width()) / src.Width(),
               fy = static_cast<double>(dst.Height()) / src.Height();
        CRect d(static_cast<LONG>(std::lround(dst.left + (visible.left - src.left) * fx)),
                static_cast<LONG>(std::lround(dst.top + (visible.top - src.top) * fy)),
                static_cast<LONG>(std::lround(dst.left + (visible.right - src.left) * fx)),
                static_cast<LONG>(std::lround(dst.top + (visible.bottom - src.top) * fy)));
        dst = d;
        src = visible;
    }
    if (regionOnly && r.region.empty())
        return kSuccess;
    int saved = 0;
    if (dstClip) {
        // From here to RestoreDC at the end errors go into result instead of returning, so that
        // the extra clipping is taken off the caller's DC again.
        saved = dc->SaveDC();
        dc->IntersectClipRect(dstClip);
    }
    int result = kSuccess;
    int w = src.Width(), h = src.Height();
    if (regionOnly) {
        // The region's pixels only: a picture with alpha, drawn as it is.
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        // cairo answers a failure with a surface in an error state, not with null, so the status
        // is asked. Destroying the surface at the end is right in both cases.
        if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
            result = kNoMemory;
        } else {
            cairo_surface_flush(image);
            unsigned char* data = cairo_image_surface_get_data(image);
            int stride = cairo_image_surface_get_stride(image);
            for (int y = 0; y < h; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
                for (int x = 0; x < w; ++x) {
                    int sx = src.left + x, sy = src.top + y;
                    // ARGB32 expects colours already multiplied by alpha. With alpha at either 255
                    // or 0 that needs no arithmetic: the pixel is its plain colour or all zero.
                    // The raster operation plays no part in this branch.
                    row[x] = r.region[r.Index(sx, sy)] ? (0xFF000000u | r.PixelAt(sx, sy)) : 0u;
                }
            }
            cairo_surface_mark_dirty(image);
            CRect dev = CDCAccess::ToDevice(*dc, dst);
            cairo_t* cr = CDCAccess::Begin(*dc);
            // A destination without width or height would give a scale of zero, a matrix cairo
            // cannot invert, and leave the context in an error state.
            if (cr && dev.Width() && dev.Height()) {
                cairo_translate(cr, dev.left, dev.top);
                cairo_scale(cr, static_cast<double>(dev.Width()) / w, static_cast<double>(dev.Height()) / h);
                cairo_set_source_surface(cr, image, 0, 0);
                // Smoothing would mix the selection's edge with the transparent pixels around it.
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                cairo_rectangle(cr, 0, 0, w, h);
                cairo_fill(cr);
            }
            // Pairs with Begin and has to run even when the size test above skipped the drawing.
            if (cr)
                CDCAccess::End(*dc);
        }
        cairo_surface_destroy(image);
    } else {
        // Copies just the visible part into a 32-bit bitmap and lets StretchBlt do the scaling and
        // apply the raster operation.
        CBitmap bitmap;
        if (!bitmap.CreateBitmap(w, h, 1, 32, nullptr)) {
            result = kNoMemory;
        } else {
            gfx::BitmapData* d = bitmap.Data().get();
            cairo_surface_flush(d->surface);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    d->Row(y)[x] = r.PixelAt(src.left + x, src.top + y);
            cairo_surface_mark_dirty(d->surface);
            CDC mem;
            mem.CreateCompatibleDC(dc);
            mem.SelectObject(&bitmap);
            if (!dc->StretchBlt(dst.left, dst.top, dst.Width(), dst.Height(), &mem, 0, 0, w, h, rop))
                result = kFailure;
            // Ends the memory DC while the bitmap selected into it still exists.
            mem.DeleteDC();
        }
    }
    if (dstClip)
        dc->RestoreDC(saved);
    return result;
}

int Capture(ImageRecord& r, CDC* dc, const CRect& rect) {
    if (!dc)
        return kInvalidParameter;
    // Pixels can be read back just from a DC that has a raster surface behind it; otherwise the
    // answer is kNotSupported.
    gfx::BitmapData* d = CDCAccess::Raster(*dc);
    if (!d)
        return kNotSupported;
    // The rectangle is converted to device pixels, so the size of the picture depends on the DC's
    // mapping and may differ from that of rect. Mapping can also reverse the edges, hence the
    // normalizing before the size check.
    CRect dev = CDCAccess::ToDevice(*dc, rect);
    dev.NormalizeRect();
    if (!SizeAllowed(dev.Width(), dev.Height()))
        return kInvalidParameter;
    try {
        ImageRecord n;
        n.width = dev.Width();
        n.height = dev.Height();
        n.bitsPerPixel = 24;
        // Starts white, and parts of the rectangle that lie off the surface stay so. With a device
        // left edge of -5, the first five columns are white.
        n.pixels.assign(static_cast<size_t>(n.width) * static_cast<size_t>(n.height), 0xFFFFFF);
        cairo_surface_flush(d->surface);
        for (int y = 0; y < n.height; ++y)
            for (int x = 0; x < n.width; ++x) {
                int sx = dev.left + x, sy = dev.top + y;
                if (sx >= 0 && sy >= 0 && sx < d->width && sy < d->height)
                    n.pixels[n.Index(x, y)] = d->Row(sy)[sx] & 0xFFFFFF;
            }
        // Replaces the whole record, so an earlier region, flags and transparent colours are gone
        // as well; up to this point r is untouched.
        r = std::move(n);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return kSuccess;
}

} // namespace imaging
