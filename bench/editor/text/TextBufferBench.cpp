// Filling a template: every placeholder of a text replaced at once (CTextBuffer::ReplaceAll), against
// building the same text with plain string searches and appends. Both copy the template in and make the
// new text in one pass. The replacement is longer than the placeholder, as long, or empty (which also
// looks for occurrences the removal forms). The ratios and the time per placeholder at 1,000 and 10,000
// placeholders are printed last.

#include "editor/text/base/TextBuffer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Times two ways of filling the same generated template and compares them after the last run.
// Arguments registers both benchmarks for the same pairs of size and mode, and the mode indexes
// the replacement tables. RatioReporter collects the seconds per iteration under each run's name,
// and Finalize looks them up by rebuilding those names, so the order of the arguments must agree
// in both places.
const char* const kPlaceholder = "$cell$";
const char* const kReplacements[] = {"<IMG SRC=\"spacer.gif\">", "&nbsp;", ""};
// Parallel to kReplacements, whose entries are 22, 6 and 0 characters long against the 6 of the
// placeholder.
const char* const kModes[] = {"longer", "as long", "empty"};

std::string Template(int placeholders) {
    std::string text;
    // Each row takes 17 characters, so 18 per placeholder spares the appends a reallocation.
    text.reserve(static_cast<size_t>(placeholders) * 18);
    for (int i = 0; i < placeholders; ++i)
        text += "<TD>$cell$</TD>\r\n";
    return text;
}

const std::string& TemplateOf(int placeholders) {
    // Kept between calls, since the library may run a benchmark function several times to settle
    // its iteration count. Map nodes stay in place, so references handed out earlier survive later
    // insertions.
    static std::map<int, std::string> templates;
    auto found = templates.find(placeholders);
    if (found == templates.end())
        found = templates.emplace(placeholders, Template(placeholders)).first;
    return found->second;
}

void BM_ReplaceAll(benchmark::State& state) {
    const std::string& text = TemplateOf(static_cast<int>(state.range(0)));
    const char* replacement = kReplacements[state.range(1)];
    CTextBuffer buffer;
    for (auto _ : state) {
        // The text is set anew in each iteration because the previous one replaced its
        // placeholders.
        buffer.SetText(CString(std::string_view(text)));
        if (!buffer.ReplaceAll(kPlaceholder, replacement))
            state.SkipWithError("ReplaceAll failed");
        benchmark::DoNotOptimize(buffer.Lock());
        buffer.Unlock();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainReplace(benchmark::State& state) {
    const std::string& text = TemplateOf(static_cast<int>(state.range(0)));
    const std::string placeholder = kPlaceholder;
    const std::string replacement = kReplacements[state.range(1)];
    for (auto _ : state) {
        std::string copy = text;
        std::string out;
        size_t from = 0;
        // The search resumes behind the placeholder in the unchanged copy, so inserted text is not
        // searched. In the first row the match is at 4: "<TD>" is appended and from becomes 10;
        // the next match is at 21, which appends the 11 characters between.
        for (size_t at; (at = copy.find(placeholder, from)) != std::string::npos;
             from = at + placeholder.size()) {
            out.append(copy, from, at - from);
            out += replacement;
        }
        // The rest behind the last match, here the closing tag and line end.
        out.append(copy, from, std::string::npos);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Arguments(benchmark::internal::Benchmark* bench) {
    for (int mode = 0; mode < 3; ++mode)
        for (int placeholders : {1000, 10000})
            bench->Args({placeholders, mode});
}

BENCHMARK(BM_ReplaceAll)->Apply(Arguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainReplace)->Apply(Arguments)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregate rows are left out, and a repeated name keeps its last run.
        for (const Run& r : runs)
            if (r.iterations > 0 && r.run_type == Run::RT_Iteration)
                m_seconds[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (int mode = 0; mode < 3; ++mode) {
            double small = Seconds("BM_ReplaceAll", 1000, mode),
                   large = Seconds("BM_ReplaceAll", 10000, mode);
            double plain = Seconds("BM_PlainReplace", 10000, mode);
            // A run that was filtered out yields 0 and drops the line for its mode.
            if (small > 0 && large > 0 && plain > 0)
                std::printf("replacement %-8s: 10,000 placeholders in %.3f ms, ratio to plain replace %.2f, "
                            "per placeholder at 10,000 / at 1,000 = %.2f\n",
                            kModes[mode], large * 1e3, large / plain, (large / 10000) / (small / 1000));
        }
    }

private:
    double Seconds(const char* name, int placeholders, int mode) {
        char key[96];
        // Must match the library's name for a run, such as BM_ReplaceAll/1000/0; registration
        // options that extend the name would make the lookup miss.
        std::snprintf(key, sizeof key, "%s/%d/%d", name, placeholders, mode);
        auto found = m_seconds.find(key);
        return found == m_seconds.end() ? 0 : found->second;
    }
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
