// The random-key soak: fixed seeds, a few thousand weighted keys each, run
// in-process; after each session the state must be sane and a new network
// must start from a clean chart. `make soak` runs the long form below over
// as many seeds or seconds as asked.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "reliability/random_keys.h"
#include "reliability/state_checks.h"
#include "support/scenario.h"

namespace {

using testing_support::TempDir;

struct SoakResult {
  size_t keys = 0;  // keys (and waits) the program took from the script
  bool stateChecked = false;   // the main loop was reached, so the state was checked
  bool chartCompared = false;  // the new network at the end was reached and compared
  bool checkedNothing() const { return !stateChecked && !chartCompared; }
  std::vector<std::string> problems;
};

SoakResult soakSeed(uint64_t seed, size_t keyBytes, const TempDir& dir, const std::vector<uint8_t>& fresh) {
  // Each seed starts in an empty directory: no net file of another seed.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path(), ec))
    std::filesystem::remove_all(entry.path(), ec);
  const std::vector<uint8_t> bytes = reliability::seededBytes(seed, keyBytes);
  const std::string script =
      reliability::withNewNetworkAtEnd(reliability::keyScriptFromBytes(bytes.data(), bytes.size()));
  shell::RunOptions options;
  options.dir = dir.path();
  options.installedDir = VELMORA_BINARY_DIR;
  options.keys = script;
  options.maxSeconds = 1e6;
  options.pollsToEnd = reliability::kPollsToEnd;
  bool reachedMainLoop = false;
  options.atMainLoop = [&](App&) { reachedMainLoop = true; };
  const auto run = shell::runHeadless(options);
  SoakResult result;
  const size_t items = platform::parseKeyScript(script).items.size();
  result.keys = items - run->host.scriptItemsLeft();
  if (!run->error.empty()) result.problems.push_back(run->error);
  if (run->ended == platform::headless::EndReason::Timeout) result.problems.push_back("the virtual clock ran out");
  reliability::SessionCheck check = reliability::checkSession(*run, fresh, reachedMainLoop);
  result.stateChecked = reachedMainLoop;
  result.chartCompared = check.chartCompared;
  for (std::string& p : check.problems) result.problems.push_back(std::move(p));
  return result;
}

std::string describe(uint64_t seed, size_t keyBytes, const std::vector<std::string>& problems) {
  const std::vector<uint8_t> bytes = reliability::seededBytes(seed, keyBytes);
  std::string text = "seed " + std::to_string(seed) + ", " + std::to_string(keyBytes) + " bytes:";
  for (const std::string& p : problems) text += "\n  " + p;
  return text + "\n  keys: " +
         reliability::withNewNetworkAtEnd(reliability::keyScriptFromBytes(bytes.data(), bytes.size()));
}

constexpr size_t kKeyBytes = 3000;
constexpr size_t kSeeds = 40;

TEST(Soak, FixedSeedsLeaveASaneStateAndACleanNewNetwork) {
  const TempDir dir;
  const std::vector<uint8_t> fresh = reliability::freshChart(dir.path(), VELMORA_BINARY_DIR);
  size_t keys = 0, compared = 0;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    const SoakResult r = soakSeed(seed, kKeyBytes, dir, fresh);
    keys += r.keys;
    compared += r.chartCompared;
    EXPECT_TRUE(r.problems.empty()) << describe(seed, kKeyBytes, r.problems);
    // A session that never reached the main loop checks neither the state
    // nor the new network's chart: it must not pass as a sound one.
    EXPECT_FALSE(r.checkedNothing()) << describe(seed, kKeyBytes, {"the session checked nothing"});
  }
  // Most of each script is typed: a session that stops taking keys early
  // (a quit, a dialog that swallows them) would leave the soak hollow.
  EXPECT_GT(keys, kSeeds * kKeyBytes / 3);
  // And most sessions find their way back to the new network at the end.
  EXPECT_GT(compared, kSeeds / 2);
  std::printf("soak: %zu keys, %zu of %zu new networks compared\n", keys, compared, kSeeds);
}

// An environment variable's text, "" when it is not set.
std::string environment(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// make soak: SOAK_SEEDS seeds from SOAK_FIRST_SEED (default 1000), or as
// many as fit in SOAK_SECONDS; 1000 seeds when neither is given. SOAK_KEYS
// sets the bytes (about the keys) of each session, 3000 by default.
TEST(Soak, DISABLED_Long) {
  const std::string seedsText = environment("SOAK_SEEDS"), secondsText = environment("SOAK_SECONDS");
  const std::string firstText = environment("SOAK_FIRST_SEED");
  const double seconds = secondsText.empty() ? 0 : std::atof(secondsText.c_str());
  const uint64_t seeds = !seedsText.empty() ? std::strtoull(seedsText.c_str(), nullptr, 10)
                                            : (seconds > 0 ? UINT64_MAX : 1000);
  const uint64_t first = firstText.empty() ? 1000 : std::strtoull(firstText.c_str(), nullptr, 10);
  const std::string keysText = environment("SOAK_KEYS");
  const size_t keyBytes = keysText.empty() ? kKeyBytes : std::strtoull(keysText.c_str(), nullptr, 10);
  const TempDir dir;
  const std::vector<uint8_t> fresh = reliability::freshChart(dir.path(), VELMORA_BINARY_DIR);
  const auto start = std::chrono::steady_clock::now();
  size_t keys = 0, runs = 0, failed = 0, compared = 0;
  for (uint64_t seed = first; seed - first < seeds; ++seed) {
    if (seconds > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
      break;
    const SoakResult r = soakSeed(seed, keyBytes, dir, fresh);
    keys += r.keys;
    compared += r.chartCompared;
    ++runs;
    std::vector<std::string> problems = r.problems;
    if (r.checkedNothing()) problems.push_back("the session checked nothing");
    if (!problems.empty()) {
      ++failed;
      ADD_FAILURE() << describe(seed, keyBytes, problems);
    }
    if (runs % 100 == 0) {
      std::printf("soak: %zu runs, %zu keys, %zu failed\n", runs, keys, failed);
      std::fflush(stdout);
    }
  }
  std::printf("soak: %zu runs (seeds %llu..), %zu keys, %zu failed, %zu new networks compared\n", runs,
              static_cast<unsigned long long>(first), keys, failed, compared);
}

}  // namespace
