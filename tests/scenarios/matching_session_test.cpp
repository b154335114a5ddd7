// A whole session through the keys: a 10 ohm load matched to 50 ohm at
// 145 MHz with a series inductor and a parallel capacitor, tuned and shown
// as a schematic; the node values against an independent computation.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "scenarios/tuning_session.h"
#include "support/scenario.h"

namespace {

using testing_support::kEnglish50at145;
using testing_support::runKeys;
using testing_support::screenCells;
using Complex = std::complex<double>;

const std::string kLMatch = kEnglish50at145 + "II10<Enter>X0<Enter><F8>L0.022<Enter>S<F8>C43.9<Enter>P";

// The program works with its own value of pi, so the check does too.
constexpr double kPi = 3.1415927;

Complex gammaOf(Complex z) { return (z - 50.0) / (z + 50.0); }

// Node 1 (after the series L) and node 2 (after the parallel C).
std::pair<Complex, Complex> lMatchNodes(double microhenry, double picofarad) {
  const double w = 2 * kPi * 145;  // Mrad/s
  const Complex z1 = Complex(10, 0) + Complex(0, w * microhenry);
  const Complex z2 = 1.0 / (1.0 / z1 + Complex(0, w * picofarad * 1e-6));
  return {gammaOf(z1), gammaOf(z2)};
}

std::vector<uint8_t> chartArea(const App& app) {
  std::vector<uint8_t> pixels;
  for (int y = 1; y <= 348; ++y)
    for (int x = 1; x <= 470; ++x) pixels.push_back(app.screen.at(x, y));
  return pixels;
}

void expectNode(const App& app, int k, Complex expected) {
  EXPECT_NEAR(app.net.nodeTable(k, model::kGammaRe), expected.real(), 1e-12) << "node " << k;
  EXPECT_NEAR(app.net.nodeTable(k, model::kGammaIm), expected.imag(), 1e-12) << "node " << k;
}

TEST(MatchingSession, AnLMatchBuiltFromTheKeys) {
  const auto run = runKeys(kLMatch);
  const App& app = run->app;
  ASSERT_EQ(app.net.elementCount, 2);
  EXPECT_EQ(screenCells(*run, 13, 60, 14), "L +2.20E-02 S ");
  EXPECT_EQ(screenCells(*run, 14, 60, 14), "C +4.39E+01 P ");
  expectNode(app, 0, gammaOf(10));
  const auto [node1, node2] = lMatchNodes(0.022, 43.9);
  expectNode(app, 1, node1);
  expectNode(app, 2, node2);
  EXPECT_LT(std::hypot(app.net.endGammaRe, app.net.endGammaIm), 0.01);
  EXPECT_EQ(app.net.nodeTable(1, model::kDrawnFlag), 1);
  EXPECT_EQ(app.net.nodeTable(2, model::kDrawnFlag), 1);
}

TEST(MatchingSession, AHeldTuningKeyStepsTwentyTimesAndRedrawsOnce) {
  testing_support::MainLoopSession session(kLMatch + std::string(20, 'A'));
  const int evaluations = session.finish();
  const App& app = session.app();
  EXPECT_EQ(evaluations, 1);
  EXPECT_NEAR(model::mainValue(app.net, 1), 0.022 * std::pow(1.01, 20), 1e-15);
  expectNode(app, 2, lMatchNodes(model::mainValue(app.net, 1), 43.9).second);

  // The chart is the one that twenty separate presses, each redrawn, leave.
  std::string separate;
  for (int i = 0; i < 20; ++i) separate += "A<wait:0.01>";
  testing_support::MainLoopSession oneByOne(kLMatch + separate);
  EXPECT_EQ(oneByOne.finish(), 20);
  EXPECT_EQ(chartArea(oneByOne.app()), chartArea(app));
}

TEST(MatchingSession, SchematicHelpAndOverlaysComeAndGoWithoutTouchingTheNetwork) {
  const auto before = runKeys(kLMatch);
  for (const std::string key : {"x", "<Enter>", "<Esc>"}) {
    const auto after = runKeys(kLMatch + "=" + key);
    EXPECT_EQ(testing_support::frameOf(after->app.screen), testing_support::frameOf(before->app.screen)) << key;
  }
  // The help page and the overlays leave the drawn network as it was too.
  for (const std::string keys : {"?x", "<F1><polls:1><F1>", "<F2><F3><F4><polls:1><F4><F2><F3>"}) {
    const auto after = runKeys(kLMatch + keys);
    EXPECT_EQ(testing_support::frameOf(after->app.screen), testing_support::frameOf(before->app.screen)) << keys;
  }
  const auto shown = runKeys(kLMatch + "=");
  EXPECT_NE(testing_support::frameOf(shown->app.screen), testing_support::frameOf(before->app.screen));
}

}  // namespace
