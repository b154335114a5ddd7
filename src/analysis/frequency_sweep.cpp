// The frequency sweep.
#include "analysis/frequency_sweep.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "analysis/response_points.h"
#include "analysis/run_support.h"
#include "chart/markers.h"
#include "chart/readouts.h"
#include "model/evaluation.h"
#include "output/number_text.h"
#include "state/app.h"
#include "state/readout_state.h"
#include "ui/element_panel.h"
#include "ui/number_prompt.h"
#include "ui/prompt_area.h"
#include "ui/text_output.h"

namespace analysis {

namespace {

constexpr size_t kPanelWidth = ui::kPanelWidth;
// The frequency text of every f0 that fits the field: its twelve characters
// and " MHz".
constexpr size_t kFittingTextSize = 16;
constexpr double kFittingFrequency = 999999;  // below this in magnitude f0 fits, with a minus sign too

// f0 in the frequency format with " MHz", cut at the panel's edge, into
// `out` (at least kPanelWidth characters): the sweep shows it every pass.
size_t frequencyText(double f0, char* out) {
  size_t size = output::formatNumber(output::Format::Frequency, f0, out, kPanelWidth);
  for (const char c : {' ', 'M', 'H', 'z'})
    if (size < kPanelWidth) out[size++] = c;
  return size;
}

double askSweepFrequency(App& app, const std::string& prompt) {
  ui::printAt(app.screen, 22, ui::kPanelColumn, prompt);
  ui::printAt(app.screen, 23, ui::kPanelColumn, kBlankLine);
  ui::printAt(app.screen, 23, ui::kPanelColumn, "f=");
  return ui::readNumberAt(app, 23, 62);
}

// Whether the sweep variable has passed the stop frequency in the direction
// of the step.
bool pastStop(double f, double stop, double step) { return std::signbit(step) ? f < stop : f > stop; }

// The chain's passes of the steps, two at once where both are plain (see
// model::evaluateTwoPasses): the next step's pass is worked out beside this
// one's and made at the next step. A sweep that ends before it drops it.
class StepPasses {
 public:
  // The pass of this step; `next` is the next step's f0 when that step will
  // make its pass with nothing before it (it is not past the stop and not 0).
  void make(App& app, double next, bool nextIsPlain) {
    model::Network& n = app.net;
    n.evalFirst = 1;
    n.evalLast = n.elementCount;
    if (pending_) {
      model::makePass(app, next_);
      pending_ = false;
      return;
    }
    if (nextIsPlain && tries_.now()) {
      pending_ = model::evaluateTwoPasses(app, n.elemTable, n.auxTable, next, next_);
      tries_.took(pending_);
    }
    if (!pending_) model::evaluateNetwork(app);
  }

 private:
  model::OnePointPass next_;
  bool pending_ = false;
  PairTries tries_;
};

}  // namespace

void frequencySweep(App& app) {
  model::Network& n = app.net;
  AnalysisState& a = app.analysis;
  n.arcPoints = 1;
  a.savedF0 = n.f0;
  ui::savePromptArea(app);
  ui::clearPromptLines(app);
  a.sweepStart = askSweepFrequency(app, app.msg.msgStartFreq);
  a.sweepStop = askSweepFrequency(app, app.msg.msgStopFreq);
  a.sweepStep = askSweepFrequency(app, app.msg.msgFreqStep);
  ui::printAt(app.screen, 23, ui::kPanelColumn, "     K=            ");
  ui::printAt(app.screen, 22, ui::kPanelColumn, "      Sweep        ");
  showEscLine(app);

  app.chart.markCount = 0;
  toggleCursor(app);
  TextField counter(23, 67), frequency(2, ui::kPanelColumn);
  // Only the refresh prints on the readout rows while the sweep runs.
  app.readout.keepShown = true;
  // A pass whose screen cannot be seen leaves out its counter, frequency
  // and readouts: the next pass prints them again, and the end of the sweep
  // prints over all of them (the prompt area, row 2 and the refresh at f0).
  // Only a frequency text longer than the one the end prints is always
  // printed, as the end leaves its tail. A pass at 0 MHz waits in the f0
  // prompt with its counter and the readouts of the pass before it shown.
  char endText[kPanelWidth];
  const size_t endTextSize = frequencyText(a.savedF0, endText);
  StepPasses passes;
  std::vector<double> swept;
  for (n.f0 = a.sweepStart; !pastStop(n.f0, a.sweepStop, a.sweepStep); n.f0 += a.sweepStep) {
    const bool asksF0 = n.f0 == 0;
    const bool seen = stepSeen(app) || asksF0;
    if (seen) counter.showCount(app, app.chart.markCount + 1);
    if (seen || !(std::fabs(n.f0) < kFittingFrequency && kFittingTextSize <= endTextSize)) {
      char text[kPanelWidth];
      const size_t size = frequencyText(n.f0, text);
      if (seen || size > endTextSize) frequency.show(app, text, size);
    }
    if (asksF0) {
      frequency.forget();  // the refresh asks for f0 on row 2
      chart::stopKeepingShown(app.readout);
    }
    app.readout.unseen = !seen && n.f0 + a.sweepStep != 0;
    // The refresh at f0, with the chain's pass made two steps at once.
    if (chart::refreshStartAtF0(app)) {
      const double next = n.f0 + a.sweepStep;
      if (n.elementCount > 0) passes.make(app, next, next != 0 && !pastStop(next, a.sweepStop, a.sweepStep));
      chart::refreshReadoutsAtF0(app);
    }
    app.readout.unseen = false;
    app.readout.keepShown = true;
    swept.push_back(n.f0);
    if (chart::recordEndPoint(app)) break;
    if (escapePressed(app)) break;
  }
  app.readout.unseen = false;
  chart::stopKeepingShown(app.readout);
  clearEscLine(app);
  toggleCursor(app);
  ui::restorePromptArea(app);

  n.arcPoints = n.arcPointsSetting;
  n.f0 = a.savedF0;
  ui::printAt(app.screen, 2, ui::kPanelColumn, std::string(endText, endTextSize));
  chart::refreshAtF0(app);
  recordSweptFrequencies(app, std::move(swept));
}

}  // namespace analysis
