// Touchstone reading checked against hand-worked files (every unit, format,
// parameter and version, the layout freedoms, every reason for refusing a
// file) and the reflection between and beyond the file's points. The
// comparison with scikit-rf on generated circuits is make_touchstone_cases.py's.
#include "rf/touchstone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

namespace rf {
namespace {

using C = std::complex<double>;

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

void expectNear(C actual, C expected, const std::string& what) {
  EXPECT_NEAR(actual.real(), expected.real(), 1e-12) << what;
  EXPECT_NEAR(actual.imag(), expected.imag(), 1e-12) << what;
}

struct FormCase {
  std::string name;
  std::string text;
  int portsFromName;
  std::vector<double> frequenciesHz;
  std::vector<C> s11;
  double referenceOhms;
  int ports;
};

// The T network Z = [[100, 50], [50, 150]] ohms with port 1 in 50 and port 2
// in 75 ohms: z11 = 2, z22 = 2, z12 z21 = 2500 / 3750, so
// S11 = (1 * 3 - 2/3) / (3 * 3 - 2/3) = 0.28. Its Y matrix is
// [[150, -50], [-50, 100]] / 12500 siemens.
const std::string kTee20Header = "[Version] 2.0\n# MHz Z RI\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
                                 "[Number of Frequencies] 1\n[Reference] 50 75\n";

TEST(TouchstoneRead, EveryUnitFormatParameterAndVersion) {
  const std::vector<FormCase> cases = {
      {"defaults GHz S MA R 50", "1 0.5 90\n2.5 0.25 180\n", 1, {1e9, 2.5e9}, {C(0, 0.5), C(-0.25, 0)}, 50, 1},
      {"Hz RI", "# Hz S RI R 50\n1 0.1 0.2\n2 0.3 -0.4\n", 1, {1, 2}, {C(0.1, 0.2), C(0.3, -0.4)}, 50, 1},
      {"kHz", "# kHz S RI\n1.5 0.1 0.2\n", 1, {1500}, {C(0.1, 0.2)}, 50, 1},
      {"MHz DB", "# MHz S DB\n100 -6.0205999132796239 -90\n", 1, {1e8}, {C(0, -0.5)}, 50, 1},
      {"GHz spelled out", "# GHz S MA\n0.1 1 0\n", 1, {1e8}, {C(1, 0)}, 50, 1},
      {"lower case, R 75", "# mhz s ri r 75\n100 0.1 0.2\n", 1, {1e8}, {C(0.1, 0.2)}, 75, 1},
      {"upper case, any order", "#RI R 75 MHZ S\n100 0.1 0.2\n", 1, {1e8}, {C(0.1, 0.2)}, 75, 1},
      {"1.1 Z normalised", "# MHz Z RI R 75\n100 3 0\n200 0 1\n", 1, {1e8, 2e8}, {C(0.5, 0), C(0, 1)}, 75, 1},
      {"1.1 Y normalised", "# MHz Y RI R 75\n100 3 0\n", 1, {1e8}, {C(-0.5, 0)}, 75, 1},
      {"1.1 Z in MA", "# MHz Z MA\n100 1 90\n", 1, {1e8}, {C(0, 1)}, 50, 1},
      {"2.0 Z in ohms, [Reference] 75",
       "[Version] 2.0\n# MHz Z RI\n[Number of Ports] 1\n[Number of Frequencies] 1\n[Reference] 75\n"
       "[Network Data]\n100 225 0\n[End]\n",
       0, {1e8}, {C(0.5, 0)}, 75, 1},
      {"2.0 Y in siemens, reference on the next line",
       "[Version] 2.0\n# MHz Y RI\n[Number of Ports] 1\n[Number of Frequencies] 1\n[Reference]\n75\n"
       "[Network Data]\n100 0.04 0\n[End]\n",
       0, {1e8}, {C(-0.5, 0)}, 75, 1},
      {"2.0 R of the option line", "[Version] 2.0\n# MHz S RI R 75\n[Number of Ports] 1\n[Number of Frequencies] 2\n"
       "[Network Data]\n100 0.1 0.2\n200 0.3 0.4\n[End]\n",
       1, {1e8, 2e8}, {C(0.1, 0.2), C(0.3, 0.4)}, 75, 1},
      {"comments anywhere", "! a header\n# MHz S RI ! the options\n! between\n100 0.1 0.2 ! a point\n200 0.3 0.4!\n",
       1, {1e8, 2e8}, {C(0.1, 0.2), C(0.3, 0.4)}, 50, 1},
      {"CR LF, blank lines and tabs", "# MHz S RI\r\n\r\n\t100\t0.1 0.2\r\n   \r\n200 0.3 0.4\r\n", 1, {1e8, 2e8},
       {C(0.1, 0.2), C(0.3, 0.4)}, 50, 1},
      {"values spread over lines", "# MHz S RI\n100\n0.1\n0.2 200 0.3\n0.4\n", 1, {1e8, 2e8},
       {C(0.1, 0.2), C(0.3, 0.4)}, 50, 1},
      {"number forms", "# Hz S RI\n+1 .5 -5.\n2E1 1e-1 +2.5E+0\n", 1, {1, 20}, {C(0.5, -5), C(0.1, 2.5)}, 50, 1},
      {"1.1 two-port S: S11 comes first", "# MHz S RI\n100 0.1 0.2 0.9 0 0.01 0 0.3 0.4\n", 2, {1e8}, {C(0.1, 0.2)},
       50, 2},
      {"two ports told by the first line", "# MHz S RI\n100 0.1 0.2 0.9 0 0.01 0 0.3 0.4\n", 0, {1e8}, {C(0.1, 0.2)},
       50, 2},
      {"1.1 two-port with noise data",
       "# MHz S MA\n100 0.5 0 1 0 0 0 0.5 0\n200 0.25 0 1 0 0 0 0.5 0\n! noise\n100 1.5 0.3 45 0.4\n200 1.6 0.3 50 0.4\n",
       2, {1e8, 2e8}, {C(0.5, 0), C(0.25, 0)}, 50, 2},
      {"1.1 two-port Z normalised: z11 = z22 = 2, z12 = z21 = 1", "# MHz Z RI\n100 2 0 1 0 1 0 2 0\n", 2, {1e8},
       {C(0.25, 0)}, 50, 2},
      {"2.0 two-port Z in ohms, references 50 and 75",
       kTee20Header + "[Network Data]\n100 100 0 50 0 50 0 150 0\n[End]\n", 2, {1e8}, {C(0.28, 0)}, 50, 2},
      {"2.0 two-port Z, lower matrix", kTee20Header + "[Matrix Format] Lower\n[Network Data]\n100 100 0\n50 0 150 0\n[End]\n",
       2, {1e8}, {C(0.28, 0)}, 50, 2},
      {"2.0 two-port Y in siemens",
       "[Version] 2.0\n# MHz Y RI\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n[Number of Frequencies] 1\n"
       "[Reference] 50 75\n[Network Data]\n100 0.012 0 -0.004 0 -0.004 0 0.008 0\n[End]\n",
       2, {1e8}, {C(0.28, 0)}, 50, 2},
      {"2.0 information block, noise data and what follows [End]",
       "[Version] 2.1\n# MHz S RI\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n[Number of Frequencies] 1\n"
       "[Number of Noise Frequencies] 1\n[Begin Information]\n[Port Names]\n1 x\n[End Information]\n"
       "[Network Data]\n100 0.1 0.2 0 0 0 0 0 0\n[Noise Data]\n100 1 0.5 20 0.3\n[End]\nwhatever\n",
       2, {1e8}, {C(0.1, 0.2)}, 50, 2},
  };
  for (const FormCase& c : cases) {
    const TouchstoneRead read = readTouchstone(bytesOf(c.text), c.portsFromName);
    ASSERT_TRUE(read.data) << c.name << ": " << touchstoneErrorName(read.error) << " at line " << read.line;
    const TouchstoneData& d = *read.data;
    EXPECT_EQ(d.ports, c.ports) << c.name;
    EXPECT_EQ(d.referenceOhms, c.referenceOhms) << c.name;
    ASSERT_EQ(d.points(), c.frequenciesHz.size()) << c.name;
    ASSERT_EQ(d.s11.size(), c.frequenciesHz.size()) << c.name;
    for (std::size_t i = 0; i < d.points(); ++i) {
      EXPECT_DOUBLE_EQ(d.frequenciesHz[i], c.frequenciesHz[i]) << c.name << ", point " << i;
      expectNear(d.s11[i], c.s11[i], c.name + ", point " + std::to_string(i));
    }
  }
}

struct ErrorCase {
  std::string name;
  std::string text;
  int portsFromName;
  TouchstoneError error;
  std::size_t line;
};

TEST(TouchstoneRead, EveryReasonForRefusingAFile) {
  using E = TouchstoneError;
  const std::string v2 = "[Version] 2.0\n# MHz S RI\n[Number of Ports] 1\n";
  const std::vector<ErrorCase> cases = {
      {"no bytes", "", 1, E::Empty, 0},
      {"only comments and options", "! nothing\n# MHz S RI\n\n", 1, E::Empty, 0},
      {"a word", "hello world\n", 1, E::NotTouchstone, 1},
      {"a word in the data", "# MHz S RI\n100 0.1 0.2\n200 x 0.4\n", 1, E::NotTouchstone, 3},
      {"binary bytes", std::string("\x7f\x45\x4c\x46\x00\x01", 6), 1, E::NotTouchstone, 1},
      {"hexadecimal", "0x10 0 0\n", 1, E::NotTouchstone, 1},
      {"a keyword in a 1.1 file", "# MHz S RI\n[Version] 2.0\n", 1, E::NotTouchstone, 2},
      {"an unclosed keyword", "[Version 2.0\n", 1, E::NotTouchstone, 1},
      {"an unknown option word", "# MHz S XY\n100 0 0\n", 1, E::BadOptionLine, 1},
      {"R without a value", "# MHz S RI R\n100 0 0\n", 1, E::BadReference, 1},
      {"R 0", "# MHz S RI R 0\n100 0 0\n", 1, E::BadReference, 1},
      {"R -50", "# MHz S RI R -50\n100 0 0\n", 1, E::BadReference, 1},
      {"H parameters", "# MHz H RI\n100 0 0\n", 1, E::UnsupportedParameter, 1},
      {"G parameters", "# MHz g RI\n100 0 0\n", 1, E::UnsupportedParameter, 1},
      {"mixed-mode data", v2 + "[Mixed-Mode Order] D2,1 C2,1\n", 0, E::UnsupportedParameter, 4},
      {"a three-port name", "100 0 0\n", 3, E::PortCount, 0},
      {"a first line of neither 3 nor 9 values", "100 0 0 0 0\n", 0, E::PortCount, 1},
      {"[Number of Ports] 4", "[Version] 2.0\n[Number of Ports] 4\n", 1, E::PortCount, 2},
      {"[Version] 3.0", "[Version] 3.0\n", 1, E::BadKeyword, 1},
      {"[Number of Ports] without a number", "[Version] 2.0\n[Number of Ports] one\n", 1, E::BadKeyword, 2},
      {"[Number of Frequencies] 0", v2 + "[Number of Frequencies] 0\n", 1, E::BadKeyword, 4},
      {"a bad [Two-Port Data Order]", v2 + "[Two-Port Data Order] 11_22\n", 1, E::BadKeyword, 4},
      {"a bad [Matrix Format]", v2 + "[Matrix Format] Diagonal\n", 1, E::BadKeyword, 4},
      {"[Number of Ports] inside the data",
       v2 + "[Number of Frequencies] 2\n[Network Data]\n100 0 0\n[Number of Ports] 2\n200 0 0 0 0 0 0 0 0\n", 1,
       E::BadKeyword, 7},
      {"no [Number of Frequencies]", v2 + "[Network Data]\n100 0 0\n[End]\n", 1, E::MissingKeyword, 4},
      {"no [Network Data]", v2 + "[Number of Frequencies] 1\n100 0 0\n[End]\n", 1, E::MissingKeyword, 5},
      {"no [Number of Ports] before [Reference]", "[Version] 2.0\n[Reference] 50\n", 1, E::MissingKeyword, 2},
      {"a header only", v2 + "[Number of Frequencies] 1\n", 1, E::MissingKeyword, 0},
      {"a negative [Reference]", v2 + "[Reference] -50\n", 1, E::BadReference, 4},
      {"too many references", v2 + "[Reference] 50 75\n", 1, E::BadReference, 4},
      {"too few references", "[Version] 2.0\n[Number of Ports] 2\n[Reference] 50\n[Number of Frequencies] 1\n", 2,
       E::BadReference, 4},
      {"inf", "# MHz S RI\n100 inf 0\n", 1, E::NotFinite, 2},
      {"NaN", "# MHz S RI\n100 0 NaN\n", 1, E::NotFinite, 2},
      {"a Windows infinity", "# MHz S RI\n100 -1.#INF 0\n", 1, E::NotFinite, 2},
      {"beyond a double", "# MHz S RI\n100 1e999 0\n", 1, E::NotFinite, 2},
      {"a frequency beyond a double in Hz", "# GHz S RI\n1e300 0 0\n", 1, E::NotFinite, 2},
      {"a DB magnitude beyond a double", "# MHz S DB\n100 7000 0\n", 1, E::NotFinite, 2},
      {"a Z of -R has no reflection", "# MHz Z RI\n100 -1 0\n", 1, E::NotFinite, 2},
      {"a negative frequency", "# MHz S RI\n-100 0 0\n", 1, E::NegativeFrequency, 2},
      {"a frequency going down", "# MHz S RI\n100 0 0\n200 0 0\n150 0 0\n", 1, E::FrequenciesNotIncreasing, 4},
      {"a frequency repeated", "# MHz S RI\n100 0 0\n100 0 0\n", 1, E::FrequenciesNotIncreasing, 3},
      {"a two-port frequency going down mid-line", "# MHz S RI\n200 0 0 0 0 0 0 0 0 100 0 0 0 0 0 0 0 0\n", 2,
       E::FrequenciesNotIncreasing, 2},
      {"a two-port line going down that is no noise line",
       "# MHz S RI\n100 0 0 0 0 0 0 0 0\n200 0 0 0 0 0 0 0 0\n50 0 0 0 0 0 0 0 0\n", 2, E::FrequenciesNotIncreasing,
       4},
      {"a value missing at the end", "# MHz S RI\n100 0.1 0.2\n200 0.3\n", 1, E::MissingValue, 3},
      {"a two-port value missing", "# MHz S RI\n100 0 0 0 0 0 0 0\n", 2, E::MissingValue, 2},
      {"a 2.0 value missing before [End]", v2 + "[Number of Frequencies] 1\n[Network Data]\n100 0\n[End]\n", 1,
       E::MissingValue, 6},
      {"fewer points than declared", v2 + "[Number of Frequencies] 2\n[Network Data]\n100 0 0\n[End]\n", 1,
       E::FrequencyCountMismatch, 7},
      {"more points than declared", v2 + "[Number of Frequencies] 1\n[Network Data]\n100 0 0\n200 0 0\n[End]\n", 1,
       E::FrequencyCountMismatch, 7},
      {"more points declared than allowed", v2 + "[Number of Frequencies] 1000001\n", 1, E::TooManyPoints, 4},
      {"a count of ten digits", v2 + "[Number of Frequencies] 9999999999\n", 1, E::TooManyPoints, 4},
  };
  for (const ErrorCase& c : cases) {
    const TouchstoneRead read = readTouchstone(bytesOf(c.text), c.portsFromName);
    EXPECT_FALSE(read.data) << c.name;
    EXPECT_EQ(touchstoneErrorName(read.error), std::string(touchstoneErrorName(c.error))) << c.name;
    EXPECT_EQ(read.line, c.line) << c.name;
  }
}

TEST(TouchstoneRead, RefusesMoreBytesOrPointsThanItKeeps) {
  const TouchstoneRead large = readTouchstone(std::vector<uint8_t>(kTouchstoneMaxBytes + 1, ' '), 1);
  EXPECT_EQ(large.error, TouchstoneError::TooLarge);

  std::string text = "# Hz S RI\n";
  for (std::size_t i = 1; i <= kTouchstoneMaxPoints + 1; ++i) text += std::to_string(i) + " 0 0\n";
  const TouchstoneRead many = readTouchstone(bytesOf(text), 1);
  EXPECT_EQ(many.error, TouchstoneError::TooManyPoints);
  EXPECT_EQ(many.line, kTouchstoneMaxPoints + 2);
}

TEST(TouchstoneRead, PortsFromFileName) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"load.s1p", 1}, {"AMP.S2P", 2}, {"dir.s2p/x.s1p", 1}, {"big.s12p", 12}, {"load.ts", 0},
      {"load", 0},     {"load.sp", 0}, {"load.sxp", 0},      {".s1p", 1},        {"load.s123p", 0}};
  for (const auto& [name, ports] : cases) EXPECT_EQ(portsFromFileName(name), ports) << name;
}

