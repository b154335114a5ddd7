// Printing the element line.
#include "output/element_line.h"

#include "output/number_text.h"
#include "state/app.h"
#include "ui/element_panel.h"
#include "ui/text_output.h"

namespace output {

void showElementLine(App& app, int k, bool second) {
  if (k < 1 || k > model::kMaxElements) return;
  const model::Network& n = app.net;
  const double value = second ? model::auxValue(n, k) : model::mainValue(n, k);
  ui::printAt(app.screen, ui::elementRow(k), ui::kPanelColumn, elementLineText(model::kindCode(n, k), value, model::connCode(n, k)));
  app.screen.endLine();
}

}  // namespace output
