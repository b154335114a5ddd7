// The sanity checks of the reliability harness, run on the program's state
// after a random session: stored values finite, counts and codes inside
// their tables, and a new network that starts from a clean chart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/runner.h"

namespace reliability {

// One line for every stored value that is not finite where it must be, and
// every count or code outside its table; empty when the state is sane.
std::vector<std::string> stateProblems(const App& app);

// The chart area with its frame, screen pixels (0,0)-(471,349).
std::vector<uint8_t> chartPixels(const platform::Screen& screen);

// The chart of a fresh session after "ex50<Enter>145<Enter>", run in `dir`
// with the chart picture of `installedDir`.
std::vector<uint8_t> freshChart(const std::string& dir, const std::string& installedDir);

// Starts a new network on the ended run, as "r" "y" does, with Z0 = 50 and
// f0 = 145, and compares its chart with `fresh`. Empty when they are equal,
// otherwise what differs.
std::vector<std::string> newNetworkProblems(platform::headless::HeadlessRun& run, const std::vector<uint8_t>& fresh);

// Both checks, as one list, for a session that reached the main loop; one
// whose keys ran out before (at the language question, the help page or the
// first prompts) has nothing finished to check.
std::vector<std::string> sessionProblems(platform::headless::HeadlessRun& run, const std::vector<uint8_t>& fresh,
                                         bool reachedMainLoop);

}  // namespace reliability
