// Repainting a page of 1,000 pictures into the page view's off-screen picture (the whole page waiting to
// be drawn: background, every picture in z-order, the handles of a selection), against painting the
// same pixels at the same places with plain cairo calls onto a surface of the page's size. The ratio is
// printed last.

#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "tests/editor/model/PictureTestSupport.h"
#include "tests/editor/view/TestPageView.h"

#include "platform/gfx/DC.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The grid holds 1,000 pictures in 40 columns, so 25 rows. Cells are 44 by 34 with the gap, which
// puts the last right edge at 39 * 44 + 40 = 1756 and the last bottom edge at 24 * 34 + 30 = 846.
constexpr int kPictures = 1000;
constexpr int kColumns = 40;
constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr int kGap = 4;

// Depends on nothing but its arguments, so the page's DIBs and the cairo surfaces get equal
// pixels. For i = 1, x = 2, y = 3 it gives red 11, green 24, blue 18.
COLORREF PixelOf(int i, int x, int y) {
    return RGB((x * 5 + i) % 256, (y * 7 + i * 3) % 256, (x + y + i) * 3 % 256);
}

// Fills the grid row by row: picture 41 is in column 1 of row 1 and gets (44, 34, 84, 64). Both
// benchmarks place their pictures through it.
CRect PlaceOf(int i) {
    const int x = (i % kColumns) * (kWidth + kGap);
    const int y = (i / kColumns) * (kHeight + kGap);
    return CRect(x, y, x + kWidth, y + kHeight);
}

struct Bench {
    CTolvekDoc page;
    viewtest::TestPageView* view = nullptr;
    std::vector<cairo_surface_t*> surfaces;
    CSize size;

    Bench() {
        for (int i = 0; i < kPictures; ++i) {
            auto* picture = new CGraphicObject(PlaceOf(i));
            picture->SetImageFromDIB(
                picturetest::MakeDib24(kWidth, kHeight, [i](int x, int y) { return PixelOf(i, x, y); }));
            page.InsertObject(picture, -1);

            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
            auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
            // Cairo gives the stride in bytes; divided by 4 it counts the 32-bit pixels that data
            // is indexed by.
            const int stride = cairo_image_surface_get_stride(s) / 4;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const COLORREF c = PixelOf(i, x, y);
                    // A COLORREF has red in its lowest byte, while RGB24 wants red in bits 16 to
                    // 23, so the channels are repacked.
                    data[y * stride + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
                }
            // Cairo must be told that the pixels were written behind its back.
            cairo_surface_mark_dirty(s);
            surfaces.push_back(s);
        }
        // The size must be read after this, because BM_PlainCairo makes its target of that size.
        page.RecalcPageSize();
        size = page.GetPageSize();
        view = new viewtest::TestPageView(&page);
        view->Select(static_cast<CTolvekObj*>(page.GetObjectList().GetHead()), FALSE);
    }
    ~Bench() {
        // The view was built on the page, so it goes first; the page member is destroyed after
        // this body ends.
        delete view;
        for (cairo_surface_t* s : surfaces)
            cairo_surface_destroy(s);
    }
};

Bench* g_bench = nullptr;

void BM_RepaintPageOffScreen(benchmark::State& state) {
    for (auto _ : state) {
        g_bench->page.UpdatePageExtent();
        g_bench->view->UpdateBackgroundBitmap();
        benchmark::DoNotOptimize(g_bench->view->GetPageBitmap());
    }
}
BENCHMARK(BM_RepaintPageOffScreen)->Unit(benchmark::kMillisecond);

void BM_PlainCairo(benchmark::State& state) {
    // Made once outside the loop, so allocating the target is not timed; the drawing context is
    // made anew in each iteration.
    cairo_surface_t* target =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, g_bench->size.cx, g_bench->size.cy);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(target);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (int i = 0; i < kPictures; ++i) {
            const CRect r = PlaceOf(i);
            cairo_set_source_surface(cr, g_bench->surfaces[static_cast<size_t>(i)], r.left, r.top);
            cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        // Finishes pending drawing inside the timed part.
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    }
    cairo_surface_destroy(target);
}
BENCHMARK(BM_PlainCairo)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps seconds per iteration under the benchmark's name: 2 s over 100 iterations is stored as
    // 0.02. Aggregate rows are passed over, and a repeated run replaces the earlier value.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.iterations > 0 && r.run_type == Run::RT_Iteration)
                m_seconds[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // The keys must equal the reported names, so adding an argument to a BENCHMARK line would
        // lose the ratio. It is also left out when a filter runs just one of the two.
        auto view = m_seconds.find("BM_RepaintPageOffScreen"), cairo = m_seconds.find("BM_PlainCairo");
        if (view != m_seconds.end() && cairo != m_seconds.end() && cairo->second > 0)
            std::printf("ratio page view repaint / plain cairo (%d pictures, %ld x %ld page) = %.2f (goal: "
                        "at most 2)\n",
                        kPictures, static_cast<long>(g_bench->size.cx), static_cast<long>(g_bench->size.cy),
                        view->second / cairo->second);
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv) {
    // Must exist before the benchmarks run and until the reporter has finished, since Finalize
    // reads the page size from it.
    g_bench = new Bench;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    delete g_bench;
    return 0;
}
