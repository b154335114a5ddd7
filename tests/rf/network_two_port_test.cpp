// The network two-port: each element's S-parameters against the closed
// forms of its ABCD matrix, the physical limits and undefined cases, and the
// cascade terminated in a load against the chart's own end point.
#include "rf/network_two_port.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "model/whole_network.h"
#include "platform/headless/headless_host.h"
#include "rf/two_port_cases.h"
#include "state/app.h"
#include "state/network.h"
#include "ui/chart_area.h"

namespace {

using rf::Complex;
using rf_test::line;
using rf_test::lumped;

constexpr double kPi = 3.1415927, kZ0 = 50, kF = 145;

// S referred to z0 of a two-port with the ABCD matrix [[a, b], [c, d]].
rf::TwoPort fromAbcd(Complex a, Complex b, Complex c, Complex d, double z0) {
  const Complex den = a + b / z0 + c * z0 + d;
  return {(a + b / z0 - c * z0 - d) / den, 2.0 / den, 2.0 * (a * d - b * c) / den, (-a + b / z0 - c * z0 + d) / den};
}
rf::TwoPort seriesImpedance(Complex z) { return fromAbcd(1, z, 0, 1, kZ0); }
rf::TwoPort shuntAdmittance(Complex y) { return fromAbcd(1, 0, y, 1, kZ0); }

// A line of impedance zt, with gamma = alpha + j beta over its effective length.
Complex gammaLength(const rf::NetworkElement& e) {
  const Complex gamma(e.attenuationDb / 8.68589, 2 * kPi * kF / rf_test::kLightSpeed);
  return gamma * (e.mainValue / e.velocityFactor);
}

struct ElementCase {
  std::string name;
  rf::NetworkElement element;
  rf::TwoPort expected;
  double tolerance;  // of the largest entry
};

std::vector<ElementCase> elementCases() {
  const double w = 2 * kPi * kF * 1e6;
  const rf::NetworkElement cascade = line('0', 0.37, 75, 0.66), lossy = line('0', 1.3, 35, 0.8, 2.5);
  const rf::NetworkElement openSeries = line('1', 0.21, 60, 0.8), shortSeries = line('2', 0.17, 90, 0.7);
  const rf::NetworkElement openShunt = line('3', 0.23, 50, 0.66, 1), shortShunt = line('4', 0.12, 100, 0.95);
  const auto abcdLine = [](const rf::NetworkElement& e) {
    const Complex gl = gammaLength(e);
    return fromAbcd(std::cosh(gl), e.auxValue * std::sinh(gl), std::sinh(gl) / e.auxValue, std::cosh(gl), kZ0);
  };
  const auto stubImpedance = [](const rf::NetworkElement& e, bool open) {
    const Complex gl = gammaLength(e);
    return open ? e.auxValue / std::tanh(gl) : e.auxValue * std::tanh(gl);
  };
  // The stubs end in the chart's open or short moved inside by 1e-12: about 1e-11 of their impedance.
  return {
      {"series Z", lumped('Z', 'S', 12, -30), seriesImpedance({12, -30}), 1e-14},
      {"series L", lumped('L', 'S', 0.2), seriesImpedance({0, w * 0.2e-6}), 1e-14},
      {"series C", lumped('C', 'S', 33), seriesImpedance({0, -1 / (w * 33e-12)}), 1e-14},
      {"parallel Z", lumped('Z', 'P', 80, 45), shuntAdmittance(1.0 / Complex(80, 45)), 1e-14},
      {"parallel L", lumped('L', 'P', 0.3), shuntAdmittance(1.0 / Complex(0, w * 0.3e-6)), 1e-14},
      {"parallel C", lumped('C', 'P', 18), shuntAdmittance({0, w * 18e-12}), 1e-14},
      {"line in cascade", cascade, abcdLine(cascade), 1e-13},
      {"lossy line in cascade", lossy, abcdLine(lossy), 1e-13},
      {"open stub in series", openSeries, seriesImpedance(stubImpedance(openSeries, true)), 1e-10},
      {"shorted stub in series", shortSeries, seriesImpedance(stubImpedance(shortSeries, false)), 1e-10},
      {"lossy open stub across", openShunt, shuntAdmittance(1.0 / stubImpedance(openShunt, true)), 1e-10},
      {"shorted stub across", shortShunt, shuntAdmittance(1.0 / stubImpedance(shortShunt, false)), 1e-10},
      {"unknown connection", lumped('L', 'X', 0.2), rf::kThrough, 0},
  };
}

double largestDifference(const rf::TwoPort& a, const rf::TwoPort& b) {
  return std::max({std::abs(a.s11 - b.s11), std::abs(a.s21 - b.s21), std::abs(a.s12 - b.s12),
                   std::abs(a.s22 - b.s22)});
}
double largestEntry(const rf::TwoPort& a) {
  return std::max({std::abs(a.s11), std::abs(a.s21), std::abs(a.s12), std::abs(a.s22)});
}

TEST(NetworkTwoPort, EachElementIsItsAbcdMatrixReferredToZ0) {
  for (const ElementCase& c : elementCases()) {
    SCOPED_TRACE(c.name);
    const std::optional<rf::TwoPort> s = rf::elementTwoPort(c.element, {kF, kZ0, rf_test::kLightSpeed});
    ASSERT_TRUE(s.has_value());
    EXPECT_LE(largestDifference(*s, c.expected), c.tolerance * largestEntry(c.expected));
  }
}

TEST(NetworkTwoPort, AnInfiniteElementIsItsPhysicalLimit) {
  const rf::TwoPortConditions at145{kF, kZ0, rf_test::kLightSpeed};
  const std::optional<rf::TwoPort> open = rf::elementTwoPort(lumped('C', 'S', 0), at145);
  const std::optional<rf::TwoPort> shorted = rf::elementTwoPort(lumped('L', 'P', 0), at145);
  ASSERT_TRUE(open && shorted);
  EXPECT_EQ(open->s11, Complex(1));
  EXPECT_EQ(open->s21, Complex(0));
  EXPECT_EQ(open->s22, Complex(1));
  EXPECT_EQ(shorted->s11, Complex(-1));
  EXPECT_EQ(shorted->s12, Complex(0));
  // Two opens in series are one open, seen from the generator whatever the load.
  const std::optional<rf::TwoPort> twoOpens =
      rf::networkTwoPort({lumped('C', 'S', 0), lumped('C', 'S', 0)}, kF, kZ0, rf_test::kLightSpeed);
  ASSERT_TRUE(twoOpens.has_value());
  for (const Complex load : {Complex(0), Complex(1), Complex(-1), Complex(0.3, -0.6)})
    EXPECT_EQ(rf::terminated(*twoOpens, load), Complex(1));
}

TEST(NetworkTwoPort, ANetworkThatCannotBeWorkedOutIsUndefined) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::string name;
    std::vector<rf::NetworkElement> elements;
    double z0;
  } cases[] = {
      {"line of impedance 0", {lumped('L', 'S', 0.1), line('0', 0.3, 0, 0.66)}, kZ0},
      {"open stub of impedance 0", {line('1', 0.3, 0, 0.66)}, kZ0},
      {"velocity factor 0", {line('0', 0.3, 75, 0)}, kZ0},
      {"stub of length 0 and velocity factor 0", {line('4', 0, 75, 0)}, kZ0},
      {"inductance not a number", {lumped('L', 'P', nan)}, kZ0},
      {"attenuation not a number", {line('0', 0.3, 75, 0.66, nan)}, kZ0},
      {"series impedance -2 z0", {lumped('Z', 'S', -100, 0)}, kZ0},
      {"reference impedance 0", {lumped('L', 'S', 0.1)}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(rf::networkTwoPort(c.elements, kF, c.z0, rf_test::kLightSpeed).has_value());
  }
  EXPECT_FALSE(rf::networkTwoPort({lumped('L', 'S', 0.1)}, nan, kZ0, rf_test::kLightSpeed).has_value());
  EXPECT_FALSE(rf::terminated(rf::kThrough, nan).has_value());
}

