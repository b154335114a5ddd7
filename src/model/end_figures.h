// The figures of a point of the chart: its impedance, its admittance and the
// weighted squared Q, worked out once for the evaluation (at the nodes of a
// pass, a node a lane) and for the readouts (the point they show).
#pragma once

#include "model/element_steps.h"
#include "model/lanes.h"

namespace model {

// R at Gamma = 1, where the impedance is infinite.
inline constexpr double kOpenCircuitResistance = 1e23;
// G and B of a zero impedance, where the admittance is infinite.
inline constexpr double kShortCircuitAdmittance = 9.99999e-24;

// Impedance in ohm, admittance in siemens and (B / G)^2 qWeight, of one point
// (T = double) or of several at once (T = Lanes). A pure reactance gives a q
// that is not finite; an undefined point (NaN) gives NaN.
template <typename T>
struct EndFiguresOf {
  T r{}, x{}, g{}, b{}, q{};
};
using EndFigures = EndFiguresOf<double>;

// The figures at the point a + jb, inline: a pass with a Q weight works them
// out at every node. A figure that cannot be divided out takes its fixed
// value: Gamma = 1 gives R = kOpenCircuitResistance, X = 0; an impedance of 0
// gives G = B = kShortCircuitAdmittance.
template <typename T>
[[gnu::always_inline]] inline EndFiguresOf<T> endFiguresOf(T a, T b, double z0, double qWeight) {
  const T zero = splat<T>(0);
  const T d = (1 - a) * (1 - a) + b * b;
  const auto open = equal(d, zero);
  const T r = select(open, splat<T>(kOpenCircuitResistance), ((1 - (b * b + a * a)) * z0) / d);
  const T x = select(open, zero, (2 * z0 * b) / d);
  const T m = r * r + x * x;
  const auto shorted = equal(m, zero);
  const T g = select(shorted, splat<T>(kShortCircuitAdmittance), r / m);
  const T bb = select(shorted, splat<T>(kShortCircuitAdmittance), -x / m);
  const T ratio = bb / g;
  return {r, x, g, bb, ratio * ratio * qWeight};
}
[[gnu::always_inline]] inline EndFigures endFigures(Reflection end, double z0, double qWeight) {
  return endFiguresOf(end.re, end.im, z0, qWeight);
}

}  // namespace model
