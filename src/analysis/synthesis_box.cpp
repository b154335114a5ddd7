// The matching-network box.
#include "analysis/synthesis_box.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "analysis/solution_build.h"
#include "analysis/synthesis_texts.h"
#include "chart/start_at_frequency.h"
#include "state/app.h"
#include "ui/chart_bands.h"
#include "ui/keyboard.h"
#include "ui/text_output.h"

namespace analysis {

namespace {

// The box stands on the chart's bottom left, where the element box does,
// and grows upwards: text rows up to 23, columns 2 to 58, with the element
// box's margins around them (screen pixels).
constexpr int kLastRow = 23;
constexpr int kFirstColumn = 2, kLastColumn = 58;
constexpr int kNumberColumn = 2, kElementsColumn = 4, kQColumn = 39, kBandColumn = 46;
constexpr int kCellWidth = 8, kCellHeight = 14;
constexpr int kLeftMargin = 2, kTopMargin = 2, kRightMargin = 2, kBottomMargin = 2;
constexpr int kFrameColour = 14, kTextColour = 15;
constexpr std::size_t kMostOffered = 9;  // one number key each

std::optional<std::complex<double>> startAtF0(const App& app) {
  const std::optional<std::complex<double>> g = chart::startReflectionAt(app, app.net.f0);
  if (!g || !std::isfinite(g->real()) || !std::isfinite(g->imag())) return std::nullopt;
  return g;
}

MatchConditions conditionsOf(const App& app) {
  return {app.net.f0, app.net.z0, app.net.lightSpeed, app.net.piValue};
}

std::string fitted(std::string text, int width) {
  if (text.size() > static_cast<std::size_t>(width)) text.resize(static_cast<std::size_t>(width));
  return text;
}

std::string elementsText(const std::vector<SynthesisElement>& elements, double z0) {
  std::string text;
  for (const SynthesisElement& e : elements) {
    if (!text.empty()) text += "  ";
    std::string field = elementField(e, z0);
    if (elements.size() > 1) field.resize(static_cast<std::size_t>(kElementFieldWidth), ' ');
    text += field;
  }
  return fitted(text, kQColumn - 1 - kElementsColumn);
}

void print(App& app, int row, int col, const std::string& text) {
  ui::printAt(app.screen, row, col, fitted(text, kLastColumn + 1 - col));
}

// Draws the box with its rows; the chart under it is saved by the caller.
void drawBox(App& app, const std::vector<OfferedNetwork>& offered, bool matched) {
  const SynthesisTexts& t = synthesisTexts(app.shell.language);
  const int rows = 2 + static_cast<int>(std::max<std::size_t>(offered.size(), 1));
  const int firstRow = kLastRow + 1 - rows;
  const int x1 = (kFirstColumn - 1) * kCellWidth - kLeftMargin, x2 = kLastColumn * kCellWidth - 1 + kRightMargin;
  const int y1 = (firstRow - 1) * kCellHeight - kTopMargin, y2 = kLastRow * kCellHeight - 1 + kBottomMargin;
  app.screen.fillBox(x1, y1, x2, y2, 0);
  app.screen.rect(x1, y1, x2, y2, kFrameColour);
  app.screen.setTextColour(kTextColour);

  int row = firstRow;
  print(app, row, kNumberColumn, "#");
  print(app, row, kElementsColumn, t.elements);
  print(app, row, kQColumn, "Q");
  print(app, row, kBandColumn, t.band);
  ++row;
  for (std::size_t i = 0; i < offered.size(); ++i, ++row) {
    print(app, row, kNumberColumn, std::to_string(i + 1));
    print(app, row, kElementsColumn, elementsText(offered[i].network.elements, app.net.z0));
    print(app, row, kQColumn, qField(offered[i].network.nodeQ));
    print(app, row, kBandColumn, bandField(offered[i].band));
  }
  if (offered.empty()) {
    print(app, row++, kElementsColumn, matched ? t.matched : t.none);
    print(app, row, kElementsColumn, t.anyKey);
  } else {
    print(app, row, kElementsColumn, t.build + std::to_string(offered.size()) + t.close);
  }
}

// The number a key gives among `count` networks, 0 for any other key.
std::size_t chosenNetwork(const std::string& key, std::size_t count) {
  if (key.size() != 1 || key[0] < '1' || key[0] > '9') return 0;
  const auto n = static_cast<std::size_t>(key[0] - '0');
  return n <= count ? n : 0;
}

}  // namespace

std::vector<OfferedNetwork> offeredNetworks(const App& app) {
  std::vector<OfferedNetwork> offered;
  const std::optional<std::complex<double>> start = startAtF0(app);
  if (!start) return offered;
  for (MatchingNetwork& n : matchingNetworks(*start, conditionsOf(app))) {
    if (offered.size() == kMostOffered) break;
    const MatchBand band = matchBand(app, n.elements);
    offered.push_back({std::move(n), band});
  }
  return offered;
}

void synthesisKey(App& app) {
  std::vector<std::vector<SynthesisElement>>& kept = app.analysis.synthesis.solutions;
  kept.clear();
  const std::optional<std::complex<double>> start = startAtF0(app);
  if (!start) {
    app.host.beep();
    return;
  }
  const std::vector<OfferedNetwork> offered = offeredNetworks(app);
  for (const OfferedNetwork& o : offered) kept.push_back(o.network.elements);

  platform::Screen& screen = app.screen;
  const int textRow = screen.textRow(), textCol = screen.textCol(), colour = screen.textColour();
  ui::saveChartBands(app);
  drawBox(app, offered, std::abs(*start) < kMatchedAlready);
  const std::size_t chosen = chosenNetwork(ui::waitKey(app), offered.size());
  ui::restoreChartBands(app);
  screen.locate(textRow, textCol);
  screen.setTextColour(colour);
  if (chosen > 0) buildSolution(app, offered[chosen - 1].network.elements);
}

}  // namespace analysis
