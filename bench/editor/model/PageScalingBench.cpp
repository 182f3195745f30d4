// How page work grows with the page: building the sample page object by object, saving it to a page
// file, loading that file and exporting the page as HTML, at 100 to 50,000 objects. The summary gives
// each as time per object and the growth from 1,000 to 10,000 objects, which should stay near 1 (work
// that grows linearly). Then (unless the run is narrowed by a filter) the same 10,000-object page is
// loaded 30 times in one process: the memory in use afterwards should be what one load left.

#include "SamplePage.h"

#include "bench/BenchRun.h"

#include "tests/editor/model/ModelTestSupport.h"

#include "platform/core/UserPrompts.h"
#include "platform/store/Folders.h"
#include "platform/store/SettingsStore.h"

#include <filesystem>
#include <malloc.h>
#include <map>
#include <memory>

namespace {

namespace fs = std::filesystem;

// 200,000 objects is the page too large for any user: work on it must still grow only linearly.
const int kSizes[] = {100, 1000, 10000, 50000, 200000};

// A project that keeps no progress lines: at 50,000 objects a recording one would measure itself.
class QuietProject : public modeltest::FakeProject {
public:
    void SetBuildProgressText(const char*, const char*, const char*) override {}
    void ClearBuildProgress() override {}
};

struct Pages {
    bench::TempFolder folder;
    std::string output;
    QuietProject project;
    std::map<int, std::unique_ptr<CTolvekDoc>> built;

    CTolvekDoc& Page(int objects) {
        auto& page = built[objects];
        if (!page) {
            page = std::make_unique<CTolvekDoc>();
            page->SetSiteDoc(&project);
            page->SetPageName(("Scale" + std::to_string(objects)).c_str());
            project.pages.emplace_back(page->GetPageId().c_str(),
                                       "scale" + std::to_string(objects) + ".html");
            bench::BuildSamplePage(*page, objects);
            if (!page->OnSaveDocument(File(objects).c_str())) {
                std::fprintf(stderr, "saving %d objects failed\n", objects);
                std::exit(1);
            }
        }
        return *page;
    }
    std::string File(int objects) const { return folder.Path() + "/page" + std::to_string(objects) + ".lvx"; }
};

Pages* g_pages = nullptr;

void BM_BuildPage(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto page = std::make_unique<CTolvekDoc>();
        bench::BuildSamplePage(*page, n);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}

void BM_SavePage(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CTolvekDoc& page = g_pages->Page(n);
    const std::string file = g_pages->File(n);
    for (auto _ : state)
        if (!page.OnSaveDocument(file.c_str()))
            state.SkipWithError("save failed");
}

void BM_LoadPage(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    g_pages->Page(n);
    const std::string file = g_pages->File(n);
    for (auto _ : state) {
        auto page = std::make_unique<CTolvekDoc>();
        if (page->LoadFromFile(file.c_str()) != 1 || page->GetObjectList().GetCount() != n)
            state.SkipWithError("load failed");
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}

void BM_ExportPage(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CTolvekDoc& page = g_pages->Page(n);
    for (auto _ : state)
        if (page.WriteHtml(g_pages->output.c_str(), FALSE, TRUE) != 0)
            state.SkipWithError("export failed");
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->MinTime(0.2);
}
BENCHMARK(BM_BuildPage)->Apply(Sizes);
BENCHMARK(BM_SavePage)->Apply(Sizes);
BENCHMARK(BM_LoadPage)->Apply(Sizes);
BENCHMARK(BM_ExportPage)->Apply(Sizes);

void Summary(const bench::Medians& m) {
    std::printf("%-9s", "µs/obj");
    for (int n : kSizes)
        std::printf(" %10d", n);
    std::printf("   10,000 / 1,000 (goal at most 1.5)\n");
    for (const char* op : {"BM_BuildPage", "BM_SavePage", "BM_LoadPage", "BM_ExportPage"}) {
        std::printf("%-9s", op + 3);
        for (int n : kSizes) {
            const std::string name = std::string(op) + "/" + std::to_string(n);
            if (m.Has(name))
                std::printf(" %10.2f", m.Of(name) / n * 1e6);
            else
                std::printf(" %10s", "-");
        }
        const std::string small = std::string(op) + "/1000", large = std::string(op) + "/10000",
                          huge = std::string(op) + "/200000";
        if (m.Has(small) && m.Has(large)) {
            const double growth = (m.Of(large) / 10000) / (m.Of(small) / 1000);
            std::printf("   %.2f %s", growth, growth <= 1.5 ? "met" : "NOT met");
        }
        if (m.Has(large) && m.Has(huge))
            std::printf("   200,000 / 10,000: %.2f", (m.Of(huge) / 200000) / (m.Of(large) / 10000));
        std::printf("\n");
    }
}

// Memory the allocator has handed out and not had back.
double HeapMiB() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// The heap a loaded page takes, per object, at each size: memory that grows linearly stays alike.
void MemoryPerObject() {
    for (int n : {10000, 50000, 200000}) {
        g_pages->Page(n);
        malloc_trim(0);
        const double before = HeapMiB();
        {
            CTolvekDoc page;
            if (page.LoadFromFile(g_pages->File(n).c_str()) != 1) {
                std::fprintf(stderr, "load failed\n");
                std::exit(1);
            }
            std::printf("heap taken by a loaded page of %d objects: %.1f MiB, %.2f KiB per object\n", n,
                        HeapMiB() - before, (HeapMiB() - before) * 1024 / n);
        }
    }
}

void RepeatedLoads() {
    constexpr int kObjects = 10000;
    g_pages->Page(kObjects);
    const std::string file = g_pages->File(kObjects);
    auto load = [&file] {
        CTolvekDoc page;
        if (page.LoadFromFile(file.c_str()) != 1) {
            std::fprintf(stderr, "load failed\n");
            std::exit(1);
        }
    };
    load();
    malloc_trim(0);
    const double afterOne = HeapMiB();
    for (int i = 1; i < 30; ++i)
        load();
    malloc_trim(0);
    const double afterThirty = HeapMiB();
    std::printf(
        "heap in use after 1 load of %d objects: %.2f MiB, after 30 loads: %.2f MiB (grew %.2f MiB)\n",
        kObjects, afterOne, afterThirty, afterThirty - afterOne);
}

} // namespace

int main(int argc, char** argv) {
    CScriptedPrompts prompts;
    CScopedPrompts quiet(&prompts);
    g_pages = new Pages;
    g_pages->output = g_pages->folder.Path() + "/site";
    const std::string program = g_pages->folder.Path() + "/Vantrel";
    fs::create_directories(program + "/Upload");
    fs::create_directories(g_pages->output);
    SetProgramFolder(program.c_str());
    CSettingsStore& store = CSettingsStore::Get();
    store.SetHiveFile(HKEY_LOCAL_MACHINE, (program + "/machine.reg").c_str());
    store.SetHiveFile(HKEY_CURRENT_USER, (g_pages->folder.Path() + "/user.reg").c_str());

    // A run narrowed to some benchmarks (to profile them) leaves the memory check out.
    const bool everything = std::none_of(argv + 1, argv + argc, [](const char* option) {
        return std::string(option).rfind("--benchmark_filter", 0) == 0;
    });
    bench::RunInterleaved(argc, argv, 3, Summary);
    if (everything) {
        RepeatedLoads();
        MemoryPerObject();
    }
    delete g_pages;
    SetProgramFolder(nullptr);
    return 0;
}
