// The yield run.
#include "analysis/yield_run.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/band_dialog.h"
#include "analysis/band_response.h"
#include "analysis/monte_carlo.h"
#include "analysis/response_points.h"
#include "analysis/run_support.h"
#include "analysis/trial_draws.h"
#include "chart/markers.h"
#include "model/chart_pixels.h"
#include "platform/whole_number.h"
#include "state/app.h"
#include "ui/element_panel.h"
#include "ui/keyboard.h"
#include "ui/number_prompt.h"
#include "ui/prompt_area.h"
#include "ui/text_output.h"

namespace analysis {

namespace {

constexpr double kMostTrials = 99999;
constexpr double kWilsonZ = 1.959963984540054;  // the two-sided 95 % point of the normal distribution

// At most 19 characters each, to fit the prompt area.
struct YieldTexts {
  const char* askLimit;  // row 22 above "SWR<="
  const char* title;     // row 22 above the number of trials
  const char* yield;     // row 22 of the result, before the percentage
  const char* worstAt;   // between the worst SWR and its frequency
};
constexpr YieldTexts kEnglish = {"  SWR limit (>1)   ", "      Yield        ", "yield ", " at "};
constexpr YieldTexts kItalian = {"  limite SWR (>1)  ", "   Resa (yield)    ", "resa  ", " a "};
const YieldTexts& yieldTexts(const std::string& language) { return language == "I" ? kItalian : kEnglish; }

std::string fixed(const char* format, double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "+INF" : "-INF";
  char text[40];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

// The result in rows 22 to 24 until a key: the yield, its interval, the
// worst SWR and where it is.
void showResult(App& app, const YieldResult& r) {
  const YieldTexts& t = yieldTexts(app.shell.language);
  const std::string rows[] = {
      t.yield + fixed("%.1f", r.percent) + " %",
      "95%: " + fixed("%.1f", r.low) + " - " + fixed("%.1f", r.high),
      "SWR " + fixed("%.3g", r.worstSwr) + t.worstAt + fixed("%.6g", r.worstMHz),
  };
  for (int i = 0; i < 3; ++i) {
    ui::printAt(app.screen, 22 + i, ui::kPanelColumn, kBlankLine);
    ui::printAt(app.screen, 22 + i, ui::kPanelColumn, rows[i].substr(0, kBlankLine.size()));
  }
  ui::waitKey(app);
  clearEscLine(app);
}

}  // namespace

YieldInterval wilsonInterval(double passed, double trials) {
  const double p = passed / trials, z2 = kWilsonZ * kWilsonZ;
  const double centre = (p + z2 / (2 * trials)) / (1 + z2 / trials);
  const double half = kWilsonZ / (1 + z2 / trials) * std::sqrt(p * (1 - p) / trials + z2 / (4 * trials * trials));
  return {100 * std::max(0.0, centre - half), 100 * std::min(1.0, centre + half)};
}

void yieldRun(App& app) {
  model::Network& n = app.net;
  AnalysisState& a = app.analysis;
  const YieldTexts& texts = yieldTexts(app.shell.language);
  const int rows = elementRows(n);
  copyElementColumns(n.elemTableCopy, n.auxTableCopy, n.elemTable, n.auxTable, rows);
  ui::savePromptArea(app);
  ui::clearPromptLines(app);
  if (!a.tolerancesEntered) askTolerances(app);
  const double limit = askPromptNumber(app, texts.askLimit, "SWR<=", 0, [](double v) { return std::isfinite(v) && v > 1; });
  const std::vector<double> band = bandFrequencies(askBand(app));
  const double trials = askPromptNumber(app, texts.title, "N=", 0, [](double v) {
    return platform::isWholeNumberIn(v, 1, kMostTrials);
  });

  ui::printAt(app.screen, 23, ui::kPanelColumn, "N=       K=        ");
  showEscLine(app);
  app.chart.markCount = 0;
  toggleCursor(app);
  TextField trialField(23, 63), passField(23, 72);
  const BandResponse response(app, band);
  TrialDraws draws(n, a, rows);
  std::vector<double> magnitudes;
  double made = 0, passed = 0, worstSwr = -1, worstMHz = 0;
  bool bufferFull = false;
  for (double t = 1; t <= trials; ++t) {
    if (stepSeen(app)) {
      trialField.showCount(app, t);
      passField.showCount(app, passed);
    }
    draws.draw(a.random);
    const BandResponse::Worst w = response.worst(n);
    const double swr = swrOfMagnitude(w.gamma);
    const bool pass = swr <= limit;
    made = t;
    if (pass) passed += 1;
    if (swr > worstSwr) {
      worstSwr = swr;
      worstMHz = band[w.at];
    }
    // A full buffer ends the drawing, not the run: the yield wants its trials.
    const std::complex<double> g = response.reflection(w.at);
    if (!bufferFull && std::isfinite(g.real()) && std::isfinite(g.imag()))
      bufferFull = chart::recordChartPoint(app, model::gammaToPixelX(g.real()), model::gammaToPixelY(g.imag()),
                                           pass ? kYieldPassBits : kYieldFailBits);
    if (escapePressed(app)) break;
  }
  toggleCursor(app);
  copyElementColumns(n.elemTable, n.auxTable, n.elemTableCopy, n.auxTableCopy, rows);

  const YieldInterval interval = wilsonInterval(passed, made);
  a.lastYield = {true, 100 * passed / made, interval.low, interval.high, made, worstSwr, worstMHz};
  showResult(app, a.lastYield);
  ui::restorePromptArea(app);
  recordSweptFrequencies(app, band);
}

}  // namespace analysis
