// Feeds arbitrary bytes to picture loading as the editor does it (CImageBitmap over the imaging engine:
// PNG and BMP by our own readers, the other formats through GraphicsMagick), from memory and from a
// file, and to the reader of a PNG's transparent colour. A loaded picture must survive the ways the
// editor passes pictures on: a packed DIB and a PNG file, read back pixel for pixel. A refusal must
// leave the picture as it was.
#include "editor/model/bitmaps/ImageBitmap.h"

#include "platform/gfx/PngPalette.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
// Pictures above this size are loaded but not passed on, so that each input stays quick.
constexpr long long kPassOnPixels = 1 << 20;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "failed: %s\n", what);
        std::abort();
    }
}
#define CHECK(condition) Check(condition, #condition)

// The input as a file, for the readers that take a path.
const std::string& WriteInputFile(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        char folder[] = "/tmp/vantrel-picture-fuzz-XXXXXX";
        if (!mkdtemp(folder))
            std::abort();
        return std::string(folder) + "/input.img";
    }();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0)
        std::abort();
    return path;
}

bool SamePixels(const CImageBitmap& a, const CImageBitmap& b) {
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetPixelColor(y, x) != b.GetPixelColor(y, x))
                return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    imaging::FileInfo info;
    int infoResult = imaging::GetMemoryInfo(data, size, &info);

    CImageBitmap picture;
    picture.Create(0, 3, 2, 8, 0, nullptr, 0);
    picture.Fill(RGB(1, 2, 3));
    int rc = picture.LoadFromMemory(data, 0, 1, size);
    // From a file the picture reads as it does from memory.
    const std::string& path = WriteInputFile(data, size);
    CImageBitmap fromFile;
    int fileResult = fromFile.LoadFile(path.c_str());
    CHECK(fileResult == rc || (size == 0 && fileResult == imaging::kFileFormat));
    COLORREF transparent;
    (void)ReadPngTransparentColor(path.c_str(), &transparent);
    if (rc != imaging::kSuccess) {
        CHECK(picture.GetWidth() == 3 && picture.GetHeight() == 2 && picture.GetBitsPerPixel() == 8);
        return 0;
    }
    CHECK(picture.HasData());
    // What the quick look at the header says agrees with the picture read.
    if (infoResult == imaging::kSuccess && info.format == imaging::kFormatBmp)
        CHECK(info.width == picture.GetWidth() && info.height == picture.GetHeight());
    if (static_cast<long long>(picture.GetWidth()) * picture.GetHeight() > kPassOnPixels)
        return 0;

    CHECK(SamePixels(picture, fromFile));

    CImageBitmap fromDib;
    std::vector<BYTE> dib = picture.ToDIB();
    CHECK(!dib.empty() && fromDib.FromDIB(dib) == imaging::kSuccess);
    CHECK(SamePixels(picture, fromDib));

    std::vector<BYTE> png;
    CHECK(picture.SaveToMemory(&png, imaging::kFormatPng, 0, 0, nullptr) == imaging::kSuccess);
    CImageBitmap fromPng;
    CHECK(fromPng.LoadFromMemory(png.data(), 0, 1, png.size()) == imaging::kSuccess);
    CHECK(SamePixels(picture, fromPng));
    return 0;
}
