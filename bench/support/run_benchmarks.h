#pragma once
// The start of a benchmark's main that prints ratios after the table: runs the benchmarks
// the command line names through reporter (which keeps the figures the ratios need).

#include <benchmark/benchmark.h>

namespace sw::bench {

// Returns false (after the library's message) when the command line has unknown arguments.
inline bool RunBenchmarks(int& argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

}  // namespace sw::bench
