// The frequency sweep ("!") as a user runs it: the passes and their
// direction, the recorded points, ESC, a step of 0, a pass on 0 MHz, and what
// the sweep puts back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "analysis/run_support.h"
#include "chart/markers.h"
#include "scenarios/analysis_scenario_support.h"
#include "shell/state_json.h"

namespace {

using namespace testing_support;
using Marks = std::vector<std::pair<int, int>>;

Marks endPixelsAt(const std::vector<double>& frequencies) {
  Marks out;
  for (const double f : frequencies) out.push_back(endPixelOf(kLMatch, f));
  return out;
}

std::vector<double> range(double from, double to, double step) {
  std::vector<double> out;
  for (double f = from; step > 0 ? f <= to : f >= to; f += step) out.push_back(f);
  return out;
}

TEST(FrequencySweep, RecordsOnePointPerFrequencyAndPutsTheNetworkBack) {
  const auto before = runOnChain(kLMatch, "");
  const auto run = runOnChain(kLMatch, "!100<Enter>110<Enter>1<Enter>");
  const App& app = run->app;
  const Marks expected = endPixelsAt(range(100, 110, 1));
  const std::set<std::pair<int, int>> distinct(expected.begin(), expected.end());
  ASSERT_EQ(distinct.size(), 11u);
  EXPECT_EQ(marksOf(app), expected);
  EXPECT_EQ(app.net.f0, 145);
  EXPECT_EQ(app.net.arcPoints, 20);
  EXPECT_EQ(app.net.arcPointsDrawn, 20);
  EXPECT_EQ(app.net.endGammaRe, before->app.net.endGammaRe);
  EXPECT_EQ(screenCells(*run, 2, 60, 16), "    145.0000 MHz");
  EXPECT_EQ(screenCells(*run, 24, 60, 19), std::string(19, ' '));
  // The dots are the only change on the chart: each is the mark colour bits.
  int changed = 0;
  for (int y = 1; y <= 348; ++y)
    for (int x = 1; x <= 470; ++x)
      if (app.screen.at(x, y) != before->app.screen.at(x, y)) {
        ++changed;
        EXPECT_EQ(app.screen.at(x, y) ^ before->app.screen.at(x, y), 10) << x << "," << y;
      }
  EXPECT_EQ(changed, 11);
}

// The points of a sweep are the L-match's end points at each frequency,
// upwards and downwards, worked out in closed form.
TEST(FrequencySweep, PointsAreTheClosedFormEndPoints) {
  for (const auto& [keys, from, to, step] :
       {std::tuple{"!100<Enter>110<Enter>1<Enter>", 100.0, 110.0, 1.0},
        std::tuple{"!180<Enter>150<Enter>-5<Enter>", 180.0, 150.0, -5.0}}) {
    SCOPED_TRACE(keys);
    Marks expected;
    for (const double f : range(from, to, step)) expected.push_back(lMatchEndPixel(0.022, 43.9, f));
    EXPECT_EQ(marksOf(runOnChain(kLMatch, keys)->app), expected);
  }
}

// Steps are worked out two at a time where both passes are plain: the
// points are those of each frequency, and a look in the middle of a run
// (after a pair, and between the two of one) finds the chart and the tables
// of steps made one at a time.
TEST(FrequencySweep, StepsWorkedOutInPairsLeaveWhatStepsOneAtATimeDo) {
  const std::vector<double> frequencies = range(100, 130, 1);
  const auto run = runOnChain(kEveryStep, "!100<Enter>130<Enter>1<Enter>");
  Marks expected;
  for (const double f : frequencies) expected.push_back(endPixelOf(kEveryStep, f));
  EXPECT_EQ(marksOf(run->app), expected);
  for (const int steps : {5, 6}) {
    const auto looked = runOnChain(kEveryStep, "!100<Enter>130<Enter>1<Enter>", {}, endAfterPolls(steps));
    const auto one = runOnChain(kEveryStep, "");
    App& app = one->app;
    app.net.arcPoints = 1;
    app.chart.markCount = 0;
    analysis::toggleCursor(app);
    for (int i = 0; i < steps; ++i) {
      app.net.f0 = frequencies[static_cast<size_t>(i)];
      chart::refreshAtF0(app);
      ASSERT_FALSE(chart::recordEndPoint(app));
    }
    EXPECT_EQ(marksOf(looked->app), marksOf(app)) << steps;
    EXPECT_TRUE(sameChartArea(looked->app, app)) << steps;
    for (int k = 1; k <= static_cast<int>(kEveryStep.size()); ++k) {
      EXPECT_EQ(looked->app.net.arcPixels(k, 1), app.net.arcPixels(k, 1)) << k;
      EXPECT_EQ(looked->app.net.nodeTable(k, model::kGammaRe), app.net.nodeTable(k, model::kGammaRe)) << k;
    }
  }
}

TEST(FrequencySweep, RunsDownwardsWithANegativeStepAndNotAtAllPastTheStop) {
  const auto down = runOnChain(kLMatch, "!110<Enter>100<Enter>-1<Enter>");
  Marks expected = endPixelsAt(range(100, 110, 1));
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(marksOf(down->app), expected);

  const auto none = runOnChain(kLMatch, "!110<Enter>100<Enter>1<Enter>");
  EXPECT_EQ(none->app.chart.markCount, 0);
  EXPECT_EQ(none->app.net.f0, 145);
}

TEST(FrequencySweep, ShowsItsTitleCounterAndFrequencyWhileRunning) {
  // The run is stopped inside the fourth pass's poll.
  const auto run = runOnChain(kLMatch, "!100<Enter>110<Enter>1<Enter>", {}, endAfterPolls(4));
  EXPECT_EQ(screenCells(*run, 22, 60, 19), "      Sweep        ");
  EXPECT_EQ(screenCells(*run, 23, 60, 19), "     K= 4          ");
  EXPECT_EQ(screenCells(*run, 24, 60, 19), "press <ESC> to quit");
  EXPECT_EQ(screenCells(*run, 2, 60, 16), "    103.0000 MHz");
  EXPECT_EQ(run->app.net.arcPoints, 1);
}

// The sweep prints only the readout rows that change; in the middle of a run
// they read as a plain refresh at that frequency shows them. With Cs and Cp
// shown, two rows change from pass to pass and the others stay.
TEST(FrequencySweep, ReadoutRowsInTheMiddleOfARunAreThoseOfARefreshThere) {
  for (const std::string& mode : {std::string(), std::string("O")}) {
    const auto run = runOnChain(kLMatch, mode + "!100<Enter>110<Enter>1<Enter>", {}, endAfterPolls(4));
    const auto refresh = runOnChain(kLMatch, mode + "<F5>103<Enter>");
    for (int row = 3; row <= 11; ++row)
      EXPECT_EQ(screenCells(*run, row, 60, 21), screenCells(*refresh, row, 60, 21)) << mode << " row " << row;
  }
}

TEST(FrequencySweep, EscKeepsThePointsSoFarAndCaretRemovesExactlyThose) {
  const auto before = runOnChain(kLMatch, "");
  const auto stopped = runOnChain(kLMatch, "!100<Enter>110<Enter>1<Enter><polls:2><Esc>");
  const Marks expected = endPixelsAt({100, 101, 102});
  EXPECT_EQ(marksOf(stopped->app), expected);
  std::string marks;
  for (const auto& [x, y] : expected) marks += (marks.empty() ? "[" : ",[") + std::to_string(x) + "," + std::to_string(y) + "]";
  const std::string json = shell::stateJson(stopped->app);
  EXPECT_NE(json.find("\"marks\":[" + marks + "]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"markCount\":3,"), std::string::npos);
  const auto erased = runOnChain(kLMatch, "!100<Enter>110<Enter>1<Enter><polls:2><Esc>^");
  for (int y = 1; y <= 348; ++y)
    for (int x = 1; x <= 470; ++x) ASSERT_EQ(erased->app.screen.at(x, y), before->app.screen.at(x, y)) << x << "," << y;
}

TEST(FrequencySweep, AStepOfZeroRepeatsUntilEscAndRecordsOnce) {
  const auto run = runOnChain(kLMatch, "!100<Enter>110<Enter>0<Enter><polls:50><Esc>");
  EXPECT_EQ(marksOf(run->app), endPixelsAt({100}));
  EXPECT_EQ(run->app.net.f0, 145);
  EXPECT_EQ(run->ended, platform::headless::EndReason::Script);
}

// From the 10 ohm start a series -60.0001 ohm leaves -50.0001 ohm: the end
// point's reflection coefficient is about 1E6, its pixel about 2.3E8 to the
// right, far beyond the 16-bit range.
const Chain kFarOff = {{'Z', 'S', -60.0001, 0}};

TEST(FrequencySweep, EndPointsFarOffAreRecordedAtTheEdgeOfTheRangeAndCounted) {
  const auto before = runOnChain(kFarOff, "");
  ASSERT_GT(before->app.net.endPixelX, 1e8);
  const auto run = runOnChain(kFarOff, "!100<Enter>110<Enter>1<Enter>");
  EXPECT_EQ(run->app.chart.markCount, 11);
  EXPECT_EQ(marksOf(run->app), Marks(11, {32767, 173}));
  // None of them is on the screen: "^" leaves every pixel as it is.
  const auto erased = runOnChain(kFarOff, "!100<Enter>110<Enter>1<Enter>^");
  EXPECT_EQ(frameOf(erased->app.screen), frameOf(run->app.screen));
}

TEST(FrequencySweep, APassOnZeroAsksForTheFrequencyAndGoesOnFromIt) {
  // -100, then 0 becomes 50 as typed, then 150 is past the stop. The first
  // pass's poll would take the first key typed, so it finds none.
  const auto run = runOnChain(kLMatch, "!-100<Enter>100<Enter>100<Enter><polls:1>50<Enter>");
  EXPECT_EQ(marksOf(run->app), endPixelsAt({-100, 50}));
  EXPECT_EQ(run->app.net.f0, 145);
}

}  // namespace
