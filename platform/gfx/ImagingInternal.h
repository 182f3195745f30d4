#pragma once
// What the imaging engine's sources share.

#include "platform/gfx/Imaging.h"

#include <Magick++.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace imaging::detail {

inline std::uint32_t QuadToPixel(const RGBQUAD& q) {
    return (static_cast<std::uint32_t>(q.rgbRed) << 16) | (q.rgbGreen << 8) | q.rgbBlue;
}
inline RGBQUAD PixelToQuad(std::uint32_t p) {
    return {static_cast<BYTE>(p), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p >> 16), 0};
}
inline std::uint32_t ColorToPixel(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF PixelToColor(std::uint32_t p) {
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}
inline int Red(std::uint32_t p) {
    return static_cast<int>((p >> 16) & 0xFF);
}
inline int Green(std::uint32_t p) {
    return static_cast<int>((p >> 8) & 0xFF);
}
inline int Blue(std::uint32_t p) {
    return static_cast<int>(p & 0xFF);
}
inline std::uint32_t MakePixel(int r, int g, int b) {
    auto c = [](int v) { return static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

// Largest picture the engine makes: no side above 65535, no more than 2^28 pixels.
bool SizeAllowed(long long width, long long height);

// GraphicsMagick, started once, with limits on the pictures it decodes.
void EnsureMagick();
// The picture as 8-bit RGB for GraphicsMagick, and back (true colour, 24 bits per pixel).
Magick::Image ToMagick(const ImageRecord& r);
bool FromMagick(const Magick::Image& image, ImageRecord& r);

// A palette of at most `colors` entries made for the pixels (exact when they have no more colours).
std::vector<std::uint32_t> MakePalette(const ImageRecord& trueColor, int colors, bool* exact);

// Runs a pixel operation on a true-colour picture and keeps the pixels outside the region.
int WithinRegion(ImageRecord& r, const std::function<int(ImageRecord&)>& op);

// Copies the fields that describe a picture but not its pixels.
void CopyAttributes(ImageRecord& dst, const ImageRecord& src);

// The 216 web-safe colours.
std::vector<std::uint32_t> WebPalette();

} // namespace imaging::detail
