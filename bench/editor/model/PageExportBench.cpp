// Writing a page of 500 positioned objects (no pictures) as HTML, against writing the same bytes with a
// plain output stream: the export's own work (wrappers, indentation, escaping, the page folder, the
// placeholders resolved after writing) over the bare cost of the bytes. The ratio is printed last.

#include "editor/model/HtmlWriter.h"
#include "editor/model/HyperLink.h"
#include "editor/model/TolvekDoc.h"
#include "editor/model/TolvekObj.h"
#include "tests/editor/model/ModelTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/store/Folders.h"
#include "platform/store/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kObjects = 500;

struct Site {
    std::string folder;
    std::string output;
    modeltest::FakeProject project;
    CTolvekDoc page;
    std::string pageBytes;
};

Site* g_site = nullptr;

// A page of text blocks in a grid, every fourth with a link and every seventh with an anchor.
void MakeSite() {
    char folder[] = "/tmp/vantrel-bench-XXXXXX";
    g_site = new Site;
    g_site->folder = mkdtemp(folder);
    g_site->output = g_site->folder + "/site";
    const std::string program = g_site->folder + "/Vantrel";
    fs::create_directories(program + "/Upload");
    fs::create_directories(g_site->output);
    SetProgramFolder(program.c_str());
    CSettingsStore& store = CSettingsStore::Get();
    store.SetHiveFile(HKEY_LOCAL_MACHINE, (program + "/machine.reg").c_str());
    store.SetHiveFile(HKEY_CURRENT_USER, (g_site->folder + "/user.reg").c_str());

    CTolvekDoc& page = g_site->page;
    page.SetSiteDoc(&g_site->project);
    page.SetPageName("Benchmark");
    g_site->project.pages.emplace_back(page.GetPageId().c_str(), "index.html");
    for (int i = 0; i < kObjects; ++i) {
        const int x = (i % 20) * 60, y = (i / 20) * 40;
        auto* object = new CTolvekObj(CRect(x, y, x + 55, y + 35));
        CString name, html;
        name.Format("LVXOBJ%04d", i);
        html.Format("<P>Block %d with some text &amp; a little more.</P>\r\n<P>Second line of block %d.</P>",
                    i, i);
        object->SetName(name);
        object->SetHtmlInsideTag(html);
        if (i % 4 == 0) {
            auto* link = new CHyperLink;
            link->SetKind(CHyperLink::NORMAL);
            link->SetName(name);
            link->SetTitle("Go to block");
            link->SetURL("http://www.example.com/blocks.html");
            object->SetLink(link);
        }
        if (i % 7 == 0) {
            auto* anchor = new CHyperLink;
            anchor->SetKind(CHyperLink::ANCHOR);
            anchor->SetName(name + "a");
            object->SetAnchor(anchor);
        }
        page.InsertObject(object, -1);
    }
    if (page.WriteHtml(g_site->output.c_str(), FALSE, TRUE) != 0) {
        std::fprintf(stderr, "export failed: %s\n", page.GetBuildErrorText().c_str());
        std::exit(1);
    }
    std::ifstream in(g_site->output + "/index.html", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    g_site->pageBytes = bytes.str();
}

void BM_ExportPage(benchmark::State& state) {
    for (auto _ : state)
        if (g_site->page.WriteHtml(g_site->output.c_str(), FALSE, TRUE) != 0)
            state.SkipWithError("export failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_site->pageBytes.size()));
}
BENCHMARK(BM_ExportPage)->Unit(benchmark::kMillisecond);

void BM_PlainStream(benchmark::State& state) {
    const std::string path = g_site->output + "/plain.html";
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(g_site->pageBytes.data(), static_cast<std::streamsize>(g_site->pageBytes.size()));
        out.close();
        if (!out)
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_site->pageBytes.size()));
}
BENCHMARK(BM_PlainStream)->Unit(benchmark::kMillisecond);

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
        auto e = m_seconds.find("BM_ExportPage"), p = m_seconds.find("BM_PlainStream");
        if (e != m_seconds.end() && p != m_seconds.end() && p->second > 0)
            std::printf("ratio page export / plain stream (%d objects, %zu bytes) = %.1f\n", kObjects,
                        g_site->pageBytes.size(), e->second / p->second);
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv) {
    MakeSite();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const std::string folder = g_site->folder;
    delete g_site;
    SetProgramFolder(nullptr);
    std::error_code error;
    fs::remove_all(folder, error);
    return 0;
}
