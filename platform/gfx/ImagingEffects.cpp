// Geometry and effects of the imaging engine. Colour changes of palette pictures change the palette
// (the indexes, and so a transparent index, stay); the other effects work on true colour.

#include "platform/gfx/Imaging.h"

#include "platform/gfx/ImagingInternal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace imaging {

using namespace detail;

namespace {

bool ValidSize(int w, int h) {
    return SizeAllowed(w, h);
}

// Applies a colour mapping to every pixel, or to the palette of a palette picture without a region.
template <class Map> int MapColors(ImageRecord& r, Map map) {
    // Shared path of the colour-only effects. The map gets one 0xRRGGBB-style pixel value at a
    // time and must depend on nothing but that value, because it may run over palette entries that
    // have no position in the picture.
    if (!r.HasData())
        return kNoBitmap;
    // A palette entry is shared by pixels inside and outside a region, so this shortcut holds only
    // without one. Entries keep their places, which keeps the stored indexes right, and the cost
    // depends on the palette size, not the picture size.
    if (r.bitsPerPixel <= 8 && r.region.empty()) {
        for (RGBQUAD& q : r.palette)
            q = PixelToQuad(map(QuadToPixel(q)) & 0xFFFFFF);
        return kSuccess;
    }
    return WithinRegion(r, [&](ImageRecord& t) {
        // With a region, two pixels of the same index may need different colours, so the picture
        // has to leave its palette before the map runs.
        PromoteToTrueColor(t);
        for (std::uint32_t& p : t.pixels)
            p = map(p) & 0xFFFFFF;
        return static_cast<int>(kSuccess);
    });
}

// Runs a whole-picture pixel operation on true colour, inside the region.
template <class Op> int TrueColorOp(ImageRecord& r, Op op) {
    if (!r.HasData())
        return kNoBitmap;
    return WithinRegion(r, [&](ImageRecord& t) {
        PromoteToTrueColor(t);
        // Other code here picks between indexes and pixels by testing for a depth of 8 or less. A
        // record that now holds pixels must therefore not keep a palette depth; 16, 24 and 32 stay
        // as they are and anything else becomes 24.
        if (t.bitsPerPixel != 24 && t.bitsPerPixel != 32 && t.bitsPerPixel != 16)
            t.bitsPerPixel = 24;
        return op(t);
    });
}

// Gives the hue in degrees from 0 up to 360, and saturation and value from 0 to 1. For red 255,
// green 128, blue 0 the largest channel is 1 and the spread is 1, so the hue is 60 * 0.502, about
// 30, with full saturation and value.
void RgbToHsv(std::uint32_t p, double* h, double* s, double* v) {
    double r = Red(p) / 255.0, g = Green(p) / 255.0, b = Blue(p) / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    *v = mx;
    *s = mx > 0 ? d / mx : 0;
    // Grey has no hue, and the divisions below would divide by zero. Zero is stored so that the
    // caller still gets a defined value.
    if (d <= 0) {
        *h = 0;
        return;
    }
    // Exact comparison of doubles works because mx is a copy of one of the three values. The
    // largest channel selects the base angle: 0 for red, 120 for green, 240 for blue.
    if (mx == r)
        *h = 60 * std::fmod((g - b) / d, 6.0);
    else if (mx == g)
        *h = 60 * ((b - r) / d + 2);
    else
        *h = 60 * ((r - g) / d + 4);
    // fmod keeps the sign of its first argument, so reds that lean to blue come out negative: red
    // 255, green 0, blue 128 gives about -30, stored as 330.
    if (*h < 0)
        *h += 360;
}

// Inverse of RgbToHsv; the hue must not be negative. c is the spread between the largest and
// smallest channel, x the middle channel above the smallest, and m the smallest, added back to all
// three. Hue 30 with s = v = 1 gives c = 1, x = 0.5, m = 0, so red 255, green 128, blue 0.
std::uint32_t HsvToRgb(double h, double s, double v) {
    double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    // Each 60 degree sector has its own order of largest, middle and smallest channel. The
    // remainder sends a hue of exactly 360 back to sector 0, and sector 5 is handled by the
    // default branch.
    int sector = static_cast<int>(h / 60.0) % 6;
    switch (sector) {
    case 0:
        r = c;
        g = x;
        break;
    case 1:
        r = x;
        g = c;
        break;
    case 2:
        g = c;
        b = x;
        break;
    case 3:
        g = x;
        b = c;
        break;
    case 4:
        r = x;
        b = c;
        break;
    default:
        r = c;
        b = x;
        break;
    }
    return MakePixel(static_cast<int>(std::lround((r + m) * 255)),
                     static_cast<int>(std::lround((g + m) * 255)),
                     static_cast<int>(std::lround((b + m) * 255)));
}

// The weights add up to 1000 and the 500 rounds to nearest, so white gives exactly 255 and pure
// red 76. With channels of 0 to 255 the result stays in that range, which lets callers use it
// directly as an index into 256 entries.
int Luma(std::uint32_t p) {
    return (Red(p) * 299 + Green(p) * 587 + Blue(p) * 114 + 500) / 1000;
}

// Sums over a box of the given radius, clamped at the edges, for each channel.
std::vector<std::uint32_t> BoxBlur(const ImageRecord& t, int before, int after) {
    // A pixel's box runs from before pixels ahead of it to after pixels behind it, so the two may
    // differ for even sizes. The picture must already be in true colour, since only pixels is
    // read.
    int w = t.width, h = t.height;
    std::vector<std::uint32_t> tmp(t.pixels.size()), out(t.pixels.size());
    auto pass = [&](const std::vector<std::uint32_t>& in, std::vector<std::uint32_t>& res, bool horizontal) {
        int len = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            // Positions outside the line repeat its edge pixel. Every window therefore holds
            // exactly n values, and the divisor can stay constant up to the border.
            auto at = [&](int i) {
                i = std::clamp(i, 0, len - 1);
                return in[horizontal ? t.Index(i, l) : t.Index(l, i)];
            };
            long sr = 0, sg = 0, sb = 0;
            int n = before + after + 1;
            for (int i = -before; i <= after; ++i) {
                std::uint32_t p = at(i);
                sr += Red(p);
                sg += Green(p);
                sb += Blue(p);
            }
            for (int i = 0; i < len; ++i) {
                res[horizontal ? t.Index(i, l) : t.Index(l, i)] =
                    MakePixel(static_cast<int>(sr / n), static_cast<int>(sg / n), static_cast<int>(sb / n));
                // Slides the window one step by adding the value that enters and removing the one
                // that leaves, so the cost per pixel does not grow with the radius. This reads
                // from in while writing to res; sharing one buffer would subtract values already
                // blurred.
                std::uint32_t add = at(i + after + 1), sub = at(i - before);
                sr += Red(add) - Red(sub);
                sg += Green(add) - Green(sub);
                sb += Blue(add) - Blue(sub);
            }
        }
    };
    // A box average separates into a pass along rows and one along columns. The second pass has to
    // read the result of the first, hence the two buffers.
    pass(t.pixels, tmp, true);
    pass(tmp, out, false);
    return out;
}