TEST(NetworkTwoPort, NoElementIsAStraightConnection) {
  const std::optional<rf::TwoPort> s = rf::networkTwoPort({}, kF, kZ0, rf_test::kLightSpeed);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(largestDifference(*s, rf::kThrough), 0);
  EXPECT_EQ(rf::terminated(*s, {0.25, -0.5}), Complex(0.25, -0.5));
}

// The chart's end point for the chain and the load, from a fresh App.
Complex chartEndPoint(const rf_test::TwoPortCase& c, double frequencyMHz, Complex load) {
  platform::headless::HeadlessHost host({}, "", 3600);
  const auto app = std::make_unique<App>(host);
  model::Network& net = app->net;
  model::setStartupConstants(net);
  net.z0 = c.z0;
  net.f0 = frequencyMHz;
  net.lightSpeed = rf_test::kLightSpeed;
  net.arcPoints = net.arcPointsDrawn = 1;
  net.nodeTable(0, model::kGammaRe) = load.real();
  net.nodeTable(0, model::kGammaIm) = load.imag();
  net.nodeTable(0, model::kDrawnFlag) = 1;
  ui::setChartViewport(app->screen);
  net.elementCount = static_cast<double>(c.elements.size());
  for (size_t i = 0; i < c.elements.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    const rf::NetworkElement& e = c.elements[i];
    net.elemTable(k, model::kKindCode) = e.kindCode;
    net.elemTable(k, model::kMainValue) = e.mainValue;
    net.elemTable(k, model::kConnCode) = e.connCode;
    net.auxTable(k, model::kAuxValue) = e.auxValue;
    net.auxTable(k, model::kVelocityFactor) = e.velocityFactor;
    net.auxTable(k, model::kAttenuationDb) = e.attenuationDb;
  }
  EXPECT_EQ(rf::networkElements(net).size(), c.elements.size());
  model::evaluateWholeNetwork(*app);
  return {net.endGammaRe, net.endGammaIm};
}

