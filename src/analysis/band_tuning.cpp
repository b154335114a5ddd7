// Band tuning: the dialog, the run and its progress.
#include "analysis/band_tuning.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "analysis/band_dialog.h"
#include "analysis/band_response.h"
#include "analysis/minimax_search.h"
#include "analysis/response_points.h"
#include "analysis/run_support.h"
#include "model/whole_network.h"
#include "output/element_line.h"
#include "state/app.h"
#include "ui/element_panel.h"
#include "ui/prompt_area.h"
#include "ui/text_output.h"

namespace analysis {

namespace {

struct BandTuningTexts {
  const char* title;  // row 22 while the search runs
  const char* swr;    // before the worst SWR so far, row 23
};
constexpr BandTuningTexts kEnglish{"    Band tuning    ", "SWR="};
constexpr BandTuningTexts kItalian{"  Accordo in banda ", "ROS="};

// Row 23 while the search runs: "N=" and the iteration, then the worst SWR.
constexpr int kProgressRow = 23;
constexpr int kCountColumn = 62, kSwrLabelColumn = 70, kSwrColumn = 74;

// Five characters: three significant digits up to 999, then whole numbers.
std::string swrText(double swr) {
  char text[16];
  if (!(swr < 99999.5))
    std::snprintf(text, sizeof text, "%s", std::isinf(swr) ? "  inf" : ">1e5 ");
  else if (swr < 9.9995)
    std::snprintf(text, sizeof text, "%5.3f", swr);
  else if (swr < 99.995)
    std::snprintf(text, sizeof text, "%5.2f", swr);
  else if (swr < 999.95)
    std::snprintf(text, sizeof text, "%5.1f", swr);
  else
    std::snprintf(text, sizeof text, "%5.0f", swr);
  return text;
}

}  // namespace

std::vector<int> bandTunedElements(const App& app) {
  const model::Network& n = app.net;
  std::vector<int> elements;
  for (int k = 1; k <= model::kMaxElements && k <= n.elementCount; ++k) {
    const double v = model::mainValue(n, k);
    if (n.autotuneOff(k, 0) != 1 && std::isfinite(v) && v != 0) elements.push_back(k);
  }
  return elements;
}

void bandTuning(App& app) {
  model::Network& n = app.net;
  const BandTuningTexts& t = app.shell.language == "I" ? kItalian : kEnglish;
  ui::savePromptArea(app);
  ui::clearPromptLines(app);
  const std::vector<double> frequencies = bandFrequencies(askBand(app));

  const std::vector<int> tuned = bandTunedElements(app);
  std::vector<double> start;
  for (const int k : tuned) start.push_back(model::mainValue(n, k));
  const BandResponse response(app, frequencies);
  // The search's points are worked out on a copy of the network, so that the
  // tables hold the user's values until the best ones replace them.
  model::Network trial = n;
  MinimaxSearch search(start, [&](const std::vector<double>& values, std::vector<double>& magnitudes) {
    for (std::size_t i = 0; i < tuned.size(); ++i) trial.elemTable(tuned[i], model::kMainValue) = values[i];
    response.magnitudes(trial, magnitudes);
  });

  ui::clearPromptLines(app);
  ui::printAt(app.screen, 22, ui::kPanelColumn, t.title);
  ui::printAt(app.screen, kProgressRow, ui::kPanelColumn, "N=");
  ui::printAt(app.screen, kProgressRow, kSwrLabelColumn, t.swr);
  showEscLine(app);
  TextField count(kProgressRow, kCountColumn), worst(kProgressRow, kSwrColumn);
  while (search.step()) {
    if (app.host.seenAtNextPoll()) {
      count.showCount(app, static_cast<double>(search.iterations()));
      worst.show(app, swrText(swrOfMagnitude(search.bestWorst())));
    }
    if (escapePressed(app)) break;
  }

  const std::vector<double>& best = search.bestValues();
  for (std::size_t i = 0; i < tuned.size(); ++i) {
    n.elemTable(tuned[i], model::kMainValue) = best[i];
    output::showElementLine(app, tuned[i], false);
  }
  model::evaluateWholeNetwork(app);
  clearEscLine(app);
  ui::restorePromptArea(app);
  recordSweptFrequencies(app, frequencies);
}

}  // namespace analysis
