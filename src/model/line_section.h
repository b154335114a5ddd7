// Transmission-line sections: the transform of an impedance along a possibly
// lossy line, and the points of a section in cascade or used as a stub.
#pragma once

#include <cmath>

#include "model/element_steps.h"
#include "model/lanes.h"

namespace model {

// Connection digits "0".."4"; any other character is a section in cascade.
enum class LineConnection { Cascade, SeriesOpenStub, SeriesShortStub, ParallelOpenStub, ParallelShortStub };
LineConnection lineConnection(double connCode);

// What tanh((alpha + j beta) le) is made of at one point: tanh and
// 1 / cosh^2 of the loss alpha le, sine and cosine of the angle beta le. For
// one section (T = double) or for a section of several networks at once
// (T = Lanes, a network a lane), as the types below.
template <typename T>
struct LinePhaseOf {
  T th = splat<T>(0), sech2 = splat<T>(1), sin = splat<T>(0), cos = splat<T>(1);
};
using LinePhase = LinePhaseOf<double>;
LinePhase linePhase(double alphaLe, double betaLe);

// T = tanh((alpha + j beta) le), given alpha le in nepers and beta le in
// radians. Finite for every finite input, also at the odd quarter-wave points
// of a lossless line.
Immittance lineTanh(const LinePhase& p);
inline Immittance lineTanh(double alphaLe, double betaLe) { return lineTanh(linePhase(alphaLe, betaLe)); }

// The input impedance of a line whose tanh(gamma le) is T, loaded with zl,
// both normalised to the line impedance: n / m with n = zl + T and
// m = 1 + zl T. The quotient is left to the caller, which folds it into the
// one division that gives the point's reflection coefficient.
struct LineInput {
  Immittance n;
  Immittance m;
};
LineInput transformAlongLine(Immittance zl, Immittance t);

// The values of a "T" element as the element tables hold them.
template <typename T>
struct LineElementOf {
  T length{};          // metre
  T lineImpedance{};   // Zt, ohm
  T velocityFactor{};
  T attenuationDb{};   // dB per metre
  double connCode = 0;
};
using LineElement = LineElementOf<double>;

// What every section of a pass shares: z0 and the phase constant of the
// frequency, beta = 2 pi / lambda with the free-space wavelength lambda =
// lightSpeed / f0 (radians per metre).
template <typename T>
struct LineConditionsOf {
  double z0 = 0;  // ohm
  T beta{};       // radians per metre
};
using LineConditions = LineConditionsOf<double>;
inline LineConditions lineConditions(double f0, double z0, double lightSpeed, double piValue) {
  const double lambda = lightSpeed / f0;
  return {z0, 2 * piValue / lambda};
}

// A section prepared once for a pass: nothing in it depends on the chain.
template <typename T>
struct LineSectionOf {
  LineConnection connection = LineConnection::Cascade;
  T length{};
  T velocityFactor{};
  T alpha{};                 // nepers per metre of effective length
  T beta{};                  // radians per metre of effective length
  T zt{};                    // line impedance / z0
  ImmittanceOf<T> stubLoad;  // a stub's far end, normalised to the line
  StepShapeOf<T> shape{};    // how the section's factor acts on the chain
};
using LineSection = LineSectionOf<double>;
template <typename T>
LineSectionOf<T> prepareLineSectionOf(const LineElementOf<T>& e, const LineConditionsOf<T>& c);
inline LineSection prepareLineSection(const LineElement& e, const LineConditions& c) {
  return prepareLineSectionOf(e, c);
}

// Effective length at point j of `points`: the physical length reached,
// divided by the velocity factor.
template <typename T>
inline T effectiveLength(const LineSectionOf<T>& s, double j, double points) {
  return s.length * j / (points * s.velocityFactor);
}

// The section's factor of the chain step (see StepShape) at one phase of the
// line: T itself in cascade, the stub's own input impedance (in series) or
// admittance (across the chain), normalised to z0. lineFactorOf takes the
// parts of the phase, for one point (T = double) or for several at once.
template <typename T>
using Factor = ImmittanceOf<T>;
template <typename S, typename T>
Factor<T> lineFactorOf(const LineSectionOf<S>& s, T th, T sech2, T sin, T cos);
// The same in two parts: T of the phase, and the stub's factor from T (for
// a stub only).
template <typename T>
Factor<T> lineTanhOf(T th, T sech2, T sin, T cos);
template <typename S, typename T>
Factor<T> stubFactorOf(const LineSectionOf<S>& s, Factor<T> t);
inline bool isStubSection(LineConnection c) { return c != LineConnection::Cascade; }
Immittance lineFactor(const LineSection& s, const LinePhase& p);

// The reflection coefficient after the section at one phase of the line and
// at effective length le, from the previous point.
Reflection lineStepAt(Reflection previous, const LineSection& s, const LinePhase& p);
inline Reflection lineStep(Reflection previous, const LineSection& s, double le) {
  return lineStepAt(previous, s, linePhase(s.alpha * le, s.beta * le));
}

// The phases of the points j = 1, 2, ... of a section of `points` points, in
// order. From one point to the next the angle and the loss grow by the same
// amount, so the sine, cosine and exponential of a point follow from the last
// one by a rotation and a product instead of calls of the library functions;
// over 100 points this drifts from the direct values by about 1e-14. For
// several networks at once (T = Lanes) the section must be lossy in all of
// them or in none.
template <typename T>
class LineTraceOf {
 public:
  LineTraceOf(const LineSectionOf<T>& s, double points);
  LinePhaseOf<T> next();
  // The next phases of one section, a point a lane (V = Lanes or Lanes4),
  // part by part.
  template <typename V>
  void nextLanes(V& th, V& sech2, V& sin, V& cos);

