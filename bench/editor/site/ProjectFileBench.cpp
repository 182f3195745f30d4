// Opening a project of 200 pages and saving it again, against copying the same file with cp in the same
// run. The project reads every page when it opens and writes a whole new file, synced, when it saves; the
// goal is at most 3 times the copy. The ratio is printed last.

#include "editor/site/WebSiteDoc.h"

#include "editor/model/page/DrawRect.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/shell/AppProfile.h"

#include "platform/store/CompoundFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string g_folder;
std::string g_project;

void MakeProject() {
    char folder[] = "/tmp/vantrel-bench-XXXXXX";
    g_folder = mkdtemp(folder);
    // A user of its own, so that the bench touches no real settings.
    ::setenv("HOME", g_folder.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (g_folder + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (g_folder + "/.local/share").c_str(), 1);
    GetAppProfile().SetRegistryKey("Orlinsk");
    GetAppProfile().SetApplicationName("Vantrel 4.0");
    g_project = g_folder + "/Bench.rnx";
    CWebSiteDoc project;
    project.OnNewDocument();
    for (int i = 0; i < 200; ++i) {
        CString name;
        name.Format("Page %d", i);
        project.CreateNewPage(name);
        CTolvekDoc* page = project.GetPageDocument(i, FALSE);
        for (int r = 0; r < 25; ++r)
            page->InsertObject(new CDrawRect(CRect(r * 9, r * 7, r * 9 + 60, r * 7 + 40)));
        page->SetPageTitle(name);
        page->SetModifiedFlag(TRUE);
    }
    // Saved through a Save As of a project that has no name yet.
    project.OnSaveDocument(g_project.c_str());
    project.SetPathName(g_project.c_str());
    project.OnCloseDocument();
}

void BM_CopyWithCp(benchmark::State& state) {
    std::string copy = g_folder + "/Copy.rnx";
    for (auto _ : state) {
        pid_t pid;
        const char* argv[] = {"cp", g_project.c_str(), copy.c_str(), nullptr};
        if (::posix_spawnp(&pid, "cp", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
            state.SkipWithError("cp could not be started");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("cp failed");
    }
}
BENCHMARK(BM_CopyWithCp)->Unit(benchmark::kMillisecond);

void BM_OpenAndSaveProject(benchmark::State& state) {
    for (auto _ : state) {
        CWebSiteDoc project;
        if (!project.OnOpenDocument(g_project.c_str()) || project.GetPageCount() != 200) {
            state.SkipWithError("open failed");
            break;
        }
        project.SetAuthor("bench");
        if (!project.OnFileSave())
            state.SkipWithError("save failed");
        project.OnCloseDocument();
    }
}
BENCHMARK(BM_OpenAndSaveProject)->Unit(benchmark::kMillisecond);

// The compound file alone, read and written again (synced and renamed) without the pages being read: what
// opening and saving cost beyond the page model's reading of every page.
void BM_ContainerOnly(benchmark::State& state) {
    for (auto _ : state) {
        auto file = CCompoundFile::Open(g_project.c_str());
        file->Commit();
    }
}
BENCHMARK(BM_ContainerOnly)->Unit(benchmark::kMillisecond);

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
        auto copy = m_seconds.find("BM_CopyWithCp");
        if (copy == m_seconds.end() || copy->second <= 0)
            return;
        if (auto project = m_seconds.find("BM_OpenAndSaveProject"); project != m_seconds.end())
            std::printf("ratio open and save / cp = %.3f (goal: at most 3)\n",
                        project->second / copy->second);
        if (auto container = m_seconds.find("BM_ContainerOnly"); container != m_seconds.end())
            std::printf("ratio compound file alone / cp = %.3f\n", container->second / copy->second);
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv) {
    MakeProject();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::string cleanup = "rm -rf '" + g_folder + "'";
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
