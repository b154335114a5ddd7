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

// The sweep and Monte Carlo case: many passes of one point per arc.
void thousandPassesAt1Point(benchmark::State& state) {
  platform::headless::HeadlessHost host({}, "", 3600);
  App app(host);
  setUp(app, 1);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      app.net.evalFirst = 1;
      model::evaluateNetwork(app);
    }
    benchmark::DoNotOptimize(app.net.endGammaRe);
  }
}
BENCHMARK(thousandPassesAt1Point)->Unit(benchmark::kMicrosecond);

// What the automatic tuning's schedule is held against.
void fiveThousandPassesAt1Point(benchmark::State& state) {
  platform::headless::HeadlessHost host({}, "", 3600);
  App app(host);
  setUp(app, 1);
  for (auto _ : state) {
    for (int i = 0; i < 5000; ++i) {
      app.net.evalFirst = 1;
      model::evaluateNetwork(app);
    }
    benchmark::DoNotOptimize(app.net.endGammaRe);
  }
}
BENCHMARK(fiveThousandPassesAt1Point)->Unit(benchmark::kMicrosecond);

// The same passes with the automatic tuning's Q weight, which works the
// figures out at every node as the tuning's weighted passes do.
void fiveThousandWeightedPassesAt1Point(benchmark::State& state) {
  platform::headless::HeadlessHost host({}, "", 3600);
  App app(host);
  setUp(app, 1);
  app.net.qWeight = 1.0 / 7;
  for (auto _ : state) {
    for (int i = 0; i < 5000; ++i) {
      app.net.evalFirst = 1;
      model::evaluateNetwork(app);
    }
    benchmark::DoNotOptimize(app.net.qCost);
  }
}
BENCHMARK(fiveThousandWeightedPassesAt1Point)->Unit(benchmark::kMicrosecond);

}  // namespace
