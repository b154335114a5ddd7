// Asking for a band.
#include "analysis/band_dialog.h"

#include <cmath>
#include <functional>
#include <string>

#include "analysis/run_support.h"
#include "platform/whole_number.h"
#include "state/app.h"
#include "ui/element_panel.h"
#include "ui/number_prompt.h"
#include "ui/text_output.h"

namespace analysis {

namespace {

struct BandTexts {
  const char* lowest;
  const char* highest;
  const char* points;
};

constexpr BandTexts kEnglish = {"lowest f  (MHz)", "highest f (MHz)", "points (2-1001)"};
constexpr BandTexts kItalian = {"f minima  in MHz", "f massima in MHz", "punti  (2-1001)"};

constexpr double kDefaultSpan = 0.1;  // of f0, each side, before a band was asked

bool usableFrequency(double f) { return std::isfinite(f) && f > 0; }

}  // namespace

std::vector<double> bandFrequencies(const Band& band) {
  std::vector<double> f;
  if (band.points <= 0) return f;
  f.reserve(static_cast<size_t>(band.points));
  if (band.points == 1) return {band.lowMHz};
  for (int i = 0; i < band.points; ++i) {
    // The last point is the highest frequency itself, not a sum that may miss it.
    f.push_back(i + 1 == band.points ? band.highMHz
                                     : band.lowMHz + (band.highMHz - band.lowMHz) * i / (band.points - 1));
  }
  return f;
}

double askPromptNumber(App& app, const char* question, const char* label, double whenEmpty,
                       const std::function<bool(double)>& usable) {
  for (;;) {
    ui::printAt(app.screen, 22, ui::kPanelColumn, kBlankLine);
    ui::printAt(app.screen, 22, ui::kPanelColumn, question);
    ui::printAt(app.screen, 23, ui::kPanelColumn, kBlankLine);
    ui::printAt(app.screen, 23, ui::kPanelColumn, label);
    const double v = ui::readNumberAt(app, 23, ui::kPanelColumn + static_cast<int>(std::string(label).size()));
    const double answer = app.shell.entryText.empty() ? whenEmpty : v;
    if (usable(answer)) return answer;
    app.host.beep();
  }
}

Band askBand(App& app) {
  const BandTexts& t = app.shell.language == "I" ? kItalian : kEnglish;
  Band& last = app.analysis.lastBand;
  const double f0 = app.net.f0;
  const bool asked = last.points > 0;
  const double keptLow = asked ? last.lowMHz : f0 * (1 - kDefaultSpan);
  const double keptHigh = asked ? last.highMHz : f0 * (1 + kDefaultSpan);
  Band band;
  band.lowMHz = askPromptNumber(app, t.lowest, "f=", keptLow, usableFrequency);
  const double low = band.lowMHz;
  band.highMHz = askPromptNumber(app, t.highest, "f=", keptHigh > low ? keptHigh : 0,
                                 [low](double f) { return usableFrequency(f) && f > low; });
  band.points = static_cast<int>(askPromptNumber(app, t.points, "N=", kDefaultBandPoints, [](double n) {
    return platform::isWholeNumberIn(n, kFewestBandPoints, kMostBandPoints);
  }));
  last = band;
  return band;
}

}  // namespace analysis
