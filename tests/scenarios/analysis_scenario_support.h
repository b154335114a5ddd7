// Sessions for the analyses: a chain set up at the main loop on a start
// point of 10 ohm, drawn once, then the keys of the test; and the end pixel
// the same chain has with given values, for checking recorded points.
#pragma once

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chart/readouts.h"
#include "model/evaluation.h"
#include "model/whole_network.h"
#include "scenarios/tuning_session.h"
#include "shell/headless_runner.h"
#include "support/app_fixture.h"
#include "support/scenario.h"

namespace testing_support {

struct ChainElement {
  char kind, conn;
  double mainValue, auxValue = 0, velocityFactor = 0, attenuationDb = 0;
};
using Chain = std::vector<ChainElement>;

// An L-match from 10 ohm to 50 ohm at 145 MHz.
inline const Chain kLMatch = {{'L', 'S', 0.022}, {'C', 'P', 43.9}};

// Every kind of step: series and parallel Z, L and C, a lossy line in
// cascade, open and shorted stubs in series and across the chain.
inline const Chain kEveryStep = {{'Z', 'S', 20, 15},           {'L', 'P', 0.2},
                                 {'C', 'S', 30},               {'T', '0', 0.4, 60, 0.8, 0.3},
                                 {'T', '3', 0.2, 90, 0.7, 0},  {'Z', 'P', 300, -200},
                                 {'T', '2', 0.1, 50, 0.9, 0.5}, {'C', 'P', 4}};

// Whether the chart areas (left of the panel's columns) of two screens are the same.
inline bool sameChartArea(const App& a, const App& b) {
  constexpr int kChartWidth = 59 * 8;
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < kChartWidth; ++x)
      if (a.screen.at(x, y) != b.screen.at(x, y)) return false;
  return true;
}

inline void setChain(App& app, const Chain& chain) {
  app.net.nodeTable(0, model::kGammaRe) = (10.0 - 50) / (10.0 + 50);
  app.net.nodeTable(0, model::kGammaIm) = 0;
  for (const ChainElement& e : chain) {
    addElement(app, e.kind, e.conn, e.mainValue, e.auxValue);
    const int k = static_cast<int>(app.net.elementCount);
    app.net.auxTable(k, model::kVelocityFactor) = e.velocityFactor;
    app.net.auxTable(k, model::kAttenuationDb) = e.attenuationDb;
  }
}

// kEnglish50at145, the chain drawn at the main loop, then `keys`. The short
// wait keeps a leading F10 from being served before the chain exists.
inline std::unique_ptr<shell::HeadlessRun> runOnChain(
    const Chain& chain, const std::string& keys, std::function<void(App&)> setUp = {},
    std::function<void(App&)> beforeStart = {}) {
  return runKeys(kEnglish50at145 + "<wait:0.01>" + keys, "", std::move(beforeStart),
                 [chain, setUp](App& app) {
                   setChain(app, chain);
                   model::evaluateWholeNetwork(app);
                   if (setUp) setUp(app);
                 });
}

// The pixel, rounded, where the chain's end point lies at f0 MHz.
inline std::pair<int, int> endPixelOf(const Chain& chain, double f0) {
  AppBench bench;
  bench.app.net.f0 = f0;
  bench.app.net.arcPoints = 1;
  setChain(bench.app, chain);
  model::evaluateWholeNetwork(bench.app);
  return {static_cast<int>(std::nearbyint(bench.app.net.endPixelX)),
          static_cast<int>(std::nearbyint(bench.app.net.endPixelY))};
}

// Where the L-match's end point lies, worked out in closed form rather than
// by the program: 10 ohm, a series L of `l` uH, then a parallel C of `c` pF,
// at f MHz (pi as the program stores it), mapped to the chart at
// X = 232 Gr + 234, Y = 173 - 172 Gi and rounded halves to even.
inline std::pair<int, int> lMatchEndPixel(double l, double c, double f) {
  const double omega = 2 * 3.1415927 * f;
  const std::complex<double> series = std::complex<double>(10, omega * l);
  const std::complex<double> end = 1.0 / (1.0 / series + std::complex<double>(0, omega * c * 1e-6));
  const std::complex<double> gamma = (end - 50.0) / (end + 50.0);
  return {static_cast<int>(std::nearbyint(232 * gamma.real() + 234)),
          static_cast<int>(std::nearbyint(173 - 172 * gamma.imag()))};
}

inline std::vector<std::pair<int, int>> marksOf(const App& app) {
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < app.chart.markCount; ++i) out.emplace_back(app.chart.markBuffer(i, 0), app.chart.markBuffer(i, 1));
  return out;
}

// Ends the run once the script is used up and the program has polled
// `polls` more times without waiting: a look at a run in the middle.
inline std::function<void(App&)> endAfterPolls(long polls) {
  return [polls](App& app) { dynamic_cast<platform::headless::HeadlessHost&>(app.host).setPollsToEnd(polls); };
}

}  // namespace testing_support
