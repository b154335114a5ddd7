// Automatic tuning ("#") and the exclusion key ("/") as a user meets them:
// the match found, excluded elements, the Q penalty rule, ESC, and the
// settings put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "scenarios/analysis_scenario_support.h"
#include "output/number_text.h"
#include "shell/state_json.h"

namespace {

using namespace testing_support;

// The L-match detuned: both values 20 % off.
const Chain kDetuned = {{'L', 'S', 0.022 * 1.2}, {'C', 'P', 43.9 * 0.8}};

// The colour of a text cell's glyph pixels (0 for a blank cell).
int cellColour(const platform::Screen& screen, int row, int col) {
  int colour = 0;
  for (int y = 14 * (row - 1); y < 14 * row; ++y)
    for (int x = 8 * (col - 1); x < 8 * col; ++x) colour = std::max<int>(colour, screen.at(x, y));
  return colour;
}

double endMismatch(const App& app) {
  return app.net.endGammaRe * app.net.endGammaRe + app.net.endGammaIm * app.net.endGammaIm;
}

TEST(AutoTuning, FindsTheMatchAndPutsTheSettingsBack) {
  const auto before = runOnChain(kDetuned, "");
  const auto run = runOnChain(kDetuned, "#");
  const App& app = run->app;
  EXPECT_GT(endMismatch(before->app), 1e-2);
  EXPECT_LT(endMismatch(app), 1e-5);
  EXPECT_NEAR(model::mainValue(app.net, 1), 0.022, 0.0005);
  EXPECT_NEAR(model::mainValue(app.net, 2), 43.9, 0.5);
  for (int k = 1; k <= 2; ++k)
    EXPECT_EQ(screenCells(*run, 12 + k, 60, 14),
              output::elementLineText(model::kindCode(app.net, k), model::mainValue(app.net, k), model::connCode(app.net, k)));
  EXPECT_EQ(app.net.tuneStep, 100);
  EXPECT_EQ(app.net.arcPoints, 20);
  EXPECT_EQ(app.net.arcPointsDrawn, 20);  // the main loop's deferred evaluation drew full arcs
  EXPECT_EQ(app.net.evalPending, 0);
  EXPECT_EQ(app.net.evalFromStart, 0);
  EXPECT_EQ(app.net.qWeight, 0);  // only two elements take part
  EXPECT_EQ(screenCells(*run, 24, 60, 19), std::string(19, ' '));
  EXPECT_EQ(screenCells(*run, 22, 60, 20), screenCells(*before, 22, 60, 20));
}

TEST(AutoTuning, ShowsItsTitleWhileRunning) {
  const auto run = runOnChain(kDetuned, "#", {}, endAfterPolls(2));
  EXPECT_EQ(screenCells(*run, 22, 60, 19), "    Autotuning     ");
  EXPECT_EQ(screenCells(*run, 23, 60, 19), std::string(19, ' '));
  EXPECT_EQ(screenCells(*run, 24, 60, 19), "press <ESC> to quit");
  EXPECT_EQ(run->app.net.evalFromStart, 0);
  EXPECT_EQ(run->app.net.arcPoints, 1);
}

TEST(AutoTuning, AnExcludedElementKeepsItsValueAndShowsARedX) {
  // F6 selects element 1, "/" excludes it.
  const auto run = runOnChain(kDetuned, "<F6>/#");
  const App& app = run->app;
  EXPECT_EQ(model::mainValue(app.net, 1), 0.022 * 1.2);
  EXPECT_NE(model::mainValue(app.net, 2), 43.9 * 0.8);
  EXPECT_EQ(app.net.autotuneOff(1, 0), 1);
  EXPECT_EQ(app.shell.autotuneOffCount, 1);
  EXPECT_EQ(screenCells(*run, 13, 78, 1), "X");
  const std::string json = shell::stateJson(app);
  EXPECT_NE(json.find("\"autotuneOff\":[1,0,0,0,0,0,0,0]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"autotuneOffCount\":1,"), std::string::npos);
  EXPECT_EQ(cellColour(app.screen, 13, 78), 12);

  const auto again = runOnChain(kDetuned, "<F6>//");
  EXPECT_EQ(again->app.net.autotuneOff(1, 0), 0);
  EXPECT_EQ(again->app.shell.autotuneOffCount, 0);
  EXPECT_EQ(screenCells(*again, 13, 78, 1), " ");

  const auto none = runOnChain(kDetuned, "/");
  EXPECT_EQ(none->app.shell.autotuneOffCount, 0);

  const auto reset = runOnChain(kDetuned, "<F6>/ry50<Enter>145<Enter>");
  EXPECT_EQ(reset->app.net.autotuneOff(1, 0), 0);
  EXPECT_EQ(reset->app.shell.autotuneOffCount, 0);
  EXPECT_EQ(screenCells(*reset, 13, 78, 1), " ");
}

TEST(AutoTuning, TheQPenaltyNeedsThreeElementsTakingPart) {
  // ESC at the first poll stops after iteration 1, whose weight stays.
  const Chain three = {{'L', 'S', 0.022}, {'C', 'P', 43.9}, {'L', 'S', 0.01}};
  EXPECT_DOUBLE_EQ(runOnChain(three, "#<Esc>")->app.net.qWeight, 1.0 / 7);
  EXPECT_EQ(runOnChain(three, "<F6><F6>/#<Esc>")->app.net.qWeight, 0);
  EXPECT_EQ(runOnChain(kLMatch, "#<Esc>")->app.net.qWeight, 0);
}

TEST(AutoTuning, EscInTheFirstPassKeepsTheUsersStep) {
  // F7 twice: 10 %. One iteration at 10 % moves each value by whole steps.
  const auto run = runOnChain(kDetuned, "<F7><F7>#<Esc>");
  EXPECT_EQ(run->app.net.tuneStep, 1000);
  EXPECT_EQ(run->app.net.tuneStepUser, 1000);
  const double l = model::mainValue(run->app.net, 1) / (0.022 * 1.2);
  const double steps[] = {1.1, 0.9 * 0.9 * 1.1, 1.1 * 1.1 * 0.9 * 0.9};
  EXPECT_TRUE(std::fabs(l - steps[0]) < 1e-12 || std::fabs(l - steps[1]) < 1e-12 || std::fabs(l - steps[2]) < 1e-12)
      << l;
}

TEST(AutoTuning, WithTheOnlyElementExcludedThePathIsDrawnInFullAgain) {
  // Elements 2 to 8 are still stepped, which evaluates with one point per arc
  // but tunes nothing: the path must come back with full arcs all the same.
  const Chain one = {{'L', 'S', 0.022 * 1.2}};
  const auto before = runOnChain(one, "<F6>/");
  const auto run = runOnChain(one, "<F6>/#");
  EXPECT_EQ(model::mainValue(run->app.net, 1), 0.022 * 1.2);
  EXPECT_EQ(run->app.net.arcPointsDrawn, 20);
  for (int y = 1; y <= 348; ++y)
    for (int x = 1; x <= 470; ++x) ASSERT_EQ(run->app.screen.at(x, y), before->app.screen.at(x, y)) << x << "," << y;
}

TEST(AutoTuning, ANetworkWhoseEndCannotBeWorkedOutKeepsItsValues) {
  // A line of impedance 0 leaves the end undefined, so no step can be judged:
  // the values must not drift downwards as ties would take them.
  const Chain undefinedEnd = {{'L', 'S', 0.022}, {'C', 'P', 43.9}, {'T', '0', 0.3, 0, 0.66, 0}};
  const auto run = runOnChain(undefinedEnd, "#");
  EXPECT_TRUE(std::isnan(run->app.analysis.matchCost));
  EXPECT_EQ(model::mainValue(run->app.net, 1), 0.022);
  EXPECT_EQ(model::mainValue(run->app.net, 2), 43.9);
  EXPECT_EQ(model::mainValue(run->app.net, 3), 0.3);
  EXPECT_EQ(run->app.net.arcPointsDrawn, 20);
}

TEST(AutoTuning, WithEveryElementExcludedNothingChanges) {
  const auto run = runOnChain(kDetuned, "<F6>/<F6>/#");
  EXPECT_EQ(model::mainValue(run->app.net, 1), 0.022 * 1.2);
  EXPECT_EQ(model::mainValue(run->app.net, 2), 43.9 * 0.8);
  EXPECT_EQ(run->app.net.tuneStep, 100);
}

// A series C so small that its reactance overflows (1.637e-153 pF and less)
// leaves the end undefined; the first step up that makes it defined is kept,
// and the run tunes on.
TEST(AutoTuning, AStepOutOfAnUndefinedEndIsKept) {
  const Chain tiny = {{'C', 'S', 1.63e-153}, {'C', 'P', 43.9}};
  EXPECT_TRUE(std::isnan(runOnChain(tiny, "")->app.net.endGammaRe));
  const auto run = runOnChain(tiny, "#");
  EXPECT_TRUE(std::isfinite(run->app.net.endGammaRe));
  EXPECT_GT(model::mainValue(run->app.net, 1), 1.63e-153);
}

}  // namespace
