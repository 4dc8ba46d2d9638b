// The benchmark program: the runtime's data store, later its rendering and
// printing, each beside the same work done directly. Run it from a
// Release-with-debug build:
//
//   scripts/build.sh --target kivu_bench && build/bench/kivu_bench
//
// Google Benchmark's flags apply (--benchmark_filter=retrieve,
// --benchmark_repetitions=5 ...); KIVU_BENCH_ROWS=20000 makes a smaller table
// for runs under a profiler. The table of pairs at the end is what the
// README's Performance section quotes.
#include "bench_data.h"
#include "bench_pairs.h"

#include "runtime/interaction.h"

#include <QApplication>
#include <cstdio>
#include <exception>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The benchmark's flags first, so that the application sees only its own.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rt::setInteractive(false);
    // Each area registers its pairs.
    kivu::bench::registerStoreBenchmarks();

    int rc = 0;
    try {
        // Colours only on a terminal (a custom reporter does not see --benchmark_color).
        kivu::bench::PairReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                                  : benchmark::ConsoleReporter::OO_Tabular);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kivu_bench: %s\n", e.what());
        rc = 1;
    }
    kivu::bench::BenchData::release();
    benchmark::Shutdown();
    return rc;
}
