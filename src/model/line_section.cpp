// The line transform and the line step for sections in cascade and stubs.
#include "model/line_section.h"

#include <cmath>

namespace model {

namespace {

constexpr double kDbPerNeper = 8.68589;

bool isStub(LineConnection c) { return c != LineConnection::Cascade; }
bool isOpenStub(LineConnection c) {
  return c == LineConnection::SeriesOpenStub || c == LineConnection::ParallelOpenStub;
}
bool isSeriesStub(LineConnection c) {
  return c == LineConnection::SeriesOpenStub || c == LineConnection::SeriesShortStub;
}

Immittance scaled(Immittance z, double k) { return {z.re * k, z.im * k}; }
Immittance plus(Immittance a, Immittance b) { return {a.re + b.re, a.im + b.im}; }
Immittance times(Immittance a, Immittance b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }

// The reflection coefficient of the impedance p / q: Gamma = (p - q) / (p + q).
// An admittance p / q is the impedance q / p.
Reflection reflectionOfQuotient(Immittance p, Immittance q) {
  const double ur = p.re - q.re, ui = p.im - q.im, vr = p.re + q.re, vi = p.im + q.im;
  const double inv = 1 / (vr * vr + vi * vi);
  return {(ur * vr + ui * vi) * inv, (ui * vr - ur * vi) * inv};
}

}  // namespace

LineConnection lineConnection(double connCode) {
  if (connCode == '1') return LineConnection::SeriesOpenStub;
  if (connCode == '2') return LineConnection::SeriesShortStub;
  if (connCode == '3') return LineConnection::ParallelOpenStub;
  if (connCode == '4') return LineConnection::ParallelShortStub;
  return LineConnection::Cascade;
}

namespace {

// tanh x and 1 / cosh^2 x from em1 = e^(-2|x|) - 1, precise for small x.
void setLoss(LinePhase& p, double em1, double sign) {
  const double inv = 1 / (2 + em1);
  p.th = std::copysign(-em1 * inv, sign);
  p.sech2 = 4 * (1 + em1) * inv * inv;
}

}  // namespace

LinePhase linePhase(double alphaLe, double betaLe) {
  LinePhase p;
  if (alphaLe != 0) setLoss(p, std::expm1(-2 * std::fabs(alphaLe)), alphaLe);
  p.sin = std::sin(betaLe);
  p.cos = std::cos(betaLe);
  return p;
}

Immittance lineTanh(const LinePhase& p) {
  // tanh(x + jy) = (sinh 2x + j sin 2y) / (cosh 2x + cos 2y), everything divided by cosh^2 x so that long lossy
  // lines cannot overflow. The denominator is taken as 2 (sinh^2 x + cos^2 y) because the sum cosh 2x + cos 2y
  // cancels to nothing near the odd quarter-wave points of a lossless line.
  const double inv = 1 / (p.th * p.th + p.cos * p.cos * p.sech2);
  return {p.th * inv, p.sin * p.cos * p.sech2 * inv};
}

LineInput transformAlongLine(Immittance zl, Immittance t) {
  const double p = zl.re, q = zl.im;
  return {{t.re + p, t.im + q}, {1 + t.re * p - t.im * q, t.re * q + t.im * p}};
}

LineSection prepareLineSection(Reflection previous, const LineElement& e, const LineConditions& c) {
  LineSection s;
  s.connection = lineConnection(e.connCode);
  s.length = e.length;
  s.velocityFactor = e.velocityFactor;
  const double lambda = c.lightSpeed / c.f0;
  s.beta = 2 * c.piValue / lambda;
  s.alpha = e.attenuationDb / kDbPerNeper;
  s.zt = e.lineImpedance / c.z0;
  s.previousZ = impedanceOf(previous);
  s.previousY = inverse(s.previousZ);
  const Immittance farEnd = isStub(s.connection)
                                ? impedanceOf({isOpenStub(s.connection) ? 1 - kEdgeOffset : -1 + kEdgeOffset, 0})
                                : s.previousZ;
  s.load = {farEnd.re / s.zt, farEnd.im / s.zt};
  return s;
}

Reflection lineStepAt(const LineSection& s, const LinePhase& p) {
  const LineInput in = transformAlongLine(s.load, lineTanh(p));
  const Immittance n = scaled(in.n, s.zt), m = in.m;  // the section's input impedance, referred to z0, is n / m
  if (!isStub(s.connection)) return reflectionOfQuotient(n, m);
  // In series: z = previousZ + n / m. Across the chain: y = previousY + m / n.
  if (isSeriesStub(s.connection)) return reflectionOfQuotient(plus(times(s.previousZ, m), n), m);
  return reflectionOfQuotient(n, plus(times(s.previousY, n), m));
}

LineTrace::LineTrace(const LineSection& s, double points) : s_(s), lossy_(s.alpha != 0) {
  const double le = effectiveLength(s, 1, points);
  // The loss is alpha le, whose sign is that of the attenuation times the length and the velocity factor: a
  // negative length de-embeds a lossy cable and gains what the cable loses.
  sign_ = s.alpha * le;
  const double angle = s.beta * le;
  stepCos_ = std::cos(angle);
  stepSin_ = std::sin(angle);
  stepEm1_ = lossy_ ? std::expm1(-2 * std::fabs(s.alpha * le)) : 0;
}

Reflection LineTrace::next() {
  const double c = cos_ * stepCos_ - sin_ * stepSin_;
  sin_ = sin_ * stepCos_ + cos_ * stepSin_;
  cos_ = c;
  LinePhase p;
  p.sin = sin_;
  p.cos = cos_;
  if (lossy_) {
    // e^(-2|x| (j + 1)) - 1 from e^(-2|x| j) - 1 without losing the small ones.
    em1_ = em1_ + stepEm1_ + em1_ * stepEm1_;
    setLoss(p, em1_, sign_);
  }
  return lineStepAt(s_, p);
}

}  // namespace model
