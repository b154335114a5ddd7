// The pass of two networks at once, a network a lane: two Monte Carlo
// trials or two steps of a sweep, made as evaluateNetwork would make them one
// after the other.
#include "model/evaluation.h"

#include "model/chart_pixels.h"
#include "model/line_section.h"
#include "model/pass_parts.h"
#include "state/app.h"

namespace model {

namespace {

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
    if (!allLanes(bothPartsFinite(gRe, gIm))) return false;
    const double kind = net.elemTable(k, kKindCode), conn = net.elemTable(k, kConnCode);
    if (!(kind == elemB(k, kKindCode) && conn == elemB(k, kConnCode))) return false;
    Placement placement{};
    const ElementStepKind stepKind = elementStepKind(kind, conn, placement);
    if (stepKind == ElementStepKind::Unknown) return false;
    const Lanes mainValue = lanesOf(net.elemTable(k, kMainValue), elemB(k, kMainValue));
    const Lanes auxValue = lanesOf(net.auxTable(k, kAuxValue), auxB(k, kAuxValue));
    Factor<Lanes> w;
    StepShapeOf<Lanes> shape;
    if (stepKind == ElementStepKind::Line) {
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
      const ImmittanceOf<Lanes> increment = lumpedIncrementOf(kind, mainValue, auxValue, placement, conditions);
      // An infinite increment is at the physical limit; one that is no number leaves the node undefined.
      if (!allLanes(bothPartsFinite(increment.re, increment.im))) return false;
      w = {t * increment.re, t * increment.im};
      shape = shapeOf<Lanes>(lumpedShape(placement));
    }
    const StepStartOf<Lanes> start = stepStartOf(offChartEdgeRe(gRe), gIm, shape);
    const StepQuotient<Lanes> q = stepQuotient(start, w.re, w.im);
    if (!allLanes(both(lessOrEqual(q.dd, start.limit), bothPartsFinite(q.re, q.im)))) return false;
    gRe = nodeRe[k] = q.re;
    gIm = nodeIm[k] = q.im;
    const Lanes x = model::kRadiusX * q.re + model::kCentreX, y = model::kCentreY - model::kRadiusY * q.im;
    const Lanes offset = model::chartPixelOffsetOf(x, y);
    a.node[k] = {q.re[0], q.im[0]};
    b.node[k] = {q.re[1], q.im[1]};
    a.x[k] = x[0];
    b.x[k] = x[1];
    a.y[k] = y[0];
    b.y[k] = y[1];
    a.offset[k] = static_cast<int32_t>(offset[0]);
    b.offset[k] = static_cast<int32_t>(offset[1]);
  }
  QSumOf<Lanes> q{};
  EndFiguresOf<Lanes> f{};
  for (int k = net.qWeight != 0 ? first : last; k <= last; ++k) {
    f = endFiguresOf(nodeRe[k], nodeIm[k], net.z0, net.qWeight);
    addQ(q, f.q);
  }
  a.figures = {f.r[0], f.x[0], f.g[0], f.b[0], f.q[0]};
  b.figures = {f.r[1], f.x[1], f.g[1], f.b[1], f.q[1]};
  a.maxQ = q.maxQ[0];
  b.maxQ = q.maxQ[1];
  a.sumQ = q.sumQ[0];
  b.sumQ = q.sumQ[1];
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
