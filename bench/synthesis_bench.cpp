// Speed of "@" without its box: every matching network of a start and the
// band of each, what the key works out before it shows anything (within a
// frame, 10 ms, on the machines the program runs on).
#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/synthesis_box.h"
#include "bench_chain.h"
#include "platform/headless/headless_host.h"

namespace {

void matchingNetworksWithTheirBands(benchmark::State& state) {
  platform::headless::HeadlessHost host({}, "", 1e9);
  const auto app = std::make_unique<App>(host);
  bench::setUp(*app, 20);
  // A real start of 20 ohm: all five families, seven networks.
  app->net.nodeTable(0, model::kGammaRe) = -3.0 / 7.0;
  app->net.nodeTable(0, model::kGammaIm) = 0;
  for (auto _ : state) benchmark::DoNotOptimize(analysis::offeredNetworks(*app).size());
}
BENCHMARK(matchingNetworksWithTheirBands)->Unit(benchmark::kMillisecond);

}  // namespace
