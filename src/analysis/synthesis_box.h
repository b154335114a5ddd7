// "@": the networks that match the start to z0 at f0, in a box over the
// chart: one row each with its elements, its loaded Q and its band of
// SWR <= 2. A number key builds that network in place of the present
// elements; any other key closes the box and gives the chart back.
#pragma once

#include <vector>

#include "analysis/match_band.h"
#include "analysis/matching_synthesis.h"

struct App;

namespace analysis {

// The networks for the start at f0 of `app` (none without a start, or with
// one undefined at f0), each with its band.
struct OfferedNetwork {
  MatchingNetwork network;
  MatchBand band;
};
std::vector<OfferedNetwork> offeredNetworks(const App& app);

// The key. Beeps, and offers nothing, without a start or with one undefined
// at f0; otherwise keeps the offered networks in the state, shows the box
// until a key is pressed and builds the network whose number it is.
// Function keys pressed meanwhile stay pending.
void synthesisKey(App& app);

}  // namespace analysis
