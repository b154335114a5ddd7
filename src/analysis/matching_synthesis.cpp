// The matching networks in closed form.
#include "analysis/matching_synthesis.h"

#include <cmath>
#include <initializer_list>
#include <optional>

#include "state/network.h"

namespace analysis {

namespace {

// MHz times pF to the unit of the other factors, as the element steps take it.
constexpr double kMegaPico = 1e-6;
constexpr double kLineConnCascade = '0', kLineConnOpenParallel = '3', kLineConnShortParallel = '4';
// The angles of the line phases are true angles; only the phase constant
// carries the stored pi.
constexpr double kTruePi = 3.14159265358979323846;

// A normalised reactance or susceptance below this is none: the start is on
// the circle the element would bring it to, and the network is not of the
// family (one element less would do).
constexpr double kNoElement = 1e-9;

bool usable(const MatchConditions& c) {
  return std::isfinite(c.f0) && c.f0 > 0 && std::isfinite(c.z0) && c.z0 > 0 && std::isfinite(c.lightSpeed) &&
         c.lightSpeed > 0 && std::isfinite(c.piValue) && c.piValue > 0;
}

bool buildable(double v) { return std::isfinite(v) && v > 0; }

// 2 pi f with the stored pi, as every reactance of the chart has it.
double omega(const MatchConditions& c) { return 2 * c.piValue * c.f0; }

// The element that adds the normalised reactance x in series: an inductor
// for x > 0, a capacitor for x < 0; nothing for 0 or a value not finite.
std::optional<SynthesisElement> seriesElement(double x, const MatchConditions& c) {
  SynthesisElement e;
  e.connCode = model::kConnSeries;
  if (x > 0) {
    e.kindCode = model::kKindL;
    e.mainValue = x * c.z0 / omega(c);
  } else {
    e.kindCode = model::kKindC;
    e.mainValue = -1 / (omega(c) * kMegaPico * c.z0 * x);
  }
  if (!buildable(e.mainValue)) return std::nullopt;
  return e;
}

// The element that adds the normalised susceptance b across the chain: a
// capacitor for b > 0, an inductor for b < 0.
std::optional<SynthesisElement> parallelElement(double b, const MatchConditions& c) {
  SynthesisElement e;
  e.connCode = model::kConnParallel;
  if (b > 0) {
    e.kindCode = model::kKindC;
    e.mainValue = b / (omega(c) * kMegaPico * c.z0);
  } else {
    e.kindCode = model::kKindL;
    e.mainValue = -c.z0 / (omega(c) * b);
  }
  if (!buildable(e.mainValue)) return std::nullopt;
  return e;
}

// A lossless line at velocity factor 1 of impedance zt (ohm) and length
// `metre`, connected by `connCode`.
std::optional<SynthesisElement> line(double metre, double zt, double connCode) {
  if (!(std::isfinite(metre) && metre >= 0) || !buildable(zt)) return std::nullopt;
  SynthesisElement e;
  e.kindCode = model::kKindT;
  e.connCode = connCode;
  e.mainValue = metre;
  e.auxValue = zt;
  e.velocityFactor = 1;
  return e;
}

// The phase constant the chart gives a line at f0 (radians per metre).
double phaseConstant(const MatchConditions& c) { return 2 * c.piValue / (c.lightSpeed / c.f0); }

// The length of a line whose phase beta l is `angle` taken in [0, pi) or
// (0, pi] (`positive`): one length of each stub the same angle gives.
double lengthOfAngle(double angle, double beta, bool positive) {
  double a = std::fmod(angle, kTruePi);
  if (a < 0 || (positive && a == 0)) a += kTruePi;
  return a / beta;
}

void addIfBuilt(std::vector<MatchingNetwork>& out, MatchFamily family, double nodeQ,
                std::initializer_list<std::optional<SynthesisElement>> elements) {
  MatchingNetwork n{family, {}, nodeQ};
  for (const std::optional<SynthesisElement>& e : elements) {
    if (!e) return;
    n.elements.push_back(*e);
  }
  out.push_back(n);
}

// Series element then parallel element, counted from the start z = r + jx:
// the series reactance brings the point onto the unit-G circle, where
// r / (r^2 + X^2) = 1, so X = +-sqrt(r (1 - r)), there when r < 1; the
// parallel susceptance X / r then cancels the admittance's imaginary part.
void seriesThenParallel(std::complex<double> z, const MatchConditions& c, std::vector<MatchingNetwork>& out) {
  const double r = z.real(), x = z.imag();
  if (!(r < 1 - kNoElement)) return;
  for (const double sign : {+1.0, -1.0}) {
    const double X = sign * std::sqrt(r * (1 - r));
    if (std::fabs(X - x) < kNoElement) continue;
    addIfBuilt(out, MatchFamily::SeriesThenParallel, std::fabs(X) / r,
               {seriesElement(X - x, c), parallelElement(X / r, c)});
  }
}

// The dual: with y = g + jb the parallel susceptance brings the point onto
// the unit-R circle, B = +-sqrt(g (1 - g)), the series reactance B / g then
// cancels the impedance's imaginary part.
void parallelThenSeries(std::complex<double> z, const MatchConditions& c, std::vector<MatchingNetwork>& out) {
  const std::complex<double> y = 1.0 / z;
  const double g = y.real(), b = y.imag();
  if (!(g < 1 - kNoElement)) return;
  for (const double sign : {+1.0, -1.0}) {
    const double B = sign * std::sqrt(g * (1 - g));
    if (std::fabs(B - b) < kNoElement) continue;
    addIfBuilt(out, MatchFamily::ParallelThenSeries, std::fabs(B) / g,
               {parallelElement(B - b, c), seriesElement(B / g, c)});
  }
}

// A line of z0 turns the reflection coefficient rho e^(j theta) clockwise by
// 2 beta d. It meets the unit-G circle, |Gamma + 1/2| = 1/2, where
// cos theta' = -rho: at theta' = +-acos(-rho). There the admittance is
// 1 + jb', and a stub of susceptance -b' across the chain matches: an open
// stub with tan(beta l) = -b', a shorted one with -cot(beta l) = -b'.
void singleStubs(std::complex<double> gamma, const MatchConditions& c, std::vector<MatchingNetwork>& out) {
  const double rho = std::abs(gamma), theta = std::arg(gamma);
  const double beta = phaseConstant(c);
  struct Position {
    double length;
    double stubSusceptance;
    double q;
  };
  std::vector<Position> positions;
  for (const double sign : {+1.0, -1.0}) {
    const double target = sign * std::acos(-rho);
    double turn = std::fmod(theta - target, 2 * kTruePi);
    if (turn < 0) turn += 2 * kTruePi;
    // A start on the unit-G circle needs no line (not one of half a wave).
    if (2 * kTruePi - turn < kNoElement) turn = 0;
    const std::complex<double> at = std::polar(rho, target);
    const std::complex<double> y = (1.0 - at) / (1.0 + at);
    positions.push_back({turn / (2 * beta), -y.imag(), std::fabs(y.imag())});
  }
  for (const Position& p : positions)
    addIfBuilt(out, MatchFamily::OpenStub, p.q,
               {line(p.length, c.z0, kLineConnCascade),
                line(lengthOfAngle(std::atan(p.stubSusceptance), beta, true), c.z0, kLineConnOpenParallel)});
  for (const Position& p : positions)
    addIfBuilt(out, MatchFamily::ShortedStub, p.q,
               {line(p.length, c.z0, kLineConnCascade),
                line(lengthOfAngle(kTruePi / 2 + std::atan(p.stubSusceptance), beta, true), c.z0,
                     kLineConnShortParallel)});
}

// A real start R: a quarter wave of line impedance sqrt(R z0).
void quarterWave(std::complex<double> z, const MatchConditions& c, std::vector<MatchingNetwork>& out) {
  if (z.imag() != 0) return;
  const double beta = phaseConstant(c);
  addIfBuilt(out, MatchFamily::QuarterWave, std::nan(""),
             {line(kTruePi / 2 / beta, std::sqrt(z.real()) * c.z0, kLineConnCascade)});
}

}  // namespace

std::vector<MatchingNetwork> matchingNetworks(std::complex<double> start, const MatchConditions& c) {
  std::vector<MatchingNetwork> out;
  const double a = start.real(), b = start.imag();
  if (!usable(c) || !std::isfinite(a) || !std::isfinite(b)) return out;
  const double rho = std::abs(start);
  if (!(rho < 1) || rho < kMatchedAlready) return out;
  // The start as the chart takes a reflection coefficient to an impedance.
  const double e = b * b + (1 - a) * (1 - a);
  const std::complex<double> z{(1 - a * a - b * b) / e, 2 * b / e};
  seriesThenParallel(z, c, out);
  parallelThenSeries(z, c, out);
  singleStubs(start, c, out);
  quarterWave(z, c, out);
  return out;
}

}  // namespace analysis