// Bridge to the Magick library: converts the true colour picture, lets op change it, and takes
// back pixels and size. Errors thrown by the library or by op end here as return codes. Callers
// whose op changes the size drop the region first.
int RunMagick(ImageRecord& r, const std::function<void(Magick::Image&)>& op) {
    return TrueColorOp(r, [&](ImageRecord& t) {
        try {
            Magick::Image image = ToMagick(t);
            op(image);
            ImageRecord n;
            if (!FromMagick(image, n))
                return static_cast<int>(kFailure);
            // Only pixels and size are taken over, so the depth and the other attributes of t
            // survive the round trip. They are replaced after the conversion has succeeded, which
            // leaves t's pixels alone on failure.
            t.pixels = std::move(n.pixels);
            t.width = n.width;
            t.height = n.height;
        } catch (const std::bad_alloc&) {
            // bad_alloc derives from std::exception, so it has to be caught first or it would be
            // reported as a general failure.
            return static_cast<int>(kNoMemory);
        } catch (const std::exception&) {
            return static_cast<int>(kFailure);
        }
        return static_cast<int>(kSuccess);
    });
}

// Takes new pixels of another size: the region no longer fits and is dropped.
void TakeGeometry(ImageRecord& r, ImageRecord&& n) {
    // The attributes are read from r, so they must be copied before r is overwritten below.
    CopyAttributes(n, r);
    n.region.clear();
    r = std::move(n);
}

} // namespace

// Geometry.

