// The automatic tuning and its exclusion key.
#include "analysis/auto_tuning.h"

#include <cmath>

#include "analysis/run_support.h"
#include "editor/tuning.h"
#include "model/evaluation.h"
#include "output/element_line.h"
#include "platform/whole_number.h"
#include "state/app.h"
#include "ui/element_panel.h"
#include "ui/prompt_area.h"
#include "ui/text_output.h"

namespace analysis {

namespace {

constexpr int kPasses = 7, kIterations = 30;
constexpr int kFirstUnweightedIteration = 15;
constexpr int kFinePass = 6;
constexpr int16_t kFineStep = 10;  // 0.1 %
constexpr double kQWeight = 1.0 / 7, kFineQWeight = 1.0 / 3000;

double matchCost(const model::Network& n) { return n.endGammaRe * n.endGammaRe + n.endGammaIm * n.endGammaIm + n.qCost; }

// The benchmark's record of the pass about to be made.
void logPass(const model::Network& n, std::vector<TuningPassValues>& log) {
  TuningPassValues& v = log.emplace_back();
  for (int k = 0; k < model::ElemTable::kRows; ++k) v.mainValues[static_cast<size_t>(k)] = n.elemTable(k, model::kMainValue);
  v.qWeight = n.qWeight;
}

double evaluatedCost(App& app) {
  if (app.analysis.tuningPassLog != nullptr) logPass(app.net, *app.analysis.tuningPassLog);
  model::evaluateNetwork(app);
  ++app.analysis.tuningPasses;
  if (app.net.qWeight != 0) ++app.analysis.tuningWeightedPasses;
  app.analysis.matchCost = matchCost(app.net);
  return app.analysis.matchCost;
}

// The panel lines of the elements the run tunes. The element steps leave
// them to be written here, at the end of an iteration (before its poll, when
// the window may show a frame) once a hundredth of a second has passed on
// the host's clock since they were last written, and at the end of the run:
// a line's text is only ever seen as the last one written, and writing every
// line after every iteration would cost the run more than its evaluations.
class PanelLines {
 public:
  void stepped(int k) { pending_ |= 1u << k; }
  void maybeShow(App& app) {
    if (app.host.now() - shownAt_ >= kRefreshSeconds) show(app);
  }
  void show(App& app) {
    for (int k = 1; k <= model::kMaxElements; ++k)
      if (pending_ & (1u << k)) output::showElementLine(app, k, false);
    pending_ = 0;
    shownAt_ = app.host.now();
  }

 private:
  static constexpr double kRefreshSeconds = 0.01;
  unsigned pending_ = 0;  // bit k: element k was stepped since its line was written
  double shownAt_ = -kRefreshSeconds;
};

// One iteration: every element in turn, an excluded one skipped with its end
// test; from element 3 on the loop ends after the last element evaluated.
void iteration(App& app, PanelLines& lines) {
  model::Network& n = app.net;
  for (int k = 1; k <= model::kMaxElements; ++k) {
    if (n.autotuneOff(k, 0) == 1) continue;
    if (k >= 3 && n.evalLast == k - 1) break;
    elementStep(app, k);
    if (k <= n.elementCount) lines.stepped(k);
  }
}

}  // namespace

void elementStep(App& app, int k) {
  model::Network& n = app.net;
  const bool inChain = k >= 1 && k <= model::kMaxElements && k <= n.elementCount;
  const double start = inChain ? n.elemTable(k, model::kMainValue) : 0;
  const double f0 = evaluatedCost(app);
  editor::stepMainValue(app, k, +1);
  const double f1 = evaluatedCost(app);
  // A cost that cannot be worked out (NaN: the end is undefined) is worse
  // than any other: a step up out of it is kept, and a value two steps down
  // that gives one is not kept as a tie.
  if (f0 > f1 || (std::isnan(f0) && !std::isnan(f1))) return;
  editor::stepMainValue(app, k, -1);
  editor::stepMainValue(app, k, -1);
  const double f2 = evaluatedCost(app);
  if (f2 > f0 || std::isnan(f2)) editor::stepMainValue(app, k, +1);
  // With an undefined node at every one of the three values nothing can be
  // compared: the value stays exactly as it was instead of drifting down by
  // the tie rule.
  if (inChain && std::isnan(f0) && std::isnan(f1) && std::isnan(f2)) n.elemTable(k, model::kMainValue) = start;
}

void autoTuning(App& app) {
  model::Network& n = app.net;
  ui::savePromptArea(app);
  ui::clearPromptLines(app);
  showEscLine(app);
  ui::printAt(app.screen, 23, ui::kPanelColumn, kBlankLine);
  ui::printAt(app.screen, 22, ui::kPanelColumn, app.msg.msgAutotuning);
  n.arcPoints = 1;
  app.analysis.tuningPasses = app.analysis.tuningWeightedPasses = 0;
  PanelLines lines;
  bool stopped = false;
  for (int pass = 1; pass <= kPasses && !stopped; ++pass) {
    n.qWeight = kQWeight;
    if (pass == kFinePass) {
      n.tuneStep = kFineStep;
      n.qWeight = kFineQWeight;
    }
    for (int it = 1; it <= kIterations; ++it) {
      if (it == kFirstUnweightedIteration) n.qWeight = 0;
      if (n.evalLast - app.shell.autotuneOffCount <= 2) n.qWeight = 0;
      n.evalFromStart = 1;
      iteration(app, lines);
      lines.maybeShow(app);
      n.evalFromStart = 0;
      if (escapePressed(app)) {
        stopped = true;
        break;
      }
    }
  }
  lines.show(app);
  n.evalFromStart = 0;
  n.evalFirst = 1;
  n.arcPoints = n.arcPointsSetting;
  n.tuneStep = n.tuneStepUser;
  // The tuning calls leave the full redraw pending. When none of them changed
  // a value (only steps beyond the chain ran, as with a single element that
  // is excluded), the path is still drawn with one point per arc and needs
  // the same redraw.
  if (n.arcPointsDrawn != n.arcPoints && n.evalPending == 0) {
    n.evalLast = n.elementCount;
    n.evalPending = 1;
  }
  clearEscLine(app);
  ui::restorePromptArea(app);
}

void autotuneExclusionKey(App& app) {
  model::Network& n = app.net;
  const double selected = n.selectedElement;
  if (selected == model::kNoSelection) return;
  if (!platform::isWholeNumberIn(selected, 1, model::kMaxElements)) return;
  const int k = static_cast<int>(selected);
  ui::printAt(app.screen, ui::elementRow(k), ui::kExclusionMarkColumn, " ");
  app.screen.setTextColour(12);
  int16_t& off = n.autotuneOff(k, 0);
  if (off == 0) {
    off = 1;
    ui::printAt(app.screen, ui::elementRow(k), ui::kExclusionMarkColumn, "X");
  } else if (off == 1) {
    off = 0;
    ui::printAt(app.screen, ui::elementRow(k), ui::kExclusionMarkColumn, " ");
  }
  app.screen.setTextColour(15);
  int16_t count = 0;
  for (int e = 1; e <= model::kMaxElements; ++e) count = static_cast<int16_t>(count + n.autotuneOff(e, 0));
  app.shell.autotuneOffCount = count;
}

}  // namespace analysis
