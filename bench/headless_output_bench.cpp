// Speed of what every headless run pays around its keys: the start-up to
// the main loop (the title, the language, Z0 and f0), and the writing of a
// typical screen as a PNG (the chart with the README's first network on
// it), as `--screen` writes it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/headless/captures.h"
#include "shell/headless_runner.h"

namespace {

constexpr const char* kToMainLoop = "ex50<Enter>145<Enter>";
constexpr const char* kFirstNetwork =
    "ex50<Enter>145<Enter>II10<Enter>X0<Enter><F8>L0.022<Enter>S<F8>C43.9<Enter>P";

std::unique_ptr<shell::HeadlessRun> run(const char* keys) {
  shell::RunOptions options;
  options.keys = keys;
  options.dir = P_tmpdir;
  // The run ends at the first poll after the last key.
  options.pollsToEnd = 1;
  return shell::runHeadless(options);
}

void headlessStartUpToMainLoop(benchmark::State& state) {
  for (auto _ : state) {
    const auto r = run(kToMainLoop);
    if (!r->error.empty()) state.SkipWithError(r->error.c_str());
    benchmark::DoNotOptimize(r->app.screen.pixels());
  }
}
BENCHMARK(headlessStartUpToMainLoop)->Unit(benchmark::kMillisecond);

void screenPngOfTheFirstNetwork(benchmark::State& state) {
  const auto r = run(kFirstNetwork);
  const std::string path = std::string(P_tmpdir) + "/velmora-bench-screen.png";
  for (auto _ : state) {
    if (!platform::headless::writeScreenPng(r->app.screen, path)) state.SkipWithError("not written");
  }
  std::remove(path.c_str());
}
BENCHMARK(screenPngOfTheFirstNetwork)->Unit(benchmark::kMillisecond);

}  // namespace
