// The pure steps of the chain: the one quotient in the previous reflection
// coefficient that every element's step is, and the series and parallel
// increments of Z, L and C elements (all normalised to z0).
#pragma once

#include <cmath>
#include <limits>

#include "model/lanes.h"
#include "state/network.h"

namespace model {

// A reflection coefficient referred to z0.
struct Reflection {
  double re = 0;
  double im = 0;
};

// An impedance or an admittance, normalised to z0 or to a line impedance,
// of one network (T = double) or of several at once (T = Lanes, a network a
// lane: the analyses work two Monte Carlo trials or two sweep steps out
// together; or points of one arc in lanes).
template <typename T>
struct ImmittanceOf {
  T re{}, im{};
};
using Immittance = ImmittanceOf<double>;

// How far an exact open or short circuit is moved inside the chart so that it
// has a finite impedance (about 2e12 for the open, 5e-13 for the short).
inline constexpr double kEdgeOffset = 1e-12;

// Gamma = +1 becomes 1 - 1e-12, Gamma = -1 becomes -1 + 1e-12 (real part
// only). Inline, with the small checks below: every element of every pass
// goes through them.
template <typename T>
inline T offChartEdgeRe(T re) {
  re = select(equal(re, splat<T>(1)), splat<T>(1 - kEdgeOffset), re);
  return select(equal(re, splat<T>(-1)), splat<T>(-1 + kEdgeOffset), re);
}
inline Reflection offChartEdge(Reflection g) { return {offChartEdgeRe(g.re), g.im}; }

// z = (1 + Gamma) / (1 - Gamma): the stubs' far ends (a constant expression).
constexpr Immittance impedanceOf(Reflection g) {
  const double inv = 1 / (g.im * g.im + (1 - g.re) * (1 - g.re));
  return {(1 - g.re * g.re - g.im * g.im) * inv, 2 * g.im * inv};
}

// The values of a Z, L or C element: R and X in ohm for Z, microhenry for L,
// picofarad for C. Any other kind adds nothing.
struct LumpedElement {
  double kindCode = 0;
  double mainValue = 0;
  double auxValue = 0;
};

enum class Placement { Series, Parallel };

template <typename T>
struct StepConditionsOf {
  T f0{};              // MHz
  double z0 = 0;       // ohm
  double piValue = 0;  // the program's stored pi
};
using StepConditions = StepConditionsOf<double>;

// Every step of the chain, lumped or line, is one quotient in the previous
// reflection coefficient g. With u = 1 - g and v = 1 + g (the impedance is
// v / u, the admittance u / v) the point is
//   Gamma' = (g + w p) / (1 + w q),  p = pu u + pv v,  q = qu u + qv v,
// where w is the step's own complex factor at that point (the increment for a
// lumped element, tanh of the line for a section in cascade, the stub's own
// impedance or admittance) and the real weights say how it acts:
//   series, z' = z + w:        p = u / 2, q = u / 2;
//   parallel, y' = y + w:      p = -v / 2, q = v / 2;
//   a line of impedance zt:    p = (zt u - v / zt) / 2, q = (zt u + v / zt) / 2.
// u and v are taken from g without cancellation, so a point near the open
// or short circuit keeps its precision; the one division is the quotient's.
// The denominator is u (1 + z') / 2 in series and along a line, v (1 + y') / 2
// across the chain: acrossChain says which of u and v it carries.
template <typename T>
struct StepShapeOf {
  T pu, pv, qu, qv;
  bool acrossChain;
};
using StepShape = StepShapeOf<double>;
inline constexpr StepShape kSeriesShape{0.5, 0, 0.5, 0, false};
inline constexpr StepShape kParallelShape{0, -0.5, 0, 0.5, true};
template <typename T>
inline StepShapeOf<T> lineShapeOf(T zt) {
  const T r = 1 / (2 * zt);
  return {zt / 2, -r, zt / 2, r, false};
}
inline StepShape lineShape(double zt) { return lineShapeOf(zt); }
// A shape of fixed weights in every lane.
template <typename T>
inline StepShapeOf<T> shapeOf(const StepShape& s) {
  return {splat<T>(s.pu), splat<T>(s.pv), splat<T>(s.qu), splat<T>(s.qv), s.acrossChain};
}

// What a step takes from the previous point, worked out once for all its
// points: g, p, q and the largest |1 + w q|^2 that is still a point. A point
// is undefined when its impedance plus one (admittance plus one across the
// chain) is too large to be squared: there the quotient is no number either.
template <typename T>
struct StepStartOf {
  T gRe, gIm;  // g
  T pRe, pIm, qRe, qIm;
  T limit;
};
using StepStart = StepStartOf<double>;
template <typename T>
inline StepStartOf<T> stepStartOf(T gRe, T gIm, const StepShapeOf<T>& s) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  const T ur = 1 - gRe, ui = -gIm, vr = 1 + gRe, vi = gIm;
  const T half = s.acrossChain ? (vr * vr + vi * vi) / 4 : (ur * ur + ui * ui) / 4;
  return {gRe,
          gIm,
          s.pu * ur + s.pv * vr,
          s.pu * ui + s.pv * vi,
          s.qu * ur + s.qv * vr,
          s.qu * ui + s.qv * vi,
          select(lessThan(half, splat<T>(1)), kLargest * half, splat<T>(kLargest))};
}
inline StepStart stepStart(Reflection g, const StepShape& s) { return stepStartOf(g.re, g.im, s); }

