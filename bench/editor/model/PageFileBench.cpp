// Saving and loading the sample page of 1,000 objects (text blocks with links, anchors and own HTML,
// every tenth a small picture stored as PNG data, some with image maps) as a page file, against moving the
// same bytes with plain file I/O of the same durability: a save writes beside the file, flushes it to the
// disk and renames it, and so does the plain write. A load is compared with a plain read of the same
// file twice: with the file in the page cache (the load's own work over the bare bytes), and with the
// file's cached pages dropped before each run of either (reading from the disk, as when a page is opened
// for the first time). Work and baselines run interleaved; the ratios of the medians are printed last.

#include "SamplePage.h"

#include "bench/BenchRun.h"

#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int kObjects = 1000;

struct Fixture {
    bench::TempFolder folder;
    std::string pageFile;
    std::string plainFile;
    CTolvekDoc page;
    std::vector<char> bytes;
};

Fixture* g_fixture = nullptr;

void MakeFixture() {
    g_fixture = new Fixture;
    g_fixture->pageFile = g_fixture->folder.Path() + "/page.lvx";
    g_fixture->plainFile = g_fixture->folder.Path() + "/plain.bin";
    g_fixture->page.SetTitle("Benchmark");
    bench::BuildSamplePage(g_fixture->page, kObjects);
    if (!g_fixture->page.OnSaveDocument(g_fixture->pageFile.c_str())) {
        std::fprintf(stderr, "saving failed\n");
        std::exit(1);
    }
    std::ifstream in(g_fixture->pageFile, std::ios::binary);
    g_fixture->bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (!bench::WriteDurably(g_fixture->plainFile, g_fixture->bytes.data(), g_fixture->bytes.size())) {
        std::fprintf(stderr, "writing failed\n");
        std::exit(1);
    }
}

// Drops the file's pages from the page cache, so the next read comes from the disk.
void DropCachedPages(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(g_fixture->bytes.size()));
}

void BM_SavePage(benchmark::State& state) {
    for (auto _ : state)
        if (!g_fixture->page.OnSaveDocument(g_fixture->pageFile.c_str()))
            state.SkipWithError("save failed");
    SetBytes(state);
}

void BM_PlainDurableWrite(benchmark::State& state) {
    for (auto _ : state)
        if (!bench::WriteDurably(g_fixture->plainFile, g_fixture->bytes.data(), g_fixture->bytes.size()))
            state.SkipWithError("write failed");
    SetBytes(state);
}

void LoadPage(benchmark::State& state, bool cold) {
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            DropCachedPages(g_fixture->pageFile);
            state.ResumeTiming();
        }
        auto page = std::make_unique<CTolvekDoc>();
        if (page->LoadFromFile(g_fixture->pageFile.c_str()) != 1 ||
            page->GetObjectList().GetCount() != kObjects)
            state.SkipWithError("load failed");
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    SetBytes(state);
}

void PlainRead(benchmark::State& state, bool cold) {
    std::vector<char> buffer(g_fixture->bytes.size());
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            DropCachedPages(g_fixture->plainFile);
            state.ResumeTiming();
        }
        std::ifstream in(g_fixture->plainFile, std::ios::binary);
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        if (in.gcount() != static_cast<std::streamsize>(buffer.size()))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(buffer.data());
    }
    SetBytes(state);
}

void BM_LoadPage(benchmark::State& state) {
    LoadPage(state, false);
}
void BM_PlainRead(benchmark::State& state) {
    PlainRead(state, false);
}
void BM_LoadPageFromDisk(benchmark::State& state) {
    LoadPage(state, true);
}
void BM_PlainReadFromDisk(benchmark::State& state) {
    PlainRead(state, true);
}

BENCHMARK(BM_SavePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDurableWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPageFromDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadFromDisk)->Unit(benchmark::kMillisecond);

void Summary(const bench::Medians& m) {
    std::printf("%d objects, %zu bytes\n", kObjects, g_fixture->bytes.size());
    m.PrintRatio("save page / plain durable write", "BM_SavePage", "BM_PlainDurableWrite", 2);
    m.PrintRatio("load page / plain read, file cached", "BM_LoadPage", "BM_PlainRead", 2);
    m.PrintRatio("load page / plain read, from the disk", "BM_LoadPageFromDisk", "BM_PlainReadFromDisk", 2);
}

} // namespace

int main(int argc, char** argv) {
    MakeFixture();
    bench::RunInterleaved(argc, argv, 9, Summary);
    delete g_fixture;
    return 0;
}