int Resize(ImageRecord& r, int width, int height, int flags) {
    // Nearest-neighbour scaling that copies stored values unchanged, so a palette picture keeps
    // its palette and depth. Bit 2 of flags selects the filtered Resample instead, which produces
    // true colour.
    if (!r.HasData())
        return kNoBitmap;
    if (!ValidSize(width, height))
        return kInvalidParameter;
    if (flags & 2)
        return Resample(r, width, height);
    try {
        ImageRecord n;
        n.width = width;
        n.height = height;
        n.bitsPerPixel = r.bitsPerPixel;
        n.palette = r.palette;
        bool pal = r.bitsPerPixel <= 8;
        size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        pal ? n.indexes.resize(count) : n.pixels.resize(count);
        for (int y = 0; y < height; ++y) {
            // Scales the target position down to a source row; the wide type keeps the product
            // from overflowing. Going from 2 rows to 4, rows 0 to 3 read source rows 0, 0, 1, 1.
            // As y is below height, the result is always below r.height.
            int sy = static_cast<int>((static_cast<long long>(y) * r.height) / height);
            for (int x = 0; x < width; ++x) {
                int sx = static_cast<int>((static_cast<long long>(x) * r.width) / width);
                if (pal)
                    n.indexes[n.Index(x, y)] = r.indexes[r.Index(sx, sy)];
                else
                    n.pixels[n.Index(x, y)] = r.pixels[r.Index(sx, sy)];
            }
        }
        TakeGeometry(r, std::move(n));
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return kSuccess;
}

int Resample(ImageRecord& r, int width, int height) {
    if (!r.HasData())
        return kNoBitmap;
    if (!ValidSize(width, height))
        return kInvalidParameter;
    // Nothing to compute at the same size, and returning here also keeps the palette and the
    // region.
    if (width == r.width && height == r.height)
        return kSuccess;
    // The region has one entry per pixel of the old size, and RunMagick would otherwise work
    // inside it while the operation changes the size.
    FreeRegion(r);
    return RunMagick(r, [&](Magick::Image& image) {
        image.filterType(Magick::TriangleFilter);
        Magick::Geometry g(static_cast<unsigned>(width), static_cast<unsigned>(height));
        // Here true means that the given width and height are taken exactly. Without it the
        // library would keep the proportions and fit the picture inside the box.
        g.aspect(true);
        image.resize(g);
    });
}

// Multiples of 90 degrees are done by moving pixels, without loss; other angles go through the
// library, which needs fill for the corners left uncovered. A resize of 0 cuts the turned picture
// back towards its old size.
int Rotate(ImageRecord& r, int degrees, int resize, COLORREF fill) {
    if (!r.HasData())
        return kNoBitmap;
    // The remainder of a negative number is negative in C++, so a full turn is added before the
    // second remainder: -90 becomes 270 and -450 also becomes 270.
    int a = ((degrees % 360) + 360) % 360;
    if (a == 0)
        return kSuccess;
    try {
        if (a % 90 == 0) {
            // Quarter turns (clockwise) keep every pixel and the palette.
            ImageRecord n;
            bool swap = a != 180;
            n.width = swap ? r.height : r.width;
            n.height = swap ? r.width : r.height;
            n.bitsPerPixel = r.bitsPerPixel;
            n.palette = r.palette;
            bool pal = r.bitsPerPixel <= 8;
            size_t count = static_cast<size_t>(n.width) * static_cast<size_t>(n.height);
            pal ? n.indexes.resize(count) : n.pixels.resize(count);
            bool hasRegion = !r.region.empty();
            if (hasRegion)
                n.region.resize(count);
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.width; ++x) {
                    // In a picture 3 wide and 2 high, pixel (0, 0) goes to (1, 0) for 90 degrees,
                    // to (2, 1) for 180 and to (0, 2) for 270.
                    int nx, ny;
                    if (a == 90) {
                        nx = r.height - 1 - y;
                        ny = x;
                    } else if (a == 180) {
                        nx = r.width - 1 - x;
                        ny = r.height - 1 - y;
                    } else {
                        nx = y;
                        ny = r.width - 1 - x;
                    }
                    size_t from = r.Index(x, y), to = n.Index(nx, ny);
                    if (pal)
                        n.indexes[to] = r.indexes[from];
                    else
                        n.pixels[to] = r.pixels[from];
                    if (hasRegion)
                        n.region[to] = r.region[from];
                }
            // TakeGeometry clears the region, but here it was turned along with the picture and
            // still fits. It is held aside and put back afterwards; without a region this just
            // moves an empty vector.
            std::vector<BYTE> region = std::move(n.region);
            TakeGeometry(r, std::move(n));
            r.region = std::move(region);
            return kSuccess;
        }
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    int w = r.width, h = r.height;
    FreeRegion(r);
    // The fill colour is resolved while r still has its original form, because RunMagick promotes
    // the picture to true colour.
    COLORREF background = ResolveColor(r, fill) & 0xFFFFFF;
    int rc = RunMagick(r, [&](Magick::Image& image) {
        char name[16];
        std::snprintf(name, sizeof name, "#%02x%02x%02x", GetRValue(background), GetGValue(background),
                      GetBValue(background));
        image.backgroundColor(Magick::Color(name));
        image.rotate(a);
        if (!resize) {
            // The turned picture is usually larger than the old one, so the cut is centred: with
            // 140 columns and an old width of 100, it starts at column 20.
            int cx = static_cast<int>(image.columns()), cy = static_cast<int>(image.rows());
            image.crop(Magick::Geometry(static_cast<unsigned>(w), static_cast<unsigned>(h), (cx - w) / 2,
                                        (cy - h) / 2));
            // Cropping leaves the old canvas size and offset attached to the image. Clearing them
            // makes the result a plain picture that starts at (0, 0).
            image.page(Magick::Geometry(0, 0, 0, 0));
        }
    });
    return rc;
}

// Swaps rows from the outside in, in place. Going only to half the height matters, as a full run
// would swap every row back; with 5 rows, rows 0 and 1 trade with 4 and 3 and the middle one
// stays. The region moves with the pixels.
int Flip(ImageRecord& r) {
    if (!r.HasData())
        return kNoBitmap;
    for (int y = 0; y < r.height / 2; ++y)
        for (int x = 0; x < r.width; ++x) {
            size_t a = r.Index(x, y), b = r.Index(x, r.height - 1 - y);
            if (r.bitsPerPixel <= 8)
                std::swap(r.indexes[a], r.indexes[b]);
            else
                std::swap(r.pixels[a], r.pixels[b]);
            if (!r.region.empty())
                std::swap(r.region[a], r.region[b]);
        }
    return kSuccess;
}

// Mirrors left to right in the same way as Flip, with columns: half the width is enough and a
// middle column stays put. Palette pictures swap their indexes, so the palette is untouched.
int Reverse(ImageRecord& r) {
    if (!r.HasData())
        return kNoBitmap;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width / 2; ++x) {
            size_t a = r.Index(x, y), b = r.Index(r.width - 1 - x, y);
            if (r.bitsPerPixel <= 8)
                std::swap(r.indexes[a], r.indexes[b]);
            else
                std::swap(r.pixels[a], r.pixels[b]);
            if (!r.region.empty())
                std::swap(r.region[a], r.region[b]);
        }
    return kSuccess;
}

