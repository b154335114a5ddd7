// Speed of the band response and the yield over the eight-element chain:
// one band response of 51 points, and a yield run of 10,000 trials over 51
// points held against as many one-point passes: 51 Monte Carlo runs of
// 10,000 trials (prompts answered by a key script, as the other analyses'
// runs).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/band_dialog.h"
#include "analysis/band_response.h"
#include "analysis/monte_carlo.h"
#include "analysis/yield_run.h"
#include "bench_chain.h"
#include "platform/headless/headless_host.h"
#include "platform/key_script.h"

namespace {

struct Session {
  explicit Session(const std::string& keys)
      : host(platform::parseKeyScript(keys).items, "", 1e9), app(std::make_unique<App>(host)) {
    bench::setUp(*app, 20);
  }
  platform::headless::HeadlessHost host;
  std::unique_ptr<App> app;
};

template <typename Run>
void timedRuns(benchmark::State& state, const std::string& keys, Run run) {
  for (auto _ : state) {
    state.PauseTiming();
    Session session(keys);
    state.ResumeTiming();
    run(*session.app);
    benchmark::DoNotOptimize(session.app->analysis.lastYield.percent);
    state.PauseTiming();
    session.app.reset();
    state.ResumeTiming();
  }
}

std::string tolerances() {
  std::string keys;
  for (int i = 0; i < 5; ++i) keys += "1<Enter>";
  return keys;
}

void monteCarlo10000TrialsAt1Percent(benchmark::State& state) {
  timedRuns(state, tolerances() + "10000<Enter>", analysis::monteCarlo);
}
BENCHMARK(monteCarlo10000TrialsAt1Percent)->Unit(benchmark::kMillisecond);

// The result waits for a key: ESC once the trials' polls have passed.
void yield10000TrialsAt51Points(benchmark::State& state) {
  timedRuns(state, tolerances() + "2<Enter>130<Enter>160<Enter>51<Enter>10000<Enter><polls:10000><Esc>",
            analysis::yieldRun);
}
BENCHMARK(yield10000TrialsAt51Points)->Unit(benchmark::kMillisecond);

void bandResponseOfEightElementsAt51Points(benchmark::State& state) {
  Session session("");
  App& app = *session.app;
  const analysis::BandResponse response(app, analysis::bandFrequencies({130, 160, 51}));
  std::vector<double> out;
  double value = 0.37;
  for (auto _ : state) {
    // A value that changes, as an optimiser's does.
    value = value == 0.37 ? 0.371 : 0.37;
    app.net.elemTable(3, model::kMainValue) = value;
    response.magnitudes(app.net, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(bandResponseOfEightElementsAt51Points)->Unit(benchmark::kMicrosecond);

}  // namespace
