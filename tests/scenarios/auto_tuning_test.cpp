// Automatic tuning ("#") and the exclusion key ("/") as a user meets them:
// the match found, excluded elements, the Q penalty rule, ESC, and the
// settings put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <iterator>
#include <vector>
#include <string>

#include "output/number_text.h"
#include "scenarios/analysis_scenario_support.h"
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

// --- the search worked out here on the same chain, with std::complex

using Complex = std::complex<double>;

// The impedance after one L or C element in series or in parallel, at the
// session's 145 MHz (pi as the program stores it; MHz with uH gives ohm, with
// pF times 1e-6 siemens).
Complex after(Complex z, const ChainElement& e) {
  const double omega = 2 * 3.1415927 * 145;
  const Complex ze = e.kind == 'L' ? Complex(0, omega * e.mainValue) : 1.0 / Complex(0, omega * e.mainValue * 1e-6);
  return e.conn == 'S' ? z + ze : 1.0 / (1.0 / z + 1.0 / ze);
}

// The squared end reflection plus the Q penalty: the largest weighted
// (X / R)^2 of the nodes plus a third of their mean.
double referenceCost(const Chain& chain, double qWeight) {
  Complex z = 10;
  double largest = 0, sum = 0;
  for (const ChainElement& e : chain) {
    z = after(z, e);
    const double q = (z.imag() / z.real()) * (z.imag() / z.real()) * qWeight;
    largest = std::max(largest, q);
    sum += q;
  }
  return std::norm((z - 50.0) / (z + 50.0)) + largest + sum / static_cast<double>(chain.size()) / 3;
}

// Seven passes of 30 iterations over every element: a step up kept when it
// lowers the cost, else two down, and one up again when those are worse.
// Passes 6 and 7 step by 0.1 %; the weight is 1/7, in pass 6 1/3000, and 0
// from iteration 15 on or when at most two elements take part.
Chain referenceSearch(Chain chain, double userStep) {
  for (int pass = 1; pass <= 7; ++pass) {
    const double step = pass >= 6 ? 0.001 : userStep;
    double weight = pass == 6 ? 1.0 / 3000 : 1.0 / 7;
    for (int iteration = 1; iteration <= 30; ++iteration) {
      if (iteration >= 15 || chain.size() <= 2) weight = 0;
      for (ChainElement& e : chain) {
        const double f0 = referenceCost(chain, weight);
        e.mainValue *= 1 + step;
        if (f0 > referenceCost(chain, weight)) continue;
        e.mainValue *= 1 - step;
        e.mainValue *= 1 - step;
        if (referenceCost(chain, weight) > f0) e.mainValue *= 1 + step;
      }
    }
  }
  return chain;
}

// The values after a whole run are those of the same search worked out
// independently: with three elements the Q penalty shapes the path.
TEST(AutoTuning, EndsWhereTheSameSearchWorkedOutIndependentlyEnds) {
  const std::vector<Chain> chains = {kDetuned, {{'L', 'S', 0.03}, {'C', 'P', 30}, {'L', 'S', 0.01}}};
  for (const Chain& chain : chains) {
    SCOPED_TRACE(testing::Message() << chain.size() << " elements");
    const Chain expected = referenceSearch(chain, 0.01);
    const auto run = runOnChain(chain, "#");
    for (size_t i = 0; i < chain.size(); ++i) {
      const int k = static_cast<int>(i) + 1;
      EXPECT_NEAR(model::mainValue(run->app.net, k) / expected[i].mainValue, 1, 1e-9) << "element " << k;
      EXPECT_NE(model::mainValue(run->app.net, k), chain[i].mainValue) << "element " << k;
    }
  }
}

// ESC is read once an iteration, so "<polls:N><Esc>" stops the run after
// iteration N + 1 of the whole run, leaving in qWeight the weight that
// iteration used.
TEST(AutoTuning, FollowsTheWeightScheduleIterationByIteration) {
  const Chain three = {{'L', 'S', 0.03}, {'C', 'P', 30}, {'L', 'S', 0.01}};
  struct Stop {
    int pass, iteration;
    double weight;
  };
  const Stop stops[] = {{1, 14, 1.0 / 7},    {1, 15, 0},          {1, 30, 0}, {2, 1, 1.0 / 7}, {5, 30, 0},
                        {6, 1, 1.0 / 3000}, {6, 14, 1.0 / 3000}, {6, 15, 0}, {7, 1, 1.0 / 7}, {7, 14, 1.0 / 7},
                        {7, 15, 0},         {7, 30, 0}};
  for (const Stop& stop : stops) {
    const int done = 30 * (stop.pass - 1) + stop.iteration;
    SCOPED_TRACE(testing::Message() << "pass " << stop.pass << ", iteration " << stop.iteration);
    const auto run = runOnChain(three, "#<polls:" + std::to_string(done - 1) + "><Esc>");
    EXPECT_DOUBLE_EQ(run->app.net.qWeight, stop.weight);
    EXPECT_EQ(run->app.net.tuneStep, 100);
  }
  // A whole run ends in iteration 30 of pass 7.
  EXPECT_EQ(runOnChain(three, "#")->app.net.qWeight, 0);
}

// One iteration moves a value by whole steps: 1 % in pass 5, 0.1 % from
// pass 6 on (1 + s, (1 + s)(1 - s)^2 or (1 + s)^2 (1 - s)^2).
TEST(AutoTuning, StepsByATenthOfAPercentInTheLastTwoPasses) {
  const Chain three = {{'L', 'S', 0.03}, {'C', 'P', 30}, {'L', 'S', 0.01}};
  struct Iteration {
    int pass, iteration;
    double step;
  };
  for (const Iteration& it : {Iteration{5, 30, 0.01}, Iteration{6, 1, 0.001}, Iteration{7, 1, 0.001},
                              Iteration{7, 30, 0.001}}) {
    SCOPED_TRACE(testing::Message() << "pass " << it.pass << ", iteration " << it.iteration);
    const int done = 30 * (it.pass - 1) + it.iteration;
    const auto before = runOnChain(three, "#<polls:" + std::to_string(done - 2) + "><Esc>");
    const auto after = runOnChain(three, "#<polls:" + std::to_string(done - 1) + "><Esc>");
    const double s = it.step;
    const double factors[] = {1 + s, (1 + s) * (1 - s) * (1 - s), (1 + s) * (1 + s) * (1 - s) * (1 - s)};
    for (int k = 1; k <= 3; ++k) {
      const double ratio = model::mainValue(after->app.net, k) / model::mainValue(before->app.net, k);
      EXPECT_TRUE(std::any_of(std::begin(factors), std::end(factors),
                              [ratio](double f) { return std::fabs(ratio - f) < 1e-12; }))
          << "element " << k << ": " << ratio;
    }
  }
}

// With one element every pair is still tried, up to the eighth: the last
// element step addresses element 8.
TEST(AutoTuning, TriesEveryPairWithOneElement) {
  const Chain one = {{'L', 'S', 0.03}};
  const auto run = runOnChain(one, "#");
  EXPECT_EQ(run->app.net.tuneTarget, 8);
  EXPECT_EQ(runOnChain(kDetuned, "#")->app.net.tuneTarget, 2);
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
