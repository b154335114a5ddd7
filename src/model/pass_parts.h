// The parts every pass of the evaluation shares: the range of elements and
// the points of a pass, its start, the end figures and qCost it leaves, and
// its finish. Inline, for the evaluation only: the one-point passes of the
// analyses are made through them 100,000 times a run.
#pragma once

#include <limits>

#include "model/arc_pixels.h"
#include "model/end_figures.h"
#include "model/keep_finite.h"
#include "model/lanes.h"
#include "state/app.h"

namespace model {
// Internal to the files of the evaluation, each with its own copy, so that
// the compiler weighs their inlining as for functions of that file alone.
namespace {

// The number of points j = 1, 2, ... with j <= count, within the arc table.
inline int arcPointCount(double count) {
  if (!(count >= 1)) return 0;
  return count >= kArcCapacity ? kArcCapacity : static_cast<int>(count);
}

// An undefined node: a point that cannot be worked out (a line of Zt 0 or of
// velocity factor 0, an overflow, or any node after such a one). It is kept
// in the node table as NaN, its arc column holds no point and the end pixel
// is NaN, so nothing of it is drawn, the end marker is not put, and every
// readout and end figure taken from it shows that it is undefined.
constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

// The whole elements from evalFirst to evalLast, kept inside the tables;
// false when there are none. (evalFirst rounded up, evalLast down; the
// values are first brought within 1..kLastElementRow, where a conversion to
// int rounds towards 0, so that neither needs a library call.)
inline bool passRange(double lo, double hi, int& first, int& last) {
  if (!(lo <= kLastElementRow) || !(hi >= 1)) return false;  // also NaN
  first = 1;
  if (lo > 1) {
    first = static_cast<int>(lo);
    if (first < lo) ++first;
  }
  last = hi >= kLastElementRow ? kLastElementRow : static_cast<int>(hi);
  return first <= last;
}

// The Q of a pass: the last q worked out, the largest and the sum, of one
// network (T = double) or of several at once (T = Lanes, a network a lane).
template <typename T>
struct QSumOf {
  T q{}, maxQ{}, sumQ{};
};
// Takes the q of the next node: one that is not finite (a pure reactance)
// leaves the last one (keepFinite in each lane).
template <typename T>
[[gnu::always_inline]] inline void addQ(QSumOf<T>& s, T q) {
  s.q = select(equal(q - q, splat<T>(0)), q, s.q);
  s.maxQ = select(lessThan(s.maxQ, s.q), s.q, s.maxQ);
  s.sumQ += s.q;
}

// The start of every pass: the end marker is taken away (it is put again at
// the end), and a pass from the start begins at element 1.
[[gnu::always_inline]] inline void startPass(App& app) {
  Network& net = app.net;
  if (net.nodeTable(1, kDrawnFlag) != 0) toggleEndMarker(app);
  if (net.evalFromStart == 1) net.evalFirst = 1;
}

// The end of every pass: the end point's figures and qCost left in the
// model (a chain with an undefined node has none), the points drawn, and the
// end marker put at the end pixel.
[[gnu::always_inline]] inline void leaveEnd(Network& net, Reflection end, const EndFigures& f) {
  net.endGammaRe = end.re;
  net.endGammaIm = end.im;
  net.endR = f.r;
  net.endX = f.x;
  net.endG = f.g;
  net.endB = f.b;
}
// (`drawMarker` false leaves the end marker's inversions to the caller.)
[[gnu::always_inline]] inline void finishPass(App& app, bool undefinedNode, double maxQ, double sumQ,
                                              bool drawMarker = true) {
  Network& net = app.net;
  // The sum is divided by evalLast even when the pass started after element 1.
  if (undefinedNode)
    net.qCost = kUndefined;
  else if (net.evalLast != 0)
    model::keepFinite(net.qCost, maxQ + (sumQ / net.evalLast) / 3);
  net.arcPointsDrawn = net.arcPoints;

  if (net.nodeTable(1, kDrawnFlag) == 0) return;
  if (drawMarker) toggleEndMarker(app);
  net.markX = net.endPixelX;
  net.markY = net.endPixelY;
}

}  // namespace
}  // namespace model
