// Loading, resampling and saving a set of pictures through CImageBitmap, against the same work done with
// GraphicsMagick++ directly, asked for the same output: JPEG at the quality the wrapper's quality factor
// stands for, PNG at the wrapper's compression (zlib level 6, adaptive filters), and each file written
// beside its target, flushed to the disk and renamed, as the wrapper writes files. The wrapper should cost
// almost nothing. The work runs interleaved, once with GraphicsMagick's own number of threads and once on
// one thread; the ratios and the sizes of what both wrote are printed last.

#include "bench/BenchRun.h"

#include "editor/model/bitmaps/ImageBitmap.h"

#include <Magick++.h>

#include <cmath>
#include <sys/stat.h>

namespace {

// The wrapper's JPEG quality factor (2 best .. 255 smallest) and the library quality it stands for.
constexpr int kQualityFactor = 40;
constexpr unsigned kJpegQuality = 100 - (kQualityFactor - 2) * 99 / 253;
// zlib level 6 with adaptive filtering, the PNG writer's defaults.
constexpr unsigned kPngQuality = 65;

struct Picture {
    std::string path;
    int format;
    const char* magick;
};

bench::TempFolder* g_folder = nullptr;
std::vector<Picture> g_pictures;
unsigned g_defaultThreads = 0;

// Photo-like pictures made here: smooth gradients with some texture.
void MakePictures() {
    struct Spec {
        const char* name;
        int w, h;
        const char* magick;
        int format;
    };
    const Spec specs[] = {{"photo.jpg", 1024, 768, "JPEG", imaging::kFormatJpeg},
                          {"photo.png", 800, 600, "PNG", imaging::kFormatPng},
                          {"small.jpg", 320, 240, "JPEG", imaging::kFormatJpeg},
                          {"art.png", 640, 480, "PNG", imaging::kFormatPng}};
    for (const Spec& s : specs) {
        std::vector<unsigned char> rgb(static_cast<size_t>(s.w) * s.h * 3);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                unsigned char* p = &rgb[(static_cast<size_t>(y) * s.w + x) * 3];
                double t = std::sin(x * 0.02) * std::cos(y * 0.015);
                p[0] = static_cast<unsigned char>(128 + 100 * t + (x * 7 + y * 13) % 17);
                p[1] = static_cast<unsigned char>((x * 255) / s.w);
                p[2] = static_cast<unsigned char>((y * 255) / s.h);
            }
        Magick::Image image(static_cast<unsigned>(s.w), static_cast<unsigned>(s.h), "RGB", Magick::CharPixel,
                            rgb.data());
        image.quality(85);
        std::string path = g_folder->Path() + "/" + s.name;
        image.write(std::string(s.magick) + ":" + path);
        g_pictures.push_back({path, s.format, s.magick});
    }
}

void SetThreads(benchmark::State& state) {
    MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource,
                                      state.range(0) == 0 ? g_defaultThreads
                                                          : static_cast<unsigned>(state.range(0)));
}

void BM_WrapperLoadResampleSave(benchmark::State& state) {
    SetThreads(state);
    for (auto _ : state) {
        for (const Picture& p : g_pictures) {
            CImageBitmap picture;
            if (picture.LoadFile(p.path.c_str(), 0, 1) != 1)
                state.SkipWithError("load failed");
            picture.Resample(picture.GetWidth() / 2, picture.GetHeight() / 2);
            std::string out = p.path + ".wrapper";
            if (picture.SaveFile(out.c_str(), p.format, 0, kQualityFactor) != 1)
                state.SkipWithError("save failed");
        }
    }
}

void BM_MagickLoadResampleSave(benchmark::State& state) {
    SetThreads(state);
    for (auto _ : state) {
        for (const Picture& p : g_pictures) {
            Magick::Image image;
            image.read(std::string(p.magick) + ":" + p.path);
            image.filterType(Magick::TriangleFilter);
            Magick::Geometry g(image.columns() / 2, image.rows() / 2);
            g.aspect(true);
            image.resize(g);
            image.magick(p.magick);
            image.quality(p.format == imaging::kFormatJpeg ? kJpegQuality : kPngQuality);
            Magick::Blob blob;
            image.write(&blob);
            if (!bench::WriteDurably(p.path + ".direct", blob.data(), blob.length()))
                state.SkipWithError("write failed");
        }
    }
}

void Threads(benchmark::internal::Benchmark* b) {
    // 0: GraphicsMagick's own number of threads.
    b->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_WrapperLoadResampleSave)->Apply(Threads);
BENCHMARK(BM_MagickLoadResampleSave)->Apply(Threads);

long long FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

void Summary(const bench::Medians& m) {
    std::printf("GraphicsMagick's threads: %u; JPEG quality %u, PNG quality %u\n", g_defaultThreads,
                kJpegQuality, kPngQuality);
    m.PrintRatio("CImageBitmap / GraphicsMagick++", "BM_WrapperLoadResampleSave/0",
                 "BM_MagickLoadResampleSave/0", 1.05);
    m.PrintRatio("CImageBitmap / GraphicsMagick++ on one thread", "BM_WrapperLoadResampleSave/1",
                 "BM_MagickLoadResampleSave/1", 1.05);
    for (const Picture& p : g_pictures)
        std::printf("%-10s written by the wrapper %7lld bytes, directly %7lld bytes\n",
                    p.path.substr(p.path.rfind('/') + 1).c_str(), FileSize(p.path + ".wrapper"),
                    FileSize(p.path + ".direct"));
}

} // namespace

int main(int argc, char** argv) {
    imaging::Startup();
    g_defaultThreads = static_cast<unsigned>(MagickLib::GetMagickResourceLimit(MagickLib::ThreadsResource));
    g_folder = new bench::TempFolder;
    MakePictures();
    bench::RunInterleaved(argc, argv, 9, Summary);
    delete g_folder;
    return 0;
}
