// The matching networks against textbook closed forms worked out here (the
// L-network and single-stub formulas with the load in ohms, the quarter-wave
// transformer), for loads in every region of the chart; each network built
// and evaluated by the chart itself ends at the centre; the bands against a
// sweep of the built network computed here.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "analysis/match_band.h"
#include "analysis/matching_synthesis.h"
#include "analysis/solution_build.h"
#include "support/app_fixture.h"

namespace {

using analysis::MatchFamily;
using analysis::MatchingNetwork;
using analysis::SynthesisElement;
using Complex = std::complex<double>;

// The chart's reactances and line phases take pi as 3.1415927, so the
// references do too; true angles use the true pi.
constexpr double kChartPi = 3.1415927;
const double kPi = std::acos(-1.0);
constexpr double kZ0 = 50, kF0 = 145, kLightSpeed = 299.792;
const double kOmega = 2 * kChartPi * kF0;                 // Mrad/s
const double kBeta = 2 * kChartPi * kF0 / kLightSpeed;    // rad/m
const double kWavelength = 2 * kPi / kBeta;               // electrical, metre
// A normalised element value below this counts as none (the start sits on
// that element's circle).
constexpr double kNone = 1e-9;

struct Load {
  const char* region;
  Complex gamma;
};
Complex gammaOfNormalised(Complex z) { return (z - 1.0) / (z + 1.0); }

const std::vector<Load> kLoads = {
    {"inside the unit-R circle", gammaOfNormalised({2, 1})},
    {"inside the unit-G circle", gammaOfNormalised({0.2, -0.3})},
    {"outside both, upper half", gammaOfNormalised({0.3, 1.2})},
    {"outside both, lower half", gammaOfNormalised({0.5, -1.5})},
    {"real, above z0", gammaOfNormalised({4, 0})},
    {"real, below z0", gammaOfNormalised({0.25, 0})},
    {"on the unit-R circle", gammaOfNormalised({1, 0.8})},
    {"on the unit-G circle", gammaOfNormalised({0.2, 0.4})},
    {"near the edge", std::polar(0.97, 2.5)},
    {"|gamma| 0.99 at 60 degrees", std::polar(0.99, kPi / 3)},
    {"|gamma| 0.99 on the real axis", {0.99, 0}},
    {"|gamma| 0.99 at 200 degrees", std::polar(0.99, 200 * kPi / 180)},
    {"matched already", {0, 0}},
};

Complex loadOhms(Complex gamma) { return kZ0 * (1.0 + gamma) / (1.0 - gamma); }

// An element of the reference: kind, connection and value as the tables
// hold them.
struct Ref {
  char kind, conn;
  double value, aux = 0;
};

Ref seriesRef(double ohms) {
  return ohms > 0 ? Ref{'L', 'S', ohms / kOmega} : Ref{'C', 'S', -1e6 / (kOmega * ohms)};
}
Ref parallelRef(double siemens) {
  return siemens > 0 ? Ref{'C', 'P', siemens * 1e6 / kOmega} : Ref{'L', 'P', -1 / (kOmega * siemens)};
}

// L networks (Pozar, Microwave Engineering, 5.1), load RL + jXL.
// Series element next to the load, then across: X = +-sqrt(RL (Z0 - RL)) - XL,
// B = +-sqrt((Z0 - RL) / RL) / Z0, for RL < Z0.
std::vector<std::vector<Ref>> seriesThenParallelRefs(Complex zl) {
  const double rl = zl.real(), xl = zl.imag();
  std::vector<std::vector<Ref>> out;
  if (!(1 - rl / kZ0 > kNone)) return out;
  for (const double s : {1.0, -1.0}) {
    const double x = s * std::sqrt(rl * (kZ0 - rl)) - xl, b = s * std::sqrt((kZ0 - rl) / rl) / kZ0;
    if (std::fabs(x / kZ0) < kNone) continue;
    out.push_back({seriesRef(x), parallelRef(b)});
  }
  return out;
}
// Across the load, then series: B = (XL +- sqrt(RL / Z0) sqrt(RL^2 + XL^2 - Z0 RL)) / (RL^2 + XL^2),
// X = 1 / B + XL Z0 / RL - Z0 / (B RL), where RL^2 + XL^2 > Z0 RL.
std::vector<std::vector<Ref>> parallelThenSeriesRefs(Complex zl) {
  const double rl = zl.real(), xl = zl.imag(), m = rl * rl + xl * xl;
  std::vector<std::vector<Ref>> out;
  if (!(m / (kZ0 * rl) - 1 > kNone)) return out;
  for (const double s : {1.0, -1.0}) {
    const double b = (xl + s * std::sqrt(rl / kZ0) * std::sqrt(m - kZ0 * rl)) / m;
    if (std::fabs(b * kZ0) < kNone) continue;
    const double x = 1 / b + xl * kZ0 / rl - kZ0 / (b * rl);
    out.push_back({parallelRef(b), seriesRef(x)});
  }
  return out;
}

// Single shunt stub (Pozar 5.2): t = tan(beta d) = (XL +- sqrt(RL ((Z0 - RL)^2 + XL^2) / Z0)) / (RL - Z0);
// for RL = Z0, t = -XL / (2 Z0) and the quarter wave (t infinite, B = XL / Z0^2).
// B = (RL^2 t - (Z0 - XL t)(XL + Z0 t)) / (Z0 (RL^2 + (XL + Z0 t)^2)); open stub
// beta l = -atan(B Z0), shorted beta l = atan(1 / (B Z0)), each taken into (0, pi].
struct StubRef {
  double line, stub;
};
double inHalfTurn(double angle) {
  while (angle <= 0) angle += kPi;
  while (angle > kPi) angle -= kPi;
  return angle;
}
std::vector<StubRef> stubRefs(Complex zl, bool open) {
  const double rl = zl.real(), xl = zl.imag();
  std::vector<StubRef> out;
  if (std::abs((zl - kZ0) / (zl + kZ0)) < analysis::kMatchedAlready) return out;
  std::vector<std::pair<double, double>> lineAndB;  // beta d, B
  auto susceptance = [&](double t) {
    return (rl * rl * t - (kZ0 - xl * t) * (xl + kZ0 * t)) / (kZ0 * (rl * rl + (xl + kZ0 * t) * (xl + kZ0 * t)));
  };
  auto angleOf = [&](double t) { return t >= 0 ? std::atan(t) : kPi + std::atan(t); };
  if (std::fabs(rl - kZ0) < 1e-9 * kZ0) {
    const double t = -xl / (2 * kZ0);
    lineAndB.push_back({angleOf(t), susceptance(t)});
    lineAndB.push_back({kPi / 2, xl / (kZ0 * kZ0)});
  } else {
    for (const double s : {1.0, -1.0}) {
      const double t = (xl + s * std::sqrt(rl * ((kZ0 - rl) * (kZ0 - rl) + xl * xl) / kZ0)) / (rl - kZ0);
      lineAndB.push_back({angleOf(t), susceptance(t)});
    }
  }
  for (const auto& [bd, b] : lineAndB)
    out.push_back({bd / kBeta, inHalfTurn(open ? -std::atan(b * kZ0) : std::atan(1 / (b * kZ0))) / kBeta});
  return out;
}

// Lengths compared over half a wave: a line of d and one of d + lambda / 2
// are the same at f0 (a load on the unit-G circle may give either).
double halfWaveDistance(double a, double b) {
  const double half = kWavelength / 2;
  double d = std::fmod(std::fabs(a - b), half);
  return std::fmin(d, half - d);
}

std::vector<const MatchingNetwork*> ofFamily(const std::vector<MatchingNetwork>& all, MatchFamily f) {
  std::vector<const MatchingNetwork*> out;
  for (const MatchingNetwork& n : all)
    if (n.family == f) out.push_back(&n);
  return out;
}

bool sameLumped(const MatchingNetwork& n, const std::vector<Ref>& ref) {
  if (n.elements.size() != ref.size()) return false;
  for (std::size_t i = 0; i < ref.size(); ++i) {
    const SynthesisElement& e = n.elements[i];
    if (e.kindCode != ref[i].kind || e.connCode != ref[i].conn) return false;
    if (std::fabs(e.mainValue - ref[i].value) > 1e-9 * std::fabs(ref[i].value)) return false;
  }
  return true;
}

bool sameStub(const MatchingNetwork& n, const StubRef& ref, char stubConn) {
  if (n.elements.size() != 2) return false;
  const SynthesisElement& line = n.elements[0];
  const SynthesisElement& stub = n.elements[1];
  return line.kindCode == 'T' && line.connCode == '0' && stub.kindCode == 'T' && stub.connCode == stubConn &&
         line.auxValue == kZ0 && stub.auxValue == kZ0 && line.velocityFactor == 1 && stub.velocityFactor == 1 &&
         line.attenuationDb == 0 && stub.attenuationDb == 0 &&
         halfWaveDistance(line.mainValue, ref.line) < 1e-9 * kWavelength &&
         halfWaveDistance(stub.mainValue, ref.stub) < 1e-9 * kWavelength;
}

template <typename R, typename Same>
void expectSameSet(const std::vector<const MatchingNetwork*>& got, const std::vector<R>& refs, Same same,
                   const std::string& what) {
  ASSERT_EQ(got.size(), refs.size()) << what;
  for (const R& r : refs) {
    bool found = false;
    for (const MatchingNetwork* n : got) found = found || same(*n, r);
    EXPECT_TRUE(found) << what;
  }
}

analysis::MatchConditions chartConditions() { return {kF0, kZ0, kLightSpeed, kChartPi}; }

// The start as a fixed reflection coefficient on the chart.
void placeStart(App& app, Complex gamma) {
  app.net.nodeTable(0, model::kGammaRe) = gamma.real();
  app.net.nodeTable(0, model::kGammaIm) = gamma.imag();
  app.net.nodeTable(0, model::kDrawnFlag) = 1;
}

TEST(MatchingSynthesis, EveryFamilyAgainstItsClosedForm) {
  for (const Load& load : kLoads) {
    const std::vector<MatchingNetwork> all = analysis::matchingNetworks(load.gamma, chartConditions());
    const Complex zl = loadOhms(load.gamma);
    const std::string what = load.region;
    expectSameSet(ofFamily(all, MatchFamily::SeriesThenParallel), seriesThenParallelRefs(zl), sameLumped,
                  what + ": series then parallel");
    expectSameSet(ofFamily(all, MatchFamily::ParallelThenSeries), parallelThenSeriesRefs(zl), sameLumped,
                  what + ": parallel then series");
    expectSameSet(ofFamily(all, MatchFamily::OpenStub), stubRefs(zl, true),
                  [](const MatchingNetwork& n, const StubRef& r) { return sameStub(n, r, '3'); }, what + ": open stub");
    expectSameSet(ofFamily(all, MatchFamily::ShortedStub), stubRefs(zl, false),
                  [](const MatchingNetwork& n, const StubRef& r) { return sameStub(n, r, '4'); },
                  what + ": shorted stub");
    const std::vector<const MatchingNetwork*> qw = ofFamily(all, MatchFamily::QuarterWave);
    const bool real = load.gamma.imag() == 0 && load.gamma.real() != 0;
    ASSERT_EQ(qw.size(), real ? 1u : 0u) << what;
    if (real) {
      const SynthesisElement& e = qw[0]->elements.at(0);
      EXPECT_EQ(e.connCode, '0') << what;
      EXPECT_NEAR(e.mainValue, kWavelength / 4, 1e-12) << what;
      EXPECT_NEAR(e.auxValue, std::sqrt(zl.real() * kZ0), 1e-9 * kZ0) << what;
    }
  }
}

TEST(MatchingSynthesis, TheChartPutsEveryBuiltNetworkAtTheCentre) {
  testing_support::AppBench bench;
  App& app = bench.app;
  app.net.arcPoints = app.net.arcPointsDrawn = 20;
  for (const Load& load : kLoads) {
    placeStart(app, load.gamma);
    for (const MatchingNetwork& n : analysis::matchingNetworks(load.gamma, chartConditions())) {
      analysis::buildSolution(app, n.elements);
      ASSERT_EQ(app.net.elementCount, static_cast<double>(n.elements.size()));
      const double end = std::hypot(app.net.endGammaRe, app.net.endGammaIm);
      EXPECT_LT(end, 1e-9) << load.region << ", family " << static_cast<int>(n.family);
    }
  }
}

TEST(MatchingSynthesis, NothingForStartsThatCannotBeMatched) {
  for (const Complex g : {Complex(1, 0), Complex(-1, 0), Complex(0, 1), std::polar(1.2, 1.0), Complex(NAN, 0),
                          Complex(0, INFINITY), Complex(0, 0)})
    EXPECT_TRUE(analysis::matchingNetworks(g, chartConditions()).empty()) << g;
  for (const analysis::MatchConditions c : {analysis::MatchConditions{0, kZ0, kLightSpeed, kChartPi},
                                            analysis::MatchConditions{kF0, 0, kLightSpeed, kChartPi},
                                            analysis::MatchConditions{NAN, kZ0, kLightSpeed, kChartPi},
                                            analysis::MatchConditions{kF0, kZ0, 0, kChartPi}})
    EXPECT_TRUE(analysis::matchingNetworks({0.3, 0.2}, c).empty());
}

// The reference sweep: the network's input impedance at f (MHz), element by
// element from the load, with the formulas of the textbook (ohm, siemens).
Complex inputImpedance(const std::vector<SynthesisElement>& elements, Complex zl, double f) {
  const double w = 2 * kChartPi * f, beta = 2 * kChartPi * f / kLightSpeed;
  Complex z = zl;
  const Complex j(0, 1);
  for (const SynthesisElement& e : elements) {
    if (e.kindCode == 'L' && e.connCode == 'S') z += j * w * e.mainValue;
    if (e.kindCode == 'C' && e.connCode == 'S') z += 1.0 / (j * w * e.mainValue * 1e-6);
    if (e.kindCode == 'L' && e.connCode == 'P') z = 1.0 / (1.0 / z + 1.0 / (j * w * e.mainValue));
    if (e.kindCode == 'C' && e.connCode == 'P') z = 1.0 / (1.0 / z + j * w * e.mainValue * 1e-6);
    if (e.kindCode == 'T') {
      const double t = std::tan(beta * e.mainValue), zt = e.auxValue;
      if (e.connCode == '0') z = zt * (z + j * zt * t) / (zt + j * z * t);
      if (e.connCode == '3') z = 1.0 / (1.0 / z + j * t / zt);
      if (e.connCode == '4') z = 1.0 / (1.0 / z + 1.0 / (j * zt * t));
    }
  }
  return z;
}

TEST(MatchingSynthesis, BandsAgreeWithASweepOfTheBuiltNetwork) {
  testing_support::AppBench bench;
  App& app = bench.app;
  for (const Complex zn : {Complex(0.2, 0), Complex(0.3, 1.2), Complex(2, 1)}) {
    const Complex gamma = gammaOfNormalised(zn), zl = zn * kZ0;
    placeStart(app, gamma);
    for (const MatchingNetwork& n : analysis::matchingNetworks(gamma, chartConditions())) {
      const analysis::MatchBand band = analysis::matchBand(app, n.elements);
      ASSERT_TRUE(band.found);
      // The sweep: uniform steps from f0 outwards until the SWR passes 2.
      constexpr double kStep = 0.001;  // MHz
      auto swrAt = [&](double f) {
        const double g = std::abs((inputImpedance(n.elements, zl, f) - kZ0) / (inputImpedance(n.elements, zl, f) + kZ0));
        return (1 + g) / (1 - g);
      };
      double high = kF0, low = kF0;
      while (high < kF0 * analysis::kBandReach && swrAt(high + kStep) <= 2) high += kStep;
      while (low > kF0 / analysis::kBandReach && swrAt(low - kStep) <= 2) low -= kStep;
      const std::string what = zn.real() == 0.2 ? "0.2" : zn.real() == 0.3 ? "0.3+1.2j" : "2+j";
      EXPECT_FALSE(band.lowOpen || band.highOpen) << what;
      EXPECT_NEAR(band.highMHz, high + kStep / 2, kStep) << what << " family " << static_cast<int>(n.family);
      EXPECT_NEAR(band.lowMHz, low - kStep / 2, kStep) << what << " family " << static_cast<int>(n.family);
    }
  }
}

}  // namespace
