// Points that cannot be worked out, as a user meets them: a start impedance
// whose reactance cannot be computed at f0 and a line of Zt 0 show the
// non-finite number text, draw nothing and never show an earlier value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "scenarios/chart_scenario_support.h"
#include "support/app_fixture.h"
#include "support/scenario.h"

namespace {

using shell::HeadlessRun;
using testing_support::kEnglish50at145;
using testing_support::runKeys;
using testing_support::screenCells;

std::unique_ptr<HeadlessRun> runWithMarker(const std::string& keys) {
  return runKeys(kEnglish50at145 + keys, "", testing_support::fillStartMarkerImage);
}

void expectUndefinedReadouts(const HeadlessRun& run) {
  for (const int row : {3, 4, 5, 6, 7, 8, 10, 11})
    EXPECT_EQ(screenCells(run, row, 65, 11), "        NaN") << "row " << row;
  EXPECT_EQ(screenCells(run, 9, 60, 12), "phi=     NaN");
}

// G = 0.02 S with a parallel L of 0: B = -1 / 0 has no value, so the start is
// undefined; a new f0 ("+", "-") computes it again from the values typed and
// finds it undefined again, without a marker wandering over the chart.
TEST(UndefinedPoints, StartWhoseReactanceCannotBeComputed) {
  const auto plain = runKeys(kEnglish50at145);
  for (const std::string keys : {"IA0.02<Enter>L0<Enter>", "II50<Enter>C0<Enter>",
                                 "II50<Enter>X0<Enter>IA0.02<Enter>L0<Enter>",  // the earlier marker goes
                                 "IA0.02<Enter>L0<Enter>+-+", "IA0.02<Enter>L0<Enter><F5>200<Enter>"}) {
    const auto run = runWithMarker(keys);
    const model::Network& net = run->app.net;
    EXPECT_TRUE(std::isnan(net.nodeTable(0, model::kGammaRe))) << keys;
    EXPECT_TRUE(std::isnan(net.nodeTable(0, model::kGammaIm))) << keys;
    EXPECT_TRUE(chart_scenarios::chartChanges(*plain, *run).empty()) << keys;
    expectUndefinedReadouts(*run);
  }
}

// A defined start again after an undefined one draws its marker once.
TEST(UndefinedPoints, ADefinedStartAfterAnUndefinedOne) {
  const auto run = runWithMarker("IA0.02<Enter>L0<Enter>II50<Enter>X0<Enter>");
  const auto direct = runWithMarker("II50<Enter>X0<Enter>");
  EXPECT_TRUE(chart_scenarios::chartChanges(*direct, *run).empty());
  EXPECT_EQ(screenCells(*run, 3, 60, 16), " R = +5.0000E+01");
}

// A line of Zt 0 has no output: F6 on its node shows NaN, not the (0, 0)
// of a fresh row (a perfect match); the element after it is not drawn.
TEST(UndefinedPoints, LineOfZeroImpedanceAndTheElementsAfterIt) {
  const std::string start = "II50<Enter>X0<Enter><F8>L0.05<Enter>S";
  const std::string line = "<F8>T0.3<Enter>0<Enter>0.66<Enter>0<Enter>0";
  const auto run = runWithMarker(start + line + "<F8>C10<Enter>P<F6><F6>");
  EXPECT_EQ(screenCells(*run, 14, 80, 1), "*");
  expectUndefinedReadouts(*run);
  const auto third = runWithMarker(start + line + "<F8>C10<Enter>P<F6><F6><F6>");
  EXPECT_EQ(screenCells(*third, 15, 80, 1), "*");
  expectUndefinedReadouts(*third);

  // The chart shows element 1's arc only, without an end marker.
  const auto one = runWithMarker(start);
  const model::Network& net = one->app.net;
  const int ex = static_cast<int>(std::nearbyint(net.endPixelX)), ey = static_cast<int>(std::nearbyint(net.endPixelY));
  std::vector<chart_scenarios::PixelChange> endMarker;
  for (const int dy : {-1, 1})
    for (const int dx : {-1, 1}) endMarker.push_back({ex + dx, ey + dy, 14});
  std::sort(endMarker.begin(), endMarker.end(),
            [](const auto& a, const auto& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  EXPECT_EQ(chart_scenarios::chartChanges(*one, *run), endMarker);
}

// A lossy line of negative length gains what the cable loses: 1 Np/m over
// -0.05 m turns 0.5 at 0 degrees into 0.5 e^0.1 = 0.5526 at 36 degrees.
TEST(UndefinedPoints, NegativeLengthOfLossyLineGains) {
  const auto run = runKeys("ex50<Enter>299.792<Enter>IC0.5<Enter>0<Enter>"
                           "<F8>T-0.05<Enter>50<Enter>1<Enter>8.68589<Enter>0<F6>");
  EXPECT_EQ(screenCells(*run, 8, 60, 16), "|r|= +0.5526E+00");
  EXPECT_EQ(screenCells(*run, 9, 60, 12), "phi=  +36.00");
}

}  // namespace
