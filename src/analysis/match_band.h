// The band of SWR <= 2 around f0 of a matching network built on the start
// as it stands, from an evaluation over frequency (with the measured load
// where there is one): what the solution box states of each network.
#pragma once

#include <vector>

#include "state/synthesis_state.h"

struct App;

namespace analysis {

// The search reaches from f0 / kBandReach to f0 * kBandReach, and no further
// than a measured load's frequencies.
inline constexpr double kBandReach = 10;

struct MatchBand {
  bool found = false;  // the SWR at f0 is at most 2
  double lowMHz = 0, highMHz = 0;
  // An edge is open where the band reaches the end of the search or of the
  // load's data, or a frequency where the end point is undefined: the band
  // goes on beyond it, or may.
  bool lowOpen = false, highOpen = false;
  double widthMHz() const { return highMHz - lowMHz; }
};

// The band of `elements` (element 1 next to the start) with z0, the
// propagation constant and the start of `app`: from f0 outwards in steps
// that grow from a millionth of f0, each edge where the SWR first passes 2,
// found to a relative 1e-12 between the two steps that hold it.
MatchBand matchBand(const App& app, const std::vector<SynthesisElement>& elements);

}  // namespace analysis
