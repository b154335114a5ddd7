// The Monte Carlo tolerance analysis.
#include "analysis/monte_carlo.h"

#include <string>

#include "analysis/run_support.h"
#include "analysis/trial_draws.h"
#include "chart/markers.h"
#include "model/evaluation.h"
#include "model/lane_passes.h"
#include "state/app.h"
#include "ui/element_panel.h"
#include "ui/number_prompt.h"
#include "ui/prompt_area.h"
#include "ui/text_output.h"

namespace analysis {

namespace {

constexpr double kMostTrials = 99999;
constexpr double kMostPercent = 100;
constexpr int kCopiedColumns = 3;  // kind, value and connection; value, velocity factor and attenuation

// A tolerance in percent at row 23 after its message at row 22. Z, L and the
// line's two use "±%=" and refuse values outside 0..100 with a beep; the
// capacitor's "%=" takes any value.
double askTolerance(App& app, const std::string& message, bool checked) {
  ui::printAt(app.screen, 22, ui::kPanelColumn, message);
  ui::printAt(app.screen, 23, ui::kPanelColumn, kBlankLine);
  if (!checked) {
    ui::printAt(app.screen, 23, ui::kPanelColumn, "%=");
    return ui::readNumberAt(app, 23, 62) / 100;
  }
  for (;;) {
    ui::printAt(app.screen, 23, ui::kPanelColumn, "\xF1%=                ");
    const double percent = ui::readNumberAt(app, 23, 63);
    if (percent <= kMostPercent && percent >= 0) return percent / 100;
    app.host.beep();
  }
}

}  // namespace

int elementRows(const model::Network& n) {
  if (!(n.elementCount >= 1)) return 0;
  return n.elementCount >= model::kMaxElements ? model::kMaxElements : static_cast<int>(n.elementCount);
}

void copyElementColumns(model::ElemTable& elemTo, model::AuxTable& auxTo, const model::ElemTable& elemFrom,
                        const model::AuxTable& auxFrom, int rows) {
  for (int e = 1; e <= rows; ++e)
    for (int k = 0; k < kCopiedColumns; ++k) {
      elemTo(e, k) = elemFrom(e, k);
      auxTo(e, k) = auxFrom(e, k);
    }
}

void askTolerances(App& app) {
  AnalysisState& a = app.analysis;
  a.tolZ = askTolerance(app, app.msg.msgTolZ, true);
  a.tolC = askTolerance(app, app.msg.msgTolC, false);
  a.tolL = askTolerance(app, app.msg.msgTolL, true);
  a.tolLineLength = askTolerance(app, app.msg.msgTolLineLength, true);
  a.tolLineImpedance = askTolerance(app, app.msg.msgTolLineImpedance, true);
  a.tolerancesEntered = true;
}

namespace {

double askTrialCount(App& app) {
  ui::printAt(app.screen, 22, ui::kPanelColumn, "    MonteCarlo     ");
  ui::printAt(app.screen, 23, ui::kPanelColumn, kBlankLine);
  ui::printAt(app.screen, 23, ui::kPanelColumn, "N=");
  showEscLine(app);
  const double count = ui::readNumberAt(app, 23, 62);
  if (count < 0) {
    app.host.beep();
    return 0;
  }
  if (count > kMostTrials) {
    app.host.beep();
    return kMostTrials;
  }
  return count;
}

}  // namespace

void monteCarlo(App& app) {
  model::Network& n = app.net;
  AnalysisState& a = app.analysis;
  n.arcPoints = 1;
  const int rows = elementRows(n);
  copyElementColumns(n.elemTableCopy, n.auxTableCopy, n.elemTable, n.auxTable, rows);
  ui::savePromptArea(app);
  ui::clearPromptLines(app);
  askTolerances(app);
  a.trialCount = askTrialCount(app);

  ui::printAt(app.screen, 23, ui::kPanelColumn, "N=       K=        ");
  app.chart.markCount = 0;
  toggleCursor(app);
  TextField trialField(23, 63), markField(23, 72);
  TrialDraws draws(n, a, rows);
  // The trials are worked out several at a time where all their passes are
  // plain: their values are drawn from the generator's next results without
  // taking them, and each trial, when its turn comes, takes its draws, puts
  // its values in the tables and makes its pass, so that the generator and
  // the tables are at every poll where trials made one by one leave them.
  constexpr int kAhead = model::kTrialLanes;
  model::LaneValues<kAhead> aheadValues;
  model::OnePointPass ahead[kAhead];
  int aheadMade = 0, aheadCount = 0;
  PairTries tries;
  // A trial whose screen cannot be seen leaves out its counters: the next
  // one prints them again, and the end of the run restores their rows. Its
  // pass keeps its inversions back (unseen), until a trial that is seen,
  // one that is not worked out ahead, or the end of the run.
  model::UnseenPasses unseen;
  for (double t = 1; t <= a.trialCount; ++t) {
    const bool seen = stepSeen(app);
    if (seen) {
      unseen.catchUp(app);
      trialField.showCount(app, t);
      app.screen.endLine();
      markField.showCount(app, app.chart.markCount + 1);
      app.screen.endLine();
    }
    n.evalFirst = 1;
    n.evalLast = n.elementCount;
    if (aheadMade == aheadCount && t + (kAhead - 1) <= a.trialCount && tries.now()) {
      draws.drawLanes(a.random.state(), aheadValues);
      const bool worked = model::evaluateTrialPasses(app, aheadValues, ahead);
      tries.took(worked);
      aheadMade = 0;
      aheadCount = worked ? kAhead : 0;
    }
    if (aheadMade < aheadCount) {
      draws.takeLane(a.random, aheadValues, aheadMade);
      if (seen)
        model::makePass(app, ahead[aheadMade++]);
      else
        unseen.make(app, ahead[aheadMade++]);
    } else {
      unseen.catchUp(app);
      draws.draw(a.random);
      model::evaluateNetwork(app);
    }
    if (chart::recordEndPoint(app, &unseen)) break;
    // A poll that ends the program (a closed window) leaves the screen as
    // the trials made one by one would have.
    bool escape = false;
    try {
      escape = escapePressed(app);
    } catch (...) {
      unseen.catchUp(app);
      throw;
    }
    if (escape) break;
  }
  unseen.catchUp(app);
  clearEscLine(app);
  toggleCursor(app);
  ui::restorePromptArea(app);

  n.arcPoints = n.arcPointsSetting;
  copyElementColumns(n.elemTable, n.auxTable, n.elemTableCopy, n.auxTableCopy, rows);
  n.evalFirst = 1;
  n.evalLast = n.elementCount;
  model::evaluateNetwork(app);
}

}  // namespace analysis
