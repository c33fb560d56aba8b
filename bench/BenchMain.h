// The start of a benchmark program: the toolkit's base library, then the
// benchmarks the command line names.
#pragma once

#include <benchmark/benchmark.h>
#include <wx/init.h>

inline int RunBenchmarks(int argc, char** argv) {
  wxInitializer init;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
