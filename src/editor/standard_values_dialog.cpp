// The standard-values key (~).
#include "editor/standard_values_dialog.h"

#include <string>

#include "chart/readouts.h"
#include "model/standard_values.h"
#include "model/whole_network.h"
#include "output/element_line.h"
#include "state/app.h"
#include "ui/number_prompt.h"
#include "ui/prompt_area.h"
#include "ui/text_output.h"

namespace editor {

namespace {

constexpr int kQuestionRow = 22, kAnswerRow = 23;
constexpr int kPromptColumn = 60, kAnswerColumn = 62;

// The series to snap to, or 0 to leave; asks until one of them is typed.
double askSeries(App& app) {
  const double last = app.editor.standardSeries;
  for (;;) {
    ui::clearPromptLines(app);
    // The choices are figures only, the same in both languages.
    const std::string choices = "E6/12/24/48/96 (E" + std::to_string(static_cast<int>(last)) + ")";
    ui::printAt(app.screen, kQuestionRow, kPromptColumn, choices);
    ui::printAt(app.screen, kAnswerRow, kPromptColumn, "E=");
    const double answer = ui::readNumberAt(app, kAnswerRow, kAnswerColumn);
    if (app.shell.entryText.empty()) return last;
    if (answer == 0 || model::isStandardSeries(answer)) return answer;
    app.host.beep();
  }
}

// A node whose readouts are shown gets them again with its new value.
void refreshNodeReadouts(App& app) {
  const model::Network& n = app.net;
  if (n.readoutAtElement != 1 || !n.nodeTable.valid(n.selectedElement, 0.0)) return;
  const int node = static_cast<int>(n.selectedElement);
  app.readout.readoutGammaRe = n.nodeTable(node, model::kGammaRe);
  app.readout.readoutGammaIm = n.nodeTable(node, model::kGammaIm);
  chart::showReadouts(app);
}

}  // namespace

void standardValuesDialog(App& app) {
  ui::savePromptArea(app);
  const double series = askSeries(app);
  ui::restorePromptArea(app);
  if (series == 0) return;
  app.editor.standardSeries = series;
  model::Network& n = app.net;
  const model::ChangedElements changed = model::snapNetworkToSeries(n, static_cast<int>(series));
  for (int k = 1; k <= model::kMaxElements; ++k)
    if (changed[k]) output::showElementLine(app, k, false);
  if (n.elementCount == 0) return;
  // The whole chain is drawn again, which also covers an evaluation a
  // tuning key left pending.
  model::evaluateWholeNetwork(app);
  n.evalPending = 0;
  refreshNodeReadouts(app);
}

}  // namespace editor
