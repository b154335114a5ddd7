// The element parameter box.
#include "output/element_box.h"

#include <string>

#include "output/number_text.h"
#include "state/app.h"
#include "ui/keyboard.h"
#include "ui/text_output.h"

namespace output {

namespace {

// The box in chart viewport coordinates; it surrounds text rows 22 and 23,
// columns 2 to 48.
constexpr int kX1 = 5, kY1 = 291, kX2 = 385, kY2 = 322;
const std::string kHeading = "elem   val        \xE0          v        Zt/X";  // 224 is the alpha

std::string tableField(double value) { return formatNumber(Format::Table, correctForDisplay(value, 6, 1.0002)); }

// The table row the box shows: the selected element, or row 9.
int shownRow(double selected) {
  return model::ElemTable::valid(selected, 0.0) ? static_cast<int>(selected) : model::kNoSelection;
}

}  // namespace

void elementBox(App& app) {
  const model::Network& n = app.net;
  app.screen.capture(kX1, kY1, kX2, kY2, app.shell.tableSave);
  app.screen.rect(kX1, kY1, kX2, kY2, 14);
  const int k = shownRow(n.selectedElement);
  const double kind = model::kindCode(n, k);
  ui::printAt(app.screen, 22, 2, kHeading);
  ui::printAt(app.screen, 23, 2, std::string(" ") + codeLetter(kind));
  ui::printAt(app.screen, 23, 5, tableField(model::mainValue(n, k)));
  if (kind == model::kKindT) {
    ui::printAt(app.screen, 23, 16, tableField(model::attenuationDb(n, k)));
    ui::printAt(app.screen, 23, 27, tableField(model::velocityFactor(n, k)));
  }
  if (kind == model::kKindT || kind == model::kKindZ) ui::printAt(app.screen, 23, 38, tableField(model::auxValue(n, k)));
  ui::waitKey(app);
  app.screen.put(kX1, kY1, app.shell.tableSave, platform::PutMode::Plain);
}

}  // namespace output
