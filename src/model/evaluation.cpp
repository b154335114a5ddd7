// The evaluation pass: erase the end marker, trace the arcs of the elements
// that changed from the node before them, leave the end figures and qCost,
// and draw the end marker at the new end point.
#include "model/evaluation.h"

#include "model/lane_trace.h"
#include "model/pass_parts.h"
#include "state/app.h"

namespace model {

namespace {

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
// Whether the processor has the vector unit: a fact of the machine, checked once.
const bool kWideLanesAvailable = wideLanesAvailable();

}  // namespace

bool useWideLanes(App& app, bool on) {
  app.net.wideLanes = on;
  return on && kWideLanesAvailable;
}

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
    else if (net.wideLanes && kWideLanesAvailable)
      traceElementsWide(app, first, last, pass, drawnCount, span, chain);
    else
      traceElementsNarrow(app, first, last, pass, drawnCount, span, chain);
    app.screen.markToggled(span);
    // The figures of an undefined node are NaN, like the node itself. A node
    // after an undefined one is undefined too, so the chain has one exactly
    // when its end is.
    leaveEnd(net, chain.end, chain.figures);
    undefinedNode = !bothPartsFinite(chain.end.re, chain.end.im);
  }
  finishPass(app, undefinedNode, chain.q.maxQ, chain.q.sumQ);
}

}  // namespace model
