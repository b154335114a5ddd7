// Speed of the analyses over the eight-element chain, each a whole run
// through the program's own code (prompts answered by a key script,
// counters, dots, restores): a 99,999-trial Monte Carlo run at 0.1 %, the
// full automatic tuning schedule, a sweep of 1000 frequencies and band
// tuning of all eight elements over 51 points. Each is
// held against the one-point passes of evaluation_bench.cpp. The headless
// host leaves the progress texts of the steps no one sees out; the
// "EveryStepSeen" runs print them at every step, as the default host does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/auto_tuning.h"
#include "analysis/band_tuning.h"
#include "analysis/frequency_sweep.h"
#include "analysis/monte_carlo.h"
#include "bench_chain.h"
#include "model/evaluation.h"
#include "platform/headless/headless_host.h"
#include "platform/key_script.h"
#include "run_keys.h"

namespace {

struct Session {
  Session(const std::string& keys, bool everyStepSeen)
      : host(platform::parseKeyScript(keys).items, "", 1e9), app(std::make_unique<App>(host)) {
    host.setEveryStepSeen(everyStepSeen);
    bench::setUp(*app, 20);
  }
  platform::headless::HeadlessHost host;
  std::unique_ptr<App> app;
};

template <typename Run>
void timedRuns(benchmark::State& state, const std::string& keys, Run run, bool everyStepSeen = false) {
  for (auto _ : state) {
    state.PauseTiming();
    Session session(keys, everyStepSeen);
    state.ResumeTiming();
    run(*session.app);
    benchmark::DoNotOptimize(session.app->net.endGammaRe);
    state.PauseTiming();
    session.app.reset();
    state.ResumeTiming();
  }
}

void monteCarlo99999TrialsAt01Percent(benchmark::State& state) {
  timedRuns(state, bench::monteCarloKeys(), analysis::monteCarlo);
}
BENCHMARK(monteCarlo99999TrialsAt01Percent)->Unit(benchmark::kMillisecond);

void monteCarlo99999TrialsAt01PercentEveryStepSeen(benchmark::State& state) {
  timedRuns(state, bench::monteCarloKeys(), analysis::monteCarlo, true);
}
BENCHMARK(monteCarlo99999TrialsAt01PercentEveryStepSeen)->Unit(benchmark::kMillisecond);

// The run's own count of its passes is reported with it: the ratios hold
// the run against as many passes of one point.
void autoTuningFullSchedule(benchmark::State& state) {
  long long passes = 0, weighted = 0;
  timedRuns(state, "", [&passes, &weighted](App& app) {
    analysis::autoTuning(app);
    passes = app.analysis.tuningPasses;
    weighted = app.analysis.tuningWeightedPasses;
  });
  state.counters["passes"] = static_cast<double>(passes);
  state.counters["weightedPasses"] = static_cast<double>(weighted);
}
BENCHMARK(autoTuningFullSchedule)->Unit(benchmark::kMicrosecond);

// What the tuning is held against: the passes it makes, with the values and
// Q weights it makes them with, in its order, from the same start, without
// the tuning around them. (Its lines move through lengths where the
// library's sine and cosine take longer than at the chain's own.)
void autoTuningPassesReplayed(benchmark::State& state) {
  std::vector<analysis::TuningPassValues> log;
  double tunedRe = 0, tunedIm = 0;
  {
    Session session("", false);
    session.app->analysis.tuningPassLog = &log;
    analysis::autoTuning(*session.app);
    tunedRe = session.app->net.endGammaRe;
    tunedIm = session.app->net.endGammaIm;
  }
  for (auto _ : state) {
    state.PauseTiming();
    Session session("", false);
    App& app = *session.app;
    app.net.arcPoints = 1;  // as the tuning sets it
    state.ResumeTiming();
    for (const analysis::TuningPassValues& v : log) {
      for (int k = 0; k < model::ElemTable::kRows; ++k)
        app.net.elemTable(k, model::kMainValue) = v.mainValues[static_cast<size_t>(k)];
      app.net.qWeight = v.qWeight;
      app.net.evalFirst = 1;
      app.net.evalLast = app.net.elementCount;
      model::evaluateNetwork(app);
    }
    benchmark::DoNotOptimize(app.net.endGammaRe);
    state.PauseTiming();
    // The same passes end where the tuning ended, bit for bit.
    const bool same = app.net.endGammaRe == tunedRe && app.net.endGammaIm == tunedIm;
    session.app.reset();
    if (!same) state.SkipWithError("the passes made again end elsewhere than the tuning");
    state.ResumeTiming();
  }
  state.counters["passes"] = static_cast<double>(log.size());
}
BENCHMARK(autoTuningPassesReplayed)->Unit(benchmark::kMicrosecond);

void sweepOf1000Frequencies(benchmark::State& state) { timedRuns(state, bench::kSweepKeys, analysis::frequencySweep); }
BENCHMARK(sweepOf1000Frequencies)->Unit(benchmark::kMicrosecond);

void sweepOf1000FrequenciesEveryStepSeen(benchmark::State& state) {
  timedRuns(state, bench::kSweepKeys, analysis::frequencySweep, true);
}
BENCHMARK(sweepOf1000FrequenciesEveryStepSeen)->Unit(benchmark::kMicrosecond);

// The whole search, to its end: the band of the chain's f0 +- 10 %.
void bandTuningOfEightElementsOver51Points(benchmark::State& state) {
  timedRuns(state, "130.5<Enter>159.5<Enter>51<Enter>", analysis::bandTuning);
}
BENCHMARK(bandTuningOfEightElementsOver51Points)->Unit(benchmark::kMillisecond);

}  // namespace
