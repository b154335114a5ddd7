// Speed of reading Touchstone files of 10,000 points, a one-port and a
// two-port file as instruments write them (MA, one point a line, full-length
// numbers), and of asking the read data for the reflection at 1000
// frequencies across their range.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "rf/touchstone.h"

namespace {

constexpr int kPoints = 10000;

// A file of kPoints points from 100 MHz up in 0.1 MHz steps, with values
// that change at every point so that no two numbers are alike.
std::vector<uint8_t> generatedFile(int ports) {
  std::string text = "! generated for the benchmark\n# MHz S MA R 50\n";
  char line[256];
  for (int i = 0; i < kPoints; ++i) {
    const double f = 100 + 0.1 * i, m = 0.5 + 0.4 * std::sin(i * 1e-3), a = -180 + 360.0 * i / kPoints;
    if (ports == 1)
      std::snprintf(line, sizeof line, "%.6f %.9f %.6f\n", f, m, a);
    else
      std::snprintf(line, sizeof line, "%.6f %.9f %.6f %.9f %.6f %.9f %.6f %.9f %.6f\n", f, m, a, 1 - m, -a, 0.01 * m,
                    a / 2, m / 2, a / 3);
    text += line;
  }
  return {text.begin(), text.end()};
}

void readTouchstoneFile(benchmark::State& state, int ports) {
  const std::vector<uint8_t> bytes = generatedFile(ports);
  for (auto _ : state) {
    const rf::TouchstoneRead read = rf::readTouchstone(bytes, ports);
    if (!read.data || read.data->points() != static_cast<std::size_t>(kPoints)) state.SkipWithError("not read");
    benchmark::DoNotOptimize(read.data);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void readTouchstoneOnePort10000Points(benchmark::State& state) { readTouchstoneFile(state, 1); }
BENCHMARK(readTouchstoneOnePort10000Points)->Unit(benchmark::kMillisecond);

void readTouchstoneTwoPort10000Points(benchmark::State& state) { readTouchstoneFile(state, 2); }
BENCHMARK(readTouchstoneTwoPort10000Points)->Unit(benchmark::kMillisecond);

void reflectionAt1000FrequenciesIn10000Points(benchmark::State& state) {
  const rf::TouchstoneData data = *rf::readTouchstone(generatedFile(1), 1).data;
  const double first = data.frequenciesHz.front(), last = data.frequenciesHz.back();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(rf::reflectionAt(data, first + (last - first) * i / 999, 75));
  }
}
BENCHMARK(reflectionAt1000FrequenciesIn10000Points)->Unit(benchmark::kMicrosecond);

}  // namespace
