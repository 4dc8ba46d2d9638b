#pragma once
// Pairs of measurements: one task done through the runtime ("ours") and
// the same work written directly against the libraries underneath
// ("direct"). After the run the program prints one table of the pairs, the
// figures the README quotes.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace kivu::bench {

using BenchFn = std::function<void(benchmark::State&)>;

// How the two sides of a pair are compared.
enum class Measure {
    Time,        // real time per iteration
    Counter,     // a user counter of each side (e.g. bytes per row)
    Interleaved, // both sides in one benchmark, round by round (addInterleaved)
};

struct PairSpec {
    std::string work;        // "retrieve 100,000 rows x 20 columns"
    std::string key;         // benchmark names are key + "/ours", key + "/direct"
    double target = 0;       // the ratio ours/direct to stay within; 0 = for information
    Measure measure = Measure::Time;
    std::string counter;     // Measure::Counter: the counter both sides set
    std::string unit;        // Measure::Counter: what the counter counts ("B/row")

    static PairSpec timed(std::string work, std::string key, double target)
    {
        return {std::move(work), std::move(key), target, Measure::Time, {}, {}};
    }
    static PairSpec interleaved(std::string work, std::string key, double target)
    {
        return {std::move(work), std::move(key), target, Measure::Interleaved, {}, {}};
    }
    static PairSpec counted(std::string work, std::string key, double target, std::string counter, std::string unit)
    {
        return {std::move(work), std::move(key), target, Measure::Counter, std::move(counter), std::move(unit)};
    }
};

// Registers both benchmarks of a pair (in milliseconds, real time) and
// returns them for further settings (iterations, arguments).
std::pair<benchmark::internal::Benchmark*, benchmark::internal::Benchmark*>
addPair(const PairSpec& spec, BenchFn ours, BenchFn direct);

// One side of an interleaved pair: `prepare` once (untimed), then per round
// `reset` (untimed; may be empty) and `run` (timed). Each answers false on a
// failure, with the reason in `why`.
struct Side {
    std::function<bool(std::string& why)> prepare;
    std::function<bool()> reset;
    std::function<bool()> run;
};

// Registers a pair measured in one benchmark: `rounds` rounds, each timing
// both sides one after the other (which side goes first alternates), so that
// a loaded machine slows both alike. The table shows the median time of each
// side and the median of the rounds' ratios.
benchmark::internal::Benchmark* addInterleaved(const PairSpec& spec, std::function<Side()> ours,
                                               std::function<Side()> floor, int rounds);

// Registers a figure with one side only (direct may be absent).
benchmark::internal::Benchmark* addSingle(const PairSpec& spec, BenchFn ours);

// The console output of Google Benchmark, then the table of pairs.
class PairReporter : public benchmark::ConsoleReporter {
public:
    explicit PairReporter(OutputOptions opts) : ConsoleReporter(opts) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Seen {
        std::string name;
        double realMs = 0;
        benchmark::UserCounters counters;
    };
    std::vector<Seen> m_seen;
};

// Each area (one file each: bench_store.cpp, ...) registers its pairs; main
// calls every one of these before the run.
void registerStoreBenchmarks();

} // namespace kivu::bench
