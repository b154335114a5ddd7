// Speed of the evaluation pass: a mixed chain of eight elements on a fresh
// App, every pass erasing the old arcs and drawing the new ones.
#include <benchmark/benchmark.h>

#include <vector>

#include "chart/geometry.h"
#include "model/evaluation.h"
#include "model/network.h"
#include "platform/headless/headless_host.h"
#include "shell/app.h"

namespace {

struct BenchElement {
  double kind, conn, mainValue, auxValue, velocityFactor, attenuationDb;
};

const std::vector<BenchElement> kMixedChain = {
    {'Z', 'S', 25, 40, 0, 0},      {'L', 'P', 0.1, 0, 0, 0},     {'T', '0', 0.37, 75, 0.66, 0.2},
    {'C', 'S', 22, 0, 0, 0},       {'T', '3', 0.4, 90, 0.7, 0},  {'L', 'S', 0.047, 0, 0, 0},
    {'C', 'P', 15, 0, 0, 0},       {'T', '2', 0.3, 50, 0.9, 0.5},
};

// A fresh App with the chain, a start point and the chart viewport, and one
// pass done so that every timed pass erases before it draws.
void setUp(App& app, double points) {
  model::Network& net = app.net;
  model::setStartupConstants(net);
  net.z0 = 50;
  net.f0 = 145;
  net.arcPoints = net.arcPointsDrawn = points;
  net.nodeTable(0, model::kGammaRe) = 0.2;
  net.nodeTable(0, model::kGammaIm) = -0.35;
  net.nodeTable(0, model::kDrawnFlag) = 1;
  net.elementCount = static_cast<double>(kMixedChain.size());
  for (size_t i = 0; i < kMixedChain.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    const BenchElement& e = kMixedChain[i];
    net.elemTable(k, model::kKindCode) = e.kind;
    net.elemTable(k, model::kConnCode) = e.conn;
    net.elemTable(k, model::kMainValue) = e.mainValue;
    net.auxTable(k, model::kAuxValue) = e.auxValue;
    net.auxTable(k, model::kVelocityFactor) = e.velocityFactor;
    net.auxTable(k, model::kAttenuationDb) = e.attenuationDb;
  }
  app.chart.endMarkerImage = {1, 1, {14}};
  chart::setChartViewport(app);
  net.evalFirst = 1;
  net.evalLast = net.elementCount;
  model::evaluateNetwork(app);
}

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

}  // namespace
