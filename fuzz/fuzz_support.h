// What the fuzz targets share: a scratch directory for the program's files,
// emptied before every run, the chart of a fresh session, and the way a
// target reports a broken promise (a message, then abort, so that libFuzzer
// keeps the input).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "reliability/random_keys.h"
#include "reliability/state_checks.h"
#include "shell/headless_runner.h"

namespace fuzzing {

// The directory, created on first use and removed at exit (its name is kept
// in a plain array, which outlives the exit handlers).
inline const std::string& scratchDir() {
  static char path[] = "/tmp/velmora-fuzz-XXXXXX";
  static const std::string dir = [] {
    if (!::mkdtemp(path)) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    });
    return std::string(path);
  }();
  return dir;
}

// Empties the scratch directory, so that no run sees another's files.
inline void clearScratch() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(scratchDir(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}

inline void writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen((std::filesystem::path(scratchDir()) / name).c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

// The chart after "ex50<Enter>145<Enter>" with the installed chart picture.
inline const std::vector<uint8_t>& freshChart() {
  static const std::vector<uint8_t> chart = reliability::freshChart(scratchDir(), "");
  return chart;
}

// Aborts with the problems and what led to them.
inline void failIf(const std::vector<std::string>& problems, const std::string& context) {
  if (problems.empty()) return;
  for (const std::string& p : problems) std::fprintf(stderr, "problem: %s\n", p.c_str());
  std::fprintf(stderr, "%s\n", context.c_str());
  std::abort();
}

// A headless run in the scratch directory; the chart picture is the one
// installed beside the target. `reachedMainLoop` tells whether the start-up
// and the first new network were over before the keys ran out.
struct Session {
  std::unique_ptr<shell::HeadlessRun> run;
  bool reachedMainLoop = false;
};
inline Session run(const std::string& keys, double maxSeconds, std::function<void(App&)> atMainLoop = {}) {
  Session session;
  shell::RunOptions options;
  options.dir = scratchDir();
  options.keys = keys;
  options.maxSeconds = maxSeconds;
  options.pollsToEnd = reliability::kPollsToEnd;
  options.atMainLoop = [&](App& app) {
    session.reachedMainLoop = true;
    if (atMainLoop) atMainLoop(app);
  };
  session.run = shell::runHeadless(options);
  if (!session.run->error.empty()) failIf({session.run->error}, "keys: " + keys);
  return session;
}

}  // namespace fuzzing