// The rectangle must lie wholly inside the source; it is rejected, not clipped. Indexes are copied
// with their palette, so no colour changes.
int CopyRect(const ImageRecord& src, ImageRecord& dst, int left, int top, int width, int height) {
    if (!src.HasData())
        return kNoBitmap;
    if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > src.width ||
        top + height > src.height)
        return kInvalidParameter;
    try {
        ImageRecord n;
        CopyAttributes(n, src);
        n.width = width;
        n.height = height;
        n.bitsPerPixel = src.bitsPerPixel;
        n.palette = src.palette;
        bool pal = src.bitsPerPixel <= 8;
        size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        pal ? n.indexes.resize(count) : n.pixels.resize(count);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                size_t from = src.Index(left + x, top + y), to = n.Index(x, y);
                if (pal)
                    n.indexes[to] = src.indexes[from];
                else
                    n.pixels[to] = src.pixels[from];
            }
        // dst is replaced only once the copy is complete. It may thus be the same record as src,
        // and it keeps its old content on an error.
        dst = std::move(n);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return kSuccess;
}

// Crops in place through a separate record, so r is unchanged when CopyRect refuses the rectangle.
int Trim(ImageRecord& r, int left, int top, int width, int height) {
    ImageRecord n;
    int rc = CopyRect(r, n, left, top, width, height);
    if (rc == kSuccess)
        r = std::move(n);
    return rc;
}

int Combine(ImageRecord& dst, int left, int top, int width, int height, const ImageRecord& src, int srcLeft,
            int srcTop, int code) {
    if (!dst.HasData() || !src.HasData())
        return kNoBitmap;
    if (code != kCombineAdd && code != kCombineCopy && code != kCombineMultiply &&
        code != kCombineCopyInRegion)
        return kInvalidParameter;
    if (width <= 0 || height <= 0)
        return kInvalidParameter;
    ImageRecord source = src; // the source may be the destination itself
    // This comes after the copy of the source, so that combining a palette picture with itself
    // still reads the original. The source stays in its own format and is read through PixelAt.
    PromoteToTrueColor(dst);
    for (int y = 0; y < height; ++y) {
        int dy = top + y, sy = srcTop + y;
        // Unlike CopyRect, the rectangle may hang over the edge of either picture. Positions that
        // miss one of them are skipped, and the rest keep their alignment.
        if (dy < 0 || dy >= dst.height || sy < 0 || sy >= source.height)
            continue;
        for (int x = 0; x < width; ++x) {
            int dx = left + x, sx = srcLeft + x;
            if (dx < 0 || dx >= dst.width || sx < 0 || sx >= source.width)
                continue;
            size_t i = dst.Index(dx, dy);
            // An existing destination region limits every mode; its zero entries protect the
            // pixel.
            if (!dst.region.empty() && !dst.region[i])
                continue;
            std::uint32_t s = source.PixelAt(sx, sy), d = dst.pixels[i];
            switch (code) {
            case kCombineAdd:
                // The sums can reach 510 and are handed to MakePixel as they are.
                d = MakePixel(Red(d) + Red(s), Green(d) + Green(s), Blue(d) + Blue(s));
                break;
            case kCombineMultiply:
                // Treats 255 as one: white leaves the other value unchanged and black gives black.
                // The 127 rounds to nearest, so 150 * 100 = 15000 gives 59 where plain division
                // would give 58.
                d = MakePixel((Red(d) * Red(s) + 127) / 255, (Green(d) * Green(s) + 127) / 255,
                              (Blue(d) * Blue(s) + 127) / 255);
                break;
            default:
                d = s;
                break;
            }
            dst.pixels[i] = d;
        }
    }
    return kSuccess;
}

