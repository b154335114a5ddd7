// Speed of what every headless run pays around its keys: the start-up to
// the main loop (the title, the language, Z0 and f0), in the process and as
// a command started anew (velmora-headless beside this program), and the
// writing of a typical screen as a PNG (the chart with the README's first
// network on it), as `--screen` writes it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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

// The command beside this program.
std::string headlessCommand() {
  std::vector<char> self(PATH_MAX + 1, '\0');
  const ssize_t n = readlink("/proc/self/exe", self.data(), PATH_MAX);
  std::string path(self.data(), n > 0 ? static_cast<size_t>(n) : 0);
  return path.substr(0, path.rfind('/') + 1) + "velmora-headless";
}

void headlessCommandStartUpToMainLoop(benchmark::State& state) {
  const std::string command = headlessCommand();
  std::vector<std::string> args = {command, "--dir", P_tmpdir, "--keys-text", kToMainLoop};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, command.c_str(), &quiet, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError(("could not run " + command).c_str());
      break;
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(headlessCommandStartUpToMainLoop)->Unit(benchmark::kMillisecond);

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
