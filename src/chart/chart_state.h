// State of the chart display: overlays, marker images, cursor, recorded
// points, circles and readouts.
#pragma once

#include <cstdint>

namespace chart {

struct ChartState {
  double cursorX = 0, cursorY = 0;  // viewport coordinates
  double circleState = 0;
  double markCount = 0;
  double readoutGammaRe = 0, readoutGammaIm = 0;
};

}  // namespace chart
