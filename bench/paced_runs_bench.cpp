// The Monte Carlo run and the sweep of analysis_bench.cpp on a host paced
// like the window: the screen a step leaves is seen once per frame of 1/60 s
// of real time, so the steps of those frames print their progress texts and
// the others leave them out. Held against the headless runs, this is what
// the window's pacing costs a run (without the showing of the frames).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "analysis/frequency_sweep.h"
#include "analysis/monte_carlo.h"
#include "bench_chain.h"
#include "platform/frame_pacing.h"
#include "platform/headless/headless_host.h"
#include "platform/key_script.h"
#include "platform/sparse_clock.h"
#include "run_keys.h"

namespace {

// The headless host whose frames come as the window's do: seenAtNextPoll
// is true once a frame period of steady_clock time has passed since the last
// frame, and the poll after it shows that frame.
class PacedHost : public platform::headless::HeadlessHost {
 public:
  explicit PacedHost(const std::string& keys)
      : HeadlessHost(platform::parseKeyScript(keys).items, "", 1e9), start_(std::chrono::steady_clock::now()) {}

  bool seenAtNextPoll() override { return pacing_.promise(pollTime()); }
  std::string poll() override {
    if (pacing_.pollShows(pollTime())) pacing_.shown(clock_.exactTime([this] { return realSeconds(); }));
    return HeadlessHost::poll();
  }

 private:
  static constexpr double kFramePeriod = 1.0 / 60;
  static constexpr double kPollClockSpacing = 0.001;  // the window's, a pump period
  double realSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  // The clock as the window's polls read it.
  double pollTime() { return clock_.pollTime([this] { return realSeconds(); }); }
  std::chrono::steady_clock::time_point start_;
  platform::FramePacing pacing_{kFramePeriod};
  platform::SparseClock clock_{kPollClockSpacing};
};

template <typename Run>
void pacedRuns(benchmark::State& state, const std::string& keys, Run run) {
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<PacedHost>(keys);
    auto app = std::make_unique<App>(*host);
    bench::setUp(*app, 20);
    state.ResumeTiming();
    run(*app);
    benchmark::DoNotOptimize(app->net.endGammaRe);
    state.PauseTiming();
    app.reset();
    host.reset();
    state.ResumeTiming();
  }
}

void monteCarlo99999TrialsAt01PercentPaced(benchmark::State& state) {
  pacedRuns(state, bench::monteCarloKeys(), analysis::monteCarlo);
}
BENCHMARK(monteCarlo99999TrialsAt01PercentPaced)->Unit(benchmark::kMillisecond);

void sweepOf1000FrequenciesPaced(benchmark::State& state) {
  pacedRuns(state, bench::kSweepKeys, analysis::frequencySweep);
}
BENCHMARK(sweepOf1000FrequenciesPaced)->Unit(benchmark::kMicrosecond);

}  // namespace
