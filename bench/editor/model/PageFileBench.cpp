// Saving and loading a page of 1,000 objects (text blocks with links and own HTML, every tenth a small
// picture stored as PNG data, some with image maps) as a page file, against writing and reading the same
// number of bytes with plain file streams. The two ratios are printed last.

#include "editor/model/page/DrawRect.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkMap.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kObjects = 1000;

struct Fixture {
    std::string folder;
    std::string pageFile;
    std::string plainFile;
    CTolvekDoc page;
    std::vector<char> bytes;
};

Fixture* g_fixture = nullptr;

CHyperLink* NewLink(const CString& name) {
    auto* link = new CHyperLink;
    link->SetName(name);
    link->SetTitle("Go there");
    link->SetURL("http://www.example.com/" + name + ".html");
    return link;
}

// A 24 x 24 picture of its own colours, so pictures are not all the same.
std::vector<BYTE> SmallDib(int seed) {
    const int w = 24, h = 24, stride = 72;
    std::vector<BYTE> dib(40 + stride * h, 0);
    const DWORD header[] = {40, w, h};
    std::memcpy(dib.data(), header, sizeof header);
    const WORD planesAndBits[] = {1, 24};
    std::memcpy(dib.data() + 12, planesAndBits, sizeof planesAndBits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* p = dib.data() + 40 + y * stride + 3 * x;
            p[0] = static_cast<BYTE>(x * 10 + seed);
            p[1] = static_cast<BYTE>(y * 10);
            p[2] = static_cast<BYTE>(seed * 3);
        }
    return dib;
}

void MakeFixture() {
    char folder[] = "/tmp/vantrel-bench-XXXXXX";
    g_fixture = new Fixture;
    g_fixture->folder = mkdtemp(folder);
    g_fixture->pageFile = g_fixture->folder + "/page.lvx";
    g_fixture->plainFile = g_fixture->folder + "/plain.bin";
    CTolvekDoc& page = g_fixture->page;
    page.SetTitle("Benchmark");
    for (int i = 0; i < kObjects; ++i) {
        const int x = (i % 25) * 40, y = (i / 25) * 30;
        const CRect place(x, y, x + 36, y + 26);
        CString name;
        name.Format("OBJ%04d", i);
        CTolvekObj* object;
        if (i % 10 == 0) {
            auto* picture = new CGraphicObject(place);
            if (picture->SetImageFromDIB(SmallDib(i / 10)) != 0) {
                std::fprintf(stderr, "picture refused\n");
                std::exit(1);
            }
            if (i % 50 == 0) {
                auto* area = new CDrawRect(CRect(0, 0, 12, 12));
                area->SetLink(NewLink(name + "area"));
                picture->AttachArea(area);
            }
            object = picture;
        } else {
            object = new CTolvekObj(place);
            CString html;
            html.Format("<P>Block %d with some text &amp; a little more.</P>", i);
            object->SetHtmlInsideTag(html);
            if (i % 3 == 0)
                object->SetLink(NewLink(name));
        }
        object->SetName(name);
        page.InsertObject(object, -1);
    }
    if (!page.OnSaveDocument(g_fixture->pageFile.c_str())) {
        std::fprintf(stderr, "saving failed\n");
        std::exit(1);
    }
    std::ifstream in(g_fixture->pageFile, std::ios::binary);
    g_fixture->bytes.assign(std::istreambuf_iterator<char>(in), {});
}

void BM_SavePage(benchmark::State& state) {
    for (auto _ : state)
        if (!g_fixture->page.OnSaveDocument(g_fixture->pageFile.c_str()))
            state.SkipWithError("save failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_fixture->bytes.size()));
}
BENCHMARK(BM_SavePage)->Unit(benchmark::kMillisecond);

void BM_LoadPage(benchmark::State& state) {
    for (auto _ : state) {
        CTolvekDoc page;
        if (page.LoadFromFile(g_fixture->pageFile.c_str()) != 1 ||
            page.GetObjectList().GetCount() != kObjects)
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_fixture->bytes.size()));
}
BENCHMARK(BM_LoadPage)->Unit(benchmark::kMillisecond);

void BM_PlainWrite(benchmark::State& state) {
    for (auto _ : state) {
        std::ofstream out(g_fixture->plainFile, std::ios::binary | std::ios::trunc);
        out.write(g_fixture->bytes.data(), static_cast<std::streamsize>(g_fixture->bytes.size()));
        out.close();
        if (!out)
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_fixture->bytes.size()));
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
    std::vector<char> buffer(g_fixture->bytes.size());
    for (auto _ : state) {
        std::ifstream in(g_fixture->plainFile, std::ios::binary);
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        if (in.gcount() != static_cast<std::streamsize>(buffer.size()))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_fixture->bytes.size()));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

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
        Ratio("save page / plain write", "BM_SavePage", "BM_PlainWrite");
        Ratio("load page / plain read", "BM_LoadPage", "BM_PlainRead");
    }

private:
    void Ratio(const char* label, const char* work, const char* baseline) {
        auto w = m_seconds.find(work), b = m_seconds.find(baseline);
        if (w != m_seconds.end() && b != m_seconds.end() && b->second > 0)
            std::printf("ratio %s (%d objects, %zu bytes) = %.1f\n", label, kObjects, g_fixture->bytes.size(),
                        w->second / b->second);
    }
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv) {
    MakeFixture();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const std::string folder = g_fixture->folder;
    delete g_fixture;
    std::error_code error;
    fs::remove_all(folder, error);
    return 0;
}
