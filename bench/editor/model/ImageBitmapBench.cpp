// Loading, resampling and saving a set of pictures through CImageBitmap, against the same work done
// with GraphicsMagick++ directly. The wrapper should cost almost nothing: the ratio is printed last.

#include "editor/model/bitmaps/ImageBitmap.h"

#include <Magick++.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Picture {
    std::string path;
    int format;
    const char* magick;
    int quality; // JPEG quality factor of the wrapper (2 best .. 255 smallest); 85 % for the library
};

std::string g_folder;
std::vector<Picture> g_pictures;

// Photo-like pictures made here: smooth gradients with some texture.
void MakePictures() {
    char folder[] = "/tmp/vantrel-bench-XXXXXX";
    g_folder = mkdtemp(folder);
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
        std::string path = g_folder + "/" + s.name;
        image.write(std::string(s.magick) + ":" + path);
        g_pictures.push_back({path, s.format, s.magick, 40});
    }
}

void BM_WrapperLoadResampleSave(benchmark::State& state) {
    for (auto _ : state) {
        for (const Picture& p : g_pictures) {
            CImageBitmap picture;
            if (picture.LoadFile(p.path.c_str(), 0, 1) != 1)
                state.SkipWithError("load failed");
            picture.Resample(picture.GetWidth() / 2, picture.GetHeight() / 2);
            std::string out = p.path + ".wrapper";
            if (picture.SaveFile(out.c_str(), p.format, 0, p.quality) != 1)
                state.SkipWithError("save failed");
        }
    }
}
BENCHMARK(BM_WrapperLoadResampleSave)->Unit(benchmark::kMillisecond);

void BM_MagickLoadResampleSave(benchmark::State& state) {
    for (auto _ : state) {
        for (const Picture& p : g_pictures) {
            Magick::Image image;
            image.read(std::string(p.magick) + ":" + p.path);
            image.filterType(Magick::TriangleFilter);
            Magick::Geometry g(image.columns() / 2, image.rows() / 2);
            g.aspect(true);
            image.resize(g);
            image.quality(85);
            image.write(std::string(p.magick) + ":" + p.path + ".direct");
        }
    }
}
BENCHMARK(BM_MagickLoadResampleSave)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.iterations > 0 && r.run_type == Run::RT_Iteration)
                m_seconds[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto w = m_seconds.find("BM_WrapperLoadResampleSave"),
             m = m_seconds.find("BM_MagickLoadResampleSave");
        if (w != m_seconds.end() && m != m_seconds.end() && m->second > 0)
            std::printf("ratio CImageBitmap / GraphicsMagick++ = %.3f\n", w->second / m->second);
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv) {
    imaging::Startup();
    MakePictures();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::string cleanup = "rm -rf '" + g_folder + "'";
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
