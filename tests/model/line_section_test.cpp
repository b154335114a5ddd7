// Transmission-line sections: tanh(gamma le), the line transform and the five
// connections, checked against std::complex line formulas and cases that can
// be worked out by hand.
#include "model/line_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace model {
namespace {

using Complex = std::complex<double>;

constexpr double kPi = 3.1415927;
constexpr double kDbPerNeper = 8.68589;
constexpr double kLightSpeed = 299.792;

Complex toComplex(Immittance z) { return {z.re, z.im}; }
Complex toComplex(Reflection g) { return {g.re, g.im}; }
Complex gammaOf(Complex z, double z0) { return (z - z0) / (z + z0); }
Complex impedanceOf(Complex g, double z0) { return z0 * (1.0 + g) / (1.0 - g); }

TEST(LineSection, ConnectionDigits) {
  EXPECT_EQ(lineConnection('0'), LineConnection::Cascade);
  EXPECT_EQ(lineConnection('1'), LineConnection::SeriesOpenStub);
  EXPECT_EQ(lineConnection('2'), LineConnection::SeriesShortStub);
  EXPECT_EQ(lineConnection('3'), LineConnection::ParallelOpenStub);
  EXPECT_EQ(lineConnection('4'), LineConnection::ParallelShortStub);
  for (const double other : {0.0, 'S' * 1.0, 'P' * 1.0, '5' * 1.0, 49.5, std::nan("")})
    EXPECT_EQ(lineConnection(other), LineConnection::Cascade) << other;
}

// Including points within 1e-8 rad of the odd quarter-wave points, where
// cosh 2x + cos 2y cancels, and lines long and lossy enough to overflow cosh.
TEST(LineSection, TanhMatchesComplexTanhAlsoNearQuarterWavePoints) {
  const double q = M_PI / 2;
  struct TanhCase {
    double x, y;
  };
  const std::vector<TanhCase> cases = {
      {0, 0},        {0, 0.3},          {0.2, 0.3},       {-0.2, 2.5},     {1e-9, 1.0},
      {0, q},        {0, q + 1e-9},     {0, q - 3e-9},    {0, 3 * q},      {0, 3 * q + 1e-8},
      {0, 5 * q},    {1e-7, q},         {0.01, q},        {3, 7.0},        {400, 1.3},
      {-400, 1.3},   {1000, 2.0},       {0, -q},          {0, 101 * q},
  };
  for (const TanhCase& c : cases) {
    const Complex got = toComplex(lineTanh(c.x, c.y));
    const Complex want = std::tanh(Complex(c.x, c.y));
    EXPECT_LE(std::abs(got - want), 1e-13 * std::max(1.0, std::abs(want))) << c.x << " " << c.y;
  }
}

// The values of one line section and the independent input impedance.
struct Section {
  double length, zt, v, attenuationDb;
  char conn;
};

Complex tanhOf(const Section& s, double f0, double pi, double lightSpeed) {
  const double beta = 2 * pi * f0 / lightSpeed, alpha = s.attenuationDb / kDbPerNeper;
  return std::tanh(Complex(alpha, beta) * (s.length / s.v));
}

// The impedance in ohm after the section, from `z` ohm before it.
Complex afterSection(Complex z, const Section& s, double f0, double pi) {
  const Complex t = tanhOf(s, f0, pi, kLightSpeed);
  const double zt = s.zt;
  switch (s.conn) {
    case '1': return z + zt / t;
    case '2': return z + zt * t;
    case '3': return 1.0 / (1.0 / z + t / zt);
    case '4': return 1.0 / (1.0 / z + 1.0 / (zt * t));
    default: return zt * (z + zt * t) / (zt + z * t);
  }
}

Reflection stepAt(const Section& s, Complex start, double f0, double z0, double pi = kPi) {
  const LineSection prepared = prepareLineSection({s.length, s.zt, s.v, s.attenuationDb, static_cast<double>(s.conn)},
                                                  lineConditions(f0, z0, kLightSpeed, pi));
  return lineStep({start.real(), start.imag()}, prepared, effectiveLength(prepared, 1, 1));
}

// The points traced one after the other stay with the points worked out
// each on its own: lossless and lossy, every connection, a quarter wave.
TEST(LineSection, TracedPointsFollowTheDirectOnes) {
  const std::vector<Section> sections = {
      {0.37, 75, 0.66, 0, '0'}, {0.37, 75, 0.66, 0.2, '0'}, {1.2, 50, 1, 3, '1'},  {0.4, 90, 0.7, 0, '3'},
      {0.3, 50, 0.9, 0.5, '2'}, {2.0, 60, 0.8, 1e-6, '4'},  {0.5168, 50, 1, 0, '0'}, {4.0, 35, 0.5, 0.05, '0'},
  };
  for (const Section& sec : sections) {
    const LineSection prepared = prepareLineSection(
        {sec.length, sec.zt, sec.v, sec.attenuationDb, static_cast<double>(sec.conn)}, lineConditions(145, 50, kLightSpeed, kPi));
    const Reflection start{0.2, -0.35};
    for (const double points : {100.0, 20.0, 2.5}) {
      LineTrace trace(prepared, points);
      for (int j = 1; j <= static_cast<int>(points); ++j) {
        const Complex traced = toComplex(lineStepAt(start, prepared, trace.next()));
        const Complex direct = toComplex(lineStep(start, prepared, effectiveLength(prepared, j, points)));
        EXPECT_LE(std::abs(traced - direct), 1e-12) << sec.length << sec.conn << " point " << j << " of " << points;
      }
    }
  }
}

TEST(LineSection, FiveConnectionsMatchComplexLineFormulas) {
  const double z0 = 50, f0 = 145;
  const std::vector<Complex> starts = {{0.2, -0.3}, {-0.5, 0.4}, {0.1, 0.8}};
  const std::vector<Section> sections = {
      {0.37, 75, 0.66, 0, '0'}, {1.2, 30, 0.8, 0.5, '0'}, {0.21, 50, 1, 0, '0'},
      {0.4, 90, 0.7, 0, '1'},   {0.15, 60, 0.66, 1.2, '1'},
      {0.3, 50, 0.9, 0, '2'},   {0.9, 120, 0.66, 0.3, '2'},
      {0.45, 70, 0.8, 0, '3'},  {0.2, 40, 1, 2, '3'},
      {0.33, 50, 0.66, 0, '4'}, {1.7, 100, 0.75, 0.1, '4'},
      {0.37, 75, 0.66, 0, 'S'},  // not a line digit: in cascade
  };
  for (const Section& s : sections) {
    for (const Complex start : starts) {
      const Complex got = toComplex(stepAt(s, start, f0, z0));
      const Complex want = gammaOf(afterSection(impedanceOf(start, z0), s, f0, kPi), z0);
      EXPECT_LE(std::abs(got - want), 1e-10) << s.conn << " l=" << s.length << " start=" << start;
    }
  }
}

// The loss alpha le takes the sign of A l / v: a negative length or velocity
// factor with a positive attenuation gains (de-embeds a lossy cable), and so
// does a positive length with a negative attenuation. Every sign of l, v and
// A, all five connections, the traced points against complex tanh and the
// direct Tr = sinh u / D, Ti = sin w / D.
TEST(LineSection, EverySignOfLengthVelocityFactorAndAttenuation) {
  const double z0 = 50, f0 = 145, points = 10;
  const Complex start{0.2, -0.35};
  for (const char conn : {'0', '1', '2', '3', '4'}) {
    for (const double l : {0.4, -0.4}) {
      for (const double v : {0.7, -0.7}) {
        for (const double a : {1.5, -1.5, 0.0}) {
          const Section sec{l, 60, v, a, conn};
          const LineSection prepared = prepareLineSection({l, 60, v, a, double(conn)}, lineConditions(f0, z0, kLightSpeed, kPi));
          LineTrace trace(prepared, points);
          for (int j = 1; j <= static_cast<int>(points); ++j) {
            const Section part{l * j / points, 60, v, a, conn};
            const Complex traced = toComplex(lineStepAt({start.real(), start.imag()}, prepared, trace.next()));
            const Complex want = gammaOf(afterSection(impedanceOf(start, z0), part, f0, kPi), z0);
            EXPECT_LE(std::abs(traced - want), 1e-10) << conn << " l=" << l << " v=" << v << " A=" << a << " j=" << j;
          }
          // T by the direct formula with D = cosh u + cos w.
          const double le = l / v, u = 2 * a / kDbPerNeper * le, w = 2 * (2 * kPi * f0 / kLightSpeed) * le;
          const double d = std::cosh(u) + std::cos(w);
          const Complex direct(std::sinh(u) / d, std::sin(w) / d);
          const Complex t = toComplex(lineTanh(a / kDbPerNeper * le, 2 * kPi * f0 / kLightSpeed * le));
          EXPECT_LE(std::abs(t - direct), 1e-12) << conn << " l=" << l << " v=" << v << " A=" << a;
          EXPECT_LE(std::abs(t - tanhOf(sec, f0, kPi, kLightSpeed)), 1e-12);
        }
      }
    }
  }
}

// With full-precision pi a quarter-wave line at 299.792 MHz lands exactly on
// the quarter-wave point, where the line turns Z into Zt^2 / Z.
TEST(LineSection, QuarterWaveSectionTransformsZToZtSquaredOverZ) {
  const double z0 = 50;
  struct QuarterCase {
    double length, v, zt;
    Complex load;
  };
  const std::vector<QuarterCase> cases = {
      {0.25, 1, 75, {30, 20}},
      {0.75, 1, 75, {30, 20}},  // three quarters
      {1.25, 1, 35, {100, -60}},
      {0.25 * 0.66, 0.66, 100, {12, 5}},
  };
  for (const QuarterCase& c : cases) {
    const Complex got = toComplex(stepAt({c.length, c.zt, c.v, 0, '0'}, gammaOf(c.load, z0), 299.792, z0, M_PI));
    const Complex want = gammaOf(c.zt * c.zt / c.load, z0);
    EXPECT_LE(std::abs(got - want), 1e-12) << c.length;
  }
  // The transform itself: a tanh that is nearly infinite turns zl into 1 / zl.
  const Complex zl{0.6, -0.8};
  const LineInput in = transformAlongLine({zl.real(), zl.imag()}, lineTanh(0, M_PI / 2));
  const Complex got = toComplex(in.n) / toComplex(in.m);
  EXPECT_LE(std::abs(got - 1.0 / zl), 1e-14);
}

// One neper of attenuation on the effective length: |Gamma| = e^-2 seen
// through a matched line, or at the input of a shorted or open stub taken
// from the point where it alone is the load.
TEST(LineSection, OneNeperLossGivesReflectionEMinusTwo) {
  const double z0 = 50, neperPerMetre = kDbPerNeper;
  struct LossCase {
    std::string name;
    Section section;
    Complex start;
  };
  const Complex open{1 - 1e-12, 0}, shorted{-1 + 1e-12, 0};
  const std::vector<LossCase> cases = {
      {"matched, from open", {1, 50, 1, neperPerMetre, '0'}, open},
      {"matched, v = 0.5", {0.5, 50, 0.5, neperPerMetre, '0'}, open},
      {"matched, from a mismatch", {1, 50, 1, neperPerMetre, '0'}, {0.6, -0.8}},
      {"shorted stub in series with a short", {1, 50, 1, neperPerMetre, '2'}, shorted},
      {"open stub across an open", {1, 50, 1, neperPerMetre, '3'}, open},
  };
  for (const double f0 : {145.0, 299.792, 433.9}) {
    for (const LossCase& c : cases) {
      const Complex got = toComplex(stepAt(c.section, c.start, f0, z0));
      EXPECT_NEAR(std::abs(got), std::abs(c.start) * std::exp(-2.0), 1e-11) << c.name << " at " << f0;
    }
  }
}

// A section of length 0: in cascade nothing changes; an open stub in series
// is an open circuit and across the chain nothing; a shorted stub in series
// is nothing and across the chain a short circuit.
TEST(LineSection, SectionsOfLengthZero) {
  const double z0 = 50;
  const Complex start{0.3, -0.45};
  struct ZeroCase {
    char conn;
    Complex want;
    double tolerance;
  };
  const std::vector<ZeroCase> cases = {
      {'0', start, 1e-14}, {'1', {1, 0}, 1e-9}, {'2', start, 1e-11}, {'3', start, 1e-11}, {'4', {-1, 0}, 1e-9},
  };
  for (const ZeroCase& c : cases) {
    const Complex got = toComplex(stepAt({0, 75, 0.66, 0.5, c.conn}, start, 145, z0));
    EXPECT_LE(std::abs(got - c.want), c.tolerance) << c.conn;
  }
}

// A lossless section with Zt = z0 and the program's pi, half a wavelength
// out and back, turns the point about 180 degrees about the centre; the
// electrical length is l / v.
TEST(LineSection, MatchedQuarterWaveTurnsHalfACircle) {
  const Complex start{0.4, 0.3};
  for (const double v : {1.0, 0.66}) {
    const Complex got = toComplex(stepAt({0.25 * v, 50, v, 0, '0'}, start, 299.792, 50));
    EXPECT_LE(std::abs(got + start), 1e-7) << v;
  }
  const Complex shorter = toComplex(stepAt({0.25, 50, 0.66, 0, '0'}, start, 299.792, 50));
  const Complex want = start * std::exp(Complex(0, -2 * 2 * kPi * 0.25 / 0.66));
  EXPECT_LE(std::abs(shorter - want), 1e-12);
}

}  // namespace
}  // namespace model
