// Building a matching network in place of the present elements.
#include "analysis/solution_build.h"

#include <cmath>
#include <string>

#include "chart/readouts.h"
#include "model/arc_removal.h"
#include "model/evaluation.h"
#include "output/element_line.h"
#include "state/app.h"
#include "ui/element_panel.h"
#include "ui/text_output.h"

namespace analysis {

namespace {

// What an element line covers before the key-pair label.
constexpr int kElementLineWidth = ui::kKeyLabelColumn - ui::kPanelColumn;

void endExclusions(App& app) {
  model::Network& n = app.net;
  for (int k = 1; k <= model::kMaxElements; ++k) {
    if (n.autotuneOff(k, 0) != 0) ui::printAt(app.screen, ui::elementRow(k), ui::kExclusionMarkColumn, " ");
    n.autotuneOff(k, 0) = 0;
  }
  app.shell.autotuneOffCount = 0;
}

void writeRow(model::Network& n, int k, const SynthesisElement& e) {
  n.elemTable.write(k, model::kKindCode, e.kindCode);
  n.elemTable.write(k, model::kMainValue, e.mainValue);
  n.elemTable.write(k, model::kConnCode, e.connCode);
  n.auxTable.write(k, model::kAuxValue, e.auxValue);
  n.auxTable.write(k, model::kVelocityFactor, e.velocityFactor);
  n.auxTable.write(k, model::kAttenuationDb, e.attenuationDb);
}

}  // namespace

void buildSolution(App& app, const std::vector<SynthesisElement>& elements) {
  model::Network& n = app.net;
  const int count = static_cast<int>(elements.size());
  if (count < 1 || count > model::kMaxElements) return;
  const int shown = std::isfinite(n.elementCount) ? static_cast<int>(std::fmax(0, std::fmin(model::kMaxElements, n.elementCount))) : model::kMaxElements;

  endExclusions(app);
  model::removeArcsAfter(app, count);
  for (int k = 1; k <= model::kMaxElements; ++k) writeRow(n, k, k <= count ? elements[k - 1] : SynthesisElement{});
  n.elementCount = count;

  app.screen.setTextColour(15);
  for (int k = 1; k <= count; ++k) output::showElementLine(app, k, false);
  for (int k = count + 1; k <= shown; ++k)
    ui::printAt(app.screen, ui::elementRow(k), ui::kPanelColumn, std::string(kElementLineWidth, ' '));

  ui::markCursorLine(app);
  if (n.readoutAtElement == 1) {
    chart::cursorReadout(app);
    n.readoutAtElement = 0;
  }
  n.evalPending = 0;
  n.evalFirst = 1;
  n.evalLast = count;
  model::evaluateNetwork(app);
}

}  // namespace analysis
