// Comparing what runs leave in the chart area (screen pixels (1,1)-(470,348)).
#pragma once

#include <cstdint>
#include <vector>

#include "shell/headless_runner.h"
#include "support/scenario.h"

namespace chart_scenarios {

inline std::vector<uint8_t> wholeFrame(const shell::HeadlessRun& run) {
  return testing_support::frameOf(run.app.screen);
}

struct PixelChange {
  int x, y;        // viewport coordinates
  int xorMask;     // colour after = colour before ^ xorMask
  bool operator==(const PixelChange&) const = default;
};

// Every chart-area pixel where `after` differs from `before`.
inline std::vector<PixelChange> chartChanges(const shell::HeadlessRun& before,
                                             const shell::HeadlessRun& after) {
  std::vector<PixelChange> changes;
  for (int y = 1; y <= 348; ++y)
    for (int x = 1; x <= 470; ++x) {
      const int diff = before.app.screen.at(x, y) ^ after.app.screen.at(x, y);
      if (diff) changes.push_back({x - 1, y - 1, diff});
    }
  return changes;
}

}  // namespace chart_scenarios