// Multiplies the picture by the texture, so white texture areas leave it unchanged. Bit 1 of flags
// stretches the texture to the picture size; otherwise it repeats as tiles.
int Underlay(ImageRecord& r, const ImageRecord& texture, int flags) {
    if (!r.HasData() || !texture.HasData())
        return kNoBitmap;
    // Works on a copy because Resample changes its argument, and the caller's texture is const.
    ImageRecord tex = texture;
    if (flags & 1) {
        int rc = Resample(tex, r.width, r.height);
        if (rc != kSuccess)
            return rc;
    }
    return TrueColorOp(r, [&](ImageRecord& t) {
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) {
                // The remainder repeats the texture: with a width of 10, column 23 reads texture
                // column 3. A stretched texture starts at the same size as r.
                std::uint32_t s = tex.PixelAt(x % tex.width, y % tex.height);
                std::uint32_t& d = t.pixels[t.Index(x, y)];
                d = MakePixel((Red(d) * Red(s) + 127) / 255, (Green(d) * Green(s) + 127) / 255,
                              (Blue(d) * Blue(s) + 127) / 255);
            }
        return static_cast<int>(kSuccess);
    });
}

// Effects.

int AddNoise(ImageRecord& r, int range, int channel) {
    if (range < 0 || range > 1000 || channel < 0 || channel > 3)
        return kInvalidParameter;
    // Scales 0..1000 to 0..255, rounding down: a range of 100 gives offsets from -25 to 25, and
    // ranges below 4 give no noise.
    int amplitude = range * 255 / 1000;
    // A fixed seed keeps the result the same for the same picture.
    std::uint32_t state = 0x9E3779B9u ^ static_cast<std::uint32_t>(range * 131 + channel);
    // A xorshift generator, which would return zero forever from a zero state. The seed cannot be
    // zero, since range and channel change only its low bits.
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    return TrueColorOp(r, [&](ImageRecord& t) {
        for (std::uint32_t& p : t.pixels) {
            int n = amplitude
                        ? static_cast<int>(next() % static_cast<std::uint32_t>(2 * amplitude + 1)) - amplitude
                        : 0;
            // Channel 0 adds the same offset to all three channels, so the noise changes
            // brightness and not hue on grey; 1, 2 and 3 pick red, green or blue alone.
            int rr = Red(p), gg = Green(p), bb = Blue(p);
            if (channel == 0 || channel == 1)
                rr += n;
            if (channel == 0 || channel == 2)
                gg += n;
            if (channel == 0 || channel == 3)
                bb += n;
            p = MakePixel(rr, gg, bb);
        }
        return static_cast<int>(kSuccess);
    });
}

int Blur(ImageRecord& r, int size) {
    if (size < 1 || size > 1000)
        return kInvalidParameter;
    // A box of one pixel changes nothing, so a palette picture is spared the move to true colour.
    if (size == 1)
        return r.HasData() ? static_cast<int>(kSuccess) : static_cast<int>(kNoBitmap);
    return TrueColorOp(r, [&](ImageRecord& t) {
        // The two halves and the centre pixel always add up to size: 5 gives 2 and 2, while 4
        // gives 1 and 2, leaning to the right and downwards.
        t.pixels = BoxBlur(t, (size - 1) / 2, size / 2);
        return static_cast<int>(kSuccess);
    });
}

