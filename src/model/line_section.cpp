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

Immittance lineTanh(double alphaLe, double betaLe) {
  // tanh(x + jy) = (sinh 2x + j sin 2y) / (cosh 2x + cos 2y), everything divided by cosh^2 x so that long lossy
  // lines cannot overflow. The denominator is taken as 2 (sinh^2 x + cos^2 y) because the sum cosh 2x + cos 2y
  // cancels to nothing near the odd quarter-wave points of a lossless line.
  double th = 0, sech2 = 1;  // tanh x and 1 / cosh^2 x
  if (alphaLe != 0) {
    const double em1 = std::expm1(-2 * std::fabs(alphaLe));  // e^(-2|x|) - 1, precise for small x
    th = std::copysign(-em1 / (2 + em1), alphaLe);
    sech2 = 4 * (1 + em1) / ((2 + em1) * (2 + em1));
  }
  const double sy = std::sin(betaLe), cy = std::cos(betaLe);
  const double inv = 1 / (th * th + cy * cy * sech2);
  return {th * inv, sy * cy * sech2 * inv};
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

Reflection lineStep(const LineSection& s, double le) {
  const LineInput in = transformAlongLine(s.load, lineTanh(s.alpha * le, s.beta * le));
  const Immittance n = scaled(in.n, s.zt), m = in.m;  // the section's input impedance, referred to z0, is n / m
  if (!isStub(s.connection)) return reflectionOfQuotient(n, m);
  // In series: z = previousZ + n / m. Across the chain: y = previousY + m / n.
  if (isSeriesStub(s.connection)) return reflectionOfQuotient(plus(times(s.previousZ, m), n), m);
  return reflectionOfQuotient(n, plus(times(s.previousY, n), m));
}

}  // namespace model
