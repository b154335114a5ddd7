// Speed of the evaluation pass: a mixed chain of eight elements on a fresh
// App, every pass erasing the old arcs and drawing the new ones.
#include <benchmark/benchmark.h>

#include "bench_chain.h"
#include "platform/headless/headless_host.h"

namespace {

using bench::setUp;

void passOverEightElementsAt100Points(benchmark::State& state) {
  platform::headless::HeadlessHost host({}, "", 3600);
  App app(host);
  setUp(app, 100);
  for (auto _ : state) {
    app.net.evalFirst = 1;
    model::evaluateNetwork(app);
    benchmark::DoNotOptimize(app.net.endGammaRe);
  }
}
BENCHMARK(passOverEightElementsAt100Points)->Unit(benchmark::kMicrosecond);

// `count` passes of one point per arc, with the Q weight given.
void onePointPasses(benchmark::State& state, int count, double qWeight) {
  platform::headless::HeadlessHost host({}, "", 3600);
  App app(host);
  setUp(app, 1);
  app.net.qWeight = qWeight;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      app.net.evalFirst = 1;
      model::evaluateNetwork(app);
    }
    benchmark::DoNotOptimize(app.net.endGammaRe);
    benchmark::DoNotOptimize(app.net.qCost);
  }
}

// The sweep and Monte Carlo case: many passes of one point per arc.
void thousandPassesAt1Point(benchmark::State& state) { onePointPasses(state, 1000, 0); }
BENCHMARK(thousandPassesAt1Point)->Unit(benchmark::kMicrosecond);

// What the automatic tuning's schedule is held against: its passes without
// a Q weight, and with the tuning's, which works the figures out at every
// node as its weighted passes do.
void fiveThousandPassesAt1Point(benchmark::State& state) { onePointPasses(state, 5000, 0); }
BENCHMARK(fiveThousandPassesAt1Point)->Unit(benchmark::kMicrosecond);
void fiveThousandWeightedPassesAt1Point(benchmark::State& state) { onePointPasses(state, 5000, 1.0 / 7); }
BENCHMARK(fiveThousandWeightedPassesAt1Point)->Unit(benchmark::kMicrosecond);

}  // namespace
