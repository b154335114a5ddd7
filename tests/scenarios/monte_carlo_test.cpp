// The Monte Carlo analysis (F10) as a user runs it: the tolerance prompts
// and their refusals, the trial count's clamp, the draws of a trial in their
// order, ESC, and the nominal values put back exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <utility>
#include <vector>

#include "analysis/run_support.h"
#include "analysis/trial_draws.h"
#include "chart/markers.h"
#include "model/evaluation.h"
#include "model/lane_passes.h"
#include "scenarios/analysis_scenario_support.h"
#include "state/random.h"

namespace {

using namespace testing_support;

// A resistor with reactance in series and a line in cascade: four draws a
// trial (R, X, length, line impedance).
const Chain kZAndLine = {{'Z', 'S', 30, 20}, {'T', '0', 0.3, 75, 0.66, 0}};
constexpr int kDrawsPerTrial = 4;

std::string tolerances(const std::string& percent, int trials) {
  std::string keys = "<F10>";
  for (int i = 0; i < 5; ++i) keys += percent + "<Enter>";
  return keys + std::to_string(trials) + "<Enter>";
}

// The generator's state after n draws from its start.
uint64_t stateAfter(int draws) { return analysis::UniformRandom::kStartState + 0x9E3779B97F4A7C15ULL * draws; }

TEST(MonteCarlo, ATrialDrawsEachValueInOrderFromTheNominalOnes) {
  const auto run = runOnChain(kZAndLine, tolerances("10", 1));
  // The first four draws of the generator (see the unit test), in the order
  // R, X, length, line impedance: value = ((2 (r - 0.5)) 0.1 + 1) nominal.
  const double r[] = {0.7932494582277356, 0.20494762213656403, 0.8117820032309123, 0.22006838506681548};
  auto drawn = [&r](int i, double nominal) { return ((2 * (r[i] - 0.5)) * 0.1 + 1) * nominal; };
  const Chain trial = {{'Z', 'S', drawn(0, 30), drawn(1, 20)}, {'T', '0', drawn(2, 0.3), drawn(3, 75), 0.66, 0}};
  ASSERT_EQ(run->app.chart.markCount, 1);
  EXPECT_EQ(marksOf(run->app)[0], endPixelOf(trial, 145));
  // Afterwards: the nominal values, full arcs.
  EXPECT_EQ(model::mainValue(run->app.net, 1), 30);
  EXPECT_EQ(model::auxValue(run->app.net, 1), 20);
  EXPECT_EQ(model::mainValue(run->app.net, 2), 0.3);
  EXPECT_EQ(model::auxValue(run->app.net, 2), 75);
  EXPECT_EQ(run->app.net.arcPoints, 20);
  EXPECT_EQ(run->app.net.arcPointsDrawn, 20);
}

// The points of a run are the end points of the drawn values, worked out in
// closed form: per trial the L's draw, then the C's, value = ((2 (r - 0.5))
// 0.1 + 1) nominal; a point on a pixel already marked is not recorded again.
TEST(MonteCarlo, PointsAreTheClosedFormEndPointsOfTheDrawnValues) {
  analysis::UniformRandom random;
  auto drawn = [&random](double nominal) { return ((2 * (random.next() - 0.5)) * 0.1 + 1) * nominal; };
  std::vector<std::pair<int, int>> expected;
  for (int t = 0; t < 40; ++t) {
    const double l = drawn(0.022);
    const double c = drawn(43.9);
    const std::pair<int, int> pixel = lMatchEndPixel(l, c, 145);
    if (std::find(expected.begin(), expected.end(), pixel) == expected.end()) expected.push_back(pixel);
  }
  const auto run = runOnChain(kLMatch, tolerances("10", 40));
  ASSERT_GT(expected.size(), 20u);
  EXPECT_EQ(marksOf(run->app), expected);
}

TEST(MonteCarlo, ZeroToleranceRecordsTheNominalEndPointOnce) {
  const auto run = runOnChain(kLMatch, tolerances("0", 20));
  EXPECT_EQ(marksOf(run->app), (std::vector<std::pair<int, int>>{endPixelOf(kLMatch, 145)}));
  EXPECT_EQ(run->app.analysis.random.state(), stateAfter(20 * 2));  // an L and a C: one draw each
}

TEST(MonteCarlo, EndPointsFarOffAreRecordedAtTheEdgeOfTheRangeAndCounted) {
  // From the 10 ohm start, -50.0001 ohm give or take 6E-5: end points with
  // a pixel some 2E8 off to the right.
  const Chain farOff = {{'Z', 'S', -60.0001, 0}};
  const auto run = runOnChain(farOff, tolerances("0.0001", 20));
  ASSERT_EQ(run->app.chart.markCount, 20);
  for (const auto& [x, y] : marksOf(run->app)) {
    EXPECT_EQ(x, 32767);
    EXPECT_EQ(y, 173);
  }
  const auto erased = runOnChain(farOff, tolerances("0.0001", 20) + "^");
  EXPECT_EQ(frameOf(erased->app.screen), frameOf(run->app.screen));
}

TEST(MonteCarlo, EscAfterSomeTrialsPutsTheNominalValuesBackExactly) {
  const auto run = runOnChain(kZAndLine, tolerances("5", 1000) + "<polls:5><Esc>");
  EXPECT_EQ(run->app.analysis.random.state(), stateAfter(6 * kDrawsPerTrial));
  // Six trials were made: their points, worked out in closed form (a series
  // R + jX, then a lossless line of the drawn length and impedance), a point
  // on a pixel marked already being left out.
  analysis::UniformRandom random;
  auto drawn = [&random](double nominal) { return ((2 * (random.next() - 0.5)) * 0.05 + 1) * nominal; };
  std::vector<std::pair<int, int>> expected;
  for (int t = 0; t < 6; ++t) {
    const double r = drawn(30), x = drawn(20), length = drawn(0.3), zt = drawn(75);
    const std::complex<double> z(10 + r, x);
    const double turn = 2 * 3.1415927 * 145 * length / (299.792 * 0.66);
    const std::complex<double> jt(0, std::tan(turn));
    const std::complex<double> end = zt * (z + zt * jt) / (zt + z * jt);
    const std::complex<double> gamma = (end - 50.0) / (end + 50.0);
    const std::pair<int, int> pixel = {static_cast<int>(std::nearbyint(232 * gamma.real() + 234)),
                                       static_cast<int>(std::nearbyint(173 - 172 * gamma.imag()))};
    if (std::find(expected.begin(), expected.end(), pixel) == expected.end()) expected.push_back(pixel);
  }
  ASSERT_GE(expected.size(), 4u);
  EXPECT_EQ(marksOf(run->app), expected);
  EXPECT_EQ(model::mainValue(run->app.net, 1), 30);
  EXPECT_EQ(model::auxValue(run->app.net, 1), 20);
  EXPECT_EQ(model::mainValue(run->app.net, 2), 0.3);
  EXPECT_EQ(model::auxValue(run->app.net, 2), 75);
  EXPECT_EQ(model::velocityFactor(run->app.net, 2), 0.66);
  EXPECT_EQ(screenCells(*run, 24, 60, 19), std::string(19, ' '));
  // The generator goes on in the next run.
  const auto twice = runOnChain(kZAndLine, tolerances("5", 3) + "<wait:0.01>" + tolerances("5", 2));
  EXPECT_EQ(twice->app.analysis.random.state(), stateAfter(5 * kDrawsPerTrial));
}

TEST(MonteCarlo, RefusesPercentagesOutsideTheRangeExceptTheCapacitors) {
  const int beepsBefore = runOnChain(kLMatch, "")->host.beeps();
  const auto run = runOnChain(kLMatch, "<F10>150<Enter>-1<Enter>5<Enter>150<Enter>101<Enter>2<Enter>"
                                        "-20<Enter>100<Enter>0<Enter>3<Enter>");
  const analysis::AnalysisState& a = run->app.analysis;
  EXPECT_DOUBLE_EQ(a.tolZ, 0.05);
  EXPECT_DOUBLE_EQ(a.tolC, 1.5);
  EXPECT_DOUBLE_EQ(a.tolL, 0.02);
  EXPECT_DOUBLE_EQ(a.tolLineLength, 1);
  EXPECT_EQ(a.tolLineImpedance, 0);
  EXPECT_EQ(a.trialCount, 3);
  EXPECT_EQ(run->host.beeps() - beepsBefore, 4);
  // A capacitor tolerance below 0 is taken as typed too.
  EXPECT_DOUBLE_EQ(runOnChain(kLMatch, "<F10>0<Enter>-20<Enter>")->app.analysis.tolC, -0.2);
}

TEST(MonteCarlo, AsksInThePromptAreaAndCountsWhileRunning) {
  const auto asking = runOnChain(kLMatch, "<F10>150<Enter>");
  EXPECT_EQ(screenCells(*asking, 22, 60, 19), "  Tolerance of Z   ");
  EXPECT_EQ(screenCells(*asking, 23, 60, 3), "\xF1%=");
  const auto capacitor = runOnChain(kLMatch, "<F10>1<Enter>");
  EXPECT_EQ(screenCells(*capacitor, 22, 60, 19), "  Tolerance of C   ");
  EXPECT_EQ(screenCells(*capacitor, 23, 60, 2), "%=");
  const auto count = runOnChain(kLMatch, "<F10>1<Enter>1<Enter>1<Enter>1<Enter>1<Enter>");
  EXPECT_EQ(screenCells(*count, 22, 60, 19), "    MonteCarlo     ");
  EXPECT_EQ(screenCells(*count, 23, 60, 2), "N=");
  EXPECT_EQ(screenCells(*count, 24, 60, 19), "press <ESC> to quit");
  // Stopped inside the third trial's poll; tolerance 0 records one point.
  // The counts are free-form numbers (a sign column first) at columns 63 and 72.
  const auto running = runOnChain(kLMatch, tolerances("0", 50), {}, endAfterPolls(3));
  EXPECT_EQ(screenCells(*running, 23, 60, 19), "N=  3    K=  2     ");
  EXPECT_EQ(screenCells(*running, 22, 60, 19), "    MonteCarlo     ");
}

TEST(MonteCarlo, AFullBufferEndsTheRunWithTheWarningAndPutsTheValuesBack) {
  // R and X each within 100 %: the end points cover far more than 5000 pixels.
  const Chain wide = {{'Z', 'S', 40, 40}};
  const int beepsBefore = runOnChain(wide, "")->host.beeps();
  const auto run = runOnChain(wide, tolerances("100", 99999));
  EXPECT_EQ(run->app.chart.markCount, 5000);
  EXPECT_EQ(run->host.beeps() - beepsBefore, 4);  // 4000, 4500, 4999 and the warning
  int draws = 0;
  while (draws < 99999 * 2 && stateAfter(draws) != run->app.analysis.random.state()) ++draws;
  EXPECT_GE(draws, 5000 * 2);
  EXPECT_LT(draws, 99999 * 2);  // the run stopped at the trial that filled the buffer
  EXPECT_EQ(model::mainValue(run->app.net, 1), 40);
  EXPECT_EQ(model::auxValue(run->app.net, 1), 40);
  EXPECT_EQ(run->app.net.arcPointsDrawn, 20);
  EXPECT_EQ(screenCells(*run, 24, 60, 19), std::string(19, ' '));
}

// Trials are worked out eight at a time where all their passes are plain, in
// four-lane vectors or in pairs: the run records the points, in order,
// and leaves the generator where trials made one at a time (draws, pass,
// point) do, whichever trial of the eight ESC or the end of the keys comes
// after, and also after a trial made alone.
TEST(MonteCarlo, TrialsWorkedOutEightAtATimeRecordWhatTrialsOneAtATimeDo) {
  const Chain& mixed = kEveryStep;
  const int rows = static_cast<int>(mixed.size());
  // Whole runs, runs stopped with ESC, and looks at runs in the middle,
  // whose chart shows the arcs of the last trial made. (Trial 1 cannot be
  // worked out with others, as the arcs before it have more points; trial 2
  // is made alone after that, then 3 to 10, 11 to 18... and the last three
  // of the 301 alone.)
  const struct {
    const char* stop;
    long endAfter;
    int trials;
  } cases[] = {{"", 0, 301},           {"<polls:2><Esc>", 0, 3},  {"<polls:3><Esc>", 0, 4},
               {"<polls:5><Esc>", 0, 6}, {"<polls:8><Esc>", 0, 9},  {"<polls:9><Esc>", 0, 10},
               {"<polls:10><Esc>", 0, 11}, {"", 4, 4},              {"", 7, 7},
               {"", 10, 10},             {"", 298, 298}};
  for (const bool wide : {true, false}) {
    for (const auto& [stop, endAfter, trials] : cases) {
      const auto run = runOnChain(
          mixed, tolerances("5", 301) + stop, [wide](App& app) { model::useWideLanes(app, wide); },
          endAfter ? endAfterPolls(endAfter) : nullptr);

      const auto one = runOnChain(mixed, "");
      App& app = one->app;
      model::Network& n = app.net;
      n.elemTableCopy = n.elemTable;
      n.auxTableCopy = n.auxTable;
      analysis::AnalysisState& a = app.analysis;
      a.tolZ = a.tolC = a.tolL = a.tolLineLength = a.tolLineImpedance = 0.05;
      n.arcPoints = 1;
      app.chart.markCount = 0;
      analysis::toggleCursor(app);
      analysis::TrialDraws draws(n, a, rows);
      for (int t = 1; t <= trials; ++t) {
        draws.draw(a.random);
        n.evalFirst = 1;
        n.evalLast = n.elementCount;
        model::evaluateNetwork(app);
        ASSERT_FALSE(chart::recordEndPoint(app));
      }
      const std::string what = std::string(stop) + " after " + std::to_string(endAfter) + (wide ? " wide" : "");
      EXPECT_EQ(marksOf(run->app), marksOf(app)) << what;
      EXPECT_GT(marksOf(run->app).size(), trials / 2u) << what;
      EXPECT_EQ(run->app.analysis.random.state(), a.random.state()) << what;
      if (endAfter == 0) continue;
      EXPECT_TRUE(sameChartArea(run->app, app)) << what;
      for (int k = 1; k <= rows; ++k) {
        EXPECT_EQ(run->app.net.arcPixels(k, 1), n.arcPixels(k, 1)) << k << what;
        EXPECT_EQ(run->app.net.nodeTable(k, model::kGammaRe), n.nodeTable(k, model::kGammaRe)) << k << what;
        EXPECT_EQ(run->app.net.elemTable(k, model::kMainValue), n.elemTable(k, model::kMainValue)) << k << what;
        EXPECT_EQ(run->app.net.auxTable(k, model::kAuxValue), n.auxTable(k, model::kAuxValue)) << k << what;
      }
    }
  }
}

// Passes made off the screen (model::UnseenPasses) leave what makePass
// leaves, and before their catch-up every pixel of the chart lacks exactly
// the bits the catch-up inverts there: the colour a recorded point looks
// under is the one the passes made one by one would show.
TEST(MonteCarlo, PassesKeptOffTheScreenLackExactlyWhatTheirCatchUpInverts) {
  const Chain& mixed = kEveryStep;
  const int rows = static_cast<int>(mixed.size());
  auto kept = runOnChain(mixed, ""), made = runOnChain(mixed, "");
  for (App* app : {&kept->app, &made->app}) {
    app->net.arcPoints = 1;
    app->net.evalFirst = 1;
    app->net.evalLast = app->net.elementCount;
    model::evaluateNetwork(*app);  // every arc of one point
  }
  App& app = kept->app;
  const platform::Screen& screen = app.screen;
  model::UnseenPasses unseen;
  int batch = 0;
  for (const int between : {1, 2, 3, 8, 5, 16}) {  // passes from one catch-up to the next
    for (int i = 0; i < between; i += model::kTrialLanes, ++batch) {
      model::LaneValues<model::kTrialLanes> values;
      for (int k = 1; k <= rows; ++k)
        for (int j = 0; j < model::kTrialLanes; ++j) {
          const double wobble = 1 + 0.2 * std::sin(1.7 * (batch * model::kTrialLanes + j) + k);
          values.main[k][j] = app.net.elemTable(k, model::kMainValue) * wobble;
          values.aux[k][j] = app.net.auxTable(k, model::kAuxValue) * wobble;
        }
      model::OnePointPass passes[model::kTrialLanes];
      ASSERT_TRUE(model::evaluateTrialPasses(app, values, passes));
      for (int j = 0; j < std::min(model::kTrialLanes, between - i); ++j) {
        unseen.make(app, passes[j]);
        model::makePass(made->app, passes[j]);
      }
    }
    EXPECT_EQ(app.net.endGammaRe, made->app.net.endGammaRe);
    EXPECT_EQ(app.net.markX, made->app.net.markX);
    std::vector<int> before, missing;
    for (int y = screen.viewportY1(); y <= screen.viewportY2(); ++y)
      for (int x = screen.viewportX1(); x <= screen.viewportX2(); ++x) {
        const int vx = screen.viewportRelative() ? x - screen.viewportX1() : x;
        const int vy = screen.viewportRelative() ? y - screen.viewportY1() : y;
        before.push_back(screen.getPixel(vx, vy));
        missing.push_back(unseen.missingBits(app, vx, vy));
      }
    unseen.catchUp(app);
    size_t i = 0, lacking = 0;
    for (int y = screen.viewportY1(); y <= screen.viewportY2(); ++y)
      for (int x = screen.viewportX1(); x <= screen.viewportX2(); ++x, ++i) {
        const int vx = screen.viewportRelative() ? x - screen.viewportX1() : x;
        const int vy = screen.viewportRelative() ? y - screen.viewportY1() : y;
        ASSERT_EQ(screen.getPixel(vx, vy) ^ before[i], missing[i]) << x << "," << y << " after " << between;
        lacking += missing[i] != 0;
      }
    EXPECT_GT(lacking, 0u) << between;
    EXPECT_TRUE(sameChartArea(app, made->app)) << between;
    for (int k = 1; k <= rows; ++k) EXPECT_EQ(app.net.arcPixels(k, 1), made->app.net.arcPixels(k, 1)) << k;
  }
}

TEST(MonteCarlo, ClampsTheTrialCountWithABeep) {
  const int beepsBefore = runOnChain(kLMatch, "")->host.beeps();
  const struct {
    const char* count;
    double trials;
    int beeps, draws;
  } cases[] = {{"-5", 0, 1, 0}, {"0", 0, 0, 0}, {"2.5", 2.5, 0, 2 * 2}, {"200000", 99999, 1, 4 * 2}};
  for (const auto& c : cases) {
    // The largest count is stopped with ESC after four trials.
    const auto run = runOnChain(kLMatch, "<F10>1<Enter>1<Enter>1<Enter>1<Enter>1<Enter>" + std::string(c.count) +
                                             "<Enter><polls:3><Esc>");
    EXPECT_EQ(run->app.analysis.trialCount, c.trials) << c.count;
    EXPECT_EQ(run->host.beeps() - beepsBefore, c.beeps) << c.count;
    EXPECT_EQ(run->app.analysis.random.state(), stateAfter(c.draws)) << c.count;
    EXPECT_EQ(run->app.net.arcPointsDrawn, 20) << c.count;  // restored and redrawn in full
  }
}

}  // namespace
