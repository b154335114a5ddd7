// What the strip keeps between frames: the text of its band figures and
// what they were worked out for (the network, the band, the language), so
// that a frame that changes none of them works nothing out again.
#pragma once

#include <string>
#include <vector>

#include "state/analysis_state.h"

namespace shell {

struct StripState {
  analysis::NetworkFingerprint bandNetwork;
  std::vector<double> bandFrequencies;
  std::string bandLanguage;
  std::string bandText;
};

}  // namespace shell
