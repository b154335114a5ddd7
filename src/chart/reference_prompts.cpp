// The Z0 and f0 prompts.
#include "chart/reference_prompts.h"

#include <string>

#include "chart/readouts.h"
#include "model/whole_network.h"
#include "state/app.h"
#include "ui/element_panel.h"
#include "ui/number_prompt.h"
#include "ui/text_output.h"

namespace chart {

void referenceImpedancePrompt(App& app) {
  model::Network& n = app.net;
  do {
    clearStatusCell(app);
    ui::printAt(app.screen, 1, 65, std::string(14, ' '));
    ui::printAt(app.screen, 1, 65, "Z0=");
    n.z0 = ui::readNumberAt(app, 1, 68);
  } while (n.z0 == 0);
  cursorReadout(app);
  if (n.elementCount > 0) model::evaluateWholeNetwork(app);
  if (n.readoutAtElement == 1) {
    // Leaving the last element's row makes F6 fall back to the cursor.
    ui::printSelectionMark(app, " ");
    n.selectedElement = model::kMaxElements;
    selectNextNode(app);
  }
}

void frequencyPrompt(App& app) {
  askFrequency(app);
  refreshAtF0(app);
}

void askFrequency(App& app) {
  clearStatusCell(app);
  ui::printAt(app.screen, 2, 60, std::string(19, ' '));
  ui::printAt(app.screen, 2, 60, "f0(MHz)=");
  app.net.f0 = ui::readNumberAt(app, 2, 68);
}

}  // namespace chart