int ChangeContrast(ImageRecord& r, int amount) {
    if (amount < -100 || amount > 1000)
        return kInvalidParameter;
    // The factor spreads values around the middle, 127.5: amount 50 gives 2, -50 gives 0.5, and
    // -100 gives 0, a uniform grey. From 100 upwards the divisor stops at 0.1, so the factor is
    // 1000 and not a division by zero.
    double f = amount >= 0 ? 100.0 / std::max(0.1, 100.0 - std::min(amount, 100)) : (100.0 + amount) / 100.0;
    auto c = [f](int v) { return static_cast<int>(std::lround((v - 127.5) * f + 127.5)); };
    return MapColors(r, [&](std::uint32_t p) { return MakePixel(c(Red(p)), c(Green(p)), c(Blue(p))); });
}

int ChangeHue(ImageRecord& r, int degrees) {
    double shift = std::fmod(static_cast<double>(degrees), 360.0);
    return MapColors(r, [&](std::uint32_t p) {
        double h, s, v;
        RgbToHsv(p, &h, &s, &v);
        if (s == 0)
            return p;
        // shift lies between -360 and 360, so adding a full turn keeps the sum from going negative
        // before the remainder: hue 10 shifted by -30 gives 340.
        h = std::fmod(h + shift + 360.0, 360.0);
        return HsvToRgb(h, s, v);
    });
}

int ChangeBrightness(ImageRecord& r, int amount) {
    if (amount < -1000 || amount > 1000)
        return kInvalidParameter;
    // Amounts are thousandths of the full range: 500 adds 127 to each channel, and amounts from -3
    // to 3 round to no change.
    int d = amount * 255 / 1000;
    return MapColors(r, [&](std::uint32_t p) { return MakePixel(Red(p) + d, Green(p) + d, Blue(p) + d); });
}

int ChangeSaturation(ImageRecord& r, int amount) {
    if (amount < -1000 || amount > 1000)
        return kInvalidParameter;
    // Amounts of -100 or less remove all colour and 100 doubles the saturation. Value is kept, so
    // (200, 100, 100) becomes (200, 0, 0) at 100 and (200, 200, 200) at -100. Greys have
    // saturation 0 and stay grey.
    double f = std::max(0.0, 1.0 + amount / 100.0);
    return MapColors(r, [&](std::uint32_t p) {
        double h, s, v;
        RgbToHsv(p, &h, &s, &v);
        return HsvToRgb(h, std::min(1.0, s * f), v);
    });
}

int Emboss(ImageRecord& r, int direction, int depth) {
    if (direction < 0 || direction > 7 || depth < 0 || depth > 1000)
        return kInvalidParameter;
    // Steps for the eight directions, starting at y - 1 and going round through x + 1.
    static const int dirs[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    int dx = dirs[direction][0], dy = dirs[direction][1];
    double gain = depth / 250.0;
    return TrueColorOp(r, [&](ImageRecord& t) {
        std::vector<std::uint32_t> out(t.pixels.size());
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) {
                auto lum = [&](int px, int py) {
                    px = std::clamp(px, 0, t.width - 1);
                    py = std::clamp(py, 0, t.height - 1);
                    return Luma(t.pixels[t.Index(px, py)]);
                };
                // Compares the brightness one step ahead with one step behind, around a middle
                // grey of 128, where flat areas end up. At depth 500 the gain is 2, so 150 ahead
                // and 100 behind give 228.
                int v =
                    static_cast<int>(std::lround(128 + (lum(x + dx, y + dy) - lum(x - dx, y - dy)) * gain));
                // Written to a second buffer, because neighbours still to be computed need the
                // original pixels.
                out[t.Index(x, y)] = MakePixel(v, v, v);
            }
        t.pixels = std::move(out);
        return static_cast<int>(kSuccess);
    });
}

int HistogramEqualize(ImageRecord& r) {
    return TrueColorOp(r, [&](ImageRecord& t) {
        // One mapping from the brightness histogram, applied to every channel.
        long hist[256] = {};
        for (std::uint32_t p : t.pixels)
            ++hist[Luma(p)];
        long total = static_cast<long>(t.pixels.size()), acc = 0, first = 0;
        for (int i = 0; i < 256; ++i)
            if (hist[i]) {
                // The count of the darkest level present is subtracted below, so that this level
                // maps to 0 and the brightest to 255.
                first = hist[i];
                break;
            }
        int map[256];
        for (int i = 0; i < 256; ++i) {
            acc += hist[i];
            // Spreads levels by their share of pixels: with 110 in total, 10 in the darkest level
            // and 60 counted so far, the level becomes 128. A picture of a single brightness would
            // divide by zero and keeps its levels. Levels darker than the first may get negative
            // entries, but no pixel uses them.
            map[i] =
                total > first ? static_cast<int>(std::lround(255.0 * (acc - first) / (total - first))) : i;
        }
        for (std::uint32_t& p : t.pixels) {
            int l = Luma(p);
            int target = map[l];
            // Avoids dividing by zero below. Brightness 0 is then the darkest level present, whose
            // target is 0, so these pixels become black.
            if (l == 0) {
                p = MakePixel(target, target, target);
                continue;
            }
            // Scaling all channels by one factor keeps their proportions, and so the hue, apart
            // from rounding and range limits.
            double k = static_cast<double>(target) / l;
            p = MakePixel(static_cast<int>(std::lround(Red(p) * k)),
                          static_cast<int>(std::lround(Green(p) * k)),
                          static_cast<int>(std::lround(Blue(p) * k)));
        }
        return static_cast<int>(kSuccess);
    });
}

