// The frequency sweep.
#include "analysis/frequency_sweep.h"

#include <cmath>
#include <string>

#include "analysis/run_support.h"
#include "chart/markers.h"
#include "chart/number_prompt.h"
#include "chart/readouts.h"
#include "output/number_text.h"
#include "shell/app.h"
#include "shell/entry_field.h"
#include "shell/prompt_area.h"

namespace analysis {

namespace {

constexpr int kPanelColumn = 60;
constexpr int kPanelWidth = 21;

// f0 in the frequency format with " MHz", cut at the panel's edge.
std::string frequencyText(double f0) {
  return (output::formatNumber(output::Format::Frequency, f0) + " MHz").substr(0, kPanelWidth);
}

double askSweepFrequency(App& app, const std::string& prompt) {
  shell::printAt(app, 22, kPanelColumn, prompt);
  shell::printAt(app, 23, kPanelColumn, kBlankLine);
  shell::printAt(app, 23, kPanelColumn, "f=");
  return chart::readNumberAt(app, 23, 62);
}

// Whether the sweep variable has passed the stop frequency in the direction
// of the step.
bool pastStop(double f, double stop, double step) { return std::signbit(step) ? f < stop : f > stop; }

}  // namespace

void frequencySweep(App& app) {
  model::Network& n = app.net;
  AnalysisState& a = app.analysis;
  n.arcPoints = 1;
  a.savedF0 = n.f0;
  shell::savePromptArea(app);
  shell::clearPromptLines(app);
  a.sweepStart = askSweepFrequency(app, app.msg.msgStartFreq);
  a.sweepStop = askSweepFrequency(app, app.msg.msgStopFreq);
  a.sweepStep = askSweepFrequency(app, app.msg.msgFreqStep);
  shell::printAt(app, 23, kPanelColumn, "     K=            ");
  shell::printAt(app, 22, kPanelColumn, "      Sweep        ");
  showEscLine(app);

  app.chart.markCount = 0;
  toggleCursor(app);
  TextField counter(23, 67), frequency(2, kPanelColumn);
  for (n.f0 = a.sweepStart; !pastStop(n.f0, a.sweepStop, a.sweepStep); n.f0 += a.sweepStep) {
    counter.show(app, countText(app.chart.markCount + 1));
    frequency.show(app, frequencyText(n.f0));
    if (n.f0 == 0) frequency.forget();  // the refresh asks for f0 on row 2
    chart::refreshAtF0(app);
    if (chart::recordEndPoint(app)) break;
    if (escapePressed(app)) break;
  }
  clearEscLine(app);
  toggleCursor(app);
  shell::restorePromptArea(app);

  n.arcPoints = n.arcPointsSetting;
  n.f0 = a.savedF0;
  shell::printAt(app, 2, kPanelColumn, frequencyText(n.f0));
  chart::refreshAtF0(app);
}

}  // namespace analysis