// The quotient for the factor w: its real and imaginary part and |den|^2,
// for one point (T = double) or for several at once (T a vector of doubles:
// points of one step, S = double, or steps of several networks, S = T), with
// the same operations in the same order either way.
template <typename T>
struct StepQuotient {
  T re, im, dd;
};
template <typename S, typename T>
inline StepQuotient<T> stepQuotient(const StepStartOf<S>& s, T wr, T wi) {
  const T nr = s.gRe + (wr * s.pRe - wi * s.pIm), ni = s.gIm + (wr * s.pIm + wi * s.pRe);
  const T dr = 1 + (wr * s.qRe - wi * s.qIm), di = wr * s.qIm + wi * s.qRe;
  const T dd = dr * dr + di * di;
  const T inv = 1 / dd;
  return {(nr * dr + ni * di) * inv, (ni * dr - nr * di) * inv, dd};
}

// The point for the factor w (real and imaginary part).
inline Reflection stepPoint(const StepStart& s, double wr, double wi) {
  const StepQuotient<double> q = stepQuotient(s, wr, wi);
  if (!(q.dd <= s.limit)) return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
  return {q.re, q.im};
}

inline StepShape lumpedShape(Placement placement) {
  return placement == Placement::Series ? kSeriesShape : kParallelShape;
}

// An element whose increment is infinite (a series C of 0, a parallel L of 0,
// a parallel Z of 0 ohm) is at its physical limit at every fraction of its
// value: in series an open circuit, Gamma = +1; across the chain a short
// circuit, Gamma = -1. This is where the step's own formulas go as the
// increment grows. False for a finite increment and for one that is not a
// number at all.
inline bool atPhysicalLimit(Immittance increment) {
  const double re = increment.re, im = increment.im;
  if (std::isnan(re) || std::isnan(im)) return false;
  return std::isinf(re) || std::isinf(im);
}
inline Reflection physicalLimit(Placement placement) { return {placement == Placement::Series ? 1.0 : -1.0, 0}; }

