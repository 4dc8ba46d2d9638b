// The registry of pairs and the closing table.
#include "bench_pairs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace kivu::bench {

namespace {

// A static inside the function is built on first call, so registrars running during static
// initialisation in other source files can add to it whatever the order of initialisation. The
// order of registration is the order of the table's rows.
std::vector<PairSpec>& pairs()
{
    static std::vector<PairSpec> all;
    return all;
}

benchmark::internal::Benchmark* reg(const std::string& name, BenchFn fn)
{
    auto* b = benchmark::RegisterBenchmark(name.c_str(), [fn](benchmark::State& st) { fn(st); });
    b->Unit(benchmark::kMillisecond)->UseRealTime();
    return b;
}

// The format must take exactly one double; text beyond 63 bytes is cut off.
std::string fmt(double v, const char* f)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

} // namespace

std::pair<benchmark::internal::Benchmark*, benchmark::internal::Benchmark*>
addPair(const PairSpec& spec, BenchFn ours, BenchFn direct)
{
    pairs().push_back(spec);
    return {reg(spec.key + "/ours", std::move(ours)), reg(spec.key + "/direct", std::move(direct))};
}

namespace {

// Works on its own copy, so the caller's order is kept. For {1, 10, 3, 2} the two middle values 2
// and 3 give 2.5; an empty list gives 0.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

} // namespace

// The two factories are called when the benchmark runs, not at registration, so a pair that is
// filtered out sets nothing up. Both sides are prepared before the first round, and a failure in
// either skips the whole pair.
benchmark::internal::Benchmark* addInterleaved(const PairSpec& spec, std::function<Side()> ours,
                                               std::function<Side()> floor, int rounds)
{
    pairs().push_back(spec);
    auto* b = benchmark::RegisterBenchmark(spec.key.c_str(), [ours, floor, rounds](benchmark::State& st) {
        Side sides[2] = {ours(), floor()};
        for (Side& s : sides) {
            std::string why;
            if (s.prepare && !s.prepare(why)) {
                st.SkipWithError(why.empty() ? "prepare failed" : why.c_str());
                return;
            }
        }
        std::vector<double> times[2], ratios;
        // Runs once, as Iterations(1) below fixes; the repetition lies in the rounds inside.
        for (auto _ : st) {
            for (int r = 0; r < rounds; ++r) {
                double ms[2] = {0, 0};
                for (int k = 0; k < 2; ++k) {
                    // Even rounds run ours first, odd rounds the floor. The index keeps its
                    // meaning either way: 0 is ours, 1 is the floor.
                    const int side = (r % 2) ? 1 - k : k;
                    Side& s = sides[side];
                    // Stays outside the two clock readings, so restoring the state is not charged
                    // to the side.
                    if (s.reset && !s.reset()) {
                        st.SkipWithError("reset failed");
                        return;
                    }
                    const auto t0 = std::chrono::steady_clock::now();
                    const bool ok = s.run();
                    const auto t1 = std::chrono::steady_clock::now();
                    if (!ok) {
                        st.SkipWithError(side == 0 ? "ours failed" : "floor failed");
                        return;
                    }
                    ms[side] = std::chrono::duration<double, std::milli>(t1 - t0).count();
                    // Manual timing needs a time reported here. It mixes both sides, so the
                    // closing table takes its figures from the counters instead.
                    st.SetIterationTime(ms[side] / 1e3);
                }
                times[0].push_back(ms[0]);
                times[1].push_back(ms[1]);
                // A floor too quick for the clock gives no ratio for this round, though its times
                // still count.
                if (ms[1] > 0)
                    ratios.push_back(ms[0] / ms[1]);
            }
        }
        st.counters["ours_ms"] = median(times[0]);
        st.counters["floor_ms"] = median(times[1]);
        // Not the quotient of the two medians. Rounds of 10/5, 20/10 and 12/10 ms have ratios 2, 2
        // and 1.2, so 2 is shown, whereas the medians 12 and 10 would give 1.2.
        st.counters["ratio"] = median(ratios);
    });
    b->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
    return b;
}

// Without a "/direct" partner the table prints a dash for the floor and the ratio.
benchmark::internal::Benchmark* addSingle(const PairSpec& spec, BenchFn ours)
{
    pairs().push_back(spec);
    return reg(spec.key + "/ours", std::move(ours));
}