TEST(NetworkTwoPort, TerminatedInTheLoadItGivesTheChartsEndPoint) {
  const Complex loads[] = {{0, 0}, {0.3, -0.4}, {-0.7, 0.2}, {0, 0.95}, {0.999, 0}};
  for (const rf_test::TwoPortCase& c : rf_test::twoPortCases()) {
    for (const double f : c.frequenciesMHz) {
      const std::optional<rf::TwoPort> s = rf::networkTwoPort(c.elements, f, c.z0, rf_test::kLightSpeed);
      ASSERT_TRUE(s.has_value()) << c.name << " at " << f << " MHz";
      for (const Complex load : loads) {
        SCOPED_TRACE(c.name + " at " + std::to_string(f) + " MHz, load " + std::to_string(load.real()) + " " +
                     std::to_string(load.imag()));
        const std::optional<Complex> gamma = rf::terminated(*s, load);
        ASSERT_TRUE(gamma.has_value());
        EXPECT_LE(std::abs(*gamma - chartEndPoint(c, f, load)), 1e-12);
      }
    }
  }
}

TEST(NetworkTwoPort, TheModelsElementsAreReadInChainOrder) {
  platform::headless::HeadlessHost host({}, "", 3600);
  const auto app = std::make_unique<App>(host);
  model::Network& net = app->net;
  net.elementCount = 2;
  net.elemTable(1, model::kKindCode) = 'T';
  net.elemTable(1, model::kMainValue) = 0.5;
  net.elemTable(1, model::kConnCode) = '3';
  net.auxTable(1, model::kAuxValue) = 75;
  net.auxTable(1, model::kVelocityFactor) = 0.66;
  net.auxTable(1, model::kAttenuationDb) = 0.1;
  net.elemTable(2, model::kKindCode) = 'C';
  net.elemTable(2, model::kMainValue) = 22;
  net.elemTable(2, model::kConnCode) = 'S';
  const std::vector<rf::NetworkElement> elements = rf::networkElements(net);
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].kindCode, 'T');
  EXPECT_EQ(elements[0].connCode, '3');
  EXPECT_EQ(elements[0].mainValue, 0.5);
  EXPECT_EQ(elements[0].auxValue, 75);
  EXPECT_EQ(elements[0].velocityFactor, 0.66);
  EXPECT_EQ(elements[0].attenuationDb, 0.1);
  EXPECT_EQ(elements[1].kindCode, 'C');
  EXPECT_EQ(elements[1].mainValue, 22);
  net.elementCount = 12;
  EXPECT_EQ(rf::networkElements(net).size(), 8u);
}

}  // namespace
