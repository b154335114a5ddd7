// Tuning element values and f0 from the keyboard, and the tuning step.
#include "editor/tuning.h"

#include <string>

#include "chart/readouts.h"
#include "model/keep_finite.h"
#include "output/element_line.h"
#include "output/number_text.h"
#include "state/app.h"
#include "ui/element_panel.h"
#include "ui/text_output.h"

namespace editor {

namespace {

// The relative step: tuneStep is in hundredths of a percent.
double stepFactor(const model::Network& net, int direction) {
  const double s = net.tuneStep / 10000.0;
  return direction > 0 ? 1 + s : 1 - s;
}

// A tuning key while F6 has put the readouts on an element's node hands them
// back to the cursor and moves the "*" to the start/cursor line.
void cancelNodeSelection(App& app) {
  ui::markCursorLine(app);
  chart::cursorReadout(app);
  app.net.readoutAtElement = 0;
}

// Steps one value of element k: column `column` of `table`.
template <typename TableType>
void tuneValue(App& app, int k, int direction, TableType& table, int column, bool second, bool showLine) {
  model::Network& net = app.net;
  net.tuneTarget = k;
  if (k < 1 || k > model::kMaxElements || !(k <= net.elementCount)) return;
  net.evalFirst = net.evalPending == 1 && net.evalFirst < k ? net.evalFirst : k;
  net.evalLast = net.elementCount;
  net.evalPending = 1;
  if (net.readoutAtElement == 1) cancelNodeSelection(app);
  model::keepFinite(table(k, column), table(k, column) * stepFactor(net, direction));
  if (showLine) output::showElementLine(app, k, second);
}

}  // namespace

void tuneMain(App& app, int element, int direction) {
  tuneValue(app, element, direction, app.net.elemTable, model::kMainValue, false, true);
}

void stepMainValue(App& app, int element, int direction) {
  tuneValue(app, element, direction, app.net.elemTable, model::kMainValue, false, false);
}

void tuneSecond(App& app, int element, int direction) {
  tuneValue(app, element, direction, app.net.auxTable, model::kAuxValue, true, true);
}

void tuneFrequency(App& app, int direction) {
  model::Network& net = app.net;
  net.tuneTarget = 0;
  const double step = net.tuneStep / 100.0;
  model::keepFinite(net.f0, direction > 0 ? net.f0 + step : net.f0 - step);
  // A frequency too wide for its field is cut at the panel's edge rather
  // than wrapped into the chart area.
  const std::string shown = output::formatNumber(output::Format::Frequency, net.f0) + " MHz";
  ui::printAt(app.screen, 2, ui::kPanelColumn, shown.substr(0, ui::kPanelWidth));
  chart::refreshAtF0(app);
}

void cycleTuneStep(App& app) {
  model::Network& net = app.net;
  app.host.beep();
  switch (net.tuneStep) {
    case 100: net.tuneStep = 10; break;
    case 10: net.tuneStep = 1000; break;
    case 1000: net.tuneStep = 100; break;
    default: break;
  }
  net.tuneStepUser = net.tuneStep;
}

}  // namespace editor
