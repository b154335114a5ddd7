// Speed of the response view over a measured load of 10,000 points: the end
// point at every frequency of the load, the figures and the drawing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "analysis/response_view.h"
#include "bench_chain.h"
#include "platform/headless/headless_host.h"

namespace {

constexpr int kPoints = 10000;

void responseViewOver10000Points(benchmark::State& state) {
  platform::headless::HeadlessHost host({}, "", 1e9);
  const auto app = std::make_unique<App>(host);
  bench::setUp(*app, 20);
  app->load.present = true;
  app->load.fileName = "bench.s1p";
  for (int i = 0; i < kPoints; ++i) {
    app->load.data.frequenciesHz.push_back((100 + 0.01 * i) * 1e6);
    app->load.data.s11.push_back(std::polar(0.5 + 0.4 * std::sin(i * 1e-3), -3.0 + 6.0 * i / kPoints));
  }
  for (auto _ : state) {
    analysis::drawResponseView(*app);
    benchmark::DoNotOptimize(app->screen.pixels()[1000]);
  }
}
BENCHMARK(responseViewOver10000Points)->Unit(benchmark::kMillisecond);

}  // namespace