int Invert(ImageRecord& r) {
    return MapColors(r, [](std::uint32_t p) { return ~p & 0xFFFFFFu; });
}

int Mosaic(ImageRecord& r, int size) {
    if (size < 1 || size > 1000)
        return kInvalidParameter;
    return TrueColorOp(r, [&](ImageRecord& t) {
        for (int by = 0; by < t.height; by += size)
            for (int bx = 0; bx < t.width; bx += size) {
                long sr = 0, sg = 0, sb = 0, n = 0;
                // Blocks at the right and bottom edges may be smaller: a width of 10 with size 4
                // gives blocks of 4, 4 and 2. n counts the real pixels and is at least 1, since
                // each block starts inside the picture.
                int ey = std::min(t.height, by + size), ex = std::min(t.width, bx + size);
                for (int y = by; y < ey; ++y)
                    for (int x = bx; x < ex; ++x) {
                        std::uint32_t p = t.pixels[t.Index(x, y)];
                        sr += Red(p);
                        sg += Green(p);
                        sb += Blue(p);
                        ++n;
                    }
                std::uint32_t avg =
                    MakePixel(static_cast<int>(sr / n), static_cast<int>(sg / n), static_cast<int>(sb / n));
                for (int y = by; y < ey; ++y)
                    for (int x = bx; x < ex; ++x)
                        t.pixels[t.Index(x, y)] = avg;
            }
        return static_cast<int>(kSuccess);
    });
}

int Posterize(ImageRecord& r, int levels) {
    if (levels < 2 || levels > 64)
        return kInvalidParameter;
    // Rounds to the nearest of the evenly spaced levels and scales back to 0..255. With 4 levels
    // the steps are 85 apart, so 100 gives step 1 and becomes 85. At least two levels are needed
    // to keep the divisor above zero.
    auto q = [levels](int v) {
        return static_cast<int>(std::lround(std::lround(v * (levels - 1) / 255.0) * 255.0 / (levels - 1)));
    };
    return MapColors(r, [&](std::uint32_t p) { return MakePixel(q(Red(p)), q(Green(p)), q(Blue(p))); });
}

int Sharpen(ImageRecord& r, int amount) {
    if (amount < -1000 || amount > 1000)
        return kInvalidParameter;
    // Adds the difference between a pixel and its 3 by 3 average, times k. At 500, a value of 120
    // over an average of 100 becomes 140; negative amounts soften, and -500 gives the average
    // itself.
    double k = amount / 500.0;
    return TrueColorOp(r, [&](ImageRecord& t) {
        std::vector<std::uint32_t> blurred = BoxBlur(t, 1, 1);
        for (size_t i = 0; i < t.pixels.size(); ++i) {
            std::uint32_t p = t.pixels[i], b = blurred[i];
            auto s = [k](int v, int bv) { return static_cast<int>(std::lround(v + (v - bv) * k)); };
            t.pixels[i] = MakePixel(s(Red(p), Red(b)), s(Green(p), Green(b)), s(Blue(p), Blue(b)));
        }
        return static_cast<int>(kSuccess);
    });
}

int EdgeFilter(ImageRecord& r, int strength) {
    if (strength < 0 || strength > 1000)
        return kInvalidParameter;
    // A strength of 16 gives a gain of 1, and 0 makes the picture black.
    double gain = strength / 16.0;
    return TrueColorOp(r, [&](ImageRecord& t) {
        std::vector<std::uint32_t> out(t.pixels.size());
        auto at = [&](int x, int y) {
            return t.pixels[t.Index(std::clamp(x, 0, t.width - 1), std::clamp(y, 0, t.height - 1))];
        };
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) {
                int c[3];
                for (int ch = 0; ch < 3; ++ch) {
                    auto v = [&](int px, int py) {
                        std::uint32_t p = at(px, py);
                        return ch == 0 ? Red(p) : ch == 1 ? Green(p) : Blue(p);
                    };
                    // Sobel gradients across and down, taken for each channel separately. A
                    // straight upright edge from 0 to 255 gives gx = 1020 and gy = 0; divided by 4
                    // that is 255 at a gain of 1. Flat areas give 0.
                    int gx = -v(x - 1, y - 1) - 2 * v(x - 1, y) - v(x - 1, y + 1) + v(x + 1, y - 1) +
                             2 * v(x + 1, y) + v(x + 1, y + 1);
                    int gy = -v(x - 1, y - 1) - 2 * v(x, y - 1) - v(x + 1, y - 1) + v(x - 1, y + 1) +
                             2 * v(x, y + 1) + v(x + 1, y + 1);
                    c[ch] = static_cast<int>(
                        std::lround(std::sqrt(double(gx) * gx + double(gy) * gy) / 4.0 * gain));
                }
                out[t.Index(x, y)] = MakePixel(c[0], c[1], c[2]);
            }
        t.pixels = std::move(out);
        return static_cast<int>(kSuccess);
    });
}

