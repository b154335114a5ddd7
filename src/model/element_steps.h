// The pure steps of the chain for lumped elements: conversions between the
// reflection coefficient, the impedance and the admittance (all normalised to
// z0), and the series and parallel steps of Z, L and C elements.
#pragma once

#include <cmath>

#include "model/network.h"

namespace model {

// A reflection coefficient referred to z0.
struct Reflection {
  double re = 0;
  double im = 0;
};

// An impedance or an admittance, normalised to z0 or to a line impedance.
struct Immittance {
  double re = 0;
  double im = 0;
};

// How far an exact open or short circuit is moved inside the chart so that it
// has a finite impedance (about 2e12 for the open, 5e-13 for the short).
inline constexpr double kEdgeOffset = 1e-12;

// Gamma = +1 becomes 1 - 1e-12, Gamma = -1 becomes -1 + 1e-12 (real part
// only). Inline, with the small checks below: every element of every pass
// goes through them.
inline Reflection offChartEdge(Reflection g) {
  if (g.re == 1) g.re = 1 - kEdgeOffset;
  if (g.re == -1) g.re = -1 + kEdgeOffset;
  return g;
}

// The conversions are inline, with one division each: every arc point goes
// through one or more of them.

// z = (1 + Gamma) / (1 - Gamma).
inline Immittance impedanceOf(Reflection g) {
  const double inv = 1 / (g.im * g.im + (1 - g.re) * (1 - g.re));
  return {(1 - g.re * g.re - g.im * g.im) * inv, 2 * g.im * inv};
}

// Gamma = (z - 1) / (z + 1).
inline Reflection reflectionOfImpedance(Immittance z) {
  const double inv = 1 / ((1 + z.re) * (1 + z.re) + z.im * z.im);
  return {(z.re * z.re + z.im * z.im - 1) * inv, 2 * z.im * inv};
}

// Gamma = (1 - y) / (1 + y).
inline Reflection reflectionOfAdmittance(Immittance y) {
  const double inv = 1 / ((1 + y.re) * (1 + y.re) + y.im * y.im);
  return {(1 - y.re * y.re - y.im * y.im) * inv, -2 * y.im * inv};
}

// 1 / (u + jv).
inline Immittance inverse(Immittance z) {
  const double inv = 1 / (z.re * z.re + z.im * z.im);
  return {z.re * inv, -z.im * inv};
}

// The values of a Z, L or C element: R and X in ohm for Z, microhenry for L,
// picofarad for C. Any other kind adds nothing.
struct LumpedElement {
  double kindCode = 0;
  double mainValue = 0;
  double auxValue = 0;
};

enum class Placement { Series, Parallel };

struct StepConditions {
  double f0 = 0;       // MHz
  double z0 = 0;       // ohm
  double piValue = 0;  // the program's stored pi
};

// A Z, L or C element prepared once for tracing from a fixed previous point:
// that point as an impedance (series) or admittance (parallel), and what the
// element adds to it at its full value. An element grows linearly with the
// fraction t of its value, so the point at t adds t times that increment.
struct LumpedStep {
  Placement placement = Placement::Series;
  Immittance previous;
  Immittance increment;
};

// An element whose increment is infinite (a series C of 0, a parallel L of 0,
// a parallel Z of 0 ohm) is at its physical limit at every fraction of its
// value: in series an open circuit, Gamma = +1; across the chain a short
// circuit, Gamma = -1. This is where the step's own formulas go as the
// increment grows. False for a finite increment and for one that is not a
// number at all.
inline bool atPhysicalLimit(const LumpedStep& s) {
  const double re = s.increment.re, im = s.increment.im;
  if (std::isnan(re) || std::isnan(im)) return false;
  return std::isinf(re) || std::isinf(im);
}
inline Reflection physicalLimit(const LumpedStep& s) { return {s.placement == Placement::Series ? 1.0 : -1.0, 0}; }

// The reflection coefficient at the fraction t of the element's value.
inline Reflection lumpedPoint(const LumpedStep& s, double t) {
  const Immittance sum{s.previous.re + t * s.increment.re, s.previous.im + t * s.increment.im};
  return s.placement == Placement::Series ? reflectionOfImpedance(sum) : reflectionOfAdmittance(sum);
}

// The series and parallel increments of Z, L and C elements, inline: every
// element of every pass is prepared through them.
namespace detail {

// The admittance of a Z element standing in for a zero part.
inline constexpr double kTinyAdmittance = 1e-35;
// MHz times pF to the unit of the other factors.
inline constexpr double kMegaPico = 1e-6;

// Normalised impedance added in series: (dr, dx) at t = 1.
inline Immittance seriesIncrement(const LumpedElement& e, const StepConditions& c) {
  const double pi = c.piValue, f = c.f0;
  if (e.kindCode == kKindZ) return {e.mainValue / c.z0, e.auxValue / c.z0};
  if (e.kindCode == kKindL) return {0, 2 * pi * f * e.mainValue / c.z0};
  if (e.kindCode == kKindC) return {0, -1 / (2 * pi * f * e.mainValue * kMegaPico * c.z0)};
  return {};
}

// Normalised admittance added across the chain: (dg, db) at t = 1.
inline Immittance parallelIncrement(const LumpedElement& e, const StepConditions& c) {
  const double pi = c.piValue, f = c.f0;
  if (e.kindCode == kKindZ) {
    const double r = e.mainValue, x = e.auxValue, w = r * r + x * x;
    const double ge = r != 0 ? r / w : kTinyAdmittance;
    const double be = x != 0 ? -x / w : kTinyAdmittance;
    return {c.z0 * ge, c.z0 * be};
  }
  if (e.kindCode == kKindC) return {0, 2 * pi * f * e.mainValue * kMegaPico * c.z0};
  if (e.kindCode == kKindL) return {0, -c.z0 / (2 * pi * f * e.mainValue)};
  return {};
}

}  // namespace detail

// A Z element across the chain with R = 0 or X = 0 uses 1e-35 S for the
// missing part, so R = X = 0 is an open element, not a short. An L or C of 0
// where it divides gives an infinite increment (see physicalLimit).
inline LumpedStep prepareLumpedStep(Reflection previous, const LumpedElement& e, Placement placement,
                                    const StepConditions& c) {
  const Immittance z = impedanceOf(previous);
  if (placement == Placement::Series) return {placement, z, detail::seriesIncrement(e, c)};
  return {placement, inverse(z), detail::parallelIncrement(e, c)};
}

}  // namespace model
