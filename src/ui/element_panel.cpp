// The key legend and the selection mark of the element panel.
#include "ui/element_panel.h"

#include <array>
#include <string>

#include "platform/whole_number.h"
#include "state/app.h"
#include "ui/text_output.h"

namespace ui {

namespace {

constexpr std::array<const char*, 8> kKeyPairLabels = {" A-Z", " S-X", " D-C", " F-V",
                                                       " G-B", " H-N", " J-M", " K-,"};

// The start/cursor line, 17 characters.
const std::string kCursorLine = "start\xAA    cursor\xC4";

}  // namespace

void drawKeyLegend(App& app) {
  app.screen.setTextColour(15);
  for (int k = 1; k <= static_cast<int>(kKeyPairLabels.size()); ++k)
    printAt(app.screen, elementRow(k), kKeyLabelColumn, kKeyPairLabels[k - 1]);
  app.screen.setTextColour(14);
  printAt(app.screen, kCursorLineRow, kPanelColumn, kCursorLine);
  app.screen.setTextColour(15);
  printAt(app.screen, kCursorLineRow, kSelectionMarkColumn, "*");
  app.net.selectedElement = model::kNoSelection;
}

void printSelectionMark(App& app, const char* mark) {
  const double selected = app.net.selectedElement;
  if (!platform::isWholeNumberIn(selected, 1, model::kNoSelection)) return;
  printAt(app.screen, elementRow(static_cast<int>(selected)), kSelectionMarkColumn, mark);
  app.screen.endLine();
}

void markCursorLine(App& app) {
  printSelectionMark(app, " ");
  app.net.selectedElement = model::kNoSelection;
  printSelectionMark(app, "*");
}

}  // namespace ui
