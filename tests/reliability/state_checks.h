// The sanity checks of the reliability harness, run on the program's state
// after a random session: stored values finite, counts and codes inside
// their tables, and a new network that starts from a clean chart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/headless_runner.h"

namespace reliability {

// One line for every stored value that is not finite where it must be, and
// every count or code outside its table; empty when the state is sane.
// Element kinds and connections are checked unless `anyElementCodes`: a net
// file may hold codes the program does not know (such an element draws
// nothing), keys cannot.
std::vector<std::string> stateProblems(const App& app, bool anyElementCodes = false);

// The chart area with its frame, screen pixels (0,0)-(471,349).
std::vector<uint8_t> chartPixels(const platform::Screen& screen);

// The keys to end a random session with: a few that close most dialogs, then
// "r" "y" and the answers Z0 = 50.123456, f0 = 145.654321, which nothing but
// a finished new network leaves in z0 and f0.
std::string withNewNetworkAtEnd(const std::string& script);

// The chart of a fresh session given the same answers, run in `dir` with the
// chart picture of `installedDir` ("" = the one beside the executable).
std::vector<uint8_t> freshChart(const std::string& dir, const std::string& installedDir);

struct SessionCheck {
  std::vector<std::string> problems;
  bool chartCompared = false;  // the new network at the end was reached
};

// For a session of withNewNetworkAtEnd keys: the state problems, and, when
// the new network at the end was made, whether its chart equals `fresh`. A
// session whose keys ran out before the main loop (at the language question,
// the help page or the first prompts) has nothing finished to check.
SessionCheck checkSession(const shell::HeadlessRun& run, const std::vector<uint8_t>& fresh,
                          bool reachedMainLoop);

}  // namespace reliability
