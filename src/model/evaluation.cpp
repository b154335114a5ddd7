// The evaluation pass: erase the end marker, trace the arcs of the elements
// that changed from the node before them, leave the end figures and qCost,
// and draw the end marker at the new end point.
#include "model/evaluation.h"

// The wide pass hands Lanes4 values between inline functions only (see lanes.h).
#pragma GCC diagnostic ignored "-Wpsabi"

#include <algorithm>
#include <limits>

#include "model/chart_pixels.h"
#include "model/keep_finite.h"
#include "model/lanes.h"
#include "model/line_section.h"
#include "state/app.h"

namespace model {

namespace {

// Elements a pass can visit: the rows of the element tables and the columns
// of the arc table beyond the start marker's.
constexpr int kLastElementRow = std::min(ElemTable::kRows, ArcTable::kCols) - 1;
// Arc points that fit in one column of the arc table (points j = 1.. at rows 2j, 2j + 1).
constexpr int kArcCapacity = (ArcTable::kRows - 2) / 2;
static_assert(ArcPixelTable::kCols == kArcCapacity + 1 && ArcPixelTable::kRows == ArcTable::kCols);

constexpr double kOpenCircuitR = 1e23;
constexpr double kTinyFigure = 9.99999e-24;

// x - x is 0 for every finite x and NaN for an infinity or NaN.
bool isFinite(Reflection g) { return (g.re - g.re) + (g.im - g.im) == 0; }

// The number of points j = 1, 2, ... with j <= count, within the arc table.
int arcPointCount(double count) {
  if (!(count >= 1)) return 0;
  return count >= kArcCapacity ? kArcCapacity : static_cast<int>(count);
}

// The end marker: four one-pixel images at the diagonal neighbours of the
// end point, put by exclusive-or, so the same call removes it again.
// Each of the four coordinates is rounded once (x - 1 and x + 1 are rounded
// themselves, as the puts take them, not the rounded x moved by one).
[[gnu::always_inline]] inline void toggleEndMarker(App& app) {
  const double x = app.net.endPixelX, y = app.net.endPixelY;
  int left = 0, right = 0, up = 0, down = 0;
  if (!platform::roundCoordinate(x - 1, left) || !platform::roundCoordinate(x + 1, right) ||
      !platform::roundCoordinate(y - 1, up) || !platform::roundCoordinate(y + 1, down))
    return;
  app.screen.putCorners(left, up, right, down, app.chart.endMarkerImage);
}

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
int erasedOffsets(const Network& net, int k, int drawnCount) {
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
      chart::invertAll(app, net.arcTable(2, k), net.arcTable(3, k));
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
  for (int j = recorded + 1; j <= count; ++j) chart::invertAll(app, net.arcTable(2 * j, k), net.arcTable(2 * j + 1, k));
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

// What every element of one pass is traced with.
struct PassSetting {
  double points;
  int count;  // arcPointCount(points)
  StepConditions step;
  LineConditions line;
  // The fractions t = j / points of a lumped element's value at the points
  // j = 1..count of its arc (at index j - 1), the same for every element.
  const double* fraction;
};

void setFractions(double points, int count, double* fraction) {
  static_assert(kArcCapacity % 2 == 0, "the fractions are divided two at a time");
  int j = 0;
  for (; j + 1 < count; j += 2) storeLanes(&fraction[j], Lanes{j + 1.0, j + 2.0} / points);
  if (j < count) fraction[j] = (j + 1) / points;
}

// An undefined node: a point that cannot be worked out (a line of Zt 0 or of
// velocity factor 0, an overflow, or any node after such a one). It is kept
// in the node table as NaN, its arc column holds no point and the end pixel
// is NaN, so nothing of it is drawn, the end marker is not put, and every
// readout and end figure taken from it shows that it is undefined.
constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

// Element k has no arc: its column holds no point, its node is `node` and
// the end pixel is that node's position (NaN for an undefined node).
void leaveWithoutArc(App& app, int k, int count, Reflection node) {
  Network& net = app.net;
  for (int j = 1; j <= count; ++j) {
    net.arcTable(2 * j, k) = kUndefined;
    net.arcTable(2 * j + 1, k) = kUndefined;
    net.arcPixels(k, j) = kArcPixelOffscreen;
  }
  OffsetSpan span;
  if (count > 0) span.add(kArcPixelOffscreen);
  recordArc<0>(net, k, count, span);
  net.nodeTable(k, kGammaRe) = node.re;
  net.nodeTable(k, kGammaIm) = node.im;
  net.endPixelX = chart::gammaToPixelX(node.re);
  net.endPixelY = chart::gammaToPixelY(node.im);
}

void leaveUndefined(App& app, int k, int count) { leaveWithoutArc(app, k, count, {kUndefined, kUndefined}); }

// What a pass does with one element, worked out before it is traced:
// nothing in it depends on the node before the element. An element that no
// step can place (a kind or connection the program does not know) passes the
// previous point on and has no arc; one at its physical limit has all its
// points there; any other is the chain step of `shape` with the factors of
// its points.
enum class StepMode { PassOn, Limit, Quotient };
struct ElementStep {
  StepMode mode;
  StepShape shape;
  double limit;  // Gamma at the physical limit, +1 or -1
};

// The factors of the points of one element (point j at index j - 1), real
// and imaginary parts apart. The loops over the points of an arc take them a
// point a lane, V at a time (V = Lanes or Lanes4), and the last points that
// fill no V one by one, with the same operations.
struct PointFactors {
  double re[kArcCapacity];
  double im[kArcCapacity];
};

// Where a Z, L or C element acts, by its connection: false for a kind or a
// connection that no lumped step knows (such an element passes the point on).
bool lumpedPlacement(double kind, double conn, Placement& placement) {
  const bool series = conn == kConnSeries;
  if ((!series && conn != kConnParallel) || (kind != kKindZ && kind != kKindL && kind != kKindC)) return false;
  placement = series ? Placement::Series : Placement::Parallel;
  return true;
}

template <int kPoints, typename V>
void prepareElement(const Network& net, int k, const PassSetting& pass, ElementStep& step, PointFactors& w) {
  constexpr int kLanes = kLaneCount<V>;
  const int count = pointsOf<kPoints>(pass.count);
  const double kind = net.elemTable(k, kKindCode), conn = net.elemTable(k, kConnCode);
  if (kind == kKindT) {
    const LineElement e{net.elemTable(k, kMainValue), net.auxTable(k, kAuxValue), net.auxTable(k, kVelocityFactor),
                        net.auxTable(k, kAttenuationDb), conn};
    const LineSection s = prepareLineSection(e, pass.line);
    LineTrace trace(s, pass.points);
    int j = 0;
    // T of the points first, then a stub's factor from it, in loops of their
    // own: each loop's chain of divisions is shorter, so more of its rounds
    // overlap.
    for (; j + kLanes <= count; j += kLanes) {
      V th, sech2, sin, cos;
      trace.nextLanes(th, sech2, sin, cos);
      const Factor<V> t = lineTanhOf(th, sech2, sin, cos);
      storeLanes(&w.re[j], t.re);
      storeLanes(&w.im[j], t.im);
    }
    if (isStubSection(s.connection))
      for (int i = 0; i < j; i += kLanes) {
        const Factor<V> f = stubFactorOf(s, Factor<V>{loadLanes<V>(&w.re[i]), loadLanes<V>(&w.im[i])});
        storeLanes(&w.re[i], f.re);
        storeLanes(&w.im[i], f.im);
      }
    for (; j < count; ++j) {
      const LinePhase p = trace.next();
      const Factor<double> f = lineFactorOf(s, p.th, p.sech2, p.sin, p.cos);
      w.re[j] = f.re;
      w.im[j] = f.im;
    }
    step.mode = StepMode::Quotient;
    step.shape = s.shape;
    return;
  }
  Placement placement{};
  if (!lumpedPlacement(kind, conn, placement)) {
    step.mode = StepMode::PassOn;
    return;
  }
  const ImmittanceOf<double> increment =
      lumpedIncrementOf(kind, net.elemTable(k, kMainValue), net.auxTable(k, kAuxValue), placement, pass.step);
  if (atPhysicalLimit(increment)) {
    step.mode = StepMode::Limit;
    step.limit = physicalLimit(placement).re;
    return;
  }
  // The element grows linearly with the fraction t = j / points of its value.
  int j = 0;
  for (; j + kLanes <= count; j += kLanes) {
    const V t = loadLanes<V>(&pass.fraction[j]);
    storeLanes(&w.re[j], t * increment.re);
    storeLanes(&w.im[j], t * increment.im);
  }
  for (; j < count; ++j) {
    const double t = pass.fraction[j];
    w.re[j] = t * increment.re;
    w.im[j] = t * increment.im;
  }
  step.mode = StepMode::Quotient;
  step.shape = lumpedShape(placement);
}

// The points 1..count (a multiple of V's lanes) of element k's arc, a point
// a lane, into the arc table and the pixel table; the last of them, whether
// all were defined, and the span of their offsets. The quotients come first
// and then their positions and pixels, in loops of their own: each loop's
// chain from its loads to its stores is shorter, so more of its rounds
// overlap. A point is undefined where |1 + w q|^2 passes the limit (or is no
// number). That is rare: the points are first worked out without the test
// (kTested false), and again with it when one of them was.
struct TracedPoints {
  bool defined;
  Reflection last;
  OffsetSpan span;
};
// Inversions made in the loop of the quotients, which waits for its
// divisions while the rest of the processor has room: the points 1..count of
// an old arc (`erase`, the element's own offsets before the new ones replace
// them) and of a new arc of an element before (`draw`), either or none. Only
// the first trace makes them; a trace again with the test is handed none.
struct ArcToggles {
  platform::Screen& screen;
  const int32_t* erase = nullptr;
  const int32_t* draw = nullptr;
};
template <bool kTested, typename V>
TracedPoints tracePoints(Network& net, int k, const StepStart& start, const PointFactors& w, int count,
                         const ArcToggles& toggles) {
  constexpr int kLanes = kLaneCount<V>;
  int32_t* const offsets = &net.arcPixels(k, 1);
  double* const arc = &net.arcTable(2, k);  // x and y of each point in turn
  const V limit = splat<V>(start.limit);
  auto defined = allSet<V>();
  V low = splat<V>(kArcPixelOffscreen), high = splat<V>(-1), lastRe{}, lastIm{};
  double xs[kArcCapacity], ys[kArcCapacity];
  for (int j = 0; j < count; j += kLanes) {
    StepQuotient<V> q = stepQuotient(start, loadLanes<V>(&w.re[j]), loadLanes<V>(&w.im[j]));
    if constexpr (kTested) {
      const auto inside = lessOrEqual(q.dd, limit);
      const V nan = splat<V>(kUndefined);
      q.re = select(inside, q.re, nan);
      q.im = select(inside, q.im, nan);
    } else {
      defined = both(defined, lessOrEqual(q.dd, limit));
      if (toggles.erase != nullptr) toggles.screen.toggleOffsets(toggles.erase + j, kLanes, 15);
      if (toggles.draw != nullptr) toggles.screen.toggleOffsets(toggles.draw + j, kLanes, 15);
    }
    storeLanes(&xs[j], q.re);
    storeLanes(&ys[j], q.im);
    lastRe = q.re;
    lastIm = q.im;
  }
  for (int j = 0; j < count; j += kLanes) {
    const V px = chart::kRadiusX * loadLanes<V>(&xs[j]) + chart::kCentreX,
            py = chart::kCentreY - chart::kRadiusY * loadLanes<V>(&ys[j]);
    storeInterleaved(arc + 2 * j, px, py);
    const V offset = chart::chartPixelOffsetOf(px, py);
    storeWhole(offsets + j, offset);
    low = select(lessThan(offset, low), offset, low);
    high = select(lessThan(high, offset), offset, high);
  }
  TracedPoints r{allLanes(defined), {lastRe[kLanes - 1], lastIm[kLanes - 1]}, {}};
  for (int i = 0; i < kLanes; ++i) r.span.add(static_cast<int32_t>(low[i]), static_cast<int32_t>(high[i]));
  return r;
}

// Traces element k from `previous`, the node before it: every point is
// worked out from that same node and stored in the arc table as it is, its
// pixel offset in the pixel table (a point that is not finite is neither
// drawn nor erased); the last point is the node value and the end pixel.
// When the last point cannot be worked out the node is undefined and nothing
// of its arc is to be drawn; otherwise element k's bit is set in
// `drawnArcs`. Returns the node it leaves in the table.
// Whether element k's points are traced in lanes, a whole V at a time (the
// toggles a pass hands to traceElement are made there).
template <typename V>
bool tracedInLanes(Reflection previous, const ElementStep& step, int count) {
  return isFinite(previous) && step.mode == StepMode::Quotient && count >= kLaneCount<V>;
}

template <int kPoints, typename V>
Reflection traceElement(App& app, int k, Reflection previous, const ElementStep& step, const PointFactors& w,
                        const PassSetting& pass, unsigned& drawnArcs, const ArcToggles& toggles) {
  const int count = pointsOf<kPoints>(pass.count);
  Network& net = app.net;
  if (!isFinite(previous)) {
    leaveUndefined(app, k, count);
    return {kUndefined, kUndefined};
  }
  if (step.mode == StepMode::PassOn) {
    leaveWithoutArc(app, k, count, previous);
    return previous;
  }
  if (count == 0) return {net.nodeTable(k, kGammaRe), net.nodeTable(k, kGammaIm)};

  // Every point goes to the arc table and the pixel table as it is worked
  // out; an undefined node overwrites them all before anything is drawn.
  int32_t* const offsets = &net.arcPixels(k, 1);
  Reflection node;
  double x = 0, y = 0;  // the last point's position
  OffsetSpan span;
  const auto storeOne = [&](int j) {
    net.arcTable(2 * j + 2, k) = x;
    net.arcTable(2 * j + 3, k) = y;
    offsets[j] = static_cast<int32_t>(chart::chartPixelOffsetOf(x, y));
    span.add(offsets[j]);
  };
  if (step.mode == StepMode::Limit) {
    node = {step.limit, 0};
    x = chart::gammaToPixelX(node.re);
    y = chart::gammaToPixelY(node.im);
    for (int j = 0; j < count; ++j) storeOne(j);
  } else {
    const StepStart start = stepStart(offChartEdge(previous), step.shape);
    const int inLanes = count - count % kLaneCount<V>;  // points worked out a point a lane
    if (inLanes > 0) {
      TracedPoints traced = tracePoints<false, V>(net, k, start, w, inLanes, toggles);
      if (!traced.defined) traced = tracePoints<true, V>(net, k, start, w, inLanes, ArcToggles{app.screen});
      node = traced.last;
      span = traced.span;
    }
    for (int j = inLanes; j < count; ++j) {
      node = stepPoint(start, w.re[j], w.im[j]);
      x = chart::gammaToPixelX(node.re);
      y = chart::gammaToPixelY(node.im);
      storeOne(j);
    }
    if (inLanes == count) {
      x = net.arcTable(2 * count, k);
      y = net.arcTable(2 * count + 1, k);
    }
  }
  if (!isFinite(node)) {
    leaveUndefined(app, k, count);
    return {kUndefined, kUndefined};
  }

  drawnArcs |= 1u << k;
  recordArc<kPoints>(net, k, count, span);
  net.nodeTable(k, kGammaRe) = node.re;
  net.nodeTable(k, kGammaIm) = node.im;
  net.endPixelX = x;
  net.endPixelY = y;
  return node;
}

// The whole elements from evalFirst to evalLast, kept inside the tables;
// false when there are none. (evalFirst rounded up, evalLast down; the
// values are first brought within 1..kLastElementRow, where a conversion to
// int rounds towards 0, so that neither needs a library call.)
bool passRange(double lo, double hi, int& first, int& last) {
  if (!(lo <= kLastElementRow) || !(hi >= 1)) return false;  // also NaN
  first = 1;
  if (lo > 1) {
    first = static_cast<int>(lo);
    if (first < lo) ++first;
  }
  last = hi >= kLastElementRow ? kLastElementRow : static_cast<int>(hi);
  return first <= last;
}

// The end figures at the point a + jb, of one network (T = double) or of
// several at once (T = Lanes), inline: a pass with a Q weight works them out
// at every node. A figure that cannot be divided out takes its fixed value.
template <typename T>
struct FiguresOf {
  T r, x, g, b, q;
};
template <typename T>
[[gnu::always_inline]] inline FiguresOf<T> figuresOf(T a, T b, double z0, double qWeight) {
  const T zero = splat<T>(0);
  const T d = (1 - a) * (1 - a) + b * b;
  const auto open = equal(d, zero);
  const T r = select(open, splat<T>(kOpenCircuitR), ((1 - (b * b + a * a)) * z0) / d);
  const T x = select(open, zero, (2 * z0 * b) / d);
  const T m = r * r + x * x;
  const auto shorted = equal(m, zero);
  const T g = select(shorted, splat<T>(kTinyFigure), r / m);
  const T bb = select(shorted, splat<T>(kTinyFigure), -x / m);
  const T ratio = bb / g;
  return {r, x, g, bb, ratio * ratio * qWeight};
}
[[gnu::always_inline]] inline EndFigures figuresAt(Reflection end, double z0, double qWeight) {
  const FiguresOf<double> f = figuresOf(end.re, end.im, z0, qWeight);
  return {f.r, f.x, f.g, f.b, f.q};
}

// The parts every pass shares, inline like the erase of an arc: the
// one-point passes of the analyses are made through them 100,000 times a run.
//
// The start of every pass: the end marker is taken away (it is put again at
// the end), and a pass from the start begins at element 1.
[[gnu::always_inline]] inline void startPass(App& app) {
  Network& net = app.net;
  if (net.nodeTable(1, kDrawnFlag) != 0) toggleEndMarker(app);
  if (net.evalFromStart == 1) net.evalFirst = 1;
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
[[gnu::always_inline]] inline void finishPass(App& app, bool undefinedNode, double maxQ, double sumQ) {
  Network& net = app.net;
  // The sum is divided by evalLast even when the pass started after element 1.
  if (undefinedNode)
    net.qCost = kUndefined;
  else if (net.evalLast != 0)
    model::keepFinite(net.qCost, maxQ + (sumQ / net.evalLast) / 3);
  net.arcPointsDrawn = net.arcPoints;

  if (net.nodeTable(1, kDrawnFlag) == 0) return;
  toggleEndMarker(app);
  net.markX = net.endPixelX;
  net.markY = net.endPixelY;
}

// What the elements of a pass leave: the last node, the end figures there,
// the largest q and the sum of them, and the last q worked out.
struct ChainEnd {
  Reflection end;
  EndFigures figures{};
  double maxQ = 0, sumQ = 0, q = 0;
};

// Erases the old arcs of the elements first..last, traces each element from
// the node before it and draws the new arcs (the rows the inversions change
// are gathered in `span`). The inversions may come in any order. A pass of
// one point makes them before and after the arithmetic, apart from it, since
// a store to a pixel (a byte) may be a store to any value, which its loops
// would have to read again. A pass of many points makes most of them in the
// loops of the quotients, which wait for their divisions: there an element
// erases its old arc's points 1..inLanes as it works out the new ones, and
// draws the new arc of the element drawn before it; the rest of each arc is
// inverted apart, before the element is traced.
template <int kPoints, typename V>
[[gnu::always_inline]] inline void traceElements(App& app, int first, int last, const PassSetting& pass, int drawnCount,
                                                 platform::Screen::ToggledSpan& span, ChainEnd& c) {
  Network& net = app.net;
  ElementStep step{};
  PointFactors factors;  // no default values: each element sets the ones it has
  unsigned drawnArcs = 0;
  if constexpr (kPoints == 1) {
    eraseOnePointArcs(app, first, last, span);
    for (int k = first; k <= last; ++k) {
      prepareElement<kPoints, V>(net, k, pass, step, factors);
      c.end = traceElement<kPoints, V>(app, k, c.end, step, factors, pass, drawnArcs, ArcToggles{app.screen});
    }
    drawOnePointArcs(app, first, last, drawnArcs, span);
  } else {
    const int count = pass.count, inLanes = count - count % kLaneCount<V>;
    const ArcPixelTable& pixels = net.arcPixels;
    int pending = 0;  // an element whose new arc is still to be drawn
    const auto draw = [&](int k, int from) {
      app.screen.toggleOffsets(&pixels(k, 1) + from, count - from, 15);
      span.add(pixels.low[static_cast<size_t>(k)], pixels.high[static_cast<size_t>(k)]);
    };
    for (int k = first; k <= last; ++k) {
      prepareElement<kPoints, V>(net, k, pass, step, factors);
      ArcToggles toggles{app.screen};
      const bool inLanesTrace = tracedInLanes<V>(c.end, step, count);
      if (hasOldArc(net, k)) {
        const int from = inLanesTrace && erasedOffsets(net, k, drawnCount) >= inLanes ? inLanes : 0;
        if (from != 0) toggles.erase = &pixels(k, 1);
        eraseArc<kPoints>(app, k, drawnCount, span, from);
      }
      if (pending != 0) {
        if (inLanesTrace) toggles.draw = &pixels(pending, 1);
        draw(pending, inLanesTrace ? inLanes : 0);
        pending = 0;
      }
      c.end = traceElement<kPoints, V>(app, k, c.end, step, factors, pass, drawnArcs, toggles);
      if (drawnArcs >> k & 1) pending = k;
    }
    if (pending != 0) draw(pending, 0);
  }
  // The figures at the nodes the pass left, apart from the chain of nodes so
  // that their divisions overlap, two nodes at a time. Without a Q weight
  // every q is 0, and only the last element's figures are left in the
  // model: the others need not be worked out.
  const auto take = [&c](const Reflection node, const EndFigures& f) {
    c.figures = f;
    // A q that cannot be worked out at a defined node (a pure reactance)
    // leaves the last one.
    if (!isFinite(node)) return;
    model::keepFinite(c.q, f.q);
    if (c.q > c.maxQ) c.maxQ = c.q;
    c.sumQ += c.q;
  };
  const auto nodeAt = [&net](int k) { return Reflection{net.nodeTable(k, kGammaRe), net.nodeTable(k, kGammaIm)}; };
  int k = net.qWeight != 0 ? first : last;
  for (; k < last; k += 2) {
    const Reflection n1 = nodeAt(k), n2 = nodeAt(k + 1);
    const FiguresOf<Lanes> f = figuresOf(Lanes{n1.re, n2.re}, Lanes{n1.im, n2.im}, net.z0, net.qWeight);
    take(n1, {f.r[0], f.x[0], f.g[0], f.b[0], f.q[0]});
    take(n2, {f.r[1], f.x[1], f.g[1], f.b[1], f.q[1]});
  }
  if (k == last) {
    const Reflection node = nodeAt(k);
    take(node, figuresAt(node, net.z0, net.qWeight));
  }
}

// The pass of arcs of any number of points, their points two at a time, and
// where the processor has the vector unit for it (AVX2), four at a time: both
// give the same results bit for bit (the wide one is compiled for AVX2
// without the fused multiply-add, so every product is rounded as in the
// narrow one). The arithmetic the wide one calls is inlined into it, so that
// it is compiled for that unit; what stays a call (the library's sine and
// cosine, an element without an arc) is the same code for both.
void traceElementsNarrow(App& app, int first, int last, const PassSetting& pass, int drawnCount,
                         platform::Screen::ToggledSpan& span, ChainEnd& c) {
  traceElements<0, Lanes>(app, first, last, pass, drawnCount, span, c);
}
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2"), gnu::flatten]] void traceElementsWide(App& app, int first, int last, const PassSetting& pass,
                                                                int drawnCount, platform::Screen::ToggledSpan& span,
                                                                ChainEnd& c) {
  traceElements<0, Lanes4>(app, first, last, pass, drawnCount, span, c);
}
bool wideLanesAvailable() {
  __builtin_cpu_init();  // it may run before the library's own set-up of the check
  return __builtin_cpu_supports("avx2");
}
#else
void traceElementsWide(App& app, int first, int last, const PassSetting& pass, int drawnCount,
                       platform::Screen::ToggledSpan& span, ChainEnd& c) {
  traceElementsNarrow(app, first, last, pass, drawnCount, span, c);
}
bool wideLanesAvailable() { return false; }
#endif
bool wideLanes = wideLanesAvailable();

}  // namespace

bool useWideLanes(bool on) {
  wideLanes = on && wideLanesAvailable();
  return wideLanes;
}

EndFigures endFigures(Reflection end, double z0, double qWeight) { return figuresAt(end, z0, qWeight); }

void evaluateNetwork(App& app) {
  Network& net = app.net;
  startPass(app);

  ChainEnd chain;
  bool undefinedNode = false;
  int first = 0, last = -1;
  if (passRange(net.evalFirst, net.evalLast, first, last)) {
    const int drawnCount = arcPointCount(net.arcPointsDrawn);
    const int count = arcPointCount(net.arcPoints);
    double fraction[kArcCapacity];  // no default values: the first `count` are set
    setFractions(net.arcPoints, count, fraction);
    const PassSetting pass{net.arcPoints, count, {net.f0, net.z0, net.piValue},
                           lineConditions(net.f0, net.z0, net.lightSpeed, net.piValue), fraction};
    // The rows the inversions change are marked once, at the end.
    platform::Screen::ToggledSpan span;
    chain.end = {net.nodeTable(first - 1, kGammaRe), net.nodeTable(first - 1, kGammaIm)};
    if (count == 1 && drawnCount == 1)
      traceElements<1, Lanes>(app, first, last, pass, drawnCount, span, chain);
    else if (wideLanes)
      traceElementsWide(app, first, last, pass, drawnCount, span, chain);
    else
      traceElementsNarrow(app, first, last, pass, drawnCount, span, chain);
    app.screen.markToggled(span);
    // The figures of an undefined node are NaN, like the node itself. A node
    // after an undefined one is undefined too, so the chain has one exactly
    // when its end is.
    leaveEnd(net, chain.end, chain.figures);
    undefinedNode = !isFinite(chain.end);
  }
  finishPass(app, undefinedNode, chain.maxQ, chain.sumQ);
}

namespace {

// isFinite for one network or several (a lane-wise mask).
template <typename T>
auto finite(T re, T im) {
  return equal((re - re) + (im - im), splat<T>(0));
}

// The one-point passes over elements first..last of network A (the tables)
// and network B (the tables with elemB and auxB), a network a lane, with the
// operations of the pass above: false as soon as either meets anything but
// a plain step.
bool traceTwo(const Network& net, const ElemTable& elemB, const AuxTable& auxB, double f0B, OnePointPass& a,
              OnePointPass& b) {
  const int first = a.first, last = a.last;
  const double points = net.arcPoints;
  const double t = (0 + 1) / points;  // the fraction of point 1, as setFractions divides it
  const StepConditionsOf<Lanes> conditions{Lanes{net.f0, f0B}, net.z0, net.piValue};
  const LineConditionsOf<Lanes> line{net.z0, Lanes{lineConditions(net.f0, net.z0, net.lightSpeed, net.piValue).beta,
                                                   lineConditions(f0B, net.z0, net.lightSpeed, net.piValue).beta}};
  const auto lanesOf = [](double va, double vb) { return Lanes{va, vb}; };
  Lanes nodeRe[ElemTable::kRows], nodeIm[ElemTable::kRows];
  Lanes gRe = splat<Lanes>(net.nodeTable(first - 1, kGammaRe)), gIm = splat<Lanes>(net.nodeTable(first - 1, kGammaIm));
  for (int k = first; k <= last; ++k) {
    if (!allLanes(finite(gRe, gIm))) return false;
    const double kind = net.elemTable(k, kKindCode), conn = net.elemTable(k, kConnCode);
    if (!(kind == elemB(k, kKindCode) && conn == elemB(k, kConnCode))) return false;
    const Lanes mainValue = lanesOf(net.elemTable(k, kMainValue), elemB(k, kMainValue));
    const Lanes auxValue = lanesOf(net.auxTable(k, kAuxValue), auxB(k, kAuxValue));
    Factor<Lanes> w;
    StepShapeOf<Lanes> shape;
    if (kind == kKindT) {
      const LineElementOf<Lanes> e{mainValue, auxValue,
                                   lanesOf(net.auxTable(k, kVelocityFactor), auxB(k, kVelocityFactor)),
                                   lanesOf(net.auxTable(k, kAttenuationDb), auxB(k, kAttenuationDb)), conn};
      const LineSectionOf<Lanes> s = prepareLineSectionOf(e, line);
      const LaneMask lossy = notEqual(s.alpha, splat<Lanes>(0));
      if (lossy[0] != lossy[1]) return false;  // the trace takes the same loss rule in both lanes
      LineTraceOf<Lanes> trace(s, points);
      const LinePhaseOf<Lanes> p = trace.next();
      w = lineFactorOf(s, p.th, p.sech2, p.sin, p.cos);
      shape = s.shape;
    } else {
      Placement placement{};
      if (!lumpedPlacement(kind, conn, placement)) return false;
      const ImmittanceOf<Lanes> increment = lumpedIncrementOf(kind, mainValue, auxValue, placement, conditions);
      // An infinite increment is at the physical limit; one that is no number leaves the node undefined.
      if (!allLanes(finite(increment.re, increment.im))) return false;
      w = {t * increment.re, t * increment.im};
      shape = shapeOf<Lanes>(lumpedShape(placement));
    }
    const StepStartOf<Lanes> start = stepStartOf(offChartEdgeRe(gRe), gIm, shape);
    const StepQuotient<Lanes> q = stepQuotient(start, w.re, w.im);
    if (!allLanes(both(lessOrEqual(q.dd, start.limit), finite(q.re, q.im)))) return false;
    gRe = nodeRe[k] = q.re;
    gIm = nodeIm[k] = q.im;
    const Lanes x = chart::kRadiusX * q.re + chart::kCentreX, y = chart::kCentreY - chart::kRadiusY * q.im;
    const Lanes offset = chart::chartPixelOffsetOf(x, y);
    a.node[k] = {q.re[0], q.im[0]};
    b.node[k] = {q.re[1], q.im[1]};
    a.x[k] = x[0];
    b.x[k] = x[1];
    a.y[k] = y[0];
    b.y[k] = y[1];
    a.offset[k] = static_cast<int32_t>(offset[0]);
    b.offset[k] = static_cast<int32_t>(offset[1]);
  }
  Lanes q = splat<Lanes>(0), maxQ = q, sumQ = q;
  FiguresOf<Lanes> f{};
  for (int k = net.qWeight != 0 ? first : last; k <= last; ++k) {
    f = figuresOf(nodeRe[k], nodeIm[k], net.z0, net.qWeight);
    q = select(equal(f.q - f.q, splat<Lanes>(0)), f.q, q);  // keepFinite in each lane
    maxQ = select(lessThan(maxQ, q), q, maxQ);
    sumQ += q;
  }
  a.figures = {f.r[0], f.x[0], f.g[0], f.b[0], f.q[0]};
  b.figures = {f.r[1], f.x[1], f.g[1], f.b[1], f.q[1]};
  a.maxQ = maxQ[0];
  b.maxQ = maxQ[1];
  a.sumQ = sumQ[0];
  b.sumQ = sumQ[1];
  return true;
}

}  // namespace

bool evaluateTwoPasses(App& app, const ElemTable& elemB, const AuxTable& auxB, double f0B, OnePointPass& second) {
  const Network& net = app.net;
  if (arcPointCount(net.arcPoints) != 1 || arcPointCount(net.arcPointsDrawn) != 1) return false;
  OnePointPass first;
  if (!passRange(net.evalFromStart == 1 ? 1 : net.evalFirst, net.evalLast, first.first, first.last)) return false;
  second.first = first.first;
  second.last = first.last;
  if (!traceTwo(net, elemB, auxB, f0B, first, second)) return false;
  makePass(app, first);
  return true;
}

void makePass(App& app, const OnePointPass& pass) {
  Network& net = app.net;
  startPass(app);
  platform::Screen::ToggledSpan span;
  eraseOnePointArcs(app, pass.first, pass.last, span);
  for (int k = pass.first; k <= pass.last; ++k) {
    net.arcTable(2, k) = pass.x[k];
    net.arcTable(3, k) = pass.y[k];
    net.arcPixels(k, 1) = pass.offset[k];
    recordArc<1>(net, k, 1, OffsetSpan{pass.offset[k], pass.offset[k]});
    net.nodeTable(k, kGammaRe) = pass.node[k].re;
    net.nodeTable(k, kGammaIm) = pass.node[k].im;
  }
  drawOnePointArcs(app, pass.first, pass.last, ~0u, span);  // every node of the pass is defined
  app.screen.markToggled(span);
  net.endPixelX = pass.x[pass.last];
  net.endPixelY = pass.y[pass.last];
  leaveEnd(net, pass.node[pass.last], pass.figures);
  finishPass(app, false, pass.maxQ, pass.sumQ);
}

}  // namespace model
