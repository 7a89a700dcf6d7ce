/*
 * Measures each case beside a plain memory copy of a given size and reports how many times longer
 * the case takes. Registration adds two benchmarks whose names differ by a suffix; the reporter
 * gathers the seconds of every repetition by name, and the suffix later brings each pair together
 * again. Cases must be registered before the run, which executes what is registered by then,
 * prints the table and, on request, appends it to a file.
 */
#include "ratio_table.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

namespace {

// This is the only link between a case and its copy. A case whose own name ended this way would be
// taken for a bound and left out of the table.
constexpr const char* kBoundSuffix = "/bound";

// A ratio of 0 means that no bound was measured, for example because a filter excluded it.
struct Row {
    std::string name;
    double fps;     // from the median time
    double ratio;   // median time over the bound's median time
    double spread;  // (slowest - fastest) / median, of the case's repetitions
    int repetitions;
};

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; 4, 1, 3, 2
// gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Console output as usual; every repetition of each case is kept.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates such as the mean would count as further repetitions, and a failed run has
            // no usable time.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            // The adjusted time is per iteration and in the run's own unit: 250 microseconds
            // divided by 1,000,000 is 0.00025 seconds.
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // The function name lacks the additions for arguments and real time, so the bound's
            // suffix stays at its end. Runs that differ only in arguments are pooled under one
            // name.
            const std::string name = run.run_name.function_name;
            auto [it, added] = seconds_.try_emplace(name);
            // The map sorts by name; this list keeps the order in which the cases first reported.
            if (added) order_.push_back(name);
            it->second.push_back(seconds);
        }
    }

    std::vector<Row> Rows() const
    {
        std::vector<Row> rows;
        const std::size_t suffix = std::strlen(kBoundSuffix);
        for (const std::string& name : order_) {
            if (name.size() > suffix &&
                name.compare(name.size() - suffix, suffix, kBoundSuffix) == 0)
                continue;
            const std::vector<double>& times = seconds_.at(name);
            const double seconds = Median(times);
            const auto [fastest, slowest] = std::minmax_element(times.begin(), times.end());
            auto bound = seconds_.find(name + kBoundSuffix);
            const double boundSeconds = bound != seconds_.end() ? Median(bound->second) : 0;
            // With a median of 300 microseconds against a bound of 100, the ratio is 3 and the
            // rate 3333.3 frames per second. Times from 285 to 330 give a spread of 45 / 300 =
            // 0.15.
            const double ratio = boundSeconds > 0 ? seconds / boundSeconds : 0;
            rows.push_back({name, seconds > 0 ? 1 / seconds : 0, ratio,
                            seconds > 0 ? (*slowest - *fastest) / seconds : 0, int(times.size())});
        }
        return rows;
    }

private:
    // A list is created only when a time is about to be added, so none is empty when its median is
    // taken.
    std::map<std::string, std::vector<double>> seconds_;
    std::vector<std::string> order_;
};

void PrintRows(const std::string& title, const std::vector<Row>& rows)
{
    // The length of the heading "case", the least width of the first column.
    std::size_t width = 4;
    for (const Row& row : rows) width = std::max(width, row.name.size());
    std::printf("\n%s\n", title.c_str());
    std::printf("%-*s %14s %10s %8s %5s\n", int(width), "case", "frames/s", "x bound", "spread",
                "reps");
    for (const Row& row : rows)
        std::printf("%-*s %14.1f %10.2f %7.0f%% %5d\n", int(width), row.name.c_str(), row.fps,
                    row.ratio, 100 * row.spread, row.repetitions);
    std::fflush(stdout);
}

}  // namespace

// The returned pointer is the case's own benchmark, so settings the caller adds to it do not reach
// the bound. Both are timed by the wall clock.
benchmark::internal::Benchmark* RegisterWithBound(const std::string& name, std::size_t boundBytes,
                                                  std::function<void(benchmark::State&)> body)
{
    benchmark::internal::Benchmark* registered = benchmark::RegisterBenchmark(
        name.c_str(), [body](benchmark::State& state) { body(state); });
    registered->UseRealTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(
        (name + kBoundSuffix).c_str(),
        [boundBytes](benchmark::State& state) {
            // Source and destination half a page apart: at
            // a distance near a multiple of 4 KiB the
            // copy stalls on false store-to-load
            // aliasing, which would flatter every ratio.
            const std::size_t page = 4096;
            // Rounds up to whole pages: 5000 bytes become 8192.
            const std::size_t span = (boundBytes + page - 1) / page * page;
            // The start moves up by at most one page and the destination by another half, so two
            // spans and two pages hold both areas.
            std::vector<unsigned char> block(2 * span + 2 * page, 1);
            unsigned char* from =
                block.data() + (page - reinterpret_cast<std::uintptr_t>(block.data()) % page);
            unsigned char* to = from + span + page / 2;
            std::memset(to, 2, boundBytes);
            for (auto _ : state) {
                std::memcpy(to, from, boundBytes);
                // Keeps the compiler from dropping a copy whose result nobody reads.
                benchmark::DoNotOptimize(to);
                benchmark::ClobberMemory();
            }
            state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(boundBytes));
        })
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
    return registered;
}

int RunBenchmarksWithTable(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize removes the options it knows; anything left over ends the program before a
    // benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::vector<Row> rows = reporter.Rows();
    PrintRows(argc > 0 ? argv[0] : "benchmarks", rows);
    if (const char* file = std::getenv("ORVA_BENCH_TABLE"); file && *file) {
        // Appending lets several programs collect their rows in one file. There is no heading, and
        // the spread is written as a fraction, not as the percentage printed above.
        std::ofstream out(file, std::ios::app);
        for (const Row& row : rows)
            out << row.name << '\t' << row.fps << '\t' << row.ratio << '\t' << row.spread << '\t'
                << row.repetitions << '\n';
    }
    benchmark::Shutdown();
    return 0;
}
