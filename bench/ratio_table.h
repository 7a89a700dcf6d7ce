// Every benchmark case runs beside its memory bound: a plain memcpy of the
// bytes the case must write at least. The run ends with one table of frames
// per second and the ratio of each case to its bound, which carries from
// one machine to the next better than the times themselves: medians of the
// repetitions, with their spread.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <string>

// Registers `name` and, right after it, `name/bound`: a memcpy of boundBytes
// from one block into another, both touched beforehand.
benchmark::internal::Benchmark* RegisterWithBound(const std::string& name, std::size_t boundBytes,
                                                  std::function<void(benchmark::State&)> body);

// Runs the selected benchmarks with the usual console output, then prints the
// table; its rows are also appended to the file named by ORVA_BENCH_TABLE,
// tab-separated (case, frames per second, ratio, spread, repetitions), for
// a script that runs
// several binaries to print one table at the end.
int RunBenchmarksWithTable(int argc, char** argv);
