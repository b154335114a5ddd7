// The mappings between reflection coefficient and chart pixels, and the
// exclusive-or pixel toggles at chart points: the evaluation draws every arc
// through them, and the chart places its markers and cursor with them.
#pragma once

#include "model/lanes.h"
#include "platform/screen.h"
#include "state/network.h"

namespace model {

// Chart geometry in viewport coordinates (screen pixel = viewport + 1).
inline constexpr double kCentreX = 234, kCentreY = 173;
inline constexpr double kRadiusX = 232, kRadiusY = 172;

inline double gammaToPixelX(double gr) { return kRadiusX * gr + kCentreX; }
inline double gammaToPixelY(double gi) { return kCentreY - kRadiusY * gi; }
inline double pixelToGammaRe(double x) { return (x - kCentreX) / kRadiusX; }
inline double pixelToGammaIm(double y) { return (kCentreY - y) / kRadiusY; }

// Colour XOR mask at chart viewport (x, y): rounded first (halves to even),
// then moved to the screen, whose pixel is viewport + 1; unclipped. Inline:
// every point of every arc is drawn and erased through it.
inline void toggleChartPixel(platform::Screen& screen, double x, double y, int mask) {
  int ix = 0, iy = 0;
  if (platform::roundCoordinate(x, ix) && platform::roundCoordinate(y, iy)) screen.togglePixel(ix + 1, iy + 1, mask);
}

// The screen offset of the pixel that toggleChartPixel(x, y) changes, or
// model::kArcPixelOffscreen (the screen's spare byte) when it changes none,
// for one point (T = double) or several at once. Both coordinates are
// rounded as there; the pixel is the viewport's plus one in x and y. Adding
// and taking away 1.5 * 2^52 rounds halves to even, leaves NaN and the
// infinities as they are, and takes any value too large for it far off the
// screen. Since halves round to even, the rounded pixel is on the screen
// exactly for -1.5 < v <= last + 0.5 (-1.5 rounds to -2, 638.5 to 638), so
// the test needs no rounded value and is made beside the rounding. Without
// branches, so that the offsets of a whole arc are worked out in one loop.
template <typename T>
inline T chartPixelOffsetOf(T x, T y) {
  constexpr double kShift = 6755399441055744.0;
  constexpr double kWidth = platform::kScreenWidth, kHeight = platform::kScreenHeight;
  const T below = model::splat<T>(-1.5), lastX = model::splat<T>(kWidth - 1.5), lastY = model::splat<T>(kHeight - 1.5);
  const auto onScreen = model::both(model::both(model::lessThan(below, x), model::lessOrEqual(x, lastX)),
                                    model::both(model::lessThan(below, y), model::lessOrEqual(y, lastY)));
  const T rx = (x + kShift) - kShift, ry = (y + kShift) - kShift;
  // (ry + 1) * width + (rx + 1), whole numbers all
  return model::select(onScreen, ry * kWidth + (rx + (kWidth + 1)), model::splat<T>(model::kArcPixelOffscreen));
}

// Colour XOR 15 at viewport (x, y), rounded; unclipped.
inline void invertAll(platform::Screen& screen, double x, double y) { toggleChartPixel(screen, x, y, 15); }

// Colour XOR 10 at viewport (x, y), rounded; unclipped.
inline void invertMark(platform::Screen& screen, double x, double y) { toggleChartPixel(screen, x, y, 10); }

}  // namespace model
