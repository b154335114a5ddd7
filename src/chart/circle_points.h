// Which dots of a T circle can land on the screen. A circle far off the chart
// has millions of dots of which only a few hundred fall on the screen; these
// ranges let the circle be drawn by computing just those, dot for dot the
// same as the walk over all of them.
#pragma once

#include <vector>

namespace chart {

// A T circle: dot k (k = 1..points) sits at angle 2 k piValue / points round
// the centre, in reflection-coefficient units.
struct CircleDots {
  double centreRe = 0, centreIm = 0, radius = 0, points = 0, piValue = 0;
};

// Viewport pixel rectangle, inclusive bounds.
struct PixelRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// An inclusive run of dot numbers.
struct DotRange {
  double first = 0, last = 0;
};

// Beyond this many dots a double can no longer count them one by one (and
// neighbouring dots share their angle): such a circle has no dots.
inline constexpr double kMaxCircleDots = 9007199254740992.0;  // 2^53

// Viewport position of dot k: x = 232 Gr + 234, y = 173 - 172 Gi.
struct DotPosition {
  double x = 0, y = 0;
};
DotPosition circleDotPosition(const CircleDots& circle, double k);

// The ascending, disjoint runs of k that hold every dot whose position rounds
// to a pixel inside `rect` (and a few dots beside them). Empty when the circle
// has no dots or a value that is not finite.
std::vector<DotRange> circleDotRanges(const CircleDots& circle, const PixelRect& rect);

}  // namespace chart