int Grayscale(ImageRecord& r) {
    if (!r.HasData())
        return kNoBitmap;
    // Pixels outside the region must keep their colours, which a grey palette could not hold, so
    // this case maps only the region and leaves the picture in true colour if it had a palette.
    if (!r.region.empty())
        return MapColors(r, [](std::uint32_t p) {
            int l = Luma(p);
            return MakePixel(l, l, l);
        });
    try {
        ImageRecord n;
        CopyAttributes(n, r);
        n.width = r.width;
        n.height = r.height;
        n.bitsPerPixel = 8;
        // Entry i is the grey of brightness i, so the brightness can be stored directly as the
        // index.
        for (int i = 0; i < 256; ++i)
            n.palette.push_back({static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0});
        n.indexes.resize(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                n.indexes[n.Index(x, y)] = static_cast<BYTE>(Luma(r.PixelAt(x, y)));
        // The transparent colour goes through the same conversion as the pixels, so that it still
        // matches them. It is resolved against r, which must still hold the old palette here.
        for (COLORREF& c : n.transparentColor) {
            int l = Luma(ColorToPixel(ResolveColor(r, c) & 0xFFFFFF));
            c = RGB(l, l, l);
        }
        r = std::move(n);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return kSuccess;
}

int Halftone(ImageRecord& r, int kind) {
    if (!r.HasData())
        return kNoBitmap;
    if (kind < 0 || kind > 1)
        return kInvalidParameter;
    // Each cell ranks how early it turns white as brightness rises. In the first table
    // neighbouring ranks lie far apart, which gives a fine scatter; in the second the lowest ranks
    // sit together in the middle, which gives growing dots.
    static const int bayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                                    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                                    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
    static const int cluster[4][4] = {{12, 5, 6, 13}, {4, 0, 1, 7}, {11, 3, 2, 8}, {15, 10, 9, 14}};
    try {
        ImageRecord n;
        CopyAttributes(n, r);
        n.width = r.width;
        n.height = r.height;
        n.bitsPerPixel = 1;
        n.palette = {{0, 0, 0, 0}, {255, 255, 255, 0}};
        n.indexes.resize(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                int l = Luma(r.PixelAt(x, y));
                // The masks tile the tables over the picture. Thresholds run from 2 to 254 for
                // kind 0 and from 8 to 248 for kind 1, so black never turns white nor white black.
                // Brightness 128 passes 32 of the 64 cells of the first table.
                int threshold = kind == 0 ? (bayer[y & 7][x & 7] * 4 + 2) : (cluster[y & 3][x & 3] * 16 + 8);
                n.indexes[n.Index(x, y)] = l > threshold ? 1 : 0;
            }
        for (COLORREF& c : n.transparentColor)
            c = Luma(ColorToPixel(ResolveColor(r, c) & 0xFFFFFF)) > 127 ? RGB(255, 255, 255) : RGB(0, 0, 0);
        n.region = r.region;
        r = std::move(n);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return kSuccess;
}

int OilPaint(ImageRecord& r, int size) {
    if (size < 1 || size > 100)
        return kInvalidParameter;
    // Half the size serves as the radius, with a floor of 1: sizes 1 and 2 both give 1, size 5
    // gives 2.5. The picture size does not change, so the region can stay.
    return RunMagick(r, [&](Magick::Image& image) { image.oilPaint(std::max(1.0, size / 2.0)); });
}

int Solarize(ImageRecord& r, int threshold) {
    if (threshold < 0 || threshold > 255)
        return kInvalidParameter;
    // Only values above the threshold are turned over: at 128, 200 becomes 55 and 100 stays. A
    // threshold of 255 changes nothing.
    auto s = [threshold](int v) { return v > threshold ? 255 - v : v; };
    return MapColors(r, [&](std::uint32_t p) { return MakePixel(s(Red(p)), s(Green(p)), s(Blue(p))); });
}

} // namespace imaging