 private:
  void advance();

  bool lossy_;
  T sign_;                       // +1 or -1: the sign of the loss alpha le
  T stepCos_, stepSin_, stepEm1_;  // one step: rotation, e^(-2|loss|) - 1
  T cos_ = splat<T>(1), sin_ = splat<T>(0), em1_ = splat<T>(0);  // at the current point
};
using LineTrace = LineTraceOf<double>;

// The bodies, inline: every point of every line goes through them.

namespace line_detail {

inline constexpr double kDbPerNeper = 8.68589;

inline bool isOpenStub(LineConnection c) {
  return c == LineConnection::SeriesOpenStub || c == LineConnection::ParallelOpenStub;
}
inline bool isSeriesStub(LineConnection c) {
  return c == LineConnection::SeriesOpenStub || c == LineConnection::SeriesShortStub;
}

inline Immittance scaled(Immittance z, double k) { return {z.re * k, z.im * k}; }

}  // namespace line_detail

inline LineConnection lineConnection(double connCode) {
  if (connCode == '1') return LineConnection::SeriesOpenStub;
  if (connCode == '2') return LineConnection::SeriesShortStub;
  if (connCode == '3') return LineConnection::ParallelOpenStub;
  if (connCode == '4') return LineConnection::ParallelShortStub;
  return LineConnection::Cascade;
}

namespace line_detail {

// tanh x and 1 / cosh^2 x from em1 = e^(-2|x|) - 1, precise for small x;
// th takes the sign of x, given as +1 or -1. For one point (T = double) or
// for several at once.
template <typename T, typename S>
inline void lossOf(T em1, S sign, T& th, T& sech2) {
  const T inv = 1 / (2 + em1);
  th = (-em1 * inv) * sign;
  sech2 = 4 * (1 + em1) * inv * inv;
}
inline void setLoss(LinePhase& p, double em1, double x) { lossOf(em1, std::copysign(1.0, x), p.th, p.sech2); }

}  // namespace line_detail

inline LinePhase linePhase(double alphaLe, double betaLe) {
  LinePhase p;
  if (alphaLe != 0) line_detail::setLoss(p, std::expm1(-2 * std::fabs(alphaLe)), alphaLe);
  p.sin = std::sin(betaLe);
  p.cos = std::cos(betaLe);
  return p;
}

inline Immittance lineTanh(const LinePhase& p) {
  return lineTanhOf(p.th, p.sech2, p.sin, p.cos);
}

inline LineInput transformAlongLine(Immittance zl, Immittance t) {
  const double p = zl.re, q = zl.im;
  return {{t.re + p, t.im + q}, {1 + t.re * p - t.im * q, t.re * q + t.im * p}};
}

template <typename T>
inline LineSectionOf<T> prepareLineSectionOf(const LineElementOf<T>& e, const LineConditionsOf<T>& c) {
  const LineConnection connection = lineConnection(e.connCode);
  const T alpha = e.attenuationDb / line_detail::kDbPerNeper;
  const T zt = e.lineImpedance / c.z0;
  const T beta = c.beta;
  if (!isStubSection(connection)) return {connection, e.length, e.velocityFactor, alpha, beta, zt, {}, lineShapeOf(zt)};
  // The far end as the edge of the chart moved inside: about 2e12 open, 5e-13 shorted.
  static constexpr Immittance kOpenEnd = impedanceOf({1 - kEdgeOffset, 0}), kShortEnd = impedanceOf({-1 + kEdgeOffset, 0});
  const Immittance farEnd = line_detail::isOpenStub(connection) ? kOpenEnd : kShortEnd;
  return {connection, e.length, e.velocityFactor, alpha, beta, zt, {farEnd.re / zt, farEnd.im / zt},
          shapeOf<T>(line_detail::isSeriesStub(connection) ? kSeriesShape : kParallelShape)};
}

// tanh(x + jy) from tanh x, 1 / cosh^2 x, sin y and cos y. tanh(x + jy) =
// (sinh 2x + j sin 2y) / (cosh 2x + cos 2y), everything divided by cosh^2 x so
// that long lossy lines cannot overflow. The denominator is taken as
// 2 (sinh^2 x + cos^2 y) because the sum cosh 2x + cos 2y cancels to nothing
// near the odd quarter-wave points of a lossless line.
template <typename T>
inline Factor<T> lineTanhOf(T th, T sech2, T sin, T cos) {
  const T inv = 1 / (th * th + cos * cos * sech2);
  return {th * inv, sin * cos * sech2 * inv};
}

template <typename S, typename T>
inline Factor<T> stubFactorOf(const LineSectionOf<S>& s, Factor<T> t) {
  // The stub's input impedance, referred to z0, is n / m with n = zt (zl + T) and m = 1 + zl T (see
  // transformAlongLine); its admittance m / n.
  const S p = s.stubLoad.re, q = s.stubLoad.im;
  const T nr = (t.re + p) * s.zt, ni = (t.im + q) * s.zt;
  const T mr = 1 + t.re * p - t.im * q, mi = t.re * q + t.im * p;
  const bool series = line_detail::isSeriesStub(s.connection);
  const T ar = series ? nr : mr, ai = series ? ni : mi, br = series ? mr : nr, bi = series ? mi : ni;
  const T inv = 1 / (br * br + bi * bi);
  return {(ar * br + ai * bi) * inv, (ai * br - ar * bi) * inv};
}

template <typename S, typename T>
inline Factor<T> lineFactorOf(const LineSectionOf<S>& s, T th, T sech2, T sin, T cos) {
  const Factor<T> t = lineTanhOf(th, sech2, sin, cos);
  return isStubSection(s.connection) ? stubFactorOf(s, t) : t;
}

inline Immittance lineFactor(const LineSection& s, const LinePhase& p) {
  return lineFactorOf(s, p.th, p.sech2, p.sin, p.cos);
}

inline Reflection lineStepAt(Reflection previous, const LineSection& s, const LinePhase& p) {
  const Immittance w = lineFactor(s, p);
  return stepPoint(stepStart(previous, s.shape), w.re, w.im);
}

template <typename T>
inline LineTraceOf<T>::LineTraceOf(const LineSectionOf<T>& s, double points)
    : lossy_(allLanes(notEqual(s.alpha, splat<T>(0)))) {
  const T le = effectiveLength(s, 1, points);
  // The loss is alpha le, whose sign is that of the attenuation times the length and the velocity factor: a
  // negative length de-embeds a lossy cable and gains what the cable loses.
  sign_ = eachLane(s.alpha * le, [](double v) { return std::copysign(1.0, v); });
  const T angle = s.beta * le;
  stepCos_ = eachLane(angle, [](double v) { return std::cos(v); });
  stepSin_ = eachLane(angle, [](double v) { return std::sin(v); });
  stepEm1_ = lossy_ ? eachLane(s.alpha * le, [](double v) { return std::expm1(-2 * std::fabs(v)); }) : splat<T>(0);
}

template <typename T>
inline void LineTraceOf<T>::advance() {
  const T c = cos_ * stepCos_ - sin_ * stepSin_;
  sin_ = sin_ * stepCos_ + cos_ * stepSin_;
  cos_ = c;
  // e^(-2|x| (j + 1)) - 1 from e^(-2|x| j) - 1 without losing the small ones.
  if (lossy_) em1_ = em1_ + stepEm1_ + em1_ * stepEm1_;
}

template <typename T>
inline LinePhaseOf<T> LineTraceOf<T>::next() {
  advance();
  LinePhaseOf<T> p;
  p.sin = sin_;
  p.cos = cos_;
  if (lossy_) line_detail::lossOf(em1_, sign_, p.th, p.sech2);
  return p;
}

template <typename T>
template <typename V>
inline void LineTraceOf<T>::nextLanes(V& th, V& sech2, V& sin, V& cos) {
  double c[kLaneCount<V>], s[kLaneCount<V>], e[kLaneCount<V>];
#pragma GCC unroll 4
  for (int i = 0; i < kLaneCount<V>; ++i) {
    advance();
    c[i] = cos_;
    s[i] = sin_;
    e[i] = em1_;
  }
  cos = lanesFrom<V>(c);
  sin = lanesFrom<V>(s);
  th = splat<V>(0);
  sech2 = splat<V>(1);
  if (lossy_) line_detail::lossOf(lanesFrom<V>(e), sign_, th, sech2);
}

}  // namespace model
