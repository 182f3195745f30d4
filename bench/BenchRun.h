#pragma once
// What the benchmarks share: running work and baseline interleaved in one process and reading their
// medians, a plain write as durable as the program's own saves, and a scratch folder.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

// The median seconds of one iteration of each benchmark ("BM_Name" or "BM_Name/argument").
class Medians {
public:
    void Add(const std::string& name, double seconds) { m_samples[name].push_back(seconds); }
    bool Has(const std::string& name) const { return m_samples.count(name) != 0; }
    double Of(const std::string& name) const {
        auto it = m_samples.find(name);
        if (it == m_samples.end() || it->second.empty())
            return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    // work / baseline, printed with its goal when it has one; nothing when either is missing.
    void PrintRatio(const char* label, const std::string& work, const std::string& baseline,
                    double goal = 0) const {
        if (!Has(work) || !Has(baseline) || Of(baseline) <= 0)
            return;
        const double ratio = Of(work) / Of(baseline);
        std::printf("ratio %s = %.2f (%.3f ms / %.3f ms)", label, ratio, Of(work) * 1e3, Of(baseline) * 1e3);
        if (goal > 0)
            std::printf(", goal at most %.2f: %s", goal, ratio <= goal ? "met" : "NOT met");
        std::printf("\n");
    }

private:
    std::map<std::string, std::vector<double>> m_samples;
};

// Collects every repetition's time per iteration and prints the summary after the normal table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    explicit MedianReporter(std::function<void(const Medians&)> summary) : m_summary(std::move(summary)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !r.error_occurred) {
                std::string name = r.run_name.function_name;
                if (!r.run_name.args.empty())
                    name += "/" + r.run_name.args;
                m_medians.Add(name, r.real_accumulated_time / static_cast<double>(r.iterations));
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nmedians of the interleaved repetitions:\n");
        m_summary(m_medians);
    }

private:
    std::function<void(const Medians&)> m_summary;
    Medians m_medians;
};

// Runs the registered benchmarks with every repetition of every benchmark in random order, so that a
// slow moment of the machine falls on work and baseline alike. Options given on the command line win.
inline void RunInterleaved(int argc, char** argv, int repetitions,
                           std::function<void(const Medians&)> summary) {
    std::vector<std::string> options(argv, argv + argc);
    auto given = [&](const char* option) {
        return std::any_of(options.begin(), options.end(),
                           [option](const std::string& o) { return o.rfind(option, 0) == 0; });
    };
    if (!given("--benchmark_enable_random_interleaving"))
        options.push_back("--benchmark_enable_random_interleaving=true");
    if (!given("--benchmark_repetitions"))
        options.push_back("--benchmark_repetitions=" + std::to_string(repetitions));
    std::vector<char*> args;
    for (std::string& o : options)
        args.push_back(o.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter(std::move(summary));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

// The bytes written the way the program saves a file: beside the target, flushed to the disk, renamed
// over it. False on any failure.
inline bool WriteDurably(const std::string& path, const void* data, size_t size) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const char* p = static_cast<const char*>(data);
    bool ok = true;
    for (size_t done = 0; ok && done < size;) {
        const ssize_t n = ::write(fd, p + done, size - done);
        ok = n > 0;
        done += ok ? static_cast<size_t>(n) : 0;
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok && std::rename(temp.c_str(), path.c_str()) == 0;
}

// A folder of its own under /tmp, removed with everything in it when the benchmark ends.
class TempFolder {
public:
    TempFolder() {
        char folder[] = "/tmp/vantrel-bench-XXXXXX";
        if (!mkdtemp(folder)) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        m_path = folder;
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
        if (error)
            std::fprintf(stderr, "could not remove %s: %s\n", m_path.c_str(), error.message().c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace bench
