// The yield (%) as a user runs it: its questions and refusals, the Monte
// Carlo tolerances taken or asked, the draws of a trial against the L-match
// worked out in closed form, tolerances of 0, ESC, the points and their
// erasure, the result on the screen and in the state, and the yield against
// an independent simulation of the same tolerance model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

#include "analysis/yield_run.h"
#include "chart/markers.h"
#include "scenarios/analysis_scenario_support.h"
#include "shell/state_json.h"
#include "state/random.h"

namespace {

using namespace testing_support;

constexpr double kLow = 140, kHigh = 150;
constexpr int kPoints = 11;

// The L-match's end point in closed form: 10 ohm, a series L of `l` uH,
// then a parallel C of `c` pF, at f MHz, referred to 50 ohm.
std::complex<double> lMatchGamma(double l, double c, double f) {
  const double omega = 2 * 3.1415927 * f;
  const std::complex<double> series(10, omega * l);
  const std::complex<double> end = 1.0 / (1.0 / series + std::complex<double>(0, omega * c * 1e-6));
  return (end - 50.0) / (end + 50.0);
}
double bandFrequency(int i) { return kLow + (kHigh - kLow) * i / (kPoints - 1); }

// The worst point of the L-match over the band: its index and |gamma|.
std::pair<int, double> worstOf(double l, double c) {
  std::pair<int, double> w{0, -1};
  for (int i = 0; i < kPoints; ++i) {
    const double g = std::abs(lMatchGamma(l, c, bandFrequency(i)));
    if (g > w.second) w = {i, g};
  }
  return w;
}
double swr(double g) { return (1 + g) / (1 - g); }

std::string tolerances(const std::string& percent) {
  std::string keys;
  for (int i = 0; i < 5; ++i) keys += percent + "<Enter>";
  return keys;
}
std::string yieldKeys(const std::string& limit, int trials) {
  return limit + "<Enter>140<Enter>150<Enter>11<Enter>" + std::to_string(trials) + "<Enter>";
}

TEST(Yield, ZeroTolerancesGiveAllOrNothingAsTheNominalDesignMeetsTheLimit) {
  const double nominalWorst = swr(worstOf(0.022, 43.9).second);
  struct Case {
    double limit;
    double percent;
    int bits;
  };
  for (const Case& c : {Case{nominalWorst * 1.001, 100, analysis::kYieldPassBits},
                        Case{nominalWorst * 0.999, 0, analysis::kYieldFailBits}}) {
    char limit[40];
    std::snprintf(limit, sizeof limit, "%.9g", c.limit);
    const auto run = runOnChain(kLMatch, "%" + tolerances("0") + yieldKeys(limit, 30));
    const analysis::YieldResult& y = run->app.analysis.lastYield;
    ASSERT_TRUE(y.present);
    EXPECT_EQ(y.percent, c.percent);
    EXPECT_EQ(y.trials, 30);
    EXPECT_NEAR(y.worstSwr, nominalWorst, 1e-9 * nominalWorst);
    EXPECT_EQ(y.worstMHz, bandFrequency(worstOf(0.022, 43.9).first));
    // Every trial lands on the same pixel: one point, in the colour of its outcome.
    ASSERT_EQ(run->app.chart.markCount, 1);
    EXPECT_EQ(run->app.chart.markBits[0], c.bits);
    // The generator went on as 30 Monte Carlo trials of an L and a C take it.
    EXPECT_EQ(run->app.analysis.random.state(), analysis::UniformRandom::kStartState + 0x9E3779B97F4A7C15ULL * 60);
  }
}

// A trial's values are drawn as a Monte Carlo trial draws them (the L's,
// then the C's, from the program's generator), and its point is its end
// point at its worst frequency, both worked out here in closed form.
TEST(Yield, TrialsDrawAsMonteCarloTrialsAndRecordTheirWorstPoints) {
  analysis::UniformRandom random;
  auto drawn = [&random](double nominal, double tol) { return ((2 * (random.next() - 0.5)) * tol + 1) * nominal; };
  const double limit = 1.2;
  std::vector<std::pair<int, int>> points;
  std::vector<int> bits;
  int passed = 0;
  double worstSwr = 0;
  for (int t = 0; t < 25; ++t) {
    const double l = drawn(0.022, 0.05), c = drawn(43.9, 0.08);
    const auto [at, g] = worstOf(l, c);
    const bool pass = swr(g) <= limit;
    passed += pass;
    worstSwr = std::max(worstSwr, swr(g));
    const std::complex<double> e = lMatchGamma(l, c, bandFrequency(at));
    const std::pair<int, int> pixel{static_cast<int>(std::nearbyint(232 * e.real() + 234)),
                                    static_cast<int>(std::nearbyint(173 - 172 * e.imag()))};
    if (std::find(points.begin(), points.end(), pixel) != points.end()) continue;
    points.push_back(pixel);
    bits.push_back(pass ? analysis::kYieldPassBits : analysis::kYieldFailBits);
  }
  ASSERT_GT(passed, 0);
  ASSERT_LT(passed, 25);
  // The tolerances come from the F10 run before; % does not ask them again.
  const auto run =
      runOnChain(kLMatch, "<F10>0<Enter>8<Enter>5<Enter>0<Enter>0<Enter>0<Enter>%" + yieldKeys("1.2", 25));
  const App& app = run->app;
  EXPECT_EQ(marksOf(app), points);
  for (size_t i = 0; i < bits.size(); ++i) EXPECT_EQ(app.chart.markBits[i], bits[i]) << i;
  EXPECT_DOUBLE_EQ(app.analysis.lastYield.percent, 100.0 * passed / 25);
  EXPECT_NEAR(app.analysis.lastYield.worstSwr, worstSwr, 1e-9 * worstSwr);
  EXPECT_EQ(model::mainValue(app.net, 1), 0.022);
  EXPECT_EQ(model::mainValue(app.net, 2), 43.9);
}

TEST(Yield, RefusedAnswersBeepAndAreAskedAgain) {
  // Limits 1 and 0.5, then 2; trials 0, 100000 and 2.5, then 3.
  const auto run = runOnChain(kLMatch, "%" + tolerances("1") +
                                           "1<Enter>0.5<Enter>2<Enter>140<Enter>150<Enter>11<Enter>"
                                           "0<Enter>100000<Enter>2.5<Enter>3<Enter>");
  const auto plain = runOnChain(kLMatch, "%" + tolerances("1") + yieldKeys("2", 3));
  EXPECT_EQ(run->host.beeps(), plain->host.beeps() + 5);
  EXPECT_EQ(run->app.analysis.lastYield.trials, 3);
  EXPECT_TRUE(run->app.analysis.tolerancesEntered);
  EXPECT_EQ(run->app.analysis.tolL, 0.01);
}

TEST(Yield, EscStopsTheRunAfterTheTrialWhosePollFindsIt) {
  const auto run = runOnChain(kLMatch, "%" + tolerances("5") + yieldKeys("2", 1000) + "<polls:6><Esc><Esc>");
  const App& app = run->app;
  EXPECT_EQ(app.analysis.lastYield.trials, 7);
  EXPECT_EQ(model::mainValue(app.net, 1), 0.022);
  EXPECT_EQ(model::mainValue(app.net, 2), 43.9);
  // The band is kept as a sweep's for the strip.
  EXPECT_EQ(app.analysis.lastSweep.frequenciesMHz.size(), static_cast<size_t>(kPoints));
}

TEST(Yield, TheResultIsShownInBothLanguagesUntilAKeyAndKeptInTheState) {
  struct Case {
    std::string start, yieldRow, worstRow;
  };
  const auto [at, worst] = worstOf(0.022, 43.9);
  char swrText[20], mhz[20];
  std::snprintf(swrText, sizeof swrText, "%.3g", swr(worst));
  std::snprintf(mhz, sizeof mhz, "%.6g", bandFrequency(at));
  for (const Case& c : {Case{kEnglish50at145, "yield 100.0 %", std::string("SWR ") + swrText + " at " + mhz},
                        Case{"ix50<Enter>145<Enter>", "resa  100.0 %", std::string("SWR ") + swrText + " a " + mhz}}) {
    auto keys = c.start + "<wait:0.01>%" + tolerances("0") + yieldKeys("9", 4);
    const auto shown = runKeys(keys, "", {}, [](App& app) {
      setChain(app, kLMatch);
      model::evaluateWholeNetwork(app);
    });
    EXPECT_EQ(screenCells(*shown, 22, 60, 19), c.yieldRow + std::string(19 - c.yieldRow.size(), ' '));
    EXPECT_EQ(screenCells(*shown, 23, 60, 19), "95%: 51.0 - 100.0  ");
    EXPECT_EQ(screenCells(*shown, 24, 60, c.worstRow.size()), c.worstRow);
    const std::string state = shell::stateJson(shown->app);
    EXPECT_NE(state.find("\"yieldPercent\":100,"), std::string::npos);
    EXPECT_NE(state.find("\"yieldTrials\":4,"), std::string::npos);
  }
  // Before any run the figures are null; after the key the prompt area is back.
  const auto before = runOnChain(kLMatch, "");
  EXPECT_NE(shell::stateJson(before->app).find("\"yieldPercent\":null"), std::string::npos);
  const auto after = runOnChain(kLMatch, "%" + tolerances("0") + yieldKeys("9", 4) + "<polls:4><Esc>");
  for (int row = 22; row <= 24; ++row) EXPECT_EQ(screenRow(*after, row), screenRow(*before, row)) << row;
}

TEST(Yield, CaretErasesThePointsOfBothColours) {
  const auto before = runOnChain(kLMatch, "");
  const auto run = runOnChain(kLMatch, "%" + tolerances("10") + yieldKeys("1.3", 200) + "<polls:200><Esc>");
  const App& app = run->app;
  ASSERT_GT(app.chart.markCount, 10);
  const auto* first = app.chart.markBits.begin(), *last = first + static_cast<long>(app.chart.markCount);
  EXPECT_NE(std::find(first, last, analysis::kYieldPassBits), last);
  EXPECT_NE(std::find(first, last, analysis::kYieldFailBits), last);
  EXPECT_FALSE(sameChartArea(app, before->app));
  const auto erased = runOnChain(kLMatch, "%" + tolerances("10") + yieldKeys("1.3", 200) + "<polls:200><Esc>^");
  EXPECT_TRUE(sameChartArea(erased->app, before->app));
}

// The same tolerance model simulated apart: std::mt19937_64, the L-match in
// closed form, values uniform within +-tol around the nominal ones.
TEST(Yield, AgreesWithAnIndependentSimulationWithinFourStandardErrors) {
  constexpr double tolL = 0.06, tolC = 0.1, limit = 1.25;
  constexpr int kReferenceTrials = 100000, kTrials = 5000;
  std::mt19937_64 generator(20240611);
  std::uniform_real_distribution<double> unit(-1, 1);
  int passed = 0;
  for (int t = 0; t < kReferenceTrials; ++t) {
    const double l = 0.022 * (1 + tolL * unit(generator)), c = 43.9 * (1 + tolC * unit(generator));
    passed += swr(worstOf(l, c).second) <= limit;
  }
  const double p = static_cast<double>(passed) / kReferenceTrials;
  ASSERT_GT(p, 0.2);
  ASSERT_LT(p, 0.8);
  const auto run = runOnChain(kLMatch, "%0<Enter>10<Enter>6<Enter>0<Enter>0<Enter>" + yieldKeys("1.25", kTrials));
  const analysis::YieldResult& y = run->app.analysis.lastYield;
  ASSERT_EQ(y.trials, kTrials);
  const double standardError = std::sqrt(p * (1 - p) / kTrials + p * (1 - p) / kReferenceTrials);
  EXPECT_NEAR(y.percent / 100, p, 4 * standardError);
  EXPECT_LE(y.low, 100 * p + 400 * standardError);
  EXPECT_GE(y.high, 100 * p - 400 * standardError);
}

TEST(Yield, WilsonIntervalAgainstItsClosedForm) {
  struct Case {
    double passed, trials, low, high;  // percent, the formula worked out apart
  };
  for (const Case& c : {Case{4, 4, 51.0109, 100}, Case{0, 10, 0, 27.7533}, Case{50, 100, 40.3832, 59.6168}}) {
    const analysis::YieldInterval i = analysis::wilsonInterval(c.passed, c.trials);
    EXPECT_NEAR(i.low, c.low, 1e-3) << c.passed << "/" << c.trials;
    EXPECT_NEAR(i.high, c.high, 1e-3) << c.passed << "/" << c.trials;
  }
}

}  // namespace
