// The passes of several networks at once, a network a lane: Monte Carlo
// trials or two steps of a sweep, made as evaluateNetwork would make them one
// after the other.
#include "model/evaluation.h"
#include "model/lane_passes.h"

#include <cmath>

#include "model/chart_pixels.h"
#include "model/line_section.h"
#include "model/pass_parts.h"
#include "state/app.h"

namespace model {

namespace {

// The one-point passes over elements first..last of kGroups x
// kLaneCount<V> networks, a network a lane, with the operations of the pass
// above: each lane at its f0 and with its element values, every other column
// the tables'. False as soon as any lane meets anything but a plain step.
// The factors of the elements do not depend on the chain and are all worked
// out first; the chain's steps, one division after the other, then go
// through the groups side by side, so that the steps of one group overlap
// those of the others.
template <typename V, int kGroups, int kLanes = kGroups * kLaneCount<V>>
[[gnu::always_inline]] inline bool traceLanes(const Network& net, const double (&f0)[kLanes],
                                              const LaneValues<kLanes>& values, OnePointPass* const* passes) {
  constexpr int kWidth = kLaneCount<V>;
  const int first = passes[0]->first, last = passes[0]->last;
  const double points = net.arcPoints;
  const double t = (0 + 1) / points;  // the fraction of point 1, as setFractions divides it
  V wRe[ElemTable::kRows][kGroups], wIm[ElemTable::kRows][kGroups];  // the factors, not set before they are worked out
  StepShapeOf<V> shape[ElemTable::kRows][kGroups];
  for (int k = first; k <= last; ++k) {
    const double kind = net.elemTable(k, kKindCode), conn = net.elemTable(k, kConnCode);
    Placement placement{};
    const ElementStepKind stepKind = elementStepKind(kind, conn, placement);
    if (stepKind == ElementStepKind::Unknown) return false;
    for (int g = 0; g < kGroups; ++g) {
      const int lane = g * kWidth;
      const V mainValue = lanesFrom<V>(&values.main[k][lane]), auxValue = lanesFrom<V>(&values.aux[k][lane]);
      if (stepKind == ElementStepKind::Line) {
        double beta[kWidth];
        for (int j = 0; j < kWidth; ++j)
          beta[j] = lineConditions(f0[lane + j], net.z0, net.lightSpeed, net.piValue).beta;
        const LineConditionsOf<V> line{net.z0, lanesFrom<V>(beta)};
        const LineElementOf<V> e{mainValue, auxValue, splat<V>(net.auxTable(k, kVelocityFactor)),
                                 splat<V>(net.auxTable(k, kAttenuationDb)), conn};
        const LineSectionOf<V> section = prepareLineSectionOf(e, line);
        const auto lossy = notEqual(section.alpha, splat<V>(0));
        for (int j = 1; j < kWidth; ++j)
          if (lossy[j] != lossy[0]) return false;  // the trace takes the same loss rule in every lane
        LineTraceOf<V> trace(section, points);
        const LinePhaseOf<V> p = trace.next();
        const Factor<V> w = lineFactorOf(section, p.th, p.sech2, p.sin, p.cos);
        wRe[k][g] = w.re;
        wIm[k][g] = w.im;
        shape[k][g] = section.shape;
      } else {
        const StepConditionsOf<V> conditions{lanesFrom<V>(&f0[lane]), net.z0, net.piValue};
        const ImmittanceOf<V> increment = lumpedIncrementOf(kind, mainValue, auxValue, placement, conditions);
        // An infinite increment is at the physical limit; one that is no number leaves the node undefined.
        if (!allLanes(bothPartsFinite(increment.re, increment.im))) return false;
        wRe[k][g] = t * increment.re;
        wIm[k][g] = t * increment.im;
        shape[k][g] = shapeOf<V>(lumpedShape(placement));
      }
    }
  }
  V nodeRe[ElemTable::kRows][kGroups], nodeIm[ElemTable::kRows][kGroups];
  V gRe[kGroups], gIm[kGroups];
  for (int g = 0; g < kGroups; ++g) {
    gRe[g] = splat<V>(net.nodeTable(first - 1, kGammaRe));
    gIm[g] = splat<V>(net.nodeTable(first - 1, kGammaIm));
  }
  for (int k = first; k <= last; ++k)
    for (int g = 0; g < kGroups; ++g) {
      if (!allLanes(bothPartsFinite(gRe[g], gIm[g]))) return false;
      const StepStartOf<V> start = stepStartOf(offChartEdgeRe(gRe[g]), gIm[g], shape[k][g]);
      const StepQuotient<V> q = stepQuotient(start, wRe[k][g], wIm[k][g]);
      if (!allLanes(both(lessOrEqual(q.dd, start.limit), bothPartsFinite(q.re, q.im)))) return false;
      gRe[g] = nodeRe[k][g] = q.re;
      gIm[g] = nodeIm[k][g] = q.im;
      const V x = model::kRadiusX * q.re + model::kCentreX, y = model::kCentreY - model::kRadiusY * q.im;
      const V offset = model::chartPixelOffsetOf(x, y);
      for (int j = 0; j < kWidth; ++j) {
        OnePointPass& pass = *passes[g * kWidth + j];
        pass.node[k] = {q.re[j], q.im[j]};
        pass.x[k] = x[j];
        pass.y[k] = y[j];
        pass.offset[k] = static_cast<int32_t>(offset[j]);
      }
    }
  for (int g = 0; g < kGroups; ++g) {
    QSumOf<V> q{};
    EndFiguresOf<V> f{};
    for (int k = net.qWeight != 0 ? first : last; k <= last; ++k) {
      f = endFiguresOf(nodeRe[k][g], nodeIm[k][g], net.z0, net.qWeight);
      addQ(q, f.q);
    }
    for (int j = 0; j < kWidth; ++j) {
      OnePointPass& pass = *passes[g * kWidth + j];
      pass.figures = {f.r[j], f.x[j], f.g[j], f.b[j], f.q[j]};
      pass.maxQ = q.maxQ[j];
      pass.sumQ = q.sumQ[j];
    }
  }
  return true;
}

// The element range of the passes, the same in all; false when the network
// or its arcs drawn are not of one point per arc, or there are no elements.
bool onePointRange(const Network& net, OnePointPass* const* passes, int count) {
  if (arcPointCount(net.arcPoints) != 1 || arcPointCount(net.arcPointsDrawn) != 1) return false;
  int first = 0, last = -1;
  if (!passRange(net.evalFromStart == 1 ? 1 : net.evalFirst, net.evalLast, first, last)) return false;
  for (int j = 0; j < count; ++j) {
    passes[j]->first = first;
    passes[j]->last = last;
  }
  return true;
}

bool traceTwo(const Network& net, const double (&f0)[2], const LaneValues<2>& values, OnePointPass* const* passes) {
  return traceLanes<Lanes, 1>(net, f0, values, passes);
}

bool traceTrialsNarrow(const Network& net, const double (&f0)[kTrialLanes], const LaneValues<kTrialLanes>& values,
                       OnePointPass* const* passes) {
  return traceLanes<Lanes, kTrialLanes / 2>(net, f0, values, passes);
}

// The trials' lanes as four-lane vectors where the processor has the vector
// unit for it (compiled for AVX2 without the fused multiply-add, so every
// product is rounded as in two lanes), as pairs otherwise: the same results
// bit for bit either way. Only where the build optimises: an unoptimised
// build (the sanitizers') leaves the lane helpers out of line, and a
// four-lane vector handed from the AVX2 code to a helper compiled without it
// is passed in another way.
#if defined(__x86_64__) && defined(__GNUC__) && defined(__OPTIMIZE__)
[[gnu::target("avx2"), gnu::flatten]] bool traceTrialsWide(const Network& net, const double (&f0)[kTrialLanes],
                                                           const LaneValues<kTrialLanes>& values,
                                                           OnePointPass* const* passes) {
  return traceLanes<Lanes4, kTrialLanes / 4>(net, f0, values, passes);
}
bool wideLanesAvailable() {
  __builtin_cpu_init();  // it may run before the library's own set-up of the check
  return __builtin_cpu_supports("avx2");
}
#else
bool traceTrialsWide(const Network& net, const double (&f0)[kTrialLanes], const LaneValues<kTrialLanes>& values,
                     OnePointPass* const* passes) {
  return traceTrialsNarrow(net, f0, values, passes);
}
bool wideLanesAvailable() { return false; }
#endif
const bool kWideLanesAvailable = wideLanesAvailable();

}  // namespace

bool evaluateTwoPasses(App& app, const ElemTable& elemB, const AuxTable& auxB, double f0B, OnePointPass& second) {
  const Network& net = app.net;
  OnePointPass first;
  OnePointPass* const passes[2] = {&first, &second};
  if (!onePointRange(net, passes, 2)) return false;
  LaneValues<2> values;
  for (int k = first.first; k <= first.last; ++k) {
    values.main[k][0] = net.elemTable(k, kMainValue);
    values.aux[k][0] = net.auxTable(k, kAuxValue);
    values.main[k][1] = elemB(k, kMainValue);
    values.aux[k][1] = auxB(k, kAuxValue);
  }
  const double f0[2] = {net.f0, f0B};
  if (!traceTwo(net, f0, values, passes)) return false;
  makePass(app, first);
  return true;
}

bool evaluateTrialPasses(const App& app, const LaneValues<kTrialLanes>& values, OnePointPass passes[kTrialLanes]) {
  const Network& net = app.net;
  OnePointPass* lanePasses[kTrialLanes];
  double f0[kTrialLanes];
  for (int j = 0; j < kTrialLanes; ++j) {
    lanePasses[j] = &passes[j];
    f0[j] = net.f0;
  }
  if (!onePointRange(net, lanePasses, kTrialLanes)) return false;
  if (net.wideLanes && kWideLanesAvailable) return traceTrialsWide(net, f0, values, lanePasses);
  return traceTrialsNarrow(net, f0, values, lanePasses);
}

namespace {

// The points, nodes and end of a pass in the tables and the model.
void leavePass(Network& net, const OnePointPass& pass) {
  for (int k = pass.first; k <= pass.last; ++k) {
    net.arcTable(2, k) = pass.x[k];
    net.arcTable(3, k) = pass.y[k];
    net.arcPixels(k, 1) = pass.offset[k];
    recordArc<1>(net, k, 1, OffsetSpan{pass.offset[k], pass.offset[k]});
    net.nodeTable(k, kGammaRe) = pass.node[k].re;
    net.nodeTable(k, kGammaIm) = pass.node[k].im;
  }
  net.endPixelX = pass.x[pass.last];
  net.endPixelY = pass.y[pass.last];
  leaveEnd(net, pass.node[pass.last], pass.figures);
}

}  // namespace

// The corners of the end marker at end pixel (ex, ey), rounded as
// toggleEndMarkerAt rounds them; none when it puts none.
UnseenPasses::Corners UnseenPasses::cornersOf(double ex, double ey) {
  Corners c;
  c.put = platform::roundCoordinate(ex - 1, c.left) && platform::roundCoordinate(ex + 1, c.right) &&
          platform::roundCoordinate(ey - 1, c.up) && platform::roundCoordinate(ey + 1, c.down);
  return c;
}
bool UnseenPasses::Corners::at(int x, int y) const { return put && (x == left || x == right) && (y == up || y == down); }

void makePass(App& app, const OnePointPass& pass) {
  Network& net = app.net;
  startPass(app);
  platform::Screen::ToggledSpan span;
  eraseOnePointArcs(app, pass.first, pass.last, span);
  leavePass(net, pass);
  drawOnePointArcs(app, pass.first, pass.last, ~0u, span);  // every node of the pass is defined
  app.screen.markToggled(span);
  finishPass(app, false, pass.maxQ, pass.sumQ);
}

void UnseenPasses::make(App& app, const OnePointPass& pass) {
  Network& net = app.net;
  if (pending_ && (pass.first != first_ || pass.last != last_)) catchUp(app);
  if (!pending_) {
    // What makePass would erase is exactly what the screen shows of the
    // arcs and the end marker.
    const platform::Image& marker = app.chart.endMarkerImage;
    bool plain = net.nodeTable(1, kDrawnFlag) != 0 && marker.width == 1 && marker.height == 1 &&
                 marker.pixels.size() == 1 && arcPointCount(net.arcPointsDrawn) == 1;
    for (int k = pass.first; plain && k <= pass.last; ++k)
      plain = net.nodeTable(k, kDrawnFlag) != 0 && net.arcPixels.recorded[static_cast<size_t>(k)] > 0;
    if (!plain) {
      makePass(app, pass);
      return;
    }
    pending_ = true;
    first_ = pass.first;
    last_ = pass.last;
    for (int k = first_; k <= last_; ++k) shownOffsets_[k] = net.arcPixels(k, 1);
    shownX_ = net.endPixelX;
    shownY_ = net.endPixelY;
    shownCorners_ = cornersOf(shownX_, shownY_);
  }
  // makePass without its inversions.
  if (net.evalFromStart == 1) net.evalFirst = 1;
  leavePass(net, pass);
  finishPass(app, false, pass.maxQ, pass.sumQ, false);
}

int UnseenPasses::missingBits(const App& app, int x, int y) const {
  if (!pending_) return 0;
  const platform::Screen& screen = app.screen;
  const int sx = screen.viewportRelative() ? x + screen.viewportX1() : x;
  const int sy = screen.viewportRelative() ? y + screen.viewportY1() : y;
  const int32_t offset = sy * platform::kScreenWidth + sx;
  int bits = 0;
  for (int k = first_; k <= last_; ++k) {
    if (shownOffsets_[k] == offset) bits ^= 15;
    if (app.net.arcPixels(k, 1) == offset) bits ^= 15;
  }
  // The corners lie within 1.5 of the end pixel: most pixels are farther.
  const double ex = app.net.endPixelX, ey = app.net.endPixelY;
  const bool nearEnd = std::fabs(x - ex) <= 2 && std::fabs(y - ey) <= 2;
  if (shownCorners_.at(x, y) != (nearEnd && cornersOf(ex, ey).at(x, y))) bits ^= app.chart.endMarkerImage.pixels[0];
  return bits;
}

void UnseenPasses::catchUp(App& app) {
  if (!pending_) return;
  pending_ = false;
  platform::Screen::ToggledSpan span;
  for (int k = first_; k <= last_; ++k) {
    const int32_t shown = shownOffsets_[k], now = app.net.arcPixels(k, 1);
    app.screen.toggleOffset(shown, 15);
    app.screen.toggleOffset(now, 15);
    span.add(shown);
    span.add(now);
  }
  app.screen.markToggled(span);
  toggleEndMarkerAt(app, shownX_, shownY_);
  toggleEndMarker(app);
}

}  // namespace model
