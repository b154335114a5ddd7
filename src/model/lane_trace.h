// The tracing of the elements of a pass: every element prepared apart from
// the node before it, then traced from it, the points of an arc a lane each,
// two (Lanes) or four (Lanes4) at a time. Templates and inline functions,
// included by the evaluation only: its wide pass, compiled for the vector
// unit with everything it calls flattened into it, inlines them all.
#pragma once

#include "model/chart_pixels.h"
#include "model/lanes.h"
#include "model/line_section.h"
#include "model/pass_parts.h"
#include "state/app.h"

namespace model {
// Internal to the files of the evaluation, each with its own copy, so that
// the compiler weighs their inlining as for functions of that file alone.
namespace {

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

inline void setFractions(double points, int count, double* fraction) {
  static_assert(kArcCapacity % 2 == 0, "the fractions are divided two at a time");
  int j = 0;
  for (; j + 1 < count; j += 2) storeLanes(&fraction[j], Lanes{j + 1.0, j + 2.0} / points);
  if (j < count) fraction[j] = (j + 1) / points;
}

// Element k has no arc: its column holds no point, its node is `node` and
// the end pixel is that node's position (NaN for an undefined node). Rare,
// and kept a call, the same code for every pass: inlined, it would crowd the
// loops of the passes.
[[gnu::noinline]] inline void leaveWithoutArc(App& app, int k, int count, Reflection node) {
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
  net.endPixelX = model::gammaToPixelX(node.re);
  net.endPixelY = model::gammaToPixelY(node.im);
}

inline void leaveUndefined(App& app, int k, int count) { leaveWithoutArc(app, k, count, {kUndefined, kUndefined}); }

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

template <int kPoints, typename V>
void prepareElement(const Network& net, int k, const PassSetting& pass, ElementStep& step, PointFactors& w) {
  constexpr int kLanes = kLaneCount<V>;
  const int count = pointsOf<kPoints>(pass.count);
  const double kind = net.elemTable(k, kKindCode), conn = net.elemTable(k, kConnCode);
  Placement placement{};
  const ElementStepKind stepKind = elementStepKind(kind, conn, placement);
  if (stepKind == ElementStepKind::Line) {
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
  if (stepKind == ElementStepKind::Unknown) {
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
    const V px = model::kRadiusX * loadLanes<V>(&xs[j]) + model::kCentreX,
            py = model::kCentreY - model::kRadiusY * loadLanes<V>(&ys[j]);
    storeInterleaved(arc + 2 * j, px, py);
    const V offset = model::chartPixelOffsetOf(px, py);
    storeWhole(offsets + j, offset);
    low = select(lessThan(offset, low), offset, low);
    high = select(lessThan(high, offset), offset, high);
  }
  TracedPoints r{allLanes(defined), {lastRe[kLanes - 1], lastIm[kLanes - 1]}, {}};
  for (int i = 0; i < kLanes; ++i) r.span.add(static_cast<int32_t>(low[i]), static_cast<int32_t>(high[i]));
  return r;
}

// Whether element k's points are traced in lanes, a whole V at a time (the
// toggles a pass hands to traceElement are made there).
template <typename V>
bool tracedInLanes(Reflection previous, const ElementStep& step, int count) {
  return bothPartsFinite(previous.re, previous.im) && step.mode == StepMode::Quotient && count >= kLaneCount<V>;
}

// Traces element k from `previous`, the node before it: every point is
// worked out from that same node and stored in the arc table as it is, its
// pixel offset in the pixel table (a point that is not finite is neither
// drawn nor erased); the last point is the node value and the end pixel.
// When the last point cannot be worked out the node is undefined and nothing
// of its arc is to be drawn; otherwise element k's bit is set in
// `drawnArcs`. Returns the node it leaves in the table.
template <int kPoints, typename V>
Reflection traceElement(App& app, int k, Reflection previous, const ElementStep& step, const PointFactors& w,
                        const PassSetting& pass, unsigned& drawnArcs, const ArcToggles& toggles) {
  const int count = pointsOf<kPoints>(pass.count);
  Network& net = app.net;
  if (!bothPartsFinite(previous.re, previous.im)) {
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
    offsets[j] = static_cast<int32_t>(model::chartPixelOffsetOf(x, y));
    span.add(offsets[j]);
  };
  if (step.mode == StepMode::Limit) {
    node = {step.limit, 0};
    x = model::gammaToPixelX(node.re);
    y = model::gammaToPixelY(node.im);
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
      x = model::gammaToPixelX(node.re);
      y = model::gammaToPixelY(node.im);
      storeOne(j);
    }
    if (inLanes == count) {
      x = net.arcTable(2 * count, k);
      y = net.arcTable(2 * count + 1, k);
    }
  }
  if (!bothPartsFinite(node.re, node.im)) {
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

// What the elements of a pass leave: the last node, the end figures there,
// and the q of the chain.
struct ChainEnd {
  Reflection end;
  EndFigures figures{};
  QSumOf<double> q{};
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
    // An undefined node adds no q; a defined one whose q cannot be worked
    // out (a pure reactance) leaves the last one.
    if (bothPartsFinite(node.re, node.im)) addQ(c.q, f.q);
  };
  const auto nodeAt = [&net](int k) { return Reflection{net.nodeTable(k, kGammaRe), net.nodeTable(k, kGammaIm)}; };
  int k = net.qWeight != 0 ? first : last;
  for (; k < last; k += 2) {
    const Reflection n1 = nodeAt(k), n2 = nodeAt(k + 1);
    const EndFiguresOf<Lanes> f = endFiguresOf(Lanes{n1.re, n2.re}, Lanes{n1.im, n2.im}, net.z0, net.qWeight);
    take(n1, {f.r[0], f.x[0], f.g[0], f.b[0], f.q[0]});
    take(n2, {f.r[1], f.x[1], f.g[1], f.b[1], f.q[1]});
  }
  if (k == last) {
    const Reflection node = nodeAt(k);
    take(node, endFigures(node, net.z0, net.qWeight));
  }
}

}  // namespace
}  // namespace model
