// The series and parallel steps of Z, L and C elements, checked against the
// same circuits worked out with std::complex impedances and admittances.
#include "model/element_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "state/network.h"

namespace model {
namespace {

using Complex = std::complex<double>;

constexpr double kPi = 3.1415927;  // the program's stored pi sets its frequency scale
// Frequency in MHz, reference impedance in ohm and pi. Passing kPi matters: it differs from the
// exact pi by about 5e-8, which would exceed the 1e-12 tolerances if the two sides used different
// values.
const StepConditions kAt145{145, 50, kPi};

Complex toComplex(Reflection g) { return {g.re, g.im}; }
Reflection toReflection(Complex g) { return {g.real(), g.imag()}; }
// The impedance is normalised, without z0. At g = 1 the divisor is zero, so an open circuit cannot
// be passed through here.
Complex impedanceOfGamma(Complex g) { return (1.0 + g) / (1.0 - g); }
// The inverse of impedanceOfGamma, again for an impedance divided by z0.
Complex gammaOfImpedance(Complex z) { return (z - 1.0) / (z + 1.0); }

// One element applied to one start point. For Z the two values are R and X in ohm; for L and C
// mainValue is in uH or pF and auxValue plays no part. The fraction t is how much of the element
// is applied, 1 being all of it.
struct StepCase {
  std::string name;
  double kind;
  double conn;
  double mainValue, auxValue;
  Complex start;  // reflection coefficient before the element
  double t;
};

// The element's own impedance in ohm at the fraction t of its value.
Complex elementImpedance(const StepCase& c, const StepConditions& at) {
  const double omegaL = 2 * at.piValue * at.f0 * c.mainValue;         // ohm, L in uH and f in MHz
  const double omegaC = 2 * at.piValue * at.f0 * c.mainValue * 1e-6;  // siemens, C in pF
  // In series t scales the impedance, in parallel the admittance, so there the impedance is
  // divided by t: half of 30 + j60 across the chain counts as 60 + j120. A parallel Z or L
  // therefore needs t other than 0.
  if (c.kind == kKindZ) return c.conn == kConnSeries ? Complex(c.mainValue, c.auxValue) * c.t
                                                     : Complex(c.mainValue, c.auxValue) / c.t;
  if (c.kind == kKindL) return c.conn == kConnSeries ? Complex(0, omegaL * c.t) : Complex(0, omegaL / c.t);
  // For C it is the reactance that grows with t in series and the susceptance in parallel, so t =
  // 0.05 in series is a twentieth of the full reactance.
  return c.conn == kConnSeries ? c.t / Complex(0, omegaC) : 1.0 / Complex(0, omegaC * c.t);
}

// Works in ohm: the start is multiplied by z0, impedances are added in series or admittances in
// parallel, and the sum is normalised again. A start at Gamma = 1 or -1 would divide by zero, so
// the open and short circuit test has formulas of its own.
Complex expectedGamma(const StepCase& c, const StepConditions& at) {
  const Complex z = impedanceOfGamma(c.start) * at.z0;
  const Complex ze = elementImpedance(c, at);
  const Complex next = c.conn == kConnSeries ? z + ze : 1.0 / (1.0 / z + 1.0 / ze);
  return gammaOfImpedance(next / at.z0);
}

// Hands the same case to lumpedPoint, with the connection code turned into a Placement. The start
// goes in unchanged, without offChartEdge, so it must not be an exact open or short circuit.
Reflection step(const StepCase& c, const StepConditions& at) {
  const Placement placement = c.conn == kConnSeries ? Placement::Series : Placement::Parallel;
  return lumpedPoint(toReflection(c.start), {c.kind, c.mainValue, c.auxValue}, placement, at, c.t);
}

TEST(ElementSteps, ZLCInSeriesAndParallelMatchComplexArithmetic) {
  const Complex a{0.3, -0.4}, b{-0.55, 0.2}, centre{0, 0};
  // Both placements and partial values are covered. A negative resistance is an ordinary value:
  // from the centre, 50 + (-10 + j5) gives 40 + j5 ohm.
  const std::vector<StepCase> cases = {
      {"Z series", kKindZ, kConnSeries, 25, 40, a, 1},
      {"Z series half", kKindZ, kConnSeries, 25, -40, b, 0.5},
      {"Z series negative R", kKindZ, kConnSeries, -10, 5, centre, 1},
      {"L series", kKindL, kConnSeries, 0.047, 0, a, 1},
      {"L series fifth", kKindL, kConnSeries, 0.2, 0, b, 0.2},
      {"C series", kKindC, kConnSeries, 22, 0, a, 1},
      {"C series small t", kKindC, kConnSeries, 100, 0, centre, 0.05},
      {"Z parallel", kKindZ, kConnParallel, 100, -75, a, 1},
      {"Z parallel half", kKindZ, kConnParallel, 30, 60, b, 0.5},
      {"L parallel", kKindL, kConnParallel, 0.1, 0, a, 1},
      {"L parallel small t", kKindL, kConnParallel, 0.05, 0, b, 0.05},
      {"C parallel", kKindC, kConnParallel, 15, 0, a, 1},
      {"C parallel third", kKindC, kConnParallel, 40, 0, b, 1.0 / 3},
  };
  for (const StepCase& c : cases) {
    const Complex got = toComplex(step(c, kAt145)), want = expectedGamma(c, kAt145);
    EXPECT_NEAR(got.real(), want.real(), 1e-12) << c.name;
    EXPECT_NEAR(got.imag(), want.imag(), 1e-12) << c.name;
  }
}

TEST(ElementSteps, ParallelZWithAZeroPartUsesATinyAdmittanceForIt) {
  const Complex start{0.25, 0.35};
  // A pure reactance or a pure resistance across the chain: the missing part adds 1e-35 S.
  const std::vector<StepCase> cases = {
      {"X only", kKindZ, kConnParallel, 0, 80, start, 1},
      {"R only", kKindZ, kConnParallel, 120, 0, start, 1},
  };
  // Beside 1 / 80 = 0.0125 S an extra 1e-35 S is far below what a double can resolve, so the plain
  // complex formula still serves as the expected value.
  for (const StepCase& c : cases) {
    const Complex got = toComplex(step(c, kAt145)), want = expectedGamma(c, kAt145);
    EXPECT_NEAR(got.real(), want.real(), 1e-12) << c.name;
    EXPECT_NEAR(got.imag(), want.imag(), 1e-12) << c.name;
  }
  // R = X = 0 is an open element: the point does not move.
  const Complex got = toComplex(step({"open", kKindZ, kConnParallel, 0, 0, start, 1}, kAt145));
  EXPECT_NEAR(std::abs(got - start), 0, 1e-15);
}

// What decides is the real part being exactly 1 or -1, whatever the imaginary part: (1, 0.5) is
// moved although it lies outside the circle, while (0, 1) on the circle and 0.999 just inside it
// stay as they are.
TEST(ElementSteps, OnlyExactOpenAndShortCircuitsAreMovedInside) {
  struct EdgeCase {
    Reflection in, out;
  };
  const std::vector<EdgeCase> cases = {
      {{1, 0}, {1 - 1e-12, 0}},
      {{-1, 0}, {-1 + 1e-12, 0}},
      {{1, 0.5}, {1 - 1e-12, 0.5}},
      {{0.999, 0}, {0.999, 0}},
      {{0, 1}, {0, 1}},
  };
  for (const EdgeCase& c : cases) {
    const Reflection got = offChartEdge(c.in);
    EXPECT_EQ(got.re, c.out.re);
    EXPECT_EQ(got.im, c.out.im);
  }
  // (2 - 1e-12) / 1e-12 is about 2e12. The tolerance is wide because 1 - 1e-12 is itself rounded
  // in a double, which alone shifts the quotient by up to some 1e8.
  EXPECT_NEAR(impedanceOf(offChartEdge({1, 0})).re, 2e12, 1e9);
  EXPECT_NEAR(impedanceOf(offChartEdge({-1, 0})).re, 5e-13, 1e-15);
}

// From an open circuit series elements stay there and parallel elements move
// along the outer circle; from a short circuit the other way round.
TEST(ElementSteps, OpenAndShortCircuitStarts) {
  const double omegaL = 2 * kPi * 145 * 0.05 / 50;       // normalised reactance of 0.05 uH
  const double omegaC = 2 * kPi * 145 * 10 * 1e-6 * 50;  // normalised susceptance of 10 pF
  const Complex open{1, 0}, shorted{-1, 0};
  // An open circuit has y = 0, so a parallel element alone makes up the admittance, and Gamma = (1
  // - y) / (1 + y) with y = j omegaC here and 1 / (j omegaL) below.
  const Complex fromOpenC = (1.0 - Complex(0, omegaC)) / (1.0 + Complex(0, omegaC));
  const Complex fromOpenL = (1.0 - 1.0 / Complex(0, omegaL)) / (1.0 + 1.0 / Complex(0, omegaL));
  struct EdgeCase {
    std::string name;
    StepCase step;
    Complex want;
  };
  const std::vector<EdgeCase> cases = {
      {"series L at open", {"", kKindL, kConnSeries, 0.05, 0, open, 1}, {1, 0}},
      {"series C at open", {"", kKindC, kConnSeries, 10, 0, open, 1}, {1, 0}},
      {"parallel C at open", {"", kKindC, kConnParallel, 10, 0, open, 1}, fromOpenC},
      {"parallel L at open", {"", kKindL, kConnParallel, 0.05, 0, open, 1}, fromOpenL},
      {"series L at short", {"", kKindL, kConnSeries, 0.05, 0, shorted, 1}, gammaOfImpedance(Complex(0, omegaL))},
      {"series C at short", {"", kKindC, kConnSeries, 10, 0, shorted, 1}, gammaOfImpedance(1.0 / Complex(0, omegaC))},
      {"parallel C at short", {"", kKindC, kConnParallel, 10, 0, shorted, 1}, {-1, 0}},
      {"parallel L at short", {"", kKindL, kConnParallel, 0.05, 0, shorted, 1}, {-1, 0}},
  };
  for (const EdgeCase& c : cases) {
    const Placement placement = c.step.conn == kConnSeries ? Placement::Series : Placement::Parallel;
    const LumpedElement e{c.step.kind, c.step.mainValue, c.step.auxValue};
    // The start is moved off the edge first, since an exact 1 or -1 would lead to a division by
    // zero in the conversions. That shift of 1e-12 is why the results are compared to 1e-9.
    const Reflection got = lumpedPoint(offChartEdge(toReflection(c.step.start)), e, placement, kAt145, 1);
    EXPECT_NEAR(got.re, c.want.real(), 1e-9) << c.name;
    EXPECT_NEAR(got.im, c.want.imag(), 1e-9) << c.name;
    // Pure L and C take no power, so from a start on the outer circle the result has to stay on
    // it.
    EXPECT_NEAR(std::hypot(got.re, got.im), 1, 1e-9) << c.name;
  }
}

TEST(ElementSteps, ImpedanceOfAReflectionCoefficient) {
  const std::vector<Complex> gammas = {{0, 0}, {0.5, 0.5}, {-0.9, 0.1}, {0.2, -0.97}, {1 - 1e-12, 0}};
  for (const Complex g : gammas) {
    const Immittance z = impedanceOf(toReflection(g));
    const Complex want = impedanceOfGamma(g);
    // The error is measured against the size of the impedance, which runs from well below 1 near
    // the short circuit to about 2e12 near the open one; one absolute limit could not suit both.
    EXPECT_LE(std::abs(Complex(z.re, z.im) - want), 1e-12 * std::abs(want)) << g;
  }
}

}  // namespace
}  // namespace model