// Prints as usual, then keeps one result per benchmark name for Finalize(). Failed runs are not
// kept, so a pair whose own side failed gets no row.
void PairReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
        if (r.error_occurred)
            continue;
        const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
        if (r.run_type == Run::RT_Aggregate && !median)
            continue;
        // With repetitions the median stands for the name; without, the one run.
        std::string name = r.run_name.function_name;
        // The function name lacks suffixes such as the iteration count, so it matches the key the
        // pair was registered with. The time is turned into seconds and then milliseconds: 2500 us
        // / 1e6 * 1e3 = 2.5.
        Seen s{name, r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3, r.counters};
        bool replaced = false;
        for (Seen& old : m_seen)
            if (old.name == name) {
                // With repetitions the first one holds the place until the median arrives; the
                // others are passed over.
                if (median || r.repetitions <= 1)
                    old = s;
                replaced = true;
            }
        if (!replaced)
            m_seen.push_back(std::move(s));
    }
}

// Joins the registered pairs with the kept results by name, so it depends on ReportRuns() having
// seen the runs first.
void PairReporter::Finalize()
{
    ConsoleReporter::Finalize();
    auto find = [&](const std::string& name) -> const Seen* {
        for (const Seen& s : m_seen)
            if (s.name == name)
                return &s;
        return nullptr;
    };
    bool header = false;
    for (const PairSpec& p : pairs()) {
        // An interleaved pair is one benchmark under the bare key and has no "/direct" result; its
        // floor comes from a counter.
        const Seen* ours = find(p.measure == Measure::Interleaved ? p.key : p.key + "/ours");
        const Seen* direct = find(p.key + "/direct");
        if (!ours)
            continue;
        // Held back until there is a row to print, so a run with no matching result prints no
        // empty table.
        if (!header) {
            std::printf("\n| work | ours | floor | ratio | target |\n|---|---:|---:|---:|---:|\n");
            header = true;
        }
        double a = 0, b = 0;
        std::string unit = " ms";
        if (p.measure == Measure::Interleaved) {
            auto get = [&](const char* c) {
                auto it = ours->counters.find(c);
                return it == ours->counters.end() ? 0.0 : double(it->second);
            };
            a = get("ours_ms");
            b = get("floor_ms");
            const double ratio = get("ratio");
            const char* f = a < 10 ? "%.2f" : "%.1f";
            const std::string target = p.target > 0 ? fmt(p.target, "≤ %.2fx") : "—";
            // Compares the unrounded ratio: with a target of 2, a ratio of 2.004 prints as 2.00x
            // and is still marked missed.
            const bool missed = p.target > 0 && ratio > p.target;
            std::printf("| %s | %s ms | %s ms | %s%s | %s |\n", p.work.c_str(), fmt(a, f).c_str(),
                        fmt(b, b < 10 ? "%.2f" : "%.1f").c_str(), fmt(ratio, "%.2fx").c_str(),
                        missed ? " (missed)" : "", target.c_str());
            continue;
        }
        // A counter that a side did not set reads as 0, and a floor of 0 then shows no ratio.
        if (p.measure == Measure::Counter) {
            auto ia = ours->counters.find(p.counter);
            a = ia == ours->counters.end() ? 0 : double(ia->second);
            if (direct) {
                auto ib = direct->counters.find(p.counter);
                b = ib == direct->counters.end() ? 0 : double(ib->second);
            }
            unit = " " + p.unit;
        } else {
            a = ours->realMs;
            b = direct ? direct->realMs : 0;
        }
        // Times under 10 ms get a second decimal; counters keep one.
        const char* f = (p.measure == Measure::Time && a < 10) ? "%.2f" : "%.1f";
        const std::string ratio = direct && b > 0 ? fmt(a / b, "%.2fx") : "—";
        const std::string target = p.target > 0 ? fmt(p.target, "≤ %.1fx") : "—";
        // Without a floor above 0 there is nothing to divide by, so the target is printed but
        // never marked missed. With 12 ms against 8 ms the ratio 1.5 misses a target of 1.2.
        const bool missed = p.target > 0 && direct && b > 0 && a / b > p.target;
        std::printf("| %s | %s%s | %s | %s%s | %s |\n", p.work.c_str(), fmt(a, f).c_str(), unit.c_str(),
                    direct ? (fmt(b, (p.measure == Measure::Time && b < 10) ? "%.2f" : "%.1f") + unit).c_str() : "—",
                    ratio.c_str(), missed ? " (missed)" : "", target.c_str());
    }
    std::fflush(stdout);
}

} // namespace kivu::bench
