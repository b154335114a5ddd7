// Band tuning ("&") as a user meets it: the band matched better than at the
// start, the panel, chart and prompt area afterwards, the band figures, the
// progress in both languages, ESC, and the elements that stay.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/band_dialog.h"
#include "analysis/band_response.h"
#include "analysis/band_tuning.h"
#include "analysis/minimax_search.h"
#include "output/number_text.h"
#include "scenarios/analysis_scenario_support.h"

namespace {

using namespace testing_support;

// The L-match detuned, over 130 to 160 MHz in 21 points.
const Chain kDetuned = {{'L', 'S', 0.03}, {'C', 'P', 30}};
const std::string kBand = "&130<Enter>160<Enter><Enter>";
const analysis::Band kBandAsked{130, 160, 21};

double bandWorst(const App& app) {
  return analysis::BandResponse(app, analysis::bandFrequencies(kBandAsked)).worst(app.net).gamma;
}

// The values a search over kBandAsked from the network of `app` reaches in
// `steps` iterations, for the elements band tuning moves.
std::vector<double> valuesAfter(const App& app, long steps) {
  const std::vector<int> tuned = analysis::bandTunedElements(app);
  std::vector<double> start;
  for (const int k : tuned) start.push_back(model::mainValue(app.net, k));
  const analysis::BandResponse response(app, analysis::bandFrequencies(kBandAsked));
  model::Network trial = app.net;
  analysis::MinimaxSearch search(start, [&](const std::vector<double>& v, std::vector<double>& m) {
    for (std::size_t i = 0; i < tuned.size(); ++i) trial.elemTable(tuned[i], model::kMainValue) = v[i];
    response.magnitudes(trial, m);
  });
  for (long s = 0; s < steps && search.step(); ++s) {
  }
  return search.bestValues();
}

TEST(BandTuning, MatchesTheBandAndShowsTheResult) {
  const auto before = runOnChain(kDetuned, "");
  const auto run = runOnChain(kDetuned, kBand);
  const App& app = run->app;
  EXPECT_LT(bandWorst(app), 0.8 * bandWorst(before->app));
  // The panel shows the new values, and the chart is the one the network
  // draws when it is evaluated whole from them.
  for (int k = 1; k <= 2; ++k)
    EXPECT_EQ(screenCells(*run, 12 + k, 60, 14),
              output::elementLineText(model::kindCode(app.net, k), model::mainValue(app.net, k), model::connCode(app.net, k)));
  const auto drawn = runOnChain({{'L', 'S', model::mainValue(app.net, 1)}, {'C', 'P', model::mainValue(app.net, 2)}}, "");
  EXPECT_TRUE(sameChartArea(app, drawn->app));
  EXPECT_EQ(app.net.endGammaRe, drawn->app.net.endGammaRe);
  // The prompt area is given back, the ESC line cleared, and the band kept
  // for the band figures.
  EXPECT_EQ(screenCells(*run, 22, 60, 20), screenCells(*before, 22, 60, 20));
  EXPECT_EQ(screenCells(*run, 23, 60, 20), screenCells(*before, 23, 60, 20));
  EXPECT_EQ(screenCells(*run, 24, 60, 19), std::string(19, ' '));
  EXPECT_EQ(app.analysis.lastSweep.frequenciesMHz, analysis::bandFrequencies(kBandAsked));
  EXPECT_NE(run->stripText().find("130"), std::string::npos);
}

TEST(BandTuning, ShowsItsProgressInBothLanguages) {
  struct Case {
    const char* language;
    const char* title;
    const char* swr;
    const char* esc;
  };
  for (const Case& c : {Case{"e", "    Band tuning    ", "SWR=", "press <ESC> to quit"},
                        Case{"i", "  Accordo in banda ", "ROS=", " <ESC> per uscire  "}}) {
    SCOPED_TRACE(c.language);
    // Stopped inside the fourth iteration's poll.
    const auto run = runKeys(std::string(c.language) + "x50<Enter>145<Enter><wait:0.01>" + kBand, "",
                             endAfterPolls(4), [](App& app) {
                               setChain(app, kDetuned);
                               model::evaluateWholeNetwork(app);
                             });
    EXPECT_EQ(screenCells(*run, 22, 60, 19), c.title);
    EXPECT_EQ(screenCells(*run, 23, 60, 14), std::string("N= 4      ") + c.swr);
    const double shown = std::stod(screenCells(*run, 23, 74, 5));
    const auto start = runOnChain(kDetuned, "");
    EXPECT_LE(shown, analysis::swrOfMagnitude(bandWorst(start->app)) + 0.0005);
    EXPECT_GE(shown, 1);
    EXPECT_EQ(screenCells(*run, 24, 60, 19), c.esc);
  }
}

TEST(BandTuning, EscKeepsTheBestValuesFoundSoFar) {
  const auto start = runOnChain(kDetuned, "");
  for (const long polls : {0L, 30L, 200L}) {
    SCOPED_TRACE(polls);
    const auto run = runOnChain(kDetuned, kBand + "<polls:" + std::to_string(polls) + "><Esc>");
    const std::vector<double> expected = valuesAfter(start->app, polls + 1);
    EXPECT_EQ(model::mainValue(run->app.net, 1), expected[0]);
    EXPECT_EQ(model::mainValue(run->app.net, 2), expected[1]);
    EXPECT_LE(bandWorst(run->app), bandWorst(start->app));
    EXPECT_EQ(screenCells(*run, 24, 60, 19), std::string(19, ' '));
  }
}

// An element excluded with "/" and one of value 0 keep their values; the
// others still move.
TEST(BandTuning, ExcludedAndZeroElementsStay) {
  const Chain chain = {{'L', 'S', 0.03}, {'C', 'P', 30}, {'L', 'S', 0}};
  for (const int excluded : {0, 1, 2}) {  // 0: none
    SCOPED_TRACE(excluded);
    const auto run = runOnChain(chain, kBand, [excluded](App& app) {
      if (excluded == 0) return;
      app.net.autotuneOff(excluded, 0) = 1;
      app.shell.autotuneOffCount = 1;
    });
    const model::Network& n = run->app.net;
    for (int k = 1; k <= 2; ++k) {
      if (k == excluded)
        EXPECT_EQ(model::mainValue(n, k), chain[k - 1].mainValue);
      else
        EXPECT_NE(model::mainValue(n, k), chain[k - 1].mainValue);
    }
    EXPECT_EQ(model::mainValue(n, 3), 0);
  }
}

// Columns of the chart area below text row 2 holding a pixel of `colour`.
std::vector<int> columnsIn(const App& app, int colour) {
  std::vector<int> columns;
  for (int x = 1; x <= 470; ++x)
    for (int y = 28; y <= 348; ++y)
      if (app.screen.at(x, y) == colour) {
        columns.push_back(x);
        break;
      }
  return columns;
}

// F11 after band tuning spans the band and a quarter of its width on either
// side, marks the band's edges and states its worst SWR; without a band it
// marks nothing. (The long wait lets the search's polls pass first.)
TEST(BandTuning, TheResponseViewMarksTheBand) {
  constexpr int kBandColour = 9;
  const auto view = runOnChain(kDetuned, kBand + "<wait:60><F11>");
  const auto tuned = runOnChain(kDetuned, kBand);
  char figure[40];
  std::snprintf(figure, sizeof figure, "Band: worst SWR %.2f", analysis::swrOfMagnitude(bandWorst(tuned->app)));
  EXPECT_EQ(screenCells(*view, 2, 59 - static_cast<int>(std::strlen(figure)), static_cast<int>(std::strlen(figure))), figure);
  EXPECT_EQ(screenCells(*view, 22, 9, 5), "122.5");
  // The plot runs from x 64 (122.5 MHz) to 456 (167.5 MHz).
  const auto at = [](double f) { return 64 + static_cast<int>(std::lround((f - 122.5) / 45 * 392)); };
  EXPECT_EQ(columnsIn(view->app, kBandColour), (std::vector<int>{at(130), at(160)}));

  const auto plain = runOnChain(kDetuned, "<F11>");
  EXPECT_EQ(screenCells(*plain, 2, 2, 15), "Return loss, dB");
  EXPECT_TRUE(columnsIn(plain->app, kBandColour).empty());
}

}  // namespace