// The series and parallel increments of Z, L and C elements, inline: every
// element of every pass is prepared through them.
namespace detail {

// The part of a parallel Z element's admittance that stands in for a zero R
// or X (normalised to z0 afterwards), so that R = X = 0 is an open element.
inline constexpr double kAbsentPartAdmittance = 1e-35;
// MHz times pF to the unit of the other factors.
inline constexpr double kMegaPico = 1e-6;

// Normalised impedance added in series: (dr, dx) at t = 1, for the values
// of one network (T = double) or of several (T = Lanes).
template <typename T>
inline ImmittanceOf<T> seriesIncrementOf(double kind, T mainValue, T auxValue, const StepConditionsOf<T>& c) {
  const double pi = c.piValue;
  const T f = c.f0;
  const T zero = splat<T>(0);
  if (kind == kKindZ) return {mainValue / c.z0, auxValue / c.z0};
  if (kind == kKindL) return {zero, 2 * pi * f * mainValue / c.z0};
  if (kind == kKindC) return {zero, -1 / (2 * pi * f * mainValue * kMegaPico * c.z0)};
  return {zero, zero};
}

// Normalised admittance added across the chain: (dg, db) at t = 1.
template <typename T>
inline ImmittanceOf<T> parallelIncrementOf(double kind, T mainValue, T auxValue, const StepConditionsOf<T>& c) {
  const double pi = c.piValue;
  const T f = c.f0;
  const T zero = splat<T>(0);
  if (kind == kKindZ) {
    const T r = mainValue, x = auxValue, w = r * r + x * x;
    const T ge = select(notEqual(r, zero), r / w, splat<T>(kAbsentPartAdmittance));
    const T be = select(notEqual(x, zero), -x / w, splat<T>(kAbsentPartAdmittance));
    return {c.z0 * ge, c.z0 * be};
  }
  if (kind == kKindC) return {zero, 2 * pi * f * mainValue * kMegaPico * c.z0};
  if (kind == kKindL) return {zero, -c.z0 / (2 * pi * f * mainValue)};
  return {zero, zero};
}

}  // namespace detail

// How a pass takes an element, by its kind and connection: a line section
// (kind T, any connection), a lumped step of a Z, L or C element in series or
// in parallel (in `placement`), or, for a kind or connection that no step
// knows, no step at all (the element passes the point on).
enum class ElementStepKind { Line, Lumped, Unknown };
inline ElementStepKind elementStepKind(double kind, double conn, Placement& placement) {
  if (kind == kKindT) return ElementStepKind::Line;
  const bool series = conn == kConnSeries;
  if ((!series && conn != kConnParallel) || (kind != kKindZ && kind != kKindL && kind != kKindC))
    return ElementStepKind::Unknown;
  placement = series ? Placement::Series : Placement::Parallel;
  return ElementStepKind::Lumped;
}

// What a Z, L or C element adds at its full value: an impedance in series,
// an admittance across the chain, both normalised to z0. A Z element across
// the chain with R = 0 or X = 0 uses 1e-35 S for the missing part, so
// R = X = 0 is an open element, not a short. An L or C of 0 where it divides
// gives an infinite increment (see physicalLimit).
template <typename T>
inline ImmittanceOf<T> lumpedIncrementOf(double kind, T mainValue, T auxValue, Placement placement,
                                         const StepConditionsOf<T>& c) {
  return placement == Placement::Series ? detail::seriesIncrementOf(kind, mainValue, auxValue, c)
                                        : detail::parallelIncrementOf(kind, mainValue, auxValue, c);
}
inline Immittance lumpedIncrement(const LumpedElement& e, Placement placement, const StepConditions& c) {
  return lumpedIncrementOf(e.kindCode, e.mainValue, e.auxValue, placement, c);
}

// The reflection coefficient after the element at the fraction t of its
// value, from the previous point.
inline Reflection lumpedPoint(Reflection previous, const LumpedElement& e, Placement placement,
                              const StepConditions& c, double t) {
  const Immittance inc = lumpedIncrement(e, placement, c);
  if (atPhysicalLimit(inc)) return physicalLimit(placement);
  return stepPoint(stepStart(previous, lumpedShape(placement)), t * inc.re, t * inc.im);
}

}  // namespace model
