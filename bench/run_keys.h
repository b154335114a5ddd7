// The keys that answer the prompts of the benchmarked runs: a Monte Carlo run
// of 99,999 trials at 0.1 % and a sweep of 1000 frequencies.
#pragma once

#include <string>

namespace bench {

inline std::string monteCarloKeys() {
  std::string keys;
  for (int i = 0; i < 5; ++i) keys += "0.1<Enter>";
  return keys + "99999<Enter>";
}

inline const char* const kSweepKeys = "100<Enter>199.95<Enter>0.1<Enter>";

}  // namespace bench
