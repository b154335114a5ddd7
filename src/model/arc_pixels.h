// The bookkeeping of each arc's pixels: where every point of an element's
// arc was inverted, so that the next pass erases exactly what was drawn, the
// order of the erases and draws of the one-point passes, and the end marker.
// Inline, for the evaluation only: the passes are made through them.
#pragma once

#include <algorithm>
#include <limits>

#include "model/chart_pixels.h"
#include "state/app.h"
#include "state/network.h"

namespace model {
// Internal to the files of the evaluation, each with its own copy, so that
// the compiler weighs their inlining as for functions of that file alone.
namespace {

// Elements a pass can visit: the rows of the element tables and the columns
// of the arc table beyond the start marker's.
constexpr int kLastElementRow = std::min(ElemTable::kRows, ArcTable::kCols) - 1;
// Arc points that fit in one column of the arc table (points j = 1.. at rows 2j, 2j + 1).
constexpr int kArcCapacity = (ArcTable::kRows - 2) / 2;
static_assert(ArcPixelTable::kCols == kArcCapacity + 1 && ArcPixelTable::kRows == ArcTable::kCols);

// The end marker: four one-pixel images at the diagonal neighbours of the
// end point, put by exclusive-or, so the same call removes it again.
// Each of the four coordinates is rounded once (x - 1 and x + 1 are rounded
// themselves, as the puts take them, not the rounded x moved by one).
[[gnu::always_inline]] inline void toggleEndMarkerAt(App& app, double x, double y) {
  int left = 0, right = 0, up = 0, down = 0;
  if (!platform::roundCoordinate(x - 1, left) || !platform::roundCoordinate(x + 1, right) ||
      !platform::roundCoordinate(y - 1, up) || !platform::roundCoordinate(y + 1, down))
    return;
  app.screen.putCorners(left, up, right, down, app.chart.endMarkerImage);
}
[[gnu::always_inline]] inline void toggleEndMarker(App& app) { toggleEndMarkerAt(app, app.net.endPixelX, app.net.endPixelY); }

static_assert(kArcPixelOffscreen == platform::Screen::kNowhere);

// The number of points of the arcs of a pass: kPoints where it is known when
// compiling, as for the one-point passes of the analyses (1), or `count`
// (kPoints 0). The functions of a pass are compiled for both.
template <int kPoints>
int pointsOf(int count) {
  return kPoints != 0 ? kPoints : count;
}

// The lowest and highest of some offsets of an arc, as the screen gathers
// those it toggles.
using OffsetSpan = platform::Screen::ToggledSpan;

// The span an element keeps of its recorded offsets may be left unknown
// (kSpanUnknown in low) by a pass of one point, which does not need it: it
// is worked out from the offsets when a pass of many points does.
constexpr int32_t kSpanUnknown = std::numeric_limits<int32_t>::max();

// The number of recorded points an erase of element k inverts at their
// offsets: the points beyond are inverted from their stored positions.
inline int erasedOffsets(const Network& net, int k, int drawnCount) {
  return std::min(drawnCount, net.arcPixels.recorded[static_cast<size_t>(k)]);
}

// Inverts the old arc of element k again, where it was drawn: the recorded
// pixels at once (their rows gathered in `span`), any point beyond them from
// its stored position. The first `from` recorded pixels are left to the
// caller, which inverts them as it traces the new arc.
template <int kPoints>
[[gnu::always_inline]] inline void eraseArc(App& app, int k, int drawnCount, platform::Screen::ToggledSpan& span,
                                            int from = 0) {
  const int count = pointsOf<kPoints>(drawnCount);
  Network& net = app.net;
  ArcPixelTable& pixels = net.arcPixels;
  const auto e = static_cast<size_t>(k);
  if constexpr (kPoints == 1) {
    // One point, recorded or not, is its own span.
    if (pixels.recorded[e] > 0) {
      const int32_t offset = pixels(k, 1);  // read once: a pixel store may be a store to it
      app.screen.toggleOffset(offset, 15);
      span.add(offset);
    } else {
      model::invertAll(app.screen, net.arcTable(2, k), net.arcTable(3, k));
    }
    return;
  }
  const int recorded = erasedOffsets(net, k, count);
  if (recorded > 0) {
    app.screen.toggleOffsets(&pixels(k, 1) + from, recorded - from, 15);
    if (pixels.low[e] == kSpanUnknown) {
      span.add(&pixels(k, 1), recorded);
    } else {
      span.add(pixels.low[e], pixels.high[e]);
    }
  }
  for (int j = recorded + 1; j <= count; ++j) model::invertAll(app.screen, net.arcTable(2 * j, k), net.arcTable(2 * j + 1, k));
}

// Element k's first `count` offsets are new, within `span`; any older ones
// beyond them stay recorded, and so does their span (a pass of one point
// leaves it unknown then).
template <int kPoints>
[[gnu::always_inline]] inline void recordArc(Network& net, int k, int count, OffsetSpan span) {
  ArcPixelTable& pixels = net.arcPixels;
  const auto e = static_cast<size_t>(k);
  int32_t& low = pixels.low[e];
  int32_t& high = pixels.high[e];
  if (count >= pixels.recorded[e]) {
    pixels.recorded[e] = count;
    low = span.low;
    high = span.high;
  } else if (kPoints == 1) {
    low = kSpanUnknown;
  } else {
    if (low == kSpanUnknown)
      span.add(&pixels(k, 1), pixels.recorded[e]);
    else
      span.add(low, high);
    low = span.low;
    high = span.high;
  }
}

// An element's old arc is erased unless it is drawn for the first time (it
// has none then).
[[gnu::always_inline]] inline bool hasOldArc(Network& net, int k) {
  if (net.nodeTable(k, kDrawnFlag) != 0) return true;
  net.nodeTable(k, kDrawnFlag) = 1;
  return false;
}

// For the passes of one point, old and new: erases the old arcs of the
// elements first..last, and draws the new arcs of those whose bit is set in
// `drawnArcs`. The rows the inversions change are gathered in `span`.
[[gnu::always_inline]] inline void eraseOnePointArcs(App& app, int first, int last, platform::Screen::ToggledSpan& span) {
  for (int k = first; k <= last; ++k)
    if (hasOldArc(app.net, k)) eraseArc<1>(app, k, 1, span);
}
static_assert(kLastElementRow < 32, "an element's bit in the drawn arcs");
[[gnu::always_inline]] inline void drawOnePointArcs(App& app, int first, int last, unsigned drawnArcs,
                                                    platform::Screen::ToggledSpan& span) {
  const ArcPixelTable& pixels = app.net.arcPixels;
  for (int k = first; k <= last; ++k)
    if (drawnArcs >> k & 1) {
      const int32_t offset = pixels(k, 1);
      app.screen.toggleOffset(offset, 15);
      span.add(offset);
    }
}

}  // namespace
}  // namespace model