// Points at 100, 200 and 400 MHz in 50 ohms.
TouchstoneData threePoints() {
  TouchstoneData d;
  d.frequenciesHz = {1e8, 2e8, 4e8};
  d.s11 = {C(0.1, 0.2), C(0.3, -0.4), C(-0.5, 0)};
  return d;
}

// The reflection coefficient G in r ohms referred to z0, through the impedance.
C referred(C g, double r, double z0) {
  const C z = r * (1.0 + g) / (1.0 - g);
  return (z - z0) / (z + z0);
}

TEST(ReflectionAt, LinearInReAndImBetweenPointsAndUndefinedBeyondThem) {
  const TouchstoneData d = threePoints();
  struct Case {
    double f;
    std::optional<C> expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {1e8, C(0.1, 0.2)},
      {4e8, C(-0.5, 0)},
      {2e8, C(0.3, -0.4)},
      {1.5e8, C(0.2, -0.1)},
      {1.25e8, C(0.15, 0.05)},
      {3e8, C(-0.1, -0.2)},
      {std::nextafter(1e8, 0), std::nullopt},
      {std::nextafter(4e8, 1e9), std::nullopt},
      {0, std::nullopt},
      {5e8, std::nullopt},
      {nan, std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<C> g = reflectionAt(d, c.f, 50);
    ASSERT_EQ(g.has_value(), c.expected.has_value()) << c.f;
    if (g) expectNear(*g, *c.expected, std::to_string(c.f));
  }
}

TEST(ReflectionAt, ReferredToTheChartsZ0) {
  const TouchstoneData d = threePoints();
  for (const double z0 : {25.0, 50.0, 75.0, 300.0}) {
    for (const double f : {1e8, 1.5e8, 3e8, 4e8}) {
      const C in50 = *reflectionAt(d, f, 50);
      expectNear(*reflectionAt(d, f, z0), referred(in50, 50, z0), "z0 " + std::to_string(z0));
    }
  }
  for (const double z0 : {0.0, -50.0, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_FALSE(reflectionAt(d, 1e8, z0)) << z0;
}

TEST(ReflectionAt, OpenAndShortStayWhatTheyAreInAnyReference) {
  TouchstoneData d;
  d.frequenciesHz = {1e6, 2e6};
  d.s11 = {C(1, 0), C(-1, 0)};
  d.referenceOhms = 75;
  expectNear(*reflectionAt(d, 1e6, 50), C(1, 0), "open");
  expectNear(*reflectionAt(d, 2e6, 50), C(-1, 0), "short");
}

TEST(ReflectionAt, OnePointFileIsDefinedAtItsFrequencyOnly) {
  TouchstoneData d;
  d.frequenciesHz = {1e8};
  d.s11 = {C(0.3, 0.4)};
  d.referenceOhms = 75;
  expectNear(*reflectionAt(d, 1e8, 75), C(0.3, 0.4), "at its frequency");
  expectNear(*reflectionAt(d, 1e8, 50), referred(C(0.3, 0.4), 75, 50), "referred");
  EXPECT_FALSE(reflectionAt(d, std::nextafter(1e8, 0), 75));
  EXPECT_FALSE(reflectionAt(d, std::nextafter(1e8, 1e9), 75));
  EXPECT_FALSE(reflectionAt(TouchstoneData{}, 1e8, 50));
}

TEST(ReflectionAt, UndefinedWhereTheInterpolationOverflows) {
  TouchstoneData d;
  d.frequenciesHz = {1e6, 2e6};
  d.s11 = {C(-1e308, 0), C(1e308, 0)};
  EXPECT_FALSE(reflectionAt(d, 1.5e6, 50));
  EXPECT_FALSE(reflectionAt(d, 1.5e6, 75));
  EXPECT_TRUE(reflectionAt(d, 1e6, 50));
}

}  // namespace
}  // namespace rf
