// State of the chart display: the overlay lists and constant-Q table, the
// label and marker images, the cursor, the recorded points and the circles.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screen.h"
#include "state/table.h"

namespace chart {

inline constexpr int kOverlayListSize = 10701;  // entries 0..10700 of each list
inline constexpr int kMarkBufferRows = 5001;
inline constexpr int kMarkBits = 10;  // a recorded point: colour XOR 10

struct ChartState {
  // The three lists of the chart picture, one after the other (list 0 first).
  std::array<int16_t, 3 * kOverlayListSize> overlayLists{};
  std::array<int16_t, 3> overlayLength{};  // last index used in each list
  model::Table<int16_t, 235, 4> qArcTable;

  // Label images: Z, Y, R, Q; and the Q value labels ".5", "1 ", "2 ", "5 ".
  std::array<platform::Image, 4> overlayLabels;
  std::array<platform::Image, 4> qValueLabels;

  // Marker images, captured at start-up and at every new-network reset.
  platform::Image blueDotImage, circleImage, redDotImage, cursorImage;
  platform::Image startMarkerImage, endMarkerImage, markImage;

  double cursorX = 0, cursorY = 0;  // viewport coordinates

  // Where the start marker was put (its centre, viewport coordinates), so
  // that removing it puts the image at exactly that place: after a load the
  // place the network file gives (arcTable(0, 0) and (1, 0)) may be another.
  double startMarkerX = 0, startMarkerY = 0;

  model::Table<int16_t, kMarkBufferRows, 2> markBuffer;
  double markCount = 0;
  // The bits each recorded point was inverted with: the mark bits (10) for
  // the sweep's and the Monte Carlo run's points, the yield's own for its.
  std::array<uint8_t, kMarkBufferRows> markBits{};

  double circleState = 0;
  double circleCentreRe = 0, circleCentreIm = 0, circleRadius = 0, circlePoints = 0;
};

}  // namespace chart
